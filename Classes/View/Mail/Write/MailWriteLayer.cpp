/*
 * Runs the editor for a new letter, a reply or a letter to the whole alliance, as writeType says.
 * Every change of content goes through doInit, which creates the parts still missing and lays out
 * the bookmark list anew; doSetOriginalMail then fills, locks and focuses the fields for the type.
 * The bookmark picker returns its choice through setBookmarkInfo, and chosen lords arrive through
 * setReceiveLordInfo. send checks the fields and marks the send button busy, sendByType picks the
 * request, and the notification of a sent letter closes the screen.
 */
#include "Classes/View/Mail/Write/MailWriteLayer.h"

#include <ctime>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/TileMapBookmark.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/View/Mail/Write/MailAddLordLayer.h"
#include "Classes/View/Mail/Write/MailTopBar.h"
#include "Classes/View/Mail/Write/MailWriteAttachmentLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr char kWriteFormLayout[] = "new/mail_letter_view_04_1";
constexpr char kWriteOldMailLayout[] = "new/mail_letter_view_11_1";
constexpr char kWriteBookmarkHeaderLayout[] = "new/mail_letter_view_17_1";
constexpr char kWriteFieldFrame[] = "ui_9patch_empty.png";
/// Posted when a name check ends without its answer, so that the next return key checks again.
constexpr char kWriteNameChecked[] = "ui_mail_write_name_checked";
// The limit holds for all three boxes, recipient and title included.
constexpr int32_t kWriteLongestText = 500;
// The form and the old letter's panel lie above the bookmark list, and the list's header lies one
// step below the list.
constexpr int32_t kWriteBlockZOrder = 500;
constexpr int32_t kWriteListZOrder = 400;
constexpr float kWriteFormHeight = 450;
constexpr float kWriteOldMailHeight = 180;
constexpr float kWriteOldMailGap = 25;
// This is the old letter's panel and its gap together, 180 + 25 = 205. A change to either must be
// made here too, or the bookmark list starts at the wrong height.
constexpr float kWriteOldMailRoom = 205;
constexpr float kWriteListGap = 10;
constexpr float kWriteListBottom = 150;

/// The screen title of each write type; any other shows the reply's.
const char* writeTitleKey(EMWLWriteMailType type) {
    switch (type) {
        case kWriteNewMail: return "131600";
        case kWriteAllianceMail: return "130400";
        default: return "131601";
    }
}

/// The notification of the sent letter of each write type.
const char* writeSentNote(EMWLWriteMailType type) {
    // init observes each of these notifications to close the screen, so a new one needs an
    // observer there as well.
    switch (type) {
        case kWriteReplyMail: return note::kUiMailReply;
        case kWriteAllianceMail: return note::kUiMailAlliance;
        default: return note::kUiMailWrite;
    }
}

MainScene* writeScene() { return UIManager::getInstance()->getMainScene(); }

// A box that could not be made reads as empty, so callers need no check of their own.
std::string boxText(const engine::EditBox* box) { return box ? box->getText() : ""; }

void registerMailWriteScreens(ScreenRegistry& screens) {
    screens.add<MailWriteLayer>(ScreenId::MailWriteLayer);
    screens.add<MailAddLordLayer>(ScreenId::MailAddLordLayer);
    screens.add<MailWriteAttachmentLayer>(ScreenId::MailWriteAttachmentLayer);
}
// Only the initialiser's call matters, as it hands the registration to the registry. Nothing reads
// the constant.
[[maybe_unused]] const bool kMailWriteScreensRegistered = ScreenRegistry::family(&registerMailWriteScreens);

}  // namespace

bool MailWriteLayer::init() {
    setContentSize(game::ui::visibleSize());
    // One blank recipient stands here until a reply or setReceiveLordInfo puts in a real one.
    receivers.push_back({});
    // All three are observed because setOriginalMail may change the write type after init.
    observe(this, note::kUiMailWrite, &MailWriteLayer::onMailSendUpdate);
    observe(this, note::kUiMailReply, &MailWriteLayer::onMailSendUpdate);
    observe(this, note::kUiMailAlliance, &MailWriteLayer::onMailSendUpdate);
    observe(this, kWriteNameChecked, &MailWriteLayer::onNameChecked);
    logClick("writeMailLayer_show");
    doInit();
    doSetOriginalMail();
    // Only a missing form makes creation fail. A single box may still be null, which is why its
    // uses check for it.
    return form != nullptr;
}

