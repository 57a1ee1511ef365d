#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Item/Bag/ItemTableViewLayer.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Forward.h"

class AsyncImageLoader;

/// The panel that offers the items of one purpose when the player lacks something (hero experience or energy,
/// materials, tickets, a second queue): an optional top panel, the alliance loyalty where a row sells for it, and the
/// item list with its buy and use buttons.
class ItemPurchaseLayer : public TouchChainMiddleLayer {
public:
    enum PurchasedItem : int32_t {
        kHeroExperience = 0,
        kHeroEnergy = 1,
        kForgeMaterials = 2,
        kEquipment = 3,
        kSingleItem1 = 4,
        kSingleItem2 = 5,
        kEightItems = 6,
        kViewType15 = 7,
        kCasino = 8,
        kBuildingQueue = 9,
        kResearchQueue = 10,
        kCombining1 = 11,
        kCombining2 = 12,
        kPrizeWheels = 13,
    };

    static ItemPurchaseLayer* create() { return createScreen<ItemPurchaseLayer>(); }
    ~ItemPurchaseLayer() override;

    bool init();
    /// Shows the items of a purpose; `viewTypeFilter` (1 or more) replaces the view type of the hero purposes.
    /// Nothing while the item list is being asked for.
    void updatePurchaseItems(int32_t kind, int32_t viewTypeFilter, int32_t reserved, int64_t reserved2);
    void setLayerCloseCallback(std::function<void()> callback) { closeCallback = std::move(callback); }
    void doWhenClose() override;

    std::string getTitle() const;
    std::vector<ItemTableViewLayer::ShopItem> getShopItems() const;
    void initTopWidget();
    void updateTopWidget();
    void updateHeroEnergy();
    void recoverEnergy(float seconds);
    void updateDoHeroXpOrEnergyIncreasingAction();
    void initAlliance(int32_t y);
    void showAlliance(int32_t y);
    void hideAlliance();
    void doUpdatePurchaseItems();

    void update(float delta) override;
    void onExit() override;
    bool onClick(engine::Touch* touch) override;

    bool isWaiting() const;
    int32_t getPurpose() const { return purpose; }
    ItemTableViewLayer* getTable() const { return table; }
    engine::Widget* getTopWidget() const { return topWidget; }
    engine::Widget* getAllianceWidget() const { return allianceWidget; }

private:
    void onItemListUpdated(engine::Payload payload);
    void onHeroInfoUpdated(engine::Payload payload);
    void loadingResourceFinished(engine::Texture* texture);
    /// "Label_8" of the energy panel: the time until full, or full (which ends the one-second refresh).
    void showEnergyTime();
    void showProgress(engine::Widget* panel, const std::string& text, int64_t value, int64_t maximum);

    engine::Widget* allianceWidget = nullptr;
    ItemTableViewLayer* table = nullptr;
    engine::Widget* rootWidget = nullptr;
    engine::Widget* topWidget = nullptr;
    engine::ColorLayer* dimLayer = nullptr;
    int32_t purpose = -1;
    int32_t viewTypeFilter = -1;
    std::shared_ptr<AsyncImageLoader> imageLoader;
    float secondsUntilFull = 0;
    float secondsCounted = 0;
    bool sheetLoaded = false;
    std::function<void()> closeCallback;
    int32_t reserved = -1;
    int64_t reserved2 = -1;
    int64_t xpPrevious = 0;
    int64_t xpCurrent = 0;
    int64_t xpMax = 0;
    int64_t xpStep = 0;
    bool firstShow = true;
    bool xpAnimating = false;
    int64_t energyBase = 0;
    int64_t energyCurrent = 0;
    int64_t energyMax = 0;
    int64_t energyStep = 0;
    bool energyAnimating = false;
};
