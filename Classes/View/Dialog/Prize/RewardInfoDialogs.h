#pragma once

#include <cstdint>
#include <string>

#include "Classes/Plugin/Value.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/TextField.h"

// Small dialogs that tell the player about one thing and close on their one button: a reward that is no ordinary item,
// what the daily quests' VIP box gave, the next maintenance; and the confirmation of sending an item to a player.

/// The name, description and picture of a gem, material or other reward that is no ordinary item; no offer is made.
class BuyGemConfirmDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/league_main_Popup_window_06_1";
    static constexpr double kHeightShare = 0.65;

    static BuyGemConfirmDialog* create() { return createScreen<BuyGemConfirmDialog>(); }

    /// Nothing without a main scene.
    static void showWindow(int32_t id);
    static BuyGemConfirmDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;

    void showBuffWindow(int32_t id);
    void initWindow();

    int32_t getId() const { return id; }

private:
    int32_t id = 0;
};

/// What the daily quests' VIP box gave: one item, material or gem and its count.
class VipBoxRewardDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/Popup_window_new_07_1";
    static constexpr double kHeightShare = 0.55;

    static VipBoxRewardDialog* create() { return createScreen<VipBoxRewardDialog>(); }

    /// The reward's "item" maps ids to counts; the first is shown. Nothing without a main scene.
    static void showReward(const ValueMap* reward);
    static VipBoxRewardDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;

    void initWindow();
    void showRewardWindow(const ValueMap* reward);
};

/// When the next maintenance starts and how long it lasts, counted down every second.
class MaintainceInfoDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/loading_network_error_1";
    static constexpr double kHeightShare = 0.7;

    static MaintainceInfoDialog* create() { return createScreen<MaintainceInfoDialog>(); }

    /// Nothing without a main scene.
    static void showWindow();
    static MaintainceInfoDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;

    void showBuffWindow();
    void initWindow();
    void updatePerSecond(float seconds);

private:
    void showNotice();
};

/// Confirms sending an item to another player, with a message of the sender's own.
class SendItemsDialog : public DialogFrame, public engine::EditBoxDelegate {
public:
    static constexpr char kLayout[] = "new/mail_gift_03_1";
    static constexpr double kHeightShare = 0.6;
    static constexpr int32_t kMessageLength = 500;
    /// What is sent: a bag item of the player's own, or a gift bought for the purpose.
    enum SendType : int32_t { kFromBag = 0, kGift = 1 };

    static SendItemsDialog* create() { return createScreen<SendItemsDialog>(); }

    /// Nothing without a main scene.
    static void showInfos(int32_t itemId, const std::string& targetUid, const std::string& nickname, int32_t sendType);
    static SendItemsDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;

    void showOddsWindow(int32_t itemId, const std::string& targetUid, const std::string& nickname, int32_t sendType);
    void initWindow();

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    const std::string& getMessage() const { return message; }
    engine::EditBox* getEditBox() const { return editBox; }

private:
    void send();

    engine::TextField* messageField = nullptr;
    engine::EditBox* editBox = nullptr;
    int32_t itemId = 0;
    std::string targetUid;
    std::string nickname;
    std::string message;
    int32_t sendType = kFromBag;
};
