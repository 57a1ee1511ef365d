// The sections of the challenge view: the score header, the stage and first-place rewards of each kind, and the
// blocks that explain the event (camps, kingdoms, ways to earn points, members, the special bottom sections).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Event/EventCampConfig.h"
#include "Classes/Config/Event/ScoreDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Event/EventStages.h"
#include "Classes/View/Event/NewEventPersonalChallengeLayer.h"
#include "Classes/View/Toolkit/DigitAmount.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Text.h"

/// One row of a member section.
struct ChallengeMember {
    std::string name;
    // Both functions that fill these rows pass over a score of zero or less, so a row on the page
    // has a positive score.
    int64_t score = 0;
    /// The alliance rank, or 0 for a row without its icon.
    int32_t privilege = 0;
};

namespace {

constexpr char kTitleLayout[] = "new/event_change_details_title_2_1";
constexpr char kBottomLayout[] = "new/event_change_details_bottom_1_1";
constexpr char kHeaderLayout[] = "new/event_change_details_header_1_1";
constexpr char kMarkLayout[] = "new/event_change_list_scale_txt_1_1";
constexpr char kJoinAllianceLayout[] = "new/event_new_21_1";
constexpr char kStageRowLayout[] = "new/event_new_07_1";
constexpr char kRankBodyLayout[] = "new/event_new_08_1";
// One layout serves three uses: the introduction to the choice of camp, each camp that can be
// joined, and the player's own camp. Each use hides or fills other parts of it.
constexpr char kCampRowLayout[] = "new/event_new_53_1";
// Kingdom rows and ways to earn points share this layout and differ in the panel shown: Panel_2
// for a kingdom, Panel_3 or Panel_4 for a way.
constexpr char kDetailRowLayout[] = "new/event_change_details_1_1";
constexpr char kMembersLayout[] = "new/event_new_11_1";
constexpr char kTipsLayout[] = "new/event_new_17_1";
constexpr char kHeatLayout[] = "new/kingship_06_1";
constexpr char kCellName[] = "itemEvent";

/// The width over which the stage marks are spread, and where they stand under the bar.
constexpr int64_t kMarkSpan = 615;
constexpr float kMarkY = -14;
// Also the height of the player's own camp row, which is placed with this value and not with
// kCampRowHeight.
constexpr float kCampIntroHeight = 52;
constexpr float kCampRowHeight = 49;
constexpr float kKingdomRowHeight = 45;
constexpr float kHowToTitleHeight = 46;
constexpr float kHowToRowHeight = 50;
constexpr float kSpecialTipsHeight = 200;
// How far a section's button stands under the y of its last row, so that it moves down with the
// number of rows.
constexpr float kButtonUnderRows = 36;
constexpr float kChallengeMemberNameShift = 50;
constexpr float kHeatTextWidth = 580;
constexpr float kHeatTextPadding = 30;
// One step is one percent of the heat bar, and the search for marks runs through all the steps.
constexpr int32_t kHeatSteps = 100;

/// What a challenge kind reads of the event, and how it words it.
struct ChallengeKind {
    // Held by value, unlike the rewards below.
    std::vector<int64_t> targets;
    int64_t score = 0;
    // Points into the event and owns nothing: the event must outlive this struct, which the
    // callers ensure by using it only while they hold the event.
    const EventInfoData::Rewards* stageRewards = nullptr;
    const EventRankRewards* rankRewards = nullptr;
    // The keys have no default, so each case of challengeKind must supply them.
    const char* scoreKey;
    const char* stageTitleKey;
    const char* rankTitleKey;
};

// Gathers a kind's targets, score, rewards and text keys in one place, so that the sections need
// no switch of their own for the data. The braces fill the struct by position: a field added or
// moved there must be added or moved in every case here.
ChallengeKind challengeKind(const EventInfoData& event, EventType kind) {
    switch (kind) {
        case kEventAlliance:
            return {event.getAllianceTargetScores(),
                    event.getAllianceScore(),
                    &event.getAllianceRewardContents(),
                    &event.getAllianceRankRewardContents(),
                    "2000400",
                    "2000401",
                    "2000402"};
        case kEventKingdom:
            return {event.getTargetKingdom(),
                    event.getKingdomScore(),
                    &event.getKingdomRewardContents(),
                    &event.getKingdomRankRewardContents(),
                    "2000509",
                    "2000510",
                    "2000511"};
        case kEventCamp:
            return {event.getTargetCamp(),
                    event.getCampScore(),
                    &event.getCampRewardContents(),
                    &event.getCampRankRewardContents(),
                    "2001007",
                    "2000206",
                    "2000210"};
        // The personal kind is also the fallback, so a value without a case of its own reads the
        // player's own score and rewards.
        case kEventPersonal:
        default:
            return {event.getTargetSolo(),
                    event.getMyScore(),
                    &event.getRewardContents(),
                    &event.getRankRewardContents(),
                    "2000202",
                    "2000206",
                    "2000210"};
    }
}

std::string scoreText(int64_t score) { return toThousandSeparatorString(static_cast<long long>(score)); }

// The kingdom's own name if its record is loaded and has one, passed through tr; otherwise a
// general text built with its id. The row is therefore never without a name for want of a record.
std::string kingdomName(int32_t serverId) {
    const auto server = WorldDataManager::getInstance()->getWorldServerData(serverId);
    if (server && !server->getServerName().empty()) return tr(server->getServerName());
    return game::ui::getText("901500", "%d", serverId);
}

}  // namespace

