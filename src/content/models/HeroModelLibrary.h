#pragma once

#include <array>
#include <map>
#include <memory>
#include <tuple>

#include "battle/rules/BattleTypes.h"
#include "content/models/HeroParts.h"
#include "engine/render/render_data.h"

namespace models {

// The meshes and materials of the hero models, made once per kind on first use and
// kept for the engine's life (an engine service), so every match reuses them.
class HeroModelLibrary {
  public:
    // The parts of a playable kind (1..17); other values get kind 1's.
    const HeroParts& Parts(HEROTYPE kind);
    // The material of every part: white, so the vertex colours show as they are.
    const engine::MaterialPtr& BodyMaterial();
    // A material that shines in `color` without being lit.
    const engine::MaterialPtr& GlowMaterial(const engine::Vec4& color);

  private:
    std::array<std::unique_ptr<HeroParts>, 19> parts_{};
    engine::MaterialPtr body_;
    std::map<std::tuple<float, float, float, float>, engine::MaterialPtr> glows_;
};

}  // namespace models
