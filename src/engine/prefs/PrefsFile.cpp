/*
 * Turns a map of typed preference values into checksummed lines of text and reads such text back.
 * Encoding escapes the key and a text value, joins the first three fields of a line and hashes
 * them for the fourth. Decoding runs the other way: it cuts the text into lines, checks the
 * checksum over the still escaped bytes, and only then unescapes and parses. A line that fails is
 * counted and skipped. Both directions must change together, or lines already stored stop
 * decoding.
 */
#include "engine/prefs/PrefsFile.h"

#include <array>
#include <charconv>
#include <optional>
#include <type_traits>
#include <vector>

#include "base/float_chars.h"
#include "base/numbers.h"

namespace engine {
namespace {

// Compared as a whole line. With another number here, existing files read as having no header and
// their old header counts as one damaged line, though their entries still decode.
constexpr std::string_view kHeader = "ninefold-prefs 1";

// Works each byte value through eight bit steps, lowest bit first, which is why the polynomial
// stands in its reversed form. Index 128 shifts down to 1 in seven steps, and the eighth gives
// 0xEDB88320 itself.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr auto kCrcTable = MakeCrcTable();

// The common CRC-32 of zip and PNG: the text 123456789 gives 0xCBF43926. Empty text gives 0, as
// the start value and the final inversion cancel out.
std::uint32_t Crc32(std::string_view data) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (unsigned char byte : data)
        crc = kCrcTable[(crc ^ byte) & 0xFFU] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFU;
}

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendEscaped(std::string& out, std::string_view text) {
    for (char ch : text) {
        auto byte = static_cast<unsigned char>(ch);
        switch (ch) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                // Tested on the unsigned byte, because a signed char from 0x80 up is negative and
                // would pass for a control byte. UTF-8 text thus goes through unchanged, while
                // 0x1F becomes \x1f.
                if (byte < 0x20 || byte == 0x7F) {
                    out += "\\x";
                    out += kHexDigits[byte >> 4];
                    out += kHexDigits[byte & 0xFU];
                } else {
                    out += ch;
                }
        }
    }
}

// Undoes AppendEscaped. An escape it does not know, or one cut short, fails the whole text instead
// of being copied as it stands.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A lone backslash at the end has nothing to escape.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 'x': {
                // Here i stands on the x, so i + 2 must still be an index: \x1f has size 4 and
                // passes with 3, \x1 has size 3 and fails.
                if (i + 2 >= text.size()) return std::nullopt;
                int hi = base::HexDigitValue(text[i + 1]);
                int lo = base::HexDigitValue(text[i + 2]);
                if (hi < 0 || lo < 0) return std::nullopt;
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return out;
}

// The number must fill the whole field: 12a stops at the a and is refused, and 2147483648 is out
// of range for an int32.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    std::from_chars_result result{};
    if constexpr (std::is_same_v<Number, float>)
        result = base::FloatFromChars(text.data(), text.data() + text.size(), value);
    else
        result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

template <class Number>
std::string FormatNumber(Number value) {
    std::array<char, 64> buffer{};
    std::to_chars_result result{};
    if constexpr (std::is_same_v<Number, float>)
        result = base::FloatToChars(buffer.data(), buffer.data() + buffer.size(), value);
    else
        result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // 64 characters hold any int32 or float
    return std::string(buffer.data(), result.ptr);
}

// Fills from the right and keeps leading zeros, since DecodeLine insists on eight digits: 0x2A
// becomes 0000002a.
std::string FormatCrc(std::uint32_t crc) {
    std::string out(8, '0');
    for (int i = 7; i >= 0; --i, crc >>= 4)
        out[static_cast<std::size_t>(i)] = kHexDigits[crc & 0xFU];
    return out;
}

// Keeps empty fields, so an entry with empty text still has four. The views point into the line
// and live no longer than its text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// One entry line; nullopt when any part of it does not decode.
std::optional<std::pair<std::string, PrefsValue>> DecodeLine(std::string_view line) {
    auto fields = SplitTabs(line);
    // Tabs inside a key or text are escaped, so a whole entry has exactly three real ones.
    if (fields.size() != 4 || fields[3].size() != 8) return std::nullopt;
    // Everything before the last tab, which is the same run of bytes that EncodePrefs hashed.
    std::string_view body = line.substr(0, line.size() - fields[3].size() - 1);
    std::uint32_t stored = 0;
    for (char ch : fields[3]) {
        int digit = base::HexDigitValue(ch);
        if (digit < 0) return std::nullopt;
        // Each digit moves the sum up four bits, so the eight digits checked above fill 32 bits
        // without overflow.
        stored = stored * 16 + static_cast<std::uint32_t>(digit);
    }
    if (stored != Crc32(body)) return std::nullopt;
    auto key = Unescape(fields[1]);
    if (!key) return std::nullopt;
    if (fields[0] == "i") {
        auto value = ParseNumber<std::int32_t>(fields[2]);
        if (!value) return std::nullopt;
        return std::pair{std::move(*key), PrefsValue(*value)};
    }
    if (fields[0] == "f") {
        auto value = ParseNumber<float>(fields[2]);
        if (!value) return std::nullopt;
        return std::pair{std::move(*key), PrefsValue(*value)};
    }
    if (fields[0] == "s") {
        auto value = Unescape(fields[2]);
        if (!value) return std::nullopt;
        return std::pair{std::move(*key), PrefsValue(std::move(*value))};
    }
    // The checksum holds but the type letter is unknown, so the line counts as damaged.
    return std::nullopt;
}

}  // namespace

// The map is sorted by key, so equal entries give the same text whatever order they were set in.
std::string EncodePrefs(const PrefsEntries& entries) {
    std::string out;
    out.append(kHeader).append("\n");
    std::string line;
    for (const auto& [key, value] : entries) {
        line.clear();
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            line.append("i\t");
            AppendEscaped(line, key);
            line.append("\t").append(FormatNumber(*number));
        } else if (const auto* real = std::get_if<float>(&value)) {
            line.append("f\t");
            AppendEscaped(line, key);
            line.append("\t").append(FormatNumber(*real));
        } else {
            line.append("s\t");
            AppendEscaped(line, key);
            line.append("\t");
            AppendEscaped(line, std::get<std::string>(value));
        }
        // The checksum covers the line as built so far, without the tab that follows it.
        out.append(line).append("\t").append(FormatCrc(Crc32(line))).append("\n");
    }
    return out;
}

DecodedPrefs DecodePrefs(std::string_view text) {
    DecodedPrefs decoded;
    bool first = true;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its line feed; taking all the text then ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A file saved by an editor with CR LF line ends: a CR inside an entry is always
        // escaped, so a CR at the end of a line is only the line end.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (first) {
            first = false;
            if (line == kHeader) {
                decoded.has_header = true;
                continue;
            }
            // No header: the file was damaged at its start; entries below may still be good.
        }
        if (line.empty()) continue;
        auto entry = DecodeLine(line);
        if (!entry) {
            // A header line further down, for example after a damaged first line, holds no entry
            // and is not counted as a loss.
            if (line != kHeader) ++decoded.damaged_lines;
            continue;
        }
        // When a key occurs twice, the later line wins.
        decoded.entries.insert_or_assign(std::move(entry->first), std::move(entry->second));
    }
    return decoded;
}

}  // namespace engine