std::string getRewardNumIconFileName(const char& digit) {
    // The name takes 16 characters, one digit and 4 more, 22 bytes with the terminator; for '7' it
    // is multiplier_icon_7.png.
    char name[32];
    std::snprintf(name, sizeof name, "multiplier_icon_%c.png", digit);
    return name;
}

// Closes a section with the bottom strip, whose height comes from its layout and not from a
// constant. A camp widget goes to the group of the player's own camp; the strip of the camp choice
// belongs to the other group and is therefore built in updateCampInfo.
void NewEventPersonalChallengeLayer::addBottom(bool campWidget) {
    engine::Widget* bottom = loadPiece(kBottomLayout);
    if (!bottom) return;
    placeBelow(bottom, bottom->getContentSize().height);
    if (campWidget) joinCampGroup(bottom, true);
}

// Scores and rewards.

void NewEventPersonalChallengeLayer::updateScores(const std::shared_ptr<EventInfoData>& event, EventType kind,
                                                  engine::Widget*& headerSlot) {
    // Until a camp is chosen, the page offers only the choice. The state is set by updateCampInfo,
    // so that must run before the sections that it is to hold back.
    if (blocked()) return;
    // A player without an alliance has no alliance score to show, so an invitation to join one
    // takes the header's place. It has a slot of its own and leaves headerSlot empty; a header
    // that already stands is left alone.
    if (kind == kEventAlliance && !AllianceDataManager::getInstance()->hasAlliance()) {
        if (headerSlot) return;
        if (!placeSection(joinAlliance_, kJoinAllianceLayout, kJoinAllianceHeight)) return;
        fill(joinAlliance_, {Fill::key("Label_top", "2000506"), Fill::key("Label_text", "2000507")});
        ImageDownloaderNode::downloadImage(joinAlliance_, "Image_iconbg", event->getIconBig(), "events_solo_icon");
        return;
    }
    const ChallengeKind scores = challengeKind(*event, kind);
    const float percent = game::event::stagePercent(scores.targets, scores.score);
    if (!placeSection(headerSlot, kHeaderLayout, kHeaderHeight)) return;
    engine::Widget* header = headerSlot;
    fill(header,
         {Fill::key("Label_title", event->getName()),
          Fill::text("Label_points", tr(scores.scoreKey, scoreText(scores.score))), Fill::hidden("Image_scale_first_1"),
          Fill::hidden("Image_scale_first_2"), Fill::hidden("Image_red"), Fill::percent("ProgressBar_1", percent)});
    ImageDownloaderNode::downloadImage(header, "Image_pic", event->getIconBig(), "img_event_list_pic_1");
    // The last target is written at the end of the bar, which is why the loop below sets no mark
    // for it.
    if (!scores.targets.empty())
        fill(header, {Fill::text("Label_scale_last", game::event::targetText(scores.targets.back()))});
    if (kind == kEventCamp) joinCampGroup(header, true);
    engine::Widget* marks = ui_get_child_widget(header, "Panel_2");
    if (!VERIFY(marks)) return;
    const auto count = static_cast<int64_t>(scores.targets.size());
    // Whole-number division; the test for zero keeps an event without targets from dividing by
    // zero. With 4 targets the step is 615 / 4 = 153, and the marks stand at 153, 306 and 459.
    const int64_t step = count > 0 ? kMarkSpan / count : 0;
    // The bound is written as index + 1 < count, so one target or none gives no marks.
    for (int64_t index = 0; index + 1 < count; ++index) {
        engine::Widget* mark = nullptr;
        createWidget(mark, kMarkLayout);
        if (!mark) continue;
        mark->setAnchorPoint(engine::anchors::kMiddle);
        marks->addChild(mark);
        // Marks are evenly spaced whatever the targets are worth: the place tells the stage's
        // number, not its score.
        mark->setPosition({static_cast<float>(step * (index + 1)), kMarkY});
        const int64_t target = scores.targets[static_cast<size_t>(index)];
        // Reaching a target exactly counts as passing it, here as in the stage rows.
        fill(mark, {Fill::shown("Image_red", scores.score >= target),
                    Fill::text("Label_txt", game::event::targetText(target))});
    }
}

