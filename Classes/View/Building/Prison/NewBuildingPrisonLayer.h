#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Building/BuildingChildLayer.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

/// One captive of the prison's list: who he is, whose he is, what happens to him and how long it still takes.
class NewBuildingPrisonTableViewWidget : public UIPoolWidget {
public:
    static constexpr char kLayout[] = "new/build_new_13_1";
    /// A row refreshes every this many frames.
    static constexpr int32_t kRefreshFrames = 5;

    static NewBuildingPrisonTableViewWidget* create();

    bool init();
    void updateCell(std::string captureUid);
    void initItem();
    void doUpdateCell();
    bool onClick(engine::Touch* touch);
    void update(float delta) override;

    const std::string& getCaptureUid() const { return captureUid; }
    bool hasAskedForRefresh() const { return askedForRefresh; }

private:
    engine::Widget* body = nullptr;
    engine::Widget* progressPanel = nullptr;
    int32_t frameCount = 0;
    bool askedForRefresh = false;
    /// Whether the row has shown a running countdown since it was bound: only the end of one asks for the list again.
    bool sawCountdown = false;
    std::string captureUid;
};

/// The captives of the prison, latest capture first.
class NewBuildingPrisonTableViewLayer : public TableViewLayer {
public:
    static constexpr float kRowHeight = 90;
    static constexpr float kTemplateHeight = 85;

    static NewBuildingPrisonTableViewLayer* create();

    bool init();
    void updateTableView();
    bool onClick(engine::Touch* touch) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;

    const std::vector<std::string>& getCaptureUids() const { return captureUids; }

private:
    std::vector<std::string> captureUids;
};

/// The panel of the prison: what the building is for, and the heroes of other lords that the player holds.
class NewBuildingPrisonLayer : public TouchChainMiddleLayer, public BuildingChildLayer {
public:
    static NewBuildingPrisonLayer* create();
    ~NewBuildingPrisonLayer() override;

    bool init();
    void updateBuilding(std::shared_ptr<Building> building) override;
    void refreshView();
    void initTableView();
    void onCaptureListUpdated(engine::Payload payload);
    void onCaptureHeroReleased(engine::Payload payload);
    void onCaptureHeroExecuted(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;

    NewBuildingPrisonTableViewLayer* getTableView() const { return tableView; }
    engine::Widget* getEmptyWidget() const { return emptyWidget; }
    bool isAwaitingCaptives() const;

private:
    engine::Widget* tipWidget = nullptr;
    float tipHeight = 0;
    engine::Widget* emptyWidget = nullptr;
    NewBuildingPrisonTableViewLayer* tableView = nullptr;
    int32_t buildingId = 0;
};

/// The player's own server and id, which the prison's list is asked for.
void askForPrisonList();
