/*
 * Keeps a burst as plain records in rt_.particles: Play appends them, Advance ages, moves and
 * drops them, and Stop empties the list. Nothing is drawn here. ScaleOf, AlphaOf and BaseSize work
 * out a particle's look from its age and the current fields when asked, so a field changed
 * mid-burst shows on particles already flying.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

DEFINE_TYPE(ParticleEffect, TypeBuilder<ParticleEffect>("ParticleEffect")
                                .Base<Component>()
                                .Field("sprite", &ParticleEffect::sprite, CanBeNull)
                                .Field("color", &ParticleEffect::color)
                                .Field("count", &ParticleEffect::count)
                                .Field("lifetime", &ParticleEffect::lifetime)
                                .Field("speed", &ParticleEffect::speed, CanBeZero)
                                .Field("direction", &ParticleEffect::direction, CanBeNegative | CanBeZero)
                                .Field("spread", &ParticleEffect::spread, CanBeZero)
                                .Field("gravity", &ParticleEffect::gravity, CanBeNegative | CanBeZero)
                                .Field("startScale", &ParticleEffect::startScale, CanBeZero)
                                .Field("endScale", &ParticleEffect::endScale, CanBeZero)
                                .Field("fadeOut", &ParticleEffect::fadeOut)
                                .Field("size", &ParticleEffect::size, CanBeZero)
                                .Field("sortingOrder", &ParticleEffect::sortingOrder, CanBeNegative | CanBeZero)
                                .Field("playOnAwake", &ParticleEffect::playOnAwake)
                                .Method("Play", &ParticleEffect::Play)
                                .Method("Stop", &ParticleEffect::Stop))

void ParticleEffect::Play() {
    // Written as a negation so that a lifetime that is not a number is refused too.
    if (!(lifetime > 0) || count <= 0) return;
    // The limit is on live particles, not on one burst: a second Play adds to the first. With 1995
    // alive and a count of 10, room is 5 and five are added.
    int room = kMaxParticles - static_cast<int>(rt_.particles.size());
    int n = std::min(count, room);
    if (n < count)
        Log::Error("ParticleEffect '" + Name() + "': more than " + std::to_string(kMaxParticles) + " particles; the burst is cut");
    // The two ends of the speed range may be given in either order.
    float lo = std::min(speed.x, speed.y), hi = std::max(speed.x, speed.y);
    for (int i = 0; i < n; ++i) {
        // With direction 90 and spread 60 the angle falls between 60 and 120 degrees, then turns
        // into radians for cos and sin.
        float angle = (direction + Random::Range(-spread / 2, spread / 2)) * 3.14159265358979f / 180.0f;
        float s = Random::Range(lo, hi);
        rt_.particles.push_back({{0, 0}, {std::cos(angle) * s, std::sin(angle) * s}, 0});
    }
}

void ParticleEffect::Stop() { rt_.particles.clear(); }

// From 1 to 3 over a lifetime of 2, a particle aged 0.5 has u = 0.25 and scale 1.5. A lifetime
// that is not positive gives the end scale instead of dividing by it.
float ParticleEffect::ScaleOf(const Particle& p) const {
    float u = lifetime > 0 ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1;
    return startScale + (endScale - startScale) * u;
}

float ParticleEffect::AlphaOf(const Particle& p) const {
    if (!fadeOut) return 1;
    float u = lifetime > 0 ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1;
    return 1 - u;
}

Vec2 ParticleEffect::BaseSize() const {
    if (size.x > 0 && size.y > 0) return size;
    if (!sprite) return {};
    Vec2 units = sprite->SizeUnits();
    bool ui = Owner() && Owner()->GetRectTransform();
    // UI units are a hundredth of a world unit here: a sprite 0.64 units wide gives 64.
    return ui ? units * 100.0f : units;
}

void ParticleEffect::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() { Stop(); }

void ParticleEffect::Advance(float dt) {
    if (rt_.particles.empty() || dt <= 0) return;
    for (auto& p : rt_.particles) {
        p.age += dt;
        // Velocity changes before position, so this step already moves at the new speed: gravity
        // 10, dt 0.1 and upward speed 2 give speed 1 and a rise of 0.1.
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    float life = lifetime;
    // The lifetime is read at removal, so shortening it ends older particles at the next Advance.
    rt_.particles.erase(std::remove_if(rt_.particles.begin(), rt_.particles.end(), [life](const Particle& p) { return p.age >= life; }),
                        rt_.particles.end());
}
