#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

/// The modes of the alliance shop's rack: members buy, members star what they want stocked, officers stock.
enum class AllianceShopMode : int32_t { kBuy = 0, kFavourite = 1, kStock = 2 };

/// A row of a shop list, shared by the alliance's and the battle pass's shops: a section title, a line of text, or
/// up to three goods side by side, each a cell that a tap selects. Its widgets come from the named pools and go back
/// to them on every refill and when the row leaves the scene.
class NewAllianceShopListItemWidget : public UIPoolWidget {
public:
    static constexpr char kTitleLayout[] = "new/league_main_01_shop05_1";
    static constexpr char kTextLayout[] = "new/league_main_01_shop04_1";
    static constexpr char kCellLayout[] = "new/league_main_01_shop03_1";
    static constexpr int32_t kCellsPerRow = 3;
    /// The count of goods without a limit.
    static constexpr int32_t kUnlimited = 2147483647;
    /// The price kind of goods bought with season gold.
    static constexpr int32_t kSeasonGoldPrice = 1;

    /// One good's cell.
    struct ItemInfo {
        int32_t id = 0;
        std::string icon;
        std::string name;
        int32_t count = 0;
        int32_t price = 0;
        int32_t starCount = 0;
        /// The cell offers the good for sale rather than for stocking.
        bool buyMode = false;
        std::string iconNum;
        int32_t priceKind = 0;
    };
    /// One row: its kind says which of the other members it shows; any other kind shows nothing.
    struct ShowInfo {
        static constexpr int32_t kTitle = 0;
        static constexpr int32_t kItems = 1;
        static constexpr int32_t kText = 2;
        int32_t kind = kTitle;
        std::string title;
        std::string text;
        std::vector<ItemInfo> items;
    };

    /// Appends a section's rows to `rows`: its title, then its goods kCellsPerRow to a row, or the line `emptyText`
    /// when it has none. `itemOf` gives the good of an id, or nothing to leave the id out.
    static void appendSection(std::vector<ShowInfo>& rows, const std::string& title, const std::vector<int32_t>& ids,
                              const std::string& emptyText,
                              const std::function<std::optional<ItemInfo>(int32_t)>& itemOf);

    static NewAllianceShopListItemWidget* create() { return createScreen<NewAllianceShopListItemWidget>(); }
    ~NewAllianceShopListItemWidget() override;

    bool init();
    void updateUi(const ShowInfo* info, bool showCount, bool showStars);
    /// Selects the cell under the touch and hands its id to the callback; false when no cell is under it.
    bool onClick(engine::Touch* touch);
    void unselectItems();
    static void clearPoolWidgets();
    void onExit() override;

    void setOnSelect(std::function<void(int32_t)> callback) { onSelect = std::move(callback); }
    const std::vector<engine::Widget*>& getCells() const { return cells; }
    engine::Widget* getTitleWidget() const { return titleWidget; }
    engine::Widget* getTextWidget() const { return textWidget; }

private:
    void recycleAll();
    void fillCell(engine::Widget* cell, const ItemInfo& item, bool showCount, bool showStars);

    engine::Widget* titleWidget = nullptr;
    std::vector<engine::Widget*> cells;
    engine::Widget* textWidget = nullptr;
    std::function<void(int32_t)> onSelect;
};
