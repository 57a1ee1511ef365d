/*
 * Maps mail sub-types to functions that open and close their readers, and steps from the mail on
 * screen to its neighbour in the same list. Two static maps are filled once from mailKind, and
 * their functions end in openInReader or closeReader, which drive the main scene. updateCommands
 * has to run first, so that mailId, mailType, place and replyId describe the mail shown. Stepping
 * then finds the neighbour through getMailListData and hands both mails to openMail, which closes
 * the old reader where needed, reports the new mail as read and opens it.
 */
#include "Classes/View/Mail/Reader/MailCommands.h"

#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/Mail/MailListData.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/View/Mail/Official/MailAllianceInvitationLayer.h"
#include "Classes/View/Mail/Official/MailTutorialLayer.h"
#include "Classes/View/Mail/Reader/MailDetailLayer.h"
#include "Classes/View/Mail/Reader/MailKinds.h"
#include "Classes/View/Mail/Report/NewMailReportLayer.h"
#include "Classes/View/Mail/Reward/MailSystemRewardLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"

namespace {

MainScene* commandsScene() { return UIManager::getInstance()->getMainScene(); }

// Each reader's show with the mail, and its close. The guide group (2, 27 to 30) opens in the official view, which its
// close closes; two guide mails renew that view in place.
void openInReader(MailReaderScreen reader, const MailData::Ptr& mail, MailType type, MailDataPlace place) {
    MainScene* scene = commandsScene();
    if (!scene || !mail) return;
    switch (reader) {
        case MailReaderScreen::kPersonal:
            // The layer is filled before it is shown. If the scene gives no layer, only the fill
            // is skipped and the show call still runs. The inner name hides the parameter.
            if (auto* reader = scene->getMailDetailLayer<MailDetailLayer>()) reader->updateUi(mail, type, place);
            scene->showMailDetailLayer();
            break;
        case MailReaderScreen::kInvitation:
            if (auto* reader = scene->getMailAllianceInvitationLayer<MailAllianceInvitationLayer>())
                reader->updateUi(mail, type, place);
            scene->showMailAllianceInvitationLayer();
            break;
        case MailReaderScreen::kReport:
            if (NewMailReportLayer* host = scene->getNewMailReportLayer()) host->updateMail(mail, type, place, false);
            scene->showNewMailReportLayer();
            break;
        case MailReaderScreen::kReward:
            if (MailSystemRewardLayer* reader = scene->getMailSystemRewardLayer()) reader->updateUi(mail, type, place);
            scene->showMailSystemRewardLayer();
            break;
        case MailReaderScreen::kGuide:
            if (auto* reader = scene->getMailTutorialLayer<MailTutorialLayer>()) reader->updateUi(mail, type, place);
            scene->showMailTutorialLayer();
            break;
        case MailReaderScreen::kNone: break;
    }
}

void closeReader(MailReaderScreen reader) {
    MainScene* scene = commandsScene();
    if (!scene) return;
    switch (reader) {
        case MailReaderScreen::kPersonal: scene->closeMailDetailLayer(); break;
        case MailReaderScreen::kInvitation: scene->closeMailAllianceInvitationLayer(); break;
        case MailReaderScreen::kReport: scene->closeNewMailReportLayer(); break;
        case MailReaderScreen::kReward: scene->closeMailSystemRewardLayer(); break;
        case MailReaderScreen::kGuide: scene->closeMailTutorialLayer(); break;
        case MailReaderScreen::kNone: break;
    }
}

// Sub-types run from 1 to 54, the table's rows without row 0. A new kind needs this bound raised
// here and in makeCloseCommands, or its mails find no entry and openMail returns early.
std::map<int32_t, MailCommands::OpenCommand> makeOpenCommands() {
    std::map<int32_t, MailCommands::OpenCommand> commands;
    for (int32_t subType = 1; subType <= 54; ++subType) {
        const MailReaderScreen reader = mailKind(subType).opens;
        if (reader == MailReaderScreen::kNone) continue;
        // The screen is captured by value because the functions outlive the loop; the entry for
        // 12, for example, keeps kReport.
        commands[subType] = [reader](const MailData::Ptr& mail, MailType type, MailDataPlace place) {
            openInReader(reader, mail, type, place);
        };
    }
    return commands;
}

std::map<int32_t, MailCommands::CloseCommand> makeCloseCommands() {
    std::map<int32_t, MailCommands::CloseCommand> commands;
    for (int32_t subType = 1; subType <= 54; ++subType) {
        // Closing is keyed on the same field as opening, so each kind that opens also has a close,
        // and it closes the reader that openInReader showed.
        const MailReaderScreen reader = mailKind(subType).opens;
        if (reader == MailReaderScreen::kNone) continue;
        commands[subType] = [reader](const MailData::Ptr&) { closeReader(reader); };
    }
    return commands;
}

// A null mail counts as kOther, which makes the three group tests at the end of the file false for
// it.
MailGroup groupOf(const MailData::Ptr& mail) { return mail ? mailKind(mail->getSubType()).group : MailGroup::kOther; }

}  // namespace

