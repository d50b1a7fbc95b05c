/*
 * Chooses the profile folder and makes it. Open first runs Locate, which works out a path and
 * creates nothing, then CreateFolders on the result. Settings arrive through a lookup function, so
 * a caller can supply its own in place of the process environment. The first candidate that
 * qualifies is final: when its folder cannot be made, Open reports the error and tries no other.
 */
#include "engine/prefs/ProfileDir.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

std::optional<std::string> NonEmpty(const ProfileDir::Environment& env, const char* name) {
    auto value = env(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

std::string Reason(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// mkdir -p with mode 0700 for every folder it makes.
bool CreateFolders(const std::filesystem::path& folder, std::string& error) {
    // Grows the path one part at a time from the top: for `/a/b` it tries `/`, `/a` and then
    // `/a/b`. Folders made before a failure stay.
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) == 0) {
            // The umask must not widen or narrow the owner-only mode.
            if (::chmod(partial.c_str(), 0700) != 0) {
                error = "cannot set mode 0700 on " + partial.string() + ": " + Reason(errno);
                return false;
            }
            continue;
        }
        // Saved at once, since the stat call below may overwrite errno.
        int err = errno;
        struct stat info {};
        // Whatever error mkdir gave, an existing folder is good enough. stat follows links, so a
        // link to a folder counts as one.
        if (::stat(partial.c_str(), &info) == 0) {
            if (S_ISDIR(info.st_mode)) continue;
            error = "cannot create profile folder " + folder.string() + ": " + partial.string() +
                    " exists and is not a folder";
            return false;
        }
        error =
            "cannot create profile folder " + folder.string() + ": " + partial.string() + ": " + Reason(err);
        return false;
    }
    return true;
}

}  // namespace

ProfileDir::Environment ProfileDir::ProcessEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        // Copied, because a later change to the environment may invalidate the pointer from
        // getenv.
        return std::string(value);
    };
}

std::optional<std::filesystem::path> ProfileDir::Locate(std::string_view flag_value, const Environment& env,
                                                        std::string& error) {
    std::filesystem::path chosen;
    if (!flag_value.empty()) {
        chosen = flag_value;
    } else if (auto setting = NonEmpty(env, kSettingName)) {
        chosen = *setting;
    } else if (auto data_home = NonEmpty(env, "XDG_DATA_HOME"); data_home && data_home->front() == '/') {
        // The test on front() needs a non-empty string, which NonEmpty ensures. A relative value
        // fails the test and falls through to HOME.
        chosen = std::filesystem::path(*data_home) / "ninefold";
    } else if (auto home = NonEmpty(env, "HOME")) {
        chosen = std::filesystem::path(*home) / ".local" / "share" / "ninefold";
    } else {
        error = "no profile folder: HOME is not set; give one with --profile DIR or NINEFOLD_PROFILE";
        return std::nullopt;
    }
    std::error_code ec;
    auto absolute = std::filesystem::absolute(chosen, ec);
    if (ec) {
        error = "cannot resolve profile folder " + chosen.string() + ": " + ec.message();
        return std::nullopt;
    }
    // Resolves `.` and `..` by text alone, without looking at the disk or following links.
    auto normal = absolute.lexically_normal();
    // A trailing slash shows as an empty file name. The second test leaves the root `/` as it is.
    if (!normal.has_filename() && normal.has_relative_path())
        normal = normal.parent_path();  // "a/b/" -> "a/b"
    return normal;
}

std::optional<ProfileDir> ProfileDir::Open(std::string_view flag_value, const Environment& env,
                                           std::string& error) {
    auto path = Locate(flag_value, env, error);
    if (!path) return std::nullopt;
    if (!CreateFolders(*path, error)) return std::nullopt;
    return ProfileDir(std::move(*path));
}

std::optional<ProfileDir> ProfileDir::Open(std::string_view flag_value, std::string& error) {
    return Open(flag_value, ProcessEnvironment(), error);
}

}  // namespace engine
