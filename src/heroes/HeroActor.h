#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/rules/BattleTypes.h"
#include "battle/rules/HeroTally.h"
#include "engine/core/component.h"
#include "engine/core/interface_ref.h"
#include "engine/core/math.h"

namespace engine {
class Animator;
}
class HeroSkill;
class BattleCamera;
class HeroBattle;
class HeroWorldUI;
class MatchListener;

// One hero standing on the board: its hit points, its SP gauge, its floor, its
// equipment, the state machine of its action and its tallies for the result window.
class HeroActor : public engine::Component {
  public:
    // Set in the hero template.
    engine::Ref<HeroWorldUI> HeroUI;
    engine::Ref<engine::Animator> anim;
    // Set by the battle that creates the hero: the acting hero, the damage it takes, whom a skill hits.
    engine::InterfaceRef<HeroBattle> heroBattle;
    // Set by the battle that creates the hero: told of its death and its tally.
    std::shared_ptr<MatchListener> matchListener;
    // Set by the battle that creates the hero: frames it as it acts, shakes when it is hit.
    std::shared_ptr<BattleCamera> battleCamera;

    void Start() override;

    // Set-up and queries.
    void InitHero(TeamIndex _Team, HEROTYPE _HeroType);
    void SetPos(int _Pos) { m_Pos = _Pos; }
    int GetPos() const { return m_Pos; }
    HEROTYPE GetHeroType() const { return m_HeroType; }
    TeamIndex GetTeam() const { return m_Team; }
    bool GetDie() const { return IsDie; }
    float GetSp() const { return m_Sp; }
    float GetHp() const { return m_Hp; }
    // Returns a reference to the hero's own list, so a caller that needs a fixed snapshot must
    // copy it.
    const std::vector<uint8_t>& GetEquipItemList() const { return m_EquipItemList; }
    const std::vector<HeroActorStateBuff>& GetBuffList() const;
    int16_t GetHptoShort() const;
    int16_t GetMaxHp() const;
    float GetMaxHpValue() const { return m_MaxHp; }
    // Hit points missing from the maximum: 120 with 90 left gives 30. The result is not clamped,
    // so it goes below zero if m_Hp exceeds m_MaxHp.
    float GetRecoverHpPred() const { return m_MaxHp - m_Hp; }
    HeroSkill* GetHeroSkill() const;
    HEROSTATE GetActionState() const { return ActionState; }
    // Empty while no skill is stored, so test the optional before reading it.
    const std::optional<Skilldata>& GetUsingSkill() const { return m_Usingskilldata; }
    engine::Vec3 GetSpawnPos() const { return m_SpawnPos; }

    // Turn gauge and action.
    void TurnUp();
    bool ActionStart();
    void SetSp(int16_t sp);
    void TimeTurnEndSp();
    void SetOrderNum(int index);
    void SetMoveTarget(const engine::Vec3& _MoveTarget, float targetDist = 3.0f);
    void SetUsingSkill(const Skilldata& _Usingskilldata);
    bool Action();
    // Stores the state without checking the transition, so the caller must keep the order of
    // states valid.
    void SetActionState(HEROSTATE data) { ActionState = data; }

    // Hit points and buffs.
    void OnDamage();
    void BuffDamage(float damage);
    void OnBuffDamage(const HeroActorStateBuff& usedata, int index);
    void SetMaxHp(float maxhp);
    void AddBuff(HEROBUFF _BUFFINDEX, int _TurnCount, float _power);
    void AllBuffClear();
    void BuffTurnUpdate();

    // Equipment, labels, tallies.
    bool AddEquipItem(uint8_t itemnum);
    bool EquipMaxCheck() const;
    void SetTypeText(float data);
    void SetHeroUIActive(bool active, int scale = 0);
    // These inline AddPrint calls only record a number in the tally and leave m_Hp as it is.
    void AddPrintHeal(float damage) { tally_.AddPrintHeal(damage); }
    void AddPrintDamage(float damage) { tally_.AddPrintDamage(damage); }
    void AddPrintHit(float damage) { tally_.AddPrintHit(damage); }
    void AddPrintBuffCalc(HeroActor* Atkactor, HEROBUFF _BUFFINDEX, int _TurnCount, float _power);
    void PrintDataAdd();
    const rules::HeroTally& tally() const { return tally_; }

  private:
    void SetAnimState(int value);
    // One step of the 0.5 s hop from `from` to `to`; true on arrival.
    bool Hop(const engine::Vec3& from, const engine::Vec3& to);
    void Die();
    bool IsSolo() const;

    engine::Ref<HeroSkill> m_HeroSkill;
    HEROTYPE m_HeroType = HEROTYPE::NONE;
    // Until a side is assigned the hero reads as TEAM1, which OverheadTeamColour paints in the
    // own-side colours.
    TeamIndex m_Team = TeamIndex::TEAM1;
    int m_Pos = 0;
    float m_Hp = 0;
    float m_MaxHp = 0;
    float m_Sp = 0;
    std::vector<uint8_t> m_EquipItemList;
    engine::Quat m_SpawnQuat = engine::QuatIdentity();
    // Kept as a flag of its own: GetDie reads this and does not derive death from m_Hp.
    bool IsDie = false;
    rules::HeroTally tally_;
    HEROSTATE ActionState = HEROSTATE::STAND;
    engine::Vec3 m_SpawnPos{0.0f};
    engine::Vec3 m_MoveTarget{0.0f};
    float MoveTimer = 0;
    std::optional<Skilldata> m_Usingskilldata;
};
