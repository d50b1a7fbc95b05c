/*
 * Finds or makes the 32-byte key for encrypted preferences. A non-empty setting decides alone and
 * the key file is then not touched; otherwise the file is read, or created from random bytes when
 * it is missing or has been moved aside. Each file failure is logged and ends in a random key that
 * is not stored, so callers get a usable key either way. Only a failed start of libsodium throws.
 */
#include "engine/prefs/PrefsKey.h"

#include <sodium.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "base/log.h"
#include "engine/prefs/AtomicFile.h"

namespace engine {
namespace {

// sodium_init returns 1 when the library is already up, so repeated calls are fine and only a
// negative result is a failure.
void InitSodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

// Both letter cases count, but the length must be exactly 64. With 63 digits or a space among them
// the text is taken as a passphrase.
bool IsHexKey(std::string_view text) {
    if (text.size() != 2 * PrefsKey::kSize) return false;
    for (char ch : text) {
        bool digit = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
        if (!digit) return false;
    }
    return true;
}

// Wipes a buffer that held key bytes.
class WipeOnExit {
  public:
    explicit WipeOnExit(std::string& data) : data_(data) {}
    // Takes address and size at the end, because the string is still empty when the guard is made
    // and is filled afterwards.
    ~WipeOnExit() { sodium_memzero(data_.data(), data_.size()); }
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;

  private:
    std::string& data_;
};

}  // namespace

PrefsKey::~PrefsKey() {
    sodium_memzero(bytes_.data(), bytes_.size());
}

// Only copies the bytes, so it does not start libsodium as the other makers do.
PrefsKey PrefsKey::FromBytes(const std::array<unsigned char, kSize>& bytes) {
    PrefsKey key;
    key.bytes_ = bytes;
    return key;
}

PrefsKey PrefsKey::Random() {
    InitSodium();
    PrefsKey key;
    randombytes_buf(key.bytes_.data(), key.bytes_.size());
    return key;
}

PrefsKey PrefsKey::FromSetting(std::string_view text) {
    InitSodium();
    PrefsKey key;
    if (IsHexKey(text)) {
        std::size_t length = 0;
        sodium_hex2bin(key.bytes_.data(), key.bytes_.size(), text.data(), text.size(), nullptr, &length,
                       nullptr);
        return key;
    }
    // No hash key is passed, so the same passphrase gives the same key on every machine.
    crypto_generichash(key.bytes_.data(), key.bytes_.size(),
                       reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr, 0);
    return key;
}

PrefsKey PrefsKey::Resolve(const std::filesystem::path& profile_folder, base::Log& log) {
    const char* setting = std::getenv(kSettingName);
    // A null pointer must not become a string_view, so an unset variable is passed on as nullopt.
    return Resolve(setting != nullptr ? std::optional<std::string_view>(setting) : std::nullopt,
                   profile_folder, log);
}

PrefsKey PrefsKey::Resolve(std::optional<std::string_view> setting,
                           const std::filesystem::path& profile_folder, base::Log& log) {
    if (setting && !setting->empty()) return FromSetting(*setting);
    return FromKeyFile(profile_folder / kFileName, log);
}

PrefsKey PrefsKey::FromKeyFile(const std::filesystem::path& file, base::Log& log) {
    InitSodium();
    // Two rounds at most: a damaged or racing file is dealt with once, then we settle.
    for (int round = 0; round < 2; ++round) {
        std::string data;
        // Declared after data, so it is destroyed first and wipes the string while that still
        // exists. This happens on each return and at the end of each round.
        WipeOnExit wipe(data);
        std::string error;
        ReadResult read = ReadWholeFile(file, data, error);
        if (read == ReadResult::kRead) {
            if (data.size() == kSize) {
                PrefsKey key;
                std::copy(data.begin(), data.end(), key.bytes_.begin());
                return key;
            }
            // Falls through to the renaming below with a reason such as 31 bytes instead of 32.
            error = std::to_string(data.size()) + " bytes instead of " + std::to_string(kSize);
        } else if (read == ReadResult::kFailed) {
            log.Error("cannot read prefs key file " + file.string() + ": " + error +
                      "; using a key for this run only, so encrypted prefs read as defaults");
            // The file may hold a good key that just cannot be read now, so it is neither renamed
            // nor replaced.
            return Random();
        }
        if (read != ReadResult::kMissing) {
            auto bad = file;
            bad += ".bad";
            std::error_code ec;
            std::filesystem::rename(file, bad, ec);
            if (ec) {
                log.Error("prefs key file " + file.string() + " is damaged (" + error +
                          ") and cannot be moved aside: " + ec.message() + "; using a key for this run only");
                // The damaged file still holds the name, so no new key file is tried.
                return Random();
            }
            log.Error("prefs key file " + file.string() + " is damaged (" + error + "); it is kept as " +
                      bad.string() + " and a new key is made, so encrypted prefs read as defaults");
        }
        PrefsKey fresh = Random();
        std::string_view bytes(reinterpret_cast<const char*>(fresh.bytes_.data()), fresh.bytes_.size());
        // Creation refuses an existing file, so two processes starting together end up with one
        // key: the loser drops its fresh key and reads the winner's in the next round.
        switch (CreateFileAtomically(file, bytes, error)) {
            case CreateResult::kCreated:
                return fresh;
            case CreateResult::kExists:
                continue;  // another process made it first: use theirs
            case CreateResult::kFailed:
                log.Error("cannot create prefs key file " + file.string() + ": " + error +
                          "; using a key for this run only, so encrypted prefs will not survive this run");
                return fresh;
        }
    }
    // Reached only when both rounds found no usable key and then lost the creation to another
    // process.
    log.Error("prefs key file " + file.string() + " keeps changing; using a key for this run only");
    return Random();
}

}  // namespace engine
