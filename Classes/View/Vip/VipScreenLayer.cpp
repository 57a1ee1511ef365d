/*
 * Asks for the player's VIP state and refills the screen whenever an answer arrives. initVipScreen
 * subscribes and sends the request; each update then runs refreshUI, which calls the derived
 * screen's initTop, doUpdateTop and refreshBody around the shared login panel. Building and
 * filling are separate steps, so widgets built once are filled again on later updates. topLevels
 * records the shown level, which clickTop later hands to the promotion window.
 */
#include "Classes/View/Vip/VipScreenLayer.h"

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Vip/VipDesc.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/VipController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Logic/User/VipManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Vip/VipItemLayer.h"
#include "Classes/View/Vip/VipStatusPanel.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Widget.h"

bool VipScreenLayer::initVipScreen(const char* title) {
    setContentSize(visibleSize_);
    // Subscribed before doGetVipInfo, so that even an answer that comes at once reaches refreshUI.
    observe(this, note::kUiVipInfoUpdated, &VipScreenLayer::onVipInfoUpdated);
    addUIMenu(title);
    game::ui::addPanelFrame(this, root, visibleSize_);
    showBusy(this, BusyNotifications{.reply = note::kUiVipInfoUpdated, .okRelay = note::kUiVipLayerUpdate});
    VipManager::getInstance()->doGetVipInfo();
    schedule(&VipScreenLayer::updatePerSecond, engine::Timing(1.0f));
    return true;
}

void VipScreenLayer::onEnter() {
    TouchChainMiddleLayer::onEnter();
    scheduleUpdate();
}

void VipScreenLayer::onExit() {
    unscheduleUpdate();
    TouchChainMiddleLayer::onExit();
}

void VipScreenLayer::onVipInfoUpdated(engine::Payload) { refreshUI(); }

void VipScreenLayer::refreshUI() {
    initTop();
    doUpdateTop();
    // Until the feature has been open once, statusRows stays empty and the per-second fill returns
    // without writing.
    if (FunctionDesc::isOpen(game::vip::kLoginRewardSwitch)) {
        initStatusWidgets();
        doUpdateStatusWidgets();
    }
    refreshBody();
}

auto VipScreenLayer::topLevels() -> std::optional<TopLevels> {
    auto vip = GameUser::getInstance()->getVipData();
    if (!top || !vip || VipController::getMaxLevel() < 1) return std::nullopt;
    // With a top level of 10, a player at level 4 gets shown 4 and next 5, and a player at level
    // 10 gets 9 and 10.
    const game::vip::LevelStep step = game::vip::levelStep(vip->getLevel());
    // Stored before the row lookup, so it changes even when a missing row makes the result empty.
    shownLevel = step.shown;
    auto shown = VipDesc::getVipDesc(step.shown);
    if (!shown) return std::nullopt;
    return TopLevels{.vip = std::move(vip), .step = step, .shown = std::move(shown)};
}

bool VipScreenLayer::loadTop(const char* layout) {
    // True comes only from the call that built the panel, which lets a caller tie one-time setup
    // to it. A repeated call and a failed load both give false.
    if (top) return false;
    top = game::ui::createWidget(this, layout, getUIResourceMenuHeight());
    if (!VERIFY(top)) return false;
    ui_ = top;
    return true;
}

void VipScreenLayer::initStatusWidgets() { game::vip::buildStatusPanel(this, statusRows, statusHeader); }

void VipScreenLayer::doUpdateStatusWidgets() { game::vip::fillStatusPanel(statusRows); }

void VipScreenLayer::updateStatusTime() { game::vip::fillStatusTime(statusRows); }

void VipScreenLayer::updatePerSecond(float) { doUpdateStatusWidgets(); }

void VipScreenLayer::openItems(int32_t kind, const char* detail) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    VipItemLayer* items = scene ? scene->getVipItemLayer() : nullptr;
    // Without the main scene or its item layer the tap opens nothing and is not logged.
    if (!items) return;
    items->changeViewFor(static_cast<VipItemLayer::VipItemType>(kind));
    scene->showVipItemLayer();
    logClick("activateVIP_click", detail);
}

bool VipScreenLayer::clickTop(engine::Touch* touch, std::initializer_list<const char*> promotion,
                              std::initializer_list<const char*> time) {
    if (!top || !top->isVisible()) return false;
    const auto hit = [&](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (clicked(name, touch)) return true;
        }
        return false;
    };
    const auto vip = GameUser::getInstance()->getVipData();
    const bool topLevel = vip && vip->getLevel() >= VipController::getMaxLevel();
    const auto showTopLevelAlert = [] { WindowController::getInstance()->showAlertWindow("W10000", "W20033"); };
    if (hit(promotion)) {
        if (!vip) return true;
        if (topLevel) {
            showTopLevelAlert();
            return true;
        }
        // With a promotion below 1 there is no return here: the tap falls through to the checks
        // below.
        if (vip->getPromotion() >= 1) {
            VipController::showPromotionWindow(vip->getItem(), shownLevel);
            logClick("VIP特权徽章btn_click");
            return true;
        }
    }
    // The tap is consumed even without VIP state, when neither the alert nor the items open.
    if (clicked("Button_24", touch)) {
        if (topLevel) {
            showTopLevelAlert();
        } else if (vip) {
            openItems(VipItemLayer::kVipPoints, "type_point");
        }
        return true;
    }
    if (hit(time)) {
        openItems(VipItemLayer::kVipTime, "type_time");
        return true;
    }
    return ui_is_clicked(top, touch) || (statusHeader && ui_is_clicked(statusHeader, touch));
}
