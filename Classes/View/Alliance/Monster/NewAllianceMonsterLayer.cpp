/*
 * Shows the alliance's monsters in one of two states taken from the shared store: the one that is
 * out, with its health and the way to it, or pages to choose from, with the soul gauge, the summon
 * bar and three tabs. init builds the fixed parts hidden, updateInfo asks for the data, and the
 * answer creates the lists and runs refreshView, which picks the state. pagesMode records which
 * pages stand, so a repeated answer does not rebuild them. In the choosing state pageIndex decides
 * the monster that gauge, cost, odds and summons refer to. The lists are measured from the fixed
 * parts, so init has to come first.
 */
#include "Classes/View/Alliance/Monster/NewAllianceMonsterLayer.h"

#include <cmath>

#include <fmt/format.h>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/AllianceBoardNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Alliance/AllianceMonsterData.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Alliance/Monster/NewAllianceMonsterLists.h"
#include "Classes/View/Dialog/Odds/ItemOddsDialog.h"
#include "Classes/View/Item/Bag/ItemTableViewLayer.h"
#include "Classes/View/Mail/MailTipsWidget.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/ItemWidget.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Layout.h"

namespace {

constexpr char kMonsterPlaceholder[] = "bg_monster_42140";
constexpr char kMonsterStand[] = "stand";
/// Posted by the information's busy mark once its answer, refusal or time has ended it: the summon bar is drawn again.
constexpr char kMonsterInfoWaitOver[] = "alliance_monster_info_wait_over";
constexpr float kMonsterPageChildFocus = 100;
constexpr float kMonsterHostDrop = 5;
constexpr float kMonsterDefaultScale = 0.5f;
constexpr engine::Vec2 kMonsterDefaultOffset{20, -80};
constexpr float kMonsterTipGap = 30;
constexpr float kMonsterGoToGap = 20;
constexpr float kMonsterSummonY = 150;
constexpr float kMonsterListBottom = 150;
constexpr int32_t kSoulRowZOrder = 401;
/// The items that give the alliance souls.
constexpr int32_t kSoulItemViewType = 23;

// Ties a button of the tab bar to its caption key and to the value selectedTab takes. init,
// updateBtns and onClick walk the same table, while the list behind each tab is chosen by hand in
// updateBtns.
struct MonsterTab {
    const char* button;
    const char* caption;
    int32_t tab;
};
constexpr MonsterTab kMonsterTabs[] = {{"Button_left", "137804", NewAllianceMonsterLayer::kSoulItems},
                                       {"Button_zhong", "137805", NewAllianceMonsterLayer::kSoulLog},
                                       {"Button_right", "137806", NewAllianceMonsterLayer::kCallHistory}};

AllianceDataManager& monsterStore() { return *AllianceDataManager::getInstance(); }

// A missing widget counts as height 0, so the sums that stack the parts simply close the gap.
float widgetHeight(const engine::Widget* widget) { return widget ? widget->getContentSize().height : 0; }

// Null when there is no main scene, when the screen is not open, or when the node found is of
// another type. Callers have to test it.
NewAllianceMonsterLayer* openMonsterLayer() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    return scene ? dynamic_cast<NewAllianceMonsterLayer*>(scene->find(ScreenId::NewAllianceMonsterLayer)) : nullptr;
}

}  // namespace

// Splits the souls into what a summons would leave and what is there now, in whole percents of the
// maximum. With 700 of 1000 souls and a cost of 200 the three values are 50, 70 and 70, so the
// cost shows as the stretch from 50 to 70. With a cost of 800 nothing can be paid and they are 70,
// 0 and 0.
NewAllianceMonsterLayer::SoulGauge NewAllianceMonsterLayer::soulGauge(int64_t souls, int64_t soulMax, int64_t cost) {
    // No maximum is no gauge, rather than a division by nothing.
    if (soulMax <= 0) return {};
    const auto share = [soulMax](int64_t amount) {
        // The division is done in double, as whole numbers would give 0 for every share below the
        // maximum. Rounding down keeps 999 of 1000 at 99, so the gauge is not full before the
        // maximum is reached.
        return static_cast<float>(std::floor(static_cast<double>(amount) / static_cast<double>(soulMax) * 100));
    };
    if (souls < cost) return {share(souls), 0, 0};
    return {share(souls - cost), share(souls), share(souls)};
}

