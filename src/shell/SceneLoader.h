#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

class LoadingImage;

// Changes scenes behind the loading screen, or at once.
class SceneLoader : public engine::Component {
  public:
    static inline engine::Ref<SceneLoader> current;

    engine::Ref<LoadingImage> loaing;

    void Awake() override;
    void OnPlay(const std::string& scene);
    void OnLoadScene(const std::string& scenename);
    void OnReconnect();
    void OnReconnectBtn();
    void Quit();

    // A load is under way (set by the first OnPlay, never cleared).
    bool loading() const { return loadScene; }
    // The scene the load under way goes to.
    const std::string& target() const { return scene_; }

  private:
    engine::Routine Loading();
    bool loadScene = false;
    std::string scene_;
    bool Endreconnect = false;
};
