/*
 * Drives the store's windows, campaign pages, banner and price buttons from the outside. Records
 * come in either straight through the data managers or as server messages through test::receive,
 * and the results are read from the widgets, the popup stack and the commands sent. Many tests
 * follow one order: fill the records, create the view, put it into the scene, update it, and let
 * frames pass where the view reacts late. Taking the sent commands also empties them, so a count
 * covers only what was sent since the last take. The managers are singletons that outlive a scene,
 * which is why the fixture empties the recharge records at both ends.
 */
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/RechargeController.h"
#include "Classes/Controller/TaskController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/Alliance/Home/NewAllianceLayer.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Mail/Home/NewMailLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Quest/TaskEntranceLayer.h"
#include "Classes/View/Recharge/GoldPrizeEffect.h"
#include "Classes/View/Recharge/PurchaseExPageLayer.h"
#include "Classes/View/Recharge/RechargeBannerWidget.h"
#include "Classes/View/Recharge/RechargeLayer.h"
#include "Classes/View/Recharge/RechargeRows.h"
#include "Classes/View/Recharge/RechargeWindows.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/ClickService.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Support/Nodes.h"

// The store's windows, pages and banner: what they show of the store's records, and what their buttons send.
namespace {

using test::shownNamed;

class RechargeWindowsTest : public test::GameViewTest {
protected:
    // The records are emptied once the scene has run its first frame, so anything that an earlier
    // test left behind is gone before the test fills in its own.
    RechargeWindowsTest() {
        main = add(MainScene::create());
        frames(1);
        RechargeDataManager::getInstance()->resetAllData();
    }
    ~RechargeWindowsTest() override {
        RechargeDataManager::getInstance()->resetAllData();
        main->removeFromParent();
        frames(1);
    }

