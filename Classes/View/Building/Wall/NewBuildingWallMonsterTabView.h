#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

class NewBuildingWallMonsterTabView;

/// One guard field of the wall: locked, leading to the research that opens it; open, offering a beast for it; or
/// held by a beast, which it shows and can send back.
class NewBuildingWallMonsterCell : public UIWidget {
public:
    static constexpr char kLayout[] = "new/super_monster_01_1";
    /// The research that opens more fields.
    static constexpr int32_t kFieldResearch = 2020000;

    static NewBuildingWallMonsterCell* create();

    bool init();
    void setData(int32_t fieldId);
    void refreshView();
    bool onClick(engine::Touch* touch);

    int32_t getFieldId() const { return fieldId; }
    engine::Widget* getRoot() const { return ui_; }

    /// The tab that keeps what its fields wait for; the rows come and go as the list is drawn.
    NewBuildingWallMonsterTabView* owner = nullptr;

private:
    void sendBeastHome();
    void pickBeast();
    void showBeast();

    int32_t fieldId = 0;
};

/// The wall's beast tab: a row for each of the wall's guard fields, from the first.
class NewBuildingWallMonsterTabView : public TableViewLayer {
public:
    static constexpr float kCellWidth = 640;
    static constexpr float kCellHeight = 146;

    static NewBuildingWallMonsterTabView* create();

    bool init();
    void refreshUI();
    void setTopBorder(int32_t border) override;
    bool onClick(engine::Touch* touch) override;
    void onInfoBack(engine::Payload payload);
    void onTechDataUpdated(engine::Payload payload);

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;

    const std::vector<int32_t>& getFieldIds() const { return fieldIds; }

    /// Sends the beast of the field home, unless a beast is already on its way; the tab waits for the answer.
    void sendHome(int32_t fieldId);
    /// While the beast of the field is on its way home.
    bool isSendingHome(int32_t fieldId) const;

private:
    std::vector<int32_t> fieldIds;
    /// The field whose beast was last sent home; its wait is the tab's own mark.
    int32_t sendingHome = 0;
    bool loaded = false;
    engine::Widget* tip = nullptr;
    std::vector<engine::Widget*> pool;
};
