/*
 * Runs one hero through its turns and keeps its hit points. TurnUp fills the gauge, ActionStart
 * opens the action once the gauge is full enough, SetMoveTarget and SetUsingSkill supply the
 * destination and the skill, and Action is then called frame by frame until it returns true.
 * Damage arrives through OnDamage for strikes and OnBuffDamage for effects over time; both change
 * m_Hp and then pass it to the display. The display, camera, battle and listener are optional
 * links, tested before use.
 */
#include "heroes/HeroActor.h"

#include <cmath>
#include <string>

#include "audio/ObjSoundPlayer.h"
#include "base/numbers.h"
#include "battle/rules/BuffEffects.h"
#include "battle/rules/HeroEquipment.h"
#include "battle/rules/HeroHp.h"
#include "battle/rules/TurnOrder.h"
#include "engine/anim/Animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "heroes/BattleCamera.h"
#include "heroes/BattleLog.h"
#include "heroes/HeroBattle.h"
#include "heroes/HeroDataManager.h"
#include "heroes/HeroSkill.h"
#include "heroes/HeroWorldUI.h"
#include "heroes/MatchListener.h"
#include "heroes/tables/HeroDataTable.h"
#include "profile/PlayDataManager.h"

namespace {
// At a frequency of 6 the sine reaches 3.0 radians after 0.5 seconds, just short of pi, so a hop
// is one single arc that ends close to the ground.
constexpr float kHopSeconds = 0.5f;
constexpr float kHopHeight = 2.0f;
constexpr float kHopFrequency = 6.0f;
constexpr float kDeathDestroySeconds = 4.0f;
}  // namespace

// The resting place is where the hero stands when Start runs. Hops begin and end there and
// SetMoveTarget measures from it, so Start has to come before the first action.
void HeroActor::Start() {
    m_SpawnPos = transform().position();
    m_SpawnQuat = transform().rotation();
}

// Without a PlayDataManager the match counts as solo, so the hero then spends its own SP.
bool HeroActor::IsSolo() const {
    return !PlayDataManager::current || PlayDataManager::current->GetIsSoloGame();
}

void HeroActor::InitHero(TeamIndex _Team, HEROTYPE _HeroType) {
    m_HeroType = _HeroType;
    m_Team = _Team;
    const HeroData base = rules::GetHeroData(_HeroType);
    m_Sp = 0;
    m_Hp = base.MaxHp;
    m_MaxHp = base.MaxHp;
    if (HeroUI) HeroUI->OnInitSetting(base.MaxHp, base.MaxSp);
    m_HeroSkill = engine::Ref<HeroSkill>(gameObject().GetComponentInChildren<HeroSkill>(true));
}

// The buffs are kept by the display, so a hero without one has none. The static empty list lets
// the method return a reference in that case too.
const std::vector<HeroActorStateBuff>& HeroActor::GetBuffList() const {
    static const std::vector<HeroActorStateBuff> kNone;
    return HeroUI ? HeroUI->GetBuffList() : kNone;
}

int16_t HeroActor::GetHptoShort() const {
    return rules::GetHptoShort(m_Hp);
}
int16_t HeroActor::GetMaxHp() const {
    return rules::GetHptoShort(m_MaxHp);
}
HeroSkill* HeroActor::GetHeroSkill() const {
    return m_HeroSkill.get();
}

void HeroActor::SetAnimState(int value) {
    if (anim) anim->SetInteger("AnimState", value);
}

// --- Turn gauge -------------------------------------------------------------

void HeroActor::TurnUp() {
    // The gauge gains 100 points a second whatever the frame rate: a frame of 0.02 seconds adds 2.
    m_Sp += time().delta_time * 100.0f;
    if (HeroUI) HeroUI->SpChange(m_Sp);
}

// Only opens the action; the SP is taken later, by SetUsingSkill or TimeTurnEndSp. Below the
// threshold nothing changes.
bool HeroActor::ActionStart() {
    if (m_Sp < rules::kActionSp) return false;
    if (HeroUI) HeroUI->SpChange(m_Sp);
    ActionState = HEROSTATE::MOVE;
    return true;
}

