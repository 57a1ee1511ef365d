#include "Classes/View/Activity/Treasure/TreasureLayer.h"

#include <algorithm>
#include <vector>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Activity/ActivityPanel.h"
#include "Classes/View/Activity/Treasure/TreasureListLayer.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Recharge/SpecialBags.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Widgets/Button.h"

namespace {

constexpr char kTreasureBackgroundDownloaded[] = "treasure_image_downloaded";
/// The store's key of the gift bag of chips.
constexpr char kChipGiftBag[] = "buy_treasure";
/// Posted by a roll's busy mark once its reply or refusal has ended it: the buttons are drawn again without it.
constexpr char kTreasureRollEnded[] = "treasure_roll_ended";

/// What a state of a roll button shows: its panel, the panel's caption, and whether its button rolls (or buys).
struct TreasureButtonLook {
    const char* panel;
    const char* caption;
    bool rolls;
};
constexpr TreasureButtonLook kRollOneLooks[] = {
    {"Panel_bt1", "207800", true},   // a chip's roll
    {"Panel_bt3", "207836", false},  // chips to buy
    {"Panel_bt1", "207835", true},   // the free roll
    {"Panel_bt1", "207800", true},   // a chip's roll while the free one is not due
    {"Panel_bt3", "207836", false},  // chips to buy while the free one is not due
};
constexpr TreasureButtonLook kTenRollLooks[] = {
    {"Panel_bt4", "207801", true},
    {"Panel_bt5", "207836", false},
};
constexpr const char* kTreasureButtonPanels[] = {"Panel_bt1", "Panel_bt3", "Panel_bt4", "Panel_bt5"};
constexpr const char* kTreasureRollPanels[] = {"Panel_bt1", "Panel_bt4"};

/// The count of a cost cell "1020805;10": what ten rolls take.
int32_t tenRollCount(const std::string& cost) {
    const std::vector<std::string> fields = string_split(cost, ";");
    return fields.size() > 1 ? string_to_long(fields[1]) : 0;
}

}  // namespace

bool TreasureLayer::init() {
    setContentSize(visibleSize_);
    observe(this, note::kUiTreasureDataChange, &TreasureLayer::onRequestOK);
    observe(this, kTreasureBackgroundDownloaded, &TreasureLayer::onBgImageDownloaded);
    observe(this, kTreasureRollEnded, [this](engine::Payload) { updateBtns(); });
    const auto treasure = ActivityDataManager::getInstance()->getTreasureData();
    game::activity::addFrame(this, background, treasure ? treasure->getName() : "");
    if (treasure) backgroundPicture = treasure->getBackground();
    listHeight = getContentSize().height - getUIResourceMenuHeight() - kBodyY;
    loadingResource();
    schedule(&TreasureLayer::updatePerSecond, engine::Timing(1.0f));
    game::activity::showBackgroundPicture(background, backgroundPicture, kTreasureBackgroundDownloaded);
    return true;
}

void TreasureLayer::onBgImageDownloaded(engine::Payload /*payload*/) {
    game::activity::showBackgroundPicture(background, backgroundPicture, kTreasureBackgroundDownloaded);
}

void TreasureLayer::onRequestOK(engine::Payload /*payload*/) { updateBtns(); }

void TreasureLayer::loadingResource() {
    if (sheetLoader) {
        showZhuanpanListView();
        return;
    }
    sheetLoader = std::make_shared<AsyncImageLoader>(kCasinoSheet, kCasinoSheetPlist,
                                                     [this](engine::Texture* texture) { onResourceLoaded(texture); });
}

void TreasureLayer::onResourceLoaded(engine::Texture* /*texture*/) { showZhuanpanListView(); }

void TreasureLayer::showZhuanpanListView() {
    if (!body) addPoolWidget(this, &poolWidgets_, body, kBodyLayout);
    if (body) body->setPositionY(kBodyY);
    updateBtns();
    const bool first = listLayer == nullptr;
    initZhuanpanListView();
    game::activity::showListLayer(listLayer);
    if (first) UserManager::getInstance()->doGetTreasureInfo();
}

void TreasureLayer::initZhuanpanListView() {
    game::activity::addListLayer(this, listLayer, {getContentSize().width, listHeight});
}

