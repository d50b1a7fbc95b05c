#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace base {
class Log;
}  // namespace base

namespace engine {

// The 32-byte secret of the encrypting preference store. Nothing of it is built into
// the program; it comes from, in this order:
//
// 1. the setting NINEFOLD_PREFS_KEY: exactly 64 hexadecimal digits are the raw key;
//    any other non-empty text is a passphrase, and the key is its BLAKE2b-256 hash
//    (no stretching, so a passphrase is only as strong as its own text);
// 2. the file `<profile>/key` (32 raw bytes, mode 0600), made from random bytes on
//    first run. A key file of the wrong size or type is renamed `key.bad` and a new
//    key is made, so every value sealed with the old key reads as its default.
//
// If no key file can be read or made, a random key serves for this run only. The key
// itself is never logged; the bytes are wiped when the object goes.
class PrefsKey {
  public:
    static constexpr std::size_t kSize = 32;
    static constexpr std::string_view kFileName = "key";
    static constexpr const char* kSettingName = "NINEFOLD_PREFS_KEY";

    // Reads NINEFOLD_PREFS_KEY from the environment, then falls back to the key file.
    static PrefsKey Resolve(const std::filesystem::path& profile_folder, base::Log& log);
    // The same with the setting given; nullopt or empty text means "not set".
    static PrefsKey Resolve(std::optional<std::string_view> setting,
                            const std::filesystem::path& profile_folder, base::Log& log);
    // The key a NINEFOLD_PREFS_KEY text stands for (hex or passphrase, as above).
    static PrefsKey FromSetting(std::string_view text);
    static PrefsKey FromBytes(const std::array<unsigned char, kSize>& bytes);
    static PrefsKey Random();

    ~PrefsKey();
    PrefsKey(const PrefsKey& other) = default;
    PrefsKey& operator=(const PrefsKey& other) = default;

    const std::array<unsigned char, kSize>& Bytes() const { return bytes_; }

  private:
    PrefsKey() = default;
    static PrefsKey FromKeyFile(const std::filesystem::path& file, base::Log& log);

    std::array<unsigned char, kSize> bytes_{};
};

}  // namespace engine
