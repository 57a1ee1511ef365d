#pragma once

#include <cstdint>
#include <memory>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class CityBuffDesc;
class ItemTableViewLayer;
class ItemWidget;

/// The items that start one city buff: its tip, the items that the player holds or can buy, the loyalty where some
/// are sold only for it, and the end button of a running buff that may be ended early.
class CityBuffItemListLayer : public TouchChainMiddleLayer {
public:
    static constexpr float kEndBarY = 150;
    static constexpr float kLoyaltyHeight = 50;

    static CityBuffItemListLayer* create() { return createScreen<CityBuffItemListLayer>(); }

    bool init();
    void updateCityBuff(std::shared_ptr<CityBuffDesc> desc);
    static bool isShowAllianceShopButton(int32_t descId);
    void initAlliance(int32_t top);
    void showAlliance(int32_t top);
    void hideAlliance();
    void updateItems(int32_t top);
    void onUseClicked(ItemWidget* widget, int32_t itemId);
    void onBuyAndUseClicked(ItemWidget* widget, int32_t itemId);
    bool onClick(engine::Touch* touch) override;

    ItemTableViewLayer* getItemTable() const { return itemTable; }
    engine::Widget* getHeaderWidget() const { return headerWidget; }
    engine::Widget* getEndBuffBar() const { return endBuffBar; }
    engine::Widget* getAllianceBar() const { return allianceBar; }
    int32_t getBottomBarHeight() const { return bottomBarHeight; }
    int32_t getRunningBuffType() const { return runningBuffType; }

private:
    void onItemBought(engine::Payload payload);
    void onItemUsed(engine::Payload payload);
    void onFinishBuffOk(engine::Payload payload);
    /// A refused or lost use or purchase gives the rows back.
    void onActionFailed(engine::Payload payload);
    /// The row shows its wait, the request goes and the rows take no taps until its outcome.
    void startAction(ItemWidget* widget, const char* reply, const char* error);
    void confirmEndBuff();
    void openAllianceStore();

    ItemTableViewLayer* itemTable = nullptr;
    engine::Widget* backgroundWidget = nullptr;
    engine::Widget* headerWidget = nullptr;
    engine::Widget* endBuffBar = nullptr;
    engine::Widget* endBuffButton = nullptr;
    std::shared_ptr<CityBuffDesc> cityBuffDesc;
    int32_t bottomBarHeight = 0;
    int32_t runningBuffType = 0;
    engine::Widget* allianceBar = nullptr;
    engine::Widget* emptyTip = nullptr;
};
