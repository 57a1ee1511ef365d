/*
 * Exercises the ring of operation buttons around the bull through real widgets, checking which
 * buttons appear, where they stand, what they show and which one takes a tap. The ring tests first
 * put the bull's record into the UserDataManager singleton, then make the ring, which builds its
 * buttons when a notification announces new data. That order matters, because the ring reads the
 * record at that moment. Where a test needs settled positions or labels, it runs frames before it
 * looks.
 */
#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Building/Ring/BuildingOperateLayer.h"
#include "Classes/View/Building/Ring/BuildingOperateWidget.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/PackedContent.h"

using engine::Vec2;

namespace {

// Serves as both the building id and the second id that the ring takes, so the tests pass it
// twice.
constexpr int32_t kBull = BuildingOperateWidget::kTameBull;

class BuildingOperateLayerTest : public test::PackedContentTest {
protected:
    // Both managers are singletons that outlive a test, so a bull or a diamond stock left behind
    // would change the next one. The bull's record has its own reset, so its removal does not
    // depend on what resetAllData covers.
    ~BuildingOperateLayerTest() override {
        GameUser::getInstance()->resetAllData();
        UserDataManager::getInstance()->resetAllData();
        UserDataManager::getInstance()->tameBullOXData.reset();
    }

    // The defaults describe a bull that produces nothing and has no countdown. trainingEnd is a
    // point in time in milliseconds, not a duration.
    static void bull(int32_t status, int32_t producing = 0, int64_t trainingEnd = 0) {
        UserDataManager::getInstance()->addTameBullOXData(
            {{"status", status}, {"pro_resource", producing}, {"train_countdown", trainingEnd}, {"pos", "1"}});
    }

    /// A shown ring for the bull, its buttons built from the bull's data as a data push rebuilds them.
    BuildingOperateLayer* ring() {
        // The building is set and the layer shown before the notification goes out, so that the
        // rebuild it triggers knows whose buttons to make.
        auto* layer = add(BuildingOperateLayer::create(), {100, 600});
        layer->setBuildngIdAndPos(kBull, 1119, kBull);
        layer->setVisible(true);
        notify("ui_get_tame_bullox_data_ok");
        return layer;
    }

    // The buttons are grandchildren of the layer, so the search goes two levels down, and the cast
    // drops other nodes. The pointers are borrowed from the scene tree and hold only while the
    // ring keeps these buttons.
    static std::vector<BuildingOperateWidget*> buttonsOf(BuildingOperateLayer* layer) {
        std::vector<BuildingOperateWidget*> buttons;
        for (engine::Node* child : layer->getChildren()) {
            for (engine::Node* button : child->getChildren()) {
                if (auto* widget = dynamic_cast<BuildingOperateWidget*>(button)) buttons.push_back(widget);
            }
        }
        return buttons;
    }

    // Half the size is a point in the widget's own space, for example (50, 20) for a widget of 100
    // by 40. Touches are given in world space, hence the conversion.
    static Vec2 middleOf(engine::Widget* widget) {
        return widget->convertToWorldSpace({widget->getContentSize().width / 2, widget->getContentSize().height / 2});
    }

