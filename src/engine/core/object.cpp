/*
 * Points the tracker at the object for its lifetime; derived destructors run before the clearing,
 * so Refs still resolve during them.
 */
#include "engine/core/object.h"

namespace engine {

Object::Object() : tracker_(std::make_shared<ObjectTracker>()) {
    tracker_->object = this;
}

Object::~Object() {
    tracker_->object = nullptr;
}

}  // namespace engine
