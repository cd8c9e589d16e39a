/*
 * Ages, moves and emits particles held in one list. OnEnable seeds the random source and may call
 * Play, which opens a cycle with a burst. Each tick then hands the frame's delta to Simulate,
 * which moves the old particles, drops the expired ones and adds new ones through Emit. Stop only
 * clears playing_, so Simulate goes on moving what is left.
 */
#include "platform/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/math/elementary.h"

namespace pf {

namespace {

constexpr float kPi = 3.14159265358979f;

float Draw(Random& random, const ValueRange& range) { return random.Range(range.min, range.max); }

}  // namespace

void ParticleEffect::OnEnable() {
    // A seed set through Seed before enabling is kept, and enabling again continues the same
    // sequence.
    if (!seeded_) {
        // A seed of the effect's own, so effects differ from one another but runs repeat.
        random_.Seed(0xB0BB1E5ull ^ (static_cast<uint64_t>(Id().index) << 20) ^ Id().generation);
        seeded_ = true;
    }
    if (playOnEnable) Play();
}

void ParticleEffect::OnTick() { Simulate(Engine::Current().Clock().deltaTime); }

void ParticleEffect::Play() {
    // Room for the most particles at once, so emitting during play never grows the list.
    particles_.reserve(static_cast<size_t>(std::clamp(maxParticles, 0, 4096)));
    playing_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    Emit(burstCount);
}

void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    for (Live& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Live& p) { return p.age >= p.lifetime; });

    // Emission runs cycle by cycle, so a step that crosses a cycle's end emits on both sides of it.
    float remaining = dt;
    while (playing_ && remaining > 0.0f) {
        // With loop on, duration 1, cycleTime_ 0.9, a rate of 10 and dt 0.3, the first pass takes
        // 0.1 s and emits 1; the cycle restarts with its burst, and the second pass takes 0.2 s
        // and emits 2.
        const float step = std::min(remaining, std::max(0.0f, duration - cycleTime_));
        emitDebt_ += emissionRate * step;
        // The small addition lets a debt of 0.99995 count as 1 despite rounding.
        const int due = static_cast<int>(emitDebt_ + 1e-4f);
        emitDebt_ = std::max(0.0f, emitDebt_ - static_cast<float>(due));
        Emit(due);
        cycleTime_ += step;
        remaining -= step;
        if (cycleTime_ < duration) break;
        if (loop && duration > 0.0f) {
            cycleTime_ = 0.0f;
            Emit(burstCount);
        } else {
            playing_ = false;
        }
    }
}

void ParticleEffect::Emit(int count) {
    const Vec3 origin = GetTransform().Position();
    const float baseAngle = Atan2(direction.y, direction.x);
    const float halfSpread = spreadDegrees * 0.5f * kPi / 180.0f;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Live p;
        const float angle = baseAngle + random_.Range(-halfSpread, halfSpread);
        const float speed = Draw(random_, startSpeed);
        p.velocity = Vec3(Cos(angle) * speed, Sin(angle) * speed, 0.0f);
        const float offsetAngle = random_.Range(0.0f, 2.0f * kPi);
        // The square root spreads particles evenly over the disc: a draw of 0.25 lands at half the
        // radius, whose circle holds a quarter of the area.
        const float offset = emitRadius * std::sqrt(random_.Value());
        p.position = origin + Vec3(Cos(offsetAngle) * offset, Sin(offsetAngle) * offset, 0.0f);
        p.age = 0.0f;
        p.lifetime = Draw(random_, startLifetime);
        p.size = Draw(random_, startSize);
        if (p.lifetime > 0.0f) particles_.push_back(p);
    }
}

}  // namespace pf
