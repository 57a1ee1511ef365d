#pragma once

#include <string>

#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/Vertex.h"
#include "Engine/Scene/Node.h"

namespace engine {

/// A node that shows a picture at its natural size, anchored in the middle. Without a picture it is a plain container.
class Sprite : public Node {
public:
    Sprite();

    /// create(), create(picture name), create(frame), create(texture) or create(texture, rect).
    CREATE_WITH_INIT(Sprite)
    static Sprite* createWithSpriteFrame(SpriteFrame* frame) { return create(frame); }
    static Sprite* createWithSpriteFrameName(const std::string& name) { return create(name); }
    static Sprite* createWithTexture(Texture* texture) { return create(texture); }

    bool init() { return true; }
    bool init(const std::string& picture) { return setPicture(picture); }
    bool init(SpriteFrame* frame);
    bool init(Texture* texture);
    bool init(Texture* texture, const Rect& rect);

    /// Shows the frame or else the file of this name. If there is neither: a fault, false, and no change.
    bool setPicture(const std::string& name);
    /// Takes the frame's size too. Null shows nothing.
    virtual void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    void setTexture(Texture* texture) { setSpriteFrame(SpriteFrame::createWithTexture(texture)); }
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    /// Shows this part of the texture, in pixels from its top-left corner. It may reach outside a repeating texture.
    void setTextureRect(const Rect& rect);
    Rect getTextureRect() const { return frame_ ? frame_->getRect() : Rect(); }
    bool isTextureRectRotated() const { return frame_ && frame_->isRotated(); }

    /// These flip the picture within its box, and not the children.
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    const Quad& getQuad() const { return quad_; }
    Material getMaterial() const { return {getTexture(), blend_, getProgramState()}; }

protected:
    void draw(Renderer& renderer, const Transform& transform) override;

    /// Laid out anew when the frame or a flip changes, and coloured when it is drawn.
    Quad quad_;
    /// The part of it that is not fully transparent, which is all that the standard program needs to draw: the
    /// software renderer spends as much on a clear pixel as on any other.
    Quad visibleQuad_;
    /// Where the picture is opaque wherever it is sampled, in the node's space: drawn at full opacity, it hides what
    /// lies below there.
    Rect opaqueRect_;

private:
    void layOutQuad();

    Ref<SpriteFrame> frame_;
    BlendMode blend_ = BlendMode::Normal;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
