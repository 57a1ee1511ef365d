/*
 * Declares a bar whose percentage and direction decide how much of one picture is shown over
 * another. Setting them only stores values, which draw() reads.
 */
#pragma once

#include "Engine/Widgets/Picture.h"
#include "Engine/Widgets/Widget.h"

namespace engine {

/// A bar that fills a share of its width, over an optional track.
class LoadingBar : public Widget {
public:
    enum class Direction { FromLeft, FromRight };

    // Automatic size is on before init() loads a picture, so it is already in force when the
    // natural size is adopted.
    LoadingBar() { setAutoSize(true); }
    CREATE_WITH_INIT(LoadingBar)
    bool init(const std::string& picture = {}) { return loadTexture(picture); }

    bool loadTexture(const std::string& name);
    void setPictures(Picture track, Picture bar);
    float getPercent() const { return percent_; }
    /// Kept within 0 to 100; NaN counts as 0.
    void setPercent(float percent) { percent_ = percent > 0 ? std::min(percent, 100.0f) : 0; }
    void setDirection(Direction direction) { direction_ = direction; }
    // The bar alone decides the size; a track of another size does not count.
    Size getNaturalSize() const override { return bar_.getSize(); }

protected:
    Widget* makeBlank() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    Picture track_;
    Picture bar_;
    float percent_ = 100;
    Direction direction_ = Direction::FromLeft;
};

}  // namespace engine
