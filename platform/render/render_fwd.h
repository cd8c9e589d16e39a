#pragma once
// The drawing types by name only, for headers that hold pointers or handles to them.

namespace pf {

class Camera;
class DrawListBuilder;
class Light2D;
class LineRenderer;
class ParticleEffect;
class SpriteRenderer;
struct DrawList;

}  // namespace pf
