/*
 * Fills a page left to right in rows, opening a new row when the current one is full; space is
 * never given back. With padding 1, a first rectangle 10 wide lands at (1, 1) and the next at x =
 * 12.
 */
#include "engine/platform/gl/ShelfPacker.h"

#include <algorithm>

namespace engine {

ShelfPacker::ShelfPacker(int width, int height, int padding)
    : width_(width), height_(height), padding_(std::max(padding, 0)) {
    cursor_x_ = padding_;
    shelf_y_ = padding_;
}

std::optional<ShelfPacker::Spot> ShelfPacker::Insert(int width, int height) {
    // Empty rectangles succeed without using any room.
    if (width <= 0 || height <= 0) return Spot{0, 0};
    if (width + 2 * padding_ > width_ || height + 2 * padding_ > height_) return std::nullopt;
    if (cursor_x_ + width + padding_ > width_) {
        // Open the next shelf below the current one.
        shelf_y_ += shelf_height_ + padding_;
        shelf_height_ = 0;
        cursor_x_ = padding_;
    }
    // A refusal is not final: a lower rectangle may still fit.
    if (shelf_y_ + height + padding_ > height_) return std::nullopt;
    const Spot spot{cursor_x_, shelf_y_};
    cursor_x_ += width + padding_;
    shelf_height_ = std::max(shelf_height_, height);
    return spot;
}

}  // namespace engine
