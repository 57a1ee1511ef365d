#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Config/Columns.h"
#include "Classes/View/Building/Layers/NeedRows.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
class Widget;
}  // namespace engine

/// The scrolling part of the formula window: the effect lines that the equipment would have with the formula, then
/// what unlocking the formula needs or what putting it on costs, each line met or not. A cost that is not met is
/// tapped to buy it.
class MagicFormulaScrollView : public NeedRowList {
public:
    static MagicFormulaScrollView* create() { return createScreen<MagicFormulaScrollView>(); }

    bool onClick(engine::Touch* touch) override;
    void showReward(int32_t formulaId, int32_t equipmentId);
    /// How many of the item a cost of `baseCount` asks, after the player's cost effect.
    static int32_t updateCost(int32_t itemId, int32_t baseCount);
    bool canActive() const { return requirementsMet; }
    void onItemListUpdated(engine::Payload payload);

    const std::vector<engine::Widget*>& getBuyRows() const { return buyRows; }

private:
    engine::Widget* addTopRow();
    void addEffectLines(int32_t formulaId, int32_t equipmentId);
    void addCostRow(int32_t itemId, int32_t baseCount);
    void addBuildingRow(int32_t buildingType, int32_t level);
    /// False when the research has no description: the rest of the list is then not shown.
    bool addResearchRow(int32_t researchId, int32_t level);

    std::vector<engine::Widget*> buyRows;
    bool requirementsMet = false;
    int32_t shownFormulaId = 0;
    int32_t shownEquipmentId = 0;
};

/// The window of one magic formula, for one equipment or (-1) for none: the equipment, the formula with its lock and
/// its duration, and the scrolling part. Its button unlocks the formula, puts it on the equipment or closes the
/// window; it works only while everything shown is met.
class MagicFormulaInfoWnd : public DialogFrame {
public:
    static constexpr double kHeightShare = 0.55;

    static MagicFormulaInfoWnd* create() { return createScreen<MagicFormulaInfoWnd>(); }
    static void showWindow(int32_t formulaId, int32_t equipmentId);
    static MagicFormulaInfoWnd* getPopupLayer();
    static void closeLayer();

    bool init();
    bool isWindowShowing() override { return false; }
    bool onClick(engine::Touch* touch) override;
    void initWindow();
    void showBuffWindow(int32_t formulaId, int32_t equipmentId);
    void refreshView(engine::Payload payload);

    /// The entries of a "|" list of "id;amount" pairs; an entry that is no pair is left out.
    static std::vector<std::pair<int32_t, int32_t>> formulaPairs(const std::string& column);

    MagicFormulaScrollView* getScrollView() const { return scrollView; }
    engine::Button* getActionButton() const { return actionButton; }

private:
    /// Puts the formula on the equipment and closes the formula screens.
    static void useFormula(int32_t formulaId, int32_t equipmentId);
    void placeBlock(engine::Widget* block, float y);

    int32_t formulaId = 0;
    MagicFormulaScrollView* scrollView = nullptr;
    engine::Button* actionButton = nullptr;
    int32_t equipmentId = -1;
    engine::Widget* nameBlock = nullptr;
    engine::Widget* durationBlock = nullptr;
};
