#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/View/Alliance/Shop/NewAllianceShopListItemWidget.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/TableViewLayer.h"

/// The season shop: its sections under their titles, three goods to a row, each with its price in season gold and
/// its stock; a tap on a good asks the screen to open its buy panel.
class BpShopListLayer : public TableViewLayer {
public:
    struct ItemSection {
        std::string name;
        int32_t order = 0;
        std::vector<int32_t> ids;
    };
    static constexpr float kLineHeight = 75;
    static constexpr float kRowHeight = 240;

    static BpShopListLayer* create() { return createScreen<BpShopListLayer>(); }
    ~BpShopListLayer() override;

    bool init();
    void updateItems(const std::vector<ItemSection>& sections, bool showRemaining, bool showExtraCount);
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    void updateItem(engine::Widget* row, const NewAllianceShopListItemWidget::ShowInfo& info);
    void itemOnClickCallFunc(int32_t shopId);
    bool onClick(engine::Touch* touch) override;
    void unselectItems();
    /// Freezes the list, scrolling included, while the buy panel shows.
    void setTouchChainEnabled(bool enabled);
    /// The good of a shop offer; false when the offer or its item is unknown.
    static std::pair<NewAllianceShopListItemWidget::ItemInfo, bool> getItemInfo(int32_t shopId);

    const std::vector<NewAllianceShopListItemWidget::ShowInfo>& getRows() const { return items; }

    std::function<void(int32_t)> onItemClicked;

private:
    bool showRemaining = false;
    bool showExtraCount = false;
    bool isFirstBuild = true;
    std::vector<NewAllianceShopListItemWidget::ShowInfo> items;
    engine::Widget* backgroundWidget = nullptr;
};
