#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Data/Quest/QuestData.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImagesLoader;
class MainScene;

namespace engine {
class ColorLayer;
class Widget;
}  // namespace engine

/// One reward of a quest as the detail lists it: picture, number badge, name key and amount.
struct QuestRewardRow {
    std::string icon;
    std::string badge;
    std::string name;
    int64_t amount = 0;
    bool heroXp = false;
};

/// The rewards of a quest in the order the detail lists them: hero experience, power, resources, items; only those
/// above 0 and with a table row.
std::vector<QuestRewardRow> questRewardRows(const RewardContent& reward);

/// The content of the quest detail: the tip, the picture and description, the rewards and the claim button.
class TaskDetailInfoLayer : public ScrollLayer {
public:
    static constexpr float kBottomRoom = 245;
    static constexpr float kRewardRowHeight = 52;

    static TaskDetailInfoLayer* create() { return createScreen<TaskDetailInfoLayer>(); }
    ~TaskDetailInfoLayer() override;

    bool init();
    void updateTask(const std::shared_ptr<QuestData>& quest);
    /// Follows the first recommended quest, once the quest list has come.
    void updateRecommanded();
    void onQuestListUpdated(engine::Payload);
    void onTaskInfoUpdated(engine::Payload);
    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesMoved(const engine::Touches& touches, engine::Event* event) override;
    bool onClick(engine::Touch* touch) override;
    void onClaimButtonClicked(int32_t id);
    void resetRewardItems();

    int32_t getQuestId() const { return questId; }
    int32_t getClaimable() const { return claimable; }
    engine::Widget* getClaimButton() const { return claimButton; }
    engine::Widget* getBonusPopup() const { return bonusPopup; }
    engine::Widget* getDescriptionWidget() const { return descriptionWidget; }
    const std::vector<engine::Widget*>& getRewardRows() const { return rewardRows; }

private:
    /// The height of the scrolling area.
    float areaHeight() const { return height - topBorder - bottomBorder; }

    engine::Widget* tipWidget = nullptr;
    engine::Widget* descriptionWidget = nullptr;
    /// The height of the description's text as the layout has it.
    float descriptionRoom = 0;
    engine::Widget* rewardsWidget = nullptr;
    engine::Widget* bonusPopup = nullptr;
    int32_t questId = 0;
    bool claimSent = false;
    bool recommendedMode = false;
    engine::ColorLayer* dimMask = nullptr;
    engine::Widget* claimPanel = nullptr;
    engine::Widget* claimButton = nullptr;
    int32_t claimable = 0;
    std::vector<engine::Widget*> rewardRows;
};

/// The quest detail screen, which shows one city quest once the quest and item pictures are in.
class TaskDetailLayer : public TouchChainMiddleLayer {
public:
    static TaskDetailLayer* create() { return createScreen<TaskDetailLayer>(); }
    ~TaskDetailLayer() override;

    bool init();
    void updateTask(const std::shared_ptr<QuestData>& quest);
    void updateRecommanded();
    void tryLoadingPlist();
    void loadingResourceFinished();
    void initInfoLayer();
    bool onClick(engine::Touch*) override { return false; }
    MainScene* getMainScene();
    TaskDetailInfoLayer* getInfoLayer() const { return infoLayer; }

private:
    TaskDetailInfoLayer* infoLayer = nullptr;
    engine::Widget* rootWidget = nullptr;
    std::shared_ptr<AsyncImagesLoader> sheetLoader;
    std::function<void()> pendingShow = [] {};
    bool sheetsLoaded = false;
};
