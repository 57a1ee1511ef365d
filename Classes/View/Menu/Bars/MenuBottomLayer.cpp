/*
 * Hosts the bottom bar widget and passes it the taps, scene switches and notifications that
 * concern it. init builds the widget first, because the layer takes its size from it, and only
 * then starts to observe. onClick is the one way in for taps: shade and the village guide can each
 * stop a tap before the widget sees it. Showing and hiding go through the touch chain, either on a
 * direct call or on a notification.
 */
#include "Classes/View/Menu/Bars/MenuBottomLayer.h"

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Main/VillageGuideAnimationLayer.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/MenuBottomWidget.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Text.h"

namespace {

// The initialiser runs for its side effect, which ties MenuBottomLayer to SceneBottomMenu in the
// factory; the value itself is not read.
[[maybe_unused]] const bool kBottomMenuRegistered = SceneLayerFactory<SceneBottomMenu>::use<MenuBottomLayer>();

constexpr int32_t kWidgetZOrder = 500;
// One above the widget, so that the shade is drawn over the whole bar.
constexpr int32_t kShadeZOrder = kWidgetZOrder + 1;
/// The names under which the tutorial finds the bar.
constexpr const char* kGuideNames[] = {"bottom", "bottom_button_alliance", "bottom_button_main_world"};

}  // namespace

MenuBottomLayer* MenuBottomLayer::create() { return createScreen<MenuBottomLayer>(); }

bool MenuBottomLayer::init() {
    setTouchChainEnabled(true);
    setRemoveableOnHide(false);
    setAnchorPoint(engine::anchors::kBottomLeft);
    setPosition({});
    // Has to precede setContentSize, which reads the size of the widget made here.
    initBottom();
    if (!VERIFY(bottomWidget)) return false;
    setContentSize(bottomWidget->getContentSize());
    observe(this, note::kUiBottomMenuToShow, [this](engine::Payload) { onBottomMenuToShow(); });
    observe(this, note::kUiBottomMenuToHide, [this](engine::Payload) { onHide(); });
    observe(this, note::kUiBottomNumPushed, &MenuBottomLayer::updateContactAndUnreadNum);
    scheduleUpdate();
    return true;
}

// The colour layer is made on the first call that shades and then kept, so unshading a bar that
// was never shaded does nothing. Its colour is opaque black, which leaves the darkness to opacity
// alone: 0 is clear, 255 is black.
void MenuBottomLayer::shade(bool shaded, uint8_t opacity) {
    if (!shadeLayer && shaded) {
        shadeLayer = engine::ColorLayer::create(engine::Color{0, 0, 0, 255}, getContentSize());
        shadeLayer->setAnchorPoint(engine::anchors::kBottomLeft);
        shadeLayer->setPosition({});
        addChild(shadeLayer, kShadeZOrder);
    }
    if (!shadeLayer) return;
    shadeLayer->setOpacity(opacity);
    shadeLayer->setVisible(shaded);
}

bool MenuBottomLayer::isShaded() const { return shadeLayer && shadeLayer->isVisible(); }

void MenuBottomLayer::initBottom() {
    if (bottomWidget) return;
    bottomWidget = MenuBottomWidget::create();
    if (!VERIFY(bottomWidget)) return;
    bottomWidget->setAnchorPoint({0, 0});
    bottomWidget->setPosition({});
    bottomWidget->setLocalZOrder(kWidgetZOrder);
    bottomWidget->setVisible(true);
    bottomWidget->setEnabled(true);
    // Taps come to the widget through this layer's onClick, not through touch handling of its own.
    bottomWidget->setTouchEnabled(false);
    addChild(bottomWidget);
    for (const char* name : kGuideNames) tutorialAnchors_[name] = bottomWidget;
}

bool MenuBottomLayer::onClick(engine::Touch* touch) {
    // Shaded, the bar lies under the mask of the window of the screen below it: the tap is theirs.
    if (isShaded()) return false;
    if (MainScene* scene = UIManager::findMainScene()) {
        if (auto* city = dynamic_cast<VillageLayer*>(scene->getVillageLayer())) city->clearCityBuildingNameUI();
    }
    // While the guide cartoon plays, the guide gets the tap if it is visible, and the bar's
    // buttons never do.
    if (UserDataManager::getInstance()->bullGuideCartoonPlaying) {
        if (VillageGuideAnimationLayer* guide = VillageGuideAnimationLayer::findInCity(); guide && guide->isVisible()) {
            guide->onClick(touch);
        }
        return false;
    }
    return bottomWidget && bottomWidget->onClick(touch);
}

// The mode argument is ignored: the widget asks the main scene for its mode.
void MenuBottomLayer::switchSceneMode(int32_t) {
    if (bottomWidget) bottomWidget->switchSceneMode();
}

void MenuBottomLayer::showWorldMapAllMenu() { showInChain(); }

void MenuBottomLayer::hideWorldMapAllMenu() { hideInChain(); }

// Static, so a caller needs no pointer to the bar; without a main scene or a bar it does nothing.
void MenuBottomLayer::unhighlightBottomTabs() {
    MainScene* scene = UIManager::findMainScene();
    auto* bar = scene ? dynamic_cast<MenuBottomLayer*>(scene->getMenuBottomLayer()) : nullptr;
    if (bar && bar->bottomWidget) bar->bottomWidget->unhighlightTabs();
}

void MenuBottomLayer::updateContactAndUnreadNum(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    // Both counts must be present, or neither label changes.
    if (!containsKey(params, "chat_online_contacts_nums") || !containsKey(params, "chat_unread_message_nums")) return;
    engine::Widget* root = bottomWidget ? ui_get_child_widget(bottomWidget, "Label_59") : nullptr;
    if (auto* contacts = dynamic_cast<engine::Text*>(root)) {
        contacts->setVisible(true);
        game::ui::writeText(contacts, std::to_string(try_get_int_value(params, "chat_online_contacts_nums")));
    }
    if (auto* unread = bottomWidget ? ui_get_child_text(bottomWidget, "Label_60") : nullptr) {
        unread->setVisible(true);
        game::ui::writeText(unread, std::to_string(try_get_int_value(params, "chat_unread_message_nums")));
    }
}

void MenuBottomLayer::onBottomMenuToShow() {
    MainScene* scene = UIManager::findMainScene();
    SceneMainMenu* menu = scene ? scene->getMenuLayer() : nullptr;
    // The notification is only a prompt: the main menu's own flag decides, and with no scene or
    // menu the bar hides.
    if (menu && menu->isShowWorldMapAllMenu()) {
        onShow();
    } else {
        onHide();
    }
}
