/*
 * Adds the collider to Physics on enable and removes it on disable or destruction, because Physics
 * keeps only raw pointers.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/engine.h"
#include "engine/physics/Physics.h"

namespace engine {

BoxCollider::~BoxCollider() {
    if (physics_) physics_->Leave(*this);
}

void BoxCollider::OnEnable() {
    physics_ = &engine().Service<Physics>();
    physics_->Join(*this);
}

void BoxCollider::OnDisable() {
    if (physics_) physics_->Leave(*this);
    physics_ = nullptr;
}

}  // namespace engine
