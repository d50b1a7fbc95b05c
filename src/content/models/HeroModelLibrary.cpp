/*
 * Makes hero parts and materials on first request and hands out references to the stored ones, so
 * a repeated request for a kind or colour gets the same object back.
 */
#include "content/models/HeroModelLibrary.h"

namespace models {

const HeroParts& HeroModelLibrary::Parts(HEROTYPE kind) {
    int k = ToInt(kind);
    // Must come before the lookup: 0 or 18 turns into 1 here and shares that slot.
    if (k < 1 || k > 17) k = 1;
    auto& slot = parts_[static_cast<size_t>(k)];
    if (!slot) slot = std::make_unique<HeroParts>(MakeHeroParts(FromInt<HEROTYPE>(k)));
    return *slot;
}

const engine::MaterialPtr& HeroModelLibrary::BodyMaterial() {
    if (!body_) {
        auto m = std::make_shared<engine::Material>();
        m->name = "HeroBody";
        body_ = m;
    }
    return body_;
}

const engine::MaterialPtr& HeroModelLibrary::GlowMaterial(const engine::Vec4& color) {
    // The key is the four exact floats, so colours that differ even slightly get separate
    // materials.
    auto& slot = glows_[{color.r, color.g, color.b, color.a}];
    if (!slot) {
        auto m = std::make_shared<engine::Material>();
        m->name = "HeroGlow";
        m->color = color;
        m->emission = engine::Vec3(color) * 0.8f;
        m->unlit = true;
        slot = m;
    }
    return slot;
}

}  // namespace models
