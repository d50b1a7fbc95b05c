#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

// The meshes and materials of the strike effects, made on an effect's first showing
// and kept for the engine's life (an engine service), so neither a new match nor a
// new copy builds them again.
class EffectArtCache {
  public:
    // The art of type Art (variant `variant`) that `make()` builds, made once per engine.
    template <class Art, class Make>
    static const Art& Get(engine::GameObject& root, int variant, Make&& make) {
        auto& slots = root.engine().Service<EffectArtCache>().slots_;
        std::shared_ptr<void>& slot = slots[{std::type_index(typeid(Art)), variant}];
        if (!slot) slot = std::make_shared<Art>(std::forward<Make>(make)());
        return *static_cast<const Art*>(slot.get());
    }

  private:
    std::map<std::pair<std::type_index, int>, std::shared_ptr<void>> slots_;
};
