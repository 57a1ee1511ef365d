/*
 * Shows a lord's profile by asking the server for it and filling one block of widgets and a list
 * from the stored record. The first reply starts the loading of the picture sheet, whose callback
 * builds the block and fills it; later replies fill it directly. Every refill goes through
 * doUpdateLordInfo, which reads the record of the current uid afresh, so it may run again at any
 * time. The fill also decides which buttons exist for taps: onClick walks the map that fillButtons
 * leaves behind and passes the hit to runButton.
 */
#include "Classes/View/Lord/NewLordInfoLayer.h"

#include <string_view>
#include <tuple>
#include <vector>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Alliance/AllianceHeadlineWidget.h"
#include "Classes/View/Alliance/Home/NewAllianceLayer.h"
#include "Classes/View/Alliance/Profile/AllianceManageProfileLayer.h"
#include "Classes/View/Building/Grave/NewBuildingGraveLayer.h"
#include "Classes/View/Dialog/AvatarPreviewWindow.h"
#include "Classes/View/Lord/CityBoostsLayer.h"
#include "Classes/View/Lord/Comment/UserCommentLayer.h"
#include "Classes/View/Lord/LordHeadsLayer.h"
#include "Classes/View/Lord/LordInfoTableViewLayer.h"
#include "Classes/View/Lord/OtherHeroEquipmentWindow.h"
#include "Classes/View/Mail/Write/MailWriteLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/HeadLineTextInputWidget.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Window/LordManageWindowWidget.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kProfileTitle[] = "160000";
constexpr char kProfileLayout[] = "new/league_main_09_administrate10_1";
constexpr char kProfileSheetTexture[] = "plist/league-0.pvr.ccz";
constexpr char kProfileSheetPlist[] = "plist/league-0.plist";
/// The name that the profile block bears while it starts a head download, and whose close drops it.
constexpr char kProfileOwnerName[] = "NewLordInfoLayer";
/// Room under the top bar for the profile block.
constexpr float kProfileBlockRoom = 280;
/// How far the block closes up where the loyalty line is left out.
constexpr float kProfileLoyaltyRoom = 30;
// The editor's 500 lies above the list's 400, so the input is not covered by the list.
constexpr int32_t kProfileEditorZOrder = 500;
constexpr int32_t kProfileListOrder = 400;
constexpr char kProfileEmptyHeadline[] = "160001";
constexpr int32_t kProfileGraveBuilding = 102800;
/// Announced once a headline change has been stored.
constexpr char kProfileHeadlineSaved[] = "lord_profile_headline_saved";

using LordButtonType = NewLordInfoLayer::ButtonType;

/// A button of the page: its kind, its child on the own page and on another's (empty where it is not shown there),
/// its caption and its analytics action.
struct ProfileButton {
    LordButtonType type;
    std::string_view ownName;
    std::string_view otherName;
    std::string_view caption;
    std::string_view action;
};

// The rows must stand in the order of the enum values, because profileButton uses the value as an
// index: Mail is 2 and finds the third row. A row put in the wrong place gives its neighbours the
// wrong names, captions and actions.
constexpr ProfileButton kProfileButtons[] = {
    {LordButtonType::Graveyard, "Button_20", "Button_15", "B100129", "GraveyardBtn_click"},
    {LordButtonType::Hero, "Button_21", "Button_16", "B100130", "HeroBtn_click"},
    {LordButtonType::Mail, "", "Button_17", "B100128", "MailBtn_click"},
    {LordButtonType::Comments, "Button_23", "Button_18", "B100132", "CommentsBtn_click"},
    {LordButtonType::Manage, "", "Button_19", "B100192", "ManageBtn_click"},
    {LordButtonType::Boosts, "Button_22", "", "B100131", "BoostsBtn_click"},
    {LordButtonType::Alliance, "Button_9", "", "B100108", "AllianceBtn_click"},
    {LordButtonType::OtherAlliance, "", "Button_9", "B100108", "OtherAllianceBtn_click"},
    {LordButtonType::AllianceGift, "", "Button_91", "B100193", "AllianceGiftBtn_click"},
};

const ProfileButton& profileButton(LordButtonType type) { return kProfileButtons[static_cast<int32_t>(type)]; }

std::shared_ptr<LordInfo> lordOf(const std::string& uid) { return GameUser::getInstance()->getLordInfo(uid); }

MainScene* profileScene() { return UIManager::getInstance()->getMainScene(); }

