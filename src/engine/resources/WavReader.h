#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/resources/assets.h"

namespace engine {

// Decodes a RIFF WAVE file of 16-bit PCM samples (plain or extensible format, 1 to 8
// channels). Anything else, and any truncated or inconsistent file, gives none and
// `error` says what was wrong.
std::optional<AudioClip> DecodeWav(std::span<const uint8_t> bytes, std::string& error);

}  // namespace engine
