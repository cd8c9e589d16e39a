/*
 * Colours the looping sea by depth and swaps its scenery. Each tick turns the target's height into
 * a depth, blends the water and plankton colours for it and tints every live chunk alike. Scenery
 * instead follows each chunk's own depth, and is switched only when that chunk's zone changes. The
 * parts found in each chunk are cached by index beside the sea's authored chunk array, which
 * relies on that array keeping its order.
 */
#include "Script/Env/SeaZones.h"

#include <algorithm>

#include "Script/Env/LoopSea.h"
#include "platform/core/transform.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite.h"

namespace deepline {

namespace {

pf::Color Lerp(const pf::Color& a, const pf::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void SeaZones::OnCreate() {
    if (!loopSea) loopSea = Owner().GetBehaviour<LoopSea>();
}

// The last zone whose top is reached wins, so zones must be listed from shallow to deep. A depth
// above every top gives zone 0, as does an empty list.
int SeaZones::ZoneAt(float depth) const {
    int zone = 0;
    for (size_t i = 0; i < zones.size(); ++i)
        if (depth >= zones[i].topDepth) zone = static_cast<int>(i);
    return zone;
}

// Needs at least one zone, because it indexes the list; OnTick returns early without any.
pf::Color SeaZones::BlendAt(float depth, pf::Color SeaZone::*colour) const {
    const size_t zone = static_cast<size_t>(ZoneAt(depth));
    // Within blendDepth above the next zone's top, run toward it.
    if (zone + 1 < zones.size() && blendDepth > 0.0f) {
        // With the next top at 500 and a blendDepth of 100, depth 450 is 50 into the blend, giving
        // an even mix. The blend ends at the border, so the colour does not jump there.
        const float intoBlend = depth - (zones[zone + 1].topDepth - blendDepth);
        if (intoBlend > 0.0f)
            return Lerp(zones[zone].*colour, zones[zone + 1].*colour, std::min(intoBlend / blendDepth, 1.0f));
    }
    return zones[zone].*colour;
}

pf::Color SeaZones::WaterColorAt(float depth) const { return BlendAt(depth, &SeaZone::waterColor); }

pf::Color SeaZones::PlanktonColorAt(float depth) const { return BlendAt(depth, &SeaZone::planktonColor); }

void SeaZones::OnTick() {
    // An unset handle falls back to the live instance, looked up every tick.
    const LoopSea* sea = loopSea ? loopSea.Get() : LoopSea::Instance();
    if (zones.empty() || !sea) return;
    const std::vector<LoopSea::ChunkRef>& chunks = sea->GetChunks();
    chunkParts_.resize(chunks.size());
    const pf::SceneObject* hook = target.Get();
    const float depth = hook ? surfaceY - hook->GetTransform().Position().y : 0.0f;
    const pf::Color water = WaterColorAt(depth);
    const pf::Color plankton = PlanktonColorAt(depth);
    for (size_t i = 0; i < chunks.size(); ++i) {
        pf::SceneObject* chunk = chunks[i].Get();
        if (!chunk) continue;
        ChunkParts& parts = chunkParts_[i];
        // Search by name only when the slot holds another chunk's parts or none yet.
        if (parts.chunk != chunk->Id()) FindParts(*chunk, parts);
        // Without a target the colours are left alone, but scenery is still chosen.
        if (hook) TintChunk(parts, water, plankton);
        const int zone = ZoneAt(surfaceY - chunk->GetTransform().Position().y);
        if (zone != parts.zone) {
            parts.zone = zone;
            ShowScenery(*chunk, zone);
        }
    }
}

void SeaZones::FindParts(pf::SceneObject& chunk, ChunkParts& parts) const {
    const pf::Transform& t = chunk.GetTransform();
    const pf::Transform* w = t.Find(waterName);
    const pf::Transform* p = t.Find(planktonName);
    // A part that is not there is stored as null and skipped by TintChunk; it is not searched for
    // again while the chunk stays the same.
    parts = ChunkParts{chunk.Id(), w ? w->Owner().GetBehaviour<pf::SpriteRenderer>() : nullptr,
                       p ? p->Owner().GetBehaviour<pf::ParticleEffect>() : nullptr};
}

void SeaZones::TintChunk(const ChunkParts& parts, const pf::Color& water, const pf::Color& plankton) {
    if (pf::SpriteRenderer* sprite = parts.water.Get()) {
        // Hue and saturation from the zone; the brightness is the shading's.
        float h, s, v, keep;
        pf::ColorToHSV(water, h, s, keep);
        // Only v is wanted from the sprite's present colour; keep just takes the values to be
        // dropped.
        pf::ColorToHSV(sprite->color, keep, keep, v);
        sprite->color = pf::ColorFromHSV(h, s, v);
    }
    if (pf::ParticleEffect* effect = parts.plankton.Get()) {
        effect->startColor = plankton;
        // Same colour at zero alpha, so the plankton fades without changing hue.
        effect->endColor = pf::Color{plankton.r, plankton.g, plankton.b, 0.0f};
    }
}

void SeaZones::ShowScenery(pf::SceneObject& chunk, int zone) const {
    const std::string& shown = zones[static_cast<size_t>(zone)].scenery;
    pf::Transform& t = chunk.GetTransform();
    for (const SeaZone& z : zones) {
        if (z.scenery.empty()) continue;
        for (size_t c = 0; c < t.ChildCount(); ++c) {
            pf::SceneObject& child = t.Child(c)->Owner();
            // Compared by name, not by zone index, so scenery shared by two zones stays on in
            // both. Children that no zone names are left as they are.
            if (child.Name() == z.scenery) child.SetActive(z.scenery == shown);
        }
    }
}

}  // namespace deepline
