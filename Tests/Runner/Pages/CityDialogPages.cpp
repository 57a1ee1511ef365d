#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Equipment/EquipmentData.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Dialog/City/ChristmasTreeRewardDialog.h"
#include "Classes/View/Dialog/City/CityMiniEventWindows.h"
#include "Classes/View/Dialog/City/FacebookFeedDialog.h"
#include "Classes/View/Dialog/City/TameBullDialogs.h"
#include "Classes/View/Dialog/Hero/EventMemberInfoDialogs.h"
#include "Classes/View/Dialog/Hero/ForgeOKDialog.h"
#include "Classes/View/Dialog/Hero/GemInfoDialog.h"
#include "Classes/View/Dialog/Hero/UnlockHeroDialogs.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The city's small dialogs: the bull's training, its guide and its history; the forged equipment, the unlocks of
// heroes and a gem's information.
namespace test::pages {
namespace {

/// The bull in training, two points short of working, as the server's bull reply carries it.
void bullInTraining() {
    receive("egoi", {{"user_ox", ValueMap{{"status", 1},
                                          {"train_points", 1},
                                          {"train_countdown", 0},
                                          {"pro_resource", 0},
                                          {"pro_update_time", 0},
                                          {"pro_end_time", 0},
                                          {"pos", ""},
                                          {"guide", 0}}}});
}

int32_t bullFodder() {
    const auto row = ConfigManager::getInstance()->getDataConfig("new_monster");
    return row ? static_cast<int32_t>(row->getValue("k6")) : 0;
}

/// The first piece of equipment that the developed city's lord owns.
int32_t ownedEquipment() {
    const auto& owned = EquipmentDataManager::getInstance()->getEquipmentDatas();
    return owned.empty() ? 0 : owned.begin()->second->getId();
}

/// The hero whose unlock costs a charter, the charter, and the first gem of the handbook.
constexpr int32_t kCharteredHero = 75901;
constexpr int32_t kHeroCharter = 1020807;
constexpr int32_t kMasonsAmber = 310010;
/// The first errand of the city, and an hour.
constexpr int32_t kMerchantsWagon = 1;
constexpr int64_t kHourMs = 3600000;

[[maybe_unused]] const bool kCityDialogPages = addPages({
    {"TameBullTrainingItemWindow", Game, inCity([](MainScene&) {
         bullInTraining();
         TameBullTrainingItemWindow::showUseItemTrainingWindow(TameBullTrainingItemWindow::kItem, bullFodder());
     })},
    {"TameBullTrainingGuideWindow", Game, inCity([](MainScene&) {
         TameBullTrainingGuideWindow::showTameBullTrainingGuideWindow(TameBullTrainingItemWindow::kItem,
                                                                      TameBullTrainingGuideWindow::kBuildAcademy);
     })},
    {"TameBullHistoryDescLayer", Game, inCity([](MainScene&) { TameBullHistoryDescLayer::showHistoryDescWindow(); })},
    {"ForgeOKDialog", Game, inCity([](MainScene&) { ForgeOKDialog::showWindow(ownedEquipment()); })},
    {"UnlockHeroDialog", Game,
     inCity([](MainScene&) { UnlockHeroDialog::showWindow(kHeroCharter, 1, kCharteredHero); })},
    {"UnlockHeroLevelDialog", Game, inCity([](MainScene&) { UnlockHeroLevelDialog::showWindow(kHeroCharter, 0, 9); })},
    {"CityMiniEventComfirmWindow", Game,
     inCity([](MainScene&) { CityMiniEventComfirmWindow::showWindow(kMerchantsWagon); })},
    {"CityMiniEventInfoWindow", Game, inCity([](MainScene&) { CityMiniEventInfoWindow::showWindow(kMerchantsWagon); })},
    // The season of a new city ends a minute after its founding: first its countdown, then its gifts.
    {"ChristmasTreeRewardDialog", Game,
     inCity([](MainScene&) { ChristmasTreeRewardDialog::showWaiting(server_timestamp() + kHourMs); })},
    namedInCity("ChristmasTreeRewardDialogGifts",
                [](MainScene& scene) -> engine::Node* {
                    ChristmasTreeRewardDialog::showReward();
                    return scene.find(ScreenId::ChristmasTreeRewardDialog);
                }),
    // The city opens the offer that the sandbox answers with.
    {"FacebookFeedDialog", Game, inCity([](MainScene&) { UserManager::getInstance()->doGetShareFeedReward(0); })},
    {"NewEventAllianceMemberInfoDialog", Game, inCity([](MainScene&) {
         EventMemberScore row;
         row.readFields({{"id", "rival"}, {"nickname", "Rival"}, {"score", 1200}, {"world_server_id", 1}});
         NewEventAllianceMemberInfoDialog::show(row);
     })},
    {"NewEventCampMemberInfoDialog", Game, inCity([](MainScene&) {
         EventCampMemberScore row;
         row.readFields({{"uid", "rival"}, {"nickname", "Rival"}, {"score", 900}, {"server_id", 1}});
         NewEventCampMemberInfoDialog::show(row);
     })},
    {"GemInfoDialog", Game, inCity([](MainScene&) { GemInfoDialog::showWindow(kMasonsAmber); })},
});

}  // namespace
}  // namespace test::pages
