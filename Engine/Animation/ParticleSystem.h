#pragma once

#include <string>
#include <vector>

#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/Vertex.h"
#include "Engine/Scene/Node.h"

namespace engine {

class PropertyList;

/// Emits particles as a ".plist" file describes (see docs/content.md), from the moment it is made. Particles stay where
/// they are in the parent when the emitter moves on.
class ParticleSystem : public Node {
public:
    /// create(file); for a missing or damaged one, a fault and null.
    CREATE_WITH_INIT(ParticleSystem)
    bool init(const std::string& file);

    /// Drops the particles and emits from the beginning.
    void resetSystem();
    /// Emits no more; the particles live out their time.
    void stopSystem() { active_ = false; }
    /// Whether it is emitting.
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }

    void onEnter() override;
    void update(float seconds) override;

protected:
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    /// What each particle draws its own value from.
    struct Range {
        float low = 0;
        float high = 0;
    };
    struct Emitter {
        float count = 0;
        /// Seconds: 0 for one burst, below 0 for ever.
        float duration = 0;
        Range life, x, y, angle, speed, size, spin;
        float growth = 1;
        float gravity = 0;
        Color startColor;
        Color endColor;
        BlendMode blend = BlendMode::Normal;
    };
    struct Particle {
        Vec2 emitterPosition;
        Vec2 start;
        Vec2 velocity;
        float age = 0;
        float life = 0;
        float size = 0;
        float spin = 0;
    };

    static Emitter readEmitter(const PropertyList& list);
    void emit();
    Quad quadOf(const Particle& particle, Vec2 shift) const;

    Emitter emitter_;
    Ref<SpriteFrame> frame_;
    std::vector<Particle> particles_;
    std::vector<Quad> quads_;
    float elapsed_ = 0;
    float due_ = 0;
    bool active_ = true;
};

}  // namespace engine
