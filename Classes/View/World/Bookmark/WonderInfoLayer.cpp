/*
 * Shows the wonders as a filtered list of rows, and the rankings of wonders and of the situation
 * on further pages of the same screen. The screen keeps one current page, and updateLayer turns it
 * into the set of visible parts. A tab tap goes through selectPage, which sends a request and
 * redraws at once; the reply's notification redraws again from WorldDataManager, where rows and
 * lists read their data. The filter is a string in LocalDataManager that the toggles write and the
 * wonder list reads, so it has to be saved before a redraw.
 */
#include "Classes/View/World/Bookmark/WonderInfoLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/WonderBattleConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/WonderData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/Dialog/World/WonderInfoWindow.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/KingdomTexts.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/World/Bookmark/WonderRankTableViewLayer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Text.h"

namespace {

using Fill = game::ui::Fill;

constexpr char kWonderTabLayout[] = "new/lords_new_200_1";
constexpr char kWonderHeaderLayout[] = "new/ranking_new_03_1";
constexpr char kWonderTipLayout[] = "new/build_new_03_1";
constexpr char kWonderFilterLayout[] = "new/world_map_42_1";
constexpr char kWonderEmptyTip[] = "303313";
// The stored filter with its four toggles off, which lets each wonder through instead of none.
constexpr char kNoFilter[] = "0000";
constexpr int32_t kFilterToggles = 4;
/// The toggle that keeps only the contested wonders.
constexpr size_t kContestedToggle = 3;
// The status of a contested wonder. showStatus also handles the value just above it, with a fixed
// text, and draws no icons for statuses beyond that or below 0.
constexpr int32_t kContested = 3;
constexpr int32_t kWonderLayerZOrder = 500;
constexpr int32_t kTabPanels = 6;
constexpr float kTabFontSize = 21;
constexpr float kTabBarDrop = 115;
/// The bar sits lower under the settings' alternative look.
constexpr float kTabBarExtraDrop = 55;
constexpr float kTabBarRoom = 75;
constexpr float kWonderInfoTipMargin = 10;
constexpr float kSituationTipGap = 15;
constexpr int32_t kHourSeconds = 3600;
/// Places beyond this read as "100+".
constexpr int32_t kShownPlaces = 100;
constexpr float kFlagGap = 6;
constexpr float kHeldNameRoom = 80;
constexpr float kFreeNameRoom = 60;

void registerWonderScreens(ScreenRegistry& screens) { screens.add<WonderInfoLayer>(ScreenId::WonderInfoLayer); }
// Initialising this constant at program start is what hands the function to the registry; its
// value is not read here.
[[maybe_unused]] const bool kWonderScreensRegistered = ScreenRegistry::family(&registerWonderScreens);

/// The wonder's "x;y" as two numbers; a missing part is 0.
std::pair<int32_t, int32_t> coordinateOf(const WonderBattleConfig& wonder) {
    const std::vector<std::string> parts = getStringVectorFromString(wonder.getCoordinate(), ";");
    // "512;87" gives 512 and 87, while "512" alone gives 512 and 0.
    const auto part = [&](size_t index) { return index < parts.size() ? Value(parts[index]).asInt() : 0; };
    return {part(0), part(1)};
}

// Supplies the third coordinate of the jump targets, so a jump leads to the wonder on the map
// being viewed, which need not be the player's own.
int32_t mapServerId() { return WorldDataManager::getInstance()->currentMapServerId; }

}  // namespace

// ---- A wonder
// --------------------------------------------------------------------------------------------------------

bool WonderInfoWidget::init() {
    if (!engine::Widget::init()) return false;
    body = loadLayout(this, kLayout);
    if (!body) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(body->getContentSize());
    nameBack = child("Image_15");
    allianceLabel = child<engine::Text>("Label_8");
    // Has update called on each frame, which keeps the status text current between data replies.
    scheduleUpdate();
    return true;
}

// The frame tick refreshes just the text; the icons wait for the next updateWonderInfo.
void WonderInfoWidget::update(float) { showStatus(true); }

