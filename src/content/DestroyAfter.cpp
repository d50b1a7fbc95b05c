/*
 * Schedules removal of the owning object once, when the component starts.
 */
#include "content/DestroyAfter.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

void DestroyAfter::Start() {
    scene().Destroy(gameObject(), seconds_);
}
