// The sprite atlas built with the game (bin/art): every art a scene or template names is on it,
// no two images share pixels, and each keeps a padding of its own edge pixels against bleeding
// when scaled. A bad index is refused with a message naming what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/sprite_atlas.h"
#include "tests/assets_dir.h"

namespace pf {
namespace {

// On Linux /proc/self/exe links to the running binary, so the folder found does not depend on the
// working directory. read_symlink throws if the link cannot be read.
std::filesystem::path AtlasBinDir() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// Every "sprite" field in the assets' scenes and templates, with the file naming it.
void CollectNamedArt(const nlohmann::json& node, const std::string& file, std::set<std::pair<std::string, std::string>>& out) {
    // Walks the JSON depth first. An empty "sprite" string falls to the else branch, where the
    // recursion finds neither object nor array and adds nothing. The set holds pairs, so art named
    // twice in one file counts once, while two files naming it give two entries.
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "sprite" && value.is_string() && !value.get<std::string>().empty())
                out.emplace(value.get<std::string>(), file);
            else
                CollectNamedArt(value, file, out);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) CollectNamedArt(value, file, out);
    }
}

// Loads the built atlas afresh for each test. The fatal assertion in SetUp keeps a test body from
// running on an atlas that failed to load, and prints the loader's message.
class BuiltAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(atlas.Load(BuiltAtlasPath(AtlasBinDir().string()), error)) << error;
    }
    // The RGBA pixel at page coordinates.
    uint32_t Pixel(int x, int y) const {
        // Pixels are stored row by row, four bytes each: on a page 64 wide, pixel (3, 2) starts at
        // byte (2 * 64 + 3) * 4 = 524. The casts make the product size_t before it can overflow an
        // int.
        const uint8_t* p = &atlas.Pixels()[(static_cast<size_t>(y) * static_cast<size_t>(atlas.Width()) + static_cast<size_t>(x)) * 4];
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    SpriteAtlas atlas;
};

TEST_F(BuiltAtlasTest, HoldsEveryArtASceneOrTemplateNames) {
    std::set<std::pair<std::string, std::string>> named;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssetsDir)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, a file that does not parse gives a discarded value, which is
        // neither object nor array and so adds no names.
        CollectNamedArt(nlohmann::json::parse(in, nullptr, false), entry.path().filename().string(), named);
    }
    // Guards the loop below, which would pass without checking anything if the assets folder were
    // empty or the field had been renamed.
    ASSERT_GT(named.size(), 20u) << "the fish, the boat and the icons name their art";
    for (const auto& [art, file] : named) EXPECT_NE(atlas.Find(art), nullptr) << file << " names " << art;
}

TEST_F(BuiltAtlasTest, ImagesDoNotOverlapAndKeepAPaddingOfTheirEdgePixels) {
    const int pad = atlas.Padding();
    ASSERT_GE(pad, 1) << "without padding a scaled sprite samples its neighbour";
    std::ifstream in(BuiltAtlasPath(AtlasBinDir().string()));
    const nlohmann::json index = nlohmann::json::parse(in);
    std::vector<AtlasRegion> regions;
    // The index is read a second time only to learn the names; the rectangles come from the atlas
    // itself. The count check after the loop shows that both hold the same number of images.
    for (const auto& [art, rect] : index["sprites"].items()) regions.push_back(*atlas.Find(art));
    ASSERT_EQ(regions.size(), atlas.RegionCount());

    for (size_t i = 0; i < regions.size(); ++i) {
        const AtlasRegion& a = regions[i];
        // The padding lies outside the region, so a region needs that many free pixels on each of
        // its four sides.
        ASSERT_TRUE(a.x >= pad && a.y >= pad && a.x + a.width + pad <= atlas.Width() && a.y + a.height + pad <= atlas.Height())
            << "region " << i << " leaves no room for its padding";
        for (size_t j = i + 1; j < regions.size(); ++j) {
            const AtlasRegion& b = regions[j];
            // Two padded rectangles are apart if a gap or a shared border separates them on either
            // axis. With a padding of 2, a region at x = 2 and 10 wide ends its padding at 14, so
            // a neighbour on its right may start at x = 16 at the earliest.
            const bool apart = a.x + a.width + pad <= b.x - pad || b.x + b.width + pad <= a.x - pad ||
                               a.y + a.height + pad <= b.y - pad || b.y + b.height + pad <= a.y - pad;
            EXPECT_TRUE(apart) << "regions " << i << " and " << j << " share padded pixels";
        }
        // The padding repeats the edge: left and right columns, then top and bottom rows.
        int mismatches = 0;
        // Each comparison adds 0 or 1. The pixel tested is the one farthest out in the padding,
        // which must equal the edge pixel of the same row. Counting gives one failure per region
        // instead of one per pixel.
        for (int y = a.y; y < a.y + a.height; ++y) {
            mismatches += Pixel(a.x - pad, y) != Pixel(a.x, y);
            mismatches += Pixel(a.x + a.width - 1 + pad, y) != Pixel(a.x + a.width - 1, y);
        }
        for (int x = a.x; x < a.x + a.width; ++x) {
            mismatches += Pixel(x, a.y - pad) != Pixel(x, a.y);
            mismatches += Pixel(x, a.y + a.height - 1 + pad) != Pixel(x, a.y + a.height - 1);
        }
        EXPECT_EQ(mismatches, 0) << "region " << i << " is not extruded into its padding";
    }
}

TEST(SpriteAtlasIndex, IsRefusedWithWhatIsWrong) {
    struct Case {
        const char* json;
        const char* says;
    };
    // In the third case the rectangle starts inside the page but ends at 60 + 8 = 68, past the
    // width of 64. The fourth leaves out "h".
    const Case cases[] = {
        {"not json", "is not valid JSON"},
        {R"({"width": 64, "height": 64})", "lacks its width, height or sprites"},
        {R"({"width": 64, "height": 64, "sprites": {"art/a.svg": {"x": 60, "y": 0, "w": 8, "h": 8}}})",
         "the rectangle of 'art/a.svg' is missing or off the page"},
        {R"({"width": 64, "height": 64, "sprites": {"art/b.svg": {"x": 0, "y": 0, "w": 8}}})",
         "the rectangle of 'art/b.svg' is missing or off the page"},
    };
    for (const Case& c : cases) {
        SpriteAtlas atlas;
        std::string error;
        EXPECT_FALSE(atlas.ParseIndex(c.json, "atlas.json", error)) << c.json;
        EXPECT_NE(error.find("'atlas.json'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // A refused index must leave no regions behind, even when the fault lies in a single
        // rectangle.
        EXPECT_EQ(atlas.RegionCount(), 0u);
    }
}

}  // namespace
}  // namespace pf
