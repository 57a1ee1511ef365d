#pragma once

#include <cstdint>
#include <functional>

#include "Classes/View/Recharge/RechargeContainerItemWidget.h"

namespace engine {
class Label;
}

/// A plain gold offer of the store's list: its picture, its gold and its price.
class RechargeNormalItemWidget : public UIWidget {
public:
    using ItemInfo = RechargeContainerItemWidget::ItemInfo;

    static RechargeNormalItemWidget* create() { return createScreen<RechargeNormalItemWidget>(); }

    bool init();
    /// Nothing for a gift bag that the store does not hold.
    void updateItem(const ItemInfo& info);
    bool onClick(engine::Touch* touch);

    std::function<void(int32_t)> onBuyClicked = [](int32_t) {};

private:
    engine::Label* goldLabel = nullptr;
    ItemInfo info;
};
