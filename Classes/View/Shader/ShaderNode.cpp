/*
 * Draws nodes and a sprite through custom shader programs whose fragment code is read from files.
 * A program is built when the object is set up and built again on the renderer-recreated event;
 * uniform values that went through send() are kept in sent_ and given to the new program. draw()
 * only hands the renderer a callback, which looks up the program and the node's values when it
 * runs. The node kinds at the end differ in the shader files they name and the uniforms they set,
 * while the water sprite has its own build path beside that of ShaderNode.
 */
#include "Classes/View/Shader/ShaderNode.h"

#include <algorithm>
#include <array>
#include <variant>

#include "Classes/View/Shader/ShaderSource.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Engine/Scene/Events.h"

namespace {

constexpr const char* kWaterFragment = "shaders/WaterEffect4.fsh";
constexpr const char* kWaterNormalMap = "shaders/water_normal.jpg";

// The texture comes from the shared cache, so the filter and wrap set here apply to that cached
// object. Repeat lets the map tile when it is sampled outside 0 to 1. A null from addImage is
// passed on to the caller.
engine::Texture* waterNormalMap() {
    engine::Texture* texture = engine::TextureCache::getInstance()->addImage(kWaterNormalMap);
    if (texture) {
        texture->setFilter(engine::TextureFilter::Linear);
        texture->setWrap(engine::TextureWrap::Repeat);
    }
    return texture;
}

/// A program state from a vertex source and a fragment file, or null when the file cannot be read.
engine::ProgramState* buildState(const std::string& vertexSource, const std::string& fragmentFile) {
    std::optional<std::string> fragment = readShaderFile(fragmentFile);
    if (!fragment) return nullptr;
    return engine::ProgramState::create(engine::Program::create(vertexSource, std::move(*fragment), fragmentFile));
}

/// Calls `rebuild` whenever the renderer was recreated, for as long as `node` lives.
void rebuildOnRecreate(engine::Node* node, std::function<void()> rebuild) {
    // The listener is registered with the node as its owner. The callbacks below capture a bare
    // node pointer and depend on this tie, since they must not run after the node is gone.
    engine::EventDispatcher::getInstance()->addListener(
        engine::CustomListener::create(engine::events::kRendererRecreated, std::move(rebuild)), node);
}

}  // namespace

ShaderNode* ShaderNode::shaderNodeWithVertex(const std::string& vertexFile, const std::string& fragmentFile) {
    auto* node = engine::make<ShaderNode>();
    // The result is not looked at: initWithVertex returns true even when a shader file could not
    // be read, and such a node draws nothing.
    node->initWithVertex(vertexFile, fragmentFile);
    return node;
}

