#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// RGB pixels of the current framebuffer (the back buffer before the swap), rows
// from the top.
std::vector<uint8_t> ReadFramebufferRgb(int width, int height);

// Writes RGB rows (from the top) as a PNG; false and `error` when it cannot.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
              std::string& error);

}  // namespace engine
