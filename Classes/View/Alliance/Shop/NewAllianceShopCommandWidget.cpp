/*
 * Draws the alliance shop's command bar for one item and the lists of the members who starred it,
 * in the bar or in a window of their own. The bar keeps an item, a mode and a count; updateCommand
 * hides the parts that depend on the mode and then shows and fills those of the current one. The
 * slider and the text field both change the same count, which is held within what the loyalty, the
 * glory or the stock allows, and the price shown follows it. A tap goes through onClick, which
 * hands the item and the count to a callback; nothing is bought, starred or stocked here.
 */
#include "Classes/View/Alliance/Shop/NewAllianceShopCommandWidget.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceInventory.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Alliance/AllianceStatistics.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIPoolManager.h"
#include "Classes/View/Widget/TableViewLayer.h"

namespace {

// One button serves all three modes: it buys, stars or stocks depending on the bar's mode.
constexpr char kShopBarCommandButton[] = "Button_5";
constexpr char kShopBarMembersButton[] = "Button_6";
// A text key, not finished text, so the row that shows it must look it up.
constexpr char kShopBarNoStars[] = "135142";
constexpr char kShopBarMembersRow[] = "new/league_main_01_shop14_1";
constexpr char kShopWindowMembersRow[] = "new/league_main_01_shop15_1";
/// The heights of the bar's body, by what it shows.
constexpr float kShopBarUnlimitedHeight = 180;
constexpr float kShopBarLimitedHeight = 200;
constexpr float kShopBarStarHeight = 320;
constexpr float kShopBarStockHeight = 250;

// Empty when there is no favourite record for the item. Callers test for that and treat it as an
// item nobody has starred.
std::shared_ptr<FavoriteAllianceItem> shopFavouriteOf(int32_t itemId) {
    return AllianceDataManager::getInstance()->getFavoriteItem(itemId);
}

// Changes only the height and keeps the width the layout gave. A missing body is passed over.
void setShopBarBodyHeight(engine::Widget* body, float height) {
    if (body) body->setContentSize({body->getContentSize().width, height});
}

}  // namespace

// The starring members

bool NewAllianceShopStaredMembersWidget::init() {
    if (!engine::Widget::init()) return false;
    setAnchorPoint({0, 0});
    return true;
}

// Rebuilds the list for an item. The container and the members are set before the table is made,
// because the table's size, cell and count callbacks read them.
void NewAllianceShopStaredMembersWidget::updateStaredMembers(int32_t itemId, Container shownIn) {
    container = shownIn;
    members.clear();
    if (const auto favourite = shopFavouriteOf(itemId)) {
        int32_t index = 0;
        for (const std::string& name : favourite->getSubscribeNicknames()) members.push_back({index++, name});
    }
    // A list without stars still gets one row, marked by index -1, whose name is a text key.
    // tableCellAtIndex tells it from a real member by that index.
    if (members.empty()) members.push_back({-1, kShopBarNoStars});
    // Rows are 32 high, so the bar shows a little over three at once (110 / 32) and the window
    // about four (130 / 32); the rest is reached by scrolling.
    const engine::Size size = container == kCommandBar ? engine::Size{590, 110} : engine::Size{520, 130};
    // The size depends on the container, so the table is made anew each time; the old one has to
    // leave the parent first or both would be drawn.
    if (tableView) tableView->removeFromParent();
    tableView = game::ui::topDownTable(this, size);
    if (!VERIFY(tableView)) return;
    tableView->setPosition({0, 0});
    tableView->setDelegate(this);
    addChild(tableView);
    tableView->reloadData();
    setContentSize(size);
}

engine::Size NewAllianceShopStaredMembersWidget::tableCellSizeForIndex(engine::TableView*, int32_t) {
    return container == kCommandBar ? engine::Size{600, 32} : engine::Size{520, 32};
}

int32_t NewAllianceShopStaredMembersWidget::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(members.size());
}

