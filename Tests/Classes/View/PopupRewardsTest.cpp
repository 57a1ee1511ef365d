/*
 * Drives the popup layer's reward effects inside a real MainScene: icon flights, bursts of
 * sprites, rising reward tips and the item detail tip. The fixture swaps in a stub menu that holds
 * the flight targets, lets the scene build its popup layer, then counts notifications by name.
 * Tests start an effect, let time pass with frames() or seconds(), and compare the counts and the
 * layer's children with what should have happened by then. The timings add up within a test, so
 * inserting a wait shifts the checks after it.
 */
#include <gmock/gmock.h>

#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/FlyingIcons.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/GetRewardTipsWidget.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/ViewTest.h"

using engine::Vec2;

/// The main menu, with the diamond button and the resource panel that rewards fly to.
class MenuWithTargets : public TouchChainNodeLayer, public SceneMainMenu {
public:
    CREATE_WITH_INIT(MenuWithTargets)
    bool init() {
        for (const auto& [name, at] :
             {std::pair{"Button_diamond", Vec2(560, 1080)}, {"Panel_resource", Vec2(100, 1100)}}) {
            auto* target = engine::Widget::create();
            target->setName(name);
            target->setContentSize({40, 40});
            target->setPosition(at);
            addChild(target);
        }
        return true;
    }
    // The rest of the menu interface is inert: it takes no touches and shows nothing, so only the
    // two named widgets above matter to a flight.
    bool onClick(engine::Touch*) override { return false; }
    bool checkIsTouchInScrollView(const engine::Touches&) override { return false; }
    void showAnimation() override {}
    void switchSceneMode(int32_t) override {}
    bool isShowWorldMapAllMenu() override { return false; }
    void showWorldMapAllMenu() override {}
    bool onWorldMenuClicked(engine::Touch*) override { return false; }
    void hideWorldMapAllMenu() override {}
    void setShowMenuFlag(bool) override {}
    void hideWorldMapZoomButton() override {}
};

namespace {

class PopupRewardsTest : public test::ViewTest {
protected:
    PopupRewardsTest() {
        LanguageConfig::getInstance()->loadText(
            engine::FileUtils::getInstance()->read("language/en.properties").value_or(""), true);
        // The factory is set before the scene is created, so that the scene picks up this menu
        // instead of the game's own.
        SceneLayerFactory<SceneMainMenu>::set([] {
            MenuWithTargets* menu = MenuWithTargets::create();
            return SceneLayer<SceneMainMenu>{menu, menu};
        });
        main = add(MainScene::create());
        // The popup layer comes in the scene's second stage.
        seconds(1.1F);
        layer = main->getPopupLayer();
        // Hooked only after the scene is up, so posts from its start-up are not counted. The
        // payload is ignored; a test sees just how often a name was posted.
        engine::NotificationCenter::getInstance()->setListener(
            [this](const std::string& name, engine::Payload) { ++posts[name]; });
    }
    ~PopupRewardsTest() override {
        // The listener captures this fixture, so it is cleared before the map it writes to is
        // destroyed.
        engine::NotificationCenter::getInstance()->setListener({});
        SceneLayerFactory<SceneMainMenu>::set({});
    }

    game::ui::FlyWidgets icons(int32_t count) {
        game::ui::FlyWidgets made;
        for (int32_t i = 0; i < count; ++i) made[engine::ImageView::create("gold_icon.png")] = "gold_icon";
        return made;
    }
    // Returns the tips in the layer's child order, which the tests use as the order in which they
    // were queued.
    std::vector<GetRewardTipsWidget*> tips() const {
        std::vector<GetRewardTipsWidget*> found;
        for (engine::Node* child : layer->getChildren()) {
            if (auto* tip = dynamic_cast<GetRewardTipsWidget*>(child)) found.push_back(tip);
        }
        return found;
    }
    // Counts direct children only. Tests compare the result with a count taken before the effect,
    // so sprites the layer already had do not matter.
    size_t sprites() const {
        return std::ranges::count_if(layer->getChildren(),
                                     [](engine::Node* child) { return dynamic_cast<engine::Sprite*>(child); });
    }

