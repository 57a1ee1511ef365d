/*
 * Shows the standings of one event as a scrolling page. A request goes out under a busy mark, and
 * the reply's notification makes the layer create its scroll body, if it has none yet, and rebuild
 * it from the lists in EventDataManager. The rebuild throws away the former widgets and stacks up
 * to four sections from the top down. cursor_ holds the y that the next title hangs from and
 * actualHeight adds up the room used, so both start afresh each time.
 */
#include "Classes/View/Event/NewEventPaimingLayer.h"

#include <string>

#include "Classes/Config/Event/EventCampConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/Event/EventManager.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kRankTitleLayout[] = "new/event_new_23_1";
constexpr char kRankRowLayout[] = "new/event_new_10_1";
/// Ranks up to this one show a medal, the others their number.
constexpr int32_t kLastMedalRank = 3;

// Falls back on text 901500, given the id, when the server is unknown or has no name.
std::string rankKingdomName(int32_t serverId) {
    const auto server = WorldDataManager::getInstance()->getWorldServerData(serverId);
    if (server && !server->getServerName().empty()) return tr(server->getServerName());
    return game::ui::getText("901500", "%d", serverId);
}

// The alliance's short name goes in front in brackets: ABC and Wolves give (ABC)Wolves, while an
// empty short name gives just Wolves.
std::string rankTeamName(const std::string& shortName, const std::string& name) {
    return shortName.empty() ? name : "(" + shortName + ")" + name;
}

}  // namespace

// The body.

bool NewEventPaimingScrollView::init() {
    width = game::ui::visibleSize().width;
    height = game::ui::visibleSize().height;
    topBorder = getUIResourceMenuHeight() + kTabRoom;
    bottomBorder = kBottomBorder;
    const engine::Size area{width, height - topBorder - bottomBorder};
    setScrollArea(area, {0, bottomBorder});
    actualHeight = topBorder + bottomBorder;
    // Layout starts at the top of the area and goes down towards 0. With a visible height of 1000
    // and a topBorder of 180, the area is 1000 - 180 - 150 = 670 high, and the first title hangs
    // from 670.
    cursor_ = area.height;
    resize();
    return true;
}

// Hangs the title from cursor_ but leaves cursor_ where it is, since addRow moves it on from the
// title's position. A null result makes the caller skip the whole section.
engine::Widget* NewEventPaimingScrollView::addTitle(const char* key) {
    engine::Widget* title = nullptr;
    addWidget(container, title, kRankTitleLayout);
    if (!title) return nullptr;
    fill(title, {Fill::key("Label_text", key)});
    const float titleHeight = title->getContentSize().height;
    title->setPosition({0, cursor_ - titleHeight});
    actualHeight += titleHeight;
    placed_.push_back(title);
    return title;
}

// index counts from 1, as 0 would lay the row over the title. With the title at y 600 and rows 50
// high, row 2 stands at 600 - 2 * 50 = 500. cursor_ follows the latest row, so the next section's
// title hangs from the last one.
engine::Widget* NewEventPaimingScrollView::addRow(const engine::Widget* title, int32_t index, int32_t rank,
                                                  int64_t score) {
    engine::Widget* row = nullptr;
    addWidget(container, row, kRankRowLayout);
    if (!row) return nullptr;
    const bool medal = rank <= kLastMedalRank;
    fill(row, {Fill::hidden("Label_3"), Fill::hidden("Button_go"), Fill::shown("Label_mc", !medal),
               Fill::shown("Image_lv", medal),
               Fill::text("Label_fs", toThousandSeparatorString(static_cast<long long>(score)))});
    if (medal) {
        fill(row, {Fill::image("Image_lv", ResourceController::getEventRankIcon(rank))});
    } else {
        fill(row, {Fill::text("Label_mc", std::to_string(rank))});
    }
    const float rowHeight = row->getContentSize().height;
    row->setPosition({0, title->getPositionY() - rowHeight * static_cast<float>(index)});
    cursor_ = row->getPositionY();
    actualHeight += rowHeight;
    placed_.push_back(row);
    return row;
}