engine::TableViewCell* NewAllianceShopStaredMembersWidget::tableCellAtIndex(engine::TableView* table, int32_t index) {
    const char* layout = container == kCommandBar ? kShopBarMembersRow : kShopWindowMembersRow;
    engine::Widget* row = nullptr;
    engine::TableViewCell* cell = game::ui::tableRowCell(
        table, index, [layout]() -> engine::Widget* { return UIPoolManager::getInstance()->getWidget(layout); }, &row);
    // The row pointer stays null if no row could be had, and the index is checked against the
    // current members before it is used.
    if (!row || index < 0 || static_cast<size_t>(index) >= members.size()) return cell;
    const Member& member = members[static_cast<size_t>(index)];
    const bool empty = member.index == -1;
    // Both labels are set either way, so a row that served another entry before cannot keep the
    // wrong one visible.
    game::ui::fill(row, {Fill::shown("Label_38", empty), Fill::shown("Label_37", !empty)});
    if (empty) {
        game::ui::fill(row, {Fill::key("Label_38", member.name)});
    } else {
        // A nickname is shown as it is; only the placeholder goes through the text table.
        game::ui::fill(row, {Fill::text("Label_37", member.name)});
    }
    if (container == kWindow) game::ui::fill(row, {Fill::shown("Image_13", !empty)});
    return cell;
}

// The starring members' window

bool NewAllianceShopStaredMembersWindowWidget::init() {
    if (!engine::Widget::init()) return false;
    addPoolWidget(this, &poolWidgets_, ui_, kLayout);
    if (!VERIFY(ui_)) return false;
    setAnchorPoint({0, 0});
    setContentSize(ui_->getContentSize());
    // The layout holds several panels, of which this window uses just the sixth; the others are
    // hidden once here and not touched again.
    fill({Fill::hidden("Panel_t1"), Fill::hidden("Panel_t2"), Fill::hidden("Panel_t3"), Fill::hidden("Panel_t4"),
          Fill::hidden("Panel_t5"), Fill::shown("Panel_t6")});
    membersList = NewAllianceShopStaredMembersWidget::create();
    if (engine::Widget* holder = child("Image_104"); holder && membersList) holder->addChild(membersList);
    return true;
}

// Without a description for the item it returns early, and the window keeps what it showed before.
void NewAllianceShopStaredMembersWindowWidget::updateStaredMembers(int32_t itemId) {
    const auto desc = ItemDesc::getItemDesc(itemId);
    if (!desc) return;
    fill({Fill::key("Label_3", "135140")});
    engine::Widget* panel = child("Panel_t6");
    if (!VERIFY(panel)) return;
    fill(panel, {Fill::key("Label_22", "135141"), Fill::image("Image_502", desc->getIconBg()),
                 Fill::text("Label_32", desc->getName())});
    show_item_num_icon(panel, desc->getIconNum());
    game::ui::setMultiLineText(panel, "Label_42", desc->getDescription());
    if (membersList) membersList->updateStaredMembers(itemId, NewAllianceShopStaredMembersWidget::kWindow);
}

// True for a touch outside the window's layout or on its Button_4; a touch anywhere else inside
// keeps the window open.
bool NewAllianceShopStaredMembersWindowWidget::isCanBeClosed(engine::Touch* touch) {
    return !ui_is_clicked(ui_, touch) || clicked("Button_4", touch);
}

// The bar

bool NewAllianceShopCommandWidget::init() {
    if (!engine::Widget::init()) return false;
    addPoolWidget(this, &poolWidgets_, ui_, kLayout);
    if (!VERIFY(ui_)) return false;
    ui_->setEnabled(true);
    ui_->setTouchEnabled(true);
    // The field and the slider may be missing from the layout, so every later use of either tests
    // the pointer.
    countField = child<engine::TextField>("TextField_16");
    if (countField) {
        countField->setEventCallback(
            [this](engine::TextField* field, engine::TextField::EventType type) { onTextFieldEvent(field, type); });
    }
    countSlider = child<engine::Slider>("Slider_15");
    game::ui::onSliderMoved(countSlider, [this](engine::Slider* slider) { onSliderMoved(slider); });
    // The season shop's own line under the item is not the alliance's.
    fill({Fill::hidden("Label_text1")});
    setAnchorPoint({0, 0});
    setContentSize(ui_->getContentSize());
    return true;
}

// A tap on the enabled count field replaces its text with 0, so typing does not continue the old
// number. Returning true claims the touch whether or not it hit the field.
bool NewAllianceShopCommandWidget::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (countField && countField->isEnabled() && ui_is_clicked(countField, touch)) countField->setString("0");
    return true;
}

// The item and the mode are stored first, since the description, the prices and the limits are all
// worked out from them.
void NewAllianceShopCommandWidget::updateCommand(int32_t shownItem, AllianceShopMode shownMode) {
    itemId = shownItem;
    mode = shownMode;
    updateItemDescription();
    updateCommand();
}

