#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

class GoldStreakWidget;
class RechargeNormalBagWidget;
class RechargeNormalItemWidget;
class RechargeRichBagWidget;

namespace engine {
class Touch;
}

/// A cell of the store's offer list: it holds the one row widget that fits the row's kind, creates it on first use,
/// drops the others when the kind changes, and hands the row its "more" and "buy" callables.
class RechargeContainerItemWidget : public UIWidget {
public:
    enum ItemType : int32_t {
        kGoldStreak = 0,
        kNormalBag = 1,
        kRichBag = 2,
        kNormalItem = 3,
    };

    /// What a row shows: its kind, the gift bag, its store product and, for the gold streak, the weekend variant.
    struct ItemInfo {
        int32_t type = kNormalBag;
        int32_t giftBagId = 0;
        std::string productId;
        bool isWeekend = false;
    };

    static RechargeContainerItemWidget* create() { return createScreen<RechargeContainerItemWidget>(); }
    /// The fixed height of a row of the kind; 0 for an unknown kind.
    static float getHeight(int32_t type);

    bool init();
    void updateItem(const ItemInfo& info);
    bool onClick(engine::Touch* touch);
    const ItemInfo& getItemInfo() const { return info; }
    engine::Widget* getRowWidget() const;

    std::function<void(const ItemInfo&)> onMoreClicked = [](const ItemInfo&) {};
    std::function<void(int32_t)> onBuyClicked = [](int32_t) {};

private:
    /// Takes the row widgets of the other kinds away.
    void keepOnly(int32_t type);

    GoldStreakWidget* goldStreak = nullptr;
    RechargeNormalBagWidget* normalBag = nullptr;
    RechargeRichBagWidget* richBag = nullptr;
    RechargeNormalItemWidget* normalItem = nullptr;
    ItemInfo info;
};
