// Set-up of a match, the solo turn loop and the end of the match.
#include "battle/MainBattleManager.h"
#include "battle/ReplayRecorder.h"

#include <algorithm>

#include "audio/ObjSoundPlayer.h"
#include "base/numbers.h"
#include "battle/BattleLaunch.h"
#include "battle/FloorManager.h"
#include "battle/ShopItem.h"
#include "battle/rules/CounterTable.h"
#include "battle/rules/TurnOrder.h"
#include "content/texts/LanguageMgr.h"
#include "content/texts/OpponentNames.h"
#include "content/texts/ShellCaptions.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/singleton.h"
#include "engine/ui/Text.h"
#include "heroes/BattleCamera.h"
#include "heroes/BattleLog.h"
#include "heroes/HeroActor.h"
#include "heroes/MatchListener.h"
#include "profile/PlayDataManager.h"

namespace {
// Used for both the hero list and the enemy floors. Each swap takes two draws, so changing this
// number shifts every later random result of a seeded match.
constexpr int kShuffleSwaps = 15;
constexpr int kEnemyCount = 5;
constexpr float kAiDelayMin = 3.0f;
constexpr float kAiDelayMax = 5.0f;

void PlaySound(SOUNDNAME sound) {
    if (ObjSoundPlayer::current) ObjSoundPlayer::current->SoundPlay(sound);
}
}  // namespace

void MainBattleManager::Awake() {
    engine::ClaimCurrent(current, this, log(), "Not Single MainBattleManager");
    // StartTurn invokes the delayed enemy choice by this name, so the two strings must stay equal.
    RegisterOperation("AiTargetDelay", [this] { AiTargetDelay(); });
    if (PlayDataManager::current) PlayDataManager::current->ClearGold();
}

void MainBattleManager::Start() {
    // A solo match is built here from the first source that applies: fixed teams, then the story
    // stage, then a normal match with drawn enemies. An online match gets nothing here but the
    // hidden skill bar; its heroes come later through OnlineGameStart.
    if (IsSolo()) {
        BattleLaunch* launch = engine().FindService<BattleLaunch>();
        if (launch && !launch->fixed_teams.empty()) {
            // Fixed teams are taken in the order given, with no shuffle and no opponent banner, so
            // m_PlayingGame has to be set here for Update to run the loop.
            for (const auto& h : launch->fixed_teams)
                CreateActor(ToInt(h.kind), h.team, h.floor);
            m_PlayingGame = true;
            if (BattleLog* log = BattleLog::Find(engine()); log && log->enabled())
                log->Start("solo", engine().config().seed, GetHeroList());
        } else if (launch && launch->story_stage) {
            SoloStoryGameStart(0);
        } else {
            SoloGameStart();
        }
    }
    if (skillBar) skillBar->SetShown(false);
}

void MainBattleManager::Update() {
    if (m_EndGame) return;
    if (IsSolo()) {
        if (m_PlayingGame) SoloGameUpdate();
    } else if (m_IsOnlineStart) {
        OnlineGameUpdate();
    }
}

bool MainBattleManager::IsSolo() const {
    // Without a PlayDataManager the match counts as solo.
    return !PlayDataManager::current || PlayDataManager::current->GetIsSoloGame();
}

HeroActor* MainBattleManager::GetPlayingHero() const {
    return m_PlayingHero.get();
}

// Empty references are left out, so callers may use each pointer unchecked, but only as long as
// the heroes live.
std::vector<HeroActor*> MainBattleManager::GetHeroList() const {
    std::vector<HeroActor*> list;
    for (const auto& h : m_HeroList)
        if (h) list.push_back(h.get());
    return list;
}

// --- Set-up ------------------------------------------------------------------

