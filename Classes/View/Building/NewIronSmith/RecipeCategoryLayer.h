#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class ColorLayer;
}
class RecipeItemWidget;

/// The categories of equipment that the forge makes, one entry each, with the core forge after the second.
class RecipeCategoryListLayer : public ScrollLayer {
public:
    static constexpr float kBottomBorder = 240;
    static constexpr float kEntryHeight = 130;
    /// The tab type that is left out, and the one of the core forge.
    static constexpr int32_t kHiddenTab = 99;
    static constexpr int32_t kCoreTab = 2;
    /// The stronghold level from which the core forge opens.
    static constexpr int32_t kCoreForgeLevel = 10;

    static RecipeCategoryListLayer* create() { return createScreen<RecipeCategoryListLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    static std::string getRecipeTitle(int32_t tabType);
    static std::vector<int32_t> getEquipments(int32_t tabType);

    const std::map<int32_t, engine::Widget*>& getEntries() const { return entries; }

private:
    engine::Widget* addEntry(int32_t tabType, const std::string& typeName, const std::string& name,
                             const std::string& icon, float& y);
    void openCategory(const engine::Widget& entry) const;
    void registerTutorialEntry();

    std::map<int32_t, engine::Widget*> entries;
};

/// The forge's first screen: the categories of equipment, and the button of its help.
class RecipeCategoryLayer : public TouchChainMiddleLayer {
public:
    static constexpr float kListTop = 90;
    static constexpr float kBarHeight = 150;
    static constexpr int32_t kListPriority = 400;

    static RecipeCategoryLayer* create() { return createScreen<RecipeCategoryLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    /// Asks for the forge's data; the list is made once it has come.
    void updateReceipes();
    void onEquipmentDataUpdated(engine::Payload payload);

    RecipeCategoryListLayer* getCategoryList() const { return categoryList; }
    engine::ColorLayer* getDimLayer() const { return dimLayer; }

private:
    RecipeCategoryListLayer* categoryList = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* buttonBar = nullptr;
    engine::Widget* infoButton = nullptr;
    engine::ColorLayer* dimLayer = nullptr;
};

/// The recipes of a list, forgeable ones first, each row as tall as its effects.
class RecipeTableViewLayer : public TableViewLayer {
public:
    static constexpr float kBottomBorder = 240;
    static constexpr float kDefaultRowHeight = 113;
    static constexpr float kRowGap = 10;

    static RecipeTableViewLayer* create() { return createScreen<RecipeTableViewLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Widget* createItem(int32_t index) override;

    void onEquipmentDataUpdated(engine::Payload payload);
    void updateRecipes(const std::vector<int32_t>& ids);
    void updateItem(RecipeItemWidget* row, int32_t equipmentId);
    void onForgeClicked(int32_t equipmentId);

    /// The order of the list: forgeable recipes first, the highest of them first, then the lowest of the rest; ids
    /// without configuration last.
    static bool comesBefore(int32_t first, int32_t second);

    const std::vector<int32_t>& getEquipmentIds() const { return equipmentIds; }
    const std::vector<float>& getRowHeights() const { return rowHeights; }

private:
    std::vector<int32_t> equipmentIds;
    std::vector<float> rowHeights;
};

/// The recipes of one category or kind of equipment, with the help, the material shop and the forge's gift.
class RecipeLayer : public TouchChainMiddleLayer {
public:
    static constexpr float kListTop = 90;
    static constexpr float kBarHeight = 150;
    static constexpr int32_t kListPriority = 400;

    static RecipeLayer* create() { return createScreen<RecipeLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    void updateRecipe(const std::string& title, const std::vector<int32_t>& equipmentIds);

    RecipeTableViewLayer* getRecipeTable() const { return recipeTable; }
    engine::Widget* getGiftButton() const { return giftButton; }
    int32_t getExchangeId() const { return exchangeId; }

private:
    void openGift() const;

    RecipeTableViewLayer* recipeTable = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* buttonBar = nullptr;
    engine::Widget* infoButton = nullptr;
    engine::Widget* shopButton = nullptr;
    engine::Widget* giftButton = nullptr;
    int32_t exchangeId = 0;
};