MailWriteLayer::~MailWriteLayer() = default;

void MailWriteLayer::onExit() {
    // The boxes are hidden and the input closed before the base class takes the screen down, since
    // filling the form may have left the keyboard open.
    for (engine::EditBox* box : {recipientBox, titleBox, bodyBox}) {
        if (box) box->setVisible(false);
    }
    InputHelper::closeEditText();
    InputHelper::closeKeyboard();
    TouchChainMiddleLayer::onExit();
}

// Puts an edit box in the place of a text field of the form's layout. The result is null when the
// form has no such field or the box cannot be made.
engine::EditBox* MailWriteLayer::addEditBox(const char* fieldName, engine::EditBox::InputMode mode) {
    engine::TextField* field = ui_get_child_textfield(form, fieldName);
    engine::EditBox* box = field ? createEditBox(field, this, kWriteFieldFrame) : nullptr;
    if (!box) return nullptr;
    box->setMaxLength(kWriteLongestText);
    box->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
    box->setReturnKey(engine::EditBox::ReturnKey::Done);
    box->setInputMode(mode);
    const std::string name = fieldName;
    // The box takes over the field's number: "TextField_14" becomes "EditBox_14". A name without
    // an underscore would be appended whole, because npos + 1 wraps to 0.
    box->setName("EditBox_" + name.substr(name.rfind('_') + 1));
    // The box joins the field's own parent, so both share one coordinate space.
    if (field->getParent()) field->getParent()->addChild(box);
    return box;
}

void MailWriteLayer::setBoxEnabled(engine::EditBox* box, bool enabled) {
    if (!box) return;
    box->setEnabled(enabled);
    box->setTouchEnabled(enabled);
}

engine::Widget* MailWriteLayer::sendButton() const { return ui_get_child_widget(topBar, "Button_15"); }

// May be called any number of times. Each part is created only while its pointer is null, so a
// part that failed to load is tried again on the next call, whereas the bookmark list's place,
// size and content are set every time.
void MailWriteLayer::doInit() {
    const engine::Size visible = game::ui::visibleSize();
    const float menuHeight = getUIResourceMenuHeight();
    if (!topBar) {
        // The title follows the write type of this moment; setOriginalMail replaces it when the
        // type changes.
        game::mail::addTopBar(this, topBar, tr(writeTitleKey(writeType)), "Button_15");
        UIMenuTopLayer::addUIMenu("", false, false);
        addListPage(this, background, getContentSize());
    }
    if (!form) {
        addWidget(this, form, kWriteFormLayout, {0, visible.height - menuHeight - kWriteFormHeight});
        // Without the form nothing below is built, neither the list nor its header.
        if (!form) return;
        form->setLocalZOrder(kWriteBlockZOrder);
        form->setEnabled(true);
        for (const char* panel : {"Panel_2", "Panel_11", "Panel_12", "Panel_15"}) {
            if (engine::Widget* part = ui_get_child_widget(form, panel)) part->setEnabled(true);
        }
        // An alliance letter has no recipient to pick, so its picker button is hidden. The two
        // images are the marks of the name check and stay hidden until an answer comes.
        fill(form, {Fill::shown("Button_7", writeType != kWriteAllianceMail), Fill::hidden("Image_r"),
                    Fill::hidden("Image_w")});
        recipientBox = addEditBox("TextField_14", engine::EditBox::InputMode::SingleLine);
        titleBox = addEditBox("TextField_15", engine::EditBox::InputMode::SingleLine);
        bodyBox = addEditBox("TextField_16", engine::EditBox::InputMode::Any);
    }
    // The list starts below the form, and below the old letter's panel once there is one. With a
    // menu 60 high that is 60 + 450 + 10 = 520, or 725 with the panel. On a screen 1136 high this
    // leaves 1136 - 520 - 150 = 466 for the list, or 261 with the panel.
    const auto listTop =
        static_cast<int32_t>(menuHeight + kWriteFormHeight + kWriteListGap + (oldMailPanel ? kWriteOldMailRoom : 0));
    const float listHeight = visible.height - static_cast<float>(listTop) - kWriteListBottom;
    if (!bookmarkList) {
        bookmarkList = MailWriteBookMarkTableViewLayer::create();
        if (bookmarkList) {
            bookmarkList->setAnchorPoint({0, 0});
            bookmarkList->setPosition({0, 0});
            bookmarkList->setContentSize({visible.width, listHeight});
            game::ui::hangInChain(this, bookmarkList, kWriteListZOrder);
        }
    }
    if (bookmarkList) {
        // The border goes first, because setData works out the table's height from it.
        bookmarkList->setTopBorder(listTop);
        bookmarkList->setData(bookmarkIds);
    }
    if (!bookmarkHeader) {
        addWidget(this, bookmarkHeader, kWriteBookmarkHeaderLayout, {0, kWriteListBottom});
        if (bookmarkHeader) bookmarkHeader->setLocalZOrder(kWriteListZOrder - 1);
    }
    if (bookmarkHeader) {
        // The header reaches over the list and the gap above it, and shows only while something is
        // attached.
        bookmarkHeader->setContentSize({bookmarkHeader->getContentSize().width, listHeight + kWriteListGap});
        bookmarkHeader->setVisible(!bookmarkIds.empty());
    }
}

