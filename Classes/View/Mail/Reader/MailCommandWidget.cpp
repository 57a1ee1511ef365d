/*
 * Drives the row of commands under a mail by showing one of several panels in a single layout and
 * sending taps to the actions of that panel. The mail's subtype picks the panel through mailKind,
 * and barType remembers it for the later redraws and taps. The bar keeps the mail's id and looks
 * the mail up again in MailDataManager for an action or a notification, since the mail may have
 * gone in between. Saving changes the local data at once, while deleting waits for a notification
 * that names the mail before the reader is closed.
 */
#include "Classes/View/Mail/Reader/MailCommandWidget.h"

#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/Mail/MailListData.h"
#include "Classes/Data/Mail/ScoutReport.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Mail/Report/MailReportShareLayer.h"
#include "Classes/View/Mail/Write/MailWriteLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Animation/Actions.h"

namespace {

constexpr char kMailBarLayout[] = "new/mail_collection_detail_04_1";
// Panels are named Panel_1 to Panel_8, and a MailBar value is used as the panel's number, so the
// enumeration, this count and the layout must change together.
constexpr int32_t kMailBarPanels = 8;

/// The save area and its mark on each bar that has one.
struct MailSaveArea {
    MailBar bar;
    const char* area;
    const char* mark;
};
// A bar that is not listed here has no save area: updateSaveStatus then leaves it alone and
// onClick skips the star.
constexpr MailSaveArea kMailSaveAreas[] = {
    {MailBar::kLetter, "Image_47", "Image_48"},
    {MailBar::kShare, "Image_51", "Image_52"},
    {MailBar::kPlain, "Image_53", "Image_54"},
};

const MailSaveArea* saveAreaOf(MailBar bar) {
    for (const MailSaveArea& area : kMailSaveAreas) {
        if (area.bar == bar) return &area;
    }
    return nullptr;
}

/// The attachment's kinds that still wait to be collected.
constexpr const char* kMailRewardKeys[] = {"wood", "iron", "food", "gold", "diamond"};

// An effect with no data counts as 0, which is below the 1 that sharing asks for.
int32_t mailEffectValue(int32_t effect) {
    const auto data = EffectDataManager::getInstance()->getEffectData(effect);
    return data ? data->getEffectValue() : 0;
}

MainScene* mailBarScene() { return UIManager::getInstance()->getMainScene(); }

}  // namespace

bool MailCommandWidget::init() {
    if (!UIWidget::init()) return false;
    observe(this, note::kUiMailUpdate, &MailCommandWidget::onMailUpdated);
    observe(this, note::kUiMailDelete, &MailCommandWidget::onMailDelete);
    observe(this, note::kUiAddBlacklist, &MailCommandWidget::onBlacklistUpdated);
    observe(this, note::kUiDeleteBlacklist, &MailCommandWidget::onBlacklistUpdated);
    layout = loadLayout(this, kMailBarLayout);
    // Without the layout there are no panels to show, so creation fails here; otherwise the bar
    // takes the layout's size as its own.
    if (!layout) return false;
    setAnchorPoint({0, 0});
    setContentSize(layout->getContentSize());
    return true;
}

void MailCommandWidget::updateShowStatus(const MailData::Ptr& mail, MailType type, MailDataPlace place) {
    if (!mail) return;
    // The commands, id and subtype are stored before the kind is looked at, so they follow the
    // mail even when the kind leaves the panels as they are.
    commands.updateCommands(mail, type, place);
    mailId = mail->getId();
    subType = mail->getSubType();
    const MailKind& kind = mailKind(subType);
    switch (kind.bar) {
        // Leaves barType and the visible panels from the last call untouched.
        case MailBar::kKeep: return;
        case MailBar::kShare: {
            const auto scout = ScoutReport::newInstance(mail);
            // Sharing needs a report that is not marked as unscouted and an effect value of at
            // least 1. With a value of 0 the mail gets the plain bar, which has save and delete
            // but no share.
            const bool shareable = !(scout && scout->isUnscount()) && mailEffectValue(kind.shareEffect) >= 1;
            return setShowType(shareable ? MailBar::kShare : MailBar::kPlain, mail);
        }
        default: return setShowType(kind.bar, mail);
    }
}

