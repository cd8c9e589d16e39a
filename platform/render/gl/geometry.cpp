/*
 * Turns the draw list into vertices and batches on the CPU. AddWorld and AddUi first set the layer
 * and the view, then walk the list in drawing order and describe what they find as an Item, a
 * four-cornered box with local units of its own. Every Item passes through Add, which lets
 * Continue pick or open a batch and then appends the triangles, so a batch is one unbroken run of
 * vertices_ and the drawing order survives. Continue and ScreenShare read layer_ and view_, so
 * both must be set before a layer's first item.
 */
#include "platform/render/gl/geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/render/glyph_atlas.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/text.h"

namespace pf::gl {

namespace {

// The cast holds only while a shape has the same number in Shape and in Kind, so a new shape must
// take the same place in both. Callers replace Shape::Texture before they get here.
Kind KindOf(Shape shape) { return static_cast<Kind>(static_cast<int>(shape)); }

bool SameClip(const Rect& a, const Rect& b) {
    // A width of 0 or less means no clip, so two such rectangles match even if their other fields
    // differ; a plain comparison would split batches for nothing.
    if (a.width <= 0.0f && b.width <= 0.0f) return true;
    return a == b;
}

// The order matters: Add takes corner 1 minus corner 0 as the item's horizontal side and corner 3
// minus corner 0 as its vertical one.
void RectCorners(const Rect& r, Vec2 (&corners)[4]) {
    corners[0] = Vec2(r.x, r.y);
    corners[1] = Vec2(r.x + r.width, r.y);
    corners[2] = Vec2(r.x + r.width, r.y + r.height);
    corners[3] = Vec2(r.x, r.y + r.height);
}

}  // namespace

bool LightingChangesPixels(const LightingItem& lighting) {
    if (!lighting.lit) return false;
    const float g = lighting.globalIntensity;
    // The product counts, not the colour alone: 0.5 at intensity 1.5 gives 0.75 and darkens, while
    // 0.5 at intensity 2 reaches 1 and does not.
    if (lighting.globalColor.r * g < 1.0f || lighting.globalColor.g * g < 1.0f || lighting.globalColor.b * g < 1.0f)
        return true;
    // A light that takes away (a negative colour or intensity) darkens even under full white.
    return std::any_of(lighting.pointLights.begin(), lighting.pointLights.end(), [](const PointLightItem& l) {
        // A negative colour with a negative intensity multiplies to a positive light, which adds
        // and so does not count here.
        return l.color.r * l.intensity < 0.0f || l.color.g * l.intensity < 0.0f || l.color.b * l.intensity < 0.0f;
    });
}

void Geometry::Clear() {
    vertices_.clear();
    batches_.clear();
}

float ShadingCost(uint32_t kinds) {
    // Rough weights of each kind's shader code, in the order of Kind.
    static constexpr float kCost[kKindCount] = {1.0f, 1.0f, 1.2f, 10.0f, 2.5f, 0.8f, 1.3f, 2.5f, 2.0f};
    // Costs add up because a shader runs the code of each kind it holds: rectangles alone cost 1,
    // rectangles with glyphs 1 + 2 = 3.
    float cost = 0.0f;
    for (size_t k = 0; k < std::size(kCost); ++k)
        if (kinds & (1u << k)) cost += kCost[k];
    return cost;
}

float Geometry::ScreenShare(const Item& item) const {
    // The upright box around the corners is measured, so a turned sprite or a slanted line counts
    // for more than it covers.
    Vec2 low = item.corners[0];
    Vec2 high = item.corners[0];
    for (const Vec2& c : item.corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    // An item outside the view gets a negative width or height here and so a share of 0. A view
    // without width ends the same way, before the division could be by zero.
    const float w = std::min(high.x, view_.x + view_.width) - std::max(low.x, view_.x);
    const float h = std::min(high.y, view_.y + view_.height) - std::max(low.y, view_.y);
    return w > 0.0f && h > 0.0f ? w * h / (view_.width * view_.height) : 0.0f;
}

void Geometry::Continue(const Item& item) {
    // A draw call's own cost, as shading a tenth of the screen and a half with plain rectangles.
    constexpr float kDrawCall = 0.15f;
    const uint32_t kind = 1u << static_cast<uint32_t>(item.kind);
    const float share = ScreenShare(item);
    // Only the last batch can take the item; joining an earlier one would draw it beneath items
    // that came before it.
    if (!batches_.empty() && batches_.back().layer == layer_ && SameClip(batches_.back().clip, item.clip)) {
        Batch& last = batches_.back();
        const uint32_t merged = last.kinds | kind;
        // Both sides pay for a merge. A full screen of rectangles (1.0) taking a glyph of share
        // 0.01 costs 1.0 * (3 - 1) + 0.01 * (3 - 2) = 2.01, far above 0.15, so the glyph starts a
        // batch. With 0.01 of rectangles the same sum is 0.03 and they share one. An item whose
        // kind is already the batch's only kind costs nothing extra.
        const float extra = last.screens * (ShadingCost(merged) - ShadingCost(last.kinds)) +
                            share * (ShadingCost(merged) - ShadingCost(kind));
        if (extra <= kDrawCall) {
            last.kinds = merged;
            // Shares are summed without regard to overlap, since overlapping items shade the same
            // pixels again; the sum can pass 1.
            last.screens += share;
            return;
        }
    }
    Batch batch;
    // The new batch starts where the next vertex will go, so this must run before the item's
    // vertices are appended. Its vertexCount stays 0 until Add raises it.
    batch.firstVertex = static_cast<uint32_t>(vertices_.size());
    batch.layer = layer_;
    batch.kinds = kind;
    batch.screens = share;
    batch.clip = item.clip;
    batches_.push_back(batch);
}

// A glow has reach 1.01, so its cut is 1.414 * 1.01 - 1 = 0.43. An ellipse with a half size under
// about 1.24 pixels reaches past the square's corners, gets 1 or more and keeps the square.
float Geometry::RoundOutlineCut(const Item& item) {
    // How far from the centre, in half sizes, the shape can still cover a pixel, with a little
    // to spare for rounding: a glow fades to nothing at its edge; an ellipse's or a bubble's soft
    // edge reaches half a pixel beyond it.
    float reach = 0.0f;
    switch (item.kind) {
        case Kind::Glow:
            reach = 1.01f;
            break;
        case Kind::Ellipse:
        case Kind::Ring:
            // The soft edge is a fixed width in item units, so it is largest in half sizes along
            // the shorter side. The floor of 1e-5 keeps an item of size 0 from dividing by zero.
            reach = 1.01f + 0.5f * item.aa / std::max(std::min(item.half.x, item.half.y), 1e-5f);
            break;
        default:
            return 1.0f;
    }
    // The octagon's slanted sides touch the circle of that reach: |x| + |y| = sqrt(2) * reach.
    return std::sqrt(2.0f) * reach - 1.0f;
}

void Geometry::Add(const Item& item) {
    // Blending leaves a pixel as it was under a fragment of no opacity, whatever its shape.
    if (!(item.color.a > 0.0f)) return;
    // Comes before any vertex is pushed, because a fresh batch records the current end of
    // vertices_. After it, batches_ is never empty and its last entry is this item's.
    Continue(item);
    Batch& batch = batches_.back();

    // The item's outline in its own square [-1, 1]^2: round kinds cut the square's corners, where
    // they cover nothing, to the octagon around the shape and its soft edge.
    Vec2 outline[8];
    int points = 4;
    const float cut = RoundOutlineCut(item);
    if (cut < 1.0f) {
        const Vec2 octagon[8] = {{-cut, -1}, {cut, -1}, {1, -cut}, {1, cut}, {cut, 1}, {-cut, 1}, {-1, cut}, {-1, -cut}};
        std::copy(std::begin(octagon), std::end(octagon), outline);
        points = 8;
    } else {
        const Vec2 square[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        std::copy(std::begin(square), std::end(square), outline);
    }
    // Mirrors only the local coordinates, which turns the built-in shapes around while the corners
    // stay put. Art is mirrored through its texture coordinates in AddSprite instead.
    const float sx = item.flipX ? -1.0f : 1.0f;
    const Vec2 origin = item.corners[0];
    const Vec2 along = item.corners[1] - item.corners[0];
    const Vec2 up = item.corners[3] - item.corners[0];
    // Maps a point of the [-1, 1] square onto the item: (-1, -1) lands on corner 0, (1, 1) on the
    // opposite one. Position and texture coordinates use the same fraction f, so the octagon's
    // points carry the right part of the picture. The fourth corner follows from the other three,
    // so the item must be a parallelogram.
    const auto vertex = [&](const Vec2& q) {
        const Vec2 f = (q + Vec2(1.0f)) * 0.5f;
        const Vec2 at = origin + along * f.x + up * f.y;
        const Vec2 uv = item.uv0 + (item.uv1 - item.uv0) * f;
        vertices_.push_back(Vertex{at.x, at.y, uv.x, uv.y, item.color.r, item.color.g, item.color.b, item.color.a,
                                   q.x * item.half.x * sx, q.y * item.half.y, item.half.x, item.half.y,
                                   static_cast<float>(item.kind), item.param, item.aa, 0.0f});
    };
    // A fan from the first point, which works because the outline is convex: 2 triangles for the
    // square, 6 for the octagon, so 6 or 18 vertices.
    for (int i = 1; i + 1 < points; ++i) {
        vertex(outline[0]);
        vertex(outline[i]);
        vertex(outline[i + 1]);
    }
    batch.vertexCount += static_cast<uint32_t>(3 * (points - 2));
}

void Geometry::UseArt(Item& item, TextureId texture, Shape fallback, ArtResolver* art) {
    const AtlasRegion* region = art && texture ? art->Find(texture) : nullptr;
    if (!region) {
        // Without art there is nothing to sample, so a fallback of Texture becomes a plain
        // rectangle.
        item.kind = fallback == Shape::Texture ? Kind::Rectangle : KindOf(fallback);
        return;
    }
    // Page pixels; the shader scales them by the page size.
    item.kind = Kind::Texture;
    // uv0 belongs to the bottom-left corner and takes the region's larger y, because the page's
    // rows run from the top down.
    item.uv0 = Vec2(static_cast<float>(region->x), static_cast<float>(region->y + region->height));
    item.uv1 = Vec2(static_cast<float>(region->x + region->width), static_cast<float>(region->y));
}

void Geometry::AddSprite(const SpriteItem& sprite, float worldPerPixel, ArtResolver* art) {
    Item item;
    const Vec2 half = sprite.size * 0.5f;
    const Vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    for (int i = 0; i < 4; ++i) item.corners[i] = Vec2(sprite.transform * Vec4(local[i], 0.0f, 1.0f));
    // The mean length of the transform's x and y axes, which turns world units into the sprite's
    // own. half and cornerRadius are unscaled, so aa must be too: at scale 2 and 0.01 world units
    // a pixel it is 0.005.
    const float scale = 0.5f * (glm::length(Vec3(sprite.transform[0])) + glm::length(Vec3(sprite.transform[1])));
    item.half = half;
    item.color = sprite.color;
    UseArt(item, sprite.texture, sprite.shape, art);
    item.param = sprite.cornerRadius;
    item.aa = scale > 1e-6f ? worldPerPixel / scale : worldPerPixel;
    item.flipX = sprite.flipX;
    // Follows UseArt, which decides the kind and fills in the coordinates being swapped.
    if (item.flipX && item.kind == Kind::Texture) std::swap(item.uv0.x, item.uv1.x);
    Add(item);
}

void Geometry::AddLine(const DrawList& list, const LineItem& line, float worldPerPixel) {
    const Vec3* points = &list.linePoints[line.firstPoint];
    // A line of one point makes this 0, but the loop then never runs and nothing is divided by it.
    const float last = static_cast<float>(line.pointCount - 1);
    for (uint32_t i = 0; i + 1 < line.pointCount; ++i) {
        const Vec2 a(points[i]);
        const Vec2 b(points[i + 1]);
        const float length = glm::length(b - a);
        // Equal neighbouring points have no direction, and dividing by their distance would give
        // NaN corners.
        if (length < 1e-6f) continue;
        // The width changes by point index, not by distance. Three points from width 4 to 2 give
        // 4, 3, 2, and a segment takes the larger of its ends: radius 2, then 1.5.
        const float wa = line.startWidth + (line.endWidth - line.startWidth) * (static_cast<float>(i) / last);
        const float wb = line.startWidth + (line.endWidth - line.startWidth) * (static_cast<float>(i + 1) / last);
        float radius = 0.5f * std::max(wa, wb);
        Color color = line.color;
        if (radius * 2.0f < worldPerPixel) {
            // Thinner than a pixel: a pixel wide and fainter, so hairlines neither vanish nor flicker.
            color.a *= radius * 2.0f / worldPerPixel;
            radius = 0.5f * worldPerPixel;
        }
        // A capsule around the segment: round ends make the joints between segments smooth.
        const Vec2 d = (b - a) / length;
        // d turned a quarter to the left, so the corners below keep the order bottom-left,
        // bottom-right, top-right, top-left in the segment's own frame.
        const Vec2 n(-d.y, d.x);
        Item item;
        item.corners[0] = a - d * radius - n * radius;
        item.corners[1] = b + d * radius - n * radius;
        item.corners[2] = b + d * radius + n * radius;
        item.corners[3] = a - d * radius + n * radius;
        item.half = Vec2(length * 0.5f + radius, radius);
        item.color = color;
        item.kind = Kind::RoundedRect;
        item.param = radius;
        item.aa = worldPerPixel;
        Add(item);
    }
}

void Geometry::AddParticles(const DrawList& list, const ParticleBatch& batch, float worldPerPixel) {
    for (uint32_t i = 0; i < batch.count; ++i) {
        const Particle& p = list.particles[batch.first + i];
        const float h = p.size * 0.5f;
        Item item;
        RectCorners(Rect{p.position.x - h, p.position.y - h, p.size, p.size}, item.corners);
        item.half = Vec2(h, h);
        item.color = p.color;
        // A particle batch is drawn without art here, so Texture becomes a round dot.
        item.kind = batch.shape == Shape::Texture ? Kind::Ellipse : KindOf(batch.shape);
        item.aa = worldPerPixel;
        item.param = h * 0.5f;
        Add(item);
    }
}

void Geometry::AddWorld(const DrawList& list, ArtResolver* art) {
    layer_ = Layer::World;
    // orthographicSize is half the view's height: size 5 on a 1600 x 800 screen shows 20 by 10
    // units, at 2 * 5 / 800 = 0.0125 units a pixel.
    const float halfH = std::max(list.camera.orthographicSize, 1e-6f);
    const float halfW = list.screenHeight > 0 ? halfH * static_cast<float>(list.screenWidth) / static_cast<float>(list.screenHeight) : halfH;
    view_ = Rect{list.camera.position.x - halfW, list.camera.position.y - halfH, 2.0f * halfW, 2.0f * halfH};
    const float worldPerPixel =
        list.screenHeight > 0 ? 2.0f * list.camera.orthographicSize / static_cast<float>(list.screenHeight) : 0.01f;
    // Sprites off screen were left out of the list when it was built.
    for (const WorldItemRef& ref : list.worldOrder) {
        switch (ref.kind) {
            case WorldItemRef::Kind::Sprite:
                AddSprite(list.sprites[ref.index], worldPerPixel, art);
                break;
            case WorldItemRef::Kind::Line:
                AddLine(list, list.lines[ref.index], worldPerPixel);
                break;
            case WorldItemRef::Kind::Particles:
                AddParticles(list, list.particleBatches[ref.index], worldPerPixel);
                break;
        }
    }
}

void Geometry::AddText(const DrawList& list, const UiText& text, GlyphAtlas& atlas) {
    // Kept between calls so its storage is reused, and emptied before each layout.
    thread_local std::vector<PlacedGlyph> placed;
    placed.clear();
    LayoutText(list.TextOf(text), text.fontSize, text.rect, text.alignH, text.alignV, text.wrap, placed);
    const float s = text.fontSize / GlyphAtlas::kRasterSize;
    if (s <= 0.0f) return;
    // Smaller text packs more distance into a pixel, so its edge is smoothed wider, up to 0.45. At
    // half the raster size s is 0.5 and the value is 1.4 times DistancePerPixel. The check on s
    // above keeps this division valid.
    const float smoothing = std::min(0.45f, 0.7f * GlyphAtlas::DistancePerPixel() / s);
    for (const PlacedGlyph& p : placed) {
        const AtlasGlyph* g = atlas.Find(p.codepoint);
        if (!g || g->width == 0) continue;
        Item item;
        const float x0 = p.pen.x + g->offsetX * s;
        // The UI's y grows upward while offsetY counts downward, hence the minus: pen 100, offset
        // -40 and s 0.5 put the top at 120.
        const float top = p.pen.y - g->offsetY * s;
        const float w = static_cast<float>(g->width) * s;
        const float h = static_cast<float>(g->height) * s;
        RectCorners(Rect{x0, top - h, w, h}, item.corners);
        item.half = Vec2(w * 0.5f, h * 0.5f);
        item.color = text.color;
        item.kind = Kind::Glyph;
        item.param = smoothing;
        // Atlas pixels; the shader scales them by the atlas size, which may grow during the frame.
        item.uv0 = Vec2(static_cast<float>(g->x), static_cast<float>(g->y + g->height));
        item.uv1 = Vec2(static_cast<float>(g->x + g->width), static_cast<float>(g->y));
        item.clip = text.clip;
        Add(item);
    }
}

void Geometry::BuildWorld(const DrawList& list, ArtResolver* art) {
    Clear();
    AddWorld(list, art);
}

void Geometry::BuildUi(const DrawList& list, GlyphAtlas& atlas, ArtResolver* art) {
    Clear();
    AddUi(list, atlas, art);
}

void Geometry::AddUi(const DrawList& list, GlyphAtlas& atlas, ArtResolver* art) {
    layer_ = Layer::Ui;
    // At least 1 by 1, so ScreenShare can divide by the view's area even when the list has no
    // screen size.
    view_ = Rect{0, 0, static_cast<float>(std::max(1, list.screenWidth)), static_cast<float>(std::max(1, list.screenHeight))};
    for (const UiItemRef& ref : list.uiOrder) {
        if (ref.kind == UiItemRef::Kind::Text) {
            AddText(list, list.uiTexts[ref.index], atlas);
            continue;
        }
        const UiRect& r = list.uiRects[ref.index];
        if (r.rect.width <= 0.0f || r.rect.height <= 0.0f) continue;
        Item item;
        RectCorners(r.rect, item.corners);
        item.half = Vec2(r.rect.width * 0.5f, r.rect.height * 0.5f);
        item.color = r.color;
        UseArt(item, r.texture, r.shape, art);
        item.param = r.cornerRadius;
        // UI items are measured in screen pixels, so one unit is one pixel.
        item.aa = 1.0f;
        item.clip = r.clip;
        Add(item);
    }
}

}  // namespace pf::gl
