#pragma once

#include "Classes/Data/Mail/MailData.h"
#include "Classes/Logic/FeatureManager.h"

/// Sends the requests about mail: folders, threads, reading, saving, deleting, attachments, letters, shared reports,
/// battle details, contacts and the player search. The replies fill MailDataManager.
class MailManager : public FeatureManager<MailManager> {
public:
    void init();

    // Folders and threads. A first page asks with 0 as the last mail id, a further one with the oldest held.
    void doGetLetterOverview();
    void doGetMailByType(MailType type, int32_t lastMailId);
    void doGetLetterGroup(MailType type, int32_t replyId, int32_t lastMailId);

    // Reading, deleting and saving. Lists of ids send nothing when empty.
    void doReadMail(const std::vector<int32_t>& ids);
    void doReadAllMail(MailType type);
    void doReadAllMail(int32_t replyId);
    /// Leaves out the mails that are not held and those with an attachment still to collect.
    void doDeleteMail(const std::vector<int32_t>& ids);
    void doDeleteAllMail(MailType type);
    void doDeleteAllMail(int32_t replyId);
    void doSaveMail(const std::vector<int32_t>& ids);
    void doSaveMail(int32_t replyId);
    void doCancelSaveMail(const std::vector<int32_t>& ids);
    void doCancelSaveMail(int32_t replyId);

    // Attachments
    void doGetAttachmentReward(int32_t mailId);
    void doGetAttachmentRewards(const std::vector<int32_t>& ids);
    void doGetAllAttachmentReward(MailType type);

    // Letters
    void doWritePersonalMail(const std::string& nickname, const std::string& topic, const std::string& message,
                             const ValueMap& params);
    void doWritePersonalMail(int32_t serverId, const std::string& userId, const std::string& topic,
                             const std::string& message);
    /// To the other party of the mail: its recipient if the player sent it, else its sender.
    void doWritePersonalMail(const MailData::Ptr& mail, const std::string& message);
    void doReplyMail(const std::string& topic, const std::string& message, int32_t replyId, int32_t originalMailId,
                     const ValueMap& params);
    void doAllianceMail(const std::string& topic, const std::string& message, const ValueMap& params);
    void doWriteKingMail(int32_t serverId, const std::string& topic, const std::string& message,
                         const ValueMap& params);

    // Single mails and reports
    void doGetUserMail(const std::string& target, int32_t mailId);
    void doGetBattleReportDetails(int32_t mailId, const std::string& target, int32_t page);
    void doShareBattleReport(int32_t channel, const std::string& roomId, const std::string& privateUid, int32_t mailId);

    // Contacts and the player search
    void doGetContactList(int32_t type, int32_t page);
    void doGetContactList(const std::string& keyword, int32_t page);
    void doSearchUserByNickName(const std::string& nickname);
    void doSearchUserForInvitation(const std::string& nickname);

private:
    /// The requests that name mails by id.
    void doSendMailIdProtocal(const std::vector<int32_t>& ids, const char* command);
};
