/*
 * Declares a gem picking window and the cell widget it fills its rows with. The window acts as
 * data source and delegate of a table whose rows are containers of GemItemWidget. It keeps the gem
 * records by value and exchanges them with cells and rows as plain pointers. The caller passes its
 * callback to updateGems, and the id picked stays in chosenGemId.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/View/Building/NewIronSmith/ItemContainerTableViewLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Widgets/TableView.h"

namespace engine {
// Naming the class is enough here, since the header holds only a pointer to it.
class ScrollView;
}

/// A held gem in the gem selection window, with its count and the mark of the one picked.
class GemItemWidget : public UIWidget {
public:
    struct Info {
        int32_t gemId = 0;
        bool selected = false;
    };

    static constexpr char kLayout[] = "new/forge_new_19_1";

    static GemItemWidget* create() { return createScreen<GemItemWidget>(); }

    bool init();
    void updateItem(Info* record);
    void setSelected(bool flag);

    Info* getInfo() const { return info; }

private:
    engine::Widget* content = nullptr;
    // A plain pointer, so the record has to stay in place for as long as the cell may read it.
    Info* info = nullptr;
};

/// Picks one of the held gems that fit an empty socket: five to a row, the effects of the gem picked, and the inlay
/// button that hands the gem to the caller. It sends nothing itself.
class SelectGemWindowWidget : public UIWidget, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    using GemRow = ItemsContainerWidget<GemItemWidget>;

    static constexpr char kLayout[] = "new/forge_new_18_1";
    // At five to a row, 12 gems take three rows, the last holding two.
    static constexpr int32_t kGemsPerRow = 5;
    // The largest int32_t, so that "nothing picked" stays distinct from 0, the default gemId of a
    // record.
    static constexpr int32_t kNothingChosen = 2147483647;

    static SelectGemWindowWidget* create() { return createScreen<SelectGemWindowWidget>(); }

    bool init();
    void updateGems(std::function<void(int32_t)> inlay, bool slotKind);
    bool canBeClosed(const engine::Touch* touch) const;
    bool onClick(engine::Touch* touch);
    void onGemItemClicked(GemItemWidget* cell);
    void showGemEffect(int32_t gemId);
    // Hands out pointers, so a change to selected made through one reaches the record itself and
    // not a copy.
    std::vector<GemItemWidget::Info*> getGemInfos(int32_t row);
    void updateGemsWidget(GemRow* row, int32_t index);
    GemRow* createGemsWidget() { return GemRow::create(); }

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override;

    const std::vector<GemItemWidget::Info>& getGems() const { return gemInfos; }
    const std::vector<GemRow*>& getRowWidgets() const { return rowWidgets; }
    int32_t getChosenGemId() const { return chosenGemId; }
    engine::Widget* getContent() const { return content; }
    engine::TableView* getTableView() const { return tableView; }

private:
    engine::Widget* content = nullptr;
    engine::Widget* inlayButton = nullptr;
    engine::Widget* cancelButton = nullptr;
    engine::Widget* closeButton = nullptr;
    engine::TableView* tableView = nullptr;
    engine::ScrollView* effectScroll = nullptr;
    std::vector<GemItemWidget::Info> gemInfos;
    std::vector<GemRow*> rowWidgets;
    // Does nothing by default, which keeps the action callable before updateGems has supplied one;
    // calling an empty std::function would throw.
    std::function<void(int32_t)> inlayAction = [](int32_t) {};
    int32_t chosenGemId = kNothingChosen;
    bool reloadAfterClick = false;
};
