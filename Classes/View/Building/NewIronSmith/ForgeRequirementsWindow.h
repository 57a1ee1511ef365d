#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/Building/NewIronSmith/RecipeItemWidget.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Window/AbstractWindowWidget.h"

/// What forging one equipment needs, a row for each condition marked met or not, with the way to the forge once
/// everything is met, or else to where the first thing missing is to be had.
class ForgeRequirementsWindow : public AbstractWindowWidget {
public:
    static constexpr float kMaskOpacity = 180;
    /// The root's room besides the rows.
    static constexpr float kRowsTop = 100;
    static constexpr float kRowsShare = 40;

    static ForgeRequirementsWindow* create() { return createScreen<ForgeRequirementsWindow>(); }

    bool init();
    void showWindow(int32_t equipmentId, const std::vector<RecipeItemWidget::Requirement>& requirements);
    void updateRequirementWidget(engine::Widget* row, const RecipeItemWidget::Requirement& requirement);
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

    int32_t getEquipmentId() const { return equipmentId; }
    const std::vector<engine::Widget*>& getRequirementRows() const { return requirementRows; }

private:
    void openForge() const;
    void obtainFirstMissing() const;

    int32_t equipmentId = 0;
    std::vector<RecipeItemWidget::Requirement> requirements;
    std::vector<engine::Widget*> requirementRows;
};
