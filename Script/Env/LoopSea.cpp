/*
 * Recycles a stack of sea chunks around the camera. OnCreate claims the single instance and copies
 * the valid authored chunks into a working list; OnTick then measures the highest and lowest
 * against the camera and moves one of them when it is too far away. Only the working list is
 * reordered, so the authored array keeps its order for those who read it by index.
 */
#include "Script/Env/LoopSea.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/base/log.h"

namespace deepline {

namespace {

float HeightOf(const pf::SceneObject& chunk) { return chunk.GetTransform().Position().y; }

}  // namespace

pf::Handle<LoopSea> LoopSea::s_Instance;

// The id is tested first, so a handle that was never set is not looked up.
LoopSea* LoopSea::Instance() { return s_Instance.Id().IsNone() ? nullptr : s_Instance.Get(); }

void LoopSea::OnCreate() {
    LoopSea* existing = Instance();
    if (existing && existing != this) {
        pf::LogWarning("检测到多个 LoopSea 实例，仅保留第一个。", this);
        // The first instance stays. This one returns with an empty chunkList, so its ticks move
        // nothing.
        pf::Engine::Current().Destroy(this);
        return;
    }
    s_Instance = this;
    InitializeChunks();
}

void LoopSea::InitializeChunks() {
    chunkList.clear();
    for (const ChunkRef& chunk : loopSeaChunks)
        if (chunk) chunkList.push_back(chunk);
    if (chunkList.empty()) {
        pf::LogWarning("LoopSea 未包含任何有效的海块 Transform。");
        return;
    }
    // An authored positive height wins over the estimate.
    if (chunkHeight <= 0.0f) chunkHeight = EstimateChunkHeight();
}

float LoopSea::EstimateChunkHeight() const {
    // One chunk gives no spacing to measure, so 10 stands in. Otherwise the first two must be
    // neighbours: at 0 and -10 they give 10.
    if (chunkList.size() < 2) return 10.0f;
    return std::fabs(HeightOf(*chunkList[0]) - HeightOf(*chunkList[1]));
}

void LoopSea::OnTick() {
    if (chunkList.empty() || !Cam) return;
    const float camY = Cam->GetTransform().Position().y;
    const float seaY = GetTransform().Position().y;
    // Zero or less switches this check off and recycling runs at any distance.
    if (activateDistance > 0.0f && std::fabs(camY - seaY) <= activateDistance) return;
    LoopChunksByCamera();
}

void LoopSea::LoopChunksByCamera() {
    const float camY = Cam->GetTransform().Position().y;
    const float threshold = cycleDistance > 0.0f ? cycleDistance : chunkHeight;

    // Strict comparisons: among equal heights the chunk nearer the front wins.
    ChunkRef topmost, bottommost;
    float topY = 0.0f, bottomY = 0.0f;
    for (const ChunkRef& chunk : chunkList) {
        if (!chunk) continue;  // destroyed after creation
        const float y = HeightOf(*chunk);
        if (!topmost || y > topY) {
            topmost = chunk;
            topY = y;
        }
        if (!bottommost || y < bottomY) {
            bottommost = chunk;
            bottomY = y;
        }
    }
    // Every chunk in the list has been destroyed.
    if (!topmost) return;

    // With chunks at 0, -10 and -20, height 10 and the camera at -15, the top is 15 away, so it
    // moves to -30.
    if (topY - camY > threshold)
        MoveChunkToBottom(topmost);
    else if (camY - bottomY > threshold)
        MoveChunkToTop(bottommost);
}

void LoopSea::MoveChunkToTop(ChunkRef chunk) { MoveChunkBeyondStack(chunk, true); }

void LoopSea::MoveChunkToBottom(ChunkRef chunk) { MoveChunkBeyondStack(chunk, false); }

void LoopSea::MoveChunkBeyondStack(ChunkRef chunk, bool toTop) {
    // The chunk must be in the list, since erasing end() is undefined. Taking it out first keeps
    // its own height out of the search below.
    chunkList.erase(std::find(chunkList.begin(), chunkList.end(), chunk));

    pf::Transform& moved = chunk->GetTransform();
    // A lone chunk steps from its own height, so it stays with the camera.
    float edge = moved.Position().y;
    bool first = true;
    for (const ChunkRef& other : chunkList) {
        if (!other) continue;
        const float y = HeightOf(*other);
        // The first live chunk replaces the starting height whatever its value; without that, the
        // moved chunk's old place could win.
        if (first || (toTop ? y > edge : y < edge)) edge = y;
        first = false;
    }

    pf::Vec3 position = moved.Position();
    position.y = toTop ? edge + chunkHeight : edge - chunkHeight;
    moved.SetPosition(position);

    if (toTop)
        chunkList.insert(chunkList.begin(), chunk);
    else
        chunkList.push_back(chunk);
}

}  // namespace deepline