void MailWriteLayer::setOriginalMail(EMWLWriteMailType type, int32_t mailId) {
    // Type and id are stored before anything else, since the title, the form's buttons and both
    // calls below depend on them. Only a reply uses the id.
    writeType = type;
    originalMailId = mailId;
    if (topBar) fill(topBar, {Fill::key("Label_5", writeTitleKey(writeType))});
    // The marks of a name checked for another letter say nothing of this one's recipient.
    if (form)
        fill(form, {Fill::shown("Button_7", writeType != kWriteAllianceMail), Fill::hidden("Image_r"),
                    Fill::hidden("Image_w")});
    doInit();
    doSetOriginalMail();
}

void MailWriteLayer::doSetOriginalMail() {
    // Each type puts the keyboard on the first field the player has to fill: the recipient of a
    // new letter, the text of a reply, the title of an alliance letter.
    switch (writeType) {
        case kWriteNewMail:
            setBoxEnabled(titleBox, true);
            setBoxEnabled(recipientBox, true);
            if (recipientBox) recipientBox->openKeyboard();
            return;
        case kWriteReplyMail: {
            const MailData::Ptr mail = MailDataManager::getInstance()->getMailData_(originalMailId);
            // If the answered letter is no longer held, this ends before any field is locked or
            // filled.
            if (!mail) return;
            setBoxEnabled(titleBox, false);
            setBoxEnabled(recipientBox, false);
            fill(form, {Fill::hidden("Button_7")});
            // The title quotes the topic in the language the player was reading, translated or
            // not.
            const std::string topic =
                game::ui::removeEscapeChars(mail->isTranslateShowing() ? mail->getTranslatedTopic() : mail->getTopic());
            if (titleBox) titleBox->setText(tr("131606", topic));
            if (recipientBox) recipientBox->setText(mail->getOwnerName());
            // sendByType compares this recipient with the letter's sender to decide whether it
            // still is a reply.
            receivers.assign(1, {mail->getOwnerId(), mail->getOwnerName()});
            if (bodyBox) bodyBox->openKeyboard();
            showOldMailInfo();
            return;
        }
        case kWriteAllianceMail: {
            setBoxEnabled(titleBox, true);
            setBoxEnabled(recipientBox, false);
            if (titleBox) titleBox->openKeyboard();
            AllianceDataManager* alliances = AllianceDataManager::getInstance();
            const auto member = alliances->getMemberInfo();
            // Alliance data is looked up only for a player who has an alliance and a member
            // record.
            const auto alliance =
                alliances->hasAlliance() && member ? alliances->getAllianceData(member->getAllianceId()) : nullptr;
            // Without an alliance the recipient box is left alone. If it is empty, send stops at
            // its first check.
            if (alliance && recipientBox)
                recipientBox->setText(taggedName(alliance->getShortName(), alliance->getName()));
            return;
        }
    }
}

