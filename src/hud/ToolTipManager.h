#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/resources/assets.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The one tooltip window of the battle screen: every ToolTipOpen fills it and hangs
// it from itself.
class ToolTipManager : public engine::Component {
  public:
    static inline engine::Ref<ToolTipManager> current;

    engine::Ref<engine::GameObject> TipWindow;
    engine::Ref<engine::Image> TipImage;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> NameSubText;
    engine::Ref<engine::Text> ContentsText;

    void Awake() override;
    // Fills the window, sets its pivot, puts that pivot on the anchor's own pivot
    // and shows it. The window is kept inside its canvas.
    void SetTip(engine::GameObject* anchor, engine::SpritePtr image, const std::string& name,
                const std::string& subname, const std::string& contents, float pivot_x, float pivot_y);
    void DisableWindow();
};
