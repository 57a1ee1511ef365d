/*
 * Shows the profile of one alliance: a fixed panel with its figures, flag and buttons, and below
 * it a scrolling body with the year's rank titles and the description. updateAllianceProfile
 * stores the id and sends the request, and the answer leads to doUpdateProfile, which fills the
 * panel and the body, both hidden until then. The page keeps the id and no copy of the alliance,
 * so each handler finds the record anew through shownAlliance. The join button either joins or
 * applies, and is brought up to date after each such answer.
 */
#include "Classes/View/Alliance/Profile/AllianceManageProfileLayer.h"

#include <algorithm>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/AllianceController.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Alliance/AllianceHeadlineWidget.h"
#include "Classes/View/Alliance/Join/NewAllianceListBaseLayer.h"
#include "Classes/View/Alliance/Member/NewAllianceMemberLayer.h"
#include "Classes/View/Alliance/Profile/AllianceManageMemberLayer.h"
#include "Classes/View/Mail/Write/MailWriteLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kProfileTitle[] = "135200";
/// What the page's wait announces once the alliance has come.
constexpr char kProfileArrived[] = "alliance_profile_arrived";
/// Where a join from the profile page comes from, for the join's report.
constexpr JionAllianceSource kJoinFromProfile = 5;
// Serves both as the body's drawing order and as its priority in the touch chain, so the two
// agree.
constexpr int32_t kProfileBodyZOrder = 500;

void registerAllianceProfileScreens(ScreenRegistry& screens) {
    screens.add<AllianceManageProfileLayer>(ScreenId::AllianceManageProfileLayer);
}
[[maybe_unused]] const bool kAllianceProfileScreensRegistered = ScreenRegistry::family(&registerAllianceProfileScreens);

}  // namespace

// The body

bool AllianceProfileDescriptionScrollLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    setContentSize(visible);
    setAnchorPoint({0, 0});
    setLocalZOrder(kProfileBodyZOrder);
    return true;
}

// The body has nothing to click, so it reports every tap as not taken.
bool AllianceProfileDescriptionScrollLayer::onClick(engine::Touch*) { return false; }

