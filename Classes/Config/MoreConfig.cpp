#include "Classes/Config/MoreConfig.h"

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/AppInfo.h"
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
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/HelpshiftSDK.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Activity/Invite/InvitePanels.h"
#include "Classes/View/Activity/Invite/RecallRewardLayer.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/VideoLayer.h"
#include "Engine/Animation/Actions.h"

template class Table<MoreConfig>;

namespace {

constexpr int32_t kChannelWithoutGiftCodes = 1;

/// The building type that an entry leads to, or 0.
int32_t buildingOf(int32_t key) {
    switch (key) {
        case MoreConfig::kAcademy: return BuildingType::kAcademy;
        case MoreConfig::kBarracks: return BuildingType::kBarracks;
        case MoreConfig::kForge: return BuildingType::kIronSmith;
        case MoreConfig::kWall: return BuildingType::kWall;
        case MoreConfig::kGoldMine: return BuildingType::kGoldMine;
        case MoreConfig::kCasino: return BuildingType::kCasino;
        case MoreConfig::kGoldStore: return BuildingType::kGoldStore;
        default: return 0;
    }
}

/// How far selecting an entry got.
enum class Outcome { Stopped, Done, NeedsTitle };

Outcome alert(const char* title, const char* text) {
    WindowController::getInstance()->showAlertWindow(title, text);
    return Outcome::Done;
}

/// Whether the activity behind a recall entry is running.
bool isRecallOpen(int32_t key) {
    const ActivityDataManager& activities = *ActivityDataManager::getInstance();
    int64_t endTime = 0;
    if (key == MoreConfig::kRecallFriends) {
        if (const auto recall = activities.getRecallBackData()) endTime = recall->getCloseTime();
    } else if (const auto reward = activities.getRecallRewardData()) {
        endTime = reward->getEndTime();
    }
    return endTime >= server_timestamp();
}

/// The entries that act on the main scene.
Outcome openInMainScene(int32_t key) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return Outcome::Stopped;
    switch (key) {
        case MoreConfig::kYearRanks:
            // TODO(YearRankCategoryLayer): updateCategory(RankTab::Player)
            scene->showYearRankCategoryLayer();
            return Outcome::NeedsTitle;
        case MoreConfig::kLimitInvite:
            scene->showLimitInviteLayer();
            UserManager::getInstance()->doGetLimitInviteData();
            return Outcome::NeedsTitle;
        case MoreConfig::kRecallFriends:
            if (RecallBackLayer* recall = scene->getRecallBackLayer()) recall->showLayer();
            scene->showRecallBackLayer();
            return Outcome::NeedsTitle;
        case MoreConfig::kRecallReward:
            if (RecallRewardLayer* gift = scene->getRecallRewardLayer()) gift->showLayer();
            scene->showRecallRewardLayer();
            return Outcome::NeedsTitle;
        case MoreConfig::kAccount:
            if (AccountController::getInstance()->isGuestAccount()) {
                CommonPopupLayer::showAccountChoose(0);
                return Outcome::Done;
            }
            // TODO(PUXAccountLayer): else updateUI(), then the show below
            scene->showPUXAccountLayer();
            return Outcome::NeedsTitle;
        case MoreConfig::kAnnals:
            // TODO(SettingAnnalsLayer): openAnnalsLayer()
            scene->showAnnalsLayer();
            return Outcome::NeedsTitle;
        case MoreConfig::kProfile:
            // TODO(NewLordInfoLayer): updateLordInfo(the player's id)
            scene->showNewLordInfoLayer();
            return Outcome::Done;
        case MoreConfig::kMarches: scene->showMarchQueueLayer(); return Outcome::Done;
        case MoreConfig::kLanguage: scene->screen(ScreenId::SettingLanguageLayer); return Outcome::NeedsTitle;
        case MoreConfig::kRanks:
            // TODO(RankCategoryLayer): updateCategory(RankTab::Player)
            scene->showRankCategoryLayer();
            return Outcome::NeedsTitle;
        case MoreConfig::kNews: scene->showBlogListLayer(); return Outcome::NeedsTitle;
        case MoreConfig::kNotifications: scene->showSettingPushLayer(); return Outcome::NeedsTitle;
        case MoreConfig::kSearch: scene->showSettingSearchLayer(); return Outcome::NeedsTitle;
        case MoreConfig::kBlacklist:
            // TODO(SettingBlacklistLayer): updateBlackList()
            scene->showSettingBlacklistLayer();
            return Outcome::NeedsTitle;
        case MoreConfig::kGiftCode: scene->showCDKeyLayer(); return Outcome::NeedsTitle;
        case MoreConfig::kEditCity:
            scene->closeUILayers();
            scene->switchToCityMode();
            notify(note::kUiEnterBuildingEditMode);
            return Outcome::Done;
        case MoreConfig::kVideo:
            if (VideoLayer* video = scene->getVideoLayer()) video->playVideoNow();
            return Outcome::Done;
        case MoreConfig::kChangeServer: scene->showSettingChangeServerLayer(); return Outcome::NeedsTitle;
        case MoreConfig::kMiniGame: scene->showMiniGameScene(1, -1); return Outcome::Done;
        default:
            if (const Building::Ptr building = Building::getHighestLevelBuilding(buildingOf(key))) {
                scene->showNewBuildingLayer(building, false);
            }
            return Outcome::Done;
    }
}

