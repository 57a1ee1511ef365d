/*
 * Holds the mails that have been loaded, as one list per folder, one list per thread within a
 * folder, and separate histories of threads. A folder shows a loaded thread as a single row, a
 * clone of one message that carries the thread's message count, while the messages themselves are
 * in the thread's list. Adding and removing must therefore keep both lists in step. Changes to the
 * lists run inside guard_, and some of these methods call others that enter it again, so it has to
 * allow nesting. Lookups return null for what isn't loaded, and init() has to run before contact
 * pages are asked for.
 */
#include "Classes/Data/Mail/MailDataManager.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Chat/ContactData.h"
#include "Classes/Data/LogicCalls.h"
#include "Classes/Data/Mail/SystemMails.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Engine/Animation/Actions.h"

namespace {

// Folder types run from 1 to 8, and a count's index is the type less kFirstFolder: kInbox is 0,
// kMessage is 7. kNone falls outside and has no count.
constexpr int32_t kFirstFolder = static_cast<int32_t>(MailType::kInbox);
constexpr int32_t kLastFolder = static_cast<int32_t>(MailType::kMessage);

bool isFolderType(MailType type) {
    return static_cast<int32_t>(type) >= kFirstFolder && static_cast<int32_t>(type) <= kLastFolder;
}

// Returns the match from the first list in the container's order, or null if no list holds the id.
template <class Lists>
MailData::Ptr firstHolding(const Lists& lists, int32_t id) {
    for (const auto& [key, list] : lists) {
        if (auto mail = list->getMailData(id)) return mail;
    }
    return nullptr;
}

/// Removes the id from the first list that holds it, which then counts one mail fewer on the server.
template <class Lists>
void removeFromFirst(const Lists& lists, int32_t id) {
    for (const auto& [key, list] : lists) {
        if (!list->getMailData(id)) continue;
        list->removeData(id);
        list->totalCount = std::max(0, list->totalCount - 1);
        return;
    }
}

/// Whether every mail of the list that `lookUp` finds is no newer than `time`.
template <class LookUp>
bool noneNewer(const MailListData& list, int32_t time, LookUp lookUp) {
    // Ids that `lookUp` cannot find are passed over and an equal time is not newer, so an empty
    // list gives true.
    return std::ranges::none_of(list.getMailIds(), [&](int32_t id) {
        const auto mail = lookUp(id);
        return mail && mail->getDateTime() > time;
    });
}

std::string senderOf(const MailData& mail) {
    const std::string& alliance = mail.getOwnerAllianceShortName();
    return taggedName(alliance, mail.getOwnerName());
}

}  // namespace

void MailDataManager::init() {
    detailPages_ = std::make_unique<BattleReportDetailPageData>();
    // getContactPageData() hands this page out for types without one, so its callers need no null
    // check once init() has run.
    noContactPage_ = std::make_shared<ContactPageData>();
}

void MailDataManager::resetAllData() {
    // Lists are shared pointers: one that a caller still holds lives on after this, but the
    // manager no longer updates it.
    guard_([&] {
        detailPages_ = std::make_unique<BattleReportDetailPageData>();
        contactPages_.clear();
        folders_.clear();
        threads_.clear();
        histories_.clear();
        counts_ = {};
        searchResults_.clear();
        searchIndex_ = 0;
    });
}

std::shared_ptr<MailListData>& MailDataManager::folder(MailType type) {
    // The index operator adds an empty slot for a new type, which the next line fills at once.
    // Code that must not create a list uses getMailListData() instead.
    auto& list = folders_[type];
    if (!list) list = std::make_shared<MailListData>();
    return list;
}

// The same function serves threads_ and histories_, depending on which map is passed.
std::shared_ptr<MailReplyListData>& MailDataManager::thread(Threads& threads, MailType type, int32_t replyId) {
    auto& list = threads[type][replyId];
    if (!list) list = std::make_shared<MailReplyListData>();
    return list;
}

std::shared_ptr<MailReplyListData> MailDataManager::find(const Threads& threads, MailType type, int32_t replyId) {
    // Looks up in two steps without the index operator, so asking for an unknown thread adds no
    // empty entry.
    const auto ofType = threads.find(type);
    if (ofType == threads.end()) return nullptr;
    const auto found = ofType->second.find(replyId);
    return found == ofType->second.end() ? nullptr : found->second;
}

