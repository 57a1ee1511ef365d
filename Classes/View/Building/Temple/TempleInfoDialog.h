#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
class Widget;
}  // namespace engine

/// What composing a temple needs: the blessing it grants, the temple's level, and each offering held against the
/// amount needed; a tap on a missing offering offers to buy it.
class TempleInfoScrollView : public ScrollLayer {
public:
    static TempleInfoScrollView* create() { return createScreen<TempleInfoScrollView>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    void initScrollView(int32_t viewHeight);
    void showReward(int32_t templeId);
    void onItemListUpdated(engine::Payload payload);
    bool canActive() const { return isBuildingLevelMet && isMaterialsMet; }

    const std::vector<engine::Widget*>& getMaterialCells() const { return materialCells; }
    const std::vector<engine::Widget*>& getShownWidgets() const { return shownWidgets; }

private:
    engine::Widget* addLine();

    float cursorY = 0;
    engine::Widget* lineTemplate = nullptr;
    std::vector<engine::Widget*> materialCells;
    std::vector<engine::Widget*> shownWidgets;
    bool isBuildingLevelMet = false;
    bool isMaterialsMet = true;
    int32_t templeId = 0;
};

/// The window of one temple: a composed one shows what it grants; one still to compose lists what it needs, and its
/// button composes it once everything is there.
class TempleInfoDialog : public DialogFrame {
public:
    static TempleInfoDialog* create() { return createScreen<TempleInfoDialog>(); }

    static void showWindow(int32_t templeId);
    static TempleInfoDialog* getPopupLayer();
    static void closeLayer();

    bool init() { return initFrame(); }
    bool isWindowShowing() override { return false; }
    bool onClick(engine::Touch* touch) override;
    void initWindow();
    void showBuffWindow(int32_t templeId);

    bool isActive() const { return active; }
    engine::Button* getComposeButton() const { return composeButton; }
    TempleInfoScrollView* getRequirementList() const { return requirementList; }

private:
    void compose();

    int32_t templeId = 0;
    TempleInfoScrollView* requirementList = nullptr;
    bool active = false;
    engine::Button* composeButton = nullptr;
};
