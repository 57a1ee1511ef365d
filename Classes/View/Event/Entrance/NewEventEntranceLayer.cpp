/*
 * Builds the event entrance screen and switches between its two pages. init places the tab bar
 * first, because the list's height is taken from the bar's position, and then runs through
 * tryLoadingPlist and loadingResourceFinished to refreshUI, which adds the list. The history view
 * is added when its page is first shown. A tab's brightness doubles as the record of which page is
 * selected, so selectTab must go along with each change of page.
 */
#include "Classes/View/Event/Entrance/NewEventEntranceLayer.h"

#include "Classes/Constants/Guard.h"
#include "Classes/View/Event/Entrance/NewEventEntranceListView.h"
#include "Classes/View/Event/History/NewEventHistoryLayer.h"
#include "Classes/View/Menu/Bars/MenuBottomLayer.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"

namespace {

constexpr char kEntranceTabBarLayout[] = "new/death_new_01_1";
constexpr char kEntranceExplanationLayout[] = "new/event_change_list_explain_1_1";

}  // namespace

NewEventEntranceLayer::~NewEventEntranceLayer() = default;

bool NewEventEntranceLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    setContentSize(visibleSize_);
    addUIMenu("2000100");
    game::ui::addPanelFrame(this, root_, visibleSize_);
    const float menuTop = visibleSize_.height - getUIResourceMenuHeight();
    addPoolWidget(this, &poolWidgets_, tabBar_, kEntranceTabBarLayout, {0, menuTop - kTabBarDrop});
    if (VERIFY(tabBar_)) {
        eventsTab_ = ui_get_child_widget(tabBar_, "Button_left");
        historyTab_ = ui_get_child_widget(tabBar_, "Button_right");
        VERIFY(eventsTab_ && historyTab_);
        fill(tabBar_, {Fill::image("Image_6", "new_floor_1"), Fill::key("Button_left", "2000101"),
                       Fill::key("Button_right", "2000102")});
        selectTab(false);
        viewHeight_ = tabBar_->getPositionY() - kViewFoot;
    }
    addPoolWidget(this, &poolWidgets_, explanation_, kEntranceExplanationLayout, {0, menuTop - kExplanationDrop});
    if (VERIFY(explanation_)) {
        game::ui::setMultiLineText(explanation_, "Label_explain", "2000103");
        explanation_->setVisible(false);
    }
    tryLoadingPlist();
    return true;
}

// Nothing is loaded first: the finishing step is called directly with a null texture, which it
// ignores.
void NewEventEntranceLayer::tryLoadingPlist() { loadingResourceFinished(nullptr); }

void NewEventEntranceLayer::loadingResourceFinished(engine::Texture2D*) {
    refreshUI();
    // Carries out a request for the history page that was made before the list existed.
    if (openOnHistory_) showHistoryPage();
}

void NewEventEntranceLayer::refreshUI() {
    game::ui::addListLayer(this, listView_, {visibleSize_.width, viewHeight_}, kListPriority);
}

void NewEventEntranceLayer::selectTab(bool history) {
    if (eventsTab_) eventsTab_->setBright(!history);
    if (historyTab_) historyTab_->setBright(history);
}

void NewEventEntranceLayer::showHistoryPage() {
    // The wish is noted before the list is checked, so a call that comes too early is kept for
    // loadingResourceFinished. Once the page is shown the flag is cleared, and later refreshes
    // stay on the current page.
    openOnHistory_ = true;
    if (!listView_) return;
    selectTab(true);
    listView_->hideInChain();
    showHistoryView();
    openOnHistory_ = false;
}

void NewEventEntranceLayer::showHistoryView() {
    if (explanation_) explanation_->setVisible(true);
    // When the view cannot be added, the null pointer must not be used below.
    if (!game::ui::addListLayer(this, historyView_, {visibleSize_.width, viewHeight_}, kHistoryPriority)) return;
    historyView_->updateHistoryLayer();
    historyView_->showInChain();
}

// The view is hidden rather than removed, so historyView_ stays valid.
void NewEventEntranceLayer::hideHistoryView() {
    if (explanation_) explanation_->setVisible(false);
    if (historyView_) historyView_->hideInChain();
}

bool NewEventEntranceLayer::onClick(engine::Touch* touch) {
    if (historyTab_ && ui_is_clicked(historyTab_, touch)) {
        // A bright tab is the selected one, so tapping it again neither rebuilds the page nor logs
        // a click.
        if (historyTab_->isBright()) return false;
        selectTab(true);
        if (listView_) listView_->hideInChain();
        logClick("historyBtn_click");
        showHistoryView();
        return true;
    }
    if (eventsTab_ && !eventsTab_->isBright() && ui_is_clicked(eventsTab_, touch)) {
        selectTab(false);
        if (listView_) listView_->showInChain();
        logClick("eventBtn_click");
        hideHistoryView();
        return true;
    }
    return false;
}

void NewEventEntranceLayer::onExit() {
    MenuBottomLayer::unhighlightBottomTabs();
    TouchChainMiddleLayer::onExit();
}
