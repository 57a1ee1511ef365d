#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Classes/View/Building/NewIronSmith/EquipmentEffectWidget.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class ScrollView;
}

/// What a piece of equipment does, in a scrolling window: its name, the effects of its magic formula and a titled
/// block per effect group, in one column, or each group beside the group of the same name of another piece.
class EquipmentEffectWindowWidget : public UIWidget {
public:
    using Groups = std::vector<EquipmentEffectWidget::EquipmentEffect>;

    static constexpr char kLayout[] = "new/details_new_01_1";
    static constexpr char kTitleLayout[] = "new/details_new_13_1";
    static constexpr char kFooterLayout[] = "new/details_new_02_1";

    static EquipmentEffectWindowWidget* create() { return createScreen<EquipmentEffectWindowWidget>(); }

    bool init();
    void onExit() override;
    void showEffects(int32_t equipmentDataId, const Groups& groups);
    void showEffects(int32_t equipmentDataId, const Groups& compareGroups, const Groups& groups);
    bool canBeClosed(const engine::Touch* touch) const;
    static std::string getName(int32_t equipmentDataId);
    /// The group of the owned equipment's magic formula, titled "145109"; none without a formula.
    static std::optional<EquipmentEffectWidget::EquipmentEffect> formulaGroup(int32_t equipmentDataId);

    engine::ScrollView* getScrollView() const { return scrollView; }
    /// The blocks shown, from the top.
    const std::vector<engine::Widget*>& getBlocks() const { return blocks; }

private:
    void addTop(float* cursor);
    void addBottom(int32_t equipmentDataId, float* cursor);
    void arrangeWidget(engine::Widget* widget, float* cursor);
    /// Lets the view scroll over blocks that reach below it, showing the top first.
    void fitContent(float cursor);
    void addBlock(const EquipmentEffectWidget::EquipmentEffect& group,
                  const EquipmentEffectWidget::EquipmentEffect* other, float* cursor);

    engine::Widget* content = nullptr;
    engine::Widget* titleBar = nullptr;
    engine::ScrollView* scrollView = nullptr;
    std::vector<engine::Widget*> blocks;
};