// Fills a row for one record. Rows are reused for other wonders, so both the held and the free
// case must set the name and the flag's visibility. An unknown record or wonder leaves the row,
// and the id it holds, as they were.
void WonderInfoWidget::updateWonderInfo(int32_t recordId) {
    const auto record = WorldDataManager::getInstance()->getWonderInfoDataById(recordId);
    const auto wonder = record ? WonderBattleConfig::getWonderBattleConfig(record->getWonderId()) : nullptr;
    if (!record || !wonder) return;
    wonderRecordId = recordId;
    const auto [x, y] = coordinateOf(*wonder);
    fill({Fill::image("Image_3", wonder->getBanner()), Fill::key("Label_5", wonder->getName()),
          Fill::text("Label_13", tr("303311", std::to_string(x), std::to_string(y)))});
    WorldController::getInstance()->addJumpHyperLink(
        child<engine::Text>("Label_13"),
        {static_cast<float>(x), static_cast<float>(y), static_cast<float>(mapServerId())}, true);

    engine::Widget* flag = child("Image_10");
    // A wonder counts as held when its record names an alliance.
    const bool held = !record->getAllianceName().empty();
    if (held && flag) {
        // The three banner values are shape, colour and emblem. Shape 2 uses flag_bg2_0 with
        // flag_bg2_1 over it, and just the second of these is tinted. Colours are numbered from 1
        // in the record, so colour 4 asks for index 3.
        const std::string shape = "flag_bg" + std::to_string(record->getBanner1());
        fill({Fill::image("Image_10", shape + "_0"), Fill::image("Image_11", shape + "_1"), Fill::shown("Image_11"),
              Fill::image("Image_12", "flag_icon" + std::to_string(record->getBanner3())),
              Fill::text("Label_8", taggedName(record->getAllianceShortName(), record->getAllianceName()))});
        if (engine::Widget* tint = child("Image_11")) tint->setColor(ui_get_flag_color(record->getBanner2() - 1));
        flag->setVisible(true);
    } else {
        fill({Fill::key("Label_8", "303102"), Fill::hidden("Image_10")});
    }
    // Measured after the name has been set, because the backing has to fit the new text: a name
    // 120 wide gets a backing of 200 when held, where the flag needs room, and 180 when free.
    const float textWidth = allianceLabel ? allianceLabel->getContentSize().width : 0;
    if (nameBack) {
        nameBack->setContentSize(
            {textWidth + (held ? kHeldNameRoom : kFreeNameRoom), nameBack->getContentSize().height});
    }
    // The flag stands just before the name, which ends at the right of the row.
    if (held && flag && allianceLabel) {
        // With the text starting at 300 and a flag 40 wide, the flag is placed at 300 - 6 - 20 =
        // 274.
        const float textLeft = allianceLabel->getBoundingBox().minX();
        flag->setPositionX(textLeft - kFlagGap - flag->getBoundingBox().size.width / 2);
    }
    // The full pass, with icons. It looks the record up through wonderRecordId, so that must be
    // set by now.
    showStatus(false);
}

// Looks the record up afresh on each call, so a changed status or time shows without the row being
// refilled. With textOnly set the icons are left alone.
void WonderInfoWidget::showStatus(bool textOnly) {
    const auto record = WorldDataManager::getInstance()->getWonderInfoDataById(wonderRecordId);
    const auto wonder = record ? WonderBattleConfig::getWonderBattleConfig(record->getWonderId()) : nullptr;
    if (!record || !wonder || !ui_) return;
    const int32_t status = record->getStatus();
    // Statuses above the contested one have no running text, so the frame tick stops here for them
    // and the full pass has already written what they need.
    if (status > kContested && textOnly) return;
    std::optional<std::string> line = game::ui::wonderStatusText(
        status, wonder->getLevel(), record->getWonderStatusTime(), record->getWonderCloseTime());
    if (status == kContested + 1) line = tr("303312");
    if (line) {
        // The text is compared first, so the label is touched only when the line really differs
        // and not on each frame.
        if (auto* label = child<engine::Text>("Label_6"); label && label->getString() != *line) {
            fill({Fill::text("Label_6", *line)});
        }
    }
    if (textOnly || status < 0 || status > kContested + 1) return;
    fill({Fill::shown("Image_14", status == kContested), Fill::shown("Image_16", status != kContested)});
}

