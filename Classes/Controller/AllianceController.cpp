/*
 * Connects alliance events and button presses to the screens of the main scene. Opening a war's
 * detail takes two notifications: the first stores the war's id and shows the war list, and the
 * second, sent once the list is up, opens the detail for the stored id and forgets it. The
 * remaining methods decide from the current alliance data what a button says, how many troops may
 * march and which management screen opens. Code that needs the main scene looks it up on each call
 * and gives up when there is none.
 */
#include "Classes/Controller/AllianceController.h"

#include <algorithm>
#include <map>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ControllerFlows.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Alliance/Home/NewAllianceLayer.h"
#include "Classes/View/Alliance/Manage/AllianceManageTransferLayer.h"
#include "Classes/View/Alliance/Profile/AllianceManageProfileLayer.h"
#include "Classes/View/Alliance/Settings/AllianceManageSettingLayers.h"
#include "Classes/View/Alliance/War/NewAllianceWarDetailLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Engine/Widgets/Button.h"

namespace {

constexpr float kApplyTitleSize = 21.0F;

// Management menu entries that are not a plain show of one screen.
constexpr int32_t kProfileMenu = 500;
// Needs the member list loaded before its screen is shown.
constexpr int32_t kTransferMenu = 1200;
constexpr int32_t kDismissMenu = 1300;

// The entries that only show their screen.
const std::map<int32_t, void (MainScene::*)()> kManageScreens{
    {100, &MainScene::showNewAllianceInvitationLayer},     {200, &MainScene::showAllianceBlacklistSearchLayer},
    {300, &MainScene::showAllianceBlacklistLayer},         {400, &MainScene::showAllianceManageRankLayer},
    {600, &MainScene::showAllianceManageLanguageLayer},    {700, &MainScene::showAllianceManageInfoLayer},
    {800, &MainScene::showAllianceManageDescLayer},        {900, &MainScene::showAllianceManageNewsAnnouncementLayer},
    {1000, &MainScene::showAllianceManageRecruitLayer},    {1100, &MainScene::showAllianceManageFlagLayer},
    {1500, &MainScene::showAllianceManageGiftSourceLayer},
};

// Short name "ABC" and name "Wolves" give "(ABC)Wolves"; without a short name the brackets are
// left out as well.
std::string displayName(const AllianceData& alliance) {
    if (alliance.getShortName().empty()) return alliance.getName();
    return "(" + alliance.getShortName() + ")" + alliance.getName();
}

// Gives an empty id while no member info is loaded.
std::string myAllianceId() {
    const auto member = AllianceDataManager::getInstance()->getMemberInfo();
    return member ? member->getAllianceId() : "";
}

}  // namespace

void AllianceController::init() {
    observe(this, note::kUiAllianceWarDetailShow, &AllianceController::onAllianceWarDetailShow);
    observe(this, note::kUiAllianceWarShowed, &AllianceController::onAllianceWarShowed);
    observe(this, note::kUiJoinAllianceOk, &AllianceController::onAllianceJoined);
}

void AllianceController::onAllianceWarDetailShow(engine::Payload payload) {
    const auto* params = payload.as<ValueMap>();
    // A payload that is not a map, or has no "war_id", leaves an id that is already waiting
    // untouched.
    if (!params || !containsKey(*params, "war_id")) return;
    pendingWarId_ = try_get_int_value(*params, "war_id");
    // The id is stored before this check, so a 0 also cancels a war that was still waiting.
    if (pendingWarId_ < 1) return;
    if (MainScene* scene = controller::mainScene()) scene->showNewAllianceWarLayer();
}

void AllianceController::onAllianceWarShowed(engine::Payload) {
    MainScene* scene = controller::mainScene();
    // The war list also opens without a war to jump to. The id is 0 then, and the list simply
    // stays in front.
    if (pendingWarId_ <= 0 || !scene) return;
    if (NewAllianceWarDetailLayer* detail = scene->getNewAllianceWarDetailLayer())
        detail->updateWarDetail(pendingWarId_);
    scene->showNewAllianceWarDetailLayer();
    // Without this reset, the next opening of the list would jump to the same war again.
    pendingWarId_ = 0;
}