std::string NewAllianceMonsterLayer::healthText(int64_t health, int64_t healthMax) {
    // A monster without a maximum reads 0 rather than dividing by nothing.
    if (healthMax <= 0) return "0.00%";
    const double percent = static_cast<double>(health) * 100 / static_cast<double>(healthMax);
    std::string text = fmt::format("{:.2f}%", percent);
    // A living monster must not read as dead: 1 health of 100000 is 0.001 percent, which formats
    // to 0.00% and is raised to 0.01%. A health of 0 keeps 0.00%.
    if (health > 0 && text == "0.00%") text = "0.01%";
    return text;
}

NewAllianceMonsterLayer::~NewAllianceMonsterLayer() = default;

// Builds the parts from the top down, each placed by the one above it, and leaves them hidden
// until the information comes. The observers are registered near the end, when the widgets their
// handlers use have been set up.
bool NewAllianceMonsterLayer::init() {
    setContentSize(visibleSize_);
    const float top = visibleSize_.height - getUIResourceMenuHeight();
    addUIMenu("137800");
    game::ui::addPanelFrame(this, background, visibleSize_);

    addWidget(this, mainPanel, kMainLayout);
    // The parts below are positioned from the main panel, so building stops without it. The result
    // is still true, which keeps the screen itself.
    if (!VERIFY(mainPanel)) return true;
    mainPanel->setPosition({0, top - widgetHeight(mainPanel)});
    mainPanel->setVisible(false);
    pageHost = ui_get_child_widget(mainPanel, "Panel_dw");
    engine::Widget* pageTemplate = ui_get_child_widget(mainPanel, "Panel_1");
    // The template is never shown itself: addMonsterPage looks it up again and clones it for each
    // monster.
    if (pageTemplate) pageTemplate->setVisible(false);
    pageView = engine::PageView::create();
    if (pageHost && pageView) {
        pageHost->setPositionY(pageHost->getPositionY() - kMonsterHostDrop);
        pageView->setAnchorPoint(engine::anchors::kBottomLeft);
        // Without clipping, whatever reaches beyond the page view's box is still drawn.
        pageView->setClippingEnabled(false);
        pageView->setCustomScrollThreshold(kMonsterPageChildFocus);
        pageView->setTouchEnabled(true);
        engine::Widget* back = pageTemplate ? ui_get_child_widget(pageTemplate, "Image_bg") : nullptr;
        // The page view takes the size of the background picture, the same size addMonsterPage
        // gives each holder. The host's size stands in when the template has no such picture.
        pageView->setContentSize(back ? back->getContentSize() : pageHost->getContentSize());
        pageView->setEventCallback(
            [this](engine::PageView* sender, engine::PageView::EventType type) { onPageViewEvent(sender, type); });
        pageHost->addChild(pageView);
    }
    indicatorTemplate = ui_get_child_widget(mainPanel, "point");
    if (indicatorTemplate) indicatorTemplate->setVisible(false);
    // One round takes 3 seconds: 1 to appear, 0.5 to stay, 1 to fade and 0.5 to wait. The action
    // is never stopped here; the other methods make the bar vanish by setting its percent to 0.
    if (engine::Widget* flashing = ui_get_child_widget(mainPanel, "ProgressBar_r")) {
        flashing->runAction(engine::repeatForever(
            engine::sequence(engine::fadeIn(1), engine::delay(0.5f), engine::fadeOut(1), engine::delay(0.5f))));
    }
    fill(mainPanel,
         {Fill::percent("ProgressBar_r", 0), Fill::percent("ProgressBar_g_0", 0), Fill::percent("ProgressBar_g", 0)});

    addWidget(this, tabBar, kTabLayout);
    if (tabBar) {
        tabBar->setPosition({0, mainPanel->getPositionY() - widgetHeight(tabBar)});
        for (const MonsterTab& tab : kMonsterTabs)
            fill(tabBar, {Fill::key(tab.button, tab.caption), Fill::bright(tab.button, tab.tab == kSoulItems)});
        tabBar->setVisible(false);
    }
    addWidget(this, summonBar, kSummonLayout, {0, kMonsterSummonY});
    if (summonBar) {
        fill(summonBar, {Fill::key("Label_9", "B100373")});
        summonBar->setVisible(false);
    }
    addWidget(this, goToPanel, kGoToLayout);
    if (goToPanel) {
        // This panel takes the tab bar's place under the main panel, a little lower. The two do
        // not meet, as refreshView hides one whenever it shows the other.
        goToPanel->setPositionY(mainPanel->getPositionY() - widgetHeight(goToPanel) - kMonsterGoToGap);
        fill(goToPanel, {Fill::key("Button_b", "B100071")});
        goToPanel->setVisible(false);
    }
    const float tabY = tabBar ? tabBar->getPositionY() : 0;
    if (!historyTip) {
        historyTip = MailTipsWidget::create("137812");
        if (historyTip) addChild(historyTip);
    }
    if (historyTip) {
        // Its top stands at the tab bar's lower edge.
        historyTip->setPosition({0, tabY});
        historyTip->setVisible(false);
    }
    addWidget(this, logHeader, kLogHeaderLayout, {0, tabY - kMonsterTipGap});
    if (logHeader) {
        fill(logHeader, {Fill::hidden("Image_3"), Fill::hidden("Label_4"), Fill::key("Label_5", "137809"),
                         Fill::key("Label_6", "137810"), Fill::key("Label_7", "137811")});
        logHeader->setVisible(false);
    }
    selectedTab = kSoulItems;
    // No pages stand yet, so the first refreshView builds them whichever state it finds.
    pagesMode = kNoPages;
    pageIndex = 0;
    // The right to summon is read once, and no member information means no right.
    // initTableViewLayer reserves room for the summon bar by this value and updateCost shows the
    // bar by it, so both have to see the same answer.
    const auto member = monsterStore().getMemberInfo();
    maySummon = member && member->hasPrivilege(kSummonPrivilege);
    observe(this, note::kUiAllianceMonsterInfoUpdated, &NewAllianceMonsterLayer::onMonsterInfoUpdated);
    // If the information's own observer runs while the mark still stands, updateCost leaves the
    // button dimmed. This later call is what lights it again.
    observe(this, kMonsterInfoWaitOver, [this](engine::Payload) { updateCost(); });
    addEmptyTipWidget(this, &poolWidgets_, emptyTip, "137818");
    if (emptyTip) emptyTip->setVisible(false);
    // Starts the calls to update, which keep the countdown texts running.
    scheduleUpdate();
    return true;
}