void MailWriteLayer::setReceiveLordInfo(const Lords& lords) {
    receivers.clear();
    for (const auto& [userId, name] : lords) receivers.push_back({userId, name});
    doSetReceiveLordInfo();
}

void MailWriteLayer::doSetReceiveLordInfo() {
    doInit();
    // Only the first lord's name goes into the box, and a new letter is sent to the name in the
    // box. Given Ann and Bob, it shows Ann and goes to Ann. An empty choice leaves the text as it
    // was.
    if (!receivers.empty() && recipientBox) recipientBox->setText(receivers.front().name);
    if (recipientBox) recipientBox->openKeyboard();
}

void MailWriteLayer::setBookmarkInfo(const std::vector<int64_t>& tileIds) {
    // The new ids replace the old ones rather than adding to them, and doInit then redraws the
    // list and shows or hides its header.
    bookmarkIds = tileIds;
    doInit();
}

// Gives the text shown as the old letter: the history of the exchange if there is one, otherwise
// this one letter under a line with its date and sender. A null letter gives an empty text.
std::string MailWriteLayer::quotedText(const MailData::Ptr& mail) {
    if (!mail) return "";
    std::string text;
    int32_t lines = 0;
    MailDataManager::getInstance()->getHistoryMailReplyListText(mail->getType(), mail, text, lines);
    if (!text.empty()) return text;
    const time_t when = mail->getDateTime();
    tm local{};
    // The time is converted to the device's own time zone.
    localtime_r(&when, &local);
    const std::string message =
        game::ui::removeEscapeChars(mail->isTranslateShowing() ? mail->getTranslatedMessage() : mail->getMessage());
    // tm_mon counts from 0 and tm_year from 1900, hence + 1 and - 100. Numbers are not padded: 5
    // March 2024, 09:07:03 reads "5/3/24 9:7:3".
    return std::to_string(local.tm_mday) + "/" + std::to_string(local.tm_mon + 1) + "/" +
           std::to_string(local.tm_year - 100) + " " + std::to_string(local.tm_hour) + ":" +
           std::to_string(local.tm_min) + ":" + std::to_string(local.tm_sec) + "," + mail->getOwnerName() + ":\n" +
           message;
}

void MailWriteLayer::showOldMailInfo() {
    const MailData::Ptr mail = MailDataManager::getInstance()->getMailData_(originalMailId);
    if (!mail) return;
    const engine::Size visible = game::ui::visibleSize();
    if (!oldMailPanel) {
        addWidget(this, oldMailPanel, kWriteOldMailLayout,
                  {0, visible.height - getUIResourceMenuHeight() - kWriteFormHeight - kWriteOldMailHeight -
                          kWriteOldMailGap});
        if (!oldMailPanel) return;
        oldMailPanel->setLocalZOrder(kWriteBlockZOrder);
        // The panel now exists, so doInit moves the bookmark list down to make room for it. doInit
        // does not call back into this method, so there is no loop.
        doInit();
    }
    engine::ScrollView* view = ui_get_child_scrollview(oldMailPanel, "ScrollView_5");
    engine::Text* label = ui_get_child_text(oldMailPanel, "Label_14");
    if (!view || !label) return;
    view->setDirection(engine::ScrollDirection::Vertical);
    view->setClippingEnabled(true);
    // The size must be read before the text is set, because the layout's width and least height
    // are needed afterwards.
    const engine::Size laidOut = label->getContentSize();
    // The letters are the players' own words: shown as written.
    game::ui::setMultiLineText(label, quotedText(mail), {.raw = true});
    // The label never gets lower than its layout made it. At scale 1, with a layout height of 120,
    // a text 300 high gives 300 and a text 40 high gives 120.
    const float textHeight = std::max(laidOut.height, label->getContentSize().height * label->getScaleY());
    label->setContentSize({laidOut.width, textHeight});
    // The scrolled content is at least as high as the view. In a view 140 high, those two texts
    // give contents of 300 and 140.
    view->setInnerContainerSize({view->getContentSize().width, std::max(textHeight, view->getContentSize().height)});
    // The label hangs from the top of the scrolled content, whatever anchor its layout gave it.
    label->setAnchorPoint(engine::anchors::kTopLeft);
    // With its anchor at the top, the label sits at the content's full height, so a short text
    // starts at the upper edge too.
    label->setPositionY(std::max(textHeight, view->getContentSize().height));
}

