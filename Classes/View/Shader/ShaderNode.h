#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Engine/Render/Program.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Sprite.h"

/// A node that draws one quad the size of the window with a shader of the game's own. "center" is its position and
/// "resolution" the window's size, in pixels; it builds its program again when the renderer was recreated.
class ShaderNode : public engine::Node {
public:
    /// Null if it cannot be allocated.
    static ShaderNode* shaderNodeWithVertex(const std::string& vertexFile, const std::string& fragmentFile);

    /// An empty vertex file takes the built-in vertex shader. A file that cannot be read leaves the node without a
    /// program, and so drawing nothing, with a fault; the node is made all the same.
    bool initWithVertex(const std::string& vertexFile, const std::string& fragmentFile);
    void loadShaderVertex(const std::string& vertexFile, const std::string& fragmentFile);

    void setPosition(engine::Vec2 position) override;
    engine::Vec2 getCenter() const { return center_; }
    engine::Vec2 getResolution() const { return resolution_; }

protected:
    void draw(engine::Renderer& renderer, const engine::Transform& transform) override;

    /// Keeps the value, and sends it when there is a program.
    template <class T>
    void keepAndSend(T& field, T value, const std::string& uniform) {
        field = value;
        send(uniform, value);
    }
    /// Sent again to a program built anew.
    void send(const std::string& uniform, engine::Uniform value);

private:
    engine::Vec2 center_;
    engine::Vec2 resolution_;
    float quadWidth_ = 0;
    float quadHeight_ = 0;
    std::string vertexFile_;
    std::string fragmentFile_;
    std::vector<std::pair<std::string, engine::Uniform>> sent_;
};

/// Builds a shader node kind: construct, init(), and hand it to the reference counting.
template <class Self>
class ShaderNodeKind : public ShaderNode {
public:
    static Self* create() {
        auto* node = engine::make<Self>();
        return node->init() ? node : nullptr;
    }
};

/// Dims the whole screen by the masking factor.
class ShaderNodeMasking : public ShaderNodeKind<ShaderNodeMasking> {
public:
    bool init();

    void setMaskingFactor(float factor) { keepAndSend(maskingFactor_, factor, "masking_factor"); }
    float getMaskingFactor() const { return maskingFactor_; }
    virtual float getMaskingFrom() const { return maskingFrom_; }
    virtual void setMaskingFrom(float value) { maskingFrom_ = value; }
    virtual float getMaskingTo() const { return maskingTo_; }
    virtual void setMaskingTo(float value) { maskingTo_ = value; }

private:
    float maskingFactor_ = 0;
    float maskingFrom_ = 0;
    float maskingTo_ = 0;
};

/// Dims the screen by the factor, all but a circle, in pixels.
class ShaderNodeCircleHole : public ShaderNodeKind<ShaderNodeCircleHole> {
public:
    bool init();

    void setFactor(float factor) { keepAndSend(factor_, factor, "rect_factor"); }
    float getFactor() const { return factor_; }
    void setParams(engine::Vec2 center, float radius);

private:
    float factor_ = 0;
};

/// Dims the screen by the factor, all but a rectangle between two corners, in pixels.
class ShaderNodeRectHole : public ShaderNodeKind<ShaderNodeRectHole> {
public:
    bool init();

    void setFactor(float factor) { keepAndSend(factor_, factor, "rect_factor"); }
    float getFactor() const { return factor_; }
    void setRectMin(engine::Vec2 corner) { keepAndSend(rectMin_, corner, "rect_min"); }
    void setRectMax(engine::Vec2 corner) { keepAndSend(rectMax_, corner, "rect_max"); }
    engine::Vec2 getRectMin() const { return rectMin_; }
    engine::Vec2 getRectMax() const { return rectMax_; }

private:
    float factor_ = 0;
    engine::Vec2 rectMin_;
    engine::Vec2 rectMax_;
};

/// Animated water over the whole window.
class ShaderCityWater : public ShaderNodeKind<ShaderCityWater> {
public:
    bool init();
};

/// A sprite drawn as water, which plays one ripple ring while its update is scheduled.
class WaterEffectSprite : public engine::Sprite {
public:
    static constexpr float kRippleRange = 0.02f;

    static WaterEffectSprite* create(const std::string& picture);

    void initGLProgram();
    void updateRippleParams();
    void update(float seconds) override;

    float getRippleDistance() const { return rippleDistance_; }
    float getRippleRange() const { return rippleRange_; }

private:
    float rippleDistance_ = 0;
    float rippleRange_ = kRippleRange;
};
