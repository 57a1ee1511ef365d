#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/Logic/Battle/HealingRules.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class Slider;
}  // namespace engine
class BarrackData;

/// A row of the hospital's list: one wounded type with its count, and the slider and number box that choose how
/// many of it the order heals.
class HospitalCellWidget : public UIWidget, public engine::EditBoxDelegate {
public:
    static constexpr char kLayout[] = "new/build_100600_1_1";
    static constexpr int32_t kMaxDigits = 15;

    static HospitalCellWidget* create(healing::Selection& selection);
    ~HospitalCellWidget() override;

    bool init(healing::Selection& order);
    void onEnter() override;
    void onExit() override;
    void update(float delta) override;

    void setData(std::shared_ptr<BarrackData> record);
    void refreshView();
    /// Stores the count within the wounded and the hospital's batch, and tells the window.
    void setCurrentNum(int64_t number);
    void resetSliderAndText();
    void clampEditBox();
    void onSliderPercentChanged();
    bool onClick(engine::Touch* touch);
    void hideEditorBox();

    void editBoxReturn(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    const std::shared_ptr<BarrackData>& getRecord() const { return record; }
    engine::EditBox* getNumberBox() const { return numberBox; }
    engine::Slider* getSlider() const { return slider; }
    engine::Widget* getRoot() const { return ui_; }

private:
    /// The window's order; not owned.
    healing::Selection* selection = nullptr;
    std::shared_ptr<BarrackData> record;
    engine::Slider* slider = nullptr;
    engine::EditBox* numberBox = nullptr;
    /// The slider and the box are set again from the order on the next frame.
    bool dirty = true;
};

/// The hospital's list of wounded types in the window's order, each row writing into the window's order.
class HospitalTableviewLayer : public TableViewLayer {
public:
    static constexpr float kCellHeight = 105;
    static constexpr float kListBottom = 250;

    static HospitalTableviewLayer* create(std::vector<std::shared_ptr<BarrackData>>& woundedList,
                                          healing::Selection& selection);

    bool init(std::vector<std::shared_ptr<BarrackData>>& wounded, healing::Selection& order);
    void reset();
    bool onClick(engine::Touch* touch) override;
    /// The wounded record of the row whose name the touch is on; null for any other touch.
    std::shared_ptr<BarrackData> recordAt(const engine::Touch* touch);

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;

private:
    // The window's; not owned.
    std::vector<std::shared_ptr<BarrackData>>* woundedList = nullptr;
    healing::Selection* selection = nullptr;
};
