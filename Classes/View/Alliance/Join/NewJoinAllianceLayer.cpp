/*
 * Runs a tab bar over three pages, of which one is on show at a time. init draws the frame and
 * starts loading the picture sheet; the loader's callback, doInit, then adds the tabs and opens
 * the search page. Tab taps and the three show methods meet in showPage, which has makePage build
 * a page on first use and then switches visibility and touch handling together. After an alliance
 * is founded, showWelcomeWindow leads the player on to the alliance screen and closes the hub.
 */
#include "Classes/View/Alliance/Join/NewJoinAllianceLayer.h"

#include <type_traits>
#include <utility>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Alliance/Home/NewAllianceLayer.h"
#include "Classes/View/Alliance/Join/NewAllianceSearchLayer.h"
#include "Classes/View/Alliance/Join/NewCreateAllianceScrollLayer.h"
#include "Classes/View/Alliance/Join/NewJoinInvitationLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/MenuBottomLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"

namespace {

constexpr char kHubTitle[] = "135000";
constexpr char kHubSheetTexture[] = "plist/league-0.pvr.ccz";
constexpr char kHubSheetPlist[] = "plist/league-0.plist";

/// A page of the hub: its tab, its caption, the analytics event of its show and its place in the touch chain.
struct HubPage {
    const char* tab;
    const char* caption;
    const char* event;
    int32_t priority;
};
// The rows are indexed by kCreate, kSearch and kInvitations, so their order must follow those
// constants.
constexpr HubPage kHubPages[] = {{"Button_3", "135023", "createLayer_show", 100},
                                 {"Button_4", "B100061", "searchLayer_show", 101},
                                 {"Button_5", "B100073", "inviteLayer_show", 102}};

void registerJoinHubScreens(ScreenRegistry& screens) {
    screens.add<NewJoinAllianceLayer>(ScreenId::NewJoinAllianceLayer);
    screens.steps.showNewJoinAllianceLayer = screenStep(&NewJoinAllianceLayer::setShowJoinWindow);
}
// Nothing reads this constant. It exists so that its initialisation registers the hub's screen and
// show step before they are asked for.
[[maybe_unused]] const bool kJoinHubScreensRegistered = ScreenRegistry::family(&registerJoinHubScreens);

}  // namespace

NewJoinAllianceLayer::~NewJoinAllianceLayer() = default;

bool NewJoinAllianceLayer::init() {
    setContentSize(visibleSize_);
    addUIMenu(kHubTitle);
    game::ui::addPanelFrame(this, background, visibleSize_);
    // The pages come once the alliance pictures are loaded.
    sheetLoader = std::make_shared<AsyncImageLoader>(kHubSheetTexture, kHubSheetPlist,
                                                     [this](engine::Texture* texture) { doInit(texture); });
    // Starts the frame updates that keep the bottom menu on screen; they do not wait for the
    // pictures.
    scheduleUpdate();
    return true;
}

// The hub keeps the bottom menu on screen, whatever hid it meanwhile; a screen shown over the hub hides the hub, and
// what that screen does with the menu is its own.
void NewJoinAllianceLayer::update(float) {
    if (!isVisible()) return;
    MainScene* scene = UIManager::getInstance()->getMainScene();
    auto* bottom = scene ? dynamic_cast<TouchChainNode*>(scene->getMenuBottomLayer()) : nullptr;
    if (bottom && !bottom->isVisible()) bottom->showInChain();
}

void NewJoinAllianceLayer::doInit(engine::Texture*) {
    // The bar is created once; a further call would only refresh the captions and return to the
    // search page.
    if (!tabBar)
        addPoolWidget(this, &poolWidgets_, tabBar, kTabLayout,
                      {0, visibleSize_.height - getUIResourceMenuHeight() - kTabRoom});
    if (!VERIFY(tabBar)) return;
    for (const HubPage& page : kHubPages) fill(tabBar, {Fill::key(page.tab, page.caption)});
    showSearchLayer();
}

void NewJoinAllianceLayer::onExit() {
    MenuBottomLayer::unhighlightBottomTabs();
    TouchChainMiddleLayer::onExit();
}

