/*
 * Shows one still hero picture at a time, taken from the app's own sheets or from a downloaded
 * file. A show method stores the avatar, the placement and the picture name, then either draws at
 * once or starts a download whose notice leads to the same drawing step. Everything the drawing
 * needs is therefore kept in members.
 */
#include "Classes/View/Lord/HeroImageWidget.h"

#include <algorithm>

#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Engine/Scene/Sprite.h"

namespace {

/// The avatars whose pictures the app carries, and the one picture that it carries besides.
constexpr int32_t kPackedAvatars[] = {1, 2};
// Tested by name, so any other avatar that uses this picture counts as packed too.
constexpr char kPackedPicture[] = "lord_2_lvup";

}  // namespace

HeroImageWidget* HeroImageWidget::create() { return createNoThrow<HeroImageWidget>(); }

bool HeroImageWidget::init() {
    if (!engine::Widget::init()) return false;
    setAnchorPoint({0, 0});
    setPosition({0, 0});
    setContentSize(game::ui::visibleSize());
    observe(this, note::kHeroImageDownloaded, &HeroImageWidget::onHeroImageDownloaded);
    return true;
}

bool HeroImageWidget::isPacked() const {
    return std::ranges::count(kPackedAvatars, avatarId) > 0 || pictureName == kPackedPicture;
}

// All members are set before updateHeroImage, because isPacked reads two of them and a late
// download draws from the rest.
void HeroImageWidget::showHeroImage(int32_t avatar, float right, float base) {
    placement = kPlacementRightEdge;
    avatarId = avatar;
    rightX = right;
    baseY = base;
    pictureName = General::getGeneralPicture(avatar);
    updateHeroImage();
}

void HeroImageWidget::showHeroUpdateImage(int32_t avatar) {
    placement = kPlacementCentred;
    avatarId = avatar;
    rightX = 0;
    baseY = 0;
    pictureName = General::getGeneralPicture(avatar);
    updateHeroImage();
}

void HeroImageWidget::updateHeroImage() {
    if (!isPacked() && !ImageDownloadController::isImageDownloaded(pictureName, false)) {
        // The picture shown before stays up until the new one has arrived.
        ImageDownloadController::downloadImage(pictureName, note::kHeroImageDownloaded, "");
        return;
    }
    doUpdateHeroImage();
}

void HeroImageWidget::onHeroImageDownloaded(engine::Payload) { doUpdateHeroImage(); }

void HeroImageWidget::doUpdateHeroImage() {
    // The notice may be for another widget's picture: without its own file the widget keeps what it shows and waits.
    const std::string file = ImageDownloadController::getImageFileName(pictureName);
    // A packed picture has no file of its own to look for, so it skips this test.
    if (!isPacked() && (pictureName.empty() || !ZEMFileUtil::isFileExist(file))) return;
    if (picture) picture->removeFromParent();
    picture = isPacked() ? engine::Sprite::createWithSpriteFrameName(pictureName + ".png")
                         : engine::Sprite::create(ZEMFileUtil::fullPathForFilename(file));
    // The old picture is gone by now and the member is null, so a later call does not remove it
    // twice.
    if (!picture) return;
    addChild(picture);
    const engine::Size visible = game::ui::visibleSize();
    const engine::Size size = picture->getContentSize();
    // Guards the divisions below; a picture without height stays unscaled.
    if (size.height <= 0) return;
    if (placement == kPlacementRightEdge) {
        picture->setAnchorPoint({1, 0});
        picture->setPosition({visible.width + kRightOverhang, baseY});
        // Shrinks but does not enlarge. On a screen 1136 high with a base of 150, a picture 1972
        // high gets 986 / 1972 = 0.5, while one 500 high stays at 1.
        picture->setScale(std::min(1.0F, (visible.height - baseY) / size.height));
    } else if (placement == kPlacementCentred) {
        picture->setAnchorPoint({0.5F, 0.5F});
        picture->setPosition({visible.width / 2, visible.height / 2});
        picture->setScale(std::min(1.0F, visible.height / size.height));
    }
}
