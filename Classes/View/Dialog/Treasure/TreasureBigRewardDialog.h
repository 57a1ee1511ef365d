#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Engine/Core/NotificationCenter.h"

/// The grand chest of the treasure: five cards face down. The player picks one, the server draws the prize, and all
/// five turn over with the prize on the picked card.
class TreasureBigRewardDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/treasure_chest_ui_12_1";
    static constexpr double kHeightShare = 0.6;
    static constexpr int32_t kCardCount = 5;
    /// The roll of "tr" that opens the grand chest.
    static constexpr int32_t kGrandChestMode = 3;

    static TreasureBigRewardDialog* create() { return createScreen<TreasureBigRewardDialog>(); }

    /// Shows the cards face down; nothing without a main scene.
    static void showWindow();
    static TreasureBigRewardDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;

    void initWindow();
    void showBuffWindow() { initWindow(); }
    void onBigRewardRollOk(engine::Payload payload);

    /// The card that the player picked, -1 before.
    int32_t getTappedIndex() const { return tappedIndex; }

private:
    /// Sends the grand chest's roll for the card, unless a roll already waits for its reply.
    void pick(int32_t index);
    /// Shows prize `prize` of the chest's list on the face of card `index`; a prize beyond the list leaves it blank.
    void showPrize(int32_t index, int32_t prize, bool picked);

    int32_t tappedIndex = -1;
};
