/*
 * Shows one black market exchange and sends the request for it. showWindow passes the exchange id
 * to showBuffWindow, which loads the layout through initWindow, places the description and the
 * list of needs, and lets the list work out whether level and costs are met. The list's canActive
 * and the remaining count then decide whether the confirm button is bright. Slider, plus and minus
 * change ExchangeCount, which titles the button, scales the costs and goes out with the request.
 * Item and equipment notifications return through refreshView, which rebuilds the list before it
 * reads canActive and the ceiling again.
 */
#include "Classes/View/Building/BlackMarket/BlackMarketInfoWnd.h"

#include <algorithm>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/BlackMarketConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/BlackMarketNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/AuctionData.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/BlackMarket/BlackMarketCosts.h"
#include "Classes/View/Building/Layers/NeedRows.h"
#include "Classes/View/Dialog/Prize/RewardInfoDialogs.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr double kExchangeHeightShare = 0.55;
constexpr int32_t kExchangeListZOrder = 400;
constexpr float kExchangeTextWidth = 550;
constexpr int32_t kExchangeTextPadding = 20;
/// Where the description stands over the list: above its bottom band, which the slider mode makes taller.
constexpr int32_t kSingleBase = 95;
constexpr int32_t kSliderBase = 185;
constexpr int32_t kDescriptionLift = 3;
constexpr int32_t kFullPercent = 100;

// A black market that is not built counts as level 0, so a requirement of level 1 or more is not
// met without it.
int32_t blackMarketLevel() {
    const auto market = BuildingDataManager::getInstance()->getBuildingByType(BuildingType::kBlackMarket);
    return market ? market->getLevel() : 0;
}

}  // namespace

// ---- The needs -----------------------------------------------------------------------------------------------------

void BlackMarketScrollView::addLevelRow(int32_t level) {
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(BuildingType::kBlackMarket);
    if (!desc) return;
    engine::Widget* row = addRow();
    if (!row) return;
    game::building::showNeedPart(row);
    ImageDownloaderNode::downloadImage(row, "Image_icon", desc->getIcon(), game::building::kNeedRowWaitingIcon);
    game::ui::fill(row, {Fill::text("Label_left", tr("144908", level)), Fill::hidden("Image_lv")});
    // Without a black market the row keeps no count on its right, and LevelReached stays at the
    // false that showReward gave it, so canActive is false too.
    if (!BuildingDataManager::getInstance()->getBuildingByType(BuildingType::kBlackMarket)) return;
    LevelReached = blackMarketLevel() >= level;
    // The count tells met or not met, not the levels: with level 3 needed, a market at level 2
    // gives "0/1" and one at level 5 gives "1/1".
    game::ui::fill(row, {Fill::text("Label_right", LevelReached ? "1/1" : "0/1")});
    game::building::markNeedMet(row, LevelReached);
}

// Rebuilds the list for one exchange and settles both halves of canActive. LevelReached starts
// false and must be earned by addLevelRow, while CostsPaid starts true and falls with the first
// cost that is short. An offer without valid costs therefore counts as paid, and an unknown id
// leaves an empty list that cannot be confirmed.
void BlackMarketScrollView::showReward(int32_t exchangeId) {
    ExchangeId = exchangeId;
    LevelReached = false;
    CostsPaid = true;
    // Both vectors hold plain pointers to rows of this list, so they have to be emptied together
    // with the rows; otherwise a tap or updateCost would reach rows of the earlier build.
    costButtons.clear();
    costRows.clear();
    clearRows();
    const auto offer = BlackMarketConfig::getBlackMarketConfig(exchangeId);
    if (!offer) return;
    if (engine::Widget* heading = addRow()) game::building::fillNeedHeading(heading, "144907");
    addLevelRow(offer->getBuildingLv());
    if (engine::Widget* heading = addRow()) game::building::fillNeedHeading(heading, "144909");
    for (const black_market::ExchangeCost& cost : black_market::exchangeCosts(*offer)) {
        if (!cost.valid) continue;
        engine::Widget* row = addRow();
        if (!row) continue;
        game::building::fillItemNeedPart(row, cost.itemId);
        const bool held = game::building::fillNeedCount(row, ItemController::getItemNum(cost.itemId), cost.amount);
        // Each cost row is kept, held or not, because updateCost has to count it again for another
        // number of exchanges.
        costRows.push_back({row, {cost.itemId, cost.amount}});
        if (held) continue;
        CostsPaid = false;
        // The tag carries the item id and the data index the amount for one exchange; onClick
        // reads both back when the row is tapped to buy what is short.
        row->setTag(cost.itemId);
        row->setDataIndex(cost.amount);
        costButtons.push_back(row);
    }
    resize();
}

