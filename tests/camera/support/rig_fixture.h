#pragma once

#include <memory>

#include "base/log.h"
#include "battle/MainBattleManager.h"
#include "camera/CamManager.h"
#include "common/TempFolder.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "profile/PlayDataManager.h"
#include "scenes/battle/CameraRigRecipe.h"

namespace rig_support {

// An engine (1/30 s frames) on a profile folder of its own, with the profile and,
// on request, the camera rig and a battle controller whose match is running without
// heroes (it never updates: the rig only asks it for the playing flag and the aim).
struct RigFixture {
    RigFixture() : engine(Config(folder)) {
        capture = std::make_shared<base::CaptureSink>();
        engine.log().AddSink(capture);
        data = &scene().CreateGameObject("PlayDataManager").AddComponent<PlayDataManager>();
    }
    static engine::EngineConfig Config(const testing_support::TempFolder& profile) {
        engine::EngineConfig c;
        c.profile_dir = profile.Path().string();
        return c;
    }
    engine::Scene& scene() { return engine.scene(); }
    CamManager& Rig() {
        rig = &BuildBattleCameraRig(scene());
        return *rig;
    }
    MainBattleManager& Battle(bool playing = true) {
        auto& battle = scene().CreateGameObject("MainBattleManager").AddComponent<MainBattleManager>();
        battle.SetEnabled(false);
        if (playing) battle.SoloStoryGameStart(1);  // a stage with nobody on it
        return battle;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame();
    }
    engine::Transform& eye() { return rig->CameraTransform->transform(); }

    testing_support::TempFolder folder;
    engine::Engine engine;
    std::shared_ptr<base::CaptureSink> capture;
    PlayDataManager* data = nullptr;
    CamManager* rig = nullptr;
};

}  // namespace rig_support
