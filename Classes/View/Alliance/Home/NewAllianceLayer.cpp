/*
 * Shows the home of the lord's alliance: three views stacked under the resource bar and the
 * banner, with the alliance list below them. The first show loads the picture sheet, then
 * doRefresh builds the views and asks for the profile; its arrival fills the views and brings up
 * the list. Views must exist before they are filled, so doInit runs ahead of each fill and builds
 * just what is absent. Two wait nodes carry the busy marks of the profile and the slogan, and each
 * blocks a second request of its own kind. Taps are checked against the member's privileges before
 * they open anything.
 */
#include "Classes/View/Alliance/Home/NewAllianceLayer.h"
#include "Classes/View/Mail/Write/MailWriteLayer.h"
#include "Classes/View/Recharge/RechargeBannerWidget.h"

#include "Classes/Config/Alliance/AllianceManageConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/AllianceController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Classes/View/Alliance/AllianceHeadlineWidget.h"
#include "Classes/View/Alliance/Home/NewAllianceListLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/MenuBottomLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Switches.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/HeadLineTextInputWidget.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kHomeTitle[] = "135000";
constexpr char kHomeSheetTexture[] = "plist/league-0.pvr.ccz";
constexpr char kHomeSheetPlist[] = "plist/league-0.plist";
constexpr char kHomeInfoView[] = "league_main_00_view_01_1";
constexpr char kHomeHeadlineView[] = "league_main_00_view_02_1";
constexpr char kHomeCommandView[] = "league_main_00_view_03_1";
// Text key shown in place of an empty slogan. openSloganInput turns the same text back into an
// empty field.
constexpr char kHomeDefaultSlogan[] = "135017";
/// The end of a wait as the screen hears it: the busy mark forwards the reply only while the screen waits for it.
constexpr char kHomeProfileArrived[] = "alliance_home_profile_arrived";
constexpr char kHomeSloganSaved[] = "alliance_home_slogan_saved";
// Higher than the list's order, so that the slogan input lies over the list while both are open.
constexpr int32_t kHomeInputZOrder = 500;
constexpr int32_t kHomeListZOrder = 400;
constexpr int32_t kHomeApplicantsKey = 100;
// First count that is no longer written out: 999 appears as it is, 1000 as "999+".
constexpr int32_t kHomeBadgeLimit = 1000;
constexpr float kHomeStatGap = 5;
/// The veil over the home while it waits is lighter than that of the lists.
constexpr uint8_t kHomeMaskOpacity = 175;
/// The tutorial's area of the lower part starts over the bottom menu.
constexpr float kHomeTutorialBottom = 150;

void registerAllianceHomeScreens(ScreenRegistry& screens) {
    // updateAllianceInfo has two overloads, so the cast is needed to pick the one without
    // arguments.
    screens.add<NewAllianceLayer>(ScreenId::NewAllianceLayer,
                                  static_cast<void (NewAllianceLayer::*)()>(&NewAllianceLayer::updateAllianceInfo));
}
[[maybe_unused]] const bool kAllianceHomeScreensRegistered = ScreenRegistry::family(&registerAllianceHomeScreens);

std::shared_ptr<AllianceMemberInfo> homeMember() { return AllianceDataManager::getInstance()->getMemberInfo(); }

// Without a member record the answer is no, so callers need no null check of their own.
bool homeMemberMay(int32_t privilege) {
    const auto member = homeMember();
    return member && member->hasPrivilege(privilege);
}

std::string homeGiftCount(int32_t count) {
    return count >= kHomeBadgeLimit ? "999+" : toThousandSeparatorString(count);
}

// Makes an empty node whose only use is to wear a busy mark. It copies the parent's size once, so
// the parent must have its size before this call.
engine::Node* addHomeWaitNode(engine::Node* parent) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(parent->getContentSize());
    node->setAnchorPoint(engine::anchors::kBottomLeft);
    parent->addChild(node);
    return node;
}

}  // namespace

NewAllianceLayer::~NewAllianceLayer() = default;

