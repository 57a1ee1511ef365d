/*
 * Runs the bottom bar: its buttons and tab highlights, the count badges and the paged two-line
 * chat preview. init loads the layout, finds the controls, draws what data is there and then
 * observes notifications that redraw single parts. Chat reloads share one pattern: hide the lines,
 * put a busy mark on chatPanel, clear the lists and request them. While that mark stands, redraws
 * and further requests are dropped, until onChatRefreshed removes it. Taps arrive through onClick,
 * which tries the buttons before the chat pages.
 */
#include "Classes/View/Menu/Bars/MenuBottomWidget.h"

#include <algorithm>

#include "Classes/Config/GuideNames.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/World/SearchConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/TaskController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Chat/ChatLayer.h"
#include "Classes/View/Chat/ChatUIManager.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/NewMenuLayer.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Switches.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/PageView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kLayout[] = "new/interface_new_02_1";
constexpr char kWorldGuideArea[] = "button_main_world";
constexpr char kQuestArmature[] = "right_mission_01";
constexpr int32_t kQuestArmatureTag = 1010;
constexpr float kChatFontSize = 18;
constexpr char kChatFont[] = "Thonburi";
constexpr float kPageZOrder = 400;
constexpr int32_t kPagerZOrder = 500;
constexpr float kEllipsisWidth = 24.0f;
constexpr float kEllipsisFontSize = 17.0f;
// Just long enough to move a confirmed tab action out of the window's callback and onto the
// scheduler.
constexpr float kConfirmDelay = 0.001f;
constexpr float kRequestChatDelay = 1.0f;
/// Posted by the wait for the chat's lists when they have been measured, whenever that is.
constexpr char kChatPreviewArrived[] = "menu_chat_preview_arrived";
/// The stored room of the player's own chat: a chat room or a private chat.
constexpr int32_t kChatRoom = 2;
constexpr int32_t kPrivateChat = 3;
/// Mail folders counted on the mail badge.
constexpr int32_t kFirstMailFolder = 1;
// The loop in updateTips includes this folder.
constexpr int32_t kLastMailFolder = 8;

/// The marks under the chat preview for each page.
constexpr const char* kChannelSigns[] = {"Image_4", "Image_5", "Image_6", "Image_7", "Image_8", "Image_9"};
// The row is the page index and lists the three marks to show; on page 1 these are Image_5,
// Image_6 and Image_9, and the other three stay hidden.
constexpr const char* kPageSigns[3][3] = {
    {"Image_4", "Image_7", "Image_9"}, {"Image_5", "Image_6", "Image_9"}, {"Image_6", "Image_7", "Image_8"}};

void logBottomClick(const std::string& event) {
    VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"}, {"1", event}});
}

// Accepts null, so callers can pass controls that the layout lacks or that have not been made yet.
void setShown(engine::Node* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

/// A line of a chat page, set up as a chat preview writes it; the layout's own font and size are for the page's
/// template, which no message reaches.
engine::Text* chatLine(engine::Widget* page, const char* name) {
    // The line is handed back hidden; updateMessage shows it once there is a message to put in it.
    engine::Text* line = ui_get_child_text(page, name);
    if (!VERIFY(line)) return nullptr;
    line->setLineBreakWithoutSpace(false);
    line->setFontName(kChatFont);
    line->setFontSize(kChatFontSize);
    line->setVisible(false);
    return line;
}

/// The preview of one message: "(tag)name: text".
std::string previewOf(const MessageData& message) {
    // A message "hello" from Tom of alliance ABC becomes "(ABC)Tom: hello". The player's own
    // messages are never shown translated. Cards and battle reports replace the text whatever it
    // was, and the report wins if a message is both.
    std::string sender = message.getNickname();
    if (!message.getAllianceShortName().empty()) sender = "(" + message.getAllianceShortName() + ")" + sender;
    std::string text =
        !message.isSelf() && message.canShowTranslatedMessage() ? message.getTranslatedMessage() : message.getMessage();
    if (message.isAllianceCard()) text = tr("202207");
    if (message.isBattleReport()) text = tr("202208");
    return sender + ": " + text;
}

}  // namespace

MenuBottomWidget* MenuBottomWidget::create() { return createNoThrow<MenuBottomWidget>(); }

// Undoes the setEnabled(true) of init, so that the chat UI manager stays enabled no longer than
// the bar exists.
MenuBottomWidget::~MenuBottomWidget() { ChatUIManager::getInstance()->setEnabled(false); }

