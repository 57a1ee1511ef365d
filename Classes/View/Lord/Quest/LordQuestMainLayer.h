#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/FlyWidgets.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

class ArmatureWidget;
class LordQuestData;
class LordQuestInfoGroupData;
class RewardContent;

namespace engine {
class ColorLayer;
}  // namespace engine

/// One flag of the quest map: the quest as it stood when the map was drawn.
struct FlagItemInfo {
    int32_t uniqueId = 0;
    int32_t status = 0;
    int32_t lordQuestId = 0;
    int32_t posX = 0;
    int32_t posY = 0;
    int64_t endTime = 0;
    std::shared_ptr<RewardContent> reward;
    std::shared_ptr<RewardContent> marchReward;
};

/// A quest's flag: its picture, and a glow while its reward waits.
class FlagWidget : public UIWidget {
public:
    static constexpr float kScale = 0.9f;
    static constexpr float kSelectedScale = 1.3f;

    static FlagWidget* create() { return createScreen<FlagWidget>(); }
    bool init();
    void setFlagData(const FlagItemInfo& info);
    void refreshView();
    bool onClick(engine::Touch* touch);

    const FlagItemInfo& getInfo() const { return info; }

private:
    /// Whether one of the player's marches heads for the quest's tile.
    bool isMarchedTo() const;

    engine::Widget* flagLayout = nullptr;
    engine::Widget* questImage = nullptr;
    engine::Widget* glowImage = nullptr;
    FlagItemInfo info;
};

/// The scrolling map of the lord quests: the head with the level, the progress and the renewal, the flags scattered
/// over three rings, and the panel of the quest tapped last.
class LordQuestMainScrollLayer : public ScrollLayer {
public:
    static constexpr float kMapHeight = 569;
    static constexpr float kPanelHeight = 443;
    static constexpr int32_t kRefreshItem = 1000073;
    /// One draw of the shared random generator, from 0 up.
    using Draw = std::function<int32_t()>;

    static LordQuestMainScrollLayer* create() { return createScreen<LordQuestMainScrollLayer>(); }
    ~LordQuestMainScrollLayer() override;
    bool init();

    void refreshUIView(bool newPositions);
    void updateLordQuestInfo(bool newPositions) { refreshUIView(newPositions); }
    void randomFlgPosArea();
    engine::Vec2 getPositionByFreshSymbolIndex(int32_t ring, int32_t x, int32_t y);
    void updateBottomRewardWidget(const FlagItemInfo& info, FlagWidget* flag);
    void refreshSetRewardInfoUI(int32_t lordQuestId, const FlagItemInfo& info);
    void showUpgradeTypeUIChange(const std::vector<int32_t>& values);
    void doRefreshCDTimesSecs(float);
    game::ui::FlyWidgets getFlyWidgets();
    bool onClick(engine::Touch* touch) override;
    void updatePerSecond(float) {}

    void onLordQuestDataChange(engine::Payload payload);
    void onLordQuestGetRewardOK(engine::Payload payload);
    void onLordQuestGotoRequestOK(engine::Payload payload);
    void onLordQuestGetRewardError(engine::Payload payload);
    void onLordQuestGotoRequestError(engine::Payload payload);
    void onLordQuestUpgradeRadarOK(engine::Payload payload);

    /// The draws that scatter the flags; the platform's generator unless a test scripts them.
    void setDraw(Draw next) { draw = std::move(next); }

    engine::Widget* getMapWidget() const { return mapWidget; }
    engine::Widget* getRewardPanel() const { return rewardPanel; }
    const std::vector<FlagWidget*>& getFlagWidgets() const { return flagWidgets; }
    int32_t getSelectedUniqueId() const { return selectedUniqueId; }

private:
    /// The candidate lists of a ring: bottom, top, left, right.
    struct Ring {
        std::vector<engine::Vec2> bottom, top, left, right;
    };
    const Ring* ringOf(int32_t ring) const;
    /// A candidate of a list, or none: the draw's index is one below its remainder, so the last one never comes.
    bool pick(const std::vector<engine::Vec2>& list, engine::Vec2* found);
    /// An offset of a table, or 0, drawn the same way.
    float offset(const std::vector<float>& table);
    /// The keep-out rules of the map's head and edges, in their order, each on the result of the one before.
    void keepOffHead(engine::Vec2& position);
    void showProgress();
    void clearRequest();
    void sendPanelRequest();
    void refresh();
    void startRequirementCycle();

    engine::Widget* mapWidget = nullptr;
    engine::Widget* rewardPanel = nullptr;
    engine::Widget* rewardPanelCopy = nullptr;
    engine::Widget* hiddenPanel = nullptr;
    std::shared_ptr<LordQuestInfoGroupData> groupData;
    bool refreshSwitchOpen = false;
    int32_t requireType = 0;
    int32_t requirementIndex = 0;
    int32_t selectedStatus = 0;
    int64_t selectedEndTime = 0;
    int32_t selectedUniqueId = -1;
    /// The quest whose tile a trip asked for: the board may be built anew, and its choice forgotten, before the answer.
    int32_t tripUniqueId = -1;
    /// The quest whose reward a claim asked for: only its own panel's icons fly when the claim is answered.
    int32_t claimUniqueId = -1;
    int64_t refreshTime = 0;
    std::vector<int32_t> requirementValues;
    std::vector<FlagWidget*> flagWidgets;
    std::vector<std::shared_ptr<LordQuestData>> quests;
    Ring outer, middle, inner;
    ArmatureWidget* rewardEffect = nullptr;
    bool effectDone = false;
    bool firstSelection = true;
    int32_t shownLevel = 0;
    engine::Widget* requestButton = nullptr;
    float cursorY = 0;
    float savedCursorY = 0;
    float savedContentHeight = 0;
    bool startCycle = false;
    std::map<std::string, engine::Widget*> flyClones;
    std::map<std::string, engine::Widget*> rewardIcons;
    Draw draw;
};

/// The lord quest board: a full-screen map under the top bar.
class LordQuestMainLayer : public TouchChainMiddleLayer {
public:
    static LordQuestMainLayer* create() { return createScreen<LordQuestMainLayer>(); }
    ~LordQuestMainLayer() override;
    bool init();
    bool onClick(engine::Touch* /*touch*/) override { return false; }
    void onLordQuestGroupInfoUpdated(engine::Payload) {}
    /// The city's tap hides the bottom menu as it opens the board; it stays away when the board is revealed again.
    bool hidesBottomMenu(bool revealed) override { return revealed; }

    LordQuestMainScrollLayer* getScrollLayer() const { return scrollLayer; }

private:
    engine::Widget* rootWidget = nullptr;
    engine::ColorLayer* mask = nullptr;
    LordQuestMainScrollLayer* scrollLayer = nullptr;
};
