#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Recharge/RechargeContainerItemWidget.h"
#include "Classes/View/Widget/TableViewLayer.h"

/// The store's offers in a recycled table: the gold streak rows, then the gift bags and gold offers by group. It
/// starts the download of a gift bag's missing pictures and routes the rows' "more" and "buy".
class RechargeItemsTableViewLayer : public TableViewLayer {
public:
    using ItemInfo = RechargeContainerItemWidget::ItemInfo;
    static constexpr int32_t kTopBorder = 80;

    static RechargeItemsTableViewLayer* create() { return createScreen<RechargeItemsTableViewLayer>(); }
    /// The row kind of a gift bag type; -1 for a type that the store does not list.
    static int32_t rowTypeOf(int32_t giftBagType);

    bool init();
    /// Rebuilds the rows from the store's gift bags and reloads the table.
    /// Fills the list from the store's bags, at its top or, held, where the player left it.
    void updateItems(bool holdPosition = false);
    void updateItem(RechargeContainerItemWidget* container, int32_t index);
    void onMoreClicked(const ItemInfo& info);
    void onBuyClicked(int32_t giftBagId);

    bool onClick(engine::Touch* touch) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Widget* createItem(int32_t index) override;

    const std::vector<ItemInfo>& getItemInfos() const { return infos; }
    const std::vector<float>& getHeights() const { return heights; }

private:
    std::vector<float> heights;
    std::vector<ItemInfo> infos;
};