// Fails only when the layout cannot be loaded. The order matters: initWidget finds the lines and
// badges that updateMessages and updateTips write to, and the observers are added after it so that
// their handlers find these in place.
bool MenuBottomWidget::init() {
    addPoolWidget(this, &poolWidgets_, rootWidget, kLayout);
    if (!VERIFY(rootWidget)) return false;
    ui_ = rootWidget;
    rootWidget->setEnabled(true);
    rootWidget->setTouchEnabled(false);
    rootWidget->setLocalZOrder(1);
    setContentSize(rootWidget->getContentSize());

    initWidget();
    updateMessages();
    updateTips();

    observe(this, note::kUiMainUiUpdated, [this](engine::Payload) { updateTips(); });
    observe(this, note::kUiGetLetterOverviewOk, [this](engine::Payload) { updateTips(); });
    observe(this, note::kUiMessageInfoUpdated, [this](engine::Payload) { updateMessages(); });
    observe(this, note::kUiChatTranslateStatusChanged, [this](engine::Payload) { updateMessages(); });
    // Joining reloads the alliance page and quitting reloads the world page, so the preview also
    // moves to the page that now matters.
    observe(this, note::kUiJoinAllianceOk, [this](engine::Payload) { refreshChat(kAlliancePage); });
    observe(this, note::kUiQuitAllianceOk, [this](engine::Payload) { refreshChat(kWorldPage); });
    observe(this, note::kUiOpenAllianceLayer, [this](engine::Payload payload) { onOpenAllianceLayer(payload); });
    observe(this, note::kUiOpenLayer, [this](engine::Payload) { updateMainButtonStatus(); });
    observe(this, note::kUiBackToMainLayer, [this](engine::Payload) { updateMainButtonStatus(); });
    observe(this, note::kUiDefaultChatChannelChanged,
            [this](engine::Payload payload) { onDefaultChannelChanged(payload); });
    observe(this, note::kUiBacklistUpdated, [this](engine::Payload) { updateMessages(); });
    // Only the two lines go; the page itself stays in the pager and is used again for the next
    // room.
    observe(this, note::kUiLeaveCustomChannle, [this](engine::Payload) {
        setShown(customChatLine1, false);
        setShown(customChatLine2, false);
    });
    // The flag is kept because updateMainButtonStatus also runs on other notifications and must
    // still know then that editing goes on.
    observe(this, note::kUiEnterBuildingEditMode, [this](engine::Payload) {
        inBuildingEditMode = true;
        updateMainButtonStatus();
    });
    observe(this, note::kUiDidExitBuildingEditMode, [this](engine::Payload) {
        inBuildingEditMode = false;
        updateMainButtonStatus();
    });
    observe(this, note::kUiWorldAfterCrossServerMoveCity, [this](engine::Payload) { refreshChat(kWorldPage); });
    observe(this, "ui_chat_refreshed", [this](engine::Payload) { onChatRefreshed(); });
    // The measured lists end the wait, and the lines show what came.
    observe(this, kChatPreviewArrived, [this](engine::Payload) { onChatRefreshed(); });
    observe(this, note::kLoadingUserLoginOk, [this](engine::Payload) { requestChat(); });

    ChatUIManager::getInstance()->setEnabled(true);
    ChatUIManager::getInstance()->doUpdateUI();
    // The first request waits one second. A finished login asks for the chat too; whichever comes
    // second while the first is still pending is dropped by requestChat.
    scheduleOnce(&MenuBottomWidget::updateRequestChat, kRequestChatDelay);
    return true;
}

// buttonSlot is a pointer to a member, so a config can name the field for its button before the
// button has been found.
MenuBottomWidget::ButtonConfig MenuBottomWidget::makeConfig(engine::Button* MenuBottomWidget::*buttonSlot,
                                                            std::string panel, std::string button,
                                                            std::string highlight,
                                                            std::function<bool(const ButtonConfig&)> action) {
    return {buttonSlot, std::move(panel), std::move(button), std::move(highlight), std::move(action)};
}

void MenuBottomWidget::initWidget() {
    fill({Fill::key("Label_50", "200503"), Fill::key("Label_51", "200504"), Fill::key("Label_52", "200505"),
          Fill::key("Label_53", "200506"), Fill::key("Label_54", "200507")});
    initButtons();

    fill({Fill::hidden("Panel_25"), Fill::hidden("Panel_26"), Fill::hidden("Panel_27"), Fill::hidden("Panel_28")});
    questBadge = child("Panel_25");
    allianceBadge = child("Panel_26");
    mailBadge = child("Panel_27");
    spareBadge = child("Panel_28");

    // Must be set before initChatPages, which scrolls the new pager to this page.
    chatPageIndex = AllianceDataManager::getInstance()->hasAlliance() ? kAlliancePage : kWorldPage;
    initChatPages();
}

