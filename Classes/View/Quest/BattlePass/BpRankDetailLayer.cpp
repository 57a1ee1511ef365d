/*
 * Shows one battle pass leaderboard as a ranking: current, last taken, or whole season. A screen's
 * updateTask goes through show, which stores the board and date type and sends the request. The
 * reply comes back as a notification, and onTaskListUpdated then builds the bars, header,
 * description and list. The ranking itself lies in QuestDataManager, in one place shared by the
 * ranking screens, so it is read through rankOf, which checks whose it is. The building order
 * counts: the list takes its borders from heights that the bottom bar and the description have
 * left in the process state.
 */
#include "Classes/View/Quest/BattlePass/BpRankDetailLayer.h"

#include <algorithm>

#include "Classes/Config/BpBoardConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/RankDesc.h"
#include "Classes/Config/Texts.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Rewards.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kRankHeaderLayout[] = "new/battle_pass_09_1";
constexpr char kRankDescriptionLayout[] = "new/build_new_03_1";
constexpr char kRankBottomLayout[] = "new/build_show_3_1";
constexpr char kRankPlainRowLayout[] = "new/ranking_new_04_1";
constexpr char kRankTitleRowLayout[] = "new/ranking_new_05_1";
constexpr int32_t kRankPartZOrder = 500;
constexpr float kRankBottomY = 150;
constexpr float kBpRankDetailListBottom = 150;
constexpr float kRankHeaderRoom = 90;
constexpr float kRankTextWidth = 580;
constexpr float kRankTextMargin = 10;
/// Places shown as a picture; the others as a number.
constexpr int32_t kRankPictured = 3;
constexpr int32_t kRankShownPlaces = 100;
constexpr int32_t kRankButtonCaptionSize = 21;

// These heights outlive a single screen: they are reached by reference through static accessors,
// so a list can read the bottom bar's height without knowing the screen that measured it. Each is
// 0 until its part has been built.
struct RankHeights {
    float bottom = 0;
    float detailMessage = 0;
    float historyMessage = 0;
};

// The place 100 is still written out and 101 becomes "100+". The place -1 is shown as "100+" too,
// not as a number.
std::string rankPlace(int32_t place) {
    return place > kRankShownPlaces || place == -1 ? "100+" : std::to_string(place);
}

/// The ranking loaded last, when it is the one of this board and date type.
std::shared_ptr<BPRankData> rankOf(int32_t leaderboardId, int32_t dateType) {
    // Every ranking screen listens to the same update note, so a reply may belong to another board
    // or date type. Both ids have to match, or a screen would fill itself with someone else's
    // places.
    auto rank = QuestDataManager::getInstance()->bpRankData;
    if (!rank || rank->getLeaderType() != leaderboardId || rank->getRankDateType() != dateType) return nullptr;
    return rank;
}

}  // namespace

// A row.

bool BpRankDetailItemWidget::init() { return engine::Widget::init(); }

void BpRankDetailItemWidget::updateList(const ListInfo& entry) {
    info = entry;
    // The two kinds of row use different layouts, so a row that the table hands on to another
    // place drops the old layout and loads the one its new record needs. A record of neither kind
    // leaves the row without a layout.
    if (cellWidget && cellWidget->getParent()) cellWidget->removeFromParent();
    cellWidget = nullptr;
    const bool titled = info.rowKind == kTitleRow;
    if (!titled && info.rowKind != kPlainRow) return;
    addWidget(this, cellWidget, titled ? kRankTitleRowLayout : kRankPlainRowLayout);
    ui_ = cellWidget;
    if (!cellWidget) return;
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(cellWidget->getContentSize());
    // Rank 3 shows the picture "rank3_icon", while rank 4 hides the picture and writes "4" into
    // Label_0.
    const bool pictured = info.rank <= kRankPictured;
    // The name goes to a different label in each layout, because in the title row Label_1 is taken
    // by the title's name.
    fill({Fill::shown("Image_rank", pictured), Fill::shown("Label_0", !pictured),
          Fill::text(titled ? "Label_3" : "Label_1", taggedName(info.allianceShortName, info.nickname)),
          Fill::text("Label_2", toThousandSeparatorString(static_cast<long long>(info.value)))});
    if (pictured) fill({Fill::image("Image_rank", "rank" + std::to_string(info.rank) + "_icon")});
    if (!pictured) fill({Fill::text("Label_0", std::to_string(info.rank))});
    if (!titled) {
        // The player's own row is marked by its uid; this mark is set on plain rows, not on title
        // rows.
        fill({Fill::shown("Image_di", info.uid == GameUser::getInstance()->getId())});
    } else if (const auto title = WorldConfigManager::getInstance()->getKingdomWarTitleDesc(info.titleId)) {
        fill({Fill::key("Label_1", title->getName())});
    }
}