Outcome select(const MoreConfig& entry) {
    const int32_t key = entry.getKey();
    switch (key) {
        case MoreConfig::kRecallFriends:
        case MoreConfig::kRecallReward: return isRecallOpen(key) ? openInMainScene(key) : alert("W10000", "W60042");
        case MoreConfig::kAcademy: return entry.isActive() ? openInMainScene(key) : alert("W10011", "W20036");
        case MoreConfig::kBarracks: return entry.isActive() ? openInMainScene(key) : alert("W10011", "W20038");
        case MoreConfig::kForge: return entry.isActive() ? openInMainScene(key) : alert("W10011", "W20037");
        case MoreConfig::kHelp: HelpshiftSDK::getInstance()->showFAQs({"htp"}); return Outcome::Done;
        case MoreConfig::kFeedback:
            // TODO(SettingFeedbackLayer): create() (null: return Outcome::Stopped), updateLayer(), UIManager::openLayer
            return Outcome::NeedsTitle;
        case MoreConfig::kHero:
            HeroController::getInstance()->openHeroInfoLayer(GameUser::getInstance()->getId());
            return Outcome::Done;
        case MoreConfig::kCasino:
        case MoreConfig::kGoldMine:
            BuildingController::getInstance()->showBuildingLayer(buildingOf(key));
            return Outcome::Done;
        case MoreConfig::kOptions:
            // TODO(SettingOptionLayer): UIManager::getInstance()->openLayer(SettingOptionLayer::create());
            return Outcome::NeedsTitle;
        case MoreConfig::kTerms:
        case MoreConfig::kPrivacy:
            // TODO(SettingPolicyConfirmWindow): showWindow(key == MoreConfig::kTerms ? 1 : 2);
            return Outcome::NeedsTitle;
        case MoreConfig::kRestart:
            WindowController::getInstance()->showConfirmWindow(
                "Confirm", "Restart Game?", engine::call([] { GameController::getInstance()->doRestartGame(); }));
            return Outcome::Done;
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
        case MoreConfig::kMiniGame: return openInMainScene(key);
        default: return Outcome::Done;
    }
}

}  // namespace

MoreConfig::List MoreConfig::getMoreConfigs() {
    List entries = table().released(Released::More);
    std::erase_if(entries, [](const Ptr& entry) { return !entry->isShow(); });
    return sortedBy(std::move(entries), &MoreConfig::getOrder);
}

bool MoreConfig::isShow() const {
    switch (Key_) {
        case kGiftCode: return !FunctionDesc::isOpen("android_cdkey") || getAppChannel() != kChannelWithoutGiftCodes;
        case kTerms:
        case kPrivacy: return GameUser::getInstance()->isProvisionOpen();
        case kChangeServer:
        case kRestart: return GlobalData::getInstance()->isTestMode();
        default: return true;
    }
}

bool MoreConfig::isActive() const {
    const int32_t building = buildingOf(Key_);
    if (building == 0 || Key_ == kWall || Key_ == kCasino) return true;
    if (Key_ == kGoldStore && BuildingController::isBuidingLocked(building)) return false;
    return Building::hasBuilding(building);
}

void MoreConfig::doWhenClick() const {
    const Outcome outcome = select(*this);
    if (outcome == Outcome::Stopped) return;
    if (outcome == Outcome::NeedsTitle) setUIMenu(Name_);
    VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"}, {"1", "MoreLayer"}, {"2", "key_click"}, {"3", Key_}});
}
