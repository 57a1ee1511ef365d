#include "Tests/Runner/SideButtonsSample.h"

#include "Classes/Constants/Time.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Plugin/FacebookSDK.h"
#include "Classes/View/Menu/Promotion/FacebookWindows.h"
#include "Classes/View/Menu/Promotion/FixedSideButtons.h"
#include "Classes/View/Menu/Promotion/OnlinePrizeGiftWidget.h"
#include "Classes/View/Menu/Promotion/PromotionButtons.h"
#include "Classes/View/Menu/Promotion/RateWindowWidget.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Scene.h"
#include "Tests/Runner/MapWidgetsSample.h"

using engine::Vec2;

namespace {

constexpr engine::Color kCity{74, 98, 52, 255};
constexpr engine::Color kPage{22, 29, 40, 255};

int64_t in(int64_t seconds) { return server_timestamp() + seconds * kMsPerSecond; }

/// The offers of a player in the middle of a busy week.
void addOffers() {
    ActivityDataManager* activities = ActivityDataManager::getInstance();
    activities->addLimitInviteData({{"self_invite_code", "K1"}, {"end_time", in(2 * 86400 + 3 * 3600)}, {"json", ""}});
    activities->addRecallBackData({{"end_time", in(5 * 3600 + 420)}, {"json", "recall_back_button"}});
    activities->addRecallRewardData({{"end_time", in(47 * 60 + 12)}, {"json", "recall_reward_button"}});
    activities->addAdRewardData({{"title", "Gold"}, {"tips", "Gold"}, {"json", "ad_reward_button"}});
    activities->addTreasureData(
        {{"json", "limit_casino_json_1"}, {"end_time", in(9 * 3600)}, {"close_time", in(86400)}});
    activities->addZhuanpanData({{"json", "prize_wheel"}, {"end_time", in(3 * 3600)}, {"free_times", 1}});
    activities->addGoldclubData({{"status", 1},
                                 {"end_time", client_timestamp() + 12 * 86400 * kMsPerSecond - 1000},
                                 {"next_reward_time", in(3 * 3600 + 125)}});
    activities->addGetFbGoldData(
        {{"id", 1}, {"diamond", 120}, {"facebook_name", "Maren Holt"}, {"timestamp", in(20 * 3600)}});
    activities->addGetFbGoldData(
        {{"id", 2}, {"diamond", 45}, {"facebook_name", "Ivo Brandt"}, {"timestamp", in(3 * 3600)}});
    activities->addGetFbGoldData(
        {{"id", 3}, {"diamond", 300}, {"facebook_name", "Selma Rook"}, {"timestamp", in(40 * 60)}});
    activities->setFbGoldRewardNum(3);
    activities->setFbGoldRewardMax(10);
    RechargeDataManager* recharge = RechargeDataManager::getInstance();
    recharge->addPurchaseExData({{"id", "P1"}, {"status", 2}, {"endtime", in(6 * 3600)}, {"json1", ""}});
    recharge->addGiftBagData({{"id", 31}, {"show_json", 1}, {"endtime", in(4 * 3600)}, {"json", ""}});
    UserDataManager* users = UserDataManager::getInstance();
    users->addOnlinePrizeData({{"id", 1}, {"status", 0}, {"endtime", server_timestamp_seconds() + 272}});
    users->addFirstPurchaseGiftData({{"first_purchase_status", 1}, {"first_purchase_expired_time", in(26 * 3600)}});
    FacebookLikeUrl::setFacebookLikeUrl({{"url", "https://example.org/page"}});
}

template <class T>
T* place(engine::Node* root, T* widget, Vec2 at) {
    widget->setPosition(at);
    root->addChild(widget, 10);
    return widget;
}

/// Two columns of buttons at the screen's sides, as the HUD stands them, each shown as its offer shows it.
engine::Node* buttonColumns() {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    auto* root = engine::ColorLayer::create(kCity, size);
    const float top = size.height - 250;
    const float step = 134;
    const float right = size.width - 136;
    place(root, OnlinePrizeGiftWidget::create(), {10, top});
    place(root, FirstPurchaseGiftWidget::create(), {10, top - step});
    place(root, MenuLimitInviteWidget::create(), {10, top - 2 * step})->updateShow("K1");
    place(root, MenuRecallBackWidget::create(), {10, top - 3 * step})->updateShow();
    place(root, MenuRecallRewardWidget::create(), {10, top - 4 * step})->updateShow();
    place(root, MenuAdRewardWidget::create(), {10, top - 5 * step})->updateShow();
    place(root, MenuJoinAllianceWidget::create(), {10, top - 6 * step});
    auto* dingyue = place(root, DingyueWidget::create(), {right, top});
    dingyue->setVisible(true);
    dingyue->updateShow();
    place(root, MenuPurchaseExWidget::create(), {right, top - step})->updateGiftBag("P1");
    place(root, MenuTreasureWidget::create(), {right, top - 2 * step})->updateShow();
    place(root, MenuZhuanpanWidget::create(), {right, top - 3 * step})->updateShow();
    auto* bags = place(root, MenuGiftBagWidget::create(), {right, top - 4 * step});
    bags->updateGiftBagByAnimNames(true, true);
    place(root, MenuFbGoldWidget::create(), {right, top - 5 * step});
    place(root, MenuRateWidget::create(), {right, top - 6 * step});
    place(root, FacebookLikeMenuWidget::create(), {right - step, top});
    place(root, MenuQuestWidget::create(), {right - step + 13, top - step + 20});
    return root;
}

/// A window in the middle of a dimmed page.
engine::Node* centred(engine::Widget* window) {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    auto* root = engine::ColorLayer::create(kPage, size);
    const engine::Size own = window->getContentSize();
    window->setAnchorPoint(engine::anchors::kBottomLeft);
    window->setPosition({(size.width - own.width) / 2, (size.height - own.height) * 0.6f});
    root->addChild(window, 10);
    return root;
}

}  // namespace

namespace test {

engine::Scene* createSideButtonsSample(const std::string& page) {
    useTablesAndTexts();
    addOffers();
    engine::Node* root = nullptr;
    if (page == "SideRateWindow") {
        auto* window = RateWindowWidget::create();
        window->starCount = 4;
        window->lightStars(4);
        window->rateButton->setBright(true);
        root = centred(window);
    } else if (page == "SideFacebookLike") {
        root = centred(FacebookLikeWindow::create());
    } else if (page == "SideFbGold") {
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        root = engine::ColorLayer::create(kPage, size);
        auto* window = FbGoldWindowWidget::create();
        window->setContentSize(size);
        root->addChild(window, 10);
    } else {
        root = buttonColumns();
    }
    auto* scene = engine::Scene::create();
    root->setName(page);
    scene->addChild(root);
    return scene;
}

}  // namespace test