    /// A campaign of tiers with these targets, one reward of `rewardCount` tiers.
    static void campaign(std::vector<int32_t> golds, int32_t index, int32_t status, int32_t purchase,
                         size_t rewardCount = 99) {
        ValueVector gold;
        ValueVector rewards;
        for (size_t i = 0; i < golds.size(); ++i) {
            gold.emplace_back(golds[i]);
            // Targets and rewards are matched by index. The default of 99 is above the number of
            // tiers used here, so each tier gets a reward; a smaller count would leave the last
            // tiers without one. A reward holds one item and one resource, two rows in a page's
            // list.
            if (i < rewardCount)
                rewards.emplace_back(ValueMap{{"item_array", ValueVector{ValueMap{{"id", 1010105}, {"nums", 2}}}},
                                              {"rss", ValueMap{{"600001", 1000}}}});
        }
        // The id stays the same, so calling this again moves the one campaign on to another tier
        // or status instead of starting a second one.
        RechargeDataManager::getInstance()->addPurchaseExData({{"id", "pe"},
                                                               {"purchase_ex_index", index},
                                                               {"status", status},
                                                               {"endtime", int64_t{4102444800000}},
                                                               {"purchase", purchase},
                                                               {"gold", gold},
                                                               {"reward_contents", rewards}});
    }
    static std::string text(engine::Widget* root, const char* name) {
        auto* label = ui_get_child_text(root, name);
        return label ? label->getString() : "<missing>";
    }
    // A missing widget counts as not shown. A false answer therefore does not tell a hidden widget
    // from one that the layout lacks.
    static bool shown(engine::Widget* root, const char* name) {
        engine::Widget* widget = ui_get_child_widget(root, name);
        return widget && widget->isVisible();
    }
    // The point is the widget's middle in world coordinates, worked out once. If the widget moves
    // or changes size, the touch must be made anew.
    static engine::Touch on(engine::Widget* widget) {
        const engine::Size size = widget->getContentSize();
        return engine::Touch(widget->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    // Empties the list of sent commands while counting, so a second call sees only what was sent
    // after the first, and other commands are dropped with it.
    int32_t sent(const std::string& command) {
        const auto commands = takeCommands();
        return static_cast<int32_t>(std::ranges::count(commands, command));
    }

    MainScene* main = nullptr;
};

TEST_F(RechargeWindowsTest, EachTierPageShowsItsStateAgainstTheCurrentTier) {
    // Tier 1 of 0 to 2 is the current one, with 320 bought towards its 500. Tier 0 is thus behind
    // and tier 2 still ahead, which gives one page for each of the three states.
    campaign({100, 500, 1000}, 1, 1, 320);
    auto* pages = PurchaseExPageLayer::create();
    main->addChild(pages);
    // Each page is filled by its own call, so a test that looks at a page must have updated that
    // tier first.
    for (int32_t tier = 0; tier < 3; ++tier) pages->updatePageView(tier);
    frames(2);
    engine::Widget* earlier = pages->getPage(0)->getPanel();
    engine::Widget* current = pages->getPage(1)->getPanel();
    engine::Widget* later = pages->getPage(2)->getPanel();
    EXPECT_EQ(text(earlier, "Label_5"), game::ui::getText("205010"));
    EXPECT_EQ(text(earlier, "Label_17"), game::ui::getText("205009"));
    EXPECT_FALSE(ui_get_child_widget(earlier, "Button_16")->isBright());
    EXPECT_EQ(text(current, "Label_16"), game::ui::getText("205007", std::vector<std::string>{"320", "500"}));
    // 320 of 500 is 64 percent, and the label above the bar shows the same two numbers.
    EXPECT_FLOAT_EQ(dynamic_cast<engine::LoadingBar*>(ui_get_child_widget(current, "ProgressBar_16"))->getPercent(),
                    64);
    EXPECT_TRUE(shown(current, "Image_lock"));
    EXPECT_FALSE(shown(current, "Label_17"));
    EXPECT_EQ(text(later, "Label_17"), game::ui::getText("205011"));
    EXPECT_FALSE(ui_get_child_widget(later, "Button_16")->isBright());
    EXPECT_FALSE(shown(later, "Button_17"));
    // A tier without a reward of its own shows an empty list; a target of 0 gives no bar beyond 0.
    EXPECT_EQ(purchase_ex::tierPercent(50, 0), 0);
    // The two rows are the item and the resource that `campaign` puts into each reward.
    EXPECT_EQ(pages->getPage(2)->getDescList()->getRowCount(), 2U);
}

TEST_F(RechargeWindowsTest, AClaimIsSentOnceUntilItsReplyOrTheStateMovesOn) {
    // Status 2 makes the current tier claimable: 620 has passed its target of 500.
    campaign({100, 500, 1000}, 1, 2, 620);
    auto* pages = PurchaseExPageLayer::create();
    main->addChild(pages);
    pages->updatePageView(1);
    frames(2);
    // Commands sent while the scene and the pages were built are dropped here, so that the count
    // below starts with the click.
    takeCommands();
    engine::Widget* panel = pages->getPage(1)->getPanel();
    engine::Widget* claim = ui_get_child_widget(panel, "Button_17");
    ASSERT_TRUE(claim->isVisible());
    EXPECT_FALSE(shown(panel, "Button_16"));
    engine::Touch touch = on(claim);
    EXPECT_TRUE(pages->onClick(&touch));
    frames(12);  // refreshes come and go while the tier is still claimable
    // The answer to the second click is not checked. What matters is that the claim went out once,
    // and that the busy mark is still on the button.
    pages->onClick(&touch);
    EXPECT_EQ(sent("per"), 1);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(claim));
    // The campaign moves on to the claimed state: the wait ends, and the claimed tier offers nothing.
    campaign({100, 500, 1000}, 1, 3, 620);
    // The new status reaches the page through its own refresh, not through a call from the test,
    // so a few frames must pass before the button is read.
    frames(6);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(claim));
    EXPECT_FALSE(claim->isVisible());
    EXPECT_EQ(text(panel, "Label_17"), game::ui::getText("205009"));
}

TEST_F(RechargeWindowsTest, DotsAreCentredAndFollowTheCampaignsTiers) {
    campaign({10, 20, 30, 40, 50}, 0, 1, 0);
    auto* pages = PurchaseExPageLayer::create();
    main->addChild(pages);
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    ASSERT_EQ(pages->getDots().size(), 5U);
    // The dots stand 28 apart as a centred group, and the first centre is cut to a whole number.
    // In a view 640 wide, five dots take 140: 14 + (640 - 140) / 2 = 264, so they stand at 264,
    // 292, 320, 348 and 376.
    const float first = static_cast<float>(static_cast<int32_t>(14 + (width - 28 * 5) * 0.5F));
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(pages->getDots()[i]->getPositionX(), first + 28.0F * static_cast<float>(i));
        EXPECT_FLOAT_EQ(pages->getDots()[i]->getPositionY(), 150);
    }
    // Fewer and more tiers: a dot for each, no dead dots and no page without one.
    for (const std::vector<int32_t>& golds :
         {std::vector<int32_t>{10, 20}, std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}}) {
        campaign(golds, 1, 1, 0);
        // The layer is already open and must rebuild its dots and pages within this notification,
        // as no frame runs before the checks. The dots are fetched again each time because the
        // earlier ones may be gone.
        notify(note::kUiPurchaseExUpdatedAgain);
        EXPECT_EQ(pages->getDots().size(), golds.size());
        EXPECT_EQ(pages->getPageView()->getPageCount(), static_cast<int32_t>(golds.size()));
        // The campaign moved from tier 0 to tier 1, so the lit dot has to move as well.
        EXPECT_TRUE(shown(pages->getDots()[1], "point_1_light"));
        EXPECT_FALSE(shown(pages->getDots()[0], "point_1_light"));
    }
}

TEST_F(RechargeWindowsTest, TheFirstPurchaseWindowFitsItsRewardsAndClaimsOnce) {
    auto rewardOf = [](int32_t entries) {
        ValueVector items;
        for (int32_t i = 0; i < entries; ++i) items.emplace_back(ValueMap{{"id", 1010101 + i}, {"nums", 1}});
        return ValueMap{{"item_array", items}};
    };
    // An empty reward leaves a window 505 high. Six entries add 300 to that but eight add only
    // 350, so the height does not grow evenly with the number of entries.
    for (const auto& [entries, height] : {std::pair{6, 805.0F}, std::pair{8, 855.0F}, std::pair{0, 505.0F}}) {
        UserDataManager::getInstance()->addFirstPurchaseGiftData({{"first_purchase_status", 1},
                                                                  {"first_purchase_diamond", 150},
                                                                  {"first_purchase_diamond_max", 300},
                                                                  {"first_purchase_reward", rewardOf(entries)}});
        // A new window is made for each reward after the record has been set, so no height is
        // carried over from the pass before.
        auto* window = FirstPurchaseWindowWidget::create();
        main->addChild(window);
        window->doUpdate();
        EXPECT_FLOAT_EQ(window->getContentSize().height, height) << entries;
        window->removeFromParent();
    }
    // Status 2 turns the button into the claim. The maximum of 0 checks the bar too: it must stand
    // at 0 and not divide by the maximum.
    UserDataManager::getInstance()->addFirstPurchaseGiftData(
        {{"first_purchase_status", 2}, {"first_purchase_diamond", 300}, {"first_purchase_diamond_max", 0}});
    auto* window = FirstPurchaseWindowWidget::create();
    main->addChild(window);
    window->doUpdate();
    engine::Widget* buy = ui_get_child_widget(window, "Button_buy");
    EXPECT_FLOAT_EQ(dynamic_cast<engine::LoadingBar*>(ui_get_child_widget(window, "ProgressBar_1"))->getPercent(), 0);
    takeCommands();
    engine::Touch touch = on(buy);
    // Both click handlers are called three times, which makes six chances to send the claim. Only
    // one may go out, and the first handler's false keeps the window open while the reply is
    // awaited.
    for (int32_t click = 0; click < 3; ++click) {
        EXPECT_FALSE(window->onClickAndClose(&touch));
        window->onClickAndStay(&touch);
    }
    EXPECT_EQ(sent("fpr"), 1);
}

