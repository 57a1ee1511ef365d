/*
 * Builds the battle pass screen and switches it between tabs for rewards, tasks, ranking and shop.
 * The opening call loads picture sheets, puts up the banner and tab bar, then asks the server for
 * the season's data; the reply builds headers and lists and opens the current tab. Tab changes go
 * through updateBtns, which hides the parts of the old tab before showing those of the new one.
 * Builders run from the top down, since each places its part by the heights recorded before it.
 * Claims and purchases mark their button busy, and the replies come back as notifications that
 * redraw the screen.
 */
#include "Classes/View/Quest/BattlePass/BattlepassLayer.h"

#include <algorithm>
#include <map>
#include <vector>

#include "Classes/Config/BpShopConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Dialog/CashBuyItemConfirmDialog.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Quest/BattlePass/BattlePassRewards.h"
#include "Classes/View/Quest/BattlePass/BpRankListLayer.h"
#include "Classes/View/Quest/BattlePass/BpRewardLayer.h"
#include "Classes/View/Quest/BattlePass/BpShopCommandWidget.h"
#include "Classes/View/Quest/BattlePass/BpShopListLayer.h"
#include "Classes/View/Quest/BattlePass/BpTaskListLayer.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Rewards.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kPassBannerLayout[] = "new/battle_pass_03_1";
constexpr char kPassTabBarLayout[] = "new/lords_new_200_1";
constexpr char kPassLevelBarLayout[] = "new/battle_pass_01_1";
constexpr char kPassBottomBarLayout[] = "new/battle_pass_04_1";
constexpr char kPassShopHeaderLayout[] = "new/league_main_01_shop01_1";
constexpr char kPassRankHeaderLayout[] = "new/battle_pass_08_1";
constexpr char kPassLeaderboardSwitch[] = "bp_leaderboard_type";
constexpr char kPassExpPicture[] = "battle_pass_exp.png";
// Headers stand at 500 and the four lists at 400 to 403, so rows that scroll past a header pass
// beneath it.
constexpr int32_t kPassHeaderZOrder = 500;
constexpr int32_t kPassListZOrder = 400;
/// The tab row's room, and how far below it the bar stands.
constexpr float kPassTabRowHeight = 64;
constexpr float kPassTabBarDrop = 46;
// The bottom bar and the buy panel sit at fixed distances from the screen's lower edge, while the
// upper headers are measured down from the top.
constexpr float kPassBottomBarY = 150;
constexpr float kPassBuyPanelY = 132;
// The highest number among the tab rows that buildTabBar hides; it starts at Panel_2 and also
// covers the Panel_b names.
constexpr int32_t kPassTabPanels = 6;
/// The season runs, or has not begun.
constexpr int32_t kPassRunning = 1;
constexpr int32_t kPassComing = 2;
/// The reward times of a player without the premium pass, and what the premium pass multiplies by.
constexpr int32_t kPassPlainTimes = 1;
// Kept as text because it goes straight into translated strings, while the plain times are a
// number compared with the record's.
constexpr char kPassPremiumTimes[] = "5";
constexpr float kPassFlightSeconds = 1.0f;
constexpr float kPassFlightScale = 0.3f;
constexpr char kPassTitleWeeks[] = "7";

// Heights measured while the headers are built. Each stays 0 until its builder has run, so a part
// placed too early would be placed as if the header above it took no room.
struct PassHeights {
    float top = 0;
    float buttons = 0;
    float levelBar = 0;
    float bottom = 0;
    float rankTop = 0;
};

// Captions and click events are indexed by tab minus one, not by button. With three buttons, the
// third opens tab 4 and so takes the entry at index 3.
const char* const kPassTabCaptions[] = {"207802", "200503", "209006", "209007"};
const char* const kPassTabEvents[] = {"rewardBtn_click", "questBtn_click", "leaderBoardBtn_click", "shopBtn_click"};

// An open switch takes the ranking away: the bar then has three buttons instead of four.
bool rankingSwitchedOff() { return FunctionDesc::isOpen(kPassLeaderboardSwitch); }

// The result can be null, and callers test it before use. Holding the returned pointer in a local
// keeps the record alive for the whole call, even if the manager is given another one meanwhile.
std::shared_ptr<BPRewardData> passRecord() { return QuestDataManager::getInstance()->bpRewardData; }

std::string passTimeLeft(int64_t ms) { return getTimestampDeviationString(ms, true); }

// A missing parent is passed over, so callers need no check of their own for a layout that failed
// to load.
void passWrite(engine::Widget* parent, const char* name, const std::string& text) {
    if (parent) game::ui::fill(parent, {game::ui::Fill::text(name, text)});
}