    // The caller's reference keeps the touch alive, so one touch can serve several calls.
    static engine::Ref<engine::Touch> touchAt(Vec2 location) { return engine::makeRef<engine::Touch>(location); }
};

TEST_F(BuildingOperateLayerTest, TheBullsStatusChoosesTheButtonsAndTheirPlaces) {
    struct Case {
        int32_t status;
        int32_t producing;
        std::vector<int32_t> types;
        std::vector<Vec2> places;
        std::vector<bool> blinking;
    };
    // Status 1 gives three buttons and status 2 gives two; 0 and 3 give none, even with a resource
    // in production. Under status 2 the resource picks the blinking button: 600000 the first,
    // 600001 the second, 0 neither.
    const std::vector<Case> cases{
        {1, 0, {2000, 2001, 2002}, {{89.5f, -25}, {212, -55}, {333.5f, -25}}, {false, false, false}},
        {2, 600000, {2003, 2004}, {{154, -52}, {270.5f, -52}}, {true, false}},
        {2, 600001, {2003, 2004}, {{154, -52}, {270.5f, -52}}, {false, true}},
        {2, 0, {2003, 2004}, {{154, -52}, {270.5f, -52}}, {false, false}},
        {0, 0, {}, {}, {}},
        {3, 600000, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        bull(c.status, c.producing);
        BuildingOperateLayer* layer = ring();
        const auto buttons = buttonsOf(layer);
        // Must stop the test on a mismatch, because the loop indexes the expected lists by the
        // button's number.
        ASSERT_EQ(buttons.size(), c.types.size());
        for (size_t i = 0; i < buttons.size(); ++i) {
            const auto data = buttons[i]->getData();
            EXPECT_EQ(data->getBtnType(), c.types[i]);
            EXPECT_EQ(data->getIsBlinkLight(), c.blinking[i]);
            EXPECT_EQ(data->getPos(), 1119);
            EXPECT_FALSE(data->getBtnName().empty());
            EXPECT_EQ(data->getBtnPic(), data->getBtnPic1());
            // The table holds the middle of a button across, while its position is its left edge.
            // A button 100 wide that belongs at 212 therefore stands at 162. The height is
            // compared as it is.
            EXPECT_FLOAT_EQ(buttons[i]->getPositionX() + buttons[i]->getContentSize().width / 2, c.places[i].x);
            EXPECT_FLOAT_EQ(buttons[i]->getPositionY(), c.places[i].y);
        }
        // Takes this ring away so that the next case's notification finds a single ring.
        layer->removeFromParent();
    }
}

TEST_F(BuildingOperateLayerTest, OnlyTheBullHasButtonsAndOnlyFiveFitTheArc) {
    // The three calls share this list. The first two must leave it empty, so the three entries at
    // the end come from the last call alone: another building gets none, and neither does the bull
    // when the last argument is true.
    BuildingOperateLayer::OperateList list;
    bull(1);
    auto* layer = add(BuildingOperateLayer::create());
    layer->getOperateBtns(list, 100000, 3, 100000, false);
    EXPECT_TRUE(list.empty());
    layer->getOperateBtns(list, kBull, 3, kBull, true);
    EXPECT_TRUE(list.empty());
    layer->getOperateBtns(list, kBull, 3, kBull, false);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->getBtnName(), "B100417");
    EXPECT_EQ(list[0]->getBtnPic(), "niutouguai_time");
    // A count outside one to five yields an empty list, so a caller has to check the result before
    // taking its front.
    for (size_t count : {0u, 6u, 7u}) EXPECT_TRUE(BuildingOperateLayer::arcPositions(count).empty());
    EXPECT_EQ(BuildingOperateLayer::arcPositions(5).front(), Vec2(-19, 3));
    EXPECT_EQ(BuildingOperateLayer::arcPositions(1).front(), Vec2(212, -26));
}

TEST_F(BuildingOperateLayerTest, TapsReachTheHitButtonAlone) {
    bull(2, 600000);
    BuildingOperateLayer* layer = ring();
    const auto buttons = buttonsOf(layer);
    ASSERT_EQ(buttons.size(), 2u);
    // The touch points are worked out once and reused below, so the frames run before the
    // positions are read.
    frames();

    const auto onStone = touchAt(middleOf(buttons[0]->getBtn()));
    EXPECT_TRUE(layer->isClick(onStone));
    // The bull's buttons leave the city's zoom as it is.
    EXPECT_FALSE(layer->getHideScaleFlag(onStone));
    EXPECT_TRUE(layer->onClick(onStone));
    const auto onWood = touchAt(middleOf(buttons[1]->getBtn()));
    // Asks the buttons themselves: if the first also claimed this point, one tap could set off
    // both.
    EXPECT_FALSE(buttons[0]->isClick(onWood));
    EXPECT_TRUE(buttons[1]->isClick(onWood));

    const auto outside = touchAt({5, 5});
    EXPECT_FALSE(layer->isClick(outside));
    EXPECT_FALSE(layer->onClick(outside));
    EXPECT_FALSE(layer->getHideScaleFlag(outside));

    // An inert record swallows the tap.
    buttons[0]->getData()->setOperateTypeMode(1);
    EXPECT_TRUE(layer->onClick(onStone));

    // Hidden, the ring takes nothing.
    layer->hideOperateLayer(true);
    EXPECT_FALSE(layer->isVisible());
    // The same point hit a button a moment ago, so the refusal comes from hiding the ring and not
    // from a miss.
    EXPECT_FALSE(layer->onClick(onWood));
    EXPECT_FALSE(layer->isClick(onWood));
}

TEST_F(BuildingOperateLayerTest, TheTrainingButtonsShowTheCountdownAndTheCosts) {
    UserResourceData* stock = GameUser::getInstance()->getResource().get();
    // Twelve diamonds against the twenty asked give "(12/20)" below. Nothing is stocked for the
    // third button, hence "(0/1)".
    stock->updateResourceInfo(ResourceId::kDiamond, 12);
    stock->update(0);
    // The client's clock is shifted by the user's time difference, and the countdown's end is set
    // 90 seconds past that moment, so it is still running when the labels are read.
    const int64_t now = client_timestamp() + GameUser::getInstance()->getTimeDiff();
    bull(1, 0, now + 90 * kMsPerSecond);
    BuildingOperateLayer* layer = ring();
    const auto buttons = buttonsOf(layer);
    ASSERT_EQ(buttons.size(), 3u);
    frames();
    const auto second = [&](size_t i) { return buttons[i]->findWidget<engine::Text>("Label_9"); };
    // The second lines depend on the guide being open, so a closed guide skips the rest instead of
    // failing it.
    if (!UserDataManager::getInstance()->isCanShowTameBullOXGuide()) GTEST_SKIP() << "the bull's guide is closed";
    EXPECT_TRUE(second(0)->isVisible());
    EXPECT_FALSE(second(0)->getString().empty());
    EXPECT_EQ(second(1)->getString(), "(12/20)");
    EXPECT_EQ(second(2)->getString(), "(0/1)");

    // Once the countdown has passed, the time button goes back to one line.
    bull(1, 0, now - kMsPerSecond);
    // No notification follows the new record: the buttons already on screen have to pick up the
    // passed end in their own frames.
    frames();
    EXPECT_FALSE(second(0)->isVisible());
}

TEST_F(BuildingOperateLayerTest, RefreshingABlinkingButtonKeepsOneGlow) {
    auto* button = add(BuildingOperateWidget::create());
    auto record = std::make_shared<BuildingOperateWidgetData>();
    record->setBtnType(kOperateBullProduceStone);
    record->setBuildingId(kBull);
    record->setExtBuildingId(kBull);
    record->setBtnPic("niutouguai_stone");
    record->setBtnPic1("niutouguai_stone");
    record->setIsBlinkLight(true);
    // The record must be complete before this call, because the glow looked up next is started
    // from it.
    button->setData(record);
    engine::Widget* glow = button->findWidget("Image_10");
    ASSERT_TRUE(glow);
    engine::Action* first = glow->getActionByTag(BuildingOperateWidget::kGlowTag);
    ASSERT_TRUE(first);
    button->refreshView();
    // Comparing pointers tells a kept glow from a restarted one: stopping it and running a new
    // action would put another object under the tag.
    EXPECT_EQ(glow->getActionByTag(BuildingOperateWidget::kGlowTag), first);
    EXPECT_TRUE(glow->isVisible());
}

}  // namespace
