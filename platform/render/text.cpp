/*
 * Holds the one default font, measures text with it and places its glyphs. LoadDefaultFont reads a
 * file and hands the bytes to LoadDefaultFontBytes, which swaps in the new font only after it has
 * parsed. MeasureText and LayoutText share one path: Decode turns UTF-8 into code points,
 * BreakLines cuts them into lines, and AdvanceEm supplies the widths. With no font loaded, fixed
 * estimates stand in, so layout still gives positions.
 */
#include "platform/render/text.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/base/file_text.h"
#include "platform/render/font_check.h"
#include "platform/render/font_face.h"
#include "platform/render/stb_truetype_impl.h"

namespace pf {

namespace {

// Stays at one heap address for its whole life, because face.info points at the info beside it,
// and info points into face.bytes.
struct LoadedFont {
    FontFace face;
    stbtt_fontinfo info{};
    std::unordered_map<uint32_t, float> advances;  // em, by code point
};

std::unique_ptr<LoadedFont>& Current() {
    static std::unique_ptr<LoadedFont> font;
    return font;
}

// Kept outside the font, so unloading and loading again still gives the new face a higher number
// than the last.
uint32_t& Generation() {
    static uint32_t generation = 0;
    return generation;
}

bool IsSpace(uint32_t c) { return c == ' ' || c == '\t'; }

// Characters between which a line may break without a space (CJK ideographs, kana, full-width forms).
bool BreaksAnywhere(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x3000 && c <= 0x303F);
}

}  // namespace

const FontFace* DefaultFace() { return Current() ? &Current()->face : nullptr; }

// Glyph 0 means the font has no glyph for the code point. FontHasGlyph relies on that, and
// AdvanceEm then measures glyph 0 itself.
int GlyphOf(const FontFace& face, uint32_t codepoint) {
    if (codepoint > 0x10FFFF) return 0;
    const int glyph = stbtt_FindGlyphIndex(face.info, static_cast<int>(codepoint));
    return glyph < face.glyphCount ? glyph : 0;
}

float EmScale(const FontFace& face) { return stbtt_ScaleForMappingEmToPixels(face.info, 1.0f); }

float AdvanceEm(uint32_t codepoint) {
    LoadedFont* font = Current().get();
    // Without a font, ASCII counts as 0.55 em and everything else as 1 em, so at size 20 an "a"
    // takes 11 and a kana 20.
    if (!font) return codepoint < 0x80 ? 0.55f : 1.0f;
    auto it = font->advances.find(codepoint);
    if (it != font->advances.end()) return it->second;
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&font->info, GlyphOf(font->face, codepoint), &advance, &bearing);
    const float em = static_cast<float>(advance) * EmScale(font->face);
    font->advances.emplace(codepoint, em);
    return em;
}

bool LoadDefaultFont(const std::string& path, std::string& error) {
    std::string readError;
    const std::optional<std::string> bytes = ReadFileText(path, readError);
    if (!bytes) {
        error = "font file '" + path + "' " + readError;
        return false;
    }
    return LoadDefaultFontBytes(std::vector<unsigned char>(bytes->begin(), bytes->end()), path, error);
}

bool LoadDefaultFontBytes(std::vector<unsigned char> bytes, const std::string& name, std::string& error) {
    // Checked first because stb_truetype does not range-check the offsets it reads from a font
    // file.
    if (const std::optional<std::string> problem = FontFileProblem(bytes.data(), bytes.size())) {
        error = "'" + name + "' is not a TrueType or OpenType font (" + *problem + ")";
        return false;
    }
    auto font = std::make_unique<LoadedFont>();
    font->face.bytes = std::move(bytes);
    if (!stbtt_InitFont(&font->info, font->face.bytes.data(), 0)) {
        error = "'" + name + "' is not a TrueType or OpenType font";
        return false;
    }
    font->face.info = &font->info;
    font->face.glyphCount = font->info.numGlyphs;
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
    const float scale = EmScale(font->face);
    // In a font of 1000 units per em, an ascent of 800 and a descent of -200 become 0.8 and -0.2;
    // below the baseline is negative.
    font->face.ascent = static_cast<float>(ascent) * scale;
    font->face.descent = static_cast<float>(descent) * scale;
    font->face.lineGap = static_cast<float>(gap) * scale;
    font->face.generation = ++Generation();
    // This destroys the previous font, so pointers got from DefaultFace before it must not be used
    // after.
    Current() = std::move(font);
    return true;
}

bool DefaultFontLoaded() { return Current() != nullptr; }

void UnloadDefaultFont() { Current().reset(); }

bool FontHasGlyph(uint32_t codepoint) { return Current() && GlyphOf(Current()->face, codepoint) != 0; }

std::string BuiltFontPath(const std::string& binaryDir) { return binaryDir + "/fonts/deepline.ttf"; }

// pos must be below s.size(). Each call moves it on by at least one byte, so Decode's loop ends.
// The bytes E2 82 AC build up 0x2, 0x82 and then 0x20AC.
uint32_t NextCodepoint(std::string_view s, size_t& pos) {
    constexpr uint32_t kBad = 0xFFFD;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos++);
    if (lead < 0x80) return lead;
    int extra = 0;
    uint32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return kBad;
    }
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so C3 41 gives 0xFFFD and then "A".
        if (pos >= s.size() || (byte(pos) & 0xC0) != 0x80) return kBad;
        cp = (cp << 6) | (byte(pos++) & 0x3F);
    }
    return cp;
}