TEST_F(RechargeWindowsTest, ResultWindowsListTheirItemsAndAllianceGifts) {
    // The three gifts stand for three cases: 350002 with a count of 2 is listed, 350003 has a
    // count of 0, and 7 is an id that the config does not know.
    const ValueMap purchase{{"diamond", 550},
                            {"reward_content", ValueMap{{"rss", ValueMap{{"600001", 100}}}}},
                            {"alliance_gift", ValueVector{ValueMap{{"gift_id", 350002}, {"gift_nums", 2}},
                                                          ValueMap{{"gift_id", 350003}, {"gift_nums", 0}},
                                                          ValueMap{{"gift_id", 7}, {"gift_nums", 3}}}}};
    auto* plain = RechargeSuccessWindowWidget::create();
    // The list of items is ready after this call alone; the window needs neither a parent nor
    // doUpdate for it.
    plain->rechargeSuccess(purchase, false);
    ASSERT_EQ(plain->getItems().size(), 2U);  // the wood and one gift: a count of 0 and an unknown gift add nothing
    EXPECT_EQ(plain->getItems()[1].kind, RechargeBagItemsWidget::ItemInfo::kAllianceGift);
    // The same purchase goes to a second window with the flag set, so any difference between the
    // two lists comes from that flag.
    auto* gifts = RechargeSuccessWindowWidget::create();
    gifts->rechargeSuccess(purchase, true);
    // The alliance's window keeps what is not an item, and no gifts.
    ASSERT_EQ(gifts->getItems().size(), 1U);
    EXPECT_EQ(gifts->getItems()[0].kind, RechargeBagItemsWidget::ItemInfo::kResource);

    auto* empty = RechargeRewardWindowWidget::create();
    main->addChild(empty);
    // A reward with nothing in it must still give a window of a sensible height, here 370, rather
    // than fail on the missing columns.
    empty->showRechargeReward({});
    empty->doUpdate();
    EXPECT_FLOAT_EQ(empty->getContentSize().height, 370);
    auto* success = RechargeSuccessWindowWidget::create();
    main->addChild(success);
    success->rechargeSuccess({{"diamond", 550}}, false);
    success->doUpdate();
    EXPECT_GT(success->getContentSize().height, 0);
    // Gold alone: the gold is shown, and no heading over an empty list of rewards.
    engine::Widget* thanks = ui_get_child_widget(success, "Panel_3");
    ASSERT_NE(thanks, nullptr);
    EXPECT_TRUE(ui_is_visible(thanks, "Image_gold"));
    EXPECT_FALSE(ui_is_visible(thanks, "Label_text2"));
    // The first window is shown only now, to set its heading against the window with gold alone,
    // where the same label is hidden.
    main->addChild(plain);
    plain->doUpdate();
    EXPECT_EQ(test::textOf(ui_get_child_widget(plain, "Panel_3"), "Label_text2"), "Your rewards:");

    // The alliance's window leads to the alliance and closes, reporting no click of its own.
    main->addChild(gifts);
    gifts->doUpdate();
    // The button is searched for among what is shown, so the check also proves that the player
    // could reach it.
    auto* toAlliance = dynamic_cast<engine::Widget*>(shownNamed(gifts, "Button_g"));
    ASSERT_NE(toAlliance, nullptr);
    test::ClickService analytics;
    // Clicks reported before this point are thrown away, which leaves only those of the touch
    // below to be counted.
    analytics.takeUntilMarker();
    engine::Touch onAlliance = on(toAlliance);
    EXPECT_TRUE(gifts->onClickAndClose(&onAlliance));
    frames(2);
    EXPECT_EQ(test::clicksOf(analytics.takeUntilMarker(), "allianceBtn_click"), 0U);
}

