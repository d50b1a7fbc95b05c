#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/rules/ReplayFile.h"

// The replays kept in the profile's folder ("replays", one file per match, named by when it began so
// that names sort by age); only the newest `kKeep` stay.
namespace replays {

constexpr size_t kKeep = 50;
// Larger files are refused unread: no match comes near.
constexpr std::uintmax_t kMaxFileBytes = 32u << 20;

std::filesystem::path Folder(const std::filesystem::path& profile_dir);

// Writes the replay (to a temporary file, then renamed into place) and removes the oldest beyond
// `kKeep`. The path written, or empty with `error` set.
std::filesystem::path Save(const std::filesystem::path& profile_dir, const replay::Replay& replay,
                           std::string& error);

// The replay files, newest first.
std::vector<std::filesystem::path> List(const std::filesystem::path& profile_dir);

// Reads one replay file: false with `error` naming the file and what is wrong.
bool Load(const std::filesystem::path& file, replay::Replay& replay, std::string& error);

}  // namespace replays
