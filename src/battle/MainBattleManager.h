#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/HudPorts.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/MatchHistory.h"
#include "engine/core/component.h"
#include "engine/core/interface_ref.h"
#include "engine/core/prefab.h"
#include "heroes/HeroBattle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class FloorManager;
class BattleCamera;
class HeroActor;
class MatchListener;
class ShopItem;

// The battle controller: creates both teams, runs the turn loop (solo and online),
// keeps the acting hero, its skill and the heroes it hits, applies the damage rules,
// runs the shop, and ends the match when a team is empty.
class MainBattleManager : public engine::Component, public HeroBattle {
  public:
    static inline engine::Ref<MainBattleManager> current;

    // Scene data.
    engine::InterfaceRef<HudStartBanner> StartingUI;
    engine::Ref<FloorManager> m_FloorManager;
    engine::Ref<engine::GameObject> m_SelecterObj;
    engine::InterfaceRef<HudTurnTimer> TurnTimeUI;
    std::array<engine::PrefabRef, 19> HeroTemplates;  // index = HEROTYPE value
    engine::InterfaceRef<HudHeroPanel> SelectHeroUI;
    engine::PrefabRef DamageTextTemplate;
    engine::Ref<engine::GameObject> CanvasTransForm;
    engine::Ref<engine::Text> TurnText;
    engine::Ref<ShopItem> ShopWindow;
    // Told of the player's moves and skips, the heroes' tallies and the end; handed on to each hero.
    std::shared_ptr<MatchListener> matchListener;
    // Frames the acting hero or the whole field; handed on to each hero.
    std::shared_ptr<BattleCamera> battleCamera;
    // The acting hero's skill bar: shown, filled and cleared as turns start and end.
    std::shared_ptr<HudSkillBar> skillBar;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Set-up and the turn loop.
    void SoloGameStart();
    void SoloStoryGameStart(int stage);
    HeroActor* CreateActor(int kind, TeamIndex team, int floor);
    // Hands a hero this battle, the match listener and the camera, as CreateActor does for the
    // heroes it makes.
    void AttachHero(HeroActor& hero);
    void OnStartingSetting(uint8_t rank, const std::string& name);
    void SoloGameUpdate();
    TeamIndex GetTurn() const;
    bool TurnTimeEnd();
    void TurnEnd();
    void GameResultPrint();
    void EndGameWindow(bool win);
    bool GetEndCheck() const { return m_EndGame; }
    // Whether the ended match was won (read once GetEndCheck is true).
    bool GetWin() const { return m_Win; }
    bool GetPlayingGame() const { return m_PlayingGame; }
    void TypePrint();
    void HeroHpAllActive();
    void EventHeroHpActive();
    void SetSelectHeroUI(HeroActor* hero) override;
    void SetSelectPlayingHeroUI() override;
    static std::vector<StageData> MySoloStage(int stage);
    static std::vector<StageData> EnemySoloStage(int stage);

    // Damage and buffs.
    HeroData GetTotalHeroState(const HeroActor& hero) const;
    HeroData GetTotalHeroNoneBuffState(const HeroActor& hero) const;
    float GetTotalDamage(HeroActor& target) override;
    void DamagePrint(const std::string& text, HeroActor& hero, int stack, int icon) override;
    int GetAllHp() const;

    // Skill choice and targets.
    void OnSkillClick(const std::optional<Skilldata>& skill);
    void SetUsingSkill(const std::optional<Skilldata>& skill);
    void SetSkillIndexSetUsingSkill(uint8_t index);
    void ClearUsingSkillData();
    void SelectFloor(uint8_t floor);
    void TargetListSetting(TeamIndex board, const std::vector<int>& floors);
    TARGET_FLOOR GetUsingSkillTargetFloor() const;
    uint8_t GetUsingSkillIndex() const;
    TeamIndex GetFloorTeamSelect() const { return m_FloorTeamSelect; }
    std::vector<HeroActor*> GetTargetHeroList() const override;
    void AiTargetDelay();
    // Returns false when no attempt found a floor.
    bool FindTargetAI();

    // Shop.
    bool BuyItem(uint8_t item);
    bool GetPlayingHeroItemMaxCheck(uint8_t item) const;
    void ShopBuyWindowActive();
    void OnShopListRefresh();
    bool GetActiveShop() const;

