/*
 * Shows a mail with rewards as a frame around a scrolling body and runs the body's action button.
 * The screen passes the mail on to the body, which builds its common panels once in init; each
 * updateUi then resets them, lets the mail's kind fill them and stacks the visible ones from top
 * to bottom. The mode that is set while drawing decides what a click on the button does. A
 * collection runs from the click through a request to a notification that redraws the body, and
 * the body looks its mail up by mailId at each of these steps.
 */
#include "Classes/View/Mail/Reward/MailSystemRewardLayer.h"

#include <algorithm>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/Plugin/HelpshiftSDK.h"
#include "Classes/View/Mail/List/MailOverviewLayer.h"
#include "Classes/View/Mail/Reader/MailCommandWidget.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kRewardContentLayout[] = "new/mail_system_detail_05_1";
constexpr char kRewardForgeHeaderLayout[] = "new/mail_collection_detail_02_1";
constexpr char kRewardButtonLayout[] = "new/mail_system_detail_04_1";
constexpr char kRewardForgeCardLayout[] = "new/mail_forge_new_01_1";
constexpr char kRewardDurationLayout[] = "new/mail_forge_new_02_1";
constexpr char kRewardTipLayout[] = "new/Popup_window_new_55_1";
constexpr char kRewardButton[] = "Button_6";
constexpr int32_t kRewardPanelZOrder = 500;
constexpr int32_t kRewardTipZOrder = 501;
constexpr int32_t kRewardBodyPriority = 100;
constexpr float kRewardBottomBorder = 150;
/// The title block lies over the top of the body, under the menu bar.
constexpr float kRewardTitleRoom = 80;
constexpr float kRewardContentHeight = 170;
constexpr int32_t kForgeBuildingType = 101400;
constexpr int32_t kForgeOpenSound = 35074;
constexpr int32_t kUpdateNotice = 13;
/// Posted once the collection's wait has ended on its reply, so that what the reply changes is drawn over the lit
/// button.
constexpr char kRewardCollected[] = "ui_mail_system_reward_collected";

void registerMailRewardScreens(ScreenRegistry& screens) {
    screens.add<MailSystemRewardLayer>(ScreenId::MailSystemRewardLayer);
}
// Only the initializer matters: it hands the registration to the registry as the program starts.
// Nothing here reads the value, hence maybe_unused.
[[maybe_unused]] const bool kMailRewardScreensRegistered = ScreenRegistry::family(&registerMailRewardScreens);

bool anyEventRunning() {
    const auto events = EventDataManager::getInstance()->getEventInfoDatas();
    if (!events) return false;
    // An entry may hold null, so a map that is not empty does not yet mean that an event is
    // running.
    return std::ranges::any_of(*events, [](const auto& entry) { return entry.second != nullptr; });
}

}  // namespace

// The screen

bool MailSystemRewardLayer::init() {
    if (!initFrame()) return false;
    body = MailSystemRewardScrollLayer::create();
    // updateUi uses the body without checking it, so a screen that has none must fail here.
    if (!body) return false;
    addBody(body, kRewardBodyPriority);
    body->setLocalZOrder(kRewardPanelZOrder);
    return true;
}

void MailSystemRewardLayer::updateUi(const MailData::Ptr& mail, MailType type, MailDataPlace place) {
    // A null mail leaves the frame and the body as they were.
    if (!mail) return;
    showFrame(mail, type, place);
    body->updateUi(mail, type, place);
}

void MailSystemRewardLayer::onBackButtonClicked() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    // Only a list that is open redraws the mail; none is made for it.
    if (auto* overview = dynamic_cast<MailOverviewLayer*>(scene->find(ScreenId::MailOverviewLayer)))
        overview->refreshShowMailUi(mailId);
    // Closing comes last, because the refresh of the list still reads mailId from this screen.
    scene->closeMailSystemRewardLayer();
}

// The body