void NewAllianceMonsterLayer::updateInfo() {
    // Only members have a monster: the page of a lord without an alliance stays empty and asks for nothing.
    if (!monsterStore().hasAlliance()) {
        if (emptyTip) emptyTip->setVisible(true);
        return;
    }
    // The mark ends on the information, a refusal or 30 seconds.
    if (!isBusy(this)) {
        showBusy(this, BusyNotifications{.reply = note::kUiAllianceMonsterInfoUpdated,
                                         .okRelay = kMonsterInfoWaitOver,
                                         .errorRelay = kMonsterInfoWaitOver,
                                         .timeoutRelay = kMonsterInfoWaitOver});
    }
    AllianceManager::getInstance()->doGetAllianceMonsterInfo();
}

// The payload is ignored and the data is read from the store, which therefore has to be filled
// before this notification is posted. The lists are made before refreshView, because updateBtns at
// its end shows the one for the selected tab.
void NewAllianceMonsterLayer::onMonsterInfoUpdated(engine::Payload) {
    if (monsterStore().allianceMonsterDatas.empty()) {
        if (emptyTip) emptyTip->setVisible(true);
        return;
    }
    if (emptyTip) emptyTip->setVisible(false);
    if (mainPanel) mainPanel->setVisible(true);
    initTableViewLayer();
    refreshView();
}