std::vector<engine::Widget*> NewEventPersonalChallengeLayer::addRewardCells(engine::Widget* row,
                                                                            const RewardContent& reward, float first) {
    // Holds cells in the order of the entries, without gaps: the callers pair cell and entry by
    // index.
    std::vector<engine::Widget*> cells;
    engine::Widget* cellTemplate = ui_get_child_widget(row, "Panel_10");
    if (!VERIFY(cellTemplate)) return cells;
    // The template only serves to be copied; each copy is made visible again below.
    cellTemplate->setVisible(false);
    float y = first;
    for (const RewardContent::RewardInfo& entry : reward.getRewardInfos()) {
        engine::Widget* cell = copyItem(cellTemplate);
        // Stops instead of going on to the next entry: a gap would shift the later cells against
        // their entries and show the wrong rewards.
        if (!cell) break;
        cell->setName(kCellName);
        // The entry's id travels with the cell, so that the reward can be told from the widget
        // alone.
        cell->setDataIndex(entry.id);
        cell->setVisible(true);
        // Cells go downward in steps of 50: with first at 60 they stand at 60, 10 and -40.
        cell->setPositionY(y);
        y -= kCellStep;
        // Cells of all sections gather in this one list besides being returned, since
        // getRewardCells hands them out for the whole page.
        rewardCells_.push_back(cell);
        cells.push_back(cell);
    }
    return cells;
}

// Builds the title and one row a stage. Rows differ in height with their number of rewards, so the
// cursor is moved by hand here and not by placeBelow. Each cell then tells whether its stage's
// target is reached.
void NewEventPersonalChallengeLayer::updateStageReward(const std::shared_ptr<EventInfoData>& event, EventType kind,
                                                       engine::Widget*& titleSlot) {
    if (blocked()) return;
    const ChallengeKind scores = challengeKind(*event, kind);
    // In an event of versus type 2 the stage rewards of every kind belong to the own-camp group,
    // not only those of the camp kind.
    const bool campWidget = kind == kEventCamp || event->getTypeVs() == 2;
    if (!placeSection(titleSlot, kTitleLayout, kTitleHeight)) return;
    if (campWidget) joinCampGroup(titleSlot, true);
    const char* titleKey = kind == kEventAlliance ? "2000401" : kind == kEventKingdom ? "2000510" : "2000206";
    fill(titleSlot, {Fill::key("Label_title", titleKey)});
    std::vector<engine::Widget*>& rows = kinds_[static_cast<size_t>(kind)].stageRows;
    const EventInfoData::Rewards& rewards = *scores.stageRewards;
    for (size_t stage = 0; stage < rewards.size(); ++stage) {
        engine::Widget* row = loadPiece(kStageRowLayout);
        if (!row) continue;
        rows.push_back(row);
        if (campWidget) joinCampGroup(row, true);
        fill(row, {Fill::text("Label_1", game::ui::getText("2000207", "%zu", stage + 1)),
                   Fill::key("Label_3", "2000208"), Fill::key("Label_2", "2000209")});
        // The row is placed by its base height; further cells hang below it, and the cursor then
        // drops by the full height.
        row->setPosition({0, cursor_ - kStageRowHeight});
        row->setVisible(true);
        const std::shared_ptr<RewardContent>& reward = rewards[stage];
        // A stage without a reward still takes its row's room, so that the next row does not lie over it.
        const size_t entries = reward ? reward->getRewardInfos().size() : 0;
        // The base height has room for one entry, and each further one adds a step: 3 entries give
        // 105 + 2 * 50 = 205, and the cursor drops 215 with the gap. The test before the
        // subtraction matters because entries is unsigned and 0 - 1 would wrap to a huge number.
        const float rowHeight = kStageRowHeight + static_cast<float>(entries > 1 ? entries - 1 : 0) * kCellStep;
        if (engine::Widget* back = ui_get_child_widget(row, "Image_2"))
            back->setContentSize({back->getContentSize().width, rowHeight});
        // cursor_ and actualHeight must move by the same amount, as the one places the next
        // section and the other counts the room used.
        cursor_ -= rowHeight + kStageRowGap;
        actualHeight += rowHeight + kStageRowGap;
        if (!reward) continue;
        engine::Widget* cellTemplate = ui_get_child_widget(row, "Panel_10");
        if (!VERIFY(cellTemplate)) continue;
        const std::vector<engine::Widget*> cells = addRewardCells(row, *reward, cellTemplate->getPositionY());
        const std::vector<RewardContent::RewardInfo> infos = reward->getRewardInfos();
        // A stage beyond the targets has no target to show or reach.
        const bool hasTarget = stage < scores.targets.size();
        const int64_t target = hasTarget ? scores.targets[stage] : 0;
        // Bounded by both lists, because there are fewer cells than entries when a copy failed.
        for (size_t index = 0; index < cells.size() && index < infos.size(); ++index) {
            engine::Widget* cell = cells[index];
            const RewardContent::RewardInfo& entry = infos[index];
            // A negative colour is raised to 0 before the background is looked up.
            fill(cell, {Fill::image("Image_lv", ResourceController::getQualityBackground(std::max(0, entry.color)))});
            float rowWidth = 0;
            // Draws the amount as digit pictures. It returns the shift for the parts beside the
            // digits and reports the width of the digits through rowWidth, which setItemInfo
            // needs, so it must run first.
            const float extra = game::ui::drawDigitAmount(cell, "Image_16", entry.count, &rowWidth);
            setItemInfo(entry, cell, rowWidth);
            for (const char* name : {"Image_icon", "Image_item_font", "Label_name"}) {
                engine::Widget* part = ui_get_child_widget(cell, name);
                // The shift is added to the present position, so it must be applied just once to a
                // cell.
                if (VERIFY(part)) part->setPositionX(part->getPositionX() + extra);
            }
            // The target is written in the cell only when the event has three or more of them.
            if (hasTarget && scores.targets.size() >= 3)
                fill(cell, {Fill::text("Label_sl", game::event::targetText(target))});
            // At most one of the two pictures shows: Image_r from the target on, Image_w below it,
            // and neither for a stage without a target.
            fill(cell, {Fill::shown("Image_r", hasTarget && scores.score >= target),
                        Fill::shown("Image_w", hasTarget && scores.score < target)});
        }
    }
}

