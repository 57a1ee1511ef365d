#pragma once

#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"

/// The chapter window of the city: the chapter's title and picture, a row for each of its quests with progress and a
/// go, claim or done state, and the chapter's rewards; once no quest is in progress, the chapter's claim and, where
/// the chapter offers one, its paid extra. It asks for the quests when it opens.
class ChapterMainWindow : public AbstractWindowWidget {
public:
    static ChapterMainWindow* create() { return createScreen<ChapterMainWindow>(); }
    ~ChapterMainWindow() override;

    bool init();
    void refreshView();
    void onChapterQuestDataChange(engine::Payload);

    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch*) override { return true; }

    const std::vector<engine::Widget*>& getQuestButtons() const { return questButtons; }
    engine::Widget* getClaimButton() const { return claimButton; }
    engine::Widget* getBuyButton() const { return buyButton; }
    /// Whether the chapter's claim panel shows: no quest is still in progress.
    bool isReadyForReward() const { return readyForReward; }

private:
    void startBuy();

    engine::Widget* root = nullptr;
    engine::Widget* claimButton = nullptr;
    engine::Widget* buyButton = nullptr;
    std::vector<engine::Widget*> questButtons;
    bool readyForReward = false;
    /// What the buy button sells: the exchange's id, the store product and its price in dollars.
    int32_t buyExchange = 0;
    std::string buyProduct;
    double buyPrice = 0;
    /// The reward list's item, kept apart from the lists that are filled from it.
    engine::Ref<engine::Widget> templateItem_;
};