/// The shop's sections: the offers of one type name each, ordered by the order of their first offer.
std::vector<BpShopListLayer::ItemSection> shopSections(int32_t shopType) {
    std::vector<BpShopListLayer::ItemSection> sections;
    for (const auto& offer : BpShopConfig::getBpShopConfigsByType(shopType)) {
        // Offers with the same type name join one section even when they are not neighbours in the
        // config. Offers A with order 2, B with order 1 and A with order 5 give section A with two
        // ids and order 2, then section B with order 1.
        const auto section = std::ranges::find(sections, offer->getTypeName(), &BpShopListLayer::ItemSection::name);
        if (section != sections.end()) {
            section->ids.push_back(offer->getId());
        } else {
            sections.push_back({offer->getTypeName(), offer->getOrder(), {offer->getId()}});
        }
    }
    // In the example above, B moves ahead of A. The stable sort leaves sections of equal order as
    // they first appeared in the config.
    std::ranges::stable_sort(sections, {}, &BpShopListLayer::ItemSection::order);
    return sections;
}

}  // namespace

// These accessors return references into one shared PassHeights, so a builder writes through the
// same call that a list reads through. Being static, they need no pointer to the screen.
float& BattlepassLayer::topWidgetHeight() { return engine::processState<PassHeights>().top; }
float& BattlepassLayer::btnsWidgetHeight() { return engine::processState<PassHeights>().buttons; }
float& BattlepassLayer::jinduHeight() { return engine::processState<PassHeights>().levelBar; }
float& BattlepassLayer::bottomHeight() { return engine::processState<PassHeights>().bottom; }
float& BattlepassLayer::rankTopWidgetHeight() { return engine::processState<PassHeights>().rankTop; }

BattlepassLayer::~BattlepassLayer() = default;

bool BattlepassLayer::init() {
    setContentSize(visibleSize_);
    // Replies arrive as notifications, so the handlers are registered before any request can go
    // out. Tapping a reward takes the same road: the row posts a note and this screen shows the
    // detail.
    observe(this, note::kUiBattlePassInfoUpdated, &BattlepassLayer::onTaskListUpdated);
    observe(this, note::kUiBpRewardInfoShow, &BattlepassLayer::onItemInfoClicked);
    observe(this, note::kUiBattlePassShopBuyOk, &BattlepassLayer::onShopBuyOk);
    observe(this, note::kUiBattlePassTaskUpdated, &BattlepassLayer::onGetTaskRewardOk);
    observe(this, note::kUiBattlePassLevelRewardGet, &BattlepassLayer::onLevelRewardGet);
    addUIMenu("209000");
    game::ui::addPanelFrame(this, backgroundWidget, visibleSize_);
    maskLayer = game::ui::addMask(this, {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight()});
    // Touches are refused until the first season data has built the lists. The frame update starts
    // right away, so the code it calls has to cope with widgets that do not exist yet.
    isLoaded = false;
    scheduleUpdate();
    return true;
}

void BattlepassLayer::updateTask() {
    // The loader is kept after the first call and doubles as the sign that the sheets were asked
    // for. A later call skips the loading and goes on to a new request for the season's data.
    if (imagesLoader) return onResourceLoaded();
    imagesLoader = std::make_shared<AsyncImagesLoader>(
        std::vector<std::string>{"plist/league-0.pvr.ccz", "plist/exchange-0.pvr.ccz"},
        std::vector<std::string>{"plist/league-0.plist", "plist/exchange-0.plist"}, [this] { onResourceLoaded(); });
}

// The busy mark is the one flag of the wait: the reply, a refusal, 30 seconds or the close end it.
void BattlepassLayer::onResourceLoaded() {
    // The banner and the tabs go up before the request so that the player sees a frame while
    // waiting. The reward detail, Panel_6, starts hidden and comes up only when a reward is held.
    if (!topWidget) {
        buildBanner();
        if (topWidget) fill(topWidget, {Fill::hidden("Panel_6")});
    }
    buildTabBar();
    // One request at a time: a second call during the wait still makes sure the frame exists, but
    // sends nothing. The mark is set before sending, so the wait is already in place when the
    // reply comes.
    if (isInfoRequesting()) return;
    showBusy(this, {.reply = note::kUiBattlePassInfoUpdated}, maskLayer);
    UserManager::getInstance()->doGetBattlePassInfo();
}

void BattlepassLayer::buildBanner() {
    // An existing banner is left alone, which lets both the opening and each data reply call this.
    // The other builders guard their parts in the same way.
    if (topWidget) return;
    addPoolWidget(this, &poolWidgets_, topWidget, kPassBannerLayout);
    if (!topWidget) return;
    // The height is recorded before the position is worked out from it. The tab bar and the
    // headers below read the same value later.
    topWidgetHeight() = topWidget->getContentSize().height;
    topWidget->setLocalZOrder(kPassHeaderZOrder);
    topWidget->setPositionY(visibleSize_.height - getUIResourceMenuHeight() - topWidgetHeight());
}

