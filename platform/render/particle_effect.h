#pragma once
// A simple particle emitter: bubbles rising, sparks flying. Particles live in world space, so
// they stay where they were emitted when the emitter moves. Each effect draws from its own random
// source, so effects never change the game's sequence of random draws.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/math/random.h"
#include "platform/math/vector.h"
#include "platform/render/draw_list.h"

namespace pf {

// A value drawn uniformly from min to max for each particle.
struct ValueRange {
    static void DescribeFields(FieldList<ValueRange>& f);
    float min = 1.0f;
    float max = 1.0f;
};

class ParticleEffect : public Behaviour {
public:
    static void DescribeFields(FieldList<ParticleEffect>& f);

    float duration = 1.0f;  // seconds of emission in one cycle
    bool loop = false;
    bool playOnEnable = true;
    ValueRange startLifetime{1.0f, 1.0f};  // seconds a particle lives
    ValueRange startSpeed{0.5f, 1.0f};     // world units per second
    ValueRange startSize{0.1f, 0.2f};      // world units, diameter
    float emissionRate = 10.0f;            // particles per second while emitting
    int burstCount = 0;                    // particles emitted at once when a cycle starts
    int maxParticles = 200;
    Vec2 direction{0.0f, 1.0f};  // the middle of the emission cone
    float spreadDegrees = 30.0f; // the cone's full angle
    float gravity = 0.0f;        // world units per second squared, along -y (negative rises)
    float emitRadius = 0.0f;     // particles start within this distance of the emitter
    Color startColor;
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};  // colour at the end of a particle's life
    float endSizeFactor = 1.0f;              // size at the end of life, times the start size
    Shape shape = Shape::Ellipse;
    int sortingOrder = 0;

    void Play();  // restarts a cycle; running particles stay
    void Stop();  // stops emitting; running particles finish their lives
    bool IsPlaying() const { return playing_; }
    // Particles alive now.
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // Advances by dt seconds (done every frame tick with the scaled delta).
    void Simulate(float dt);
    void Seed(uint64_t seed) {
        random_.Seed(seed);
        seeded_ = true;
    }

    struct Live {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
        float size;
    };
    const std::vector<Live>& Particles() const { return particles_; }

protected:
    void OnEnable() override;
    void OnTick() override;

private:
    void Emit(int count);

    std::vector<Live> particles_;
    Random random_;
    bool seeded_ = false;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
};

}  // namespace pf