void AllianceController::onAllianceJoined(engine::Payload) {
    const auto alliance = AllianceDataManager::getInstance()->getAllianceData();
    // The text is built from the alliance as it is now, with an empty name if its data has not
    // arrived. The button's action reads the data again, since it may have changed by the time the
    // player presses.
    const std::string text = tr("W30031", alliance ? displayName(*alliance) : "");
    auto ok = [this] {
        MainScene* scene = controller::mainScene();
        if (!scene) return;
        // With other layers open, the alliance screen is reopened through a notification handed to
        // controller::later; otherwise it is filled and shown directly.
        if (scene->hasUILayers()) {
            controller::later(this, [] { notify(note::kUiAllianceMainUiReopen); });
            return;
        }
        const auto mine = AllianceDataManager::getInstance()->getAllianceData();
        if (!mine || !AllianceDataManager::getInstance()->hasAlliance()) return;
        if (NewAllianceLayer* home = scene->getNewAllianceLayer()) home->updateAllianceInfo(mine);
        scene->showNewAllianceLayer();
    };
    WindowController::getInstance()->showAlertWindow("W10012", text, controller::action(ok));
}

void AllianceController::updateAllianceApplyButton(engine::Button* button,
                                                   const std::shared_ptr<AllianceData>& alliance) {
    if (!button || !alliance) return;
    // A player who already has an alliance cannot apply, so the button disappears.
    if (AllianceDataManager::getInstance()->hasAlliance()) {
        button->setVisible(false);
        return;
    }
    // Set explicitly, because an earlier call may have hidden this same button.
    button->setVisible(true);
    const bool applied = AllianceDataManager::getInstance()->getMyApplicants().contains(alliance->getId());
    button->setBright(!applied);
    // An application already sent takes precedence over the alliance's openness. Otherwise isOpen
    // of 1 or more gives B100061, and 0 gives B100062.
    const char* caption = applied ? "B100188" : alliance->getIsOpen() >= 1 ? "B100061" : "B100062";
    button->setTitleText(tr(caption));
    button->setTitleFontSize(kApplyTitleSize);
}

int32_t AllianceController::getMarchingMax(const std::shared_ptr<AllianceWarData>& war) {
    const int32_t capacity = Building::getMarchingMax();
    if (!war) return capacity;
    if (war->isTeamRally()) {
        // The room left in the rally limits the march. With a capacity of 5000 and 18000 of 20000
        // places taken, 2000 may go; with 10000 taken, the capacity of 5000 decides.
        return std::min(capacity, war->getAttackerTroopsMax() - war->getAttackerTroopsTotal());
    }
    if (war->isTeamDefense()) {
        return std::min(capacity, war->getDefenderTroopsMax() - war->getDefenderTroopsTotal());
    }
    // Any other kind of war puts no limit on the march beyond the player's own capacity.
    return capacity;
}

void AllianceController::doWhenAlliaceManageConfigClick(int32_t menuId, const std::string& uiMenu) {
    MainScene* scene = controller::mainScene();
    if (!scene) return;
    // Plain entries call the member function found in the table, so a new entry of that kind needs
    // only a row there.
    if (const auto entry = kManageScreens.find(menuId); entry != kManageScreens.end()) {
        (scene->*entry->second)();
    } else if (menuId == kProfileMenu) {
        // The data is set before the screen is shown, so it does not come up with the content of
        // an earlier visit.
        if (AllianceManageProfileLayer* profile = scene->getAllianceManageProfileLayer())
            profile->updateAllianceProfile(myAllianceId());
        scene->showAllianceManageProfileLayer();
        return;
    } else if (menuId == kTransferMenu) {
        if (AllianceManageTransferLayer* transfer = scene->getAllianceManageTransferLayer())
            transfer->updateMembers(myAllianceId());
        scene->showAllianceManageTransferLayer();
    } else if (menuId == kDismissMenu) {
        // A king gets a warning instead of the dismiss window.
        if (WorldController::getInstance()->isKing()) {
            controller::alert(controller::kWarningTitle, "W30024");
            return;
        }
        AllianceManageDismissLayer::showWindow();
        return;
    } else {
        return;
    }
    // Reached by the plain screens and the transfer screen only. Profile, dismiss and unknown ids
    // have returned before, so they add no menu entry.
    addUIMenu(uiMenu);
}

void AllianceController::doApplyAllianceAndShowInfo(const std::string& allianceId) {
    AllianceManager::getInstance()->doApplyJoinAlliance(allianceId);
    // The tip is queued as soon as the application is handed over and does not depend on its
    // answer.
    notifyLater(note::kUiInfoEvent, {{"name", "apply_league_success"}, {"data", Value()}});
}
