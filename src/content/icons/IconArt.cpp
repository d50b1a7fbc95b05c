/*
 * Connects the drawing functions to the resource system by registering a named generator for each
 * picture. Registration draws nothing: a generator keeps the path and a drawing callable, and when
 * it is run it draws the canvas, converts it to a texture and wraps that in a sprite. Numbered
 * sets get their names from a prefix and an index, while the timer pictures and the empty slot are
 * registered by path.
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
    // Each sprite has its own texture, so each needs an id of its own from the resources.
    texture->id = resources.NewTextureId();
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = path;
    sprite->width = texture->width;
    sprite->height = texture->height;
    // Moving leaves `texture` null, so the width and height have to be read before this line.
    sprite->texture = std::move(texture);
    return sprite;
}

template <class Draw>
void Picture(engine::Resources& resources, std::string path, Draw draw) {
    // The generator runs after this function has returned, so path and callable are captured by
    // copy. Resources is captured by reference and must still exist at the same address when a
    // generator runs. The path is not moved, since both the argument and the capture need it.
    resources.RegisterSpriteGenerator(
        path, [&resources, path, draw]() { return ToSprite(resources, path, draw()); });
}

void Numbered(engine::Resources& resources, const std::string& prefix, int count, Canvas (*draw)(int)) {
    // Indices run from 0 to count - 1, so a count of 18 gives "HeroIcon/0" to "HeroIcon/17". The
    // index is captured by value because the loop variable is gone by the time the picture is
    // drawn.
    for (int i = 0; i < count; ++i)
        Picture(resources, prefix + std::to_string(i), [draw, i]() { return draw(i); });
}

}  // namespace

void RegisterIconArt(engine::Resources& resources) {
    Numbered(resources, "HeroIcon/", icons::kHeroIconCount, icons::DrawHeroPortrait);
    Numbered(resources, "SkillIcon/", icons::kSkillIconCount, icons::DrawSkillIcon);
    Numbered(resources, "BuffIcon/", icons::kBuffIconCount, icons::DrawBuffIcon);
    Numbered(resources, "ItemIcon/", icons::kItemIconCount, icons::DrawItemIcon);
    // The letter is part of the prefix, so the two class sets share a folder as A0 to A3 and D0 to
    // D3.
    Numbered(resources, "TypeIcon/A", icons::kClassIconCount, icons::DrawAttackClassIcon);
    Numbered(resources, "TypeIcon/D", icons::kClassIconCount, icons::DrawArmourClassIcon);
    Numbered(resources, "RankIcon/", icons::kRankEmblemCount, icons::DrawRankEmblem);
    Numbered(resources, "DamageIcon/", icons::kDamageIconCount, icons::DrawDamageIcon);
    // Registers four pictures: part 0 is the window and part 1 the bar, each in red and blue, as
    // in "UI/TurnRed/0".
    for (int part = 0; part < 2; ++part) {
        for (bool player : {true, false}) {
            const std::string path =
                std::string(player ? "UI/TurnRed/" : "UI/TurnBlue/") + std::to_string(part);
            Picture(resources, path, [player, part]() {
                return part == 0 ? icons::DrawTurnWindow(player) : icons::DrawTurnBar(player);
            });
        }
    }
    Picture(resources, "UI/EmptySlot", icons::DrawEmptySlot);
}