// ---- The list of wonders
// ---------------------------------------------------------------------------------------------

bool WonderInfoTableViewLayer::init() {
    // The sizes and borders are set before initTableView is called. The top border includes the
    // resource menu, so the first row starts below it.
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    cellWidth = width;
    cellHeight = kCellHeight;
    bottomBorder = kBottomBorder;
    topBorder = getUIResourceMenuHeight() + kTopGap;
    addEmptyTipWidget(this, &poolWidgets_, emptyTip, kWonderEmptyTip);
    if (emptyTip) emptyTip->setVisible(false);
    initTableView();
    return true;
}

// Characters 0 to 2 stand for levels 1 to 3 and character 3 for contested; a missing character is
// off. "0110" passes levels 2 and 3. "1001" passes contested wonders of level 1. "0001" passes
// nothing, because the contested toggle narrows the chosen levels and chooses none itself.
bool WonderInfoTableViewLayer::passesFilter(const std::string& filter, int32_t level, int32_t status) {
    if (filter == kNoFilter) return true;
    const auto on = [&](size_t index) { return index < filter.size() && filter[index] == '1'; };
    const bool levelChosen = (on(2) && level == 3) || (on(1) && level == 2) || (on(0) && level == 1);
    if (on(kContestedToggle)) return status == kContested && levelChosen;
    return levelChosen;
}

// Collects the ids of the records that pass the saved filter, then lays the table out again for
// them. Cells look up their wonder through this list, so it must be complete before initTableView
// runs.
void WonderInfoTableViewLayer::updateWonderInfo() {
    shownWonderIds.clear();
    const std::string filter = LocalDataManager::getInstance()->getWonderShowMiniMap();
    for (const auto& record : WorldDataManager::getInstance()->getWonderInfoDatas()) {
        const auto wonder = record ? WonderBattleConfig::getWonderBattleConfig(record->getWonderId()) : nullptr;
        if (!wonder || !passesFilter(filter, wonder->getLevel(), record->getStatus())) continue;
        // An id that turns up twice gets one row.
        if (std::ranges::find(shownWonderIds, record->getId()) == shownWonderIds.end()) {
            shownWonderIds.push_back(record->getId());
        }
    }
    // The scroll height follows the number of rows, so it is set ahead of the new layout.
    actualHeight = kBottomBorder + topBorder + kRowStep * static_cast<float>(shownWonderIds.size());
    initTableView();
    if (emptyTip) emptyTip->setVisible(shownWonderIds.empty());
}

int32_t WonderInfoTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(shownWonderIds.size());
}

// The row is created blank, whatever its index; tableCellAtIndex fills it.
engine::Widget* WonderInfoTableViewLayer::createItem(int32_t) { return WonderInfoWidget::create(); }

engine::TableViewCell* WonderInfoTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::Widget* content = nullptr;
    engine::TableViewCell* cell = prepareCell(table, index, &content);
    auto* row = dynamic_cast<WonderInfoWidget*>(content);
    // An index past the end of the list leaves the reused row's content alone rather than reading
    // outside the vector.
    if (row && index >= 0 && static_cast<size_t>(index) < shownWonderIds.size()) {
        const int32_t id = shownWonderIds[static_cast<size_t>(index)];
        // The data index is the record's id, not the row's position, which shifts as the filter
        // changes.
        row->setDataIndex(id);
        row->updateWonderInfo(id);
    }
    return cell;
}