void BattlepassLayer::buildTabBar() {
    if (btnsWidget) return;
    addPoolWidget(this, &poolWidgets_, btnsWidget, kPassTabBarLayout);
    if (!btnsWidget) return;
    // The bar's tab rows stand in its list panel, or in the bar itself where it has none.
    engine::Widget* rows = ui_get_child_widget(btnsWidget, "Panel_list");
    if (!rows) rows = btnsWidget;
    // Every candidate row is hidden first; the one row that matches the tab count is shown again
    // at the end.
    for (int32_t count = 2; count <= kPassTabPanels; ++count) {
        for (const std::string& name : {"Panel_" + std::to_string(count), "Panel_b" + std::to_string(count)}) {
            if (engine::Widget* panel = ui_get_child_widget(rows, name)) panel->setVisible(false);
        }
    }
    const bool switchedOff = rankingSwitchedOff();
    // The count also names the row: Panel_3 without the ranking, Panel_4 with it. It must be set
    // before the loop below, because tabOfButton reads it.
    tabCount = switchedOff ? 3 : 4;
    btnsPanel = ui_get_child_widget(btnsWidget, "Panel_" + std::to_string(tabCount));
    if (!VERIFY(btnsPanel)) return;
    // Addresses of the members, so that the loop can fill them by number. With three tabs
    // tabButton4 stays null, and the loops over the buttons stop at tabCount.
    engine::Widget** buttons[] = {&tabButton1, &tabButton2, &tabButton3, &tabButton4};
    for (int32_t button = 1; button <= tabCount; ++button) {
        *buttons[button - 1] = ui_get_child_widget(btnsPanel, "Button_" + std::to_string(button));
        const int32_t tab = tabOfButton(button);
        // The caption follows the tab and the light follows the button. The first button starts
        // lit, to match the tab the screen opens on; updateBtns takes over from there.
        fill(btnsPanel, {Fill::key("Button_" + std::to_string(button), kPassTabCaptions[tab - 1]),
                         Fill::bright("Button_" + std::to_string(button), button == 1)});
    }
    btnsPanel->setVisible(true);
    btnsWidgetHeight() = kPassTabRowHeight;
    btnsWidget->setLocalZOrder(kPassHeaderZOrder);
    // Measured down from the resource menu. With a screen 1000 high, a menu of 100 and a banner of
    // 200, the bar stands at 1000 - 100 - 200 - 64 - 46 = 590.
    btnsWidget->setPositionY(visibleSize_.height - getUIResourceMenuHeight() - topWidgetHeight() - kPassTabRowHeight -
                             kPassTabBarDrop);
}

// Translates a button into its tab. With three buttons, button 3 gives tab 4, the shop; otherwise
// both numbers are the same. updateBtns does the reverse when it picks the button to light.
int32_t BattlepassLayer::tabOfButton(int32_t button) const { return button == 3 && tabCount == 3 ? kShopTab : button; }

void BattlepassLayer::buildHeaders() {
    // The lower edge of the tab row, from which the level bar, shop header and ranking header
    // hang. They can share this place because a tab shows at most one of them. With the numbers
    // used for the tab bar it is 1000 - 100 - 200 - 64 = 636, and a level bar 50 high stands at
    // 586.
    const float under = visibleSize_.height - getUIResourceMenuHeight() - topWidgetHeight() - btnsWidgetHeight();
    if (!jinduWidget) {
        addPoolWidget(this, &poolWidgets_, jinduWidget, kPassLevelBarLayout);
        if (jinduWidget) {
            jinduHeight() = jinduWidget->getContentSize().height;
            jinduWidget->setLocalZOrder(kPassHeaderZOrder);
            jinduWidget->setPositionY(under - jinduHeight());
            // Empties the bar until showLevelBar fills in the real share.
            fill(jinduWidget, {Fill::percent("ProgressBar_6", 0)});
        }
    }
    if (!bottomWidget) {
        addPoolWidget(this, &poolWidgets_, bottomWidget, kPassBottomBarLayout, {0, kPassBottomBarY});
        if (bottomWidget) {
            bottomHeight() = bottomWidget->getContentSize().height;
            bottomWidget->setLocalZOrder(kPassHeaderZOrder);
        }
    }
    if (!shopTopWidget) {
        addPoolWidget(this, &poolWidgets_, shopTopWidget, kPassShopHeaderLayout);
        if (shopTopWidget) {
            shopTopWidget->setLocalZOrder(kPassHeaderZOrder);
            shopTopWidget->setPositionY(under - shopTopWidget->getContentSize().height);
            fill(shopTopWidget,
                 {Fill::image("Image_3", game::battle_pass::kSeasonGoldIcon), Fill::key("Label_4", "209016")});
            // Hidden from the start; updateBtns brings it out when its tab opens. The ranking
            // header and the buy panel begin in the same way.
            shopTopWidget->setVisible(false);
        }
    }
    if (!rankTopWidget) {
        addPoolWidget(this, &poolWidgets_, rankTopWidget, kPassRankHeaderLayout);
        if (rankTopWidget) {
            rankTopWidgetHeight() = rankTopWidget->getContentSize().height;
            rankTopWidget->setLocalZOrder(kPassHeaderZOrder);
            rankTopWidget->setPositionY(under - rankTopWidgetHeight());
            rankTopWidget->setVisible(false);
        }
    }
    if (!shopCommandWidget) {
        shopCommandWidget = BpShopCommandWidget::create();
        if (shopCommandWidget) {
            shopCommandWidget->setVisible(false);
            shopCommandWidget->setPositionY(kPassBuyPanelY);
            // The panel reports the purchase and this screen sends it, so the busy check and the
            // request stay in one place.
            shopCommandWidget->onBuyItemsClicked = [this](engine::Widget* widget, int32_t shopId, int32_t count) {
                onBuyItemsClicked(widget, shopId, count);
            };
            addChild(shopCommandWidget, kPassHeaderZOrder);
        }
    }
}