std::shared_ptr<MailListData> MailDataManager::getMailListData(MailType type) const {
    const auto found = folders_.find(type);
    return found == folders_.end() ? nullptr : found->second;
}

std::shared_ptr<MailReplyListData> MailDataManager::getMailReplyListData(MailType type, int32_t replyId) const {
    return find(threads_, type, replyId);
}

std::shared_ptr<MailReplyListData> MailDataManager::getHistoryMailReplyListData(MailType type, int32_t replyId) const {
    return find(histories_, type, replyId);
}

MailData::Ptr MailDataManager::getMailData(MailType type, int32_t id, int32_t replyId) const {
    // A reply id of 0 or the mail's own id stands for a mail outside a thread, so the folder's
    // list comes first. Otherwise the folder's list is skipped, as its row may be a clone of the
    // message wanted. The threads of the type are then searched by mail id alone; the reply id
    // doesn't narrow them down.
    if (replyId == 0 || replyId == id) {
        if (const auto list = getMailListData(type)) {
            if (auto mail = list->getMailData(id)) return mail;
        }
    }
    const auto ofType = threads_.find(type);
    return ofType == threads_.end() ? nullptr : firstHolding(ofType->second, id);
}

MailData::Ptr MailDataManager::getHistoryMailData(MailType type, int32_t id, int32_t /*replyId*/) const {
    const auto ofType = histories_.find(type);
    return ofType == histories_.end() ? nullptr : firstHolding(ofType->second, id);
}

MailData::Ptr MailDataManager::getMailData_(int32_t id) const {
    // Folders come before threads, so for a message that is also a thread's row this gives the
    // row, with its message count.
    if (auto mail = firstHolding(folders_, id)) return mail;
    for (const auto& [type, threads] : threads_) {
        if (auto mail = firstHolding(threads, id)) return mail;
    }
    return nullptr;
}

void MailDataManager::addMailDataAndSort(const ValueMap& map) {
    // Without a type there is no folder to file the mail in, so the map is dropped.
    if (!containsKey(map, "type")) return;
    auto mail = std::make_shared<MailData>();
    mail->fromValueMap(map);
    addMailDataAndSort(mail->getType(), mail);
}

void MailDataManager::addMailDataAndSort(MailType type, const MailData::Ptr& mail) {
    if (!mail) return;
    guard_([&] {
        // Creates the list on first use. The test for an empty list has to come before the mail is
        // added, since the list would not be empty afterwards.
        MailListData& list = *folder(type);
        // A gathering report alone would hide that the folder has more.
        if (list.size() == 0 && type == MailType::kGatherReport) logic::MailsOfType::call(MailType::kGatherReport, 0);
        // The head is the row that already stands for this mail's thread in the folder. Without
        // one the mail becomes a row of its own, as a clone, so that changes to the row don't
        // reach the caller's mail.
        const auto head = mail->isReply() ? list.getMailDataByReplyId(mail->getReplyId()) : nullptr;
        if (!head) return list.addDataAndSort(mail->clone());
        // Folds the mail into the thread. With row 10 of thread 5 listed and mail 12 arriving for
        // it, messages 12 and 10 go into the thread's list, row 10 leaves the folder, and a clone
        // of 12 takes its place. If the thread held nothing else, the new row's message size is 2.
        MailReplyListData& messages = *thread(threads_, type, mail->getReplyId());
        messages.addDataAndSort(mail);
        messages.addDataAndSort(head);
        list.removeData(head->getId());
        const auto newHead = mail->clone();
        // Set on the clone alone: the size marks a row as a thread, and the message in the
        // thread's list keeps its own value.
        newHead->setMessageSize(messages.size());
        list.addDataAndSort(newHead);
    });
}

void MailDataManager::addMailListData(MailType type, const ValueVector& list, int32_t totalCount) {
    guard_([&] {
        MailListData& mails = *folder(type);
        // The total is the server's figure and may be larger than the number of mails loaded so
        // far.
        mails.totalCount = totalCount;
        mails.addDatas(list);
    });
}