// The first row under the finger decides the outcome. A tap on it that hits neither the button nor
// the coordinates returns false, as does a tap outside the rows.
bool WonderInfoTableViewLayer::onClick(engine::Touch* touch) {
    for (const auto& [index, widget] : itemWidgets) {
        auto* row = dynamic_cast<WonderInfoWidget*>(widget);
        if (!row || !ui_is_clicked(row, touch)) continue;
        const auto record = WorldDataManager::getInstance()->getWonderInfoDataById(row->getWonderRecordId());
        const auto wonder = record ? WonderBattleConfig::getWonderBattleConfig(record->getWonderId()) : nullptr;
        if (!wonder) return false;
        if (ui_child_is_clicked(row, "Button_4", touch)) {
            // The window is opened with the wonder's config id, which differs in kind from the
            // record id that the row stores.
            WonderInfoWindow::showWindow(wonder->getId());
            return true;
        }
        if (ui_child_is_clicked(row, "Label_13", touch)) {
            const auto [x, y] = coordinateOf(*wonder);
            WorldController::getInstance()->goToTile(
                {static_cast<float>(x), static_cast<float>(y), static_cast<float>(mapServerId())});
            return true;
        }
        return false;
    }
    return false;
}

// ---- The screen
// ------------------------------------------------------------------------------------------------------

void WonderInfoLayer::getWonderInfo() { WorldManager::getInstance()->doGetWonderList(0); }

// The screen must hang directly under a MainScene; with any other parent the cast gives null and
// VERIFY fails.
MainScene* WonderInfoLayer::getMainScene() {
    auto* scene = dynamic_cast<MainScene*>(getParent());
    VERIFY(scene);
    return scene;
}

bool WonderInfoLayer::init() {
    const engine::Size visible = visibleSize_;
    setContentSize(visible);
    // The lower edge of the resource menu. The parts below are placed downward from it.
    const float top = visible.height - getUIResourceMenuHeight();
    addUIMenu("303300");
    VERIFY(game::ui::addPanelFrame(this, background, visible));

    addWidget(this, tabBar, kWonderTabLayout, {0, top - kTabBarDrop});
    if (!VERIFY(tabBar)) return false;
    tabBar->setVisible(false);
    game::ui::hide(tabBar, "Image_7");
    // The layout carries a panel for each possible number of tabs. They are all hidden here, and
    // then the one with two tabs is shown again.
    for (int32_t count = 2; count <= kTabPanels; ++count) {
        game::ui::hide(tabBar, "Panel_" + std::to_string(count));
        game::ui::hide(tabBar, "Panel_b" + std::to_string(count));
    }
    engine::Widget* twoTabs = ui_get_child_widget(tabBar, "Panel_2");
    fill(tabBar, {Fill::shown("Panel_2")});
    wonderTab = ui_get_child_widget(twoTabs, "Button_1");
    rankTab = ui_get_child_widget(twoTabs, "Button_2");
    fill(twoTabs, {Fill::key("Button_1", "303301"), Fill::key("Button_2", "303302"), Fill::bright("Button_1", true),
                   Fill::bright("Button_2", false)});
    for (engine::Widget* tab : {wonderTab, rankTab}) {
        if (auto* button = dynamic_cast<engine::Button*>(tab)) button->setTitleFontSize(kTabFontSize);
    }

    wonderList = WonderInfoTableViewLayer::create();
    if (!VERIFY(wonderList)) return false;
    wonderList->setAnchorPoint(engine::anchors::kBottomLeft);
    wonderList->setPosition({0, 0});
    wonderList->setContentSize({visible.width, top - kTabBarRoom - 50});
    wonderList->setLocalZOrder(kListZOrder);
    wonderList->setTouchChainPriority(kListZOrder);
    wonderList->setTouchChainEnabled(true);
    wonderList->setVisible(true);
    addChild(wonderList);
    addTouchChainNode(wonderList);

    // The order from here on matters: the header's height places the tip, and the tip's height is
    // needed by replaceRankList.
    addWidget(this, rankHeader, kWonderHeaderLayout);
    if (!VERIFY(rankHeader)) return false;
    rankHeader->setPosition({0, top - rankHeader->getContentSize().height - kTabBarRoom});
    rankHeader->setVisible(false);
    fill(rankHeader, {Fill::hidden("Label_left"), Fill::hidden("Label_right")});

    addWidget(this, tipsPanel, kWonderTipLayout);
    if (!VERIFY(tipsPanel)) return false;
    tipsPanel->setAnchorPoint(engine::anchors::kTopLeft);
    tipsPanel->setVisible(false);
    // Kept in a field because replaceRankList leaves this much room above the ranking.
    wonderTipHeight = layoutTip(tr("303309"));
    tipsPanel->setPosition({0, top - rankHeader->getContentSize().height - kTabBarRoom});

    replaceRankList();

    addWidget(this, filterPanel, kWonderFilterLayout, {0, 150});
    if (!VERIFY(filterPanel)) return false;
    filterPanel->setVisible(false);
    const std::string filter = LocalDataManager::getInstance()->getWonderShowMiniMap();
    constexpr const char* kToggleTexts[] = {"303303", "303304", "303305", "303306"};
    for (int32_t index = 0; index < kFilterToggles; ++index) {
        engine::Widget* toggle = ui_get_child_widget(filterPanel, "Panel_" + std::to_string(index + 1));
        // A stored filter shorter than the four toggles shows the rest as off, the same reading
        // that passesFilter uses.
        const bool on = static_cast<size_t>(index) < filter.size() && filter[static_cast<size_t>(index)] == '1';
        fill(toggle,
             {Fill::key("Label_1", kToggleTexts[index]), Fill::shown("Image_11", on), Fill::shown("Image_12", !on)});
    }

    // The three replies share one handler, since updateLayer redraws whatever page is current.
    for (const char* name : {note::kUiGetWonderInfoOk, note::kUiGetWonderRankOk, note::kUiGetSituationRankOk}) {
        observe(this, name, &WonderInfoLayer::onDataUpdated);
    }
    page = kWonderPage;
    return true;
}

