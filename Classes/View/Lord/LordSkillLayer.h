#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImagesLoader;
class General;
class LordSkillTreeLayer;

/// A hero's skill points and skill trees: under the top bar a tab for each of the hero's trees (when it has two) and
/// the points left to spend, and below them the tree of the chosen tab.
class LordSkillLayer : public TouchChainMiddleLayer {
public:
    static constexpr int32_t kSkillTreePriority = 420;
    static constexpr int32_t kMonsterTreePriority = 421;
    static constexpr int32_t kHeaderZOrder = 499;
    static constexpr float kTreeWidth = 640;

    /// The height of the tabs and the points bar, which the trees leave free above them.
    static int32_t skillPointPanelHeight;

    static LordSkillLayer* create() { return createScreen<LordSkillLayer>(); }
    ~LordSkillLayer() override;

    bool init();
    bool onClick(engine::Touch* touch) override;

    /// Shows the trees of `heroId` of user `uid`, once the page's pictures are loaded.
    void updateLord(const std::string& uid, int32_t heroId);
    void loadingResourceFinished();
    void initSkillPointPanel();
    void initSkillTreeLayer();
    void initMonsterTreeLayer();
    /// With `keepPoints` the shown tree goes on with its own count of points left.
    void showTreeLayer(bool keepPoints);
    void showSkillTreeLayer(bool keepPoints);
    void showMonsterTreeLayer(bool keepPoints);

    void onSkillDataUpdated(engine::Payload payload);
    void onResetPointsOK(engine::Payload payload);

    LordSkillTreeLayer* getSkillTreeLayer() const { return skillTreeLayer; }
    LordSkillTreeLayer* getMonsterTreeLayer() const { return monsterTreeLayer; }
    LordSkillTreeLayer* getCurrentTreeLayer() const { return currentTab == 1 ? monsterTreeLayer : skillTreeLayer; }
    int32_t getCurrentTab() const { return currentTab; }
    engine::Widget* getPointsPanel() const { return pointsPanel; }
    engine::Widget* getTabPanel() const { return tabPanel; }

private:
    /// Shows the tree of `kind` and hides the other one.
    void showTree(int32_t kind, bool keepPoints);
    void markTab(engine::Widget* tab, bool chosen);
    /// The hero whose trees are shown, or null.
    std::shared_ptr<General> heroRecord() const;

    LordSkillTreeLayer* skillTreeLayer = nullptr;
    LordSkillTreeLayer* monsterTreeLayer = nullptr;
    engine::Widget* pageBackground = nullptr;
    engine::Widget* pointsPanel = nullptr;
    engine::Widget* skillTab = nullptr;
    engine::Widget* monsterTab = nullptr;
    engine::Widget* tabPanel = nullptr;
    std::string uid;
    int32_t currentTab = 0;
    std::shared_ptr<AsyncImagesLoader> imagesLoader;
    int32_t heroId = 0;
    std::vector<int32_t> treeKinds;
};
