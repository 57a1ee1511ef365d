/*
 * Shows an alliance invitation letter and lets the player refuse it, view the alliance or join.
 * The reader loads a texture sheet on its first update and keeps the fill in pendingFill until the
 * load ends; doUpdateUi then makes the body once and passes it the mail. The body stores the
 * mail's id and the alliance's id, and its answers look the mail up again by that id. An answer
 * marks the invitation as dealt with before the server replies, and the notification of a refused
 * answer takes the mark back.
 */
#include "Classes/View/Mail/Official/MailAllianceInvitationLayer.h"
#include "Classes/View/Alliance/Profile/AllianceManageProfileLayer.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/Mail/SystemMails.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Mail/Reader/MailCommandWidget.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Core/Log.h"

namespace {

constexpr char kInviteBlockLayout[] = "new/mail_system_detail_02_1";
constexpr char kInviteSheetTexture[] = "plist/league-0.pvr.ccz";
constexpr char kInviteSheetPlist[] = "plist/league-0.plist";
constexpr char kInviteOwner[] = "MailAllianceInvitationScrollLayer";
/// Posted when the server refuses a refusal or a join, so that the invitation may be answered again.
constexpr char kInviteAnswerRefused[] = "ui_mail_invitation_answer_refused";
constexpr int32_t kInviteBodyPriority = 400;
constexpr int32_t kInviteBlockZOrder = 500;
constexpr float kInviteBlockHeight = 620;
/// Where a join from an invitation letter comes from, for the analytics.
constexpr int32_t kInviteJoinSource = 4;

// The result can be null, so each caller tests it before use.
MainScene* inviteScene() { return UIManager::getInstance()->getMainScene(); }

}  // namespace

// The reader

bool MailAllianceInvitationLayer::init() { return initFrame(); }

MailAllianceInvitationLayer::~MailAllianceInvitationLayer() = default;

// The first call only starts the load and draws nothing itself; a later call draws at once, with
// or without the sheet.
void MailAllianceInvitationLayer::updateUi(const MailData::Ptr& mail, MailType type, MailDataPlace place) {
    const auto fill = [this, mail, type, place] { doUpdateUi(mail, type, place); };
    if (loader) {
        // While the sheet is still on its way its end fills again, with this mail and not with an earlier one.
        if (pendingFill) pendingFill = fill;
        return doUpdateUi(mail, type, place);
    }
    // Stored before the loader is made, so that a load which ends at once still finds the fill to
    // run.
    pendingFill = fill;
    // A sheet that fails to load still calls back, after the engine has logged it: the invitation draws without it.
    loader = std::make_shared<AsyncImagesLoader>(std::vector<std::string>{kInviteSheetTexture},
                                                 std::vector<std::string>{kInviteSheetPlist},
                                                 [self = engine::Weak<MailAllianceInvitationLayer>(this)] {
                                                     // The load can end after the reader is gone, so the
                                                     // callback reaches it through a weak pointer and
                                                     // then does nothing.
                                                     if (MailAllianceInvitationLayer* reader = self.get())
                                                         reader->onResourceLoaded();
                                                 });
}

void MailAllianceInvitationLayer::onResourceLoaded() {
    // The exchange empties pendingFill before the fill runs, so the fill happens once and later
    // updates no longer store a new one.
    if (const auto fill = std::exchange(pendingFill, nullptr)) fill();
}

void MailAllianceInvitationLayer::doUpdateUi(const MailData::Ptr& mail, MailType type, MailDataPlace place) {
    if (!mail) return;
    showFrame(mail, type, place);
    // The body is made on the first mail and reused for the next ones; if it could not be made,
    // the next update tries again.
    if (!body) {
        body = MailAllianceInvitationScrollLayer::create();
        addBody(body, kInviteBodyPriority);
    }
    if (body) body->updateUi(mail, type, place, false);
}

void MailAllianceInvitationLayer::onBackButtonClicked() {
    if (MainScene* scene = inviteScene()) scene->closeMailAllianceInvitationLayer();
}