bool NewAllianceLayer::init() {
    if (!engine::Layer::init()) return false;
    setContentSize(visibleSize_);
    observe(this, kHomeProfileArrived, &NewAllianceLayer::onAllianceInfoUpdated);
    observe(this, note::kUiMainUiUpdated, &NewAllianceLayer::onMainUIUpdated);
    observe(this, kHomeSloganSaved, &NewAllianceLayer::onSloganChanged);
    // These changes can all make the shown profile stale, so they share one handler that asks for
    // it again instead of patching single fields.
    for (const char* refresh :
         {note::kUiAllianceInfoRefresh, note::kUiAllianceKickMemberOk, note::kUiAllianceTransferLeadershipOk,
          note::kUiModifyAllianceMemberPrivilegeOk, note::kUiAllianceFlagChanged}) {
        observe(this, refresh, &NewAllianceLayer::onAllianceInfoRefresh);
    }
    addUIMenu(kHomeTitle);
    game::ui::addPanelFrame(this, background, visibleSize_);
    // Shorter than the screen by the height of the resource bar, so that the bar stays uncovered
    // during a wait.
    mask = game::ui::addMask(this, {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight()});
    if (mask) mask->setOpacity(kHomeMaskOpacity);
    // One node for each kind of wait, so that a slogan can be sent while the profile is still on
    // its way, and the other way round.
    profileWait = addHomeWaitNode(this);
    sloganWait = addHomeWaitNode(this);
    scheduleUpdate();
    return true;
}

bool NewAllianceLayer::isProfilePending() { return isBusy(profileWait); }
bool NewAllianceLayer::isSloganPending() { return isBusy(sloganWait); }

void NewAllianceLayer::updateAllianceInfo() {
    // One loader serves the layer: once it exists, further calls do nothing, and later refreshes
    // come from the notices observed in init.
    if (sheetLoader) return;
    sheetLoader = std::make_shared<AsyncImageLoader>(kHomeSheetTexture, kHomeSheetPlist,
                                                     [this](engine::Texture* texture) { onResourceLoaded(texture); });
}

// The texture is not looked at; the refresh follows whatever the loader delivers.
void NewAllianceLayer::onResourceLoaded(engine::Texture*) { doRefresh(); }

// Fills the home from data already at hand, without a request. It loads the sheet itself, because
// onMainUIUpdated can lead here before the loader of the other overload has finished.
void NewAllianceLayer::updateAllianceInfo(std::shared_ptr<AllianceData> data) {
    const ThreadSafeFileUtils* files = ThreadSafeFileUtils::getInstance();
    if (engine::Texture* texture =
            engine::TextureCache::getInstance()->addImage(files->getResourcePath(kHomeSheetTexture))) {
        (void)texture;
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(files->getResourcePath(kHomeSheetPlist),
                                                                         files->getResourcePath(kHomeSheetTexture));
    }
    // The order matters: doInit builds the views and hides the list, the next call fills and shows
    // the views, and the last sizes a new list by the command view and shows it.
    doInit();
    doUpdateAllianceInfo(std::move(data));
    doUpdateAllianceList();
}

// Only asks for the profile. The texts change later, when the reply reaches onAllianceInfoUpdated.
void NewAllianceLayer::doRefresh() {
    doInit();
    doUpdateAllianceInfo();
}

