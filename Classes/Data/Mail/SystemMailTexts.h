#pragma once

#include <string>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/MailDesc.h"
#include "Classes/Data/Mail/SystemMails.h"

// The texts of the mails that the system writes. Such a mail names its row of the table "mail" under "mailid"; the
// row holds its sender, title and content. Each function takes the view class of one kind, and finds nothing for a
// mail of another kind, a mail without "mailid" (row 0, or -1 for a guide mail) or an id without a row. The callers
// look the texts up in the language table.

/// The row of the mail's kind, or null.
template <class View>
std::shared_ptr<MailDesc> getMailDesc(MailData::Ptr mail) {
    const auto view = View::newInstance(mail);
    return view ? ConfigManager::getInstance()->getMailDesc(view->getMailDescId()) : nullptr;
}

inline std::string getMailDescSender(const MailDesc* desc) { return desc ? desc->getSender() : ""; }
inline std::string getMailDescTitle(const MailDesc* desc) { return desc ? desc->getTitle() : ""; }
inline std::string getMailDescContent(const MailDesc* desc) { return desc ? desc->getContent() : ""; }

template <class View>
std::string getSystemMailSender(MailData::Ptr mail) {
    return getMailDescSender(getMailDesc<View>(std::move(mail)).get());
}
template <class View>
std::string getSystemMailTitle(MailData::Ptr mail) {
    return getMailDescTitle(getMailDesc<View>(std::move(mail)).get());
}
template <class View>
std::string getSystemMailContent(MailData::Ptr mail) {
    return getMailDescContent(getMailDesc<View>(std::move(mail)).get());
}

/// What a reward mail of the kind brings: its "reward_content", or an empty map for a mail of another kind.
template <class View>
ValueMap getMailRewardContent(const MailData::Ptr& mail) {
    const auto view = View::newInstance(mail);
    return view ? view->getRewardContent() : ValueMap{};
}

/// The reward of a mail by its kind; the alliance kinds, whose rewards are read apart, and every other kind give an
/// empty map.
ValueMap getRewardContentOfKind(const MailData::Ptr& mail);
