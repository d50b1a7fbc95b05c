#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// True for a relative resource path that stays inside the asset folder: not empty,
// no NUL, not absolute, and no ".." component ("HeroIcon/3", "SOUND/ZCLICK").
bool IsSafeAssetPath(std::string_view path);

// The whole file, or none when it is missing, unreadable or larger than `max_bytes`
// (`error` then says why, except for a missing file, where it stays empty).
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file, size_t max_bytes,
                                                  std::string& error);

}  // namespace engine