// Overwrites the gauge, including any fraction TurnUp had built up. Outside solo play the spending
// methods leave the gauge alone, so this is how it gets lowered there.
void HeroActor::SetSp(int16_t sp) {
    m_Sp = sp;
    if (HeroUI) HeroUI->SpChange(m_Sp);
}

// Ends a turn without a skill at the full price of an action. Subtracting instead of clearing
// keeps the surplus: a gauge 5 points over the threshold starts again at 5.
void HeroActor::TimeTurnEndSp() {
    if (!IsSolo()) return;
    m_Usingskilldata.reset();
    m_Sp -= rules::kActionSp;
    if (HeroUI) HeroUI->SpChange(m_Sp);
}

void HeroActor::SetOrderNum(int index) {
    if (HeroUI) HeroUI->SetOrderNum(index);
}

// The hero faces the target but stops targetDist short of it, measured from its resting place.
// From (0,0,0) to a target at (0,0,10) with the default distance of 3, it lands at (0,0,7).
void HeroActor::SetMoveTarget(const engine::Vec3& _MoveTarget, float targetDist) {
    transform().LookAt(_MoveTarget);
    const engine::Vec3 toward = _MoveTarget - m_SpawnPos;
    // A target on the hero's own spot has no direction to stop short along.
    const float length = glm::length(toward);
    const engine::Vec3 unit = length > 1e-6f ? toward / length : engine::Vec3(0.0f);
    m_MoveTarget = _MoveTarget - targetDist * unit;
}

// Action does nothing until a skill is stored here. The cost is deducted only in solo play.
void HeroActor::SetUsingSkill(const Skilldata& _Usingskilldata) {
    m_Usingskilldata = _Usingskilldata;
    if (!IsSolo()) return;
    m_Sp -= _Usingskilldata.SpendSP;
    if (HeroUI) HeroUI->SpChange(m_Sp);
}

// MoveTimer has to be zero when a hop begins, so Action resets it on each arrival. The last step
// sets the exact end point, without any height left over.
bool HeroActor::Hop(const engine::Vec3& from, const engine::Vec3& to) {
    MoveTimer += time().delta_time;
    if (MoveTimer >= kHopSeconds) {
        transform().SetPosition(to);
        return true;
    }
    // The doubled timer is the share of the way covered: at 0.25 seconds the hero is halfway and
    // about 2 units up.
    engine::Vec3 p = from + (to - from) * std::min(1.0f, 2.0f * MoveTimer);
    p += engine::kUp * (kHopHeight * std::sin(kHopFrequency * MoveTimer));
    transform().SetPosition(p);
    return false;
}