// Also redraws the bar for the same item, for instance after its data changed. In the buying and
// stocking modes this sets the count back to 1, or to 0 if nothing can be had.
void NewAllianceShopCommandWidget::updateCommand() {
    initCommandWidget();
    switch (mode) {
        case AllianceShopMode::kBuy: updateBuyCommand(); break;
        case AllianceShopMode::kFavourite: updateStarCommand(); break;
        case AllianceShopMode::kStock: updateStockCommand(); break;
    }
}

void NewAllianceShopCommandWidget::updateItemDescription() {
    const auto desc = ItemDesc::getItemDesc(itemId);
    if (!desc) return;
    fill({Fill::image("Image_25", desc->getIconBg())});
    show_item_num_icon(ui_, desc->getIconNum());
    LanguageDownloaderNode::setText(ui_, "Label_6", std::as_const(*desc).getName());
    LanguageDownloaderNode::setText(ui_, "Label_8", desc->getDescription(), "", true);
}

// Has to run before a mode's own update, which only shows what it needs; otherwise panels of the
// previous mode would stay visible.
void NewAllianceShopCommandWidget::initCommandWidget() {
    fill({Fill::hidden("Panel_10"), Fill::hidden("Panel_button1"), Fill::hidden("Panel_001"), Fill::hidden("Panel_002"),
          Fill::hidden("Panel_button2"), Fill::hidden("Panel_text1"), Fill::hidden("Label_7"), Fill::hidden("Label_9"),
          Fill::hidden("Label_10"), Fill::hidden("Panel_35")});
}

// With 1000 loyalty, a price of 300 and 2 in stock, 2 can be bought: the button is bright, the
// count starts at 1 and the slider stands at 0.
void NewAllianceShopCommandWidget::updateBuyCommand() {
    const int32_t stock = getInventoryItemCount();
    // getInventoryItemCount answers kNoItem for an item with no stock limit; such an item gets no
    // stock line and a lower body.
    const bool limited = stock != kNoItem;
    fill({Fill::shown("Panel_button1"), Fill::shown("Panel_001"), Fill::shown("Panel_10"),
          Fill::shown("Panel_text1", limited), Fill::key("Label_17", "B100189")});
    fill(child("Panel_001"), {Fill::image("Image_19", "loyalty_icon")});
    if (limited) fill({Fill::text("Label_7", tr("135136", toThousandSeparatorString(stock)))});
    setShopBarBodyHeight(child("Panel_1"), limited ? kShopBarLimitedHeight : kShopBarUnlimitedHeight);
    updateCommandStatus(getAffordableItemCount() > 0);
    updateSelectedItemCount(1);
}

void NewAllianceShopCommandWidget::updateStarCommand() {
    const bool starred = hasStaredItem();
    fill({Fill::shown("Panel_button1"), Fill::shown("Panel_002"), Fill::shown("Panel_text1"), Fill::shown("Panel_35"),
          Fill::text("Label_7", tr("135136", toThousandSeparatorString(getInventoryItemCount()))),
          Fill::text("Label_9", tr("135143", toThousandSeparatorString(staringMembers()))),
          Fill::key("Label_10", "135144"), Fill::shown("Image_23", !starred), Fill::shown("Image_24", starred)});
    setShopBarBodyHeight(child("Panel_1"), kShopBarStarHeight);
    // The list is made on the first use of this mode and kept as a child of Panel_35; later items
    // only refill it.
    if (!membersList) {
        membersList = NewAllianceShopStaredMembersWidget::create();
        if (engine::Widget* holder = child("Panel_35"); holder && membersList) holder->addChild(membersList);
    }
    if (membersList) membersList->updateStaredMembers(itemId, NewAllianceShopStaredMembersWidget::kCommandBar);
}

// The limit here is what the alliance's points can pay for. The number already in stock is shown
// but does not cap the count.
void NewAllianceShopCommandWidget::updateStockCommand() {
    fill({Fill::shown("Panel_button1"), Fill::shown("Panel_001"), Fill::shown("Panel_button2"),
          Fill::shown("Panel_text1"), Fill::shown("Panel_10"), Fill::key("Label_17", "B100189"),
          Fill::text("Label_35", toThousandSeparatorString(staringMembers())),
          Fill::text("Label_10", tr("135136", toThousandSeparatorString(getInventoryItemCount())))});
    fill(child("Panel_001"), {Fill::image("Image_19", "glory_icon")});
    setShopBarBodyHeight(child("Panel_1"), kShopBarStockHeight);
    updateCommandStatus(getAffordableStockItemCount() > 0);
    updateSelectedItemCount(1);
}

