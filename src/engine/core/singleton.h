#pragma once

#include <string_view>

#include "base/log.h"
#include "engine/core/object.h"

namespace engine {

// The `current` rule of a scene manager: the first live instance takes the slot; a
// second live one writes `message` to the log and leaves the slot alone. An
// instance of an unloaded scene is destroyed, so its slot reads as empty and the
// next scene's instance takes over. Returns true when `self` became current.
template <class T>
bool ClaimCurrent(Ref<T>& slot, T* self, base::Log& log, std::string_view message,
                  base::LogLevel level = base::LogLevel::Info) {
    if (slot && slot.get() != self) {
        log.Write(level, message);
        return false;
    }
    slot = Ref<T>(self);
    return true;
}

}  // namespace engine