TEST_F(RechargeWindowsTest, ResultListsAreAsHighAsTheirRowsAndTheWindowsHoldThem) {
    const ValueMap three{
        {"reward_content", ValueMap{{"rss", ValueMap{{"600001", 100}, {"600002", 200}, {"600003", 300}}}}}};
    const ValueVector goods{ValueMap{{"id", 1010101}, {"nums", 1}}, ValueMap{{"id", 1010103}, {"nums", 2}},
                            ValueMap{{"id", 1020101}, {"nums", 3}}, ValueMap{{"id", 1020201}, {"nums", 4}}};
    // Three resources and four items make seven entries, yet the list is expected to be only five
    // rows high: it grows with its entries up to that limit.
    const ValueMap seven{{"reward_content", ValueMap{{"rss", ValueMap{{"600001", 1}, {"600002", 2}, {"600003", 3}}},
                                                     {"item_array", goods}}}};
    // Both kinds of window get the same reward, so that they are held to the same row limit and
    // the same layout rule.
    for (const auto& [reward, rows] : {std::pair{three, 3}, std::pair{seven, 5}}) {
        auto* success = RechargeSuccessWindowWidget::create();
        auto* level = RechargeRewardWindowWidget::create();
        main->addChild(success);
        main->addChild(level);
        success->rechargeSuccess(reward, false);
        success->doUpdate();
        level->showRechargeReward(reward);
        level->doUpdate();
        // The two windows are of different classes, and a braced list needs one type, hence the
        // casts to their common base.
        for (engine::Widget* window : {static_cast<engine::Widget*>(success), static_cast<engine::Widget*>(level)}) {
            engine::Widget* grid = ui_get_child_widget(window, "Panel_g");
            ASSERT_NE(grid, nullptr);
            // Every shown row fits the list, and the list lies under the window's head, inside the window.
            EXPECT_FLOAT_EQ(grid->getContentSize().height, RechargeBagItemsWidget::kRowHeight * rows);
            // The list's lower edge, its height and the 170 kept for the head must together fit
            // into the window's height. A list that grew without its window would run into the
            // head and fail here.
            EXPECT_GE(window->getContentSize().height, grid->getPosition().y + grid->getContentSize().height + 170);
        }
    }
}

TEST_F(RechargeWindowsTest, ACreditedPurchaseOpensItsWindowsOnTheStack) {
    seconds(2);                         // the scene makes its popup layer a moment after it starts
    RechargeController::getInstance();  // as the loading scene starts it
    // With has_item_type_14 set, one credited order opens two windows: one for the alliance's
    // gifts and one for the purchase.
    test::receive("eps", R"({"diamond":550,"order_id":"o1","has_item_type_14":true,
                            "reward_content":{"rss":{"600001":100}}})");
    frames(3);
    PopupLayer* popups = WindowController::getInstance()->getPopupLayer();
    ASSERT_NE(popups, nullptr);
    // Windows of other classes on the stack are skipped, and the flags are kept in stack order
    // from the bottom up, so the comparison checks the order too.
    std::vector<bool> allianceOnly;
    for (AbstractWindowWidget* window : popups->getWindows()) {
        if (auto* success = dynamic_cast<RechargeSuccessWindowWidget*>(window))
            allianceOnly.push_back(success->isAllianceGiftOnly());
    }
    // The alliance's window first, the purchase's own on top of it.
    EXPECT_EQ(allianceOnly, (std::vector<bool>{true, false}));
    // Without the flag the second order adds a single window, which makes three with the two still
    // open.
    test::receive("eps", R"({"diamond":60,"order_id":"o2","has_item_type_14":false})");
    frames(3);
    EXPECT_EQ(popups->getWindows().size(), 3U);
}

TEST_F(RechargeWindowsTest, TheUpsellOffersOnlyABagThatTheStoreHolds) {
    auto* offer = UpsellWindowWidget::create();
    main->addChild(offer);
    // A push without its bag, and a name that would fetch a file from beyond its folder.
    offer->showRechargeReward({{"up_id", 44}, {"up_discount", 30}, {"up_json", "../upsell"}, {"up_name", "N33000"}});
    engine::Touch touch = on(ui_get_child_widget(offer, "Button_right"));
    // The click is accepted and the window closes, but as bag 44 is not in the store no rich bag
    // window may open in its slot.
    EXPECT_TRUE(offer->onClickAndClose(&touch));
    EXPECT_EQ(RechargeDataManager::getInstance()->getGiftBagData(44), nullptr);
    EXPECT_EQ(CommonPopupLayer::getPopupLayer()->getWindow(CommonPopupLayer::kRechargeRichBagSlot), nullptr);
}

TEST_F(RechargeWindowsTest, TheGoldStreakWindowShowsTheLevelAndItsBar) {
    struct Case {
        int32_t score, maximum, level, top;
        float percent;
        std::string levelText;
    };
    // The cases are a level on the way, the highest level and an empty record. 250 of 1000 is 25
    // percent and level 2 shows 3 as the next; 1200 of 1000 at level 4 of 4 is held at 100; a
    // maximum of 0 gives 0 percent and shows level 1.
    for (const Case& c : {Case{250, 1000, 2, 4, 25, game::ui::getText("202308", "%d", 3)},
                          Case{1200, 1000, 4, 4, 100, game::ui::getText("202316")},
                          Case{5, 0, 0, 4, 0, game::ui::getText("202308", "%d", 1)}}) {
        // The weekly columns and the ordinary ones get the same numbers, so the expected values
        // hold whichever set the window reads for the flag it is given.
        RechargeDataManager::getInstance()->addPurchaseScore({{"week_score", c.score},
                                                              {"week_score_max", c.maximum},
                                                              {"week_score_level", c.level},
                                                              {"week_score_level_max", c.top},
                                                              {"score", c.score},
                                                              {"score_max", c.maximum},
                                                              {"score_level", c.level},
                                                              {"score_level_max", c.top}});
        auto* window = GoldStreakWindowWidget::create();
        main->addChild(window);
        window->updateGoldStreak(c.level < c.top);
        EXPECT_FLOAT_EQ(dynamic_cast<engine::LoadingBar*>(ui_get_child_widget(window, "ProgressBar_2"))->getPercent(),
                        c.percent);
        EXPECT_EQ(text(window, "Label_text1"), c.levelText);
        // At the highest level nothing is left to reach, so the line about it and the time are
        // both hidden.
        EXPECT_EQ(shown(window, "Label_text2"), c.level < c.top);
        EXPECT_EQ(shown(window, "Label_time"), c.level < c.top);
        window->removeFromParent();
    }
}

