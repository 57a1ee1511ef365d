#include "Classes/View/Window/LordManageWindowWidget.h"

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/ui/Text.h"
#include "Classes/Constants/ui/WidgetUtil.h"
#include "Classes/Constants/ui/Widgets.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Widgets/Button.h"

namespace {

void setShown(engine::Widget* layout, std::string_view name, bool visible) {
    engine::Widget* widget = ui_get_child_widget(layout, name);
    if (VERIFY(widget)) widget->setVisible(visible);
}

void setCaption(engine::Widget* layout, std::string_view name, const std::string& key) {
    if (VERIFY(ui_get_child_widget(layout, name))) game::ui::setButtonText(layout, name, key);
}

/// "(TAG)name" for a lord of an alliance, the bare name otherwise.
std::string shownName(const LordInfo& lord) {
    return lord.getAllianceShortName().empty() ? lord.getNickname()
                                               : "(" + lord.getAllianceShortName() + ")" + lord.getNickname();
}

void logEvent(const std::string& event) {
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", runtimeTypeName(typeid(LordManageWindowWidget))}, {"2", event}});
}

}  // namespace

bool LordManageWindowWidget::init(const std::string& lordId) {
    if (!engine::Widget::init()) return false;
    lordId_ = lordId;
    addWidget(this, layout_, kLayout);
    if (!layout_) return false;
    layout_->setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(layout_->getContentSize());

    setShown(layout_, "Panel_1", true);
    setShown(layout_, "Panel_2", false);
    setShown(layout_, "Panel_3", false);
    setShown(layout_, "Panel_4", false);
    engine::Widget* panel = ui_get_child_widget(layout_, "Panel_1");
    if (VERIFY(ui_get_child_text(panel, "Label_4"))) game::ui::setText(panel, "Label_4", "160400");
    setShown(panel, "Button_4", true);
    setCaption(panel, "Button_4", "B100170");
    game::ui::setBright(panel, "Button_4", true);
    setShown(panel, "Button_5", true);
    setCaption(panel, "Button_5", GameUser::getInstance()->isInBlacklist(lordId_) ? "B100154" : "B100173");
    scheduleUpdate();
    return true;
}

void LordManageWindowWidget::showBlacklistBusy() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    PopupLayer* layer = scene ? scene->getPopupLayer() : nullptr;
    if (layer) {
        RequestingSprite::addRequestingSprite(layer, "ui_backlist_updated", "", "ui_chat_blacklist_updated", "", "",
                                              nullptr);
    }
}

bool LordManageWindowWidget::onClickAndClose(engine::Touch* touch) {
    if (ui_child_button_is_clicked(layout_, "Button_5", touch)) {
        const std::shared_ptr<LordInfo> lord = GameUser::getInstance()->getLordInfo(lordId_);
        if (!lord) return true;
        if (GameUser::getInstance()->isInBlacklist(lordId_)) {
            UserManager::getInstance()->doDeleteBlacklistInfo({GameUser::getInstance()->getBlacklistId(lordId_)});
            showBlacklistBusy();
            logEvent("cancelBlockBtn_click");
        } else {
            const std::string lordId = lordId_;
            engine::CallAction* confirm = engine::call([lord, lordId] {
                if (GameUser::getInstance()->isBlacklistFull()) {
                    WindowController::getInstance()->showAlertWindow("W10011", "W60064", nullptr, "B100033");
                    return;
                }
                VAZIZO::getInstance()->logEventByWebsocket(
                    {{"0", "click"}, {"1", "LordManageWindowWidget"}, {"2", "blockBtn_click"}});
                UserManager::getInstance()->doAddBlacklist(lordId);
                showBlacklistBusy();
            });
            WindowController::getInstance()->showWindow(
                CommonConfirmWindowWidget::create("A10005", ui_get_string_with_arg_1("A60007", shownName(*lord)),
                                                  confirm, nullptr, "B100033", "B100034"));
        }
        return true;
    }
    if (ui_child_button_is_clicked(layout_, "Button_4", touch)) {
        UserManager::getInstance()->doContactInvite(lordId_);
        logEvent("inviteContactBtn_click");
        return true;
    }
    if (ui_child_is_clicked(layout_, "Image_3", touch)) {
        logEvent("closeBtn_click");
        return true;
    }
    return false;
}

bool LordManageWindowWidget::onClickAndStay(engine::Touch* touch) { return ui_is_clicked(layout_, touch); }
