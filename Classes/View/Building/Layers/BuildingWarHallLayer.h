#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/View/Building/BuildingChildLayer.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Forward.h"

class AllianceWarListTableViewLayer;
class AllianceWarTabWidget;

/// What joining an alliance brings, with a button that opens the alliance screen.
class JoinAllianceWindowWidget : public UIWidget {
public:
    static JoinAllianceWindowWidget* create();
    /// The offer that a building panel shows to a player without an alliance: in the middle of the screen over the
    /// panel, at the screen's scale, its button opening the alliance screen without its join window.
    static JoinAllianceWindowWidget* offer(engine::Node* panel, engine::Size visibleSize);
    bool init();
    void updateWindow(std::function<void()> callback);
    bool onClick(engine::Touch* touch);

    engine::Widget* getRootWidget() const { return rootWidget; }

private:
    engine::Widget* rootWidget = nullptr;
    std::function<void()> joinCallback = [] {};
};

/// The panel of the war hall: the alliance wars that concern the player, attack and defence.
class BuildingWarHallLayer : public TouchChainMiddleLayer, public BuildingChildLayer {
public:
    static BuildingWarHallLayer* create();
    ~BuildingWarHallLayer() override;

    bool onClick(engine::Touch* touch) override;
    bool init();
    void updateBuilding(std::shared_ptr<Building> building) override;
    void updateWars(WarTag tag);
    void onWarListUpdated(engine::Payload payload);
    void onTabClicked(WarTag tag);

    WarTag getCurrentTag() const { return currentTag; }
    engine::ColorLayer* getMaskLayer() const { return maskLayer; }
    JoinAllianceWindowWidget* getJoinWindow() const { return joinWindow; }

private:
    WarTag currentTag{};
    AllianceWarListTableViewLayer* warList = nullptr;
    AllianceWarTabWidget* tabWidget = nullptr;
    JoinAllianceWindowWidget* joinWindow = nullptr;
    engine::ColorLayer* maskLayer = nullptr;
};