// Accepts null, so a layout without the named child is left alone.
void moveUp(engine::Widget* widget, float by) {
    if (widget) widget->setPositionY(widget->getPositionY() + by);
}

void registerLordProfileScreens(ScreenRegistry& screens) {
    screens.add<NewLordInfoLayer>(ScreenId::NewLordInfoLayer);
    screens.steps.showNewLordInfoLayerOf = screenStep(&NewLordInfoLayer::updateLordInfo);
}
// Initialising this constant is what hands the registration to the registry. Nothing reads the
// value, hence the attribute against an unused warning.
[[maybe_unused]] const bool kLordProfileScreensRegistered = ScreenRegistry::family(&registerLordProfileScreens);

}  // namespace

// Uses the same owner name that fillHead passes along with an uploaded head.
NewLordInfoLayer::~NewLordInfoLayer() { ImageDownloadController::setCloseName(kProfileOwnerName); }

// Sets up only the frame, the title and the mask. The profile block has to wait for its picture
// sheet and is built in initProfile, so profileWidget is null until then and the other methods
// test for it.
bool NewLordInfoLayer::init() {
    setContentSize(visibleSize_);
    observe(this, note::kUiLordInfoUpdated, &NewLordInfoLayer::onLordInfoUpdated);
    observe(this, kProfileHeadlineSaved, &NewLordInfoLayer::onChangeHeadlineSuccess);
    addUIMenu(kProfileTitle);
    if (engine::Widget* page = game::ui::addPanelFrame(this, pageWidget, visibleSize_)) page->setVisible(true);
    dimLayer = game::ui::addMask(this, visibleSize_);
    return true;
}

bool NewLordInfoLayer::isOwnPage() const { return uid == GameUser::getInstance()->getId(); }

// The page has two separate waits: one on the layer for the profile, one on the headline area for
// a headline being saved.
bool NewLordInfoLayer::isSelfRequesting() { return isBusy(this) || isBusy(headlineArea); }

void NewLordInfoLayer::updateLordInfo(const std::string& lordId) {
    // Leaving before uid is set keeps the page on the lord whose reply it awaits. Setting it first
    // would fill the page for a lord who was never asked for.
    if (isBusy(this)) return;
    uid = lordId;
    // The page waits for this lord's profile: another lord's, or the player's own power pushed meanwhile, refills
    // the page from what it holds and leaves the wait.
    // The server answers a request that names no lord with the player's own profile.
    const std::string target = uid.empty() ? GameUser::getInstance()->getId() : uid;
    showBusy(this, {.reply = note::kUiLordInfoUpdated, .targetKey = note::kLordInfoOwnerKey, .target = target},
             dimLayer);
    // Sent after the wait is in place, so that the reply cannot come before anything is waiting
    // for it.
    UserManager::getInstance()->doGetLordInfo(uid);
}

void NewLordInfoLayer::onLordInfoUpdated(engine::Payload) {
    // The loader is made once, on the first reply. Until it calls back, resourcesLoaded is false
    // and replies fill nothing here; the callback then does the first fill from the record held by
    // that time.
    if (!imageLoader) {
        imageLoader =
            std::make_shared<AsyncImageLoader>(kProfileSheetTexture, kProfileSheetPlist,
                                               [this](engine::Texture* texture) { loadingResourceFinished(texture); });
    }
    if (resourcesLoaded) doUpdateLordInfo();
}

void NewLordInfoLayer::loadingResourceFinished(engine::Texture*) {
    initProfile();
    // Without the block resourcesLoaded stays false, so later replies do not try to fill it.
    if (!profileWidget) return;
    resourcesLoaded = true;
    doUpdateLordInfo();
}

void NewLordInfoLayer::initProfile() {
    // Keeps a second call from stacking another block and editor on the page.
    if (profileWidget) return;
    // The block is placed downward from the top: with a visible height of 1136 and a menu height
    // of 100, its y is 1136 - 100 - 280 = 756.
    profileWidget =
        loadLayout(this, kProfileLayout, {0, visibleSize_.height - getUIResourceMenuHeight() - kProfileBlockRoom});
    if (!VERIFY(profileWidget)) return;
    headlineArea = child("Panel_36");
    headImage = child("Image_6");
    headlineEditor = HeadLineTextInputWidget::create();
    // A missing editor leaves the block usable: the page still fills, and the tap handlers test
    // the editor for null.
    if (!VERIFY(headlineEditor)) return;
    headlineEditor->setVisible(false);
    headlineEditor->setLocalZOrder(kProfileEditorZOrder);
    headlineEditor->onCompleteEdit = [this](const std::string& text) { onCompleteEdit(text); };
    addChild(headlineEditor);
}

