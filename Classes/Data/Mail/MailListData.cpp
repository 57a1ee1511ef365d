/*
 * Keeps the mails of one folder or one thread as shared records in a vector ordered by date,
 * newest first. Value maps are merged by id, and a merge alone leaves the order untouched, so the
 * adds that take a page or a single mail sort afterwards. Lookups scan the vector from the front,
 * and the neighbour getters rely on its order.
 */
#include "Classes/Data/Mail/MailListData.h"

#include <algorithm>

namespace {

std::vector<MailData::Ptr>::const_iterator findId(const std::vector<MailData::Ptr>& mails, int32_t id) {
    return std::ranges::find_if(mails, [&](const MailData::Ptr& mail) { return mail->getId() == id; });
}

}  // namespace

void MailListData::addData(const ValueMap& map) {
    if (const auto mail = merge(map)) mail->setFolderShowing(mail->isFolder());
}

// A message inside a thread never counts as a head, whatever isFolder() says, so
// markAllMailsAsRead() reaches it.
void MailReplyListData::addData(const ValueMap& map) {
    if (const auto mail = merge(map)) mail->setFolderShowing(false);
}

// Updates the record in place when its id is already held, so everyone sharing the pointer sees
// the change and the list gains no duplicate.
MailData::Ptr MailListData::merge(const ValueMap& map) {
    if (!containsKey(map, "id")) return nullptr;
    auto mail = getMailData(try_get_int_value(map, "id"));
    if (!mail) mail = mails_.emplace_back(std::make_shared<MailData>());
    mail->fromValueMap(map);
    return mail;
}

void MailListData::sort() { std::ranges::sort(mails_, std::ranges::greater(), &MailData::getDateTime); }

void MailListData::addDatas(const ValueVector& list) {
    // addData() is virtual, so a thread's page follows the thread's own rule; one sort after the
    // loop serves the whole page.
    forEachValueMapVector(list, [&](const ValueMap& map) { addData(map); });
    sort();
}

void MailListData::addDataAndSort(const ValueMap& map) {
    addData(map);
    sort();
}

void MailListData::addDataAndSort(const MailData::Ptr& mail) {
    if (!mail) return;
    // Without this the list would hold two records of one id; an unknown id removes nothing.
    removeData(mail->getId());
    mails_.push_back(mail);
    sort();
}

void MailListData::removeData(int32_t id) {
    if (const auto found = findId(mails_, id); found != mails_.end()) mails_.erase(found);
}

void MailListData::removeDataByReplyId(int32_t replyId) {
    if (const auto found = std::ranges::find(mails_, replyId, &MailData::getReplyId); found != mails_.end())
        mails_.erase(found);
}

void MailListData::removeDatas(const std::vector<int32_t>& ids) {
    for (const int32_t id : ids) removeData(id);
}

void MailListData::markAllMailsAsRead(bool read) {
    for (const auto& mail : mails_) {
        if (!mail->isFolderShowing()) mail->setViewed(read ? 1 : 0);
    }
}

void MailListData::markAllMailsAsSaved(bool saved) {
    for (const auto& mail : mails_) mail->setArchived(saved ? 1 : 0);
}

MailData::Ptr MailListData::getMailDataByReplyId(int32_t replyId) const {
    const auto found = std::ranges::find(mails_, replyId, &MailData::getReplyId);
    return found == mails_.end() ? nullptr : *found;
}

MailData::Ptr MailListData::getMailData(int32_t id) const {
    const auto found = findId(mails_, id);
    return found == mails_.end() ? nullptr : *found;
}

MailData::Ptr MailListData::getPrevMailData(int32_t id) const {
    const auto found = findId(mails_, id);
    // With ids 9, 7, 4 the mail before 7 is 9, and 9 has none: begin() is ruled out before
    // std::prev() steps back.
    return found == mails_.end() || found == mails_.begin() ? nullptr : *std::prev(found);
}

MailData::Ptr MailListData::getNextMailData(int32_t id) const {
    const auto found = findId(mails_, id);
    // The end() test must come first, because std::next() may not step past the end.
    return found == mails_.end() || std::next(found) == mails_.end() ? nullptr : *std::next(found);
}

std::vector<int32_t> MailListData::getMailIds() const {
    std::vector<int32_t> ids;
    for (const auto& mail : mails_) ids.push_back(mail->getId());
    return ids;
}

std::vector<MailData::Ptr> MailListData::getMailSubType(int32_t subType) const {
    std::vector<MailData::Ptr> mails;
    std::ranges::copy_if(mails_, std::back_inserter(mails),
                         [&](const MailData::Ptr& mail) { return mail->getSubType() == subType; });
    return mails;
}
