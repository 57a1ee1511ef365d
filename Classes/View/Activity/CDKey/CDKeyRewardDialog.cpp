#include "Classes/View/Activity/CDKey/CDKeyRewardDialog.h"

#include <algorithm>

#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/View/Toolkit/Rewards.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kGiftRewardDialog[] = "new/jiangli_new_001";
constexpr char kGiftRewardRow[] = "new/jiangli_new_002";
/// The dialog's height once filled, and where its layout then stands, under its own place.
constexpr float kGiftRewardHeight = 600;
constexpr float kGiftRewardDrop = -300;
/// The list stands over the button row, in the room that the tips leave.
constexpr float kGiftRewardListBottom = 110;
constexpr float kGiftRewardListRoom = 420;
constexpr float kGiftRewardLeastTips = 20;
/// Pictures for resources, items, gems and alliance gifts, framed ones for the rest; gems, materials, cores and pieces
/// are named with their level.
constexpr game::ui::RewardSlot kGiftRewardSlot{
    .plain = {0, 1, 3, 5}, .framed = {2, 4, 6, 7}, .levelNamed = {2, 3, 6, 7}, .wrapped = false};

}  // namespace

// A row

bool CDKeyRewardCell::init() {
    if (!UIWidget::init()) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    if (loadLayout(this, kGiftRewardRow)) setContentSize(ui_->getContentSize());
    return true;
}

void CDKeyRewardCell::setData(const RewardContent::RewardInfo& info) {
    reward = info;
    refreshView();
}

void CDKeyRewardCell::refreshView() {
    if (!ui_) return;
    game::ui::fillRewardSlot(ui_, reward, kGiftRewardSlot);
    fill({Fill::text("Label_number", toThousandSeparatorString(reward.count))});
}

// The list

NewCDKeyRewardTableView* NewCDKeyRewardTableView::create(float width, float height) {
    return createNoThrow<NewCDKeyRewardTableView>(width, height);
}

bool NewCDKeyRewardTableView::init(float width, float height) {
    if (!UIWidget::init()) return false;
    const engine::Size size{width, std::max(height, 0.0F)};
    setContentSize(size);
    setAnchorPoint(engine::anchors::kBottomLeft);
    if (tableView) tableView->removeFromParent();
    tableView = game::ui::topDownTable(this, size);
    if (!tableView) return false;
    tableView->setPosition({0, 0});
    addChild(tableView);
    tableView->reloadData();
    return true;
}

void NewCDKeyRewardTableView::updateItems(const std::vector<RewardContent::RewardInfo>& rewards) {
    if (rewards.empty()) return;
    rows = rewards;
    tableView->reloadData();
}

int32_t NewCDKeyRewardTableView::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(rows.size());
}

engine::TableViewCell* NewCDKeyRewardTableView::tableCellAtIndex(engine::TableView* table, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) return nullptr;
    engine::TableViewCell* cell = nullptr;
    auto* row = game::ui::tableRow<CDKeyRewardCell>(table, index, rows, &cell);
    if (!row) return cell;
    // The rows stand in the middle of a list wider than they are.
    row->setPosition({std::max((getContentSize().width - kRowWidth) / 2, 0.0F), 0});
    row->setData(rows[static_cast<size_t>(index)]);
    return cell;
}

// The dialog

bool CDKeyRewardDialog::init() {
    if (!UIWidget::init()) return false;
    if (!VERIFY(loadLayout(this, kGiftRewardDialog))) return false;
    ui_->setEnabled(true);
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(ui_->getContentSize());
    fill({Fill::key("Button_16", "B100033")});
    return true;
}

void CDKeyRewardDialog::updateDialog(const ValueMap& reply) {
    if (!containsKey(reply, "reward_content") || !containsKey(reply, "tips") || !containsKey(reply, "title")) return;
    fill({Fill::key("Label_5", try_get_string_value(reply, "title"))});
    ui_->setContentSize({ui_->getContentSize().width, kGiftRewardHeight});
    ui_->setPositionY(kGiftRewardDrop);
    float tipsHeight = 0;
    if (auto* tips = child<engine::Text>("Label_15"); VERIFY(tips)) {
        game::ui::setMultiLineText(tips, try_get_string_value(reply, "tips"));
        tipsHeight = tips->getContentSize().height;
    }
    // A reply that comes while the dialog shows another code's rewards gets a list of its own, in the room that its
    // own tips leave, as a new dialog would.
    if (rewardBox) rewardBox->removeFromParent();
    rewardBox = nullptr;
    rewardList = nullptr;
    const engine::Size room{ui_->getContentSize().width,
                            kGiftRewardListRoom - std::max(tipsHeight, kGiftRewardLeastTips)};
    auto* container = engine::Widget::create();
    if (!container) return;
    rewardBox = container;
    container->setAnchorPoint(engine::anchors::kBottomLeft);
    container->setPosition({0, kGiftRewardListBottom});
    container->setContentSize(room);
    container->setSwallowTouches(true);
    ui_->addChild(container);
    rewardList = NewCDKeyRewardTableView::create(room.width, room.height);
    if (!rewardList) return;
    rewardList->setPosition({0, 0});
    rewardList->setVisible(true);
    container->addChild(rewardList);
    const auto reward = RewardContent::getRewardContent(try_get_value_map(reply, "reward_content"));
    if (reward) rewardList->updateItems(reward->getRewardInfos());
}

bool CDKeyRewardDialog::canBeClosed(engine::Touch* touch) {
    return ui_child_button_is_clicked(ui_, "Button_50", touch) || ui_child_button_is_clicked(ui_, "Button_16", touch);
}
