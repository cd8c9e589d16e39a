#pragma once
// The loaded font, shared by text layout and the glyph atlas (not for game code).
#include <cstdint>
#include <vector>

struct stbtt_fontinfo;

namespace pf {

struct FontFace {
    std::vector<unsigned char> bytes;
    const stbtt_fontinfo* info = nullptr;
    // Vertical metrics per pixel of font size (em), from the font's tables.
    float ascent = 0.8f;
    float descent = -0.2f;
    float lineGap = 0.2f;
    int glyphCount = 0;
    // A counter bumped whenever a different font is loaded, so caches can start over.
    uint32_t generation = 0;
};

// The default font, or none when no font file was loaded.
const FontFace* DefaultFace();
// The advance of a character in em (without a font: the fixed estimate).
float AdvanceEm(uint32_t codepoint);
// The glyph of a character; 0 (the missing glyph) when the character map names a glyph the
// font does not have.
int GlyphOf(const FontFace& face, uint32_t codepoint);
// Font units to em for the loaded face.
float EmScale(const FontFace& face);

}  // namespace pf
