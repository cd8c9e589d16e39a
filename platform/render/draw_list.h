#pragma once
// The frame's draw list: everything one frame shows, as plain data.
// DrawListBuilder (an engine system, order 900) rebuilds it in every Draw phase, headless runs
// included, from the enabled cameras, sprites, lines, particle effects and 2D lights of the loaded
// scenes (kept in a list as they are enabled and disabled, read in hierarchy order, so building
// neither searches the scene nor checks types), leaving out sprites off screen, then lets the
// registered UI passes add the UI layer. A renderer (GL on desktop and web,
// none headless) draws it after the frame: world items in `worldOrder`, then the light map
// multiply, then the UI layer in push order, unlit.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/enabled_list.h"
#include "platform/core/engine.h"
#include "platform/core/serialize_fwd.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace pf {

// Shapes the renderer draws itself, with soft anti-aliased edges; Texture samples an image.
enum class Shape : uint8_t {
    Rectangle,
    Ellipse,      // fills the item's rectangle
    RoundedRect,  // corner radius in the item's units (world units for sprites, pixels for UI)
    Fish,         // a plump body with a forked tail, facing +x (flipX faces it to -x)
    Ring,         // a thin circle outline with a faint fill: bubbles
    Glow,         // a soft radial gradient, brightest in the middle: sparks, halos
    Gradient,     // a rectangle shading from its colour at the top to 40 % of it at the bottom: water
    Texture,      // the item's art from the sprite atlas, tinted by its colour
};

}  // namespace pf

template <>
struct pf::EnumNames<pf::Shape> {
    static constexpr pf::EnumName<pf::Shape> values[] = {
        {"Rectangle", pf::Shape::Rectangle}, {"Ellipse", pf::Shape::Ellipse}, {"RoundedRect", pf::Shape::RoundedRect},
        {"Fish", pf::Shape::Fish},           {"Ring", pf::Shape::Ring},       {"Glow", pf::Shape::Glow},
        {"Gradient", pf::Shape::Gradient},   {"Texture", pf::Shape::Texture}};
};

namespace pf {

// Art named by its asset path, interned by the builder. 0 is no art.
using TextureId = uint32_t;

struct SpriteItem {
    glm::mat4 transform{1.0f};  // local to world; the quad spans size around the local origin
    Vec2 size{1.0f, 1.0f};      // world units
    Color color;
    Shape shape = Shape::Rectangle;  // drawn when the texture's art is missing
    TextureId texture = 0;
    float cornerRadius = 0.0f;
    bool flipX = false;
};

struct LineItem {
    uint32_t firstPoint = 0;  // into DrawList::linePoints, world space
    uint32_t pointCount = 0;
    float startWidth = 0.05f;
    float endWidth = 0.05f;
    Color color;
};

struct Particle {
    Vec3 position{0.0f};  // world
    float size = 0.1f;    // world units, diameter
    Color color;
};

struct ParticleBatch {
    uint32_t first = 0;  // into DrawList::particles
    uint32_t count = 0;
    Shape shape = Shape::Ellipse;
};

// World items drawn back to front: ascending sorting order, then hierarchy order.
struct WorldItemRef {
    enum class Kind : uint8_t { Sprite, Line, Particles };
    Kind kind = Kind::Sprite;
    uint32_t index = 0;  // into sprites, lines or particleBatches
    int sortingOrder = 0;
    uint32_t sequence = 0;  // hierarchy order, which breaks ties of sorting order
};

struct PointLightItem {
    Vec2 position{0.0f};
    float intensity = 1.0f;
    float innerRadius = 0.0f;
    float outerRadius = 1.0f;
    Color color;
};

// The light of the frame. With no enabled 2D light at all the world is drawn unlit (as if the
// light map were 1 everywhere); otherwise the light map is the global light (none: 0) plus the
// point lights, see light2d.h.
struct LightingItem {
    bool lit = false;
    float globalIntensity = 0.0f;
    Color globalColor;
    std::vector<PointLightItem> pointLights;
};

struct CameraItem {
    bool present = false;
    Vec3 position{0.0f, 0.0f, -10.0f};
    float orthographicSize = 5.0f;  // half the visible height, world units
    Color background{0.0f, 0.0f, 0.0f, 1.0f};
    glm::mat4 viewProjection{1.0f};  // world to clip space for the screen size below
};

// UI rectangles and texts, in screen pixels with the origin at the bottom-left, y up.
struct UiRect {
    Rect rect;
    Color color;
    Shape shape = Shape::Rectangle;
    TextureId texture = 0;
    float cornerRadius = 0.0f;  // pixels, for RoundedRect
    // Items outside the clip rectangle are cut off (scroll views). width <= 0: no clipping.
    Rect clip{0.0f, 0.0f, 0.0f, 0.0f};
};

enum class TextAlignH : uint8_t { Left, Center, Right };
enum class TextAlignV : uint8_t { Top, Middle, Bottom };

}  // namespace pf

