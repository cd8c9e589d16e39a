#pragma once
// Text: the game's font (a TrueType/OpenType file read with stb_truetype), measurement and layout.
// The app loads the font built with the game (fonts/deepline.ttf beside the binary) at start-up.
// Without a font, measurement and layout still work on a fixed estimate (0.55 em for ASCII, 1 em
// for other characters), so headless runs lay out the same whether or not the font was found.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vector.h"
#include "platform/render/draw_list.h"

namespace pf {

// Loads the font used by every text. On failure keeps the previous one and says why: a file that is
// not a font, or one whose tables do not lie inside it (a cut or damaged file), is refused.
bool LoadDefaultFont(const std::string& path, std::string& error);
// The same from bytes already read; `name` is the font's name in messages.
bool LoadDefaultFontBytes(std::vector<unsigned char> bytes, const std::string& name, std::string& error);
bool DefaultFontLoaded();
// Back to no font (the fixed estimate).
void UnloadDefaultFont();
// Whether the loaded font has a glyph for the character (false without a font).
bool FontHasGlyph(uint32_t codepoint);
// The built font file: fonts/deepline.ttf under `binaryDir`.
std::string BuiltFontPath(const std::string& binaryDir);

// Decodes the next UTF-8 code point at `pos` and moves past it; bad bytes read as U+FFFD.
uint32_t NextCodepoint(std::string_view utf8, size_t& pos);

// The line height for a font size in pixels.
float LineHeight(float fontSize);
// Width of the widest line and total height; with wrapWidth > 0 lines break at that width.
Vec2 MeasureText(std::string_view utf8, float fontSize, float wrapWidth = 0.0f);

// One placed character: its pen position on the baseline, in screen pixels (origin bottom-left).
struct PlacedGlyph {
    uint32_t codepoint = 0;
    Vec2 pen{0.0f};
};

// Places the text inside `rect` with the alignment, breaking lines at its width when `wrap` is
// set (at spaces when there are any, else between characters, as CJK text needs). Lines that do
// not fit in the height still come out (the renderer clips only when asked). Appends to `out`.
void LayoutText(std::string_view utf8, float fontSize, const Rect& rect, TextAlignH alignH, TextAlignV alignV,
                bool wrap, std::vector<PlacedGlyph>& out);

}  // namespace pf
