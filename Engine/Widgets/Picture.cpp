/*
 * Draws one sprite frame into a box that the owning widget chooses, either whole or as a share
 * from one side. Borders decide the path: a picture that has them is nine-sliced, while
 * drawShare() cuts a borderless one off with a single textured quad. Without a frame the size is
 * empty, and both draw calls return before they touch the frame.
 */
#include "Engine/Widgets/Picture.h"

#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/NineSlice.h"

namespace engine {

bool Picture::load(const std::string& name) {
    SpriteFrame* found = name.empty() ? nullptr : SpriteFrameCache::getInstance()->getPicture(name);
    if (!found && !name.empty()) return false;
    frame = found;
    return true;
}

Insets Picture::getBorders() const {
    if (insets) return *insets;
    return frame ? frame->getInsets().value_or(Insets()) : Insets();
}

void Picture::draw(Renderer& renderer, const Transform& transform, const Node& owner, Rect box, Color tint) const {
    const Size natural = getSize();
    if (natural.isEmpty() || box.isEmpty()) return;
    const Insets borders = getBorders();
    // Aspect is kept only without borders. A 100 by 50 picture in a 200 by 200 box is scaled by
    // min(2, 4) = 2 to 200 by 100, then centred.
    if (keepsAspect && borders == Insets()) {
        const Size fitted = natural * std::min(box.size.width / natural.width, box.size.height / natural.height);
        box = {box.center() - fitted.toVec2() / 2, fitted};
    }
    drawNineSlice(renderer, transform, *frame, box, borders, modulate(owner.getDisplayedColor(), tint),
                  {.program = owner.getProgramState()});
}

void Picture::drawShare(Renderer& renderer, const Transform& transform, const Node& owner, const Rect& box, float share,
                        bool fromRight) const {
    const Size natural = getSize();
    const float width = box.size.width * share;
    const Rect shown(fromRight ? box.maxX() - width : box.minX(), box.minY(), width, box.size.height);
    if (natural.isEmpty() || shown.isEmpty()) return;
    if (getBorders() != Insets()) return draw(renderer, transform, owner, shown);

    // The trimmed art is placed in the full box before the cut, so it is never squeezed. With a
    // natural width of 100, art at 10..90, a box 200 wide and a share of 0.25, the art spans
    // 20..180, 20..50 of it shows, and the right edge samples at 30 / 160.
    const Rect trimmed = frame->getTrimmedRect();
    const Vec2 scale(box.size.width / natural.width, box.size.height / natural.height);
    const Rect whole(box.minX() + trimmed.minX() * scale.x, box.minY() + trimmed.minY() * scale.y,
                     trimmed.size.width * scale.x, trimmed.size.height * scale.y);
    const Rect part = whole.intersection(shown);
    if (part.isEmpty()) return;
    Quad quad = Quad::fromRect(part, {}, owner.getDisplayedColor());
    for (Vertex* corner : {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight}) {
        const Vec2 place = corner->position - whole.origin;
        corner->uv = frame->getTextureCoordinate({place.x / whole.size.width, place.y / whole.size.height});
    }
    renderer.drawQuad({.texture = frame->getTexture(), .program = owner.getProgramState()}, transform, quad);
}

}  // namespace engine