// Runs on each answer, but creates each list only while its pointer is null; only the item rows
// are built anew. A list gets the height left between the parts above it and the bottom. With a
// visible height of 1136, a resource bar of 80, a summon bar of 100, a main panel of 400 and tabs
// of 60, the item list gets 1136 - 80 - 150 - 100 - 400 - 60 = 346.
void NewAllianceMonsterLayer::initTableViewLayer() {
    const float resourceBar = getUIResourceMenuHeight();
    const float room = visibleSize_.height - resourceBar - kMonsterListBottom;
    // Without the right to summon the bar is never shown, so its height goes to the lists.
    const float summon = maySummon ? widgetHeight(summonBar) : 0;
    const float main = widgetHeight(mainPanel);
    const float tab = widgetHeight(tabBar);
    const float tip = widgetHeight(historyTip);
    // Each list's empty tip stands in the middle of the rows' room, below the panel and the tabs.
    const auto centreTip = [this](engine::Widget* emptyTip, float top, float bottom) {
        if (emptyTip) emptyTip->setPositionY((bottom + visibleSize_.height - top) / 2);
    };
    if (!callHistoryList) {
        game::ui::addListLayer(this, callHistoryList,
                               {visibleSize_.width, std::floor(room - summon - main - tab - tip)}, 400);
        if (callHistoryList) {
            const float top = std::floor(resourceBar + main + tab + tip);
            callHistoryList->setTopBorder(static_cast<int32_t>(top));
            centreTip(callHistoryList->getEmptyTip(), top, NewAllianceMonsterTableViewLayer::kBottomBorder);
        }
    }
    // The log has the column header above its rows instead of the history tip, hence the fixed gap
    // in place of the tip's height, both here and in its top border.
    if (!soulLogList) {
        game::ui::addListLayer(this, soulLogList,
                               {visibleSize_.width, std::floor(room - summon - main - tab - kMonsterTipGap)}, 402);
        if (soulLogList) {
            const float top = std::floor(resourceBar + main + tab + kMonsterTipGap);
            soulLogList->setTopBorder(static_cast<int32_t>(top));
            centreTip(soulLogList->getEmptyTip(), top, NewAllianceMonsterLogTableViewLayer::kBottomBorder);
        }
    }
    if (!itemList) {
        game::ui::addListLayer(this, itemList, {visibleSize_.width, std::floor(room - summon - main - tab)},
                               kSoulRowZOrder);
        if (itemList) {
            // Both handlers only pass the tap back to this layer, which hands it to the same list
            // again with the item's id.
            itemList->useHandler = [this](ItemWidget* row, int32_t id, int32_t) { onUseClicked(row, id); };
            itemList->buyAndUseHandler = [this](ItemWidget* row, int32_t id) { onBuyAndUseClicked(row, id); };
            itemList->setFavoriteEnabled(false);
            itemList->setBordersAndReset(resourceBar + main + tab,
                                         maySummon ? std::floor(widgetHeight(summonBar) + 10) + 150 : 160);
        }
    }
    if (itemList) {
        // The soul counter stays first, whatever the order of the soul items under it.
        std::vector<ItemTableViewLayer::ShopItem> rows{
            {.mode = ItemTableViewLayer::Mode::Use, .specialId = ItemTableViewLayer::kPinnedRow}};
        std::vector<int32_t> soulItems;
        ItemController::getItemByViewType(kSoulItemViewType, soulItems);
        for (const int32_t id : soulItems) ItemTableViewLayer::addShopItem(ItemDesc::getItemDesc(id), rows);
        itemList->updateShopItems(rows, static_cast<int32_t>(std::floor(tab + resourceBar + main)), true);
    }
}

// Any status other than 1 counts as the choosing state. The whole layer asks here, so both the
// look and the choice of monster follow the store at once.
bool NewAllianceMonsterLayer::isOut() const { return monsterStore().monsterStatus == 1; }

// A monster that is out is found by its id, whatever page was last open; otherwise the page index
// picks it. The result is null when the id is not in the list or the index is outside it, and
// callers have to allow for that. The test against 0 comes before the cast, as a negative index
// would turn into a huge unsigned one.
std::shared_ptr<AllianceMonsterData> NewAllianceMonsterLayer::shownMonster() const {
    const auto& monsters = monsterStore().allianceMonsterDatas;
    if (isOut()) {
        for (const auto& monster : monsters) {
            if (monster && monster->getId() == monsterStore().monsterId) return monster;
        }
        return nullptr;
    }
    return pageIndex >= 0 && static_cast<size_t>(pageIndex) < monsters.size() ? monsters[static_cast<size_t>(pageIndex)]
                                                                              : nullptr;
}

