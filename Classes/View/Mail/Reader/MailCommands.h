#pragma once

#include <climits>
#include <functional>
#include <map>
#include <memory>

#include "Classes/Data/Mail/MailData.h"

class MailListData;

/// Where a reader's mail lies, and the steps to its neighbours: which list it was opened from, and how the reader of
/// each kind is opened and closed.
class MailCommands {
public:
    using OpenCommand = std::function<void(const MailData::Ptr&, MailType, MailDataPlace)>;
    using CloseCommand = std::function<void(const MailData::Ptr&)>;

    /// How each kind is shown in its reader, and how that reader closes; kinds without an entry open nowhere.
    static const std::map<int32_t, OpenCommand> openMailCommands;
    static const std::map<int32_t, CloseCommand> closeMailCommands;

    /// Follows the mail; nothing without one.
    void updateCommands(const MailData::Ptr& mail, MailType type, MailDataPlace place);
    /// The folder's list, or the thread's; null for another place.
    std::shared_ptr<MailListData> getMailListData() const;
    MailData::Ptr getPrevMail() const;
    MailData::Ptr getNextMail() const;

    /// Open the neighbour in its reader. The current reader may close on the way, and with it this object: these
    /// touch nothing of it once they have closed it.
    void openPrevMail();
    void openNextMail();
    void openPrevMail(const MailData::Ptr& current, const MailData::Ptr& target);
    void openNextMail(const MailData::Ptr& current, const MailData::Ptr& target);
    /// Closes the reader of the current mail unless the target is shown the same way.
    static void tryCloseCurrentMail(const MailData::Ptr& current, const MailData::Ptr& target);
    void closeCurrentLayer();

    /// Whether stepping from one to the other keeps the reader and renews it in place.
    static bool hasSamePresentation(const MailData::Ptr& a, const MailData::Ptr& b);
    static bool isReportMail(const MailData::Ptr& mail);
    static bool isRewardMail(const MailData::Ptr& mail);
    static bool isGuideMail(const MailData::Ptr& mail);

    MailType mailType = MailType::kInbox;
    MailDataPlace place = MailDataPlace::kList;
    int32_t mailId = INT_MAX;
    int32_t replyId = INT_MAX;

private:
    /// Works from its arguments alone, as the reader that holds this object may close on the way.
    static void openMail(const MailData::Ptr& current, const MailData::Ptr& target, MailType type, MailDataPlace place);
};