    MainScene* main = nullptr;
    PopupLayer* layer = nullptr;
    std::map<std::string, int32_t> posts;
};

TEST_F(PopupRewardsTest, OnlyTheLastFlightTellsThatItsIconsHaveLanded) {
    ASSERT_NE(layer, nullptr);
    layer->flyIconsFast(icons(2), "first_landed");
    seconds(0.3f);
    // The second flight starts while the first is in the air; the first's icons land before the second's.
    layer->flyIcons(icons(2), "second_landed");
    seconds(1.0f);
    // 1.3 s after the start the two fast icons are down, one post for each, while the second
    // flight, begun at 0.3 s, is still in the air.
    EXPECT_EQ(posts["ui_after_finish_reward_icon_callback"], 2);
    EXPECT_EQ(posts["second_landed"], 0);
    seconds(0.9f);
    EXPECT_EQ(posts["ui_after_finish_reward_icon_callback"], 4);
    EXPECT_EQ(posts["second_landed"], 1);
    // The first flight's name is dropped even though its icons did land: a newer flight had
    // started by then.
    EXPECT_EQ(posts["first_landed"], 0);
}

TEST_F(PopupRewardsTest, AFlightWithoutANameTellsNothingAndKeepsItsOrder) {
    auto flight = icons(1);
    engine::Widget* icon = flight.begin()->first;
    icon->setPosition({100, 200});
    layer->flyIcons(flight, "");
    EXPECT_EQ(icon->getParent(), layer);
    EXPECT_EQ(icon->getGlobalZOrder(), 0);
    // The icon had no parent, so its position is taken as a place on the screen and converted into
    // the layer's space when it is adopted.
    EXPECT_EQ(icon->getPosition(), layer->convertToNodeSpace({100, 200}));
    seconds(2.5f);
    EXPECT_EQ(posts["ui_after_finish_reward_icon_callback"], 1);
    // count() is used because reading through [] would insert the key.
    EXPECT_EQ(posts.count(""), 0u);
    auto named = icons(1);
    layer->flyIcons(named, "landed");
    // Only a flight with a name lifts its icons to global order 4000; the unnamed one above stays
    // at 0.
    EXPECT_EQ(named.begin()->first->getGlobalZOrder(), 4000);
}

TEST_F(PopupRewardsTest, IconsTakeOffInTheOrderInWhichTheyWereLaidOutWhereverTheyLie) {
    // A reward row of four icons, laid out so that each lies lower in memory than the one before it.
    auto* row = engine::Widget::create();
    main->addChild(row);
    std::vector<engine::Widget*> shown;
    for (int32_t i = 0; i < 4; ++i) shown.push_back(engine::ImageView::create("gold_icon.png"));
    // Descending addresses make the layout order the reverse of pointer order. A container sorted
    // by pointer would yield icon_3 first and fail the comparisons below.
    std::ranges::sort(shown, std::greater<>());
    game::ui::FlyingIcons recorded;
    std::vector<std::string> pictures;
    for (size_t i = 0; i < shown.size(); ++i) {
        row->addChild(shown[i]);
        shown[i]->setPosition({100.f * float(i), 300});
        pictures.push_back("icon_" + std::to_string(i));
        recorded.add(shown[i], pictures.back());
    }

    const game::ui::FlyWidgets copies = recorded.copies();
    std::vector<std::string> copied;
    for (const auto& [copy, picture] : copies) copied.push_back(picture);
    EXPECT_EQ(copied, pictures);

    // The layer stacks the icons of a flight as they take off: the copies, then the shown icons themselves, sent as
    // they were laid out.
    const auto expectStackedAsLaidOut = [&](const game::ui::FlyWidgets& flight) {
        layer->flyIcons(flight, "");
        const auto& children = layer->getChildren();
        ASSERT_GE(children.size(), flight.size());
        std::vector<std::string> stacked;
        // New children go to the end of the list, so the last four belong to this flight even
        // while icons of an earlier one are still flying.
        for (auto child = children.end() - std::ptrdiff_t(flight.size()); child != children.end(); ++child) {
            // A child that is not part of the flight is listed as "?", which makes the comparison
            // fail with a readable list.
            const auto found = flight.find(dynamic_cast<engine::Widget*>(child->get()));
            stacked.push_back(found == flight.end() ? "?" : found->second);
        }
        EXPECT_EQ(stacked, pictures);
    };
    expectStackedAsLaidOut(copies);
    // These references keep the icons alive between leaving the row, which drops its own
    // reference, and joining the layer.
    const std::vector<engine::Ref<engine::Widget>> held(shown.begin(), shown.end());
    game::ui::FlyWidgets own;
    for (size_t i = 0; i < shown.size(); ++i) {
        row->removeChild(shown[i], false);
        own[shown[i]] = pictures[i];
    }
    expectStackedAsLaidOut(own);
    EXPECT_EQ(layer->getChildren().back().get(), shown.back());
    seconds(2.5f);
}

TEST_F(PopupRewardsTest, DiamondsBurstToTheDiamondButtonAndResourcesToTheirPanel) {
    ResourceTierConfig::table().add({{"id", 600005}, {"icon", "gold_icon"}});
    ResourceTierConfig::table().add({{"id", 4}, {"icon", "wood_icon"}});
    auto* from = engine::Widget::create();
    from->setContentSize({80, 80});
    from->setPosition({300, 400});
    main->addChild(from);

    const size_t before = sprites();
    layer->flyDiamond(from, 250, {}, 0);
    // A burst is five sprites whatever the amount: 250 here, and 40 in the test of the anchor's
    // height.
    EXPECT_EQ(sprites(), before + 5);
    seconds(0.6f);
    ASSERT_EQ(tips().size(), 1u);
    seconds(2);
    // 2.6 s after the start all five have arrived, each with one post, and have been removed from
    // the layer.
    EXPECT_EQ(posts["ui_menu_gold_animation"], 5);
    EXPECT_EQ(sprites(), before);

    layer->flyDiamond(from, 40, {}, 4);
    seconds(2.5f);
    // Resources fly to their panel without the diamond button's animation, so the count stays at
    // 5.
    EXPECT_EQ(posts["ui_menu_gold_animation"], 5);
    EXPECT_EQ(sprites(), before);
    // Without an anchor, or with the id 4242 that has no row in the table, no sprite is made.
    layer->flyDiamond(nullptr, 40, {}, 4);
    layer->flyDiamond(from, 40, {}, 4242);
    EXPECT_EQ(sprites(), before);
    EXPECT_EQ(layer->createDiamondFlyAction(engine::Sprite::create(), 0, 0, 0, 0), nullptr);
}

TEST_F(PopupRewardsTest, ATipAndABurstRiseByTheirAnchorsHeightAsItIsDrawn) {
    ResourceTierConfig::table().add({{"id", 600005}, {"icon", "gold_icon"}});
    // A building of the city zoomed out to half its size: 200 high in its own space, 100 on the screen.
    auto* city = engine::Node::create();
    city->setScale(0.5f);
    main->addChild(city);
    auto* building = engine::Node::create();
    building->setContentSize({100, 200});
    building->setPosition({400, 600});
    city->addChild(building);
    // The middle is taken in the building's own units and converted through the world, so the
    // city's scale is already in it.
    const Vec2 centre = layer->convertToNodeSpace(building->convertToWorldSpace({50, 100}));
    layer->showGetRewardTips(600005, 100, building);
    ASSERT_EQ(tips().size(), 1u);
    // The rise is 200 * 0.5 = 100; using the unscaled content height would put the tip 200 above
    // the middle.
    EXPECT_EQ(tips()[0]->getPosition(), centre + Vec2(0, 100));

    // The burst starts where the city view asks, the building's height over its middle, also as it is drawn.
    const size_t before = sprites();
    layer->flyDiamond(building, 40, {0, building->getContentSize().height}, 0);
    ASSERT_EQ(sprites(), before + 5);
    const auto& children = layer->getChildren();
    // No frame has passed since the burst began, so the newest sprite still stands at its starting
    // point.
    EXPECT_EQ(children.back()->getPosition(), centre + Vec2(0, 100));
}

TEST_F(PopupRewardsTest, RewardTipsRiseOneAfterAnother) {
    ResourceTierConfig::table().add({{"id", 600005}, {"icon", "gold_icon"}});
    layer->showGetRewardTips(600005, 100, nullptr);
    layer->showGetRewardTips(600005, 25000, nullptr);
    std::vector<GetRewardTipsWidget*> queued = tips();
    ASSERT_EQ(queued.size(), 2u);
    // Each tells what came, written by thousands.
    const auto amountOf = [](GetRewardTipsWidget* tip) {
        for (engine::Node* child : tip->getChildren()) {
            // Takes the first label among the tip's children; a tip without one gives an empty
            // string and fails the comparison.
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
        }
        return std::string();
    };
    EXPECT_EQ(amountOf(queued[0]), "+100");
    EXPECT_EQ(amountOf(queued[1]), "+25,000");
    GetRewardTipsWidget* first = queued[0];
    GetRewardTipsWidget* second = queued[1];
    // With no anchor the tip starts at the middle of the layer's width and a quarter of its
    // height.
    EXPECT_EQ(first->getPosition(), Vec2(layer->getContentSize().width / 2, layer->getContentSize().height / 4));
    frames(1);
    EXPECT_EQ(first->getStep(), GetRewardTipsWidget::kRising);
    // The queue lets one tip rise at a time: the second stays new until the first has begun to
    // fade, and starts a frame later.
    EXPECT_EQ(second->getStep(), GetRewardTipsWidget::kNew);
    seconds(0.35f);
    EXPECT_EQ(first->getStep(), GetRewardTipsWidget::kFading);
    frames(1);
    EXPECT_EQ(second->getStep(), GetRewardTipsWidget::kRising);
    seconds(1.5f);
    // The layer is asked again instead of the saved pointers, whose tips have left it by now.
    EXPECT_TRUE(tips().empty());
}

TEST_F(PopupRewardsTest, AnItemTipBesideTheLeftEdgeIsPushedRightAndReplacesTheLast) {
    // Name and description are keys of the language table, which is why the expected texts below
    // go through tr().
    MaterialDesc::addMaterialDesc({{"id", 99301}, {"name", "300404"}, {"description", "300408"}, {"color", 2}});
    auto* anchor = engine::Widget::create();
    anchor->setContentSize({80, 80});
    anchor->setPosition({10, 500});
    main->addChild(anchor);
    const RewardContent::RewardInfo reward{
        .id = 99301, .type = RewardContent::RewardInfo::kMaterial, .name = "300404", .color = 2};
    layer->showItemDetailInfoByReward(reward, anchor, {}, true, 2);
    layer->showItemDetailInfoByReward(reward, anchor, {}, true, 2);
    // Counted by name, since a lookup by name would return one tip and hide a leftover from the
    // first call.
    const auto tipsShown = std::ranges::count_if(
        layer->getChildren(), [](engine::Node* child) { return child->getName() == PopupLayer::kItemDetailTipName; });
    EXPECT_EQ(tipsShown, 1);
    auto* tip = dynamic_cast<engine::Widget*>(layer->getChildByName(PopupLayer::kItemDetailTipName));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(ui_get_child_text(tip, "Label_1")->getString(), ui_get_string_with_arg_2("900307", "3", tr("300404")));
    EXPECT_EQ(ui_get_child_text(tip, "Label_2")->getString(), tr("300408"));
    // Pushed right to stay on the screen; the description is long, so the tip rises with its bubble.
    EXPECT_GT(tip->getPositionX(), 50);
    EXPECT_TRUE(ui_get_child_widget(tip, "Image_down")->isVisible());
    layer->closeItemDetailInfoView();
    // Closing takes the tip off at once; no frame has to pass.
    EXPECT_EQ(layer->getChildByName(PopupLayer::kItemDetailTipName), nullptr);
}

}  // namespace
