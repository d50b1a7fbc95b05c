/*
 * Sets the sprite on every call, so a missing ImageManager clears an earlier emblem.
 */
#include "shell/RankEmblem.h"

#include "engine/ui/Image.h"
#include "shell/ImageManager.h"

void ShowRankEmblem(engine::Image* image, int tier) {
    if (!image) return;
    image->sprite = ImageManager::current ? ImageManager::current->GetRankImage(tier) : nullptr;
}
