/*
 * Checks text decoding, measuring and layout, partly against the font built with the game and
 * partly without a font. The fixture loads the default font for the glyph and wrapping tests and
 * unloads it afterwards, because that font is state shared by the free text functions. The layout
 * test unloads it too, so that its numbers rest on fixed estimates and not on a font file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/render/text.h"

namespace pf {
namespace {

// The font and its character list are built beside the test binary (bin/fonts, fonts/chars.txt).
std::filesystem::path BinDir() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

class BuiltFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(LoadDefaultFont(BuiltFontPath(BinDir().string()), error)) << error;
    }
    void TearDown() override { UnloadDefaultFont(); }
};

TEST_F(BuiltFontTest, HasAGlyphForEveryCharacterTheGameShows) {
    std::ifstream in(BinDir().parent_path() / "fonts" / "chars.txt", std::ios::binary);
    ASSERT_TRUE(in) << "the character list is made with the font";
    const std::string chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string missing;
    // NextCodepoint moves pos past the character it read, and that is what ends the loop. The
    // start is kept so that a missing character can be reported with its original bytes.
    for (size_t pos = 0; pos < chars.size();) {
        const size_t start = pos;
        const uint32_t c = NextCodepoint(chars, pos);
        // Control characters, the space and the ideographic space U+3000 need no glyph.
        if (c > ' ' && c != 0x3000 && !FontHasGlyph(c)) missing += chars.substr(start, pos - start);
    }
    EXPECT_EQ(missing, "");
    for (const char* text : {"光照范围 正常", "钓竿面板", "探照灯面板", "结算面板"}) {
        std::string s = text;
        for (size_t pos = 0; pos < s.size();) {
            const uint32_t c = NextCodepoint(s, pos);
            EXPECT_TRUE(c == ' ' || FontHasGlyph(c)) << text;
        }
    }
}

TEST_F(BuiltFontTest, WrapsChineseBetweenCharactersAndLatinAtSpaces) {
    const float size = 20.0f;
    const float cjk = MeasureText("钓", size).x;
    EXPECT_NEAR(cjk, size, 1.0f) << "ideographs are one em wide";

    // A width of 3.5 ideographs holds three whole ones, so eight break into 3 + 3 + 2, which is
    // three lines.
    const Vec2 block = MeasureText("钓竿面板钓竿面板", size, cjk * 3.5f);
    EXPECT_NEAR(block.y, 3 * LineHeight(size), 0.01f) << "eight ideographs, three a line";
    EXPECT_LE(block.x, cjk * 3.5f);

    const float word = MeasureText("Gold", size).x;
    // 2.2 words leave room for two words and the space between them; the third goes to a second
    // line.
    const Vec2 words = MeasureText("Gold Gold Gold", size, word * 2.2f);
    EXPECT_NEAR(words.y, 2 * LineHeight(size), 0.01f) << "breaks at the space, not inside a word";
    EXPECT_NEAR(MeasureText("Gold\nGold", size).x, word, 0.01f);
}

TEST(TextLayout, AlignsLinesInsideTheRectangle) {
    UnloadDefaultFont();  // the fixed estimate: 0.55 em per ASCII character
    std::vector<PlacedGlyph> glyphs;
    const Rect rect{100, 200, 300, 100};
    LayoutText("ab", 20.0f, rect, TextAlignH::Right, TextAlignV::Top, true, glyphs);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_NEAR(glyphs[1].pen.x + 11.0f, 400.0f, 1.0f) << "the line ends at the right edge";
    // Here y grows upwards, so the top edge is 200 + 100 = 300.
    EXPECT_GT(glyphs[0].pen.y, 270.0f) << "the first baseline sits just under the top";

    glyphs.clear();
    LayoutText("ab", 20.0f, rect, TextAlignH::Center, TextAlignV::Middle, true, glyphs);
    EXPECT_NEAR(glyphs[0].pen.x, 250.0f - 11.0f, 1.0f);
    // Ascent 16 and descent 4 centred on y = 250 put the baseline (16 - 4) / 2 = 6 below the
    // centre.
    EXPECT_NEAR(glyphs[0].pen.y, 250.0f - 6.0f, 1.0f) << "ascent 0.8 em and descent 0.2 em centred";
}

TEST(TextLayout, BadUtf8ReadsAsReplacementCharacters) {
    // E5 85 opens a three-byte sequence that "b" cuts short, and both bytes together read as one
    // replacement character. FF is not valid anywhere in UTF-8. The literal is split because
    // "\x85b" would be taken as one longer hex escape.
    const std::string bad = "a\xE5\x85" "b\xFF";
    size_t pos = 0;
    std::vector<uint32_t> out;
    while (pos < bad.size()) out.push_back(NextCodepoint(bad, pos));
    EXPECT_EQ(out, (std::vector<uint32_t>{'a', 0xFFFD, 'b', 0xFFFD}));
}

}  // namespace
}  // namespace pf