bool MailSystemRewardScrollLayer::init() {
    // collect passes the same name as the relay of its wait. The two must stay equal, or the
    // redraw after a collection would not run.
    observe(this, kRewardCollected, &MailSystemRewardScrollLayer::onRewardButtonUpdated);
    resetLayout();
    // This is only a first position; updateUi stacks the panels anew for each mail.
    addWidget(container, contentPanel, kRewardContentLayout, {0, height - actualHeight - kRewardContentHeight});
    if (contentPanel) {
        contentPanel->setLocalZOrder(kRewardPanelZOrder);
        // The label's size in the layout is kept, because setContent lets the label grow and needs
        // the first size to measure by how much.
        if (engine::Widget* label = game::ui::getWidget(contentPanel, "Label_6"))
            bodyLabelSize = label->getContentSize();
    }
    actualHeight += kRewardContentHeight;
    addWidget(container, forgeHeaderPanel, kRewardForgeHeaderLayout);
    if (forgeHeaderPanel) {
        forgeHeaderPanel->setLocalZOrder(kRewardPanelZOrder);
        forgeHeaderPanel->setVisible(false);
    }
    rewardList = MailRewardItemListWidget::create();
    if (rewardList) {
        rewardList->setLocalZOrder(kRewardPanelZOrder);
        container->addChild(rewardList);
    }
    addWidget(container, buttonPanel, kRewardButtonLayout);
    if (buttonPanel) {
        buttonPanel->setLocalZOrder(kRewardPanelZOrder);
        buttonPanel->setVisible(false);
        buttonPanel->setPositionX((width - buttonPanel->getContentSize().width) / 2);
    }
    commandWidget = MailCommandWidget::create();
    if (commandWidget) {
        commandWidget->setLocalZOrder(kRewardPanelZOrder);
        container->addChild(commandWidget);
    }
    // The loop runs over the addresses of the three fields, because addWidget sets the pointer
    // that it is given. The panels start hidden, and updateUi hides them again before each mail is
    // drawn.
    for (engine::Widget** panel : {&equipmentPanel, &durationPanel, &experiencePanel}) {
        addWidget(container, *panel, panel == &durationPanel ? kRewardDurationLayout : kRewardForgeCardLayout);
        if (*panel) {
            (*panel)->setLocalZOrder(kRewardPanelZOrder);
            (*panel)->setVisible(false);
        }
    }
    // Content shorter than the layer is counted as tall as the layer, here and at the end of
    // updateUi.
    actualHeight = std::max(actualHeight, height);
    resize();
    // The tip hangs on the layer and not on the container, so it does not scroll with the panels,
    // and touchesBegan can place it in the layer's own coordinates. Its z order is one above
    // theirs.
    addWidget(this, experienceTip, kRewardTipLayout, {0, height / 2});
    if (experienceTip) {
        experienceTip->setLocalZOrder(kRewardTipZOrder);
        experienceTip->setVisible(false);
        game::ui::fill(experienceTip, {Fill::key("Label_Title", "W10027")});
        if (engine::Widget* captions = game::ui::getWidget(experienceTip, "Panel_02")) {
            game::ui::fill(captions, {Fill::key("Label_01", "W10028"), Fill::key("Label_02", "W10029"),
                                      Fill::key("Label_03", "W10030")});
        }
    }
    return true;
}

engine::Node* MailSystemRewardScrollLayer::filledPart() { return container; }

// Builds a second body and fills it with the same mail, type and place that this one shows. The
// result is null when the mail can no longer be found or the new body cannot be created.
engine::Node* MailSystemRewardScrollLayer::newFilled() {
    const MailData::Ptr mail = MailDataManager::getInstance()->getMailData_(mailId);
    MailSystemRewardScrollLayer* made = mail ? create() : nullptr;
    if (!made) return nullptr;
    made->setAnchorPoint({0, 0});
    made->updateUi(mail, shownType, shownPlace);
    return made;
}

// Takes the measures back to a body without panels: actualHeight counts just the two borders, and
// each panel placed later adds to it. Without this step a second updateUi would add its panels to
// the height of the first. With a resource menu 100 high, topBorder is 180 and actualHeight starts
// at 330.
void MailSystemRewardScrollLayer::resetLayout() {
    bottomBorder = kRewardBottomBorder;
    topBorder = getUIResourceMenuHeight() + kRewardTitleRoom;
    actualHeight = topBorder + bottomBorder;
    setScrollArea({width, height - topBorder - bottomBorder}, {0, bottomBorder});
}

