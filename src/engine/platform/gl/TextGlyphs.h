#pragma once

namespace engine {

class Engine;
class GlyphCache;
class Renderer;

// Texts are drawn with `glyphs` and measured with their real advances (the engine's
// TextMetrics); none: no text is drawn and the engine's estimate measures again.
void UseGlyphs(Engine& engine, Renderer& renderer, GlyphCache* glyphs);

}  // namespace engine
