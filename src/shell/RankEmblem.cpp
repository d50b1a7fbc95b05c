/*
 * Assigns null when no manager exists, so an earlier emblem does not linger.
 */
#include "shell/RankEmblem.h"

#include "content/ImageManager.h"
#include "engine/ui/Image.h"

void ShowRankEmblem(engine::Image* image, int tier) {
    if (!image) return;
    image->sprite = ImageManager::current ? ImageManager::current->GetRankImage(tier) : nullptr;
}