// Puts the widget directly below what was placed before: with y at 600, a panel 170 high goes to
// 430, where the next one begins. y falls by as much as actualHeight rises. Both start from the
// same borders in updateUi, so y stays equal to height - actualHeight as long as panels are
// stacked only through here. The widget's height must be final before the call.
void MailSystemRewardScrollLayer::place(engine::Widget* widget, float* y) {
    const float widgetHeight = widget->getContentSize().height;
    *y -= widgetHeight;
    actualHeight += widgetHeight;
    widget->setPositionY(*y);
}

// Can be called again for the same mail, as after a collection, or for another one. A null mail
// gets no further than the reset: mailId and the shown type and place keep their values, and the
// body stays without new content.
void MailSystemRewardScrollLayer::updateUi(const MailData::Ptr& mail, MailType type, MailDataPlace place) {
    resetLayout();
    if (buttonPanel) buttonPanel->setVisible(false);
    if (experienceTip) experienceTip->setVisible(false);
    // What the previous mail's kind added or hid goes back to the common state before this one draws.
    for (engine::Widget* panel : std::exchange(kindPanels, {})) panel->removeFromParent();
    // std::exchange empties each list before its rows are removed, so no list keeps a pointer to a
    // row that is gone.
    for (auto* rows : {&effectRows, &purchaseRows, &purchaseExRows})
        for (engine::Widget* row : std::exchange(*rows, {})) row->removeFromParent();
    if (contentPanel) contentPanel->setVisible(true);
    if (forgeHeaderPanel) forgeHeaderPanel->setVisible(false);
    if (rewardList) rewardList->setVisible(true);
    float y = height - topBorder - bottomBorder;
    if (mail) {
        shownType = type;
        shownPlace = place;
        // The mode goes back to its default before drawKind runs, because a button shown during
        // the drawing sets a mode of its own.
        buttonMode = kCollect;
        mailId = mail->getId();
        const bool hasEvent = anyEventRunning();
        for (engine::Widget* panel : {equipmentPanel, durationPanel, experiencePanel})
            if (panel) panel->setVisible(false);
        // drawKind can set this when it has placed the content panel itself, in another order. The
        // panel is then not placed again below, which would move it and count its height twice.
        contentPlaced = false;
        drawKind(mail, hasEvent, &y);
        const auto stacked = [&](engine::Widget* widget) { return widget && widget->isVisible(); };
        // From here on the order is fixed: content, rewards, button, command bar. A hidden panel
        // or an empty list is skipped and takes no room.
        if (!contentPlaced && stacked(contentPanel)) this->place(contentPanel, &y);
        if (stacked(rewardList) && rewardList->getContentSize().height > 0) this->place(rewardList, &y);
        if (stacked(buttonPanel)) this->place(buttonPanel, &y);
        if (commandWidget) {
            commandWidget->updateShowStatus(mail, type, place);
            const float barHeight = commandWidget->getContentSize().height;
            // The bar goes under the last panel. With height 960, actualHeight 700 and a bar of
            // 100, it stands at y 160 and actualHeight becomes 800, which is then raised to 960.
            commandWidget->setPosition({0, height - actualHeight - barHeight});
            actualHeight += barHeight;
        }
    }
    actualHeight = std::max(actualHeight, height);
    resize();
}

// Lets the label grow with its text and the panel with the label: a label that goes from 60 to 100
// makes the panel 170 + 40 = 210 high, while a shorter text leaves it at 170. The growth is
// measured from the layout's size, so repeated calls do not add up. It must run before the panel
// is placed, since place reads the new height.
void MailSystemRewardScrollLayer::setContent(const std::string& text) {
    if (!contentPanel) return;
    auto* label = dynamic_cast<engine::Text*>(game::ui::getWidget(contentPanel, "Label_6"));
    if (!label) return;
    game::ui::setMultiLineText(label, bodyLabelSize, text, {.raw = true});
    const float grown = label->getContentSize().height - bodyLabelSize.height;
    contentPanel->setContentSize({width, grown < 0 ? kRewardContentHeight : kRewardContentHeight + grown});
}

