/*
 * Repaints the overhead display only when the hero's team differs from the one last painted.
 */
#include "heroes/OverheadTeamColour.h"

#include "engine/core/game_object.h"
#include "engine/ui/Image.h"
#include "heroes/HeroActor.h"

void OverheadTeamColour::Awake() {
    hero_ = gameObject().GetComponentInParent<HeroActor>();
}

void OverheadTeamColour::LateUpdate() {
    const TeamIndex team = hero_ ? hero_->GetTeam() : TeamIndex::TEAM1;
    // shown_ starts empty, so the first pass always paints, even for TEAM1.
    if (shown_ == team) return;
    shown_ = team;
    const bool own = team == TeamIndex::TEAM1;
    if (HpFill) HpFill->color = own ? kOwnHp : kEnemyHp;
    if (BadgeRim) BadgeRim->color = own ? kOwnRim : kEnemyRim;
}
