/*
 * Shows two tabs in one window: rewards for numbers of rolls, each row with a claim button, and a
 * page of rules with the event's dates. Opening it selects the rewards tab, builds the rows and
 * then sets the tab marks and visibility. A claimable row's button carries the reward's index as
 * its tag and is listed in claimList, which onClick searches; claim sends that tag to the server.
 * The reply handler reads the new flags from the treasure data, not from its payload, and fills
 * claimList again.
 */
#include "Classes/View/Dialog/Treasure/TreasureRankDialog.h"

#include <string>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Dialog/Treasure/TreasureCard.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kRollRewardRowLayout[] = "new/treasure_chest_ui_9_1";
constexpr char kRollRewardToastIcon[] = "treasure_notice_icon_1";
/// The rules' lines after the dates, in order.
constexpr const char* kRuleLines[] = {"207815", "207816", "207817", "207818", "207819", "207820", "207821", "207838"};

// The times are in milliseconds and the formatter takes whole seconds, so the remainder is
// dropped: 61999 becomes 61.
std::string dateOf(int64_t serverMs) { return getTimeDateString_seconds(serverMs / 1000); }

// The flags and the needed rolls are lists beside the rewards, matched by position. Either may be
// shorter than the reward list, so an index is tested here before it is used.
template <class List>
bool hasEntry(const List& list, size_t index) {
    return index < list.size();
}

}  // namespace

void TreasureRankDialog::showWindow() {
    if (TreasureRankDialog* dialog = getPopupLayer()) dialog->showBuffWindow();
}

TreasureRankDialog* TreasureRankDialog::getPopupLayer() {
    return popupOf<TreasureRankDialog>(ScreenId::TreasureRankDialog);
}

void TreasureRankDialog::closeLayer() { closeInScene(ScreenId::TreasureRankDialog); }

bool TreasureRankDialog::init() {
    observe(this, note::kUiTreasureTimesOk, &TreasureRankDialog::onRollTimesRewardGetOK);
    return initFrame();
}

void TreasureRankDialog::showBuffWindow() {
    // Each opening starts on the rewards, whichever tab was left open before.
    tab = kRewardsTab;
    initWindow();
    updateBtns();
    updateListView();
}

void TreasureRankDialog::initWindow() {
    if (!loadWindow(kLayout, kHeightShare)) return;
    fill({Fill::key("Label_s1", "207822"), Fill::key("Label_s2", "207812"), Fill::key("Label_top", "207810")});
    rulesLabel = child<engine::Text>("Label_text");
    rewardsPanel = child("Panel_23");
    // The cast gives null when the widget found is not a list view, which the check below catches.
    listView = dynamic_cast<engine::ListView*>(ui_get_child_widget(rewardsPanel, "ListView_23"));
    if (!VERIFY(rulesLabel && listView)) return;
    fill({Fill::text("Label_text", rulesText())});
    engine::Widget* model = nullptr;
    createWidget(model, kRollRewardRowLayout);
    listView->setItemModel(model);
    listView->removeAllItems();
    // The list holds plain pointers to buttons inside the rows, so it is emptied together with
    // them; onClick would otherwise test buttons of removed rows.
    claimList.clear();
    const auto treasure = ActivityDataManager::getInstance()->getTreasureData();
    if (!treasure) return;
    // Rows are added in the order of the rewards, and onRollTimesRewardGetOK relies on row k
    // standing for reward k.
    for (size_t k = 0; k < treasure->getRollRewardContent().size(); ++k) {
        if (engine::Widget* row = listView->pushBackDefaultItem()) fillRow(row, k);
    }
    // The rows stand in their places before the first tap.
    listView->refreshView();
}

std::string TreasureRankDialog::rulesText() const {
    const auto treasure = ActivityDataManager::getInstance()->getTreasureData();
    if (!treasure) return "";
    // The first line holds the start and end joined by "~", the second the closing time; each rule
    // then begins a line of its own.
    std::string rules = tr("207813") + dateOf(treasure->getStartTime()) + "~" + dateOf(treasure->getEndTime()) + "\n" +
                        tr("207814") + dateOf(treasure->getCloseTime());
    for (const char* line : kRuleLines) rules += "\n" + tr(line);
    return rules;
}

