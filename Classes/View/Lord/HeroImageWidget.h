#pragma once

#include <cstdint>

#include "Engine/Widgets/Widget.h"

namespace engine {
class ImageView;
}

/// The whole figure of a hero, standing in the band of the screen that a page leaves for it.
class HeroImageWidget : public engine::Widget {
public:
    static HeroImageWidget* create();

    bool init();
    /// Shows the figure of the hero between `topMargin` under the top of the screen and `bottomMargin` over its
    /// bottom, fetching the picture first where the app does not carry it.
    void showHeroImage(int32_t heroId, float topMargin, float bottomMargin);

    engine::ImageView* getImage() const { return image; }

private:
    engine::ImageView* image = nullptr;
};
