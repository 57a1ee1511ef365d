/*
 * Shows the speed-up screen of one running job: a header with its progress, and a list of rows
 * that each use or buy an item or finish the job for free. The screen stores the job, waits for
 * its texture sheet and then hands the job to the list, which works out the item ids and fills a
 * row for each cell. A row sends its own request and announces it with kUiBoostStarted; the list
 * remembers that, so that rows filled later show the wait too. Outcome notifications free the rows
 * again. The screen checks the job's end against server time on each update and closes itself
 * through the main scene.
 */
#include "Classes/View/Item/Boost/BoostLayer.h"
#include "Classes/View/Guide/GuideButtons.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Quest/QuestData.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/IQueue.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Item/Boost/BoostItems.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ItemPurchase.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr char kBoostHeaderLayout[] = "new/speed_up_001_1";
constexpr char kBoostLoyaltyLayout[] = "new/lords_new_55_1";
constexpr char kBoostSheetTexture[] = "plist/item-citybuff-0.pvr.ccz";
constexpr char kBoostSheetPlist[] = "plist/item-citybuff-0.plist";
constexpr int32_t kBoostListZOrder = 400;
/// The room between the list and the resource bar that the header leaves above the list's own top border.
constexpr float kBoostListTopGap = 32;
constexpr float kBoostBottomBorder = 150;
/// The effect that limits how many speed-ups one tap may use.
constexpr int32_t kBoostBatchEffect = 26;
// As the batch effect's value, -1 leaves the count uncut, while 0 turns batches off once at least
// one item is needed.
constexpr int32_t kBoostNoLimit = -1;
constexpr int32_t kBoostCountDigits = 9;
/// Every panel that can hold the row's action button.
constexpr const char* kBoostActionPanels[] = {"Panel_10",   "Panel_11",    "Panel_12",
                                              "Panel_gold", "Panel_blue1", "Panel_blue"};

// Job end times are compared with this corrected clock, in milliseconds, rather than with the
// device's own time.
int64_t boostServerNow() { return client_timestamp() + GameUser::getInstance()->getTimeDiff(); }

int32_t boostHeld(int32_t itemId) {
    const auto item = GameUser::getInstance()->getItem(itemId);
    return item ? item->getCount() : 0;
}

// The free time is held in seconds; it is widened before the multiplication so that a long one
// cannot overflow 32 bits.
int64_t boostFreeWindowMs() { return static_cast<int64_t>(GameUser::getInstance()->getFreeTime()) * 1000; }

MainScene* boostScene() { return UIManager::getInstance()->getMainScene(); }

}  // namespace

// A row.

BoostTableViewWidget::~BoostTableViewWidget() = default;

bool BoostTableViewWidget::init() {
    if (!ItemBoostRowWidget::init()) return false;
    // A speed-up row buys and uses the item on its own job rather than as the plain boost row does.
    stopObserving(this, note::kUiBuyAndUseBoost);
    observe(this, note::kUiBuyAndUseBoost, &BoostTableViewWidget::onBuyAndUseBoost);
    observe(this, note::kUiUseItemOk, &BoostTableViewWidget::onBoostStop);
    // A refused use or purchase frees the rows too, rather than leaving them to the time-out.
    observe(this, note::kUiUseItemError, &BoostTableViewWidget::onBoostStop);
    observe(this, note::kUiBuyItemError, &BoostTableViewWidget::onBoostStop);
    scheduleUpdate();
    return true;
}

// Finds how many items finish the job, cut to the effect's limit and to what the player holds.
// With 3,700,000 ms left and 1,800 seconds per item, 3700 / 1800 rounds up to 3; a limit of 2
// makes it 2, and so does holding 2. With no time left the result is 0 or lower, which
// countAtPercent still turns into 1.
int32_t BoostTableViewWidget::maximumCount(int64_t remainingMs, int32_t secondsPerItem, int32_t owned,
                                           bool hasBatchEffect, int32_t batchEffectValue) {
    // An item that takes no time off has no count that finishes the job.
    if (secondsPerItem <= 0 || !hasBatchEffect) return kNoBatch;
    const int64_t seconds = remainingMs / 1000;
    // The division is done in double so that it can round up: whole-number division would give 2
    // for 3700 / 1800 and leave 100 seconds on the job.
    auto most = static_cast<int64_t>(std::ceil(static_cast<double>(seconds) / secondsPerItem));
    if (most > batchEffectValue) {
        if (batchEffectValue == 0) return kNoBatch;
        if (batchEffectValue != kBoostNoLimit) most = batchEffectValue;
    }
    if (most >= owned) most = owned;
    return static_cast<int32_t>(most);
}