HeroActor* MainBattleManager::CreateActor(int kind, TeamIndex team, int floor) {
    // The kind is the index into HeroTemplates. The sign is tested before the cast, since a
    // negative number would turn into a huge size_t.
    if (kind < 0 || kind >= static_cast<int>(HeroTemplates.size()) ||
        !HeroTemplates[static_cast<size_t>(kind)]) {
        log().Error("No hero template for kind " + std::to_string(kind));
        return nullptr;
    }
    engine::GameObject& object = scene().Instantiate(*HeroTemplates[static_cast<size_t>(kind)]);
    HeroActor* hero = object.GetComponent<HeroActor>();
    if (!hero) {
        log().Error("The hero template of kind " + std::to_string(kind) + " has no HeroActor");
        scene().Destroy(object);
        return nullptr;
    }
    AttachHero(*hero);
    hero->InitHero(team, FromInt<HEROTYPE>(kind));
    // HeroPosSetting is given only the hero, so its team and floor are set before that call.
    hero->SetPos(floor);
    if (m_FloorManager) m_FloorManager->HeroPosSetting(*hero);
    m_HeroList.emplace_back(hero);
    return hero;
}

void MainBattleManager::AttachHero(HeroActor& hero) {
    hero.heroBattle = this;
    hero.matchListener = matchListener;
    hero.battleCamera = battleCamera;
}

// The order matters beyond looks: SoloGameUpdate gives the turn to the first ready hero in the
// list. Both draws may name the same entry, which leaves the list as it is. An empty list returns
// early, because the range 0 to count - 1 would be upside down.
void MainBattleManager::ShuffleHeroList() {
    const int count = static_cast<int>(m_HeroList.size());
    if (count == 0) return;
    auto& draw = random().gameplay;
    for (int i = 0; i < kShuffleSwaps; ++i) {
        const int a = draw.Int(0, count - 1);
        const int b = draw.Int(0, count - 1);
        std::swap(m_HeroList[static_cast<size_t>(a)], m_HeroList[static_cast<size_t>(b)]);
    }
}

// All randomness comes from the gameplay stream in a fixed order: rank, opponent name, floor
// swaps, enemy kinds, list shuffle. A match can be repeated from its starting state only while
// that order and the number of draws stay the same.
void MainBattleManager::SoloGameStart() {
    auto& draw = random().gameplay;
    BattleLaunch* launch = engine().FindService<BattleLaunch>();
    if (launch && launch->random_state) draw.SetState(*launch->random_state);
    const std::vector<HeroTypeSaveData> roster =
        launch && launch->roster ? *launch->roster
                                 : (PlayDataManager::current ? PlayDataManager::current->GetHeroTypeList()
                                                             : std::vector<HeroTypeSaveData>{});
    // The state is recorded after a launch state has been applied and before the first draw, so
    // that a replay starts from the same point.
    if (ReplayRecorder* recorder = ReplayRecorder::Find(engine()))
        recorder->SoloStart(replay::Mode::Solo, engine().config().seed, draw.State(), roster);
    const int rank = draw.Int(0, 8);
    const auto pick = static_cast<size_t>(draw.Int(0, static_cast<int>(kOpponentNameCount) - 1));
    const std::string name(OpponentName(LanguageMgr::MyLanguage(), pick));
    OnStartingSetting(static_cast<uint8_t>(rank), name);

    for (const HeroTypeSaveData& entry : roster)
        CreateActor(ToInt(entry.herotype), TeamIndex::TEAM1, entry.slotIndex);

    std::array<int, 9> floors{0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < kShuffleSwaps; ++i) {
        const int a = draw.Int(0, 8);
        const int b = draw.Int(0, 8);
        std::swap(floors[static_cast<size_t>(a)], floors[static_cast<size_t>(b)]);
    }
    // The floors are a shuffled list of 0 to 8, so the first five entries are all different and no
    // two enemies share a floor. Kinds are drawn from 1 to 17 and may repeat.
    for (int i = 0; i < kEnemyCount; ++i)
        CreateActor(draw.Int(1, 17), TeamIndex::TEAM2, floors[static_cast<size_t>(i)]);

    ShuffleHeroList();
    if (PlayDataManager::current) {
        // A friend code left from an earlier friend match would keep this match's
        // points from ever being stored.
        PlayDataManager::current->SetFriendCode(0);
        PlayDataManager::current->SetEndGamePoint(-10);
    }
    PlaySound(SOUNDNAME::ZSTARTGAME);
    m_PlayingGame = true;
    if (BattleLog* log = BattleLog::Find(engine()); log && log->enabled())
        log->Start("solo", engine().config().seed, GetHeroList());
}