void BattlepassLayer::buildLists() {
    // The lists stand at one z-order; each takes its own place in the chain, which holds one node a priority.
    const engine::Size size = visibleSize_;
    // The lists come after the headers because they size themselves by the heights recorded there.
    // The reward list alone starts visible, as its tab is the first.
    if (!rewardLayer && game::ui::addListLayer(this, rewardLayer, size, kPassListZOrder)) rewardLayer->setVisible(true);
    if (!taskListLayer && game::ui::addListLayer(this, taskListLayer, size, kPassListZOrder + 1))
        taskListLayer->setVisible(false);
    if (!rankListLayer && game::ui::addListLayer(this, rankListLayer, size, kPassListZOrder + 2))
        rankListLayer->setVisible(false);
    if (!shopListLayer && game::ui::addListLayer(this, shopListLayer, size, kPassListZOrder + 3))
        shopListLayer->setVisible(false);
    if (!emptyTipWidget) {
        // One tip widget serves both empty states of the task tab. The text given here is a start
        // value that showTasksTab replaces before each showing.
        addEmptyTipWidget(this, &poolWidgets_, emptyTipWidget, "209014");
        if (emptyTipWidget) emptyTipWidget->setVisible(false);
    }
}

void BattlepassLayer::onTaskListUpdated(engine::Payload) {
    // The order matters: banner, tab bar, headers, then lists, each relying on heights set before
    // it. Since finished parts are skipped, a later reply just refreshes the picture, the
    // countdown and the tab on show.
    buildBanner();
    const auto* quests = QuestDataManager::getInstance();
    // A negative status asks for no banner picture.
    if (topWidget && quests->getBpStatus() >= 0)
        ImageDownloaderNode::downloadImage(topWidget, "Image_2", quests->getBpBanner(), "", false);
    showBannerCountdown();
    buildTabBar();
    buildHeaders();
    buildLists();
    // Reopens the tab the player is on rather than the first one, so a refresh does not throw them
    // back to the rewards.
    updateBtns(currentTab);
    // Set last, because the touch handler relies on the lists and headers built above.
    isLoaded = true;
}

void BattlepassLayer::showBannerCountdown() {
    if (!topWidget) return;
    const auto* quests = QuestDataManager::getInstance();
    // A running season counts down to its end, a coming one to its start. Other statuses leave the
    // label as it was.
    const int32_t status = quests->getBpStatus();
    if (status == kPassRunning) passWrite(topWidget, "Label_5", tr("209002", passTimeLeft(quests->getBpEndTime())));
    if (status == kPassComing) passWrite(topWidget, "Label_5", tr("209005", passTimeLeft(quests->getBpStartTime())));
}

void BattlepassLayer::updateBtns(int32_t tab) {
    // Stored first, since update and the touch handlers decide by it what to refresh and which
    // buttons count.
    currentTab = tab;
    // The shop is tab 4 but stands on the third button while the ranking is off, so 4 becomes 3
    // here. Without this no button would be lit for the shop.
    const int32_t lit = rankingSwitchedOff() && tab == kShopTab ? 3 : tab;
    engine::Widget* buttons[] = {tabButton1, tabButton2, tabButton3, tabButton4};
    for (int32_t button = 1; button <= tabCount; ++button) {
        if (buttons[button - 1]) buttons[button - 1]->setBright(button == lit);
    }
    if (bottomWidget) {
        // The claim of the levels belongs to the rewards alone; the tasks' bar shows their refresh in its place.
        fill(bottomWidget, {Fill::hidden("Button_1"), Fill::hidden("Button_2"), Fill::hidden("Button_3"),
                            Fill::hidden("Button_tips"), Fill::hidden("Label_4"), Fill::hidden("Label_5")});
    }
    for (TouchChainNode* list :
         std::initializer_list<TouchChainNode*>{rewardLayer, taskListLayer, rankListLayer, shopListLayer}) {
        // All lists are hidden, then the chosen tab shows its own. A new tab's parts have to be
        // added to these hiding steps too, or they would stay on over the other tabs.
        if (list) list->setVisible(false);
    }
    if (emptyTipWidget) emptyTipWidget->setVisible(false);
    // Closes an open buy panel and gives the shop list its touches back, so leaving the shop in
    // the middle of a choice does not leave the list disabled.
    hideShopCommand();
    for (engine::Widget* header : {shopTopWidget, jinduWidget, bottomWidget, rankTopWidget}) {
        if (header) header->setVisible(false);
    }
    const int32_t status = QuestDataManager::getInstance()->getBpStatus();
    // Level and gold are rewritten on each tab change, even for tabs that do not show them. The
    // handlers of replies also end in updateBtns, so new values appear without a step of their
    // own.
    showLevelBar(status);
    if (shopTopWidget && passRecord()) {
        fill(shopTopWidget, {Fill::text("Label_5", toThousandSeparatorString(passRecord()->getMySeasonGold()))});
    }
    // An unknown tab leaves the screen with all lists and headers hidden. The check also guards
    // the event table and must stay ahead of the lookup below.
    if (tab < kRewardsTab || tab > kShopTab) return;
    logClick(kPassTabEvents[tab - 1]);
    switch (tab) {
        case kRewardsTab: return showRewardsTab(status);
        case kTasksTab: return showTasksTab(status);
        case kRankingTab: return showRankingTab(status);
        default: return showShopTab();
    }
}