template <>
struct pf::EnumNames<pf::TextAlignH> {
    static constexpr pf::EnumName<pf::TextAlignH> values[] = {
        {"Left", pf::TextAlignH::Left}, {"Center", pf::TextAlignH::Center}, {"Right", pf::TextAlignH::Right}};
};
template <>
struct pf::EnumNames<pf::TextAlignV> {
    static constexpr pf::EnumName<pf::TextAlignV> values[] = {
        {"Top", pf::TextAlignV::Top}, {"Middle", pf::TextAlignV::Middle}, {"Bottom", pf::TextAlignV::Bottom}};
};

namespace pf {

struct UiText {
    Rect rect;
    uint32_t textOffset = 0;  // into DrawList::textChars, UTF-8
    uint32_t textLength = 0;
    float fontSize = 32.0f;  // pixels
    Color color;
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    bool wrap = true;  // break lines at the rectangle's width
    Rect clip{0.0f, 0.0f, 0.0f, 0.0f};
};

struct UiItemRef {
    enum class Kind : uint8_t { Rect, Text };
    Kind kind = Kind::Rect;
    uint32_t index = 0;
};

struct DrawList {
    // With room for a usual frame's items from the start: lists that grow inside some later frame
    // (the first burst of bubbles, the first panel opened) would allocate there.
    DrawList();

    int screenWidth = 0;
    int screenHeight = 0;
    CameraItem camera;
    LightingItem lighting;

    std::vector<SpriteItem> sprites;
    std::vector<LineItem> lines;
    std::vector<Vec3> linePoints;
    std::vector<ParticleBatch> particleBatches;
    std::vector<Particle> particles;
    std::vector<WorldItemRef> worldOrder;

    // The UI layer, drawn in push order (later items in front).
    std::vector<UiRect> uiRects;
    std::vector<UiText> uiTexts;
    std::string textChars;
    std::vector<UiItemRef> uiOrder;

    void AddUiRect(const UiRect& rect);
    // Copies the text; `style` gives everything but the text itself.
    void AddUiText(const UiText& style, std::string_view utf8);
    std::string_view TextOf(const UiText& text) const {
        return std::string_view(textChars).substr(text.textOffset, text.textLength);
    }
    // Empties every list, keeping their storage.
    void Clear();
};

class DrawListBuilder : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::DrawList;
    using UiPass = std::function<void(DrawList&)>;

    void Draw() override;
    const DrawList& List() const { return list_; }

    // UI passes add the UI layer after the world items are built, in ascending `order`, then in
    // registration order. The UI system registers one; `owner`, when given, is held weakly and
    // the pass is dropped once it is gone.
    int AddUiPass(UiPass pass, int order = 0, const Object* owner = nullptr);
    void RemoveUiPass(int token);

    // Art by asset path (relative to the assets folder).
    TextureId InternTexture(const std::string& assetPath);
    // The asset path of a texture id; empty for 0 or an unknown id.
    const std::string& TexturePath(TextureId id) const;
    uint32_t TextureCount() const { return static_cast<uint32_t>(texturePaths_.size()); }

private:
    struct PassEntry {
        int token;
        int order;
        ObjectId owner;
        bool hasOwner;
        UiPass pass;
    };

    // The kinds of renderers_, in the order ClassifyRenderer gives them.
    enum RendererKind : int { kSprite, kLine, kParticles, kLight };
    static int ClassifyRenderer(const Behaviour& behaviour);
    void SortWorldOrder();

    DrawList list_;
    EnabledList renderers_{&ClassifyRenderer};
    // Scratch of the world order's sort: where the items of each sorting order start.
    std::vector<uint32_t> slotStarts_;
    std::vector<WorldItemRef> sortedWorld_;
    std::vector<PassEntry> passes_;
    bool passesSorted_ = true;
    std::vector<int> passTokens_;
    int lastToken_ = 0;
    std::unordered_map<std::string, TextureId> textureIds_;
    std::vector<std::string> texturePaths_;  // index id - 1
};

}  // namespace pf