// Works in two passes: the first turns the table into configs with their actions, the second finds
// each button in the layout and stores it in its slot.
void MenuBottomWidget::initButtons() {
    struct Row {
        engine::Button* MenuBottomWidget::*slot;
        const char* panel;
        const char* button;
        const char* highlight;
        const char* event;
        /// Whether the action needs a main scene.
        bool needsScene;
        void (*act)(MenuBottomWidget&);
    };
    // Order counts here: the first row is recognised as the world button by its act, and the
    // alliance row is picked by index 5 further down. A new row belongs at the end, or those two
    // places must change with it.
    static const Row kRows[] = {
        {&MenuBottomWidget::worldButton, "Panel_4", "Button_12", "", "MenuBottom_worldButton_click", false,
         [](MenuBottomWidget& widget) { widget.onWorldClick(); }},
        {&MenuBottomWidget::cityButton, "Panel_4", "Button_13", "", "MenuBottom_cityButton_click", true,
         [](MenuBottomWidget&) { UIManager::findMainScene()->switchToNextMode(); }},
        {&MenuBottomWidget::exitEditButton, "Panel_4", "Button_14", "", "MenuBottom_exitEditModeButton_click", false,
         [](MenuBottomWidget&) { notify(note::kUiExitBuildingEditMode); }},
        {&MenuBottomWidget::taskButton, "Panel_5", "Button_10", "Image_80", "MenuBottom_taskButton_click", false,
         [](MenuBottomWidget&) { TaskController::getInstance()->openTaskEntranceLayer(); }},
        {&MenuBottomWidget::itemButton, "Panel_5", "Button_11", "Image_81", "MenuBottom_itemButton_click", true,
         [](MenuBottomWidget&) { UIManager::findMainScene()->showItemLayerFromBottom(); }},
        {&MenuBottomWidget::allianceButton, "Panel_5", "Button_12", "Image_82", "MenuBottom_allianceButton_click", true,
         [](MenuBottomWidget&) { UIManager::findMainScene()->showAllianceLayerFromBottom(true); }},
        {&MenuBottomWidget::mailButton, "Panel_5", "Button_13", "Image_83", "MenuBottom_mailButton_click", true,
         [](MenuBottomWidget&) { UIManager::findMainScene()->showMailLayerFromBottom(); }},
        {&MenuBottomWidget::moreButton, "Panel_5", "Button_14", "Image_84", "MenuBottom_moreButton_click", true,
         [](MenuBottomWidget&) { UIManager::findMainScene()->showMoreLayerFromBottom(); }},
    };
    buttonConfigs.clear();
    for (const Row& row : kRows) {
        // The table is static, so this pointer stays valid for as long as the stored action may be
        // called.
        const Row* entry = &row;
        buttonConfigs.push_back(
            makeConfig(row.slot, row.panel, row.button, row.highlight, [this, entry](const ButtonConfig& config) {
                return checkMailWriteLayerVisible(config, [this, entry] {
                    // The world button logs its click itself, after its own checks.
                    if (entry->act == kRows[0].act) {
                        entry->act(*this);
                        return;
                    }
                    // Logged when the action runs, not when the button is tapped: a tap that the
                    // player does not confirm in the mail window leaves no entry.
                    logBottomClick(entry->event);
                    // The scene is looked up again because a confirmed action runs later than the
                    // check made at the tap, and these actions use findMainScene without testing
                    // it.
                    if (!entry->needsScene || UIManager::findMainScene()) entry->act(*this);
                });
            }));
    }
    // Index 5 is the alliance row: world 0, city 1, exit edit 2, task 3, item 4, alliance 5.
    // onOpenAllianceLayer uses this copy to light the tab without a tap.
    allianceButtonConfig = buttonConfigs[5];

    for (const ButtonConfig& config : buttonConfigs) {
        // The panel has to be found first, since Button_12, Button_13 and Button_14 each occur in
        // both Panel_4 and Panel_5.
        engine::Widget* panel = ui_get_child_widget(rootWidget, config.panelName);
        engine::Button* button = panel ? ui_get_child_button(panel, config.buttonName) : nullptr;
        VERIFY(button);
        // A button that is not found leaves null in its slot, and onClick skips it.
        this->*config.buttonSlot = button;
        if (!config.highlightName.empty()) game::ui::hide(rootWidget, config.highlightName);
    }
    // The bar starts as in the city, with the world button showing, until updateMainButtonStatus
    // or switchSceneMode looks at the scene.
    setShown(cityButton, false);
    setShown(exitEditButton, false);
    setShown(worldButton, true);
}

// If a panel is missing this stops early and chatPager stays null. copyPage then makes no pages,
// and the later updates pass over the missing lines and pager.
void MenuBottomWidget::initChatPages() {
    fill({Fill::shown("Panel_6"), Fill::shown("Panel_58"), Fill::hidden("Panel_63")});
    chatPanel = child("Panel_6");
    engine::Widget* pagerPanel = child("Panel_58");
    if (!VERIFY(chatPanel && pagerPanel)) return;
    // Both panels take touches, for the busy mark and for the pager's swipe; a layout's panels take none.
    for (engine::Widget* panel : {chatPanel, pagerPanel}) panel->setTouchEnabled(true);
    chatPager = addChatPager(pagerPanel);

    engine::Widget* pageTemplate = child("Panel_63");
    if (VERIFY(pageTemplate)) {
        // Hidden in the template before cloning, so the copies start without their second line;
        // chatLine then hides the first as well.
        fill(pageTemplate, {Fill::hidden("Label_65")});
        worldChatPage = dynamic_cast<engine::Layout*>(widget_clone(pageTemplate));
    }
    if (VERIFY(worldChatPage)) {
        worldChatPage->setContentSize(pagerPanel->getContentSize());
        worldChatPage->setPosition({});
        // Pages go in as world, alliance, custom, and the pager numbers them 0, 1, 2 in that
        // order. The page constants and the rows of kPageSigns are used with the same numbers, so
        // the order must hold.
        addChatPage(worldChatPage);
        worldChatLine1 = chatLine(worldChatPage, "Label_64");
        worldChatLine2 = chatLine(worldChatPage, "Label_65");
    }
    initAllianceMessage();
    initCustomMessage();

    // Comes after the pages have been added, since the pager can only scroll to a page it already
    // has.
    chatPager->scrollToPage(chatPageIndex);
    // Both counters show 0 until MenuBottomLayer::updateContactAndUnreadNum writes pushed values
    // into them.
    fill({Fill::text("Label_59", "0"), Fill::text("Label_60", "0")});
}