void NewJoinAllianceLayer::showCreateScrollLayer() { showPage(kCreate); }
void NewJoinAllianceLayer::showSearchLayer() { showPage(kSearch); }
void NewJoinAllianceLayer::showInvitationLayer() { showPage(kInvitations); }

// The slot is a reference to the member pointer, so a page made here is found again on the next
// call. If creation fails the slot stays null, and showPage passes over it.
template <class PageLayer>
PageLayer* NewJoinAllianceLayer::makePage(PageLayer*& slot, int32_t page) {
    if (slot) return slot;
    slot = PageLayer::create();
    if (!VERIFY(slot)) return nullptr;
    // Only the search page takes this flag, and it gets it before it joins the scene and before
    // its first onShow.
    if constexpr (std::is_same_v<PageLayer, NewAllianceSearchLayer>) slot->setShowJoinWindow(showJoinWindow);
    slot->setAnchorPoint({0, 0});
    slot->setPosition({0, 0});
    // The page gets the height left under the menu, the tabs and a gap. If the screen is 1000 high
    // and these take 80, 86 and 10, the page is 824 high.
    slot->setContentSize({visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight() - kTabRoom - kPageGap});
    slot->setLocalZOrder(kHubPages[page].priority);
    slot->setTouchChainPriority(kHubPages[page].priority);
    addChild(slot);
    // The page is added twice for two purposes: as a child it is drawn, and as a node of the touch
    // chain it receives touches.
    addTouchChainNode(slot);
    return slot;
}

// Each page is made on first use and kept; a switch shows one and hides the others.
void NewJoinAllianceLayer::showPage(int32_t page) {
    logClick(kHubPages[page].event);
    shownPage = page;
    if (tabBar) {
        // Only the tab of the page on show is bright. Without a tab bar this step is skipped and
        // the pages still switch.
        for (int32_t each = kCreate; each <= kInvitations; ++each)
            fill(tabBar, {Fill::bright(kHubPages[each].tab, each == page)});
    }
    if (page == kCreate) makePage(createPage, kCreate);
    if (page == kSearch) makePage(searchPage, kSearch);
    if (page == kInvitations) makePage(invitationPage, kInvitations);
    // The list copies the page pointers, so it must be built after makePage has filled the slot;
    // otherwise a new page would be missed on its first show.
    const std::pair<TouchChainNode*, int32_t> pages[] = {
        {createPage, kCreate}, {searchPage, kSearch}, {invitationPage, kInvitations}};
    for (const auto& [node, each] : pages) {
        if (!node) continue;
        const bool shown = each == page;
        node->setVisible(shown);
        node->setTouchChainEnabled(shown);
        // These calls do not depend on the previous state: tapping the current tab runs onShow on
        // its page again, and the other pages that exist get onHide again.
        shown ? node->onShow() : node->onHide();
    }
}

// The tabs react whether they are lit or dimmed.
bool NewJoinAllianceLayer::onClick(engine::Touch* touch) {
    // The tabs appear only after the picture sheet has loaded; until then the hub claims no touch.
    if (!tabBar) return false;
    for (int32_t page = kCreate; page <= kInvitations; ++page) {
        if (!ui_child_is_clicked(tabBar, kHubPages[page].tab, touch)) continue;
        showPage(page);
        return true;
    }
    return false;
}

void NewJoinAllianceLayer::showWelcomeWindow() {
    const auto alliance = AllianceDataManager::getInstance()->getAllianceData();
    // Without an alliance, or with one that has no id yet, there is nothing to welcome the player
    // to.
    if (!alliance || alliance->getId().empty()) return;
    WindowController::getInstance()->showAlertWindow(
        "W10012", tr("W30025", taggedName(alliance->getShortName(), alliance->getName())), engine::call([alliance] {
            MainScene* scene = UIManager::getInstance()->getMainScene();
            if (!scene) return;
            // The alliance screen receives its data before it is shown, and the hub closes last,
            // once the next screen is up.
            if (auto* home = scene->getNewAllianceLayer()) home->updateAllianceInfo(alliance);
            scene->showNewAllianceLayer();
            scene->closeNewJoinAllianceLayer();
        }));
}
