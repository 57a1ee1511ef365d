#pragma once

#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Mail/Reader/MailCommands.h"
#include "Classes/View/Mail/Reader/MailKinds.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

/// The command bar under a mail: save or unsave it, delete it, and, by its kind, reply to or block its sender or
/// share it. The gathering-report and message lists use it with one button that empties their folder. It follows the
/// shown mail, and closes the reader once the mail is deleted.
class MailCommandWidget : public UIWidget {
public:
    using EMDBlBarType = MailBar;

    static MailCommandWidget* create() { return createScreen<MailCommandWidget>(); }

    bool init();
    /// Chooses the bar for the mail; nothing without one.
    void updateShowStatus(const MailData::Ptr& mail, MailType type, MailDataPlace place);
    void updateResourceReportShowStatus();
    void updateMessageShowStatus();
    void setShowType(EMDBlBarType bar, const MailData::Ptr& mail);
    void updateSaveStatus(const MailData::Ptr& mail);

    bool onClick(engine::Touch* touch);
    /// Whether the tap was on the save area; it saves or unsaves the mail.
    bool onStarClicked(const std::string& areaName, const std::string& markName, engine::Touch* touch);
    void doMailDelete();
    /// An attachment of resources, gold or a non-empty item map.
    static bool isHaveReward(const MailData::Ptr& mail);
    /// Closes the reader of the shown mail.
    void backToUpUi();

    EMDBlBarType getBarType() const { return barType; }
    /// The folder and place of the mail shown.
    const MailCommands& getCommands() const { return commands; }
    int32_t getMailId() const { return mailId; }

private:
    void onMailUpdated();
    void onMailDelete(engine::Payload payload);
    void onBlacklistUpdated();
    /// The bar's panel, where its buttons are.
    engine::Widget* barPanel() const;
    void toggleBlock();
    /// The editor, with this mail to answer.
    void replyToMail();
    /// Asks to empty the folder that the bar stands for, and closes its list.
    void confirmDeleteFolder(MailType folder);
    static void showBlacklistBusy();

    int32_t mailId = 0;
    int32_t subType = 0;
    engine::Widget* layout = nullptr;
    EMDBlBarType barType = EMDBlBarType::kKeep;
    MailCommands commands;
};