// Adds one page: a holder the size of the background, with a clone of the template and the
// monster's animation on top. The animation text is split at semicolons into name, scale, x and y
// offset. On a page of 600 by 400, "a;0.8;10;-20" gives scale 0.8 at 310, 180, while "a" alone
// takes the defaults, scale 0.5 at 320, 120.
void NewAllianceMonsterLayer::addMonsterPage(const AllianceMonsterData& monster) {
    engine::Widget* pageTemplate = mainPanel ? ui_get_child_widget(mainPanel, "Panel_1") : nullptr;
    engine::Widget* back = pageTemplate ? ui_get_child_widget(pageTemplate, "Image_bg") : nullptr;
    if (!VERIFY(pageTemplate && back) || !pageView) return;
    auto* holder = engine::Layout::create();
    holder->setContentSize(back->getContentSize());
    engine::Widget* page = widget_clone(pageTemplate);
    if (!page) return;
    page->setVisible(true);
    page->setPosition({0, 0});
    holder->addChild(page);
    ImageDownloaderNode::downloadImage(page, "Image_bg", monster.getBgImage(), kMonsterPlaceholder);
    const std::vector<std::string> parts = string_split(monster.getAniIdle(), ";");
    if (!parts.empty() && !parts[0].empty()) {
        if (ArmatureWidget* armature = ArmatureWidget::create(parts[0])) {
            const engine::Size size = back->getContentSize();
            if (parts.size() < 2) {
                armature->setScale(kMonsterDefaultScale);
                armature->setPosition(
                    {size.width / 2 + kMonsterDefaultOffset.x, size.height / 2 + kMonsterDefaultOffset.y});
            } else {
                // Once there is a second part it has to start with a number, since std::stof
                // throws on other text. The offsets go through atoi, which reads such text as 0.
                armature->setScale(std::stof(parts[1]));
                // An offset left out is 0, not the default one: "a;0.8" stands exactly in the
                // middle of the page.
                const float dx = parts.size() > 2 ? static_cast<float>(std::atoi(parts[2].c_str())) : 0;
                const float dy = parts.size() > 3 ? static_cast<float>(std::atoi(parts[3].c_str())) : 0;
                armature->setPosition({size.width / 2 + dx, size.height / 2 + dy});
            }
            holder->addChild(armature);
            armature->play(kMonsterStand, engine::ArmatureAnimation::kAsInData, 1);
        }
    }
    pageView->addPage(holder);
}

