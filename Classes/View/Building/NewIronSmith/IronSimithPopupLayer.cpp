/*
 * Opens and closes the small windows that lie over the forge screens. A static show finds the main
 * scene's host through onHost, which runs the matching member method and then sets the camera
 * mask. The windows built here are made on first use and kept in a member, so later shows on the
 * same host only refill them. Taps and the back key end in the static close(), which runs the
 * stored onClosed callback and then has the scene remove the whole host. A show that takes a
 * callback must therefore store it in onClosed before the window can be closed.
 */
#include "Classes/View/Building/NewIronSmith/IronSimithPopupLayer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/View/Building/NewIronSmith/SelectGemWindowWidget.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UICamera.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Text.h"

namespace {

/// The info window's height: the host's less this, or less the short or tall margin.
constexpr float kInfoWindowMargin = 300;
constexpr float kInfoWindowShortMargin = 60;
constexpr float kInfoWindowTallMargin = 100;
// A host up to and including this height takes the short margin, whatever the tall flag says: 860
// gives a window of 800, while 861 gives 561, or 761 when tall.
constexpr float kShortHostHeight = 860;
constexpr float kInfoWindowY = 25;
constexpr float kInfoPanelTop = 70;
constexpr float kInfoPanelWidth = 490;
constexpr float kHelpWindowHeightShare = 0.51F;
constexpr float kRecipeWindowHeightShare = 0.75F;
constexpr float kLegendGap = 50;
/// The help window's title and margins.
constexpr float kHelpWindowHeadRoom = 100;
constexpr int32_t kQualityCount = 6;

MainScene* popupScene() { return UIManager::getInstance()->getMainScene(); }

/// Runs a show on the host of the main scene; what it built draws with the rest of the interface.
template <class Show>
void onHost(Show show) {
    MainScene* scene = popupScene();
    IronSimithPopupLayer* host = scene ? scene->getIronSimithPopupLayer() : nullptr;
    // Without a host the show is dropped, and a close callback captured by it is never run.
    if (!host) return;
    // The mask has to follow the show, because the show may create its window only now and the new
    // nodes must be under the host when the mask is applied.
    show(*host);
    applyUICameraMask(host);
}

void registerIronSmithPopupScreens(ScreenRegistry& screens) {
    screens.add<IronSimithPopupLayer>(ScreenId::IronSimithPopupLayer);
}
// Nothing reads this constant; it exists so that its initialiser hands the registration function
// to the registry during static initialisation.
[[maybe_unused]] const bool kIronSmithPopupRegistered = ScreenRegistry::family(&registerIronSmithPopupScreens);

}  // namespace

IronSimithPopupLayer* IronSimithPopupLayer::getPopupLayer() {
    MainScene* scene = popupScene();
    return scene ? scene->getIronSimithPopupLayer() : nullptr;
}

void IronSimithPopupLayer::showInfo(const std::string& titleKey, const std::string& textKey) {
    // The lambda may capture by reference because onHost calls it before returning. A show that
    // was put off to a later frame would read parameters that are gone, so it would have to
    // capture copies.
    onHost([&](IronSimithPopupLayer& host) { host.showInfoWindow(titleKey, textKey); });
}

void IronSimithPopupLayer::showRecipeInfo(const std::string& titleKey, const std::string& textKey, bool tall) {
    onHost([&](IronSimithPopupLayer& host) { host.showRecipeInfoWindow(titleKey, textKey, tall); });
}

void IronSimithPopupLayer::showEquipmentEffects(int32_t equipmentDataId, EquipmentEffectWindowWidget::Groups groups) {
    onHost([&](IronSimithPopupLayer& host) { host.showEquipmentEffectWindow(equipmentDataId, groups); });
}

