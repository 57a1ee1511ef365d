/*
 * Lists the buffs that a kingdom can buy with its score and activates the one tapped. The screen's
 * updateInfo keeps its arguments and fills the score panel and the list; a tap then goes from the
 * list's onClick, through a confirmation if one is wanted, to activate. The request for the
 * kingdom's powers that follows an activation brings kUiKingPowerInfoUpdated, which ends the wait
 * and makes both the list and the screen draw themselves again. Scores, configs and the price
 * ratio are read from WorldDataManager when needed, not kept.
 */
#include "Classes/View/World/KingdomCity/WorldKdmBuffItemsLayer.h"

#include <algorithm>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/World/KingdomCity/KingdomScorePanel.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/TableView.h"

namespace {

// Serves as the list's z-order and as its touch priority. As a z-order it lies below the 500 of
// the score panel, which is therefore drawn over the list.
constexpr int32_t kBuffItemsListPriority = 400;
constexpr char kBuffItemButton[] = "Button_9";

/// The configured buff of that id; null if the kingdom has none.
std::shared_ptr<KingdomBuffConfigData> kingBuffConfig(int32_t id) {
    for (const auto& config : WorldDataManager::getInstance()->getKingdomBuffConfigs()) {
        if (config && config->getId() == id) return config;
    }
    return nullptr;
}

/// What the buff costs the kingdom, with its score ratio.
int64_t kingBuffPrice(int32_t cost) {
    // The cost is widened before the multiplication: 100,000 at a ratio of 50,000 makes
    // 5,000,000,000, which 32 bits can't hold.
    return static_cast<int64_t>(cost) * WorldDataManager::getInstance()->getKingdomScoreRatio();
}

}  // namespace

// Takes the bare cost and not the price, so that a changed score ratio shows as soon as the row is
// filled again.
KingdomBuffItemInfo KingdomBuffItemInfo::from(const KingdomBuffConfigData& config) {
    return {.id = config.getId(),
            .order = config.getOrder(),
            .cost = config.getCost(),
            .icon = config.getIcon(),
            .name = config.getName(),
            .value = config.getValue()};
}

// A row.

bool WorldKdmBuffItemWidget::init() {
    if (!engine::Widget::init() || !loadLayout(this, kLayout)) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    const engine::Size size = ui_->getContentSize();
    setContentSize({game::ui::visibleSize().width, size.height});
    // The row is narrower than the list: it stands in the middle.
    ui_->setPositionX((game::ui::visibleSize().width - size.width) / 2);
    return true;
}

void WorldKdmBuffItemWidget::updateInfo(const KingdomBuffItemInfo& info) {
    const int64_t price = kingBuffPrice(info.cost);
    // A score equal to the price is enough, which matches the test in the list's onClick.
    const bool affordable = WorldDataManager::getInstance()->getKingdomScore() >= price;
    // The inner tr puts the value into the text of the name, and its result goes through tr once
    // more.
    fill({Fill::hidden("Panel_hd"), Fill::hidden("Panel_18"), Fill::hidden("Panel_29"), Fill::hidden("Label_32"),
          Fill::hidden("Label_7"), Fill::hidden("Label_4"),
          Fill::text("Label_6", tr(tr(info.name, std::to_string(info.value)))), Fill::image("Image_5", info.icon)});
    fill(child("Panel_11"), {Fill::shown("Panel_11"), Fill::text("Label_18", std::to_string(price)),
                             Fill::key("Label_17", "B100020"), Fill::image("Image_16", "kingship_icon")});
    // A button under the busy mark keeps its look; the brightness is set on a fill after the wait
    // is over.
    if (engine::Widget* button = ui_get_child_widget(child("Panel_11"), kBuffItemButton); button && !isBusy(button)) {
        fill(child("Panel_11"), {Fill::bright(kBuffItemButton, affordable)});
    }
}

// The list.

bool WorldKdmBuffItemTableViewLayer::init() {
    fitVisibleScreen(kRowHeight, getUIResourceMenuHeight(), kBottomBorder);
    observe(this, note::kUiKingPowerInfoUpdated, &WorldKdmBuffItemTableViewLayer::onKingdPowerUpdate);
    return true;
}

// Rows follow the order of the ids, not the order field, and an id without a config is dropped:
// "3|5|9" with no config for 5 gives two rows and a height of twice kRowHeight.
void WorldKdmBuffItemTableViewLayer::updateLists(const std::string& ids, int32_t serverId, bool confirm) {
    confirm_ = confirm;
    serverId_ = serverId;
    rows_.clear();
    for (const int32_t id : getIntVectorFromString(ids, "|")) {
        if (const auto config = kingBuffConfig(id)) rows_.push_back(KingdomBuffItemInfo::from(*config));
    }
    reloadRows(kRowHeight * static_cast<float>(rows_.size()));
}

void WorldKdmBuffItemTableViewLayer::onKingdPowerUpdate(engine::Payload) {
    // The rows are filled again for the new score, and the player's place in the list is kept.
    if (tableView) resetTableViewAndHoldPosition();
}

int32_t WorldKdmBuffItemTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(rows_.size());
}

engine::Widget* WorldKdmBuffItemTableViewLayer::createItem(int32_t) { return WorldKdmBuffItemWidget::create(); }