// Recounts the existing rows for `count` exchanges without building them again. It can lower
// CostsPaid but does not raise it; that is left to showReward, which starts again from true.
void BlackMarketScrollView::updateCost(int32_t count) {
    for (const auto& [row, cost] : costRows) {
        // The product is taken in 64 bits, since an amount of 2000000 for 2000 exchanges is
        // 4000000000, more than an int32_t holds.
        const int64_t needed = static_cast<int64_t>(cost.second) * count;
        if (!game::building::fillNeedCount(row, ItemController::getItemNum(cost.first), needed)) CostsPaid = false;
    }
}

// Runs the whole build again for the exchange already shown, so the rows, the tappable costs and
// canActive all follow the item counts held now.
void BlackMarketScrollView::onItemListUpdated(engine::Payload /*payload*/) {
    restartRows();
    showReward(ExchangeId);
}

// Only rows whose cost was short at the last showReward answer a tap. The first one hit takes the
// touch, and false lets the window go on to its own buttons.
bool BlackMarketScrollView::onClick(engine::Touch* touch) {
    for (engine::Widget* row : costButtons) {
        if (!ui_is_clicked(row, touch)) continue;
        // An id that is not an item goes to the gem dialog with the id alone; for an item the
        // missing row's amount goes along.
        if (ItemController::isItem(row->getTag())) {
            ItemController::getInstance()->showBuyItemConfigWnd(row->getTag(), {},
                                                                static_cast<int32_t>(row->getDataIndex()), "");
        } else {
            BuyGemConfirmDialog::showWindow(row->getTag());
        }
        return true;
    }
    return false;
}

// ---- The window ----------------------------------------------------------------------------------------------------

void BlackMarketInfoWnd::showWindow(int32_t exchangeId) {
    if (BlackMarketInfoWnd* window = getPopupLayer()) window->showBuffWindow(exchangeId);
}

BlackMarketInfoWnd* BlackMarketInfoWnd::getPopupLayer() {
    return popupOf<BlackMarketInfoWnd>(ScreenId::BlackMarketInfoWnd);
}

void BlackMarketInfoWnd::closeLayer() {
    notify(note::kSetScrollviewTrue);
    closeInScene(ScreenId::BlackMarketInfoWnd);
}

bool BlackMarketInfoWnd::init() {
    if (!initFrame()) return false;
    // exchange names this same notification as the relay of a good answer, so the icons fly after
    // an exchange that went through.
    observe(this, note::kUiComposeSuccess, &BlackMarketInfoWnd::showflyicon);
    observe(this, note::kUiItemListUpdated, &BlackMarketInfoWnd::refreshView);
    observe(this, note::kUiPushItemList, &BlackMarketInfoWnd::refreshView);
    observe(this, note::kUiEquipmentDataUpdated, &BlackMarketInfoWnd::refreshView);
    return true;
}

// Tells whether the last touch hit something: onClick sets clickEffect, and a touch that hit
// nothing gives 0 in place of the frame's effect.
int32_t BlackMarketInfoWnd::getOnClickEffect() { return clickEffect ? DialogFrame::getOnClickEffect() : 0; }

// Runs in full only while no layout is loaded, so the choice between the single and the slider
// layout is made once per window. Later changes in what the player can afford are handled by
// refreshView within that layout.
void BlackMarketInfoWnd::initWindow() {
    if (ui_) return;
    const auto offer = BlackMarketConfig::getBlackMarketConfig(ExchangeId);
    if (!offer || !BuildingDataManager::getInstance()->getBuildingByType(BuildingType::kBlackMarket)) return;
    MaxCount = black_market::exchangeCeiling(*offer);
    // The slider needs a ceiling of at least 2, the level and the costs of one exchange. If one of
    // them fails, the slider and its buttons stay null, which is why their uses elsewhere check
    // for null.
    const bool sliderMode =
        MaxCount > 1 && blackMarketLevel() >= offer->getBuildingLv() && black_market::affordable(*offer);
    WindowMode = sliderMode ? kSlider : kSingle;
    if (!loadWindow(sliderMode ? "new/build_gongjiang_2" : "new/build_gongjiang_1", kExchangeHeightShare)) return;
    fill({Fill::hidden("Image_14")});
    if (sliderMode) {
        slider = child<engine::Slider>("Slider_13");
        plusButton = child<engine::Button>("Button_17");
        minusButton = child<engine::Button>("Button_16");
        if (slider) {
            slider->setVisible(true);
            slider->setEnabled(true);
            slider->setTouchEnabled(true);
            slider->setSwallowTouches(false);
            slider->setEventCallback([this](engine::Slider* sender, engine::Slider::EventType type) {
                // The event goes on as a plain number, which onSliderPercentChanged compares with
                // PercentChanged.
                onSliderPercentChanged(sender, static_cast<int32_t>(type));
            });
            slider->setPercent(0);
        }
    }
    const auto record = GameUser::getInstance()->getExchangeItemData(ExchangeId);
    // The remaining count is shown only for an offer with a limit, and only when the user has a
    // record for it; otherwise Image_14 stays hidden from above.
    if (offer->getLimit() > 0 && record) {
        fill({Fill::text("Label_15", tr("144927", toThousandSeparatorString(record->getCount()))),
              Fill::shown("Image_14")});
    }
    black_market::showBackdrop(ui_);
    confirmButton = child<engine::Button>("Button_yes");
    if (confirmButton) confirmButton->setBright(false);
}

