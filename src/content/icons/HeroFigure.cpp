/*
 * Renders a hero's 3D model into a portrait by building it in a temporary engine, finding its head
 * and handing both to the mesh portrait code. The return value tells the caller whether it must
 * draw something else instead.
 */
#include "content/icons/HeroFigure.h"

#include <string_view>

#include "battle/rules/BattleTypes.h"
#include "content/icons/MeshPortrait.h"
#include "content/models/HeroModel.h"
#include "content/models/HeroRig.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace icons {
namespace {

// Searches depth first and returns the first match, or null. The starting object's own name is not
// tested.
const engine::GameObject* Find(const engine::GameObject& under, std::string_view name) {
    for (const auto& child : under.children()) {
        if (child->name() == name) return child.get();
        if (const engine::GameObject* found = Find(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

bool DrawHeroFigure(Canvas& canvas, int hero_type) {
    // Rejected numbers return before an engine is created and leave the canvas untouched; the cast
    // to HEROTYPE below relies on this range.
    if (hero_type <= 0 || hero_type >= static_cast<int>(HEROTYPE::END)) return false;
    // A studio of its own: the model is built, drawn and thrown away with it.
    engine::Engine studio;
    // The model lives in the studio's scene, so this reference and the head pointer are good only
    // until the function returns.
    engine::GameObject& model = studio.scene().CreateGameObject("Model");
    BuildHeroModel(model, static_cast<HEROTYPE>(hero_type));
    PortraitView view;
    view.face = Find(model, models::PartName(models::Part::Head));
    return DrawMeshPortrait(canvas, model, view);
}

}  // namespace icons
