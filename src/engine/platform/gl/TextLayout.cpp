/*
 * Turns styled runs into glyphs placed on baselines. LayoutText flattens the runs into measured
 * characters, cuts them into lines, stacks the lines from the top of the block downward, and
 * finally asks the source for each glyph's box. Advances are measured at the rounded pixel size
 * and scaled back to element units, so line breaking and pen positions share the same numbers. The
 * y axis points up: a line further down has a smaller y.
 */
#include "engine/platform/gl/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// One character to lay out; `run` leads back to its run for colour and size.
struct Char {
    char32_t cp = 0;
    size_t run = 0;
    int px = 14;
    float scale = 1.0f;    // units per font pixel
    float advance = 0.0f;  // units
    float kern = 0.0f;     // units, against the character before on the same line
};

struct Line {
    size_t begin = 0;
    size_t end = 0;  // one past the last character drawn
    float width = 0.0f;
    float size = 0.0f;  // largest run size on the line
};

// Blocks of East Asian characters, between which a line may break without a space.
bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

bool IsSpace(char32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

// Kerning of a line's first character is against the line before, so it is left out.
float Width(const std::vector<Char>& chars, size_t begin, size_t end) {
    float w = 0.0f;
    for (size_t i = begin; i < end; ++i)
        w += chars[i].advance + (i > begin ? chars[i].kern : 0.0f);
    return w;
}

}  // namespace

// 30 pixels become 32 (steps of 4) and 50 become 48 (steps of 8). Results stay within 4 to 192.
int GlyphPixelSize(float size, float pixels_per_unit) {
    float px = size * pixels_per_unit;
    // Written as a negation so that NaN is caught as well as zero and negative sizes.
    if (!(px > 0.0f)) px = 1.0f;
    px = std::clamp(px, 4.0f, 192.0f);
    if (px <= 24.0f) return static_cast<int>(std::lround(px));
    const float step = px <= 48.0f ? 4.0f : 8.0f;
    return static_cast<int>(std::lround(px / step) * step);
}