void BattlepassLayer::showLevelBar(int32_t status) {
    const auto pass = passRecord();
    if (!jinduWidget || !pass) return;
    const int32_t goal = pass->getExpMax();
    // A goal of 0 gives an empty bar instead of a division by zero. With 30 points of 120 the bar
    // stands at 30 * 100 / 120 = 25 percent.
    const double percent = goal == 0 ? 0.0 : static_cast<double>(pass->getExp()) * 100.0 / goal;
    // Button_4, which sells experience, and the picture with it are hidden before the season
    // begins, while the level and the bar are still filled in.
    fill(jinduWidget, {Fill::text("Label_9", tr("209008", std::to_string(pass->getLevel()))),
                       Fill::text("Label_10", tr("209011", std::to_string(pass->getExp()), std::to_string(goal))),
                       Fill::shown("Button_4", status != kPassComing), Fill::shown("Image_8", status != kPassComing),
                       Fill::shown("ProgressBar_6"), Fill::percent("ProgressBar_6", static_cast<float>(percent))});
}

void BattlepassLayer::showRewardsTab(int32_t status) {
    const auto pass = passRecord();
    if (rewardLayer) {
        // The list is refilled before it is shown.
        rewardLayer->updateList(0);
        rewardLayer->setVisible(true);
    }
    for (engine::Widget* bar : {jinduWidget, bottomWidget}) {
        if (bar) bar->setVisible(true);
    }
    if (topWidget) fill(topWidget, {Fill::hidden("Panel_6")});
    // Without a record the list and bars still appear; only the texts and buttons that need its
    // numbers are left out.
    if (!bottomWidget || !pass) return;
    const int32_t times = pass->getRewardTimes();
    fill(bottomWidget, {Fill::shown("Button_2"), Fill::shown("Button_3")});
    fill(ui_get_child_widget(bottomWidget, "Button_3"),
         {Fill::key("Label_14", "B100058"), Fill::text("Label_15", tr("B100369", std::to_string(times)))});
    // Times of 1 mean no premium pass, and the offer to buy it is made only in a running season.
    // Any other value gets the label for premium owners.
    if (times == kPassPlainTimes) {
        if (status == kPassRunning)
            fill(bottomWidget, {Fill::shown("Button_1"), Fill::text("Label_5", tr("B100370", kPassPremiumTimes))});
    } else {
        fill(bottomWidget, {Fill::text("Label_4", tr("209009", kPassPremiumTimes))});
    }
    // The claim button is lit only when some level waits to be claimed, and clickedIn refuses an
    // unlit one. During a claim its look is left alone, so that reopening the tab does not light a
    // button still waiting.
    if (!isRewardRequesting()) fill(bottomWidget, {Fill::bright("Button_2", !pass->getRewardLevels().empty())});
}

void BattlepassLayer::showTasksTab(int32_t status) {
    if (jinduWidget) jinduWidget->setVisible(true);
    const bool noTasks = QuestDataManager::getInstance()->bpTaskDatas.empty();
    // Three cases: a running season without tasks shows the empty tip and the refresh time; a
    // coming season shows its own tip and no refresh, whatever tasks are held; all else shows the
    // list with the refresh time.
    if (status == kPassRunning && noTasks) {
        if (emptyTipWidget) {
            setEmptyTipText(emptyTipWidget, "209014");
            emptyTipWidget->setVisible(true);
        }
        showTaskRefresh();
    } else if (status == kPassComing) {
        if (emptyTipWidget) {
            setEmptyTipText(emptyTipWidget, "209015");
            emptyTipWidget->setVisible(true);
        }
    } else {
        if (taskListLayer) {
            taskListLayer->updateList(0);
            taskListLayer->setVisible(true);
        }
        showTaskRefresh();
    }
}

void BattlepassLayer::showTaskRefresh() {
    const auto pass = passRecord();
    if (!bottomWidget) return;
    bottomWidget->setVisible(true);
    // Besides being seen, this button tells update that the refresh countdown is on show and has
    // to be rewritten each frame.
    fill(bottomWidget, {Fill::shown("Button_tips")});
    if (pass) passWrite(bottomWidget, "Label_11", tr("209012", passTimeLeft(pass->getQuestUpdateTime())));
}

void BattlepassLayer::showRankingTab(int32_t status) {
    if (rankListLayer) {
        rankListLayer->updateList(0);
        rankListLayer->setVisible(true);
    }
    if (rankTopWidget) rankTopWidget->setVisible(true);
    showRankingCountdown(status);
}

