#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

class Building;

namespace engine {
class Widget;
}

/// The headquarters' details: the city and its lord with the rename, the march animations, the army, and a panel for
/// each resource the lord can see. The army's panel opens the battle statistics and a resource's panel that
/// resource's statistics. The page fills once the city's troops have come, and then keeps itself current.
class BuildingHeadquartersDetailLayer : public ScrollLayer {
public:
    static constexpr float kHeadquartersPanelHeight = 95;
    static constexpr float kArmyPanelHeight = 145;
    static constexpr float kResourcePanelHeight = 120;
    /// A panel's tag while its stock blinks.
    static constexpr int32_t kBlinking = 1;

    /// A panel of the page: where its widget goes, its layout, its height and what a tap on it does.
    struct PanelEntry {
        engine::Widget** slot;
        std::string layout;
        float height;
        std::function<void()> action;
    };

    static BuildingHeadquartersDetailLayer* create() { return createScreen<BuildingHeadquartersDetailLayer>(); }
    ~BuildingHeadquartersDetailLayer() override;
    void update(float delta) override;
    bool init();
    bool onClick(engine::Touch* touch) override;

    void updateDetail(const std::shared_ptr<Building>& building);
    void onStrongholdInfoUpdated(engine::Payload payload);
    /// Fills every panel from what the lord holds now.
    void updateDetail();
    void initHeadquartersWidget();
    void initBuffWidgets();

    bool isLoaded() const { return loaded; }
    engine::Widget* getHeadquartersWidget() const { return headquartersWidget; }
    engine::Widget* getArmyWidget() const { return armyWidget; }
    engine::Widget* getAnimationWidget() const { return animationWidget; }
    /// The panel of a resource; null if it has none.
    engine::Widget* getResourceWidget(int32_t resourceId) const;

private:
    void fillHeadquarters(const Building& building);
    void fillArmy();
    void fillResource(int32_t resourceId, int32_t kind, engine::Widget* panel);
    /// Starts or stops the stock line's blinking as the stock stands against the limit.
    static void blinkStock(engine::Widget* panel, engine::Widget* stock, bool over, bool producing);
    void rename();

    std::vector<PanelEntry> panels;
    engine::Widget* headquartersWidget = nullptr;
    engine::Widget* renameButton = nullptr;
    engine::Widget* armyWidget = nullptr;
    /// The resources' panels by kind: 3, 4, 1, 5, 2.
    std::map<int32_t, std::map<int32_t, engine::Widget*>> resourceWidgets;
    engine::Widget* animationWidget = nullptr;
    engine::Widget* animationButton = nullptr;
    int32_t frames = 0;
    int32_t buildingId = 0;
    bool loaded = false;
    int32_t descHeight = 0;
};
