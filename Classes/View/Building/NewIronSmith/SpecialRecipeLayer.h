#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"

/// The kinds of a category that groups its equipment by kind, each once, in the order of its first released equipment.
class SpecialRecipeTableViewLayer : public TableViewLayer {
public:
    /// One kind: its name, which titles its recipe list, and its picture.
    struct RecipeItemConfig {
        std::string typeName;
        std::string typeIcon;
    };
    static constexpr float kBottomBorder = 240;
    static constexpr float kRowHeight = 120;

    static SpecialRecipeTableViewLayer* create() { return createScreen<SpecialRecipeTableViewLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Widget* createItem(int32_t index) override;

    void updateRecipe(int32_t tabType);
    void updateItem(engine::Widget* row, int32_t index);
    static std::vector<RecipeItemConfig> getRecipeItemConfigs(int32_t tabType);
    static std::vector<int32_t> getEquipments(const std::string& typeName);

    const std::vector<RecipeItemConfig>& getConfigs() const { return configs; }

private:
    std::vector<RecipeItemConfig> configs;
};

/// The kinds of equipment of one category, for the categories that group their recipes by kind.
class SpecialRecipeLayer : public TouchChainMiddleLayer {
public:
    static constexpr float kListTop = 90;
    static constexpr float kBarHeight = 150;
    static constexpr int32_t kListPriority = 400;

    static SpecialRecipeLayer* create() { return createScreen<SpecialRecipeLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    void updateRecipe(int32_t tabType);

    SpecialRecipeTableViewLayer* getTable() const { return table; }
    int32_t getTabType() const { return tabType; }

private:
    SpecialRecipeTableViewLayer* table = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* buttonBar = nullptr;
    engine::Widget* infoButton = nullptr;
    int32_t tabType = 0;
};
