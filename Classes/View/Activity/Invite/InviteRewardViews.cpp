/*
 * Builds the scrolling reward tabs of the invitation and the recall. Each tab's refreshView reads
 * its record, reduces it to a ScoreTrack, finds the phase from the server time and stacks blocks
 * and reward rows downwards, while actualHeight adds up what they take. The shared InviteScoreView
 * supplies the scroll area, the score block, the countdown and the placing of rows. A one-second
 * timer then calls updatePerSecond, which reads the record again and rewrites the countdown. In
 * refreshView, bottomGap has to be settled before initScrollView, and the rows can be placed only
 * once the headings above them stand.
 */
#include "Classes/View/Activity/Invite/InviteRewardViews.h"

#include <algorithm>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/View/Activity/Invite/InviteRecords.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Effects.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

using game::activity::Phase;
using game::activity::ScoreTrack;

namespace {

/// The blocks' texts wrap at this width, under the panel's tab row and over its code strip.
constexpr float kScoreColumnWidth = 610;
// Ten wider than the text column, which leaves a margin of 5 on each side of a notice's text.
constexpr float kNoticeWidth = 620;
constexpr float kNoticePadding = 10;
constexpr float kTabRowOffset = 80;
constexpr float kCodeStripTop = 150;
/// The recall's running text keeps a little room under its last line.
constexpr float kRunningTextPadding = 8;
constexpr size_t kShownEffects = 4;
constexpr engine::Color kReached{0, 255, 0, 255};
constexpr engine::Color kNotReached{255, 0, 0, 255};
constexpr float kNoticeFontSize = 18;

/// The score block's countdown labels, on every second and at the build.
constexpr InviteScoreView::ScoreKeys kInviteScoreKeys{"206105", "206104", "206113"};
constexpr InviteScoreView::ScoreKeys kRecallScoreKeys{"207105", "207104", "207112"};

// The two records are separate types with the same four values; copying these into a ScoreTrack
// lets the phase, percent and score block code serve both tabs.
ScoreTrack trackOf(const LimitInviteData& record) {
    return {record.getScore(), record.getScores(), record.getEndTime(), record.getCloseTime()};
}

ScoreTrack trackOf(const RecallBackData& record) {
    return {record.getScore(), record.getScores(), record.getEndTime(), record.getCloseTime()};
}

/// Wraps a text at the column's width and gives it the height that its lines take, from its lower left corner;
/// `anywhere` lets a line break between any two characters, as texts without spaces need.
float wrapAtColumn(engine::Text* text, engine::TextAlign align, bool anywhere) {
    // Without a text the height is 0, so callers can add the result to their sums unchecked.
    if (!text) return 0;
    text->setAnchorPoint(engine::anchors::kBottomLeft);
    text->setPosition({});
    text->setAlignment(align);
    text->setLineBreakWithoutSpace(anywhere);
    // Only the width is fixed here. The height that the wrapped lines need is read back as the
    // natural size and then written into the content size, so font and string must be set before
    // this function is called.
    text->setTextAreaSize({kScoreColumnWidth, 0});
    text->setAutoSize(true);
    const float lines = text->getNaturalSize().height;
    text->setContentSize({kScoreColumnWidth, lines});
    return lines;
}

/// The width of the column that a block stands in.
float visibleWidthOf(const engine::Node* block) {
    // A block without a parent counts as standing in a column of the notice's own width, which
    // makes the centring offset in initFormat 0.
    const engine::Node* column = block ? block->getParent() : nullptr;
    return column ? column->getContentSize().width : kNoticeWidth;
}

}  // namespace

