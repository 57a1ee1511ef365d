#pragma once

#include <cstdint>
#include <map>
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
    /// The field, and the tab that sends its beast home.
    void setData(int32_t fieldId, NewBuildingWallMonsterTabView* tab = nullptr);
    void refreshView();
    bool onClick(engine::Touch* touch);

    int32_t getFieldId() const { return fieldId; }
    engine::Widget* getRoot() const { return ui_; }

private:
    void sendBeastHome();
    void pickBeast();
    void showBeast();

    int32_t fieldId = 0;
    NewBuildingWallMonsterTabView* tab = nullptr;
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

    /// Sends the field's beast home, unless its last one waits for its answer; `button` shows the wait.
    void sendHome(int32_t fieldId, engine::Widget* button);
    /// A row drawn again while its field's beast is on its way home shows the wait again on its button.
    void showSendingHome(int32_t fieldId, engine::Widget* button);

private:
    /// The wait of a field's beast sent home ended otherwise than on its answer: the rows give their buttons back.
    void onHomeWaitEnded(engine::Payload payload);

    /// Each field's beast sent home waits here for its answer, whatever the rows that are drawn again meanwhile (every
    /// answer draws them all again).
    std::map<int32_t, engine::Node*> homeWaits;
    std::vector<int32_t> fieldIds;
    engine::Widget* tip = nullptr;
    std::vector<engine::Widget*> pool;
};