// Filling the page

void NewLordInfoLayer::doUpdateLordInfo() {
    // Without a record or a block the page keeps what it shows, so callers need not test for
    // either.
    const auto lord = lordOf(uid);
    if (!lord || !profileWidget) return;
    const bool inAlliance = !lord->getAllianceId().empty();
    // Kept for openGraveyard, which refuses another lord's graveyard at level 0.
    graveyardLevel = lord->getGraveyardLevel();
    fillHead(*lord);
    fillFigures(*lord, inAlliance);
    // Must follow fillFigures, which shows the loyalty figure to every lord in an alliance; in the
    // other order a closed feature would show it again.
    applyLoyaltySwitch();
    // One of the two button panels is shown: Panel_15 on the own page, Panel_13 on another's.
    // fillButtons picks its panel by the same test.
    fill({Fill::shown("Panel_13", !isOwnPage()), Fill::shown("Panel_15", isOwnPage())});
    fillButtons(*lord, inAlliance);
    doUpdateHeadline();
    fillTable();
}

void NewLordInfoLayer::fillHead(const LordInfo& lord) {
    // The icon and border lookups take the shared record, while the other values come from the
    // reference.
    const auto record = lordOf(uid);
    // An uploaded head comes from the portraits' address; a name that would leave the picture folder is refused
    // there, and the lord's own head shows instead.
    if (lord.getCustomHead().empty() ||
        !game::ui::setCustomHead(profileWidget, "Image_6", lord.getCustomHead(), kProfileOwnerName)) {
        game::ui::setPlayerHead(profileWidget, "Image_6", lord.getHead(),
                                WorldController::getInstance()->getPlayerIcon(record));
    }
    game::ui::setPlayerBorder(profileWidget, "Image_face_kuang", lord.getHead(),
                              WorldController::getInstance()->getPlayerBorder(record));
}

void NewLordInfoLayer::fillFigures(const LordInfo& lord, bool inAlliance) {
    // A nickname and a tag are the players' own words: shown as typed, never looked up as texts.
    const std::string name = lord.getAllianceShortName().empty()
                                 ? lord.getNickname()
                                 : "(" + lord.getAllianceShortName() + ")" + lord.getNickname();
    // The name has two places: beside the rank icon for a lord in an alliance, and in a label of
    // its own for one without. Each branch hides the other's widgets, as a refill may follow a
    // change of alliance. A tag ABC and a nickname Rex read as (ABC)Rex.
    if (inAlliance) {
        fill({Fill::image("Image_7", ResourceController::getAlliancePrivilegeIcon(lord.getAlliancePrivilege())),
              Fill::text("Label_36", name), Fill::hidden("Label_66")});
    } else {
        fill({Fill::text("Label_66", name), Fill::hidden("Image_7"), Fill::hidden("Label_36")});
    }
    // The status decides, not the level: a lord with a VIP level but status 0 gets the text in
    // place of the rank icon.
    const bool vip = lord.getVipStatus() != 0;
    fill({Fill::key("Label_37", "160002"),
          Fill::text("Label_41", num_to_english_text(static_cast<double>(lord.getPower()))),
          Fill::key("Label_38", "160003"),
          Fill::text("Label_42", num_to_english_text(static_cast<double>(lord.statistics.getKills()))),
          Fill::key("Label_39", "160004"), Fill::key("Label_40", "160006"),
          Fill::text("Label_43", num_to_english_text(static_cast<double>(lord.getLoyalty()))),
          Fill::shown("Label_43", inAlliance)});
    if (vip) {
        fill({Fill::image("Image_53", ResourceController::getVipRankIcon(lord.getVIP())), Fill::hidden("Label_44")});
    } else {
        fill({Fill::key("Label_44", "160005"), Fill::hidden("Image_53")});
    }
}

