#pragma once

#include <cstdint>
#include <memory>

#include "Classes/View/Menu/Promotion/SideButtonWidget.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Texture;
}
class AsyncImageLoader;
class NewMenuLayer;

// The HUD's side buttons that belong to no time-limited offer: the first purchase gift, the casino's free draw, the
// help centre, the blog, the fan page, gold from friends, joining an alliance and rating the game.

/// The first purchase gift: a box that opens the first purchase window.
class FirstPurchaseGiftWidget : public SideButtonWidget {
public:
    static FirstPurchaseGiftWidget* create() { return createNoThrow<FirstPurchaseGiftWidget>(); }
    bool init();
    void initWidget();
    void update(float delta) override;
    void onGiftStatusUpdated(engine::Payload payload);
    void updateGiftArmature(bool flag);
    void initGiftCountdown();
    void updateGift();
    bool onClick(engine::Touch* touch) override;
    bool showsAt(const engine::Touch* touch) const override;

    /// The child "Panel_1" of the button. The frame count runs from 1 to 10000.
    engine::Widget* countdownPanel = nullptr;
};

/// The casino's free draw.
class CasinoMenuWidget : public SideButtonWidget {
public:
    static CasinoMenuWidget* create() { return createNoThrow<CasinoMenuWidget>(); }
    bool init();
    NewMenuLayer* getNewMenuLayer() const;
    void updatePerSecond(float delta);
    void onResourceLoaded(engine::Texture* texture);
    bool onClick(engine::Touch* touch) override;
    bool showsAt(const engine::Touch* touch) const override;

    std::shared_ptr<AsyncImageLoader> sheetLoader;
};

/// The help centre's question mark; in the world it opens the tutorial window once.
class MenuQuestWidget : public SideButtonWidget {
public:
    /// The tag of the question mark that flies away on the guide layer.
    static constexpr int32_t kFlyingTag = 9499;

    static MenuQuestWidget* create() { return createNoThrow<MenuQuestWidget>(); }
    bool init();
    void initWidget();
    void onHelpshiftBack(engine::Payload payload);
    void moveAndHide();
    bool onClick(engine::Touch* touch) override;
    bool showsAt(const engine::Touch* touch) const override;

    bool helpOpened = false;
};

/// The blog, with the number of new posts.
class BlogMenuWidget : public SideButtonWidget {
public:
    static BlogMenuWidget* create() { return createNoThrow<BlogMenuWidget>(); }
    bool init();
    void updatePerSecond(float delta);

protected:
    bool onTap() override;
};

/// The game's fan page.
class FacebookLikeMenuWidget : public SideButtonWidget {
public:
    static FacebookLikeMenuWidget* create() { return createNoThrow<FacebookLikeMenuWidget>(); }
    bool init();
    void updatePerSecond(float delta);

protected:
    bool onTap() override;
};

/// Gold that invited friends have earned.
class MenuFbGoldWidget : public SideButtonWidget {
public:
    static MenuFbGoldWidget* create() { return createNoThrow<MenuFbGoldWidget>(); }
    bool init();
    void updatePerSecond(float delta);

protected:
    bool onTap() override;
};

/// Joining an alliance.
class MenuJoinAllianceWidget : public SideButtonWidget {
public:
    static MenuJoinAllianceWidget* create() { return createNoThrow<MenuJoinAllianceWidget>(); }
    bool init();

protected:
    bool onTap() override;
};

/// Rating the game.
class MenuRateWidget : public SideButtonWidget {
public:
    static MenuRateWidget* create() { return createNoThrow<MenuRateWidget>(); }
    bool init();

protected:
    bool onTap() override;
};
