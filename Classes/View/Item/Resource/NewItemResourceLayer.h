#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"

class NewResourceInfo;

/// A resource of the overview: its picture and name, and what the player owns of it, read every frame. A tap opens
/// the resource's top-up.
class NewItemResourceWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/lords_new_51_1";

    static NewItemResourceWidget* create() { return createScreen<NewItemResourceWidget>(); }

    bool init();
    void setData(std::shared_ptr<NewResourceInfo> info);
    void refreshView();
    void update(float seconds) override;
    void onEnter() override;
    void onExit() override;
    bool onClick(engine::Touch* touch);

    const std::shared_ptr<NewResourceInfo>& getInfo() const { return resourceInfo; }

private:
    engine::Widget* rootWidget = nullptr;
    std::shared_ptr<NewResourceInfo> resourceInfo;
};

/// The resources that the player can see, a row each, read once when the list is made.
class NewItemResourceTableViewLayer : public TableViewLayer {
public:
    static constexpr float kBottomBorder = 260;
    static constexpr float kRowHeight = 152;

    static NewItemResourceTableViewLayer* create() { return createScreen<NewItemResourceTableViewLayer>(); }

    bool init();
    void generateData();
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch* touch) override;

    const std::vector<std::shared_ptr<NewResourceInfo>>& getRows() const { return rows; }

private:
    std::vector<std::shared_ptr<NewResourceInfo>> rows;
};

/// The overview of the player's resources, with the gold button to the resource gift bag or the store.
class NewItemResourceLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kBottomLayout[] = "new/lords_new_53_1";
    static constexpr char kGiftBag[] = "resource";
    static constexpr float kBottomPanelY = 150;
    static constexpr int32_t kListZOrder = 400;

    static NewItemResourceLayer* create() { return createScreen<NewItemResourceLayer>(); }
    ~NewItemResourceLayer() override;

    bool init();
    bool onClick(engine::Touch* touch) override;

    NewItemResourceTableViewLayer* getList() const { return list; }

private:
    NewItemResourceTableViewLayer* list = nullptr;
    engine::Widget* rootWidget = nullptr;
    engine::Widget* bottomPanel = nullptr;
    engine::Widget* goldButton = nullptr;
};
