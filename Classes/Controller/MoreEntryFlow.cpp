// What selecting an entry of the "more" menu does: the screens that it opens and the flows that it starts.

#include "Classes/Config/MoreConfig.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/AccountController.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/GameController.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/HelpshiftSDK.h"
#include "Classes/View/Account/PUXAccountLayer.h"
#include "Classes/View/Activity/Invite/InvitePanels.h"
#include "Classes/View/Activity/Invite/RecallRewardLayer.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Dialog/SettingPolicyConfirmWindow.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Rank/RankCategoryLayer.h"
#include "Classes/View/Rank/YearRankCategoryLayer.h"
#include "Classes/View/Setting/SettingAnnalsLayer.h"
#include "Classes/View/Setting/SettingBlacklistLayer.h"
#include "Classes/View/Setting/SettingFeedbackLayer.h"
#include "Classes/View/Setting/SettingOptionLayer.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/VideoLayer.h"
#include "Engine/Animation/Actions.h"

namespace {

/// How far selecting an entry got.
enum class MoreOutcome { Stopped, Done, NeedsTitle };

// Showing an alert counts as a handled selection, so the hook below reports success and leaves the
// menu title unchanged.
MoreOutcome moreAlert(const char* title, const char* text) {
    WindowController::getInstance()->showAlertWindow(title, text);
    return MoreOutcome::Done;
}

/// Whether the activity behind a recall entry is running.
bool isMoreRecallOpen(int32_t key) {
    const ActivityDataManager& activities = *ActivityDataManager::getInstance();
    // Zero stands for missing activity data. It lies before the current time, so an activity
    // without data counts as closed.
    int64_t endTime = 0;
    if (key == MoreConfig::kRecallFriends) {
        if (const auto recall = activities.getRecallBackData()) endTime = recall->getCloseTime();
    } else if (const auto reward = activities.getRecallRewardData()) {
        // Every key other than kRecallFriends is measured by the reward's end time, so callers
        // should pass only the two recall keys.
        endTime = reward->getEndTime();
    }
    // The last second still counts as open: with an end time of 1000, the entry works at 1000 and
    // is closed at 1001.
    return endTime >= server_timestamp();
}

/// The entries that act on the main scene.
MoreOutcome openMoreEntryInScene(int32_t key) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // Stopped makes the hook return false, which tells its caller that nothing was opened.
    if (!scene) return MoreOutcome::Stopped;
    switch (key) {
        case MoreConfig::kYearRanks:
            // An existing layer is set to the player tab before it is shown. The ordinary ranks,
            // the account and the blacklist follow the same pattern of refreshing first and
            // showing afterwards.
            if (YearRankCategoryLayer* ranks = scene->getYearRankCategoryLayer())
                ranks->updateCategory(RankTab::Player);
            scene->showYearRankCategoryLayer();
            return MoreOutcome::NeedsTitle;
        case MoreConfig::kLimitInvite:
            scene->showLimitInviteLayer();
            // The data is requested once the layer has been asked for, so a later reply can update
            // a page that is already up.
            UserManager::getInstance()->doGetLimitInviteData();
            return MoreOutcome::NeedsTitle;
        case MoreConfig::kRecallFriends:
            if (RecallBackLayer* recall = scene->getRecallBackLayer()) recall->showLayer();
            scene->showRecallBackLayer();
            return MoreOutcome::NeedsTitle;
        case MoreConfig::kRecallReward:
            if (RecallRewardLayer* gift = scene->getRecallRewardLayer()) gift->showLayer();
            scene->showRecallRewardLayer();
            return MoreOutcome::NeedsTitle;
        case MoreConfig::kAccount:
            // A guest gets the account choice popup instead of the account page. It returns Done
            // rather than NeedsTitle, so the menu title stays as it was.
            if (AccountController::getInstance()->isGuestAccount()) {
                CommonPopupLayer::showAccountChoose(0);
                return MoreOutcome::Done;
            }
            if (PUXAccountLayer* account = scene->getPUXAccountLayer()) account->updateUI();
            scene->showPUXAccountLayer();
            return MoreOutcome::NeedsTitle;
        case MoreConfig::kAnnals:
            if (SettingAnnalsLayer* annals = scene->getSettingAnnalsLayer()) annals->openAnnalsLayer();
            scene->showAnnalsLayer();
            return MoreOutcome::NeedsTitle;
        case MoreConfig::kProfile:
            // The page is opened for the player's own id.
            scene->showNewLordInfoLayer(GameUser::getInstance()->getId());
            return MoreOutcome::Done;
        case MoreConfig::kMarches: scene->showMarchQueueLayer(); return MoreOutcome::Done;
        case MoreConfig::kLanguage: scene->screen(ScreenId::SettingLanguageLayer); return MoreOutcome::NeedsTitle;
        case MoreConfig::kRanks:
            if (RankCategoryLayer* ranks = scene->getRankCategoryLayer()) ranks->updateCategory(RankTab::Player);
            scene->showRankCategoryLayer();
            return MoreOutcome::NeedsTitle;
        case MoreConfig::kNews: scene->showBlogListLayer(); return MoreOutcome::NeedsTitle;
        case MoreConfig::kNotifications: scene->showSettingPushLayer(); return MoreOutcome::NeedsTitle;
        case MoreConfig::kSearch: scene->showSettingSearchLayer(); return MoreOutcome::NeedsTitle;
        case MoreConfig::kBlacklist:
            if (SettingBlacklistLayer* blacklist = scene->getSettingBlacklistLayer()) blacklist->updateBlackList();
            scene->showSettingBlacklistLayer();
            return MoreOutcome::NeedsTitle;
        case MoreConfig::kGiftCode: scene->showCDKeyLayer(); return MoreOutcome::NeedsTitle;
        case MoreConfig::kEditCity:
            // The order matters: open layers are closed and the city is asked for before edit mode
            // is announced, so that listeners do not start editing behind a window or on the world
            // map.
            scene->closeUILayers();
            scene->switchToCityMode();
            notify(note::kUiEnterBuildingEditMode);
            return MoreOutcome::Done;
        case MoreConfig::kVideo:
            // Without a video layer nothing plays, yet the selection still counts as handled.
            if (VideoLayer* video = scene->getVideoLayer()) video->playVideoNow();
            return MoreOutcome::Done;
        case MoreConfig::kChangeServer: scene->showSettingChangeServerLayer(); return MoreOutcome::NeedsTitle;
        case MoreConfig::kMiniGame: scene->showMiniGameScene(1, -1); return MoreOutcome::Done;
        default:
            // The academy, barracks, forge, wall and gold store have no case above and arrive
            // here. The key is translated into a building type, and the player's highest-level
            // building of that type is opened.
            if (const Building::Ptr building = Building::getHighestLevelBuilding(MoreConfig::buildingOf(key))) {
                scene->showNewBuildingLayer(building, false);
            }
            // A player who has no such building sees no layer, and the selection still ends as
            // Done.
            return MoreOutcome::Done;
    }
}

