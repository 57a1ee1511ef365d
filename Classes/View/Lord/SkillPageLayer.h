#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImagesLoader;
class SkillTreeLayer;

/// A page of a hero's skill points and skill trees: under the top bar a tab for each of the hero's trees (when it has
/// two) and the points left to spend, and below them the tree of the chosen tab. Subclasses say whose points the page
/// spends and which tree it draws.
class SkillPageLayer : public TouchChainMiddleLayer {
public:
    static constexpr int32_t kSkillTreePriority = 420;
    static constexpr int32_t kMonsterTreePriority = 421;
    static constexpr int32_t kHeaderZOrder = 499;
    static constexpr float kTreeWidth = 640;

    /// The height of the tabs and the points bar, which the trees leave free above them.
    static int32_t skillPointPanelHeight;

    ~SkillPageLayer() override;

    bool init();
    bool onClick(engine::Touch* touch) override;

    void loadingResourceFinished();
    void initSkillPointPanel();
    void initSkillTreeLayer();
    void initMonsterTreeLayer();
    /// With `keepPoints` the shown tree goes on with its own count of points left.
    void showTreeLayer(bool keepPoints);
    void showSkillTreeLayer(bool keepPoints);
    void showMonsterTreeLayer(bool keepPoints);

    void onSkillDataUpdated(engine::Payload payload);

    int32_t getCurrentTab() const { return currentTab; }
    engine::Widget* getPointsPanel() const { return pointsPanel; }
    engine::Widget* getTabPanel() const { return tabPanel; }

protected:
    /// Keeps whose trees to show and loads the page's pictures once; the first load shows the tree.
    void showTreesOf(const std::string& userId, int32_t hero);
    virtual SkillTreeLayer* createTree() = 0;
    /// The points of a tree that the page shows, or nothing when there is nothing to show.
    virtual std::optional<int32_t> treePoints(int32_t kind) const = 0;
    /// Draws `tree` of `kind` with `points` left, or -1 to keep the tree's own count.
    virtual void showTreeIn(SkillTreeLayer* tree, int32_t kind, int32_t points) = 0;

    SkillTreeLayer* skillTreeLayer = nullptr;
    SkillTreeLayer* monsterTreeLayer = nullptr;
    std::string uid;
    int32_t heroId = 0;

private:
    /// Shows the tree of `kind` and hides the other one.
    void showTree(int32_t kind, bool keepPoints);
    void markTab(engine::Widget* tab, bool chosen);
    void addTree(SkillTreeLayer*& tree, int32_t priority);

    engine::Widget* pageBackground = nullptr;
    engine::Widget* pointsPanel = nullptr;
    engine::Widget* skillTab = nullptr;
    engine::Widget* monsterTab = nullptr;
    engine::Widget* tabPanel = nullptr;
    int32_t currentTab = 0;
    std::shared_ptr<AsyncImagesLoader> imagesLoader;
    std::vector<int32_t> treeKinds;
};
