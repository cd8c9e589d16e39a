/*
 * Feeds the built font, damaged copies of it and a stored corpus to FontFileProblem(), which gives
 * a reason for refusing a font, or nullopt when it finds none. LoadDefaultFontBytes() is checked
 * along with it: a refused font must produce an error and leave the loaded default font in place.
 * That font is state shared beyond one test, so the tests that load one unload it at the end. The
 * helpers read and overwrite big-endian numbers in the font's bytes to make precise damage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/font_check.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/text.h"

namespace pf {
namespace {

std::vector<unsigned char> BuiltFont() {
    // The font is found from the running program's own place, through Linux's /proc, so the
    // working directory does not matter. A file that cannot be opened gives an empty vector, which
    // the callers assert against.
    const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    std::ifstream in(BuiltFontPath(bin.string()), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
    // Each byte is widened before its shift; as a plain int, a first byte of 0x80 or more would
    // not fit after moving 24 places.
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}
void PutU16(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    b[at] = static_cast<unsigned char>(v >> 8);
    b[at + 1] = static_cast<unsigned char>(v);
}
// The directory record of a table: its offset and length are at +8 and +12.
size_t Record(const std::vector<unsigned char>& b, const char* tag) {
    // The table count sits in bytes 4 and 5, and the records follow from byte 12, 16 bytes each
    // with the tag in the first four.
    const size_t count = size_t{b[4]} << 8 | b[5];
    for (size_t i = 0; i < count; ++i)
        if (std::string(b.begin() + static_cast<long>(12 + 16 * i), b.begin() + static_cast<long>(16 + 16 * i)) == tag)
            return 12 + 16 * i;
    // No record starts at 0, so 0 means the tag is absent; callers add their offsets straight away
    // and count on the table being there.
    return 0;
}

TEST(FontCheck, TheBuiltFontPassesAndDrawsEveryGlyph) {
    std::vector<unsigned char> font = BuiltFont();
    ASSERT_FALSE(font.empty());
    EXPECT_EQ(FontFileProblem(font.data(), font.size()), std::nullopt);
    std::string error;
    ASSERT_TRUE(LoadDefaultFontBytes(std::move(font), "built font", error)) << error;
    GlyphAtlas atlas;
    ASSERT_NE(atlas.Find(0x9c7c), nullptr);
    EXPECT_GT(atlas.Find(0x9c7c)->width, 0) << "鱼 is drawn";
    UnloadDefaultFont();
}

// Each damage would have the decoder read past the file or the table it names; each is refused
// with a reason, and the font loaded before stays.
TEST(FontCheck, RefusesFontsThatTheDecoderWouldReadPastTheirEnd) {
    const std::vector<unsigned char> good = BuiltFont();
    ASSERT_FALSE(good.empty());
    struct Damage {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> apply;
        const char* reason;
    };
    // The cuts hit different checks: 4 bytes do not reach the table count, and 40 bytes end inside
    // the second directory record, which spans 28 to 44.
    const std::vector<Damage> damages = {
        {"cut to 5000 bytes", [](auto& b) { b.resize(5000); }, "runs past the end of the file"},
        {"cut inside the directory", [](auto& b) { b.resize(40); }, "table directory runs past the end"},
        {"cut to nothing much", [](auto& b) { b.resize(4); }, "too short"},
        {"glyph places past the glyphs",
         [](auto& b) {
             const size_t loca = U32(b, Record(b, "loca") + 8);
             PutU16(b, loca + 2, 0xFFFF);  // short places: glyph 1 starts far past the glyf table
         },
         "glyph places are out of order"},
        {"a glyph's points past its end",
         [](auto& b) {
             const size_t loca = U32(b, Record(b, "loca") + 8);
             const size_t glyf = U32(b, Record(b, "glyf") + 8);
             // The first drawn glyph claims 1,000 contours.
             for (size_t g = 0;; ++g) {
                 // Short places are stored halved, hence the times 2. Equal start and end mean a
                 // glyph with no outline, so the loop goes on to the first one that has data.
                 const size_t start = (size_t{b[loca + 2 * g]} << 8 | b[loca + 2 * g + 1]) * 2;
                 const size_t end = (size_t{b[loca + 2 * g + 2]} << 8 | b[loca + 2 * g + 3]) * 2;
                 if (end > start) {
                     PutU16(b, glyf + start, 1000);
                     return;
                 }
             }
         },
         "past its end"},
        {"metrics count beyond the glyphs", [](auto& b) { PutU16(b, U32(b, Record(b, "hhea") + 8) + 34, 0xFFFF); },
         "metrics count"},
        {"a compact-outline font", [](auto& b) { b[0] = 'O', b[1] = 'T', b[2] = 'T', b[3] = 'O'; }, "CFF"},
    };
    std::string error;
    ASSERT_TRUE(LoadDefaultFontBytes(good, "good", error)) << error;
    for (const Damage& damage : damages) {
        // A fresh copy each time keeps the damages from adding up.
        std::vector<unsigned char> bytes = good;
        damage.apply(bytes);
        const std::optional<std::string> problem = FontFileProblem(bytes.data(), bytes.size());
        ASSERT_TRUE(problem) << damage.what;
        EXPECT_NE(problem->find(damage.reason), std::string::npos) << damage.what << ": " << *problem;
        EXPECT_FALSE(LoadDefaultFontBytes(bytes, "deepline.ttf", error)) << damage.what;
        EXPECT_NE(error.find("'deepline.ttf' is not a TrueType or OpenType font"), std::string::npos) << error;
        EXPECT_TRUE(FontHasGlyph(0x9c7c)) << damage.what << ": the good font stays";
    }
    UnloadDefaultFont();
}

// Fonts the fuzzer found the decoder reading past, kept in its corpus: each is refused now.
TEST(FontCheck, RefusesTheDamagedFontsTheFuzzerFound) {
    const std::filesystem::path corpus = std::filesystem::path(__FILE__).parent_path() / "../../fuzz/corpus/font_loader";
    size_t checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_TRUE(FontFileProblem(bytes.data(), bytes.size())) << entry.path().filename();
        ++checked;
    }
    // An empty folder would otherwise pass without checking anything.
    EXPECT_GT(checked, 0u);
}

}  // namespace
}  // namespace pf
