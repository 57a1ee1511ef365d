/*
 * Flattens the shop's sections into one list of table rows and routes taps on them to
 * onItemClicked. updateItems rebuilds items, resolving each shop id through getItemInfo, and then
 * reloads the table, whose callbacks read row count, height and content from items by index. A tap
 * runs from onClick to the row that takes it, and comes back with a shop id through the callback
 * that createItem set.
 */
#include "Classes/View/Quest/BattlePass/BpShopListLayer.h"

#include "Classes/Config/BpShopConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/TableView.h"

namespace {

constexpr float kBpShopListShopListBottom = 150;
/// The banner, the tab row and the shop's header over the list.
constexpr float kShopListTop = 212 + 65 + 70;
constexpr char kShopEmptySection[] = "135300";

}  // namespace

BpShopListLayer::~BpShopListLayer() { NewAllianceShopListItemWidget::clearPoolWidgets(); }

bool BpShopListLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    topBorder = getUIResourceMenuHeight() + kShopListTop;
    bottomBorder = kBpShopListShopListBottom;
    cellWidth = width;
    cellHeight = kRowHeight;
    actualHeight = height;
    // The frame fills just the band between the two borders, so its height and its position below
    // must follow the same borders as the list.
    game::ui::addPanelFrame(this, backgroundWidget, {width, height - topBorder - bottomBorder});
    if (backgroundWidget) backgroundWidget->setPosition({0, bottomBorder});
    initTableView();
    return true;
}

std::pair<NewAllianceShopListItemWidget::ItemInfo, bool> BpShopListLayer::getItemInfo(int32_t shopId) {
    const auto offer = BpShopConfig::getBpShopConfig(shopId);
    if (!offer) return {{}, false};
    const int32_t itemId = offer->getItemId();
    const auto config = ItemConfig::getItemConfig(itemId);
    const auto desc = ItemDesc::getItemDesc(itemId);
    if (!config || !desc) return {{}, false};
    // The stock is worked out as in BpShopCommandWidget::getInventoryItemCount, with kUnlimited as
    // the marker for no limit. The two have to change together, or the list and the buy panel
    // would show different stocks.
    int32_t remaining = NewAllianceShopListItemWidget::kUnlimited;
    if (offer->getNum() != -1) {
        remaining = offer->getNum();
        for (const auto& bought : QuestDataManager::getInstance()->bpShopDatas) {
            if (bought && bought->getShopId() == shopId) {
                remaining = offer->getNum() - bought->getNums();
                break;
            }
        }
    }
    // The values are matched to the fields of ItemInfo by position, so a change in the order of
    // those fields must be made here too.
    return {{shopId, desc->getIconBg(), desc->getName(), remaining, offer->getPrice(), 0, true, desc->getIconNum(),
             NewAllianceShopListItemWidget::kSeasonGoldPrice},
            true};
}

void BpShopListLayer::updateItems(const std::vector<ItemSection>& sections, bool remaining, bool extraCount) {
    // Kept for updateItem, since rows are filled later, when the table asks for them.
    showRemaining = remaining;
    showExtraCount = extraCount;
    items.clear();
    for (const ItemSection& section : sections) {
        NewAllianceShopListItemWidget::appendSection(
            items, section.name, section.ids, kShopEmptySection,
            [](int32_t id) -> std::optional<NewAllianceShopListItemWidget::ItemInfo> {
                auto [item, valid] = getItemInfo(id);
                // An offer whose shop entry, item or description is unknown yields no good, so no
                // half-filled one is handed on.
                if (!valid) return std::nullopt;
                return item;
            });
    }
    if (isFirstBuild) {
        isFirstBuild = false;
        initTableView();
        return;
    }
    // A refresh after a purchase keeps the list where it was.
    initTableViewAndHoldPosition();
}

int32_t BpShopListLayer::numberOfCellsInTableView(engine::TableView*) { return static_cast<int32_t>(items.size()); }

engine::Size BpShopListLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    using ShowInfo = NewAllianceShopListItemWidget::ShowInfo;
    // Any row that does not hold goods gets the lower line height of 75; goods get 240, as does an
    // index outside the list.
    const bool line = index >= 0 && static_cast<size_t>(index) < items.size() &&
                      items[static_cast<size_t>(index)].kind != ShowInfo::kItems;
    return {640, line ? kLineHeight : kRowHeight};
}

engine::TableViewCell* BpShopListLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= items.size()) return nullptr;
    engine::Widget* row = nullptr;
    engine::TableViewCell* cell = prepareCell(table, index, &row);
    // If no row widget came back, the cast in updateItem gives null and the cell is returned
    // unfilled.
    updateItem(row, items[static_cast<size_t>(index)]);
    return cell;
}

engine::Widget* BpShopListLayer::createItem(int32_t) {
    NewAllianceShopListItemWidget* row = NewAllianceShopListItemWidget::create();
    // The shop id arrives as an argument, so the callback need not be set again when the row is
    // filled with other goods.
    if (row) row->setOnSelect([this](int32_t shopId) { itemOnClickCallFunc(shopId); });
    return row;
}

void BpShopListLayer::updateItem(engine::Widget* row, const NewAllianceShopListItemWidget::ShowInfo& info) {
    if (auto* shopRow = dynamic_cast<NewAllianceShopListItemWidget*>(row))
        shopRow->updateUi(&info, showRemaining, showExtraCount);
}

void BpShopListLayer::itemOnClickCallFunc(int32_t shopId) {
    if (onItemClicked) onItemClicked(shopId);
}

bool BpShopListLayer::onClick(engine::Touch* touch) {
    // Only the row widgets held in itemWidgets are asked, and the search ends at the first one
    // that takes the tap. False means that none did.
    for (const auto& [index, widget] : itemWidgets) {
        auto* row = dynamic_cast<NewAllianceShopListItemWidget*>(widget);
        if (row && row->onClick(touch)) return true;
    }
    return false;
}

void BpShopListLayer::unselectItems() {
    for (const auto& [index, widget] : itemWidgets) {
        if (auto* row = dynamic_cast<NewAllianceShopListItemWidget*>(widget)) row->unselectItems();
    }
}

void BpShopListLayer::setTouchChainEnabled(bool enabled) {
    TableViewLayer::setTouchChainEnabled(enabled);
    if (tableView) tableView->setTouchEnabled(enabled);
}
