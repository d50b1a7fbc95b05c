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

    // The styled runs of the current text.
    const std::vector<TextRun>& runs() const;
    // The text as shown, without the tags that took effect.
    std::string displayedText() const;
    // Size the text needs, in canvas units, by the engine's TextMetrics.
    Vec2 PreferredSize() const;

  private:
    struct Parsed {
        std::string source;
        float size = -1.0f;
        Vec4 color{-1.0f};
        bool rich = false;
        std::vector<TextRun> runs;
    };
    mutable Parsed parsed_;
};

}  // namespace engine