std::vector<StageData> MainBattleManager::MySoloStage(int stage) {
    // Only stage 0 has teams; another number gives an empty list and so creates no heroes.
    if (stage != 0) return {};
    return {{HEROTYPE::UNDEAD_WARRIOR, 1}, {HEROTYPE::UNDEAD_ARCHER, 7}};
}

std::vector<StageData> MainBattleManager::EnemySoloStage(int stage) {
    if (stage != 0) return {};
    return {{HEROTYPE::HUMAN_WIZARD, 8},
            {HEROTYPE::HUMAN_WIZARD, 6},
            {HEROTYPE::HUMAN_WARRIOR, 2},
            {HEROTYPE::HUMAN_WARRIOR, 0},
            {HEROTYPE::HUMAN_ARCHER, 7}};
}

// Both teams are fixed by the stage, so the recorder gets an empty roster and the list shuffle is
// the only use of the random stream here.
void MainBattleManager::SoloStoryGameStart(int stage) {
    auto& draw = random().gameplay;
    if (BattleLaunch* launch = engine().FindService<BattleLaunch>(); launch && launch->random_state)
        draw.SetState(*launch->random_state);
    if (ReplayRecorder* recorder = ReplayRecorder::Find(engine()))
        recorder->SoloStart(replay::Mode::Story, engine().config().seed, draw.State(), {});
    for (const StageData& d : MySoloStage(stage))
        CreateActor(ToInt(d.herotype), TeamIndex::TEAM1, d.pos);
    for (const StageData& d : EnemySoloStage(stage))
        CreateActor(ToInt(d.herotype), TeamIndex::TEAM2, d.pos);
    ShuffleHeroList();
    m_PlayingGame = true;
    if (BattleLog* log = BattleLog::Find(engine()); log && log->enabled())
        log->Start("story", engine().config().seed, GetHeroList());
}

void MainBattleManager::OnStartingSetting(uint8_t rank, const std::string& name) {
    m_OpponentName = name;
    if (ReplayRecorder* recorder = ReplayRecorder::Find(engine())) recorder->Opponent(rank, name);
    if (StartingUI) StartingUI->OnSetting(rank, name);
}

// --- Solo turn loop ----------------------------------------------------------

void MainBattleManager::RunAction() {
    // Runs once per frame while the hero acts; the caller makes sure m_PlayingHero is set. Action
    // returns true when it is finished, and only then is the turn closed.
    if (SelectHeroUI) SelectHeroUI->DisableShopBtn();
    if (TurnTimeUI) TurnTimeUI->TimerStop();
    EventHeroHpActive();
    if (m_PlayingHero->Action()) {
        // The hero is cleared before TypePrint, which then takes its other path: it counts the
        // round and blanks the counter texts.
        m_PlayingHero.reset();
        m_Usingskilldata.reset();
        TypePrint();
    }
}

void MainBattleManager::RemoveDeadHeroes() {
    // Empty references go as well, which is why the loops in SoloGameUpdate can use each entry
    // without a check.
    std::erase_if(m_HeroList, [](const engine::Ref<HeroActor>& h) { return !h || h->GetDie(); });
}

void MainBattleManager::SoloGameUpdate() {
    // An acting hero's frame shows the targets' displays alone (RunAction); showing
    // every display first would turn them on and off again each frame.
    if (!m_PlayingHero || m_Targeting) HeroHpAllActive();
    // While a hero holds the turn, no hero gains and no other turn starts. During targeting the
    // frame ends here, until a choice or a time-out clears m_Targeting.
    if (m_PlayingHero) {
        if (m_Targeting) return;
        RunAction();
        return;
    }
    // The dead are removed first because GameResultPrint counts whatever is still in the list.
    RemoveDeadHeroes();
    GameResultPrint();
    // No turn may start once the match is over (it would show the skill bar over the
    // result window and pay gold after the end).
    if (m_EndGame) return;

    HeroActor* ready = nullptr;
    // The list still has the order of the previous frame's sort, so when several heroes are ready
    // the earliest one acts and the others wait. TurnUp runs only in frames where nobody is ready.
    for (auto& h : m_HeroList) {
        if (h->ActionStart()) {
            ready = h.get();
            break;
        }
    }
    if (ready) {
        StartTurn(*ready);
    } else {
        for (auto& h : m_HeroList)
            h->TurnUp();
    }
    rules::SortBySp(m_HeroList, [](const engine::Ref<HeroActor>& h) { return h->GetSp(); });
    for (size_t i = 0; i < m_HeroList.size(); ++i)
        m_HeroList[i]->SetOrderNum(static_cast<int>(i));
}