float LineHeight(float fontSize) {
    const FontFace* face = DefaultFace();
    if (!face) return fontSize * 1.2f;
    // An ascent of 0.8 and a descent of -0.2 with no gap make 1.0, raised to 1.15, which is 23 at
    // size 20.
    return fontSize * std::max(1.15f, face->ascent - face->descent + face->lineGap);
}

namespace {

struct Line {
    size_t begin;  // index into the code points
    size_t end;
    float width;
};

// Splits code points into lines: at newlines, and at the wrap width when it is above 0.
void BreakLines(const std::vector<uint32_t>& cps, float fontSize, float wrapWidth, std::vector<Line>& lines) {
    size_t begin = 0;
    float width = 0.0f;
    size_t breakAt = 0;  // a break opportunity: the line may end before this index
    float widthAtBreak = 0.0f;
    for (size_t i = 0; i < cps.size(); ++i) {
        const uint32_t c = cps[i];
        if (c == '\n') {
            lines.push_back({begin, i, width});
            begin = i + 1;
            width = 0.0f;
            breakAt = 0;
            continue;
        }
        const float advance = AdvanceEm(c) * fontSize;
        if (i > begin && (BreaksAnywhere(c) || BreaksAnywhere(cps[i - 1]) || IsSpace(cps[i - 1]))) {
            breakAt = i;
            widthAtBreak = width;
        }
        // With no font, size 10 and a wrap width of 20, "ab cd" reaches 16.5 after the space, and
        // the c would make 22. The line is cut at index 3, and trimming its space later leaves 11.
        // A space never triggers a wrap, and i > begin keeps a character wider than the limit from
        // cutting an empty line.
        if (wrapWidth > 0.0f && i > begin && width + advance > wrapWidth && !IsSpace(c)) {
            const size_t cut = breakAt > begin ? breakAt : i;
            const float cutWidth = breakAt > begin ? widthAtBreak : width;
            lines.push_back({begin, cut, cutWidth});
            begin = cut;
            while (begin < cps.size() && IsSpace(cps[begin])) ++begin;
            width = 0.0f;
            // The cut may lie several characters back, so those carried over to the new line are
            // measured again.
            for (size_t j = begin; j < i; ++j) width += AdvanceEm(cps[j]) * fontSize;
            breakAt = 0;
            if (begin > i) continue;
        }
        width += advance;
    }
    lines.push_back({begin, cps.size(), width});
    // Trailing spaces take no room at a line's end.
    for (Line& line : lines)
        while (line.end > line.begin && IsSpace(cps[line.end - 1])) {
            --line.end;
            line.width -= AdvanceEm(' ') * fontSize;
        }
}

void Decode(std::string_view utf8, std::vector<uint32_t>& out) {
    for (size_t pos = 0; pos < utf8.size();) {
        const uint32_t c = NextCodepoint(utf8, pos);
        if (c != '\r') out.push_back(c);
    }
}

}  // namespace

Vec2 MeasureText(std::string_view utf8, float fontSize, float wrapWidth) {
    thread_local std::vector<uint32_t> cps;
    thread_local std::vector<Line> lines;
    cps.clear();
    lines.clear();
    Decode(utf8, cps);
    if (cps.empty()) return Vec2(0.0f);
    BreakLines(cps, fontSize, wrapWidth, lines);
    float width = 0.0f;
    for (const Line& line : lines) width = std::max(width, line.width);
    return Vec2(width, LineHeight(fontSize) * static_cast<float>(lines.size()));
}

// Appends to out without clearing it. Positions lie on the baseline with y growing upward, and
// lines that overflow the rectangle's height are still placed.
void LayoutText(std::string_view utf8, float fontSize, const Rect& rect, TextAlignH alignH, TextAlignV alignV,
                bool wrap, std::vector<PlacedGlyph>& out) {
    thread_local std::vector<uint32_t> cps;
    thread_local std::vector<Line> lines;
    cps.clear();
    lines.clear();
    Decode(utf8, cps);
    if (cps.empty()) return;
    BreakLines(cps, fontSize, wrap ? rect.width : 0.0f, lines);

    const FontFace* face = DefaultFace();
    const float lineHeight = LineHeight(fontSize);
    const float ascent = (face ? face->ascent : 0.8f) * fontSize;
    const float descent = (face ? -face->descent : 0.2f) * fontSize;
    // The block's height counts the first line's ascent and the last line's descent.
    const float blockHeight = ascent + descent + lineHeight * static_cast<float>(lines.size() - 1);
    const float top = rect.y + rect.height;
    float firstBaseline = top - ascent;
    // Size 10 with no font gives ascent 8, descent 2 and line height 12, so two lines make a block
    // of 22. In a rectangle from 0 to 40 the first baseline is 32 at the top, 40 - 9 - 8 = 23 in
    // the middle and 0 + 2 + 12 = 14 at the bottom.
    if (alignV == TextAlignV::Middle) firstBaseline = top - (rect.height - blockHeight) * 0.5f - ascent;
    if (alignV == TextAlignV::Bottom) firstBaseline = rect.y + descent + lineHeight * static_cast<float>(lines.size() - 1);

    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float x = rect.x;
        if (alignH == TextAlignH::Center) x = rect.x + (rect.width - line.width) * 0.5f;
        if (alignH == TextAlignH::Right) x = rect.x + rect.width - line.width;
        const float y = firstBaseline - lineHeight * static_cast<float>(l);
        for (size_t i = line.begin; i < line.end; ++i) {
            // Only the stored copy is rounded; x keeps its fraction, so advances of 5.5 from 0
            // give 0, 6, 11 and 17 with no drift.
            out.push_back({cps[i], Vec2(std::round(x), std::round(y))});
            x += AdvanceEm(cps[i]) * fontSize;
        }
    }
}

}  // namespace pf
