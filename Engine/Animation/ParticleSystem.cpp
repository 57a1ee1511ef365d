/*
 * Simulates particles on the CPU and draws them with one drawQuads call. init turns a property
 * list into an Emitter of ranges; update then ages particles_, drops the dead and calls emit for
 * new ones, whose random values are picked once at birth. Nothing is integrated from frame to
 * frame: quadOf works out place, size, turn and colour from a particle's age. It divides by the
 * life and the picture's width, which is why init refuses zero for both.
 */
#include "Engine/Animation/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animation/FrameQuad.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Files/PropertyList.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteFrameCache.h"

namespace engine {
namespace {

constexpr float kMaxParticles = 2000;
constexpr double kMaxParticleMagnitude = 1e6;
/// The shares of its life in which a particle fades in and out.
constexpr float kFadeIn = 0.1f;
constexpr float kFadeOut = 0.5f;

// NaN fails the comparison, so it takes the fallback just as a number beyond the limit does.
float readNumber(const PropertyList& value, double fallback = 0) {
    const double number = value.asDouble(fallback);
    return float(std::abs(number) <= kMaxParticleMagnitude ? number : fallback);
}

// The alpha comes from `opacity` alone, which must lie within 0 to 1 to fit the byte; the alphas
// of both colours are dropped.
Color mix(Color from, Color to, float share, float opacity) {
    const auto channel = [&](float first, float last) { return uint8_t(std::lerp(first, last, share)); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), uint8_t(255 * opacity)};
}

}  // namespace

bool ParticleSystem::init(const std::string& file) {
    const PropertyList list = PropertyList::load(file);
    if (!list) return false;
    emitter_ = readEmitter(list);
    frame_ = SpriteFrameCache::getInstance()->getSpriteFrameByName(list["picture"].asString());
    // `low` is the lesser end of the range, so testing it covers every life that emit can pick.
    if (emitter_.count < 1 || emitter_.count > kMaxParticles || emitter_.life.low <= 0) {
        fault("Damaged particle file %s", file.c_str());
        return false;
    }
    if (!frame_ || frame_->getOriginalSize().width <= 0) {
        fault("Particle file %s lacks the picture %s", file.c_str(), list["picture"].asString().c_str());
        return false;
    }
    return true;
}

ParticleSystem::Emitter ParticleSystem::readEmitter(const PropertyList& list) {
    // The two ends may be given in either order, and High falls back to Low, which makes a range
    // of one value.
    const auto range = [&](const std::string& key) {
        const float one = readNumber(list[key + "Low"]);
        const float other = readNumber(list[key + "High"], one);
        return Range{std::min(one, other), std::max(one, other)};
    };
    const auto color = [&](const char* key) { return Color::hex(uint32_t(list[key].asInt64(0xFFFFFF))); };
    return {.count = readNumber(list["count"]),
            .duration = readNumber(list["duration"], -1),
            .life = range("life"),
            .x = range("x"),
            .y = range("y"),
            .angle = range("angle"),
            .speed = range("speed"),
            .size = range("size"),
            .spin = range("spin"),
            .growth = readNumber(list["growth"], 1),
            .gravity = readNumber(list["gravity"]),
            .startColor = color("color"),
            .endColor = color(list.has("endColor") ? "endColor" : "color"),
            .blend = list["additive"].asBool() ? BlendMode::Additive : BlendMode::Normal};
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    elapsed_ = due_ = 0;
    active_ = true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::update(float seconds) {
    // Ageing comes before emitting, so a new particle is first drawn at age 0. It also comes
    // before the test of active_, so that a stopped system still plays out.
    for (Particle& particle : particles_) particle.age += seconds;
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
    if (!active_) return;

    const float meanLife = (emitter_.life.low + emitter_.life.high) / 2;
    // A steady flow replaces `count` particles per mean life. With a count of 50 and lives of 1 to
    // 3 seconds, a frame of 0.016 s adds 50 * 0.008 = 0.4 to due_, so the third frame reaches 1.2,
    // emits one and carries 0.2 over. A burst takes the whole count at once.
    const float share = emitter_.duration == 0 ? 1 : std::min(seconds / meanLife, 1.f);
    for (due_ += emitter_.count * share; due_ >= 1; --due_) {
        // When the system is full, the due particle is skipped, not saved up.
        if (particles_.size() < emitter_.count) emit();
    }
    elapsed_ += seconds;
    // With a duration of 0 this is false after the first update, which ends the burst.
    active_ = emitter_.duration < 0 || elapsed_ < emitter_.duration;
}

void ParticleSystem::emit() {
    const auto pick = [](Range range) { return Random::real(range.low, range.high); };
    const float angle = toRadians(pick(emitter_.angle));
    particles_.push_back({.emitterPosition = getPosition(),
                          .start = {pick(emitter_.x), pick(emitter_.y)},
                          .velocity = Vec2(std::cos(angle), std::sin(angle)) * pick(emitter_.speed),
                          .life = pick(emitter_.life),
                          .size = pick(emitter_.size),
                          .spin = pick(emitter_.spin)});
}

Quad ParticleSystem::quadOf(const Particle& particle, Vec2 shift) const {
    const float age = particle.age;
    const float share = age / particle.life;
    // At a share of 0.05 the fade-in gives 0.5, at 0.75 the fade-out gives 0.5. update keeps age
    // below life, so the result stays within 0 to 1.
    const float opacity = std::min({1.f, share / kFadeIn, (1 - share) / kFadeOut});
    const Vec2 middle = shift + particle.start + particle.velocity * age - Vec2(0, emitter_.gravity * age * age / 2);
    const Size picture = frame_->getOriginalSize();
    // `size` is the width at birth: 10 with a growth of 3 is 20 wide at half its life, and the
    // height follows in proportion.
    const float scale = particle.size * std::lerp(1.f, emitter_.growth, share) / picture.width;
    const Vec2 across =
        Vec2(std::cos(toRadians(particle.spin * age)), -std::sin(toRadians(particle.spin * age))) * scale;
    const Vec2 up(-across.y, across.x);

    Quad quad =
        frameQuad(*frame_, modulate(mix(emitter_.startColor, emitter_.endColor, share, opacity), getDisplayedColor()));
    for (Vertex* corner : {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight}) {
        // Measured from the middle of the untrimmed picture, so that trimming does not shift the
        // centre of the spin.
        const Vec2 offset = corner->position - picture.toVec2() / 2;
        corner->position = middle + across * offset.x + up * offset.y;
    }
    return quad;
}

void ParticleSystem::draw(Renderer& renderer, const Transform& transform) {
    if (particles_.empty()) return;
    const Transform fromParent = getNodeToParentTransform().inverse();
    // Birth positions are in the parent's space, but `transform` starts from this node's. The
    // difference of the two converted points cancels the emitter's own movement: after a plain
    // move by (10, 0), older particles shift by (-10, 0).
    const Vec2 here = fromParent.apply(getPosition());
    quads_.clear();
    for (const Particle& particle : particles_) {
        quads_.push_back(quadOf(particle, fromParent.apply(particle.emitterPosition) - here));
    }
    renderer.drawQuads({frame_->getTexture(), emitter_.blend, getProgramState()}, transform, quads_);
}

}  // namespace engine