int32_t NewAllianceShopCommandWidget::staringMembers() const {
    const auto favourite = shopFavouriteOf(itemId);
    return favourite ? static_cast<int32_t>(favourite->getSubscribeNicknames().size()) : 0;
}

// The player is recognised by user name among the starring nicknames, the same list that
// staringMembers counts.
bool NewAllianceShopCommandWidget::hasStaredItem() const {
    const auto favourite = shopFavouriteOf(itemId);
    if (!favourite) return false;
    const std::string me = GameUser::getInstance()->getUserName();
    return std::ranges::find(favourite->getSubscribeNicknames(), me) != favourite->getSubscribeNicknames().end();
}

// How many items a budget pays for, rounded down: 1000 at a price of 300 gives 3. A missing
// configuration or a price of zero or less gives 0, which also keeps the division valid.
int32_t NewAllianceShopCommandWidget::affordableFor(int64_t budget) const {
    const auto config = ItemConfig::getItemConfig(itemId);
    if (!config || config->getPriceAlliance() <= 0) return 0;
    const double most = std::trunc(static_cast<double>(budget) / config->getPriceAlliance());
    // The limits are applied while the value is still a double, so a huge quotient cannot overflow
    // the 32-bit count and a negative budget gives 0.
    return static_cast<int32_t>(std::clamp(most, 0.0, static_cast<double>(kNoItem)));
}

int32_t NewAllianceShopCommandWidget::getInventoryItemCount() const {
    const auto config = ItemConfig::getItemConfig(itemId);
    if (!config) return 0;
    // An alliance number of 0 in the configuration means unlimited, reported as kNoItem. For a
    // limited item, a missing inventory record counts as none in stock.
    if (config->getNumAlliance() == 0) return kNoItem;
    const auto stock = AllianceDataManager::getInstance()->getInventoryByItemId(itemId);
    return stock ? stock->getItemNums() : 0;
}

int32_t NewAllianceShopCommandWidget::getAffordableItemCount() const {
    const auto member = AllianceDataManager::getInstance()->getMemberInfo();
    // For unlimited stock the minimum leaves the affordable number as it is, because affordableFor
    // never exceeds kNoItem. Without a member record the budget is 0.
    return std::min(affordableFor(member ? member->getContribution() : 0), getInventoryItemCount());
}

// Without the alliance's record there are no points to stock with.
int32_t NewAllianceShopCommandWidget::getAffordableStockItemCount() const {
    const auto alliance = AllianceDataManager::getInstance()->getAllianceData();
    return affordableFor(alliance ? alliance->getLoyaltyPoints() : 0);
}

// The lower end is 1 as soon as one item can be had, else both ends are 0. The favourite mode has
// no count and also gets 0 and 0.
std::pair<int32_t, int32_t> NewAllianceShopCommandWidget::getItemCountRange() const {
    int32_t upper = 0;
    if (mode == AllianceShopMode::kBuy) upper = getAffordableItemCount();
    if (mode == AllianceShopMode::kStock) upper = getAffordableStockItemCount();
    return {upper > 0 ? 1 : 0, upper};
}

// The caller passes the percent because the two ways of choosing a count use different scales: of
// 5 items, 3 puts the slider at 50 from updateSelectedItemCount and at 60 from the text field.
void NewAllianceShopCommandWidget::showCount(int32_t percent) {
    if (countField) {
        const std::string shown = toThousandSeparatorString(count);
        // Text that already matches is not written again; a typed number above the limit differs
        // from the count and is replaced.
        if (countField->getString() != shown) countField->setString(shown);
    }
    if (countSlider) countSlider->setPercent(percent);
    updateConsume();
}

void NewAllianceShopCommandWidget::updateSelectedItemCount(int32_t wanted) {
    const auto [lower, upper] = getItemCountRange();
    count = std::clamp(wanted, lower, upper);
    // The share is measured from the lower end: 3 in a range of 1 to 5 is 2 / 4, so 50 percent.
    // When both ends are equal the share is 0, which avoids dividing by zero.
    const double share = upper > lower ? static_cast<double>(count - lower) / (upper - lower) : 0;
    showCount(static_cast<int32_t>(share * 100));
}