// An empty map hides the list, so that the stacking passes over it. This method does not show it
// again; updateUi does that before the next mail is drawn.
void MailSystemRewardScrollLayer::updateReward(const ValueMap& rewardMap) {
    if (!rewardList) return;
    if (rewardMap.empty()) {
        rewardList->setVisible(false);
        return;
    }
    rewardList->refreshShowInfo(tr("130203"), "130204", rewardMap, false);
}

void MailSystemRewardScrollLayer::updateAllianceReward(const std::pair<MailRewardItemListWidget::Rows, bool>& rows) {
    if (!rewardList) return;
    // The flag alone decides whether the list is hidden. Empty rows with a true flag leave it
    // visible but with a height of 0, and updateUi then skips it for its height.
    if (!rows.second) {
        rewardList->setVisible(false);
        return;
    }
    rewardList->refreshShowInfo(tr("130203"), "130204", rows.first, false);
}

void MailSystemRewardScrollLayer::updateAttachment(const ValueMap& attachmentMap) {
    if (!rewardList) return;
    if (attachmentMap.empty()) rewardList->setVisible(false);
    updateReward(attachmentMap);
}

// The action button

void MailSystemRewardScrollLayer::showActionButton(ButtonMode mode, const std::string& key, bool bright) {
    if (!buttonPanel) return;
    // The mode is set together with the caption, so that the click handled in onClick does what
    // the button says.
    buttonMode = mode;
    buttonPanel->setVisible(true);
    game::ui::fill(buttonPanel, {Fill::key(kRewardButton, key), Fill::bright(kRewardButton, bright)});
}

// After the collection the button stays in view, with another caption and no longer bright; the
// mode is kCollect in both states.
void MailSystemRewardScrollLayer::showCollectButton(bool collected) {
    showActionButton(kCollect, collected ? "B100247" : "B100058", !collected);
}
void MailSystemRewardScrollLayer::showGoToButton(const std::string& key, bool bright) {
    showActionButton(kGoTo, key, bright);
}
void MailSystemRewardScrollLayer::showFeedbackButton() { showActionButton(kFeedback, "B100252", true); }
void MailSystemRewardScrollLayer::showGoToHistoryButton(const std::string& key, bool bright) {
    showActionButton(kHistory, key, bright);
}

bool MailSystemRewardScrollLayer::onClick(engine::Touch* touch) {
    // A click hides the tip wherever it lands, even if it goes on to press the button.
    if (experienceTip) experienceTip->setVisible(false);
    if (buttonPanel && buttonPanel->isVisible() && ui_child_button_is_clicked(buttonPanel, kRewardButton, touch)) {
        const MailData::Ptr mail = MailDataManager::getInstance()->getMailData_(mailId);
        // The click hit the button, so it counts as handled even when the mail is gone, and does
        // not reach the command bar.
        if (!mail) return true;
        logClick("rewardBtn_click", {"rewardBtnMode", std::to_string(buttonMode)});
        switch (buttonMode) {
            case kCollect: collect(mail); break;
            case kGoTo: goTo(mail); break;
            case kFeedback: HelpshiftSDK::getInstance()->showConversation({"mail"}); break;
            case kHistory:
                if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->showEventHistoryLayer();
                break;
        }
        return true;
    }
    // Only a click that missed the action button gets here; the result tells the caller whether
    // the command bar took it.
    return commandWidget && commandWidget->onClick(touch);
}

void MailSystemRewardScrollLayer::collect(const MailData::Ptr& mail) {
    engine::Widget* button = game::ui::getWidget(buttonPanel, kRewardButton);
    // A tap while the collection is under way sends nothing more.
    if (!button || isBusy(button)) return;
    // When this returns true, the collection ends before the button turns busy and before anything
    // is sent.
    if (MailDataManager::getInstance()->checkAndShowUpdate(mail)) return;
    // The button turns busy before the request goes out, so that the next tap already meets the
    // check above. When the wait ends on a good reply, kRewardCollected is posted, and that calls
    // onRewardButtonUpdated.
    showBusy(button, BusyNotifications{.reply = note::kUiMailAttachmentRewardUpdate, .okRelay = kRewardCollected});
    MailManager::getInstance()->doGetAttachmentReward(mailId);
}

