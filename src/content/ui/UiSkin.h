#pragma once

#include <string_view>

#include "content/icons/Canvas.h"
#include "engine/core/math.h"
#include "engine/resources/assets.h"

namespace engine {
class Resources;
}

// The skin of the menus and windows: framed panels, button faces, input slots, slider
// parts, check boxes, the title's banner and the screens' painted landscape. Each
// sliced picture is drawn at twice its size on screen and carries its border.
namespace skin {

// Sprite pixels per canvas unit of every skin picture.
inline constexpr float kPixelsPerUnit = 2.0f;

// Resource paths; a file under assets/ at the same path replaces the drawing.
inline constexpr const char* kPanel = "UI/Skin/Panel";
inline constexpr const char* kInset = "UI/Skin/Inset";
inline constexpr const char* kTile = "UI/Skin/Tile";
inline constexpr const char* kButtonBlue = "UI/Skin/ButtonBlue";
inline constexpr const char* kButtonPlay = "UI/Skin/ButtonPlay";
inline constexpr const char* kButtonQuiet = "UI/Skin/ButtonQuiet";
inline constexpr const char* kButtonPlain = "UI/Skin/ButtonPlain";
inline constexpr const char* kSlot = "UI/Skin/Slot";
inline constexpr const char* kTrack = "UI/Skin/Track";
inline constexpr const char* kFill = "UI/Skin/Fill";
inline constexpr const char* kFillBar = "UI/Skin/FillBar";
inline constexpr const char* kKnob = "UI/Skin/Knob";
inline constexpr const char* kCheckBox = "UI/Skin/CheckBox";
inline constexpr const char* kCheckMark = "UI/Skin/CheckMark";
inline constexpr const char* kBanner = "UI/Skin/Banner";
inline constexpr const char* kScreen = "UI/Skin/Screen";
inline constexpr int kScreenWidth = 800;  // pixels of the screen backdrop's picture
inline constexpr int kScreenHeight = 450;

icons::Canvas DrawPanel();
icons::Canvas DrawInset();
icons::Canvas DrawTile();
// A raised face in `base`, lit from above, with a darker lower lip and a bronze rim.
icons::Canvas DrawButton(const engine::Vec4& base);
icons::Canvas DrawSlot();
icons::Canvas DrawTrack();
icons::Canvas DrawFill();
// A fill lit from above that is the same all along, for bars cut to a fraction.
icons::Canvas DrawFillBar();
icons::Canvas DrawKnob();
icons::Canvas DrawCheckBox();
icons::Canvas DrawCheckMark();
icons::Canvas DrawBanner();

// The border a skin picture is drawn with (none for other paths).
engine::Vec4 BorderOf(std::string_view path);
// A picture loaded for a skin path: a file that replaced the drawing carries no border,
// so it gets the drawn one when that fits it.
engine::SpritePtr WithSkinBorder(engine::SpritePtr sprite, std::string_view path);

// Registers every skin picture as a generator, with its border.
void RegisterUiSkin(engine::Resources& resources);
// For a run that draws nothing: the screen's backdrop with its size and no pixels
// (painting it is the dearest of the skin's pictures).
void RegisterSizeOnlyScreenBackdrop(engine::Resources& resources);

}  // namespace skin
