#include "shell/SceneLoader.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "shell/LoadingImage.h"

namespace {
constexpr const char* kLobbyScene = "1.Lobby";
// Shown in every language: the notice was only ever written in Korean.
constexpr const char* kUnstableConnection = "서버와 연결이 불안정합니다.";
// The loading screen stays up this long before the load itself begins.
constexpr float kLoadDelay = 2.0f;
}  // namespace

void SceneLoader::Awake() {
    engine::ClaimCurrent(current, this, log(), "SceneLoader NotSingle");
}

void SceneLoader::OnPlay(const std::string& scene) {
    // A hit-stop may have slowed time down; the load must not wait on it.
    engine().time().time_scale = 1.0f;
    // A second request before the load begins changes where it goes.
    scene_ = scene;
    if (loadScene) return;
    loadScene = true;
    if (loaing) loaing->LoadingActive(false);
    StartCoroutine(Loading());
}

void SceneLoader::OnLoadScene(const std::string& scenename) {
    engine().scenes().LoadScene(scenename);
}

void SceneLoader::OnReconnect() {
    if (Endreconnect) return;
    OnPlay(kLobbyScene);
    Endreconnect = true;
}

void SceneLoader::OnReconnectBtn() {
    if (Endreconnect) return;
    OnPlay(kLobbyScene);
    if (loaing) loaing->SetMainText(kUnstableConnection);
    Endreconnect = true;
}

void SceneLoader::Quit() {
    engine().Quit();
}

engine::Routine SceneLoader::Loading() {
    if (loaing) loaing->SetLoadingSlider(0.0f);
    co_await engine::WaitSeconds{kLoadDelay};
    // The switch destroys this component, so the loop simply stops being resumed.
    const std::shared_ptr<engine::AsyncLoad> load = engine().scenes().LoadSceneAsync(scene_);
    while (!load->isDone) {
        if (loaing) loaing->SetLoadingSlider(load->progress);
        co_await engine::NextFrame{};
    }
}
