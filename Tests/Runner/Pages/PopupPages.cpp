#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Loading/LoadingLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Recharge/SpecialBags.h"
#include "Classes/View/Setting/MaintainceBlogLayer.h"
#include "Classes/View/Setting/SettingBlogLayer.h"
#include "Classes/View/Toolkit/Switches.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Window/LordManageWindowWidget.h"
#include "Classes/View/Window/TutorialWindowWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Clock.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/WebView.h"
#include "Sandbox/Server.h"
#include "Tests/Runner/CommonPopupSample.h"
#include "Tests/Runner/LoadingSample.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/PopupSample.h"
#include "Tests/Runner/SceneSearch.h"

// The loading scene, the popup layer, the common popups, the main scene and the tutorial.
namespace test::pages {
namespace {

/// The first step of a new player's tutorial.
constexpr int32_t kFirstTutorialStep = 100;
/// The step that asks for the first upgrade of the Headquarters, in its window.
constexpr int32_t kHeadquartersUpgradeStep = 103;
/// More gold than the developed city holds, for the window that offers the store.
constexpr int32_t kBeyondTheCitysGold = 2'000'000;
/// The gold that a bounty on a captured hero asks for.
constexpr double kBounty = 250;
/// The store's bag that the bags' windows show: a rich bag of the sandbox's offers, with its gold, goods and price.
constexpr int32_t kStoreBag = 6;
/// The address that the account windows show, and one that lacks its domain.
constexpr char kEmail[] = "lord@example.com";
constexpr char kMistypedEmail[] = "lord@example";

/// The login's refusal of a version that is too old, with the address of the update.
constexpr char kTooOld[] = "1`http://127.0.0.1/update";
constexpr int64_t kMaintenanceSeconds = 2 * 3600 + 15 * 60;

/// The status server fails at every try that the start makes.
void failingStatus(sandbox::Server& server) {
    for (int32_t attempt = 0; attempt < LoadingController::kRequestAttempts; ++attempt)
        server.answerNextWebRequest("/status", 503, "");
}

void maintenance(sandbox::Server& server) {
    server.setMaintenance(engine::Clock::nowMs() / 1000 + kMaintenanceSeconds);
}

/// Runs `step` on each frame of the node's until it answers true.
void eachFrameUntil(engine::Node& node, std::function<bool()> step) {
    node.schedule("page step", 0, [&node, step = std::move(step)](float) {
        if (step()) node.unschedule("page step");
    });
}

/// The loading screen of an app that meets the kingdom closed for maintenance: the panel's news button tapped as a
/// player taps it, and then, with `withPage`, the first card of the news that it lists. The page takes its name once
/// the news, or the card's page, stands with what the web server sent.
Screen maintenanceNews(const std::string& name, bool withPage) {
    return {name, Start, Opening(maintenance, [name, withPage] {
                auto [scene, loading] = LoadingLayer::sceneAndLayer();
                auto* watcher = engine::Node::create();
                loading->addChild(watcher);
                engine::NotificationCenter::getInstance()->addObserver(
                    watcher, note::kLoadingServerUnderMaintaince, [watcher, name, withPage](engine::Payload) {
                        eachFrameUntil(*watcher, [name, withPage] {
                            if (findVisible(name)) return true;
                            auto* web = dynamic_cast<MaintainceBlogWebLayer*>(findVisible("MaintainceBlogWebLayer"));
                            if (web && web->getWebView() && web->getWebView()->isVisible()) {
                                web->setName(name);
                                return true;
                            }
                            auto* news = dynamic_cast<MaintainceBlogLayer*>(findVisible("MaintainceBlogLayer"));
                            if (!news) {
                                if (engine::Node* button = findVisible("Button_right")) tapOn(*button);
                                return false;
                            }
                            const std::vector<SettingBlogTableCell*> cards =
                                news->getTableViewLayer() ? news->getTableViewLayer()->getShownCards()
                                                          : std::vector<SettingBlogTableCell*>();
                            if (cards.empty()) return false;
                            if (!withPage) {
                                news->setName(name);
                                return true;
                            }
                            if (!web) tapOn(*cards.front());
                            return false;
                        });
                    });
                engine::Director::getInstance()->replaceScene(scene);
            })};
}

std::function<void()> loading(const std::string& page, float percent) {
    return [page, percent] { engine::Director::getInstance()->replaceScene(createLoadingSample(page, percent)); };
}

std::function<void()> commonPopups(const std::string& page) {
    return [page] { engine::Director::getInstance()->replaceScene(createCommonPopupSample(page)); };
}

WindowController& windows() { return *WindowController::getInstance(); }
UIManager& ui() { return *UIManager::getInstance(); }

/// The window on top of the popup layer's stack.
engine::Node* topWindow(MainScene& scene) {
    const auto& stack = scene.getPopupLayer()->getWindows();
    return stack.empty() ? nullptr : stack.back();
}

engine::CallAction* nothing() {
    return engine::call([] {});
}

engine::Node* commonWindow(CommonPopupLayer::Slot slot) {
    CommonPopupLayer* layer = CommonPopupLayer::getPopupLayer();
    return layer ? layer->getWindow(slot) : nullptr;
}

/// A common popup opened in the city by its static show, in an app whose settings file holds `settings`; the window in
/// `slot` takes the page's name.
Screen common(const std::string& name, CommonPopupLayer::Slot slot, std::function<void()> show,
              std::map<std::string, std::string> settings = {}) {
    Screen page = namedInCity(name, [slot, show = std::move(show)](MainScene&) {
        show();
        return commonWindow(slot);
    });
    page.settings = std::move(settings);
    return page;
}

/// A common popup of one of the store's bags, the one that its banner shows first, opened in the city once the store's
/// offers have come, as the store asks for them; the window in `slot` takes the page's name.
Screen commonBag(const std::string& name, CommonPopupLayer::Slot slot, std::function<void(int32_t bag)> show) {
    return {name, Game, inCity([name, slot, show = std::move(show)](MainScene& scene) {
                UserManager::getInstance()->doGetExchangeList();
                whenReady(
                    scene, [] { return RechargeDataManager::getInstance()->isGiftBagListKnown(); },
                    [name, slot, show] {
                        show(kStoreBag);
                        if (engine::Node* window = commonWindow(slot)) window->setName(name);
                    });
            })};
}

/// The purchase window of a bag that a window sells by name, opened as that window opens it once the bag is known:
/// asked for by the names that the window's opener asks for, as the game asks.
Screen specialBagWindow(const std::string& name, std::vector<std::string> asked, const std::string& bag,
                        std::function<void()> offer) {
    return {name, Game, inCity([name, asked = std::move(asked), bag, offer = std::move(offer)](MainScene& scene) {
                UserManager::getInstance()->doGetSpecialGiftbag(asked);
                whenReady(
                    scene, [bag] { return RechargeDataManager::getInstance()->specialBagIds.contains(bag); },
                    [name, offer] {
                        offer();
                        if (engine::Node* window = commonWindow(CommonPopupLayer::kRechargeRichBagSlot))
                            window->setName(name);
                    });
            })};
}

[[maybe_unused]] const bool kPopupPages = addPages({
    {"PopupSample", Content, scene(createPopupSample)},
    {"LoadingScene25", Content, loading("LoadingScene25", 25)},
    {"LoadingScene60", Content, loading("LoadingScene60", 60)},
    {"LoadingScene100", Content, loading("LoadingScene100", 100)},
    atStart("LoadingNetworkError", failingStatus, note::kLoadingNetworkError),
    atStart("LoadingMaintenance", maintenance, note::kLoadingServerUnderMaintaince),
    // The news that the maintenance panel offers, and the page of its first card.
    maintenanceNews("MaintenanceNews", false),
    maintenanceNews("MaintenanceNewsPage", true),
    atStart(
        "LoadingVersion", [](sandbox::Server& server) { server.refuseNextLogin(kTooOld); },
        note::kLoadingLoginVersionError),
    namedInCity("PopupAlert",
                [](MainScene& scene) {
                    windows().showAlertWindow("W10000", "sampler_alert_text");
                    return topWindow(scene);
                }),
    namedInCity("PopupLongAlert",
                [](MainScene& scene) {
                    windows().showAlertWindow("W10000", "sampler_long_alert_text", nullptr,
                                              {.yellowButton = true, .scrollText = true});
                    return topWindow(scene);
                }),
    namedInCity("PopupConfirm",
                [](MainScene& scene) {
                    windows().showConfirmWindow("A10005", "sampler_confirm_text", nothing(),
                                                {.onCancel = nothing(), .greenCancel = true});
                    return topWindow(scene);
                }),
    namedInCity("PopupConfirmLeft",
                [](MainScene& scene) {
                    windows().showConfirmLeftWindow("A10005", "sampler_confirm_text", nothing());
                    return topWindow(scene);
                }),
    namedInCity("PopupEventWindow",
                [](MainScene& scene) {
                    windows().showConfirmWindow(
                        "A10005", "sampler_event_text",
                        ConfirmEvents{.onOk = "sampler_event_confirmed", .onCancel = "sampler_event_cancelled"});
                    return topWindow(scene);
                }),
    namedInCity("PopupStack",
                [](MainScene& scene) {
                    windows().showAlertWindow("W10000", "sampler_alert_text");
                    windows().showAlertWindow("W10000", "sampler_stack_text", nullptr, {.yellowButton = true});
                    return topWindow(scene);
                }),
    namedInCity("PopupCost",
                [](MainScene& scene) {
                    ui().showConfirm(tr("sampler_cost_text"), 12000, nothing(), nullptr);
                    return scene.getPopupLayer()->getConfirmWindow();
                }),
    namedInCity("PopupOutOfCoins",
                [](MainScene& scene) {
                    windows().isGoldEnoughOrShowRecharge(kBeyondTheCitysGold);
                    return scene.getPopupLayer()->getConfirmWindow();
                }),
    // The toasts rise from the layer itself.
    namedInCity("PopupToasts",
                [](MainScene& scene) {
                    for (const char* key : {"sampler_toast_1", "sampler_toast_2", "sampler_toast_3"}) {
                        ui().showInfo("", tr(key), "", 1);
                    }
                    return scene.getPopupLayer();
                }),
    namedInCity("PopupMessage",
                [](MainScene& scene) {
                    ui().showInfo("sign_build", "sampler_message_text", "", 0);
                    return scene.getPopupLayer()->getMessageWindow();
                }),
    namedInCity("PopupGuide",
                [](MainScene& scene) {
                    windows().showWindow(TutorialWindowWidget::create());
                    return topWindow(scene);
                }),
    namedInCity("PopupLord",
                [](MainScene& scene) {
                    windows().showWindowInMiddle(LordManageWindowWidget::create("sampler_lord"));
                    return topWindow(scene);
                }),
    namedInCity("PopupReconnecting",
                [](MainScene& scene) {
                    notify(note::kAppWillAutoRetry);
                    return scene.getPopupLayer()->getProgressPanel();
                }),
    namedInCity("PopupReconnectWindow",
                [](MainScene& scene) {
                    notify(note::kAppAutoRetryExpired);
                    return topWindow(scene);
                }),
    namedInCity("PopupExit",
                [](MainScene& scene) {
                    ui().showBackWindow();
                    return scene.getPopupLayer()->getBackWindow();
                }),
    {"MainScene", Game, inCity([](MainScene&) {})},
    // The step begins as the scene comes, as a new player's first one does, so that its dialogue has slid in when the
    // tutorial layer is seen.
    {"NewTutorialLayer", Game,
     [] {
         inCity([](MainScene&) {})();
         TutorialUIManager::getInstance()->forceUpdateTutorial(kFirstTutorialStep);
     }},
    // The step that points at the Headquarters' Upgrade button, over its window, as a new player meets it.
    {"NewTutorialLayerUpgrade", NewCity,
     inCity("NewTutorialLayerUpgrade", screenOf<NewTutorialLayer>(),
            [](MainScene& scene) {
                scene.showNewBuildingLayer(Building::getHighestLevelBuilding(BuildingType::kHeadquarters), false);
                TutorialUIManager::getInstance()->forceUpdateTutorial(kHeadquartersUpgradeStep);
                // The counsellor's greeting, which the player has tapped away on the way here.
                if (auto* guide = dynamic_cast<NewTutorialLayer*>(scene.getGuideLayer())) {
                    if (engine::Widget* greeting = guide->getLargeDialoguePanel()) greeting->setVisible(false);
                }
            })},
    // The common popup layer as a hosted screen, with the first of its windows open.
    {"CommonPopupLayer", Game, inCity([](MainScene&) { CommonPopupLayer::showVipConfirm(nothing(), nothing()); })},
    namedInCity("CommonVipConfirm",
                [](MainScene&) {
                    CommonPopupLayer::showVipConfirm(nothing(), nothing());
                    return commonWindow(CommonPopupLayer::kVipConfirmSlot);
                }),
    namedInCity("CommonSpeedupConfirm",
                [](MainScene&) {
                    CommonPopupLayer::showSpeedupConfirm("B100002", "300414", nothing(), nothing());
                    return commonWindow(CommonPopupLayer::kSpeedupConfirmSlot);
                }),
    namedInCity("CommonSmallInfo",
                [](MainScene&) {
                    CommonPopupLayer::showSmallInfo("300407", "300408");
                    return commonWindow(CommonPopupLayer::kInfoSlot);
                }),
    namedInCity("CommonLargeInfo",
                [](MainScene&) {
                    CommonPopupLayer::showLargeInfo("150001", "150600", nothing());
                    return commonWindow(CommonPopupLayer::kInfoSlot);
                }),
    namedInCity("CommonQuestInfo",
                [](MainScene&) {
                    CommonPopupLayer::showQuestInfo(1);
                    return commonWindow(CommonPopupLayer::kQuestInfoSlot);
                }),
    namedInCity("CommonFbGold",
                [](MainScene&) {
                    CommonPopupLayer::showFbGold();
                    return commonWindow(CommonPopupLayer::kFbGoldSlot);
                }),
    common("CommonHeroWindows", CommonPopupLayer::kHeroBoostsSlot, [] { CommonPopupLayer::showHeroBoosts(); }),
    common("CommonHeroConfirmBounty", CommonPopupLayer::kHeroPopupSlot,
           [] { CommonPopupLayer::showHeroConfirmBounty(kBounty, [] {}); }),
    common("CommonBounty", CommonPopupLayer::kBountySlot, [] { CommonPopupLayer::showBounty(); }),
    common("CommonJoinAllianceBenefit", CommonPopupLayer::kJoinAllianceSlot,
           [] { CommonPopupLayer::showJoinAllianceBenefit(); }, {{kNewJoinAllianceSetting, "false"}}),
    common("CommonGoldStreak", CommonPopupLayer::kGoldStreakSlot, [] { CommonPopupLayer::showGoldStreak(true); }),
    commonBag("CommonRechargeBag", CommonPopupLayer::kRechargeBagSlot,
              [](int32_t bag) { CommonPopupLayer::showRechargeBag(bag, [] {}); }),
    common("CommonAccountWindows", CommonPopupLayer::kAccountChooseSlot,
           [] { CommonPopupLayer::showAccountChoose(0); }),
    common("CommonBindFacebookSuccess", CommonPopupLayer::kBindFacebookSuccessSlot,
           [] { CommonPopupLayer::showBindFacebookSuccess(); }),
    common("CommonLawsInfoConfirm", CommonPopupLayer::kLawsInfoConfirmSlot,
           [] { CommonPopupLayer::showLawsInfoConfirm(); }),
    common("CommonCreatePUXAccount", CommonPopupLayer::kCreatePUXAccountSlot,
           [] { CommonPopupLayer::showCreatePUXAccount(); }),
    common("CommonVerifyEmail", CommonPopupLayer::kVerifyEmailSlot, [] { CommonPopupLayer::showVerifyEmail(kEmail); }),
    common("CommonBindEmailSuccess", CommonPopupLayer::kBindEmailSuccessSlot,
           [] { CommonPopupLayer::showBindEmailSuccess(); }),
    common("CommonLoginWindows", CommonPopupLayer::kMiniLoginSlot, [] { CommonPopupLayer::showMiniLogin(); }),
    common("CommonForgetPassword", CommonPopupLayer::kForgetPasswordSlot,
           [] { CommonPopupLayer::showForgetPassword(); }),
    common("CommonOperateInstructions", CommonPopupLayer::kOperateInstructionsSlot,
           [] { CommonPopupLayer::showOperateInstructions(); }),
    common("CommonEmailNotValid", CommonPopupLayer::kEmailNotValidSlot,
           [] { CommonPopupLayer::showEmailNotValid(kMistypedEmail, 0); }),
    common("CommonConfirmPassword", CommonPopupLayer::kConfirmPasswordSlot,
           [] { CommonPopupLayer::showConfirmPassword(kEmail, 1); }),
    common("CommonPinCodeFrequency", CommonPopupLayer::kPinCodeFrequencySlot,
           [] { CommonPopupLayer::showPinCodeFrequency(); }),
    common("CommonPinAndRewards", CommonPopupLayer::kPinCodeSettingSlot,
           [] { CommonPopupLayer::showPinCodeSetting(); }),
    // The PIN settings lead here only on an account with an address bound, which the window names.
    {"CommonForgetPinCode", Game, inCity([](MainScene& scene) {
         withBoundAddress(scene, [] {
             // The notice that the address is bound is gone, as its OK takes it, before the PIN settings lead here.
             if (engine::Node* notice = commonWindow(CommonPopupLayer::kBindEmailSuccessSlot))
                 notice->setVisible(false);
             CommonPopupLayer::showForgetPinCode();
             if (engine::Node* window = commonWindow(CommonPopupLayer::kForgetPinCodeSlot))
                 window->setName("CommonForgetPinCode");
         });
     })},
    common("CommonRate", CommonPopupLayer::kRateSlot, [] { CommonPopupLayer::showRate(); }),
    commonBag("CommonRichBag", CommonPopupLayer::kRechargeRichBagSlot,
              [](int32_t bag) { CommonPopupLayer::showRechargeRichBag(bag, nothing()); }),
    // The great wheel's offer of its key, the treasure hunt's of its chips and a skin's, as their windows make them.
    specialBagWindow("CommonRichBagWheelKey", {"limit_casino_mode_b", "limit_casino_more_chip"}, "limit_casino_mode_b",
                     [] { game::store::offerSpecialBag("limit_casino_mode_b"); }),
    specialBagWindow("CommonRichBagTreasureChips", {"buy_treasure"}, "buy_treasure",
                     [] { game::store::offerSpecialBag("buy_treasure"); }),
    specialBagWindow("CommonRichBagSkin", {"attack", "defeat"}, "attack_2001",
                     [] { ItemController::getInstance()->showGiftBagByKey("attack_2001"); }),
    {"CommonItemTip", Game, commonPopups("CommonItemTip")},
    {"CommonPictures", Game, commonPopups("CommonPictures")},
});

}  // namespace
}  // namespace test::pages