void NewLordInfoLayer::applyLoyaltySwitch() {
    if (!FunctionDesc::isOpen("profile_loyalty")) {
        fill({Fill::hidden("Label_43"), Fill::hidden("Label_40"), Fill::hidden("Image_10"),
              Fill::hidden("Image_line3")});
        // The labels are hidden on each fill, but the move must happen once; repeated, it would
        // push the panels 30 higher with every refill.
        if (firstLayout) {
            for (const char* name : {"Panel_13", "Panel_15", "Image_21"}) moveUp(child(name), kProfileLoyaltyRoom);
            if (engine::Widget* frame = child("Image_5")) {
                const engine::Size size = frame->getContentSize();
                frame->setContentSize({size.width, size.height - kProfileLoyaltyRoom});
                // Half the lost height keeps the top edge in place for a frame anchored at its
                // middle: a height of 200 centred at 100 spans 0 to 200, and after the change a
                // height of 170 centred at 115 spans 30 to 200.
                moveUp(frame, kProfileLoyaltyRoom / 2);
            }
        }
    }
    // Cleared whether or not anything moved, so a feature that closes later hides its widgets
    // without shifting the panels.
    firstLayout = false;
}

void NewLordInfoLayer::fillButtons(const LordInfo& lord, bool inAlliance) {
    const bool own = isOwnPage();
    // Entries of an earlier fill must go, since the page may have turned from the own lord to
    // another, whose buttons are other widgets.
    buttons.clear();
    engine::Widget* panel = child(own ? "Panel_15" : "Panel_13");
    for (const ProfileButton& row : kProfileButtons) {
        const std::string_view name = own ? row.ownName : row.otherName;
        // An empty name means that the button does not belong on this page. The two alliance
        // buttons are left out here because they depend on the lord's alliance and are entered
        // further down.
        if (name.empty() || name == "Button_9" || name == "Button_91") continue;
        engine::Widget* button = ui_get_child_widget(panel, name);
        if (!VERIFY(button)) continue;
        button->setVisible(true);
        fill(panel, {Fill::key(name, std::string(row.caption))});
        // The map is sorted by type, which gives onClick its enum order whatever the order of
        // entry.
        buttons[row.type] = button;
    }
    // Both are hidden before the choice is made, so that neither is left over from an earlier
    // fill.
    fill({Fill::hidden("Button_9"), Fill::hidden("Button_91")});
    // Captions an alliance button and makes it known to onClick. A button that is not entered gets
    // no taps, even if the layout has it.
    const auto enter = [this](LordButtonType type) {
        const ProfileButton& row = profileButton(type);
        const std::string_view name = isOwnPage() ? row.ownName : row.otherName;
        fill({Fill::key(name, std::string(row.caption))});
        buttons[type] = child(name);
    };
    // On the own page the alliance button is entered only for a member; without an alliance it
    // stays hidden.
    if (own) {
        if (inAlliance) enter(LordButtonType::Alliance);
        fill({Fill::shown("Image_42")});
        return;
    }
    if (inAlliance) {
        const auto member = AllianceDataManager::getInstance()->getMemberInfo();
        // A player without an alliance gets an empty id here. It cannot equal the lord's, which is
        // not empty in this branch, so the lord's alliance counts as a foreign one.
        const std::string ownAlliance = member ? member->getAllianceId() : "";
        if (lord.getAllianceId() == ownAlliance) {
            // A lord of the player's own alliance gets the gift button, and only where the feature
            // has a description; the button to the alliance's profile is for other alliances.
            if (FunctionDesc::getFunctionDesc("gift_mode")) enter(LordButtonType::AllianceGift);
        } else {
            enter(LordButtonType::OtherAlliance);
        }
    }
    fill({Fill::hidden("Image_42")});
}

void NewLordInfoLayer::fillTable() {
    // The list is created once and then refilled, so a refill does not hang a second one on the
    // page.
    if (!tableLayer) {
        tableLayer = LordInfoTableViewLayer::create();
        if (!VERIFY(tableLayer)) return;
        game::ui::hangListLayer(this, tableLayer, kProfileListOrder);
    }
    // The list follows the block where it closes up: with a menu height of 100, its top border is
    // 100 + 280 = 380 with the loyalty line and 350 without it.
    const float loyaltyRoom = FunctionDesc::isOpen("profile_loyalty") ? 0 : kProfileLoyaltyRoom;
    tableLayer->setTopBorder(static_cast<int32_t>(getUIResourceMenuHeight() + kProfileBlockRoom - loyaltyRoom));
    tableLayer->updateLordInfo(uid);
}

// The headline