// Shows what the first place wins. Everything that could leave the section empty is tested before
// the title is placed, so that no title stands without a body.
void NewEventPersonalChallengeLayer::updateRankReward(const std::shared_ptr<EventInfoData>& event, EventType kind,
                                                      engine::Widget*& titleSlot, engine::Widget*& bodySlot) {
    if (blocked()) return;
    const ChallengeKind scores = challengeKind(*event, kind);
    // Looks for the first range that takes in rank 1: 1 to 1 and 1 to 3 match, 2 to 5 does not.
    // Null ranges are passed over.
    const auto first = std::ranges::find_if(
        *scores.rankRewards, [](const auto& range) { return range && range->min <= 1 && range->max > 0; });
    if (first == scores.rankRewards->end() || !(*first)->rewardContent) return;
    const RewardContent& reward = *(*first)->rewardContent;
    const std::vector<RewardContent::RewardInfo> infos = reward.getRewardInfos();
    // Also guards the height below, where size() - 1 would wrap on an empty list.
    if (infos.empty()) return;
    const bool campWidget = kind == kEventCamp;
    if (!placeSection(titleSlot, kTitleLayout, kTitleHeight)) return;
    if (campWidget) joinCampGroup(titleSlot, true);
    const char* titleKey = kind == kEventAlliance ? "2000402" : kind == kEventKingdom ? "2000511" : "2000210";
    fill(titleSlot, {Fill::key("Label_title", titleKey)});
    // The body's height depends on the number of rewards, so it is loaded and placed by hand. It
    // must then be entered in built_ by hand too, or the next build would not take it off the
    // content.
    if (!bodySlot) {
        addWidget(container, bodySlot, kRankBodyLayout);
        if (!bodySlot) return;
        built_.push_back(bodySlot);
    }
    engine::Widget* body = bodySlot;
    body->setPosition({0, cursor_ - kRankBodyHeight});
    if (campWidget) joinCampGroup(body, true);
    fill(body, {Fill::text("Label_1", game::ui::getText("2000211", "%d", 1))});
    // The base height holds one reward: 3 rewards give 180 + 2 * 50 = 280.
    const float bodyHeight = kRankBodyHeight + static_cast<float>(infos.size() - 1) * kCellStep;
    if (engine::Widget* back = ui_get_child_widget(body, "Image_bg"))
        back->setContentSize({back->getContentSize().width, bodyHeight});
    cursor_ -= bodyHeight;
    actualHeight += bodyHeight;
    engine::Widget* cellTemplate = ui_get_child_widget(body, "Panel_10");
    if (!VERIFY(cellTemplate)) return;
    const float top = cellTemplate->getPositionY();
    const std::vector<engine::Widget*> cells = addRewardCells(body, reward, top);
    // The cells were made from the same reward in the same order, so a cell's index is valid in
    // infos too.
    for (size_t index = 0; index < cells.size(); ++index) {
        setItemInfo(infos[index], cells[index], -1);
        fill(cells[index], {Fill::text("Label_sl", toThousandSeparatorString(infos[index].count))});
    }
    // The y of the last cell: with 3 cells it is top - 100, which puts the button at top - 136.
    // Without cells the button is placed as if there were one.
    const float last = top - kCellStep * static_cast<float>(cells.empty() ? 0 : cells.size() - 1);
    fill(body, {Fill::key("Button_down", "B100067")});
    if (engine::Widget* button = ui_get_child_widget(body, "Button_down"))
        button->setPositionY(last - kButtonUnderRows);
}

// The blocks that explain the event.

void NewEventPersonalChallengeLayer::fillCampRow(engine::Widget* row, int32_t campId) {
    // An id without a config leaves the row's icon and name as the layout has them.
    const auto camp = EventCampConfig::getEventCampConfig(campId);
    if (!camp) return;
    ImageDownloaderNode::downloadImage(row, "Image_icon", camp->getIcon(), "icon_material_0000");
    LanguageDownloaderNode::setText(row, "Label_name", camp->getName(), camp->getName());
}

