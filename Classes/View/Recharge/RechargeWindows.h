#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Plugin/Value.h"
#include "Classes/View/Recharge/RechargeBagItemsWidget.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImageLoader;
class FirstRechargeBagItemsWidget;

namespace engine {
class Label;
class Texture;
}  // namespace engine

// The store's windows: the offers of one gift bag and of the first purchase, what a purchase or a purchase-score level
// brought, the follow-up offer, and the purchase score.

/// The first-purchase offer: its rewards, the gold bought of the gold required, the time left, and the button that
/// opens the store or, once the target is reached, claims the reward.
class FirstPurchaseWindowWidget : public AbstractWindowWidget {
public:
    CREATE_WITH_INIT(FirstPurchaseWindowWidget)

    bool init();
    /// Loads the store's sheet once; the window is built when it is there.
    void loadResource();
    engine::Widget* createWindow();
    void doUpdate();
    void update(float seconds) override;
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

    FirstRechargeBagItemsWidget* getBagItems() const { return bagItems; }

private:
    void showTimeLeft();
    void claim();
    void openStore();

    FirstRechargeBagItemsWidget* bagItems = nullptr;
    std::shared_ptr<AsyncImageLoader> imageLoader;
    std::vector<RechargeBagItemsWidget::ItemInfo> items;
    int32_t frameCount = 0;
};

/// One gift bag of the store in the common pop-up layer: what it holds, its price, the time left and the buy button.
class RechargeBagWindowWidget : public UIWidget {
public:
    CREATE_WITH_INIT(RechargeBagWindowWidget)

    bool init();
    /// Fills the window for a bag that the store holds, with what its buy button runs; any other id changes nothing.
    void updateBag(int32_t giftBagId, std::function<void()> buy);
    void updateTime();
    void update(float seconds) override;
    bool canBeClosed(engine::Touch* touch);
    /// The buy button: runs the completion, and the window stays.
    bool onClick(engine::Touch* touch);

    int32_t getGiftBagId() const { return giftBagId; }
    RechargeBagItemsWidget* getBagItems() const { return bagItems; }

private:
    RechargeBagItemsWidget* bagItems = nullptr;
    std::function<void()> onBuy = [] {};
    int32_t giftBagId = 0;
    uint64_t frameCount = 0;
};

/// What a purchase-score level or a credited purchase brought: a list of items over the window's own texts.
class RechargeResultWindowWidget : public AbstractWindowWidget {
public:
    bool onClickAndClose(engine::Touch* touch) override;
    /// Loads the store's sheet once; the window is built when it is there.
    void loadResource();
    void loadingResourceFinished(engine::Texture* texture);
    virtual void doUpdate() = 0;
    engine::Widget* createWindow();

    const std::vector<RechargeBagItemsWidget::ItemInfo>& getItems() const { return items; }

protected:
    /// The items of the map's reward, the alliance gifts after them unless `giftsToo` is false.
    void readItems(const ValueMap& map, bool onlyType14, bool giftsToo);
    /// The window's height for `shown` rows of the list, before it grows to hold the rows as they are laid out.
    virtual float windowHeight(float layoutHeight, int32_t shown) const = 0;

    RechargeBagItemsWidget* bagItems = nullptr;
    std::shared_ptr<AsyncImageLoader> imageLoader;
    int32_t rewardId = 0;
    std::vector<RechargeBagItemsWidget::ItemInfo> items;
};

/// The reward of a purchase-score level.
class RechargeRewardWindowWidget : public RechargeResultWindowWidget {
public:
    CREATE_WITH_INIT(RechargeRewardWindowWidget)

    bool init() { return UIWidget::init(); }
    void showRechargeReward(const ValueMap& map);
    void doUpdate() override;
    int32_t getLevel() const { return level; }

private:
    float windowHeight(float layoutHeight, int32_t shown) const override;

    int32_t level = 0;
};

/// What a credited purchase brought: its gold and its items; or, in the second window of a purchase that holds
/// alliance gifts, only the items that the alliance shares.
class RechargeSuccessWindowWidget : public RechargeResultWindowWidget {
public:
    CREATE_WITH_INIT(RechargeSuccessWindowWidget)

    bool init() { return UIWidget::init(); }
    void rechargeSuccess(const ValueMap& map, bool allianceGiftOnly);
    void doUpdate() override;
    bool onClickAndClose(engine::Touch* touch) override;
    bool isAllianceGiftOnly() const { return allianceGiftOnly; }

private:
    float windowHeight(float layoutHeight, int32_t shown) const override;

    engine::Label* goldLabel = nullptr;
    int32_t gold = 0;
    bool allianceGiftOnly = false;
};

/// The follow-up offer after a purchase: a gift bag at a discount, kept only after a confirmation that it is declined.
class UpsellWindowWidget : public AbstractWindowWidget {
public:
    CREATE_WITH_INIT(UpsellWindowWidget)

    bool init();
    void showRechargeReward(const ValueMap& map);
    void doUpdate();
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;
    void onConfirmDid(engine::Payload payload);

    int32_t getGiftBagId() const { return giftBagId; }

private:
    void takeOffer();

    std::string descriptionKey;
    std::string animationName;
    int32_t discount = 0;
    std::string nameKey;
    int32_t giftBagId = 0;
    ValueMap giftBag;
};

/// The purchase score in the common pop-up layer: its level, the gems still needed, its bar and, for the weekend's
/// score, the time left in the week.
class GoldStreakWindowWidget : public UIWidget {
public:
    CREATE_WITH_INIT(GoldStreakWindowWidget)

    bool init();
    /// The overall score (false) or the weekend's (true).
    void updateGoldStreak(bool weekly);
    void updateTime();
    void updateProgress();
    void update(float seconds) override;
    bool canBeClosed(engine::Touch* touch);

    bool isWeekly() const { return weekly; }

private:
    uint64_t frameCount = 0;
    bool weekly = false;
};
