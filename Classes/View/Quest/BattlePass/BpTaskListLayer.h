#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Quest/BattlePass/BpListLayer.h"
#include "Engine/Core/Lifeline.h"

class RewardContent;

/// A season task: its picture and name, its progress, the season experience it gives and its claim button.
class BpTaskItemWidget : public BpListRow {
public:
    struct ListInfo {
        int32_t id = 0;
        /// 1 when its experience can be claimed.
        int32_t st = 0;
        std::string name;
        std::string icon;
        int32_t step = 0;
        int32_t stepMax = 0;
        std::shared_ptr<RewardContent> reward;
        int32_t hard = 0;
    };
    static constexpr int32_t kClaimable = 1;

    static BpTaskItemWidget* create() { return createScreen<BpTaskItemWidget>(); }

    bool init();
    void updateList(const ListInfo& info);
    bool onClick(engine::Touch* touch);

    const ListInfo& getInfo() const { return info; }
    /// The list that holds the wait of a claim on its way: its rows are built anew as it is drawn again.
    void setClaimHolder(engine::Node* holder) { claimHolder = holder; }

private:
    engine::Weak<engine::Node> claimHolder;
    engine::Widget* layoutWidget = nullptr;
    ListInfo info;
};

/// The season tasks, one row a task in the order that the quest model keeps them.
/// The screen's touch, as it comes down, is a claim of a row's lit button.
class BpTaskListLayer : public BpListLayer<BpTaskItemWidget> {
public:
    static constexpr float kRowHeight = 130;

    static BpTaskListLayer* create() { return createScreen<BpTaskListLayer>(); }

    bool init();
    void updateList(int32_t);
    engine::Widget* createItem(int32_t index) override;
};