// Redraws the page for the state in the store. Both states share the same labels and bars, so each
// branch has to set or hide everything the other may have left behind.
void NewAllianceMonsterLayer::refreshView() {
    if (!mainPanel) return;
    if (isOut()) {
        for (engine::Widget* part : {tabBar, summonBar, historyTip, logHeader})
            if (part) part->setVisible(false);
        for (TouchChainNode* list : std::initializer_list<TouchChainNode*>{callHistoryList, soulLogList, itemList})
            if (list) list->setVisible(false);
        fill(mainPanel,
             {Fill::hidden("Button_35"), Fill::hidden("Panel_26"), Fill::image("Image_36", "monster_target_icon")});
        const auto monster = shownMonster();
        // The page is built only on entering this state. The name and reward box are kept with it,
        // and showOdds reads them for as long as the monster is out.
        if (pagesMode != kActivePage && pageView) {
            pageView->removeAllPages();
            pagesMode = kActivePage;
            if (monster) {
                addMonsterPage(*monster);
                fill(mainPanel, {Fill::text("Label_26", tr(monster->getName()))});
                activeNameKey = monster->getName();
                activeRewardBox = monster->getItemBox();
            }
        }
        // When the monster is gone again, the choice starts at the first page.
        pageIndex = 0;
        const int64_t health = monsterStore().monsterHealth;
        const int64_t healthMax = monsterStore().monsterHealthMax;
        // Without a maximum the bar is empty instead of dividing by 0. The health goes to
        // ProgressBar_g_0, and the two other soul bars are set to 0 so that they do not cover it.
        const float percent =
            healthMax > 0 ? static_cast<float>(static_cast<double>(health) * 100 / static_cast<double>(healthMax)) : 0;
        fill(mainPanel, {Fill::percent("ProgressBar_g", 0), Fill::percent("ProgressBar_r", 0),
                         Fill::text("Label_19", healthText(health, healthMax)), Fill::shown("ProgressBar_g_0"),
                         Fill::percent("ProgressBar_g_0", percent)});
        if (goToPanel) {
            // A server without a configuration is shown by its raw id.
            const auto server = BattleServerConfig::getBattleServerConfig(monsterStore().monsterWorldServerId);
            const int32_t shown = server ? server->getShowServerId() : monsterStore().monsterWorldServerId;
            fill(goToPanel,
                 {Fill::text("Label_00", tr("137813", std::to_string(shown), std::to_string(monsterStore().monsterX),
                                            std::to_string(monsterStore().monsterY)))});
            goToPanel->setVisible(true);
        }
        return;
    }
    if (goToPanel) goToPanel->setVisible(false);
    fill(mainPanel, {Fill::shown("Panel_26"), Fill::shown("Button_35"), Fill::image("Image_36", "Alliance_soul_icon")});
    if (tabBar) tabBar->setVisible(true);
    // The dots are made anew each time, as the number of monsters may have changed. The vector is
    // emptied along with them, so that no pointer to a removed dot remains.
    for (engine::Widget* indicator : indicators) indicator->removeFromParent();
    indicators.clear();
    const auto& monsters = monsterStore().allianceMonsterDatas;
    if (pagesMode != kSelectPages && pageView) {
        pageView->removeAllPages();
        pagesMode = kSelectPages;
        for (const auto& monster : monsters)
            if (monster) addMonsterPage(*monster);
        pageView->setCurrentPageIndex(pageIndex);
    }
    // A pending use or buy-and-use ends here.
    if (itemList) itemList->setButtonsEnabled(true);
    // This has to be set before updateIndicators runs, which ignores any page above the count.
    pageCount = static_cast<int32_t>(monsters.size());
    engine::Widget* host = ui_get_child_widget(mainPanel, "Panel_26");
    if (host && indicatorTemplate) {
        const float pageWidth = pageView ? pageView->getContentSize().width : visibleSize_.width;
        const float y = (host->getContentSize().height - indicatorTemplate->getContentSize().height) / 2 - 5;
        for (int32_t i = 0; i < pageCount; ++i) {
            engine::Widget* indicator = widget_clone(indicatorTemplate);
            if (!indicator) continue;
            indicator->setVisible(true);
            // Gives each dot a slot of kIndicatorGap and centres the whole row on the page. If the
            // gap were 40, three dots on a page 600 wide would start at (600 - 120) / 2 = 240 and
            // stand at 240, 280 and 320.
            indicator->setPosition({kIndicatorGap * static_cast<float>(i) +
                                        (pageWidth - kIndicatorGap * static_cast<float>(pageCount)) / 2,
                                    y});
            host->addChild(indicator);
            indicators.push_back(indicator);
        }
    }
    updateProgress();
    updateIndicators(pageIndex + 1);
    updateCost();
    updateBtns();
}

// Leaves at once while a monster is out, because the same label and bars then show its health and
// would be overwritten with souls.
void NewAllianceMonsterLayer::updateProgress() {
    if (isOut() || !mainPanel) return;
    const auto monster = shownMonster();
    if (!monster) return;
    const int64_t souls = monsterStore().getSoul();
    const int64_t soulMax = monsterStore().getSoulMax();
    const SoulGauge gauge = soulGauge(souls, soulMax, monster->getCost());
    fill(mainPanel, {Fill::text("Label_26", tr(monster->getName())),
                     Fill::text("Label_19", tr("137801", toThousandSeparatorString(static_cast<long long>(souls)),
                                               toThousandSeparatorString(static_cast<long long>(soulMax)))),
                     Fill::percent("ProgressBar_g", gauge.green), Fill::percent("ProgressBar_g_0", gauge.back),
                     Fill::percent("ProgressBar_r", gauge.flashing)});
}

