/*
 * Gives tests an engine that they step frame by frame, and a component that records its lifecycle
 * hooks. Objects are made in the fixture's scene, and log lines go to a sink that tests can
 * search.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace testing_support {

// An engine with the headless platform, a capture log and an empty scene.
struct EngineFixture {
    EngineFixture() : engine(MakeConfig()) {
        capture = std::make_shared<base::CaptureSink>();
        // Added once the engine is built, so messages logged during its construction are not
        // captured.
        engine.log().AddSink(capture);
        engine.log().SetMinLevel(base::LogLevel::Debug);
    }
    // Static because it runs in the initializer list, before any member exists. The fixed seed
    // starts each engine alike.
    static engine::EngineConfig MakeConfig() {
        engine::EngineConfig config;
        config.seed = 1;
        return config;
    }
    engine::Scene& scene() { return engine.scene(); }
    engine::GameObject& Make(const std::string& name, engine::GameObject* parent = nullptr) {
        return scene().CreateGameObject(name, parent);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame();
    }

    engine::Engine engine;
    std::shared_ptr<base::CaptureSink> capture;
};

// Writes every hook it receives to a shared journal, as "name:Hook".
class Journal : public engine::Component {
  public:
    Journal(std::vector<std::string>& out, std::string tag) : out_(out), tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Off by default, so that per-frame entries don't bury the lifecycle ones.
        if (log_updates) Note("Update");
    }
    void LateUpdate() override {
        if (log_updates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& what) { out_.push_back(tag_ + ":" + what); }
    bool log_updates = false;

  private:
    // A reference, so the list has to outlive the component, whose OnDestroy still writes to it.
    std::vector<std::string>& out_;
    std::string tag_;
};

}  // namespace testing_support