// The list.

bool BpRankDetailListLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    // The list does not measure the header: it leaves a fixed 90 under the resource bar. A header
    // layout of another height needs this constant changed with it.
    topBorder = getUIResourceMenuHeight() + kRankHeaderRoom;
    // The bar's height is read here, once, so the bar has to be built before the list is created.
    // The border then lies that height above 150, the same height at which buildBars places the
    // bar.
    bottomBorder = BpRankDetailLayer::bottomHeight() + kBpRankDetailListBottom;
    cellWidth = width;
    cellHeight = kPlainRowHeight;
    return true;
}

// This adds to the border instead of setting it, so a second call would push the places down
// twice.
void BpRankDetailListLayer::addTopHeight(int32_t extra) { topBorder += static_cast<float>(extra); }

void BpRankDetailListLayer::updateList(int32_t leaderboardId, int32_t dateType) {
    const auto rank = rankOf(leaderboardId, dateType);
    const auto board = BpBoardConfig::getBpBoardConfig(leaderboardId);
    // Without the matching ranking or the board's config, the records and the table stay as they
    // were.
    if (!rank || !board) return;
    items.clear();
    // The last and season rankings have no bottom bar, so the room that init kept for it is given
    // back to the list.
    if (dateType == BpRankViewLayer::kLast || dateType == BpRankViewLayer::kSeason)
        bottomBorder = kBpRankDetailListBottom;
    const auto holders = QuestDataManager::getInstance()->bpBoardDatas;
    // Starting from 1 keeps the content height above zero for an empty ranking. One title row and
    // two plain ones give 1 + 134 + 70 + 70 = 275.
    actualHeight = 1;
    for (const auto& entry : rank->getBpRankListInfos()) {
        if (!entry) continue;
        BpRankDetailItemWidget::ListInfo row{
            entry->getUid(),          entry->getAllianceId(), entry->getNickname(), entry->getAllianceShortName(),
            entry->getAllianceName(), entry->getRank(),       entry->getValue(),    BpRankDetailItemWidget::kPlainRow,
            board->getLeaderType()};
        // Places of the last ranking are not compared with the title holders, so all of its rows
        // stay plain.
        if (dateType != BpRankViewLayer::kLast) {
            // Both the player and the board must match, since the holders of all boards are in one
            // list and a player found there may hold the title of another board.
            const auto holder = std::ranges::find_if(holders, [&](const auto& held) {
                return held && held->getUid() == entry->getUid() && held->getLeaderType() == leaderboardId;
            });
            if (holder != holders.end()) {
                // The kind and the title id change together: updateList of the row reads titleId
                // as a title when the kind is kTitleRow, and until here it holds the board's
                // leader type.
                row.rowKind = BpRankDetailItemWidget::kTitleRow;
                row.titleId = (*holder)->getTitleId();
            }
        }
        actualHeight += row.rowKind == BpRankDetailItemWidget::kTitleRow ? kTitleRowHeight : kPlainRowHeight;
        items.push_back(std::move(row));
    }
    // The table is built last, because it asks this class for the number and size of its cells,
    // which come from items.
    initTableView();
}

int32_t BpRankDetailListLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(items.size());
}

engine::Size BpRankDetailListLayer::tableCellSizeForIndex(engine::TableView* table, int32_t index) {
    // The index is checked before the record is read, and one outside the records gets the plain
    // height. The heights must be those summed in updateList, or the rows would not fill the
    // content height exactly.
    const bool titled = index >= 0 && static_cast<size_t>(index) < items.size() &&
                        items[static_cast<size_t>(index)].rowKind == BpRankDetailItemWidget::kTitleRow;
    return {table ? table->getViewSize().width : width, titled ? kTitleRowHeight : kPlainRowHeight};
}

engine::TableViewCell* BpRankDetailListLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    if (auto* row = prepareRow<BpRankDetailItemWidget>(table, index, items, &cell))
        row->updateList(items[static_cast<size_t>(index)]);
    return cell;
}

engine::Widget* BpRankDetailListLayer::createItem(int32_t) { return BpRankDetailItemWidget::create(); }

// The screen of a ranking.

BpRankViewLayer::~BpRankViewLayer() = default;

bool BpRankViewLayer::init() {
    setContentSize(visibleSize_);
    // Listening starts in init, before show can send a request, so the reply finds its handler.
    observe(this, note::kUiBattlePassRankUpdated, &BpRankViewLayer::onTaskListUpdated);
    game::ui::addPanelFrame(this, rootWidget, visibleSize_);
    // The mask stops below the resource bar, which stays undimmed.
    dimLayer = game::ui::addMask(this, {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight()});
    scheduleUpdate();
    return true;
}