    // Online match.
    void OnlineGameStart(const std::vector<HeroTypeSaveData>& enemies);
    // The same with this device's roster given (a match rebuilt from its history) instead of the profile's.
    void OnlineGameStart(const std::vector<HeroTypeSaveData>& own,
                         const std::vector<HeroTypeSaveData>& enemies);
    void OnlineGameUpdate();
    uint8_t GetOnlineUserNum() const { return m_onlineusernum; }
    void SetOnlineUserNum(uint8_t num) { m_onlineusernum = num; }
    void OnlineDataRecv(const OnlineHeroData& data);
    void ClearOnlineHeroList();
    // The server's steps as the receive dispatch reads them: a chosen skill and floor, a turn list, a
    // purchase. Each is carried out once this device has played out everything sent before it.
    void OnlineMoveRecv(uint8_t skill, uint8_t team, uint8_t floor);
    void OnlineTurnListRecv(const std::vector<OnlineHeroData>& entries, uint8_t closing);
    void OnlineBuyRecv(uint8_t item);
    // The opponent has left: noted for the replay; the match is won once what came before has played out.
    void OnlineExitRecv();
    size_t GetHeldOnlineSteps() const { return m_OnlineSteps.size(); }
    // The server's steps this match has been handed so far, held ones included: where a history of the
    // match picks up after a lost connection.
    size_t GetOnlineStepCount() const { return m_OnlineStepCount; }
    // The opponent's name as the start banner shows it.
    const std::string& GetOpponentName() const { return m_OpponentName; }
    // This device watches someone else's match: from now on nothing of the battle answers for it (no
    // skill bar, shop or floor picks for either team, no moves, skips or death reports sent, no result
    // kept). Called before the match starts.
    void Spectate();
    // A replay is watched the same way: nothing the person at this device clicks, taps or presses acts
    // on the match, whose choices are its recording's. Unlike a watcher's, the match is still told its
    // end (the result window opens) and a solo match's turns still time out here.
    void SpectateReplay() { m_Spectating = true; }
    // Whether the person at this device only watches: the one rule every input path of the battle asks.
    bool Spectating() const { return m_Spectating; }
    // Claims the one answer (a move or a time-out) the player sends to the server in the current turn:
    // true the first time, false once the turn has been answered.
    bool ClaimOnlineAnswer();

    // Read by tests, the battle log and the autoplay driver.
    HeroActor* GetPlayingHero() const override;
    const std::optional<Skilldata>& GetUsingSkillData() const override { return m_Usingskilldata; }
    bool GetTargeting() const { return m_Targeting; }
    int GetTurnCount() const { return TurnCount; }
    std::vector<HeroActor*> GetHeroList() const;
    bool IsOnlineStart() const { return m_IsOnlineStart; }

  private:
    bool IsSolo() const;
    // The hero whose action has begun takes the turn: its skills fill the skill bar, the camera frames it.
    void StartTurn(HeroActor& hero);
    void RemoveDeadHeroes();
    void ShuffleHeroList();
    void RunAction();

    struct OnlineStep {
        enum class Kind { Move, TurnList, Buy, Exit };
        Kind kind = Kind::Move;
        uint8_t skill = 0;
        uint8_t floor = 0;
        uint8_t item = 0;
        uint8_t closing = 0;
        std::vector<OnlineHeroData> entries;
    };
    void QueueOnlineStep(OnlineStep step);
    // Notes a received step in the replay recorder, if the program keeps replays.
    void NoteOnlineStep(history::Step step);
    void ApplyOnlineSteps();
    bool OnlineStepReady(const OnlineStep& step) const;
    void ApplyOnlineStep(const OnlineStep& step);
    bool TurnStartDue() const;

    std::vector<engine::Ref<HeroActor>> m_HeroList;
    int TurnCount = 0;
    bool m_PlayingGame = false;
    engine::Ref<HeroActor> m_PlayingHero;
    std::optional<Skilldata> m_Usingskilldata;
    TeamIndex m_FloorTeamSelect = TeamIndex::TEAM1;
    bool m_Targeting = false;
    std::vector<engine::Ref<HeroActor>> m_targetHeroList;
    bool m_EndGame = false;
    bool m_Win = false;
    bool m_IsOnlineStart = false;
    uint8_t m_onlineusernum = 3;
    std::vector<engine::Ref<HeroActor>> m_OnlineHeroList;
    std::deque<OnlineStep> m_OnlineSteps;
    double m_OnlineStartedAt = 0;
    // The turn list that travels with the last applied echo belongs to that action: it is applied while
    // the action plays.
    bool m_EchoListDue = false;
    bool m_OnlineAnswered = false;
    size_t m_OnlineStepCount = 0;
    std::string m_OpponentName;
    bool m_Spectating = false;
};