// The folder bars pass no mail, so the save status is skipped and the stored id does not change.
void MailCommandWidget::updateResourceReportShowStatus() { setShowType(MailBar::kGatherFolder, nullptr); }

void MailCommandWidget::updateMessageShowStatus() { setShowType(MailBar::kMessageFolder, nullptr); }

void MailCommandWidget::setShowType(EMDBlBarType bar, const MailData::Ptr& mail) {
    if (!layout) return;
    // Must be set before updateSaveStatus, which finds the panel and its save mark through
    // barType.
    barType = bar;
    const int32_t shown = static_cast<int32_t>(bar);
    for (int32_t panel = 1; panel <= kMailBarPanels; ++panel) {
        // The message folder shows two panels, its own and Panel_7, because its delete button is
        // in the latter.
        const bool visible = panel == shown || (bar == MailBar::kMessageFolder && panel == 7);
        game::ui::setVisible(layout, "Panel_" + std::to_string(panel), visible);
    }
    updateSaveStatus(mail);
}

engine::Widget* MailCommandWidget::barPanel() const {
    return layout ? game::ui::getWidget(layout, "Panel_" + std::to_string(static_cast<int32_t>(barType))) : nullptr;
}

void MailCommandWidget::updateSaveStatus(const MailData::Ptr& mail) {
    const MailSaveArea* area = saveAreaOf(barType);
    engine::Widget* panel = barPanel();
    if (!mail || !area || !panel) return;
    // Archived equal to 1 shows the mark. onStarClicked later reads the mark's visibility to
    // choose between saving and unsaving, so the two must agree.
    fill(panel, {Fill::shown(area->mark, mail->getArchived() == 1)});
    // The letter's bar also marks a sender who is in the player's blacklist.
    if (barType == MailBar::kLetter)
        fill(panel, {Fill::shown("Image_45", GameUser::getInstance()->isInBlacklist(mail->getOwnerId()))});
}

void MailCommandWidget::onMailUpdated() {
    // If the mail is no longer stored, the bar keeps what it last showed.
    if (const MailData::Ptr mail = MailDataManager::getInstance()->getMailData_(mailId)) updateSaveStatus(mail);
}

// The blacklist mark is redrawn together with the save mark, so one path serves both.
void MailCommandWidget::onBlacklistUpdated() { onMailUpdated(); }

void MailCommandWidget::onMailDelete(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    if (!params.contains("ids")) return;
    // One reply can name several mails: with ids 4 and 9 while mail 9 is shown, the second id
    // closes the reader. The loop ends there, because closing may take this bar with it.
    for (const int32_t id : toIntVector(try_get_value_vector(params, "ids"))) {
        if (id == mailId) return backToUpUi();
    }
}

void MailCommandWidget::backToUpUi() {
    MainScene* scene = mailBarScene();
    if (!scene) return;
    // The reader to close follows from the subtype stored at the last updateShowStatus, not from
    // the screen that is open; a kind with no reader closes nothing.
    switch (mailKind(subType).closes) {
        case MailReaderScreen::kReward: return scene->closeMailSystemRewardLayer();
        case MailReaderScreen::kReport: return scene->closeNewMailReportLayer();
        case MailReaderScreen::kGuide: return scene->closeMailTutorialLayer();
        case MailReaderScreen::kPersonal: return scene->closeMailDetailLayer();
        case MailReaderScreen::kInvitation: return scene->closeMailAllianceInvitationLayer();
        case MailReaderScreen::kNone: return;
    }
}