// Picks the screen by the mail's subtype. A subtype that is not listed opens the event entrance,
// so a new kind of mail needs a case here only if it leads elsewhere.
void MailSystemRewardScrollLayer::goTo(const MailData::Ptr& mail) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    switch (mail->getSubType()) {
        case 21:
        case 22:
        case 33:
        case 34:
            // These four lead to the same screen as the default case, but only for a player in an
            // alliance; without one the click ends here.
            if (!AllianceDataManager::getInstance()->hasAlliance()) return;
            scene->showNewEventEntranceLayer();
            return;
        case 42:
            if (!Building::hasBuilding(kForgeBuildingType)) {
                WindowController::getInstance()->showAlertWindow("W10011", "W20037", nullptr,
                                                                 {.buttonText = "B100033"});
                return;
            }
            AudioController::getInstance()->triggerClientAudioEffect(kForgeOpenSound);
            // The check above tells only that such a building exists. The screen needs the
            // building itself, and of several the one with the highest level is taken.
            if (const auto forge = Building::getHighestLevelBuilding(kForgeBuildingType))
                scene->showNewBuildingLayer(forge, false);
            return;
        case 2:
        case 35:
        case 43:
        case 44:
        case 45:
        case 46:
        case 47:
            scene->showItemLayer(GlobalData::getInstance()->stringFromKey("game_ui_flag") == "vivuz" ? 3 : 2);
            return;
        default: scene->showNewEventEntranceLayer(); return;
    }
}

void MailSystemRewardScrollLayer::onRewardButtonUpdated(engine::Payload payload) {
    // The reply of another mail's collection is not this mail's.
    const ValueMap& reply = paramsOf(payload);
    // A reply without "letter_id" cannot be told apart and is taken as this mail's.
    if (containsKey(reply, "letter_id") && try_get_int_value(reply, "letter_id") != mailId) return;
    const MailData::Ptr mail = MailDataManager::getInstance()->getMailData_(mailId);
    if (!mail) return;
    const int32_t subType = mail->getSubType();
    // A collected mail is redrawn whole, with the type and place remembered from the last drawing.
    // The kUpdateNotice subtype is left out, because it has its own steps below: only its button
    // changes, and its icons fly.
    if (buttonPanel && buttonPanel->isVisible() && mail->getAttached() == 1 && subType != kUpdateNotice)
        updateUi(mail, shownType, shownPlace);
    if (!rewardList || subType != kUpdateNotice) return;
    if (!mail->getAttachment().empty()) showCollectButton(mail->getAttached() == 1);
    // Without a main scene or a popup layer nothing flies, but the button has already changed by
    // then.
    if (UIManager::getInstance()->getMainScene()) {
        if (PopupLayer* popups = UIManager::getInstance()->getPopupLayer())
            popups->flyIcons(rewardList->getFlyWidgets(), "");
    }
}

// The experience tip of a forge mail

bool MailSystemRewardScrollLayer::touchesBegan(const engine::Touches& touches, engine::Event* event) {
    if (experiencePanel && experiencePanel->isVisible() && experienceTip && !touches.empty()) {
        if (ui_child_is_clicked(experiencePanel, "Label_right", touches.front())) {
            // The touch comes in screen coordinates and is converted to the layer's, where the tip
            // is placed 10 above the finger. The base class is not called for this touch, so the
            // scrolling does not see it begin.
            const engine::Vec2 at = convertToNodeSpace(touches.front()->getLocation());
            experienceTip->setPositionY(at.y + 10);
            experienceTip->setVisible(true);
            return true;
        }
    }
    return ScrollLayer::touchesBegan(touches, event);
}

bool MailSystemRewardScrollLayer::touchesMoved(const engine::Touches& touches, engine::Event* event) {
    // The base class goes first, so that isMoving takes this move into account. The tip does not
    // travel with the content, so it is hidden once the content moves away from under it.
    ScrollLayer::touchesMoved(touches, event);
    if (experienceTip && isMoving()) experienceTip->setVisible(false);
    return true;
}