namespace game::activity {

// Both comparisons are strict. With endTime 100 and closeTime 200, 99 is Running, 101 to 199 are
// Claim, and 100, 200 and anything later are Neither.
Phase phaseOf(int64_t endTime, int64_t closeTime, int64_t now) {
    if (now < endTime) return Phase::Running;
    if (endTime < now && now < closeTime) return Phase::Claim;
    return Phase::Neither;
}

// The bar is linear up to the last threshold, whatever the steps between: with thresholds 2, 5, 20
// and a score of 5 it stands at 25. The result is not capped here, so a score of 30 gives 150. No
// thresholds, or a last one of 0, gives 0 and avoids the division.
float invitationPercent(const ScoreTrack& track) {
    if (track.thresholds.empty() || track.thresholds.back() == 0) return 0;
    return static_cast<float>(track.score) / static_cast<float>(track.thresholds.back()) * 100.0F;
}

// Each threshold gets an equal share of the bar, however far apart the scores lie, and the score
// moves linearly inside its share. With thresholds 10, 20, 50 a share is 33; a score of 15 lies in
// the second step, so 33 * 5 / 10 = 16 is added to 33 and the result is 49.
int32_t recallPercent(const ScoreTrack& track) {
    const std::vector<int32_t>& steps = track.thresholds;
    // This exit also guarantees that the search below finds a step, because the last threshold is
    // then greater than the score; k is therefore a valid index.
    if (steps.empty() || steps.back() <= track.score) return 100;
    const auto count = static_cast<int64_t>(steps.size());
    // Integer division rounds down, so three full shares would make 99; a full track gets its 100
    // from the early return instead.
    const int64_t share = 100 / count;
    const auto reached = std::ranges::find_if(steps, [&](int32_t step) { return step >= track.score; });
    const auto k = static_cast<size_t>(reached - steps.begin());
    const int64_t score = track.score;
    // The first step has no threshold before it and is measured from 0: with a first threshold of
    // 10, a score of 4 gives 33 * 4 / 10 = 13.
    if (k == 0) return steps[0] > 0 ? static_cast<int32_t>(share * score / steps[0]) : 0;
    const int64_t span = int64_t{steps[k]} - steps[k - 1];
    // Two equal neighbouring thresholds would make the span 0; the check keeps that from becoming
    // a division by zero.
    const int64_t within = span > 0 ? share * (score - steps[k - 1]) / span : 0;
    return static_cast<int32_t>(share * static_cast<int64_t>(k) + within);
}

}  // namespace game::activity

// What both reward tabs share.

bool InviteScoreView::init() {
    // Two timers run side by side: update sets the scrolling on each frame, updatePerSecond renews
    // the countdown once a second.
    scheduleUpdate();
    schedule(&InviteScoreView::updatePerSecond, engine::Timing(1.0F));
    return true;
}

bool InviteScoreView::onClick(engine::Touch*) { return false; }

// The column scrolls only while nothing lies over it.
void InviteScoreView::update(float) {
    // Without a main scene the column counts as uncovered, so only an enforced tutorial can then
    // stop the scrolling.
    MainScene* scene = UIManager::getInstance()->getMainScene();
    const bool covered = scene && scene->isChildWindowShowing();
    scrollView->setTouchEnabled(!NewTutorialConfig::isInEnforcedTutorial() && !covered);
}

// Starts a layout from the top: the height sum goes back to the two borders and the cursor to the
// first row. It reads bottomGap, so a caller that changes the gap must do so first, and blocks
// added earlier would drop out of the sum.
void InviteScoreView::initScrollView() {
    fitBetween(getUIResourceMenuHeight() + kTabRowOffset, static_cast<float>(bottomGap) + kCodeStripTop);
    actualHeight = topBorder + bottomBorder;
    cursorY = rowsTop();
}

// Hangs a block with its upper edge at `top`. The position stored is the lower edge, so a block's
// getPositionY serves as the `top` of the next: 120 high at 500, it stands at 380. If the layout
// gives no widget, actualHeight stays as it was and the result is null.
engine::Widget* InviteScoreView::addBlock(engine::Widget*& slot, const std::string& layout, float top) {
    addWidget(container, slot, layout);
    if (!slot) return nullptr;
    const float blockHeight = slot->getContentSize().height;
    slot->setPositionY(top - blockHeight);
    actualHeight += blockHeight;
    return slot;
}

engine::Widget* InviteScoreView::addHeading(engine::Widget*& slot, const std::string& key, float top) {
    if (!addBlock(slot, "new/invite_02_1", top)) return nullptr;
    fill(slot, {Fill::key("Label_3", key)});
    return slot;
}

