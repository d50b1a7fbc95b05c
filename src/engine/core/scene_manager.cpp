/*
 * Keeps a list of named scene builders and replaces the live scene with a newly built one.
 * LoadScene and LoadSceneAsync only record a request, which ProcessPending carries out, while
 * LoadImmediately switches on the spot. They all end in SwitchTo, which destroys the old scene
 * before it builds the next. A build index is a position in the list, and -1 stands for none.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

// Starts with an empty scene of index -1, so active() has something to return before the first
// load.
SceneManager::SceneManager(Engine& engine)
    : engine_(engine), active_(std::make_unique<Scene>(engine, "", -1)) {}

SceneManager::~SceneManager() {
    Shutdown();
}

void SceneManager::Register(std::string name, Builder builder) {
    for (auto& [n, b] : scenes_) {
        if (n == name) {
            // Registering a name again replaces the builder and keeps its build index.
            b = std::move(builder);
            return;
        }
    }
    scenes_.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::Has(std::string_view name) const {
    return BuildIndexOf(name) >= 0;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].first == name) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::NameOf(int build_index) const {
    if (build_index < 0 || build_index >= static_cast<int>(scenes_.size())) return {};
    return scenes_[static_cast<size_t>(build_index)].first;
}

void SceneManager::LoadScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        engine_.log().Error("Scene \"" + std::string(name) + "\" is not registered");
        return;
    }
    pending_ = index;
}

void SceneManager::LoadScene(int build_index) {
    if (build_index < 0 || build_index >= static_cast<int>(scenes_.size())) {
        engine_.log().Error("No scene with build index " + std::to_string(build_index));
        return;
    }
    // A later request in the same frame replaces this one.
    pending_ = build_index;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    auto load = std::make_shared<AsyncLoad>();
    load->scene = std::string(name);
    const int index = BuildIndexOf(name);
    if (index < 0) {
        engine_.log().Error("Scene \"" + std::string(name) + "\" is not registered");
        return load;
    }
    async_ = load;
    async_index_ = index;
    return load;
}

void SceneManager::LoadImmediately(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        engine_.log().Error("Scene \"" + std::string(name) + "\" is not registered");
        return;
    }
    SwitchTo(index);
}

void SceneManager::ProcessPending() {
    if (pending_ >= 0) {
        // Cleared before the switch, so a LoadScene call from a hook or the new builder is kept
        // for the next call.
        const int index = std::exchange(pending_, -1);
        SwitchTo(index);
        return;
    }
    if (async_) {
        // The builders run in one go; progress is reported over a few frames so a
        // loading screen has something to show, as on a device.
        async_->progress = std::min(0.9f, async_->progress + 0.3f);
        // Progress goes 0.3, 0.6, 0.9, so the switch comes on the third step.
        if (async_->progress >= 0.9f) {
            // Taken out of the member first, so an asynchronous load requested during the switch
            // is not lost.
            auto load = std::exchange(async_, nullptr);
            SwitchTo(std::exchange(async_index_, -1));
            load->progress = 1.0f;
            load->isDone = true;
        }
    }
}

void SceneManager::SwitchTo(int index) {
    const auto& [name, builder] = scenes_[static_cast<size_t>(index)];
    // The old scene goes completely (OnDisable, OnDestroy) before the new one's Awake.
    active_->DestroyAll();
    active_.reset();
    active_ = std::make_unique<Scene>(engine_, name, index);
    ++switches_;
    // Closes when the function returns, so Awake runs after the whole builder, with active()
    // already giving the new scene.
    Scene::BuildScope scope(*active_);
    if (builder) builder(*active_);
}

void SceneManager::Shutdown() {
    // Empties the scene but keeps the object, so a repeated call finds nothing left to destroy.
    if (active_) active_->DestroyAll();
}

}  // namespace engine