// Spreads 0 to 100 percent over 1 to `most`, cutting fractions off. With a maximum of 5, 0 gives
// 1, 49 gives 2 (from 2.96), 50 gives 3 and 100 gives 5. The result is at least 1 even when `most`
// is 0.
int32_t BoostTableViewWidget::countAtPercent(int32_t most, int32_t percent) {
    auto count = static_cast<int32_t>(static_cast<double>(most - 1) * percent / 100 + 1);
    if (count > most) count = most;
    return std::max(count, 1);
}

// Places the slider for a typed count: 3 of 5 gives 2 * 100 / 4 = 50. A maximum of 1 is answered
// first because it would divide by zero. The percent is cut to a whole number, so it may not lead
// back to the same count: 2 of 4 gives 33, which countAtPercent reads as 1.
int32_t BoostTableViewWidget::percentOfCount(int32_t most, int32_t count) {
    return most == 1 ? 0 : static_cast<int32_t>(static_cast<int64_t>(count - 1) * 100 / (most - 1));
}

void BoostTableViewWidget::updateFreeCell(const std::shared_ptr<IQueue>& job, bool requestStarted,
                                          int32_t startedItemId) {
    queue = job;
    rowMode = kFreeRow;
    // Id 0 stands for the free row, here and in the kUiBoostStarted that its tap sends.
    itemId_ = 0;
    initItem();
    if (!ui_) return;
    fill({Fill::hidden("Label_32"), Fill::hidden("Panel_10"), Fill::hidden("Panel_11"), Fill::hidden("Panel_18"),
          Fill::hidden("Panel_19"), Fill::hidden("Label_4"), Fill::hidden("Panel_gold"), Fill::hidden("Panel_blue"),
          Fill::hidden("Panel_blue1"), Fill::hidden("Image_1"), Fill::shown("Panel_12"), Fill::shown("Image_2"),
          Fill::key("Label_6", "201810"), Fill::image("Image_5", "free_icon")});
    show_item_num_icon(ui_, "");
    actionButton_ = ui_get_child_widget(child("Panel_12"), "Button_9");
    if (actionButton_) {
        fill(child("Panel_12"), {Fill::key("Button_9", "B100007")});
        actionButton_->setBright(!requestStarted);
        // A request of another row makes this one wait as well, but the requesting sprite is asked
        // for only when the started id is 0, the free row's own.
        if (requestStarted) {
            startRequest();
            RequestingSprite::showOrHideRequestingSprite(actionButton_, startedItemId == 0);
        }
    }
    update(0);
}

void BoostTableViewWidget::update(float) {
    if (rowMode != kFreeRow || !ui_ || !actionButton_ || !queue) return;
    const int64_t window = boostFreeWindowMs();
    const int64_t now = boostServerNow();
    std::string text;
    // Before the free window opens, the text is given the moment it will open, which is the job's
    // end less the window. With 10 minutes left and a window of 5, that moment is 5 minutes away.
    // When the time left equals the window, the button already turns bright.
    if (now + window < queue->getEndTime()) {
        text = tr("201811", getTimestampDeviationString(queue->getEndTime() - window, true));
        actionButton_->setBright(false);
    } else {
        text = tr("201811", std::string());
        // A waiting button stays dark; without this check the next update would light it up in the
        // middle of a request.
        if (!isBusy(actionButton_)) actionButton_->setBright(true);
    }
    fill({Fill::text("Label_7", text + "\n" + tr("201812"))});
}

