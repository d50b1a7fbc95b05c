/*
 * Looks up parameters and states by exact name, scanning in index order, so the first match wins
 * if a name occurs twice.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