// Entries with a condition, or with a screen that does not come from the main scene, are settled
// here; the rest are passed to openMoreEntryInScene. A new scene entry therefore needs its key in
// both switches, unless the building default there suits it.
MoreOutcome selectedMoreEntry(const MoreConfig& entry) {
    const int32_t key = entry.getKey();
    switch (key) {
        case MoreConfig::kRecallFriends:
        case MoreConfig::kRecallReward:
            // The activity is checked at the moment of the tap, so an entry still listed after its
            // end leads to an alert instead of an empty page.
            return isMoreRecallOpen(key) ? openMoreEntryInScene(key) : moreAlert("W10000", "W60042");
        // The three buildings share the alert title and differ in the text, which is why each has
        // a line of its own.
        case MoreConfig::kAcademy: return entry.isActive() ? openMoreEntryInScene(key) : moreAlert("W10011", "W20036");
        case MoreConfig::kBarracks: return entry.isActive() ? openMoreEntryInScene(key) : moreAlert("W10011", "W20038");
        case MoreConfig::kForge: return entry.isActive() ? openMoreEntryInScene(key) : moreAlert("W10011", "W20037");
        case MoreConfig::kHelp: HelpshiftSDK::getInstance()->showFAQs({"htp"}); return MoreOutcome::Done;
        case MoreConfig::kFeedback:
            // The layer is filled before it is opened. If it cannot be created, Stopped keeps the
            // menu title from changing to a page that never appeared.
            if (SettingFeedbackLayer* feedback = SettingFeedbackLayer::create()) {
                feedback->updateLayer();
                UIManager::getInstance()->openLayer(feedback);
                return MoreOutcome::NeedsTitle;
            }
            return MoreOutcome::Stopped;
        case MoreConfig::kHero:
            HeroController::getInstance()->openHeroInfoLayer(GameUser::getInstance()->getId());
            return MoreOutcome::Done;
        case MoreConfig::kCasino:
        case MoreConfig::kGoldMine:
            // These two go through the building controller, so they do not depend on the scene
            // check of openMoreEntryInScene.
            BuildingController::getInstance()->showBuildingLayer(MoreConfig::buildingOf(key));
            return MoreOutcome::Done;
        case MoreConfig::kOptions:
            if (SettingOptionLayer* options = SettingOptionLayer::create())
                UIManager::getInstance()->openLayer(options);
            return MoreOutcome::NeedsTitle;
        case MoreConfig::kTerms:
        case MoreConfig::kPrivacy:
            // Both documents share one window, and the key selects which of them it shows.
            SettingPolicyConfirmWindow::showWindow(key == MoreConfig::kTerms
                                                       ? SettingPolicyConfirmWindow::kTermsOfUse
                                                       : SettingPolicyConfirmWindow::kPrivacyPolicy);
            return MoreOutcome::NeedsTitle;
        case MoreConfig::kRestart:
            // The restart sits in the confirm action. Done is returned as soon as the window is
            // requested, before the player has answered, so it does not mean that a restart took
            // place.
            WindowController::getInstance()->showConfirmWindow(
                "Confirm", "Restart Game?", engine::call([] { GameController::getInstance()->doRestartGame(); }));
            return MoreOutcome::Done;
        case MoreConfig::kYearRanks:
        case MoreConfig::kLimitInvite:
        case MoreConfig::kAccount:
        case MoreConfig::kAnnals:
        case MoreConfig::kProfile:
        case MoreConfig::kWall:
        case MoreConfig::kGoldStore:
        case MoreConfig::kMarches:
        case MoreConfig::kLanguage:
        case MoreConfig::kRanks:
        case MoreConfig::kNews:
        case MoreConfig::kNotifications:
        case MoreConfig::kSearch:
        case MoreConfig::kBlacklist:
        case MoreConfig::kGiftCode:
        case MoreConfig::kEditCity:
        case MoreConfig::kVideo:
        case MoreConfig::kChangeServer:
        // These keys need no check beforehand. They are listed one by one because a key missing
        // from this list never reaches the scene switch, even if it has a case there.
        case MoreConfig::kMiniGame: return openMoreEntryInScene(key);
        // An unknown key does nothing and still counts as handled.
        default: return MoreOutcome::Done;
    }
}

// Initialising this constant is what hands the hook over, so no other code has to call into this
// flow. Its value is never read, hence the attribute.
[[maybe_unused]] const bool kMoreEntryFlowProvided = provideHooks([] {
    MoreEntrySelected::provide([](const MoreConfig& entry) {
        const MoreOutcome outcome = selectedMoreEntry(entry);
        // The title is set after the screen has been requested and only for NeedsTitle. For
        // example, the blacklist puts its entry's name in the menu, while the profile returns Done
        // and leaves the title alone; both give the caller true.
        if (outcome == MoreOutcome::NeedsTitle) setUIMenu(entry.getName());
        return outcome != MoreOutcome::Stopped;
    });
});

}  // namespace
