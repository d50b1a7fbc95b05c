#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class CamManager;
class CamMouseControl;
class CamRotUI;

// The battle camera rig: the root at (0, 0, 0), between the two boards, turned to the
// battlefield framing (pitch 40°), with the graphics settings component; its child is
// the main camera (tagged "MainCamera", field of view 50° unless the screen is
// landscape), 13 units back and 5.2 up, as the battlefield framing places it. Looking
// along +Z, the view's centre meets the ground about 8 units ahead of the root.
CamManager& BuildBattleCameraRig(engine::Scene& scene);

// The zoom drag area on the screen canvas: an invisible strip 140 units wide along the
// right edge, clear of the HUD at the bottom (200 units) and of the top bar (100).
CamRotUI& BuildCameraZoomArea(engine::GameObject& canvas);

// The mouse controls of the battle camera (wheel zoom, right-drag turn) with their
// first-time hint on a canvas of its own, under the top bar. Without `hint` (a
// battle the computer plays for the player) the hint never shows.
CamMouseControl& BuildCameraMouseControl(engine::Scene& scene, bool hint);
