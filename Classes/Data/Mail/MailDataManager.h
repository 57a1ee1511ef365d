#pragma once

#include <array>
#include <map>
#include <unordered_map>

#include "Classes/Constants/Guard.h"
#include "Classes/Data/Mail/BattleReportDetail.h"
#include "Classes/Data/Mail/MailListData.h"
#include "Engine/Core/Singleton.h"

class ContactPageData;
class UserSearchResult;

/// The mail that the client holds between screens: a list for each folder, the messages and the history of each
/// thread, the folders' counts, the pages of battle details and of contacts, and the results of a player search.
/// Folder lists hold copies; thread lists hold the records that were added.
class MailDataManager : public engine::Singleton<MailDataManager> {
public:
    MailDataManager();
    ~MailDataManager();
    using Threads = std::map<MailType, std::map<int32_t, std::shared_ptr<MailReplyListData>>>;

    void init();
    /// Drops everything.
    void resetAllData();

    std::shared_ptr<MailListData> getMailListData(MailType type) const;
    std::shared_ptr<MailReplyListData> getMailReplyListData(MailType type, int32_t replyId) const;
    std::shared_ptr<MailReplyListData> getHistoryMailReplyListData(MailType type, int32_t replyId) const;
    /// In the folder first unless the mail is a reply, then in the folder's threads.
    MailData::Ptr getMailData(MailType type, int32_t id, int32_t replyId) const;
    MailData::Ptr getHistoryMailData(MailType type, int32_t id, int32_t /*replyId*/) const;
    /// In any folder, then in any thread.
    MailData::Ptr getMailData_(int32_t id) const;

    /// Files a new mail read from the object under its "type"; nothing without one.
    void addMailDataAndSort(const ValueMap& map);
    /// Files a mail, folding a reply into its thread.
    void addMailDataAndSort(MailType type, const MailData::Ptr& mail);
    void addMailListData(MailType type, const ValueVector& list, int32_t totalCount);
    void addMailListData(MailType type, int32_t replyId, const ValueVector& list, int32_t totalCount);
    void addHistoryMailListData(MailType type, int32_t replyId, const ValueVector& list);
    /// From the first folder and the first thread that hold it.
    void removeMailData(int32_t id);
    void removeMailData(MailType type, const MailData::Ptr& mail);
    void saveMail(const MailData::Ptr& mail);
    void cancelSaveMail(const MailData::Ptr& mail);
    /// Brings the saved copy in step once the attachment was collected.
    void updateSavedMail(const MailData::Ptr& mail);

    /// The overview's counts, for the badges; nothing else changes them.
    void setMailCount(MailType type, int32_t count);
    int32_t getMailCount(MailType type) const;

    /// Appends the earlier messages of the mail's thread, to be quoted in a reply, and counts their lines.
    void getHistoryMailReplyListText(MailType type, const MailData::Ptr& mail, std::string& text, int32_t& lines) const;

    const std::vector<std::shared_ptr<UserSearchResult>>& getUserSearchResults() const { return searchResults_; }
    void addUserSearchResults(const ValueVector& list);
    void resetUserSearchResults();
    int32_t getUserSearchCurrentIndex() const { return searchIndex_; }
    void setUserSearchCurrentIndex(int32_t index) { searchIndex_ = index; }

    const std::unordered_map<int32_t, std::shared_ptr<ContactPageData>>& getContactPages() const {
        return contactPages_;
    }
    std::shared_ptr<ContactPageData> getContactPageData(int32_t type) const;
    void addContactPageData(const ValueMap& map);

    BattleReportDetailPageData& getBattleReportDetailPageData() { return *detailPages_; }

    /// Offers the download of a newer client that an unread update notice names; true if the offer was shown.
    bool checkAndShowUpdate(const MailData::Ptr& mail) const;

private:
    std::shared_ptr<MailListData>& folder(MailType type);
    std::shared_ptr<MailReplyListData>& thread(Threads& threads, MailType type, int32_t replyId);
    static std::shared_ptr<MailReplyListData> find(const Threads& threads, MailType type, int32_t replyId);

    std::unique_ptr<BattleReportDetailPageData> detailPages_;
    std::unordered_map<int32_t, std::shared_ptr<ContactPageData>> contactPages_;
    /// What a list that no reply has filled shows.
    std::shared_ptr<ContactPageData> noContactPage_;
    std::map<MailType, std::shared_ptr<MailListData>> folders_;
    Threads threads_;
    Threads histories_;
    std::array<int32_t, 8> counts_{};
    std::vector<std::shared_ptr<UserSearchResult>> searchResults_;
    Guard guard_{"MailDataManager"};
    int32_t searchIndex_ = 0;
};