// Can run any number of times, since each part is built only while its pointer is null. Each view
// starts where the one above it ends: with a bar of 60, a banner of 100 and views 200, 150 and 90
// high, they start 160, 360 and 510 below the top. A view that cannot be made ends the method,
// because the offsets that follow read its height.
void NewAllianceLayer::doInit() {
    if (!banner && RechargeBannerWidget::canShowBanner()) banner = RechargeBannerWidget::addBanner(this);
    bannerHeight = RechargeBannerWidget::getBannerHeight();
    const float bar = getUIResourceMenuHeight();
    if (!infoView) {
        infoView = game::ui::createWidget(this, kHomeInfoView, bar + bannerHeight);
        if (!VERIFY(infoView)) return;
        // Stays hidden, as do the other two views, until doUpdateAllianceInfo has data; otherwise
        // the layout's own sample texts would show.
        infoView->setVisible(false);
        fill(infoView,
             {Fill::key("Label_6", "135001"), Fill::key("Label_8", "135002"), Fill::key("Label_9", "135003")});
    }
    if (!headlineView) {
        headlineView =
            game::ui::createWidget(this, kHomeHeadlineView, bar + bannerHeight + infoView->getContentSize().height);
        if (!VERIFY(headlineView)) return;
        headlineView->setVisible(false);
        const bool card = isNewAllianceCard();
        // Exactly one of the two is shown, depending on whether the new alliance card applies.
        fill(headlineView, {Fill::shown("Panel_news", card), Fill::shown("Image_3", !card)});
        giftButton = game::ui::getWidget(headlineView, "Button_5");
        sloganPanel = game::ui::getWidget(headlineView, "Panel_13");
        addHeadline();
    }
    if (!commandView) {
        commandView = game::ui::createWidget(
            this, kHomeCommandView,
            bar + bannerHeight + infoView->getContentSize().height + headlineView->getContentSize().height);
        if (!VERIFY(commandView)) return;
        commandView->setVisible(false);
        mailButton = game::ui::getWidget(commandView, "Button_2");
        applicationsButton = game::ui::getWidget(commandView, "Button_3");
        fill(mailButton, {Fill::key("Label_9", "135005")});
        fill(applicationsButton, {Fill::key("Label_9", "135006")});
    }
    // A static of the list class, so it must be set before doUpdateAllianceList runs. With the
    // heights in the example above it becomes 600; the cast drops any fraction.
    NewAllianceListLayer::listTopBorder =
        static_cast<int32_t>(bar + bannerHeight + infoView->getContentSize().height +
                             headlineView->getContentSize().height + commandView->getContentSize().height);
    // onExit drops the input, so a later pass through here makes a new one.
    if (!sloganInput) {
        sloganInput = HeadLineTextInputWidget::create();
        if (VERIFY(sloganInput)) {
            sloganInput->setVisible(false);
            sloganInput->onCompleteEdit = [this](const std::string& text) { onCompleteEdit(text); };
            addChild(sloganInput, kHomeInputZOrder);
        }
    }
    // Out of sight and out of the touch chain until doUpdateAllianceList shows it again with fresh
    // rows.
    if (listLayer) {
        game::ui::setChainLayerShown(listLayer, false);
    }
}

// Models the headline on a label of headlineView, which must therefore exist. The headline becomes
// a child of the layer and not of that view, so it has to be removed on its own.
void NewAllianceLayer::addHeadline() {
    headline = AllianceHeadlineWidget::create(ui_get_child_text(headlineView, "Label_14"), {0, 0}, {0, 0}, false);
    if (headline) addChild(headline);
}

