#pragma once
// A sprite: a coloured quad in the world, drawn as its art from the sprite atlas or a built-in shape.
#include <string>
#include <utility>

#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/draw_list.h"

namespace pf {

class SpriteRenderer : public Behaviour {
public:
    static void DescribeFields(FieldList<SpriteRenderer>& f);

    // First: what telling whether the sprite is on screen reads, next to its object.
    Vec2 size{1.0f, 1.0f};       // world units, before the transform's scale
    Color color;                 // tint; the shape's fill or the art's multiplier
    int sortingOrder = 0;        // higher in front
    Shape shape = Shape::Rectangle;  // drawn when there is no art, or the atlas lacks it
    float cornerRadius = 0.0f;   // world units, for RoundedRect
    bool flipX = false;

    // The art's asset path (e.g. "art/fish/lantern.svg"), drawn from the sprite atlas; empty: none.
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string assetPath) {
        sprite_ = std::move(assetPath);
        textureKnown_ = false;
    }
    // The art's texture id in `builder`, interned in the frame the sprite is enabled, or on the
    // first draw after the path was set, so a frame neither hashes nor compares the path.
    TextureId Texture(DrawListBuilder& builder) const;

private:
    mutable TextureId texture_ = 0;
    mutable bool textureKnown_ = false;
    std::string sprite_;  // last: a frame reads only the fields above
};

}  // namespace pf
