#pragma once

#include <cstdint>

#include "Classes/Plugin/Value.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Classes/View/Widget/ArmatureWidget.h"

/// What ten treasure rolls won: a card for each item, sparkling, and a turning frame round the card of the activity's
/// featured item.
class TreasureTenRewardDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/treasure_chest_ui_3_1";
    static constexpr double kHeightShare = 0.65;
    /// The window has a card for each of ten rolls.
    static constexpr int32_t kCardCount = 10;

    static TreasureTenRewardDialog* create() { return createScreen<TreasureTenRewardDialog>(); }

    /// Shows the cards of the roll reply; nothing without a main scene.
    static void showWindow(const ValueMap& reply);
    static TreasureTenRewardDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;

    void initWindow();
    void showBuffWindow(const ValueMap& reply);

    ArmatureWidget* getMarker() const { return marker; }

private:
    /// The turning frame, made anew for each window and held until a card takes it: it marks one card at most.
    engine::Ref<ArmatureWidget> marker;
};
