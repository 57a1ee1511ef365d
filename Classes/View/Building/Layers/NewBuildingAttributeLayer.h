#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Classes/View/Building/BuildingPanelRows.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
class Sprite;
class Text;
class Texture;
class Widget;
}  // namespace engine
class AsyncImageLoader;
class BarrackData;

/// The panel of the two soldier buildings: the key and display effects of the level, the soldiers at home or the
/// injured ones as a grid of cards; a card opens the dismiss window of its soldier type.
class NewBuildingAttributeLayer : public BuildingScrollPanel {
public:
    static NewBuildingAttributeLayer* create();
    ~NewBuildingAttributeLayer() override;

    bool init();
    bool onClick(engine::Touch* touch) override;
    void updateBuilding(std::shared_ptr<Building> building) override;
    void refreshView(std::shared_ptr<Building> building);
    void onSoldierDataUpdated(engine::Payload payload);
    void tryLoadingPlist();
    void loadingResourceFinished(engine::Texture* texture);

    /// The order of soldier types in the grid: by last digit, then by the rest of the id.
    static int64_t soldierOrderKey(int32_t soldierId);

    const std::vector<engine::Widget*>& getSoldierWidgets() const { return soldierWidgets; }
    const std::vector<std::shared_ptr<BarrackData>>& getSoldiers() const { return soldiers; }
    /// The effect rows of the last refresh, top first.
    const std::vector<engine::Widget*>& getEffectRows() const { return effectRows; }
    engine::Widget* getCountRow() const { return countRow; }
    engine::Button* getBarracksButton() const { return barracksButton; }
    engine::Widget* getHeaderWidget() const { return headerWidget; }
    bool isSheetLoading() const { return sheetLoading; }

private:
    engine::Widget* headerWidget = nullptr;
    engine::Button* barracksButton = nullptr;
    int32_t buildingId = 0;
    engine::Text* descriptionText = nullptr;
    float contentTop = 0;
    std::map<int32_t, float> levelEffects;
    std::vector<engine::Widget*> soldierWidgets;
    std::vector<std::shared_ptr<BarrackData>> soldiers;
    // The soldier of each card: a soldier type without a description has no card.
    std::vector<std::shared_ptr<BarrackData>> cardSoldiers;
    std::shared_ptr<AsyncImageLoader> sheetLoader;
    bool sheetLoading = false;
    int32_t keyEffectId = 0;
    // The rows under the description that a refresh makes, removed by the next one.
    std::vector<engine::Widget*> effectRows;
    engine::Widget* countRow = nullptr;
    engine::Widget* barracksPanel = nullptr;
};
