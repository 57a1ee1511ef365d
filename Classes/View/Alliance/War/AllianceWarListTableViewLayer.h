#pragma once

#include <cstdint>
#include <vector>

#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/TableViewLayer.h"

/// The wars of one side, a row each, with the closing row under them. The rows' bars and countdowns move on every
/// tenth frame; once a war is over the list drops it and asks for the list again.
class AllianceWarListTableViewLayer : public TableViewLayer {
public:
    static constexpr float kRowHeight = 145;
    static constexpr float kTabRoom = 100;
    static constexpr float kBottomRoom = 150;
    static constexpr int64_t kProgressFrames = 10;
    /// The war hall, whose detail the closing row's button opens.
    static constexpr int32_t kWarHallType = 101300;

    static AllianceWarListTableViewLayer* create() { return createScreen<AllianceWarListTableViewLayer>(); }

    void update(float seconds) override;
    bool init();
    bool onClick(engine::Touch* touch) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;

    /// The wars of the side not yet over, in the model's order, and the closing row; `infoButton` gives that row its
    /// button to the war hall.
    void updateWars(WarTag tag, bool infoButton);
    void setScrollEnabled(bool enabled);
    void onWarItemClicked(int32_t warId);
    void onMoreInfoClicked();

    WarTag getTab() const { return tab; }
    const std::vector<int32_t>& getWarIds() const { return warIds; }

private:
    WarTag tab = WarTag::kAttack;
    std::vector<int32_t> warIds;
    int64_t frames = 0;
    bool infoButton = false;
};
