#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
class ListView;
class Text;
}  // namespace engine

/// The treasure's rewards for numbers of rolls, each with its progress and claim button, and on a second tab the rules
/// with the activity's dates.
class TreasureRankDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/treasure_chest_ui_7_1";
    static constexpr double kHeightShare = 0.6;
    /// A reward row shows up to four items.
    static constexpr int32_t kRowItemCount = 4;
    /// The tab marks "Image_s1" to "Image_s4".
    static constexpr int32_t kTabMarkCount = 4;

    enum Tab : int32_t { kRewardsTab = 1, kRulesTab = 2 };
    /// "roll_reward_flags": not reached yet, may be claimed, claimed.
    enum Flag : int32_t { kNotReached = 0, kClaimable = 1, kClaimed = 2 };

    static TreasureRankDialog* create() { return createScreen<TreasureRankDialog>(); }

    /// Shows the rewards tab; nothing without a main scene.
    static void showWindow();
    static TreasureRankDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;

    void initWindow();
    void showBuffWindow();
    void updateBtns();
    void updateListView();
    void onRollTimesRewardGetOK(engine::Payload payload);

    int32_t getTab() const { return tab; }
    const std::vector<engine::Button*>& getClaimList() const { return claimList; }
    engine::ListView* getListView() const { return listView; }

private:
    std::string rulesText() const;
    void fillRow(engine::Widget* row, size_t index);
    /// The claim button and its caption of row `index` as its flag says; a claimable one joins the claim list.
    void applyFlag(engine::Widget* row, size_t index);
    void showTab(int32_t shown);
    void claim(engine::Button* button);

    engine::Text* rulesLabel = nullptr;
    engine::Widget* rewardsPanel = nullptr;
    engine::ListView* listView = nullptr;
    int32_t tab = kRewardsTab;
    /// The bright claim buttons, in the order of the rows; each holds its row's index as its tag.
    std::vector<engine::Button*> claimList;
};
