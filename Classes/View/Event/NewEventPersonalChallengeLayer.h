#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/RewardContent.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Event/NewEventMemberLayers.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

class EventInfoData;
struct ChallengeMember;
class ScoreDesc;

namespace engine {
class Widget;
}  // namespace engine

/// The picture of one digit of a reward's amount.
std::string getRewardNumIconFileName(const char& digit);

/// The main page of the event screen: for one event schedule, the score header of each challenge kind that the event
/// runs with its stage targets, the camp to choose or the player's own, the kingdoms that take part, the ways to earn
/// points, the stage and first-place rewards, the top members and the special bottom sections, in one scrolling page;
/// or, for an event being settled or over, the lines of its state.
class NewEventPersonalChallengeLayer : public ScrollLayer {
public:
    static constexpr float kBottomBorder = 150;
    /// Room for the event screen's tab bar.
    static constexpr float kTabRoom = 60;
    static constexpr float kTitleHeight = 50;
    static constexpr float kHeaderHeight = 330;
    static constexpr float kJoinAllianceHeight = 220;
    static constexpr float kStageRowHeight = 105;
    static constexpr float kStageRowGap = 10;
    static constexpr float kRankBodyHeight = 180;
    static constexpr float kCellStep = 50;
    static constexpr float kMembersBodyHeight = 130;
    static constexpr int32_t kMostMembers = 10;
    /// What a camp widget loses of its opacity each frame after a camp change.
    static constexpr int32_t kFadeStep = 50;
    static constexpr int32_t kLeaveCampItem = 1000402;

    /// The widgets of one challenge kind.
    struct KindSlots {
        engine::Widget* header = nullptr;
        engine::Widget* stageTitle = nullptr;
        engine::Widget* rankTitle = nullptr;
        engine::Widget* rankBody = nullptr;
        engine::Widget* membersTitle = nullptr;
        engine::Widget* membersBody = nullptr;
        std::vector<engine::Widget*> stageRows;
    };
    /// The view type of a way to earn points whose row leads to the place that it names.
    static constexpr int32_t kHowToGoTo = 1;
    /// A way to earn points and its row.
    struct HowToRow {
        engine::Widget* row = nullptr;
        std::shared_ptr<ScoreDesc> desc;
    };

    static NewEventPersonalChallengeLayer* create() { return createScreen<NewEventPersonalChallengeLayer>(); }
    ~NewEventPersonalChallengeLayer() override;

    bool init();
    bool onClick(engine::Touch*) override { return false; }
    void refreshView(int32_t scheduleId);
    static std::shared_ptr<EventInfoData> getEventData(int32_t scheduleId);
    engine::Widget* copyItem(engine::Widget* widget);
    void recycleCopiedItems();
    void initScrollView();

    void onAddCampUpdated(engine::Payload payload);
    void onEventListUpdated(engine::Payload payload);
    /// The kingdoms' list has come: a page that passed over a kingdom that it did not know yet is built again.
    void onServerListUpdated(engine::Payload payload);
    void updatePerSecond(float seconds);
    void update(float seconds) override;
    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesEnded(const engine::Touches& touches, engine::Event* event) override;
    bool getUIButtonInfo(engine::Vec2* position, engine::Size* size, int32_t* shape) override;

    // The scores and rewards of a kind.
    void updateScores(const std::shared_ptr<EventInfoData>& event, EventType kind, engine::Widget*& headerSlot);
    void updateStageReward(const std::shared_ptr<EventInfoData>& event, EventType kind, engine::Widget*& titleSlot);
    void updateRankReward(const std::shared_ptr<EventInfoData>& event, EventType kind, engine::Widget*& titleSlot,
                          engine::Widget*& bodySlot);
    // The sections that explain the event.
    void updateCampInfo(const std::shared_ptr<EventInfoData>& event);
    void updateKingdomDesc(const std::shared_ptr<EventInfoData>& event);
    void updateHowTo(const std::shared_ptr<EventInfoData>& event);
    void updateMembers(const std::shared_ptr<EventInfoData>& event, EventType kind, engine::Widget*& titleSlot,
                       engine::Widget*& bodySlot);
    void updateCampMembers(const std::shared_ptr<EventInfoData>& event);
    void updateSpecialBottomTips(const std::shared_ptr<EventInfoData>& event);
    void updateSpecialBottomReward(const std::shared_ptr<EventInfoData>& event);