TEST_F(RechargeWindowsTest, TheGoldPrizeEffectEndsWhenItsCoinsHaveBurst) {
    auto* holder = engine::Node::create();
    main->addChild(holder);
    auto* effect = GoldPrizeEffect::create();
    // The effect takes itself out of its parent when it is done. This reference keeps the object
    // alive, so that it can still be asked for its parent and children afterwards.
    engine::Ref<GoldPrizeEffect> kept(effect);
    holder->addChild(effect);
    effect->showEffect({305, 290}, {600, 900}, 0.2F, 100);
    // By now the coins are gone, but the effect itself may still be playing; the three seconds
    // that follow give it time to finish and leave.
    seconds(0.7F);
    EXPECT_EQ(effect->getCoinsLeft(), 0);
    seconds(3);
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(effect->getChildrenCount(), 0U);
}

TEST_F(RechargeWindowsTest, TheBannerShowsFeaturedBagsByGroupOnTallScreens) {
    FunctionDesc::table().add({{"id", "show_ad"}, {"open", 0}});
    // The store's list has come, without a featured bag.
    test::receive("eones", R"({"giftbag_list":[{"id":9,"type":1,"group":0}]})");
    EXPECT_FALSE(RechargeBannerWidget::canShowBanner());
    EXPECT_EQ(RechargeBannerWidget::getBannerHeight(), 0);
    // The ids are given out of group order on purpose: groups 5, 1 and 3 must come out as bags 2,
    // 3, 1, which neither the order of adding nor the ids would give.
    for (const auto& [id, group] : {std::pair{1, 5}, std::pair{2, 1}, std::pair{3, 3}})
        RechargeDataManager::getInstance()->addGiftBagData(
            {{"id", id}, {"type", 3}, {"group", group}, {"name", "N33000"}});
    ASSERT_TRUE(RechargeBannerWidget::canShowBanner());
    EXPECT_EQ(RechargeBannerWidget::getBannerHeight(), 110);
    RechargeBannerWidget* banner = RechargeBannerWidget::addBanner(main);
    std::vector<int32_t> order;
    // A cell carries its bag's id as its tag, which makes the order of the cells readable without
    // their pictures.
    for (engine::Widget* cell : banner->getCells()) order.push_back(cell->getTag());
    EXPECT_EQ(order, (std::vector<int32_t>{2, 3, 1}));
    // A tap beside every bag's button is not the banner's.
    engine::Touch beside(engine::Vec2{1, 1});
    EXPECT_FALSE(banner->onClick(&beside));
    // Two banners alive each slide once on their own cycle.
    RechargeBannerWidget* second = RechargeBannerWidget::addBanner(main);
    const int32_t before = banner->getFrontIndex();
    // One slide falls within 5.6 seconds and a second one does not. The remainder covers the step
    // from the last cell back to the first. If the two banners shared one timer or index, either
    // could move twice or not at all.
    seconds(5.6F);
    EXPECT_EQ(banner->getFrontIndex(), (before + 1) % 3);
    EXPECT_EQ(second->getFrontIndex(), (before + 1) % 3);
}

// A screen built while the store's list is on its way keeps the banner's room, and the banner that it added fills
// that room once the list comes: nothing under it moves. It fills itself once, as a banner added later does.
TEST_F(RechargeWindowsTest, TheBannerAddedBeforeTheStoresListFillsItsRoomWhenTheListComes) {
    FunctionDesc::table().add({{"id", "show_ad"}, {"open", 0}});
    // No list has been received and no bag added, and still the banner is allowed at its full
    // height: not knowing yet is treated differently from knowing that there is nothing.
    ASSERT_TRUE(RechargeBannerWidget::canShowBanner());
    EXPECT_EQ(RechargeBannerWidget::getBannerHeight(), 110);
    RechargeBannerWidget* banner = RechargeBannerWidget::addBanner(main);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->getCells().empty());
    const engine::Vec2 place = banner->getPosition();
    // This is longer than one slide takes, so the banner lives through a slide's time without a
    // cell to slide to.
    seconds(6);
    // Types 3 and 2 are featured and type 1 is not, so bag 5 gets no cell. By group, bag 2 comes
    // before bag 1.
    test::receive("eones", R"({"giftbag_list":[{"id":1,"type":3,"group":2,"name":"N33000"},)"
                           R"({"id":2,"type":2,"group":1,"name":"N33000"},{"id":5,"type":1}]})");
    std::vector<int32_t> order;
    for (engine::Widget* cell : banner->getCells()) order.push_back(cell->getTag());
    EXPECT_EQ(order, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(banner->getPosition(), place);
    EXPECT_EQ(RechargeBannerWidget::getBannerHeight(), 110);
    // It slides as one filled at once does.
    const int32_t before = banner->getFrontIndex();
    seconds(5.6F);
    // With two cells the index wraps after one step: 0 goes to 1, and 1 goes back to 0.
    EXPECT_EQ(banner->getFrontIndex(), (before + 1) % 2);
    // A later list holds a single featured bag, yet the two cells stay: a banner that has been
    // filled does not change under the player.
    test::receive("eones", R"({"giftbag_list":[{"id":3,"type":3,"group":1,"name":"N33000"}]})");
    EXPECT_EQ(banner->getCells().size(), 2U);
}