// The percent comes from the caller because the two tabs compute it differently, one linear over
// the whole track and one in equal shares.
void InviteScoreView::fillScore(const ScoreTrack& track, float percent, const ScoreKeys& keys) const {
    if (!scoreBlock) return;
    fill(scoreBlock,
         {Fill::key("Label_0", "0"), Fill::percent("ProgressBar_1", percent), Fill::key("Label_right1", keys.score),
          Fill::text("Label_right2", toThousandSeparatorString(track.score))});
    // The threshold labels count from 1, so index 0 fills Label_1; Label_0 is the start of the
    // bar.
    for (size_t index = 0; index < track.thresholds.size(); ++index) {
        game::ui::setText(scoreBlock, "Label_" + std::to_string(index + 1), track.thresholds[index]);
    }
}

// Returns the phase even when there is no score block, so callers can act on it either way.
// Outside both periods Label_left1 keeps the text it had.
Phase InviteScoreView::fillTimes(const ScoreTrack& track, const ScoreKeys& keys) const {
    const Phase phase = game::activity::phaseOf(track.endTime, track.closeTime, server_timestamp());
    if (!scoreBlock) return phase;
    // Counts to the end time by default; the claim branch below overwrites the same label with the
    // closing time, so this line has to come first.
    fill(scoreBlock, {Fill::text("Label_left2", getTimestampDeviationString(track.endTime, true))});
    if (phase == Phase::Running) fill(scoreBlock, {Fill::key("Label_left1", keys.running)});
    if (phase == Phase::Claim) {
        fill(scoreBlock, {Fill::key("Label_left1", keys.claim),
                          Fill::text("Label_left2", getTimestampDeviationString(track.closeTime, true))});
    }
    return phase;
}

// Moves cursorY down by a fixed step per row, not by the row's height: from 300 with a step of
// 100, rows 90 high stand at 210 and 110. The cursor ends below the rows, so it must be set again
// before another call.
void InviteScoreView::placeRows(float step) {
    for (engine::Widget* row : rewardRows) {
        row->setPositionY(cursorY - row->getContentSize().height);
        cursorY -= step;
    }
}

// The invitation's tab.

LimitInviteRewardLayer* LimitInviteRewardLayer::create() { return createScreen<LimitInviteRewardLayer>(); }

void LimitInviteRewardLayer::initFormat(engine::Widget* notice) {
    engine::Text* text = ui_get_child_text(notice, "Label_text");
    if (!notice || !text) return;
    // Font and size are set before wrapping, since the measured height depends on them.
    text->setFontName(game::ui::kSystemFont);
    text->setFontSize(kNoticeFontSize);
    text->setVerticalAlignment(engine::TextVerticalAlign::Bottom);
    const float lines = wrapAtColumn(text, engine::TextAlign::Center, true);
    const engine::Size size{kNoticeWidth, lines + kNoticePadding};
    text->setPosition({(kNoticeWidth - kScoreColumnWidth) / 2, kNoticePadding / 2});
    if (engine::Widget* back = ui_get_child_widget(notice, "Image_bg")) {
        back->setAnchorPoint(engine::anchors::kBottomLeft);
        back->setPosition({});
        back->setContentSize(size);
    }
    notice->setContentSize(size);
    // The notice stands in the middle of the column.
    notice->setPositionX((visibleWidthOf(notice) - kNoticeWidth) / 2);
}

