#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/light2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite.h"

namespace pf {

DrawList::DrawList() {
    constexpr size_t kItems = 256;
    constexpr size_t kParticles = 2048;
    sprites.reserve(kItems);
    worldOrder.reserve(kItems);
    lines.reserve(kItems / 16);
    linePoints.reserve(kItems);
    particleBatches.reserve(kItems / 16);
    particles.reserve(kParticles);
    lighting.pointLights.reserve(kItems / 16);
    uiRects.reserve(kItems);
    uiTexts.reserve(kItems);
    textChars.reserve(16 * kItems);
    uiOrder.reserve(2 * kItems);
}

void DrawList::AddUiRect(const UiRect& rect) {
    uiOrder.push_back({UiItemRef::Kind::Rect, static_cast<uint32_t>(uiRects.size())});
    uiRects.push_back(rect);
}

void DrawList::AddUiText(const UiText& style, std::string_view utf8) {
    UiText text = style;
    text.textOffset = static_cast<uint32_t>(textChars.size());
    text.textLength = static_cast<uint32_t>(utf8.size());
    textChars.append(utf8);
    uiOrder.push_back({UiItemRef::Kind::Text, static_cast<uint32_t>(uiTexts.size())});
    uiTexts.push_back(text);
}

void DrawList::Clear() {
    camera = CameraItem{};
    lighting.lit = false;
    lighting.globalIntensity = 0.0f;
    lighting.globalColor = Color{};
    lighting.pointLights.clear();
    sprites.clear();
    lines.clear();
    linePoints.clear();
    particleBatches.clear();
    particles.clear();
    worldOrder.clear();
    uiRects.clear();
    uiTexts.clear();
    textChars.clear();
    uiOrder.clear();
}

TextureId SpriteRenderer::Texture(DrawListBuilder& builder) const {
    if (!textureKnown_) {
        texture_ = sprite_.empty() ? 0 : builder.InternTexture(sprite_);
        textureKnown_ = true;
    }
    return texture_;
}

namespace {

// The part of the world the camera shows, with a margin, for leaving out what lies off screen.
// Without a camera it is the whole world.
struct ViewBounds {
    Vec2 min{-1e30f};
    Vec2 max{1e30f};