void BoostTableViewWidget::updateCell(int32_t itemId, const std::shared_ptr<IQueue>& job, UserManager::QueueType type,
                                      bool requestStarted, int32_t startedItemId) {
    rowMode = kItemRow;
    queue = job;
    queueType = type;
    ItemBoostRowWidget::updateCell(itemId, requestStarted, startedItemId);
    // Each fill starts again from one item, so a count chosen before a refill does not carry over
    // to the item now shown.
    chosenCount = 1;
    maximum = 0;
    const auto config = ItemConfig::getItemConfig(itemId);
    if (!ui_ || !config || !ItemDesc::getItemDesc(itemId)) return;
    fill({Fill::hidden("Label_6"), Fill::shown("Label_32")});
    const int32_t owned = boostHeld(itemId);
    int64_t remaining = queue ? queue->getEndTime() - boostServerNow() : 0;
    // The last stretch of a construction job can be finished for free, so items need to cover only
    // what comes before it: with 30 minutes left and a window of 5, the count is worked out for
    // 25.
    if (queueType == UserManager::kConstructionQueue) remaining -= boostFreeWindowMs();
    const auto effect = EffectDataManager::getInstance()->getEffectData(kBoostBatchEffect);
    maximum =
        maximumCount(remaining, config->getPara3(), owned, effect != nullptr, effect ? effect->getEffectValue() : 0);
    // The count controls need at least two held items, a queue other than a march and an effect
    // that allows batches. Elsewhere the panel is hidden, and onClick then uses a single item.
    const bool batch = owned >= 2 && queueType != UserManager::kMarchQueue && maximum != kNoBatch;
    fill({Fill::shown("Panel_hd", batch)});
    if (batch) prepareBatch();
    update(0);
}

void BoostTableViewWidget::prepareBatch() {
    countField = child<engine::TextField>("TextField_number");
    slider = child<engine::Slider>("Slider_1");
    engine::Widget* textPanel = child("Panel_text");
    // When one of the controls is missing, the slider pointer is cleared, which makes the slider,
    // drag and typing handlers return early.
    if (!VERIFY(countField && slider && textPanel)) {
        slider = nullptr;
        return;
    }
    countField->setPlaceholder("");
    countField->setAlignment(engine::TextAlign::Center);
    // The field only displays the count. Typing goes through the separate count box, which opens
    // when the text panel is tapped.
    countField->setTouchEnabled(false);
    countField->setEnabled(false);
    // This method runs at each batch fill, so the box is made once and kept; otherwise the panel
    // would gather a new one each time.
    if (!countBox) {
        countBox = createCountBox(this, kBoostCountDigits);
        textPanel->addChild(countBox);
    }
    slider->setPercent(0);
    slider->setTouchEnabled(true);
    slider->setSwallowTouches(true);
    slider->setEventCallback(
        [this](engine::Slider* sender, engine::Slider::EventType) { onSliderPercentChanged(sender->getPercent()); });
    showChosenCount();
}

void BoostTableViewWidget::showChosenCount() {
    if (countField) countField->setString(num_to_english_text(chosenCount));
}

void BoostTableViewWidget::onSliderPercentChanged(int32_t percent) {
    if (!countField || !slider) return;
    chosenCount = countAtPercent(maximum, percent);
    showChosenCount();
}

void BoostTableViewWidget::editBoxReturn(engine::EditBox* box) {
    if (!countField || !slider) return;
    const int32_t typed = static_cast<int32_t>(std::atoi(box->getText().c_str()));
    box->setText("");
    // Text that does not start with a number reads as 0 and becomes 1, and a count above the
    // maximum falls to it. The inner max keeps the upper bound at 1 or more, as std::clamp needs
    // bounds in order.
    chosenCount = std::clamp(typed, 1, std::max(maximum, 1));
    showChosenCount();
    slider->setPercent(percentOfCount(maximum, chosenCount));
}

void BoostTableViewWidget::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // A width of zero is turned away here because the position is divided by it below. On a slider
    // 240 wide, a touch at 60 gives 25 percent, and touches beyond either end are held to 0 or
    // 100.
    if (!slider || !touch || slider->getContentSize().width <= 0) return;
    const float x = slider->convertTouchToNodeSpace(touch).x;
    slider->setPercent(std::clamp(static_cast<int32_t>(x / slider->getContentSize().width * 100), 0, 100));
    onSliderPercentChanged(slider->getPercent());
}