void LimitInviteRewardLayer::refreshView() {
    // This is a copy, so the rewards and thresholds stay the same throughout the build. Without an
    // invitation it is an empty record.
    const LimitInviteData record = game::activity::currentInvitation();
    const ScoreTrack track = trackOf(record);
    const Phase phase = game::activity::phaseOf(track.endTime, track.closeTime, server_timestamp());
    // Has to happen before initScrollView, which takes the lower edge of the scroll area from
    // bottomGap.
    if (phase == Phase::Claim) bottomGap = 0;
    initScrollView();

    addWidget(container, headerNotice, "new/invite_04_1");
    if (headerNotice) {
        fill(headerNotice, {Fill::key("Label_text", "206103")});
        initFormat(headerNotice);
        headerNotice->setPositionY(cursorY - headerNotice->getContentSize().height);
        actualHeight += headerNotice->getContentSize().height;
    }
    // The score block hangs from the lower edge of the header notice, or from the top of the
    // column if that notice could not be made.
    addBlock(scoreBlock, "new/invite_01_1", headerNotice ? headerNotice->getPositionY() : cursorY);
    fillScore(track, game::activity::invitationPercent(track), kInviteScoreKeys);
    fillTimes(track, kInviteScoreKeys);

    // The positions given from here on are provisional for the notice and the reward heading;
    // placeUnderScore stacks them once all blocks exist.
    const float underScore = scoreBlock ? scoreBlock->getPositionY() : cursorY;
    if (phase == Phase::Running) addHeading(periodHeading, "206106", underScore);
    if (phase != Phase::Neither) {
        // The notice is made in both periods, the heading above it only while running. Its height
        // is added by hand because addWidget, unlike addBlock, is not followed by that sum.
        addWidget(container, periodNotice, "new/invite_04_1");
        if (periodNotice) {
            fill(periodNotice, {Fill::key("Label_text", phase == Phase::Running ? "206107" : "206114")});
            initFormat(periodNotice);
            actualHeight += periodNotice->getContentSize().height;
        }
    }
    addHeading(rewardHeading, "206108", underScore);
    // Each threshold has its reward; a reward without a threshold, or an item that the tables lack, ends the list.
    const std::vector<int32_t> rewards = record.getRewards();
    // The threshold is chosen by the number of rows kept so far, not by the reward's index, and
    // the loop's condition keeps that number inside the thresholds. The pairing relies on
    // rewardRows being empty at the start.
    for (size_t index = 0; index < rewards.size() && rewardRows.size() < track.thresholds.size(); ++index) {
        const size_t before = rewardRows.size();
        addRewardRow(rewards[index], track.thresholds[before], track.score);
        if (rewardRows.size() == before && !ItemConfig::getItemConfig(rewards[index])) break;
    }
    placeUnderScore();
    // Fills the time-dependent texts at once instead of a second later.
    updatePerSecond(0);
    resize();
}

void LimitInviteRewardLayer::addRewardRow(int32_t itemId, int32_t needed, int32_t score) {
    engine::Widget* row = game::ui::createWidget(container, "invite_03_1", kRowStep);
    if (!row) return;
    game::ui::setText(row, "Label_right", "206109", "%d", needed);
    // A score equal to the threshold counts as reached.
    const bool reached = score >= needed;
    fill(row, {Fill::key("Label_yes", reached ? "206112" : "206111")});
    if (engine::Text* yes = ui_get_child_text(row, "Label_yes")) yes->setTextColor(reached ? kReached : kNotReached);
    actualHeight += kRowStep;

    fill(row, {Fill::image("Image_icon", ItemController::getItemIcon(itemId))});
    show_item_num_icon(row, ItemController::getItemIconNum(itemId));
    const int32_t color = ItemController::getItemColor(itemId);
    // A negative colour means no quality background, and the name is left unset along with it.
    if (color >= 0) {
        fill(row, {Fill::image("Image_lv", ResourceController::getQualityBackground(color))});
        LanguageDownloaderNode::setText(row, "Label_left", ItemController::getItemName(itemId, false));
    }
    const auto item = ItemConfig::getItemConfig(itemId);
    if (!item) return;
    const auto equipment = EquipmentConfig::getEquipmentConfig(item->getPara1());
    // The item's first parameter is the key into the equipment table; without an entry there the
    // level shown is 0.
    game::ui::setText(row, "Label_hlv", "206110", "%d", equipment ? equipment->getLevel() : 0);
    const auto effects = getEquipmentEffectDescs(item->getPara1(), item->getPara2());
    // The row has labels Label_t1 to Label_t4, so with six effects the last two are not shown.
    for (size_t index = 0; index < std::min(effects.size(), kShownEffects); ++index) {
        fill(row, {Fill::text("Label_t" + std::to_string(index + 1),
                              tr(effects[index].name) + ": " + effects[index].valueText)});
    }
    // Only rows in this list are positioned by placeRows and counted when refreshView picks the
    // next threshold.
    rewardRows.push_back(row);
}