bool MailWriteLayer::onClick(engine::Touch* touch) {
    // The top bar is asked first, and the form gets the tap only if no button of the bar took it.
    if (onClicks(topBar, touch,
                 {{"Button_3", "closeWriteMail_click", [this] { closeWriting(); }},
                  {"Button_15", "", [this] { send(); }}})) {
        return true;
    }
    return onClicks(form, touch,
                    {{"Button_7", "",
                      [this] {
                          if (writeType != kWriteAllianceMail) openLordPicker();
                      }},
                     {"Button_8", "addMailCoordinate_click", [this] { openBookmarkPicker(); }}});
}

void MailWriteLayer::closeWriting() {
    // Text in the body counts as unsent in every type. A title counts only in a new letter; in a
    // reply the editor itself filled it in, so it would always ask.
    const bool unsent = !boxText(bodyBox).empty() || (writeType == kWriteNewMail && !boxText(titleBox).empty());
    if (!unsent) {
        if (MainScene* scene = writeScene()) scene->closeMailWriteLayer();
        return;
    }
    // The scene is fetched inside the callback, because the player answers the window some time
    // later.
    WindowController::getInstance()->showConfirmWindow("A10005", "A60015", engine::call([] {
                                                           if (MainScene* scene = writeScene())
                                                               scene->closeMailWriteLayer();
                                                       }));
}

void MailWriteLayer::send() {
    // One letter at a time: a tap while one is on its way sends nothing.
    engine::Widget* button = sendButton();
    if (!button || isBusy(button)) return;
    const std::string recipient = boxText(recipientBox);
    const std::string title = boxText(titleBox);
    const std::string body = boxText(bodyBox);
    WindowController* windows = WindowController::getInstance();
    // The checks run from recipient to text, and the first that fails shows its window and ends
    // the method before anything is marked busy.
    if (recipient.empty()) return windows->showAlertWindow("W10011", "W60054");
    // The mark left by the last name check blocks the letter here; no new check is made. It is
    // visible when no lord has the name.
    if (ui_is_visible(form, "Image_w")) return windows->showAlertWindow("W10011", tr("W60066", recipient));
    if (title.empty() || body.empty()) return windows->showAlertWindow("W10000", "W60053");
    ValueVector favourites;
    for (const int64_t tileId : bookmarkIds) {
        // An attached bookmark that has been deleted in the meantime is left out, and the letter
        // goes without it.
        if (const auto bookmark = WorldDataManager::getInstance()->getTileMapBookmark(tileId))
            favourites.emplace_back(bookmark->toValueMap());
    }
    // A refused letter ends the mark as an error; the editor stays open with what was typed.
    showBusy(button, BusyNotifications{.reply = writeSentNote(writeType), .error = note::kUiMailFail});
    // A reply whose letter has gone meanwhile has nowhere to go: nothing goes out, and the editor stays with what was
    // typed rather than closing as a sent letter's does.
    if (!sendByType(recipient, title, body, ValueMap{{"favorite", favourites}}))
        RequestingSprite::removeRequestingSprite(button);
}

