#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/resources/assets.h"

namespace engine {

// Decodes a PNG (or any other format the image library reads) to RGBA8 pixels, rows
// from the top. A damaged or unsupported file gives none and `error` says why.
std::optional<Texture> DecodeImage(std::span<const uint8_t> bytes, std::string& error);

}  // namespace engine
