/*
 * Decodes UTF-8 strictly into code points and classifies code points by fixed ranges. The decoder
 * gives up at the first bad sequence and returns no partial result, while empty input gives an
 * empty string. The range tests are independent of it and take one code point each.
 */
#include "support/Utf8.h"

namespace test_support {

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t value = 0;
        // Lowest value that needs this length; C0 80 decodes to 0, below 0x80, and is refused as
        // overlong.
        char32_t smallest = 0;
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
            smallest = 0x10000;
        } else {
            // Reached by a stray continuation byte (80 to BF) or a lead of F8 and up.
            return std::nullopt;
        }
        if (i + length > text.size()) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            value = (value << 6) | (next & 0x3F);
        }
        if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
        out.push_back(value);
        i += length;
    }
    return out;
}

bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

bool IsKana(char32_t c) {
    return c >= 0x3040 && c <= 0x30FF;
}

bool IsHan(char32_t c) {
    return c >= 0x4E00 && c <= 0x9FFF;
}

// The second range also holds full-width letters and digits, so U+FF21 counts as well.
bool IsFullWidthPunctuation(char32_t c) {
    return (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF);
}

}  // namespace test_support