// Stacks everything below the score block and can be repeated, because cursorY is taken anew from
// the reward heading. With the score block at 400, a visible period heading at 360, a notice 50
// high and a reward heading 40 high, the rows start at 270; once the period heading is hidden,
// they start at 310.
void LimitInviteRewardLayer::placeUnderScore() {
    float top = scoreBlock ? scoreBlock->getPositionY() : cursorY;
    if (periodHeading && periodHeading->isVisible()) top = periodHeading->getPositionY();
    if (periodNotice) {
        periodNotice->setPositionY(top - periodNotice->getContentSize().height);
        top = periodNotice->getPositionY();
    }
    if (rewardHeading) {
        rewardHeading->setPositionY(top - rewardHeading->getContentSize().height);
        cursorY = rewardHeading->getPositionY();
    }
    placeRows(kRowStep);
}

// Reads the invitation anew on each call, so changed times or scores in the store are followed.
// Before refreshView has made the score block it does nothing.
void LimitInviteRewardLayer::updatePerSecond(float) {
    if (!scoreBlock) return;
    const ScoreTrack track = trackOf(game::activity::currentInvitation());
    const Phase phase = fillTimes(track, kInviteScoreKeys);
    if (phase == Phase::Running) {
        if (periodHeading) fill(periodHeading, {Fill::key("Label_3", "206106")});
        if (periodNotice) fill(periodNotice, {Fill::key("Label_text", "206107")});
        return;
    }
    // The passage from running to claiming, while the tab is open: the notice takes the heading's place.
    if (phase == Phase::Claim && periodHeading && periodHeading->isVisible()) {
        // Hiding the heading also makes this branch run only once, since its condition asks for a
        // visible heading, and makes placeUnderScore measure from the score block.
        periodHeading->setVisible(false);
        if (periodNotice) {
            fill(periodNotice, {Fill::key("Label_text", "206114")});
            // The new text may wrap to another number of lines, so the notice is measured again
            // before the blocks under it are moved.
            initFormat(periodNotice);
        }
        placeUnderScore();
    }
}

// The recall's tab.

RecallBackRewardLayer* RecallBackRewardLayer::create() { return createScreen<RecallBackRewardLayer>(); }

// Only wraps the text and reports its height; sizing the block is left to addTextBlock. Lines
// break at spaces here, unlike in the invitation's notices.
float RecallBackRewardLayer::initFormat(engine::Widget* block, int32_t align) {
    engine::Text* text = ui_get_child_text(block, "Label_text");
    if (!block || !text) return 0;
    return wrapAtColumn(text, static_cast<engine::TextAlign>(align), false);
}

engine::Widget* RecallBackRewardLayer::addTextBlock(engine::Widget*& slot, const std::string& key, int32_t align,
                                                    float extra, float top) {
    addPoolWidget(container, &poolWidgets_, slot, "new/font_new_2018_1");
    if (!slot) return nullptr;
    fill(slot, {Fill::key("Label_text", key)});
    // The height is cut to whole units after `extra` is added: 37.6 and 8 give 45.
    const auto blockHeight = static_cast<float>(static_cast<int32_t>(initFormat(slot, align) + extra));
    if (engine::Text* text = ui_get_child_text(slot, "Label_text"))
        text->setContentSize({kScoreColumnWidth, blockHeight});
    // Anchored at the top, so the position is the upper edge, unlike that of addBlock's blocks.
    // Whatever follows must subtract the block's height instead of taking its position.
    slot->setAnchorPoint(engine::anchors::kTopLeft);
    slot->setContentSize({kScoreColumnWidth, blockHeight});
    // The block stands in the middle of the column.
    slot->setPosition({(width - kScoreColumnWidth) / 2, top});
    actualHeight += blockHeight;
    return slot;
}

