/*
 * Shows the player's own city or camp in one layout with two exclusive panels. init finds the
 * panels that can be tapped, and showWindow fills the owner card, records in camp_ which kind of
 * tile it has and shows the matching panel. onClick follows the same flag, so showWindow has to
 * run before taps mean anything. The actions are queued with copied values and do not refer back
 * to the window.
 */
#include "Classes/View/World/Window/City/WorldSelfCityWindow.h"

#include "Classes/Constants/Guard.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/World/Window/City/CityWindowParts.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kSelfCityWindowName[] = "WorldSelfCityWindow";

/// The panel of that name inside the group, logged when the layout lacks it.
engine::Widget* selfCityPanel(engine::Widget* group, const char* name) {
    engine::Widget* panel = game::ui::getWidget(group, name);
    // The check does not replace a missing panel: null is still returned, which is why showWindow
    // tests the stored panels before filling them.
    VERIFY(panel != nullptr);
    return panel;
}

}  // namespace

WorldSelfCityWindow::~WorldSelfCityWindow() { ImageDownloadController::setCloseName(kSelfCityWindowName); }

bool WorldSelfCityWindow::init() {
    addPoolWidget(this, &poolWidgets_, ui_, kLayout);
    if (!ui_) return false;
    setContentSize(ui_->getContentSize());
    // Both groups contain a part called "Panel_icon1", so each is looked up inside its own group.
    // A search from the root could not tell the city's entry from the camp's recall.
    engine::Widget* city = selfCityPanel(ui_, "Panel_2");
    engine::Widget* camp = selfCityPanel(ui_, "Panel_4");
    enterCityPanel_ = selfCityPanel(city, "Panel_icon1");
    recallPanel_ = selfCityPanel(camp, "Panel_icon1");
    troopsPanel_ = selfCityPanel(camp, "Panel_icon2");
    fill({Fill::hidden("Panel_new1"), Fill::hidden("Panel_new2")});
    return true;
}

void WorldSelfCityWindow::showWindow(TileData& tile) {
    // Any other tile is refused before a field changes, so the window keeps its earlier tile and
    // contents.
    if (!tile.isSelf() || !(tile.isCity() || tile.isCamp())) return;
    setTile(tile.getId(), tile.getX(), tile.getY(), tile.getServerId());
    // A city gives 0 and a camp 1. The guard above has let through only these two kinds, so no
    // third value is needed.
    camp_ = tile.isCity() ? 0 : 1;

    // The card is the player's own: the rank and VIP badges are the player's, the head the plain one of the head id.
    OwnerCard card = OwnerCard::ofTile(tile);
    // These values replace what the tile supplied and must be set before fillOwnerCard reads the
    // card.
    card.rank = AllianceDataManager::getInstance()->getMyAlliancePrivilege();
    const auto vip = GameUser::getInstance()->getVipData();
    card.vipActive = vip && vip->getActive() != 0;
    // Without VIP data the badge falls back to inactive at level 0.
    card.vipLevel = vip ? vip->getLevel() : 0;
    card.headIcon.clear();
    card.border.clear();
    game::city::fillOwnerCard(ui_, child("Panel_31"), card, kSelfCityWindowName);

    if (!isCamp()) {
        fill({Fill::shown("Panel_2"), Fill::hidden("Panel_4"), Fill::text("Label_top", tile.getOccupiedName()),
              Fill::hidden("Panel_new1"), Fill::hidden("Panel_new2")});
        if (enterCityPanel_) fill(enterCityPanel_, {Fill::key("Label_46", "B100044")});
        // The root is resized first because the window then copies its size from it. Only the
        // height changes: a layout 640 wide and 700 high becomes 640 by 400.
        ui_->setContentSize({ui_->getContentSize().width, kCityHeight});
        setContentSize(ui_->getContentSize());
        return;
    }
    fill({Fill::hidden("Panel_2"), Fill::shown("Panel_4")});
    LanguageDownloaderNode::setText(ui_, "Label_top", tile.getTypeName(), "", false);
    if (recallPanel_) fill(recallPanel_, {Fill::key("Button_24", "B100041")});
    if (troopsPanel_) fill(troopsPanel_, {Fill::key("Button_24", "B100040")});
}

bool WorldSelfCityWindow::onBookmarkClick(engine::Touch* touch) {
    return onClicks(touch, {{"Button_5", "bookmarkBtn_click"}});
}

bool WorldSelfCityWindow::onCloseClick(engine::Touch* touch) {
    return onClicks(touch, {{"Button_close", "closeBtn_click"}});
}

bool WorldSelfCityWindow::onClick(engine::Touch* touch) {
    using game::city::queueWindowAction;
    // Only the panel of the shown kind is tested, and a tap elsewhere returns false as not taken.
    if (!isCamp()) {
        if (!ui_is_clicked(enterCityPanel_, touch)) return false;
        queueWindowAction(kSelfCityWindowName, "enterCityBtn_click",
                          [] { WorldController::getInstance()->enterCity(); });
        return true;
    }
    // Built outside the task so that it is copied into it. Recall finds the camp by position and
    // server, while the troop list goes by tile id.
    const engine::Vec3 position(static_cast<float>(x_), static_cast<float>(y_), static_cast<float>(serverId_));
    if (ui_is_clicked(recallPanel_, touch)) {
        queueWindowAction(kSelfCityWindowName, "recallBtn_click",
                          [position] { WorldController::getInstance()->troopGoHomeDirectly(position); });
        return true;
    }
    if (ui_is_clicked(troopsPanel_, touch)) {
        queueWindowAction(kSelfCityWindowName, "showTroopBtn_click",
                          [tileId = tileId_] { WorldController::getInstance()->showTroop(tileId); });
        return true;
    }
    return false;
}