// Returns true only in the call that finishes END. A close strike runs MOVE, ATTACK, ATTACKEND,
// BACKMOVE, END; a throw leaves out both hops; a plain move goes from MOVE straight to END.
bool HeroActor::Action() {
    if (!m_Usingskilldata) return false;
    BattleCamera* cam = battleCamera.get();
    const ANIM_TYPE kind = m_Usingskilldata->Animtype;
    switch (ActionState) {
        case HEROSTATE::STAND:
            SetAnimState(0);
            if (cam) cam->SetTarget(this);
            return false;
        case HEROSTATE::MOVE:
            if (cam) {
                cam->SetTarget(this);
                cam->SetTargetTrans(&gameObject());
            }
            // A thrower strikes from where it stands, so m_MoveTarget is not used.
            if (kind == ANIM_TYPE::THROW) {
                ActionState = HEROSTATE::ATTACK;
                return false;
            }
            SetAnimState(1);
            if (Hop(m_SpawnPos, m_MoveTarget)) {
                // The way back shares this timer; left at its final value, BACKMOVE would arrive
                // in its first step.
                MoveTimer = 0;
                SetAnimState(0);
                if (kind == ANIM_TYPE::MOVE) {
                    m_SpawnPos = m_MoveTarget;  // the new floor becomes the resting place
                    ActionState = HEROSTATE::END;
                } else {
                    ActionState = HEROSTATE::ATTACK;
                }
            }
            return false;
        // No transition happens here: the state stays until SetActionState is called from outside.
        case HEROSTATE::ATTACK:
            SetAnimState(m_Usingskilldata->AnimIndex);
            return false;
        case HEROSTATE::ATTACKEND:
            if (kind == ANIM_TYPE::THROW) {
                SetAnimState(0);
                ActionState = HEROSTATE::END;
            } else {
                // Faces home for the hop back; END restores the original rotation.
                transform().LookAt(m_SpawnPos);
                SetAnimState(1);
                ActionState = HEROSTATE::BACKMOVE;
            }
            return false;
        case HEROSTATE::BACKMOVE:
            if (Hop(m_MoveTarget, m_SpawnPos)) {
                SetAnimState(0);
                MoveTimer = 0;
                ActionState = HEROSTATE::END;
            }
            return false;
        case HEROSTATE::END:
            // The turn stays open while missiles are counted, so it cannot end before they are
            // done.
            if (m_HeroSkill && m_HeroSkill->GetMissileCount() > 0) return false;
            if (cam) cam->SetTarget(nullptr);
            SetAnimState(0);
            // Sets the exact resting pose. After a plain move m_SpawnPos already is the new floor,
            // so the hero stays there.
            transform().SetRotation(m_SpawnQuat);
            transform().SetPosition(m_SpawnPos);
            m_Usingskilldata.reset();
            ActionState = HEROSTATE::STAND;
            return true;
    }
    return false;
}

// --- Hit points and buffs ----------------------------------------------------

void HeroActor::OnDamage() {
    // A dead hero stays in the scene for a while and can still be targeted; without this check it
    // could die and hand in its tally twice.
    if (IsDie) return;
    if (battleCamera) battleCamera->DamageShake();
    HeroBattle* battle = heroBattle.get();
    if (!battle) return;
    BattleLog* log = BattleLog::Find(engine());
    BattleLog::HeroSnapshot attacker_before;
    BattleLog::HeroSnapshot target_before;
    // Taken before the damage is worked out and applied, so the log shows both heroes as they
    // entered the strike.
    if (log && log->enabled() && battle->GetPlayingHero()) {
        attacker_before = BattleLog::Snapshot(*battle->GetPlayingHero());
        target_before = BattleLog::Snapshot(*this);
    }
    // -1 marks a hit without a skill in the log.
    const int slot = battle->GetUsingSkillData() ? battle->GetUsingSkillData()->SkillIndex : -1;
    const float amount = battle->GetTotalDamage(*this);
    if (amount > 0) AddPrintHit(amount);
    m_Hp = rules::OnDamageHp(m_Hp, m_MaxHp, amount);
    if (HeroUI) HeroUI->HpChange(m_Hp);
    // Logged before Die, so the death line follows the hit that caused it.
    if (log && log->enabled()) log->Hit(slot, attacker_before, target_before, amount, m_Hp);
    if (!rules::IsDeadHp(m_Hp)) {
        // Only a positive amount counts as a hit; zero or less selects animation 3.
        SetAnimState(amount > 0 ? 2 : 3);
        return;
    }
    Die();
}

void HeroActor::Die() {
    SetAnimState(8);
    IsDie = true;
    if (ObjSoundPlayer::current) ObjSoundPlayer::current->SoundPlay(SOUNDNAME::ZDIE);
    if (HeroUI) HeroUI->gameObject().SetActive(false);
    // Destruction is delayed so that the death animation has time to play. Until then IsDie turns
    // away further damage and keeps the display hidden.
    scene().Destroy(gameObject(), kDeathDestroySeconds);
    PrintDataAdd();
    if (BattleLog* log = BattleLog::Find(engine()); log && log->enabled()) log->Death(*this);
    if (!IsSolo() && matchListener)
        matchListener->OnHeroDied(static_cast<uint8_t>(ToInt(m_Team)), static_cast<uint8_t>(m_Pos));
}