// Settles the page's camp state and builds the block that goes with it: the list of camps to join,
// or the player's own camp with the button to leave it. The other sections read that state through
// blocked().
void NewEventPersonalChallengeLayer::updateCampInfo(const std::shared_ptr<EventInfoData>& event) {
    // Runs once a build: it needs the state back at -1 and the title slot empty, and leaves the
    // state at 1 or 2.
    if (campBlockState_ != -1 || campTitle_) return;
    if (!placeSection(campTitle_, kTitleLayout, kTitleHeight)) return;
    fill(campTitle_, {Fill::shown("Button_tips")});
    // Camp ids start at 1, so a smaller value means that no camp is chosen.
    if (campId_ < 1) {
        campBlockState_ = 1;
        fill(campTitle_, {Fill::key("Label_title", "2001000")});
        joinCampGroup(campTitle_, false);
        if (engine::Widget* intro = loadPiece(kCampRowLayout)) {
            placeBelow(intro, kCampIntroHeight);
            // The introduction borrows the camp row's layout: the panel is hidden and only the
            // text label is used.
            fill(intro, {Fill::hidden("Panel_1"), Fill::lines("Label_10", "2001001")});
            joinCampGroup(intro, false);
        }
        // The event's list alone does not decide: a camp is offered only if it is also released
        // and has a config. The order is the event's.
        const std::vector<int32_t> released = ConfigManager::getInstance()->getGroupVsReleaseIds();
        for (const int32_t campId : event->getGroupVs()) {
            if (std::ranges::find(released, campId) == released.end()) continue;
            const auto camp = EventCampConfig::getEventCampConfig(campId);
            if (!camp) continue;
            engine::Widget* row = loadPiece(kCampRowLayout);
            if (!row) continue;
            // The button is dimmed while an earlier join or leave waits for its answer, since only
            // one change may run at a time.
            fill(row, {Fill::key("Button_8", "B100155"), Fill::bright("Button_8", !isChangingCamp())});
            fillCampRow(row, campId);
            placeBelow(row, kCampRowHeight);
            joinCampGroup(row, false);
            // The tag keeps the camp's id on the row, so that the row alone tells which camp it
            // offers.
            row->setTag(campId);
            row->setName(camp->getName());
            campRows_.push_back(row);
        }
        // Not addBottom, which can put its strip only in the own-camp group; this one has to go
        // with the camp choice.
        engine::Widget* bottom = loadPiece(kBottomLayout);
        if (bottom) {
            placeBelow(bottom, bottom->getContentSize().height);
            joinCampGroup(bottom, false);
        }
        // The state stays 1 here, and the sections that test blocked() then build nothing.
        return;
    }
    campBlockState_ = 2;
    fill(campTitle_, {Fill::key("Label_title", "2001005")});
    joinCampGroup(campTitle_, true);
    if (engine::Widget* row = loadPiece(kCampRowLayout)) {
        // Button_8 joins a camp in the rows of the choice; the own camp's row hides it and uses
        // Button_9 instead, dimmed during a change in the same way.
        fill(row,
             {Fill::hidden("Button_8"), Fill::key("Button_9", "B100360"), Fill::bright("Button_9", !isChangingCamp())});
        placeBelow(row, kCampIntroHeight);
        fillCampRow(row, campId_);
        ownCampRows_.push_back(row);
        joinCampGroup(row, true);
    }
    addBottom(true);
}

// Lists the event's kingdoms with the name of each one's king. In versus type 2 the section gets
// another title, a tips button and a place in the own-camp group.
void NewEventPersonalChallengeLayer::updateKingdomDesc(const std::shared_ptr<EventInfoData>& event) {
    if (blocked() || kingdomTitle_ || !event) return;
    if (!placeSection(kingdomTitle_, kTitleLayout, kTitleHeight)) return;
    const bool campWidget = event->getTypeVs() == 2;
    fill(kingdomTitle_,
         {Fill::shown("Button_tips", campWidget), Fill::key("Label_title", campWidget ? "2001006" : "2000502")});
    if (campWidget) joinCampGroup(kingdomTitle_, true);
    int32_t shown = 0;
    for (const int32_t kingdomId : event->getKingdoms()) {
        const auto server = WorldDataManager::getInstance()->getWorldServerData(kingdomId);
        if (!server) {
            // Remembered so that the page can be built again once the kingdoms' list has come;
            // without the flag the kingdom would stay missing.
            kingdomsUnknown_ = true;
            continue;
        }
        engine::Widget* row = loadPiece(kDetailRowLayout);
        if (!row) continue;
        placeBelow(row, kKingdomRowHeight);
        // Counts placed rows and not list positions, so the stripes alternate without a break: if
        // the second of three kingdoms is unknown, the third becomes row 2 and gets the stripe.
        ++shown;
        // A kingdom without a king's nickname gets a fixed text; otherwise the nickname is joined
        // with the alliance's short name.
        const std::string king =
            server->getKingUserNickname().empty()
                ? game::ui::getText("2000508")
                : tr("2000503", taggedName(server->getKingAllianceShortName(), server->getKingUserNickname()));
        fill(row, {Fill::shown("Panel_2"), Fill::hidden("Panel_3"), Fill::shown("Image_di2", shown % 2 == 0),
                   Fill::text("Label_kd", kingdomName(kingdomId)), Fill::text("Label_name", king)});
        if (campWidget) joinCampGroup(row, true);
    }
    addBottom(campWidget);
}