engine::PageView* MenuBottomWidget::addChatPager(engine::Widget* panel) {
    // The pager is the engine's own widget, which no layout describes: this is its whole set-up.
    const engine::Size size = panel->getContentSize();
    auto* pager = engine::PageView::create();
    pager->setContentSize(size);
    pager->setAnchorPoint(engine::anchors::kBottomLeft);
    pager->setPosition({});
    pager->setClippingEnabled(false);
    pager->setTouchEnabled(true);
    // A swipe has to cover half the width to turn the page: 150 on a pager 300 wide.
    pager->setCustomScrollThreshold(size.width / 2);
    pager->setEventCallback([this](engine::PageView*, engine::PageView::EventType) { onPageViewEvent(); });
    panel->addChild(pager, kPagerZOrder);
    return pager;
}

void MenuBottomWidget::addChatPage(engine::Layout* page) {
    page->setLocalZOrder(kPageZOrder);
    page->setVisible(true);
    chatPager->addPage(page);
}

// Clones the world page, so that page must exist first. On failure it returns null before writing
// line1 or line2, and the caller's fields keep their null.
engine::Layout* MenuBottomWidget::copyPage(const char* icon, engine::Text** line1, engine::Text** line2) {
    if (!worldChatPage || !chatPager) return nullptr;
    auto* page = dynamic_cast<engine::Layout*>(widget_clone(worldChatPage));
    if (!VERIFY(page)) return nullptr;
    // The size is set again from the world page, which was fitted to the pager panel rather than
    // left at the template's size.
    page->setContentSize(worldChatPage->getContentSize());
    addChatPage(page);
    fill(page, {Fill::image("Image_47", icon)});
    *line1 = chatLine(page, "Label_64");
    *line2 = chatLine(page, "Label_65");
    return page;
}

void MenuBottomWidget::initAllianceMessage() {
    // Safe to repeat: an existing page is kept, and one that could not be made is tried again on
    // the next call from updateMessages.
    if (!allianceChatPage) allianceChatPage = copyPage("interface_new_038", &allianceChatLine1, &allianceChatLine2);
}

void MenuBottomWidget::initCustomMessage() {
    if (!customChatPage) customChatPage = copyPage("mail_main_541", &customChatLine1, &customChatLine2);
}

// Badges

void MenuBottomWidget::updateTips() {
    // Recounts everything from the user and mail data on each call, so it can follow any
    // notification and does not depend on what the badges showed before.
    GameUser* user = GameUser::getInstance();
    const std::shared_ptr<ValueMap> tips = user->getTips();
    // The conditional yields a temporary map, and binding it to a const reference keeps it alive
    // to the end of the method. Without tips the map is empty.
    const ValueMap& dailyQuest = tips ? try_get_value_map(*tips, "daily_quest") : ValueMap{};
    const int32_t idle = try_get_int_value(dailyQuest, "idle_nums");
    const int32_t complete = try_get_int_value(dailyQuest, "complete_nums");

    int32_t alliance = user->getAllianceHelpTimes() + user->getAllianceWarCount() + user->getAllianceCommentsCount() +
                       user->getAllianceApplicantCount() + user->getAllianceMonsterCount();
    // News and invitations count only while their flag says they are new; the other alliance
    // counts always do.
    if (isNewAllianceNews()) alliance += user->getAllianceNewsCount();
    if (isNewJoinAllianceProcess()) alliance += user->getAllianceInviteCount();
    // Gifts are kept out of the number and have their own mark, Image_46. With no other alliance
    // count and 2 gifts, the badge shows that mark and no number.
    const int32_t gifts = user->getAllianceGiftCount();

    // A saved letter stays in its own folder too: the saved folder's unread letters are counted there already.
    int32_t mails = 0;
    for (int32_t folder = kFirstMailFolder; folder <= kLastMailFolder; ++folder) {
        if (static_cast<MailType>(folder) == MailType::kSaved) continue;
        mails += MailDataManager::getInstance()->getMailCount(static_cast<MailType>(folder));
    }

    // The spare badge is always given 0, which keeps it hidden.
    for (const auto& [badge, count] : {std::pair{mailBadge, mails}, std::pair{spareBadge, 0}}) {
        if (!badge) continue;
        fill(badge, {Fill::text("Label_27", toThousandSeparatorString(count))});
        badge->setVisible(count > 0);
    }

    if (allianceBadge) {
        fill(allianceBadge,
             {Fill::text("Label_27", toThousandSeparatorString(alliance)), Fill::shown("Label_27", alliance > 0),
              Fill::shown("Image_26", alliance > 0), Fill::shown("Image_46", gifts > 0)});
        allianceBadge->setVisible(alliance > 0 || gifts > 0);
    }

    if (questBadge) {
        // Image_54 stays hidden throughout: it only supplies the place, depth and anchor for the
        // glow.
        fill(questBadge, {Fill::text("Label_27", toThousandSeparatorString(idle)), Fill::shown("Label_27", idle > 0),
                          Fill::shown("Image_26", idle > 0), Fill::hidden("Image_54")});
        // The glow is found again by its tag, so it is created once, on the first call with a
        // finished quest, and afterwards only shown or hidden.
        auto* armature = dynamic_cast<ArmatureWidget*>(questBadge->getChildByTag(kQuestArmatureTag));
        if (!armature && complete > 0) {
            // The finished quests' glow stands in the place of the badge's picture.
            if (engine::Widget* image = ui_get_child_widget(questBadge, "Image_54")) {
                armature = game::ui::playArmature(image->getParent(), kQuestArmature, image->getPosition(),
                                                  image->getLocalZOrder(), "right_01");
                if (armature) {
                    armature->setTag(kQuestArmatureTag);
                    armature->setAnchorPoint(image->getAnchorPoint());
                }
            }
        }
        setShown(armature, complete > 0);
        // The number counts idle quests and the glow stands for finished ones: with 0 idle and 3
        // complete the badge shows the glow alone.
        questBadge->setVisible(idle > 0 || complete > 0);
    }
}

