#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/render/live_list.h"
#include "engine/scene/behaviour.h"

namespace engine {

// One live particle, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float size = 0.1f;
    float remainingLifetime = 0.0f;
    float startLifetime = 1.0f;
};

// A simple particle effect: particles leave the object's world position in random directions
// at `startSpeed`, fall with `gravity` (world units per second squared, along -Y), and die
// after `startLifetime` seconds. Playing emits `burstCount` at once, then `emissionRate` per
// second for `duration` seconds (or for ever when `looping`). At most `maxParticles` live at a
// time; the buffer is made once, so a running effect allocates nothing. Directions come from
// the effect's own random sequence (seeded by `seed`), never from the shared random source.
//
// The backend draws `particles()`: each a point sprite or small quad of `size` and `color`,
// whose alpha may fade with remainingLifetime / startLifetime.
//
// File fields: "duration", "looping", "playOnAwake", "startLifetime", "startSpeed",
// "startSize", "startColor", "gravity", "emissionRate", "burstCount", "maxParticles", "seed".
class ParticleSystem : public Behaviour, public LiveList<ParticleSystem> {
public:
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = false;
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSize = 0.15f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    float gravity = 0.0f;
    float emissionRate = 10.0f;
    int burstCount = 0;
    int maxParticles = 100;
    std::uint32_t seed = 1;

    // Starts (or restarts) emission: the burst now, the rate from now on.
    void Play();
    // Stops emitting; live particles run out unless `clear`.
    void Stop(bool clear = false);
    // Emits `count` particles at once (as far as `maxParticles` allows).
    void Emit(int count);
    void Clear() { particles_.clear(); }

    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Records for tests and reports: how often Play was called, particles emitted since start.
    int playCount() const { return playCount_; }
    int emittedCount() const { return emittedCount_; }

    // Advances the effect by `deltaTime` seconds (Update does it with the frame's scaled time).
    void Simulate(float deltaTime);

protected:
    void Awake() override;
    void Update() override;

private:
    float NextUnit();  // in [0, 1)
    void Reserve();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float elapsed_ = 0.0f;
    float emissionCarry_ = 0.0f;
    std::uint32_t state_ = 0;
    int playCount_ = 0;
    int emittedCount_ = 0;
};

}  // namespace engine