void BattlepassLayer::showRankingCountdown(int32_t status) {
    if (!rankTopWidget) return;
    const int64_t refresh = QuestDataManager::getInstance()->getLeaderboardTitleRefreshTime();
    // A running season shows the time to the next title refresh and is rewritten by update. The
    // text for a coming season holds no time, so writing it once on opening is enough.
    if (status == kPassRunning) passWrite(rankTopWidget, "Label_1", tr("209017", passTimeLeft(refresh)));
    if (status == kPassComing) passWrite(rankTopWidget, "Label_1", tr("209018"));
}

void BattlepassLayer::showShopTab() {
    const auto pass = passRecord();
    if (shopTopWidget) shopTopWidget->setVisible(true);
    if (bottomWidget) bottomWidget->setVisible(false);
    if (!shopListLayer) return;
    shopListLayer->setVisible(true);
    // Sections are built anew from the config on each opening. Without a record the shop type
    // falls back to 0.
    shopListLayer->updateItems(shopSections(pass ? pass->getShopType() : 0), true, false);
    shopListLayer->onItemClicked = [this](int32_t shopId) { showShopCommand(shopId); };
}

void BattlepassLayer::update(float) {
    // Called each frame, also before the first reply, which is why the countdown methods return
    // quietly when their header is missing. Just the countdowns of the tab on show are rewritten
    // besides the banner's.
    showBannerCountdown();
    const auto pass = passRecord();
    if (currentTab == kTasksTab && bottomWidget && pass && ui_is_visible(bottomWidget, "Button_tips"))
        passWrite(bottomWidget, "Label_11", tr("209012", passTimeLeft(pass->getQuestUpdateTime())));
    if (currentTab == kRankingTab && QuestDataManager::getInstance()->getBpStatus() == kPassRunning)
        showRankingCountdown(kPassRunning);
}

// The buttons act as the finger comes down, so that a reward's detail shows for as long as it is held.
bool BattlepassLayer::touchesBegan(const engine::Touches& touches, engine::Event* event) {
    if (!isLoaded || touches.empty() || !takesTouches(touches)) return false;
    engine::Touch* touch = touches[0];
    // Kept for two later uses: telling a tap from a drag when the finger lifts, and starting the
    // flight of the experience picture.
    touchBeganPos = touch->getLocation();
    // The buy panel sees the start of the touch but does not claim it here; whether it takes the
    // tap is settled when the finger lifts.
    if (shopCommandWidget && shopCommandWidget->isVisible()) shopCommandWidget->onTouchBegan(touch, event);
    if (jinduWidget && jinduWidget->isVisible()) {
        if (onClicks(jinduWidget, touch, {{"Button_4", "", [this] { buySeasonExp(); }}})) return true;
        // A touch on the bar outside its button is claimed too, so it does not reach the rows that
        // scroll underneath. The bottom bar does the same.
        if (ui_is_clicked(jinduWidget, touch)) return true;
    }
    if (bottomWidget && bottomWidget->isVisible()) {
        // Tested apart from the other buttons because the claim depends on the tab, on the button
        // being lit and on no claim being under way.
        if (currentTab == kRewardsTab && clickedIn(bottomWidget, "Button_2", touch) && !isRewardRequesting()) {
            claimAll();
            return true;
        }
        if (onClicks(bottomWidget, touch, {{"Button_1", "", [this] { buyPremium(); }}})) return true;
        if (currentTab == kTasksTab && onClicks(bottomWidget, touch, {{"Button_15", "", [this] { showTaskTip(); }}}))
            return true;
        if (ui_is_clicked(bottomWidget, touch)) return true;
    }
    if (btnsPanel) {
        for (int32_t button = 1; button <= tabCount; ++button) {
            if (!ui_child_is_clicked(btnsPanel, "Button_" + std::to_string(button), touch)) continue;
            // The number tapped is a button, so it goes through tabOfButton before the switch.
            updateBtns(tabOfButton(button));
            return true;
        }
    }
    // The bars and tabs above had the first chance, so a reward row partly covered by them does
    // not answer a touch meant for them.
    if (rewardLayer && rewardLayer->isVisible() && rewardLayer->touchesBegan(touches, event)) return true;
    if (shopTopWidget && shopTopWidget->isVisible() &&
        onClicks(shopTopWidget, touch, {{"Button_8", "", [this] { showShopTip(); }}}))
        return true;
    if (rankTopWidget && rankTopWidget->isVisible()) {
        onClicks(rankTopWidget, touch, {{"Button_6", "", [this] { showTitleTip(); }}});
    }
    return taskListLayer && taskListLayer->isVisible() && taskListLayer->onClick(touch);
}