void WonderInfoLayer::replaceRankList() {
    // A new list takes the old one's place; the old one goes.
    if (rankList) rankList->removeFromParent();
    rankList = WonderRankTableViewLayer::create();
    // A failed creation leaves rankList null without failing init, which is why updateLayer checks
    // it before use.
    if (!VERIFY(rankList)) return;
    rankList->setAnchorPoint(engine::anchors::kBottomLeft);
    rankList->setPosition({0, 0});
    rankList->setLocalZOrder(kWonderLayerZOrder);
    rankList->setVisible(false);
    rankList->addTopHeight(static_cast<int32_t>(wonderTipHeight + kWonderInfoTipMargin + kTabBarRoom));
    addChild(rankList);
}

// Sets the tip's text and returns its height, for callers to place the list beneath. The width is
// fixed before the text goes in and the height is read afterwards, so the result reflects the
// wrapped lines. The frame follows with a margin: text 50 high gives a frame of 60. Without the
// label the result is 0.
float WonderInfoLayer::layoutTip(const std::string& text) {
    auto* label = ui_get_child_text(tipsPanel, "Label_3");
    if (!label) return 0;
    label->setContentSize({kTipWidth, label->getContentSize().height});
    label->setTextAreaSize({kTipWidth, 0});
    label->setAutoSize(false);
    game::ui::setMultiLineText(label, text, {.raw = true});
    const float textHeight = label->getContentSize().height;
    if (engine::Widget* frame = ui_get_child_widget(tipsPanel, "Image_2")) {
        frame->setContentSize({frame->getContentSize().width, textHeight + kWonderInfoTipMargin});
    }
    return textHeight;
}

std::string WonderInfoLayer::situationTip() const {
    const auto* world = WorldDataManager::getInstance();
    // Both times are divided by 3600 to show hours, so 7200 gives 2.
    return tr("303314", std::to_string(world->situationBattleTime / kHourSeconds),
              std::to_string(world->situationCloseTimeTotal / kHourSeconds));
}

// The payload is ignored because the data is read from WorldDataManager during the redraw.
void WonderInfoLayer::onDataUpdated(engine::Payload) { updateLayer(); }

// Lights the tab of the current page and dims the others. The tab pointers may be null, as on a
// screen that has not switched to three tabs, and the page without a tab bar lights none.
void WonderInfoLayer::lightTabs() {
    for (const auto& [tab, lit] : {std::pair{wonderTab, page == kWonderPage}, std::pair{rankTab, page == kRankPage},
                                   std::pair{situationTab, page == kSituationPage}}) {
        if (tab) tab->setBright(lit);
    }
}

