#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/View/Widget/UIWidget.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Core/NotificationCenter.h"

class RechargeBagItemsWidget;

namespace engine {
class Label;
class Node;
class Touch;
}  // namespace engine

/// The store's banner under the resource bar of the bag, mail, alliance and task screens: the featured gift bags, one
/// at a time, sliding to the next every few seconds; a bag's button opens its rich-bag window.
class RechargeBannerWidget : public UIWidget {
public:
    static constexpr float kBannerHeight = 110;
    static constexpr float kStaySeconds = 5.0F;
    static constexpr float kSlideSeconds = 0.5F;

    CREATE_WITH_INIT(RechargeBannerWidget)

    /// Whether a banner may show: the store advertises, it holds a featured bag or its list has yet to come, and the
    /// screen is tall enough.
    static bool canShowBanner();
    /// The room that the banner takes at the top of its host: 0 while none may show.
    static float getBannerHeight();
    /// A filled banner under the resource bar of the host.
    static RechargeBannerWidget* addBanner(engine::Node* parent);
    /// The shipped pictures that a banner added now shows, for a host to read with its own, side by side
    /// (`game::ui::readImagesAhead`): the stand-ins of the bags' pictures that have yet to be downloaded.
    static std::vector<std::string> picturesShown();

    bool init();
    void onExit() override;
    /// Makes a cell for each featured bag, once; while the store's list has yet to come, once it has.
    void updateBanner();
    /// The store's list has come: the banner that waited for it fills itself.
    void onGiftBagsKnown(engine::Payload payload);
    void updateBannerPosition();
    void onRechargeBannerUpdate(engine::Payload payload);
    void updatePerSecond(float seconds);
    /// Whether the touch took a bag's button, which opens its rich-bag window.
    bool onClick(engine::Touch* touch);
    /// What a host does with a touch: a bag's button acts, and a touch elsewhere on the shown banner is taken all the
    /// same, so that it reaches nothing under the banner.
    bool takesTouch(engine::Touch* touch);
    /// What a bag's button does: the rich-bag window of the bag, whose buy button buys it.
    static void openBag(int32_t giftBagId);

    const std::vector<engine::Widget*>& getCells() const { return cells; }
    int32_t getFrontIndex() const { return front; }

private:
    std::vector<engine::Widget*> cells;
    /// The cell in front of this banner; a new banner starts at the one that the last banner slid to.
    int32_t front = 0;
    /// Added before the store's list came, it keeps its room empty until the list comes.
    bool waitsForBags = false;
};

/// A rich gift bag over the whole height of the screen: its pictures, texts, contents, time left and buy button.
class RechargeRichBagWindow : public AbstractWindowWidget {
public:
    CREATE_WITH_INIT(RechargeRichBagWindow)

    bool init();
    /// Builds the window for a bag that the store holds; nothing for another id.
    void updateBagWindowImmediately(int32_t giftBagId);
    void doUpdateBagWindow();
    void updateTopWidget(bool windowMode);
    void updateBottomWidget(bool windowMode);
    void arrangeWidgets();
    void updateTime();
    void update(float seconds) override;
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;
    /// Lets the window stay shown under a newer one.
    void setHideable(bool hideable) { hideable_ = hideable; }

    std::function<void(int32_t)> onBuyClicked = [](int32_t) {};

    int32_t getGiftBagId() const { return giftBagId; }
    RechargeBagItemsWidget* getBagItems() const { return bagItems; }

private:
    RechargeBagItemsWidget* bagItems = nullptr;
    engine::Widget* topRoot = nullptr;
    engine::Widget* bottomRoot = nullptr;
    engine::Widget* buyButton = nullptr;
    engine::Widget* closeButton = nullptr;
    engine::Label* goldLabel = nullptr;
    int32_t giftBagId = 0;
    uint64_t frameCount = 0;
};