void TreasureRankDialog::fillRow(engine::Widget* row, size_t index) {
    const auto treasure = ActivityDataManager::getInstance()->getTreasureData();
    if (!treasure) return;
    // A reward without its number of rolls shows no progress.
    if (hasEntry(treasure->rollRewardRequestTimes, index)) {
        const int32_t needed = treasure->rollRewardRequestTimes[index];
        // The progress text takes the needed number first and the rolls made second: for 20 rolls
        // out of 50 it gets 50, then 20.
        fill(row, {Fill::text("Label_name", tr("207823", needed)),
                   Fill::text("Label_n", tr("207824", needed, treasure->getRollNum()))});
    } else {
        fill(row, {Fill::hidden("Label_name"), Fill::hidden("Label_n")});
    }
    fill(row, {Fill::key("Button_ok", "207825"), Fill::key("Label_get", "207826")});
    // Done before the reward itself is checked, so a row whose reward is missing still has the
    // right button state.
    applyFlag(row, index);
    const auto reward = treasure->getRollRewardContent()[index];
    if (!reward) return;
    const auto& items = reward->getItemInfos();
    // A reward of more items than the row has places keeps the row's own look.
    if (items.size() > static_cast<size_t>(kRowItemCount)) return;
    // Places are numbered from 1 and items from 0. With two items, "Panel_21" shows item 0,
    // "Panel_22" shows item 1, and later places are hidden.
    for (int32_t n = 1; n <= kRowItemCount; ++n) {
        engine::Widget* place = ui_get_child_widget(row, "Panel_2" + std::to_string(n));
        if (!VERIFY(place)) continue;
        place->setVisible(static_cast<size_t>(n) <= items.size());
        if (place->isVisible()) {
            const auto& item = items[static_cast<size_t>(n - 1)];
            game::treasure::fillItemCard(place, item.id, item.nums, "Label_nm");
        }
    }
}

// Sets the row's claim state, both when the rows are built and after a claim. It appends to
// claimList, so a caller that goes through all rows must clear the list first, or a button would
// be entered twice.
void TreasureRankDialog::applyFlag(engine::Widget* row, size_t index) {
    const auto treasure = ActivityDataManager::getInstance()->getTreasureData();
    auto* button = ui_get_child_button(row, "Button_ok");
    if (!treasure || !VERIFY(button)) return;
    // A reward without a flag counts as not reached: its button is visible but dimmed and
    // disabled.
    const int32_t flag = hasEntry(treasure->rollRewardFlags, index) ? treasure->rollRewardFlags[index] : kNotReached;
    fill(row, {Fill::shown("Button_ok", flag != kClaimed), Fill::shown("Label_get", flag == kClaimed)});
    button->setBright(flag == kClaimable);
    button->setEnabled(flag == kClaimable);
    if (flag != kClaimable) return;
    // The tag is how claim learns which reward the button stands for.
    button->setTag(static_cast<int32_t>(index));
    claimList.push_back(button);
}

void TreasureRankDialog::updateBtns() {
    // The value of tab is also the number of its mark, so all marks are hidden first and the one
    // with that number is shown.
    for (int32_t mark = 1; mark <= kTabMarkCount; ++mark) hide("Image_s" + std::to_string(mark));
    show("Image_s" + std::to_string(tab));
}

void TreasureRankDialog::updateListView() {
    // Both pointers are looked up in initWindow, so nothing can be switched until the window has
    // loaded.
    if (!rulesLabel || !rewardsPanel) return;
    rulesLabel->setVisible(tab == kRulesTab);
    rewardsPanel->setVisible(tab == kRewardsTab);
}

void TreasureRankDialog::showTab(int32_t shown) {
    tab = shown;
    updateBtns();
    updateListView();
}

bool TreasureRankDialog::onClick(engine::Touch* touch) {
    if (!ui_) return false;
    // A tap outside the window is taken as handled and leaves it open.
    if (!ui_is_clicked(ui_, touch)) return true;
    if (onClicks(touch, {{"Button_close", "", [] { closeLayer(); }},
                         {"Label_s1", "", [this] { showTab(kRewardsTab); }},
                         {"Label_s2", "", [this] { showTab(kRulesTab); }}})) {
        return true;
    }
    // Only the buttons of claimable rows are in this list, so a tap on a dimmed one claims
    // nothing.
    for (engine::Button* button : claimList) {
        if (ui_button_is_clicked(button, touch)) {
            claim(button);
            return true;
        }
    }
    return false;
}

void TreasureRankDialog::claim(engine::Button* button) {
    // One claim at a time: each wears its own mark, and the reply that ends it rebuilds every row.
    for (engine::Button* waiting : claimList) {
        if (isBusy(waiting)) return;
    }
    showBusy(button, note::kUiTreasureTimesOk);
    UserManager::getInstance()->doGetTreasureTimesReward(button->getTag());
}

void TreasureRankDialog::onRollTimesRewardGetOK(engine::Payload /*payload*/) {
    if (rewardsPanel && listView) {
        // The rows stay in place and only their flags are applied again, which refills the list
        // without the reward just claimed once its flag has changed. The progress texts keep what
        // initWindow wrote.
        claimList.clear();
        const auto treasure = ActivityDataManager::getInstance()->getTreasureData();
        const size_t rows = treasure ? treasure->getRollRewardContent().size() : 0;
        for (size_t k = 0; k < rows; ++k) {
            if (engine::Widget* row = listView->getItem(k)) applyFlag(row, k);
        }
    }
    // The toast appears even when there are no rows to refresh.
    UIManager::getInstance()->showInfo(kRollRewardToastIcon, tr("207827"), "", 0);
}
