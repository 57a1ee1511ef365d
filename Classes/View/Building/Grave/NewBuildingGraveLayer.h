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

class AsyncImageLoader;
class GraveData;
namespace engine {
class Texture;
}

/// One dead hero: his picture, name and level, whose he was, and how long ago he died.
class NewBuildingGraveTableWidget : public UIPoolWidget {
public:
    static constexpr char kLayout[] = "new/death_new_02_1";

    static NewBuildingGraveTableWidget* create();

    bool init();
    void updateCell(std::shared_ptr<GraveData> record);
    void initItem();

    int32_t tab = 1;

private:
    engine::Widget* body = nullptr;
    std::shared_ptr<GraveData> record;
};

/// The dead heroes of one tab, in the order in which the server sent them.
class NewBuildingGraveTableViewLayer : public TableViewLayer {
public:
    using GraveList = std::shared_ptr<std::vector<std::shared_ptr<GraveData>>>;
    static constexpr float kRowHeight = 105;
    static constexpr float kTemplateHeight = 100;
    /// The tabs: the heroes the lord executed, and his own heroes whom others killed.
    static constexpr int32_t kExecutedTab = 1;
    static constexpr int32_t kKilledTab = 2;

    static NewBuildingGraveTableViewLayer* create();

    bool init();
    void updateTableView(GraveList records);
    bool onClick(engine::Touch* /*touch*/) override { return true; }
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;

    int32_t tab = kExecutedTab;

private:
    GraveList list;
};

/// The grave of a lord: the heroes he executed on one tab and his own that others killed on the other. The grave
/// building's window shows the player's; a lord's profile shows his.
class NewBuildingGraveLayer : public TouchChainMiddleLayer, public BuildingChildLayer {
public:
    static NewBuildingGraveLayer* create();
    ~NewBuildingGraveLayer() override;

    bool init();
    void updateBuilding(std::shared_ptr<Building> building) override;
    std::string getTargetUserId() const;
    void setTargetUserId(std::string uid) { targetUserId = std::move(uid); }
    void setTopBorder(float top, bool fromProfile);
    void refreshView();
    void showExecuteLayer();
    void showBekilledLayer();
    void onGraveDataUpdated(engine::Payload payload);
    void onResourceLoaded(engine::Texture* texture);
    void initTableView();
    bool onClick(engine::Touch* touch) override;

    NewBuildingGraveTableViewLayer* getTableView() const { return tableView; }
    engine::Widget* getTabPanel() const { return tabPanel; }
    engine::Widget* getEmptyWidget() const { return emptyWidget; }
    engine::Widget* getTipWidget() const { return tipWidget; }
    bool isAwaitingGraves() const;
    bool isResourceLoaded() const { return resourceLoaded; }

private:
    void showTab(int32_t tab);
    float layerHeight() const;

    engine::Widget* tipWidget = nullptr;
    engine::Widget* tabPanel = nullptr;
    engine::Widget* emptyWidget = nullptr;
    engine::Widget* executeButton = nullptr;
    engine::Widget* killedButton = nullptr;
    NewBuildingGraveTableViewLayer* tableView = nullptr;
    int32_t buildingId = 0;
    std::string targetUserId;
    std::vector<std::shared_ptr<AsyncImageLoader>> loaders;
    bool resourceLoaded = false;
    bool fromProfile = false;
};

/// A lord's grave as a screen of its own, opened from his profile.
class GraveLayer : public TouchChainMiddleLayer {
public:
    static GraveLayer* create();

    bool init();
    void updateGrave(std::string uid);
    bool onClick(engine::Touch* /*touch*/) override { return false; }

    NewBuildingGraveLayer* getGraveLayer() const { return grave; }

private:
    engine::Widget* background = nullptr;
    NewBuildingGraveLayer* grave = nullptr;
};