void IronSimithPopupLayer::showEquipmentEffects(int32_t equipmentDataId,
                                                EquipmentEffectWindowWidget::Groups compareGroups,
                                                EquipmentEffectWindowWidget::Groups groups) {
    onHost([&](IronSimithPopupLayer& host) { host.showEquipmentEffectWindow(equipmentDataId, compareGroups, groups); });
}

void IronSimithPopupLayer::showGem(int32_t gemId, std::function<void()> closed, int32_t count) {
    // Moving the callback out of the capture is fine because onHost calls the lambda at most once.
    onHost([&](IronSimithPopupLayer& host) { host.showGemWindow(gemId, std::move(closed), count); });
}

void IronSimithPopupLayer::showMaterial(int32_t materialId, std::function<void()> closed, int32_t count) {
    onHost([&](IronSimithPopupLayer& host) { host.showMaterialWindow(materialId, std::move(closed), count); });
}

void IronSimithPopupLayer::showCorePiece(int32_t id, std::function<void()> closed, int32_t kind) {
    onHost([&](IronSimithPopupLayer& host) {
        // The host itself is made visible, put in the touch chain and told that it shows before
        // the window is asked for; the other shows here leave these steps out.
        host.setVisible(true);
        host.setTouchChainEnabled(true);
        host.onShow();
        host.showCorePieceWindow(id, std::move(closed), kind);
    });
}

void IronSimithPopupLayer::showDecomposedMaterial(std::vector<RewardContent::RewardInfo> rewards) {
    onHost([&](IronSimithPopupLayer& host) { host.showDecomposedMaterialWindow(rewards); });
}

void IronSimithPopupLayer::showEquipmentGem(const EquipmentGemWindowWidget::EquipmentGemInfo& info,
                                            std::function<void()> closed) {
    onHost([&](IronSimithPopupLayer& host) { host.showEquipmentGemWindow(info, std::move(closed)); });
}

void IronSimithPopupLayer::showSelectGem(std::function<void(int32_t)> selected, std::function<void()> closed,
                                         bool slotKind) {
    onHost([&](IronSimithPopupLayer& host) {
        host.showSelectGemWindow(std::move(selected), std::move(closed), slotKind);
    });
}

void IronSimithPopupLayer::close() {
    // Only a host that is open closes: a screen that goes while none is open must not make one to remove it.
    MainScene* scene = popupScene();
    // Unlike getPopupLayer(), find() is used here so that no host is made. The cast gives null
    // both when nothing is found and when the screen has another type.
    auto* host = scene ? dynamic_cast<IronSimithPopupLayer*>(scene->find(ScreenId::IronSimithPopupLayer)) : nullptr;
    if (!host) return;
    // The callback is moved into a local, so it outlives the host if the host goes while it runs.
    // The empty lambda left behind keeps a nested close() from running it twice.
    const std::function<void()> closed = std::exchange(host->onClosed, [] {});
    // Calling an empty std::function throws, so a caller with nothing to do on close must pass an
    // empty lambda, not a null function.
    closed();
    scene->closeIronSimithPopupLayer();
}

IronSimithPopupLayer::~IronSimithPopupLayer() = default;

bool IronSimithPopupLayer::init() {
    if (!engine::Layer::init()) return false;
    // The size must be set before the mask is added, since the mask is made to the layer's content
    // size.
    setContentSize(game::ui::visibleSize());
    UIMenuTopLayer::addUIMenuTopCopy();
    maskLayer = game::ui::addMask(this, getContentSize());
    if (maskLayer) maskLayer->setVisible(true);
    observe(this, note::kAppWillEnterBackground, &IronSimithPopupLayer::onCloseWindow);
    return true;
}

// Takes the notification's payload only to match the observer's signature; going through close()
// means the opener's callback also runs when the app leaves the foreground.
void IronSimithPopupLayer::onCloseWindow(engine::Payload /*payload*/) { close(); }

// The help windows