// Lays the content out from the top down: titles, a gap, then the description, with the total
// height worked out last. It can run again for new data, as the titles are rebuilt each time and
// the description panel is kept.
void AllianceProfileDescriptionScrollLayer::updateLayer(const std::string& text, float top, float bottom) {
    topOffset = top;
    bottomOffset = bottom;
    topBorder = top;
    bottomBorder = bottom;
    // The window is what the two margins leave free: with a height of 1000, a top of 400 and a
    // bottom of 100 it is 500 high and starts at 100.
    setScrollArea({width, height - top - bottom}, {0, bottom});
    // The old titles leave the container first; otherwise a second call would lay a new set over
    // them.
    for (engine::Widget* row : titleRows) row->removeFromParent();
    titleRows.clear();

    // The titles one under another from the top, each as high as its row.
    float y = std::trunc(rowsTop());
    float titlesHeight = 0;
    for (const YearRankTitle& title : AllianceDataManager::getInstance()->yearRankTitles) {
        engine::Widget* row = nullptr;
        addWidget(container, row, kTitleLayout);
        // A row that cannot be made is left out and takes no height, so no hole appears.
        if (!VERIFY(row)) continue;
        // A title without a configuration still takes its place, with the texts of its layout.
        if (const auto hall = AvatarHallConfig::getAvatarHallConfig(title.getImageResourceId())) {
            game::ui::fill(row, {Fill::image("Image_l", hall->getIcon()), Fill::image("Image_r", hall->getIcon()),
                                 Fill::key("Label_name", hall->getName())});
            // The tips have already been looked up by tr, with the rank filled in, so they are
            // passed as raw text, whereas the name above goes in as a key.
            game::ui::setMultiLineText(row, "Label_text", tr(hall->getTips(), title.getRank()), {.raw = true});
        }
        const float rowHeight = std::trunc(row->getContentSize().height);
        // y is lowered before the row is placed, so it marks the row's lower edge. From 800, two
        // rows 90.6 high count as 90 each and stand at 710 and 620, and titlesHeight becomes 180.
        // Cutting the fractions off keeps the rows at whole positions.
        y -= rowHeight;
        titlesHeight += rowHeight;
        row->setPosition({0, y});
        titleRows.push_back(row);
    }

    if (!descriptionPanel) {
        // A copy of its own: the body resizes it to the text.
        addWidget(container, descriptionPanel, kDescriptionLayout);
        if (!VERIFY(descriptionPanel)) return;
        // Anchored at its upper left corner, the panel keeps its top edge in place and grows
        // downwards.
        descriptionPanel->setAnchorPoint({0, 1});
    }
    // Centred across the width: a panel 600 wide in a view of 640 starts at 20. Its top lies one
    // gap below the last title, or below the start of the rows when there are no titles.
    descriptionPanel->setPosition({(width - descriptionPanel->getContentSize().width) / 2, y - kDescriptionGap});
    if (auto* label = ui_get_child_text(descriptionPanel, "Label_6")) {
        game::ui::setMultiLineText(label, text, {.raw = true});
        // The height is read after the text is set, because it depends on how the text wraps.
        const float needed = label->getContentSize().height;
        // The panel grows to what the text needs, and the text starts at its top.
        engine::Size size = descriptionPanel->getContentSize();
        // A panel 200 high grows to 350 for a text that needs 350, and stays at 200 for one that
        // needs 120.
        size.height = std::max(size.height, needed);
        descriptionPanel->setContentSize(size);
        // When the label sits in a frame inside the panel, the frame must grow too. Its position
        // is its height times its anchor, which puts its lower edge at 0: at 350 high with an
        // anchor of 0.5 it stands at 175.
        if (engine::Node* frame = label->getParent(); frame && frame != descriptionPanel) {
            frame->setContentSize({frame->getContentSize().width, size.height});
            frame->setPositionY(size.height * frame->getAnchorPoint().y);
        }
        // Places the label's upper edge at the top of its parent whatever the anchor. In a parent
        // 200 high, a text of 120 with an anchor of 0.5 goes to 140 and so reaches from 80 to 200.
        label->setPositionY(label->getParent()->getContentSize().height - needed * (1 - label->getAnchorPoint().y));
    }
    // The content is never lower than the view. In a view of 1000, titles of 180, a panel of 350
    // and margins of 400 and 100 make 1030 plus the gap, so the body can scroll.
    actualHeight =
        std::max(height, titlesHeight + descriptionPanel->getContentSize().height + top + bottom + kDescriptionGap);
    resize();
}

// The page

AllianceManageProfileLayer::~AllianceManageProfileLayer() {
    // Sent from the destructor, so the notifications go out whichever way the page is closed. The
    // second is only for a page that was opened from the join window.
    notify(note::kUiChatListUnlock);
    if (fromJoinAlliance) notify(note::kUiJoinAllianceWindowShow);
}

bool AllianceManageProfileLayer::init() {
    setContentSize(visibleSize_);
    observe(this, kProfileArrived, &AllianceManageProfileLayer::onAllianceInfoUpdated);
    observe(this, note::kUiAllianceMainUiReopen, &AllianceManageProfileLayer::onJoinUpdated);
    // The join button follows every answer that changes the player's standing, on time or late: after a join the
    // page, which stays under the alliance home, offers no join again.
    observe(this, note::kUiApplyJoinAllianceOk, &AllianceManageProfileLayer::onJoinStatusUpdated);
    observe(this, note::kUiJoinAllianceOk, &AllianceManageProfileLayer::onJoinStatusUpdated);
    addUIMenu(kProfileTitle);
    game::ui::addPanelFrame(this, background, visibleSize_);
    const float resourceBar = getUIResourceMenuHeight();
    // The position is the panel's lower edge: on a screen 1000 high, a bar of 60 and a panel of
    // 340 put it at 600. doUpdateProfile gives the body the same two heights, 400 together, as its
    // top margin, so the body begins where the panel ends.
    addPoolWidget(this, &poolWidgets_, panel, kPanelLayout, {0, visibleSize_.height - resourceBar - kPanelHeight});
    // The join button and the headline below are both taken from the panel, so init cannot go on
    // without it.
    if (!VERIFY(panel)) return false;
    fill(panel,
         {Fill::key("Button_25", "B100132"), Fill::key("Button_26", "B100066"), Fill::key("Button_27", "B100069"),
          Fill::key("Button_28", "B100065"), Fill::key("Button_join", "B100061")});
    joinButton = ui_get_child_widget(panel, "Button_join");
    replaceHeadline("");
    description = AllianceProfileDescriptionScrollLayer::create();
    if (VERIFY(description)) {
        description->setTouchChainPriority(kProfileBodyZOrder);
        addChild(description, kProfileBodyZOrder);
        addTouchChainNode(description);
        description->onShow();
        // Body and panel stay hidden until doUpdateProfile has data for them. onClick also tests
        // the panel's visibility, so the buttons do nothing before that.
        description->setVisible(false);
    }
    panel->setVisible(false);
    return true;
}