// Fills the window for an exchange and may run again on the same window. The layout and the list
// are kept between calls, while the fly icons and the description are replaced.
void BlackMarketInfoWnd::showBuffWindow(int32_t exchangeId) {
    flyIcons.clear();
    ExchangeId = exchangeId;
    initWindow();
    const auto offer = BlackMarketConfig::getBlackMarketConfig(ExchangeId);
    if (!ui_ || !offer) return;

    ImageDownloaderNode::downloadImage(ui_, "Image_icon", offer->getIcon(), "icon_material_0000");
    flyIcons.add(child("Image_icon"), offer->getIcon());
    const std::string name = ItemController::getItemName(offer->getTargetId(), true);
    // The amount is put before the name only from 2 up: a target number of 1 shows the bare name,
    // 5 shows "5x " and the name.
    game::ui::setMultiLineText(ui_, "Label_name",
                               offer->getTargetNum() < 2 ? name : std::to_string(offer->getTargetNum()) + "x " + name,
                               {.raw = true});

    engine::Widget* area = child("Panel_ScrollView");
    const engine::Size areaSize = area ? area->getContentSize() : engine::Size{};
    const int32_t base = WindowMode == kSlider ? kSliderBase : kSingleBase;
    int32_t blockHeight = 0;
    // The old block is taken out first, or a second call would leave two descriptions over each
    // other. The pointer is cleared as well, since an offer without tips creates no new one.
    if (descriptionBlock) descriptionBlock->removeFromParent();
    descriptionBlock = nullptr;
    if (!offer->getTips().empty()) {
        createWidget(descriptionBlock, "new/font_new_2019_550_1");
        if (descriptionBlock) {
            if (auto* text = ui_get_child_text(descriptionBlock, "Label_text")) {
                game::ui::setMultiLineText(text, text->getContentSize(), offer->getDescriptionText(), {.raw = true});
                // The width is fixed at 550 and the height left open, so this has to come before
                // the height is read below: the wrapped text decides how much room the list gives
                // up.
                text->setTextAreaSize({kExchangeTextWidth, 0});
                text->setAnchorPoint(engine::anchors::kMiddle);
                text->setAutoSize(false);
                text->setPositionY(0);
                blockHeight = static_cast<int32_t>(text->getContentSize().height) + kExchangeTextPadding;
            }
            descriptionBlock->setPositionX((game::ui::visibleSize().width - descriptionBlock->getContentSize().width) /
                                           2);
            ui_->addChild(descriptionBlock);
        }
    }
    // The description takes its height from the list. With an area 400 high and a text 40 high,
    // blockHeight is 60 and the list gets 340.
    const float listHeight = areaSize.height - static_cast<float>(blockHeight);
    fill({Fill::hidden("Button_yes"), Fill::hidden("Button_r")});
    if (descriptionBlock) {
        // Puts the middle of the block just over the list. With the numbers above, the single mode
        // gives 95 + 30 + 340 + 3 = 468, and the slider mode 90 more.
        descriptionBlock->setPositionY(static_cast<float>(base + blockHeight / 2) + listHeight + kDescriptionLift);
    }

    // The list is created once and refilled by showReward below on each later call.
    if (!scrollView && area) {
        scrollView = BlackMarketScrollView::create();
        if (scrollView) {
            scrollView->setAnchorPoint(engine::anchors::kBottomLeft);
            scrollView->setPosition({});
            scrollView->setContentSize({areaSize.width, listHeight});
            scrollView->setLocalZOrder(kExchangeListZOrder);
            area->addChild(scrollView);
            scrollView->setTouchChainPriority(kExchangeListZOrder);
            scrollView->setTouchChainEnabled(true);
        }
    }
    fill({Fill::key("Button_yes", "B100358")});
    if (!scrollView) return;
    scrollView->initScrollView(static_cast<int32_t>(listHeight));
    scrollView->showReward(ExchangeId);

    const auto record = GameUser::getInstance()->getExchangeItemData(ExchangeId);
    // A limit below 1 means no limit. With a limit, the user's record must exist and still have a
    // count; a missing record is taken as nothing left.
    const bool left = offer->getLimit() < 1 || (record && record->getCount() > 0);
    if (confirmButton) confirmButton->setBright(scrollView->canActive() && left);
    // One exchange is the start in both modes. The slider at 0 stands for this 1, not for none.
    ExchangeCount = 1;
    if (WindowMode == kSlider) {
        if (slider) slider->setPercent(0);
        titleConfirm();
        if (minusButton) minusButton->setBright(false);
        if (plusButton) plusButton->setBright(true);
    }
}