// Redraws the whole screen for the current page. It runs after each reply, tab choice and filter
// change, so it has to give the same result when repeated.
void WonderInfoLayer::updateLayer() {
    if (!tabBar || !rankHeader || !tipsPanel || !wonderList) return;
    const float top = visibleSize_.height - getUIResourceMenuHeight();
    const float headerHeight = rankHeader->getContentSize().height;
    // With three tabs the bar changes to Panel_3, and the tab fields are pointed at its buttons,
    // so that onClick and lightTabs work on the ones in view. This is done on each redraw in that
    // mode.
    if (tabMode == kThreeTabs) {
        fill(tabBar, {Fill::hidden("Panel_2"), Fill::shown("Panel_3")});
        engine::Widget* threeTabs = ui_get_child_widget(tabBar, "Panel_3");
        engine::Widget* first = ui_get_child_widget(threeTabs, "Button_1");
        engine::Widget* second = ui_get_child_widget(threeTabs, "Button_2");
        engine::Widget* third = ui_get_child_widget(threeTabs, "Button_3");
        // Checked before the fields are assigned, so an incomplete panel leaves the earlier tab
        // pointers in place.
        if (!first || !second || !third) return;
        wonderTab = first;
        rankTab = second;
        situationTab = third;
        fill(threeTabs,
             {Fill::key("Button_1", "303301"), Fill::key("Button_2", "303302"), Fill::key("Button_3", "303315")});
        for (engine::Widget* tab : {first, second, third}) {
            if (auto* button = dynamic_cast<engine::Button*>(tab)) button->setTitleFontSize(kTabFontSize);
        }
        lightTabs();
        // The situation page puts another text in the tip and moves it, so text, height and
        // position are restored first; replaceRankList then uses the fresh height.
        wonderTipHeight = layoutTip(tr("303309"));
        tipsPanel->setPositionY(top - headerHeight - kTabBarRoom);
        replaceRankList();
    }
    lightTabs();
    const bool lowered = GlobalData::getInstance()->stringFromKey("game_ui_flag") == "vez";
    // The bar sits at top - 115, or at top - 170 when lowered.
    tabBar->setPositionY(top - kTabBarDrop - (lowered ? kTabBarExtraDrop : 0));

    // Everything is hidden first, so each page below names just the parts it shows and nothing
    // lingers from the page before.
    for (engine::Node* part : {static_cast<engine::Node*>(tabBar), static_cast<engine::Node*>(rankHeader),
                               static_cast<engine::Node*>(tipsPanel), static_cast<engine::Node*>(rankList),
                               static_cast<engine::Node*>(wonderList), static_cast<engine::Node*>(filterPanel)}) {
        if (part) part->setVisible(false);
    }
    auto* world = WorldDataManager::getInstance();
    switch (page) {
        case kWonderPage:
            tabBar->setVisible(true);
            wonderList->updateWonderInfo();
            wonderList->setVisible(true);
            if (filterPanel) filterPanel->setVisible(true);
            break;
        case kRankPage: {
            tabBar->setVisible(true);
            const int32_t place = world->myWonderRank;
            // Without ranking data the place stays blank. Otherwise place 100 reads "100", while
            // 101 and -1 both read "100+".
            const std::string shown = world->getWonderRankDatas().empty()   ? std::string()
                                      : place > kShownPlaces || place == -1 ? std::string("100+")
                                                                            : std::to_string(place);
            fill(rankHeader, {Fill::text("Label_3", tr("203003", shown))});
            rankHeader->setVisible(true);
            tipsPanel->setVisible(true);
            if (rankList) {
                rankList->updateList(WonderRankTableViewLayer::kWonderRanking);
                rankList->setVisible(true);
            }
            break;
        }
        // The situation ranking on its own: the tab bar stays hidden, so the tip moves up to the
        // top edge.
        case kSituationAlonePage: {
            layoutTip(tr("303309"));
            const float tipHeight = std::floor(layoutTip(situationTip()));
            tipsPanel->setPositionY(top);
            tipsPanel->setVisible(true);
            if (rankList) {
                // The list may be the same one as at the last redraw, so its top height is reset
                // before the tip's share is added; otherwise the gap would grow with each redraw.
                rankList->resetOriginTopHeight();
                rankList->addTopHeight(
                    static_cast<int32_t>(tipHeight + kSituationTipGap - WonderRankTableViewLayer::kTopGap));
                rankList->updateList(WonderRankTableViewLayer::kSituationRanking);
                rankList->setVisible(true);
            }
            break;
        }
        case kSituationPage: {
            tabBar->setVisible(true);
            const float tipHeight = std::floor(layoutTip(situationTip()));
            tipsPanel->setPositionY(top - kTabBarRoom);
            tipsPanel->setVisible(true);
            if (rankList) {
                // In three-tab mode the list was replaced earlier in this call, so the tip's
                // height is added to a new list and does not pile up over redraws.
                rankList->addTopHeight(static_cast<int32_t>(tipHeight - WonderRankTableViewLayer::kTopGap));
                rankList->updateList(WonderRankTableViewLayer::kSituationRanking);
                rankList->setVisible(true);
            }
            break;
        }
        default: break;
    }
}