void MailDataManager::addMailListData(MailType type, int32_t replyId, const ValueVector& list, int32_t totalCount) {
    guard_([&] {
        MailReplyListData& mails = *thread(threads_, type, replyId);
        mails.totalCount = totalCount;
        mails.addDatas(list);
    });
}

void MailDataManager::addHistoryMailListData(MailType type, int32_t replyId, const ValueVector& list) {
    // Histories are kept apart from threads_ so that quoting old messages doesn't change a
    // thread's list or count.
    guard_([&] { thread(histories_, type, replyId)->addDatas(list); });
}

void MailDataManager::removeMailData(int32_t id) {
    guard_([&] {
        // A message can be both a folder's row and a member of a thread, so both places are
        // searched; in each, the first list that holds the id loses it.
        removeFromFirst(folders_, id);
        for (const auto& [type, threads] : threads_) {
            if (firstHolding(threads, id)) return removeFromFirst(threads, id);
        }
    });
}

void MailDataManager::removeMailData(MailType type, const MailData::Ptr& mail) {
    if (!mail) return;
    guard_([&] {
        const auto list = getMailListData(type);
        if (!list) return;
        const int32_t id = mail->getId();
        // A mail outside a thread has just its row to lose.
        if (!mail->isReply()) return list->removeData(id);
        const auto messages = find(threads_, type, mail->getReplyId());
        // The passed object decides: a row whose message size is above 1 stands for the whole
        // thread, so the thread's messages go with it.
        if (mail->isFolder()) {
            if (messages) messages->removeAllDatas();
            return list->removeData(id);
        }
        // Both answers are needed after the removals below, so they are taken before them.
        const bool listed = list->getMailData(id) != nullptr;
        const bool threaded = messages && messages->getMailData(id);
        list->removeData(id);
        if (messages) messages->removeData(id);
        // If the removed message was the row, a clone of the first one left takes over. Removing
        // 12 from a thread of 12 and 10 while 12 is the row makes 10 the row, and the lines below
        // set its size to 1.
        if (listed && threaded && messages->size() > 0) list->addDataAndSort(messages->getMails().front()->clone());
        // Searched by reply id, since the row may have just been replaced or may be another
        // message than the one removed.
        const auto head = list->getMailDataByReplyId(mail->getReplyId());
        if (head && messages) head->setMessageSize(messages->size());
    });
}

void MailDataManager::saveMail(const MailData::Ptr& mail) {
    if (!mail) return;
    guard_([&] {
        // Marked before it is added, so that the clone in the saved folder carries the mark too.
        mail->setArchived(1);
        if (const auto messages = find(threads_, mail->getType(), mail->getReplyId()); messages && mail->isFolder())
            messages->markAllMailsAsSaved(true);
        // The mail is filed under kSaved while its own type stays that of its original folder,
        // which cancelSaveMail() relies on to find it again.
        addMailDataAndSort(MailType::kSaved, mail);
    });
}

void MailDataManager::cancelSaveMail(const MailData::Ptr& mail) {
    if (!mail) return;
    guard_([&] {
        // The passed mail may be the saved clone, so the mark is taken off the mail in the
        // original folder, if that is loaded.
        if (const auto own = getMailData(mail->getType(), mail->getId(), mail->getReplyId())) own->setArchived(0);
        if (const auto messages = find(threads_, mail->getType(), mail->getReplyId()); messages && mail->isFolder())
            messages->markAllMailsAsSaved(false);
        removeMailData(MailType::kSaved, mail);
    });
}

void MailDataManager::updateSavedMail(const MailData::Ptr& mail) {
    if (!mail) return;
    // The reply id of 0 makes the lookup start with the saved folder's rows before it turns to the
    // saved threads.
    if (const auto saved = getMailData(MailType::kSaved, mail->getId(), 0)) saved->updateSavedMail(mail);
}

void MailDataManager::setMailCount(MailType type, int32_t count) {
    // The type is tested before it becomes an index, so a type outside the folders cannot reach
    // past the counts.
    if (!isFolderType(type)) return;
    VERIFY(count >= 0);
    counts_[static_cast<int32_t>(type) - kFirstFolder] = count;
}

