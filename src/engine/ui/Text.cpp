/*
 * Parses a label's text into styled runs and caches them; the displayed text and the preferred
 * size are both built from those runs. The inputs are plain public fields, so each call compares
 * them with the cached copies to notice a change.
 */
#include "engine/ui/Text.h"

#include "engine/core/engine.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

const std::vector<TextRun>& Text::runs() const {
    const auto size = static_cast<float>(fontSize);
    if (parsed_.source != text || parsed_.size != size || parsed_.color != color ||
        parsed_.rich != richText) {
        parsed_.source = text;
        parsed_.size = size;
        parsed_.color = color;
        parsed_.rich = richText;
        parsed_.runs.clear();
        if (richText) {
            parsed_.runs = ParseRichText(text, size, color);
        } else if (!text.empty()) {
            parsed_.runs.push_back({text, size, color});
        }
    }
    // This refers to the cache itself, so the contents change when a later call parses again.
    return parsed_.runs;
}

std::string Text::displayedText() const {
    std::string out;
    for (const TextRun& run : runs())
        out += run.text;
    return out;
}

Vec2 Text::PreferredSize() const {
    return engine().Service<TextMetrics>().Measure(runs(), lineSpacing);
}

}  // namespace engine