bool BattlepassLayer::touchesEnded(const engine::Touches& touches, engine::Event*) {
    // Done before any check, so that a held reward detail goes away on release even if the finger
    // has moved or the touch belongs to something else.
    if (topWidget && ui_is_visible(topWidget, "Panel_6")) fill(topWidget, {Fill::hidden("Panel_6")});
    if (touches.empty() || !takesTouches(touches)) return false;
    engine::Touch* touch = touches[0];
    // The place stays after the touch ends: a claimed task's experience flies from it when the reply comes.
    if (movedTooFar(touchBeganPos, distanceFrom(touchBeganPos, touch))) return false;
    if (shopCommandWidget && shopCommandWidget->isVisible()) {
        // A tap the panel does not take closes it. The touch is claimed either way, so the same
        // tap cannot also pick an offer in the list behind.
        if (!shopCommandWidget->onClick(touch)) hideShopCommand();
        return true;
    }
    if (shopListLayer && shopListLayer->isVisible() && shopListLayer->onClick(touch)) return true;
    return rankListLayer && rankListLayer->isVisible() && rankListLayer->onClick(touch);
}

// Brightness counts as being enabled: a button that is visible but unlit does not answer.
bool BattlepassLayer::clickedIn(engine::Widget* part, const char* name, const engine::Touch* touch) {
    engine::Widget* button = ui_get_child_widget(part, name);
    return button && button->isVisible() && button->isBright() && ui_is_clicked(button, touch);
}

void BattlepassLayer::buySeasonExp() {
    // Opens the confirm dialog and leaves the rest to it; no request is sent and no busy mark is
    // set here. buyPremium works in the same way.
    CashBuyItemConfirmDialog::show("W60099", "W60100", "gold21", 99.99);
    logClick("addSeasonExpBtn_click", "W60100");
}

void BattlepassLayer::buyPremium() {
    CashBuyItemConfirmDialog::show("W60074", "W60075", "gold22", 99.99);
    logClick("addSeasonRewardBtn_click", "W60075");
}

// A second tap while the claim waits sends nothing; the reply, an error or 30 s light the button again.
void BattlepassLayer::claimAll() {
    engine::Widget* button = ui_get_child_widget(bottomWidget, "Button_2");
    // The busy mark on the button is the whole state of the wait, and isRewardRequesting reads the
    // same mark, so there is no separate flag to keep in step.
    if (!button || isBusy(button)) return;
    showBusy(button, note::kUiBattlePassLevelRewardGet);
    UserManager::getInstance()->doGetBpLevelReward();
    logClick("getBPLevelRewardBtn_click");
}

bool BattlepassLayer::isRewardRequesting() {
    engine::Widget* button = bottomWidget ? ui_get_child_widget(bottomWidget, "Button_2") : nullptr;
    return button && isBusy(button);
}

bool BattlepassLayer::isBuying() { return shopCommandWidget && shopCommandWidget->isBuying(); }

void BattlepassLayer::showTaskTip() {
    logClick("questTipBtn_click");
    const auto pass = passRecord();
    // The tip names the hours between refreshes, taken from the record, or 0 when there is none.
    const std::string hours = std::to_string(pass ? pass->getFreshHours() : 0);
    WindowController::getInstance()->showAlertWindow("W60070", tr("W60071", hours) + tr("W60072"));
}

void BattlepassLayer::showShopTip() {
    logClick("shopTipBtn_click");
    WindowController::getInstance()->showAlertWindow("W60101", tr("W60102") + "\n" + tr("W60103"));
}

void BattlepassLayer::showTitleTip() {
    logClick("titleTipBtn_click");
    WindowController::getInstance()->showAlertWindow("W60067", tr("W60068", kPassTitleWeeks, kPassTitleWeeks));
}

void BattlepassLayer::onItemInfoClicked(engine::Payload payload) {
    const ValueMap& info = paramsOf(payload);
    // The detail is shown in a panel of the banner, so without the banner there is nowhere to put
    // it. A level of 0 counts as no level.
    if (info.empty() || !topWidget) return;
    const int32_t level = try_get_int_value(info, "level");
    const auto pass = passRecord();
    if (level == 0 || !pass) return;
    for (const auto& config : pass->getBpRewardConfigs()) {
        if (!config || config->level != level) continue;
        if (config->reward)
            showRewardDetail(*config->reward, try_get_int_value(info, "index"),
                             try_get_int_value(info, "seasongoldnum"));
        // The first config of the level ends the search, even if it carries no reward to show.
        return;
    }
}

void BattlepassLayer::showRewardDetail(const RewardContent& reward, int32_t index, int32_t seasonGold) {
    engine::Widget* panel = topWidget ? ui_get_child_widget(topWidget, "Panel_6") : nullptr;
    if (!panel) return;
    // Old texts are cleared first, because the panel is reused and an entry without a description
    // would otherwise keep the one shown before.
    fill(panel, {Fill::text("Label_13", ""), Fill::text("Label_14", ""), Fill::text("Label_16", "")});
    // Season gold is not among the reward's entries, so it comes as an amount of its own. From 1
    // upwards it wins over the index, which is then not looked at.
    if (seasonGold >= 1) {
        fill(panel,
             {Fill::text("Label_16", "x" + toThousandSeparatorString(seasonGold)), Fill::key("Label_13", "N181600"),
              Fill::key("Label_14", "D181600"), Fill::hidden("Panel_eq"), Fill::shown("Image_icon")});
        show_item_num_icon(panel, "");
        ImageDownloaderNode::downloadImage(panel, "Image_icon", game::battle_pass::kSeasonGoldIcon, "", false);
        panel->setVisible(true);
        return;
    }
    const auto entries = reward.getRewardInfos();
    // The index counts from 1, so index 1 reads entry 0. With two entries, an index of 0 or 3
    // returns here without showing the panel.
    if (index < 1 || static_cast<size_t>(index) > entries.size()) return;
    const RewardContent::RewardInfo& entry = entries[static_cast<size_t>(index - 1)];
    game::ui::fillRewardSlot(panel, entry, game::battle_pass::kRewardSlot);
    const game::ui::RewardTip tip = game::ui::rewardTipOf(entry);
    fill(panel,
         {Fill::text("Label_13", tip.name), Fill::text("Label_16", "x" + toThousandSeparatorString(entry.count))});
    // The description is a language key, while the name above is already finished text. If it is
    // empty, the label stays cleared.
    if (!tip.description.empty()) fill(panel, {Fill::key("Label_14", tip.description)});
    panel->setVisible(true);
}

