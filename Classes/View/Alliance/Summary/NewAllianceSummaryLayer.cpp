/*
 * Shows an alliance's statistics: the screen requests the data, the table turns what is stored
 * into rows, and a cell widget draws one row. The screen's updateSummary sends two requests, and
 * either reply ends in onFiguresArrived, which creates the table on first use and lets it rebuild
 * its rows from AllianceDataManager. A heading carries both the type Title and the index -1: the
 * type picks the cell's panel and the index picks its height, so the two must agree.
 */
#include "Classes/View/Alliance/Summary/NewAllianceSummaryLayer.h"

#include <algorithm>
#include <string>

#include "Classes/Config/Alliance/AllianceStatsConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceStatistics.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/TableView.h"

namespace {

constexpr char kSummaryTitle[] = "135014";
constexpr char kPowerTitle[] = "135074";
constexpr char kNoPlace[] = "135073";
constexpr char kRankPrefix[] = "rank";
constexpr int32_t kSummaryListPriority = 400;
/// The darkness of the screen while it waits.
constexpr uint8_t kSummaryMaskOpacity = 175;

void registerAllianceSummaryScreens(ScreenRegistry& screens) {
    screens.add<NewAllianceSummaryLayer>(ScreenId::NewAllianceSummaryLayer);
    screens.steps.showNewAllianceSummaryLayer = screenStep(&NewAllianceSummaryLayer::updateSummary);
}
// Initialising this constant is what registers the screens, during static initialisation. Nothing
// here reads its value, hence the attribute.
[[maybe_unused]] const bool kAllianceSummaryScreensRegistered = ScreenRegistry::family(&registerAllianceSummaryScreens);

/// How a statistic shows: a place for a "rank..." key, two decimals for a rate, else a count.
std::string statisticValue(const ValueMap& figures, const std::string& key) {
    // The length test asks for something after the prefix: the bare key "rank" is formatted as an
    // ordinary figure.
    if (key.size() > 4 && key.starts_with(kRankPrefix)) return getRankString(try_get_int_value(figures, key));
    const Value& value = valuemap_safe_get(figures, key);
    // The stored type decides, not the number: a double 3 shows as "3.00", while an integer 3
    // shows as "3".
    if (value.getType() == Value::Type::Double || value.getType() == Value::Type::Float) {
        return string_printf("%.2f", value.asDouble());
    }
    return toThousandSeparatorString(static_cast<long long>(try_get_longlong_value(figures, key)));
}

}  // namespace

// Zero counts as no place, just like a negative number.
std::string getRankString(int32_t place) { return place > 0 ? toThousandSeparatorString(place) : tr(kNoPlace); }

// A cell

bool NewAllianceSummaryWidget::init() {
    if (!engine::Widget::init()) return false;
    setContentSize({kWidth, kTitleHeight});
    return true;
}

// At most one of the two panels is normally held, since initTop and initItem each give back the
// other; handing over both covers either state.
void NewAllianceSummaryWidget::onExit() {
    recycleWidget(&titlePanel);
    recycleWidget(&itemPanel);
    UIWidget::onExit();
}

void NewAllianceSummaryWidget::updateSummary(const AllianceSummaryTableInfo& shown) {
    // The row is copied, so the cell does not depend on the table's vector, which is emptied and
    // refilled on each update.
    row = shown;
    if (row.type == AllianceSummaryTableInfo::Title) {
        initTop();
        updateTop();
    } else {
        initItem();
        updateItem();
    }
}

void NewAllianceSummaryWidget::initTop() {
    setContentSize({kWidth, kTitleHeight});
    // A cell can be reused for a row of the other kind, so the line panel goes back before the
    // heading panel is added; otherwise both would show. The test below it keeps a heading panel
    // that is already there, and relies on recycleWidget having cleared the pointer of one that
    // was given back.
    recycleWidget(&itemPanel);
    if (!titlePanel) addPoolWidget(this, &poolWidgets_, titlePanel, kTitleLayout);
}

