#pragma once

#include "Engine/Text/Label.h"
#include "Engine/Widgets/Picture.h"
#include "Engine/Widgets/Widget.h"

namespace engine {

/// A picture with a centred title, with a look for being pressed and one for not being bright. Like any widget, it
/// takes touches only once it is touch-enabled.
class Button : public Widget {
public:
    Button();
    CREATE_WITH_INIT(Button)
    bool init(const std::string& normal = {}, const std::string& pressed = {}, const std::string& disabled = {});

    /// Where the pressed or the disabled picture is "", the normal one is darkened in its place.
    bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = {});
    bool loadTextureNormal(const std::string& name);
    bool loadTexturePressed(const std::string& name) { return pressed_.load(name); }
    bool loadTextureDisabled(const std::string& name) { return disabled_.load(name); }
    void setPictures(Picture normal, Picture pressed, Picture disabled);
    SpriteFrame* getNormalFrame() const { return normal_.frame; }

    /// A title that is too large for the button shrinks.
    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return title_->getString(); }
    void setTitleColor(Color color) { title_->setTextColor(color); }
    void setTitleFontName(const std::string& name);
    void setTitleFontSize(float size);
    Label* getTitleRenderer() const { return title_; }

    Size getNaturalSize() const override;

protected:
    Widget* makeBlank() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;
    void onSizeChanged() override;
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    Picture normal_;
    Picture pressed_;
    Picture disabled_;
    Label* title_ = nullptr;
};

}  // namespace engine
