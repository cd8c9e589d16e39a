#include <gtest/gtest.h>

#include "platform/render/gl/geometry.h"
#include "platform/base/log.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/sprite_atlas.h"

namespace pf {
namespace {

using gl::Batch;
using gl::Geometry;

SpriteItem SpriteAt(float x, float y, Shape shape = Shape::Rectangle, TextureId texture = 0) {
    SpriteItem s;
    s.transform[3] = Vec4(x, y, 0, 1);
    s.shape = shape;
    s.texture = texture;
    return s;
}

DrawList WorldOf(const std::vector<SpriteItem>& sprites) {
    DrawList list;
    list.screenWidth = 540;
    list.screenHeight = 960;
    list.camera.present = true;
    list.camera.position = Vec3(0, 0, -10);
    for (const SpriteItem& s : sprites) {
        list.worldOrder.push_back({WorldItemRef::Kind::Sprite, static_cast<uint32_t>(list.sprites.size()), 0,
                                   static_cast<uint32_t>(list.sprites.size())});
        list.sprites.push_back(s);
    }
    return list;
}

// A builder that knows two art paths (ids 1 and 2) and an atlas that has only the first.
struct TwoArts {
    Engine engine;
    DrawListBuilder& builder = engine.System<DrawListBuilder>();
    SpriteAtlas atlas;
    ArtResolver art{atlas};
    TwoArts() {
        builder.InternTexture("art/shell.svg");
        builder.InternTexture("art/gone.svg");
        std::string error;
        EXPECT_TRUE(atlas.ParseIndex(R"({"width": 64, "height": 32, "padding": 2,
                                         "sprites": {"art/shell.svg": {"x": 2, "y": 2, "w": 20, "h": 10}}})",
                                     "index", error))
            << error;
        art.SetBuilder(&builder);
    }
};

TEST(RenderGeometry, NeighboursOfOneKindShareABatchAndAllArtSharesTheAtlas) {
    TwoArts arts;
    Geometry g;
    g.BuildWorld(WorldOf({SpriteAt(0, 0), SpriteAt(1, 0), SpriteAt(0, 1, Shape::Ellipse, 1), SpriteAt(1, 1, Shape::Ellipse, 1),
                          SpriteAt(-1, 0, Shape::Ellipse, 2), SpriteAt(-1, 1, Shape::Fish), SpriteAt(-1, 2, Shape::Fish)}),
                 &arts.art);
    struct Expected {
        gl::Kind kind;
        uint32_t texture;
        uint32_t vertices;
    };
    // The missing art draws its own shape, an ellipse.
    const Expected expected[] = {{gl::Kind::Rectangle, 0, 12}, {gl::Kind::Texture, gl::kSpriteAtlasTexture, 12},
                                 {gl::Kind::Ellipse, 0, 6}, {gl::Kind::Fish, 0, 12}};
    ASSERT_EQ(g.Batches().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(g.Batches()[i].kind, expected[i].kind) << i;
        EXPECT_EQ(g.Batches()[i].texture, expected[i].texture) << i;
        EXPECT_EQ(g.Batches()[i].vertexCount, expected[i].vertices) << i;
    }
    // The art's corners sample its rectangle of the page, in page pixels.
    const gl::Vertex& first = g.Vertices()[g.Batches()[1].firstVertex];
    EXPECT_EQ(Vec2(first.u, first.v), Vec2(2, 12)) << "bottom-left corner";
}

TEST(RenderGeometry, ArtMissingFromTheAtlasDrawsTheBuiltInShapeWithOneWarning) {
    TwoArts arts;
    LogCapture log;
    Geometry world;
    Geometry ui;
    GlyphAtlas glyphs;
    DrawList list = WorldOf({SpriteAt(0, 0, Shape::Fish, 2), SpriteAt(1, 0, Shape::Texture, 2)});
    UiRect icon;
    icon.rect = Rect{0, 0, 40, 40};
    icon.shape = Shape::Ellipse;
    icon.texture = 2;
    list.AddUiRect(icon);
    for (int frame = 0; frame < 3; ++frame) {
        world.BuildWorld(list, &arts.art);
        ui.BuildUi(list, glyphs, &arts.art);
    }
    ASSERT_EQ(world.Batches().size(), 2u);
    EXPECT_EQ(world.Batches()[0].kind, gl::Kind::Fish);
    EXPECT_EQ(world.Batches()[1].kind, gl::Kind::Rectangle) << "an item drawn only as art falls back to a plain quad";
    ASSERT_EQ(ui.Batches().size(), 1u);
    EXPECT_EQ(ui.Batches()[0].kind, gl::Kind::Ellipse);
    EXPECT_EQ(log.Count("Sprite art 'art/gone.svg' is not in the sprite atlas; drawing its built-in shape instead"), 1)
        << ::testing::PrintToString(log.Messages());
}

TEST(RenderGeometry, LinesBecomeOneCapsulePerSegment) {
    DrawList list = WorldOf({});
    list.linePoints = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 0, 0), Vec3(1, -2, 0)};
    list.lines.push_back(LineItem{0, 4, 0.2f, 0.2f, Color{}});
    list.worldOrder.push_back({WorldItemRef::Kind::Line, 0, 0, 0});
    Geometry g;
    g.BuildWorld(list);
    ASSERT_EQ(g.Vertices().size(), 12u) << "the segment of no length is left out";
    const gl::Vertex& v = g.Vertices()[0];
    EXPECT_EQ(v.kind, static_cast<float>(gl::Kind::RoundedRect));
    EXPECT_FLOAT_EQ(v.param, 0.1f) << "rounded ends as wide as the line";
    EXPECT_FLOAT_EQ(v.halfW, 0.6f);
}

TEST(RenderGeometry, UiClipRectanglesSplitBatchesInPushOrder) {
    DrawList list;
    UiRect plain;
    plain.rect = {0, 0, 10, 10};
    UiRect clipped = plain;
    clipped.clip = {0, 0, 5, 5};
    list.AddUiRect(plain);
    list.AddUiRect(clipped);
    list.AddUiRect(clipped);
    list.AddUiRect(plain);
    UiRect empty;
    list.AddUiRect(empty);
    GlyphAtlas atlas;
    Geometry g;
    g.BuildUi(list, atlas);
    ASSERT_EQ(g.Batches().size(), 3u);
    EXPECT_EQ(g.Batches()[1].vertexCount, 12u);
    EXPECT_EQ(g.Batches()[1].clip, clipped.clip);
    EXPECT_EQ(g.Vertices().size(), 24u) << "a rectangle of no size draws nothing";
}

}  // namespace
}  // namespace pf