// While a bag's own pictures are on their way, its cell shows the banner's stand-ins, which lie on a small page of
// their own: a home screen's banner reads that page and none of the store's large ones, and its host can read them with
// its own pictures, side by side.
TEST_F(RechargeWindowsTest, TheBannersStandInsAreReadWithoutTheStoresPages) {
    FunctionDesc::table().add({{"id", "show_ad"}, {"open", 0}});
    RechargeDataManager::getInstance()->addGiftBagData(
        {{"id", 1}, {"type", 3}, {"group", 1}, {"ad_bg", "recharge_ad_bg_1"}, {"ad_icon", "recharge_ad_icon_1"}});
    RechargeDataManager::getInstance()->addGiftBagData({{"id", 2}, {"type", 2}, {"group", 2}});
    EXPECT_EQ(RechargeBannerWidget::picturesShown(),
              (std::vector<std::string>{"bg_exchange_ad_6", "bg_exchange_ad_icon1"}));
    engine::SpriteFrameCache* sheets = engine::SpriteFrameCache::getInstance();
    // Counts how many of the store's pages 0 to 9 are in the frame cache; each loaded page adds 1,
    // so 0 means that none of them has been read.
    const auto storePagesRead = [&] {
        int32_t read = 0;
        for (int32_t page = 0; page < 10; ++page)
            read += sheets->isSpriteFramesWithFileLoaded(fmt::format("plist/exchange-{}.plist", page));
        return read;
    };
    // The cache is shared by whatever runs in the process. Only if it holds none of these pages
    // beforehand does the zero at the end say something about the banner.
    ASSERT_EQ(storePagesRead(), 0);
    RechargeBannerWidget* banner = RechargeBannerWidget::addBanner(main);
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(banner->getCells().size(), 2U);
    frames(1);
    for (engine::Widget* cell : banner->getCells()) {
        EXPECT_TRUE(shown(cell, "Image_bg"));
        EXPECT_TRUE(shown(cell, "Image_icon"));
    }
    EXPECT_TRUE(sheets->isSpriteFramesWithFileLoaded("plist/store-banner-0.plist"));
    EXPECT_EQ(storePagesRead(), 0);
    // Without a featured bag no banner shows, and it has nothing to read.
    RechargeDataManager::getInstance()->resetAllData();
    test::receive("eones", R"({"giftbag_list":[{"id":9,"type":1,"group":0}]})");
    EXPECT_TRUE(RechargeBannerWidget::picturesShown().empty());
}

// The banner's bag window writes the bag's own texts from the downloadable pack: the fallbacks while the pack is on its
// way, the bag's texts once it has come.
TEST_F(RechargeWindowsTest, TheBannersBagWindowTakesTheBagsTextsFromTheDownloadedPack) {
    // The name, the bonus and the description are keys that have no text yet. The window must
    // therefore start with its fallbacks, N33000 for the first two and D33000 for the description.
    RechargeDataManager::getInstance()->addGiftBagData({{"id", 41},
                                                        {"type", 3},
                                                        {"name", "bag_name_41"},
                                                        {"des_bonus", "bag_bonus_41"},
                                                        {"num_bonus", 1200},
                                                        {"description", "bag_desc_41"},
                                                        {"endtime", int64_t{4102444800000}}});
    RechargeRichBagWindow* window = RechargeRichBagWindow::create();
    ASSERT_NE(window, nullptr);
    add(window);
    // Fills the window within the call, so the labels can be read without running a frame.
    window->updateBagWindowImmediately(41);
    engine::Widget* name = ui_get_child_widget(window, "Panel_top");
    engine::Widget* bonus = ui_get_child_widget(window, "Panel_down");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(text(name, "Label_1"), game::ui::getText("N33000"));
    EXPECT_EQ(text(bonus, "Label_text"), game::ui::getText("N33000"));
    EXPECT_EQ(text(window, "Label_top"), game::ui::getText("D33000"));

    // The bonus text has a place for the number: {0} takes the bag's 1200, written as 1,200.
    LanguageConfig::getInstance()->loadText(
        "bag_name_41=Dragon Hoard\nbag_bonus_41={0} extra gold\nbag_desc_41=All a dragon keeps\n", false);
    // Loading the texts does not by itself redraw an open window; the notification does. The
    // panels fetched earlier are used again, so the window has to rewrite its labels in place.
    notify("ui_language_downloaded");
    EXPECT_EQ(text(name, "Label_1"), "Dragon Hoard");
    EXPECT_EQ(text(bonus, "Label_text"), "1,200 extra gold");
    EXPECT_EQ(text(window, "Label_top"), "All a dragon keeps");
}

