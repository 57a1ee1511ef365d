/*
 * Fills the game's shared data managers with made-up offers, then builds the side buttons that
 * read them and lays them out in one scene. The data goes in first and the widgets come after,
 * because several buttons are only created here and get no later update call. Some offers are tied
 * to their button by a key that both sides must spell alike. The end times are counted from the
 * clock at the moment of the call, so the countdowns run on from there. Nothing here takes the
 * offers out again, so they stay in the managers after the scene is built.
 */
#include "Tests/Runner/SideButtonsSample.h"

#include "Classes/Config/BlogConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/blog2.pb.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Building/CasinoData.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Plugin/FacebookSDK.h"
#include "Classes/View/Menu/Promotion/FixedSideButtons.h"
#include "Classes/View/Menu/Promotion/OnlinePrizeGiftWidget.h"
#include "Classes/View/Menu/Promotion/PromotionButtons.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Scene.h"
#include "Tests/Runner/MapWidgetsSample.h"

using engine::Vec2;

namespace {

constexpr engine::Color kCity{74, 98, 52, 255};

// A moment that many seconds from now by the server's clock, in milliseconds; a negative count
// gives one in the past, as in(-3600) does for an hour ago.
int64_t in(int64_t seconds) { return server_timestamp() + seconds * kMsPerSecond; }

/// The offers of a player in the middle of a busy week. The sandbox runs none of them for its developed city, and the
/// menu shows a few at a time in their places: the grid shows every button's look at once.
void addOffers() {
    ActivityDataManager* activities = ActivityDataManager::getInstance();
    // The code "K1" is the one that buttonGrid passes to updateShow, so the two change together.
    activities->addLimitInviteData({{"self_invite_code", "K1"}, {"end_time", in(2 * 86400 + 3 * 3600)}, {"json", ""}});
    activities->addRecallBackData({{"end_time", in(5 * 3600 + 420)}, {"json", "recall_back_button"}});
    activities->addRecallRewardData({{"end_time", in(47 * 60 + 12)}, {"json", "recall_reward_button"}});
    activities->addAdRewardData({{"title", "Gold"}, {"tips", "Gold"}, {"json", "ad_reward_button"}});
    activities->addTreasureData(
        {{"json", "limit_casino_json_1"}, {"end_time", in(9 * 3600)}, {"close_time", in(86400)}});
    activities->addZhuanpanData({{"json", "prize_wheel"}, {"end_time", in(3 * 3600)}, {"free_times", 1}});
    // This end is counted from the client's clock, unlike the next reward's, and lies one second
    // short of twelve days ahead.
    activities->addGoldclubData({{"status", 1},
                                 {"end_time", client_timestamp() + 12 * 86400 * kMsPerSecond - 1000},
                                 {"next_reward_time", in(3 * 3600 + 125)}});
    // The gifts of gold from friends, whose nearest end the coin pile counts down to.
    activities->addGetFbGoldData(
        {{"id", 1}, {"diamond", 120}, {"facebook_name", "Maren Holt"}, {"timestamp", in(20 * 3600)}});
    activities->addGetFbGoldData(
        {{"id", 2}, {"diamond", 45}, {"facebook_name", "Ivo Brandt"}, {"timestamp", in(3 * 3600)}});
    // The last one added ends first: 40 minutes from now, against 3 and 20 hours for the others.
    activities->addGetFbGoldData(
        {{"id", 3}, {"diamond", 300}, {"facebook_name", "Selma Rook"}, {"timestamp", in(40 * 60)}});
    activities->setFbGoldRewardNum(3);
    activities->setFbGoldRewardMax(10);
    RechargeDataManager* recharge = RechargeDataManager::getInstance();
    // buttonGrid asks for this purchase by its id, "P1".
    recharge->addPurchaseExData({{"id", "P1"}, {"status", 2}, {"endtime", in(6 * 3600)}, {"json1", ""}});
    recharge->addGiftBagData({{"id", 31}, {"show_json", 1}, {"endtime", in(4 * 3600)}, {"json", ""}});
    UserDataManager* users = UserDataManager::getInstance();
    // This end time is in whole seconds, not milliseconds, so in() would not fit here; 272 seconds
    // are 4 minutes 32.
    users->addOnlinePrizeData({{"id", 1}, {"status", 0}, {"endtime", server_timestamp_seconds() + 272}});
    users->addFirstPurchaseGiftData({{"first_purchase_status", 1}, {"first_purchase_expired_time", in(26 * 3600)}});
    FacebookLikeUrl::setFacebookLikeUrl({{"url", "https://example.org/page"}});
    FunctionDesc::addFunctionDesc(
        {{"id", "puzzle_game"}, {"open", 1}, {"json", "puzzle_button"}, {"end_time", in(86400)}});
    CasinoData::setCasinoData({{"user_casino", ValueMap{{"free_times", 1}}}});
    // The released id 1 is the calendar_id of the check-in data added next.
    ConfigManager::getInstance()->setCheckinReleaseIds(ValueVector{1});
    activities->addCheckinDatas(ValueVector{
        ValueMap{{"calendar_id", 1}, {"user_para", ValueVector{1, 2, 3}}, {"user_reward", ValueVector{1, 2}}}});
    // Each post came out an hour ago and ends in a day, so the present lies within its release.
    for (int32_t id = 1; id <= 3; ++id) {
        com::protobuf::config::Blog2ProtoConfig post;
        post.set_id(id);
        post.set_new_message(1);
        post.set_release(in(-3600));
        post.set_release_end(in(86400));
        BlogConfig::addBlogConfig(post);
    }
}

// Hands the widget back with its own type, so that a caller can go straight on to that type's
// update method.
template <class T>
T* place(engine::Node* root, T* widget, Vec2 at) {
    widget->setPosition(at);
    root->addChild(widget, 10);
    return widget;
}

/// The buttons in a grid, each shown as its offer shows it.
engine::Node* buttonGrid() {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    auto* root = engine::ColorLayer::create(kCity, size);
    int32_t slot = 0;
    // Each call takes the next cell, four to a row from the top left, so the order of the calls
    // below sets the layout. Slot 5 is the second cell of the second row: x is 24 + 152 = 176, y
    // is the height less 190 and 150.
    const auto next = [&](auto* widget) {
        const float x = 24 + 152.0f * static_cast<float>(slot % 4);
        const float y = size.height - 190 - 150.0f * static_cast<float>(slot / 4);
        ++slot;
        return place(root, widget, {x, y});
    };
    next(OnlinePrizeGiftWidget::create());
    next(FirstPurchaseGiftWidget::create());
    next(MenuLimitInviteWidget::create())->updateShow("K1");
    next(MenuRecallBackWidget::create())->updateShow();
    next(MenuRecallRewardWidget::create())->updateShow();
    next(MenuAdRewardWidget::create())->updateShow();
    auto* dingyue = next(DingyueWidget::create());
    dingyue->setVisible(true);
    dingyue->updateShow();
    next(MenuPurchaseExWidget::create())->updateGiftBag("P1");
    next(MenuTreasureWidget::create())->updateShow();
    next(MenuZhuanpanWidget::create())->updateShow();
    next(MenuGiftBagWidget::create())->updateGiftBagByAnimNames(true, true);
    next(MenuMiniGameWidget::create())->updateShow();
    next(MenuCheckinRewardWidget::create())->updateShow();
    next(CasinoMenuWidget::create());
    next(MenuFbGoldWidget::create());
    next(MenuJoinAllianceWidget::create());
    next(MenuRateWidget::create());
    next(BlogMenuWidget::create());
    next(FacebookLikeMenuWidget::create());
    // The question mark has no strip under it: it stands where the others' plates stand.
    auto* quest = next(MenuQuestWidget::create());
    // The shift is added to the cell that next has already set: the twentieth widget, in slot 19,
    // moves from x 480 to 493 and 20 up.
    quest->setPosition(quest->getPosition() + Vec2{13, 20});
    return root;
}

}  // namespace

namespace test {

engine::Scene* createSideButtonsSample() {
    // The order matters: the tables and texts are loaded before the offers go in, and the offers
    // before the grid creates its buttons.
    useTablesAndTexts();
    addOffers();
    engine::Node* root = buttonGrid();
    auto* scene = engine::Scene::create();
    root->setName("SideButtons");
    scene->addChild(root);
    return scene;
}

}  // namespace test