// The headline is made anew for each text. It needs the panel for its label but is a child of the
// page, so hiding the panel does not hide it.
void AllianceManageProfileLayer::replaceHeadline(const std::string& slogan) {
    if (headline) headline->removeFromParent();
    headline = AllianceHeadlineWidget::create(ui_get_child_text(panel, "Label_18"), {0, 0}, {0, 0}, false);
    if (!headline) return;
    addChild(headline);
    headline->setText(slogan);
}

// The wait ends on the answer, a refusal or 30 seconds; an answer that comes later still fills the page.
void AllianceManageProfileLayer::updateAllianceProfile(const std::string& id) {
    // Tested before the id is stored: a call during a wait is dropped whole, and allianceId keeps
    // naming the alliance that was asked for.
    if (isBusy(this)) return;
    allianceId = id;
    showBusy(this, BusyNotifications{.reply = note::kUiGetAllianceInfoOk, .okRelay = kProfileArrived});
    AllianceManager::getInstance()->doGetAllianceInfo(id);
}

void AllianceManageProfileLayer::onAllianceInfoUpdated(engine::Payload) { doUpdateProfile(); }

// The player's own alliance has a record of its own, which is preferred when the ids match; others
// are found by id. The result is null when nothing is stored, so callers must test it.
std::shared_ptr<AllianceData> AllianceManageProfileLayer::shownAlliance() const {
    AllianceDataManager* alliances = AllianceDataManager::getInstance();
    const auto mine = alliances->getAllianceData();
    if (mine && mine->getId() == allianceId) return mine;
    return alliances->getAllianceData(allianceId);
}

void AllianceManageProfileLayer::doUpdateProfile() {
    const auto alliance = shownAlliance();
    if (!alliance || !panel) return;
    panel->setVisible(true);
    // Names and the description are the players' own words: they are shown as typed, never looked up as texts.
    fill(panel, {Fill::key("Label_3", "135201"),
                 Fill::text("Label_6", toThousandSeparatorString(static_cast<long long>(alliance->getPower()))),
                 Fill::key("Label_4", "135202"), Fill::text("Label_7", alliance->getLeaderName()),
                 Fill::key("Label_5", "135203"),
                 Fill::text("Label_8", toThousandSeparatorString(static_cast<long long>(alliance->getMember()))),
                 Fill::text("Label_17", taggedName(alliance->getShortName(), alliance->getName())),
                 Fill::text("Label_19", tr("135204", alliance->getGiftLevel()))});
    updateAllianceFlag(panel, "Image_14", alliance->getFlagShape(), "Image_15", alliance->getFlagColor(), "Image_16",
                       alliance->getFlagIcon());
    replaceHeadline(alliance->getSlogan());
    game::ui::setLanguageText(panel, "Label_20", alliance->getLanguage());
    if (description) {
        const std::string& text = alliance->getAnnouncement();
        // An empty announcement is replaced by the text "135206".
        description->updateLayer(text.empty() ? tr("135206") : text, getUIResourceMenuHeight() + kPanelHeight,
                                 kBodyBottom);
        description->setVisible(true);
    }
    AllianceController::getInstance()->updateAllianceApplyButton(dynamic_cast<engine::Button*>(joinButton), alliance);
}

