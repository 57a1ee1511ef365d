#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Core/NotificationCenter.h"

/// The window in which the player pays to bring the dead hero back: the revival item's gold price on the left, its
/// alliance price in loyalty on the right while the alliance shop holds the item, one of them chosen, and the confirm
/// button.
class ReviveHeroWindowWidget : public AbstractWindowWidget {
public:
    static constexpr int32_t kReviveItem = 1000120;
    static constexpr int32_t kCoins = 0;
    static constexpr int32_t kLoyalty = 1;

    static ReviveHeroWindowWidget* create() { return createScreen<ReviveHeroWindowWidget>(); }
    ~ReviveHeroWindowWidget() override;

    bool init();
    /// Fills the window at once outside an alliance; inside one, once the alliance shop's stock has come.
    void showWindow();
    void doUpdateWindow();
    void updateSelection();

    static int32_t getCoinPrice();
    static int32_t getLoyaltyPrice();
    static bool canBuyWithLoyalty();

    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

    void onAllianceInventory(engine::Payload payload);
    void onRevived(engine::Payload payload);

    int32_t getSelection() const { return selection; }
    engine::Widget* getConfirmButton() const { return confirmButton; }

private:
    void confirm();

    engine::Widget* confirmButton = nullptr;
    engine::Widget* coinPanel = nullptr;
    engine::Widget* loyaltyPanel = nullptr;
    int32_t selection = kCoins;
};
