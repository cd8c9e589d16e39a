/*
 * Checks how Geometry turns a DrawList into vertices and the batches that cut them into runs, for
 * the world and the UI. The helpers make small lists and read the results back as shader kinds or
 * covered points. BuildWorld() and BuildUi() start a new vertex list, while AddWorld() and AddUi()
 * append to the one there. Art ids go through an ArtResolver, set up with an atlas and a builder;
 * an item whose art is missing is drawn as a built-in shape. Batches split by layer, by clip
 * rectangle, and where too many pixels would pay for another kind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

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
    // Column 3 of the matrix is the translation, and its last element has to stay 1 for later
    // transforms to work on it as a point.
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
        // Both the index and the last field take the size before the push below, so the entry
        // refers to the sprite about to be added and the sprites keep the order given.
        list.worldOrder.push_back({WorldItemRef::Kind::Sprite, static_cast<uint32_t>(list.sprites.size()), 0,
                                   static_cast<uint32_t>(list.sprites.size())});
        list.sprites.push_back(s);
    }
    return list;
}

// A builder that knows two art paths (ids 1 and 2) and an atlas that has only the first.
struct TwoArts {
    Engine engine;
    // Members are set up in the order written, so engine has to come before builder, and atlas
    // before art.
    DrawListBuilder& builder = engine.System<DrawListBuilder>();
    SpriteAtlas atlas;
    ArtResolver art{atlas};
    TwoArts() {
        // Ids follow the order of interning: shell gets 1 and gone gets 2, which the tests pass as
        // plain numbers.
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

// The kind each item's triangles carry to the shader, in drawing order (one entry an item).
std::vector<gl::Kind> KindsOf(const Geometry& g) {
    std::vector<gl::Kind> kinds;
    Vec2 last(0.0f);
    // A new entry starts when a triangle's first corner moves, so two neighbouring items beginning
    // at the same point would count as one. The empty check lets in a first item that starts at
    // (0, 0), which equals the starting value of last.
    for (size_t i = 0; i < g.Vertices().size(); i += 3) {
        const gl::Vertex& v = g.Vertices()[i];
        // An item's triangles all start at its outline's first corner.
        if (kinds.empty() || Vec2(v.x, v.y) != last) kinds.push_back(static_cast<gl::Kind>(v.kind));
        last = Vec2(v.x, v.y);
    }
    return kinds;
}

TEST(RenderGeometry, SmallItemsOfSeveralKindsShareABatchAndArtSamplesItsRectangle) {
    TwoArts arts;
    Geometry g;
    g.BuildWorld(WorldOf({SpriteAt(0, 0), SpriteAt(1, 0), SpriteAt(0, 1, Shape::Ellipse, 1), SpriteAt(1, 1, Shape::Ellipse, 1),
                          SpriteAt(-1, 0, Shape::Ellipse, 2), SpriteAt(-1, 1, Shape::Fish), SpriteAt(-1, 2, Shape::Fish)}),
                 &arts.art);
    // The costly fish shape is not worth shading the others' pixels with: a batch of its own.
    const auto bit = [](gl::Kind k) { return 1u << static_cast<uint32_t>(k); };
    ASSERT_EQ(g.Batches().size(), 2u);
    EXPECT_EQ(g.Batches()[0].layer, gl::Layer::World);
    EXPECT_EQ(g.Batches()[0].kinds, bit(gl::Kind::Rectangle) | bit(gl::Kind::Texture) | bit(gl::Kind::Ellipse));
    EXPECT_EQ(g.Batches()[0].vertexCount, 4 * 6u + 18u) << "four quads and an ellipse's octagon";
    EXPECT_EQ(g.Batches()[1].kinds, bit(gl::Kind::Fish));
    EXPECT_EQ(g.Batches()[1].vertexCount, 12u);
    // The missing art draws its own shape, an ellipse.
    const std::vector<gl::Kind> expected = {gl::Kind::Rectangle, gl::Kind::Rectangle, gl::Kind::Texture, gl::Kind::Texture,
                                            gl::Kind::Ellipse, gl::Kind::Fish, gl::Kind::Fish};
    EXPECT_EQ(KindsOf(g), expected);
    // The art's corners sample its rectangle of the page, in page pixels.
    const gl::Vertex& first = g.Vertices()[12];
    // Two quads of 6 vertices come before the first art item, so it starts at 12. The rectangle at
    // (2, 2), 20 by 10, ends at (22, 12); page y runs down, so the bottom-left corner is (2, 12)
    // and the top-right (22, 2).
    EXPECT_EQ(Vec2(first.u, first.v), Vec2(2, 12)) << "bottom-left corner";
    EXPECT_EQ(Vec2(g.Vertices()[14].u, g.Vertices()[14].v), Vec2(22, 2)) << "top-right corner";
}

TEST(RenderGeometry, ABatchTakesAKindInOnlyWhereItsPixelsPayLittleForIt) {
    struct Case {
        const char* name;
        std::vector<std::pair<Shape, Vec2>> items;  // in drawing order, each at the view's centre
        std::vector<size_t> batchSizes;              // items in each batch
    };
    const Vec2 small(0.5f, 0.5f);
    const Vec2 screen(5.625f, 10.0f);  // the whole 540x960 view
    // A screen covers 56.25 square units and a small item 0.25, or 225 times less. The same ring
    // that joins small shapes is kept apart from a screen-sized rectangle, whichever comes first,
    // and the fish shape shares or not depending on how much rectangle lies before it.
    const Case cases[] = {
        {"one kind, however large", {{Shape::Rectangle, screen}, {Shape::Rectangle, small}, {Shape::Rectangle, screen}}, {3}},
        {"small items of cheap kinds", {{Shape::Rectangle, small}, {Shape::Ellipse, small}, {Shape::Glow, small}, {Shape::Ring, small}}, {4}},
        {"a screen of water, then a small bubble", {{Shape::Rectangle, screen}, {Shape::Ring, small}, {Shape::Ring, small}}, {1, 2}},
        {"a small bubble, then a screen of water", {{Shape::Ring, small}, {Shape::Rectangle, screen}}, {1, 1}},
        {"a small fish shape among small shapes", {{Shape::Rectangle, small}, {Shape::Fish, small}, {Shape::Rectangle, small}}, {3}},
        {"a small fish shape after half a screen of rectangles", {{Shape::Rectangle, Vec2(5.625f, 5.0f)}, {Shape::Fish, small}}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SpriteItem> sprites;
        for (const auto& [shape, size] : c.items) {
            SpriteItem s = SpriteAt(0, 0, shape);
            s.size = size;
            sprites.push_back(s);
        }
        Geometry g;
        g.BuildWorld(WorldOf(sprites));
        // Rectangles and fish are two triangles, the round kinds an octagon of six.
        const auto vertices = [](Shape shape) { return shape == Shape::Rectangle || shape == Shape::Fish ? 6u : 18u; };
        std::vector<size_t> sizes;
        size_t item = 0;
        // Vertices are counted back into items: item runs on across batches, and each one uses up
        // 6 or 18 vertices. In the water case the batches hold 6 and 36, giving 1 and 2.
        for (const Batch& b : g.Batches()) {
            size_t n = 0;
            for (uint32_t v = 0; v < b.vertexCount; ++n) v += vertices(c.items[item++].first);
            sizes.push_back(n);
        }
        EXPECT_EQ(sizes, c.batchSizes);
    }
}

TEST(RenderGeometry, ItemsThatCannotBeSeenAreLeftOut) {
    SpriteItem clear = SpriteAt(0, 0);
    clear.color.a = 0.0f;
    SpriteItem faint = SpriteAt(1, 0);
    faint.color.a = 0.01f;
    DrawList list = WorldOf({clear, faint, clear});
    UiRect hidden;
    hidden.rect = Rect{0, 0, 40, 40};
    hidden.color.a = 0.0f;
    list.AddUiRect(hidden);
    GlyphAtlas glyphs;
    Geometry g;
    g.BuildWorld(list);
    EXPECT_EQ(g.Vertices().size(), 6u) << "only the faint one";
    // At x = 1 and one unit wide, the faint sprite starts at 0.5; the clear ones would start at
    // -0.5.
    EXPECT_FLOAT_EQ(g.Vertices()[0].x, 0.5f);
    // Building the UI into the same Geometry drops the world's six vertices, so the empty lists
    // below also show that nothing is left over.
    g.BuildUi(list, glyphs);
    EXPECT_TRUE(g.Vertices().empty());
    EXPECT_TRUE(g.Batches().empty());
}

// Whether (x, y) lies in one of the triangles.
bool Covered(const std::vector<gl::Vertex>& v, float x, float y) {
    // The sign tells which side of the edge from a to b the point is on. Accepting three signs of
    // either kind makes winding irrelevant, and zero counts a point on an edge as covered.
    const auto side = [](const gl::Vertex& a, const gl::Vertex& b, float px, float py) {
        return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
    };
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const float s0 = side(v[i], v[i + 1], x, y), s1 = side(v[i + 1], v[i + 2], x, y), s2 = side(v[i + 2], v[i], x, y);
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
    }
    return false;
}

TEST(RenderGeometry, RoundShapesCutTheCornersTheyLeaveEmptyButKeepTheirSoftEdge) {
    struct Case {
        const char* name;
        Shape shape;
        Vec2 size;
        float edge;    // how far past the outline, in half sizes, the shape still covers a pixel
        bool octagon;  // false: a square, nothing to cut
    };
    // 540x960 pixels over 10 world units: a pixel is 1/96 unit, half a pixel 0.0052 units.
    const Case cases[] = {
        {"an ellipse", Shape::Ellipse, {2.0f, 1.0f}, 0.0052f / 0.5f, true},
        {"a bubble", Shape::Ring, {1.0f, 1.0f}, 0.0052f / 0.5f, true},
        {"a glow", Shape::Glow, {4.0f, 4.0f}, 0.0f, true},
        {"a bubble as small as its soft edge", Shape::Ring, {0.01f, 0.01f}, 0.0f, false},
        {"a rectangle", Shape::Rectangle, {2.0f, 1.0f}, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteItem s = SpriteAt(0, 0, c.shape);
        s.size = c.size;
        s.transform = glm::rotate(glm::translate(glm::mat4(1.0f), Vec3(1, 2, 0)), 0.5f, Vec3(0, 0, 1));
        Geometry g;
        g.BuildWorld(WorldOf({s}));
        EXPECT_EQ(g.Vertices().size(), c.octagon ? 18u : 6u);
        const auto world = [&](float u, float v) { return Vec2(s.transform * Vec4(u * c.size.x * 0.5f, v * c.size.y * 0.5f, 0, 1)); };
        for (int step = 0; step < 64; ++step) {
            const float angle = static_cast<float>(step) * 6.2831853f / 64.0f;
            // Just inside the soft edge, or the square where the square is nearer.
            const float toSquare = 0.999f / std::max(std::fabs(std::cos(angle)), std::fabs(std::sin(angle)));
            // At angle 0 the square is nearer and r is 0.999. At 45 degrees toSquare is about
            // 1.41, so for the ellipse r is 1 + 0.0104 * 0.99, about 1.0103, just within the soft
            // edge.
            const float r = std::min(1.0f + c.edge * 0.99f, toSquare);
            const Vec2 p = world(std::cos(angle) * r, std::sin(angle) * r);
            EXPECT_TRUE(Covered(g.Vertices(), p.x, p.y)) << "the edge at angle step " << step;
        }
        // About 1.37 half sizes from the centre, well past the round outline at 1 but still inside
        // the square.
        const Vec2 corner = world(0.97f, 0.97f);
        EXPECT_EQ(Covered(g.Vertices(), corner.x, corner.y), !c.octagon) << "the square's corner";
        // The shader's own coordinates follow the outline: the first corner's local point.
        const gl::Vertex& v = g.Vertices()[0];
        // Dividing by the half sizes gives the units world() takes, so the local point can be
        // carried back and compared with the vertex's position.
        const Vec2 local(v.localX / v.halfW, v.localY / v.halfH);
        EXPECT_NEAR(glm::distance(world(local.x, local.y), Vec2(v.x, v.y)), 0.0f, 1e-5f);
    }
}

TEST(RenderGeometry, TheWorldIsLitOnlyWhereTheLightChangesAPixel) {
    struct Case {
        const char* name;
        float intensity;
        Color ambient;
        float pointLight;  // intensity of one point light; 0: none
        bool drawn;
    };
    // What matters is whether intensity times colour reaches 1 in each channel: 2.0 stays white
    // and a lamp can add nothing, while blue at 0.5 darkens. A lamp of negative intensity counts
    // even over full white.
    const Case cases[] = {
        {"full white", 1.0f, Color{1, 1, 1, 1}, 0.0f, false},
        {"brighter than white, with a lamp", 2.0f, Color{1, 1, 1, 1}, 1.0f, false},
        {"a little dim", 0.99f, Color{1, 1, 1, 1}, 0.0f, true},
        {"white but for blue", 1.0f, Color{1, 1, 0.5f, 1}, 0.0f, true},
        {"dark with a lamp", 0.0f, Color{1, 1, 1, 1}, 1.0f, true},
        {"white, with a light that takes away", 1.0f, Color{1, 1, 1, 1}, -1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LightingItem lighting;
        lighting.lit = true;
        lighting.globalIntensity = c.intensity;
        lighting.globalColor = c.ambient;
        if (c.pointLight != 0.0f) {
            PointLightItem lamp;
            lamp.intensity = c.pointLight;
            lamp.color = Color{1, 1, 1, 1};
            lighting.pointLights.push_back(lamp);
        }
        EXPECT_EQ(gl::LightingChangesPixels(lighting), c.drawn);
        lighting.lit = false;
        EXPECT_FALSE(gl::LightingChangesPixels(lighting)) << "unlit";
    }
}

TEST(RenderGeometry, LayersFollowOneAnotherInOneVertexList) {
    DrawList list = WorldOf({SpriteAt(0, 0), SpriteAt(0, 1, Shape::Ellipse)});
    UiRect panel;
    panel.rect = Rect{0, 0, 40, 40};
    list.AddUiRect(panel);
    GlyphAtlas glyphs;
    Geometry g;
    g.AddWorld(list);
    g.AddUi(list, glyphs);
    ASSERT_EQ(g.Batches().size(), 2u);
    EXPECT_EQ(g.Batches()[0].layer, gl::Layer::World);
    EXPECT_EQ(g.Batches()[1].layer, gl::Layer::Ui);
    EXPECT_EQ(g.Batches()[0].vertexCount, 6u + 18u);
    // The UI batch starts after the world's 6 + 18 vertices, which works because AddUi() appends
    // instead of starting over.
    EXPECT_EQ(g.Batches()[1].firstVertex, 24u);
    EXPECT_EQ(g.Batches()[1].vertexCount, 6u);
    EXPECT_EQ(g.Vertices().size(), 30u);
    EXPECT_EQ(g.Vertices()[24].x, 0.0f) << "the panel in screen pixels";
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
    // The missing art is drawn nine times, over three frames and two Geometry objects; they share
    // one resolver, and the warning may come once.
    for (int frame = 0; frame < 3; ++frame) {
        world.BuildWorld(list, &arts.art);
        ui.BuildUi(list, glyphs, &arts.art);
    }
    EXPECT_EQ(KindsOf(world), (std::vector<gl::Kind>{gl::Kind::Fish, gl::Kind::Rectangle}))
        << "an item drawn only as art falls back to a plain quad";
    EXPECT_EQ(KindsOf(ui), std::vector<gl::Kind>{gl::Kind::Ellipse});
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
    // Four points make three segments; the middle one joins equal points, which leaves two of 6
    // vertices.
    ASSERT_EQ(g.Vertices().size(), 12u) << "the segment of no length is left out";
    const gl::Vertex& v = g.Vertices()[0];
    EXPECT_EQ(v.kind, static_cast<float>(gl::Kind::RoundedRect));
    EXPECT_FLOAT_EQ(v.param, 0.1f) << "rounded ends as wide as the line";
    // Half the segment's length, 0.5, plus the rounded end's 0.1.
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
    // The last plain rectangle cannot join the first, although their clips match, since it has to
    // be drawn after the clipped ones: 6, 12 and 6 vertices.
    ASSERT_EQ(g.Batches().size(), 3u);
    EXPECT_EQ(g.Batches()[1].vertexCount, 12u);
    EXPECT_EQ(g.Batches()[1].clip, clipped.clip);
    EXPECT_EQ(g.Vertices().size(), 24u) << "a rectangle of no size draws nothing";
}

}  // namespace
}  // namespace pf