// The ids are stored first because the request, the header and the description all read them from
// the fields. An unknown board, or one without a rank description, ends here with no request sent.
// An empty title key leaves the menu as it is.
void BpRankViewLayer::show(int32_t leaderboard, int32_t date, const std::string& titleKey) {
    leaderboardId = leaderboard;
    dateType = date;
    const auto board = BpBoardConfig::getBpBoardConfig(leaderboardId);
    if (!board || !ConfigManager::getInstance()->getRankDesc(board->getLeaderboardId())) return;
    if (!titleKey.empty()) addUIMenu(titleKey);
    onResourceLoaded();
}

// The busy mark is the one flag of the wait: the reply, a refusal, 30 seconds or the close end it.
void BpRankViewLayer::onResourceLoaded() {
    if (isFetching()) return;
    showBusy(this, {.reply = note::kUiBattlePassRankUpdated}, dimLayer);
    UserManager::getInstance()->doGetBattlePassRankList(leaderboardId, dateType);
}

std::string BpRankViewLayer::descriptionKey() const {
    const auto board = BpBoardConfig::getBpBoardConfig(leaderboardId);
    return board ? board->getTips() : std::string();
}

void BpRankViewLayer::onTaskListUpdated(engine::Payload) {
    // The bars come before the list, whose init reads the bar's height. This call and the header
    // below also run for another screen's reply, as neither needs the ranking's data.
    buildBars();
    const float top = visibleSize_.height - getUIResourceMenuHeight();
    if (!header) {
        addWidget(this, header, kRankHeaderLayout);
        if (header) {
            header->setLocalZOrder(kRankPartZOrder);
            header->setPositionY(top - header->getContentSize().height);
        }
    }
    // From here on the data must be this screen's own; for any other reply the description and the
    // list wait for a later note.
    if (!rankOf(leaderboardId, dateType)) return;
    showHeader();
    if (!BpBoardConfig::getBpBoardConfig(leaderboardId)) return;
    if (!descriptionPanel) {
        addWidget(this, descriptionPanel, kRankDescriptionLayout);
        if (engine::Text* text = descriptionPanel ? ui_get_child_text(descriptionPanel, "Label_3") : nullptr) {
            descriptionPanel->setLocalZOrder(kRankPartZOrder);
            descriptionPanel->setAnchorPoint(engine::anchors::kTopLeft);
            game::ui::wrapTipText(text, tr(descriptionKey()), kRankTextWidth, false);
            // The height is measured after wrapping, when the text has its final number of lines.
            // A wrapped text 60 high gives 70, which sizes the backdrop and also moves the list
            // down through messageHeight.
            const float height = text->getContentSize().height + kRankTextMargin;
            if (engine::Widget* back = ui_get_child_widget(descriptionPanel, "Image_2"))
                back->setContentSize({back->getContentSize().width, height});
            messageHeight() = height;
            // The panel hangs by its top edge from the header's lower edge. With top at 940 and a
            // header 90 high, both have the y position 850.
            descriptionPanel->setPositionY(top - (header ? header->getContentSize().height : 0));
        }
    }
    if (!rankList) {
        rankList = BpRankDetailListLayer::create();
        if (!VERIFY(rankList)) return;
        rankList->setAnchorPoint(engine::anchors::kBottomLeft);
        rankList->setPosition({0, 0});
        rankList->setLocalZOrder(kRankPartZOrder);
        rankList->setTouchChainPriority(kRankPartZOrder);
        addChild(rankList);
        addTouchChainNode(rankList);
        // The shift must come before updateList, which builds the table within the borders. The
        // cast drops the fraction, so 70.6 moves the list by 70.
        rankList->addTopHeight(static_cast<int32_t>(messageHeight()));
        rankList->updateList(leaderboardId, dateType);
        rankList->setVisible(true);
    }
    // This runs for each reply that matches, also when the list already stands, so a subclass can
    // decide again what to show.
    onListBuilt();
}

void BpRankViewLayer::showHeader() {
    const auto rank = rankOf(leaderboardId, dateType);
    if (!header || !rank) return;
    if (dateType == kLast) {
        // A time below 1 means that no ranking was taken and reads "N/A". Otherwise it is divided
        // by 1000 for the formatter, so 1700000000000 is passed as 1700000000.
        const int64_t taken = rank->getRankTime();
        fill(header,
             {Fill::text("Label_3", tr("209025", taken < 1 ? "N/A" : getTimeDateString_minutes(taken / 1000)))});
    } else {
        nextRankTime = rank->getNextRankTime();
        fill(header, {Fill::text("Label_3", tr("209019", getTimestampDeviationString(*nextRankTime, true)))});
    }
    fill(header, {Fill::text("Label_4", tr("203003", rankPlace(rank->getMyRank())))});
}

