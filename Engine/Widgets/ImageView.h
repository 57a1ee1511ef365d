#pragma once

#include "Engine/Widgets/Picture.h"
#include "Engine/Widgets/Widget.h"

namespace engine {

/// A widget that shows a picture: at its natural size until it is given a size, and then filling that.
class ImageView : public Widget {
public:
    ImageView() { setAutoSize(true); }
    CREATE_WITH_INIT(ImageView)
    bool init(const std::string& picture = {}) { return loadTexture(picture); }

    /// See Picture::load().
    bool loadTexture(const std::string& name);
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return picture_.frame; }
    void setInsets(std::optional<Insets> insets) { picture_.insets = insets; }
    void setPicture(Picture picture);
    Size getNaturalSize() const override { return picture_.getSize(); }

protected:
    Widget* makeBlank() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    Picture picture_;
};

}  // namespace engine
