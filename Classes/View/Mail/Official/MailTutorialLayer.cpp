/*
 * Stacks a system mail's text, reward list, collect button and command bar down one scrolling
 * body, and registers the screens that show notices. The frame hands a mail to the body's
 * updateUi, which keeps its panels between fills and adds their heights to actualHeight on the way
 * down. Collecting sends a request for the stored mailId; the reward notification then looks that
 * mail up again and runs updateUi once more, where the attached flag turns the button into its
 * collected state.
 */
#include "Classes/View/Mail/Official/MailTutorialLayer.h"

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/MailDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/Mail/SystemMails.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/View/Mail/List/MailOverviewLayer.h"
#include "Classes/View/Mail/Official/MailAllianceInvitationLayer.h"
#include "Classes/View/Mail/Reader/MailCommandWidget.h"
#include "Classes/View/Mail/Reward/MailRewardItemListWidget.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"

namespace {

constexpr char kNoticeDetailLayout[] = "new/mail_system_detail_03_1";
constexpr char kNoticeCollectLayout[] = "new/mail_system_detail_04_1";
constexpr char kNoticeSender[] = "lord_aldrith";
constexpr int32_t kNoticeBodyPriority = 100;
constexpr int32_t kNoticeBlockZOrder = 500;
// These heights are counted into the content by hand, not read from the loaded layouts, so a
// layout that changes its size needs its number changed here too.
constexpr float kNoticeDetailHeight = 420;
constexpr float kNoticeCollectHeight = 90;
constexpr float kNoticeEndRoom = 100;

// May be null, so callers check it before they use the scene.
MainScene* noticeScene() { return UIManager::getInstance()->getMainScene(); }

/// The text of the notice's kind from the system's mail table, with what the kind fills in; none for a kind that
/// is no notice or whose view cannot be made. The texts of taxes name the event too, and that of a new leader the
/// leader, which the notices carry as their event's name.
template <class View>
std::shared_ptr<MailDesc> noticeDesc(const std::shared_ptr<View>& view) {
    // A null view gives a null description, so the callers need one test for both a view that
    // could not be made and a text missing from the table.
    return view ? ConfigManager::getInstance()->getMailDesc(view->getMailDescId()) : nullptr;
}

// An empty optional means that there is no text to set, which differs from an empty text: showText
// writes the label when a value is present.
std::optional<std::string> noticeText(const MailData::Ptr& mail) {
    switch (mail->getSubType()) {
        case MailSubType::kGuide:
            if (const auto desc = noticeDesc(GuideMailData::newInstance(mail))) return tr(desc->getContent());
            break;
        case 27: {
            const auto view = KingdomTaxesMail::newInstance(mail);
            // The order of arguments is fixed by the placeholders in the configured text: the
            // amount first, then the event's name.
            if (const auto desc = noticeDesc(view))
                return tr(desc->getContent(), toThousandSeparatorString(view->getTaxes()), view->getEventName());
            break;
        }
        case 28: {
            const auto view = KingdomBeTaxesMail::newInstance(mail);
            if (const auto desc = noticeDesc(view))
                return tr(desc->getContent(), toThousandSeparatorString(view->getTaxes()), view->getEventName());
            break;
        }
        case 29: {
            const auto view = AllianceTransferLeadershipMail::newInstance(mail);
            if (const auto desc = noticeDesc(view)) return tr(desc->getContent(), view->getEventName());
            break;
        }
        case 30: {
            const auto view = GiftModeMail::newInstance(mail);
            if (const auto desc = noticeDesc(view)) {
                // An item that is missing from the configuration leaves its name empty, and the
                // rest of the sentence is still shown.
                const auto item = ItemDesc::getItemDesc(view->getItemId());
                return tr(desc->getContent(), view->getNickname(), item ? tr(item->getName()) : std::string());
            }
            break;
        }
        default: break;
    }
    return std::nullopt;
}

/// Rewards still listed on the notice: resource tiers, plain resources or items.
bool noticeHasRewards(const MailData::Ptr& mail) {
    // Tiers under "rss" are tested here because isHaveReward does not look at that key: an
    // attachment with nothing but a filled "rss" map still gets its collect button.
    return !try_get_value_map(mail->getAttachment(), "rss").empty() || MailCommandWidget::isHaveReward(mail);
}

void registerMailNoticeScreens(ScreenRegistry& screens) {
    screens.add<MailTutorialLayer>(ScreenId::MailTutorialLayer);
    screens.add<MailAllianceInvitationLayer>(ScreenId::MailAllianceInvitationLayer);
}
// Initialising this constant passes the function to the registry during static initialisation; its
// value is not read, hence the attribute.
[[maybe_unused]] const bool kMailNoticeScreensRegistered = ScreenRegistry::family(&registerMailNoticeScreens);

}  // namespace

// The reader

bool MailTutorialLayer::init() {
    if (!initFrame()) return false;
    body = MailTutorialScrollLayer::create();
    addBody(body, kNoticeBodyPriority);
    if (body) body->setLocalZOrder(kNoticeBlockZOrder);
    // Without a body the screen reports failure, and updateUi relies on that when it uses body
    // unchecked.
    return body != nullptr;
}

void MailTutorialLayer::updateUi(const MailData::Ptr& mail, MailType type, MailDataPlace place) {
    if (!mail) return;
    showFrame(mail, type, place);
    body->updateUi(mail, type, place);
}