bool AllianceManageProfileLayer::onClick(engine::Touch* touch) {
    if (!panel || !panel->isVisible()) return false;
    // The join button stands apart from the list below because its click is logged under one of
    // two names, which joinOrApply chooses.
    if (joinButton && ui_button_is_clicked(joinButton, touch)) {
        joinOrApply();
        return true;
    }
    return onClicks(panel, touch,
                    {{"Button_25", "commensBtn_click",
                      [this] {
                          if (MainScene* scene = UIManager::getInstance()->getMainScene())
                              scene->showNewAllianceCommentLayer(allianceId);
                      }},
                     {"Button_26", "membersBtn_click", [this] { openMembers(); }},
                     {"Button_27", "statsBtn_click",
                      [this] {
                          if (MainScene* scene = UIManager::getInstance()->getMainScene())
                              scene->showNewAllianceSummaryLayer(allianceId);
                      }},
                     {"Button_28", "profileBtn_click", [this] { mailLeader(); }}});
}

void AllianceManageProfileLayer::openMembers() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    // The player's own alliance opens the regular member screen, any other the read-only one. In
    // both cases the members are asked for before the screen is shown.
    if (allianceId == AllianceDataManager::getInstance()->getMyAllianceId()) {
        if (NewAllianceMemberLayer* members = scene->getNewAllianceMemberLayer()) members->updateMembers(allianceId);
        scene->showNewAllianceMemberLayer();
        return;
    }
    if (AllianceManageMemberLayer* members = scene->getAllianceManageMemberLayer()) members->updateMembers(allianceId);
    scene->showAllianceManageMemberLayer();
}

void AllianceManageProfileLayer::mailLeader() {
    const auto alliance = shownAlliance();
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // The mail screen is fetched only when there is both a scene and an alliance, so the single
    // test below covers all three.
    MailWriteLayer* mail = scene && alliance ? scene->getMailWriteLayer() : nullptr;
    if (!mail) return;
    mail->setReceiveLordInfo({{alliance->getLeader(), alliance->getLeaderName()}});
    scene->showMailWriteLayer();
}

void AllianceManageProfileLayer::joinOrApply() {
    const auto alliance = shownAlliance();
    // The wait is held by the button and not by the page, so a second tap stops here while a join
    // or an application is under way.
    if (!alliance || isBusy(joinButton)) return;
    // An open alliance, with a value of 1 or more, is joined at once; with 0 the player goes on to
    // apply.
    if (alliance->getIsOpen() >= 1) {
        logClick("joinAllianceBtn_click");
        showBusy(joinButton, note::kUiJoinAllianceOk);
        AllianceManager::getInstance()->doJoinAlliance(allianceId, 0, "");
        LogController::getInstance()->logJoinAlliance(kJoinFromProfile, allianceId);
        return;
    }
    // Only applications are held back by this test. It comes before the log and the wait, so a
    // refusal leaves no wait without a request.
    if (!game::alliance::mayApplyAgain()) return;
    logClick("applyAllianceBtn_click");
    // An application can be answered in two ways, so the wait is given both notifications.
    showBusy(joinButton, note::kUiApplyJoinAllianceOk, note::kUiApplyStatusInUserBlack);
    AllianceController::getInstance()->doApplyAllianceAndShowInfo(allianceId);
}

// Brings only the button up to date; the panel and the body keep what they show.
void AllianceManageProfileLayer::onJoinStatusUpdated(engine::Payload) {
    if (const auto alliance = shownAlliance())
        AllianceController::getInstance()->updateAllianceApplyButton(dynamic_cast<engine::Button*>(joinButton),
                                                                     alliance);
}

// The page stays under the alliance home that a join opens.
void AllianceManageProfileLayer::onJoinUpdated(engine::Payload) { game::alliance::enterJoinedAlliance(); }
