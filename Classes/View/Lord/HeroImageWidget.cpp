#include "Classes/View/Lord/HeroImageWidget.h"

#include <algorithm>

#include "Classes/Data/Lord/General.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Engine/Widgets/ImageView.h"

namespace {

constexpr char kHeroImageInterim[] = "blank";

}  // namespace

HeroImageWidget* HeroImageWidget::create() { return createNoThrow<HeroImageWidget>(); }

bool HeroImageWidget::init() {
    if (!engine::Widget::init()) return false;
    setContentSize(game::ui::visibleSize());
    setAnchorPoint({0, 0});
    setPosition({0, 0});
    image = engine::ImageView::create();
    if (!image) return false;
    image->setName("Image_hero");
    image->setAnchorPoint({0.5F, 0});
    addChild(image);
    return true;
}

void HeroImageWidget::showHeroImage(int32_t heroId, float topMargin, float bottomMargin) {
    const engine::Size size = getContentSize();
    ImageDownloaderNode::downloadImage(this, "Image_hero", General::getGeneralPicture(heroId), kHeroImageInterim);
    const engine::Size picture = image->getContentSize();
    const float room = std::max(size.height - topMargin - bottomMargin, 1.0F);
    // The figure stands on the band's floor, as tall as the band allows and never wider than the screen.
    const float scale =
        picture.height > 0 && picture.width > 0 ? std::min(room / picture.height, size.width / picture.width) : 1;
    image->setScale(scale);
    image->setPosition({size.width / 2, bottomMargin});
}
