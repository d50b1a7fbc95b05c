/*
 * Stores replays as files whose names carry start time and mode, so sorting and pruning need no
 * file to be opened. Save encodes into a temporary file, renames it, then uses List to find what
 * exceeds the limit. Load checks the size before it reads and decodes. File system failures are
 * reported through error codes and the `error` text.
 */
#include "shell/ReplayFolder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace replays {
namespace {

constexpr const char* kExtension = ".nfreplay";

const char* ModeName(replay::Mode mode) {
    switch (mode) {
        case replay::Mode::Solo:
            return "solo";
        case replay::Mode::Story:
            return "story";
        case replay::Mode::Online:
            return "online";
    }
    return "match";
}

}  // namespace

std::filesystem::path Folder(const std::filesystem::path& profile_dir) {
    return profile_dir / "replays";
}

std::vector<std::filesystem::path> List(const std::filesystem::path& profile_dir) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code overload a missing folder gives an empty range, so a profile without
    // replays yields an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(profile_dir), error))
        if (entry.is_regular_file(error) && entry.path().extension() == kExtension)
            files.push_back(entry.path());
    // Descending names mean newest first, which Save relies on when it prunes.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename() > b.filename(); });
    return files;
}

std::filesystem::path Save(const std::filesystem::path& profile_dir, const replay::Replay& replay,
                           std::string& error) {
    const std::filesystem::path folder = Folder(profile_dir);
    std::error_code fs_error;
    std::filesystem::create_directories(folder, fs_error);
    if (fs_error) {
        error = "cannot make " + folder.string() + ": " + fs_error.message();
        return {};
    }
    // Zero-padded milliseconds: names sort by when the match began.
    char stamp[32];
    // A start of 1700000000000 becomes "001700000000000"; a negative time is clamped to 0, since a
    // minus sign would break the name order.
    std::snprintf(stamp, sizeof stamp, "%015lld",
                  static_cast<long long>(std::max<int64_t>(0, replay.started_at_unix_ms)));
    std::filesystem::path file = folder / (std::string(stamp) + "-" + ModeName(replay.mode) + kExtension);
    // A second match with the same millisecond and mode gets "-2" before the extension, the next
    // "-3", so no earlier replay is overwritten.
    for (int n = 2; std::filesystem::exists(file, fs_error); ++n)
        file = folder /
               (std::string(stamp) + "-" + ModeName(replay.mode) + "-" + std::to_string(n) + kExtension);
    // The last extension is ".tmp", so List skips a half-written file, and sharing the folder
    // keeps the rename within one file system.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const std::string bytes = replay::Encode(replay);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushed before the check, so that errors in buffered data are noticed too; the block
        // then closes the stream before the rename.
        out.flush();
        if (!out) {
            error = "cannot write " + temporary.string();
            std::filesystem::remove(temporary, fs_error);
            return {};
        }
    }
    std::filesystem::rename(temporary, file, fs_error);
    if (fs_error) {
        error = "cannot write " + file.string() + ": " + fs_error.message();
        std::filesystem::remove(temporary, fs_error);
        return {};
    }
    const std::vector<std::filesystem::path> kept = List(profile_dir);
    // With 52 files, indices 50 and 51 are the oldest and go. A failed removal is ignored because
    // the new replay is already in place.
    for (size_t i = kKeep; i < kept.size(); ++i)
        std::filesystem::remove(kept[i], fs_error);
    return file;
}

bool Load(const std::filesystem::path& file, replay::Replay& replay, std::string& error) {
    std::error_code fs_error;
    const std::uintmax_t size = std::filesystem::file_size(file, fs_error);
    if (fs_error) {
        error = file.string() + ": " + fs_error.message();
        return false;
    }
    if (size > kMaxFileBytes) {
        error = file.string() + ": " + std::to_string(size) + " bytes, too large for a replay";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after its size was taken gives a short read and is refused here.
    if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::string why;
    if (!replay::Decode(bytes, replay, why)) {
        error = file.string() + ": " + why;
        return false;
    }
    return true;
}

}  // namespace replays