void MailTutorialLayer::onBackButtonClicked() {
    MainScene* scene = noticeScene();
    if (!scene) return;
    // The list is refreshed for the mail just read before this reader closes; the cast gives null
    // when the overview is not among the scene's screens, and then the reader just closes.
    if (auto* overview = dynamic_cast<MailOverviewLayer*>(scene->find(ScreenId::MailOverviewLayer)))
        overview->refreshShowMailUi(mailId);
    scene->closeMailTutorialLayer();
}

// The body

bool MailTutorialScrollLayer::init() {
    if (!initBody()) return false;
    // The same notification ends the busy state that collect() puts on the button.
    observe(this, note::kUiMailAttachmentRewardUpdate, &MailTutorialScrollLayer::onRewardButtonUpdated);
    return true;
}

// Fills the body from top to bottom, and may run many times on the same widgets. Each block asks
// nextY for its position before its height is added to actualHeight, so the two steps must stay in
// that order. With a reward list 200 high, a mail with rewards adds 420 + 200 + 90 = 710 before
// the command bar, and one without adds 620.
void MailTutorialScrollLayer::updateUi(const MailData::Ptr& mail, MailType type, MailDataPlace place) {
    beginContent();
    if (!detailPanel) {
        addWidget(container, detailPanel, kNoticeDetailLayout, {0, nextY(kNoticeDetailHeight)});
        if (!detailPanel) return;
        detailPanel->setLocalZOrder(kNoticeBlockZOrder);
        fill(detailPanel, {Fill::image("Image_2", kNoticeSender)});
    }
    // Added on each fill, although the panel is built and placed on the first one alone.
    actualHeight += kNoticeDetailHeight;
    if (mail) showText(mail);
    // With no mail the detail panel stays, and the blocks left from an earlier fill are hidden.
    if (!mail) {
        resize();
        if (collectPanel) collectPanel->setVisible(false);
        if (rewardList) rewardList->setVisible(false);
        return;
    }
    if (!rewardList) {
        rewardList = MailRewardItemListWidget::create();
        if (rewardList) container->addChild(rewardList, kNoticeBlockZOrder);
    }
    if (rewardList) {
        // The list is refreshed before its height is read, so that the position and the running
        // height fit the rewards of this mail.
        rewardList->refreshShowInfo(tr("130203"), "130204", mail->getAttachment(), mail->getAttached() == 1);
        rewardList->setPosition({0, nextY(rewardList->getContentSize().height)});
        actualHeight += rewardList->getContentSize().height;
        rewardList->setVisible(true);
    }
    if (!collectPanel) {
        addWidget(container, collectPanel, kNoticeCollectLayout);
        if (!collectPanel) return;
        collectPanel->setLocalZOrder(kNoticeBlockZOrder);
        // Hidden until the code below knows whether there is anything to collect and where the
        // panel goes.
        collectPanel->setVisible(false);
    }
    const bool collected = mail->getAttached() == 1;
    collectPanel->setVisible(true);
    // The button is lit first because the panel is reused: a collected mail shown before would
    // have left it dim. Attached equal to 1 then dims it again below.
    fill(collectPanel, {Fill::key("Button_6", collected ? "B100247" : "B100058"), Fill::bright("Button_6", true)});
    if (noticeHasRewards(mail)) {
        collectPanel->setPosition({0, nextY(kNoticeCollectHeight)});
        actualHeight += kNoticeCollectHeight;
        if (collected) fill(collectPanel, {Fill::bright("Button_6", false)});
    } else {
        collectPanel->setVisible(false);
    }
    // The room under the bar lets it scroll clear of the bottom menu, as the letter's does.
    endWithCommandBar(mail, type, place, kNoticeEndRoom);
    // Set at the end of the fill, so until a first fill is complete the id is 0 and collect() does
    // nothing.
    mailId = mail->getId();
}

void MailTutorialScrollLayer::showText(const MailData::Ptr& mail) {
    if (const std::optional<std::string> text = noticeText(mail)) fill(detailPanel, {Fill::text("Label_3", *text)});
}

bool MailTutorialScrollLayer::onClick(engine::Touch* touch) {
    // The collect button gets the tap first; the command bar sees what it did not take.
    if (collectPanel && onClicks(collectPanel, touch, {{"Button_6", "collectReward_click", [this] { collect(); }}}))
        return true;
    return commandBar && commandBar->onClick(touch);
}

void MailTutorialScrollLayer::collect() {
    engine::Widget* button = ui_get_child_widget(collectPanel, "Button_6");
    // One claim at a time: the button is dimmed while it waits, and lit again by an error or a lost answer.
    if (mailId == 0 || !button || isBusy(button)) return;
    // The busy state goes on before the request is sent, so a second tap finds isBusy true and
    // returns.
    showBusy(button, BusyNotifications{.reply = note::kUiMailAttachmentRewardUpdate});
    MailManager::getInstance()->doGetAttachmentReward(mailId);
}

void MailTutorialScrollLayer::onRewardButtonUpdated() {
    const MailData::Ptr mail = MailDataManager::getInstance()->getMailData_(mailId);
    if (!mail) return;
    // The fill is repeated when the stored mail says it is collected, so a notification that
    // leaves this mail uncollected changes nothing. The bar's own type and place are passed back
    // to keep the reader in the same folder.
    if (collectPanel && collectPanel->isVisible() && mail->getAttached() == 1)
        updateUi(mail, barMailType(), barPlace());
}