void NewAllianceLayer::doUpdateAllianceInfo(std::shared_ptr<AllianceData> data) {
    // A partly built home is left as it is: the views are filled together or not at all.
    if (!data || !infoView || !headlineView || !commandView) return;
    fill(infoView, {Fill::text("Label_10", tr(data->getLeaderName())),
                    Fill::text("Label_11", tr(num_to_english_text(static_cast<double>(data->getPower())))),
                    Fill::text("Label_12", num_to_english_text(data->getMember()))});
    updateAllianceFlag(infoView, "Image_14", data->getFlagShape(), "Image_15", data->getFlagColor(), "Image_16",
                       data->getFlagIcon());
    if (headline) headline->setText(data->getSlogan().empty() ? tr(kHomeDefaultSlogan) : data->getSlogan());
    // This count and that of the applicants come from the user's own record, not from the alliance
    // data passed in. No gifts hide the badge and its number; 1 shows "1", and 1200 shows "999+".
    const int32_t gifts = GameUser::getInstance()->getAllianceGiftCount();
    fill(headlineView, {Fill::text("Label_10", taggedName(data->getShortName(), data->getName())),
                        Fill::text("Label_11", tr(LanguageConfig::getLanguageName(data->getLanguage()))),
                        Fill::text("Label_8", homeGiftCount(gifts)), Fill::shown("Image_7", gifts >= 1),
                        Fill::shown("Label_8", gifts >= 1), Fill::text("Label_9", tr("135004", data->getGiftLevel()))});
    const int32_t applicants = GameUser::getInstance()->getAllianceApplicantCount();
    // Needs both the privilege and someone waiting: three applicants without the privilege leave
    // the button dim and without a badge, and so does the privilege with no applicants.
    const bool answers = homeMemberMay(kApplicantsPrivilege) && applicants >= 1;
    fill(commandView, {Fill::bright("Button_2", homeMemberMay(kMailPrivilege)), Fill::shown("Image_9", answers),
                       Fill::shown("Label_10", answers), Fill::bright("Button_3", answers)});
    if (answers) fill(commandView, {Fill::text("Label_10", toThousandSeparatorString(applicants))});
    for (engine::Widget* view : {infoView, headlineView, commandView}) view->setVisible(true);
    // Must come after the texts are set, because the width of a label depends on its text. Each
    // icon is centred in the panel together with its label, 5 apart.
    if (GlobalData::getInstance()->stringFromKey("game_ui_flag") == "vivuz") {
        if (engine::Widget* panel = game::ui::getWidget(infoView, "Panel_5")) {
            const float width = panel->getContentSize().width;
            game::ui::arrangeWidgetsCenterHorizontally(panel, {"Image_18", "Label_11"}, 0, width, kHomeStatGap);
            game::ui::arrangeWidgetsCenterHorizontally(panel, {"Image_17", "Label_12"}, 0, width, kHomeStatGap);
        }
    }
}

// Sends at most one request at a time: a refresh that comes during the wait is dropped, and the
// reply already expected serves it too.
void NewAllianceLayer::doUpdateAllianceInfo() {
    if (isProfilePending()) return;
    // A lord without an alliance has no profile to ask for: the server would only refuse it.
    const auto member = AllianceDataManager::getInstance()->hasAlliance() ? homeMember() : nullptr;
    if (!member) return;
    // The wait is set up before the request, so that no reply can slip past it. A good reply is
    // passed on as kHomeProfileArrived, which is what the screen observes.
    showBusy(profileWait, {.reply = note::kUiGetAllianceInfoOk, .okRelay = kHomeProfileArrived}, mask);
    AllianceManager::getInstance()->doGetAllianceInfo(member->getAllianceId());
}

void NewAllianceLayer::doUpdateAllianceList() {
    if (!listLayer) {
        listLayer = NewAllianceListLayer::create();
        if (!VERIFY(listLayer)) return;
        listLayer->setName("NewAllianceListLayer");
        listLayer->setAnchorPoint(engine::anchors::kBottomLeft);
        listLayer->setPosition({0, 0});
        // The command view's y is its lower edge, so the list fills what is left below the three
        // views. Without a command view the height is zero.
        listLayer->setContentSize({getContentSize().width, commandView ? commandView->getPositionY() : 0});
        game::ui::hangInChain(this, listLayer, kHomeListZOrder);
    }
    // Rows are renewed while the list is still hidden.
    listLayer->updateList();
    game::ui::setChainLayerShown(listLayer, true);
}

void NewAllianceLayer::onAllianceInfoUpdated(engine::Payload) {
    updateAllianceInfo(AllianceDataManager::getInstance()->getAllianceData());
    // Put off to a later pass, so that the home has been filled before the reward effect is
    // announced.
    engine::Scheduler::getInstance()->runOnMainThread(this, [] { notify(note::kUiShowJoinAllianceRewardEffect); });
}

// Redraws from the data already held and asks for nothing. Without an alliance there is nothing to
// draw, so the notice is ignored.
void NewAllianceLayer::onMainUIUpdated(engine::Payload) {
    if (AllianceDataManager::getInstance()->hasAlliance())
        updateAllianceInfo(AllianceDataManager::getInstance()->getAllianceData());
}

void NewAllianceLayer::onAllianceInfoRefresh(engine::Payload) { doRefresh(); }