    int32_t getScheduleId() const { return scheduleId_; }
    int32_t getCampState() const { return campBlockState_; }
    int32_t getCampChange() const { return campChange_; }
    float getCursor() const { return cursor_; }
    const KindSlots& slotsOf(EventType kind) const { return kinds_[static_cast<size_t>(kind)]; }
    const std::vector<engine::Widget*>& getRewardCells() const { return rewardCells_; }
    const std::vector<HowToRow>& getHowToRows() const { return howToRows_; }
    const std::vector<engine::Widget*>& getCampRows() const { return campRows_; }
    const std::vector<engine::Widget*>& getOwnCampRows() const { return ownCampRows_; }
    engine::Widget* getStatusLine() const { return statusLine_; }
    engine::Widget* getStatusCountdown() const { return statusCountdown_; }
    engine::Widget* getJoinAlliance() const { return joinAlliance_; }
    engine::Widget* getHowToTitle() const { return howToTitle_; }
    engine::Widget* getCampTitle() const { return campTitle_; }
    engine::Widget* getKingdomTitle() const { return kingdomTitle_; }

private:
    /// Loads a layout into an empty slot under the content and places it `height` under the cursor.
    engine::Widget* placeSection(engine::Widget*& slot, const char* layout, float height);
    /// Places a loaded widget with its lower edge at the cursor lowered by its own height.
    void placeBelow(engine::Widget* widget, float height);
    /// A widget of the content, made anew from a layout for this build.
    engine::Widget* loadPiece(const char* layout);
    void addBottom(bool campWidget);
    void joinCampGroup(engine::Widget* widget, bool own);
    bool blocked() const { return campBlockState_ == 1; }
    void showStatusPage(const EventInfoData& event);
    void buildSections(const std::shared_ptr<EventInfoData>& event);
    void sharedBlocks(const std::shared_ptr<EventInfoData>& event);
    /// The reward cells of a row, one a display entry under the template "Panel_10"; `first` is the first cell's y.
    std::vector<engine::Widget*> addRewardCells(engine::Widget* row, const RewardContent& reward, float first);
    /// A member section: title, body with one row a member (name, score and alliance rank icon, or none), and its
    /// button under the rows.
    void addMemberSection(engine::Widget*& titleSlot, engine::Widget*& bodySlot, const char* titleKey,
                          const std::vector<ChallengeMember>& rows, bool campWidget);
    void fade();
    bool tapControl(engine::Touch* touch);
    void joinCamp(engine::Widget* row);
    void leaveCamp();
    /// Whether a change of camp, a join or a leave, waits for its answer: one at a time.
    bool isChangingCamp() const;
    void waitForCamp();
    void runHowTo(const std::shared_ptr<ScoreDesc>& desc);
    void fillCampRow(engine::Widget* row, int32_t campId);

    std::array<KindSlots, 4> kinds_;
    engine::Widget* campTitle_ = nullptr;
    engine::Widget* kingdomTitle_ = nullptr;
    engine::Widget* howToTitle_ = nullptr;
    engine::Widget* howToTemplate_ = nullptr;
    engine::Widget* statusLine_ = nullptr;
    engine::Widget* statusLineCopy_ = nullptr;
    engine::Widget* statusCountdown_ = nullptr;
    engine::Widget* specialTips_ = nullptr;
    engine::Widget* joinAlliance_ = nullptr;
    engine::Widget* specialReward_ = nullptr;
    engine::Widget* campMembersButton_ = nullptr;
    /// Every widget of the last build, taken off the content by the next one.
    std::vector<engine::Widget*> built_;
    std::vector<engine::Widget*> copiedWidgets_;
    float cursor_ = 0;
    int32_t scheduleId_ = 0;
    int32_t campId_ = 0;
    std::vector<engine::Widget*> chooseCampWidgets_;
    std::vector<engine::Widget*> ownCampWidgets_;
    std::vector<engine::Widget*> campRows_;
    std::vector<engine::Widget*> ownCampRows_;
    std::vector<engine::Widget*> rewardCells_;
    int32_t campChange_ = 0;
    std::vector<HowToRow> howToRows_;
    int32_t campBlockState_ = -1;
    /// Whether the last build's list of kingdoms passed over a kingdom that the kingdoms' list did not hold.
    bool kingdomsUnknown_ = false;
};