// Sends the request that fits the write type and returns whether one went out. On false, send must
// take the busy mark off again, because no answer will come to do it.
bool MailWriteLayer::sendByType(const std::string& recipient, const std::string& title, const std::string& body,
                                const ValueMap& params) {
    MailManager* mails = MailManager::getInstance();
    switch (writeType) {
        case kWriteAllianceMail:
            logClick("sendAllianceMail_click");
            mails->doAllianceMail(title, body, params);
            return true;
        case kWriteReplyMail: {
            const MailData::Ptr mail = MailDataManager::getInstance()->getMailData_(originalMailId);
            if (!mail) return false;
            // The picker may have emptied the recipients: the answered letter's sender stands for them.
            const SMWLReceiveLordInfo first =
                receivers.empty() ? SMWLReceiveLordInfo{mail->getOwnerId(), mail->getOwnerName()} : receivers.front();
            // It goes out as a reply only while the recipient is still the sender of the answered
            // letter and that letter has both a reply id and an id of its own. If another lord was
            // chosen, or an id is missing, it becomes a personal letter to that name.
            if (mail->getOwnerId() == first.userId && mail->getReplyId() >= 1 && mail->getId() > 0) {
                logClick("sendReplyMail_click");
                mails->doReplyMail(title, body, mail->getReplyId(), mail->getId(), params);
            } else {
                logClick("sendPersonalMail_click");
                // The text of the box stands in for a recipient without a name.
                mails->doWritePersonalMail(first.name.empty() ? recipient : first.name, title, body, params);
            }
            return true;
        }
        case kWriteNewMail:
            logClick("sendPersonalMail_click");
            // A new letter goes to the name in the box, whether typed or put there by
            // setReceiveLordInfo; the receivers list is not used.
            mails->doWritePersonalMail(recipient, title, body, params);
            return true;
    }
    return false;
}

void MailWriteLayer::openLordPicker() {
    MainScene* scene = writeScene();
    MailAddLordLayer* picker = scene ? scene->getMailAddLordLayer<MailAddLordLayer>() : nullptr;
    if (!picker) return;
    // The picker is given its list before it is shown, and it opens on the alliance's members.
    picker->updateLords(MailAddLordTableViewLayer::kAllianceMembers);
    scene->showMailAddLordLayer();
    logClick("addMailRecipient_click");
}

void MailWriteLayer::openBookmarkPicker() {
    MainScene* scene = writeScene();
    MailWriteAttachmentLayer* picker = scene ? scene->getMailWriteAttachmentLayer<MailWriteAttachmentLayer>() : nullptr;
    if (!picker) return;
    // The ids attached so far are passed along so that they appear ticked. The empty title key
    // tells the picker to return its choice to this editor.
    picker->updateBookmark(bookmarkIds, "");
    scene->showMailWriteAttachmentLayer();
}

// Only a recipient that the player types is checked: a reply's and an alliance letter's are given.
void MailWriteLayer::editBoxReturn(engine::EditBox* box) {
    if (box == recipientBox && writeType == kWriteNewMail) checkName();
}

void MailWriteLayer::checkName() {
    // One check at a time: another return key during the wait asks nothing. The mark sits on the
    // screen and not on the send button, so it is separate from the one that send looks at.
    if (isBusy(this)) return;
    // Only the answer to this check is shown, and whenever it comes: also after another request's refusal or the
    // 30 seconds have ended the wait.
    showBusy(this, BusyNotifications{.reply = note::kUiUsernameChecked, .okRelay = kWriteNameChecked});
    UserManager::getInstance()->doCheckUserName(boxText(recipientBox));
}

void MailWriteLayer::onNameChecked(engine::Payload payload) {
    const ValueMap* reply = payload.as<ValueMap>();
    // Without a "flag" in the payload, nothing is known about the name and the marks stay as they
    // are.
    if (!reply || !reply->contains("flag")) return;
    // The box is read again now, since the player may have changed it while the check was under
    // way. If it is empty, there is no name to mark.
    const std::string recipient = boxText(recipientBox);
    if (recipient.empty()) {
        fill(form, {Fill::hidden("Image_r"), Fill::hidden("Image_w")});
        return;
    }
    // "flag" true: no lord has the name.
    const bool unknown = try_get_bool_value(*reply, "flag");
    // Exactly one of the two marks is shown, and Image_w also keeps send from going on.
    fill(form, {Fill::shown("Image_r", !unknown), Fill::shown("Image_w", unknown)});
    if (unknown) WindowController::getInstance()->showAlertWindow("W10011", tr("W60066", recipient));
}

void MailWriteLayer::onMailSendUpdate() {
    // The letter has been sent, so the screen closes without the question that closeWriting asks.
    if (MainScene* scene = writeScene()) scene->closeMailWriteLayer();
}
