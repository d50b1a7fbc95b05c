/*
 * Measures styled runs as lines, either at their own line breaks or wrapped to a width. Both
 * measuring methods add up widths from Width(), which uses the installed function or else the
 * estimate, and take each line's height from the largest font size on it. The wrapped form works
 * in two steps: it first cuts the runs into pieces that must stay whole, then fills lines with
 * them.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {
// Decides two things at once: such a character counts as a full em in EstimateWidth, and
// MeasureWrapped may break a line on either side of it.
bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}
}  // namespace

// Adds up widths in ems and scales once at the end: two Latin letters, a space and one wide
// character give 0.55 + 0.55 + 0.3 + 1 = 2.4 ems, or 48 at size 20. Control characters add
// nothing.
float TextMetrics::EstimateWidth(std::string_view text, float size) {
    float ems = 0.0f;
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        // The loop ends only if Utf8Next moves `pos` forward even when it returns false.
        if (!Utf8Next(text, &pos, &cp)) continue;
        if (cp < 0x20) continue;
        ems += IsWide(cp) ? 1.0f : (cp == ' ' ? 0.3f : 0.55f);
    }
    return ems * size;
}

float TextMetrics::Width(std::string_view text, float size) const {
    return width_ ? width_(text, size) : EstimateWidth(text, size);
}

Vec2 TextMetrics::Measure(const std::vector<TextRun>& runs, float line_spacing) const {
    float widest = 0.0f;
    float height = 0.0f;
    float line_width = 0.0f;
    float line_size = 0.0f;
    bool line_open = false;
    const auto end_line = [&] {
        widest = std::max(widest, line_width);
        height += LineHeight(line_size) * line_spacing;
        line_width = 0.0f;
        line_size = 0.0f;
        line_open = false;
    };
    for (const TextRun& run : runs) {
        std::string_view rest = run.text;
        while (true) {
            const size_t br = rest.find('\n');
            const std::string_view piece = rest.substr(0, br);
            line_width += Width(piece, run.size);
            line_size = std::max(line_size, run.size);
            // Set even for an empty piece, so text ending in a line break counts one more, empty
            // line. With no runs at all the result is zero in both directions.
            line_open = true;
            if (br == std::string_view::npos) break;
            end_line();
            line_size = run.size;  // an empty next line still has this run's height
            rest.remove_prefix(br + 1);
        }
    }
    if (line_open) end_line();
    return {widest, height};
}

Vec2 TextMetrics::MeasureWrapped(const std::vector<TextRun>& runs, float width, float line_spacing) const {
    // Pieces that a line may not break inside: a word (with the size of its run), a
    // space, one wide character, or a line break.
    struct Piece {
        std::string_view text;
        float size;
        enum Kind { Word, Space, Break } kind;
    };
    std::vector<Piece> pieces;
    for (const TextRun& run : runs) {
        const std::string_view text = run.text;
        size_t pos = 0;
        size_t word = std::string_view::npos;
        // `word` is the byte where the current word began, or npos between words. A piece has one
        // font size, so a word still open when its run ends is closed there.
        const auto end_word = [&](size_t at) {
            if (word != std::string_view::npos)
                pieces.push_back({text.substr(word, at - word), run.size, Piece::Word});
            word = std::string_view::npos;
        };
        while (pos < text.size()) {
            const size_t start = pos;
            char32_t cp = 0;
            if (!Utf8Next(text, &pos, &cp)) continue;
            if (cp == '\n') {
                end_word(start);
                pieces.push_back({{}, run.size, Piece::Break});
            } else if (cp == ' ') {
                end_word(start);
                pieces.push_back({text.substr(start, pos - start), run.size, Piece::Space});
            } else if (IsWide(cp)) {
                end_word(start);
                pieces.push_back({text.substr(start, pos - start), run.size, Piece::Word});
            } else if (word == std::string_view::npos) {
                word = start;
            }
        }
        end_word(text.size());
    }

    float widest = 0.0f;
    float height = 0.0f;
    float line = 0.0f;    // width of the line so far, without trailing spaces
    float spaces = 0.0f;  // trailing spaces not yet followed by a word
    float line_size = 0.0f;
    bool open = false;
    const auto end_line = [&] {
        widest = std::max(widest, line);
        height += LineHeight(line_size) * line_spacing;
        line = spaces = line_size = 0.0f;
        open = false;
    };
    for (const Piece& p : pieces) {
        if (p.kind == Piece::Break) {
            // An open line already has its size; this covers a break with nothing placed before
            // it, which still needs a height.
            if (!open) line_size = std::max(line_size, p.size);
            end_line();
            line_size = p.size;  // an empty next line still has this run's height
            open = true;
            continue;
        }
        const float w = Width(p.text, p.size);
        if (p.kind == Piece::Space) {
            if (line > 0.0f) spaces += w;  // spaces where a line wraps are not drawn
            continue;
        }
        // Pending spaces count only if the word stays on this line. At width 100, a word of 60, a
        // space of 6 and a word of 40 make 106, so the line ends at 60 and the next starts with
        // 40. An empty line is never ended here, so an overlong word gets no blank line before it.
        if (line > 0.0f && line + spaces + w > width + 0.01f) end_line();
        line += (line > 0.0f ? spaces : 0.0f) + w;
        spaces = 0.0f;
        line_size = std::max(line_size, p.size);
        open = true;
    }
    if (open) end_line();
    return {widest, height};
}

}  // namespace engine
