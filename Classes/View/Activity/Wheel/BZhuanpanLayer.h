#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/Activity/Wheel/WheelListLayer.h"
#include "Classes/View/CreateScreen.h"

/// The second wheel's ring, its key prize and its five button panels: a free spin, one spin or ten for chips, and
/// the way to more chips where they fall short.
class BZhuanpanListLayer : public WheelListLayer {
public:
    static BZhuanpanListLayer* create() { return createScreen<BZhuanpanListLayer>(); }

    bool init();
    void refreshView();
    void refreshView2() override;
    void updateBtn();

    bool touchesBegan(const engine::Touches&, engine::Event*) override { return false; }
    bool touchesEnded(const engine::Touches& touches, engine::Event* event) override;

    int32_t getRollKind() const { return rollKind; }

private:
    enum RollKind : int32_t { kBuySingle = -1, kSingleRoll = 0, kTenRolls = 1 };

    std::vector<RewardContent::RewardInfo> currentRewards() const override;
    void onLit(int32_t slot) override;
    void onStopped(int32_t) override {}
    void onRollReply(const ValueMap& reply) override;
    bool openKeyPrize();
    void spinOnce(engine::Widget* button, bool paid);
    void spinTen();
    /// Dims and disables the live buttons among these.
    void dim(std::initializer_list<engine::Widget*> buttons);

    int32_t rollKind = kSingleRoll;
    int32_t keyPrizeId = 0;
    // The buttons live now; each is null while its panel is hidden.
    engine::Widget* freeButton = nullptr;
    engine::Widget* singleButton = nullptr;
    engine::Widget* buySingleButton = nullptr;
    engine::Widget* tenButton = nullptr;
    engine::Widget* buyTenButton = nullptr;
};

/// The second prize wheel: one ring of sixteen rewards, spun once for free or for chips, or ten times at once for
/// chips, with a key prize that the player can look into.
class BZhuanpanLayer : public TouchChainMiddleLayer {
public:
    static BZhuanpanLayer* create() { return createScreen<BZhuanpanLayer>(); }

    bool init();
    bool onClick(engine::Touch*) override { return false; }
    void initZhuanpanListView();
    void showZhuanpanListView();

    BZhuanpanListLayer* getListLayer() const { return listLayer; }

private:
    engine::Widget* background = nullptr;
    engine::Widget* header = nullptr;
    PoolList pool;
    BZhuanpanListLayer* listLayer = nullptr;
    engine::Size listSize;
};
