#pragma once

#include <functional>

#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

/// The two tabs of the war list, attack and defence, each with the count of its wars in a badge.
class AllianceWarTabWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/league_main_07_league_war01_1";

    static AllianceWarTabWidget* create() { return createScreen<AllianceWarTabWidget>(); }
    bool init();

    void showTab(WarTag tag);
    /// The counts of both badges; a badge without wars is hidden.
    void updateTab();
    /// A tap on a tab shows it as chosen and tells the owner; whether the tap was on a tab.
    bool onClick(engine::Touch* touch);
    bool isAttackTabClicked(engine::Touch* touch) const;
    bool isDefenseTabClicked(engine::Touch* touch) const;

    std::function<void(WarTag tag)> onTabClicked = [](WarTag) {};

    engine::Widget* getLayout() const { return layout; }

private:
    engine::Widget* layout = nullptr;
};
