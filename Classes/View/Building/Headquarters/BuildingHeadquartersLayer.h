#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/Building/BuildingChildLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"

class BuildingHeadquartersDetailLayer;
class BuildingHeadquartersOverviewLayer;

namespace engine {
class Button;
class Widget;
}  // namespace engine

/// The headquarters' window in the building window: its function text, and under it two tabs, the city's details
/// and the overview of every building. The details show when the window opens.
class BuildingHeadquartersLayer : public TouchChainMiddleLayer, public BuildingChildLayer {
public:
    static constexpr int32_t kDetailPriority = 400;
    static constexpr int32_t kOverviewPriority = 401;

    static BuildingHeadquartersLayer* create() { return createScreen<BuildingHeadquartersLayer>(); }
    bool onClick(engine::Touch* touch) override;
    bool init();
    void updateBuilding(std::shared_ptr<Building> building) override;

    void showDetailLayer();
    void showOverviewLayer();
    void showDetailLayer(const std::shared_ptr<Building>& building);
    void showOverviewLayer(const std::shared_ptr<Building>& building);
    void initDetailLayer();
    void initOverviewLayer();

    BuildingHeadquartersDetailLayer* getDetailLayer() const { return detailLayer; }
    BuildingHeadquartersOverviewLayer* getOverviewLayer() const { return overviewLayer; }
    engine::Widget* getTabBar() const { return tabBar; }

private:
    /// Makes a page shown and the other hidden, and lights the page's tab.
    void switchTo(TouchChainNode* shown, TouchChainNode* hidden, engine::Button* lit, engine::Button* dimmed);
    void addPage(TouchChainNode* page, int32_t priority);

    engine::Widget* tabBar = nullptr;
    engine::Button* detailButton = nullptr;
    engine::Button* overviewButton = nullptr;
    BuildingHeadquartersDetailLayer* detailLayer = nullptr;
    BuildingHeadquartersOverviewLayer* overviewLayer = nullptr;
    float pageHeight = 0;
    int32_t buildingId = 0;
};

/// Every building of the city with its level: those outside the wall, then those inside. Built once; it takes no
/// taps.
class BuildingHeadquartersOverviewLayer : public ScrollLayer {
public:
    static BuildingHeadquartersOverviewLayer* create() { return createScreen<BuildingHeadquartersOverviewLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;
    /// The page is never refreshed after it was built.
    void updateOverview(const std::shared_ptr<Building>& building);
    void initOuterBuildings();
    void initInnerBuildings();

    const std::vector<engine::Widget*>& getOuterRows() const { return outerRows; }
    const std::vector<engine::Widget*>& getInnerRows() const { return innerRows; }
    engine::Widget* getInnerHeader() const { return innerHeader; }

private:
    /// A section's heading, caption line and one line for each building whose plot lies on that side of the wall.
    void initBuildings(engine::Widget*& header, std::vector<engine::Widget*>& rows, float headerY, const char* title,
                       int32_t outside);

    engine::Widget* outerHeader = nullptr;
    engine::Widget* innerHeader = nullptr;
    std::vector<engine::Widget*> outerRows;
    std::vector<engine::Widget*> innerRows;
    int32_t descHeight = 0;
};
