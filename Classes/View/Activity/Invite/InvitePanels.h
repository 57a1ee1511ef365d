#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class LimitInviteFriendListLayer;
class LimitInviteRewardLayer;
class RecallBackFriendListLayer;
class RecallBackRewardLayer;

namespace engine {
class Button;
class Widget;
}  // namespace engine

/// What the invitation's and the recall's panels share: two tabs under the top bar, the rewards and the friends, and
/// under them a strip with the two code buttons, shown while codes can still be used.
class InviteActivityPanel : public TouchChainMiddleLayer {
public:
    /// The texts that tell the two panels apart.
    struct Keys {
        const char* title;
        const char* rewardsTab;
        const char* friendsTab;
        /// The alert that names the player whose code was accepted.
        const char* codeAccepted;
    };

    bool onClick(engine::Touch* touch) override;
    void onAddCodeSuccess(engine::Payload payload);

    engine::Button* getRewardsTab() const { return leftTab; }
    engine::Button* getFriendsTab() const { return rightTab; }
    engine::Widget* getCodeStrip() const { return codeStrip; }

protected:
    explicit InviteActivityPanel(const Keys& panelKeys) : keys(panelKeys) {}

    /// The frame, the tab row and the code strip; false if the panel could not be made.
    bool initPanel();
    /// Lights the tab of the view shown and dims the other.
    void selectTab(bool rewards);
    /// The code strip is shown outside the claim period of an activity with these times.
    void showCodeStripFor(int64_t endTime, int64_t closeTime);

    // What each panel does with a press on its tabs and code buttons: whether the press was taken.
    virtual bool onRewardsTab() = 0;
    virtual void onFriendsTab() = 0;
    virtual void onShowCode() = 0;
    virtual void onEnterCode() = 0;

    engine::Widget* background = nullptr;
    engine::Widget* tabBar = nullptr;
    engine::Button* leftTab = nullptr;
    engine::Button* rightTab = nullptr;
    engine::Widget* codeStrip = nullptr;
    /// The height of the tabs' views.
    float contentHeight = 0;

private:
    const Keys& keys;
};

/// A panel with its two views, each made on first use.
template <class RewardView, class FriendView>
class InvitePanelOf : public InviteActivityPanel {
public:
    /// Selects the rewards tab: its view is made and built once, and shown.
    void showPersonalRewardView();
    void initPersonalRewardView();
    void initFriendListView();

    RewardView* getRewardView() const { return rewardView; }
    FriendView* getFriendListView() const { return friendListView; }

protected:
    using InviteActivityPanel::InviteActivityPanel;
    /// Selects the friends tab and shows its view, made if need be.
    void switchToFriends();

    RewardView* rewardView = nullptr;
    FriendView* friendListView = nullptr;
};

/// The time-limited invitation: the player's own code to hand out, a friend's code to enter, and the rewards that the
/// number of players brought in unlocks. The menu entry that shows it asks for the record; the panel follows its reply.
class LimitInviteLayer : public InvitePanelOf<LimitInviteRewardLayer, LimitInviteFriendListLayer> {
public:
    static LimitInviteLayer* create() { return createScreen<LimitInviteLayer>(); }
    LimitInviteLayer();
    ~LimitInviteLayer() override;

    bool init();
    void onEventListUpdated(engine::Payload payload);
    /// Selects the friends tab, rebuilt from the record as it stands.
    void showFriendListView();
    /// Stored for the activity frame; the panel does not use it.
    void setIsForComingEvent(bool coming) { isForComingEvent = coming; }

private:
    bool onRewardsTab() override;
    void onFriendsTab() override;
    void onShowCode() override;
    void onEnterCode() override;
    /// The code strip as the invitation's period has it.
    void showCodeStrip();

    bool isForComingEvent = false;
};

/// The recaller's side of the recall: the own recall code to hand to friends who stayed away, a code to enter, the
/// reward track that fills as they come back, and the friends that the server counts. A guest binds an account first.
class RecallBackLayer : public InvitePanelOf<RecallBackRewardLayer, RecallBackFriendListLayer> {
public:
    static RecallBackLayer* create() { return createScreen<RecallBackLayer>(); }
    RecallBackLayer();
    ~RecallBackLayer() override;

    bool init();
    /// Asks for the recall's record, unless it is already being asked for.
    void showLayer();
    void onEventListUpdated(engine::Payload payload);
    void onFriendListUpdated(engine::Payload payload);
    /// Selects the friends tab and asks for the list, unless it is already being asked for.
    void showFriendListView();

private:
    bool onRewardsTab() override;
    void onFriendsTab() override;
    void onShowCode() override;
    void onEnterCode() override;
    void showCodeStrip();
};
