#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

class ArmatureWidget;
class GiftBagData;
namespace engine {
class Button;
class Label;
}  // namespace engine

/// The rewards of one daily-sale bag, six to a row.
class DailySaleScrollView : public ScrollLayer {
public:
    static constexpr char kRowLayout[] = "new/recharge_chapman_02_1";
    static constexpr int32_t kSlotsPerRow = 6;
    static constexpr float kRowHeight = 94;
    static constexpr float kViewWidth = 550;
    static constexpr float kViewHeight = 370;

    static DailySaleScrollView* create() { return createScreen<DailySaleScrollView>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    /// Lists the rewards of bag `index` of the daily sale, in new rows.
    void showReward(int32_t index);

    const std::vector<engine::Widget*>& getRows() const { return rows; }
    int32_t getIndex() const { return index; }

private:
    std::vector<engine::Widget*> rows;
    int32_t index = 0;
};

/// The daily sale: four gift bags, one a tab, each bought with money in the store. A bag on sale shows its gold, its
/// old and new prices and its rewards; one that is not counts down to its next sale. The bags are asked for at every
/// opening.
class DailySaleDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/recharge_chapman_01_1";
    /// Where the window's middle stands, as a share of the screen's height.
    static constexpr double kHeightShare = 0.55;
    /// The sale is drawn only when the server sends exactly this many bags, one a tab.
    static constexpr size_t kBagCount = 4;
    /// A bag's sale status while it can be bought, and while it waits for its next sale.
    static constexpr int32_t kOnSale = 1;
    static constexpr int32_t kWaitingForSale = 0;

    static DailySaleDialog* create() { return createScreen<DailySaleDialog>(); }

    /// Opens the dialog and asks for the bags; nothing without a main scene.
    static void showWaiting();
    static DailySaleDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;
    // The reward list scrolls under the dialog's own touches.
    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesMoved(const engine::Touches& touches, engine::Event* event) override;
    bool touchesEnded(const engine::Touches& touches, engine::Event* event) override;

    void initWindow();
    void showWaitingWindow();
    void onRewardUpdated(engine::Payload payload);
    void refreshPage(int32_t tab);
    void updatePerSecond(float seconds);

    int32_t getCurrentTab() const { return currentTab; }
    DailySaleScrollView* getRewardList() const { return rewardList; }
    /// The bag of a tab, while the server's list holds exactly the four; null otherwise.
    static std::shared_ptr<GiftBagData> bagOf(int32_t tab);

private:
    void selectTab(int32_t tab);
    void buy();
    void showCountdown(const GiftBagData& bag);

    std::array<engine::Button*, kBagCount> tabButtons{};
    int32_t currentTab = 0;
    engine::Label* goldLabel = nullptr;
    ArmatureWidget* buyAnimation = nullptr;
    DailySaleScrollView* rewardList = nullptr;
};
