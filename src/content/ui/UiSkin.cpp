/*
 * Paints the menu pictures in code and offers them to the resource system as sprites. One table
 * ties a path to a draw function and a slice border, and both registration and border lookup read
 * it, so a file that replaces a drawing can be given the same border. Registering draws nothing: a
 * generator, when run, paints a canvas, turns it into a texture and wraps that in a sprite. The
 * draw functions paint back to front, so their fill order is the layer order, and y grows
 * downward.
 */
#include "content/ui/UiSkin.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "content/icons/Materials.h"
#include "content/ui/ScreenBackdrop.h"
#include "engine/resources/Resources.h"

namespace skin {
namespace {

using icons::Canvas;
using icons::Hex;
using icons::Paint;
using icons::RoundedRect;
using icons::Shade;
using icons::Vec2;
using icons::Vec4;
using icons::WithAlpha;

// One palette serves the bronze frames and dark faces, so a change here recolours panel, buttons,
// slots, slider parts and banner together.
constexpr Vec4 kBronze = Hex(0xb8863a);
constexpr Vec4 kBronzeLight = Hex(0xf2cf7a);
constexpr Vec4 kBronzeDark = Hex(0x5c3c16);
constexpr Vec4 kSlate = Hex(0x222a38);
constexpr Vec4 kSlateDeep = Hex(0x10141c);
constexpr Vec4 kShadow = Hex(0x05070a);

// A canvas whose drawing units are its pixels.
Canvas PixelCanvas(int width, int height) {
    return Canvas(width, height, static_cast<float>(width));
}

// A rounded frame of `width` pixels around the canvas' edge, lit from above.
void MetalRim(Canvas& c, float radius, float inset, float width, const Vec4& light, const Vec4& dark) {
    const Vec2 size(static_cast<float>(c.width()), static_cast<float>(c.height()));
    const Vec2 mid = size * 0.5f;
    // RoundedRect takes a centre and half extents, so taking the inset off here moves each side in
    // by that much.
    const Vec2 half = mid - Vec2(inset);
    c.Fill(
        RoundedRect(mid, half, radius),
        Paint::Linear({0.0f, inset}, {0.0f, size.y - inset}, light, dark).Stop(0.5f, Shade(light, -0.35f)));
    // The hole is `width` smaller on each side and its corner radius shrinks by the same amount,
    // which keeps the rim equally thick around the bends. The floor of 1 keeps the radius positive
    // when `width` reaches `radius`.
    c.Cut(RoundedRect(mid, half - Vec2(width), std::max(radius - width, 1.0f)));
}

}  // namespace

// The layers share one centre and shrink from half extent 47.5 to 38.5, each leaving a ring of the
// one below. The corner detail has to stay inside the 32 pixel border given in Pictures(): the
// outer radius is 17 and the rivets end at 9 + 4 = 13, so the stretched middle, 96 - 64 = 32
// pixels, holds none of it.
Canvas DrawPanel() {
    Canvas c = PixelCanvas(96, 96);
    const Vec2 mid{48.0f, 48.0f};
    // Dark outer line, bronze edge, a thin light bevel, then the slate face.
    c.Fill(RoundedRect(mid, {47.5f, 47.5f}, 17.0f), WithAlpha(kShadow, 0.95f));
    c.Fill(RoundedRect(mid, {46.0f, 46.0f}, 15.5f),
           Paint::Linear({0.0f, 2.0f}, {0.0f, 94.0f}, kBronzeLight, kBronzeDark).Stop(0.45f, kBronze));
    c.Stroke(RoundedRect(mid, {44.5f, 44.5f}, 14.0f), 1.0f, WithAlpha(Hex(0xfff0c0), 0.45f));
    c.Fill(RoundedRect(mid, {40.0f, 40.0f}, 10.0f), kSlateDeep);
    c.Fill(RoundedRect(mid, {38.5f, 38.5f}, 9.0f),
           Paint::Linear({0.0f, 10.0f}, {0.0f, 86.0f}, Shade(kSlate, 0.2f), kSlateDeep).Stop(0.4f, kSlate));
    // Light bevel along the top inside edge.
    c.Stroke(RoundedRect({48.0f, 47.0f}, {38.0f, 37.5f}, 9.0f), 1.0f,
             Paint::Linear({0.0f, 10.0f}, {0.0f, 40.0f}, WithAlpha(icons::kWhite, 0.3f),
                           WithAlpha(icons::kWhite, 0.0f)));
    // Rivets in the corners of the bronze edge.
    for (const Vec2 p : {Vec2(9.0f, 9.0f), Vec2(87.0f, 9.0f), Vec2(9.0f, 87.0f), Vec2(87.0f, 87.0f)}) {
        // Two four-sided polygons, the small dark one on top, leave a light rim that reads as a
        // raised stud.
        c.Fill(icons::RegularPolygon(p, 4, 4.0f), kBronzeLight);
        c.Fill(icons::RegularPolygon(p, 4, 1.8f), kBronzeDark);
    }
    return c;
}

// The gradients run the other way from the panel's, dark at the top and lighter at the bottom,
// which makes the face look sunk instead of raised.
Canvas DrawInset() {
    Canvas c = PixelCanvas(64, 64);
    const Vec2 mid{32.0f, 32.0f};
    c.Fill(RoundedRect(mid, {31.5f, 31.5f}, 9.0f),
           Paint::Linear({0.0f, 0.0f}, {0.0f, 64.0f}, kBronzeDark, Shade(kBronze, -0.1f)));
    c.Fill(
        RoundedRect(mid, {29.5f, 29.5f}, 7.5f),
        Paint::Linear({0.0f, 2.0f}, {0.0f, 62.0f}, Hex(0x07090d), Hex(0x141a24)).Stop(0.3f, Hex(0x0e1219)));
    // The inset's upper lip throws a shadow inward.
    c.Stroke(RoundedRect({32.0f, 33.0f}, {28.5f, 28.5f}, 7.0f), 2.0f,
             Paint::Linear({0.0f, 2.0f}, {0.0f, 20.0f}, WithAlpha(kShadow, 0.7f), WithAlpha(kShadow, 0.0f)));
    return c;
}

Canvas DrawTile() {
    // Neutral and light: the element's colour tints it.
    Canvas c = PixelCanvas(64, 64);
    const Vec2 mid{32.0f, 32.0f};
    // Greys alone are used in this picture, so a tint brings in the hue. This dark layer shows as
    // a 1.5 pixel outline, 31.5 against 30.
    c.Fill(RoundedRect(mid, {31.5f, 31.5f}, 8.0f), Hex(0x505050));
    c.Fill(
        RoundedRect(mid, {30.0f, 30.0f}, 7.0f),
        Paint::Linear({0.0f, 2.0f}, {0.0f, 62.0f}, Hex(0xffffff), Hex(0xb8b8b8)).Stop(0.2f, Hex(0xe6e6e6)));
    c.Stroke(RoundedRect(mid, {29.0f, 29.0f}, 6.5f), 1.0f, WithAlpha(icons::kWhite, 0.6f));
    return c;
}

// The parts are sized to meet. The rim starts 1.5 in and is 3.5 wide, so its hole begins 5 pixels
// from the edge, and the lip's half extents are 48 - 5 = 43 and 32 - 5 = 27. A new rim width needs
// new lip and face sizes. The gloss ends at y 15 + 9 = 24, exactly the top border, so slicing does
// not stretch it in height.
Canvas DrawButton(const Vec4& base) {
    Canvas c = PixelCanvas(96, 64);
    const Vec2 mid{48.0f, 32.0f};
    c.Fill(RoundedRect(mid, {47.5f, 31.5f}, 13.0f), WithAlpha(kShadow, 0.95f));
    MetalRim(c, 12.0f, 1.5f, 3.5f, kBronzeLight, kBronzeDark);
    // The lower lip: the face's own colour, darker.
    c.Fill(RoundedRect({48.0f, 32.0f}, {43.0f, 27.0f}, 9.0f), Shade(base, -0.55f));
    // The face spans y 5 to 55 and the lip under it 5 to 59, so 4 pixels of the darker lip stay
    // visible at the bottom.
    c.Fill(RoundedRect({48.0f, 30.0f}, {43.0f, 25.0f}, 9.0f),
           Paint::Linear({0.0f, 4.0f}, {0.0f, 56.0f}, Shade(base, 0.35f), Shade(base, -0.25f))
               .Stop(0.45f, base));
    // Gloss on the upper half.
    c.Fill(RoundedRect({48.0f, 15.0f}, {40.0f, 9.0f}, 8.0f),
           Paint::Linear({0.0f, 6.0f}, {0.0f, 24.0f}, WithAlpha(icons::kWhite, 0.32f),
                         WithAlpha(icons::kWhite, 0.04f)));
    return c;
}

// Sunk like the inset, but lower: with a border of 16 the 48 pixel height leaves a 16 pixel
// middle, and the lip's shadow has faded out by y 16, where that middle begins.
Canvas DrawSlot() {
    Canvas c = PixelCanvas(64, 48);
    const Vec2 mid{32.0f, 24.0f};
    c.Fill(RoundedRect(mid, {31.5f, 23.5f}, 8.0f),
           Paint::Linear({0.0f, 0.0f}, {0.0f, 48.0f}, kBronzeDark, kBronze));
    c.Fill(RoundedRect(mid, {29.5f, 21.5f}, 6.5f),
           Paint::Linear({0.0f, 2.0f}, {0.0f, 46.0f}, Hex(0x090b10), Hex(0x1c2230)));
    c.Stroke(RoundedRect({32.0f, 25.0f}, {28.5f, 20.5f}, 6.0f), 2.0f,
             Paint::Linear({0.0f, 3.0f}, {0.0f, 16.0f}, WithAlpha(kShadow, 0.8f), WithAlpha(kShadow, 0.0f)));
    return c;
}

Canvas DrawTrack() {
    Canvas c = PixelCanvas(48, 24);
    // The radius equals the half height, so the ends are half circles. They end at x 12, which is
    // the side border, and so keep their shape when the 24 pixels between them stretch.
    const icons::Shape pill = RoundedRect({24.0f, 12.0f}, {23.5f, 11.5f}, 11.5f);
    c.Fill(pill, Paint::Linear({0.0f, 0.0f}, {0.0f, 24.0f}, Hex(0x06080c), Hex(0x1e2532)));
    c.Stroke(pill, 1.5f, Paint::Linear({0.0f, 0.0f}, {0.0f, 24.0f}, kBronzeDark, kBronze));
    return c;
}

Canvas DrawFill() {
    Canvas c = PixelCanvas(48, 24);
    // The same pill as in DrawTrack, so that a fill laid over a track of equal size covers it edge
    // to edge.
    const icons::Shape pill = RoundedRect({24.0f, 12.0f}, {23.5f, 11.5f}, 11.5f);
    c.Fill(
        pill,
        Paint::Linear({0.0f, 0.0f}, {0.0f, 24.0f}, Hex(0xffe9a0), Hex(0xa8701c)).Stop(0.45f, icons::kGold));
    c.Fill(RoundedRect({24.0f, 7.0f}, {19.0f, 3.0f}, 3.0f), WithAlpha(icons::kWhite, 0.35f));
    c.Stroke(pill, 1.0f, WithAlpha(kBronzeDark, 0.8f));
    return c;
}

Canvas DrawFillBar() {
    Canvas c = PixelCanvas(8, 24);
    // Rect takes two opposite corners, unlike RoundedRect with its centre and half extents. The
    // colour changes along y alone and reaches both side edges, so no end cap is lost wherever the
    // bar is cut.
    c.Fill(
        icons::Rect({0.0f, 0.0f}, {8.0f, 24.0f}),
        Paint::Linear({0.0f, 0.0f}, {0.0f, 24.0f}, Hex(0xffe9a0), Hex(0x9a6418)).Stop(0.45f, icons::kGold));
    c.Fill(icons::Rect({0.0f, 4.0f}, {8.0f, 7.0f}), WithAlpha(icons::kWhite, 0.3f));
    return c;
}

Canvas DrawKnob() {
    Canvas c = PixelCanvas(48, 48);
    // One pixel lower and one larger than the disc: both start at y 3, but the shadow ends at 47
    // and the disc at 45, so it shows below and not above.
    c.Fill(icons::Circle({24.0f, 25.0f}, 22.0f), WithAlpha(kShadow, 0.6f));
    c.Fill(icons::Circle({24.0f, 24.0f}, 21.0f),
           Paint::Linear({0.0f, 3.0f}, {0.0f, 45.0f}, kBronzeLight, kBronzeDark).Stop(0.5f, kBronze));
    c.Fill(icons::Circle({24.0f, 24.0f}, 14.0f),
           Paint::Radial({20.0f, 18.0f}, 16.0f, Hex(0xfff4d0), Hex(0xc89a3a)));
    c.Fill(icons::Ellipse({20.0f, 16.0f}, {6.0f, 3.5f}), WithAlpha(icons::kWhite, 0.55f));
    return c;
}

Canvas DrawCheckBox() {
    Canvas c = PixelCanvas(48, 48);
    const Vec2 mid{24.0f, 24.0f};
    c.Fill(RoundedRect(mid, {23.5f, 23.5f}, 8.0f),
           Paint::Linear({0.0f, 0.0f}, {0.0f, 48.0f}, kBronzeLight, kBronzeDark));
    c.Fill(RoundedRect(mid, {20.0f, 20.0f}, 5.5f),
           Paint::Linear({0.0f, 4.0f}, {0.0f, 44.0f}, Hex(0x07090d), Hex(0x1a2030)));
    return c;
}

// Drawn on a canvas of the check box's size, so the two line up when laid over each other. The
// shadow is the same polygon grown by 1.5, which leaves a dark edge around the tick.
Canvas DrawCheckMark() {
    Canvas c = PixelCanvas(48, 48);
    const std::vector<Vec2> tick = {{8.0f, 25.0f}, {14.0f, 19.0f}, {20.0f, 26.0f},
                                    {36.0f, 8.0f}, {42.0f, 14.0f}, {20.0f, 39.0f}};
    c.Fill(icons::Offset(icons::Polygon(tick), 1.5f), WithAlpha(kShadow, 0.8f));
    c.Fill(icons::Polygon(tick), Paint::Linear({0.0f, 8.0f}, {0.0f, 40.0f}, Hex(0xfff0b0), Hex(0xd49a28)));
    return c;
}

Canvas DrawBanner() {
    // A ribbon with notched ends behind the title; its middle stretches.
    Canvas c = PixelCanvas(256, 96);
    // The notches cut in to x 26 here and x 34 in the cloth, mirrored on the right. Both lie
    // inside the 40 pixel side borders, so stretching the title leaves the ends undistorted.
    const std::vector<Vec2> ribbon = {{4.0f, 14.0f},   {252.0f, 14.0f}, {230.0f, 48.0f},
                                      {252.0f, 82.0f}, {4.0f, 82.0f},   {26.0f, 48.0f}};
    c.Fill(icons::Offset(icons::Polygon(ribbon), 1.5f), WithAlpha(kShadow, 0.9f));
    c.Fill(icons::Polygon(ribbon),
           Paint::Linear({0.0f, 14.0f}, {0.0f, 82.0f}, kBronzeLight, kBronzeDark).Stop(0.5f, kBronze));
    const std::vector<Vec2> cloth = {{14.0f, 20.0f},  {242.0f, 20.0f}, {222.0f, 48.0f},
                                     {242.0f, 76.0f}, {14.0f, 76.0f},  {34.0f, 48.0f}};
    c.Fill(
        icons::Polygon(cloth),
        Paint::Linear({0.0f, 20.0f}, {0.0f, 76.0f}, Hex(0x8a2a22), Hex(0x3a0c0e)).Stop(0.35f, Hex(0x6a1a18)));
    c.Fill(icons::Rect({30.0f, 22.0f}, {226.0f, 30.0f}), WithAlpha(icons::kWhite, 0.12f));
    return c;
}

namespace {

// `draw` is a plain function pointer without arguments, so a picture that needs a colour goes
// through a small wrapper such as BlueButton.
struct SkinPicture {
    const char* path;
    Canvas (*draw)();
    Vec4 border;  // left, bottom, right, top in pixels
};

engine::SpritePtr MakeSprite(engine::Resources& resources, const std::string& path, engine::Texture texture,
                             const Vec4& border) {
    auto shared = std::make_shared<engine::Texture>(std::move(texture));
    shared->id = resources.NewTextureId();
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = path;
    sprite->width = shared->width;
    sprite->height = shared->height;
    // Moved last, because the size is read through `shared` just above and the pointer is null
    // afterwards.
    sprite->texture = std::move(shared);
    sprite->border = border;
    return sprite;
}

Canvas BlueButton() {
    return DrawButton(Hex(0x3d5c94));
}
Canvas PlayButton() {
    return DrawButton(Hex(0xcc6a1e));
}
Canvas QuietButton() {
    return DrawButton(Hex(0x4c5260));
}
Canvas PlainButton() {
    return DrawButton(Hex(0xd8d8d8));
}

// Every sliced or plain skin picture but the landscape, with its border.
const std::array<SkinPicture, 15>& Pictures() {
    // Built once, on the first call. The array size must equal the number of rows: spare entries
    // would hold null paths, which BorderOf compares as strings.
    static const std::array<SkinPicture, 15> pictures = {
        {{kPanel, DrawPanel, Vec4(32.0f)},
         {kInset, DrawInset, Vec4(16.0f)},
         {kTile, DrawTile, Vec4(14.0f)},
         {kButtonBlue, BlueButton, Vec4(24.0f)},
         {kButtonPlay, PlayButton, Vec4(24.0f)},
         {kButtonQuiet, QuietButton, Vec4(24.0f)},
         {kButtonPlain, PlainButton, Vec4(24.0f)},
         {kSlot, DrawSlot, Vec4(16.0f)},
         {kTrack, DrawTrack, Vec4(12.0f, 11.0f, 12.0f, 11.0f)},
         {kFill, DrawFill, Vec4(12.0f, 11.0f, 12.0f, 11.0f)},
         {kFillBar, DrawFillBar, Vec4(0.0f)},
         {kKnob, DrawKnob, Vec4(0.0f)},
         {kCheckBox, DrawCheckBox, Vec4(16.0f)},
         {kCheckMark, DrawCheckMark, Vec4(0.0f)},
         {kBanner, DrawBanner, Vec4(40.0f, 0.0f, 40.0f, 0.0f)}}};
    return pictures;
}

}  // namespace

engine::Vec4 BorderOf(std::string_view path) {
    for (const SkinPicture& p : Pictures())
        if (path == p.path) return p.border;
    return engine::Vec4(0.0f);
}

engine::SpritePtr WithSkinBorder(engine::SpritePtr sprite, std::string_view path) {
    if (!sprite || sprite->hasBorder()) return sprite;
    const Vec4 border = BorderOf(path);
    // Opposite borders must leave at least a pixel between them. The panel's 32 + 32 = 64 fits a
    // file 65 pixels wide but not one of 64. The border is not scaled to the file, so a 192 pixel
    // panel still gets 32.
    if (border == Vec4(0.0f) || border.x + border.z >= static_cast<float>(sprite->width) ||
        border.y + border.w >= static_cast<float>(sprite->height))
        return sprite;
    // A copy takes the border, so other holders of the loaded sprite see no change.
    auto bordered = std::make_shared<engine::Sprite>(*sprite);
    bordered->border = border;
    return bordered;
}

void RegisterUiSkin(engine::Resources& resources) {
    for (const SkinPicture& p : Pictures()) {
        const std::string path = p.path;
        // The path, function and border are captured by value, but `resources` by reference, so it
        // must outlive the generator.
        resources.RegisterSpriteGenerator(path, [&resources, path, draw = p.draw, border = p.border]() {
            return MakeSprite(resources, path, draw().ToTexture(path), border);
        });
    }
    // Registered apart from the table because its painter returns a finished texture instead of a
    // canvas and takes a size.
    resources.RegisterSpriteGenerator(kScreen, [&resources]() {
        return MakeSprite(resources, kScreen, PaintScreenBackdrop(kScreenWidth, kScreenHeight), Vec4(0.0f));
    });
}

// Uses the same path as the landscape in RegisterUiSkin. The sprite reports 800 by 450, so code
// that reads its size gets the same numbers as with the painted one.
void RegisterSizeOnlyScreenBackdrop(engine::Resources& resources) {
    resources.RegisterSpriteGenerator(kScreen, [&resources]() {
        engine::Texture texture;
        texture.name = kScreen;
        texture.width = kScreenWidth;
        texture.height = kScreenHeight;
        return MakeSprite(resources, kScreen, std::move(texture), Vec4(0.0f));
    });
}

}  // namespace skin
