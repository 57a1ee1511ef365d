/*
 * Shows one leaderboard: a header with the player's or the alliance's own place, and a list of the
 * board. updateRank puts up the busy mark, stores which board is wanted and asks RankManager for
 * it. When the answer arrives, the relayed event runs onRankDataUpdated, which refills the list
 * and the header for the stored tab, type and yearly flag. For a yearly board, update keeps the
 * countdown in the header current.
 */
#include "Classes/View/Rank/RankLayer.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Rank/RankDataManager.h"
#include "Classes/Logic/Rank/RankManager.h"
#include "Classes/View/Rank/RankWidget.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"

namespace {

constexpr char kRankListTitle[] = "203000";
constexpr char kRankListHeader[] = "new/ranking_new_03_1";
constexpr char kRankNewLayoutSwitch[] = "leaderboard_ui";
/// Posted by the busy mark once the board that was asked for has come.
constexpr char kRankListArrived[] = "ui_rank_list_arrived";
constexpr float kRankListBottomRoom = 150;
constexpr int32_t kRankListPriority = 400;
/// Places beyond this are only "outside the ranking".
constexpr int32_t kRankLayerShownPlaces = 2000;
/// The yearly countdown is written every tenth frame.
constexpr int32_t kRankCountdownFrames = 10;

}  // namespace

RankLayer::~RankLayer() = default;

bool RankLayer::init() {
    setContentSize(visibleSize_);
    observe(this, kRankListArrived, &RankLayer::onRankDataUpdated);
    addUIMenu(kRankListTitle);
    game::ui::addPanelFrame(this, rootWidget, visibleSize_);
    const float top = getUIResourceMenuHeight() + getRankNew03Height();
    addWidget(this, headerWidget, kRankListHeader, {0, visibleSize_.height - top});
    newLayout = FunctionDesc::isOpen(kRankNewLayoutSwitch);
    const engine::Size listSize(visibleSize_.width, visibleSize_.height - top - kRankListBottomRoom);
    // Just one of the two lists is made, so onRankDataUpdated tests each pointer before use.
    if (newLayout) {
        game::ui::addListLayer(this, scrollList, listSize, kRankListPriority);
    } else {
        game::ui::addListLayer(this, tableList, listSize, kRankListPriority);
    }
    dimMask = game::ui::addMask(this, visibleSize_);
    scheduleUpdate();
    return true;
}

void RankLayer::updateRank(RankTab chosenTab, int32_t chosenType, const std::string& nameKey, bool chosenYearly) {
    // A second call during the wait is dropped whole, so tab, type and yearly keep naming the
    // board that is awaited.
    if (isLoading()) return;
    // The wait ends on this board, a refusal or 30 seconds; only the board refills the list. A board's answer names its
    // type, so that an earlier board that answers late neither ends this wait nor shows in its place.
    showBusy(this,
             {.reply = chosenYearly ? note::kUiYearRankListUpdated : note::kUiRankListUpdated,
              .okRelay = kRankListArrived,
              .targetKey = "type",
              .target = std::to_string(chosenType)},
             dimMask);
    // Set before the request goes, because onRankDataUpdated ignores its payload and reads these
    // fields to know which board to show.
    tab = chosenTab;
    type = chosenType;
    yearly = chosenYearly;
    setUIMenu(nameKey);
    if (yearly) {
        RankManager::getInstance()->doGetYearRankList(tab, type);
    } else {
        RankManager::getInstance()->doGetRankList(tab, type);
    }
}

void RankLayer::onRankDataUpdated(engine::Payload) {
    if (scrollList) scrollList->updateRank(tab, type, yearly);
    if (tableList) tableList->updateRank(tab, type, yearly);
    updateMyRank();
}

void RankLayer::updateMyRank() {
    const RankDataManager& ranks = *RankDataManager::getInstance();
    const int32_t place = yearly ? ranks.getMyYearRank(type) : ranks.getMyRank(type);
    std::string placeText;
    // A place of 0 or less gets the text 203004, 2000 is still written as a number, and 2001 gets
    // the text 203006.
    if (place <= 0) {
        placeText = tr("203004");
    } else if (place <= kRankLayerShownPlaces) {
        placeText = toThousandSeparatorString(place);
    } else {
        placeText = tr("203006");
    }
    std::string line;
    if (tab == RankTab::Alliance) line = tr("203005", placeText);
    if (tab == RankTab::Player) line = tr("203003", placeText);
    // A yearly board uses two labels and the others use one; each branch hides what the other
    // writes, since the same header serves both kinds.
    if (yearly) {
        fill(headerWidget,
             {Fill::hidden("Label_3"), Fill::text("Label_left", line), Fill::text("Label_right", countdownText())});
    } else {
        fill(headerWidget, {Fill::hidden("Label_left"), Fill::hidden("Label_right"), Fill::text("Label_3", line)});
    }
}

std::string RankLayer::countdownText() const {
    return tr("206610", getTimestampDeviationString(RankDataManager::getInstance()->getMyYearNextRankTime(), true));
}

// Frames are counted for every board, but the text is written only for a yearly one, at frames 10,
// 20, 30 and so on. updateMyRank writes it at once when the board comes, without waiting for such
// a frame.
void RankLayer::update(float) {
    if (++frameCount % kRankCountdownFrames == 0 && yearly)
        fill(headerWidget, {Fill::text("Label_right", countdownText())});
}