    static ViewBounds Of(const CameraItem& camera, int screenWidth, int screenHeight) {
        ViewBounds view;
        if (!camera.present || screenHeight <= 0) return view;
        const float halfH = camera.orthographicSize * 1.05f;
        const float halfW = halfH * static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
        const Vec2 c(camera.position.x, camera.position.y);
        view.min = c - Vec2(halfW, halfH);
        view.max = c + Vec2(halfW, halfH);
        return view;
    }
    bool Overlaps(const Transform::Sphere& s) const {
        return s.centre.x + s.radius >= min.x && s.centre.x - s.radius <= max.x && s.centre.y + s.radius >= min.y &&
               s.centre.y - s.radius <= max.y;
    }
};

void AddSprite(DrawListBuilder& builder, DrawList& list, const ViewBounds& view, const SpriteRenderer& sprite,
               const Transform& t) {
    // The quad is tested before its matrix is composed, as a sphere around its origin no smaller
    // than half its diagonal (half the sum of its sides: no square root): most of a large scene
    // lies off screen. First the loose sphere, which composes nothing for a moved object.
    const float radius = 0.5f * (std::abs(sprite.size.x) + std::abs(sprite.size.y));
    if (!view.Overlaps(t.LooseBoundingSphere(radius)) || !view.Overlaps(t.BoundingSphere(radius))) return;
    const glm::mat4& transform = t.LocalToWorld();
    list.worldOrder.push_back({WorldItemRef::Kind::Sprite, static_cast<uint32_t>(list.sprites.size()),
                               sprite.sortingOrder, static_cast<uint32_t>(list.worldOrder.size())});
    // Every member named: a default-made item would be cleared first, only to be written over.
    list.sprites.push_back({.transform = transform,
                            .size = sprite.size,
                            .color = sprite.color,
                            .shape = sprite.shape,
                            .texture = sprite.Texture(builder),
                            .cornerRadius = sprite.cornerRadius,
                            .flipX = sprite.flipX});
}

void AddLine(DrawList& list, const LineRenderer& line) {
    if (line.PositionCount() < 2) return;
    LineItem item;
    item.firstPoint = static_cast<uint32_t>(list.linePoints.size());
    item.pointCount = static_cast<uint32_t>(line.PositionCount());
    item.startWidth = line.startWidth;
    item.endWidth = line.endWidth;
    item.color = line.color;
    if (line.useWorldSpace) {
        list.linePoints.insert(list.linePoints.end(), line.Positions().begin(), line.Positions().end());
    } else {
        const glm::mat4 toWorld = line.GetTransform().LocalToWorld();
        for (const Vec3& p : line.Positions()) list.linePoints.push_back(Vec3(toWorld * Vec4(p, 1.0f)));
    }
    list.worldOrder.push_back({WorldItemRef::Kind::Line, static_cast<uint32_t>(list.lines.size()), line.sortingOrder,
                               static_cast<uint32_t>(list.worldOrder.size())});
    list.lines.push_back(item);
}

void AddParticles(DrawList& list, const ParticleEffect& effect) {
    if (effect.Particles().empty()) return;
    ParticleBatch batch;
    batch.first = static_cast<uint32_t>(list.particles.size());
    batch.count = static_cast<uint32_t>(effect.Particles().size());
    batch.shape = effect.shape;
    // Written in place, member by member: a whole particle made first and copied in stalls on
    // reading back the parts just written.
    list.particles.resize(batch.first + batch.count);
    Particle* out = list.particles.data() + batch.first;
    const Color& a = effect.startColor;
    const Color& b = effect.endColor;
    for (const ParticleEffect::Live& p : effect.Particles()) {
        const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        out->position = p.position;
        out->size = p.size * (1.0f + (effect.endSizeFactor - 1.0f) * t);
        out->color = {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
        ++out;
    }
    list.worldOrder.push_back({WorldItemRef::Kind::Particles, static_cast<uint32_t>(list.particleBatches.size()),
                               effect.sortingOrder, static_cast<uint32_t>(list.worldOrder.size())});
    list.particleBatches.push_back(batch);
}

void AddLight(LightingItem& lighting, const ViewBounds& view, const Light2D& light, const Transform& t) {
    lighting.lit = true;
    if (light.lightType == LightType::Global) {
        // Several global lights add up, each with its own colour.
        const float i = light.intensity;
        const float total = lighting.globalIntensity + i;
        if (total > 0.0f) {
            const float wa = lighting.globalIntensity / total;
            const float wb = i / total;
            const Color& a = lighting.globalColor;
            const Color& b = light.color;
            lighting.globalColor = {a.r * wa + b.r * wb, a.g * wa + b.g * wb, a.b * wa + b.b * wb, 1.0f};
        }
        lighting.globalIntensity = total;
        return;
    }
    // One whose reach ends off screen lights nothing on it, and must not take the place of one
    // on screen among the few the light map has room for.
    Transform::Sphere reach = t.LooseBoundingSphere(0.0f);
    reach.radius += std::abs(light.outerRadius);
    if (!view.Overlaps(reach)) return;
    const Vec3 p = t.Position();
    lighting.pointLights.push_back({Vec2(p.x, p.y), light.intensity, light.innerRadius, light.outerRadius, light.color});
}

}  // namespace

int DrawListBuilder::ClassifyRenderer(const Behaviour& behaviour) {
    return KindIndex<SpriteRenderer, LineRenderer, ParticleEffect, Light2D>(behaviour);
}

void DrawListBuilder::Draw() {
    Engine& engine = Engine::Current();
    list_.Clear();
    list_.screenWidth = engine.Display().screenWidth;
    list_.screenHeight = engine.Display().screenHeight;

    if (const Camera* camera = Camera::Main()) {
        list_.camera.present = true;
        list_.camera.position = camera->GetTransform().Position();
        list_.camera.orthographicSize = camera->orthographicSize;
        list_.camera.background = camera->backgroundColor;
        list_.camera.viewProjection = camera->ViewProjection();
    }

    const ViewBounds view = ViewBounds::Of(list_.camera, list_.screenWidth, list_.screenHeight);
    // Art is looked up in the frame that enables a sprite: one off screen then does not intern
    // its path in some later frame that only moves it into view.
    for (const EnabledList::Entry& entry : renderers_.EnabledSinceRead())
        if (entry.kind == kSprite) entry.As<SpriteRenderer>().Texture(*this);
    const std::vector<EnabledList::Entry>& entries = renderers_.InHierarchyOrder();
    for (size_t i = 0; i < entries.size(); ++i) {
        // A large scene's renderers and transforms lie far apart: the memory of those a few places
        // ahead is asked for now, so that it arrives while this one is drawn. The renderer and its
        // transform first, then the transform's parent, found through it; only the first line of
        // each, which is what culling one off screen reads. Culling is a few instructions, so the
        // stages lie further apart than in most loops.
        constexpr size_t kAhead = 2 * kPrefetchAhead;
        if (i + 2 * kAhead < entries.size()) {
            Prefetch(entries[i + 2 * kAhead].behaviour);
            entries[i + 2 * kAhead].transform->Prefetch();
        }
        if (i + kAhead < entries.size()) entries[i + kAhead].transform->PrefetchParent();
        const EnabledList::Entry& entry = entries[i];
        switch (entry.kind) {
            case kSprite: AddSprite(*this, list_, view, entry.As<SpriteRenderer>(), *entry.transform); break;
            case kLine: AddLine(list_, entry.As<LineRenderer>()); break;
            case kParticles: AddParticles(list_, entry.As<ParticleEffect>()); break;
            case kLight: AddLight(list_.lighting, view, entry.As<Light2D>(), *entry.transform); break;
            default: break;
        }
    }
    SortWorldOrder();
    // A plain sort with an explicit tie-break: a stable sort would allocate.
    if (!passesSorted_) {
        std::sort(passes_.begin(), passes_.end(), [](const PassEntry& a, const PassEntry& b) {
            return a.order != b.order ? a.order < b.order : a.token < b.token;
        });
        passesSorted_ = true;
    }
    std::erase_if(passes_, [](const PassEntry& p) { return p.hasOwner && Registry().Get(p.owner) == nullptr; });
    // A pass may add or remove passes: run the ones present now, skipping any removed meanwhile.
    passTokens_.clear();
    for (const PassEntry& p : passes_) passTokens_.push_back(p.token);
    for (int token : passTokens_) {
        auto it = std::find_if(passes_.begin(), passes_.end(), [token](const PassEntry& p) { return p.token == token; });
        if (it == passes_.end()) continue;
        UiPass pass = it->pass;  // the pass may remove itself while it runs
        pass(list_);
    }
}

// By sorting order, then sequence. Items arrive in sequence order, so placing them by sorting
// order alone, keeping their order within each, is enough: a counting sort with one counter per
// sorting order between the lowest and the highest in use. Scenes use a few hundred at most;
// a wider spread than the items justify falls back to a comparison sort.
void DrawListBuilder::SortWorldOrder() {
    std::vector<WorldItemRef>& items = list_.worldOrder;
    if (items.empty()) return;
    const auto [low, high] = std::minmax_element(items.begin(), items.end(), [](const WorldItemRef& a, const WorldItemRef& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    const int64_t lowest = low->sortingOrder;
    const uint64_t spread = static_cast<uint64_t>(static_cast<int64_t>(high->sortingOrder) - lowest) + 1;
    if (spread > 4 * items.size() + 1024) {
        std::sort(items.begin(), items.end(), [](const WorldItemRef& a, const WorldItemRef& b) {
            return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.sequence < b.sequence;
        });
        return;
    }
    const auto slot = [lowest](const WorldItemRef& item) {
        return static_cast<size_t>(static_cast<int64_t>(item.sortingOrder) - lowest);
    };
    slotStarts_.assign(static_cast<size_t>(spread), 0);  // bounded by the check above
    for (const WorldItemRef& item : items) ++slotStarts_[slot(item)];
    uint32_t start = 0;
    for (uint32_t& entry : slotStarts_) start += std::exchange(entry, start);
    sortedWorld_.resize(items.size());
    for (const WorldItemRef& item : items) sortedWorld_[slotStarts_[slot(item)]++] = item;
    items.swap(sortedWorld_);
}

int DrawListBuilder::AddUiPass(UiPass pass, int order, const Object* owner) {
    PassEntry entry{++lastToken_, order, owner ? owner->Id() : ObjectId{}, owner != nullptr, std::move(pass)};
    passes_.push_back(std::move(entry));
    passesSorted_ = false;
    return lastToken_;
}

void DrawListBuilder::RemoveUiPass(int token) {
    std::erase_if(passes_, [token](const PassEntry& p) { return p.token == token; });
}

TextureId DrawListBuilder::InternTexture(const std::string& assetPath) {
    auto it = textureIds_.find(assetPath);
    if (it != textureIds_.end()) return it->second;
    texturePaths_.push_back(assetPath);
    const TextureId id = static_cast<TextureId>(texturePaths_.size());
    textureIds_.emplace(assetPath, id);
    return id;
}

const std::string& DrawListBuilder::TexturePath(TextureId id) const {
    static const std::string kNone;
    return id == 0 || id > texturePaths_.size() ? kNone : texturePaths_[id - 1];
}

}  // namespace pf
