/*
 * Runs the recruiting screen with three tabs, for searching players, for applicants and for
 * invited players, each with a list of its own. A tap on a tab goes through its show method to
 * showTab, which brings up that list and hides the others; the list is then asked to show its
 * content. The search tab adds a text box, whose returned text or cancelling is handled in the
 * doWhen methods. init opens no tab, so one of the show methods has to be called after it.
 */
#include "Classes/View/Alliance/Invitation/NewAllianceInvitationLayer.h"

#include <cmath>

#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Alliance/Invitation/NewAllianceInvitationTableViewLayer.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"

namespace {

constexpr int32_t kInvitationSearchZOrder = 500;
constexpr float kInvitationSearchGap = 5;

struct InvitationTab {
    int32_t tab;
    const char* button;
    const char* caption;
    int32_t priority;
};
// onClick names the same three buttons again, so a renamed or added tab has to be changed there
// too.
constexpr InvitationTab kInvitationTabs[] = {{NewAllianceInvitationLayer::kSearch, "Button_3", "137303", 100},
                                             {NewAllianceInvitationLayer::kApplicants, "Button_4", "135006", 101},
                                             {NewAllianceInvitationLayer::kInvited, "Button_5", "137301", 102}};

}  // namespace

// The search results are held by the mail manager and not by this layer, so they are cleared here;
// with no manager there is nothing to clear.
NewAllianceInvitationLayer::~NewAllianceInvitationLayer() {
    if (MailDataManager* mails = MailDataManager::findInstance()) mails->resetUserSearchResults();
}

bool NewAllianceInvitationLayer::init() {
    setContentSize(visibleSize_);
    game::ui::addPanelFrame(this, background, visibleSize_);
    addPoolWidget(this, &poolWidgets_, tabBar, kTabLayout,
                  {0, visibleSize_.height - getUIResourceMenuHeight() - kTabRoom});
    if (VERIFY(tabBar)) {
        for (const InvitationTab& tab : kInvitationTabs) fill(tabBar, {Fill::key(tab.button, tab.caption)});
        buttonWidgets_.push_back(tabBar);
    }
    return true;
}

NewAllianceInvitationTableViewLayer* NewAllianceInvitationLayer::getList(int32_t tab) const {
    switch (tab) {
        case kSearch: return searchList;
        case kApplicants: return applicantList;
        case kInvited: return invitedList;
        default: return nullptr;
    }
}

void NewAllianceInvitationLayer::showTab(int32_t tab) {
    // Must come before currentTab changes, as the old value tells that the search is being left.
    if (currentTab == kSearch && tab != kSearch && searchList) searchList->leaveSearch();
    currentTab = tab;
    const float room = visibleSize_.height - getUIResourceMenuHeight() - kTabRoom;
    for (const InvitationTab& each : kInvitationTabs) {
        if (tabBar) fill(tabBar, {Fill::bright(each.button, each.tab == tab)});
        // A reference to the member itself, so that a list made by addListLayer is kept there for
        // later visits.
        NewAllianceInvitationTableViewLayer*& slot =
            each.tab == kSearch ? searchList : (each.tab == kApplicants ? applicantList : invitedList);
        if (each.tab == tab) {
            // The search list is shorter by kSearchRoom, to leave place for the text box.
            game::ui::addListLayer(this, slot, {visibleSize_.width, each.tab == kSearch ? room - kSearchRoom : room},
                                   each.priority);
            if (!slot) continue;
            game::ui::setChainLayerShown(slot, true);
        } else if (slot) {
            game::ui::setChainLayerShown(slot, false);
        }
    }
}

void NewAllianceInvitationLayer::showSearchList() {
    // A tap on the tab already open stops here, so it neither empties the box nor shows the list
    // anew.
    if (currentTab == kSearch) return;
    showTab(kSearch);
    initSearchWidget();
    if (searchList) searchList->showSearchList(0);
}

void NewAllianceInvitationLayer::showApplicantList() {
    if (currentTab == kApplicants) return;
    showTab(kApplicants);
    if (searchWidget) searchWidget->setVisible(false);
    if (!applicantList) return;
    // Rounded down to a whole number: a menu and tabs of 150.6 together give a border of 150.
    applicantList->setTopBorder(static_cast<int32_t>(std::floor(getUIResourceMenuHeight() + kTabRoom)));
    applicantList->showApplicantList();
}

void NewAllianceInvitationLayer::showInvitedList() {
    if (currentTab == kInvited) return;
    showTab(kInvited);
    if (searchWidget) searchWidget->setVisible(false);
    if (!invitedList) return;
    invitedList->setTopBorder(static_cast<int32_t>(std::floor(getUIResourceMenuHeight() + kTabRoom)));
    invitedList->showInvitedList();
}

// A new box each time the tab opens, so that it always starts empty.
void NewAllianceInvitationLayer::initSearchWidget() {
    if (searchWidget) searchWidget->removeFromParent();
    searchWidget = SearchWidget::create(this, "", kSearchMaxLength, kSearchMinLength);
    if (!VERIFY(searchWidget)) return;
    addChild(searchWidget, kInvitationSearchZOrder);
    const float barY = tabBar ? tabBar->getPositionY() : visibleSize_.height - getUIResourceMenuHeight() - kTabRoom;
    // The box hangs under the tab bar: with the bar at 800 and a box 50 high, it is placed at 800
    // - 50 - 5 = 745.
    searchWidget->setPositionY(barY - searchWidget->getHeight() - kInvitationSearchGap);
    searchWidget->setVisible(true);
}

void NewAllianceInvitationLayer::doWhenEditBoxReturn(const std::string& text) {
    // Text that arrives while another tab is open is dropped.
    if (currentTab == kSearch && searchList) searchList->showSearchList(text);
}

void NewAllianceInvitationLayer::doWhenClickCancel() {
    if (searchWidget) searchWidget->reset();
    if (searchList) searchList->showSearchList(std::string());
    // Reset before the request, because the index sent with it is read from the same manager
    // afterwards.
    MailDataManager::getInstance()->resetUserSearchResults();
    AllianceManager::getInstance()->doGetPossibleInvitePlayersList(
        MailDataManager::getInstance()->getUserSearchCurrentIndex());
}

// The tabs react whether they are lit or dimmed.
bool NewAllianceInvitationLayer::onClick(engine::Touch* touch) {
    // The box is asked before the tabs and only while visible, so it takes no touch when another
    // tab has hidden it.
    if (searchWidget && searchWidget->isVisible() && searchWidget->onClick(touch)) return true;
    if (!tabBar) return false;
    if (ui_child_is_clicked(tabBar, "Button_3", touch)) {
        logClick("searchTabBtn_click");
        showSearchList();
        return true;
    }
    if (ui_child_is_clicked(tabBar, "Button_4", touch)) {
        logClick("applicantTabBtn_click");
        showApplicantList();
        return true;
    }
    if (ui_child_is_clicked(tabBar, "Button_5", touch)) {
        logClick("invitedTabBtn_click");
        showInvitedList();
        return true;
    }
    return false;
}
