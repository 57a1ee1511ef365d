/*
 * Opens, fills and closes one popup window whose body is either a details list or the gold mine
 * list. The static show methods check their ids, fetch the popup from the main scene through
 * getPopupLayer and pass on to the matching window method, which loads the window, sets its title
 * and hands the ids to a body made on first use. closeLayer is the common way out for the close
 * button, the back key and the account notification. The static unlinkButton points to a button
 * inside the body: the body clears it when it goes, and the popup tests taps on it.
 */
#include "Classes/View/Building/Details/NewBuildingDetailPopupLayer.h"

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/AccountController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Plugin/FacebookSDK.h"
#include "Classes/View/Building/Construction/GoldMineBuildScrollLayer.h"
#include "Classes/View/Building/Details/NewBuildingDetailScrollLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"

namespace {

// Children of the window with a lower order are drawn under the body.
constexpr int32_t kBodyZOrder = 400;
constexpr float kDetailWindowY = 30;
/// The detail window reaches this far into the resource bar.

MainScene* shownMainScene() { return UIManager::getInstance()->getMainScene(); }

/// Creates a body on first use and adds it to the window.
template <class Body>
Body* bodyOf(Body*& slot, engine::Widget* window) {
    // The slot keeps the body for later calls, so a second opening refreshes the same one; when
    // create fails it stays null and the next call tries again.
    if (!slot) {
        slot = Body::create();
        if (slot && window) window->addChild(slot, kBodyZOrder);
    }
    return slot;
}

}  // namespace

engine::Button* NewBuildingDetailPopupLayer::unlinkButton = nullptr;

NewBuildingDetailPopupLayer* NewBuildingDetailPopupLayer::create() {
    return createScreen<NewBuildingDetailPopupLayer>();
}

NewBuildingDetailPopupLayer::~NewBuildingDetailPopupLayer() = default;

bool NewBuildingDetailPopupLayer::init() {
    setContentSize(visibleSize_);
    setAnchorPoint(engine::anchors::kBottomLeft);
    setPosition({0, 0});
    setVisible(true);
    maskLayer = game::ui::addMask(this, getContentSize(), 1);
    // The handler ignores the sender, so this notification closes the popup whichever screen
    // caused it.
    observe(this, note::kUiLinkFbAccountOk, &NewBuildingDetailPopupLayer::onLinkFbAccountOK);
    UIMenuTopLayer::addUIMenuTopCopy();
    return true;
}

// Without a main scene or a popup there is nothing to show, and the callers drop the request.
// onShow comes last, when the popup is already visible and its touch chain enabled.
NewBuildingDetailPopupLayer* NewBuildingDetailPopupLayer::getPopupLayer() {
    MainScene* scene = shownMainScene();
    if (!scene) return nullptr;
    auto* popup = scene->getNewBuildingDetailPopupLayer();
    if (!popup) return nullptr;
    popup->setVisible(true);
    popup->setTouchChainEnabled(true);
    popup->onShow();
    return popup;
}

void NewBuildingDetailPopupLayer::showBuildingDetailInfo(int32_t buildingId, int32_t buildingType) {
    // One valid id is enough: a building not yet built can be shown with id 0 and its type alone.
    if (buildingId < 1 && buildingType < 1) return;
    if (auto* popup = getPopupLayer()) popup->showBuildingDetailInfoWindow(buildingId, buildingType);
}

void NewBuildingDetailPopupLayer::showScienceDetailInfo(int32_t scienceId) {
    if (scienceId < 1) return;
    if (auto* popup = getPopupLayer()) popup->showScienceDetailInfoWindow(scienceId);
}

void NewBuildingDetailPopupLayer::showGoldMineBuildInfo(int32_t buildingType) {
    if (buildingType < 1) return;
    if (auto* popup = getPopupLayer()) popup->showGoldMineBuildInfoWindow(buildingType);
}

void NewBuildingDetailPopupLayer::closeLayer() {
    MainScene* scene = shownMainScene();
    if (!scene) return;
    // Answers the kUiStopListening that showBuildingDetailInfoWindow sends. It goes out on every
    // close that finds a main scene, also after a science or gold mine window, which send no stop.
    notify(note::kUiStartListening);
    scene->closeNewBuildingDetailPopupLayer();
}

void NewBuildingDetailPopupLayer::setUnlinkBtn(engine::Button* button) { unlinkButton = button; }

engine::Button* NewBuildingDetailPopupLayer::getUnlinkBtn() { return unlinkButton; }

bool NewBuildingDetailPopupLayer::isWindowShowing() { return windowWidget && windowWidget->isVisible(); }

bool NewBuildingDetailPopupLayer::closeOnBackKey() {
    closeLayer();
    return true;
}

