// The SecureStore's typed reads and writes, over the text its Read and Seal keep (sealed on
// the desktop, in clear in the browser build).
#include <charconv>
#include <optional>
#include <string>

#include "engine/prefs/SecureStore.h"

namespace engine {
namespace {

template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    Number value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class Number>
std::string Decimal(Number value) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;  // 24 characters hold any 64-bit integer
    return std::string(buffer, end);
}

}  // namespace

template <class Number>
Number SecureStore::GetNumber(std::string_view name, Number default_value) const {
    const auto& text = Read(name);
    if (!text) return default_value;
    return ParseWhole<Number>(*text).value_or(default_value);
}

std::int32_t SecureStore::GetInt(std::string_view name, std::int32_t default_value) const {
    return GetNumber(name, default_value);
}

std::int64_t SecureStore::GetLong(std::string_view name, std::int64_t default_value) const {
    return GetNumber(name, default_value);
}

std::string SecureStore::GetString(std::string_view name, std::string_view default_value) const {
    // An empty value counts as no value: a name stored empty reads back as the default.
    const auto& text = Read(name);
    return text && !text->empty() ? *text : std::string(default_value);
}

void SecureStore::SetInt(std::string_view name, std::int32_t value) {
    Seal(name, Decimal(value));
}
void SecureStore::SetLong(std::string_view name, std::int64_t value) {
    Seal(name, Decimal(value));
}
void SecureStore::SetString(std::string_view name, std::string_view value) {
    Seal(name, value);
}

}  // namespace engine