std::vector<LaidGlyph> LayoutText(const std::vector<TextRun>& runs, const Rect& rect,
                                  const TextLayoutSettings& settings, GlyphSource& glyphs) {
    // Characters with their sizes; line breaks become separate hard breaks.
    std::vector<Char> chars;
    std::vector<size_t> hard_breaks;  // index of the first character after each '\n'
    std::vector<float> break_sizes;   // size of the run the break was in
    for (size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        const int px = GlyphPixelSize(run.size, settings.pixels_per_unit);
        // Undoes the rounding: size 14 at 1.7 pixels per unit is 23.8, drawn at 24, so one font
        // pixel spans 14 / 24 units and the text keeps its size.
        const float scale = run.size / static_cast<float>(px);
        size_t pos = 0;
        while (pos < run.text.size()) {
            char32_t cp = 0;
            // Relies on Utf8Next moving `pos` even when it yields no character; otherwise this
            // loop would not end.
            if (!Utf8Next(run.text, &pos, &cp)) continue;
            if (cp == '\n') {
                // The break itself is not stored as a character, so the next index is where the
                // new line begins.
                hard_breaks.push_back(chars.size());
                break_sizes.push_back(run.size);
                continue;
            }
            // Drops the carriage return too, so "\r\n" counts as one break.
            if (cp < 0x20 && cp != '\t') continue;
            if (cp == '\t') cp = ' ';
            Char c{cp, r, px, scale, glyphs.Advance(cp, px) * scale, 0.0f};
            // Kerning values hold for one pixel size, so a change of size gets none; neither does
            // the first character after a break. Neighbouring runs of equal pixel size do kern.
            if (!chars.empty() && chars.back().px == px &&
                (hard_breaks.empty() || hard_breaks.back() != chars.size()))
                c.kern = glyphs.Kerning(chars.back().cp, cp, px) * scale;
            chars.push_back(c);
        }
    }

    // Lines: split at hard breaks, then wrap each piece.
    std::vector<Line> lines;
    const auto line_size = [&](size_t begin, size_t end, float fallback) {
        float size = 0.0f;
        for (size_t i = begin; i < end; ++i)
            size = std::max(size, runs[chars[i].run].size);
        return size > 0.0f ? size : fallback;
    };
    const bool wrap = settings.wrap && rect.width > 0.0f;
    size_t piece_begin = 0;
    // There is one piece more than there are breaks, hence <=. The text "a\n" gives two lines, the
    // second empty.
    for (size_t b = 0; b <= hard_breaks.size(); ++b) {
        const size_t piece_end = b < hard_breaks.size() ? hard_breaks[b] : chars.size();
        // An empty piece still takes a line of the size of the run it was in.
        const float fallback = b < break_sizes.size() ? break_sizes[b]
                               : !break_sizes.empty() ? break_sizes.back()
                               : runs.empty()         ? 0.0f
                                                      : runs.back().size;
        size_t begin = piece_begin;
        if (begin == piece_end) lines.push_back({begin, begin, 0.0f, fallback});
        while (begin < piece_end) {
            size_t end = begin;
            float width = 0.0f;
            size_t last_break = begin;  // a break opportunity before index last_break
            while (end < piece_end) {
                const float next = width + chars[end].advance + (end > begin ? chars[end].kern : 0.0f);
                // `end > begin` puts at least one character on each line, so the loop advances
                // even in a very narrow rectangle. The 0.01 absorbs rounding, so text measured to
                // fit exactly does not wrap.
                if (wrap && next > rect.width + 0.01f && end > begin) break;
                width = next;
                ++end;
                if (end < piece_end &&
                    (IsSpace(chars[end].cp) || IsWide(chars[end].cp) || IsWide(chars[end - 1].cp)))
                    last_break = end;
            }
            // Goes back to the last opportunity unless the overflow fell on a space, where the
            // word is already whole. With advances of 10 and a width of 35, "ab cd" overflows at
            // 'd' or sooner: 'c' would reach 40, so the line ends after "ab" and "cd" starts the
            // next. With no opportunity the word is split here.
            if (end < piece_end && last_break > begin && !IsSpace(chars[end].cp)) end = last_break;
            size_t drawn_end = end;
            // Trailing spaces are trimmed only where more of the piece follows; at its end they
            // stay and count toward the width used for alignment.
            while (drawn_end > begin && IsSpace(chars[drawn_end - 1].cp) && end < piece_end)
                --drawn_end;
            lines.push_back(
                {begin, drawn_end, Width(chars, begin, drawn_end), line_size(begin, drawn_end, fallback)});
            begin = end;
            while (begin < piece_end && IsSpace(chars[begin].cp))
                ++begin;  // spaces where a line wrapped are not drawn
        }
        piece_begin = piece_end;
    }

    // Vertical placement of the whole block.
    const auto line_height = [&](const Line& l) {
        return l.size * settings.line_height_factor * settings.line_spacing;
    };
    float block = 0.0f;
    for (const Line& l : lines)
        block += line_height(l);
    // Upper anchors start at the rectangle's top edge. In the middle case a block too tall spills
    // equally above and below; in the bottom case it spills upward.
    float top = rect.y + rect.height;
    switch (AnchorRow(settings.alignment)) {
        case 1:
            top = rect.y + rect.height * 0.5f + block * 0.5f;
            break;
        case 2:
            top = rect.y + block;
            break;
        default:
            break;
    }

    std::vector<LaidGlyph> out;
    for (const Line& l : lines) {
        const float h = line_height(l);
        // The font's ascent and descent sit centred in the line's height.
        float ascent = l.size * 0.8f;
        float descent = l.size * 0.2f;
        if (l.begin < l.end) {
            const int px = GlyphPixelSize(l.size, settings.pixels_per_unit);
            const FontLine m = glyphs.Line(px);
            // Metrics that add up to nothing leave the 0.8 and 0.2 shares in place.
            if (m.ascent + m.descent > 0.0f) {
                ascent = l.size * m.ascent / static_cast<float>(px);
                descent = l.size * m.descent / static_cast<float>(px);
            }
        }
        // Size 10 with line height 12, ascent 8 and descent 2 leaves 2 spare units, 1 of them
        // above, so the baseline lies 9 below the top. Runs of different sizes on a line share it.
        const float baseline = top - (h - ascent - descent) * 0.5f - ascent;
        float x = rect.x;
        switch (AnchorColumn(settings.alignment)) {
            case 1:
                x = rect.x + (rect.width - l.width) * 0.5f;
                break;
            case 2:
                x = rect.x + rect.width - l.width;
                break;
            default:
                break;
        }
        for (size_t i = l.begin; i < l.end; ++i) {
            const Char& c = chars[i];
            // Skips the first character's kerning just as Width does, or aligned lines would end
            // off their edge.
            if (i > l.begin) x += c.kern;
            if (!IsSpace(c.cp)) {
                LaidGlyph g;
                g.box = glyphs.Glyph(c.cp, c.px);
                g.pen = {x, baseline};
                g.units_per_pixel = c.scale;
                g.color = runs[c.run].color;
                // A negative page means there is nothing to draw, but the pen still moves on by
                // the advance below.
                if (g.box.page >= 0) out.push_back(g);
            }
            x += c.advance;
        }
        top -= h;
    }
    return out;
}

}  // namespace engine
