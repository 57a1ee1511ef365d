#pragma once

#include <cstdint>

#include "Classes/View/World/Window/WorldWindow.h"
#include "Engine/Core/NotificationCenter.h"

class NewWorldResourceWindowRewardLayer;

/// The window of a resource field or a slain monster's spoils: what it yields, who holds it, what is left and, while
/// the player's troops gather there, how far they are; its buttons lead to the holder, a scout, the field's
/// information, and occupying, attacking or calling the troops home.
class NewWorldResourceWindow : public WorldTileWindow {
public:
    /// Who holds the field (tens) and what kind of field it is (units).
    enum Holder : int32_t { kFree = 0, kOwn = 1, kAlliance = 2, kOther = 3 };
    enum Kind : int32_t { kPlain = 1, kRewards = 2, kChoice = 3 };

    CREATE_WITH_INIT(NewWorldResourceWindow)
    bool init();
    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;

    bool onBookmarkClick(engine::Touch* touch) override;
    bool onCloseClick(engine::Touch* touch) override;
    bool onClick(engine::Touch* touch) override;
    void showWindow(TileData& tile) override;

    int32_t getPanelState() const;
    void resetAll() { totalHeight_ = 0; }
    void onSelect(engine::Payload payload);

    int32_t getChosenResource() const { return chosenResource_; }
    int32_t getTotalHeight() const { return totalHeight_; }
    NewWorldResourceWindowRewardLayer* getRewardList() const { return rewardList_; }

private:
    void showTitle();
    void showDescription();
    void showResourceIcon();
    void showRewardIcon();
    void showOwnerInfo(bool relayout);
    void showLoadInfo();
    void showBtn();
    void setBGHeight();
    void showRewardBG();
    /// Moves the cursor down by the section's height.
    void advance(int32_t height);
    /// The list in "Panel_pic", made at its first need.
    NewWorldResourceWindowRewardLayer* rewardList();
    /// Closes the world's tile windows, as the end of the gathering does.
    void closeWorldWindows();

    NewWorldResourceWindowRewardLayer* rewardList_ = nullptr;
    int32_t totalHeight_ = 0;
    int32_t cursor_ = 0;
    int32_t chosenResource_ = 0;
    double updateClock_ = 0;
    bool wasOwn_ = false;
    int32_t panelState_ = kPlain;
};
