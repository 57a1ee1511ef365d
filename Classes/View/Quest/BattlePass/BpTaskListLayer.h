#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"

class RewardContent;

/// A season task: its picture and name, its progress, the season experience it gives and its claim button.
class BpTaskItemWidget : public UIWidget {
public:
    struct ListInfo {
        int32_t id = 0;
        /// 1 when its experience can be claimed.
        int32_t st = 0;
        std::string name;
        std::string icon;
        int32_t step = 0;
        int32_t stepMax = 0;
        std::shared_ptr<RewardContent> reward;
        int32_t hard = 0;
    };
    static constexpr int32_t kClaimable = 1;

    static BpTaskItemWidget* create() { return createScreen<BpTaskItemWidget>(); }

    bool init();
    void updateList(const ListInfo& info);
    bool onClick(engine::Touch* touch);

    const ListInfo& getInfo() const { return info; }

private:
    engine::Widget* layoutWidget = nullptr;
    ListInfo info;
};

/// The season tasks, one row a task in the order that the quest model keeps them.
class BpTaskListLayer : public TableViewLayer {
public:
    static constexpr float kRowHeight = 130;

    static BpTaskListLayer* create() { return createScreen<BpTaskListLayer>(); }

    bool init();
    void updateList(int32_t);
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    void updateItem(engine::Widget* row, int32_t index);
    /// The screen's touch as it comes down: a claim of a row's lit button.
    bool onClick(engine::Touch* touch) override;
    bool touchesBegan(const engine::Touches&, engine::Event*) override { return false; }

    const std::vector<BpTaskItemWidget::ListInfo>& getItems() const { return items; }

private:
    std::vector<BpTaskItemWidget::ListInfo> items;
};
