/*
 * Stores a tooltip's content and passes it to ToolTipManager when the pointer enters the element.
 * SetTip does not touch the window itself, so content changed while the tip is open appears at the
 * next pointer enter.
 */
#include "hud/ToolTipOpen.h"

#include <utility>

#include "engine/core/game_object.h"
#include "hud/ToolTipManager.h"

void ToolTipOpen::SetTip(engine::SpritePtr image, const std::string& name, const std::string& subname,
                         const std::string& contents, float pivot_x, float pivot_y) {
    m_image = std::move(image);
    m_Name = name;
    m_SubName = subname;
    m_Contents = contents;
    m_pivotpos = engine::Vec2(pivot_x, pivot_y);
    IsDisableTip = false;
}

// Blocks only later openings: an open window stays until the pointer leaves, and the next SetTip
// lifts the block.
void ToolTipOpen::SetDisable() {
    IsDisableTip = true;
}

void ToolTipOpen::OnPointerEnter(const engine::PointerEventData& /*event*/) {
    if (IsDisableTip || !ToolTipManager::current) return;
    ToolTipManager::current->SetTip(&gameObject(), m_image, m_Name, m_SubName, m_Contents, m_pivotpos.x,
                                    m_pivotpos.y);
}

void ToolTipOpen::OnPointerExit(const engine::PointerEventData& /*event*/) {
    if (ToolTipManager::current) ToolTipManager::current->DisableWindow();
}
