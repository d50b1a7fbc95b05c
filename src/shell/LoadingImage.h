#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The loading screen shown while a scene change runs: what is happening, a tip line
// and the progress bar with its percentage.
class LoadingImage : public engine::Component {
  public:
    LoadingImage();

    engine::Ref<engine::Text> TipText;
    engine::Ref<engine::Text> MainText;
    engine::Ref<engine::GameObject> ReStartBtn;
    engine::Ref<engine::Image> LoadingImageAmount;
    engine::Ref<engine::Text> LoadText;

    void Update() override;
    void OnDisable() override;

    void LoadingActive(bool index);
    void LoadingImageSetting();
    void SetLoadingSlider(float val);
    void SetTipText(const std::string& text);
    void SetMainText(const std::string& text);
    void RestartBtnActive();
};