// A name too long for the title's line, as German names are, keeps to that line in smaller letters, rather than
// wrapping up over the window's top edge.
TEST_F(RechargeWindowsTest, TheBagWindowsLongNameKeepsToItsLineClearOfTheTopEdge) {
    // The text is loaded before the window is made, so the long name is there from the first fill
    // and no notification is needed.
    LanguageConfig::getInstance()->loadText("bag_name_42=Vorrat des Belagerungsmeisters\n", false);
    RechargeDataManager::getInstance()->addGiftBagData(
        {{"id", 42}, {"type", 3}, {"name", "bag_name_42"}, {"endtime", int64_t{4102444800000}}});
    RechargeRichBagWindow* window = RechargeRichBagWindow::create();
    ASSERT_NE(window, nullptr);
    add(window);
    window->updateBagWindowImmediately(42);
    engine::Widget* name = ui_get_child_widget(window, "Panel_top");
    ASSERT_NE(name, nullptr);
    const engine::Text* title = ui_get_child_text(name, "Label_1");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Vorrat des Belagerungsmeisters");
    // One line alone would also be true of a name that had been cut short, so the label must
    // report that nothing was cut off as well.
    EXPECT_EQ(title->getLabel()->getLineCount(), 1);
    EXPECT_FALSE(title->getLabel()->isCutOff());
    // Both boxes are in world coordinates, which makes them comparable although the title lies
    // inside the panel. At least 8 must remain between the title's top and the panel's.
    EXPECT_LE(title->getWorldBoundingBox().maxY() + 8, name->getWorldBoundingBox().maxY()) << "clear of the top";
}

// Over every screen that shows the banner, a touch on it beside its buttons is the banner's: it reaches nothing under
// the banner, and opens nothing.
TEST_F(RechargeWindowsTest, TheScreensUnderTheBannerTakeATouchBesideItsButtons) {
    FunctionDesc::table().add({{"id", "show_ad"}, {"open", 0}});
    RechargeDataManager::getInstance()->addGiftBagData({{"id", 1}, {"type", 3}, {"group", 1}, {"name", "N33000"}});
    test::receive("pai", R"({"alliance_info":{"id":"7","name":"Iron Wardens","short_name":"IRW","member":12,)"
                         R"("member_max":50},"alliance_member_info":{"id":"me","alliance_id":"7","privilege":1}})");
    // The scene makes its popup layer only a moment after it starts. Without that layer
    // richBagShown would answer false whatever happened, and closing the windows at the end of
    // each pass would have nothing to work on.
    seconds(1.1F);
    // Only direct children are looked at, so a screen has to hold the banner itself and not inside
    // one of its panels.
    const auto bannerOf = [](engine::Node* home) -> RechargeBannerWidget* {
        for (engine::Node* child : home->getChildren()) {
            if (auto* banner = dynamic_cast<RechargeBannerWidget*>(child)) return banner;
        }
        return nullptr;
    };
    const auto richBagShown = [] {
        PopupLayer* popups = WindowController::getInstance()->getPopupLayer();
        if (!popups) return false;
        for (engine::Node* child : popups->getChildren()) {
            if (dynamic_cast<RechargeRichBagWindow*>(child)) return true;
        }
        return false;
    };
    const auto hosted = [this](ScreenId id) { return dynamic_cast<TouchChainMiddleLayer*>(main->find(id)); };
    // The quests' entrance is found by its class among the scene's children, where the other three
    // hosts are found by their screen id.
    const auto hub = [this]() -> TouchChainMiddleLayer* {
        for (engine::Node* child : main->getChildren()) {
            if (auto* layer = dynamic_cast<TaskEntranceLayer*>(child)) return layer;
        }
        return nullptr;
    };
    // A host pairs the way to open a screen with the way to find it, so that one loop can put the
    // same touches to four different screens. The finders hold references to the lambdas above,
    // which outlive the table.
    struct Host {
        const char* name;
        std::function<void()> open;
        std::function<TouchChainMiddleLayer*()> shown;
    };
    const Host hosts[] = {
        {"mail", [this] { main->showMailLayerFromBottom(); }, [&] { return hosted(ScreenId::NewMailLayer); }},
        {"alliance", [this] { main->showNewAllianceLayer(); }, [&] { return hosted(ScreenId::NewAllianceLayer); }},
        {"bag",
         [this] {
             main->showItemLayer(1);
             frames(1);
             // The bag gets its item list as a server message, and an empty list is enough, since
             // only the banner on it is of interest.
             test::receive("egil", R"({"items":[]})");
         },
         [&] { return hosted(ScreenId::ItemLayer); }},
        {"quests", [] { TaskController::getInstance()->openTaskEntranceLayer(); }, hub},
    };
    for (const Host& host : hosts) {
        SCOPED_TRACE(host.name);
        host.open();
        frames(4);
        TouchChainMiddleLayer* home = host.shown();
        ASSERT_NE(home, nullptr);
        RechargeBannerWidget* banner = bannerOf(home);
        ASSERT_NE(banner, nullptr);
        // The point is given in the banner's own coordinates, 6 in from its corner: inside the
        // banner, but clear of the bags' buttons.
        engine::Touch beside(banner->convertToWorldSpace({6, 6}));
        // The two answers belong together. The banner reports that no button was hit, while its
        // host still takes the touch, so nothing beneath gets it.
        EXPECT_FALSE(banner->onClick(&beside));
        EXPECT_TRUE(home->onClick(&beside));
        frames(1);
        EXPECT_FALSE(richBagShown());
        engine::Widget* button = ui_get_child_widget(banner->getCells().front(), "Button_a");
        ASSERT_NE(button, nullptr);
        engine::Touch onButton = on(button);
        // The touch goes to the host and not to the banner, which proves that the host passes it
        // on to the banner's buttons.
        EXPECT_TRUE(home->onClick(&onButton));
        frames(1);
        EXPECT_TRUE(richBagShown());
        // The bag's window must be gone before the next host is opened, or the check that nothing
        // was opened would find the window of this pass.
        WindowController::getInstance()->getPopupLayer()->closeAllWindows();
        frames(1);
    }
}

