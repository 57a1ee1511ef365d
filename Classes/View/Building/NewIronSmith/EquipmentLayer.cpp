/*
 * Runs the detail screen of one owned piece of equipment, with its info panel, a command bar and
 * two windows that ask before it is decomposed. updateEquipment sets equipmentId, which the later
 * requests and redraws read, and creates the info panel on first use. The panel reports socket and
 * gem taps through callbacks, which open popups, and a gem chosen there comes back to inlay. Both
 * windows share one dimming mask and, while visible, take each tap before the command bar can.
 */
#include "Classes/View/Building/NewIronSmith/EquipmentLayer.h"

#include "Classes/View/Building/NewIronSmith/IronSimithPopupLayer.h"
#include "Classes/View/Building/NewIronSmith/NewEquipmentInfoLayer.h"

#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/View/Item/Purchase/ItemPurchaseLayer.h"
#include "Classes/View/Item/Special/RemoveGemLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Layer.h"

namespace {

using game::ui::Fill;

// The same name is given to the observer in init and to the download event in updateEquipment; if
// the two differed, the title would not be renewed.
constexpr char kEquipmentLanguageDownloaded[] = "ui_equipment_language_downloaded";
[[maybe_unused]] constexpr int32_t kEquipmentInfoOrder = 400;
[[maybe_unused]] constexpr float kEquipmentInfoDrop = 150 + 90;
/// The gem socket that stands apart from the other three.
constexpr int32_t kFourthSocket = 4;

MainScene* detailScene() { return UIManager::getInstance()->getMainScene(); }

}  // namespace

// The gem selection popup holds a callback with a plain pointer to this layer, so it must not stay
// open once the layer is gone.
EquipmentLayer::~EquipmentLayer() { IronSimithPopupLayer::close(); }

// Needs no equipment yet: the info panel waits for updateEquipment. The two buttons are looked up
// once and stay null if the command bar fails to load, so users of breakButton test it first.
bool EquipmentLayer::init() {
    setContentSize(visibleSize_);
    observe(this, note::kUiEquipmentDataUpdated, &EquipmentLayer::onEquipmentDataUpdated);
    observe(this, kEquipmentLanguageDownloaded, &EquipmentLayer::onLanguageDownloaded);
    game::ui::addPanelFrame(this, background, visibleSize_);
    addWidget(this, commandBar, kCommandBarLayout, {0, kCommandBarY});
    if (commandBar) {
        fill(commandBar, {Fill::key("Button_4", "B100106"), Fill::key("Button_5", "B100100")});
        breakButton = ui_get_child_widget(commandBar, "Button_4");
        getGemButton = ui_get_child_widget(commandBar, "Button_5");
    }
    dimLayer = game::ui::addMask(this, visibleSize_);
    return true;
}

// Call this before anything that uses equipmentId. An id that is not owned or has no config row
// changes nothing, so the screen stays with the piece it had.
void EquipmentLayer::updateEquipment(int32_t id) {
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(id);
    const auto row = equipment ? EquipmentConfig::getEquipmentConfig(equipment->getEquipmentId()) : nullptr;
    if (!row) return;
    equipmentId = id;
    // Core equipment whose expiry still lies ahead can't be decomposed, so its button is both
    // darkened and disabled. At the exact expiry time the button is enabled again.
    const bool timerRuns = row->getTypeCore() == 1 && server_timestamp() < equipment->getExpirydate();
    if (commandBar) fill(commandBar, {Fill::bright("Button_4", !timerRuns)});
    if (breakButton) breakButton->setEnabled(!timerRuns);
    addUIMenu(row->getName());
    // The name's text may still have to be downloaded; when it arrives, onLanguageDownloaded sets
    // the title again.
    LanguageDownloaderNode::addEvent(this, row->getName(), kEquipmentLanguageDownloaded);
    if (!infoLayer) {
        infoLayer = NewEquipmentInfoLayer::create();
        if (!infoLayer) return;
        infoLayer->setAnchorPoint(engine::anchors::kBottomLeft);
        infoLayer->setPosition({0, 0});
        // The panel gets the height left after the resource menu and a drop of 240: with a visible
        // height of 1000 and a menu of 60, it is 700 high.
        infoLayer->setContentSize(
            {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight() - kEquipmentInfoDrop});
        game::ui::hangInChain(this, infoLayer, kEquipmentInfoOrder);
        infoLayer->onInlayClicked = [this](int32_t socket) { onInlayClicked(socket); };
        infoLayer->onRemoveClicked = [this](int32_t socket, int32_t gemId) { onRemoveClicked(socket, gemId); };
        infoLayer->onGemClicked = [this](int32_t gemId) { onGemClicked(gemId); };
    }
    infoLayer->updateEquipment(id);
}

// Looks the name up again from equipmentId, since the screen may have moved to another piece while
// the text was loading.
void EquipmentLayer::onLanguageDownloaded(engine::Payload) {
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(equipmentId);
    const auto row = equipment ? EquipmentConfig::getEquipmentConfig(equipment->getEquipmentId()) : nullptr;
    if (row) setUIMenu(row->getName());
}

