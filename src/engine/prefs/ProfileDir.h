#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The folder that holds the player's profile (prefs, key). Chosen in this order:
// the --profile flag, the NINEFOLD_PROFILE setting, `$XDG_DATA_HOME/ninefold`, then
// `$HOME/.local/share/ninefold`. Empty values count as unset, and a relative
// XDG_DATA_HOME is ignored as the XDG rules ask. Relative paths are made absolute at
// once, so a later change of working folder does not move the profile.
//
// Open() creates the folder, and any missing parent, with mode 0700; a folder that
// already exists keeps its mode.
class ProfileDir {
  public:
    static constexpr const char* kSettingName = "NINEFOLD_PROFILE";

    // Looks a setting up by name; nullopt when it is not set.
    using Environment = std::function<std::optional<std::string>(const char* name)>;
    static Environment ProcessEnvironment();

    // Where the profile lives (empty `flag_value` = no flag). nullopt with `error`
    // set when there is no way to tell (no flag, no setting, no HOME).
    static std::optional<std::filesystem::path> Locate(std::string_view flag_value, const Environment& env,
                                                       std::string& error);

    // Locates and creates the folder. nullopt with a one-line `error` on failure.
    static std::optional<ProfileDir> Open(std::string_view flag_value, const Environment& env,
                                          std::string& error);
    static std::optional<ProfileDir> Open(std::string_view flag_value, std::string& error);

    const std::filesystem::path& Path() const { return path_; }

  private:
    explicit ProfileDir(std::filesystem::path path) : path_(std::move(path)) {}

    std::filesystem::path path_;
};

}  // namespace engine