// Chat preview

bool MenuBottomWidget::isChatPending() { return chatPanel && RequestingSprite::hasRequestingSprite(chatPanel); }

// The sprite on chatPanel is also the pending flag that isChatPending reads. Both names given here
// that can end the wait, the relay and the error, are observed in init and lead to
// onChatRefreshed.
void MenuBottomWidget::showChatBusy() {
    RequestingSprite::addRequestingSprite(
        chatPanel,
        {.reply = note::kUiMessageInfoUpdated, .okRelay = kChatPreviewArrived, .error = "ui_chat_refreshed"});
}

// Lines of pages that were never made are null, and setShown passes over them.
void MenuBottomWidget::setChatLinesVisible(bool visible) {
    for (engine::Text* line :
         {worldChatLine1, worldChatLine2, allianceChatLine1, allianceChatLine2, customChatLine1, customChatLine2}) {
        setShown(line, visible);
    }
}

// Shows the last two messages that have not been revoked, the older one above. From messages 1 to
// 5 with 5 revoked it picks 4 and 3, and the reversal puts 3 on line1 and 4 on line2. A single
// message goes on line1, and an empty list leaves both lines hidden.
void MenuBottomWidget::updateMessage(const ChatDataManager::MessageList& messages, engine::Text* line1,
                                     engine::Text* line2) {
    setShown(line1, false);
    setShown(line2, false);
    // These pointers do not own the messages; they hold because the caller's list lives until this
    // call returns.
    std::vector<const MessageData*> shown;
    for (auto it = messages.rbegin(); it != messages.rend() && shown.size() < 2; ++it) {
        if (it->second && it->second->getRevokeTime() <= 0) shown.push_back(it->second.get());
    }
    std::reverse(shown.begin(), shown.end());
    engine::Text* lines[] = {line1, line2};
    for (size_t i = 0; i < shown.size(); ++i) {
        engine::Text* line = lines[i];
        if (!line) continue;
        line->setVisible(true);
        // The text is cut to one line, with 24 of the label's width held back for the dots: a
        // label 300 wide gives the text 276.
        const std::string text = game::ui::removeEscapeChars(line->getFirstLineWithEllipsis(
            previewOf(*shown[i]), line->getContentSize().width - kEllipsisWidth, "...", kEllipsisFontSize));
        // The data id remembers the text last written here, so a redraw that changes nothing skips
        // the label.
        if (line->getDataId() != text) {
            line->setDataId(text);
            game::ui::writeText(line, text);
        }
    }
}

void MenuBottomWidget::updateMessages() {
    // During a wait the lists may be cleared or half filled, so nothing is drawn; onChatRefreshed
    // draws once the wait is over.
    if (isChatPending()) return;
    ChatDataManager* chat = ChatDataManager::getInstance();
    updateMessage(chat->getFilteredMessage(chat->getWorldMessageDatas()), worldChatLine1, worldChatLine2);

    initAllianceMessage();
    // Outside an alliance the page carries a fixed hint on its first line in place of messages.
    if (!AllianceDataManager::getInstance()->hasAlliance()) {
        if (allianceChatLine1) {
            allianceChatLine1->setVisible(true);
            game::ui::writeText(allianceChatLine1, tr("202204"));
            // The hint was written past the data id, which therefore no longer tells what the line
            // shows. If it were kept, a later message with the remembered text would be taken for
            // already written and the hint would stay.
            allianceChatLine1->setDataId("");
        }
        setShown(allianceChatLine2, false);
    } else {
        updateMessage(chat->getFilteredMessage(chat->getAllianceMessageDatas()), allianceChatLine1, allianceChatLine2);
    }

    const int32_t room = LocalDataManager::getInstance()->getUserDefinedRoomType();
    if (room == kChatRoom || room == kPrivateChat) {
        // The custom page is made only when a room of one of these two types is stored, so a
        // player without one has no third page.
        initCustomMessage();
        const auto& messages = room == kChatRoom ? chat->getRoomChatMessageDatas() : chat->getPrivateMessageDatas();
        updateMessage(chat->getFilteredMessage(messages), customChatLine1, customChatLine2);
    } else {
        // A room left keeps its page, which shows none of the room's lines any more.
        setShown(customChatLine1, false);
        setShown(customChatLine2, false);
    }
}

