#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace base {
class Log;
}  // namespace base

namespace engine {

class PlainStore;
class PrefsKey;

// The encrypting layer over a PlainStore: 32-bit integers, 64-bit integers and
// strings under names that never appear in clear.
//
// A name is stored as the hex text of its keyed BLAKE2b-256 hash. A value is stored
// as text (integers as decimal digits), sealed with XChaCha20-Poly1305 under a fresh
// random nonce, with the hashed name as associated data so that an entry copied to
// another name does not open; the plain store keeps base64(nonce | ciphertext).
// Hashing and sealing use two subkeys derived from the PrefsKey.
//
// A read yields the caller's default when the entry is missing or empty, does not
// open (tampered, moved, or sealed with another key: logged once per store, never
// with the name or value), or does not parse as a number of the asked width (no
// sign other than a leading '-', no spaces, nothing after the digits).
//
// A profile remembers which key sealed it (a sealed check entry). Opened with another
// key (the key file was replaced or removed, or NINEFOLD_PREFS_KEY changed), the store
// says once how many entries it cannot open and keeps them as they are: they cost a
// few bytes, and the earlier key opens them again if it comes back. The plain store's
// own entries are never touched. Those sealed values read as their defaults meanwhile.
//
// Setting a value equal to the stored one writes nothing, so the plain store stays
// clean. Opened values are kept until the plain store next changes (its generation),
// so a name read every frame is hashed and decrypted once, and a value written to the
// plain store by anyone else is never read stale. Main thread only, like the PlainStore it writes to;
// flushing is the plain store's business.
//
// The browser build has no libsodium: there the store keeps its values as text in the
// plain store under "secure." names, with the same reading rules (see browser/).
class SecureStore {
  public:
#ifdef NINEFOLD_PREFS_IN_CLEAR
    SecureStore(PlainStore& plain, base::Log& log);
#else
    SecureStore(PlainStore& plain, const PrefsKey& key, base::Log& log);
#endif
    ~SecureStore();
    SecureStore(const SecureStore&) = delete;
    SecureStore& operator=(const SecureStore&) = delete;

    std::int32_t GetInt(std::string_view name, std::int32_t default_value) const;
    void SetInt(std::string_view name, std::int32_t value);
    std::int64_t GetLong(std::string_view name, std::int64_t default_value) const;
    void SetLong(std::string_view name, std::int64_t value);
    std::string GetString(std::string_view name, std::string_view default_value) const;
    void SetString(std::string_view name, std::string_view value);
    // Goes up with every change of a value in the store (the plain store's count), so a
    // reader can keep what it read until the next change.
    std::uint64_t Generation() const;

  private:
    static constexpr std::size_t kSubkeySize = 32;

    std::string SlotFor(std::string_view name) const;
    std::optional<std::string> Open(std::string_view slot) const;
    // Open without the log line.
    std::optional<std::string> TryOpen(std::string_view slot) const;
    // Notes a profile sealed with another key, then marks the profile as this key's.
    void CheckKey();
    void Seal(std::string_view name, std::string_view text);
    // The opened text of a name, from the kept values while the plain store is unchanged.
    const std::optional<std::string>& Read(std::string_view name) const;
    template <class Number>
    Number GetNumber(std::string_view name, Number default_value) const;

    PlainStore& plain_;
#ifndef NINEFOLD_PREFS_IN_CLEAR
    base::Log& log_;
    std::array<unsigned char, kSubkeySize> name_key_{};
    std::array<unsigned char, kSubkeySize> value_key_{};
    mutable bool reported_bad_entry_ = false;
#endif
    mutable std::map<std::string, std::optional<std::string>, std::less<>> opened_;
    mutable std::uint64_t opened_generation_ = 0;
};

}  // namespace engine
