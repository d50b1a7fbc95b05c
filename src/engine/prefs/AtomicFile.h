#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Whole-file writes that never leave a half-written file behind: the data goes to
// a temporary file in the same folder, is synced, and only then takes the target's
// name; the folder is synced so the new name survives a power loss too.
// New files get mode 0600. Errors come back as a one-line reason.

enum class CreateResult { kCreated, kExists, kFailed };

// Replaces `target` (or creates it). On failure the old file is left as it was.
bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view data, std::string& error);

// Creates `target` only if no file of that name exists yet; an existing file is
// never overwritten (two processes racing on first run agree on one file).
CreateResult CreateFileAtomically(const std::filesystem::path& target, std::string_view data,
                                  std::string& error);

enum class ReadResult { kRead, kMissing, kNotAFile, kFailed };

// Reads a whole regular file into `data`. Anything else in its place (a folder, a
// FIFO, a device) is kNotAFile, found without waiting on it.
ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& data, std::string& error);

}  // namespace engine
