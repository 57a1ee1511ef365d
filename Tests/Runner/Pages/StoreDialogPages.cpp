/*
 * Registers pages for the store's dialogs, timed prizes and notices when the program starts. Many
 * openings call a dialog's own static show method with fixed sample values. The VIP box page only
 * delivers a server frame through receive, and the maintenance page delivers its notice first and
 * then opens the window.
 */
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/View/Dialog/Prize/PrizeDialogs.h"
#include "Classes/View/Dialog/Prize/RewardInfoDialogs.h"
#include "Classes/View/Dialog/Store/DailySaleDialog.h"
#include "Classes/View/Dialog/Store/DingyueConfirmWindow.h"
#include "Classes/View/Dialog/Store/DingyueDialog.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The store's dialogs, the timed prizes and the small notices of one reward or one item.
namespace test::pages {
namespace {

/// A gem and a speed-up that the pages show.
constexpr int32_t kStoreDialogPagesMasonsAmber = 310012;
constexpr int32_t kConstructionSpeedUp = 1010305;
// 60 minutes of 60 seconds of 1000 milliseconds, the unit in which the server's timestamps are
// added to here.
constexpr int64_t kStoreDialogPagesHourMs = 3600000;

/// The server's announcement of a maintenance an hour away that lasts two.
void announceMaintenance() {
    // Counted from the server's clock at opening, so the maintenance is still ahead whenever the
    // page is shown. At 10:00 the notice gives 11:00 as the start and 13:00 as the end.
    const int64_t start = server_timestamp() + kStoreDialogPagesHourMs;
    // The two times travel as text, the start before the end.
    receive("pn", {{"notice_id", 1},
                   {"notice_status", 1},
                   {"notice_params", ValueVector{Value(timestamp_to_string(start)),
                                                 Value(timestamp_to_string(start + 2 * kStoreDialogPagesHourMs))}}});
}

[[maybe_unused]] const bool kStoreDialogPages = addPages({
    {"DailySaleDialog", Game, inCity([](MainScene&) { DailySaleDialog::showWaiting(); })},
    {"DingyueDialog", Game, inCity([](MainScene&) { DingyueDialog::showWaiting(0); })},
    {"DingyueConfirmWindow", Game, inCity([](MainScene&) { DingyueConfirmWindow::showWaiting(12, "gold12", 12.99); })},
    {"OnlinePrizeRewardDialog", Game, inCity([](MainScene&) {
         // The end time is read when the page opens, not at registration, when no game is running
         // yet.
         OnlinePrizeRewardDialog::showWaiting(UserDataManager::getInstance()->getOnlinePrizeData()->getEndTime());
     })},
    namedInCity("OnlinePrizeRewardDialogReady",
                [](MainScene& scene) -> engine::Node* {
                    // The page's name differs from that of its screen, so the opening finds the
                    // dialog by its ScreenId and returns it.
                    OnlinePrizeRewardDialog::showReward();
                    return scene.find(ScreenId::OnlinePrizeRewardDialog);
                }),
    {"SecretPrizeRewardDialog", Game, inCity([](MainScene&) {
         SecretPrizeRewardDialog::showWaiting(UserDataManager::getInstance()->getSecretPrizeData()->getEndTime());
     })},
    {"OnlinePrizeRegisterDialog", Game, inCity([](MainScene&) { OnlinePrizeRegisterDialog::showReward(); })},
    {"VipBoxRewardDialog", Game, inCity([](MainScene&) {
         // Item ids are string keys here, with the count as the value: three of 1010305, the item
         // that kConstructionSpeedUp names. The quest list is sent empty.
         receive("edqr", {{"daily_quest_list", ValueMap{}},
                          {"reward", ValueMap{{"vip_box", ValueMap{{"item", ValueMap{{"1010305", 3}}}}}}}});
     })},
    {"BuyGemConfirmDialog", Game,
     inCity([](MainScene&) { BuyGemConfirmDialog::showWindow(kStoreDialogPagesMasonsAmber); })},
    {"MaintainceInfoDialog", Game, inCity([](MainScene&) {
         // The notice goes first, so that its times have been delivered before the window opens.
         announceMaintenance();
         MaintainceInfoDialog::showWindow();
     })},
    {"SendItemsDialog", Game, inCity([](MainScene&) {
         SendItemsDialog::showInfos(kConstructionSpeedUp, "bert", "Bert", SendItemsDialog::kGift);
     })},
});

}  // namespace
}  // namespace test::pages
