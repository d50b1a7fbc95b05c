#pragma once

#include <optional>

namespace engine {

// Places rectangles in rows ("shelves") on a fixed page, keeping `padding` pixels
// free around each so that filtering never reads a neighbour.
class ShelfPacker {
  public:
    struct Spot {
        int x = 0;
        int y = 0;
    };

    ShelfPacker(int width, int height, int padding = 1);
    // None when the page has no room left for it.
    std::optional<Spot> Insert(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    int width_;
    int height_;
    int padding_;
    int shelf_y_ = 0;       // top of the open shelf
    int shelf_height_ = 0;  // tallest rectangle on it
    int cursor_x_ = 0;
};

}  // namespace engine