void NewLordInfoLayer::doUpdateHeadline() {
    // The headline widget is made anew each time. The pointer is cleared at once because the
    // method may return or skip the creation below, and a later call would otherwise use a removed
    // widget.
    if (headlineWidget) headlineWidget->removeFromParent();
    headlineWidget = nullptr;
    const auto lord = lordOf(uid);
    if (!lord || !profileWidget) return;
    // The headline of a lord on the player's blacklist is not shown: the label is hidden and no
    // widget is made for it.
    const bool blocked = GameUser::getInstance()->isInBlacklist(uid);
    fill({Fill::shown("Label_35", !blocked)});
    if (!blocked) {
        headlineWidget = AllianceHeadlineWidget::create(child<engine::Text>("Label_35"), {0, 0}, {0, 0}, false);
        if (headlineWidget) {
            addChild(headlineWidget);
            headlineWidget->setText(lord->getHeadLines());
        }
    }
    // With no headline, the own page shows a prompt text, while another lord's page gets a blank
    // one.
    if (lord->getHeadLines().empty())
        fill({Fill::text("Label_35", isOwnPage() ? tr(kProfileEmptyHeadline) : std::string())});
}

void NewLordInfoLayer::onCompleteEdit(const std::string& text) {
    // One headline is saved at a time; a text completed during the wait is dropped.
    if (isBusy(headlineArea)) return;
    // The wait lies on the headline area and not on the layer, so updateLordInfo can still ask for
    // a profile meanwhile. The success handler listens for the relay named here, not for the
    // server's reply itself.
    showBusy(headlineArea, {.reply = note::kUiModifyUserHeadlinesOk, .okRelay = kProfileHeadlineSaved}, dimLayer);
    UserManager::getInstance()->doModifyUserHeadlines(text);
}

void NewLordInfoLayer::onChangeHeadlineSuccess(engine::Payload) {
    WindowController::getInstance()->showAlertWindow("W10012", "W30020", nullptr, {.buttonText = "B100033"});
    // The headline is read back from the stored record, not from the text that was sent.
    doUpdateHeadline();
}

void NewLordInfoLayer::updateGiftMode(float) {
    const bool open = UserDataManager::getInstance()->isGiftModeOpen();
    // The scheduled call compares the state with the last one seen, so the page is refilled only
    // when gift mode opens or closes, not on each call.
    if (open == giftModeOpen) return;
    giftModeOpen = open;
    doUpdateLordInfo();
}

// Taps

bool NewLordInfoLayer::onClick(engine::Touch* touch) {
    // A visible editor takes every tap, including those outside it, so nothing beneath it reacts
    // while the player types.
    if (headlineEditor && headlineEditor->isVisible()) {
        headlineEditor->onClick(touch);
        logClick("textInput_click");
        return true;
    }
    if (!profileWidget) return false;
    // The head means two things: on the own page it leads to the change of heads and is tested
    // first; on another's it opens a preview and is tested after the headline and the buttons.
    if (isOwnPage() && clicked("Image_6", touch)) return clickHead();
    if (clicked("Panel_36", touch)) return clickHeadline();
    for (const auto& [type, button] : buttons) {
        // Null and hidden buttons are passed over, and the first hit ends the search.
        if (!button || !ui_is_clicked(button, touch) || !button->isVisible()) continue;
        runButton(type);
        return true;
    }
    if (ui_child_is_clicked(profileWidget, "Image_6", touch)) return clickHeadPreview();
    // A tap elsewhere on the block is consumed as well; one outside it is reported as not handled.
    return ui_is_clicked(profileWidget, touch);
}

bool NewLordInfoLayer::clickHead() {
    openLordHeadChange(runtimeTypeName(typeid(*this)));
    return true;
}

bool NewLordInfoLayer::clickHeadline() {
    // Another lord's headline cannot be edited, but the tap is still consumed.
    if (!isOwnPage()) return true;
    const auto own = GameUser::getInstance()->getLordInfo();
    if (own && headlineEditor) {
        // The input starts from the current headline, so the player edits it instead of typing it
        // again.
        headlineEditor->openInput(own->getHeadLines(), kHeadlineMaxLength);
        logClick("textInput_click");
    }
    return true;
}

bool NewLordInfoLayer::clickHeadPreview() {
    const auto lord = lordOf(uid);
    if (!lord) return false;
    // Only an uploaded head has a preview; for any other the tap is consumed and nothing opens.
    if (lord->getCustomHead().empty()) return true;
    MainScene* scene = profileScene();
    if (!scene || !scene->getUserAvatarPreviewWindow()) return false;
    UserAvatarPreviewWindow::showAvatarPreview(uid, lord->getCustomHead());
    return true;
}