void BlackMarketInfoWnd::titleConfirm() { fill({Fill::text("Button_yes", tr("B100374", ExchangeCount))}); }

void BlackMarketInfoWnd::showCountChoice(bool shown) {
    for (engine::Widget* part : {static_cast<engine::Widget*>(slider), static_cast<engine::Widget*>(plusButton),
                                 static_cast<engine::Widget*>(minusButton)}) {
        if (part) part->setVisible(shown);
    }
}

// Falls back to a plain confirm button without a count. It is also called in single mode, where
// only the title changes.
void BlackMarketInfoWnd::closeCountChoice() {
    if (WindowMode == kSlider) {
        if (slider) slider->setPercent(0);
        showCountChoice(false);
    }
    fill({Fill::key("Button_yes", "B100358")});
}

// Brings the window in line with new item data. The list must be rebuilt first, because canActive
// and the rows it stands on come from that build.
void BlackMarketInfoWnd::refreshView(engine::Payload payload) {
    if (!scrollView) return;
    scrollView->onItemListUpdated(payload);
    // An exchange still out keeps its wait: the items of another reply do not open the button to a second one.
    const auto offer = BlackMarketConfig::getBlackMarketConfig(ExchangeId);
    if (!offer || !confirmButton) return;
    if (scrollView->canActive()) {
        confirmButton->setBright(true);
        // The ceiling is taken again because the items held have changed, for example after an
        // exchange has used some up.
        MaxCount = black_market::exchangeCeiling(*offer);
        ExchangeCount = 1;
        if (WindowMode == kSlider && MaxCount >= 2) {
            // Puts the slider at the share of one exchange: with a MaxCount of 7 that is 100 / 7 =
            // 14 percent.
            if (slider) slider->setPercent(kFullPercent / MaxCount);
            titleConfirm();
        } else if (WindowMode == kSlider) {
            closeCountChoice();
            // With a ceiling of exactly 1 the button stays bright for a single exchange; at 0 or
            // less the count becomes 0 and the button is dimmed.
            if (MaxCount <= 0) {
                confirmButton->setBright(false);
                ExchangeCount = 0;
            }
        }
    } else {
        confirmButton->setBright(false);
        closeCountChoice();
    }
    const auto record = GameUser::getInstance()->getExchangeItemData(ExchangeId);
    if (offer->getLimit() > 0 && record) {
        fill({Fill::text("Label_15", tr("144927", toThousandSeparatorString(record->getCount()))),
              Fill::shown("Image_14")});
        // An offer whose limit is used up is dimmed even when level and costs are met, so this
        // check has to follow the one on canActive.
        if (record->getCount() == 0) {
            confirmButton->setBright(false);
            closeCountChoice();
        }
    } else {
        fill({Fill::hidden("Image_14")});
    }
}

