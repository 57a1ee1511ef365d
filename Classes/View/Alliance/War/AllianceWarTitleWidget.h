#pragma once

#include <cstdint>
#include <functional>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class Touch;
}  // namespace engine

/// The head of a war's detail: who attacks and what, the target's kingdom and place, the troops gathered against the
/// room for them, the kind of war and the time left, the buttons to the war on the map and to reinforce it, and under
/// them the captions of the slot list's columns.
class AllianceWarTitleWidget : public UIWidget {
public:
    static constexpr char kAttackerLayout[] = "new/league_main_07_league_war04_02";
    static constexpr char kMainLayout[] = "new/league_main_07_league_war08_1";
    static constexpr char kHeaderLayout[] = "new/league_main_07_league_war04_1";
    /// The main panel's height for an attack, and for a defence with its reinforce button.
    static constexpr float kAttackHeight = 195;
    static constexpr float kDefenceHeight = 250;
    /// How far a wonder's name stands right of its caption.
    static constexpr int32_t kWonderNameGap = 7;
    static constexpr int32_t kNoWar = 2147483647;

    static AllianceWarTitleWidget* create() { return createScreen<AllianceWarTitleWidget>(); }
    bool init();

    /// Fills the panel for the war; a war that is not known leaves it as it stands.
    void updateWarTitle(int32_t warId);
    /// The bar of the time gone and the time left.
    void updateWarProgress();
    /// Hides the captions of a header panel.
    void initWidget(engine::Widget* panel);
    /// The go-to and the reinforce button, each when lit; whether the tap was taken.
    bool onClick(engine::Touch* touch);

    std::function<void(int32_t warId)> onGotoButtonClicked = [](int32_t) {};
    std::function<void(int32_t warId)> onReinforceButtonClicked = [](int32_t) {};

    int32_t getWarId() const { return warId; }
    engine::Widget* getAttackerPanel() const { return attackerPanel; }
    engine::Widget* getMainPanel() const { return mainPanel; }
    engine::Widget* getHeaderPanel() const { return headerPanel; }

private:
    void fillTarget(int32_t warId);

    engine::Widget* attackerPanel = nullptr;
    engine::Widget* mainPanel = nullptr;
    engine::Widget* headerPanel = nullptr;
    int32_t warId = kNoWar;
};
