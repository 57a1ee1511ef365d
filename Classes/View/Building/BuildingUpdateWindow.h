#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/Config/RewardContent.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Widgets/TableView.h"

namespace engine {
class ImageView;
class TableView;
}  // namespace engine
class ArmatureWidget;

/// The window that celebrates a new level of the stronghold: the buildings it unlocks and its rewards.
class BuildingUpdateWindow : public AbstractWindowWidget {
public:
    static BuildingUpdateWindow* create();
    bool init();

    /// Builds the window for the push's map {"level", "reward_content"}.
    void showWindow(const ValueMap& params);

    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;
    bool isInGuide() override;
    bool onGuideClick(engine::Touch* touch) override;
    engine::Widget* getUIButton(int32_t* out) override;

    int32_t getNewLevel() const { return newLevel; }
    engine::Widget* getBottomWidget() const { return bottomWidget; }
    engine::Widget* getUnlockWidget() const { return unlockWidget; }
    engine::Widget* getTitleWidget() const { return titleWidget; }

private:
    /// Whether this showing is the animated one.
    bool isAnimated() const;
    void fillUnlockSlots(bool animated);
    void showUnlockSlot(engine::Widget* slot, int32_t type, bool animated);
    void buildAnimated(float width, float height);
    void buildClassic(float width, float height);
    /// The confirm button: the rewards or the tutorial's next step, and the offers that open at this level.
    void confirm();

    engine::Widget* titleWidget = nullptr;
    engine::Widget* bottomWidget = nullptr;
    engine::Widget* unlockWidget = nullptr;
    engine::Widget* unlockSlots[3] = {nullptr, nullptr, nullptr};
    engine::ImageView* backgroundImage = nullptr;
    engine::ImageView* buildingImage = nullptr;
    ValueMap windowParams;
    int32_t newLevel = 0;
    ArmatureWidget* buildingArmature = nullptr;
    int32_t guideStepId = -1;
};

/// The classic level-up's separate window of rewards.
class BuildingUpdateRewardWindow : public AbstractWindowWidget {
public:
    static BuildingUpdateRewardWindow* create();
    bool init();
    void showWindow(const ValueMap& params);
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

private:
    engine::Widget* rootWidget = nullptr;
    ValueMap windowParams;
};

/// A vertical list of reward rows: icon, name and count.
class BuildingUpdateRewardItemsWidget : public UIWidget, public engine::TableViewDataSource {
public:
    static BuildingUpdateRewardItemsWidget* create(int32_t height);
    bool init(int32_t height);
    void updateItems(std::shared_ptr<RewardContent> reward);

    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    virtual engine::Widget* createItem();
    virtual void updateItem(engine::Widget* row, int32_t index);

    engine::TableView* getTableView() const { return tableView; }
    size_t getRewardCount() const { return rewardInfos.size(); }

private:
    engine::TableView* tableView = nullptr;
    std::vector<RewardContent::RewardInfo> rewardInfos;
};

/// The burst of light that opens a level-up, or a finished errand of the city, in the middle of a window of that size.
void playLevelUpBurst(engine::Node* window, engine::Size size);
/// The rewards of a level-up's bottom panel ("Popup_window_levelup3_1" grown to `panelHeight`): a list over its button,
/// which moves down as the panel grows, whose rows fade in after `wait` seconds. Null, with nothing added, without a
/// reward.
BuildingUpdateRewardItemsWidget* addLevelUpRewardList(engine::Widget* panel, int32_t panelHeight,
                                                      const std::shared_ptr<RewardContent>& reward, float wait);