void IronSimithPopupLayer::initInfoWindow(bool tall) {
    // The window is built once per host, so the tall flag counts only on the first call. If the
    // panel failed to load then, it stays null, which is why callers test both pointers
    // afterwards.
    if (infoWindow) return;
    addWidget(this, infoWindow, kInfoWindowLayout, {0, 0});
    if (!infoWindow) return;
    const float hostHeight = getContentSize().height;
    // A host of 1000 gives 700, or 900 when tall; a host of 800 gives 740 in both cases.
    float height = hostHeight - kInfoWindowMargin;
    if (hostHeight <= kShortHostHeight) {
        height = hostHeight - kInfoWindowShortMargin;
    } else if (tall) {
        height = hostHeight - kInfoWindowTallMargin;
    }
    infoWindow->setContentSize({infoWindow->getContentSize().width, height});
    infoWindow->setLocalZOrder(game::ui::kWindowZOrder);
    infoWindow->setPosition({0, kInfoWindowY});
    addWidget(infoWindow, infoPanel, kInfoPanelLayout, {0, 0});
    if (!infoPanel) return;
    const engine::Size window = infoWindow->getContentSize();
    const engine::Size panel = infoPanel->getContentSize();
    // Centres the panel across the window and sets it below the head: with a window of 700 and a
    // panel of 500, y is 700 - 500 - 70 = 130.
    infoPanel->setPosition({(window.width - panel.width) / 2, window.height - panel.height - kInfoPanelTop});
    HeroController* heroes = HeroController::getInstance();
    for (int32_t quality = 0; quality < kQualityCount; ++quality) {
        // Images and labels run in opposite orders: the first pass puts the background of quality
        // 0 in Image_1 and the name of quality 5 in Label_21, the last puts quality 5 in Image_6
        // and the name of quality 0 in Label_26.
        game::ui::fill(infoPanel, {Fill::image("Image_" + std::to_string(quality + 1),
                                               ResourceController::getQualityBackground(quality)),
                                   Fill::key("Label_" + std::to_string(21 + quality),
                                             heroes->getEquipmentQualityName(kQualityCount - 1 - quality))});
    }
    game::ui::setMultiLineText(infoPanel, "Label_20", tall ? "144009" : "142205");
}

float IronSimithPopupLayer::fillInfoText(const std::string& titleKey, const std::string& textKey) {
    // Both the window and the panel must exist by now; the two callers check this first.
    game::ui::fill(infoWindow, {Fill::key("Label_1", titleKey)});
    engine::Text* text = ui_get_child_text(infoPanel, "Label_text");
    if (!VERIFY(text)) return 0;
    game::ui::setMultiLineText(text, text->getContentSize(), textKey);
    // The height is read only after the text is set, as callers lay out by it. A missing label
    // yields 0, which they treat like an empty text.
    return text->getContentSize().height;
}

void IronSimithPopupLayer::showInfoWindow(const std::string& titleKey, const std::string& textKey) {
    initInfoWindow(false);
    if (!infoWindow || !infoPanel) return;
    // The panel is shared with the recipe help, so each of the two shows must set the visibility
    // of Panel_3 itself.
    game::ui::fill(infoPanel, {Fill::hidden("Panel_3")});
    const float textHeight = fillInfoText(titleKey, textKey);
    if (engine::Widget* body = ui_get_child_widget(infoWindow, "Panel_6");
        VERIFY(body) && infoPanel->getParent() != body) {
        // Removing the panel drops its parent's reference, which could be the last one; the extra
        // reference keeps it alive until the body holds it. On a later show the panel is already
        // in the body and this is skipped.
        infoPanel->retain();
        infoPanel->removeFromParent();
        body->addChild(infoPanel);
        infoPanel->release();
    }
    // The height chosen by initInfoWindow is replaced here. A text of 80 gives max(160, 180) =
    // 180, one of 150 gives 300, and the two rules meet at 100.
    const engine::Size host = getContentSize();
    // Twice the text's height, and never less than the title and the text with a margin under it.
    infoWindow->setContentSize(
        {infoWindow->getContentSize().width, std::max(textHeight * 2, textHeight + kHelpWindowHeadRoom)});
    infoWindow->setPositionY(host.height * kHelpWindowHeightShare);
    // Anchored by its upper left corner, the panel hangs down from the position set next. On a
    // host 640 wide, x is -(640 - 490) / 2 = -75.
    infoPanel->setAnchorPoint({0, 1});
    infoPanel->setPosition({-(host.width - kInfoPanelWidth) / 2, kInfoWindowY});
}

