#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class ColorLayer;
class Widget;
}  // namespace engine
class RecipeItemWidget;

/// One gear set of the showroom: its seven slots with the best piece held for each, its six display levels with
/// their locks and the level reached, the effects of the chosen level, and a forge recipe for each of its equipment.
class ShowroomDetailScrollView : public ScrollLayer {
public:
    static constexpr int32_t kLevels = 6;

    static ShowroomDetailScrollView* create() { return createScreen<ShowroomDetailScrollView>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    void update(float seconds) override;
    void initScrollView(float top, float bottom);
    void refreshView(int32_t setId);
    void changeLevel(int32_t level);
    void showRecipe();
    void onForgeClicked(int32_t equipmentId);
    void recycleCopiedItems();
    void setScrollCan();

    /// Whether the player's effect of a display level has opened it.
    static bool isLevelUnlocked(int32_t level);
    /// The lowest showroom level that opens a display level; 0 when none does.
    static int32_t unlockingBuildingLevel(int32_t level);

    int32_t getSelectedLevel() const { return selectedLevel; }
    engine::Widget* getSlotPanel() const { return slotPanel; }
    engine::Widget* getLevelPanel() const { return levelPanel; }
    const std::vector<engine::Widget*>& getEffectRows() const { return effectRows; }
    const std::vector<RecipeItemWidget*>& getRecipeRows() const { return recipeRows; }
    const std::vector<int32_t>& getRecipeIds() const { return recipeIds; }

private:
    engine::Widget* placeFixed(const char* layout);
    void addEffectRows(int32_t level);
    void showStatus(int32_t level, int32_t lockedValue);

    int32_t setId = 0;
    engine::Widget* header = nullptr;
    engine::Widget* slotPanel = nullptr;
    engine::Widget* levelPanel = nullptr;
    std::vector<engine::Widget*> fixedWidgets;
    std::vector<engine::Widget*> effectRows;
    std::vector<RecipeItemWidget*> recipeRows;
    std::vector<int32_t> slotQualities;
    std::vector<int32_t> takenPieces;
    int32_t lowestQuality = 5;
    std::vector<int32_t> recipeIds;
    size_t nextRecipe = 0;
    int32_t selectedLevel = 1;
    float cursorY = 0;
    float savedCursor = 0;
    float savedHeight = 0;
    float topMargin = 0;
    float bottomMargin = 0;
};

/// The screen of one gear set: the list under the top menu, with a bar that explains the forge's recipes and leads
/// to the purchase of forge items.
class ShowroomDetailLayer : public TouchChainMiddleLayer {
public:
    static ShowroomDetailLayer* create() { return createScreen<ShowroomDetailLayer>(); }

    bool init();
    void updateInventory(int32_t setId);
    bool onClick(engine::Touch* touch) override;
    void setListScrollCan();

    ShowroomDetailScrollView* getList() const { return list; }
    int32_t getSetId() const { return setId; }
    engine::Widget* getBottomBar() const { return bottomBar; }

private:
    ShowroomDetailScrollView* list = nullptr;
    int32_t setId = 0;
    engine::Widget* background = nullptr;
    engine::Widget* bottomBar = nullptr;
    engine::ColorLayer* maskLayer = nullptr;
};