int32_t MailDataManager::getMailCount(MailType type) const {
    return isFolderType(type) ? counts_[static_cast<int32_t>(type) - kFirstFolder] : 0;
}

// Appends to `text` and adds to `lines` without resetting either, so the caller sets their
// starting values.
void MailDataManager::getHistoryMailReplyListText(MailType type, const MailData::Ptr& mail, std::string& text,
                                                  int32_t& lines) const {
    if (!mail) return;
    const auto history = find(histories_, type, mail->getReplyId());
    if (!history) return;
    const auto messages = find(threads_, type, mail->getReplyId());
    const int32_t time = mail->getDateTime();
    // A thread that isn't loaded counts as having nothing newer than the mail.
    const bool threadOlder =
        !messages || noneNewer(*messages, time, [&](int32_t id) { return getMailData(type, id, mail->getReplyId()); });
    const auto historyMail = [&](int32_t id) { return getHistoryMailData(type, id, 0); };
    const bool historyOlder = noneNewer(*history, time, historyMail);
    for (const int32_t id : history->getMailIds()) {
        const auto quoted = historyMail(id);
        // Messages older than the mail are quoted. If the history has a newer one but the loaded
        // thread has none, the whole history is quoted. For a mail of time 100 and a history of 90
        // and 120, both are quoted when the thread has nothing newer, but just 90 when the thread
        // holds one of 110. With a history of 90 and 100, just 90 is quoted, as equal times don't
        // count as older.
        if (!quoted || !((threadOlder && !historyOlder) || quoted->getDateTime() < time)) continue;
        // Dated as the reader's title dates the letter itself, so that the thread reads one form of date.
        const std::string when =
            getMailDateString(quoted->getDateTime()) + " " + getMailTimeString(quoted->getDateTime());
        // Messages of other players name their sender with the alliance; the player's own give
        // just the date.
        text += quoted->getOwnerId() != GameUser::getInstance()->getId() ? tr("131608", senderOf(*quoted), when)
                                                                         : tr("131609", when);
        const std::string message =
            quoted->isTranslateShowing() ? quoted->getTranslatedMessage() : quoted->getMessage();
        text += "\n" + game::ui::removeEscapeChars(message) + "\n\n";
        // Counts the heading, the message and the blank line after it, taking the message as one
        // line.
        lines += 3;
    }
}

void MailDataManager::addUserSearchResults(const ValueVector& list) {
    // A new search replaces the earlier results instead of adding to them.
    guard_([&] { searchResults_ = makeRecords<UserSearchResult>(list); });
}

void MailDataManager::resetUserSearchResults() {
    guard_([&] { searchResults_.clear(); });
}

std::shared_ptr<ContactPageData> MailDataManager::getContactPageData(int32_t type) const {
    const auto found = contactPages_.find(type);
    return found == contactPages_.end() ? noContactPage_ : found->second;
}

void MailDataManager::addContactPageData(const ValueMap& map) {
    if (!containsKey(map, "type")) return;
    // The first reply for a type adds its slot, and later replies update the same one, so types
    // don't disturb each other.
    guard_([&] { updateRecord(contactPages_[try_get_int_value(map, "type")], map); });
}

bool MailDataManager::checkAndShowUpdate(const MailData::Ptr& mail) const {
    // Gives null for a null mail or one of another kind, which ends the check with false.
    const auto update = SystemUpdateMail::newInstance(mail);
    if (!update || mail->getAttached() == 1) return false;
    // An equal build needs no update: with build 120 installed, a mail for 120 returns false and
    // one for 121 opens the window.
    if (update->getAppBuild() <= DeviceUtil::getInstance()->getAppBuild()) return false;
    // The address is copied into the callback, which may run after this function has returned and
    // the view is gone.
    WindowController::getInstance()->showConfirmWindow(
        "A10005", "A60016", engine::call([url = update->getUpgradeUrl()] { VAZIZO::getInstance()->openUrl(url); }));
    return true;
}

MailDataManager::MailDataManager() = default;
MailDataManager::~MailDataManager() = default;