void IronSimithPopupLayer::showRecipeInfoWindow(const std::string& titleKey, const std::string& textKey, bool tall) {
    initInfoWindow(tall);
    if (!infoWindow || !infoPanel) return;
    game::ui::fill(infoPanel, {Fill::shown("Panel_3")});
    // Three quarters of the height left over by the window: a host of 1000 with a window of 900
    // gives y = 75, with one of 700 it gives 225.
    infoWindow->setPositionY(kRecipeWindowHeightShare *
                             (getContentSize().height - infoWindow->getContentSize().height));
    const float textHeight = fillInfoText(titleKey, textKey);
    engine::Widget* text = ui_get_child_widget(infoPanel, "Label_text");
    engine::Widget* legend = ui_get_child_widget(infoPanel, "Panel_3");
    if (!VERIFY(text) || !VERIFY(legend)) return;
    // The legend follows the text's real height, so this must come after fillInfoText. With the
    // text at 600 and 200 high and a legend of 150, y is 600 - 200 - 50 - 150 = 200.
    legend->setPositionY(text->getPositionY() - textHeight - kLegendGap - legend->getContentSize().height);
}

// The effect window of an equipment

void IronSimithPopupLayer::initEffectWindow() {
    if (effectWindow) return;
    effectWindow = EquipmentEffectWindowWidget::create();
    if (!effectWindow) return;
    effectWindow->setLocalZOrder(game::ui::kWindowZOrder);
    effectWindow->setPosition({0, kInfoWindowY});
    addChild(effectWindow);
}

void IronSimithPopupLayer::showEquipmentEffectWindow(int32_t equipmentDataId,
                                                     const EquipmentEffectWindowWidget::Groups& groups) {
    initEffectWindow();
    // No close callback is taken here, so onClosed keeps what it held, which on a fresh host is
    // the empty lambda.
    if (effectWindow) effectWindow->showEffects(equipmentDataId, groups);
}

void IronSimithPopupLayer::showEquipmentEffectWindow(int32_t equipmentDataId,
                                                     const EquipmentEffectWindowWidget::Groups& compareGroups,
                                                     const EquipmentEffectWindowWidget::Groups& groups) {
    initEffectWindow();
    if (effectWindow) effectWindow->showEffects(equipmentDataId, compareGroups, groups);
}

// The gem window of an equipment

void IronSimithPopupLayer::initEquipmentGemWindow() {
    if (equipmentGemWindow) return;
    equipmentGemWindow = EquipmentGemWindowWidget::create();
    if (!equipmentGemWindow) return;
    equipmentGemWindow->setLocalZOrder(game::ui::kWindowZOrder);
    equipmentGemWindow->setPositionY(getContentSize().height / 2);
    addChild(equipmentGemWindow);
}

void IronSimithPopupLayer::showEquipmentGemWindow(const EquipmentGemWindowWidget::EquipmentGemInfo& info,
                                                  std::function<void()> closed) {
    initEquipmentGemWindow();
    if (!equipmentGemWindow) return;
    // Stored only once the window exists; if it could not be made, the earlier callback stays in
    // place.
    onClosed = std::move(closed);
    equipmentGemWindow->updateGems(info);
}

// The gem selection window

