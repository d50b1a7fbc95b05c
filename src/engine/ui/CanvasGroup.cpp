/*
 * Combines the canvas groups that apply to an object by walking from it to the root. The three
 * queries share ForEachGroup and differ in their visitor, which returns false to end the walk
 * early.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/game_object.h"

namespace engine {

namespace {
// Calls `visit` with each enabled group from the object upward, until a group
// that ignores the ones above it.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!visit(*g)) return;
            // Acted on after the loop, so the other enabled groups on the same object still count.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaAt(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Plain assignment is enough: a false result ends the walk, so a later group is reached
        // only while the result is true.
        result = g.interactable;
        return result;
    });
    return result;
}

bool CanvasGroup::RaycastsAllowedAt(const GameObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        result = g.blocksRaycasts && g.alpha > 0.0f;
        return result;
    });
    return result;
}

}  // namespace engine