void NewAllianceSummaryWidget::initItem() {
    setContentSize({kWidth, kItemHeight});
    recycleWidget(&titlePanel);
    if (!itemPanel) addPoolWidget(this, &poolWidgets_, itemPanel, kItemLayout);
}

void NewAllianceSummaryWidget::updateTop() {
    if (!VERIFY(titlePanel)) return;
    titlePanel->setVisible(true);
    fill(titlePanel, {Fill::key("Label_5", row.title)});
}

void NewAllianceSummaryWidget::updateItem() {
    if (!VERIFY(itemPanel)) return;
    itemPanel->setVisible(true);
    // A caption's key is never compared with the player's name, so a statistic cannot be marked as
    // the player's own line.
    const bool mine = !row.nameIsKey && row.name == GameUser::getInstance()->getUserName();
    // Lines alternate by index: 0 shows Image_6, 1 shows Image_7, 2 shows Image_6 again. The
    // player's own line shows Image_8 in place of either stripe.
    fill(itemPanel, {Fill::shown("Image_6", !mine && row.index % 2 == 0),
                     Fill::shown("Image_7", !mine && row.index % 2 == 1), Fill::shown("Image_8", mine),
                     Fill::text("Label_7", row.nameIsKey ? tr(row.name) : row.name), Fill::text("Label_8", row.value)});
}

// The table

bool NewAllianceSummaryTableViewLayer::init() {
    fitVisibleScreen(NewAllianceSummaryWidget::kItemHeight, getUIResourceMenuHeight(), kBottomBorder);
    actualHeight = topBorder + bottomBorder;
    initTableView();
    return true;
}

void NewAllianceSummaryTableViewLayer::addTitle(const std::string& titleKey) {
    // tableCellSizeForIndex recognises a heading by this -1, so lines have to be numbered from 0.
    rows.push_back({.type = AllianceSummaryTableInfo::Title, .index = -1, .title = titleKey});
}

void NewAllianceSummaryTableViewLayer::addInfo(AllianceSummaryTableInfo::Type type, const std::string& name,
                                               const std::string& value, int32_t index, bool nameIsKey) {
    rows.push_back({.type = type, .index = index, .name = name, .value = value, .nameIsKey = nameIsKey});
}

void NewAllianceSummaryTableViewLayer::updateSummary(const std::string& id) {
    const auto statistics = AllianceDataManager::getInstance()->getStatistics(id);
    // Leaves before anything changes, so the rows and the id they belong to stay together.
    if (!statistics) return;
    // Has to be set before addStatistics, which compares it with the player's own alliance.
    allianceId = id;
    rows.clear();
    // `auto` makes a copy, so sorting does not disturb the stored list.
    auto powers = statistics->getPowerList();
    // The highest power comes first and equal powers are ordered by name: 500, 900 and 900 give
    // both 900s, arranged by compareNames, then 500.
    std::ranges::sort(powers, [](const AllianceMemberPowerData& a, const AllianceMemberPowerData& b) {
        return a.power != b.power ? a.power > b.power : game::ui::compareNames(a.nickname, b.nickname);
    });
    addTitle(kPowerTitle);
    for (size_t place = 0; place < powers.size(); ++place) {
        addInfo(AllianceSummaryTableInfo::Item, powers[place].nickname,
                toThousandSeparatorString(static_cast<long long>(powers[place].power)), static_cast<int32_t>(place));
    }
    addStatistics(statistics->getOrginalStatisticsData());
    resetTableView();
}