void NewLordInfoLayer::runButton(LordButtonType type) {
    MainScene* scene = profileScene();
    // The open methods below fetch the scene again without testing it and rely on this check, so
    // call them only from here or test the scene first.
    if (!scene) return;
    const std::string_view action = profileButton(type).action;
    switch (type) {
        // The cases that return log their own tap, because each can still refuse, and a refused
        // tap is not logged. The cases that break share the log call at the end.
        case LordButtonType::Graveyard: openGraveyard(); return;
        case LordButtonType::Mail: openMail(); return;
        case LordButtonType::OtherAlliance: openOtherAlliance(); return;
        case LordButtonType::AllianceGift: openGiftMode(); return;
        case LordButtonType::Hero: HeroController::getInstance()->openHeroInfoLayer(uid); break;
        case LordButtonType::Comments:
            if (auto* board = scene->getUserCommentLayer<UserCommentLayer>()) {
                // The board is given its lord before it is shown; the boosts and alliance cases
                // keep the same order.
                board->updateComments(uid, false);
                board->setIsFromProfile(true);
            }
            scene->showUserCommentLayer();
            break;
        case LordButtonType::Manage:
            if (auto* window = LordManageWindowWidget::create(uid)) WindowController::getInstance()->showWindow(window);
            break;
        case LordButtonType::Boosts:
            if (auto* boosts = scene->getCityBoostsLayer<CityBoostsLayer>()) boosts->updateBoosts();
            scene->showCityBoostsLayer();
            break;
        case LordButtonType::Alliance:
            if (NewAllianceLayer* home = scene->getNewAllianceLayer()) home->updateAllianceInfo();
            scene->showNewAllianceLayer();
            break;
    }
    logClick(action);
}

void NewLordInfoLayer::openGraveyard() {
    // The two refusals differ: the player's own graveyard is refused while its building is locked,
    // another lord's when the level from the last fill is 0. Neither logs a click.
    if (isOwnPage() && BuildingController::isBuidingLocked(kProfileGraveBuilding)) {
        WindowController::getInstance()->showAlertWindow("W10000", "W20032", nullptr, {.buttonText = "B100033"});
        return;
    }
    if (!isOwnPage() && graveyardLevel == 0) {
        WindowController::getInstance()->showAlertWindow("W10000", "W20057", nullptr, {.buttonText = "B100033"});
        return;
    }
    MainScene* scene = profileScene();
    if (GraveLayer* grave = scene->getGraveLayer()) grave->updateGrave(uid);
    scene->showGraveLayer();
    logClick(profileButton(LordButtonType::Graveyard).action);
}

void NewLordInfoLayer::openMail() {
    // The record is needed for the recipient's nickname; without it no mail window opens.
    const auto lord = lordOf(uid);
    if (!lord) return;
    logClick(profileButton(LordButtonType::Mail).action);
    MainScene* scene = profileScene();
    if (MailWriteLayer* mail = scene->getMailWriteLayer()) mail->setReceiveLordInfo({{uid, lord->getNickname()}});
    scene->showMailWriteLayer();
}

void NewLordInfoLayer::openOtherAlliance() {
    // The alliance id is read at the tap, so a change since the last fill leads to the lord's
    // present alliance.
    const auto lord = lordOf(uid);
    if (!lord) return;
    MainScene* scene = profileScene();
    if (auto* profile = scene->getAllianceManageProfileLayer()) profile->updateAllianceProfile(lord->getAllianceId());
    scene->showAllianceManageProfileLayer();
    logClick(profileButton(LordButtonType::OtherAlliance).action);
}

void NewLordInfoLayer::openGiftMode() {
    const auto lord = lordOf(uid);
    const auto member = AllianceDataManager::getInstance()->getMemberInfo();
    // Tested again at the tap, because either side may have left the alliance since the button was
    // filled.
    if (!lord || !member || lord->getAllianceId() != member->getAllianceId()) return;
    ItemController::getInstance()->showGiftMode(lord->getTargetId(), lord->getWorldServerId(), lord->getNickname());
    // The state is noted before the watch begins, so that updateGiftMode reacts to the next change
    // and not to this opening.
    giftModeOpen = UserDataManager::getInstance()->isGiftModeOpen();
    // The watch is scheduled once and runs on; the flag keeps a second opening from scheduling it
    // again.
    if (!giftModeWatched) schedule(&NewLordInfoLayer::updateGiftMode, 0);
    giftModeWatched = true;
    logClick(profileButton(LordButtonType::AllianceGift).action);
}
