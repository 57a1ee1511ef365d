#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/View/Recharge/RechargeContainerItemWidget.h"
#include "Classes/View/Widget/RefilledWindow.h"

class RechargeBagItemsWidget;

namespace engine {
class Label;
}

/// A rich gift bag: a top part with its picture, name, gold, limit, bonus and time left over a bottom part with its
/// pictures, description, rewards, price and buttons. It is a row of the store's list, or a full-screen window for one
/// gift bag or for a sequence of them that the player steps through.
class RechargeRichBagWidget : public UIWidget, public game::ui::RefilledWindow {
public:
    using ItemInfo = RechargeContainerItemWidget::ItemInfo;
    static constexpr size_t kShownEntries = 3;
    /// The page that the login's pop-up opens the window from.
    static constexpr char kFromLoginPage[] = "from_login_pop_newmenulayer";

    static RechargeRichBagWidget* create() { return createScreen<RechargeRichBagWidget>(); }
    ~RechargeRichBagWidget() override;

    bool init();
    /// The row of the list; nothing for an id below 1.
    void updateBag(const ItemInfo& info);
    /// The window of one gift bag; nothing for a gift bag that the store does not hold.
    void updateBagWindowImmediately(int32_t giftBagId);
    /// The window of a sequence; with `directPurchase` the buy button buys at once and "next" steps on.
    void updateNewRuleBagWindowImmediately(const std::vector<int32_t>& giftBagIds, bool directPurchase);
    void setFromWherePage(const std::string& page) { fromWherePage = page; }
    const std::string& getFromWherePage() const { return fromWherePage; }
    /// Forgets the sequence of an earlier opening of the window.
    void resetSequence();

    bool onClick(engine::Touch* touch);
    /// Whether the touch closes the window.
    bool canBeClosed(engine::Touch* touch);
    void update(float seconds) override;
    void updateTime();
    void updateTopWidget(bool windowMode);
    void updateBottomWidget(bool windowMode);
    void arrangeWidgets();
    void doUpdateBagWindow();

    std::function<void(const ItemInfo&)> onMoreClicked = [](const ItemInfo&) {};
    std::function<void(int32_t)> onBuyClicked = [](int32_t) {};

    bool isAtLast() const { return atLast; }
    int32_t getCurrentId() const { return currentId; }
    RechargeBagItemsWidget* getBagItems() const { return bagItems; }

    /// The window, which a later opening fills again with another bag; a row of the store's list is the list's own.
    engine::Node* filledPart() override;
    engine::Node* newFilled() override;

private:
    void logRichBagEvent(const std::string& action, int32_t giftBagId = 0) const;
    /// Shows the close button and hides "next": nothing follows.
    void becomeLast();
    void showNext();
    void clickMore();
    void buy();

    RechargeBagItemsWidget* bagItems = nullptr;
    engine::Widget* topWidget = nullptr;
    engine::Widget* bottomWidget = nullptr;
    /// The bottom layout's height as it is read, which the window grows to the screen.
    float bottomLayoutHeight = 0;
    engine::Widget* moreButton = nullptr;
    engine::Widget* buyButton = nullptr;
    engine::Widget* closeButton = nullptr;
    engine::Widget* nextButton = nullptr;
    engine::Label* goldLabel = nullptr;
    ItemInfo info;
    int32_t currentId = 0;
    int64_t frameCount = 0;
    bool windowMode = false;
    bool directPurchase = false;
    std::vector<int32_t> giftBagIds;
    int32_t sequenceIndex = -1;
    bool atLast = true;
    std::string fromWherePage;
};