// The body

bool MailAllianceInvitationScrollLayer::init() {
    // Fails without the body's frame or the block's layout. The labels set here do not depend on
    // the mail; updateUi fills in the rest, and replaces the blank name in Label_7.
    if (!initBody()) return false;
    observe(this, kInviteAnswerRefused, &MailAllianceInvitationScrollLayer::onAnswerRefused);
    addWidget(container, block, kInviteBlockLayout, {0, nextY(kInviteBlockHeight)});
    if (!block) return false;
    block->setLocalZOrder(kInviteBlockZOrder);
    fill(block, {Fill::key("Button_4", "B100085"), Fill::key("Button_5", "B100090"), Fill::key("Button_6", "B100061"),
                 Fill::text("Label_7", tr("131404", " "))});
    actualHeight += kInviteBlockHeight;
    resize();
    return true;
}

MailAllianceInvitationScrollLayer::~MailAllianceInvitationScrollLayer() {
    // The same owner name goes to setCustomHead in updateUi, so both calls must keep using the one
    // constant.
    ImageDownloadController::setCloseName(kInviteOwner);
}

// Fills the block from the mail and its invitation data. Flag shape 3 with icon 7 picks the images
// flag_bg3_0, flag_bg3_1 and flag_icon7. Refuse and join are bright only while the invitation is
// not dealt with; the view button stays as it is.
void MailAllianceInvitationScrollLayer::updateUi(const MailData::Ptr& mail, MailType type, MailDataPlace place, bool) {
    if (!mail || !block) return;
    beginContent();
    // The block is built once in init, but its height is counted in every fill, after beginContent
    // and before endWithCommandBar.
    actualHeight += kInviteBlockHeight;
    mailId = mail->getId();
    allianceId = mail->getOwnerAllianceId();
    const auto invitation = InviteAllianceMail::newInstance(mail);
    // A mail that cannot be read as an invitation still gets its command bar; only the block's
    // details are skipped.
    if (!invitation) {
        engine::log("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return endWithCommandBar(mail, type, place, 0);
    }
    game::ui::setMultiLineText(block, "Label_7", tr("131404", mail->getOwnerAllianceName()), {.raw = true});
    // Names of alliances and lords as they stand, never looked up as keys.
    fill(block,
         {Fill::text("Label_12", num_to_text(invitation->getAlliancePower())),
          Fill::text("Label_13", toThousandSeparatorString(invitation->getAllianceCurMember()) + "/" +
                                     toThousandSeparatorString(invitation->getAlliacneMaxMember())),
          Fill::text("Label_14", invitation->getAllianceLanguage()),
          Fill::text("Label_15", mail->getOwnerAllianceName()),
          Fill::text("Label_17", taggedName(mail->getOwnerAllianceShortName(), invitation->getAllianceLeaderName())),
          Fill::text("Label_16", taggedName(mail->getOwnerAllianceShortName(), mail->getOwnerName())),
          Fill::image("Image_18", "flag_bg" + std::to_string(invitation->getFlagShape()) + "_0"),
          Fill::image("Image_21", "flag_bg" + std::to_string(invitation->getFlagShape()) + "_1"),
          Fill::image("Image_22", "flag_icon" + std::to_string(invitation->getFlagIcon())),
          Fill::bright("Button_4", !invitation->isDealWith()), Fill::bright("Button_6", !invitation->isDealWith())});
    // The invitation's colour number is one higher than the index passed on, so colour 1 asks for
    // index 0. Only the flag's second layer is tinted.
    if (engine::Widget* colour = ui_get_child_widget(block, "Image_21"))
        colour->setColor(ui_get_flag_color(invitation->getFlagColor() - 1));
    const std::string customHead = mail->getOwnercustomhead();
    // A custom picture comes first; when there is none, or it cannot be set, the player's standard
    // head is drawn instead.
    if (customHead.empty() || !game::ui::setCustomHead(block, "Image_19", customHead, kInviteOwner)) {
        game::ui::setPlayerHead(block, "Image_19", mail->getOwnerHead(),
                                WorldController::getInstance()->getPlayerIcon(mail));
    }
    game::ui::setPlayerBorder(block, "Image_face_kuang", mail->getOwnerHead(),
                              WorldController::getInstance()->getPlayerBorder(mail));
    endWithCommandBar(mail, type, place, 0);
}

// Fetches the mail again by its id and fills with the type and place that the command bar was
// given; if the mail is no longer held, the body stays as it was.
void MailAllianceInvitationScrollLayer::redraw() {
    if (const MailData::Ptr mail = MailDataManager::getInstance()->getMailData_(mailId))
        updateUi(mail, barMailType(), barPlace(), false);
}

bool MailAllianceInvitationScrollLayer::onClick(engine::Touch* touch) {
    // The block's own buttons are tried before the command bar.
    if (onClicks(block, touch,
                 {{"Button_4", "refuseInvitation_click", [this] { refuse(); }},
                  {"Button_5", "viewAlliance_click", [this] { viewAlliance(); }},
                  {"Button_6", "joinAlliance_click", [this] { join(); }}})) {
        return true;
    }
    return commandBar && commandBar->onClick(touch);
}

// The shared first half of refusing and joining. It returns false when the invitation cannot be
// read, and the caller then sends nothing.
bool MailAllianceInvitationScrollLayer::answer(const char* button, const char* reply) {
    const MailData::Ptr mail = MailDataManager::getInstance()->getMailData_(mailId);
    const auto invitation = InviteAllianceMail::newInstance(mail);
    if (!invitation) return false;
    // The mark is set before the redraw, because updateUi reads it through a fresh instance made
    // from the same mail and dims both answer buttons by it.
    invitation->setDealWith(true);
    redraw();
    // The wait starts before the caller sends its request, so it is in place for either outcome:
    // the reply named by the caller, or an error passed on as the notification that
    // onAnswerRefused observes.
    showBusy(ui_get_child_widget(block, button), BusyNotifications{.reply = reply, .errorRelay = kInviteAnswerRefused});
    return true;
}

void MailAllianceInvitationScrollLayer::refuse() {
    if (answer("Button_4", note::kUiRefuseAllianceInvite))
        AllianceManager::getInstance()->doRefuseAllianceInvite(allianceId, mailId);
}

void MailAllianceInvitationScrollLayer::viewAlliance() {
    MainScene* scene = inviteScene();
    if (!scene) return;
    // The profile is given the alliance before it is shown. Viewing is no answer, so the
    // invitation keeps its state and can still be refused or joined.
    if (AllianceManageProfileLayer* profile = scene->getAllianceManageProfileLayer())
        profile->updateAllianceProfile(allianceId);
    scene->showAllianceManageProfileLayer();
}

void MailAllianceInvitationScrollLayer::join() {
    // A player who already has an alliance gets an alert, and since this comes before answer the
    // invitation stays open.
    if (AllianceDataManager::getInstance()->hasAlliance()) {
        WindowController::getInstance()->showAlertWindow("W10000", "W30003");
        return;
    }
    if (!answer("Button_6", note::kUiJoinAllianceOk)) return;
    // A copy, so that the log call after the request still has the alliance's id even if the
    // request changes or ends this widget.
    const std::string alliance = allianceId;
    AllianceManager::getInstance()->doJoinAlliance(alliance, mailId, "");
    LogController::getInstance()->logJoinAlliance(kInviteJoinSource, alliance);
    // The mail home comes to the front; this reader may go with it.
    if (MainScene* scene = inviteScene()) scene->showMailLayerFromBottom();
}

// Undoes the mark that answer set. The redraw makes both buttons bright again, whichever of the
// two was tapped.
void MailAllianceInvitationScrollLayer::onAnswerRefused() {
    const auto invitation = InviteAllianceMail::newInstance(MailDataManager::getInstance()->getMailData_(mailId));
    if (!invitation) return;
    invitation->setDealWith(false);
    redraw();
}