// There is no death check here, unlike in OnDamage; the limits on m_Hp are those of
// rules::BuffDamageHp.
void HeroActor::BuffDamage(float damage) {
    if (damage > 0) AddPrintHit(damage);
    m_Hp = rules::BuffDamageHp(m_Hp, m_MaxHp, damage);
    if (HeroUI) HeroUI->HpChange(m_Hp);
}

// When the rule gives no effect, hit points, floating text and log stay untouched. Otherwise the
// damage comes first, because Tick logs the hit points that remain.
void HeroActor::OnBuffDamage(const HeroActorStateBuff& usedata, int index) {
    if (IsDie) return;
    const auto effect = rules::OnBuffDamage(usedata, index);
    if (!effect) return;
    BuffDamage(effect->damage);
    if (HeroBattle* battle = heroBattle.get()) battle->DamagePrint(effect->text, *this, index, effect->icon);
    if (BattleLog* log = BattleLog::Find(engine()); log && log->enabled())
        log->Tick(*this, usedata.BUFFINDEX, usedata.power);
}

// The rule needs the old maximum as well as the new one, so m_MaxHp is replaced only afterwards.
void HeroActor::SetMaxHp(float maxhp) {
    m_Hp = rules::SetMaxHpScaled(m_Hp, m_MaxHp, maxhp);
    m_MaxHp = maxhp;
    if (HeroUI) HeroUI->HpSetting(m_MaxHp, m_Hp);
}

void HeroActor::AddBuff(HEROBUFF _BUFFINDEX, int _TurnCount, float _power) {
    if (HeroUI) HeroUI->AddBuff(_BUFFINDEX, _TurnCount, _power);
}

void HeroActor::AllBuffClear() {
    if (HeroUI) HeroUI->AllBuffClear();
}

// The display updates its list first, so the effects run on the buffs as they stand after that.
// Without a display the end-of-turn recovery is skipped too.
void HeroActor::BuffTurnUpdate() {
    if (!HeroUI) return;
    HeroUI->BuffTurnUpdate();
    HeroDataManager::RunEndTurnBuff(*this, HeroUI->GetBuffList());
}

// --- Equipment, labels, tallies -----------------------------------------------

bool HeroActor::AddEquipItem(uint8_t itemnum) {
    return rules::AddEquipItem(m_EquipItemList, itemnum);
}
bool HeroActor::EquipMaxCheck() const {
    return rules::EquipMaxCheck(m_EquipItemList);
}

// A share is shown as a whole percentage with the fraction cut off: 0.257 gives "25%". Exactly
// zero clears the label.
void HeroActor::SetTypeText(float data) {
    if (!HeroUI) return;
    HeroUI->SetTypeText(data == 0.0f ? std::string() : std::to_string(base::TruncToInt(data * 100.0f)) + "%");
}

void HeroActor::SetHeroUIActive(bool active, int scale) {
    if (IsDie || !HeroUI) return;
    HeroUI->gameObject().SetActive(active);
    HeroUI->SetScale(scale);
}

// Credits the attacker's tally, not this hero's; a null attacker is ignored.
void HeroActor::AddPrintBuffCalc(HeroActor* Atkactor, HEROBUFF _BUFFINDEX, int _TurnCount, float _power) {
    if (Atkactor) Atkactor->tally_.AddPrintBuffCalc(_BUFFINDEX, _TurnCount, _power);
}

// Die calls this on death; for a hero that survives, the caller has to ask for it.
void HeroActor::PrintDataAdd() {
    if (matchListener)
        matchListener->OnHeroTally(m_HeroType, tally_.TotalDamage, tally_.TotalHit, tally_.TotalHeal, m_Team,
                                   m_EquipItemList);
}
