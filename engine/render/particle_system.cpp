/*
 * Simulates a particle effect: each step ages and moves the live particles, then emits new ones at
 * the configured rate. Play resets the clock and the carried fraction and emits the burst;
 * Simulate, called from Update, keeps emission going until the duration is spent or Stop is
 * called. Burst and rate both create their particles through Emit, which applies the cap.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/runtime/time.h"
#include "engine/scene/transform.h"

namespace engine {

void ParticleSystem::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Reserve() {
    const auto capacity = static_cast<std::size_t>(std::max(maxParticles, 0));
    if (particles_.capacity() < capacity) {
        particles_.reserve(capacity);
    }
}

void ParticleSystem::Play() {
    Reserve();
    // Seeded only while zero, so a second Play continues the random sequence. Zero cannot serve as
    // a xorshift state: it would produce zero for ever.
    if (state_ == 0) {
        state_ = seed == 0 ? 0x9e3779b9u : seed;
    }
    ++playCount_;
    emitting_ = true;
    elapsed_ = 0.0f;
    emissionCarry_ = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) {
        particles_.clear();
    }
}

float ParticleSystem::NextUnit() {
    if (state_ == 0) {
        state_ = seed == 0 ? 0x9e3779b9u : seed;
    }
    // xorshift32: cheap, deterministic, and independent of the shared random source.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result never rounds up to 1.
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

void ParticleSystem::Emit(int count) {
    Reserve();
    const glm::vec3 origin = transform().position();
    // Negative when maxParticles was lowered below the live count; the clamp then emits none.
    const int room = std::max(maxParticles, 0) - particleCount();
    const int made = std::clamp(count, 0, std::max(room, 0));
    for (int i = 0; i < made; ++i) {
        // A uniform direction on the sphere.
        const float z = 2.0f * NextUnit() - 1.0f;
        const float angle = 6.2831853f * NextUnit();
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        Particle p;
        p.position = origin;
        p.velocity = glm::vec3(r * std::cos(angle), r * std::sin(angle), z) * startSpeed;
        p.color = startColor;
        p.size = startSize;
        p.startLifetime = std::max(startLifetime, 0.0f);
        p.remainingLifetime = p.startLifetime;
        particles_.push_back(p);
    }
    emittedCount_ += made;
}

void ParticleSystem::Simulate(float deltaTime) {
    // The negated test also turns away NaN.
    if (!(deltaTime > 0.0f)) {
        return;
    }
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.remainingLifetime -= deltaTime;
        if (p.remainingLifetime <= 0.0f) {
            // The last particle fills the gap, so removal is cheap but order is not kept. The
            // index stays, so the moved particle is aged in this step too.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        ++i;
    }
    if (!emitting_) {
        return;
    }
    float step = deltaTime;
    if (!looping) {
        // Only the time left counts: duration 1, elapsed 0.9 and a 0.25 s frame give a step of
        // about 0.1.
        step = std::min(deltaTime, std::max(duration - elapsed_, 0.0f));
    }
    elapsed_ += deltaTime;
    emissionCarry_ += std::max(emissionRate, 0.0f) * step;
    // The fraction is carried over: 0.16 due per frame reaches 1.12 on the seventh, which emits
    // one and keeps 0.12.
    const int due = static_cast<int>(emissionCarry_);
    if (due > 0) {
        emissionCarry_ -= static_cast<float>(due);
        Emit(due);
    }
    if (!looping && elapsed_ >= duration) {
        emitting_ = false;
    }
}

}  // namespace engine
