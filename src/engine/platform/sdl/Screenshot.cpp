/*
 * Reads the default framebuffer into memory and writes RGB rows out as a PNG. The reader returns
 * tightly packed rows, which is the layout the writer checks for and hands to stb.
 */
#include "engine/platform/sdl/Screenshot.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::vector<uint8_t> ReadFramebufferRgb(int width, int height) {
    const size_t row = static_cast<size_t>(width) * 3u;
    std::vector<uint8_t> bottom_up(row * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows are packed without padding: at width 5 a row is 15 bytes, which an alignment of 4 would
    // stretch to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottom_up.data());
    std::vector<uint8_t> top_down(bottom_up.size());
    // OpenGL returns the bottom row first, so row 0 is copied from row height - 1.
    for (int y = 0; y < height; ++y)
        std::memcpy(top_down.data() + static_cast<size_t>(y) * row,
                    bottom_up.data() + static_cast<size_t>(height - 1 - y) * row, row);
    return top_down;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
              std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3u) {
        error = "no picture to write";
        return false;
    }
    // Cleared so that a leftover errno from an earlier call is not reported as the cause.
    errno = 0;
    if (stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) == 0) {
        error =
            "cannot write " + path + (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

}  // namespace engine