void NewAllianceShopCommandWidget::updateConsume() {
    const auto config = ItemConfig::getItemConfig(itemId);
    if (!config) return;
    const double cost = count < 1 ? 0 : std::trunc(config->getPriceAlliance() * count);
    fill({Fill::text("Label_20", toThousandSeparatorString(static_cast<long long>(cost)))});
}

// The button is only darkened, and onClick ignores it while dark; the field and the slider are
// really disabled.
void NewAllianceShopCommandWidget::updateCommandStatus(bool enabled) {
    fill({Fill::bright(kShopBarCommandButton, enabled)});
    for (engine::Widget* control :
         {static_cast<engine::Widget*>(countField), static_cast<engine::Widget*>(countSlider)}) {
        if (!control) continue;
        control->setEnabled(enabled);
        control->setTouchEnabled(enabled);
    }
}

void NewAllianceShopCommandWidget::onSliderMoved(engine::Slider* slider) {
    const auto [lower, upper] = getItemCountRange();
    // The position is rounded down to a whole item: 60 percent of a range of 1 to 5 gives 1 + 2 =
    // 3. updateSelectedItemCount then moves the slider to 50, the place of that count.
    updateSelectedItemCount(lower + static_cast<int32_t>(std::trunc(slider->getPercent() / 100.0 * (upper - lower))));
}

// The typed count is read with its separators taken out, kept between nothing and what can be had; the slider shows
// it as a share of the most.
void NewAllianceShopCommandWidget::onTextFieldEvent(engine::TextField* field, engine::TextField::EventType type) {
    // Deleting a character changes nothing here, so a half-erased number is not rewritten under
    // the player's hands.
    if (!field || type == engine::TextField::EventType::DeletedBackward) return;
    const int32_t upper = getItemCountRange().second;
    // Unlike the slider, typing may bring the count down to 0, and onClick then calls nothing. The
    // 64-bit value is clamped before the cast, so a very long number ends at the upper limit.
    count = static_cast<int32_t>(std::clamp<int64_t>(fromThousandSeparatorString64(field->getString()), 0, upper));
    showCount(upper >= 1 ? static_cast<int32_t>(static_cast<double>(count) / upper * 100) : 0);
}

// Locks or unlocks the bar as a whole. The brightness matters beyond looks, since onClick takes
// the command button as pressed only while it is bright.
void NewAllianceShopCommandWidget::setCommandEnabled(bool enabled) {
    for (engine::Widget* part : {static_cast<engine::Widget*>(this), ui_, static_cast<engine::Widget*>(countSlider),
                                 child(kShopBarCommandButton), child(kShopBarMembersButton)}) {
        if (!part) continue;
        part->setEnabled(enabled);
        part->setTouchEnabled(enabled);
        part->setBright(enabled);
    }
}

// Returns whether the bar used the touch. A press on the bright button counts as used even when
// the count or the item is not valid and no callback runs.
bool NewAllianceShopCommandWidget::onClick(engine::Touch* touch) {
    engine::Widget* button = child(kShopBarCommandButton);
    const bool onButton = button && button->isBright() && clicked(kShopBarCommandButton, touch);
    switch (mode) {
        case AllianceShopMode::kBuy:
            if (!onButton) break;
            if (count > 0 && itemId != kNoItem) buyCallback(button, itemId, count);
            return true;
        case AllianceShopMode::kFavourite:
            if (!onButton) break;
            // Passes whether the player has the item starred now, before the tap takes effect, so
            // the receiver can choose between starring and unstarring.
            if (itemId != kNoItem) starCallback(button, itemId, hasStaredItem());
            return true;
        case AllianceShopMode::kStock:
            if (onButton) {
                if (count > 0 && itemId != kNoItem) stockCallback(button, itemId, count);
                return true;
            }
            // This button is not tied to the count or to the command button, so the members can be
            // looked up even when the alliance cannot pay for a single item.
            if (clicked(kShopBarMembersButton, touch)) {
                if (itemId != kNoItem) membersCallback(itemId);
                return true;
            }
            break;
    }
    // A touch on the body that hit no active button is still reported as the bar's own; false
    // means it fell beside the body.
    return ui_child_is_clicked(ui_, "Panel_1", touch);
}
