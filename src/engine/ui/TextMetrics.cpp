/*
 * Measures styled runs line by line: a line is as wide as its pieces together and as high as its
 * largest font size asks. Piece widths come from the installed function or, without one, from a
 * per-character estimate.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {
bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}
}  // namespace

float TextMetrics::EstimateWidth(std::string_view text, float size) {
    float ems = 0.0f;
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        // The position moves on even after a failed decode, so bad bytes add no width and cannot
        // stall the loop.
        if (!Utf8Next(text, &pos, &cp)) continue;
        if (cp < 0x20) continue;
        // "A b" at size 20 is 0.55 + 0.3 + 0.55 = 1.4 ems, so 28 wide.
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
    // The line state outlives a run, because one line may span several runs and one run may hold
    // several lines.
    for (const TextRun& run : runs) {
        std::string_view rest = run.text;
        while (true) {
            const size_t br = rest.find('\n');
            const std::string_view piece = rest.substr(0, br);
            line_width += Width(piece, run.size);
            line_size = std::max(line_size, run.size);
            line_open = true;
            if (br == std::string_view::npos) break;
            end_line();
            line_size = run.size;  // an empty next line still has this run's height
            rest.remove_prefix(br + 1);
        }
    }
    // Counts the last line, which no break ended; with no runs at all the size stays zero.
    if (line_open) end_line();
    return {widest, height};
}

}  // namespace engine