void EquipmentLayer::onEquipmentDataUpdated(engine::Payload) {
    if (infoLayer) infoLayer->updateEquipment(equipmentId);
}

// The window is taken by reference to the member, so the first call creates and stores it and
// later calls reuse it. Text and buttons are set on each call.
void EquipmentLayer::showWindow(engine::Widget*& window, const char* textKey) {
    if (!window) {
        addWidget(this, window, kWindowLayout, {0, 0});
        if (!window) return;
        window->setLocalZOrder(game::ui::kWindowZOrder);
        window->setAnchorPoint({0.5F, 0.5F});
        // The middle of the screen is turned into this layer's own coordinates, because the window
        // is its child.
        window->setPosition(convertToNodeSpace({visibleSize_.width / 2, visibleSize_.height / 2}));
        const float scale = getScale();
        // Cancels the layer's own scale so that the window appears at its natural size: a layer
        // scaled to 0.8 gives the window 1.25, and 0.8 times 1.25 is 1. A scale of 0 is skipped,
        // as it can't be divided by.
        if (scale > 0) window->setScale(1 / scale);
    }
    window->setVisible(true);
    // This comparison has to follow the creation above; before it, both members could be null and
    // the confirm window would pass for the first one.
    const bool first = window == breakWindow;
    // Each window uses its own pair of buttons and hides the other pair. The one that goes ahead
    // is "Button_left1" in the first window but "Button_right" in the second, and the click
    // handlers depend on the same names.
    fill(window,
         {Fill::shown("Panel_1"), Fill::hidden("Panel_2"), Fill::hidden("Panel_3"), Fill::key("Label_tabl", "A10004"),
          Fill::key("Label_text", textKey), Fill::hidden(first ? "Button_left" : "Button_left1"),
          Fill::hidden(first ? "Button_right" : "Button_right1"),
          Fill::key(first ? "Button_left1" : "Button_right", "B100106"),
          Fill::key(first ? "Button_right1" : "Button_left", "B100199")});
    if (dimLayer) dimLayer->setVisible(true);
}

// The mask goes away whichever window is hidden, so when one window replaces the other, the old
// one has to be hidden before the new one is shown.
void EquipmentLayer::hideWindow(engine::Widget* window) {
    if (window) window->setVisible(false);
    if (dimLayer) dimLayer->setVisible(false);
}

void EquipmentLayer::showBreakItemWindow() { showWindow(breakWindow, "A20008"); }
void EquipmentLayer::hideBreakItemWindow() { hideWindow(breakWindow); }
void EquipmentLayer::showConfirmBreakItemWindow() { showWindow(confirmBreakWindow, "A20024"); }
void EquipmentLayer::hideConfirmBreakItemWindow() { hideWindow(confirmBreakWindow); }

// The request goes out first, while equipmentId can still be read; closing the equipment layer may
// end this object, so no member should be used after it.
void EquipmentLayer::decompose() {
    EquipmentManager::getInstance()->doEquipmentDecompose(equipmentId);
    if (MainScene* scene = detailScene()) {
        scene->closeNewPlaceInfoLayer();
        scene->closeEquipmentLayer();
    }
}

bool EquipmentLayer::onBreakItemWindowClicked(engine::Touch* touch) {
    return onClicks(breakWindow, touch,
                    {{"Button_left1", "",
                      [this] {
                          const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(equipmentId);
                          const auto row =
                              equipment ? EquipmentConfig::getEquipmentConfig(equipment->getEquipmentId()) : nullptr;
                          // A piece whose config lists no material needs a second confirmation, so
                          // this tap only swaps the windows. A piece with materials is decomposed
                          // at once.
                          if (row && row->getMaterial().empty()) {
                              hideBreakItemWindow();
                              showConfirmBreakItemWindow();
                              logClick("ConfirmBreakItemWindow_show");
                              return;
                          }
                          logClick("doBreakItem");
                          decompose();
                      }},
                     {"Button_right1", "cancelBreakBtn_click", [this] { hideBreakItemWindow(); }}});
}

bool EquipmentLayer::onConfirmBreakItemWindowClicked(engine::Touch* touch) {
    return onClicks(confirmBreakWindow, touch,
                    {{"Button_right", "",
                      [this] {
                          hideConfirmBreakItemWindow();
                          decompose();
                      }},
                     {"Button_left", "", [this] { hideConfirmBreakItemWindow(); }}});
}