engine::TableViewCell* WorldKdmBuffItemTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<WorldKdmBuffItemWidget>(table, index, rows_, &cell);
    if (!row) return cell;
    const KingdomBuffItemInfo& info = rows_[static_cast<size_t>(index)];
    // The data index holds the buff's id, not the row's position; onClick reads it back to learn
    // which buff was tapped.
    row->setDataIndex(info.id);
    row->setName("Row_" + std::to_string(info.id));
    row->updateInfo(info);
    return cell;
}

// The list's own mark, hidden, holds the wait: the rows are recycled as they scroll, and the mark on a row's button
// with them.
bool WorldKdmBuffItemTableViewLayer::isWaiting() { return isBusy(this); }

// Goes through the rows on show and acts on the one whose button was hit. With a cost of 20 and a
// ratio of 50 the price is 1000, so a score of 999 passes the row over and the tap is reported as
// not handled.
bool WorldKdmBuffItemTableViewLayer::onClick(engine::Touch* touch) {
    if (isWaiting()) return false;
    const int64_t score = WorldDataManager::getInstance()->getKingdomScore();
    for (engine::Widget* row : shownRows<engine::Widget>()) {
        engine::Widget* button = ui_get_child_widget(ui_get_child_widget(row, "Panel_11"), kBuffItemButton);
        if (!button || !ui_is_clicked(row, touch) || !ui_is_clicked(button, touch)) continue;
        const auto buffId = static_cast<int32_t>(row->getDataIndex());
        const auto config = kingBuffConfig(buffId);
        // The same price as the row shows: the cost times the kingdom's score ratio.
        if (score < kingBuffPrice(config ? config->getCost() : 0)) continue;
        logClick("kingdomBuffActive_click", std::to_string(buffId));
        if (!confirm_) {
            activate(button, buffId);
            return true;
        }
        // The dialog may outlive the list or the button, so both are held weakly and the yes does
        // nothing if either is gone. The id is copied, so the answer doesn't depend on what the
        // row shows by then.
        const engine::Weak<engine::Widget> pressed(button);
        const engine::Weak<WorldKdmBuffItemTableViewLayer> list(this);
        WindowController::getInstance()->showConfirmWindow("A10005", "A40016", engine::call([list, pressed, buffId] {
                                                               if (list.get() && pressed.get())
                                                                   list->activate(pressed, buffId);
                                                           }));
        return true;
    }
    return false;
}

// "akb" has no answer of its own: the kingdom's powers are asked for again, and their answer ends the wait.
void WorldKdmBuffItemTableViewLayer::activate(engine::Widget* button, int32_t buffId) {
    // Checked again, because another activation may have begun while the confirmation was open.
    if (isWaiting()) return;
    showBusy(this, note::kUiKingPowerInfoUpdated);
    RequestingSprite::hideRequestingSprite(this);
    showBusy(button, note::kUiKingPowerInfoUpdated);
    // The activation goes out before the question about the powers; the other way round, the
    // answer could describe the kingdom without the new buff.
    WorldManager::getInstance()->doActiveKingdomBuff(serverId_, buffId);
    WorldManager::getInstance()->doGetKingPowerInfo(serverId_);
}

// The screen.

bool WorldKdmBuffItemsLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    const float top = getUIResourceMenuHeight();
    game::ui::addPanelFrame(this, background_, visible);
    game::kingdom::addScorePanel(this, scorePanel_, {0, visible.height - top});
    // If the panel didn't load, the screen works without it and the list starts right under the
    // menu. With a menu of 80 and a panel of 120 the list's top border is 200.
    const float panelHeight = scorePanel_ ? scorePanel_->getContentSize().height : 0;
    list_ = WorldKdmBuffItemTableViewLayer::create();
    if (!list_) return false;
    list_->setLocalZOrder(kBuffItemsListPriority);
    list_->setTouchChainPriority(kBuffItemsListPriority);
    addChild(list_);
    addTouchChainNode(list_);
    list_->setTopBorder(static_cast<int32_t>(top + panelHeight));
    observe(this, note::kUiKingPowerInfoUpdated, &WorldKdmBuffItemsLayer::onKingdomBuffUpdate);
    return true;
}

// The arguments are stored because doUpdateInfo runs again on each kUiKingPowerInfoUpdated, which
// brings none of them. running reaches the list as confirm, so a true makes it ask before it
// activates.
void WorldKdmBuffItemsLayer::updateInfo(const std::string& ids, const std::string& title, int32_t serverId,
                                        bool running) {
    ids_ = ids;
    title_ = title;
    serverId_ = serverId;
    running_ = running;
    addUIMenu(title);
    doUpdateInfo();
}

void WorldKdmBuffItemsLayer::doUpdateInfo() {
    game::kingdom::showScore(scorePanel_);
    if (list_) list_->updateLists(ids_, serverId_, running_);
}

void WorldKdmBuffItemsLayer::onKingdomBuffUpdate(engine::Payload) { doUpdateInfo(); }

bool WorldKdmBuffItemsLayer::onClick(engine::Touch* touch) {
    // While the screen itself is busy, taps are consumed and the score help stays shut.
    if (isBusy(this)) return true;
    return game::kingdom::clickedScoreHelp(scorePanel_, touch);
}
