#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/View/Building/Layers/NeedRows.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Classes/View/Toolkit/FlyingIcons.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
class Slider;
class Widget;
}  // namespace engine

/// What an exchange of the black market needs: the black market's level and each cost, met or not. A cost that is not
/// met is tapped to buy it.
class BlackMarketScrollView : public NeedRowList {
public:
    static BlackMarketScrollView* create() { return createScreen<BlackMarketScrollView>(); }

    bool onClick(engine::Touch* touch) override;
    void showReward(int32_t exchangeId);
    /// The costs of `count` exchanges, each met or not.
    void updateCost(int32_t count);
    bool canActive() const { return LevelReached && CostsPaid; }
    void onItemListUpdated(engine::Payload payload);

    const std::vector<engine::Widget*>& getCostButtons() const { return costButtons; }

private:
    void addLevelRow(int32_t level);

    std::vector<engine::Widget*> costButtons;
    /// The cost rows with their item and amount, in the order of the costs.
    std::vector<std::pair<engine::Widget*, std::pair<int32_t, int32_t>>> costRows;
    int32_t ExchangeId = 0;
    bool LevelReached = false;
    bool CostsPaid = true;
};

/// The window of one exchange of the black market: what the player gets, what it needs, and the button that makes
/// it. While the player can pay for two exchanges at least, a slider and two buttons choose how many.
class BlackMarketInfoWnd : public DialogFrame {
public:
    enum Mode : int32_t { kSingle = 1, kSlider = 2 };
    static constexpr int32_t kUnbounded = 2000000000;

    static BlackMarketInfoWnd* create() { return createScreen<BlackMarketInfoWnd>(); }
    static void showWindow(int32_t exchangeId);
    static BlackMarketInfoWnd* getPopupLayer();
    static void closeLayer();

    bool init();
    bool isWindowShowing() override { return false; }
    bool onClick(engine::Touch* touch) override;
    int32_t getOnClickEffect() override;
    void initWindow();
    void showBuffWindow(int32_t exchangeId);
    void refreshView(engine::Payload payload);
    void onSliderPercentChanged(engine::Slider* sender, int32_t event);
    void showflyicon(engine::Payload payload);
    game::ui::FlyWidgets getFlyWidgets() { return flyIcons.copies(); }

    int32_t getWindowMode() const { return WindowMode; }
    int32_t getExchangeCount() const { return ExchangeCount; }
    int32_t getMaxCount() const { return MaxCount; }
    BlackMarketScrollView* getScrollView() const { return scrollView; }
    engine::Button* getConfirmButton() const { return confirmButton; }

private:
    /// The window while it is open; null once it has closed.
    static BlackMarketInfoWnd* shownWindow();
    void exchange();
    void setCount(int32_t count);
    void titleConfirm();
    /// The slider and its two buttons, hidden or shown.
    void showCountChoice(bool shown);
    /// The slider, if any, back at 0 and hidden with its buttons, and the confirm button titled for one exchange.
    void closeCountChoice();

    game::ui::FlyingIcons flyIcons;
    int32_t ExchangeId = 0;
    BlackMarketScrollView* scrollView = nullptr;
    engine::Widget* descriptionBlock = nullptr;
    engine::Button* confirmButton = nullptr;
    engine::Button* plusButton = nullptr;
    engine::Button* minusButton = nullptr;
    engine::Slider* slider = nullptr;
    int32_t ExchangeCount = 0;
    int32_t WindowMode = kSingle;
    int32_t MaxCount = kUnbounded;
    bool clickEffect = false;
};
