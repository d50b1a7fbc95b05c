/*
 * Reacts to an animator leaving a state, either by moving the hero's action on or by resetting its
 * animation.
 */
#include "heroes/AnimAttack.h"

#include "engine/anim/Animator.h"
#include "engine/core/game_object.h"
#include "heroes/HeroActor.h"

void AnimAttack::OnStateExit(engine::Animator& animator, const engine::AnimatorState& /*state*/) {
    // HeroActor::Action waits in ATTACK until this happens.
    if (HeroActor* hero = animator.gameObject().GetComponentInParent<HeroActor>())
        hero->SetActionState(HEROSTATE::ATTACKEND);
}

void AutoRecover::OnStateExit(engine::Animator& animator, const engine::AnimatorState& /*state*/) {
    // 8 is the value HeroActor::Die sets, and it must not be overwritten.
    if (animator.GetInteger("AnimState") != 8) animator.SetInteger("AnimState", 0);
}