// A visible window swallows the tap: inside it the tap goes to its buttons, while its close button
// or a tap outside hides it. A tap on the command bar at that moment therefore closes the window
// and does not press the bar's button.
bool EquipmentLayer::onClick(engine::Touch* touch) {
    if (breakWindow && breakWindow->isVisible()) {
        if (ui_is_clicked(breakWindow, touch) && !ui_child_is_clicked(breakWindow, "Button_close", touch)) {
            onBreakItemWindowClicked(touch);
        } else {
            hideBreakItemWindow();
            logClick("breakItemWindow_close");
        }
        return true;
    }
    if (confirmBreakWindow && confirmBreakWindow->isVisible()) {
        if (ui_is_clicked(confirmBreakWindow, touch) &&
            !ui_child_is_clicked(confirmBreakWindow, "Button_close", touch)) {
            onConfirmBreakItemWindowClicked(touch);
        } else {
            hideConfirmBreakItemWindow();
        }
        return true;
    }
    return onClicks(commandBar, touch,
                    {{"Button_4", "",
                      [this] {
                          showBreakItemWindow();
                          logClick("breakItemBtn_click", {"breakItemWindow_show"});
                      }},
                     {"Button_5", "", [this] {
                          MainScene* scene = detailScene();
                          if (!scene) return;
                          if (ItemPurchaseLayer* purchase = scene->getItemPurchaseLayer())
                              purchase->updatePurchaseItems(ItemPurchaseLayer::kEquipment, -1, -1, -1);
                          scene->showItemPurchaseLayer();
                          logClick("getGemBtn_click", {"PurchasedItem", "3"});
                      }}});
}

// Compares gem types, not ids, so a gem of another id but the same type also counts. Empty sockets
// and unknown gems have no config row and are passed over. The fourth socket is not part of the
// comparison.
bool EquipmentLayer::hasInlaidSameTypeGem(int32_t gemId) const {
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(equipmentId);
    const auto chosen = GemConfig::getGemConfig(gemId);
    if (!equipment || !chosen) return false;
    for (const int32_t held : {equipment->getGem1(), equipment->getGem2(), equipment->getGem3()}) {
        const auto gem = GemConfig::getGemConfig(held);
        if (gem && gem->getType() == chosen->getType()) return true;
    }
    return false;
}

void EquipmentLayer::inlay(int32_t socket, int32_t gemId) {
    // The popup is closed before the alert opens, and no request is sent.
    if (hasInlaidSameTypeGem(gemId)) {
        IronSimithPopupLayer::close();
        WindowController::getInstance()->showAlertWindow("W10000", "W20021", nullptr, {.buttonText = "B100033"});
        return;
    }
    const auto gem = EquipmentDataManager::getInstance()->getGemData(gemId);
    // Stops a second request while one is still waiting. The popup is not closed on this path.
    if (!gem || isBusy(this)) return;
    int32_t place = socket;
    // The payload is the address of a local variable, so an observer has to copy the number and
    // must not keep the pointer after this call.
    engine::NotificationCenter::getInstance()->post(note::kUiBeginInlayGem, &place);
    // The inlay's own answer ends the wait, not data of another piece; its socket shows it.
    showBusy(this, note::kUiEquipmentInlayGemOk);
    RequestingSprite::hideRequestingSprite(this);
    EquipmentManager::getInstance()->doInlayGem(equipmentId, socket, gem->getId());
    IronSimithPopupLayer::close();
}

// Sockets count from 1 here, so 4 is the fourth, unlike the index from 0 that
// EquipmentItemWidget::showGem takes. The last argument tells the popup whether it is choosing for
// that socket.
void EquipmentLayer::onInlayClicked(int32_t socket) {
    if (infoLayer) infoLayer->setScrollEnabled(false);
    IronSimithPopupLayer::showSelectGem([this, socket](int32_t gemId) { inlay(socket, gemId); },
                                        [] { notify(note::kUiEquipmentInfoShow); }, socket == kFourthSocket);
}

void EquipmentLayer::onRemoveClicked(int32_t socket, int32_t gemId) {
    MainScene* scene = detailScene();
    if (!scene) return;
    // The removal layer is given its equipment, socket and gem before it is shown, so that it
    // opens on the right one.
    if (RemoveGemLayer* removal = scene->getRemoveGemLayer()) removal->updateItems(equipmentId, socket, gemId);
    scene->showRemoveGemLayer();
}

// The popup's callback holds the panel weakly and tests it, so closing the popup after the panel
// is gone does nothing.
void EquipmentLayer::onGemClicked(int32_t gemId) {
    if (infoLayer) infoLayer->setScrollEnabled(false);
    // The close turns the panel's scrolling back on.
    IronSimithPopupLayer::showGem(
        gemId,
        [infoLayer = engine::Weak<NewEquipmentInfoLayer>(infoLayer)] {
            if (infoLayer) infoLayer->setScrollEnabled(true);
        },
        0);
}

namespace {

void registerEquipmentDetailScreens(ScreenRegistry& screens) { screens.add<EquipmentLayer>(ScreenId::EquipmentLayer); }
// Setting this constant during static initialisation is what hands the function to the registry;
// the value itself is not read here.
[[maybe_unused]] const bool kEquipmentDetailScreensRegistered = ScreenRegistry::family(&registerEquipmentDetailScreens);

}  // namespace
