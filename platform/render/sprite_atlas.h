#pragma once
// The sprite atlas: every piece of drawn art on one RGBA page with its index, built with the game
// (art/atlas.png and art/atlas.json beside the binary, see tools/build_atlas.py), so a frame binds
// one texture for all sprites. The page is stored with premultiplied alpha; the index maps an art
// asset path ("art/fish/lantern.svg") to its rectangle in page pixels, the extruded padding around
// it left out.
//
// ArtResolver turns the draw list's texture ids into atlas rectangles for the renderer, remembering
// each id's answer, so a frame looks up nothing by name once every id was seen. An id whose art is
// not in the atlas is reported once, by name, and answered with none: its sprite draws its
// built-in shape.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list.h"

namespace pf {

struct AtlasRegion {
    int x = 0;  // page pixels, top-left origin
    int y = 0;
    int width = 0;
    int height = 0;
};

class SpriteAtlas {
public:
    // Reads the index (JSON text); `indexName` names it in errors. Keeps the pixels.
    bool ParseIndex(std::string_view json, const std::string& indexName, std::string& error);
    // Reads the index file and the page image it names, beside it.
    bool Load(const std::string& indexFile, std::string& error);

    const AtlasRegion* Find(std::string_view assetPath) const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Padding() const { return padding_; }
    size_t RegionCount() const { return regions_.size(); }
    // RGBA, premultiplied, top row first; empty until an image was read.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // Changes whenever the page is replaced, so a renderer knows to upload it again.
    uint64_t Revision() const { return revision_; }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, AtlasRegion, Hash, std::equal_to<>> regions_;
    std::vector<uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    int padding_ = 0;
    uint64_t revision_ = 0;
};

// The atlas the renderers draw from; the app loads it at start. Empty (every art missing) until then.
SpriteAtlas& DefaultSpriteAtlas();
// The built atlas index: art/atlas.json under `binaryDir`.
std::string BuiltAtlasPath(const std::string& binaryDir);

class ArtResolver {
public:
    explicit ArtResolver(const SpriteAtlas& atlas) : atlas_(&atlas) {}
    const SpriteAtlas& Atlas() const { return *atlas_; }
    // The texture paths of this frame's ids come from this builder.
    void SetBuilder(const DrawListBuilder* builder) { builder_ = builder; }
    // The atlas rectangle of a texture id; none for 0 or art the atlas lacks (warned once per name).
    const AtlasRegion* Find(TextureId id);

private:
    const SpriteAtlas* atlas_;
    const DrawListBuilder* builder_ = nullptr;
    uint64_t seenRevision_ = 0;
    std::vector<const AtlasRegion*> regions_;  // by id - 1, valid where known_
    std::vector<uint8_t> known_;   // asked since the page last changed
    std::vector<uint8_t> warned_;  // reported missing
};

}  // namespace pf
