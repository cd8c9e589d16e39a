#pragma once
// A sprite: a coloured quad in the world, drawn as its art from the sprite atlas or a built-in shape.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/draw_list.h"

namespace pf {

class SpriteRenderer : public Behaviour {
public:
    static void DescribeFields(FieldList<SpriteRenderer>& f);

    Color color;                 // tint; the shape's fill or the art's multiplier
    int sortingOrder = 0;        // higher in front
    Vec2 size{1.0f, 1.0f};       // world units, before the transform's scale
    Shape shape = Shape::Rectangle;  // drawn when there is no art, or the atlas lacks it
    std::string sprite;          // art asset path (e.g. "art/fish/lantern.svg"), drawn from the sprite atlas
    float cornerRadius = 0.0f;   // world units, for RoundedRect
    bool flipX = false;

    // The art's texture id in `builder`; the path is interned again only after `sprite` changed,
    // so a frame compares it rather than hashing it.
    TextureId Texture(DrawListBuilder& builder) const;

private:
    mutable std::string internedSprite_;
    mutable TextureId texture_ = 0;
};

}  // namespace pf
