#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

/// The modes of the shops' command panels.
enum class AllianceShopMode : int32_t { kBuy = 0, kFavourite = 1, kStock = 2 };

/// A row of a shop list, shared by the alliance's and the battle pass's shops: a section title, a line of text, or
/// up to three goods with their prices and stock, each a cell that a tap selects.
class NewAllianceShopListItemWidget : public UIWidget {
public:
    static constexpr char kTitleLayout[] = "new/league_main_01_shop05_1";
    static constexpr char kTextLayout[] = "new/league_main_01_shop04_1";
    static constexpr char kCellLayout[] = "new/league_main_01_shop03_1";
    static constexpr int32_t kCellsPerRow = 3;
    /// The stock of goods without a limit.
    static constexpr int32_t kUnlimited = 2147483647;
    /// The price kind of goods bought with season gold.
    static constexpr int32_t kSeasonGoldPrice = 1;

    struct ItemInfo {
        int32_t id = 0;
        std::string icon;
        std::string name;
        int32_t remaining = 0;
        int32_t price = 0;
        int32_t extraCount = 0;
        /// The cell shows the price's own icon "Image_61" rather than "Image_6".
        bool priceIcon = false;
        std::string badge;
        int32_t priceKind = 0;
    };
    struct ShowInfo {
        enum Kind : int32_t { kTitle = 0, kItems = 1, kText = 2 };
        Kind kind = kTitle;
        std::string firstKey;
        std::string secondKey;
        std::vector<ItemInfo> items;
    };

    static NewAllianceShopListItemWidget* create() { return createScreen<NewAllianceShopListItemWidget>(); }
    ~NewAllianceShopListItemWidget() override;

    bool init();
    void updateUi(const ShowInfo& info, bool showRemaining, bool showExtraCount);
    /// Selects the cell under the touch and hands its id to the callback; false when no cell is under it.
    bool onClick(engine::Touch* touch);
    void unselectItems();
    static void clearPoolWidgets();

    void setCellCallback(std::function<void(int32_t)> callback) { cellCallback = std::move(callback); }
    const std::vector<engine::Widget*>& getCells() const { return cells; }

private:
    void recycleAll();
    void fillCell(engine::Widget* cell, const ItemInfo& item, bool showRemaining, bool showExtraCount);

    std::function<void(int32_t)> cellCallback = [](int32_t) {};
    engine::Widget* lineWidget = nullptr;
    std::vector<engine::Widget*> cells;
};
