#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/FlyWidgets.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

class RewardContent;

/// One stage of a check-in calendar: its reward in up to five slots and its state (claimed, to claim, counting down
/// to the next day, or when it is reached). Its body is a clone of the page's final-reward row.
class CheckinItemWidget : public UIWidget {
public:
    struct ListInfo {
        int32_t calendarId = 0;
        int32_t stageId = 0;
    };
    using ClaimCallback = std::function<void(int32_t calendarId, int32_t stageId)>;

    static CheckinItemWidget* create() { return createScreen<CheckinItemWidget>(); }
    ~CheckinItemWidget() override;

    bool init();
    void updateList(const ListInfo& entry, engine::Widget* rowTemplate);
    void showReward(const RewardContent* reward);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void doClickOneCheckinItemShowReward(int32_t calendarId, int32_t stageId, int32_t slotIndex, engine::Touch* touch);
    void onClickOK(engine::Payload payload);
    void updatePerSecond(float seconds);
    /// Hidden clones of the reward's pictures, where they stand on the screen, for the icons that fly.
    game::ui::FlyWidgets getFlyWidgets();
    bool onClick(engine::Touch*) { return false; }

    void setClaimCallback(ClaimCallback callback) { claimCallback = std::move(callback); }
    int32_t getStageId() const { return stageId; }
    engine::Widget* getBody() const { return body; }

private:
    void claim();

    int32_t calendarId = 0;
    int32_t stageId = 0;
    int32_t type = 0;
    engine::Widget* rowTemplate = nullptr;
    engine::Widget* body = nullptr;
    ClaimCallback claimCallback = [](int32_t, int32_t) {};
    int64_t countdownTarget = 0;
    /// The widgets that show the reward's pictures, and the pictures' names.
    game::ui::FlyWidgets pictures;
    /// The clones of the last flight, held until the next one or the row's end.
    std::vector<engine::Ref<engine::Widget>> flyClones;
};

/// The stages of one calendar but the last, which the page shows as its final reward: a recycled list of
/// `CheckinItemWidget` rows, whose taps the page hands it.
class CheckinTableViewLayer : public TableViewLayer {
public:
    static constexpr float kRowHeight = 126;

    static CheckinTableViewLayer* create() { return createScreen<CheckinTableViewLayer>(); }

    bool init();
    void updateList(int32_t calendarId, int32_t topOffset, engine::Widget* rowTemplate);

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    void updateItem(engine::Widget* cell, int32_t index);
    engine::Widget* createItem(int32_t index) override;

    /// The page's touch: true when a row took it.
    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool onClick(engine::Touch*) override { return false; }
    void onItemClicked(int32_t calendarId, int32_t stageId);

    const std::vector<CheckinItemWidget::ListInfo>& getEntries() const { return entries; }

private:
    std::vector<CheckinItemWidget::ListInfo> entries;
    int32_t calendarId = 0;
    int32_t type = 0;
    float scale = 1.0f;
};