// Reloads the list of one page, and does nothing while another wait is running. The page is only
// remembered here; the pager scrolls to it in onChatRefreshed.
void MenuBottomWidget::refreshChat(int32_t page) {
    if (isChatPending()) return;
    chatPageIndex = page;
    setChatLinesVisible(false);
    // The mark goes up before the lists are cleared and the request is sent, so a redraw in
    // between cannot show emptied lists and the reply finds a wait to end.
    showChatBusy();
    ChatDataManager* chat = ChatDataManager::getInstance();
    if (page == kAlliancePage) {
        chat->clearAllianceMessageDatas();
    } else {
        chat->clearWorldMessageDatas();
    }
    // The page index is passed on as the channel to fetch.
    UserManager::getInstance()->doGetMessageList(page, "", "");
}

// Only adapts requestChat to the scheduler, which passes the elapsed time.
void MenuBottomWidget::updateRequestChat(float) { requestChat(); }

// Reloads all the channels that the preview can show, where refreshChat reloads one. It also sets
// the page back to alliance or world, whatever page the player had turned to.
void MenuBottomWidget::requestChat() {
    if (isChatPending()) return;
    const bool inAlliance = AllianceDataManager::getInstance()->hasAlliance();
    chatPageIndex = inAlliance ? kAlliancePage : kWorldPage;
    setChatLinesVisible(false);
    showChatBusy();
    ChatDataManager* chat = ChatDataManager::getInstance();
    chat->clearAllianceMessageDatas();
    chat->clearWorldMessageDatas();
    UserManager* users = UserManager::getInstance();
    users->doGetMessageList(kWorldPage, "", "");
    // The alliance list is cleared in any case but requested only for a member, so messages of an
    // alliance that was left do not linger.
    if (inAlliance) users->doGetMessageList(kAlliancePage, "", "");
    const LocalDataManager* local = LocalDataManager::getInstance();
    const std::string room = local->getUserDefinedRoomId();
    // The stored id goes into a different argument for each type: the second for a chat room, the
    // third for a private chat. Any other type requests nothing.
    switch (local->getUserDefinedRoomType()) {
        case kChatRoom:
            chat->clearRoomChatMessageDatas();
            users->doGetMessageList(kChatRoom, room, "");
            break;
        case kPrivateChat:
            chat->clearPrivateMessageDatas();
            users->doGetMessageList(kPrivateChat, "", room);
            break;
        default: break;
    }
}

// Ends every chat wait, whether the reply came or failed. The mark has to go first, because
// updateMessages returns at once while it stands.
void MenuBottomWidget::onChatRefreshed() {
    // The refresh ends the wait for the channels, whichever observer hears of it first.
    if (chatPanel) RequestingSprite::removeRequestingSprite(chatPanel, nullptr);
    // Shows all lines for a moment; updateMessages then hides again those that have no message.
    setChatLinesVisible(true);
    updateMessages();
    if (chatPager) chatPager->scrollToPage(chatPageIndex);
    changeChannelSign(chatPageIndex);
    updateTips();
}

void MenuBottomWidget::changeChannelSign(int32_t page) {
    for (const char* name : kChannelSigns) game::ui::hide(rootWidget, name);
    // A page without a row in kPageSigns leaves all the marks hidden.
    if (page < 0 || page >= static_cast<int32_t>(std::size(kPageSigns))) return;
    for (const char* name : kPageSigns[page]) game::ui::show(rootWidget, name);
}

void MenuBottomWidget::onPageViewEvent() {
    if (!chatPager) return;
    // Keeps the index in step with the player's swipes. A swipe made during a wait therefore also
    // decides the page that onChatRefreshed scrolls to.
    chatPageIndex = chatPager->getCurrentPageIndex();
    changeChannelSign(chatPageIndex);
}

// Takes any page, not just the alliance one, and redraws the lines, the pager and the marks
// together.
void MenuBottomWidget::setDefaultChatChannelAsAlliance(int32_t page) {
    chatPageIndex = page;
    updateMessages();
    if (chatPager) chatPager->scrollToPage(page);
    changeChannelSign(page);
}

void MenuBottomWidget::onDefaultChannelChanged(engine::Payload payload) {
    const int32_t channel = try_get_int_value(paramsOf(payload), "channel");
    // Channels 3, 6 and 10 share the custom page, and any other channel number is used as the page
    // index as it is: 6 goes to kCustomPage, 1 to page 1.
    setDefaultChatChannelAsAlliance(channel == 3 || channel == 6 || channel == 10 ? kCustomPage : channel);
}

