#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Data/Mail/MailData.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Mail/Reader/MailReaderFrame.h"
#include "Classes/View/Mail/Reward/MailRewardItemListWidget.h"
#include "Classes/View/Widget/RefilledWindow.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

class MailCommandWidget;

/// The scrolling body of a system reward mail: the sender's head and text, the rewards, one action button (collect,
/// go to, feedback or history) and the command bar, stacked from the top. Forge, purchase and item mails add panels
/// of their own.
class MailSystemRewardScrollLayer : public ScrollLayer, public game::ui::RefilledWindow {
public:
    /// What the action button does.
    enum ButtonMode : int32_t { kCollect = 0, kGoTo = 1, kFeedback = 2, kHistory = 3 };
    /// An icon, a name key and a count.
    struct RewardItem {
        std::string icon;
        std::string name;
        int32_t count = 0;
    };

    static MailSystemRewardScrollLayer* create() { return createScreen<MailSystemRewardScrollLayer>(); }
    bool init();

    /// What the mail stacks, whatever part of it the view scrolls to.
    engine::Node* filledPart() override;
    /// A new body of the mail that this one shows, as the reader opens it.
    engine::Node* newFilled() override;

    void updateUi(const MailData::Ptr& mail, MailType type, MailDataPlace place);
    void setContent(const std::string& text);
    void updateReward(const ValueMap& rewardMap);
    void updateAllianceReward(const std::pair<MailRewardItemListWidget::Rows, bool>& rows);
    void updateAttachment(const ValueMap& attachmentMap);

    void showCollectButton(bool collected);
    void showGoToButton(const std::string& key, bool bright);
    void showFeedbackButton();
    void showGoToHistoryButton(const std::string& key, bool bright);

    /// The reward map of a reward mail by its kind; empty for the alliance kinds and every other.
    static ValueMap getRewardContent(const MailData::Ptr& mail);
    /// The rows of a reward map, greatest icon name first.
    static std::vector<RewardItem> getRewardVector(const ValueMap& rewardMap);
    /// An alliance reward: its gift's row when the gift is known, else its reward map's rows; valid with a mail.
    static std::pair<MailRewardItemListWidget::Rows, bool> getAllianceEventRewardInfo(const MailData::Ptr& mail);
    /// The guide mail's text, its arguments filled in by their kinds.
    static std::string getGuideText(const MailData::Ptr& mail);
    /// The event reward report's text, or nothing for an event kind that has none.
    static std::optional<std::string> getEventReportText(const MailData::Ptr& mail);

    // The texts of each kind: the sender, and the body from the kind's description, rank or arguments.
    void updateUiUpgrade(const MailData::Ptr& mail) { drawNotice(mail, "901100"); }
    void updateUiCopensate(const MailData::Ptr& mail) { drawNotice(mail, "901100"); }
    void updateUiGm(const MailData::Ptr& mail) { drawNotice(mail, "110092"); }
    void updateUiEventReward(const MailData::Ptr& mail) { drawEventTexts(mail, 19); }
    void updateUiEventRankReward(const MailData::Ptr& mail) { drawEventTexts(mail, 20); }
    void updateUiAllianceEventReward(const MailData::Ptr& mail) { drawEventTexts(mail, 21); }
    void updateUiAllianceEventRankReward(const MailData::Ptr& mail) { drawEventTexts(mail, 22); }
    void updateUiChallengeEventReward(const MailData::Ptr& mail) { drawEventTexts(mail, 25); }
    void updateUiChallengeEventRankReward(const MailData::Ptr& mail) { drawEventTexts(mail, 26); }
    void updateUiKingdomEventUserReward(const MailData::Ptr& mail) { drawEventTexts(mail, 31); }
    void updateUiKingdomEventUserRankReward(const MailData::Ptr& mail) { drawEventTexts(mail, 32); }
    void updateUiKingdomEventAllianceReward(const MailData::Ptr& mail) { drawEventTexts(mail, 33); }
    void updateUiKingdomEventAllianceRankReward(const MailData::Ptr& mail) { drawEventTexts(mail, 34); }
    void updateUiFbInviteEventReward(const MailData::Ptr& mail);
    void updateUiTreasureReward(const MailData::Ptr& mail);

    bool onClick(engine::Touch* touch) override;
    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesMoved(const engine::Touches& touches, engine::Event* event) override;

    int32_t getButtonMode() const { return buttonMode; }
    engine::Widget* getButtonPanel() const { return buttonPanel; }
    engine::Widget* getContentPanel() const { return contentPanel; }
    MailRewardItemListWidget* getRewardList() const { return rewardList; }

private:
    // The kinds, each filling the panels.
    void drawKind(const MailData::Ptr& mail, bool hasEvent, float* y);
    void drawNotice(const MailData::Ptr& mail, const std::string& senderKey);
    /// The sender and text of an event reward kind of the table.
    void drawEventTexts(const MailData::Ptr& mail, int32_t subType);
    void drawEventReport(const MailData::Ptr& mail, float* y);
    void drawPurchase(const MailData::Ptr& mail, bool extra, bool hasEvent, float* y);
    void drawItemMail(const MailData::Ptr& mail, bool received, float* y);
    void drawForge(const MailData::Ptr& mail, bool hasEvent, float* y);
    /// A panel of reward rows under its heading, for the receipts and item mails.
    engine::Widget* addRewardPanel(const std::string& headingKey);
    void showRewardRows(engine::Widget* panel, const std::vector<RewardItem>& rows);
    void showSender(const std::string& senderText);
    /// Puts a widget of the stack under the cursor.
    void place(engine::Widget* widget, float* y);
    void showActionButton(ButtonMode mode, const std::string& key, bool bright);
    void collect(const MailData::Ptr& mail);
    void goTo(const MailData::Ptr& mail);
    void onRewardButtonUpdated(engine::Payload payload);
    void resetLayout();

    int32_t mailId = 0;
    engine::Widget* contentPanel = nullptr;
    engine::Widget* forgeHeaderPanel = nullptr;
    engine::Widget* equipmentPanel = nullptr;
    engine::Widget* durationPanel = nullptr;
    engine::Widget* experiencePanel = nullptr;
    std::vector<engine::Widget*> effectRows;
    std::vector<engine::Widget*> purchaseRows;
    std::vector<engine::Widget*> purchaseExRows;
    /// The panels that a kind adds for one drawing; the next drawing removes them.
    std::vector<engine::Widget*> kindPanels;
    engine::Size bodyLabelSize;
    MailRewardItemListWidget* rewardList = nullptr;
    engine::Widget* buttonPanel = nullptr;
    int32_t buttonMode = kCollect;
    MailCommandWidget* commandWidget = nullptr;
    engine::Widget* experienceTip = nullptr;
    int32_t experienceBase = 0;
    bool contentPlaced = false;
    MailType shownType = MailType::kSystem;
    MailDataPlace shownPlace = MailDataPlace::kList;
};

/// The full-screen reader of system reward mails: the mail menu bar, the title block and the body.
class MailSystemRewardLayer : public MailReaderFrame {
public:
    static MailSystemRewardLayer* create() { return createScreen<MailSystemRewardLayer>(); }
    bool init();
    void updateUi(const MailData::Ptr& mail, MailType type, MailDataPlace place);
    void onBackButtonClicked() override;

    MailSystemRewardScrollLayer* getBody() const { return body; }
    int32_t getShownMailId() const { return mailId; }

private:
    MailSystemRewardScrollLayer* body = nullptr;
};
