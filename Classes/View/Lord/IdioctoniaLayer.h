#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/World/KingdomCity/ItemBoostRowWidget.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImageLoader;
namespace engine {
class Texture;
}  // namespace engine

/// A hemlock item: used on the captured hero, after which the hemlock page closes.
class IdioctoniaTableViewWidget : public ItemBoostRowWidget {
public:
    static IdioctoniaTableViewWidget* create() { return createScreen<IdioctoniaTableViewWidget>(); }

protected:
    void useHeld(const std::shared_ptr<ItemConfig>& item) override;
    /// An alliance-store item that the loyalty covers is bought and used without a question.
    bool confirmsLoyaltyPurchase() const override { return false; }
};

/// The hemlock items, held or to buy, under the alliance loyalty while one of them is sold for loyalty; the offer of
/// the hemlock gift bag while the player has none at all.
class IdioctoniaTableViewLayer : public TableViewLayer {
public:
    /// The kind of item that poisons a captured hero.
    static constexpr int32_t kViewType = 21;
    static constexpr float kBottomBorder = 150;
    static constexpr float kLoyaltyLineHeight = 50;

    static IdioctoniaTableViewLayer* create() { return createScreen<IdioctoniaTableViewLayer>(); }
    ~IdioctoniaTableViewLayer() override;
    bool init();
    void initAlliance();
    void updateTableView();
    void refreshTableView();
    void showAlliance();
    void hideAlliance();
    void onItemListUpdated(engine::Payload) { updateTableView(); }

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch* touch) override;

    const std::vector<int32_t>& getItemIds() const { return itemIds; }
    engine::Widget* getLoyaltyBar() const { return loyaltyBar; }
    engine::Widget* getEmptyCell() const { return emptyCell; }

private:
    /// The offer of the hemlock gift bag, made once.
    engine::Widget* makeEmptyCell();
    void buyHemlock();

    engine::Widget* emptyCell = nullptr;
    engine::Widget* buyButton = nullptr;
    engine::Widget* loyaltyBar = nullptr;
    std::vector<int32_t> itemIds;
    int32_t requestingItemId = -1;
    bool requesting = false;
};

/// The page of the hemlock items, which the captured hero's page opens.
class IdioctoniaLayer : public TouchChainMiddleLayer {
public:
    /// Its rows' marks wait for `note::kUiBoostOk`, which nothing posts.
    bool waitsOutBusyMarks() const override { return true; }
    static IdioctoniaLayer* create() { return createScreen<IdioctoniaLayer>(); }

    bool init();
    void updateLayer() { doUpdateMoveCityLayer(); }
    void tryLoadingPlist();
    void loadingResourceFinished(engine::Texture*);
    void initTableView();
    void doUpdateMoveCityLayer();
    void onItemListUpdated(engine::Payload) { doUpdateMoveCityLayer(); }
    void onItemListPushed(engine::Payload) { doUpdateMoveCityLayer(); }
    void onQueueCompleted(engine::Payload) {}
    bool onClick(engine::Touch*) override { return false; }

    IdioctoniaTableViewLayer* getListLayer() const { return listLayer; }

private:
    IdioctoniaTableViewLayer* listLayer = nullptr;
    engine::Widget* backgroundPanel = nullptr;
    std::shared_ptr<AsyncImageLoader> imageLoader;
    bool loading = false;
};
