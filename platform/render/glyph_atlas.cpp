/*
 * Rasterises glyphs on demand into one growing image, packed left to right in shelves. Find looks
 * up the cache, makes a missing glyph's distance image, asks Place for room and copies the rows
 * in; each pixel change raises the revision.
 */
#include "platform/render/glyph_atlas.h"

#include <algorithm>
#include <cstring>

#include "platform/render/font_face.h"
#include "platform/render/stb_truetype_impl.h"

namespace pf {

GlyphAtlas::GlyphAtlas() { Reset(); }

void GlyphAtlas::Reset() {
    glyphs_.clear();
    height_ = 256;
    pixels_.assign(static_cast<size_t>(kWidth) * static_cast<size_t>(height_), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++revision_;
}

// Shelves are as tall as their tallest glyph, with a one-pixel gap so filtering does not blend
// neighbours. At height 256, a 40-pixel glyph on a shelf at 240 needs 280 rows, so the image
// doubles to 512.
bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    if (shelfX_ + width > kWidth) {
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + height > height_) {
        if (height_ * 2 > kMaxHeight) return false;
        height_ *= 2;  // rows below keep their place, so placed glyphs stay valid
        pixels_.resize(static_cast<size_t>(kWidth) * static_cast<size_t>(height_), 0);
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + 1;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

const AtlasGlyph* GlyphAtlas::Find(uint32_t codepoint) {
    const FontFace* face = DefaultFace();
    if (!face) return nullptr;
    // Cached images belong to the old font, so a new generation drops them all; pointers returned
    // earlier then dangle.
    if (face->generation != fontGeneration_) {
        Reset();
        fontGeneration_ = face->generation;
    }
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return &it->second;

    AtlasGlyph glyph;
    const float scale = stbtt_ScaleForMappingEmToPixels(face->info, kRasterSize);
    const int index = GlyphOf(*face, codepoint);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(face->info, index, scale, scale, &x0, &y0, &x1, &y1);
    int w = 0;
    int h = 0;
    int xoff = 0;
    int yoff = 0;
    // A damaged glyph box could ask for an image of any size; no real glyph is near this.
    const bool sane = x0 <= x1 && y0 <= y1 && x1 - x0 <= kMostGlyphPixels && y1 - y0 <= kMostGlyphPixels;
    // The edge is stored as 128 and falls by 128 / 5 = 25.6 per pixel outwards, reaching 0 at the
    // padding's rim.
    unsigned char* sdf = !sane ? nullptr
                               : stbtt_GetGlyphSDF(face->info, scale, index, kPadding, static_cast<unsigned char>(kEdgeValue),
                                                   kEdgeValue / static_cast<float>(kPadding), &w, &h, &xoff, &yoff);
    if (sdf) {
        if (Place(w, h, glyph.x, glyph.y)) {
            for (int row = 0; row < h; ++row)
                std::memcpy(&pixels_[static_cast<size_t>(glyph.y + row) * kWidth + static_cast<size_t>(glyph.x)], sdf + row * w,
                            static_cast<size_t>(w));
            glyph.width = w;
            glyph.height = h;
            glyph.offsetX = static_cast<float>(xoff);
            glyph.offsetY = static_cast<float>(yoff);
            ++revision_;
        }
        stbtt_FreeSDF(sdf, nullptr);
    }
    // Glyphs without an image are cached too, with zero size, so they are not rasterised again
    // until a reset.
    return &glyphs_.emplace(codepoint, glyph).first->second;
}

}  // namespace pf
