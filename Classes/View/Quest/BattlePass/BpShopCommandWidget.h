#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "Classes/View/Alliance/Shop/NewAllianceShopListItemWidget.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/TextField.h"

/// The buy panel of the season shop: the good's picture, name and description, a count between the stock left and
/// what the season gold pays for, chosen by slider or typed, its cost, and the buy button.
class BpShopCommandWidget : public UIWidget {
public:
    static constexpr int32_t kNoItem = 2147483647;
    static constexpr float kBodyHeight = 180;

    static BpShopCommandWidget* create() { return createScreen<BpShopCommandWidget>(); }

    bool init();
    void updateCommand(int32_t shopId, AllianceShopMode mode);
    void updateCommand() { updateCommand(shopId, mode); }
    void setCommandEnabled(bool enabled);
    /// A tap on the buy button is taken; any other is taken only inside the panel's body.
    bool onClick(engine::Touch* touch);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTextFieldEvent(engine::TextField* sender, engine::TextField::EventType type);
    void onSliderPercentChanged(engine::Slider* sender, engine::Slider::EventType type);

    /// The pieces left of the offer this season.
    int32_t getInventoryItemCount() const;
    int32_t getAffordableItemCount() const;
    std::pair<int32_t, int32_t> getItemCountRange() const;
    void updateSelectedItemCount(int32_t count);
    void updateConsume();
    void updateItemDescription();
    void initCommandWidget();
    void updateCommandStatus(bool enabled);
    void updateBuyCommand();
    /// The purchase waits for its reply.
    bool isBuying();

    int32_t getSelectedCount() const { return selectedCount; }
    int32_t getShopId() const { return shopId; }

    std::function<void(engine::Widget*, int32_t, int32_t)> onBuyItemsClicked = [](engine::Widget*, int32_t, int32_t) {};
    // The other modes of the shops' command panel; the season shop only buys.
    std::function<void(engine::Widget*, int32_t, int32_t)> onStockItemsClicked = [](engine::Widget*, int32_t, int32_t) {
    };
    std::function<void(int32_t)> onStarItemClicked = [](int32_t) {};
    std::function<void(int32_t)> onStarClicked = [](int32_t) {};

private:
    void showCount(int32_t percent);

    AllianceShopMode mode = AllianceShopMode::kBuy;
    engine::Widget* layoutWidget = nullptr;
    engine::TextField* countField = nullptr;
    engine::Slider* countSlider = nullptr;
    int32_t itemId = kNoItem;
    int32_t selectedCount = 0;
    int32_t shopId = 0;
};
