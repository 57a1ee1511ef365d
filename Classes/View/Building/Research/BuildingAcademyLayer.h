#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/Building/BuildingChildLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImageLoader;
class ResearchQueue;

namespace engine {
class Texture;
class Widget;
}  // namespace engine

/// The academy's window in the building window: the researches that run, each with its time, bar and its help,
/// speed-up and cancel, and under them the academy's research categories; an open category opens its tree.
class BuildingAcademyLayer : public ScrollLayer, public BuildingChildLayer {
public:
    static constexpr float kBottomBorder = 150;
    static constexpr float kSheetRowHeight = 115;
    static constexpr float kQueueRowHeight = 80;

    static BuildingAcademyLayer* create() { return createScreen<BuildingAcademyLayer>(); }
    ~BuildingAcademyLayer() override;
    bool init();
    bool onClick(engine::Touch* touch) override;
    engine::Widget* getUIButton(int32_t* index) override;
    void updateBuilding(std::shared_ptr<Building> building) override;

    void onResourceLoaded(engine::Texture* texture);
    void doInit();
    void updateResearchQueueWidget();
    void updateResearchQueue(engine::Widget* row, const std::shared_ptr<ResearchQueue>& queue);
    void updateResearchQueueProgress(engine::Widget* row, const std::shared_ptr<ResearchQueue>& queue);
    void updatePerSecond(float seconds);
    void onResearchQueuesUpdated(engine::Payload payload);

    const std::vector<engine::Widget*>& getSheetWidgets() const { return sheetWidgets; }
    const std::vector<engine::Widget*>& getQueueWidgets() const { return queueWidgets; }

private:
    /// Where the rows start: the top of the visible area.
    float visibleTop() const;
    void addSheetRow(int32_t sheetId, float y);
    bool clickSheetRows(engine::Touch* touch);
    bool clickQueueRows(engine::Touch* touch);

    std::vector<engine::Widget*> sheetWidgets;
    std::vector<engine::Widget*> queueWidgets;
    std::vector<std::shared_ptr<AsyncImageLoader>> imageLoaders;
    int32_t buildingId = 0;
    int32_t loadCount = 0;
};
