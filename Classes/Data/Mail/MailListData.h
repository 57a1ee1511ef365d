#pragma once

#include "Classes/Data/Mail/MailData.h"

/// The mails of a folder, newest first. A thread shows in it as one head, a copy of its newest message.
class MailListData {
public:
    virtual ~MailListData() = default;

    /// Merges one mail object into the mail of its id, or a new one; no sort.
    virtual void addData(const ValueMap& map);
    /// Merges every object of a page, then sorts.
    void addDatas(const ValueVector& list);
    void addDataAndSort(const ValueMap& map);
    /// Replaces the mail of the same id.
    void addDataAndSort(const MailData::Ptr& mail);
    void removeData(int32_t id);
    void removeDataByReplyId(int32_t replyId);
    void removeDatas(const std::vector<int32_t>& ids);
    void removeAllDatas() { mails_.clear(); }
    /// Leaves thread heads alone.
    void markAllMailsAsRead(bool read);
    void markAllMailsAsSaved(bool saved);

    /// 0 when empty.
    int32_t getFirstMailId() const { return mails_.empty() ? 0 : mails_.front()->getId(); }
    int32_t getLastMailId() const { return mails_.empty() ? 0 : mails_.back()->getId(); }
    int32_t size() const { return static_cast<int32_t>(mails_.size()); }
    const std::vector<MailData::Ptr>& getMails() const { return mails_; }
    MailData::Ptr getMailDataByReplyId(int32_t replyId) const;
    MailData::Ptr getMailData(int32_t id) const;
    /// The newer neighbour; null for the first or an unknown id.
    MailData::Ptr getPrevMailData(int32_t id) const;
    /// The older neighbour; null for the last or an unknown id.
    MailData::Ptr getNextMailData(int32_t id) const;
    std::vector<int32_t> getMailIds() const;
    std::vector<MailData::Ptr> getMailSubType(int32_t subType) const;

    /// How many the server has, as the last page said. The screens lower it when they delete.
    int32_t totalCount = 0;

protected:
    /// The mail that the object was merged into, or null for an object without "id".
    MailData::Ptr merge(const ValueMap& map);
    void sort();

    std::vector<MailData::Ptr> mails_;
};

/// The messages of one thread, or its history.
class MailReplyListData : public MailListData {
public:
    void addData(const ValueMap& map) override;
};
