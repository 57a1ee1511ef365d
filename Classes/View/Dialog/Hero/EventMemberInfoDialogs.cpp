/*
 * Shows a window about one member of an event's ranking and carries out the action tapped in it.
 * Each static show() gets its dialog from the main scene and passes it the row; showWindow()
 * copies what the actions need into fields, then showMember() picks the buttons and the height.
 * onClick() closes the dialog before it queues an action, so the queued actions work on captured
 * copies and not on the dialog.
 */
#include "Classes/View/Dialog/Hero/EventMemberInfoDialogs.h"
#include "Classes/View/Mail/Write/MailWriteLayer.h"

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"

namespace {

constexpr int32_t kMemberMaskZOrder = 1;

/// Where the member's buttons stand, and how high the window is, for what the dialog offers.
struct MemberButtonPlaces {
    float profile;
    float mail;
    float gift;
    float height;
};
// A zero position belongs to a button that showMember() leaves hidden in that case: mail and gift
// on the player's own row, gift where none is offered.
constexpr MemberButtonPlaces kWithGift{235, 155, 75, 350};
constexpr MemberButtonPlaces kWithoutGift{170, 90, 0, 300};
constexpr MemberButtonPlaces kOwnRow{130, 0, 0, 280};

void placeButton(engine::Button* button, float y) {
    if (!button) return;
    button->setVisible(true);
    button->setPositionY(y);
}

}  // namespace

// Both dialogs.

bool EventMemberInfoDialogBase::init() {
    if (!initFrame()) return false;
    // initFrame() succeeds only with a mask, so mask_ is set from here on.
    mask_->setLocalZOrder(kMemberMaskZOrder);
    UIMenuTopLayer::addUIMenuTopCopy();
    return true;
}

// Loads the window hidden; showMember() makes it visible once ui_ is known to exist.
void EventMemberInfoDialogBase::initWindow() { loadWindow(kLayout, kHeightShare, false); }

void EventMemberInfoDialogBase::showMember(const std::string& id, bool giftOffered) {
    initWindow();
    if (!ui_) return;
    ui_->setVisible(true);
    mask_->setVisible(true);
    if (engine::Widget* panel = child("Panel_bg"); VERIFY(panel)) fill(panel, {Fill::key("Label_3", "2000405")});
    profileButton = child<engine::Button>("Button_blue_1");
    mailButton = child<engine::Button>("Button_blue_2");
    giftButton = child<engine::Button>("Button_yellow");
    VERIFY(profileButton && mailButton && giftButton);
    fill({Fill::key("Button_blue_1", "B100039"), Fill::key("Button_blue_2", "B100194")});
    if (giftOffered) fill({Fill::key("Button_yellow", "B100193")});
    // All three start hidden, because the dialog may still show the buttons of an earlier member;
    // only those that apply are turned on below.
    for (engine::Button* button : {profileButton, mailButton, giftButton}) {
        if (button) button->setVisible(false);
    }
    // A row that names nobody is someone else's.
    const bool own = !id.empty() && id == GameUser::getInstance()->getId();
    // A gift needs both the dialog's offer and a description for gift_mode.
    const bool gift = giftOffered && FunctionDesc::getFunctionDesc("gift_mode") != nullptr;
    const MemberButtonPlaces& places = own ? kOwnRow : gift ? kWithGift : kWithoutGift;
    placeButton(profileButton, places.profile);
    if (!own) placeButton(mailButton, places.mail);
    if (!own && gift) placeButton(giftButton, places.gift);
    // The width stays as it is and only the height follows the case: 350 with a gift, 300 without,
    // 280 on the player's own row.
    const engine::Size size{ui_->getContentSize().width, places.height};
    ui_->setContentSize(size);
    if (engine::Widget* panel = child("Panel_bg")) panel->setContentSize(size);
}

// A hidden window leaves the touch to others. A tap outside the window returns true, which
// swallows it without closing; a tap inside that meets no button returns false.
bool EventMemberInfoDialogBase::onClick(engine::Touch* touch) {
    if (!isWindowShowing()) return false;
    if (!ui_is_clicked(ui_, touch)) return true;
    if (engine::Widget* panel = child("Panel_bg"); panel && ui_child_button_is_clicked(panel, "Button_4", touch)) {
        close();
        return true;
    }
    if (mailButton && ui_button_is_clicked(mailButton, touch)) {
        writeMail();
        return true;
    }
    if (profileButton && ui_button_is_clicked(profileButton, touch)) {
        openProfile();
        return true;
    }
    if (giftButton && ui_button_is_clicked(giftButton, touch)) {
        close();
        sendGift();
        return true;
    }
    return false;
}

void EventMemberInfoDialogBase::writeMail() {
    close();
    // The receiver is set before the mail layer is shown.
    queueMainSceneAction([id = memberId, name = nickname](MainScene& scene) {
        if (auto* mail = scene.getMailWriteLayer<MailWriteLayer>()) mail->setReceiveLordInfo({{id, name}});
        scene.showMailWriteLayer();
    });
}

void EventMemberInfoDialogBase::openProfile() {
    close();
    queueMainSceneAction([id = memberId](MainScene& scene) { scene.showNewLordInfoLayer(id); });
}

// The alliance or solo event's member.

void NewEventAllianceMemberInfoDialog::show(const EventMemberScore& row) {
    if (NewEventAllianceMemberInfoDialog* dialog = getPopupLayer()) dialog->showWindow(row);
}

NewEventAllianceMemberInfoDialog* NewEventAllianceMemberInfoDialog::getPopupLayer() {
    return popupOf<NewEventAllianceMemberInfoDialog>(ScreenId::NewEventAllianceMemberInfoDialog);
}

void NewEventAllianceMemberInfoDialog::closeLayer() { closeInScene(ScreenId::NewEventAllianceMemberInfoDialog); }

void NewEventAllianceMemberInfoDialog::showWindow(const EventMemberScore& row) {
    member = row;
    memberId = row.getId();
    nickname = row.getNickname();
    showMember(memberId, true);
}

void NewEventAllianceMemberInfoDialog::sendGift() {
    // The server id comes from the kept row, the one thing a gift needs beyond the shared fields.
    queueMainSceneAction([id = memberId, server = member.getWorldServerId(), name = nickname](MainScene&) {
        ItemController::getInstance()->showGiftMode(id, server, name);
    });
}

// The camp event's member.

void NewEventCampMemberInfoDialog::show(const EventCampMemberScore& row) {
    if (NewEventCampMemberInfoDialog* dialog = getPopupLayer()) dialog->showWindow(row);
}

NewEventCampMemberInfoDialog* NewEventCampMemberInfoDialog::getPopupLayer() {
    return popupOf<NewEventCampMemberInfoDialog>(ScreenId::NewEventCampMemberInfoDialog);
}

void NewEventCampMemberInfoDialog::closeLayer() { closeInScene(ScreenId::NewEventCampMemberInfoDialog); }

void NewEventCampMemberInfoDialog::showWindow(const EventCampMemberScore& row) {
    member = row;
    memberId = row.getUid();
    nickname = row.getNickname();
    // No gift is offered, so the gift button stays hidden and sendGift() keeps the base's empty
    // body.
    showMember(memberId, false);
}