// A price's button buys once while its order is unfinished, however long that takes: it wears the busy mark until the
// server's answer, which frees this product's button and no other's.
TEST_F(RechargeWindowsTest, APriceBuysOnceUntilTheServerHasAnsweredItsOrder) {
    LocalDataManager::getInstance()->setOpenStoreFlag(true);
    main->showRechargeLayer();
    frames(2);
    test::receive("eones", R"({"giftbag_list":[
        {"id":33000,"type":0,"group":1,"product_id":"voz.gold.1","dollar":0.99,"diamond":60},
        {"id":33001,"type":0,"group":2,"product_id":"voz.gold.2","dollar":4.99,"diamond":330}]})");
    frames(2);
    RechargeLayer* store = main->getRechargeLayer();
    ASSERT_NE(store, nullptr);
    std::vector<engine::Node*> prices;
    // Walks the store's nodes and leaves out a hidden node with all that lies under it, so only
    // prices that can be tapped are collected. It is a std::function because it calls itself.
    const std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
        if (!node->isVisible()) return;
        if (node->getName() == "Button_bt") prices.push_back(node);
        for (const auto& child : node->getChildren()) collect(child.get());
    };
    collect(store);
    ASSERT_EQ(prices.size(), 2u);
    // This count is never reset: it runs through the test as 1, 2 and 3, whereas the orders below
    // are emptied by each reading.
    const auto purchases = [] { return test::clientServices()->callsOf("startPayment").size(); };
    // Reads the order ids from the requests sent since the last call. The id is made on the
    // client's side, so the test has to read it here before it can answer that very order.
    const auto orders = [this] {
        std::vector<std::string> ids;
        for (const auto& request : socket->takeSent())
            if (request.getCommand() == "ps") ids.push_back(try_get_string_value(request.getParams(), "order_id"));
        return ids;
    };

    tap(test::worldMiddleOf(prices[0]));
    test::pumpClient();
    EXPECT_EQ(purchases(), 1u);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(prices[0]));
    const std::vector<std::string> first = orders();
    ASSERT_EQ(first.size(), 1u);
    // A minute later the server has still not answered: the tap buys nothing, the other price buys its own.
    frames(60 * 60);
    tap(test::worldMiddleOf(prices[0]));
    tap(test::worldMiddleOf(prices[1]));
    test::pumpClient();
    // Two more taps give one more purchase. The first price is still waiting and ignores its tap,
    // and the second has an order of its own.
    EXPECT_EQ(purchases(), 2u);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(prices[0]));
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(prices[1]));
    ASSERT_EQ(orders().size(), 1u);

    // The reply repeats the id of the first order and its product, which is how the one button is
    // told from the other.
    test::receive("eps", R"({"diamond":60,"order_id":")" + first[0] + R"(","product_id":"voz.gold.1"})");
    frames(1);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(prices[0]));
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(prices[1])) << "another order's answer leaves it waiting";
    // A credited purchase opens windows over the store, and these would take the tap meant for the
    // price below them.
    WindowController::getInstance()->getPopupLayer()->closeAllWindows();
    frames(1);
    tap(test::worldMiddleOf(prices[0]));
    test::pumpClient();
    EXPECT_EQ(purchases(), 3u) << "the answered price buys again";
}

// A screen asks to be told when the store closes: the store's close runs the callback; while the store cannot be
// made, its failure is reported and nothing else happens.
TEST_F(RechargeWindowsTest, TheCallbackAfterTheStoreClosesGoesOnlyToAStoreThatWasMade) {
    int32_t ran = 0;
    main->showRechargeLayer();
    frames(2);
    // The store is already open, so the callback is attached to that store and waits there until
    // it closes.
    RechargeLayer::setAfterCloseFuncCallback(engine::call([&ran] { ++ran; }));
    RechargeLayer* store = main->getRechargeLayer();
    ASSERT_NE(store, nullptr);
    auto* close = dynamic_cast<engine::Widget*>(shownNamed(store, "Button_close"));
    ASSERT_NE(close, nullptr);
    test::ClickService analytics;
    analytics.takeUntilMarker();
    engine::Touch onClose = on(close);
    EXPECT_TRUE(store->onClick(&onClose));
    // Closing is not finished within the click; the callback's run and the missing layer are
    // checked only after these frames.
    frames(2);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(main->find(ScreenId::RechargeLayer), nullptr);
    // The scene reports the layer it closes; the store adds no click of its own.
    EXPECT_EQ(test::clicksOf(analytics.takeUntilMarker(), "closeBtn_click"), 0U);

    // Puts a maker that returns null in place of the store's own, so the next request for the
    // store fails as it would if the layer could not be made.
    ScreenRegistry::getInstance()->add(ScreenId::RechargeLayer,
                                       {.create = [] { return static_cast<TouchChainNode*>(nullptr); },
                                        .accepts = [](TouchChainNode&) { return true; }});
    RechargeLayer::setAfterCloseFuncCallback(engine::call([&ran] { ++ran; }));
    expectFault("getRechargeLayer");
    frames(1);
    // The count is still 1 from the first close: a callback that found no store is neither run at
    // once nor kept for later.
    EXPECT_EQ(ran, 1);
}

}  // namespace
