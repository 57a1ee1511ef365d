/*
 * Works out a sprite's corners from its frame and hands them to the renderer. Whatever changes the
 * picture ends in setSpriteFrame(), which takes over the size and lays out the quads; a flip only
 * lays them out again. Drawing then picks one of two quads and colours it.
 */
#include "Engine/Scene/Sprite.h"

#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteFrameCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint(anchors::kMiddle); }

// A null frame fails and leaves the present picture in place, whereas setSpriteFrame() with null
// removes it. setPicture() relies on this when a name yields no frame.
bool Sprite::init(SpriteFrame* frame) {
    if (frame) setSpriteFrame(frame);
    return frame != nullptr;
}

bool Sprite::init(Texture* texture) { return init(SpriteFrame::createWithTexture(texture)); }

bool Sprite::init(Texture* texture, const Rect& rect) { return init(SpriteFrame::createWithTexture(texture, rect)); }

bool Sprite::setPicture(const std::string& name) { return init(SpriteFrameCache::getInstance()->getPicture(name)); }

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    Node::setContentSize(frame ? frame->getOriginalSize() : Size());
    layOutQuad();
}

void Sprite::setTextureRect(const Rect& rect) {
    // With no frame there is no texture to cut from, so only the size is taken.
    if (!frame_) return setContentSize(rect.size);
    const SpriteFrame::Layout layout{.rect = rect,
                                     .rotated = frame_->isRotated(),
                                     .originalSize = rect.size,
                                     .density = frame_->getLayout().density};
    // A new frame is made because the current one may be shared with other sprites. Its original
    // size equals the rect, so it has no trimmed margin.
    setSpriteFrame(makeRef<SpriteFrame>(getTexture(), layout, frame_->getName()));
}

void Sprite::setFlippedX(bool flipped) {
    flippedX_ = flipped;
    layOutQuad();
}

void Sprite::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    layOutQuad();
}

void Sprite::layOutQuad() {
    // The quads keep their old corners here; draw() returns before using them while there is no
    // frame.
    if (!frame_) return;
    const Size whole = frame_->getOriginalSize();
    Rect box = frame_->getTrimmedRect();
    // Trimming may leave unequal margins, so the box itself moves to the other side: in a picture
    // 100 wide, a box from 10 to 40 comes to lie from 60 to 90.
    if (flippedX_) box.origin.x = whole.width - box.maxX();
    if (flippedY_) box.origin.y = whole.height - box.maxY();
    const auto corner = [&](float x, float y) {
        // Only the texture coordinate is mirrored. The positions keep their order, so
        // quad_.bottomLeft stays at the bottom left of the box under any flip.
        return Vertex{box.origin + Vec2(x * box.size.width, y * box.size.height),
                      frame_->getTextureCoordinate({flippedX_ ? 1 - x : x, flippedY_ ? 1 - y : y})};
    };
    quad_ = {corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1)};
    // The visible part, in the same shares of the box, mirrored as the picture is.
    const Rect& visible = frame_->getVisibleShare();
    const auto shares = [](float low, float high, bool flipped) {
        // The ends swap as well as mirror, which keeps the lower one first: 0.1 to 0.4 becomes 0.6
        // to 0.9.
        return flipped ? std::pair(1 - high, 1 - low) : std::pair(low, high);
    };
    const auto [left, right] = shares(visible.minX(), visible.maxX(), flippedX_);
    const auto [bottom, top] = shares(visible.minY(), visible.maxY(), flippedY_);
    visibleQuad_ = {corner(left, bottom), corner(right, bottom), corner(left, top), corner(right, top)};
    const Rect& opaque = frame_->getOpaqueShare();
    const auto [opaqueLeft, opaqueRight] = shares(opaque.minX(), opaque.maxX(), flippedX_);
    const auto [opaqueBottom, opaqueTop] = shares(opaque.minY(), opaque.maxY(), flippedY_);
    opaqueRect_ = opaque.isEmpty()
                      ? Rect()
                      : Rect(box.origin.x + opaqueLeft * box.size.width, box.origin.y + opaqueBottom * box.size.height,
                             (opaqueRight - opaqueLeft) * box.size.width, (opaqueTop - opaqueBottom) * box.size.height);
}

void Sprite::draw(Renderer& renderer, const Transform& transform) {
    if (!frame_ || getDisplayedOpacity() == 0) return;
    // Another program may colour clear pixels, an opaque one writes them, and a stencil may take them in.
    const bool clearStaysClear = !getProgramState() && blend_ != BlendMode::Opaque && !renderer.isDrawingStencil();
    // A reference, so the colour is stored in the chosen quad alone. The other keeps an earlier
    // one, and code that reads getQuad() should take its colour from the node, as ProgressTimer
    // does.
    Quad& quad = clearStaysClear ? visibleQuad_ : quad_;
    quad.setColor(getDisplayedColor());
    renderer.drawQuad(getMaterial(), transform, quad, opaqueRect_);
}

}  // namespace engine
