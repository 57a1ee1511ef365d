/*
 * Registers the store's pages when the program starts, each a name paired with an opening that
 * runs in the city. Pages for a purchase or an upsell start the store's controller and then hand
 * it a made-up server frame through receive, so the window opens by the route that a real reply
 * takes. Pages that show offers first request them and wait until they have arrived.
 */
#include "Classes/Controller/RechargeController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Recharge/RechargeBannerWidget.h"
#include "Classes/View/Recharge/RechargeWindows.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The store.
namespace test::pages {
namespace {

/// What a purchase of the sandbox's second gift bag reports: its gems, resources and goods, and the alliance gifts.
ValueMap creditedPurchase(bool allianceItems) {
    // The flag changes only has_item_type_14; the alliance_gift list is filled either way. The
    // goods sit in item_array as id and count, here two of 1010105 and one of 1020104, while rss
    // maps a resource id to its amount.
    return {{"order_id", "gallery-order"},
            {"product_id", "voz.gems.medium"},
            {"diamond", 550},
            {"reward_id", 2},
            {"reward_content", ValueMap{{"rss", ValueMap{{"600001", 80000}, {"600003", 50000}}},
                                        {"item_array", ValueVector{ValueMap{{"id", 1010105}, {"nums", 2}},
                                                                   ValueMap{{"id", 1020104}, {"nums", 1}}}}}},
            {"alliance_gift", ValueVector{ValueMap{{"gift_id", 350002}, {"gift_nums", 2}}}},
            {"has_item_type_14", allianceItems}};
}

/// The windows that a purchase brings, which the controller of the store opens once the loading scene has started it.
Opening fromTheStore(std::function<void()> frame) {
    return inCity([frame = std::move(frame)](MainScene&) {
        // The returned instance is dropped: the call matters because the controller has to exist
        // before the frame arrives.
        RechargeController::getInstance();
        frame();
    });
}

/// Asks for the store's offers, as the store does on opening, and shows the screen once they have come.
Opening withOffers(std::function<void(MainScene&)> show) {
    return inCity([show = std::move(show)](MainScene& scene) {
        UserManager::getInstance()->doGetExchangeList();
        // The opening returns before the offers come, so the callback holds its own copy of show.
        whenReady(
            scene,
            [] {
                // Both must hold: a known list alone does not mean that the banner can be shown.
                return RechargeDataManager::getInstance()->isGiftBagListKnown() &&
                       RechargeBannerWidget::canShowBanner();
            },
            [&scene, show] { show(scene); });
    });
}

// Nothing needs to read the constant; its initialiser makes the addPages call.
[[maybe_unused]] const bool kRechargePages = addPages({
    {"RechargeLayer", Game, inCity([](MainScene& scene) { scene.showRechargeLayer(); })},
    {"PurchaseExPageLayer", Game, inCity([](MainScene& scene) { scene.showPurchaseExLayer(); })},
    {"FirstPurchaseWindowWidget", Game, inCity([](MainScene&) {
         WindowController::getInstance()->showWindowInMiddle(FirstPurchaseWindowWidget::create());
     })},
    {"RechargeSuccessWindowWidget", Game, fromTheStore([] { receive("eps", creditedPurchase(false)); })},
    {"RechargeRewardWindowWidget", Game, fromTheStore([] {
         receive("ppsr", {{"reward_id", 2},
                          {"level", 2},
                          {"reward_content", ValueMap{{"rss", ValueMap{{"600001", 20000}}}}},
                          {"alliance_gift", ValueVector{ValueMap{{"gift_id", 350001}, {"gift_nums", 1}}}}});
     })},
    {"UpsellWindowWidget", Game, withOffers([](MainScene&) {
         // withOffers does not start the controller as fromTheStore does, so it is started here,
         // ahead of the frame.
         RechargeController::getInstance();
         receive("pus", {{"up_id", 6},
                         {"up_discount", 30},
                         {"up_json", "upsell_ani"},
                         {"up_des", "205810"},
                         {"up_name", "N33006"}});
     })},
    {"GoldStreakWindowWidget", Game, withOffers([](MainScene&) { CommonPopupLayer::showGoldStreak(true); })},
    {"RechargeBannerWidget", Game, withOffers([](MainScene& scene) { scene.showItemLayer(1); })},
    {"RechargeRichBagWindow", Game, withOffers([](MainScene& scene) {
         scene.showMailLayerFromBottom();
         RechargeBannerWidget::openBag(6);
     })},
});

}  // namespace
}  // namespace test::pages
