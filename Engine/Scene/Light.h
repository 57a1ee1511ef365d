#pragma once

#include "Engine/Scene/Scene.h"

namespace engine {

/// Lights, in its colour, the models of its scene whose light mask has its flag. Flat nodes are never lit.
class Light : public Node {
public:
    enum class Kind { Ambient, Directional };

    Light(Kind kind, Vec3 direction, Color color);
    static Light* createAmbient(Color color) { return make<Light>(Kind::Ambient, Vec3(), color); }
    /// `direction` is the way in which the light travels.
    static Light* createDirectional(Vec3 direction, Color color) {
        return make<Light>(Kind::Directional, direction, color);
    }

    Kind getKind() const { return kind_; }
    Vec3 getDirection() const { return direction_; }
    uint32_t getLightFlag() const { return flag_; }
    void setLightFlag(uint32_t flag) { flag_ = flag; }

    void onEnter() override;
    void onExit() override;

private:
    Kind kind_ = Kind::Ambient;
    Vec3 direction_;
    uint32_t flag_ = 1;
    Weak<Scene> scene_;
};

}  // namespace engine
