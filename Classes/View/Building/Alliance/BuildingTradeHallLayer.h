#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/Building/BuildingChildLayer.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

class AllianceMember;
class JoinAllianceWindowWidget;

/// A member of the trade hall's list: head, rank, name and the button that sends resources to the member.
class BuildingTradeHallItemWidget : public UIWidget {
public:
    static BuildingTradeHallItemWidget* create();
    ~BuildingTradeHallItemWidget() override;

    bool init();
    void initItem();
    void updateItem(const std::shared_ptr<AllianceMember>& member);
    engine::Widget* getRootWidget() const { return rootWidget; }

private:
    engine::Widget* rootWidget = nullptr;
};

/// The panel of the trade hall: the other members of the player's alliance by name, each of whom can be sent
/// resources; a player without an alliance is offered one to join.
class BuildingTradeHallLayer : public TableViewLayer, public BuildingChildLayer {
public:
    static BuildingTradeHallLayer* create();

    bool init();
    void updateBuilding(std::shared_ptr<Building> building) override;
    /// The member list that the panel asked for.
    void onMemberListUpdated(engine::Payload payload);
    void doUpdateMembers();
    bool onClick(engine::Touch* touch) override;

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;

    const std::vector<std::shared_ptr<AllianceMember>>& getMembers() const { return members; }
    JoinAllianceWindowWidget* getJoinWindow() const { return joinWindow; }

private:
    engine::Widget* headerWidget = nullptr;
    engine::Node* maskLayer = nullptr;
    JoinAllianceWindowWidget* joinWindow = nullptr;
    std::vector<std::shared_ptr<AllianceMember>> members;
};
