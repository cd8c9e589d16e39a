#pragma once
// What a frame asked of the GPU, for measuring: draw calls, vertices, and the pixels its triangles
// cover as a multiple of the screen (overdraw; the clear is not counted, a full-screen layer is
// 1). Coverage is the triangles' area after clipping to the screen, so a blended layer counts
// whether or not it changes a pixel.
#include <cstddef>

namespace pf::gl {

struct Vertex;

struct FrameStats {
    int drawCalls = 0;
    size_t vertices = 0;
    double overdraw = 0.0;
};

// The screen share covered by `count` vertices of triangles (three a triangle) drawn through
// `viewProjection` (column-major 4x4, 2D positions), each clipped to the screen.
double ScreenShareOfTriangles(const Vertex* vertices, size_t count, const float* viewProjection);

}  // namespace pf::gl