void BattlepassLayer::showShopCommand(int32_t shopId) {
    if (!shopCommandWidget) return;
    logClick("shopItem_click_to_show", std::to_string(shopId));
    shopCommandWidget->setVisible(true);
    shopCommandWidget->setCommandEnabled(true);
    shopCommandWidget->updateCommand(shopId, AllianceShopMode::kBuy);
    // The list is taken out of the touch chain while the panel is open, so that it does not scroll
    // behind it. hideShopCommand must be the way to close the panel, as it puts the list back.
    if (shopListLayer) shopListLayer->setTouchChainEnabled(false);
}

void BattlepassLayer::hideShopCommand() {
    if (!shopCommandWidget) return;
    // Also called on every tab change, so the closing is logged only if the panel was really open.
    if (shopCommandWidget->isVisible()) logClick("shopCommand_hide");
    shopCommandWidget->setVisible(false);
    shopCommandWidget->setCommandEnabled(false);
    if (shopListLayer) {
        // Clears the mark on the chosen offer, since its panel is gone.
        shopListLayer->unselectItems();
        shopListLayer->setTouchChainEnabled(true);
    }
}

// The panel's buy button wears the busy mark; an error or 30 s give the panel back, the reply rebuilds the shop.
void BattlepassLayer::onBuyItemsClicked(engine::Widget* widget, int32_t shopId, int32_t count) {
    // A second tap during a purchase sends nothing. The parent is checked too, as the busy mark
    // goes on a widget that must be part of the screen.
    if (!widget || !widget->getParent() || isBuying()) return;
    showBusy(widget, BusyNotifications{.reply = note::kUiBattlePassShopBuyOk});
    logClick("shopItem_buy", {std::to_string(shopId), std::to_string(count)});
    UserManager::getInstance()->doBuyBpShopItem(shopId, count);
}

void BattlepassLayer::onShopBuyOk(engine::Payload) {
    // Reopening the shop tab does all the work: it closes the buy panel, rewrites the gold and
    // rebuilds the offers. Before the lists exist there is nothing to redraw.
    if (shopListLayer) updateBtns(kShopTab);
}

void BattlepassLayer::onGetTaskRewardOk(engine::Payload) {
    if (!taskListLayer) return;
    auto* sprite = engine::Sprite::createWithSpriteFrameName(kPassExpPicture);
    // The flight is decoration: if the picture or the level bar is missing, it is left out and the
    // tab is still refreshed.
    if (sprite && jinduWidget) {
        sprite->setScale(kPassFlightScale);
        sprite->setPosition(touchBeganPos);
        addChild(sprite, game::ui::kSpinnerZOrder);
        // The target is the middle of the level bar. A bar standing at 586 with a height of 50
        // gives y = 586 + 25 = 611.
        const engine::Vec2 end{visibleSize_.width / 2,
                               jinduWidget->getPositionY() + jinduWidget->getContentSize().height / 2};
        sprite->runAction(
            engine::sequence(engine::bezierTo(kPassFlightSeconds, touchBeganPos, end, end), engine::removeSelf()));
    }
    // Redraws the task list, the level and the experience at once, while the picture is still on
    // its way.
    updateBtns(kTasksTab);
}

// The rows on show stamp their claim; the screen brings itself up to date once, as the stamps end. The claim button
// shows at once what the answer leaves to claim, so that it offers no second claim of what was just taken.
void BattlepassLayer::onLevelRewardGet(engine::Payload) {
    const auto pass = passRecord();
    if (bottomWidget && pass) fill(bottomWidget, {Fill::bright("Button_2", !pass->getRewardLevels().empty())});
    scheduleOnce(&BattlepassLayer::onStampsEnded, BpRewardItemWidget::kStampSeconds);
}

void BattlepassLayer::onStampsEnded(float) {
    // Runs the refresh on the data already held, without a new request. The handler does not read
    // its payload, so null will do.
    if (isLoaded) onTaskListUpdated(nullptr);
}

engine::Node* BattlepassLayer::getMainScene() {
    engine::Node* scene = getParent();
    // The screen has a parent only once it has been added to a scene, so this is not to be called
    // before that.
    VERIFY(scene);
    return scene;
}
