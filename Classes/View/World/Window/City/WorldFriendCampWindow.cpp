/*
 * Shows the card of another lord's city or camp and offers one action of its own, opening that
 * lord's profile. showWindow stores the tile and fills the card; a later tap needs only the stored
 * tile id.
 */
#include "Classes/View/World/Window/City/WorldFriendCampWindow.h"

#include "Classes/Constants/Guard.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/World/Window/City/CityWindowParts.h"
#include "Engine/Widgets/Widget.h"

namespace {
constexpr char kFriendCampWindowName[] = "WorldFriendCampWindow";
}  // namespace

// Must be the name given to fillOwnerCard, since a head still being fetched is filed under it.
WorldFriendCampWindow::~WorldFriendCampWindow() { ImageDownloadController::setCloseName(kFriendCampWindowName); }

bool WorldFriendCampWindow::init() {
    addPoolWidget(this, &poolWidgets_, ui_, kLayout);
    if (!ui_) return false;
    setContentSize(ui_->getContentSize());
    // Kept because onClick looks for Button_24 inside this panel and not in the whole root.
    profilePanel_ = child("Panel_icon2");
    VERIFY(profilePanel_ != nullptr);
    return true;
}

void WorldFriendCampWindow::showWindow(TileData& tile) {
    // A refused tile returns before setTile, so the window keeps whatever tile it had and nothing
    // is filled.
    if (tile.isSelf() || !(tile.isCity() || tile.isCamp())) return;
    setTile(tile.getId(), tile.getX(), tile.getY(), tile.getServerId());
    WorldDataManager::getInstance()->setOriginalTileType(MarchQueue::getMarchType(tile));
    LanguageDownloaderNode::setText(ui_, "Label_top", tile.getTypeName(), "", false);
    // The root is passed twice: this layout has no separate row for the badges, so they are looked
    // up in the root itself.
    game::city::fillOwnerCard(ui_, ui_, OwnerCard::ofTile(tile), kFriendCampWindowName);
    fill({Fill::key("Label_46", "B100039")});
}

bool WorldFriendCampWindow::onBookmarkClick(engine::Touch* touch) {
    return onClicks(touch, {{"Button_5", "bookmarkBtn_click"}});
}

bool WorldFriendCampWindow::onCloseClick(engine::Touch* touch) {
    return onClicks(touch, {{"Button_close", "closeBtn_click"}});
}

bool WorldFriendCampWindow::onClick(engine::Touch* touch) {
    if (!ui_child_button_is_clicked(profilePanel_, "Button_24", touch)) return false;
    game::city::queueWindowAction(kFriendCampWindowName, "profileBtn_click",
                                  [tileId = getTileId()] { WorldController::getInstance()->showProfile(tileId); });
    return true;
}
