#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/scene/Resources.h"

// A burst of sprites: Play() throws out `count` particles from the object's origin, each flying off at a
// random angle within `spread` around `direction` and a random speed within `speed`, pulled down by
// `gravity`, growing from `startScale` to `endScale` and (with `fadeOut`) fading away over `lifetime`.
//
// The particles are plain records kept here and drawn by the render system, not scene objects: a burst
// costs no object creation, lifecycle calls or deferred destruction, and Find and the automation script
// never see them. They live in the object's own space, so they follow it as it moves. The random draws
// come from the game's Random, so a seeded run repeats.
//
// In the world they sort with sprite renderers by `sortingOrder`, then hierarchy order. On a UI object
// (under a Canvas) they are drawn in hierarchy order like an Image, in canvas units.
class ParticleEffect : public Component {
    COMPONENT_TYPE(ParticleEffect)
public:
    std::shared_ptr<Sprite> sprite;
    Color color;
    int count = 10;
    float lifetime = 1;  // seconds of game time
    Vec2 speed{1, 2};  // [min, max] units per second
    float direction = 90;  // degrees, 0 = right, 90 = up
    float spread = 360;  // degrees around `direction`
    float gravity = 0;  // units per second squared, downwards
    float startScale = 1;
    float endScale = 1;
    bool fadeOut = true;
    // One particle at scale 1, in the object's units; zero means the sprite's own size (for UI: its size at
    // the reference resolution). Without a sprite, a particle is a plain square of this size and `color`.
    Vec2 size;
    int sortingOrder = 0;
    bool playOnAwake = false;  // plays each time the object is activated

    struct Particle {
        Vec2 position;  // in the object's own space
        Vec2 velocity;
        float age = 0;
    };

    void Play();
    void Stop();
    bool IsPlaying() const { return !rt_.particles.empty(); }
    const std::vector<Particle>& Particles() const { return rt_.particles; }
    // The look of a particle now: scale multiplier and opacity (0..1).
    float ScaleOf(const Particle& p) const;
    float AlphaOf(const Particle& p) const;
    // The drawn size of a particle at scale 1 (object units); zero when there's nothing to draw.
    Vec2 BaseSize() const;

    void OnEnable() override;
    void OnDisable() override;
    void Advance(float dt) override;

    static constexpr int kMaxParticles = 2000;

private:
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
        std::vector<Particle> particles;
    };
    Runtime rt_;
};
