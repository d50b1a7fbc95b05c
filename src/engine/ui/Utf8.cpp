/*
 * Decodes, encodes and trims UTF-8 text. Utf8Next does the validity checks and Utf8Sanitize relies
 * on it to filter a string. The length, prefix and pop functions only tell continuation bytes
 * (10xxxxxx) from the rest, which is why they need valid input.
 */
#include "engine/ui/Utf8.h"

namespace engine {

bool Utf8Next(std::string_view text, size_t* pos, char32_t* code_point) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const size_t start = *pos;
    const unsigned char lead = byte(start);
    *pos = start + 1;
    if (lead < 0x80) {
        *code_point = lead;
        return true;
    }
    size_t extra = 0;
    char32_t value = 0;
    // The smallest value that needs this many bytes; C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    char32_t lowest = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
        lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
        lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
        lowest = 0x10000;
    } else {
        return false;
    }
    // `start + extra` is the index of the last byte needed.
    if (start + extra >= text.size()) return false;  // cut short
    for (size_t i = 1; i <= extra; ++i) {
        const unsigned char next = byte(start + i);
        if ((next & 0xC0) != 0x80) return false;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // On failure `*pos` is still one past the lead byte, so the next call can pick up a valid
    // character that follows a broken one.
    if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    *pos = start + 1 + extra;
    *code_point = value;
    return true;
}

// The code point is not checked here; the caller must pass one that UTF-8 can hold.
void Utf8Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf8Sanitize(std::string_view text, bool drop_controls) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        char32_t cp = 0;
        if (!Utf8Next(text, &pos, &cp)) continue;
        if (drop_controls && (cp < 0x20 || (cp >= 0x7F && cp < 0xA0))) continue;
        // The source bytes can be copied as they are, since the decoder accepts only the shortest
        // form.
        out.append(text.substr(start, pos - start));
    }
    return out;
}

size_t Utf8Length(std::string_view text) {
    size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

std::string_view Utf8Prefix(std::string_view text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Tested only at the start of a code point, so the cut never splits one; a count beyond
        // the length returns the whole text.
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

void Utf8PopBack(std::string& text) {
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80) return;  // reached the lead byte
    }
}

}  // namespace engine