// Pages count from 1 here and dots from 0, so page 2 lights the dot at index 1 and dims the
// others. A page outside the count leaves the dots as they are.
void NewAllianceMonsterLayer::updateIndicators(int32_t page) {
    if (page < 1 || page > pageCount) return;
    for (size_t i = 0; i < indicators.size(); ++i)
        game::ui::setVisible(indicators[i], "point_1_light", static_cast<int32_t>(i) + 1 == page);
}

// init and refreshView only hide the summon bar; this method brings it out, and only for a player
// with the right to summon while no monster is out. It runs after each refresh, page change and
// end of the wait, since each can change the price or whether the button is lit.
void NewAllianceMonsterLayer::updateCost() {
    if (isOut() || !maySummon || !summonBar) return;
    const auto monster = shownMonster();
    if (!monster) return;
    // A summons is answered before the information asked for after it: while that waits, the button stays spent.
    fill(summonBar, {Fill::text("Label_n", toThousandSeparatorString(monster->getCost())),
                     Fill::bright("Button_b", monsterStore().getSoul() >= monster->getCost() && !isBusy(this))});
    summonBar->setVisible(true);
}

// Makes the screen match selectedTab. Visibility and touch are switched together for each list,
// since the three share one area and only the one in view should take part in touches.
void NewAllianceMonsterLayer::updateBtns() {
    if (tabBar) {
        for (const MonsterTab& tab : kMonsterTabs) fill(tabBar, {Fill::bright(tab.button, tab.tab == selectedTab)});
    }
    const bool log = selectedTab == kSoulLog;
    const bool history = selectedTab == kCallHistory;
    if (itemList) {
        // The item list is also tied to the state, because its tab is the one selected from the
        // start and would otherwise show while a monster is out.
        const bool items = selectedTab == kSoulItems && !isOut();
        itemList->setVisible(items);
        itemList->setTouchChainEnabled(items);
    }
    if (historyTip) historyTip->setVisible(history);
    if (logHeader) logHeader->setVisible(log);
    if (callHistoryList) {
        callHistoryList->setVisible(history);
        callHistoryList->setTouchChainEnabled(history);
        if (history) callHistoryList->setCurrentSelectIndex();
    }
    if (soulLogList) {
        soulLogList->setVisible(log);
        soulLogList->setTouchChainEnabled(log);
        // This runs whenever the log is the selected tab, so also on each refresh of the page and
        // not just when the tab is tapped.
        if (log) soulLogList->updateInfo();
    }
}

// The kind of event does not matter: the index is read again each time. It has to be stored first,
// as the gauge and the cost find their monster through it.
void NewAllianceMonsterLayer::onPageViewEvent(engine::PageView* sender, engine::PageView::EventType) {
    if (!sender) return;
    pageIndex = sender->getCurrentPageIndex();
    updateIndicators(pageIndex + 1);
    updateProgress();
    updateCost();
}

void NewAllianceMonsterLayer::onUseClicked(engine::Widget*, int32_t itemId) {
    // The list marks the row and waits for the use's outcome, a refusal or its time-out.
    if (itemList) itemList->doUseItem(itemId, 1);
}

void NewAllianceMonsterLayer::onBuyAndUseClicked(engine::Widget* row, int32_t itemId) {
    // The list confirms the price, marks the row and waits for the purchase's outcome.
    if (itemList) itemList->buyItem(dynamic_cast<ItemWidget*>(row), itemId, true);
}

void NewAllianceMonsterLayer::selectTab(int32_t tab) {
    selectedTab = tab;
    updateBtns();
}

