/*
 * Builds the look of the board floor and the ring that marks the acting hero. MakeFloorLook
 * returns one tile mesh with three materials, so a floor can change state by swapping its material
 * and keep its mesh. BuildSelectionMarker instead adds a finished, turning child object to the one
 * it is given.
 */
#include "content/scenery/FloorLook.h"

#include <memory>

#include "content/effects/Spin.h"
#include "content/models/MeshBuilder.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/MeshRenderer.h"

namespace {

using models::MeshBuilder;
using models::Rgb;
using models::Vec3;

engine::MaterialPtr Material(const char* name, engine::Vec4 color, engine::Vec3 emission) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->color = color;
    m->emission = emission;
    return m;
}

}  // namespace

FloorLook MakeFloorLook(float size) {
    FloorLook look;
    // A slab with cut edges and a raised inner plate: the sides are darker than the top
    // so the tile reads as stone in any of its three colours.
    MeshBuilder m;
    const float height = 0.16f;
    const float y = -0.05f;  // top at +0.03
    m.BevelBox({size, height, size}, 0.07f, Rgb(0.62f, 0.62f, 0.64f), Rgb(0.82f, 0.82f, 0.84f),
               {{0.0f, y, 0.0f}, {}});
    // The plate is centred on the slab's top face at 0.03, so half of its 0.03 thickness shows and
    // its top lies at 0.045. The near-white colours leave the tint to the material.
    m.BevelBox({size * 0.8f, 0.03f, size * 0.8f}, 0.012f, Rgb(0.9f, 0.9f, 0.92f), Rgb(1.0f, 1.0f, 1.0f),
               {{0.0f, y + 0.5f * height, 0.0f}, {}});
    look.tile = m.Build("FloorTile");
    // The order is the index used to pick a material, so entries must not be moved.
    look.materials = {Material("FloorDisabled", {0.34f, 0.35f, 0.39f, 1.0f}, {0.0f, 0.0f, 0.0f}),
                      Material("FloorSelectable", {0.32f, 0.62f, 1.0f, 1.0f}, {0.08f, 0.26f, 0.62f}),
                      Material("FloorAction", {1.0f, 0.58f, 0.16f, 1.0f}, {0.7f, 0.32f, 0.04f})};
    return look;
}

void BuildSelectionMarker(engine::GameObject& selecter) {
    engine::Scene& scene = selecter.scene();
    engine::Scene::BuildScope build(scene);
    engine::GameObject& ring = scene.CreateGameObject("Ring", &selecter);
    // At 0.06 the ring clears the tile's highest face, 0.045, when both origins are at the same
    // height.
    ring.transform().SetLocalPosition({0.0f, 0.06f, 0.0f});
    MeshBuilder m;
    const engine::Vec4 gold = Rgb(1.0f, 0.86f, 0.4f);
    m.Annulus(0.78f, 0.92f, 40, gold, gold);
    // This inner glow goes from alpha 0 at radius 0.5 to 0.35 at 0.78, where the solid ring
    // begins.
    m.Annulus(0.5f, 0.78f, 40, Rgb(1.0f, 0.8f, 0.35f, 0.0f), Rgb(1.0f, 0.8f, 0.35f, 0.35f));
    // Four short marks round the ring show it turning.
    for (int i = 0; i < 4; ++i) {
        // Angles are in degrees: the marks begin at 0, 90, 180 and 270 and cover 40 each, leaving
        // gaps of 50.
        const float a = 90.0f * static_cast<float>(i);
        m.ArcBand(1.04f, 0.07f, a, a + 40.0f, 6, gold);
    }
    auto& renderer = ring.AddComponent<engine::MeshRenderer>();
    renderer.mesh = m.Build("SelectionRing");
    auto material = std::make_shared<engine::Material>();
    material->name = "SelectionRing";
    material->emission = {0.9f, 0.7f, 0.25f};
    material->unlit = true;
    // Without this the alpha in the inner glow's vertex colours would not fade.
    material->transparent = true;
    renderer.material = material;
    renderer.castShadows = false;
    ring.AddComponent<Spin>(Vec3(0.0f, 40.0f, 0.0f));
}