bool ShaderNode::initWithVertex(const std::string& vertexFile, const std::string& fragmentFile) {
    // The callback reads the stored file names when it runs, not the arguments of this call, which
    // may be gone by then.
    rebuildOnRecreate(this, [this] {
        // Dropped first because loadShaderVertex leaves the current state in place when the vertex
        // file cannot be read; the node would then go on with a state of the old renderer.
        setProgramState(nullptr);
        loadShaderVertex(vertexFile_, fragmentFile_);
        // send() writes to sent_, so the loop walks a copy.
        for (const auto& [uniform, value] : std::vector(sent_)) send(uniform, value);
    });
    vertexFile_ = vertexFile;
    fragmentFile_ = fragmentFile;
    loadShaderVertex(vertexFile, fragmentFile);
    // The quad and "resolution" take the window's size once, here; nothing later in the class
    // refreshes them.
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    resolution_ = {window.width, window.height};
    quadWidth_ = window.width;
    quadHeight_ = window.height;
    setContentSize(window);
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void ShaderNode::loadShaderVertex(const std::string& vertexFile, const std::string& fragmentFile) {
    std::string vertex;
    if (!vertexFile.empty()) {
        std::optional<std::string> text = readShaderFile(vertexFile);
        // This returns before setProgramState, so the state the node had stays. An unreadable
        // fragment file instead gives a null state below, which replaces the old one.
        if (!text) return;
        vertex = std::move(*text);
    } else {
        // The water fragment is paired with the world vertex source, other fragments with the MVP
        // one. ShaderCityWater, which passes an empty vertex file, gets the world source this way.
        vertex = fragmentFile == kWaterFragment ? engine::shaders::kWorldVertex : engine::shaders::kMvpVertex;
    }
    engine::ProgramState* state = buildState(vertex, fragmentFile);
    setProgramState(state);
    // The normal map does not go through send() and is not in sent_, so it has to be set again
    // with each program built here.
    if (state && fragmentFile == kWaterFragment) state->setUniformTexture("u_normalMap", waterNormalMap());
}

void ShaderNode::setPosition(engine::Vec2 position) {
    Node::setPosition(position);
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    // Read back from the node after the base class has stored it, then scaled: position (100, 50)
    // at a scale factor of 2 gives a center of (200, 100).
    center_ = getPosition() * scale;
}

void ShaderNode::send(const std::string& uniform, engine::Uniform value) {
    engine::ProgramState* state = getProgramState();
    if (!state) return;
    std::visit(
        [&]<class T>(const T& v) {
            // Only float and Vec2 reach the program. Another alternative added to engine::Uniform
            // needs its own branch here, or it would be recorded in sent_ without being set.
            if constexpr (std::is_same_v<T, float>) state->setUniformFloat(uniform, v);
            if constexpr (std::is_same_v<T, engine::Vec2>) state->setUniformVec2(uniform, v);
        },
        value);
    // One entry per uniform name, holding its last value, so a factor animated every frame does
    // not make the list grow. Only values sent while there is a program are recorded.
    const auto known = std::ranges::find(sent_, uniform, &std::pair<std::string, engine::Uniform>::first);
    if (known != sent_.end()) {
        known->second = std::move(value);
    } else {
        sent_.emplace_back(uniform, std::move(value));
    }
}

void ShaderNode::draw(engine::Renderer& renderer, const engine::Transform& transform) {
    // The Ref keeps the node alive until the callback is released, and the transform is copied.
    // The program is looked up inside the callback, as it may have been replaced or dropped since
    // draw().
    renderer.drawCustom([node = engine::Ref<ShaderNode>(this), &renderer, transform] {
        engine::ProgramState* state = node->getProgramState();
        if (!state) return;
        // Set on each draw from the fields, which is why a change of position needs no send().
        state->setUniformVec2("resolution", node->resolution_);
        state->setUniformVec2("center", node->center_);
        const float w = node->quadWidth_;
        const float h = node->quadHeight_;
        // Two triangles that share the diagonal from (0, 0) to (w, h). They wind in opposite
        // directions, so face culling would drop one of them.
        const std::array<engine::Vec2, 6> corners{{{0, 0}, {w, 0}, {w, h}, {0, 0}, {0, h}, {w, h}}};
        renderer.drawPositions(state, transform, corners);
    });
}

bool ShaderNodeMasking::init() { return initWithVertex("shaders/maskingNode.vsh", "shaders/maskingNode.fsh"); }

bool ShaderNodeCircleHole::init() { return initWithVertex("shaders/circleHole.vsh", "shaders/circleHole.fsh"); }

// This center is a uniform of its own, apart from the node's position in "center". Neither value
// has a field here; sent_ alone remembers them for a rebuilt program.
void ShaderNodeCircleHole::setParams(engine::Vec2 center, float radius) {
    send("circleCenter", center);
    send("radius", radius);
}

bool ShaderNodeRectHole::init() { return initWithVertex("shaders/rectHole.vsh", "shaders/rectHole.fsh"); }

bool ShaderCityWater::init() { return initWithVertex("", kWaterFragment); }

WaterEffectSprite* WaterEffectSprite::create(const std::string& picture) {
    auto* sprite = engine::make<WaterEffectSprite>();
    if (!sprite->init(picture)) return nullptr;
    // Registered only once init has succeeded. The sprite does not share the rebuild of
    // ShaderNode, so it drops the old state and builds again by itself.
    rebuildOnRecreate(sprite, [sprite] {
        sprite->setProgramState(nullptr);
        sprite->initGLProgram();
    });
    sprite->initGLProgram();
    return sprite;
}

void WaterEffectSprite::initGLProgram() {
    engine::ProgramState* state = buildState(engine::shaders::kWorldVertex, kWaterFragment);
    setProgramState(state);
    if (state) state->setUniformTexture("u_normalMap", waterNormalMap());
    // The size is fixed whatever the picture measures, and is set even when the program could not
    // be built.
    setContentSize({2048, 2048});
}

void WaterEffectSprite::updateRippleParams() {
    engine::ProgramState* state = getProgramState();
    if (!state) return;
    state->setUniformFloat("u_rippleDistance", rippleDistance_);
    state->setUniformFloat("u_rippleRange", rippleRange_);
}

void WaterEffectSprite::update(float seconds) {
    // The values are sent before they advance, so the first update shows distance 0 with the full
    // range of 0.02. The distance grows by a quarter per second and the range shrinks with it:
    // after 2 seconds they are 0.5 and 0.01.
    updateRippleParams();
    rippleDistance_ += seconds / 4;
    rippleRange_ = (1 - rippleDistance_) * kRippleRange;
    // No further update will send the values just computed, so they are sent here before
    // unscheduling. The last step overshoots a little: distance 1.01 gives a range of -0.0002.
    if (rippleDistance_ > 1) {
        updateRippleParams();
        unscheduleUpdate();
    }
}
