#pragma once

namespace engine {
class GameObject;
}
class ToolTipManager;

// The one tooltip window: picture, name, sub-name and contents, 300×150, hidden until
// an element with a tip is pointed at. Build it after the other windows of the canvas
// so it is drawn over them. Nothing in it takes the pointer, so it never steals the
// hover from the element it explains.
ToolTipManager& BuildToolTip(engine::GameObject& canvas);
