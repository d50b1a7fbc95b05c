#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/gl/FontFace.h"

namespace engine {

class GlyphCache;

// A face of a font file read by stb_truetype (TrueType and CFF outlines, one face of a
// collection). The whole file is kept in memory.
class StbFontFace : public FontFace {
  public:
    // Reads face `face_index` of the font file; none (and `error`) if it cannot.
    static std::unique_ptr<StbFontFace> Open(const std::string& path, int face_index, std::string& error);
    ~StbFontFace() override;
    StbFontFace(const StbFontFace&) = delete;
    StbFontFace& operator=(const StbFontFace&) = delete;

    FontLine Line(int px) override;
    float Advance(char32_t code_point, int px) override;
    float Kerning(char32_t left, char32_t right, int px) override;
    bool Provides(char32_t code_point) override;
    std::optional<GlyphInk> Ink(char32_t code_point, int px) override;

  private:
    struct Info;
    StbFontFace();
    float Scale(int px) const;

    std::vector<unsigned char> data_;
    std::unique_ptr<Info> info_;
};

// A glyph cache over face `face_index` of a font file read by stb_truetype; none (and
// `error`) if the file cannot be read.
std::unique_ptr<GlyphCache> OpenStbGlyphs(const std::string& path, int face_index, std::string& error);

}  // namespace engine