void TreasureLayer::updateBtns() {
    rollOneButton = buyOneButton = rollTenButton = buyTenButton = nullptr;
    if (!body) return;
    for (const char* panel : kTreasureButtonPanels) fill(body, {Fill::hidden(panel)});
    const auto treasure = ActivityDataManager::getInstance()->getTreasureData();
    if (!treasure) return;
    const int32_t tenCount = tenRollCount(treasure->getCostD10());
    const int32_t chips = treasure->getChips();
    const int64_t now = server_timestamp();
    if (iconName.empty()) {
        iconName = treasure->getIcon();
        game::ui::setImage(body, "Image_icon", iconName);
    }
    if (treasure->getFreeTimes() == 0) {
        rollOneState = chips >= 1 ? kRollWithChip : kBuyOne;
    } else if (now >= treasure->getNextFreeTimestamp()) {
        rollOneState = kFreeRoll;
    } else {
        rollOneState = chips >= 1 ? kRollBeforeFree : kBuyBeforeFree;
    }
    const std::string freeLine = rollOneState == kFreeRoll
                                     ? tr("207807", treasure->getSpinFree(), treasure->getFreeTimes())
                                 : rollOneState >= kRollBeforeFree
                                     ? tr("207808", getTimestampDeviationString(treasure->getNextFreeTimestamp(), true))
                                     : tr("207809");
    fill(body, {Fill::text("Label_left", freeLine), Fill::text("Label_right", tr("207805", chips))});
    tenRollState = chips >= tenCount ? kRollTen : kBuyTen;
    // A roll button stays spent until the wheel has stopped on the roll's slot, and while a roll waits for its reply.
    const bool spinning = isRolling();
    const auto showLook = [this, spinning](const TreasureButtonLook& look) {
        engine::Widget* panel = ui_get_child_widget(body, look.panel);
        if (!VERIFY(panel)) return static_cast<engine::Button*>(nullptr);
        panel->setVisible(true);
        fill(panel, {Fill::key("Label_text", look.caption)});
        engine::Button* button = ui_get_child_button(panel, "Button_c");
        if (button) {
            const bool live = !(look.rolls && spinning);
            button->setBright(live);
            button->setEnabled(live);
        }
        return button;
    };
    const TreasureButtonLook& one = kRollOneLooks[rollOneState - 1];
    (one.rolls ? rollOneButton : buyOneButton) = showLook(one);
    const TreasureButtonLook& ten = kTenRollLooks[tenRollState - 1];
    (ten.rolls ? rollTenButton : buyTenButton) = showLook(ten);
    if (!isOver()) return;
    for (engine::Button* button : {rollOneButton, buyOneButton, rollTenButton, buyTenButton}) {
        if (!button) continue;
        button->setBright(false);
        button->setEnabled(false);
    }
}

bool TreasureLayer::isOver() const {
    const auto treasure = ActivityDataManager::getInstance()->getTreasureData();
    return treasure && treasure->getEndTime() < server_timestamp();
}

void TreasureLayer::updatePerSecond(float /*seconds*/) {
    if (rollOneState != kRollBeforeFree && rollOneState != kBuyBeforeFree) return;
    const auto treasure = ActivityDataManager::getInstance()->getTreasureData();
    if (!treasure || !body) return;
    if (server_timestamp() < treasure->getNextFreeTimestamp()) {
        fill(body, {Fill::text("Label_left",
                               tr("207808", getTimestampDeviationString(treasure->getNextFreeTimestamp(), true)))});
    } else {
        updateBtns();
    }
}

bool TreasureLayer::onClick(engine::Touch* touch) {
    if (!body) return false;
    const auto on = [touch](engine::Button* button) { return button && ui_is_clicked(button, touch); };
    // After the end of rolling the buttons only take the tap.
    if (isOver()) return on(rollOneButton) || on(buyOneButton) || on(rollTenButton) || on(buyTenButton);
    // A dimmed roll button waits for its roll or for the wheel to stop: it rolls nothing more meanwhile.
    const auto pressed = [touch](engine::Button* button) { return button && ui_button_is_clicked(button, touch); };
    if (listLayer && pressed(rollOneButton)) {
        roll(rollOneState == kFreeRoll ? kFreeRollMode : kChipRollMode);
        return true;
    }
    if (listLayer && pressed(rollTenButton)) {
        roll(kTenRollsMode);
        return true;
    }
    if (pressed(buyOneButton) || pressed(buyTenButton)) {
        buyChips();
        return true;
    }
    return false;
}

void TreasureLayer::roll(int32_t mode) {
    const bool single = mode != kTenRollsMode;
    engine::Button* tapped = single ? rollOneButton : rollTenButton;
    // One roll at a time: the last one waits for its reply, or the wheel still runs to its slot.
    if (!tapped || isRolling()) return;
    for (engine::Button* button : {rollOneButton, rollTenButton}) {
        if (!button) continue;
        button->setBright(false);
        button->setEnabled(false);
    }
    if (single) listLayer->startSpin(0);
    // The screen draws both buttons spent until the reply, or for a single roll until the wheel stops; a lost reply
    // stops the wheel as a refusal does, without ending another roll's wait.
    showBusy(tapped, BusyNotifications{.reply = note::kUiRollTreasureOk,
                                       .okRelay = kTreasureRollEnded,
                                       .error = note::kUiRollTreasureError,
                                       .errorRelay = kTreasureRollEnded,
                                       .timeoutRelay = kRollLapsed});
    UserManager::getInstance()->doRollTreasure(mode);
}

bool TreasureLayer::isRolling() const {
    if (listLayer && listLayer->isSpinning()) return true;
    // The roll buttons stand in their panels whatever the state: their marks outlast a refresh of the buttons.
    return std::ranges::any_of(kTreasureRollPanels, [this](const char* panel) {
        return isBusy(ui_get_child_button(ui_get_child_widget(body, panel), "Button_c"));
    });
}

void TreasureLayer::buyChips() { game::store::offerSpecialBag(kChipGiftBag); }
