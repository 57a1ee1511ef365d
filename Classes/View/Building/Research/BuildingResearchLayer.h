#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImageLoader;
class BuildingResearchTreeLayer;
class MainScene;
class ScienceDesc;

namespace engine {
class Texture;
class Widget;
}  // namespace engine

/// The research window: the top bar named after one research category, and that category's tree.
class BuildingResearchLayer : public TouchChainMiddleLayer {
public:
    static constexpr int32_t kTreePriority = 20;

    static BuildingResearchLayer* create() { return createScreen<BuildingResearchLayer>(); }
    ~BuildingResearchLayer() override;
    bool init();
    bool onClick(engine::Touch*) override { return false; }
    engine::Widget* getUIButton(int32_t* index) override;

    /// Shows the category: its name in the top bar, and its tree once the research sheet has loaded. An open window
    /// only changes its title; refreshTreeLayer() rebuilds its tree.
    void updateResearch(int32_t category, std::shared_ptr<ScienceDesc> desc);
    /// The same, marking the technology in the tree's next build.
    void gotoSpecialTech(int32_t category, int32_t techId, std::shared_ptr<ScienceDesc> desc);
    void loadingResourceFinished(engine::Texture* texture);
    void initTreeLayer();
    /// Puts a new tree in place of the one shown.
    void refreshTreeLayer();
    void onTechDataUpdated(engine::Payload payload);
    MainScene* getMainScene();

    BuildingResearchTreeLayer* getTreeLayer() const { return treeLayer; }
    int32_t getTab() const { return tab; }
    const std::string& getTitle() const { return title; }

private:
    engine::Widget* backgroundWidget = nullptr;
    BuildingResearchTreeLayer* treeLayer = nullptr;
    std::shared_ptr<ScienceDesc> selectedDesc;
    int32_t tab = 0;
    std::string title;
    std::vector<std::shared_ptr<AsyncImageLoader>> imageLoaders;
    int32_t loadCount = 0;
    int32_t specialTechId = 0;
};