void BlackMarketInfoWnd::onSliderPercentChanged(engine::Slider* sender, int32_t event) {
    if (!sender || event != static_cast<int32_t>(engine::Slider::EventType::PercentChanged)) return;
    // The share of MaxCount is rounded down: with a MaxCount of 7, 50 percent gives 3. The product
    // is taken in 64 bits because a ceiling such as 2000000000 times 100 overflows an int32_t.
    ExchangeCount = static_cast<int32_t>(static_cast<int64_t>(MaxCount) * sender->getPercent() / kFullPercent);
    // Low positions would round to no exchange at all: 10 percent of 7 is 0, which becomes 1 with
    // the slider put back to 0.
    if (ExchangeCount < 1) {
        ExchangeCount = 1;
        sender->setPercent(0);
    }
    titleConfirm();
    scrollView->updateCost(ExchangeCount);
    if (plusButton) plusButton->setBright(ExchangeCount != MaxCount);
    if (minusButton) minusButton->setBright(ExchangeCount != 1);
}

// The way for the plus and minus buttons to change the count. It does not check the range, so
// callers must pass a count between 1 and MaxCount.
void BlackMarketInfoWnd::setCount(int32_t count) {
    ExchangeCount = count;
    titleConfirm();
    if (scrollView) scrollView->updateCost(ExchangeCount);
    if (slider && MaxCount > 0) {
        // The reverse of the slider's sum, again rounded down: 3 of 7 gives 42 percent. The check
        // above keeps a ceiling of 0 out of the division.
        slider->setPercent(static_cast<int32_t>(static_cast<int64_t>(ExchangeCount) * kFullPercent / MaxCount));
    }
}

// Handles a touch in a fixed order: costs, close, confirm, plus, minus. It returns true in every
// case, even for a touch outside the window, so nothing behind it gets the touch from here.
bool BlackMarketInfoWnd::onClick(engine::Touch* touch) {
    clickEffect = false;
    if (!ui_ || !ui_is_clicked(ui_, touch)) return true;
    clickEffect = true;
    if (scrollView && scrollView->onClick(touch)) return true;
    if (onClicks(touch, {{"Button_close", "", [] { closeLayer(); }}})) return true;
    if (confirmButton && ui_button_is_clicked(confirmButton, touch)) {
        if (WindowMode == kSlider) {
            // The player can close the window while the question is open, so the callback looks
            // the window up again instead of holding a pointer to this one.
            WindowController::getInstance()->showConfirmWindow("A10005", tr("A60019", ExchangeCount), engine::call([] {
                                                                   if (auto* window = shownWindow()) window->exchange();
                                                               }),
                                                               {.okText = "B100033", .cancelText = "B100034"});
        } else {
            exchange();
        }
        return true;
    }
    if (WindowMode == kSlider && plusButton && ui_button_is_clicked(plusButton, touch)) {
        if (ExchangeCount < 1) {
            ExchangeCount = 1;
            if (slider) slider->setPercent(0);
        }
        int32_t count = ExchangeCount + 1;
        // Stops at the ceiling and dims plus there: with a MaxCount of 5, a step from 4 gives 5
        // and the next one stays at 5.
        if (count >= MaxCount) {
            count = MaxCount;
            plusButton->setBright(false);
        }
        if (minusButton) minusButton->setBright(true);
        setCount(count);
        return true;
    }
    if (WindowMode == kSlider && minusButton && ui_button_is_clicked(minusButton, touch)) {
        int32_t count = ExchangeCount - 1;
        // From 2 or less the step ends at 1, and minus is dimmed, so the count cannot reach 0
        // here.
        if (ExchangeCount <= 2) {
            count = 1;
            if (slider) slider->setPercent(0);
            minusButton->setBright(false);
        }
        if (plusButton) plusButton->setBright(true);
        setCount(count);
        return true;
    }
    clickEffect = false;
    return true;
}

// Looks the window up in the main scene and gives null when there is no scene or the window is
// gone; callers have to check.
BlackMarketInfoWnd* BlackMarketInfoWnd::shownWindow() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    return scene ? dynamic_cast<BlackMarketInfoWnd*>(scene->find(ScreenId::BlackMarketInfoWnd)) : nullptr;
}

void BlackMarketInfoWnd::exchange() {
    // A button that still waits for an answer sends nothing, so a double tap makes one request.
    if (!confirmButton || isBusy(confirmButton)) return;
    // The mark dims the button while it waits and gives it back on every end; the refresh that the answer brings
    // says whether another exchange may go.
    showBusy(confirmButton,
             BusyNotifications{.reply = note::kBlackMarketExchangeBack, .okRelay = note::kUiComposeSuccess});
    UserManager::getInstance()->doBlackMarketExchange(ExchangeId, ExchangeCount);
}

void BlackMarketInfoWnd::showflyicon(engine::Payload /*payload*/) {
    if (PopupLayer* popups = UIManager::getInstance()->getPopupLayer()) popups->flyIcons(getFlyWidgets(), "");
}
