#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/View/Alliance/Shop/NewAllianceShopListItemWidget.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"

class AsyncImageLoader;
class NewAllianceShopCommandWidget;
class NewAllianceShopStaredMembersWindowWidget;

namespace engine {
class ColorLayer;
class Payload;
class Texture;
}  // namespace engine

/// The rack's list: a line of what the mode is for, then each section's title and its goods three to a row.
class NewAllianceRackTabelViewLayer : public TableViewLayer {
public:
    static constexpr float kLineHeight = 75;
    static constexpr float kItemsHeight = 240;

    struct ItemSection {
        /// A text key; empty for a section without a title.
        std::string title;
        std::vector<int32_t> ids;
    };

    static NewAllianceRackTabelViewLayer* create() { return createScreen<NewAllianceRackTabelViewLayer>(); }
    ~NewAllianceRackTabelViewLayer() override;
    bool init();

    /// Also lets the table scroll, or not.
    void setTouchChainEnabled(bool enabled);
    bool onClick(engine::Touch* touch) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;

    void updateItems(AllianceShopMode mode, const std::vector<ItemSection>& sections, bool showCount, bool showStars);
    /// The cell of an item, or nothing for an item without its configuration or description.
    static std::optional<NewAllianceShopListItemWidget::ItemInfo> getItemInfo(AllianceShopMode mode, int32_t itemId);
    void unselectItems();
    void itemOnClickCallFunc(int32_t itemId);

    void setItemSelected(std::function<void(int32_t)> callback) { itemSelected = std::move(callback); }
    const std::vector<NewAllianceShopListItemWidget::ShowInfo>& getRows() const { return rows; }
    const std::map<int32_t, NewAllianceShopListItemWidget*>& getUsedRows() const { return usedCells; }

private:
    bool showCount = false;
    bool showStars = false;
    bool firstFill = true;
    std::vector<NewAllianceShopListItemWidget::ShowInfo> rows;
    std::map<int32_t, NewAllianceShopListItemWidget*> usedCells;
    std::function<void(int32_t)> itemSelected;
};

/// The alliance shop's goods: members buy with their loyalty, star what they want stocked, and officers stock the
/// shop with the alliance's glory.
class NewAllianceRackLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kHeaderLayout[] = "new/league_main_01_shop01_1";
    static constexpr char kListBackgroundLayout[] = "new/league_main_01_shop13_1";
    static constexpr float kHeaderRoom = 82;
    static constexpr float kTabRoom = 75;
    static constexpr float kCommandY = 150;

    static NewAllianceRackLayer* create() { return createScreen<NewAllianceRackLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;
    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    /// Whether a request of the screen's own waits for its reply.
    bool isSelfRequesting() override;
    /// The back key folds the open bar of a good away, as a tap beside it does; the rack stays.
    bool closeOnBackKey() override;

    void updateRack(AllianceShopMode shownMode);
    void itemOnClick(int32_t itemId);
    void showShopCommand(int32_t itemId);
    void hideShopCommand();
    void showMembersWindow(int32_t itemId);
    void hideMembersWindow();
    void updateInventories();
    void updateFavoriteItems();
    void updateTopInfo();
    void updateItems();

    AllianceShopMode getMode() const { return mode; }
    NewAllianceRackTabelViewLayer* getTable() const { return table; }
    NewAllianceShopCommandWidget* getCommandBar() const { return commandBar; }
    NewAllianceShopStaredMembersWindowWidget* getMembersWindow() const { return membersWindow; }
    engine::Widget* getHeader() const { return header; }
    engine::Node* getDimLayer() const;

    /// The ids in the bag's order of their items; ids without a description come last.
    static std::vector<int32_t> sortedItems(std::vector<int32_t> ids);

private:
    void loadingResourceFinished(engine::Texture* texture);
    void initWidgets();
    void startMode();
    engine::Widget* commandButtonPanel() const;

    void onInventoriesUpdated(engine::Payload payload);
    void onFavoriteItemsUpdated(engine::Payload payload);
    void onSubscribeItemSuccess(engine::Payload payload);
    void onUnsubscribeItemSuccess(engine::Payload payload);
    void onMemberInfoUpdated(engine::Payload payload);
    void onAllianceDataUpdated(engine::Payload payload);
    void hideCommandOf(const engine::Payload& payload);
    void onPurchaseSuccess(engine::Payload payload);
    void onStockSuccess(engine::Payload payload);
    void onCommandFailed(engine::Payload payload);

    void onBuyItemsClicked(engine::Widget* button, int32_t itemId, int32_t count);
    void purchase(engine::Widget* button, int32_t itemId, int32_t count);
    void onStockItemsClicked(engine::Widget* button, int32_t itemId, int32_t count);
    void onStarItemClicked(engine::Widget* button, int32_t itemId, bool starred);
    void onStarClicked(int32_t itemId);

    NewAllianceRackTabelViewLayer* table = nullptr;
    NewAllianceShopCommandWidget* commandBar = nullptr;
    NewAllianceShopStaredMembersWindowWidget* membersWindow = nullptr;
    engine::Widget* header = nullptr;
    engine::Widget* infoButton = nullptr;
    engine::Widget* listBackground = nullptr;
    engine::ColorLayer* dimLayer = nullptr;
    AllianceShopMode mode = AllianceShopMode::kBuy;
    std::shared_ptr<AsyncImageLoader> loader;
    bool widgetsBuilt = false;
    engine::Widget* root = nullptr;
};