bool MailCommandWidget::onClick(engine::Touch* touch) {
    engine::Widget* panel = barPanel();
    if (!panel || !panel->isVisible()) return false;
    // The save area is tried before the panel's other buttons, and a tap on it ends here.
    if (const MailSaveArea* area = saveAreaOf(barType); area && onStarClicked(area->area, area->mark, touch))
        return true;
    switch (barType) {
        case MailBar::kLetter:
            return onClicks(panel, touch,
                            {{"Image_14", "", [this] { doMailDelete(); }},
                             {"Image_36", "", [this] { replyToMail(); }},
                             {"Image_37", "", [this] { toggleBlock(); }}});
        case MailBar::kShare:
            // The share action copies the id instead of holding the bar, and gives it to the share
            // screen before that screen is shown.
            return onClicks(
                panel, touch,
                {{"Image_14", "", [this] { doMailDelete(); }},
                 {"Image_68", "", [id = mailId] {
                      MainScene* scene = mailBarScene();
                      if (!scene) return;
                      if (auto* share = dynamic_cast<MailReportShareLayer*>(scene->getMailReportShareLayer()))
                          share->setLetterId(id);
                      scene->showMailReportShareLayer();
                  }}});
        case MailBar::kPlain: return onClicks(panel, touch, {{"Image_14", "", [this] { doMailDelete(); }}});
        case MailBar::kGatherFolder:
            return onClicks(panel, touch,
                            {{"Image_Delete", "", [this] { confirmDeleteFolder(MailType::kGatherReport); }}});
        case MailBar::kMessageFolder: {
            // The button is looked up in Panel_7 and not in the bar's own panel, to match what
            // setShowType makes visible.
            engine::Widget* folderPanel = game::ui::getWidget(layout, "Panel_7");
            return onClicks(folderPanel, touch,
                            {{"Image_Delete", "", [this] { confirmDeleteFolder(MailType::kMessage); }}});
        }
        case MailBar::kKeep: return false;
    }
    return false;
}

// True means that the tap fell on the area, even when the mail is gone and nothing was done, so
// onClick does not offer it to other buttons. The visible mark decides the direction: hidden
// saves, shown unsaves.
bool MailCommandWidget::onStarClicked(const std::string& areaName, const std::string& markName, engine::Touch* touch) {
    engine::Widget* panel = barPanel();
    if (!ui_child_is_clicked(panel, areaName, touch)) return false;
    const MailData::Ptr mail = MailDataManager::getInstance()->getMailData_(mailId);
    if (!mail) return true;
    MailManager* mails = MailManager::getInstance();
    if (!ui_is_visible(panel, markName)) {
        logClick("saveMailBtn_click");
        mails->doSaveMail(std::vector<int32_t>{mailId});
        // The local data changes without waiting for the server's reply, so the mark is right as
        // soon as the bar is redrawn.
        MailDataManager::getInstance()->saveMail(mail);
        onMailUpdated();
        return true;
    }
    logClick("cancelSaveMailBtn_click");
    // The neighbours are read before the mail is unsaved, while it still has its place in the
    // saved folder.
    const MailData::Ptr prev = commands.getPrevMail();
    const MailData::Ptr next = commands.getNextMail();
    mails->doCancelSaveMail(std::vector<int32_t>{mailId});
    MailDataManager::getInstance()->cancelSaveMail(mail);
    onMailUpdated();
    // In another folder the mail stays listed after it is unsaved, so the reader stays on it.
    if (commands.mailType != MailType::kSaved) return true;
    // Unsaved, the mail leaves the saved folder: the reader moves on, and may close with this bar.
    MailCommands away = commands;
    // The next mail is preferred, then the previous one. Of saved mails A, B and C, unsaving B
    // opens C, unsaving C opens B, and unsaving the last one left closes the reader. The calls go
    // through the copy because they can refill or remove this bar.
    if (next) {
        away.openNextMail(mail, next);
    } else if (prev) {
        away.openPrevMail(mail, prev);
    } else {
        away.closeCurrentLayer();
    }
    return true;
}

// For the plain kinds the key alone counts and its amount is not read, while "item" must hold
// something: an attachment with "gold" gives true, and one with just an empty "item" map gives
// false.
bool MailCommandWidget::isHaveReward(const MailData::Ptr& mail) {
    if (!mail) return false;
    const ValueMap& attachment = mail->getAttachment();
    if (attachment.empty()) return false;
    for (const char* key : kMailRewardKeys) {
        if (attachment.contains(key)) return true;
    }
    return !try_get_value_map(attachment, "item").empty();
}

