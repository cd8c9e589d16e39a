// The drawing behaviours' serialized fields and their registration for scene and template files.
#include "platform/render/render_types.h"

#include "platform/core/serialize.h"
#include "platform/render/camera.h"
#include "platform/render/light2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite.h"

namespace pf {

// Each entry ties a name used in files to a member, and the two are separate: a member can be
// renamed freely, while changing the string changes the file format.
void Camera::DescribeFields(FieldList<Camera>& f) {
    f.Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("isMain", &Camera::isMain);
}

// texture_ and textureKnown_ are left out, as they only cache an id for the path in sprite_. The
// entry names that private member itself, which a static member function may do.
void SpriteRenderer::DescribeFields(FieldList<SpriteRenderer>& f) {
    f.Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("size", &SpriteRenderer::size)
        .Field("shape", &SpriteRenderer::shape)
        .Field("sprite", &SpriteRenderer::sprite_)
        .Field("cornerRadius", &SpriteRenderer::cornerRadius)
        .Field("flipX", &SpriteRenderer::flipX);
}

// The file name "positions" stands for points_, so the point count is the length of that list and
// has no field of its own.
void LineRenderer::DescribeFields(FieldList<LineRenderer>& f) {
    f.Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("color", &LineRenderer::color)
        .Field("sortingOrder", &LineRenderer::sortingOrder)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("positions", &LineRenderer::points_);
}

void Light2D::DescribeFields(FieldList<Light2D>& f) {
    f.Field("lightType", &Light2D::lightType)
        .Field("intensity", &Light2D::intensity)
        .Field("innerRadius", &Light2D::innerRadius)
        .Field("outerRadius", &Light2D::outerRadius)
        .Field("color", &Light2D::color);
}

// ParticleEffect holds three of these as plain values, each under a field name of its own.
void ValueRange::DescribeFields(FieldList<ValueRange>& f) { f.Field("min", &ValueRange::min).Field("max", &ValueRange::max); }

// Only settings are listed; the live particles, the random source, playing_, cycleTime_ and
// emitDebt_ are run state. The bounds 0 and 4096 given with maxParticles are the ones Play clamps
// to before it reserves, so change them together.
void ParticleEffect::DescribeFields(FieldList<ParticleEffect>& f) {
    f.Field("duration", &ParticleEffect::duration)
        .Field("loop", &ParticleEffect::loop)
        .Field("playOnEnable", &ParticleEffect::playOnEnable)
        .Field("startLifetime", &ParticleEffect::startLifetime)
        .Field("startSpeed", &ParticleEffect::startSpeed)
        .Field("startSize", &ParticleEffect::startSize)
        .Field("emissionRate", &ParticleEffect::emissionRate)
        .Field("burstCount", &ParticleEffect::burstCount, 0, 4096)
        .Field("maxParticles", &ParticleEffect::maxParticles, 0, 4096)
        .Field("direction", &ParticleEffect::direction)
        .Field("spreadDegrees", &ParticleEffect::spreadDegrees)
        .Field("gravity", &ParticleEffect::gravity)
        .Field("emitRadius", &ParticleEffect::emitRadius)
        .Field("startColor", &ParticleEffect::startColor)
        .Field("endColor", &ParticleEffect::endColor)
        .Field("endSizeFactor", &ParticleEffect::endSizeFactor)
        .Field("shape", &ParticleEffect::shape)
        .Field("sortingOrder", &ParticleEffect::sortingOrder);
}

// ValueRange is absent because it is a value inside ParticleEffect and not a behaviour. A new
// drawing behaviour needs a line here as well as its DescribeFields.
void RegisterRenderTypes() {
    RegisterBehaviour<Camera>("Camera");
    RegisterBehaviour<SpriteRenderer>("SpriteRenderer");
    RegisterBehaviour<LineRenderer>("LineRenderer");
    RegisterBehaviour<Light2D>("Light2D");
    RegisterBehaviour<ParticleEffect>("ParticleEffect");
}

}  // namespace pf