// Returns true when the row takes the touch, which ends the list's search through its rows. The
// count controls are checked before the action button, and a tap elsewhere on the row returns
// false.
bool BoostTableViewWidget::onClick(engine::Touch* touch) {
    if (!ui_ || !ui_is_clicked(ui_, touch)) return false;
    // A waiting row swallows the tap, so a second request cannot start from it before the first
    // one's outcome.
    if (actionButton_ && isBusy(actionButton_)) return true;
    if (ui_is_visible(ui_, "Panel_hd") && ui_child_is_clicked(ui_, "Panel_text", touch)) {
        if (countField && countBox) {
            // The field is emptied while the box holds the number, so that the two do not show
            // over each other; editBoxReturn writes the count back.
            countField->setString("");
            countBox->setText(std::to_string(chosenCount));
            countBox->openKeyboard();
        }
        return true;
    }
    if (ui_is_visible(ui_, "Panel_hd") && ui_child_is_clicked(ui_, "Panel_hd", touch)) return true;
    // The list's touchesMoved calls this method with `probing` set to learn whether a drag belongs
    // to the row. Such a call stops here, so dragging across the action button sends nothing.
    if (probing || !actionButton_ || !ui_button_is_clicked(actionButton_, touch)) return false;
    if (rowMode == kFreeRow) {
        if (!queue) return true;
        logClick("freeBtn_click");
        startRequest();
        BuildingManager::getInstance()->doFree(queue->getId());
        notify(note::kUiBoostStarted, ValueMap{{"id", 0}});
        return true;
    }
    const auto desc = ItemDesc::getItemDesc(itemId_);
    const auto config = ItemConfig::getItemConfig(itemId_);
    if (!desc || !config || !queue) return true;
    // With none held there is nothing to use, so the tap turns into a purchase and the chosen
    // count plays no part.
    if (boostHeld(itemId_) < 1) {
        // A gift-pack item opens its pack at once, and says so as the pack's opening after a purchase check does.
        if (state_ == game::ui::ItemRowAction::GiftPack) logClick("GiftPanel_open", std::to_string(itemId_));
        buy(config);
        return true;
    }
    const int32_t id = itemId_;
    const int32_t queueId = queue->getId();
    const UserManager::QueueType type = queueType;
    const std::string uid = queue->getUID();
    // Several items are used only after a confirmation; a single one is sent at once.
    if (chosenCount >= 2 && ui_is_visible(ui_, "Panel_hd")) {
        // The answer may come after the list has refilled or dropped this row: it holds what it sends.
        const int32_t count = chosenCount;
        const engine::Weak<BoostTableViewWidget> self(this);
        WindowController::getInstance()->showConfirmWindow("A10005",
                                                           tr("A20005", std::to_string(count), tr(desc->getName())),
                                                           engine::call([self, id, count, queueId, type, uid] {
                                                               useItems(self.get(), id, count, queueId, type, uid);
                                                           }));
        return true;
    }
    useItems(this, id, 1, queueId, type, uid);
    return true;
}

// Static, with the job's data passed in, because a confirmed batch may outlive its row. A null row
// skips the click log and the busy mark, but the request still goes out and the list still hears
// that it started.
void BoostTableViewWidget::useItems(BoostTableViewWidget* row, int32_t itemId, int32_t count, int32_t queueId,
                                    UserManager::QueueType type, const std::string& uid) {
    if (row) {
        row->logClick("useItemBtn_click", {std::to_string(itemId), std::to_string(count)});
        row->startRequest();
    }
    UserManager::getInstance()->doUseBoostItem(queueId, type, itemId, count, uid);
    notify(note::kUiBoostStarted, ValueMap{{"id", itemId}});
}

void BoostTableViewWidget::onBuyAndUseBoost(engine::Payload payload) {
    // Several rows can hear this notification; the one whose item id matches acts on it. The mode
    // check keeps out the free row, whose id is 0.
    if (try_get_int_value(paramsOf(payload), "id") != itemId_ || rowMode != kItemRow || !queue) return;
    if (!ItemConfig::getItemConfig(itemId_)) return;
    const UserDataManager* store = UserDataManager::getInstance();
    const std::string id = std::to_string(itemId_);
    if (store->isOnSaleItem(itemId_) || store->isAllianceSaleItem(itemId_)) {
        // Bought with gold or with loyalty, the purchase waits for its answer, and the list with it.
        logClick("buyAnduseItemBtn_click", {store->isOnSaleItem(itemId_) ? "onSaleItem" : "AllianceSaleItem", id, "1"});
        startRequest();
        UserManager::getInstance()->doBuyAndUseBoostItem(queue->getId(), queueType, itemId_, 1, queue->getUID());
        notify(note::kUiBoostStarted, ValueMap{{"id", itemId_}});
    } else {
        // An item that neither store sells opens its gift pack. No request is sent here, so
        // neither the row nor the list starts to wait.
        logClick("GiftPanel_open", id);
        ItemController::getInstance()->openGiftPanel(itemId_);
    }
}

