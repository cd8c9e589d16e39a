#pragma once
// The glyph atlas: one alpha image of signed-distance glyphs made from the default font on first
// use, so one rasterised size serves every font size. The renderer uploads it when it changed.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace pf {

struct AtlasGlyph {
    // Where the glyph sits in the atlas, in atlas pixels; empty glyphs (spaces) have no size.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Offset of the image's top-left from the pen position, in pixels at kRasterSize, y down.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

class GlyphAtlas {
public:
    static constexpr float kRasterSize = 40.0f;  // font size the distance images are made at
    static constexpr int kPadding = 5;           // distance range around each glyph, in pixels
    static constexpr int kWidth = 1024;
    static constexpr int kMaxHeight = 4096;

    GlyphAtlas();
    // The glyph of a code point, made now if it is new; none without a font or when the atlas is full.
    const AtlasGlyph* Find(uint32_t codepoint);

    int Width() const { return kWidth; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // Bumped whenever the pixels change; the renderer re-uploads when it differs from its copy.
    uint64_t Revision() const { return revision_; }
    // The distance value's change per pixel at kRasterSize, over 0..1 (for the edge's smoothing).
    static float DistancePerPixel() { return kEdgeValue / 255.0f / static_cast<float>(kPadding); }

private:
    static constexpr float kEdgeValue = 128.0f;
    static constexpr int kMostGlyphPixels = 160;  // a glyph's box at kRasterSize, either way
    void Reset();
    bool Place(int width, int height, int& x, int& y);

    std::unordered_map<uint32_t, AtlasGlyph> glyphs_;
    std::vector<uint8_t> pixels_;
    int height_ = 256;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    uint32_t fontGeneration_ = 0;
    uint64_t revision_ = 1;
};

}  // namespace pf