// The blocks of the statistics table; the lines that only members see are left out for another alliance.
void NewAllianceSummaryTableViewLayer::addStatistics(const ValueMap& figures) {
    const auto own = AllianceDataManager::getInstance()->getAllianceData();
    // A player without alliance data counts as a stranger and does not see the locked lines.
    const bool mine = own && own->getId() == allianceId;
    std::vector<AllianceStatsConfig::List> blocks;
    AllianceStatsConfig::getAllAllianceStatsConfigs(blocks);
    for (const auto& block : blocks) {
        // Counts only the lines that are really added, so it serves both as the stripe index and
        // as the sign that the heading is still due. If a stranger may not see the first of three
        // lines, the heading comes before the second, and the two visible lines get the indexes 0
        // and 1. A block with no visible line gets no heading.
        int32_t shown = 0;
        for (const auto& line : block) {
            if (line->getLock() == 1 && !mine) continue;
            if (shown == 0) addTitle(line->getTypeName());
            addInfo(AllianceSummaryTableInfo::Item, line->getName(), statisticValue(figures, line->getKey()), shown++,
                    true);
        }
    }
}

int32_t NewAllianceSummaryTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(rows.size());
}

engine::Size NewAllianceSummaryTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // An index outside the rows gets the height of a line instead of reading past the vector.
    const bool title = index >= 0 && static_cast<size_t>(index) < rows.size() && rows[index].index == -1;
    return {width, title ? NewAllianceSummaryWidget::kTitleHeight : NewAllianceSummaryWidget::kItemHeight};
}

engine::Widget* NewAllianceSummaryTableViewLayer::createItem(int32_t) { return NewAllianceSummaryWidget::create(); }

engine::TableViewCell* NewAllianceSummaryTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    // Without a row widget, the cell is returned as prepareRow left it.
    if (auto* row = prepareRow<NewAllianceSummaryWidget>(table, index, rows, &cell))
        row->updateSummary(rows[static_cast<size_t>(index)]);
    return cell;
}

bool NewAllianceSummaryTableViewLayer::onClick(engine::Touch*) { return false; }

// The screen

bool NewAllianceSummaryLayer::init() {
    setContentSize(visibleSize_);
    addUIMenu(kSummaryTitle);
    game::ui::addPanelFrame(this, root, visibleSize_);
    mask = game::ui::addMask(this, {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight()});
    if (mask) mask->setOpacity(kSummaryMaskOpacity);
    // The two waits run at the same time and end on different replies, so each has a widget of its
    // own.
    memberWait = engine::Widget::create();
    memberWait->setContentSize(visibleSize_);
    addChild(memberWait);
    observe(this, note::kUiGetAllianceMemberListOk, &NewAllianceSummaryLayer::onFiguresArrived);
    observe(this, note::kUiGetAllianceStatisticsOk, &NewAllianceSummaryLayer::onFiguresArrived);
    return true;
}

void NewAllianceSummaryLayer::updateSummary(const std::string& id) {
    // A repeated call for the same alliance is dropped while its statistics are awaited; a call
    // for another alliance goes through at once.
    if (id.empty() || (isBusy(root) && id == allianceId)) return;
    allianceId = id;
    // Both waits are set up before the requests go out, so that even an immediate reply finds its
    // wait in place. Only the wait for the statistics uses the mask.
    showBusy(memberWait, BusyNotifications{.reply = note::kUiGetAllianceMemberListOk});
    showBusy(root, {.reply = note::kUiGetAllianceStatisticsOk}, mask);
    AllianceManager::getInstance()->doGetAllianceMemberList(id);
    AllianceManager::getInstance()->doGetAllianceStatistics(id);
}

void NewAllianceSummaryLayer::initTableViewLayer() {
    // The table is built once; later replies only refill it.
    if (table) return;
    game::ui::addListLayer(this, table, {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight()},
                           kSummaryListPriority);
    if (table) table->onShow();
}

// Whichever reply comes, the table shows what is stored of the alliance by then.
void NewAllianceSummaryLayer::onFiguresArrived(engine::Payload) {
    // The member list may arrive while no statistics are stored yet. Nothing is built then, and
    // the statistics reply brings the handler here again. The lookup uses the alliance asked for
    // last, so a late reply for an earlier one does not bring that one's figures back.
    if (!AllianceDataManager::getInstance()->getStatistics(allianceId)) return;
    initTableViewLayer();
    if (table) table->updateSummary(allianceId);
}

bool NewAllianceSummaryLayer::onClick(engine::Touch*) { return false; }