// A tab reacts whether it is lit or dimmed.
bool NewAllianceMonsterLayer::onClick(engine::Touch* touch) {
    // Parts that are hidden are skipped, so the state drawn by refreshView also decides what can
    // be tapped. The tabs are asked first, and a hit there ends the search.
    if (tabBar && tabBar->isVisible()) {
        for (const MonsterTab& tab : kMonsterTabs) {
            if (!ui_child_is_clicked(tabBar, tab.button, touch)) continue;
            logClick("tabBtn_click", std::to_string(tab.tab));
            selectTab(tab.tab);
            return true;
        }
    }
    if (mainPanel && mainPanel->isVisible() &&
        onClicks(mainPanel, touch,
                 {{"Button_35", "infoBtn_click",
                   [] { WindowController::getInstance()->showAlertWindow("W10024", "W30036"); }},
                  {"Panel_25", "oddsBtn_click", [this] { showOdds(); }}}))
        return true;
    // The tap is tested on the panel, but whether it counts is read from the button's brightness,
    // which updateCost and askSummon set. On a dimmed button the tap falls through to the checks
    // below.
    if (summonBar && summonBar->isVisible() && ui_child_is_clicked(summonBar, "Panel_6", touch)) {
        if (engine::Widget* button = ui_get_child_widget(summonBar, "Button_b"); button && button->isBright()) {
            logClick("summonBtn_click");
            askSummon();
            return true;
        }
    }
    if (goToPanel && goToPanel->isVisible() && ui_child_button_is_clicked(goToPanel, "Button_b", touch)) {
        logClick("gotoBtn_click");
        goToMonster();
        return false;
    }
    return false;
}

void NewAllianceMonsterLayer::showOdds() {
    const auto monster = shownMonster();
    // While a monster is out, the name and box saved by refreshView are used, so the odds do not
    // depend on finding it in the store again.
    const std::string name = isOut() ? activeNameKey : (monster ? monster->getName() : "");
    const std::string box = isOut() ? activeRewardBox : (monster ? monster->getItemBox() : "");
    ItemOddsDialog::showOdds(name, box, ItemOddsDialog::kNamedMode);
}

// The confirmation outlives the page only with its screen: the summons finds it again through the scene.
void NewAllianceMonsterLayer::askSummon() {
    const auto monster = shownMonster();
    if (!monster) return;
    // The id is copied into the confirmation, so the summons is for the monster that was asked
    // about even if the page has been turned or the data replaced by then.
    const int32_t id = monster->getId();
    WindowController::getInstance()->showConfirmWindow(
        "A10005", tr("A30008", std::to_string(monster->getRefreshTime())), engine::call([id] {
            NewAllianceMonsterLayer* layer = openMonsterLayer();
            // Dimming the button at once blocks a second summons, as onClick only accepts a bright
            // one. The request below is sent even if the layer is no longer open.
            if (layer && layer->getSummonBar()) game::ui::setBright(layer->getSummonBar(), "Button_b", false);
            AllianceManager::getInstance()->doSummonAllianceMonster(id);
            // The summons' reply tells nothing of its own: the information that follows it shows the monster out.
            if (layer) layer->updateInfo();
        }));
}

// The target is packed into one vector: map x, map y and the server's id as the third part. This
// is the raw id, not the number refreshView may show for it. A float holds whole numbers exactly
// up to 16777216, so larger values would be rounded.
void NewAllianceMonsterLayer::goToMonster() {
    WorldController::getInstance()->goToWorldMapFromUI(
        engine::Vec3(static_cast<float>(monsterStore().monsterX), static_cast<float>(monsterStore().monsterY),
                     static_cast<float>(monsterStore().monsterWorldServerId)));
}

// Rewrites the countdown from its end time on each call, so the elapsed time passed in is not
// needed and skipped calls cause no drift. While a monster is out, the text belongs to the go-to
// panel.
void NewAllianceMonsterLayer::update(float) {
    const auto monster = shownMonster();
    if (isOut()) {
        if (goToPanel)
            fill(goToPanel, {Fill::text("Label_01", tr("137814", getTimestampDeviationString(
                                                                     monsterStore().monsterEndTime, true)))});
        return;
    }
    // Only a monster with a release end gets the countdown behind its name; the others keep the
    // plain name written by updateProgress. The status has to be exactly 0 here, which is stricter
    // than isOut being false.
    if (monsterStore().monsterStatus == 0 && monster && monster->getReleaseEnd() > 0 && mainPanel &&
        mainPanel->isVisible())
        fill(mainPanel,
             {Fill::text("Label_26", tr(monster->getName()) + " " +
                                         tr("137817", getTimestampDeviationString(monster->getReleaseEnd(), true)))});
}
