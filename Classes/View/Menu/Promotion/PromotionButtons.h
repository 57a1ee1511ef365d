#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Menu/Promotion/SideButtonWidget.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Engine/Core/Geometry.h"

class GiftBagData;

// The HUD's buttons of offers that run until an end time. The HUD calls a button's show operation when the offer is
// first to be shown; from then on the button refreshes itself, and hides itself when its offer has ended.

/// The limited invitation.
class MenuLimitInviteWidget : public SideButtonWidget {
public:
    static MenuLimitInviteWidget* create() { return createNoThrow<MenuLimitInviteWidget>(); }
    bool init();
    void updateShow(const std::string& id);
    void updateTime() override;

protected:
    bool onTap() override;
};

/// The welcome-back offer.
class MenuRecallBackWidget : public SideButtonWidget {
public:
    static MenuRecallBackWidget* create() { return createNoThrow<MenuRecallBackWidget>(); }
    bool init();
    void updateShow();
    void updateTime() override;

protected:
    bool onTap() override;
};

/// The reward for recalling friends.
class MenuRecallRewardWidget : public SideButtonWidget {
public:
    static MenuRecallRewardWidget* create() { return createNoThrow<MenuRecallRewardWidget>(); }
    bool init();
    void updateShow();
    void updateTime() override;

protected:
    bool onTap() override;
};

/// The reward for watching an advert; it has no countdown.
class MenuAdRewardWidget : public SideButtonWidget {
public:
    static MenuAdRewardWidget* create() { return createNoThrow<MenuAdRewardWidget>(); }
    bool init();
    void updateShow();

protected:
    bool onTap() override;
};

/// The special purchase, shown only over the city.
class MenuPurchaseExWidget : public SideButtonWidget {
public:
    static MenuPurchaseExWidget* create() { return createNoThrow<MenuPurchaseExWidget>(); }
    bool init();
    void updateGiftBag(const std::string& id);
    void updateTime() override;

protected:
    bool onTap() override;
};

/// The treasure hunt.
class MenuTreasureWidget : public SideButtonWidget {
public:
    static MenuTreasureWidget* create() { return createNoThrow<MenuTreasureWidget>(); }
    bool init();
    void updateShow();
    void updateTime() override;

protected:
    bool onTap() override;
};

/// The prize wheel.
class MenuZhuanpanWidget : public SideButtonWidget {
public:
    static MenuZhuanpanWidget* create() { return createNoThrow<MenuZhuanpanWidget>(); }
    bool init();
    void updateShow();
    void updateTime() override;

protected:
    bool onTap() override;
};

/// The daily check-in calendar; it keeps the first animation that it was given.
class MenuCheckinRewardWidget : public SideButtonWidget {
public:
    static MenuCheckinRewardWidget* create() { return createNoThrow<MenuCheckinRewardWidget>(); }
    bool init();
    void updateShow();

protected:
    bool onTap() override;
};

/// The gold-club subscription: an invitation to subscribe, or the subscriber's days left and next daily reward.
class DingyueWidget : public SideButtonWidget {
public:
    static DingyueWidget* create() { return createNoThrow<DingyueWidget>(); }
    bool init();
    void updateShow();
    void updateTime() override;

    bool showRewardCountdown = false;
    engine::Widget* dayBadge = nullptr;
    std::vector<std::string> digitPictures;

protected:
    bool onTap() override;
};

/// The gift bags: one bag that the HUD chooses, or, under the rotating rule, every bag that asks for a button in turn,
/// seven seconds each.
class MenuGiftBagWidget : public SideButtonWidget {
public:
    /// The tag of the rotating rule's armature on the button.
    static constexpr int32_t kRotatingTag = 20211022;
    /// How long each bag of the rotation is on show.
    static constexpr float kRotationSeconds = 7.0f;

    static MenuGiftBagWidget* create() { return createNoThrow<MenuGiftBagWidget>(); }
    bool init();

    void setDefaultPlayAni();
    void updateGiftBagByAnimNames(bool show, bool rotate);
    void updateGiftBag(int32_t id, bool flag);
    void updatePerSecond(float delta);
    void update(float delta) override;
    void updateTime() override;
    void showGiftBagsChange(const std::list<std::shared_ptr<GiftBagData>>& bags);
    void updateTimeForNewRule(const std::list<std::shared_ptr<GiftBagData>>& bags, int32_t index);

    int32_t shownBagIdOld = 0;
    int32_t rotationIndex = 0;
    bool rotateBags = false;
    std::list<std::shared_ptr<GiftBagData>> bags;
    bool hasBags = true;
    bool showRequested = false;
    bool rotateDue = true;
    engine::Size buttonSize;
    int32_t shownBagId = -1;

protected:
    bool onTap() override;

private:
    /// The strip under the button counts down to the bag's end, and is hidden without one.
    void showBagCountdown(const GiftBagData* bag);
};

/// The mini-game: its caption takes turns with the countdown while a puzzle is waiting to be played.
class MenuMiniGameWidget : public SideButtonWidget {
public:
    static MenuMiniGameWidget* create() { return createNoThrow<MenuMiniGameWidget>(); }
    bool init();
    void updateShow();
    void update(float delta) override;
    void updateTime() override {}

    bool playable = false;
    int32_t blinkCount = 0;
    engine::Widget* captionLabel = nullptr;
    bool blinking = false;

protected:
    bool onTap() override;
};
