#pragma once

#include <memory>
#include <string>

#include "base/log.h"
#include "common/TempFolder.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "heroes/HeroActor.h"
#include "heroes/HeroWorldUI.h"
#include "scenes/battle/HeroOverheadRecipe.h"

namespace world_ui_support {

// An engine (1/30 s frames, 1280×720 screen) on a profile folder of its own, with a
// main camera looking at a hero standing at the origin and a screen canvas.
struct WorldUiFixture {
    WorldUiFixture() : engine(Config(folder)) {
        capture = std::make_shared<base::CaptureSink>();
        engine.log().AddSink(capture);
        engine::GameObject& eye = scene().CreateGameObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0.0f, 4.0f, -9.0f});
        eye.transform().LookAt({0.0f, 3.0f, 0.0f});
        camera = &eye.AddComponent<engine::Camera>();
        engine::GameObject& screen = scene().CreateGameObject("Canvas");
        screen.AddComponent<engine::RectTransform>();
        canvas = &screen.AddComponent<engine::Canvas>();
    }
    static engine::EngineConfig Config(const testing_support::TempFolder& profile) {
        engine::EngineConfig c;
        c.profile_dir = profile.Path().string();
        c.seed = 3;
        return c;
    }
    engine::Scene& scene() { return engine.scene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame();
    }
    // A hero object with its overhead display, set up as the battle sets one up.
    HeroActor& MakeHero(HEROTYPE type, engine::Vec3 at = engine::Vec3(0.0f),
                        const std::string& name = "Hero") {
        engine::Scene::BuildScope scope(scene());
        engine::GameObject& o = scene().CreateGameObject(name);
        o.transform().SetPosition(at);
        auto& hero = o.AddComponent<HeroActor>();
        hero.HeroUI = &BuildHeroOverheadDisplay(o);
        hero.InitHero(TeamIndex::TEAM1, type);
        return hero;
    }

    testing_support::TempFolder folder;
    engine::Engine engine;
    std::shared_ptr<base::CaptureSink> capture;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace world_ui_support