// The countdown goes on to this screen's own ranking's next time, also while another view of the board is loaded.
void BpRankViewLayer::update(float) {
    // The last ranking is left out because the same label holds its fixed time there, and the
    // countdown would overwrite it. Until the first matching reply there is no time to count to.
    if (!header || dateType == kLast || !nextRankTime) return;
    fill(header, {Fill::text("Label_3", tr("209019", getTimestampDeviationString(*nextRankTime, true)))});
}

// The detail.

float& BpRankDetailLayer::bottomHeight() { return engine::processState<RankHeights>().bottom; }
float& BpRankDetailLayer::topMsgWidgetHeight() { return engine::processState<RankHeights>().detailMessage; }

bool BpRankDetailLayer::init() {
    if (!BpRankViewLayer::init()) return false;
    // This title stands until updateTask sets the board's own name.
    addUIMenu("209000");
    return true;
}

void BpRankDetailLayer::updateTask(int32_t leaderboard) {
    const auto board = BpBoardConfig::getBpBoardConfig(leaderboard);
    // A missing board or description gives an empty title; show makes the same lookups and stops
    // before it asks.
    const auto desc = board ? ConfigManager::getInstance()->getRankDesc(board->getLeaderboardId()) : nullptr;
    show(leaderboard, kCurrent, desc ? desc->getName() : "");
}

void BpRankDetailLayer::buildBars() {
    // Called on each update note, so the bar is built the first time and then kept.
    if (bottomBar) return;
    addWidget(this, bottomBar, kRankBottomLayout, {0, kRankBottomY});
    if (!bottomBar) return;
    bottomBar->setLocalZOrder(kRankPartZOrder);
    // Written through the reference into the process state, where the list's init picks it up.
    bottomHeight() = bottomBar->getContentSize().height;
    fill(bottomBar, {Fill::hidden("Button_1"), Fill::hidden("Image_barracks"), Fill::key("Button_left", "B100251"),
                     Fill::key("Button_right", "B100372")});
    leftButton = ui_get_child_widget(bottomBar, "Button_left");
    rightButton = ui_get_child_widget(bottomBar, "Button_right");
    for (engine::Widget* button : {leftButton, rightButton}) {
        // The cast gives null for a button missing from the layout as well as for a widget of
        // another type, and both are passed over.
        if (auto* caption = dynamic_cast<engine::Button*>(button)) caption->setTitleFontSize(kRankButtonCaptionSize);
    }
}

bool BpRankDetailLayer::onClick(engine::Touch* touch) {
    // The bar arrives with the first update note; until then taps are not taken.
    if (!bottomBar) return false;
    return onClicks(bottomBar, touch,
                    {{"Button_left", "lastRankBtn_click", [this] { openHistory(kLast); }},
                     {"Button_right", "seasonRankBtn_click", [this] { openHistory(kSeason); }}});
}

void BpRankDetailLayer::openHistory(int32_t date) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    // The history layer gets its board and date before it is shown, so its request goes out for
    // the right ranking.
    if (auto* bpHistoryRankLayer = scene->getBpHistoryRankLayer()) bpHistoryRankLayer->updateTask(leaderboardId, date);
    scene->showBpHistoryRankLayer();
}

// The other rankings.

float& BpHistoryRankLayer::topMsgWidgetHeight() { return engine::processState<RankHeights>().historyMessage; }

bool BpHistoryRankLayer::init() {
    if (!BpRankViewLayer::init()) return false;
    addEmptyTipWidget(this, &poolWidgets_, emptyTip, "209026");
    if (emptyTip) {
        emptyTip->setPositionY(visibleSize_.height * 3 / 5);
        // Hidden from the start, so the tip does not show while the first reply is awaited.
        emptyTip->setVisible(false);
    }
    return true;
}

void BpHistoryRankLayer::updateTask(int32_t leaderboard, int32_t date) {
    const char* title = date == kSeason ? "209021" : date == kLast ? "209024" : "";
    show(leaderboard, date, title);
}

std::string BpHistoryRankLayer::descriptionKey() const { return dateType == kLast ? "209022" : "209023"; }

// A last ranking that was never taken shows its tip instead of the places.
void BpHistoryRankLayer::onListBuilt() {
    const auto rank = rankOf(leaderboardId, dateType);
    // The tip and the list are set from the same value in opposite ways, so they are not seen
    // together. The season ranking has no such case and keeps its list, even when it is empty.
    const bool none = dateType == kLast && rank && rank->getRankTime() < 1;
    if (emptyTip) emptyTip->setVisible(none);
    if (rankList) rankList->setVisible(!none);
}