// The payload is not read: the outcome of a use, or a refused purchase, ends the wait of each row
// that hears it, whichever item it was about.
void BoostTableViewWidget::onBoostStop(engine::Payload) { stopRequest(); }

// The list.

BoostTableViewLayer::~BoostTableViewLayer() = default;

bool BoostTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    topBorder = getUIResourceMenuHeight() + kHeaderHeight;
    bottomBorder = kBoostBottomBorder;
    cellWidth = width;
    cellHeight = getLordNew05Height();
    // The loyalty line sits directly below the header, so the top border must be set before its
    // position is worked out. It stays hidden until refreshTableView finds an item that needs it.
    addPoolWidget(this, &poolWidgets_, loyaltyPanel, kBoostLoyaltyLayout, {0, height - topBorder - kLoyaltyHeight});
    game::ui::fillLoyaltyLine(loyaltyPanel);
    if (loyaltyPanel) loyaltyPanel->setVisible(false);
    initTableView();
    observe(this, note::kUiBoostStarted, &BoostTableViewLayer::onBoostStarted);
    return true;
}

void BoostTableViewLayer::updateTableView(const std::shared_ptr<IQueue>& job, UserManager::QueueType type) {
    queue = job;
    queueType = type;
    itemIds = boost_layer_get_shown_items(type);
    // Only construction jobs get the free row, and it goes in front of the items whatever their
    // order.
    if (type == UserManager::kConstructionQueue) itemIds.insert(itemIds.begin(), kFreeRowId);
    // The started id goes back to -1 rather than 0, since 0 would name the free row as the one
    // that is waiting.
    startedItemId = -1;
    requestStarted = false;
    refreshTableView();
}

void BoostTableViewLayer::refreshTableView() {
    const UserDataManager* store = UserDataManager::getInstance();
    // The loyalty line appears when at least one listed item is not held and is sold in the
    // alliance store but not in the item store. An item on sale in both does not call for it.
    const bool loyaltyOffered = std::ranges::any_of(itemIds, [store](int32_t id) {
        return !store->isOnSaleItem(id) && store->isAllianceSaleItem(id) && boostHeld(id) < 1;
    });
    if (loyaltyOffered) {
        showAlliance();
    } else {
        hideAlliance();
    }
    setTopBorder(
        static_cast<int32_t>(getUIResourceMenuHeight() + kHeaderHeight + (loyaltyOffered ? kLoyaltyHeight : 0)));
    // The total takes in both borders and one cell height per id, so it is worked out after the
    // loyalty line has settled the top border.
    actualHeight = topBorder + bottomBorder + cellHeight * static_cast<float>(itemIds.size());
    resetTableViewAndHoldPosition();
}

void BoostTableViewLayer::showAlliance() {
    if (!loyaltyPanel) return;
    loyaltyPanel->setVisible(true);
    game::ui::fillLoyaltyLine(loyaltyPanel);
}

void BoostTableViewLayer::hideAlliance() {
    if (loyaltyPanel) loyaltyPanel->setVisible(false);
}

// Keeps the start of a request for rows that are filled later, for example by scrolling, as the
// row that sent it marks only itself. An empty payload is ignored, and updateTableView clears the
// mark.
void BoostTableViewLayer::onBoostStarted(engine::Payload payload) {
    const ValueMap& started = paramsOf(payload);
    if (started.empty()) return;
    requestStarted = true;
    startedItemId = try_get_int_value(started, "id");
}

int32_t BoostTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(itemIds.size());
}

engine::Size BoostTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t) { return {cellWidth, cellHeight}; }

engine::Widget* BoostTableViewLayer::createItem(int32_t) {
    BoostTableViewWidget* row = BoostTableViewWidget::create();
    return row;
}

