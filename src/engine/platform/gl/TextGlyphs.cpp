/*
 * Switches drawing and measuring to the same glyph source together, so that measured widths agree
 * with the drawn text.
 */
#include "engine/platform/gl/TextGlyphs.h"

#include "engine/core/engine.h"
#include "engine/platform/gl/GlyphCache.h"
#include "engine/platform/gl/Renderer.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

void UseGlyphs(Engine& engine, Renderer& renderer, GlyphCache* glyphs) {
    renderer.SetGlyphs(glyphs);
    if (glyphs) {
        auto& metrics = engine.Service<TextMetrics>();
        // The function keeps the raw pointer, so call UseGlyphs with null before the cache is
        // destroyed.
        metrics.SetWidthFunction(
            [glyphs](std::string_view text, float size) { return glyphs->Width(text, size); });
        metrics.SetLineHeightFactor(glyphs->LineHeightFactor());
    } else if (auto* metrics = engine.FindService<TextMetrics>()) {
        metrics->SetWidthFunction(nullptr);
        // The same factor as TextLayoutSettings' default.
        metrics->SetLineHeightFactor(1.2f);
    }
}

}  // namespace engine