void MailCommandWidget::doMailDelete() {
    const MailData::Ptr mail = MailDataManager::getInstance()->getMailData_(mailId);
    if (!mail) return;
    WindowController* windows = WindowController::getInstance();
    // A mail whose rewards are still uncollected is not deleted: the player gets an alert instead
    // of the confirmation. Once attached is 1 the same mail can go.
    if (mail->getAttached() != 1 && isHaveReward(mail)) {
        windows->showAlertWindow("W10000", "W60013");
        return;
    }
    // The reader closes when the reply names the mail.
    windows->showConfirmWindow("A10005", "A60006", engine::call([id = mailId, self = engine::Weak(this)] {
                                   // The window may outlive the bar, so the id is copied and the
                                   // bar is held weakly. The request is sent either way; the bar
                                   // is needed just for the click's log.
                                   MailManager::getInstance()->doDeleteMail(std::vector<int32_t>{id});
                                   if (MailCommandWidget* bar = self.get()) bar->logClick("delMail_click");
                               }));
}

void MailCommandWidget::confirmDeleteFolder(MailType folder) {
    const std::shared_ptr<MailListData> list = MailDataManager::getInstance()->getMailListData(folder);
    // An empty or unknown folder opens no window, as there is nothing to delete.
    if (!list || list->size() == 0) return;
    WindowController::getInstance()->showConfirmWindow(
        "A10005", "A60006", engine::call([folder] {
            // The list is fetched again, since it may have changed or gone while the window was
            // open. It is emptied locally before the request, and its screen closes without
            // waiting for a reply.
            if (auto all = MailDataManager::getInstance()->getMailListData(folder)) all->removeAllDatas();
            MailManager::getInstance()->doDeleteAllMail(folder);
            MainScene* scene = mailBarScene();
            if (!scene) return;
            if (folder == MailType::kGatherReport)
                scene->closeMailReportResourceGatherLayer();
            else
                scene->closeMailMessageLayer();
        }));
}

void MailCommandWidget::replyToMail() {
    MainScene* scene = mailBarScene();
    auto* editor = scene ? scene->getMailWriteLayer<MailWriteLayer>() : nullptr;
    if (!editor) return;
    // The editor is told which mail it answers before it is shown.
    editor->setOriginalMail(kWriteReplyMail, mailId);
    scene->showMailWriteLayer();
}

// Static, so that the confirmation in toggleBlock can call it without holding a bar that may be
// gone by then. With no scene or popup layer, no busy sign is shown.
void MailCommandWidget::showBlacklistBusy() {
    MainScene* scene = mailBarScene();
    if (PopupLayer* popups = scene ? scene->getPopupLayer() : nullptr) {
        RequestingSprite::addRequestingSprite(
            popups, {.reply = note::kUiBacklistUpdated, .okRelay = note::kUiChatBlacklistUpdated});
    }
}

// Unblocking is sent at once, while blocking first asks for confirmation. Neither changes the mark
// here: it is redrawn when a blacklist notification arrives.
void MailCommandWidget::toggleBlock() {
    const MailData::Ptr mail = MailDataManager::getInstance()->getMailData_(mailId);
    if (!mail) return;
    GameUser* user = GameUser::getInstance();
    const std::string owner = mail->getOwnerId();
    if (user->isInBlacklist(owner)) {
        showBlacklistBusy();
        // Removal goes by the blacklist entry's own id, so the sender's id is translated first.
        UserManager::getInstance()->doDeleteBlacklistInfo({user->getBlacklistId(owner)});
        return;
    }
    const std::string name = taggedName(mail->getOwnerAllianceShortName(), mail->getOwnerName());
    WindowController::getInstance()->showWindow(
        CommonConfirmWindowWidget::create("A10005", ui_get_string_with_arg_1("A60007", name), engine::call([owner] {
                                              // Room is checked when the player confirms, not when
                                              // the window opens, because the list can fill up in
                                              // between. When it is full an alert is shown and no
                                              // request is sent.
                                              if (GameUser::getInstance()->isBlacklistFull()) {
                                                  WindowController::getInstance()->showAlertWindow("W10011", "W60064");
                                                  return;
                                              }
                                              showBlacklistBusy();
                                              UserManager::getInstance()->doAddBlacklist(owner);
                                          })));
}