// Opens a turn for either side. In solo, TEAM2 buys and chooses by itself after a delay, while
// TEAM1 waits for the player. Online, both sides wait in targeting until a move arrives or is
// sent.
void MainBattleManager::StartTurn(HeroActor& hero) {
    if (skillBar) skillBar->SelectHeroUIPrintng(hero.GetHeroType(), GetTotalHeroState(hero));
    m_PlayingHero = engine::Ref<HeroActor>(&hero);
    // Each turn may be answered once, so the mark of the previous turn's answer is cleared here.
    m_OnlineAnswered = false;
    if (m_SelecterObj) {
        m_SelecterObj->SetActive(true);
        m_SelecterObj->transform().SetPosition(hero.transform().position());
    }
    const bool solo = IsSolo();
    if (hero.GetTeam() == TeamIndex::TEAM2) {
        if (ShopWindow) ShopWindow->gameObject().SetActive(false);
        if (solo) {
            // The item, 0 to 29, is drawn before the delay below; swapping the two would change
            // what a seeded match produces.
            BuyItem(static_cast<uint8_t>(random().gameplay.Int(0, 29)));
            m_Targeting = true;
            if (battleCamera) battleCamera->SetTarget(nullptr);
            Invoke("AiTargetDelay", random().gameplay.Float(kAiDelayMin, kAiDelayMax));
        }
    } else {
        m_Targeting = true;
        if (battleCamera) battleCamera->SetTarget(nullptr);
        // A watcher keeps the first player's gold, as its device does, but chooses nothing.
        if (skillBar && !m_Spectating) skillBar->SetShown(true);
        if (PlayDataManager::current) PlayDataManager::current->AddGold(1);
        if (ShopWindow) ShopWindow->OnItemRefresh();
        if (ShopWindow && m_Spectating) ShopWindow->gameObject().SetActive(false);
        if (solo) TypePrint();
        PlaySound(SOUNDNAME::ZZSELECTH);
    }
    if (TurnTimeUI) TurnTimeUI->TimerStart(hero.GetTeam());
    if (SelectHeroUI) SelectHeroUI->OnRefresh(&hero);
    // Solo steps the buffs of every hero at each turn start, not just those of the hero whose turn
    // it is.
    if (solo) {
        for (auto& h : m_HeroList)
            h->BuffTurnUpdate();
    } else {
        // The TEAM1 branch has already done this; an online TEAM2 turn reaches targeting only
        // through these lines.
        m_Targeting = true;
        if (battleCamera) battleCamera->SetTarget(nullptr);
        TypePrint();
    }
    if (BattleLog* log = BattleLog::Find(engine()); log && log->enabled())
        log->Turn(TurnCount, hero, PlayDataManager::current ? PlayDataManager::current->GetGold() : 0,
                  GetHeroList());
}

TeamIndex MainBattleManager::GetTurn() const {
    return m_PlayingHero ? m_PlayingHero->GetTeam() : TeamIndex::END;
}

bool MainBattleManager::TurnTimeEnd() {
    // False means nothing was ended: no turn is open, or it belongs to TEAM2.
    if (!m_PlayingHero || m_PlayingHero->GetTeam() == TeamIndex::TEAM2) return false;
    // Nobody answers a watched solo turn (a replay's): its time runs out here, as it did when played.
    if (IsSolo()) {
        TurnEnd();
        return true;
    }
    if (m_Spectating) return false;
    // A move already sent answers this turn: a time-out after it would end the next one.
    if (ClaimOnlineAnswer() && m_FloorManager) m_FloorManager->TurnTimeEndSend();
    return true;
}

