/*
 * Moves a spring through phases numbered 0 to 3: at rest, compressing, shooting out and returning.
 * Input only sets targetPhase; update() steps towards it one phase at a time and moves the unit. A
 * bare press stops after phase 1 and holds there until doAction() sets the target to 3. After each
 * step the picture is cropped to the new length, worked out from the distance to restPosition.
 */
#include "Classes/View/MiniGame/SpringSprite.h"

#include <algorithm>

#include "Classes/View/MiniGame/MiniAction.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Scene/Sprite.h"

using engine::Vec2;

namespace {

bool springIsVertical(int32_t direction) { return direction == 8 || direction == 2; }

}  // namespace

SpringSprite* SpringSprite::create() {
    auto* spring = new SpringSprite();
    if (!spring->init()) {
        spring->release();
        return nullptr;
    }
    spring->autorelease();
    return spring;
}

SpringSprite::~SpringSprite() = default;

bool SpringSprite::initWithConfig(const PizzleUnitConfig::Ptr& row, float ptm) {
    if (!MiniGameSprite::initWithConfig(row, ptm)) return false;
    if (image) {
        const engine::Size size = image->getContentSize();
        // This full-size call lets the texture origin and size be recorded before any movement
        // crops the picture.
        syncSpriteTextureRect(int32_t(size.width), int32_t(size.height));
    }
    return true;
}

void SpringSprite::press() {
    if (phase != 0) return;
    targetPhase = 1;
    // Taken once, on the first press; -10000 marks it as not yet taken. update() measures the
    // length from here.
    if (restPosition.x == -10000) restPosition = getPosition();
}

void SpringSprite::doAction() {
    press();
    if (targetPhase <= 1) targetPhase = 3;
}

void SpringSprite::touchBegin() { press(); }

void SpringSprite::click() {
    doAction();
    playSound(kRunSound, false);
}

void SpringSprite::update(float dt) {
    const engine::Size size = getContentSize();
    if (remaining <= 0) {
        if (phase >= targetPhase) {
            if (phase == 3 && targetPhase == 3) {
                phase = targetPhase = 0;
                setDataId("spring");
                // A cycle ends exactly where it began.
                setPosition(restPosition);
            }
            return;
        }
        ++phase;
        setDataId("spring_move");
        const float length = springIsVertical(direction) ? size.height : size.width;
        // For a length of 100 the phases travel 30 back, 100 forward and 70 back, which sums to
        // zero. Each distance is cut to whole points, so a length of 64 gives 19, 64 and 44 and
        // ends one point off until the rest position is restored.
        switch (phase) {
            case 1:
                moveDirection = getReverseDirection(direction);
                remaining = float(int32_t((1 - compressFactor) * length));
                break;
            case 2:
                moveDirection = direction;
                remaining = float(int32_t((stretchFactor - compressFactor) * length));
                break;
            default:
                moveDirection = getReverseDirection(direction);
                remaining = float(int32_t((stretchFactor - 1) * length));
                break;
        }
    }

    const float step = std::min(dt * springSpeed, remaining);
    setPosition(getPosition() + getOffsetByDirection(moveDirection, step));

    const Vec2 at = getPosition();
    float width = size.width;
    float height = size.height;
    if (direction == 4 || direction == 6) {
        width = float(int32_t(size.width)) + (direction == 4 ? restPosition.x - at.x : at.x - restPosition.x);
    } else {
        height = float(int32_t(size.height)) + (direction == 8 ? at.y - restPosition.y : restPosition.y - at.y);
    }
    syncSpriteTextureRect(int32_t(width), int32_t(height));
    remaining -= step;
}

void SpringSprite::syncSpriteTextureRect(int32_t width, int32_t height) {
    if (!image || !image->getSpriteFrame()) return;
    if (textureOrigin == Vec2(0, 0)) {
        textureOrigin = image->getTextureRect().origin;
        imageSize = image->getContentSize();
    }
    // The rectangle is in the texture's pixels, the sizes in points.
    const float density = image->getSpriteFrame()->getLayout().density;
    const engine::Size unit = getContentSize();
    const auto w = float(width);
    const auto h = float(height);
    Vec2 origin = textureOrigin;
    Vec2 position;
    // Shifting the picture by half the change keeps the fixed end still: for direction 8, a height
    // of 70 against 100 comes with the unit 30 lower and the picture raised by 15, so a centred
    // picture keeps its lower edge.
    switch (direction) {
        case 8: position = Vec2(0, (unit.height - h) * 0.5f); break;
        case 6:
            // The fixed end is on the left here, so the cut is made by moving the origin: 30
            // points less at density 2 shift it by 60 pixels.
            origin.x += (imageSize.width - w) * density;
            position = Vec2((unit.width - w) * 0.5f, 0);
            break;
        case 4: position = Vec2((w - unit.width) * 0.5f, 0); break;
        default: position = Vec2(0, (h - unit.height) * 0.5f); break;
    }
    image->setTextureRect(engine::Rect(origin, engine::Size(std::max(0.f, w), std::max(0.f, h)) * density));
    image->setPosition(position);
}
