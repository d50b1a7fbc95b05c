#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/resources/assets.h"
#include "engine/ui/EventHandlers.h"

// Base of every element with a tooltip: it keeps the tooltip's picture and texts and
// opens the one tooltip window while the pointer is over it.
class ToolTipOpen : public engine::Component,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler {
  public:
    engine::SpritePtr m_image;
    std::string m_Name;
    std::string m_SubName;
    std::string m_Contents;
    // Where the window hangs from the element, as fractions of the window's size.
    engine::Vec2 m_pivotpos{0.5f, 0.5f};
    // Nothing to show until a tip is set.
    bool IsDisableTip = true;

    void SetTip(engine::SpritePtr image, const std::string& name, const std::string& subname,
                const std::string& contents, float pivot_x, float pivot_y);
    void SetDisable();

    void OnPointerEnter(const engine::PointerEventData& event) override;
    void OnPointerExit(const engine::PointerEventData& event) override;
};