// Clones one row from a template for each way that gives points, and keeps each row together with
// its description in howToRows_ for later use.
void NewEventPersonalChallengeLayer::updateHowTo(const std::shared_ptr<EventInfoData>& event) {
    if (blocked() || howToTitle_) return;
    howToTitle_ = loadPiece(kTitleLayout);
    howToTemplate_ = loadPiece(kDetailRowLayout);
    if (!howToTitle_ || !howToTemplate_) return;
    fill(howToTemplate_, {Fill::hidden("Panel_2"), Fill::shown("Panel_3")});
    if (event->getTypeVs() == 1) placeBelow(nullptr, 5);
    placeBelow(howToTitle_, kHowToTitleHeight);
    // The template is positioned without lowering the cursor, so the first cloned row takes the
    // very same place.
    howToTemplate_->setPosition({0, cursor_ - kHowToRowHeight});
    const bool campWidget = event->getTypeVs() == 2;
    if (campWidget) {
        joinCampGroup(howToTitle_, true);
        joinCampGroup(howToTemplate_, true);
    }
    fill(howToTitle_, {Fill::key("Label_title", "2000203")});
    const auto& descs = event->getScoreDescs();
    // With ways to list, the template hides its panels and serves only for cloning. Without them
    // it stays on the page with Panel_3 showing.
    if (!descs.empty()) fill(howToTemplate_, {Fill::hidden("Panel_2"), Fill::hidden("Panel_3")});
    for (size_t index = 0; index < descs.size(); ++index) {
        const std::shared_ptr<ScoreDesc>& desc = descs[index];
        // A way that gives no points gets no row and takes no room.
        if (!desc || desc->getPoint() == 0) continue;
        engine::Widget* row = widget_clone(howToTemplate_);
        if (!row) continue;
        container->addChild(row);
        // Clones do not come from loadPiece, so they must be added to the content and to built_
        // here, or they would outlive this build.
        built_.push_back(row);
        // A view type other than 0 means a row with something to tap, which uses Panel_4 with its
        // button in place of the plain Panel_3.
        const bool acts = desc->getViewType() != 0;
        const char* panelName = acts ? "Panel_4" : "Panel_3";
        // All three panels are set, because the clone inherits the template's state, in which they
        // are hidden.
        fill(row, {Fill::hidden("Panel_2"), Fill::shown("Panel_3", !acts), Fill::shown("Panel_4", acts)});
        engine::Widget* panel = ui_get_child_widget(row, panelName);
        placeBelow(row, kHowToRowHeight);
        if (!VERIFY(panel)) continue;
        fill(panel, {Fill::shown("Image_di", index % 2 == 1), Fill::lines("Label_details", desc->getName()),
                     Fill::text("Label_number", tr("2000205", scoreText(desc->getPoint())))});
        // The progress line needs both an event count above 0 and a panel that has the label; it
        // shows the times first, then that count.
        if (desc->getEventNum() > 0 && ui_get_child_widget(panel, "Label_1")) {
            fill(panel, {Fill::text("Label_1", tr("2000204", toThousandSeparatorString(desc->getTimes()),
                                                  toThousandSeparatorString(desc->getEventNum())))});
        }
        if (desc->getViewType() == 2) fill(row, {Fill::key("Button_22", "B100226")});
        // The two known view types each get their own caption; another type keeps the layout's.
        if (desc->getViewType() == kHowToGoTo) fill(row, {Fill::key("Button_22", "B100071")});
        if (campWidget) joinCampGroup(row, true);
        howToRows_.push_back({row, desc});
    }
    addBottom(campWidget);
}

