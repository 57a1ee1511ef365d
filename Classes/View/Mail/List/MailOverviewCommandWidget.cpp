/*
 * Keeps the set of checked mails for a mail list and turns taps on the bar into callbacks.
 * updateCommand picks the panel for a folder and resets the state, the add and remove methods
 * change the ids, and each change redraws the mark and the count. The widget sends no requests
 * itself: the owning screen sets the callbacks and acts on them. The flag for check-all is
 * separate from the ids, because the folder's total can exceed the ids that were handed in.
 */
#include "Classes/View/Mail/List/MailOverviewCommandWidget.h"

#include <algorithm>
#include <map>

#include "Classes/Constants/Format.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"

namespace {

using MailButton = MailOverviewCommandWidget::ButtonType;

constexpr char kMailCommandLayout[] = "new/mail_collection_detail_04_1";
// Looked up inside the panel on show, so each folder panel needs a child of this name for
// check-all to work.
constexpr char kMailCheckAllPanel[] = "Panel_8";
constexpr int32_t kMailCommandZOrder = 500;

/// The buttons of each panel, in the order in which a tap tries them.
const std::map<std::string, std::map<MailButton, std::string>> kMailCommandPanels{
    {"Panel_1",
     {{MailButton::kDelete, "Image_Delete"}, {MailButton::kMarkAsRead, "Image_12"}, {MailButton::kWrite, "Image_11"}}},
    {"Panel_3", {{MailButton::kDelete, "Image_Delete"}, {MailButton::kMarkAsRead, "Image_12"}}},
    {"Panel_6",
     {{MailButton::kDelete, "Image_Delete"},
      {MailButton::kMarkAsRead, "Image_12"},
      {MailButton::kGetRewards, "Image_11"}}},
};

/// The panels of both bars that a list's bar hides before it shows its own.
constexpr std::string_view kMailCommandAllPanels[] = {"Panel_1", "Panel_2", "Panel_3", "Panel_4", "Panel_5", "Panel_6"};

/// The panel of each folder; any other keeps the one shown.
const std::map<MailType, std::string> kMailCommandPanelOfFolder{
    {MailType::kInbox, "Panel_1"},  {MailType::kBattleReport, "Panel_3"}, {MailType::kAlliance, "Panel_3"},
    {MailType::kSystem, "Panel_3"}, {MailType::kOfficial, "Panel_6"},     {MailType::kSaved, "Panel_3"},
};

}  // namespace

bool MailOverviewCommandWidget::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, layout, kMailCommandLayout);
    if (!layout) return false;
    ui_ = layout;
    layout->setAnchorPoint(engine::anchors::kBottomLeft);
    layout->setPosition({0, 0});
    layout->setLocalZOrder(kMailCommandZOrder);
    layout->setTouchEnabled(false);
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(layout->getContentSize());
    return true;
}

// Null until updateCommand has met a folder that has a panel, so callers must test it.
engine::Widget* MailOverviewCommandWidget::panel() const {
    return panelName.empty() ? nullptr : ui_get_child_widget(layout, panelName);
}

// A folder without an entry keeps the panel of the previous call; if there was none, the method
// returns with the state untouched.
void MailOverviewCommandWidget::updateCommand(MailType type) {
    if (const auto found = kMailCommandPanelOfFolder.find(type); found != kMailCommandPanelOfFolder.end())
        panelName = found->second;
    if (panelName.empty()) return;
    const auto list = MailDataManager::getInstance()->getMailListData(type);
    totalCount = list ? list->totalCount : 0;
    // Must come before clearCheckedMailIds, whose redraw would otherwise still show the mark and
    // the folder's total.
    allChecked = false;
    for (const std::string_view name : kMailCommandAllPanels) hide(name);
    show(panelName);
    clearCheckedMailIds();
}

void MailOverviewCommandWidget::updateCheckStatus() {
    engine::Widget* shown = panel();
    if (!shown) return;
    // With a total of 120 and 20 ids handed in, check-all shows 120. Unchecking one mail drops the
    // flag, and the count becomes the 19 ids that remain.
    const int32_t count = allChecked ? totalCount : static_cast<int32_t>(checkedMailIds.size());
    fill(shown, {Fill::shown("Image_15", allChecked), Fill::text("Label_9", toThousandSeparatorString(count))});
}

// An id that is already checked is not added again, so the count stays right when a row reports
// itself twice.
void MailOverviewCommandWidget::addCheckedMailId(int32_t id) {
    if (std::ranges::find(checkedMailIds, id) == checkedMailIds.end()) checkedMailIds.push_back(id);
    updateCheckStatus();
}

// Redraws once after the whole batch instead of once for each id.
void MailOverviewCommandWidget::addCheckedMailIds(const std::vector<int32_t>& ids) {
    for (const int32_t id : ids) {
        if (std::ranges::find(checkedMailIds, id) == checkedMailIds.end()) checkedMailIds.push_back(id);
    }
    updateCheckStatus();
}

void MailOverviewCommandWidget::removeCheckedMailId(int32_t id) {
    if (const auto found = std::ranges::find(checkedMailIds, id); found != checkedMailIds.end()) {
        checkedMailIds.erase(found);
        // One mail unchecked ends check-all, so later commands apply to the remaining ids alone.
        // An id that was not checked leaves the flag as it is.
        allChecked = false;
    }
    updateCheckStatus();
}

// Leaves allChecked alone; the check-all tap depends on this, as it flips the flag first and
// clears the ids afterwards.
void MailOverviewCommandWidget::clearCheckedMailIds() {
    checkedMailIds.clear();
    updateCheckStatus();
}

bool MailOverviewCommandWidget::onClick(engine::Touch* touch) {
    engine::Widget* shown = panel();
    const auto buttons = kMailCommandPanels.find(panelName);
    if (!shown || buttons == kMailCommandPanels.end()) return false;
    if (ui_child_is_clicked(ui_get_child_widget(shown, kMailCheckAllPanel), "Image_14", touch)) {
        // The flag is flipped before the callback, which may ask for it. The ids are emptied here,
        // and the owner adds those of its list again when all is true.
        allChecked = !allChecked;
        clearCheckedMailIds();
        if (checkAllCallback) checkAllCallback(allChecked);
        return true;
    }
    // The map is sorted by the enum's values, so delete is tried first, then mark as read, then
    // write or rewards.
    for (const auto& [type, name] : buttons->second) {
        if (!ui_child_is_clicked(shown, name, touch)) continue;
        // The callbacks may leave check mode, which clears the ids: they get a copy.
        const std::vector<int32_t> ids = checkedMailIds;
        switch (type) {
            case MailButton::kDelete:
                if (deleteCallback) deleteCallback(ids);
                break;
            case MailButton::kMarkAsRead:
                if (markAsReadCallback) markAsReadCallback(ids);
                break;
            case MailButton::kWrite:
                if (writeCallback) writeCallback();
                break;
            case MailButton::kGetRewards:
                if (getRewardsCallback) getRewardsCallback(ids);
                break;
            case MailButton::kNone: break;
        }
        return true;
    }
    // A tap on the bar that hits no button still counts as handled, so it does not pass on to what
    // lies beneath.
    return ui_is_clicked(shown, touch);
}