engine::TableViewCell* BoostTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<BoostTableViewWidget>(table, index, itemIds, &cell);
    // Without a row there is nothing to fill, and the cell is returned as prepareRow left it,
    // which may be null.
    if (!row) return cell;
    const int32_t id = itemIds[static_cast<size_t>(index)];
    if (id == kFreeRowId) {
        row->updateFreeCell(queue, requestStarted, startedItemId);
    } else {
        row->updateCell(id, queue, queueType, requestStarted, startedItemId);
    }
    if (cell) cell->setDataIndex(index);
    return cell;
}

std::vector<BoostTableViewWidget*> BoostTableViewLayer::shownRows() const {
    std::vector<BoostTableViewWidget*> rows;
    for (const auto& [index, content] : itemWidgets) {
        if (auto* row = dynamic_cast<BoostTableViewWidget*>(content); row && row->isVisible()) rows.push_back(row);
    }
    return rows;
}

// A tap during a scroll is not passed to the rows. Otherwise they are asked in turn until one
// takes it.
bool BoostTableViewLayer::onClick(engine::Touch* touch) {
    if (isMoving()) return false;
    return std::ranges::any_of(shownRows(), [touch](BoostTableViewWidget* row) { return row->onClick(touch); });
}

bool BoostTableViewLayer::touchesMoved(const engine::Touches& touches, engine::Event* event) {
    if (touches.empty() || isMoving()) return TableViewLayer::touchesMoved(touches, event);
    engine::Touch* touch = touches.front();
    if (game::ui::clickLoyaltyLine(loyaltyPanel, touch)) return true;
    for (BoostTableViewWidget* row : shownRows()) {
        // The flag is set just around the call, so that a later real tap on the row reaches its
        // action button again.
        row->probing = true;
        const bool own = row->onClick(touch);
        row->probing = false;
        if (own) {
            row->onTouchMoved(touch, event);
            return true;
        }
    }
    return TableViewLayer::touchesMoved(touches, event);
}

// Reads the guide's target from its area parts: the second must contain "click_button_use" and the
// third is the item id. Parts such as "x", "click_button_use" and "123" lead to the action button
// of item 123. The result is null when no visible item row has that id.
engine::Widget* BoostTableViewLayer::getUIButton(int32_t* found) {
    const std::vector<std::string> parts = uiLimitedGuideArea();
    if (parts.size() < 3 || parts[1].find("click_button_use") == std::string::npos) return nullptr;
    const int32_t wanted = std::atoi(parts[2].c_str());
    for (BoostTableViewWidget* row : shownRows()) {
        if (row->getItemId() != wanted || row->getRowMode() != BoostTableViewWidget::kItemRow) continue;
        if (found) *found = 1;
        return row->getActionButton();
    }
    return nullptr;
}

bool BoostTableViewLayer::onGuideClick(engine::Touch* touch) {
    const NewTutorialConfig::Ptr step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    int32_t found = 0;
    // While the tutorial limits touches to an area and the wanted button is on show, the click is
    // reported as taken; other cases go to the base list.
    if (step && step->isUILimit() && getStringVectorFromRegex(step->getArea()).size() >= 2 && getUIButton(&found)) {
        return true;
    }
    return TableViewLayer::onGuideClick(touch);
}

// The screen.

BoostLayer::~BoostLayer() = default;

bool BoostLayer::init() {
    setContentSize(visibleSize_);
    observe(this, note::kUiItemListUpdated, &BoostLayer::onItemListUpdated);
    observe(this, note::kUiPushItemList, &BoostLayer::onItemListPushed);
    observe(this, note::kUiTickTaskCompleted, &BoostLayer::onQueueCompleted);
    addUIMenu("");
    game::ui::addPanelFrame(this, background, visibleSize_);
    addPoolWidget(this, &poolWidgets_, header, kBoostHeaderLayout,
                  {0, visibleSize_.height - getUIResourceMenuHeight() - BoostTableViewLayer::kHeaderHeight});
    if (header) header->setVisible(false);
    // Marks the sheet as loading, so an updateBoostLayer call made meanwhile stores the job and
    // fills nothing until the load ends.
    tryLoadingPlist();
    scheduleUpdate();
    return true;
}

void BoostLayer::updateBoostLayer(const std::shared_ptr<IQueue>& job, UserManager::QueueType type,
                                  const std::string& titleKey, bool keep) {
    queue = job;
    queueType = type;
    setUIMenu(titleKey);
    keepOpen = keep;
    doUpdateBoostLayer();
}

