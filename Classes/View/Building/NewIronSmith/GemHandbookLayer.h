#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Forward.h"

/// The rows of the handbook: one per gem type with its six released gems from the highest order down, built a few
/// groups a frame.
class GemHandbookListLayer : public ScrollLayer {
public:
    static constexpr char kRowLayout[] = "gem_new_2_1";
    /// How many gems a type has; a group of another size gets no row.
    static constexpr size_t kGemsPerRow = 6;
    static constexpr int32_t kGroupsPerFrame = 7;

    /// A gem's panel in a built row.
    struct GemPanel {
        engine::Widget* panel = nullptr;
        int32_t gemId = 0;
    };

    static GemHandbookListLayer* create() { return createScreen<GemHandbookListLayer>(); }

    bool init();
    void initScrollView(int32_t top, int32_t bottom);
    void refreshView(bool slotTabs, int32_t tab);
    void update(float seconds) override;
    bool onClick(engine::Touch* touch) override;
    void recycleCopiedItems();
    /// Lets the list scroll again after a gem's dialog.
    void setScrollCan();

    const std::vector<engine::Widget*>& getRows() const { return rows; }
    const std::vector<GemPanel>& getGemPanels() const { return gemPanels; }
    bool isBuilding() const { return groupCount > 0; }

private:
    void buildRow(std::vector<int32_t> gems);

    engine::Widget* rowTemplate = nullptr;
    std::vector<engine::Widget*> rows;
    std::vector<GemPanel> gemPanels;
    std::unordered_map<int32_t, std::vector<int32_t>> groups;
    std::vector<int32_t> groupKeys;
    int32_t nextGroup = 0;
    int32_t groupCount = 0;
    float cursorY = 0;
    int32_t latestGemRelease = 0;
};

/// Every released gem, by type, with what the player holds of each; with the fourth socket open, in two tabs by the
/// socket that takes them.
class GemHandbookLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kTabBarLayout[] = "new/forge_new_13_1";
    static constexpr int32_t kListOrder = 401;

    static GemHandbookLayer* create() { return createScreen<GemHandbookLayer>(); }

    bool init();
    void refreshview();
    void setListScrollCan();
    bool onClick(engine::Touch* touch) override;
    void updateInventory();

    GemHandbookListLayer* getHandbookList() const { return handbookList; }
    engine::Widget* getTabBar() const { return tabBar; }

private:
    GemHandbookListLayer* handbookList = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* tabBar = nullptr;
    engine::ColorLayer* maskLayer = nullptr;
    bool slotTabs = false;
    float tabBarHeight = 0;
};
