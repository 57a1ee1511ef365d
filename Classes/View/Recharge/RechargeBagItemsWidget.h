#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Widgets/TableView.h"

class RewardContent;

/// The scrolling list of what a gift bag or a reward holds: a row an entry with its picture, name and count, and an
/// odds button for items whose drop odds can be shown. Screens build the entries with `getItemInfosByReward` or
/// `getItemInfos` and hand them to `updateBagItems`.
class RechargeBagItemsWidget : public UIWidget, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    /// One entry of the list.
    struct ItemInfo {
        enum Kind : int32_t {
            kResource = 0,
            kItem = 1,
            kMaterial = 2,
            kGem = 3,
            kEquipmentItem = 4,
            kAllianceGift = 5,
            kCore = 6,
            kPiece = 7,
        };

        int32_t kind = kResource;
        std::string picture;
        /// A text key, or the text itself.
        std::string name;
        int32_t count = 0;
        /// The quality for materials, gems, cores and pieces; an equipment item's second parameter; else 0.
        int32_t firstValue = 0;
        /// The id of an item, core, piece or alliance gift; else 0. The odds button reads it as an item id.
        int32_t secondValue = 0;
        /// An item's number badge picture.
        std::string badge;
    };

    /// The height of a row of the list.
    static constexpr float kRowHeight = 56;

    static RechargeBagItemsWidget* create(const engine::Size& size);

    bool init(const engine::Size& size);
    /// Shows these entries in place of the old ones.
    void updateBagItems(const std::vector<ItemInfo>& infos);
    void setScrollEnabled(bool enabled);
    /// The rows are reached through the table's touches; the grid takes no click of its own.
    bool onClick(engine::Touch*) { return false; }

    /// The entries of a reward, goods first, then resources; with `onlyType14`, items of another type are left out.
    static std::vector<ItemInfo> getItemInfosByReward(const std::shared_ptr<RewardContent>& reward, bool onlyType14);
    /// The entries of a gift bag that the player is offered, with its alliance gifts after its reward.
    static std::vector<ItemInfo> getItemInfos(int32_t giftBagId);

    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    virtual engine::Widget* createItem();
    virtual void updateItem(engine::Widget* row, int32_t index);

    engine::TableView* getTableView() const { return tableView; }
    const std::vector<ItemInfo>& getItemInfos() const { return infos; }
    /// The rows that show "Button_more", in the order they were filled since the last update; owners route the
    /// button's clicks through them.
    const std::vector<engine::Widget*>& getOddsButtonRows() const { return oddsButtonRows; }
    /// A touch on the "Button_more" of one of these rows shows the drop odds of its item; whether it was one.
    bool clickOdds(engine::Touch* touch) const;

protected:
    /// Whether the entry names an item whose drop odds can be shown.
    static bool hasOdds(const ItemInfo& info);

    std::vector<ItemInfo> infos;
    engine::TableView* tableView = nullptr;
    std::vector<engine::Widget*> oddsButtonRows;
};

/// The same list in the rows of the first-purchase offer.
class FirstRechargeBagItemsWidget : public RechargeBagItemsWidget {
public:
    static FirstRechargeBagItemsWidget* create(const engine::Size& size);

    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem() override;
};
