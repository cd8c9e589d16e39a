#pragma once
// The sea's zones by depth, each with its own look. What it must do: tint the water and its
// drifting plankton by the zone the target (the hook) is in, and show in every chunk of the looping
// sea the scenery of the zone that chunk lies in.
//
// - Tint: the zone colours give hue and saturation only; the water's brightness stays DarkSea's.
//   Over the last blendDepth metres above a zone's top the colour runs from the zone above into it,
//   so a dive sees the water turn, not jump. Every chunk takes the target's colour, so no seam
//   shows between chunks.
// - Scenery: a chunk's children named as some zone's scenery are shown only in that zone (by the
//   chunk's own middle). A chunk changes zone only when the looping sea moves it, off screen, so
//   the switch is never seen; it is made once per change.
// Zones are listed from the surface down, each from its top depth to the next zone's top.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/core/serialize_fwd.h"
#include "platform/math/color.h"

namespace pf {
class ParticleEffect;
class SpriteRenderer;
}  // namespace pf

namespace deepline {

class LoopSea;

struct SeaZone {
    std::string name;
    float topDepth = 0.0f;
    pf::Color waterColor{0.07f, 0.33f, 0.56f, 1.0f};
    pf::Color planktonColor{0.7f, 1.0f, 0.9f, 0.4f};
    std::string scenery;  // chunk children of this name are shown in this zone only

    static void DescribeFields(pf::FieldList<SeaZone>& f);
};

class SeaZones : public pf::Behaviour {
public:
    static void DescribeFields(pf::FieldList<SeaZones>& f);

    std::vector<SeaZone> zones;
    pf::Handle<pf::SceneObject> target;  // whose depth tints the sea; none: no tint
    pf::Handle<LoopSea> loopSea;         // none: the live looping sea
    float surfaceY = 0.0f;               // world height of depth 0
    float blendDepth = 60.0f;
    std::string waterName = "Water";
    std::string planktonName = "Plankton";

    // The zone at a depth: the last whose top is at or above it (the first above every top).
    int ZoneAt(float depth) const;
    // The tint at a depth, blended over blendDepth above each zone's top.
    pf::Color WaterColorAt(float depth) const;
    pf::Color PlanktonColorAt(float depth) const;

protected:
    void OnCreate() override;
    void OnTick() override;

private:
    pf::Color BlendAt(float depth, pf::Color SeaZone::*colour) const;
    // Beside each chunk of the looping sea: what tinting and showing scenery found in it, looked
    // up by name once for each chunk that comes to the slot instead of every frame.
    struct ChunkParts {
        pf::ObjectId chunk;
        pf::Handle<pf::SpriteRenderer> water;
        pf::Handle<pf::ParticleEffect> plankton;
        int zone = -1;  // the zone its scenery shows; -1 before the first
    };
    void FindParts(pf::SceneObject& chunk, ChunkParts& parts) const;
    static void TintChunk(const ChunkParts& parts, const pf::Color& water, const pf::Color& plankton);
    void ShowScenery(pf::SceneObject& chunk, int zone) const;

    std::vector<ChunkParts> chunkParts_;
};

}  // namespace deepline
