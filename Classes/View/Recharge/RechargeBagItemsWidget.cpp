/*
 * Turns rewards and gift bags into flat entries and shows them as rows of a scrolling table. The
 * static builders look ids up in the config tables; updateBagItems stores a copy of the entries
 * and reloads the table, which then calls back for the count, the sizes and the cells.
 * tableCellAtIndex gets a new or recycled row, and updateItem fills it from the entry of the same
 * index. Rows with drop odds are also kept in oddsButtonRows, so the odds dialog opens from a
 * touch on the cell or through clickOdds.
 */
#include "Classes/View/Recharge/RechargeBagItemsWidget.h"

#include "Classes/Config/Alliance/AllianceGiftDesc.h"
#include "Classes/Config/Equipment/CoreConfig.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Equipment/PieceConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Data/Recharge/GiftBagData.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/View/Dialog/Odds/ItemOddsDialog.h"
#include "Classes/View/Toolkit/Rewards.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Scene/Director.h"

namespace {

using Info = RechargeBagItemsWidget::ItemInfo;

constexpr char kBagItemRow[] = "new/recharge_new04_1";
constexpr char kFirstBagItemRow[] = "new/recharge_new12_1";
constexpr float kFirstBagItemRowHeight = 50;

/// Resources, items, gems and alliance gifts as a picture; the rest framed in their quality and named with it.
constexpr game::ui::RewardSlot kBagItemSlot{
    .plain = {0, 1, 3, 5}, .framed = {2, 4, 6, 7}, .levelNamed = {2, 3, 6, 7}, .wrapped = false};

/// A row of the list: the layout that its list names.
class RechargeBagItemRow : public UIWidget {
public:
    static RechargeBagItemRow* create(const char* layout) { return createNoThrow<RechargeBagItemRow>(layout); }

    bool init(const char* layout) {
        if (!UIWidget::init() || !VERIFY(loadLayout(this, layout))) return false;
        // tableCellAtIndex centres the row by this size, so it has to be that of the loaded
        // layout.
        setContentSize(ui_->getContentSize());
        return true;
    }

    // The kind is cast straight to the reward's own type, so the numbers of ItemInfo::Kind have to
    // stay in step with that enum and with the lists in kBagItemSlot. The count is written last,
    // so its text with thousands separators is the one that stays.
    void fillEntry(const Info& info) const {
        const RewardContent::RewardInfo shown{info.secondValue, static_cast<RewardContent::RewardInfo::Type>(info.kind),
                                              info.picture,     info.name,
                                              info.count,       info.firstValue,
                                              info.badge};
        game::ui::fillRewardSlot(ui_, shown, kBagItemSlot);
        fill({Fill::text("Label_number", toThousandSeparatorString(info.count))});
    }

    // Hiding is as explicit as showing, because a recycled row still has the button state of its
    // last entry.
    void showOddsButton(bool shown) const { fill({shown ? Fill::shown("Button_more") : Fill::hidden("Button_more")}); }
};

/// Appends an entry for a row of one of the goods tables.
template <class Row>
void appendGoods(std::vector<Info>& infos, int32_t kind, const Row& row, int32_t count, int32_t id) {
    // The braces follow the field order of ItemInfo: the row's colour lands in firstValue, the id
    // in secondValue, and the badge stays empty.
    infos.push_back({kind, row.getIcon(), row.getName(), count, row.getColor(), id, {}});
}

/// Every table that knows the id adds its entry; `onlyType14` drops an item of another type, and its pair with it.
void appendGoodsOf(std::vector<Info>& infos, int32_t id, int32_t count, bool onlyType14) {
    const auto desc = ItemDesc::getItemDesc(id);
    const auto rules = ItemConfig::getItemConfig(id);
    if (desc && rules) {
        // This leaves the whole function, so the tables below are not asked about the id either.
        // An id without both item rows does not get here and is looked up there whatever the flag.
        if (onlyType14 && rules->getType() != 14) return;
        // An item whose first parameter names an equipment config is listed as equipment. Its
        // secondValue is 0, which keeps hasOdds from offering odds for it.
        if (EquipmentConfig::getEquipmentConfig(rules->getPara1())) {
            infos.push_back({Info::kEquipmentItem, desc->getIconBg(), desc->getName(), count, rules->getPara2(), 0,
                             desc->getIconNum()});
        } else {
            infos.push_back({Info::kItem, desc->getIconBg(), desc->getName(), count, 0, id, desc->getIconNum()});
        }
    }
    // The tables are asked in turn, not as alternatives: an id known to two of them gives two
    // entries. Materials and gems pass 0 as the id and so get no odds button.
    if (const auto row = MaterialDesc::getMaterialDesc(id)) appendGoods(infos, Info::kMaterial, *row, count, 0);
    if (const auto row = GemConfig::getGemConfig(id)) appendGoods(infos, Info::kGem, *row, count, 0);
    if (const auto row = CoreConfig::getCoreConfig(id)) appendGoods(infos, Info::kCore, *row, count, id);
    if (const auto row = PieceConfig::getPieceConfig(id)) appendGoods(infos, Info::kPiece, *row, count, id);
}

}  // namespace

RechargeBagItemsWidget* RechargeBagItemsWidget::create(const engine::Size& size) {
    return createNoThrow<RechargeBagItemsWidget>(size);
}

FirstRechargeBagItemsWidget* FirstRechargeBagItemsWidget::create(const engine::Size& size) {
    return createNoThrow<FirstRechargeBagItemsWidget>(size);
}

