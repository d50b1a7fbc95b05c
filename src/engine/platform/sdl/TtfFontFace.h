#pragma once

#include <memory>
#include <string>

#include "engine/platform/gl/FontFace.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class GlyphCache;

// A face of a font file read by SDL2_ttf. Needs TTF_Init.
class TtfFontFace : public FontFace {
  public:
    // Opens face `face_index` of the font file; none (and `error`) if it cannot.
    static std::unique_ptr<TtfFontFace> Open(const std::string& path, int face_index, std::string& error);
    ~TtfFontFace() override;
    TtfFontFace(const TtfFontFace&) = delete;
    TtfFontFace& operator=(const TtfFontFace&) = delete;

    FontLine Line(int px) override;
    float Advance(char32_t code_point, int px) override;
    float Kerning(char32_t left, char32_t right, int px) override;
    bool Provides(char32_t code_point) override;
    std::optional<GlyphInk> Ink(char32_t code_point, int px) override;

  private:
    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };
    // Pixel size of the face that advances and kerning are measured on.
    static constexpr int kMeasurePx = 512;
    TtfFontFace(TTF_Font* font, TTF_Font* measures);
    void UseSize(int px);

    std::unique_ptr<TTF_Font, FontCloser> font_;
    std::unique_ptr<TTF_Font, FontCloser> measures_;
    int font_px_ = 0;
};

// A glyph cache over face `face_index` of a font file read by SDL2_ttf; none (and
// `error`) if the file cannot be opened. Needs TTF_Init.
std::unique_ptr<GlyphCache> OpenTtfGlyphs(const std::string& path, int face_index, std::string& error);

}  // namespace engine
