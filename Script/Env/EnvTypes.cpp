// The serialized fields of the sea behaviours, as scene and template files name them.
#include "Script/Env/EnvTypes.h"

#include "Script/Env/DarkSea.h"
#include "Script/Env/LoopSea.h"
#include "Script/Env/SeaZones.h"
#include "platform/core/serialize.h"

namespace deepline {

// The keys must match those in saved files. Either handle may be left out there, as OnCreate fills
// it in.
void DarkSea::DescribeFields(pf::FieldList<DarkSea>& f) {
    f.Field("target", &DarkSea::target)
        .Field("seaRenderer", &DarkSea::seaRenderer)
        .Field("brightY", &DarkSea::brightY)
        .Field("darkY", &DarkSea::darkY)
        .Field("minBrightness", &DarkSea::minBrightness)
        .Field("maxBrightness", &DarkSea::maxBrightness);
}

// chunkList is not listed, because creation rebuilds it from loopSeaChunks.
void LoopSea::DescribeFields(pf::FieldList<LoopSea>& f) {
    f.Field("loopSeaChunks", &LoopSea::loopSeaChunks)
        .Field("Cam", &LoopSea::Cam)
        .Field("chunkHeight", &LoopSea::chunkHeight)
        .Field("activateDistance", &LoopSea::activateDistance)
        .Field("cycleDistance", &LoopSea::cycleDistance);
}

// A zone is a plain record inside the zones list of SeaZones, so it has fields here but no entry
// in RegisterEnvTypes.
void SeaZone::DescribeFields(pf::FieldList<SeaZone>& f) {
    f.Field("name", &SeaZone::name)
        .Field("topDepth", &SeaZone::topDepth)
        .Field("waterColor", &SeaZone::waterColor)
        .Field("planktonColor", &SeaZone::planktonColor)
        .Field("scenery", &SeaZone::scenery);
}

// The order of the saved zones matters: ZoneAt takes the last one that matches, so they must run
// from shallow to deep.
void SeaZones::DescribeFields(pf::FieldList<SeaZones>& f) {
    f.Field("zones", &SeaZones::zones)
        .Field("target", &SeaZones::target)
        .Field("loopSea", &SeaZones::loopSea)
        .Field("surfaceY", &SeaZones::surfaceY)
        .Field("blendDepth", &SeaZones::blendDepth)
        .Field("waterName", &SeaZones::waterName)
        .Field("planktonName", &SeaZones::planktonName);
}

// The names are what scene and template files use, so keep them when a class is renamed.
void RegisterEnvTypes() {
    pf::RegisterBehaviour<DarkSea>("DarkSea");
    pf::RegisterBehaviour<LoopSea>("LoopSea");
    pf::RegisterBehaviour<SeaZones>("SeaZones");
}

}  // namespace deepline
