#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/Building/Beast/BeastLists.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Engine/Core/NotificationCenter.h"

/// The body of the egg window: the egg's description, and the one item that hatching it needs, which a tap buys while
/// it is missing.
class BeastEggUseScrollView : public BeastDialogList {
public:
    static BeastEggUseScrollView* create();

    bool init();
    bool onClick(engine::Touch* touch) override;

    void initScrollView(float h);
    void showReward(int32_t itemId);
    void onItemListUpdated(engine::Payload payload);

    const std::vector<engine::Widget*>& getMissingRows() const { return missingRows; }

private:
    int32_t itemId = 0;
    engine::Widget* rowTemplate = nullptr;
    std::vector<engine::Widget*> added;
    std::vector<engine::Widget*> missingRows;
};

/// The simple egg window: one egg, its description and what it needs, hatched with one press.
class BeastEggUseDialog : public DialogFrame {
public:
    static BeastEggUseDialog* create() { return createScreen<BeastEggUseDialog>(); }
    static BeastEggUseDialog* showWindow(int32_t itemId);

    bool init();
    bool isWindowShowing() override { return false; }
    bool onClick(engine::Touch* touch) override;

    void showBuffWindow(int32_t itemId);
    void onHatchOK(engine::Payload payload);
    void closeLayer();

    bool canHatch() const { return canHatch_; }
    BeastEggUseScrollView* getBody() const { return body; }

private:
    void initWindow();
    void fitWindow(float windowHeight);
    void hatch();

    int32_t itemId = 0;
    bool canHatch_ = false;
    BeastEggUseScrollView* body = nullptr;
};
