/*
 * Turns the shared part list of a hero kind into a tree of scene objects under the given model
 * object. The parts are created in the order of their index, since each one looks up its parent in
 * the array that earlier rounds have filled, so a parent must have a lower index than its
 * children. The glow pieces follow once that array is complete. The same array then goes to the
 * poser, which moves the tree from there on.
 */
#include "content/models/HeroModel.h"

#include <algorithm>
#include <array>

#include "content/models/HeroModelLibrary.h"
#include "content/models/HeroPoser.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/MeshRenderer.h"

void BuildHeroModel(engine::GameObject& model, HEROTYPE kind) {
    using models::Part;
    auto& library = model.engine().Service<models::HeroModelLibrary>();
    const models::HeroParts& parts = library.Parts(kind);
    engine::Scene& scene = model.scene();
    engine::Scene::BuildScope build(scene);

    std::array<engine::Ref<engine::GameObject>, models::kPartCount> objects;
    for (size_t i = 0; i < models::kPartCount; ++i) {
        const auto part = static_cast<Part>(i);
        const bool holds = std::any_of(parts.glows.begin(), parts.glows.end(),
                                       [part](const models::GlowPiece& g) { return g.part == part; });
        // A skipped hand leaves its slot in the array empty, and the poser tests each reference
        // before use. A hand without a mesh is still created if a glow rides on it, because the
        // glow needs it as a parent.
        if ((part == Part::WeaponL || part == Part::WeaponR) && !parts.mesh[i] && !holds)
            continue;  // an empty hand
        engine::GameObject* parent =
            part == Part::Rig ? &model : objects[models::Index(models::ParentOf(part))].get();
        engine::GameObject& object = scene.CreateGameObject(std::string(models::PartName(part)), parent);
        object.transform().SetLocalPosition(parts.joint[i]);
        if (parts.mesh[i]) {
            auto& renderer = object.AddComponent<engine::MeshRenderer>();
            renderer.mesh = parts.mesh[i];
            renderer.material = library.BodyMaterial();
        }
        objects[i] = &object;
    }
    for (const models::GlowPiece& glow : parts.glows) {
        engine::GameObject& object =
            scene.CreateGameObject(glow.name, objects[models::Index(glow.part)].get());
        object.transform().SetLocalPosition(glow.at);
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.mesh = glow.mesh;
        renderer.material = library.GlowMaterial(glow.color);
        renderer.castShadows = false;
    }
    // Added after the joints are set, because the poser takes the parts' positions as their rest
    // positions.
    model.AddComponent<models::HeroPoser>(models::StyleOf(parts.look), objects);
}
