#include "Classes/View/World/WorldFootprintBatchSprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <numbers>
#include <optional>
#include <string>

#include "Classes/Controller/WorldController.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Director.h"

namespace {

/// Colour times texture; from "fppos" on, a strip that fades loses 1 / "fpdistance" pixels of opacity per pixel,
/// or gains them with "fpreverse". Fully black, white or saturated pixels never fade.
constexpr const char* kFragment = R"(
    varying vec4 v_color;
    varying vec2 v_texCoord;
    uniform sampler2D u_texture;
    uniform vec2 fppos;
    uniform float fpdistance;
    uniform int fpopacity;
    uniform int fpreverse;
    void main() {
        vec4 color = v_color * texture2D(u_texture, v_texCoord);
        float ratio = 1.0;
        if (fpopacity > 0 && color.r > 0.0 && color.r < 1.0 && color.g > 0.0 && color.g < 1.0 &&
            color.b > 0.0 && color.b < 1.0) {
            ratio = distance(gl_FragCoord.xy, fppos) * fpdistance;
            if (fpreverse <= 0) ratio = 1.0 - ratio;
        }
        gl_FragColor = clamp(color * ratio, 0.0, 1.0);
    })";

/// The one program of every strip, and the state that each strip copies.
struct FootprintShader {
    engine::Ref<engine::ProgramState> state;
    /// By texture file: the rows along each long side of a strip that can never show, which the strip leaves out.
    std::map<std::string, int32_t> unseenRows;
};

/// The rows of clear texels along both long sides of the texture, as many on each, less one: a sample between the last
/// clear row and the first that is not takes some of that one in, so that row stays. Left out, those rows cost the
/// rasteriser their blending and change no pixel.
int32_t unseenRowsOf(const engine::Texture& texture) {
    auto& known = engine::processState<FootprintShader>().unseenRows;
    if (const auto found = known.find(texture.getFile()); found != known.end()) return found->second;
    int32_t unseen = 0;
    if (const std::optional<engine::Image> image = engine::Image::load(texture.getFile())) {
        const int32_t wide = image->getWidth(), high = image->getHeight();
        const auto isClear = [&](int32_t row) {
            const uint8_t* pixel = image->getData() + size_t(row) * size_t(wide) * 4;
            for (int32_t column = 0; column < wide; ++column, pixel += 4)
                if (pixel[3] != 0) return false;
            return true;
        };
        int32_t clear = 0;
        while (2 * (clear + 1) < high && isClear(clear) && isClear(high - 1 - clear)) ++clear;
        unseen = std::max(0, clear - 1);
    }
    known.emplace(texture.getFile(), unseen);
    return unseen;
}

engine::ProgramState* sharedState() {
    auto& shader = engine::processState<FootprintShader>();
    if (!shader.state) {
        shader.state = engine::ProgramState::create(
            engine::Program::create(engine::shaders::kWorldVertex, kFragment, "footprint strip"));
        shader.state->setUniformVec2("fppos", {});
        shader.state->setUniformFloat("fpdistance", 0);
        shader.state->setUniformInt("fpopacity", 0);
        shader.state->setUniformInt("fpreverse", 0);
    }
    return shader.state;
}

}  // namespace

WorldFootprintBatchSprite::WorldFootprintBatchSprite(engine::Vec2 start, engine::Vec2 end, float step, float speed)
    : start_(start), end_(end), step_(step), speed_(speed) {}

WorldFootprintBatchSprite::~WorldFootprintBatchSprite() = default;

WorldFootprintBatchSprite* WorldFootprintBatchSprite::create(engine::Vec2 start, engine::Vec2 end, float step,
                                                             float speed) {
    auto* strip = new (std::nothrow) WorldFootprintBatchSprite(start, end, step, speed);
    if (!strip) return nullptr;
    strip->autorelease();
    return strip->init(engine::TextureCache::getInstance()->addImage(kTexture)) ? strip : nullptr;
}

bool WorldFootprintBatchSprite::init(engine::Texture* texture) {
    if (!texture || !Sprite::init(texture)) return false;
    const int32_t high = texture->getPixelsHigh();
    if (high <= 0) return false;
    if (step_ == kUnset) step_ = static_cast<float>(high);
    texture->setFilter(engine::TextureFilter::Linear);
    texture->setWrap(engine::TextureWrap::Repeat);

    setAnchorPoint(engine::anchors::kMiddleLeft);
    scale_ = step_ / static_cast<float>(high);
    setScale(scale_);
    width_ = texture->getPixelsWide();
    halfWidth_ = static_cast<float>(width_ / 2);

    setPosition(start_);
    setRotation(static_cast<float>((std::atan2(start_.y - end_.y, start_.x - end_.x) / -std::numbers::pi + 1) * 180));
    texelLength_ = static_cast<float>(static_cast<int32_t>(start_.distance(end_) / scale_));
    const auto unseen = static_cast<float>(unseenRowsOf(*texture));
    baseRect_ = engine::Rect(0, unseen, texelLength_, static_cast<float>(high) - 2 * unseen);
    setTextureRect(baseRect_);

    setProgramState(sharedState()->clone());
    scheduleUpdate();
    return true;
}

void WorldFootprintBatchSprite::onExit() { Sprite::onExit(); }

void WorldFootprintBatchSprite::setColor(engine::Color color) { Sprite::setColor(color); }

void WorldFootprintBatchSprite::changeUpdatingSpeed(float speed) {
    if (std::fabs(speed - speed_) >= 0.001F) speed_ = speed;
}

void WorldFootprintBatchSprite::update(float seconds) {
    if (speed_ == kUnset || width_ <= 0) return;
    const auto pace = static_cast<int32_t>(std::min(speed_, static_cast<float>(kMaxSpeed)));
    phase_ += static_cast<int32_t>(seconds * 1000) * pace / width_;
    if (phase_ >= 1000) phase_ -= 1000;
    engine::Rect rect = baseRect_;
    rect.origin.x -= static_cast<float>(phase_ * width_ / 1000);
    setTextureRect(rect);

    engine::ProgramState* state = getProgramState();
    if (!state) return;
    const auto* director = engine::Director::getInstance();
    const engine::PixelRect viewport = director->getViewport();
    const engine::Vec2 world = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    const float pixels = director->getPixelsPerPoint();
    state->setUniformVec2("fppos", {static_cast<float>(viewport.x) + world.x * pixels,
                                    static_cast<float>(viewport.y) + world.y * pixels});
    state->setUniformInt("fpopacity", useOpacity_);
    state->setUniformInt("fpreverse", useReverse_);
    const float span = static_cast<float>(director->getFrameSize().width) / 640 * 256 *
                       WorldController::getInstance()->getWorldMapScale();
    state->setUniformFloat("fpdistance", span > 0 ? 1 / span : 0);
}

void WorldFootprintBatchSprite::draw(engine::Renderer& renderer, const engine::Transform& transform) {
    // A strip that does not fade gives the same pixels through the standard program, which is cheaper to run and lets
    // every such strip share one draw call.
    if (useOpacity_ > 0) {
        Sprite::draw(renderer, transform);
        return;
    }
    quad_.setColor(getDisplayedColor());
    if (getSpriteFrame() && getDisplayedOpacity() > 0)
        renderer.drawQuad({getTexture(), getBlendMode()}, transform, quad_);
}
