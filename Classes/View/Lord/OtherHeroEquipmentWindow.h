#pragma once

#include "Classes/Data/Lord/General.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Window/AbstractWindowWidget.h"

/// The window that shows one equipment of another player's hero, read-only: its name, its icon on its quality frame
/// and its description.
class OtherHeroEquipmentWindow : public AbstractWindowWidget {
public:
    static OtherHeroEquipmentWindow* create() { return createScreen<OtherHeroEquipmentWindow>(); }

    bool init();
    void showWindow(const General::EquipmentInfo& info);

    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

    engine::Widget* getLayout() const { return layout; }

private:
    engine::Widget* layout = nullptr;
};

/// The lord profile's change of head: the buy-and-use window of the head change item, whose confirmation opens the
/// lord head chooser once the item is held or can be paid for.
void openLordHeadChange(const std::string& profileClass);