void MenuBottomWidget::onOpenAllianceLayer(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    // Without this key the notification is ignored; with it, its value is passed on to the
    // alliance layer.
    if (!containsKey(params, "show_join_alliance_window")) return;
    if (MainScene* scene = UIManager::findMainScene()) {
        scene->showAllianceLayerFromBottom(try_get_bool_value(params, "show_join_alliance_window"));
    }
    // No tap took place, so the highlight is moved here the way onClick would move it.
    unhighlightTabs();
    highlightTab(allianceButtonConfig);
}

// Buttons

void MenuBottomWidget::updateMainButtonStatus() {
    const MainScene* scene = UIManager::findMainScene();
    const bool world = scene && scene->getSceneMode() == MainScene::kWorldMapMode;
    // Exactly one of the three buttons is meant to show: exit while editing, otherwise city on the
    // world map and world everywhere else. A missing scene counts as not being on the world map.
    setShown(cityButton, world && !inBuildingEditMode);
    setShown(worldButton, !world && !inBuildingEditMode);
    setShown(exitEditButton, inBuildingEditMode);
}

// Looks at the scene mode alone and leaves the exit button and the edit flag to
// updateMainButtonStatus.
void MenuBottomWidget::switchSceneMode() {
    const MainScene* scene = UIManager::findMainScene();
    const bool world = scene && scene->getSceneMode() == MainScene::kWorldMapMode;
    setShown(cityButton, world);
    setShown(worldButton, !world);
}

void MenuBottomWidget::unhighlightTabs() {
    for (const ButtonConfig& config : buttonConfigs) {
        // The three buttons in Panel_4 have no highlight of their own, so there is nothing to hide
        // for them.
        if (!config.highlightName.empty()) game::ui::hide(rootWidget, config.highlightName);
    }
}

// Does not clear the other tabs; callers run unhighlightTabs first so that one tab at most is lit.
void MenuBottomWidget::highlightTab(const ButtonConfig& config) {
    if (!config.highlightName.empty()) game::ui::show(rootWidget, config.highlightName);
}

// The result tells onClick who moves the highlight. False means the action has run, or there is no
// scene, and onClick does it. True means a confirm window is open over an unfinished mail, and the
// highlight moves only if the player agrees.
bool MenuBottomWidget::checkMailWriteLayerVisible(const ButtonConfig& config, const std::function<void()>& action) {
    MainScene* scene = UIManager::findMainScene();
    if (!scene) return false;
    if (!scene->isMailWriteLayerVisbile()) {
        action();
        return false;
    }
    // The window may outlive the bar, so its callback holds a weak reference and gives up when the
    // widget is gone.
    engine::Weak<MenuBottomWidget> self(this);
    // Copied, since the callback runs after this call has returned and must not rely on the
    // caller's reference.
    const ButtonConfig chosen = config;
    WindowController::getInstance()->showConfirmWindow("A10005", "A60015", engine::call([self, chosen, action] {
                                                           MenuBottomWidget* widget = self.get();
                                                           if (!widget) return;
                                                           widget->scheduleOnce("confirmedBottomTab", kConfirmDelay,
                                                                                [widget, chosen, action](float) {
                                                                                    action();
                                                                                    widget->unhighlightTabs();
                                                                                    widget->highlightTab(chosen);
                                                                                });
                                                       }));
    return true;
}

// Each check can end the click early, so their order decides what is logged and whether the scene
// switches. A click refused by the plan check gets an alert and no log entry.
void MenuBottomWidget::onWorldClick() {
    MainScene* scene = UIManager::findMainScene();
    if (!scene) return;
    if (SceneMainMenu* menu = scene->getMenuLayer()) menu->setShowMenuFlag(true);
    if (auto* hud = dynamic_cast<NewMenuLayer*>(scene->getMenuLayer()); hud && !hud->canShowFunctionByABPlan("world")) {
        WindowController::getInstance()->showAlertWindow("W10000", "W20105");
        return;
    }
    logBottomClick("MenuBottom_worldButton_click");
    // With the task guide showing, the switch happens at once and the first-open trigger below is
    // not tried.
    if (UserDataManager::getInstance()->bullTaskGuideShown) {
        scene->switchToNextMode();
        return;
    }
    if (NewTutorialConfig::getNewTutorialConfigByTrigger(guide::trigger::kFirstOpenWorldUI)) {
        const std::vector<std::string> parts = splitAtAny(guide::trigger::kFirstOpenWorldUI, "|");
        // The part after the first bar is read as the id of a search config: "a|12" looks up 12.
        // With no second part there is no config, and the click ends in a plain switch.
        const SearchConfig::Ptr search =
            parts.size() > 1 ? SearchConfig::getSearchConfig(std::atoi(parts[1].c_str())) : nullptr;
        // The mark is checked last, and only for an open search. When everything holds, the
        // trigger is posted in place of the scene switch.
        if (search && search->isOpen() &&
            NewTutorialConfig::checkServerAndLocalIsMarkTrigger(guide::trigger::kFirstOpenWorldUI)) {
            notify(guide::trigger::kNotification, {{"id", std::string(guide::trigger::kFirstOpenWorldUI)}});
            return;
        }
    }
    scene->switchToNextMode();
}

