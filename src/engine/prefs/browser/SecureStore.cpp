// The browser build's SecureStore: no libsodium there, and a key kept in the page's own
// storage would sit beside the values it seals, so sealing would hide nothing from
// whoever can read that storage. The values are kept as text in the plain store under
// "secure." names; reading keeps the sealed store's rules (an empty text is no value, a
// number parses whole or reads as the default), and a damaged line is the plain
// store's to drop, as on the desktop.
#include "engine/prefs/SecureStore.h"

#include <string>

#include "engine/prefs/PlainStore.h"

namespace engine {
namespace {

constexpr std::string_view kPrefix = "secure.";

}  // namespace

SecureStore::SecureStore(PlainStore& plain, base::Log& /*log*/) : plain_(plain) {}

SecureStore::~SecureStore() = default;

std::string SecureStore::SlotFor(std::string_view name) const {
    return std::string(kPrefix) + std::string(name);
}

std::uint64_t SecureStore::Generation() const {
    return plain_.Generation();
}

const std::optional<std::string>& SecureStore::Read(std::string_view name) const {
    if (opened_generation_ != plain_.Generation()) {
        opened_.clear();
        opened_generation_ = plain_.Generation();
    }
    auto it = opened_.find(name);
    if (it == opened_.end()) {
        const std::string slot = SlotFor(name);
        std::optional<std::string> text;
        if (plain_.HasKey(slot)) text = plain_.GetString(slot);
        it = opened_.emplace(std::string(name), std::move(text)).first;
    }
    return it->second;
}

void SecureStore::Seal(std::string_view name, std::string_view text) {
    if (const auto& current = Read(name); current && *current == text) return;
    plain_.SetString(SlotFor(name), text);
    opened_[std::string(name)] = std::string(text);
    opened_generation_ = plain_.Generation();
}

}  // namespace engine