void MainBattleManager::TurnEnd() {
    // The log entry and TimeTurnEndSp both need the hero, so they come before the reset below.
    if (m_PlayingHero) {
        if (BattleLog* log = BattleLog::Find(engine()); log && log->enabled()) log->Timeout(*m_PlayingHero);
        m_PlayingHero->TimeTurnEndSp();
    }
    m_Targeting = false;
    m_PlayingHero.reset();
    m_Usingskilldata.reset();
    if (skillBar) {
        skillBar->AllSkillBtnDisable();
        skillBar->SetShown(false);
    }
    if (m_FloorManager) m_FloorManager->gameObject().SetActive(false);
    if (m_SelecterObj) m_SelecterObj->SetActive(false);
    TypePrint();
}

// Heroes are counted by presence alone, so the dead must be removed beforehand. With 0 against 2
// the match is lost, with 3 against 0 it is won, and with both sides empty it also counts as won.
void MainBattleManager::GameResultPrint() {
    if (m_EndGame) return;
    int team1 = 0;
    int team2 = 0;
    for (const auto& h : m_HeroList) {
        if (!h) continue;
        (h->GetTeam() == TeamIndex::TEAM1 ? team1 : team2) += 1;
    }
    if (team1 == 0 || team2 == 0) EndGameWindow(team2 == 0);
}

void MainBattleManager::EndGameWindow(bool win) {
    if (m_EndGame) return;
    // Set before anything is reported, so a second call returns at once and each result is
    // reported a single time. Update stops the turn loop on the same flag.
    m_EndGame = true;
    m_Win = win;
    // Heroes that died reported themselves when they died.
    for (auto& h : m_HeroList)
        if (h && !h->GetDie()) h->PrintDataAdd();
    if (BattleLog* log = BattleLog::Find(engine()); log && log->enabled()) log->End(win, TurnCount);
    if (matchListener) matchListener->OnMatchEnded(win);
}

// Does two jobs, depending on m_PlayingHero. With a hero it shows how the attack type counters
// each opponent's defence type, leaving its own team's texts alone. Without one it closes a round:
// TurnCount goes up by one, so call it once per finished turn, after the hero is cleared.
void MainBattleManager::TypePrint() {
    if (m_PlayingHero) {
        const HeroData attacker = GetTotalHeroState(*m_PlayingHero);
        for (auto& h : m_HeroList) {
            if (!h || h->GetTeam() == m_PlayingHero->GetTeam()) continue;
            h->SetTypeText(rules::CalcCounter(attacker.ATTACKYTYPE, GetTotalHeroState(*h).DEFFENCETYPE));
        }
        return;
    }
    TurnCount += 1;
    if (TurnText)
        TurnText->text = FormatCaption(DeviceCaption(ShellCaption::Round), {base::Decimal(TurnCount)});
    for (auto& h : m_HeroList)
        if (h) h->SetTypeText(0);
}

void MainBattleManager::HeroHpAllActive() {
    for (auto& h : m_HeroList)
        if (h && !h->GetDie()) h->SetHeroUIActive(true, 0);
}

void MainBattleManager::EventHeroHpActive() {
    if (!m_PlayingHero) return;
    // A target's display is not hidden first: each hide and show makes its canvas
    // leave and rejoin the canvas registry, every frame of an action.
    const auto is_target = [&](const HeroActor* h) {
        return std::any_of(m_targetHeroList.begin(), m_targetHeroList.end(),
                           [&](const engine::Ref<HeroActor>& t) { return t.get() == h; });
    };
    // Hides the display of everyone who is not a target, the acting hero included unless it
    // targets itself.
    for (auto& h : m_HeroList)
        if (h && !is_target(h.get())) h->SetHeroUIActive(false);
    for (auto& t : m_targetHeroList)
        if (t) t->SetHeroUIActive(true, 1);
}

void MainBattleManager::SetSelectHeroUI(HeroActor* hero) {
    if (SelectHeroUI && hero) SelectHeroUI->OnRefresh(hero);
}

void MainBattleManager::SetSelectPlayingHeroUI() {
    if (SelectHeroUI && m_PlayingHero) SelectHeroUI->OnRefresh(m_PlayingHero.get());
}
