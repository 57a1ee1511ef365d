#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Building/BuildingChildLayer.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Core/NotificationCenter.h"

class Tab1Config;
class Tab2Config;

/// One row of the avatar list: a group title or up to five avatars.
struct NewBuildingAvatarTableData {
    static constexpr int32_t kTitle = 0;
    static constexpr int32_t kAvatars = 1;
    /// A title row whose group starts with a custom head carries this single value and shows its info button.
    static constexpr int32_t kCustomHeadMark = 1;
    /// The avatar type of the heads that a player makes from a picture of their own.
    static constexpr int32_t kCustomHeadType = 10;

    int32_t kind = kTitle;
    std::vector<int32_t> avatarIds;
    std::string title;
};

using AvatarRows = std::vector<std::shared_ptr<NewBuildingAvatarTableData>>;

/// The rows of one first-level tab: each group with avatars gives its title and rows of five.
AvatarRows buildAvatarRows(const Tab1Config& tab);

/// The recycled list of the avatar hall: the groups of the selected tab.
class NewBuildingAvatarTableViewLayer : public TableViewLayer {
public:
    static constexpr int32_t kAvatarsPerRow = 5;
    static constexpr float kTitleHeight = 60;
    static constexpr float kAvatarRowHeight = 170;

    static NewBuildingAvatarTableViewLayer* create(int32_t topBorder);
    ~NewBuildingAvatarTableViewLayer() override;

    bool onClick(engine::Touch* touch) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;

    bool init(int32_t topBorder);
    void selectIndex(int32_t index);
    void refreshView(bool keepPosition);

    const AvatarRows& getRows() const { return rows; }
    engine::Widget* getEmptyHint() const { return emptyHint; }

private:
    int32_t selectedTab = 0;
    std::vector<std::shared_ptr<Tab1Config>> tabs;
    std::vector<std::shared_ptr<Tab2Config>> groups;
    AvatarRows rows;
    engine::Widget* emptyHint = nullptr;
};

/// The avatar hall's panel in the building window: the function text, the first-level tabs and the list.
class NewBuildingAvatarLayer : public TouchChainMiddleLayer, public BuildingChildLayer {
public:
    static NewBuildingAvatarLayer* create();
    ~NewBuildingAvatarLayer() override;

    bool onClick(engine::Touch* touch) override;
    bool init();
    void updateBuilding(std::shared_ptr<Building> building) override;
    void selectIndex(int32_t index);
    void refreshView(bool keepPosition);

    NewBuildingAvatarTableViewLayer* getAvatarList() const { return avatarList; }
    engine::Widget* getTabBar() const { return tabBar; }
    engine::Widget* getTabPanel() const { return tabPanel; }
    engine::Widget* getHeader() const { return header; }
    int32_t getSelectedTab() const { return selectedTab; }

private:
    int32_t buildingId = 0;
    engine::Widget* tabBar = nullptr;
    engine::Widget* tabPanel = nullptr;
    engine::Widget* header = nullptr;
    NewBuildingAvatarTableViewLayer* avatarList = nullptr;
    int32_t selectedTab = 0;
    std::vector<std::shared_ptr<Tab1Config>> tabs;
};
