/*
 * Keeps a label's text parsed into styled runs and measures them through the engine's TextMetrics
 * service. runs() is the centre: it rebuilds the cached `parsed_` when an input it compares has
 * changed, and the size and text queries go through it. With best fit it also tries font sizes
 * against the box, using the same Measured() that LaidOutSize() uses.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {
std::vector<TextRun> Scaled(std::vector<TextRun> runs, float factor) {
    for (TextRun& run : runs)
        run.size *= factor;
    return runs;
}
}  // namespace

Vec2 Text::BoxSize() const {
    const RectTransform* rect = rectTransform();
    if (!rect) return Vec2(0.0f);
    return {rect->rect().width, rect->rect().height};
}

Vec2 Text::Measured(const std::vector<TextRun>& runs) const {
    const TextMetrics& metrics = engine().Service<TextMetrics>();
    const Vec2 box = BoxSize();
    // Without a RectTransform the box is zero, so there is no width to wrap at.
    if (!wrap || box.x <= 0.0f) return metrics.Measure(runs, lineSpacing);
    return metrics.MeasureWrapped(runs, box.x, lineSpacing);
}

const std::vector<TextRun>& Text::runs() const {
    const auto size = static_cast<float>(fontSize);
    // With best fit off this is a constant, so resizing the element does not force a new parse.
    const Vec2 box = bestFit ? BoxSize() : Vec2(-1.0f);
    if (parsed_.source != text || parsed_.size != size || parsed_.color != color ||
        parsed_.rich != richText || parsed_.fit != bestFit || parsed_.box != box) {
        parsed_.source = text;
        parsed_.size = size;
        parsed_.color = color;
        parsed_.rich = richText;
        parsed_.fit = bestFit;
        parsed_.box = box;
        parsed_.runs.clear();
        if (richText) {
            parsed_.runs = ParseRichText(text, size, color);
        } else if (!text.empty()) {
            parsed_.runs.push_back({text, size, color});
        }
        parsed_.shown = fontSize;
        // A positive `fontSize` also keeps the divisions by `size` below from dividing by zero.
        if (bestFit && fontSize > 0 && box.x > 0.0f && box.y > 0.0f) {
            // The largest whole size at which the laid-out text stays inside the box; one
            // line always fits the height, since its ink is smaller than the line's height.
            const TextMetrics& metrics = engine().Service<TextMetrics>();
            // Lets the loop run at least once when `minFontSize` is above `fontSize`.
            const int smallest = std::min(minFontSize, fontSize);
            for (int s = fontSize; s >= smallest; --s) {
                parsed_.shown = s;
                // Scales a fresh copy of the full-size runs, so tagged sizes shrink in proportion:
                // trying 15 for 20 turns a run of 40 into 30. If nothing fits, `shown` ends at
                // `smallest`.
                const Vec2 need = Measured(Scaled(parsed_.runs, static_cast<float>(s) / size));
                const float one_line = metrics.LineHeight(static_cast<float>(s)) * lineSpacing;
                if (need.x <= box.x + 0.01f && need.y <= std::max(box.y, one_line) + 0.01f) break;
            }
            if (parsed_.shown != fontSize)
                parsed_.runs = Scaled(std::move(parsed_.runs), static_cast<float>(parsed_.shown) / size);
        }
    }
    return parsed_.runs;
}

int Text::shownFontSize() const {
    // Called to bring `parsed_.shown` up to date.
    runs();
    return parsed_.shown;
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

Vec2 Text::LaidOutSize() const {
    return Measured(runs());
}

}  // namespace engine
