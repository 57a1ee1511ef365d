#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/View/Recharge/RechargeContainerItemWidget.h"

class RechargeBagItemsWidget;

namespace engine {
class Label;
}

/// A gift bag of the store's list: its gold, bonus text, price, time left and its first three reward entries.
class RechargeNormalBagWidget : public UIWidget {
public:
    using ItemInfo = RechargeContainerItemWidget::ItemInfo;
    static constexpr size_t kShownEntries = 3;

    static RechargeNormalBagWidget* create() { return createScreen<RechargeNormalBagWidget>(); }

    bool init();
    /// Nothing for a gift bag that the store does not hold.
    void updateBag(const ItemInfo& info);
    void updateTime();
    bool onClick(engine::Touch* touch);
    void update(float seconds) override;

    std::function<void(const ItemInfo&)> onMoreClicked = [](const ItemInfo&) {};
    std::function<void(int32_t)> onBuyClicked = [](int32_t) {};

    RechargeBagItemsWidget* getBagItems() const { return bagItems; }

private:
    RechargeBagItemsWidget* bagItems = nullptr;
    engine::Label* goldLabel = nullptr;
    ItemInfo info;
    int64_t frameCount = 0;
};
