/*
 * Binds resource paths to code-drawn sprites, with one list of paths and sizes serving both entry
 * points. RegisterPictures walks that list, and the Registrar it is given decides whether the
 * paths get drawing generators or size-only ones. Registering draws nothing: canvas, texture and
 * sprite are made when a generator runs, by which time the Registrar is gone.
 */
#include "content/icons/IconArt.h"

#include <memory>
#include <string>
#include <utility>

#include "content/icons/IconSets.h"
#include "engine/resources/Resources.h"

namespace {

using icons::Canvas;

// A whole canvas as one sprite with a texture of its own.
engine::SpritePtr ToSprite(engine::Resources& resources, const std::string& path, const Canvas& canvas) {
    auto texture = std::make_shared<engine::Texture>(canvas.ToTexture(path));
    texture->id = resources.NewTextureId();
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = path;
    // The size is read before the pointer is moved into the sprite; after the move `texture` is
    // null.
    sprite->width = texture->width;
    sprite->height = texture->height;
    sprite->texture = std::move(texture);
    return sprite;
}

// A sprite of the picture's size with no pixels, for a run that draws nothing: layout
// and every size read from the picture stay as they would be.
engine::SpritePtr SizeOnlySprite(engine::Resources& resources, const std::string& path, int width,
                                 int height) {
    auto texture = std::make_shared<engine::Texture>();
    texture->name = path;
    texture->width = width;
    texture->height = height;
    texture->id = resources.NewTextureId();
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = path;
    sprite->width = width;
    sprite->height = height;
    sprite->texture = std::move(texture);
    return sprite;
}

// Each picture is registered by path with its size and how to draw it; `pixels`
// says whether the generator draws it or only gives its size.
struct Registrar {
    engine::Resources& resources;
    bool pixels;

    template <class Draw>
    void Picture(const std::string& path, int width, int height, Draw draw) const {
        // The lambdas capture this alias because naming the member would capture `this`, and both
        // callers pass a temporary Registrar. The Resources object itself must outlive the
        // generators.
        engine::Resources& r = resources;
        if (pixels) {
            r.RegisterSpriteGenerator(path, [&r, path, draw]() { return ToSprite(r, path, draw()); });
        } else {
            // `draw` is dropped here and the branch above ignores the size, so width and height
            // must equal those of the canvas `draw` returns, or the two modes disagree.
            r.RegisterSpriteGenerator(
                path, [&r, path, width, height]() { return SizeOnlySprite(r, path, width, height); });
        }
    }
    // Registers square pictures numbered 0 to count - 1: "TypeIcon/A" with a count of 4 gives
    // TypeIcon/A0 to TypeIcon/A3.
    void Numbered(const std::string& prefix, int count, int pixels_wide, Canvas (*draw)(int)) const {
        for (int i = 0; i < count; ++i)
            Picture(prefix + std::to_string(i), pixels_wide, pixels_wide, [draw, i]() { return draw(i); });
    }
};

void RegisterPictures(const Registrar& art) {
    art.Numbered("HeroIcon/", icons::kHeroIconCount, icons::kLargeIconPixels, icons::DrawHeroPortrait);
    art.Numbered("SkillIcon/", icons::kSkillIconCount, icons::kIconPixels, icons::DrawSkillIcon);
    art.Numbered("BuffIcon/", icons::kBuffIconCount, icons::kIconPixels, icons::DrawBuffIcon);
    art.Numbered("ItemIcon/", icons::kItemIconCount, icons::kIconPixels, icons::DrawItemIcon);
    art.Numbered("TypeIcon/A", icons::kClassIconCount, icons::kIconPixels, icons::DrawAttackClassIcon);
    art.Numbered("TypeIcon/D", icons::kClassIconCount, icons::kIconPixels, icons::DrawArmourClassIcon);
    art.Numbered("RankIcon/", icons::kRankEmblemCount, icons::kLargeIconPixels, icons::DrawRankEmblem);
    art.Numbered("DamageIcon/", icons::kDamageIconCount, icons::kIconPixels, icons::DrawDamageIcon);
    // Part 0 is the window and part 1 the bar: UI/TurnRed/0 is 280 by 72, UI/TurnRed/1 is 256 by
    // 12, and likewise under UI/TurnBlue/.
    for (int part = 0; part < 2; ++part) {
        for (bool player : {true, false}) {
            const std::string path =
                std::string(player ? "UI/TurnRed/" : "UI/TurnBlue/") + std::to_string(part);
            art.Picture(path, part == 0 ? icons::kTurnWindowWidth : icons::kTurnBarWidth,
                        part == 0 ? icons::kTurnWindowHeight : icons::kTurnBarHeight, [player, part]() {
                            return part == 0 ? icons::DrawTurnWindow(player) : icons::DrawTurnBar(player);
                        });
        }
    }
    art.Picture("UI/EmptySlot", icons::kIconPixels, icons::kIconPixels, icons::DrawEmptySlot);
}

}  // namespace

void RegisterIconArt(engine::Resources& resources) {
    RegisterPictures({resources, true});
}

void RegisterSizeOnlyIconArt(engine::Resources& resources) {
    RegisterPictures({resources, false});
}
