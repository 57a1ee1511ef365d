/*
 * Builds shader programs from files and draws sprites with them, in one pass or several. An effect
 * reads its files once, keeps both sources, and hands them to its program again when the renderer
 * was recreated. Sprites take the program state from their effect, and every pass goes through
 * drawSpritePass(), which skips what cannot be seen. An effect has to be built by its init()
 * before a sprite is given it, because setEffect() reads the program state at that moment.
 */
#include "Classes/View/Shader/ShaderEffect.h"

#include <algorithm>

#include "Classes/Constants/Guard.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Classes/View/Shader/ShaderSource.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/EventDispatcher.h"

// Listening starts at construction, before init() has built anything, which is why rebuild() first
// looks for a program.
ShaderEffect::ShaderEffect()
    : recreatedListener_(engine::CustomListener::create(engine::events::kRendererRecreated, [this] { rebuild(); })) {
    engine::EventDispatcher::getInstance()->addListenerWithPriority(recreatedListener_, -1, this);
}

bool ShaderEffect::initGLProgramState(const std::string& fragmentFile) {
    return buildProgram(engine::shaders::kWorldVertex, fragmentFile);
}

bool ShaderEffect::initGLProgramState(const std::string& vertexFile, const std::string& fragmentFile) {
    // An empty name is not the same as the overload with one file: this takes the MVP vertex
    // shader, that one the world-space shader.
    if (vertexFile.empty()) return buildProgram(engine::shaders::kMvpVertex, fragmentFile);
    std::optional<std::string> vertex = readShaderFile(vertexFile);
    return vertex && buildProgram(std::move(*vertex), fragmentFile);
}

bool ShaderEffect::buildProgram(std::string vertexSource, const std::string& fragmentFile) {
    // The file is read before any member changes, so a failed read leaves an earlier program and
    // its sources as they were, still matching each other.
    std::optional<std::string> fragment = readShaderFile(fragmentFile);
    if (!fragment) return false;
    vertexSource_ = std::move(vertexSource);
    fragmentSource_ = std::move(*fragment);
    programState_ = engine::ProgramState::create(engine::Program::create(vertexSource_, fragmentSource_, fragmentFile));
    return programState_ != nullptr;
}

// Changes the sources within the existing program rather than making a new state, so the pointers
// that sprites got from getGLProgramState() stay valid.
void ShaderEffect::rebuild() {
    if (programState_) programState_->getProgram()->setSources(vertexSource_, fragmentSource_);
}

bool ServerMapRedEffect::init() { return initGLProgramState("shaders/shadeHighlightOpacity_red.fsh"); }

bool ShaderEffectShadeHighlight::init() { return initGLProgramState("shaders/shadeHighlightOpacity.fsh"); }

bool WorldTileHighLightEffect::init() {
    return initGLProgramState("shaders/worldTileHighLight.vsh", "shaders/worldTileHighLight.fsh");
}

void drawSpritePass(engine::Renderer& renderer, const engine::Transform& transform, engine::Sprite& sprite,
                    engine::ProgramState* program) {
    if (!sprite.getSpriteFrame() || sprite.getDisplayedOpacity() == 0) return;
    if (!renderer.isVisible(transform, engine::Rect({}, sprite.getContentSize()))) return;
    // A copy of the quad takes the displayed colour, so the sprite's own quad is left unchanged
    // for the next pass.
    engine::Quad quad = sprite.getQuad();
    quad.setColor(sprite.getDisplayedColor());
    renderer.drawQuad({sprite.getTexture(), sprite.getBlendMode(), program}, transform, quad);
}

// The uniform is sent at this call alone: a centre set while there is no program is kept, but
// setEffect() does not send it later.
void WorldTileHighLightSprite::setCenter(engine::Vec2 center) {
    center_ = center;
    if (auto* state = getProgramState()) state->setUniformVec2("diamond_center", center);
}

void WorldTileHighLightSprite::setRect(engine::Vec2 size) {
    rect_ = size;
    if (auto* state = getProgramState()) state->setUniformVec2("diamond_rect", size);
}

namespace {

// Null when the init step fails. Unlike the sprites of a single effect, this one starts without an
// effect, so its own pass uses the program state the sprite already has.
template <class Init>
ShaderEffectSprite* buildEffectSprite(const Init& init) {
    auto* sprite = engine::make<ShaderEffectSprite>();
    return init(*sprite) ? sprite : nullptr;
}

}  // namespace

ShaderEffectSprite* ShaderEffectSprite::create(const std::string& picture) {
    return buildEffectSprite([&](ShaderEffectSprite& sprite) { return sprite.init(picture); });
}

ShaderEffectSprite* ShaderEffectSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    // The test for null comes first, so a missing frame gives no sprite and never reaches init().
    return buildEffectSprite([&](ShaderEffectSprite& sprite) { return frame && sprite.init(frame); });
}

ShaderEffectSprite* ShaderEffectSprite::createWithSpriteFrameName(const std::string& name) {
    return buildEffectSprite([&](ShaderEffectSprite& sprite) { return sprite.init(name); });
}

void ShaderEffectSprite::setEffect(ShaderEffect* effect) {
    if (effect == effect_.get()) return;
    effect_ = effect;
    setProgramState(effect ? effect->getGLProgramState() : nullptr);
}

// The list is kept sorted because draw() splits it at the first order that is not negative. The
// stable sort leaves equal orders as they were added, and an effect added twice is drawn twice.
void ShaderEffectSprite::addEffect(ShaderEffect* effect, int32_t order) {
    if (!VERIFY(effect)) return;
    effects_.push_back({order, effect});
    std::ranges::stable_sort(effects_, {}, &Pass::order);
}

void ShaderEffectSprite::draw(engine::Renderer& renderer, const engine::Transform& transform) {
    // With the orders -2, 0 and 3 this points at 0: the pass of -2 is drawn first, then the sprite
    // itself, then 0 and 3. Without extra passes both loops are empty and the sprite's own pass
    // remains.
    const auto over = std::ranges::find_if(effects_, [](const Pass& pass) { return pass.order >= 0; });
    for (auto pass = effects_.begin(); pass != over; ++pass) {
        drawSpritePass(renderer, transform, *this, pass->effect->getGLProgramState());
    }
    drawSpritePass(renderer, transform, *this, getProgramState());
    for (auto pass = over; pass != effects_.end(); ++pass) {
        drawSpritePass(renderer, transform, *this, pass->effect->getGLProgramState());
    }
}