// Flips one toggle, index 0 to 3, then saves and redraws. With "1000" stored, switching on index 3
// saves "1001".
void WonderInfoLayer::toggleFilter(int32_t index) {
    std::string filter = LocalDataManager::getInstance()->getWonderShowMiniMap();
    // Padding with '0' makes the write by index below valid for a short stored filter and leaves
    // the added toggles off.
    if (filter.size() < static_cast<size_t>(kFilterToggles)) filter.resize(kFilterToggles, '0');
    engine::Widget* toggle = ui_get_child_widget(filterPanel, "Panel_" + std::to_string(index + 1));
    // The new state is the opposite of the mark on screen, not of the stored character.
    const bool on = !ui_is_visible(toggle, "Image_11");
    fill(toggle, {Fill::shown("Image_11", on), Fill::shown("Image_12", !on)});
    filter[static_cast<size_t>(index)] = on ? '1' : '0';
    // Saved before the redraw, because the wonder list reads the filter back from
    // LocalDataManager.
    LocalDataManager::getInstance()->setWonderShowMiniMap(filter);
    updateLayer();
}

void WonderInfoLayer::selectPage(int32_t next, engine::Widget* tab, const char* reply,
                                 const std::function<void()>& request) {
    // The mark goes up before the request, so that a refusal of it ends the wait.
    if (tab && !isBusy(tab)) showBusy(tab, reply);
    request();
    // The page changes without waiting for the reply, so the redraw shows the data already held
    // until the notification brings a new one.
    page = next;
    lightTabs();
    updateLayer();
}

// The filter toggles are tried before the tabs, and just while their panel is visible, which
// updateLayer arranges for the wonder page alone.
bool WonderInfoLayer::onClick(engine::Touch* touch) {
    if (filterPanel && filterPanel->isVisible()) {
        for (int32_t index = 0; index < kFilterToggles; ++index) {
            if (!ui_child_is_clicked(filterPanel, "Panel_" + std::to_string(index + 1), touch)) continue;
            logClick("filterBtn_click", std::to_string(index + 1));
            toggleFilter(index);
            return true;
        }
    }
    // Dimmed tabs are the ones to choose: a tab takes the tap while it is shown.
    const auto tapped = [&](engine::Widget* tab) { return tab && !isBusy(tab) && ui_is_clicked(tab, touch); };
    if (tapped(rankTab)) {
        logClick("rankTab_click");
        selectPage(kRankPage, rankTab, note::kUiGetWonderRankOk,
                   [] { WorldManager::getInstance()->doGetWonderRank(); });
        return true;
    }
    if (tapped(wonderTab)) {
        logClick("wonderTab_click");
        selectPage(kWonderPage, wonderTab, note::kUiGetWonderInfoOk, [] { getWonderInfo(); });
        return true;
    }
    if (tabMode == kThreeTabs && tapped(situationTab)) {
        logClick("situationTab_click");
        selectPage(kSituationPage, situationTab, note::kUiGetSituationRankOk, [] {
            // Asks for the ranking of the player's own server, whichever map is being viewed.
            WorldManager::getInstance()->doGetSituationRank(GameUser::getInstance()->getWorldServerId());
        });
        return true;
    }
    return false;
}
