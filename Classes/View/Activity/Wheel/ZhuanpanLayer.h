#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/Activity/Wheel/WheelListLayer.h"
#include "Classes/View/CreateScreen.h"

/// The first wheel's ring, detail area and spin buttons, on its normal or its high-roller face.
class ZhuanpanListLayer : public WheelListLayer {
public:
    static ZhuanpanListLayer* create() { return createScreen<ZhuanpanListLayer>(); }

    bool init();
    void refreshView();
    void refreshView2() override;

    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesEnded(const engine::Touches& touches, engine::Event* event) override;

private:
    /// The face shown: the high-roller face in local mode 1, else the normal one.
    static bool highRoller();
    std::vector<RewardContent::RewardInfo> currentRewards() const override;
    void onLit(int32_t slot) override;
    void onStopped(int32_t slot) override;
    void refreshButtons();
    /// The chips that a spin of the face shown costs.
    static int32_t spinCost();
    void showSlotReward(int32_t slot);
    void spin(const char* buttonName, bool paid);
};

/// The first prize wheel: a timed activity whose ring of sixteen rewards is spun with chips or free spins, on the
/// normal face, whose rewards come back every spin, or the high-roller face, whose rewards are each won once.
class ZhuanpanLayer : public TouchChainMiddleLayer {
public:
    static ZhuanpanLayer* create() { return createScreen<ZhuanpanLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    void initZhuanpanListView();
    void showZhuanpanListView();

    ZhuanpanListLayer* getListLayer() const { return listLayer; }

private:
    /// The mode panel's buttons for a face: enter the high-roller face, or back to the normal one and reset.
    void showModeButtons(int32_t localMode);
    void enterHighRoller();
    void leaveHighRoller();
    void confirmReset();
    /// The confirmed reset: sent, with its button waiting for the reply.
    void reset();
    void onResetDone();
    void onHighRollerOpened();
    bool spinning() const { return listLayer && listLayer->getTurnStatus(); }
    void rebuildFace(int32_t localMode);

    engine::Widget* background = nullptr;
    engine::Widget* header = nullptr;
    engine::Widget* modePanel = nullptr;
    PoolList pool;
    ZhuanpanListLayer* listLayer = nullptr;
    engine::Size listSize;
};