void BoostLayer::doUpdateBoostLayer() {
    if (sheetLoading) return;
    // A timed quest's end is read again from the quest data before it is checked. Daily, VIP and
    // alliance quests are searched in that order, and if none has the id the job keeps the end it
    // came with.
    if (queue && queueType == UserManager::kQuestQueue) {
        const QuestDataManager* quests = QuestDataManager::getInstance();
        auto quest = quests->getDailyQuest(queue->getId());
        if (!quest) quest = quests->getVIPQuest(queue->getId());
        if (!quest) quest = quests->getAllianceQuest(queue->getId());
        if (quest) queue->setEndTime(quest->getEndTime());
    }
    // A missing or finished job closes the screen before a list is made. One that ends at this
    // very millisecond still counts as running.
    if (!queue || queue->getEndTime() < boostServerNow()) {
        close();
        return;
    }
    if (header) header->setVisible(true);
    initTableView();
    if (list) list->updateTableView(queue, queueType);
}

void BoostLayer::initTableView() {
    // Each refresh comes through here, but the list is made once and then refilled, which lets it
    // hold its scroll position.
    if (list) return;
    list = BoostTableViewLayer::create();
    if (!VERIFY(list)) return;
    list->setAnchorPoint(engine::anchors::kBottomLeft);
    list->setPosition({0, 0});
    list->setContentSize({visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight() - kBoostListTopGap});
    game::ui::hangInChain(this, list, kBoostListZOrder);
    list->onShow();
}

void BoostLayer::update(float) {
    if (!queue) return;
    // `keepOpen` lets the screen stay after the job's end during these updates.
    if (queue->getEndTime() < boostServerNow() && !keepOpen) {
        close();
        return;
    }
    if (!header) return;
    const char* filled = "ProgressBar_1";
    if (const auto building = BuildingDataManager::getInstance()->getBuildingQueue(queue->getId())) {
        // Being open to help comes first: a building that can be both helped and finished for free
        // shows the yellow bar, not the purple one. A job without a building queue keeps the
        // standard bar.
        if (building->canHelp()) {
            filled = "ProgressBar_yellow";
        } else if (building->canFree()) {
            filled = "ProgressBar_purple";
        }
    }
    // As a string_view the name is compared by its text; comparing the plain pointers would depend
    // on equal literals sharing an address.
    const std::string_view shown = filled;
    fill(header, {Fill::shown("ProgressBar_1", shown == "ProgressBar_1"),
                  Fill::shown("ProgressBar_yellow", shown == "ProgressBar_yellow"),
                  Fill::shown("ProgressBar_purple", shown == "ProgressBar_purple"),
                  Fill::percent(filled, queue->getCompletePercent()),
                  Fill::text("Label_4", tr(getTimestampDeviationString(queue->getEndTime(), true)))});
}

// Only the end of the screen's own timed quest closes it: the completion of another quest, or of a job of another
// kind, leaves the speed-up where it is.
void BoostLayer::onQueueCompleted(engine::Payload) {
    if (!queue || queueType != UserManager::kQuestQueue) return;
    const QuestDataManager* quests = QuestDataManager::getInstance();
    auto quest = quests->getDailyQuest(queue->getId());
    if (!quest) quest = quests->getVIPQuest(queue->getId());
    if (!quest) quest = quests->getAllianceQuest(queue->getId());
    // A quest that is gone, is not running or has passed its end closes the screen; one still
    // running keeps it open.
    if (!quest || quest->getStatus() != IQueue::kRunning || quest->getEndTime() < boostServerNow()) close();
}

void BoostLayer::tryLoadingPlist() {
    if (sheetLoader) return;
    // The flag is set before the loader is created, because the loader's callback is what clears
    // it.
    sheetLoading = true;
    sheetLoader = std::make_shared<AsyncImageLoader>(
        kBoostSheetTexture, kBoostSheetPlist, [this](engine::Texture* texture) { loadingResourceFinished(texture); });
}

// The texture is not looked at: once the loader reports back, the stored job is shown.
void BoostLayer::loadingResourceFinished(engine::Texture*) {
    sheetLoading = false;
    doUpdateBoostLayer();
}

void BoostLayer::close() {
    // The main scene does the closing; without one, nothing happens.
    if (MainScene* scene = boostScene()) scene->closeBoostLayer();
}
