/*
 * Seals preference values into a plain key-value store and opens them again. A name is hashed to a
 * slot, and the slot both finds the entry and is bound into its encryption. Reads go through a
 * cache of opened texts that holds only while the plain store's generation stays the same; writes
 * go through that cache first, then seal, store and update it. The constructor must derive both
 * subkeys before it checks the key, since that check already hashes and opens entries.
 */
#include "engine/prefs/SecureStore.h"

#include <sodium.h>

#include <charconv>
#include <stdexcept>
#include <vector>

#include "base/log.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/PrefsKey.h"

namespace engine {
namespace {

// Context and subkey ids go into the derivation. Changing one gives other subkeys, and the entries
// already stored no longer open or are no longer found.
constexpr char kKdfContext[crypto_kdf_CONTEXTBYTES + 1] = "NfPrefs1";
constexpr std::uint64_t kNameSubkeyId = 1;
constexpr std::uint64_t kValueSubkeyId = 2;
constexpr int kBase64Variant = sodium_base64_VARIANT_ORIGINAL;
// The check entry's name: a control character keeps it apart from every caller's name.
constexpr std::string_view kKeyCheckName =
    "\x1f"
    "key-check";

// The plain store's names that hold sealed entries: the hex text of a 32-byte hash.
bool IsSlotName(std::string_view name) {
    // Twice 32 hash bytes is 64 digits, in lower case only, as sodium_bin2hex writes them.
    if (name.size() != 2 * crypto_generichash_BYTES) return false;
    for (char ch : name)
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return false;
    return true;
}

// The derivation takes a bare pointer and reads this many bytes from it, so a shorter key would be
// read past its end.
static_assert(PrefsKey::kSize == crypto_kdf_KEYBYTES);

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

// The key is needed only during this call, as the subkeys are derived into members. The plain
// store and the log are kept by reference and must outlive this object.
SecureStore::SecureStore(PlainStore& plain, const PrefsKey& key, base::Log& log) : plain_(plain), log_(log) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
    crypto_kdf_derive_from_key(name_key_.data(), name_key_.size(), kNameSubkeyId, kKdfContext,
                               key.Bytes().data());
    crypto_kdf_derive_from_key(value_key_.data(), value_key_.size(), kValueSubkeyId, kKdfContext,
                               key.Bytes().data());
    CheckKey();
}

// Uses TryOpen, so a profile full of foreign entries gives one summary and leaves the single
// warning of Open unspent.
void SecureStore::CheckKey() {
    // The slot depends on the name subkey, so under another key this looks in a different slot and
    // does not find the earlier key's mark.
    const std::string check = SlotFor(kKeyCheckName);
    if (TryOpen(check)) return;  // sealed by this key
    int sealed = 0;
    int foreign = 0;
    for (const std::string& name : plain_.Keys()) {
        // Other entries of the plain store are not sealed and must not count as foreign.
        if (!IsSlotName(name)) continue;
        ++sealed;
        if (!TryOpen(name)) ++foreign;
    }
    if (sealed == 0) return;  // a fresh profile: marked on a later start, once it holds values
    if (foreign > 0) {
        log_.Warning(std::to_string(foreign) +
                     " encrypted prefs entries were sealed with another key (the key file was replaced or "
                     "removed, or NINEFOLD_PREFS_KEY changed); they read as their defaults and are kept as "
                     "they are, so the earlier key opens them again");
    }
    // With the mark in place the next start with this key returns at the top, so the warning is
    // not repeated.
    Seal(kKeyCheckName, "1");
}

SecureStore::~SecureStore() {
    sodium_memzero(name_key_.data(), name_key_.size());
    sodium_memzero(value_key_.data(), value_key_.size());
}

std::string SecureStore::SlotFor(std::string_view name) const {
    std::array<unsigned char, crypto_generichash_BYTES> hash{};
    crypto_generichash(hash.data(), hash.size(), Bytes(name), name.size(), name_key_.data(),
                       name_key_.size());
    // One place more than the 64 digits, for the NUL that sodium_bin2hex writes and pop_back
    // removes.
    std::string hex(2 * hash.size() + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
    hex.pop_back();
    return hex;
}

std::optional<std::string> SecureStore::Open(std::string_view slot) const {
    auto text = TryOpen(slot);
    // A slot with nothing stored is an ordinary missing value and stays quiet.
    if (!text && !plain_.GetString(slot).empty() && !reported_bad_entry_) {
        log_.Warning(
            "an encrypted prefs entry does not open (damaged, moved or sealed with another key); "
            "it reads as its default");
        reported_bad_entry_ = true;
    }
    return text;
}

std::optional<std::string> SecureStore::TryOpen(std::string_view slot) const {
    std::string stored = plain_.GetString(slot);
    if (stored.empty()) return std::nullopt;

    // Base64 turns four characters into at most three bytes, so the length of the text is room
    // enough.
    std::vector<unsigned char> sealed(stored.size());
    std::size_t sealed_size = 0;
    bool opened = false;
    std::string text;
    // The size test keeps the subtractions below from wrapping. The least is 24 nonce bytes and a
    // 16-byte tag, 40 in all, which is a sealed empty text and opens as an empty string, not as
    // nullopt.
    if (sodium_base642bin(sealed.data(), sealed.size(), stored.data(), stored.size(), nullptr, &sealed_size,
                          nullptr, kBase64Variant) == 0 &&
        sealed_size >=
            crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + crypto_aead_xchacha20poly1305_ietf_ABYTES) {
        const unsigned char* nonce = sealed.data();
        const unsigned char* cipher = nonce + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
        std::size_t cipher_size = sealed_size - crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
        // The cipher part ends with the tag: 45 sealed bytes leave 21 after the nonce and 5 of
        // text.
        text.resize(cipher_size - crypto_aead_xchacha20poly1305_ietf_ABYTES);
        unsigned long long text_size = 0;
        opened = crypto_aead_xchacha20poly1305_ietf_decrypt(
                     reinterpret_cast<unsigned char*>(text.data()), &text_size, nullptr, cipher, cipher_size,
                     Bytes(slot), slot.size(), nonce, value_key_.data()) == 0;
        text.resize(static_cast<std::size_t>(text_size));
    }
    if (!opened) return std::nullopt;
    return text;
}

std::uint64_t SecureStore::Generation() const {
    return plain_.Generation();
}

// Failed lookups are kept too, so a missing name is not hashed again on each read. The reference
// holds until the cache is next cleared or this name is sealed anew.
const std::optional<std::string>& SecureStore::Read(std::string_view name) const {
    if (opened_generation_ != plain_.Generation()) {
        opened_.clear();
        opened_generation_ = plain_.Generation();
    }
    auto it = opened_.find(name);
    if (it == opened_.end()) it = opened_.emplace(std::string(name), Open(SlotFor(name))).first;
    return it->second;
}

void SecureStore::Seal(std::string_view name, std::string_view text) {
    // Compares opened texts, because a fresh nonce makes the sealed bytes differ each time. The
    // call also brings the cache up to the current generation, which the update at the end relies
    // on.
    if (const auto& current = Read(name); current && *current == text) return;
    std::string slot = SlotFor(name);
    constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    // Laid out as nonce, ciphertext, tag: the text 1 takes 24 + 1 + 16 = 41 bytes.
    std::vector<unsigned char> sealed(kNonceSize + text.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
    randombytes_buf(sealed.data(), kNonceSize);
    unsigned long long cipher_size = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data() + kNonceSize, &cipher_size, Bytes(text),
                                               text.size(), Bytes(slot), slot.size(), nullptr, sealed.data(),
                                               value_key_.data());
    std::size_t sealed_size = kNonceSize + static_cast<std::size_t>(cipher_size);
    // The length macro counts the NUL: 41 bytes need 56 characters, so 57 are reserved and one is
    // dropped.
    std::string encoded(sodium_base64_ENCODED_LEN(sealed_size, kBase64Variant), '\0');
    sodium_bin2base64(encoded.data(), encoded.size(), sealed.data(), sealed_size, kBase64Variant);
    encoded.pop_back();  // the terminating NUL
    plain_.SetString(slot, encoded);
    // The kept values were current just before this write, which changed only this name.
    opened_[std::string(name)] = std::string(text);
    // Without taking over the new count, the next Read would throw away all kept values.
    opened_generation_ = plain_.Generation();
}

}  // namespace engine
