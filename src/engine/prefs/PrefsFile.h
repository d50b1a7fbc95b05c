#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One stored value of the plain preference store.
using PrefsValue = std::variant<std::int32_t, float, std::string>;
using PrefsEntries = std::map<std::string, PrefsValue, std::less<>>;

// The text form of the prefs file. After the header line "ninefold-prefs 1" comes
// one entry per line:
//
//     <type> TAB <key> TAB <value> TAB <crc32 of the first three fields, 8 hex digits>
//
// with type `i` (32-bit integer, decimal), `f` (float, shortest decimal form that
// reads back to the same float) or `s` (text). Key and text escape backslash, tab,
// CR, LF and other control bytes (`\\`, `\t`, `\r`, `\n`, `\xHH`), so every entry stays
// on its own line and a damaged line costs only its own entry. Lines may also end in
// CR LF when read.
struct DecodedPrefs {
    PrefsEntries entries;
    bool has_header = false;
    int damaged_lines = 0;  // lines that did not decode; their entries are lost
};

std::string EncodePrefs(const PrefsEntries& entries);
DecodedPrefs DecodePrefs(std::string_view text);

}  // namespace engine