// The slogan

void NewAllianceLayer::openSloganInput() {
    if (!sloganInput) return;
    const auto alliance = AllianceDataManager::getInstance()->getAllianceData();
    const std::string slogan = alliance ? alliance->getSlogan() : "";
    // The default text stands for "no slogan", so the field opens empty instead of making the
    // player delete it. A real slogan opens as it is, ready to be edited.
    sloganInput->openInput(slogan == tr(kHomeDefaultSlogan) ? "" : slogan, kSloganMaxLength);
}

void NewAllianceLayer::onCompleteEdit(const std::string& text) {
    // An edit finished while the last one is still unanswered is dropped, so that sentSlogan keeps
    // matching the request under way.
    if (isSloganPending()) return;
    showBusy(sloganWait, {.reply = note::kUiChangeAllianceSettingOk, .okRelay = kHomeSloganSaved}, mask);
    // Kept for onSloganChanged, which takes the words from here and not from the reply.
    sentSlogan = text;
    AllianceManager::getInstance()->doChangeSlogan(text);
}

// The alliance takes the slogan that was sent, though the input holds other words by the time the answer comes.
void NewAllianceLayer::onSloganChanged(engine::Payload) {
    // The old headline is thrown away and a new one built further down, instead of changing the
    // text of the running one.
    if (headline) {
        headline->removeFromParent();
        headline = nullptr;
    }
    std::string slogan = sentSlogan;
    // An empty slogan is stored in the alliance data as the translated default, which is why
    // openSloganInput compares with that text and not just with an empty string.
    if (slogan.empty()) slogan = tr(kHomeDefaultSlogan);
    // Updates the held data directly, so a later redraw shows the new slogan without asking for
    // the profile again. This happens even when there is no view to show it.
    if (const auto alliance = AllianceDataManager::getInstance()->getAllianceData()) alliance->setSlogan(slogan);
    if (!headlineView) return;
    addHeadline();
    if (headline) headline->setText(slogan);
}

// Taps

void NewAllianceLayer::refuse(const char* message, const char* event) const {
    // The player sees the reason, and the log gets both its key and the text in the current
    // language.
    WindowController::getInstance()->showAlertWindow("W10000", message);
    logClick(event, {message, tr(message)});
}

void NewAllianceLayer::writeToAlliance() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    // The editor is told what kind of mail it writes before its window is shown.
    if (auto* editor = scene->getMailWriteLayer<MailWriteLayer>()) editor->setOriginalMail(kWriteAllianceMail, 0);
    scene->showMailWriteLayer();
}

void NewAllianceLayer::openApplicants() {
    // Goes through the same entry as a click on this row of the management menu; without the row
    // nothing opens.
    if (const auto row = AllianceManageConfig::getAllianceManageConfigByKey(kHomeApplicantsKey))
        AllianceController::getInstance()->doWhenAlliaceManageConfigClick(kHomeApplicantsKey, row->getName());
}

void NewAllianceLayer::useAllianceCard() {
    ItemController::getInstance()->showBuyItemConfigWnd(
        kCardItemId,
        [] {
            // Read when the player confirms and not when the window opens, so a card gained in
            // between is used up before coins are spent.
            const auto held = GameUser::getInstance()->getItem(kCardItemId);
            if (held && held->getCount() > 0) {
                UserManager::getInstance()->doUseItem(kCardItemId, 1, false);
                return;
            }
            const auto item = ItemConfig::getItemConfig(kCardItemId);
            // Stops here when the item is unknown or the coins do not reach its price; otherwise
            // the purchase still has to be confirmed.
            if (!item || !hasEnoughCoins(item->getPrice())) return;
            UIManager::getInstance()->showConfirm(
                getBuyItemConfirmString(kCardItemId, 0), item->getPrice(),
                engine::call([] { UserManager::getInstance()->doBuyItemDirectly(kCardItemId, 1, true); }), nullptr);
        },
        1, "");
}