void IronSimithPopupLayer::showSelectGemWindow(std::function<void(int32_t)> selected, std::function<void()> closed,
                                               bool slotKind) {
    // Stored before the window is made, so even after a failed create the next close() still runs
    // it.
    onClosed = std::move(closed);
    if (!selectGemWindow) {
        selectGemWindow = SelectGemWindowWidget::create();
        if (!selectGemWindow) return;
        selectGemWindow->setLocalZOrder(game::ui::kWindowZOrder);
        selectGemWindow->setAnchorPoint(engine::anchors::kMiddle);
        selectGemWindow->setPosition({getContentSize().width / 2, getContentSize().height / 2});
        // Cancels the host's own scale, so the window appears at full size: a host at 0.5 gives 2.
        // A scale of zero falls back to 1 to avoid dividing by it.
        selectGemWindow->setScale(getScale() != 0 ? 1 / getScale() : 1);
        selectGemWindow->setVisible(true);
        addChild(selectGemWindow);
    }
    selectGemWindow->updateGems(std::move(selected), slotKind);
}

// Taps

bool IronSimithPopupLayer::onClick(engine::Touch* touch) {
    const auto showing = [](const engine::Node* window) { return window && window->isVisible(); };
    const auto closeOn = [&](engine::Widget* window, std::initializer_list<std::string_view> buttons) {
        for (const std::string_view button : buttons) {
            if (ui_child_button_is_clicked(window, button, touch)) {
                // close() has the scene remove this host, so return at once and touch no member
                // after it.
                close();
                return true;
            }
        }
        return false;
    };
    // The first visible window in this order takes the tap. It reports the tap as handled even
    // when no button was hit.
    if (showing(infoWindow)) {
        closeOn(infoWindow, {"Button_4"});
        return true;
    }
    if (showing(effectWindow)) {
        if (effectWindow->canBeClosed(touch)) close();
        return true;
    }
    if (showing(gemMaterialWindow)) {
        closeOn(gemMaterialWindow, {"Button_close"});
        return true;
    }
    // The exception among the windows: a tap that misses its button is reported as not handled.
    if (showing(itemInfoWindow)) return closeOn(itemInfoWindow, {"Button_close"});
    if (showing(decomposedMaterialWindow)) {
        closeOn(decomposedMaterialWindow, {"Button_close", "Button_d"});
        return true;
    }
    if (showing(equipmentGemWindow)) {
        if (equipmentGemWindow->canBeClosed(touch)) {
            close();
        } else {
            // A tap that does not close the window is passed on to it, so its own controls can
            // act.
            equipmentGemWindow->onClicked(touch);
        }
        return true;
    }
    if (showing(selectGemWindow)) {
        if (selectGemWindow->canBeClosed(touch)) {
            close();
        } else {
            selectGemWindow->onClick(touch);
        }
        return true;
    }
    return false;
}

// Each window's close goes through close(), which tells the screen that opened it.
bool IronSimithPopupLayer::closeOnBackKey() {
    // The list names the same seven windows that onClick tests, so a new window has to be added in
    // both places. The element type is spelled out because the pointers differ in type and need a
    // common base.
    const bool shown = std::ranges::any_of(
        std::initializer_list<const engine::Node*>{infoWindow, effectWindow, gemMaterialWindow, itemInfoWindow,
                                                   decomposedMaterialWindow, equipmentGemWindow, selectGemWindow},
        [](const engine::Node* window) { return window && window->isVisible(); });
    if (!shown) return false;
    close();
    return true;
}

bool IronSimithPopupLayer::isSelfWindowShowing() {
    // Counts only the help and effect windows; isWindowShowing builds on this and adds the gem or
    // material window and the item window.
    return (infoWindow && infoWindow->isVisible()) || (effectWindow && effectWindow->isVisible());
}

bool IronSimithPopupLayer::isWindowShowing() {
    return isSelfWindowShowing() || (gemMaterialWindow && gemMaterialWindow->isVisible()) ||
           (itemInfoWindow && itemInfoWindow->isVisible());
}
