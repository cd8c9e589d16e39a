#include <gtest/gtest.h>

#include "platform/render/gl/geometry.h"
#include "platform/render/glyph_atlas.h"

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

TEST(RenderGeometry, NeighboursOfOneKindAndTextureShareABatch) {
    Geometry g;
    g.BuildWorld(WorldOf({SpriteAt(0, 0), SpriteAt(1, 0), SpriteAt(0, 1, Shape::Texture, 7), SpriteAt(1, 1, Shape::Texture, 7),
                          SpriteAt(-1, 0, Shape::Texture, 8), SpriteAt(-1, 1, Shape::Fish), SpriteAt(-1, 2, Shape::Fish)}));
    struct Expected {
        gl::Kind kind;
        uint32_t texture;
        uint32_t vertices;
    };
    const Expected expected[] = {{gl::Kind::Rectangle, 0, 12}, {gl::Kind::Texture, 7, 12}, {gl::Kind::Texture, 8, 6},
                                 {gl::Kind::Fish, 0, 12}};
    ASSERT_EQ(g.Batches().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(g.Batches()[i].kind, expected[i].kind) << i;
        EXPECT_EQ(g.Batches()[i].texture, expected[i].texture) << i;
        EXPECT_EQ(g.Batches()[i].vertexCount, expected[i].vertices) << i;
    }
}

TEST(RenderGeometry, SpritesOutsideTheCameraAreSkipped) {
    Geometry g;
    g.BuildWorld(WorldOf({SpriteAt(0, 0), SpriteAt(0, 40), SpriteAt(-20, 0), SpriteAt(2.9f, 5.3f)}));
    EXPECT_EQ(g.Vertices().size(), 12u) << "the last one overlaps the view's corner";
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