bool NewAllianceLayer::onClick(engine::Touch* touch) {
    // While the input is open it gets the touch first and alone, so a tap outside its field cannot
    // press a button behind it.
    if (sloganInput && sloganInput->isVisible()) {
        sloganInput->onClick(touch);
        return true;
    }
    // Each button answers even when it is dimmed: the refusal says why it cannot be used.
    auto hit = [touch](engine::Widget* widget) {
        // A widget that is missing or hidden counts as not hit, so the pointers can be passed in
        // unchecked.
        return widget && widget->isVisible() && ui_is_clicked(widget, touch);
    };
    if (headlineView && headlineView->isVisible() && hit(sloganPanel)) {
        if (homeMemberMay(kSloganPrivilege)) {
            openSloganInput();
        } else {
            refuse("W30014", "headLinePanel_click_false");
        }
        return true;
    }
    if (commandView && commandView->isVisible() && hit(mailButton)) {
        // refuse returns nothing, so the comma supplies the true that takes the touch. Without it
        // the touch would go on to the checks below.
        if (!homeMemberMay(kMailPrivilege)) return refuse("W30012", "mailBtn_click_false"), true;
        logClick("mailBtn_click");
        writeToAlliance();
        return true;
    }
    if (commandView && commandView->isVisible() && hit(applicationsButton)) {
        if (!homeMemberMay(kApplicantsPrivilege)) return refuse("W30012", "applicationBtn_click_false"), true;
        logClick("applicationBtn_click");
        openApplicants();
        return true;
    }
    if (headlineView && headlineView->isVisible() && hit(giftButton)) {
        if (!homeMemberMay(kGiftPrivilege)) return refuse("W30012", "giftBtn_click_false"), true;
        logClick("giftBtn_click");
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->showNewAllianceGiftLayer();
        return true;
    }
    if (headlineView && isNewAllianceCard() && hit(game::ui::getWidget(headlineView, "Panel_news"))) {
        useAllianceCard();
        return true;
    }
    // Comes after the buttons, which lie inside these views and would otherwise never be reached.
    // A tap on the free space of a view is taken here without effect.
    for (engine::Widget* view : {infoView, headlineView, commandView}) {
        if (hit(view)) return true;
    }
    // A touch on the banner is taken, on its buttons or beside them.
    if (banner && banner->takesTouch(touch)) return true;
    return false;
}

// Answers the tutorial's question of which area to point at. Only a step limited to an area whose
// second field is alliance_up or alliance_down is handled here, and only once the views exist; the
// rest goes to the base class.
bool NewAllianceLayer::getUIButtonInfo(engine::Vec2* position, engine::Size* size, int32_t* index) {
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (step && step->isViewAreaLimit() && headlineView && infoView && commandView) {
        const std::vector<std::string> fields = getStringVectorFromRegex(step->getArea());
        if (fields.size() >= 2 && (fields[1] == "alliance_up" || fields[1] == "alliance_down")) {
            // The upper area starts at the headline view's lower edge and spans the info view
            // above it: heights of 150 and 200 give 350. The lower one runs from 150 up to the
            // command view's lower edge, so a command view at y 450 gives a height of 300.
            if (fields[1] == "alliance_up") {
                *position = headlineView->getPosition();
                *size = {headlineView->getContentSize().width,
                         headlineView->getContentSize().height + infoView->getContentSize().height};
            } else {
                *position = {0, kHomeTutorialBottom};
                *size = {commandView->getContentSize().width, commandView->getPositionY() - kHomeTutorialBottom};
            }
            *index = 0;
            return true;
        }
    }
    return TouchChainMiddleLayer::getUIButtonInfo(position, size, index);
}

// Both pointers are cleared along with their widgets, because the other methods take a non-null
// pointer as a sign that the widget can be used.
void NewAllianceLayer::onExit() {
    if (headline) {
        headline->removeFromParent();
        headline = nullptr;
    }
    if (sloganInput) {
        sloganInput->removeFromParent();
        sloganInput = nullptr;
    }
    MenuBottomLayer::unhighlightBottomTabs();
    TouchChainMiddleLayer::onExit();
}
