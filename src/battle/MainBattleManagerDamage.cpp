// What the acting hero's skill does to one hero, and the floating texts that show it.
#include "battle/MainBattleManager.h"
#include "battle/rules/BuffEffects.h"
#include "battle/rules/HeroTotals.h"
#include "battle/rules/SkillEffect.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "heroes/HeroActor.h"
#include "heroes/WorldDamageText.h"

HeroData MainBattleManager::GetTotalHeroState(const HeroActor& hero) const {
    return rules::GetTotalHeroState(hero.GetHeroType(), hero.GetBuffList(), hero.GetEquipItemList());
}

HeroData MainBattleManager::GetTotalHeroNoneBuffState(const HeroActor& hero) const {
    return rules::GetTotalHeroNoneBuffState(hero.GetHeroType(), hero.GetEquipItemList());
}

namespace {
// Returns null when the template is not set or its object carries no WorldDamageText, so callers
// must check the result.
WorldDamageText* MakeDamageText(engine::Scene& scene, const engine::PrefabRef& prefab,
                                engine::GameObject* canvas) {
    if (!prefab) return nullptr;
    engine::GameObject& object = scene.Instantiate(*prefab, canvas);
    return object.GetComponent<WorldDamageText>();
}
}  // namespace

// Applies the side effects of the current skill to one target and returns the amount. The target's
// HP is not changed here; the caller has to use the returned value. Without an acting hero or a
// skill the result is 0 and nothing is applied.
float MainBattleManager::GetTotalDamage(HeroActor& target) {
    if (!m_PlayingHero || !m_Usingskilldata) return 0.0f;
    HeroActor& attacker = *m_PlayingHero;
    // The attacker's totals go in twice, with and without buffs, while the target's go in with
    // buffs only.
    const rules::SkillEffect effect =
        rules::GetTotalDamage(GetTotalHeroState(attacker), GetTotalHeroNoneBuffState(attacker),
                              GetTotalHeroState(target), *m_Usingskilldata);

    WorldDamageText* text = MakeDamageText(scene(), DamageTextTemplate, CanvasTransForm.get());
    // The label is only for show: when none could be made, the effects below still apply.
    if (text) {
        switch (effect.text.kind) {
            case rules::DamageTextKind::Number:
                text->OnDamageText(effect.text.number, &target.gameObject(), 0.0f, effect.text.colors);
                text->SetDamageImage(effect.text.icon);
                break;
            case rules::DamageTextKind::Message:
                text->OnDamageText(effect.text.message, &target.gameObject(), 0.0f);
                text->SetDamageImage(effect.text.icon);
                break;
            case rules::DamageTextKind::Empty:
                break;
        }
    }
    // Life steal heals the attacker, not the target, through the same buff path as other immediate
    // heals.
    if (effect.life_steal > 0) attacker.OnBuffDamage(rules::ImmediateHeal(effect.life_steal).buff, 0);
    if (effect.print_buff_calc)
        attacker.AddPrintBuffCalc(&attacker, effect.print_buff_calc->kind, effect.print_buff_calc->turns,
                                  effect.print_buff_calc->power);
    // The new buff is added before the clear, so for an effect that carries both, swapping these
    // lines would change what remains on the target.
    if (effect.buff) target.AddBuff(effect.buff->kind, effect.buff->turns, effect.buff->power);
    if (effect.clear_buffs) target.AllBuffClear();
    // Damage and healing are credited to the attacker's record, even though the target receives
    // them.
    if (effect.print_damage != 0) attacker.AddPrintDamage(effect.print_damage);
    if (effect.print_heal != 0) attacker.AddPrintHeal(effect.print_heal);
    return effect.amount;
}

void MainBattleManager::DamagePrint(const std::string& text, HeroActor& hero, int stack, int icon) {
    WorldDamageText* label = MakeDamageText(scene(), DamageTextTemplate, CanvasTransForm.get());
    if (!label) return;
    label->OnDamageText(text, &hero.gameObject(), static_cast<float>(stack));
    label->SetDamageImage(icon);
}

// Heroes that died but are not yet removed from the list are still part of the sum.
int MainBattleManager::GetAllHp() const {
    int sum = 0;
    for (const auto& h : m_HeroList)
        if (h) sum += h->GetHptoShort();
    return sum;
}