void NewEventPaimingScrollView::initHistoryDatas() {
    // The same starting values as in init: addTitle and addRow only ever add to actualHeight, so
    // without this a second reply would make the page longer.
    actualHeight = topBorder + bottomBorder;
    cursor_ = height - topBorder - bottomBorder;
    // The widgets leave the container before the list is cleared, since placed_ is how they are
    // found again; otherwise the old rows would stay under the new ones.
    for (engine::Widget* widget : placed_) widget->removeFromParent();
    placed_.clear();
    const auto* events = EventDataManager::getInstance();

    const std::vector<KingdomRankData> kingdoms = events->kingdomRankDatas;
    // An empty list counts as a null title, which skips title and rows alike, so the section takes
    // no room.
    if (const engine::Widget* title = kingdoms.empty() ? nullptr : addTitle("2000600")) {
        for (size_t i = 0; i < kingdoms.size(); ++i) {
            const KingdomRankData& entry = kingdoms[i];
            engine::Widget* row = addRow(title, static_cast<int32_t>(i + 1), entry.getRank(), entry.getScore());
            if (row)
                fill(row, {Fill::hidden("Label_1"), Fill::hidden("Label_2"),
                           Fill::text("Label_left", rankKingdomName(entry.getServerId()))});
        }
    }
    const std::vector<CampRankData> camps = events->campRankDatas;
    if (const engine::Widget* title = camps.empty() ? nullptr : addTitle("2000603")) {
        for (size_t i = 0; i < camps.size(); ++i) {
            const CampRankData& entry = camps[i];
            engine::Widget* row = addRow(title, static_cast<int32_t>(i + 1), entry.getRank(), entry.getScore());
            if (!row) continue;
            // The other name labels are hidden before the camp is looked up, so a camp id without
            // a config still gets a row with its rank and score.
            fill(row, {Fill::hidden("Label_1"), Fill::hidden("Label_2")});
            if (const auto camp = EventCampConfig::getEventCampConfig(entry.getCampId()))
                fill(row, {Fill::key("Label_left", camp->getName())});
        }
    }
    const std::vector<KingdomAllianceRankData> alliances = events->kingdomAllianceRankDatas;
    if (const engine::Widget* title = alliances.empty() ? nullptr : addTitle("2000601")) {
        for (size_t i = 0; i < alliances.size(); ++i) {
            const KingdomAllianceRankData& entry = alliances[i];
            engine::Widget* row = addRow(title, static_cast<int32_t>(i + 1), entry.getRank(), entry.getScore());
            if (row)
                fill(row, {Fill::text("Label_1", rankTeamName(entry.getAllianceShortName(), entry.getAllianceName())),
                           Fill::text("Label_2", rankKingdomName(entry.getServerId())), Fill::hidden("Label_left")});
        }
    }
    const std::vector<UserRankData> players = events->userRankDatas;
    if (engine::Widget* title = players.empty() ? nullptr : addTitle("2000602")) {
        fill(title, {Fill::hidden("Image_4")});
        for (size_t i = 0; i < players.size(); ++i) {
            const UserRankData& entry = players[i];
            engine::Widget* row = addRow(title, static_cast<int32_t>(i + 1), entry.getRank(), entry.getScore());
            if (row)
                fill(row, {Fill::text("Label_1", rankTeamName(entry.getAllianceShortName(), entry.getNickname())),
                           Fill::text("Label_2", rankKingdomName(entry.getServerId())), Fill::hidden("Label_left")});
        }
    }
    // Comes last, because actualHeight is complete only after the last row.
    resize();
}

// The page.

NewEventPaimingLayer::~NewEventPaimingLayer() = default;

bool NewEventPaimingLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    observe(this, note::kUiGetKingdomEventRankOk, &NewEventPaimingLayer::onEventHistoryUpdated);
    return true;
}

// While the busy mark is up a further call is dropped, even for a different event, so scheduleId_
// stays that of the request being waited for.
void NewEventPaimingLayer::updateHistoryLayer(int32_t scheduleId) {
    if (isBusy(this)) return;
    scheduleId_ = scheduleId;
    showBusy(this, note::kUiGetKingdomEventRankOk);
    EventManager::getInstance()->doGetKingdomEventRank(scheduleId);
}

void NewEventPaimingLayer::onEventHistoryUpdated(engine::Payload) { refreshView(); }

// Creates the body once and keeps it for later replies. If creation fails, body_ stays null and
// the next refresh tries again.
void NewEventPaimingLayer::initTableView() {
    if (body_) return;
    body_ = NewEventPaimingScrollView::create();
    if (!body_) return;
    game::ui::hangListLayer(this, body_, kBodyZOrder);
    body_->onShow();
}

void NewEventPaimingLayer::refreshView() {
    initTableView();
    if (body_) body_->updateTableView();
}
