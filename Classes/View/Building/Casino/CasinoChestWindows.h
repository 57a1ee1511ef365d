#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/RewardContent.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/Rewards.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Core/NotificationCenter.h"

class CasinoDesc;

namespace game::casino {

/// The height of the lottery's board, under the chest windows.
inline constexpr float kBoardY = 150;
/// The mask under the advanced chest, which covers the lottery's board.
inline constexpr float kAdvanceChestMaskOpacity = 220;
/// The reward tip of the lottery: plain pictures for resources, items, gems and gifts, framed ones for the rest.
inline constexpr game::ui::RewardSlot kTipSlot{
    .plain = {0, 1, 3, 5}, .framed = {2, 4, 6, 7}, .levelNamed = {2, 3, 6, 7}, .named = false};

/// Kinds shown in a quality frame on the lottery's slots.
bool isFramedKind(int32_t kind);
/// The count that a casino box or slot writes: an item that gives an amount per piece and shows no badge of its own
/// counts the amount.
std::string rewardCountText(engine::Widget* box, const RewardContent::RewardInfo& info);

}  // namespace game::casino

/// The chest of a beaten monster in the basic mode: three closed boxes, picked one after the other, then claimed.
class CasinoBasicChestWindow : public AbstractWindowWidget {
public:
    static constexpr int32_t kGlowTag = 999;
    static constexpr int32_t kBoxCount = 3;

    static CasinoBasicChestWindow* create() { return createScreen<CasinoBasicChestWindow>(); }
    ~CasinoBasicChestWindow() override;

    virtual bool init();
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

    void updateChest(std::shared_ptr<CasinoDesc> row);
    void showReward(engine::Widget* box, std::shared_ptr<RewardContent> reward);
    void initParticle(engine::Widget* box);
    /// Box k, from 1 to 3.
    engine::Widget* getBox(int32_t k) const;
    int32_t getCasinoId() const { return casinoId; }

private:
    void onChestChanged(engine::Payload payload);

    int32_t casinoId = 0;
};

/// The chest of the intermediate and senior modes: a grid of 25 or 50 boxes, some of which hold a bomb.
class CasinoAdvanceChestWindow : public AbstractWindowWidget {
public:
    static constexpr int32_t kGlowTag = 999;
    static constexpr int32_t kBombTag = 1001;

    static CasinoAdvanceChestWindow* create() { return createScreen<CasinoAdvanceChestWindow>(); }
    ~CasinoAdvanceChestWindow() override;

    virtual bool init();
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

    void updateChest(std::shared_ptr<CasinoDesc> row);
    void initWindows(std::shared_ptr<CasinoDesc> row);
    void showReward(engine::Widget* box, std::shared_ptr<RewardContent> reward);
    void initParticle(engine::Widget* box);
    void initBombAnimation(engine::Widget* box);

    const std::vector<engine::Widget*>& getCells() const { return cells; }
    engine::Widget* getTopBar() const { return topBar; }
    engine::Widget* getBottomBar() const { return bottomBar; }
    int32_t getCasinoId() const { return casinoId; }

private:
    void onChestChanged(engine::Payload payload);

    engine::Widget* topBar = nullptr;
    engine::Widget* bottomBar = nullptr;
    std::vector<engine::Widget*> cells;
    int32_t casinoId = 0;
    int32_t chosenIndex = -1;
};
