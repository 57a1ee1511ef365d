/*
 * Shows a small menu for one lord, identified by the id given to init(), and sends contact
 * invitations and blacklist changes to the user manager. Unblocking is sent at once from
 * toggleBlock(). Blocking first opens a confirmation, whose callback calls block(). Both ways put
 * up the busy mark before their request.
 */
#include "Classes/View/Window/LordManageWindowWidget.h"

#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Widgets/Button.h"

namespace {

/// "(TAG)name" for a lord of an alliance, the bare name otherwise.
std::string shownName(const LordInfo& lord) { return taggedName(lord.getAllianceShortName(), lord.getNickname()); }

}  // namespace

bool LordManageWindowWidget::init(const std::string& lordId) {
    if (!engine::Widget::init()) return false;
    lordId_ = lordId;
    if (!loadLayout(this, kLayout)) return false;
    setContentSize(ui_->getContentSize());
    // Only picks the caption of "Button_5". toggleBlock() looks the state up again at the tap, so
    // the action follows the blacklist as it is then.
    const bool blocked = GameUser::getInstance()->isInBlacklist(lordId_);
    fill({Fill::shown("Panel_1"), Fill::hidden("Panel_2"), Fill::hidden("Panel_3"), Fill::hidden("Panel_4"),
          Fill::key("Label_4", "160400"), Fill::key("Button_4", "B100170"),
          Fill::key("Button_5", blocked ? "B100154" : "B100173"), Fill::bright("Button_4", true)});
    scheduleUpdate();
    return true;
}

void LordManageWindowWidget::showBlacklistBusy() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // Without a main scene or popup layer there is no busy mark, but the callers send their
    // request anyway.
    if (PopupLayer* layer = scene ? scene->getPopupLayer() : nullptr) {
        // Once the list has changed, the chat hears of it.
        RequestingSprite::addRequestingSprite(
            layer, {.reply = note::kUiBacklistUpdated, .okRelay = note::kUiChatBlacklistUpdated});
    }
}

// Static, and given the id as an argument, because it runs from the confirmation's callback, when
// this menu may no longer exist.
void LordManageWindowWidget::block(const std::string& lordId) {
    // Checked after the player confirms, so it sees the blacklist as it stands at that moment. A
    // full list ends in an alert, with no log entry and no request.
    if (GameUser::getInstance()->isBlacklistFull()) {
        WindowController::getInstance()->showAlertWindow("W10011", "W60064");
        return;
    }
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", "LordManageWindowWidget"}, {"2", "blockBtn_click"}});
    // The mark goes up before the request is sent, so that it is already waiting when the reply
    // comes.
    showBlacklistBusy();
    UserManager::getInstance()->doAddBlacklist(lordId);
}

void LordManageWindowWidget::toggleBlock() const {
    const std::shared_ptr<LordInfo> lord = GameUser::getInstance()->getLordInfo(lordId_);
    // Without the lord's data there is no name to show, and neither request is made.
    if (!lord) return;
    if (GameUser::getInstance()->isInBlacklist(lordId_)) {
        showBlacklistBusy();
        // Removal takes the id of the blacklist entry, which is looked up from the lord's id, in a
        // list of one.
        UserManager::getInstance()->doDeleteBlacklistInfo({GameUser::getInstance()->getBlacklistId(lordId_)});
        logClick("cancelBlockBtn_click");
        return;
    }
    // The callback carries its own copy of the id rather than a pointer to this menu. Cancelling
    // or closing the confirmation runs nothing, since no other callback is given.
    WindowController::getInstance()->showWindow(
        CommonConfirmWindowWidget::create("A10005", ui_get_string_with_arg_1("A60007", shownName(*lord)),
                                          engine::call([lordId = lordId_] { block(lordId); })));
}

bool LordManageWindowWidget::onClickAndClose(engine::Touch* touch) {
    // toggleBlock() logs its own clicks, as its two ways have different names and the blocking one
    // is logged only after the confirmation. "Image_3" has no action besides its log name.
    return onClicks(touch, {{"Button_5", "", [this] { toggleBlock(); }},
                            {"Button_4", "inviteContactBtn_click",
                             [this] { UserManager::getInstance()->doContactInvite(lordId_); }},
                            {"Image_3", "closeBtn_click"}});
}

bool LordManageWindowWidget::onClickAndStay(engine::Touch* touch) { return ui_is_clicked(ui_, touch); }
