#pragma once

#include <memory>

#include "Classes/Config/RewardContent.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"

/// The rewards that a chapter claim has just brought, over the city. Closing it goes on where the claim left off: the
/// next chapter's opening dialogue, or the chapter quest window again.
class ChapterQuestRewardsWindow : public AbstractWindowWidget {
public:
    static ChapterQuestRewardsWindow* create() { return createScreen<ChapterQuestRewardsWindow>(); }
    ~ChapterQuestRewardsWindow() override;

    bool init();
    /// Whether such a pop-up stands over the city, whose closing will go on with the claim.
    static bool isShowing();
    /// The opener's entry: a map that may hold the claim's "reward". Nothing for a post without one.
    void onRewardsGet(engine::Payload payload);
    void onRewardsGet(const ValueMap& rewardMap);
    void refreshView();
    void closeWindowBeforeDoLogic();

    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch*) override { return true; }

    std::shared_ptr<RewardContent> getRewardContent() const { return rewardContent; }
    bool isWaiting() const;

private:
    engine::Widget* root = nullptr;
    std::shared_ptr<RewardContent> rewardContent;
    engine::Ref<engine::Widget> templateItem_;
};