bool RechargeBagItemsWidget::init(const engine::Size& size) {
    if (!UIWidget::init()) return false;
    setContentSize(size);
    setAnchorPoint(engine::anchors::kBottomLeft);
    tableView = game::ui::topDownTable(this, size);
    if (!tableView) return false;
    tableView->setDelegate(this);
    addChild(tableView);
    return true;
}

void RechargeBagItemsWidget::updateBagItems(const std::vector<ItemInfo>& entries) {
    infos = entries;
    // Cleared before the reload, because rows filled from then on add themselves in updateItem;
    // clearing afterwards could lose them.
    oddsButtonRows.clear();
    if (tableView) tableView->reloadData();
}

void RechargeBagItemsWidget::setScrollEnabled(bool enabled) {
    if (tableView) tableView->setTouchEnabled(enabled);
}

std::vector<Info> RechargeBagItemsWidget::getItemInfosByReward(const std::shared_ptr<RewardContent>& reward,
                                                               bool onlyType14) {
    std::vector<Info> entries;
    if (!reward) return entries;
    for (const auto& goods : reward->getItemInfos()) appendGoodsOf(entries, goods.id, goods.nums, onlyType14);
    for (const auto& [type, amount] : reward->getResource()) {
        if (const auto tier = ResourceTierConfig::getResourceTierConfig(type))
            entries.push_back({Info::kResource, tier->getIcon(), tier->getName(), num_to_int(amount), 0, 0, {}});
    }
    // One pass after both loops drops goods and resources that come to less than 1: counts of 0, 3
    // and -1 leave just the entry with 3.
    std::erase_if(entries, [](const Info& info) { return info.count < 1; });
    return entries;
}

std::vector<Info> RechargeBagItemsWidget::getItemInfos(int32_t giftBagId) {
    const auto bag = RechargeDataManager::getInstance()->getGiftBagData(giftBagId);
    if (!bag) return {};
    std::vector<Info> entries = getItemInfosByReward(bag->getRewardContent(), false);
    for (const auto& gift : bag->allianceGifts) {
        // Gifts join after the reward's empty entries have been dropped, so their counts are
        // checked here.
        if (gift.count < 1) continue;
        if (const auto row = AllianceGiftDesc::getAllianceGiftDescByType(gift.giftType))
            entries.push_back({Info::kAllianceGift, row->getIcon(), row->getName(), gift.count, 0, row->getId(), {}});
    }
    return entries;
}

bool RechargeBagItemsWidget::hasOdds(const ItemInfo& info) {
    if (info.secondValue < 1) return false;
    const auto rules = ItemConfig::getItemConfig(info.secondValue);
    return rules && rules->showOddsDialog();
}

int32_t RechargeBagItemsWidget::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(infos.size());
}

engine::Size RechargeBagItemsWidget::tableCellSizeForIndex(engine::TableView*, int32_t) {
    return {engine::Director::getInstance()->getVisibleSize().width, kRowHeight};
}

engine::Size FirstRechargeBagItemsWidget::tableCellSizeForIndex(engine::TableView*, int32_t) {
    return {engine::Director::getInstance()->getVisibleSize().width, kFirstBagItemRowHeight};
}

engine::Widget* RechargeBagItemsWidget::createItem() { return RechargeBagItemRow::create(kBagItemRow); }

engine::Widget* FirstRechargeBagItemsWidget::createItem() { return RechargeBagItemRow::create(kFirstBagItemRow); }

engine::TableViewCell* RechargeBagItemsWidget::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::Widget* row = nullptr;
    // createItem is virtual, so the first-purchase list gets its own rows from this same code. If
    // no row comes back, the cell is returned unfilled.
    engine::TableViewCell* cell = game::ui::tableRowCell(
        table, index, [this] { return createItem(); }, &row);
    if (!row) return cell;
    // Every row, new or recycled, stands in the middle of the grid.
    row->setPosition({(getContentSize().width - row->getContentSize().width) * 0.5F, 0});
    updateItem(row, index);
    return cell;
}

void RechargeBagItemsWidget::updateItem(engine::Widget* widget, int32_t index) {
    auto* row = dynamic_cast<RechargeBagItemRow*>(widget);
    if (!row || index < 0 || static_cast<size_t>(index) >= infos.size()) return;
    const Info& info = infos[static_cast<size_t>(index)];
    const bool odds = hasOdds(info);
    row->showOddsButton(odds);
    if (odds) {
        // The item id travels with the row for clickOdds. A row recycled between two updates can
        // be added more than once; clickOdds stops at the first dialog it opens.
        row->setDataIndex(info.secondValue);
        oddsButtonRows.push_back(row);
    }
    row->fillEntry(info);
}

void RechargeBagItemsWidget::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    if (!cell) return;
    const auto index = cell->getIndex();
    // The index is checked against the present entries, since updateBagItems may have put a
    // shorter list in place.
    if (index < 0 || static_cast<size_t>(index) >= infos.size()) return;
    const Info& info = infos[static_cast<size_t>(index)];
    if (!hasOdds(info)) return;
    logClick("oddBtn_click", {"item_" + std::to_string(info.secondValue), info.picture});
    ItemOddsDialog::showOdds(info.secondValue, 0);
}

// Returns true just when a dialog was opened, so an owner can pass other touches on. The item's
// config is read again at the touch, not remembered from when the row was filled.
bool RechargeBagItemsWidget::clickOdds(engine::Touch* touch) const {
    for (engine::Widget* row : oddsButtonRows) {
        const int32_t itemId = row->getDataIndex();
        if (itemId < 1 || !ui_child_button_is_clicked(row, "Button_more", touch)) continue;
        const auto rules = ItemConfig::getItemConfig(itemId);
        if (!rules || !rules->showOddsDialog()) continue;
        ItemOddsDialog::showOdds(itemId, 0);
        return true;
    }
    return false;
}