// Shared by the alliance, kingdom and camp lists. The rows come in final order and number from the
// caller; nothing is sorted or cut here.
void NewEventPersonalChallengeLayer::addMemberSection(engine::Widget*& titleSlot, engine::Widget*& bodySlot,
                                                      const char* titleKey, const std::vector<ChallengeMember>& rows,
                                                      bool campWidget) {
    // No members, no section. The test also keeps size() - 1 below from wrapping.
    if (rows.empty()) return;
    if (!placeSection(titleSlot, kTitleLayout, kTitleHeight)) return;
    fill(titleSlot, {Fill::key("Label_title", titleKey)});
    if (!placeSection(bodySlot, kMembersLayout, kMembersBodyHeight)) return;
    engine::Widget* body = bodySlot;
    if (campWidget) {
        joinCampGroup(titleSlot, true);
        joinCampGroup(body, true);
    }
    fill(body, {Fill::key("Button_down", "B100068")});
    // The body's own height covers one member, and each further one adds a step: 10 members add
    // 450, and the background becomes 580 high.
    const float extra = static_cast<float>(rows.size() - 1) * kCellStep;
    cursor_ -= extra;
    actualHeight += extra;
    if (engine::Widget* back = ui_get_child_widget(body, "Image_bg"))
        back->setContentSize({back->getContentSize().width, extra + kMembersBodyHeight});
    engine::Widget* cellTemplate = ui_get_child_widget(body, "Panel_10");
    if (!VERIFY(cellTemplate)) return;
    cellTemplate->setVisible(false);
    // Starts one step above the template because the loop lowers y before it places a row. The
    // first row so lands on the template's place, and after the loop y is that of the last row,
    // where the button is measured from.
    float y = cellTemplate->getPositionY() + kCellStep;
    // Read once from the template, so that the shift for rows without an icon starts from a fixed
    // place and not from where a copy's label happens to stand.
    const float nameX =
        ui_get_child_widget(cellTemplate, "Label_3") ? ui_get_child_widget(cellTemplate, "Label_3")->getPositionX() : 0;
    for (const ChallengeMember& member : rows) {
        engine::Widget* row = copyItem(cellTemplate);
        // Comes before y is lowered, so a failed copy leaves y at the last row that was really
        // placed.
        if (!row) break;
        y -= kCellStep;
        row->setPositionY(y);
        row->setVisible(true);
        fill(row, {Fill::text("Label_3", member.name), Fill::text("Label_4", scoreText(member.score))});
        if (member.privilege > 0) {
            fill(row, {Fill::shown("Image_icon")});
            game::ui::setAlliancePrivilegeImage(row, "Image_icon", member.privilege);
        } else {
            fill(row, {Fill::hidden("Image_icon")});
            if (engine::Widget* name = ui_get_child_widget(row, "Label_3"))
                name->setPositionX(nameX - kChallengeMemberNameShift);
        }
    }
    if (engine::Widget* button = ui_get_child_widget(body, "Button_down")) button->setPositionY(y - kButtonUnderRows);
}

// Collects the members of an alliance or a kingdom into common rows. Other kinds collect none, and
// addMemberSection then builds nothing.
void NewEventPersonalChallengeLayer::updateMembers(const std::shared_ptr<EventInfoData>& event, EventType kind,
                                                   engine::Widget*& titleSlot, engine::Widget*& bodySlot) {
    if (blocked() || event->getShowContribution() == 0 || titleSlot || bodySlot) return;
    std::vector<ChallengeMember> rows;
    // Generic, because the two lists hold different member types. Members are taken in the event's
    // order; those without a positive score are passed over and do not count towards the limit of
    // 10.
    const auto take = [&rows](const auto& members, bool ranked) {
        for (const auto& member : members) {
            if (rows.size() >= static_cast<size_t>(kMostMembers)) break;
            if (member.getScore() <= 0) continue;
            int32_t privilege = 0;
            // The test is made at compile time: a member type without getPrivilege still compiles
            // and gets 0, which means no icon.
            if constexpr (requires { member.getPrivilege(); }) privilege = ranked ? member.getPrivilege() : 0;
            rows.push_back({member.getNickname(), member.getScore(), privilege});
        }
    };
    if (kind == kEventAlliance) take(event->allianceMemberScores, true);
    if (kind == kEventKingdom) take(event->kingdomMemberScores, false);
    // A rank outside the table's still shows an icon: the lowest rank's.
    for (ChallengeMember& row : rows) {
        // Has to happen before the rows are handed over, since addMemberSection takes 0 as a row
        // without an icon.
        if (kind == kEventAlliance && row.privilege <= 0) row.privilege = 1;
    }
    addMemberSection(titleSlot, bodySlot, kind == kEventAlliance ? "2000403" : "2000512", rows, false);
}

void NewEventPersonalChallengeLayer::updateCampMembers(const std::shared_ptr<EventInfoData>& event) {
    // Takes its slots straight from the camp kind, where the other member sections get theirs as
    // arguments.
    KindSlots& camp = kinds_[kEventCamp];
    if (blocked() || camp.membersTitle || camp.membersBody) return;
    std::vector<ChallengeMember> rows;
    for (const EventCampMemberScore& member : event->campMemberScores) {
        if (rows.size() >= static_cast<size_t>(kMostMembers)) break;
        if (member.getScore() <= 0) continue;
        // Camp members can come from different kingdoms, so the line is made from the server and
        // the alliance as well as the nickname. The rank 0 leaves the icon out.
        rows.push_back({game::event::memberLine(member.getServerName(), member.getServerId(),
                                                member.getAllianceShortName(), member.getNickname()),
                        member.getScore(), 0});
    }
    addMemberSection(camp.membersTitle, camp.membersBody, "2001002", rows, true);
    // Kept apart from the section so that this button can be told from those of the other member
    // lists.
    if (camp.membersBody) campMembersButton_ = ui_get_child_widget(camp.membersBody, "Button_down");
}