// Opens the chat on the channel of the tapped page. For the custom page the room is stored in
// ChatLayer's static fields before updateChannel, so the channel opens with the right room already
// set. If that page finds no chat layer, nothing is opened.
void MenuBottomWidget::onChatPageClick(int32_t page) {
    MainScene* scene = UIManager::findMainScene();
    if (!scene) return;
    TutorialUIManager::getInstance()->finishTutorialGoTo();
    if (page == kCustomPage) {
        const LocalDataManager* local = LocalDataManager::getInstance();
        if (local->getUserDefinedRoomType() == kChatRoom) {
            ChatLayer* chat = scene->getChatLayer();
            if (!chat) return;
            ChatLayer::setCreateRoomUid(local->getUserDefinedRoomCreateUid());
            ChatLayer::setCurrentRoomId(local->getUserDefinedRoomId());
            ChatLayer::setCurrentRoomName(local->getUserDefinedRoomName());
            chat->updateChannel(ChatLayer::kRoomChatPanel);
            // Members are fetched for chat rooms only; a private chat has no such request.
            UserManager::getInstance()->doGetRoomMember(local->getUserDefinedRoomId());
        } else {
            // Any stored type other than a chat room is opened as a private chat.
            ChatLayer* chat = scene->getChatLayer();
            if (!chat) return;
            ChatLayer::setCurrentRoomId(local->getUserDefinedRoomId());
            ChatLayer::setCurrentRoomName(local->getUserDefinedRoomName());
            chat->updateChannel(ChatLayer::kPrivatePanel);
        }
    } else {
        scene->closeNewJoinAllianceLayer();
        // World and alliance pages need no room: their index is itself the channel number.
        if (ChatLayer* chat = scene->getChatLayer()) chat->updateChannel(page);
    }
    scene->showChatLayer();
    UserManager::getInstance()->doGetContactRoomList();
}

// False means that the tap missed the bar. Once it lies inside both the widget and its root, each
// path returns true, even when nothing was hit, so the caller sees the tap as taken.
bool MenuBottomWidget::onClick(engine::Touch* touch) {
    if (!ui_is_clicked(this, touch) || !ui_is_clicked(rootWidget, touch)) return false;
    MainScene* scene = UIManager::findMainScene();
    if (scene) {
        // While the village is moving, a tap on the bar is swallowed without pressing anything.
        if (auto* city = scene->getVillageLayer();
            city && dynamic_cast<TouchChainNode*>(city) && dynamic_cast<TouchChainNode*>(city)->isMoving()) {
            return true;
        }
    }
    for (const ButtonConfig& config : buttonConfigs) {
        engine::Button* button = this->*config.buttonSlot;
        if (!button || !ui_button_is_clicked(button, touch)) continue;
        const NewTutorialConfig::Ptr step = TutorialUIManager::getInstance()->getNewTutorialConfig();
        const std::vector<std::string> area =
            step ? getStringVectorFromRegex(step->getArea()) : std::vector<std::string>{};
        // The tutorial step's pointer is left in place when the task guide is showing and the
        // second part of the step's area is button_main_world. This depends on the step, not on
        // which button was tapped; in all other cases the tap finishes it.
        const bool keepGoTo =
            UserDataManager::getInstance()->bullTaskGuideShown && area.size() > 1 && area[1] == kWorldGuideArea;
        if (!keepGoTo) TutorialUIManager::getInstance()->finishTutorialGoTo();
        // False means the action is not waiting for a confirmation, so the tab changes now. For a
        // button without a highlight this just clears the old one.
        if (!config.action(config)) {
            unhighlightTabs();
            highlightTab(config);
        }
        return true;
    }
    // During the new user tutorial, or with a child window open, the chat pages do not react,
    // though the tap still counts as taken.
    const bool chatAllowed = scene && !NewTutorialConfig::isInNewUserTutorial() && !scene->isChildWindowShowing();
    if (chatAllowed && worldChatPage && ui_is_clicked(worldChatPage, touch)) {
        onChatPageClick(kWorldPage);
        logBottomClick("MenuBottom_worldChatPanel_click");
    } else if (chatAllowed && allianceChatPage && ui_is_clicked(allianceChatPage, touch)) {
        logBottomClick("MenuBottom_allianceChatPanel_click");
        // A player who cannot use the alliance functions gets the popup about joining instead of
        // an alliance chat. It is queued on the main thread, so it opens after this click has been
        // handled.
        if (ui_can_use_alliance_function(false)) {
            onChatPageClick(kAlliancePage);
        } else {
            engine::Scheduler::getInstance()->runOnMainThread([] { CommonPopupLayer::showJoinAllianceBenefit(); });
        }
    } else if (chatAllowed && customChatPage && LocalDataManager::getInstance()->getUserDefinedRoomType() != 0 &&
               ui_is_clicked(customChatPage, touch)) {
        // Reached only with a room stored: the page outlives a room that was left, and a tap on it
        // then does nothing.
        onChatPageClick(kCustomPage);
    }
    return true;
}
