#pragma once
// The looping sea: a small, fixed set of equal-height chunks stacked one above another, kept
// around the camera. When the chunk at one end lies too far from the camera it is put on the
// other end, one chunk height beyond the last, so a handful of chunks makes a sea without a
// bottom. At most one chunk moves per frame. The fish spawner parents fish to these chunks.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class LoopSea : public pf::Behaviour {
public:
    static void DescribeFields(pf::FieldList<LoopSea>& f);

    using ChunkRef = pf::Handle<pf::SceneObject>;

    // The live sea, or none.
    static LoopSea* Instance();

    std::vector<ChunkRef> loopSeaChunks;  // as authored; entries may be empty
    ChunkRef Cam;                         // whose height drives recycling
    float chunkHeight = 0.0f;             // 0 or less: estimated at creation
    float activateDistance = 50.0f;       // no recycling while the camera is this close to the sea
    float cycleDistance = 0.0f;           // 0 or less: chunkHeight is the threshold

    // The authored chunk array, empty entries included, in authored order.
    const std::vector<ChunkRef>& GetChunks() const { return loopSeaChunks; }

protected:
    void OnCreate() override;
    void OnTick() override;

private:
    void InitializeChunks();
    float EstimateChunkHeight() const;
    void LoopChunksByCamera();
    void MoveChunkToTop(ChunkRef chunk);
    void MoveChunkToBottom(ChunkRef chunk);
    // Takes the chunk out of chunkList, puts it one chunk height beyond the highest (or lowest)
    // of the chunks left and files it at the front (or back).
    void MoveChunkBeyondStack(ChunkRef chunk, bool toTop);

    std::vector<ChunkRef> chunkList;  // the live chunks; order is only a tie-break

    static pf::Handle<LoopSea> s_Instance;
};

}  // namespace deepline
