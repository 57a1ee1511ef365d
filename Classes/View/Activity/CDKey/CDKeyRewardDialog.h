#pragma once

#include <vector>

#include "Classes/Config/RewardContent.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Widgets/TableView.h"

/// One reward of a redeemed gift code: its picture, name and count.
class CDKeyRewardCell : public UIWidget {
public:
    static CDKeyRewardCell* create() { return createScreen<CDKeyRewardCell>(); }

    bool init();
    void setData(const RewardContent::RewardInfo& reward);
    void refreshView();

private:
    RewardContent::RewardInfo reward;
};

/// The rewards of a redeemed gift code, a row each.
class NewCDKeyRewardTableView : public UIWidget, public engine::TableViewDataSource {
public:
    static constexpr float kRowWidth = 450;
    static constexpr float kRowHeight = 50;

    static NewCDKeyRewardTableView* create(float width, float height);

    bool init(float width, float height);
    /// An empty list changes nothing.
    void updateItems(const std::vector<RewardContent::RewardInfo>& rewards);

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Size cellSizeForTable(engine::TableView*) override { return {kRowWidth, kRowHeight}; }

    engine::TableView* getTableView() const { return tableView; }
    const std::vector<RewardContent::RewardInfo>& getRewards() const { return rows; }

private:
    engine::TableView* tableView = nullptr;
    std::vector<RewardContent::RewardInfo> rows;
};

/// What a redeemed gift code gives: its title, its tips and the list of its rewards. One of the common popups.
class CDKeyRewardDialog : public UIWidget {
public:
    static CDKeyRewardDialog* create() { return createScreen<CDKeyRewardDialog>(); }

    bool init();
    /// Nothing unless the reply holds "reward_content", "tips" and "title".
    void updateDialog(const ValueMap& reply);
    /// Whether the touch is on one of the close buttons.
    bool canBeClosed(engine::Touch* touch);
    /// Any other touch on the dialog is taken.
    bool onClicked(engine::Touch*) { return true; }
    void hideSelf() { setVisible(false); }

    NewCDKeyRewardTableView* getRewardList() const { return rewardList; }

private:
    /// The list's container, under the layout; made again on every fill.
    engine::Widget* rewardBox = nullptr;
    NewCDKeyRewardTableView* rewardList = nullptr;
};
