#pragma once

#include <array>
#include <string>
#include <vector>

#include "battle/rules/BattleTypes.h"
#include "content/models/HeroLook.h"
#include "content/models/HeroRig.h"
#include "engine/render/render_data.h"

namespace models {

// A bit of a model that shines with its own light (eyes, a staff's top, a lit fuse).
struct GlowPiece {
    std::string name;
    Part part = Part::Head;  // what it rides on
    engine::Vec3 at{0.0f};
    engine::MeshPtr mesh;
    engine::Vec4 color{1.0f};
};

// Everything a hero model of one kind is made of: where each part sits on its parent,
// the mesh of each part (none for the rig and an empty hand) and the glowing bits.
struct HeroParts {
    HeroLook look;
    std::array<engine::Vec3, kPartCount> joint{};
    std::array<engine::MeshPtr, kPartCount> mesh{};
    std::vector<GlowPiece> glows;
};

HeroParts MakeHeroParts(HEROTYPE kind);

}  // namespace models
