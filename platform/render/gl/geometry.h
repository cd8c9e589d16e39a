#pragma once
// Turns a draw list into triangles for the GL renderer: one vertex format for every item, whose
// shape the fragment shader draws from the item's local coordinates and kind, and batches in one
// vertex buffer. A batch breaks where the layer (world, UI) or the clip rectangle changes, and
// where taking in an item's kind would cost the pixels already in it (and the item's own) more
// shading than a draw call of its own: a shader runs the code of every kind its batch holds. No GL here, so it can be tested and measured.
// Items naming art take their rectangle of the sprite atlas through an ArtResolver; art the atlas
// lacks (or no resolver) draws the item's built-in shape instead.
#include <cstdint>
#include <vector>

#include "platform/math/vector.h"
#include "platform/render/draw_list.h"

namespace pf {
class ArtResolver;
class GlyphAtlas;
}

namespace pf::gl {

// Shape kinds as the fragment shader reads them.
enum class Kind : int { Rectangle = 0, Ellipse, RoundedRect, Fish, Ring, Glow, Gradient, Texture, Glyph };
constexpr int kKindCount = 9;

struct Vertex {
    float x, y;            // world units (world pass) or screen pixels (UI pass)
    float u, v;            // texture coordinates
    float r, g, b, a;      // colour
    float localX, localY;  // position inside the item, in its own units, centred
    float halfW, halfH;    // the item's half size, same units
    float kind;            // a Kind
    float param;           // corner radius (RoundedRect) or edge smoothing (Glyph)
    float aa;              // the item's units per screen pixel, for soft edges
    float pad;
};

// What a batch's vertices are: world units through the camera (lit), or screen pixels (unlit).
enum class Layer { World, Ui };

struct Batch {
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    Layer layer = Layer::World;
    uint32_t kinds = 0;     // the kinds drawn, a bit each (1 << Kind)
    float screens = 0.0f;   // the items' bounds as a share of the screen, a rough measure of its pixels
    Rect clip{0, 0, 0, 0};  // screen pixels; width <= 0: none
};

// False when the frame is unlit, or its ambient light is full white in every channel and no light
// takes any away: the light is clamped to 1 then, so multiplying by it leaves every pixel as it is.
bool LightingChangesPixels(const LightingItem& lighting);

// What drawing a pixel of a batch holding these kinds costs in shading, against a plain rectangle's 1.
float ShadingCost(uint32_t kinds);

class Geometry {
public:
    void Clear();
    // The world items in drawing order, in world units. Items that cannot be seen (no opacity)
    // are left out here and in the UI.
    void AddWorld(const DrawList& list, ArtResolver* art = nullptr);
    // The UI layer in screen pixels, laying out texts and filling the atlas with their glyphs.
    void AddUi(const DrawList& list, GlyphAtlas& atlas, ArtResolver* art = nullptr);
    // One layer alone.
    void BuildWorld(const DrawList& list, ArtResolver* art = nullptr);
    void BuildUi(const DrawList& list, GlyphAtlas& atlas, ArtResolver* art = nullptr);

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<Batch>& Batches() const { return batches_; }

private:
    struct Item {
        Vec2 corners[4];  // bottom-left, bottom-right, top-right, top-left
        Vec2 half;        // half size in the item's units
        Color color;
        Kind kind = Kind::Rectangle;
        float param = 0.0f;
        float aa = 1.0f;
        bool flipX = false;
        Vec2 uv0{0, 1};   // texture coordinates of the bottom-left and top-right corners
        Vec2 uv1{1, 0};
        Rect clip{0, 0, 0, 0};
    };
    void Add(const Item& item);
    // For an ellipse, bubble or glow, where the octagon around it meets the sides of its square,
    // in half sizes from the centre; 1 or more: the square itself.
    static float RoundOutlineCut(const Item& item);
    // Adds the item to the last batch, or starts one for it.
    void Continue(const Item& item);
    // The item's bounds clipped to the view, as a share of it.
    float ScreenShare(const Item& item) const;
    void AddSprite(const SpriteItem& sprite, float worldPerPixel, ArtResolver* art);
    // Sets the item's kind to the art's or, when missing, to the fallback shape.
    static void UseArt(Item& item, TextureId texture, Shape fallback, ArtResolver* art);
    void AddLine(const DrawList& list, const LineItem& line, float worldPerPixel);
    void AddParticles(const DrawList& list, const ParticleBatch& batch, float worldPerPixel);
    void AddText(const DrawList& list, const UiText& text, GlyphAtlas& atlas);

    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    Layer layer_ = Layer::World;
    Rect view_{0, 0, 1, 1};  // what the layer shows, in its units
};

}  // namespace pf::gl
