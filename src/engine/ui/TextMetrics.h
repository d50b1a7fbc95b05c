#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/RichText.h"

namespace engine {

// How wide text is, for layout that depends on it. The default is an estimate
// (Latin letters half an em, CJK and Hangul a full em); a renderer with real
// fonts installs its own width function.
class TextMetrics {
  public:
    using WidthFunction = std::function<float(std::string_view text, float size)>;

    void SetWidthFunction(WidthFunction width) { width_ = std::move(width); }
    void SetLineHeightFactor(float factor) { line_height_factor_ = factor; }

    // Width of one line of text (no line breaks) at a font size.
    float Width(std::string_view text, float size) const;
    float LineHeight(float size) const { return size * line_height_factor_; }
    // Width of the widest line and total height of styled runs.
    Vec2 Measure(const std::vector<TextRun>& runs, float line_spacing = 1.0f) const;
    // The same with lines broken where they would pass `width`: at spaces, and between
    // wide (CJK) characters. A word wider than `width` keeps its whole width, so a widest
    // line above `width` means a word does not fit.
    Vec2 MeasureWrapped(const std::vector<TextRun>& runs, float width, float line_spacing = 1.0f) const;

    static float EstimateWidth(std::string_view text, float size);

  private:
    WidthFunction width_;
    float line_height_factor_ = 1.2f;
};

}  // namespace engine