void RecallBackRewardLayer::refreshView() {
    const auto record = ActivityDataManager::getInstance()->getRecallBackData();
    // Without a record nothing is built, not even the scroll area.
    if (!record) return;
    const ScoreTrack track = trackOf(*record);
    const Phase phase = game::activity::phaseOf(track.endTime, track.closeTime, server_timestamp());
    if (phase == Phase::Claim) bottomGap = 0;
    initScrollView();

    addTextBlock(titleText, "207103", static_cast<int32_t>(engine::TextAlign::Center), 0, cursorY);
    const float titleHeight = titleText ? titleText->getContentSize().height : 0;
    addBlock(scoreBlock, "new/invite_11_1", cursorY - titleHeight);
    fillScore(track, static_cast<float>(game::activity::recallPercent(track)), kRecallScoreKeys);
    fillTimes(track, kRecallScoreKeys);
    addHeading(headingA, "207106", scoreBlock ? scoreBlock->getPositionY() : cursorY - titleHeight);

    const float underHeading = headingA ? headingA->getPositionY() : cursorY;
    // `top` follows the lower edge of the last block placed. Outside both periods nothing is
    // added, and the second heading comes directly under the first.
    float top = underHeading;
    const auto left = static_cast<int32_t>(engine::TextAlign::Left);
    if (phase == Phase::Running) {
        phaseText = addTextBlock(runningText, "207107", left, kRunningTextPadding, underHeading);
        if (phaseText) top -= phaseText->getContentSize().height;
        if (addBlock(scoreTable, "new/invite_09_1", top)) {
            // The table's labels come in pairs that count from 1: the first entry fills
            // Label_1_left with its name and Label_1_right with its points.
            size_t index = 1;
            for (const RecallBackData::ScoreCfg& entry : record->scoreCfgs) {
                const std::string name = "Label_" + std::to_string(index++);
                fill(scoreTable, {Fill::key(name + "_left", entry.getName()),
                                  Fill::text(name + "_right", std::to_string(entry.getPoint()))});
            }
            top = scoreTable->getPositionY();
        }
    } else if (phase == Phase::Claim) {
        phaseText = addTextBlock(claimText, "207113", left, 0, underHeading);
        if (phaseText) top -= phaseText->getContentSize().height;
    }
    addHeading(headingB, "207108", top);
    if (headingB) cursorY = headingB->getPositionY();
    const std::vector<int32_t> rewards = record->getRewards();
    // Ends with the shorter of the two lists, so no reward is shown without a threshold.
    for (size_t index = 0; index < rewards.size() && index < track.thresholds.size(); ++index) {
        addRewardRow(rewards[index], rewardRows.size(), track.score);
    }
    placeRows(kRowStep);
    updatePerSecond(0);
    resize();
}

// `threshold` is an index from 0 into the record's scores, and the row shows it counted from 1.
// The record is fetched again here, so its presence and the index are checked again too.
void RecallBackRewardLayer::addRewardRow(int32_t itemId, size_t threshold, int32_t score) {
    const auto record = ActivityDataManager::getInstance()->getRecallBackData();
    if (!record || threshold >= record->getScores().size()) return;
    engine::Widget* row = game::ui::createWidget(container, "event_new_07_1", engine::Vec2{});
    if (!row) return;
    const int32_t needed = record->getScores()[threshold];
    game::ui::setText(row, "Label_1", "207109", "%d", static_cast<int32_t>(threshold + 1));
    // Image_r and Image_w exclude each other: the first shows once the score has reached the
    // threshold, the second until then.
    fill(row, {Fill::key("Label_2", "207111"), Fill::key("Label_3", "207110"), Fill::shown("Image_r", score >= needed),
               Fill::shown("Image_w", score < needed), Fill::image("Image_icon", ItemController::getItemIcon(itemId)),
               Fill::text("Label_sl", std::to_string(needed)), Fill::image("Image_16", "multiplier_icon_1"),
               Fill::image("Image_17", "multiplier_icon")});
    show_item_num_icon(row, ItemController::getItemIconNum(itemId));
    LanguageDownloaderNode::setText(row, "Label_name", ItemController::getItemName(itemId, false), "");
    actualHeight += kRowStep;
    rewardRows.push_back(row);
}

// Renews only the score block's time labels; the phase that fillTimes returns is not used, and the
// blocks and rows stay where refreshView put them.
void RecallBackRewardLayer::updatePerSecond(float) {
    const auto record = ActivityDataManager::getInstance()->getRecallBackData();
    if (!scoreBlock || !record) return;
    fillTimes(trackOf(*record), kRecallScoreKeys);
}