// Both maps are built during static initialisation. They can read mailKind that early because its
// table is constexpr and so has its values before any such code runs.
const std::map<int32_t, MailCommands::OpenCommand> MailCommands::openMailCommands = makeOpenCommands();
const std::map<int32_t, MailCommands::CloseCommand> MailCommands::closeMailCommands = makeCloseCommands();

void MailCommands::updateCommands(const MailData::Ptr& mail, MailType type, MailDataPlace where) {
    if (!mail) return;
    mailType = type;
    place = where;
    mailId = mail->getId();
    replyId = mail->getReplyId();
}

// replyId matters for a reply list only; a folder's list is found by mailType alone.
std::shared_ptr<MailListData> MailCommands::getMailListData() const {
    MailDataManager* mails = MailDataManager::getInstance();
    switch (place) {
        case MailDataPlace::kList: return mails->getMailListData(mailType);
        case MailDataPlace::kReplyList: return mails->getMailReplyListData(mailType, replyId);
    }
    return nullptr;
}

MailData::Ptr MailCommands::getPrevMail() const {
    const std::shared_ptr<MailListData> list = getMailListData();
    return list ? list->getPrevMailData(mailId) : nullptr;
}

MailData::Ptr MailCommands::getNextMail() const {
    const std::shared_ptr<MailListData> list = getMailListData();
    return list ? list->getNextMailData(mailId) : nullptr;
}

void MailCommands::openPrevMail() { openPrevMail(MailDataManager::getInstance()->getMailData_(mailId), getPrevMail()); }

void MailCommands::openNextMail() { openNextMail(MailDataManager::getInstance()->getMailData_(mailId), getNextMail()); }

void MailCommands::openPrevMail(const MailData::Ptr& current, const MailData::Ptr& target) {
    openMail(current, target, mailType, place);
}

void MailCommands::openNextMail(const MailData::Ptr& current, const MailData::Ptr& target) {
    openMail(current, target, mailType, place);
}

void MailCommands::openMail(const MailData::Ptr& current, const MailData::Ptr& target, MailType type,
                            MailDataPlace where) {
    // Both checks come before anything closes: without a neighbour, or with one of a kind that has
    // no reader, such as 48, the current reader stays as it is.
    if (!target) return;
    const auto open = openMailCommands.find(target->getSubType());
    if (open == openMailCommands.end()) return;
    // Held here: the list may let go of the mails once the reader that showed them closes.
    const MailData::Ptr shown = current;
    const MailData::Ptr next = target;
    tryCloseCurrentMail(shown, next);
    MailManager::getInstance()->doReadMail({next->getId()});
    if (!next->isFolderShowing()) next->setViewed(1);
    open->second(next, type, where);
}

void MailCommands::tryCloseCurrentMail(const MailData::Ptr& current, const MailData::Ptr& target) {
    // A null current mail closes nothing. A null target does close the current reader, since
    // hasSamePresentation is false for null.
    if (!current || hasSamePresentation(current, target)) return;
    const auto close = closeMailCommands.find(current->getSubType());
    if (close != closeMailCommands.end()) close->second(current);
}

void MailCommands::closeCurrentLayer() {
    const MailData::Ptr current = MailDataManager::getInstance()->getMailData_(mailId);
    if (!current) return;
    const auto close = closeMailCommands.find(current->getSubType());
    if (close != closeMailCommands.end()) close->second(current);
}

bool MailCommands::hasSamePresentation(const MailData::Ptr& a, const MailData::Ptr& b) {
    if (!a || !b) return false;
    const MailGroup first = groupOf(a);
    const MailGroup second = groupOf(b);
    // Two reports never count as the same, so a step from 12 to another 12 closes the reader and
    // opens it again, and rewards behave alike. Guide mails do the reverse: 27 to 30 keeps the
    // view. The rest compare by sub-type: 1 to 1 stays, while 1 to 23 closes, although both use
    // the personal reader.
    if (first == second && first == MailGroup::kReport) return false;
    if (first == second && first == MailGroup::kGuide) return true;
    if (first == second && first == MailGroup::kReward) return false;
    return a->getSubType() == b->getSubType();
}

bool MailCommands::isReportMail(const MailData::Ptr& mail) { return groupOf(mail) == MailGroup::kReport; }
bool MailCommands::isRewardMail(const MailData::Ptr& mail) { return groupOf(mail) == MailGroup::kReward; }
bool MailCommands::isGuideMail(const MailData::Ptr& mail) { return groupOf(mail) == MailGroup::kGuide; }