void NewEventPersonalChallengeLayer::updateSpecialBottomTips(const std::shared_ptr<EventInfoData>& event) {
    if (blocked()) return;
    if (!placeSection(specialTips_, kTipsLayout, kSpecialTipsHeight)) return;
    // Half of the kingdoms, rounded down: 5 kingdoms give 2.
    const auto half = static_cast<int32_t>(event->getKingdoms().size() / 2);
    fill(specialTips_, {Fill::key("Label_down2", "2000504")});
    game::ui::setMultiLineText(specialTips_, "Label_down1", game::ui::getText("2000505", "%d", half), {.raw = true});
}

// Shows the kingdom's heat as a bar with a mark at each percent that has a reward. The section is
// as high as its layout, so it is loaded and entered in built_ by hand instead of through
// placeSection.
void NewEventPersonalChallengeLayer::updateSpecialBottomReward(const std::shared_ptr<EventInfoData>& event) {
    if (blocked()) return;
    if (!specialReward_) {
        addWidget(container, specialReward_, kHeatLayout);
        if (!specialReward_) return;
        built_.push_back(specialReward_);
    }
    placeBelow(specialReward_, specialReward_->getContentSize().height);
    engine::Widget* heading = ui_get_child_widget(specialReward_, "Panel_01");
    engine::Widget* textPanel = ui_get_child_widget(specialReward_, "Panel_02");
    engine::Widget* barPanel = ui_get_child_widget(specialReward_, "Panel_03");
    engine::Widget* markTemplate = ui_get_child_widget(specialReward_, "Panel_04");
    // The four panels depend on one another for size and place, so nothing is filled in if one is
    // absent.
    if (!VERIFY(heading && textPanel && barPanel && markTemplate)) return;
    markTemplate->setVisible(false);
    fill(heading, {Fill::key("Label_down2", "2001100")});
    if (auto* text = ui_get_child_text(textPanel, "Label_down1")) {
        text->setAutoSize(false);
        // The width has to be set before the text, because the height of the wrapped text is read
        // below to size the background.
        text->setTextAreaSize({kHeatTextWidth, 0});
        game::ui::setMultiLineText(
            text, game::ui::getText("2001101", "%d|%d", event->getTopServers(), event->getTopServersPoints()),
            {.raw = true});
        if (engine::Widget* back = ui_get_child_widget(heading, "Image_bg")) {
            // The background lies in the heading's panel but has to reach behind the text and the
            // bar, so its height is the sum of both and a padding of 30.
            back->setContentSize({back->getContentSize().width, text->getContentSize().height + kHeatTextPadding +
                                                                    barPanel->getContentSize().height});
        }
    }
    const int32_t heat = event->getKingdomHot();
    // The heat serves directly as the bar's percentage. Image_r starts hidden and appears only if
    // the list holds a step of 100.
    fill(barPanel, {Fill::text("Label_17", game::ui::getText("2001102", "%d", heat)),
                    Fill::percent("ProgressBar_20", static_cast<float>(heat)), Fill::text("Label_l1", "0"),
                    Fill::text("Label_l2", "0%"), Fill::hidden("Image_r")});
    engine::Widget* leftEnd = ui_get_child_widget(barPanel, "Image_l");
    engine::Widget* rightEnd = ui_get_child_widget(barPanel, "Image_r");
    if (!VERIFY(leftEnd && rightEnd)) return;
    const float left = leftEnd->getPositionX();
    const float right = rightEnd->getPositionX();
    const std::vector<int32_t>& percents = event->getKingdomHotPercent();
    const std::vector<int32_t>& rewards = event->getKingdomHotReward();
    // Walks the percents from 1 to 100 and looks each up in the list, so the marks come in rising
    // order whatever the list's order. A value outside that range gets no mark, and a repeated one
    // gets a single mark with the reward of its first entry.
    for (int32_t step = 1; step <= kHeatSteps; ++step) {
        const auto found = std::ranges::find(percents, step);
        if (found == percents.end()) continue;
        const auto index = static_cast<size_t>(found - percents.begin());
        if (step == kHeatSteps)
            fill(barPanel, {Fill::text("Label_r1", "100"), Fill::text("Label_r2", "100%"), Fill::shown("Image_r")});
        engine::Widget* mark = widget_clone(markTemplate);
        if (!mark) continue;
        mark->setAnchorPoint(engine::anchors::kMiddleBottom);
        // The marks hang inside the section's own widget and leave the page with it, so they need
        // no entry in built_.
        markTemplate->getParent()->addChild(mark);
        mark->setVisible(true);
        // Spreads the steps evenly between the two end pictures: with ends at 40 and 540 a step is
        // 5 wide, and the mark for 20 percent stands at 140.
        mark->setPositionX(left + (right - left) / kHeatSteps * static_cast<float>(step));
        // A step without its reward in the list shows none.
        fill(mark, {Fill::text("Label_m2", std::to_string(step) + "%"),
                    Fill::text("Label_m1", index < rewards.size() ? std::to_string(rewards[index]) : "")});
    }
}