void NewBuildingDetailPopupLayer::setUpDetailWindow() {
    // Loaded only while the slot is empty; size, place and visibility below are set again on each
    // call.
    if (!windowWidget) addPoolWidget(this, &poolWidgets_, windowWidget, "new/details_new_01_1", {0, 0});
    if (!windowWidget) return;
    // The window's own placement: under the resource bar, over the mask.
    windowWidget->setContentSize(
        {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight() + kUnderResourceBar});
    windowWidget->setAnchorPoint(engine::anchors::kBottomLeft);
    windowWidget->setPositionY(kDetailWindowY);
    windowWidget->setLocalZOrder(game::ui::kWindowZOrder);
    windowWidget->setVisible(true);
    if (maskLayer) maskLayer->setVisible(true);
}

void NewBuildingDetailPopupLayer::showBuildingDetailInfoWindow(int32_t id, int32_t type) {
    buildingId = id;
    buildingType = type;
    setUpDetailWindow();
    if (!windowWidget) return;
    windowWidget->setEnabled(true);
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(type);
    // Without a description the window is already visible, but it gets no new title or body and
    // kUiStopListening is not sent.
    if (!desc) return;
    game::ui::setText(windowWidget, "Label_text", desc->getName());
    if (auto* body = bodyOf(detailScrollLayer, windowWidget)) body->refreshView(buildingId, buildingType, false);
    notify(note::kUiStopListening);
}

void NewBuildingDetailPopupLayer::showScienceDetailInfoWindow(int32_t id) {
    scienceId = id;
    setUpDetailWindow();
    if (!windowWidget) return;
    const auto desc = ConfigManager::getInstance()->getScienceDesc(id);
    game::ui::setText(windowWidget, "Label_text", desc ? desc->getName() : std::string());
    // The science id travels in the building id's place with type 0; the last argument tells the
    // body how to read it.
    if (auto* body = bodyOf(detailScrollLayer, windowWidget)) body->refreshView(scienceId, 0, true);
}

void NewBuildingDetailPopupLayer::showGoldMineBuildInfoWindow(int32_t type) {
    buildingType = type;
    if (!windowWidget) addPoolWidget(this, &poolWidgets_, windowWidget, "new/fb_invitation_4_1", {0, 0});
    if (!windowWidget) return;
    // The window's own placement: the whole screen, over the mask.
    windowWidget->setContentSize(visibleSize_);
    windowWidget->setAnchorPoint(engine::anchors::kBottomLeft);
    windowWidget->setLocalZOrder(game::ui::kWindowZOrder);
    windowWidget->setVisible(true);
    windowWidget->setEnabled(true);
    if (maskLayer) maskLayer->setVisible(true);
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(type);
    if (!desc) return;
    fill(windowWidget, {Fill::key("Label_top", desc->getName()), Fill::key("Button_facebook", "B100264"),
                        Fill::key("Label_17", "144200")});
    if (auto* body = bodyOf(goldMineScrollLayer, windowWidget)) body->refreshView(buildingType);
}

bool NewBuildingDetailPopupLayer::onClick(engine::Touch* touch) {
    if (!windowWidget || !windowWidget->isVisible()) return false;
    // A tap outside the window is reported as handled without closing anything; a tap inside that
    // hits none of the buttons returns false.
    if (!ui_is_clicked(windowWidget, touch)) return true;
    if (onClicks(windowWidget, touch,
                 {{"Button_close", "", [] { closeLayer(); }},
                  {"Button_facebook", "", [] { AccountController::getInstance()->doLinkFacebookAccount(); }}})) {
        return true;
    }
    // The unlink button belongs to the body's own rows, which hand it over.
    if (!unlinkButton || !ui_button_is_clicked(unlinkButton, touch)) return false;
    linkOrUnlink();
    return true;
}

void NewBuildingDetailPopupLayer::linkOrUnlink() {
    if (LocalDataManager::getInstance()->getUserLinkedFBAccount().empty()) {
        AccountController::getInstance()->doLinkFacebookAccount();
        return;
    }
    // While an unlink is under way, further taps open no second question, so the request is not
    // sent twice.
    if (isBusy(unlinkButton)) return;
    // The reference keeps the popup alive for as long as the confirm window holds the callback,
    // even if the popup is closed first.
    engine::Ref<NewBuildingDetailPopupLayer> self(this);
    WindowController::getInstance()->showConfirmWindow("A10000", "A20002",
                                                       engine::call([self] { self->unlinkFacebookAccount(); }));
}

void NewBuildingDetailPopupLayer::unlinkFacebookAccount() {
    // The button turns busy before the request goes out. Only the building window is closed here;
    // the popup stays until onLinkFbAccountOK or another close removes it.
    showBusy(unlinkButton, note::kUiLinkFbAccountOk);
    AccountManager::getInstance()->doUnLinkFBAccount();
    FacebookSDK::getInstance()->logout();
    if (MainScene* scene = shownMainScene()) scene->closeNewBuildingLayer();
}

void NewBuildingDetailPopupLayer::onLinkFbAccountOK(engine::Payload /*sender*/) { closeLayer(); }
