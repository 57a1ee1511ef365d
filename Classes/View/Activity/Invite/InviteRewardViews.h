#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Widget;
}  // namespace engine

namespace game::activity {

/// Where a timed activity stands: running until its end, then claiming until its close (both strict), else neither.
enum class Phase { Running, Claim, Neither };
Phase phaseOf(int64_t endTime, int64_t closeTime, int64_t now);

/// What a reward track shows: the score against its thresholds, and the activity's times.
struct ScoreTrack {
    int32_t score = 0;
    std::vector<int32_t> thresholds;
    int64_t endTime = 0;
    int64_t closeTime = 0;
};

/// The invitation's bar: the score as a share of the last threshold; 0 without thresholds.
float invitationPercent(const ScoreTrack& track);
/// The recall's bar: an equal share for each step between thresholds, the last one full; full without thresholds.
int32_t recallPercent(const ScoreTrack& track);

}  // namespace game::activity

/// What the reward tabs of the invitation and the recall share: a scrolling column of blocks under the top bar and the
/// panel's tab row, whose score block shows the score against the thresholds and the countdown of the activity's
/// phase, and the rows of the rewards that the thresholds unlock. It only shows; nothing in it is tapped.
class InviteScoreView : public ScrollLayer {
public:
    /// The room that the panel's code strip takes while the codes can be used.
    static constexpr int32_t kCodeStripGap = 98;

    bool init();
    bool onClick(engine::Touch* touch) override;
    void update(float delta) override;
    /// The countdown of the activity's phase, every second from the view's start.
    virtual void updatePerSecond(float delta) = 0;
    void initScrollView();

    int32_t getBottomGap() const { return bottomGap; }
    engine::Widget* getScoreBlock() const { return scoreBlock; }
    const std::vector<engine::Widget*>& getRewardRows() const { return rewardRows; }

    /// The texts of the score block that differ between the activities.
    struct ScoreKeys {
        const char* score;
        const char* running;
        const char* claim;
    };

protected:
    /// Adds a layout to the content under the block above it, and counts its height; null if it cannot be read.
    engine::Widget* addBlock(engine::Widget*& slot, const std::string& layout, float top);
    /// A heading "new/invite_02_1" showing the key.
    engine::Widget* addHeading(engine::Widget*& slot, const std::string& key, float top);
    void fillScore(const game::activity::ScoreTrack& track, float percent, const ScoreKeys& keys) const;
    /// The score block's phase and countdown; the phase that the block shows.
    game::activity::Phase fillTimes(const game::activity::ScoreTrack& track, const ScoreKeys& keys) const;
    /// The reward rows, each `step` below the one before whatever its own height, from the cursor down.
    void placeRows(float step);

    int32_t bottomGap = kCodeStripGap;
    float cursorY = 0;
    engine::Widget* scoreBlock = nullptr;
    std::vector<engine::Widget*> rewardRows;
};

/// The rewards tab of the invitation: how many players the player has brought in against the thresholds, the
/// activity's countdown, and the equipment that each threshold gives.
class LimitInviteRewardLayer : public InviteScoreView {
public:
    /// Every reward row takes this much of the column, whatever its own height.
    static constexpr float kRowStep = 180;

    static LimitInviteRewardLayer* create();

    void refreshView();
    void updatePerSecond(float delta) override;
    /// Wraps a notice's text at the column's width and sizes the notice to it.
    static void initFormat(engine::Widget* notice);

    engine::Widget* getPeriodHeading() const { return periodHeading; }
    engine::Widget* getPeriodNotice() const { return periodNotice; }
    engine::Widget* getRewardHeading() const { return rewardHeading; }

private:
    /// A row that the item's table row does not have is not kept.
    void addRewardRow(int32_t itemId, int32_t needed, int32_t score);
    /// The period notice, the reward heading and the rows, from under the score block down.
    void placeUnderScore();

    engine::Widget* headerNotice = nullptr;
    engine::Widget* periodHeading = nullptr;
    engine::Widget* periodNotice = nullptr;
    engine::Widget* rewardHeading = nullptr;
};

/// The rewards tab of the recall: the recaller's score against the thresholds, the points that each recalled friend
/// earns, and the item that each threshold gives.
class RecallBackRewardLayer : public InviteScoreView {
public:
    static constexpr float kRowStep = 105;

    static RecallBackRewardLayer* create();

    void refreshView();
    void updatePerSecond(float delta) override;
    /// Wraps a text block at the column's width, aligned so; its height, which the text takes.
    static float initFormat(engine::Widget* block, int32_t align);

    engine::Widget* getScoreTable() const { return scoreTable; }
    engine::Widget* getPhaseText() const { return phaseText; }

private:
    engine::Widget* addTextBlock(engine::Widget*& slot, const std::string& key, int32_t align, float extra, float top);
    void addRewardRow(int32_t itemId, size_t threshold, int32_t score);

    engine::Widget* titleText = nullptr;
    engine::Widget* headingA = nullptr;
    engine::Widget* runningText = nullptr;
    engine::Widget* claimText = nullptr;
    engine::Widget* phaseText = nullptr;
    engine::Widget* scoreTable = nullptr;
    engine::Widget* headingB = nullptr;
};
