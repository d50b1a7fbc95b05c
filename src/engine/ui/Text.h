#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text label. With `richText`, <size> and <color> tags style parts of it; the
// graphic's colour and `fontSize` are the style outside any tag.
class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool outline = false;
    Vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.5f};
    // Lines wider than the box break at spaces and between CJK characters; off, the
    // text keeps to its own lines however wide they are.
    bool wrap = true;
    // The text shrinks, down to `minFontSize`, until it fits its box with no word broken
    // (a single line fits any height).
    bool bestFit = false;
    int minFontSize = 10;

    // The styled runs of the current text, at the size it is shown at.
    const std::vector<TextRun>& runs() const;
    // The text as shown, without the tags that took effect.
    std::string displayedText() const;
    // Size the text needs, in canvas units, by the engine's TextMetrics.
    Vec2 PreferredSize() const;
    // `fontSize`, or with `bestFit` the largest size from there down to `minFontSize` at
    // which the text fits its box.
    int shownFontSize() const;
    // Widest line and height of the text as laid out in its box (wrapped as `wrap` says);
    // a width above the box's means a word sticks out.
    Vec2 LaidOutSize() const;

  private:
    struct Parsed {
        std::string source;
        float size = -1.0f;
        Vec4 color{-1.0f};
        bool rich = false;
        bool fit = false;
        Vec2 box{-1.0f};
        int shown = 0;
        std::vector<TextRun> runs;
    };
    Vec2 BoxSize() const;
    Vec2 Measured(const std::vector<TextRun>& runs) const;
    mutable Parsed parsed_;
};

}  // namespace engine
