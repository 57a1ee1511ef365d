/*
 * Checks how resource cells and strips follow the user's amounts. The amounts sit in the shared
 * user object, not in the resource handed to a cell, so a test changes the user and then steps a
 * frame for the cell to pick the change up. Strips put such cells side by side, and a ticker lines
 * up strips by their widths. The fixture writes both starting amounts before each test.
 */
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/MarqueeWidget.h"
#include "Classes/View/Widget/ResourceWidget.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

constexpr int32_t kResourceWood = 600001;
constexpr int32_t kResourceStone = 600000;

class ResourceWidgetTest : public test::GameViewTest {
protected:
    ResourceWidgetTest() {
        user = GameUser::getInstance();
        user->getResource()->updateResourceInfo(kResourceWood, 12345);
        user->getResource()->updateResourceInfo(kResourceStone, 800);
    }

    static std::shared_ptr<NewResourceInfo> resource(int32_t id) { return std::make_shared<NewResourceInfo>(id); }

    // Gives the first child that is a widget, or null for a cell without one. A layout left over
    // from earlier data would be found first, which is why the test that refills a cell also
    // counts its children.
    static engine::Widget* layoutOf(engine::Node* cell) {
        for (engine::Node* child : cell->getChildren()) {
            if (auto* widget = dynamic_cast<engine::Widget*>(child)) return widget;
        }
        return nullptr;
    }
    static engine::Text* amountOf(engine::Node* cell) { return ui_get_child_text(layoutOf(cell), "Label_s"); }
    /// The floating labels over an amount.
    static std::vector<std::string> floating(engine::Node* cell) {
        std::vector<std::string> texts;
        // The floating labels hang on the amount's own text; children of other kinds are passed
        // over by the cast.
        for (engine::Node* child : amountOf(cell)->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
        }
        return texts;
    }

    GameUser* user = nullptr;
};

TEST_F(ResourceWidgetTest, ACellKeepsTheAmountLive) {
    ResourceCellWidget* cell = add(ResourceCellWidget::create(), {100, 500});
    EXPECT_EQ(cell->getWidth(), 0);
    cell->setData(resource(kResourceWood));
    EXPECT_EQ(cell->getWidth(), 102);
    ASSERT_TRUE(amountOf(cell));
    // 12345 is cut to two decimals, not rounded up to 12.35.
    EXPECT_EQ(amountOf(cell)->getString(), "12.34K");
    EXPECT_FLOAT_EQ(ui_get_child_widget(layoutOf(cell), "Image_icon")->getScale(), 0.3f);

    user->getResource()->updateResourceInfo(kResourceWood, 950);
    user->getResource()->update(0);
    frames(1);
    EXPECT_EQ(amountOf(cell)->getString(), "950");
    EXPECT_EQ(amountOf(cell)->getColor(), engine::colors::kWhite);
    // The blink is a running action on the text, so a count of zero means that the cell does not
    // blink.
    EXPECT_EQ(amountOf(cell)->getNumberOfRunningActions(), 0U);

    // Given another resource, the cell shows that one alone.
    cell->setData(resource(kResourceStone));
    EXPECT_EQ(cell->getChildren().size(), 1U);
    EXPECT_EQ(amountOf(cell)->getString(), "800");
}

TEST_F(ResourceWidgetTest, ACellSpellsTheSameAmountAgainOnceTheLanguagesTextsChange) {
    ResourceCellWidget* cell = add(ResourceCellWidget::create(), {100, 500});
    cell->setData(resource(kResourceWood));
    frames(1);
    ASSERT_EQ(amountOf(cell)->getString(), "12.34K");
    // The amount stays; a text that the language now holds for its spelling shows in the next frame.
    LanguageConfig::getInstance()->loadText("12.34K=12,34 k", true);
    // The number is still 12345, so a cell that compared amounts alone would keep the old
    // spelling.
    frames(1);
    EXPECT_EQ(amountOf(cell)->getString(), "12,34 k");
}

TEST_F(ResourceWidgetTest, EveryCellBlinksWhileTheUpkeepOutgrowsTheProductionAndStopsInTheNextFrame) {
    constexpr int32_t troop = 1;
    const int32_t upkept = kResourceWood;
    // Each troop costs 10 wood: a million of them need 10,000,000 before any bonus, which outgrows
    // the production, and a count of 0 needs nothing.
    ArmDesc::table().add({{"id", troop}, {"upkeep", 10}, {"type_upkeep", upkept}});
    ResourceCellWidget* first = add(ResourceCellWidget::create(), {100, 500});
    // Two cells share the resource, because a change noticed by one cell must not be used up
    // before the other sees it.
    ResourceCellWidget* second = add(ResourceCellWidget::create(), {300, 500});
    first->setData(resource(upkept));
    second->setData(resource(upkept));
    ASSERT_TRUE(amountOf(first) && amountOf(second));

    const auto keep = [&](int32_t count) {
        user->addBarrackDatas({ValueMap{{"soldier_id", troop}, {"soldier_nums", count}}});
        frames(1);
    };
    keep(1'000'000);
    EXPECT_EQ(amountOf(first)->getNumberOfRunningActions(), 1U);
    EXPECT_EQ(amountOf(second)->getNumberOfRunningActions(), 1U);
    keep(0);
    EXPECT_EQ(amountOf(first)->getNumberOfRunningActions(), 0U);
    EXPECT_EQ(amountOf(second)->getNumberOfRunningActions(), 0U);
    // Stopping also has to bring the plain colour back, whatever point the blink had reached.
    EXPECT_EQ(amountOf(second)->getColor(), engine::colors::kWhite);
}

TEST_F(ResourceWidgetTest, AnAdditionAndACutFloatOnceEach) {
    ResourceCellWidget* cell = add(ResourceCellWidget::create(), {100, 500});
    cell->setData(resource(kResourceWood));
    // The pending amounts stay with the user while their labels float. 1500 is spelled +1.50K, and
    // 200, being below a thousand, is written in full.
    user->setAddRssMaps({{kResourceWood, 1500}});
    user->setCutRssMaps({{kResourceWood, 200}});
    frames(1);
    EXPECT_EQ(floating(cell), (std::vector<std::string>{"+1.50K", "-200"}));
    // The amounts are still set during these frames, so a cell that went by them alone would start
    // a new pair of labels each time.
    frames(5);
    EXPECT_EQ(floating(cell).size(), 2U);

    // Each label ends by clearing its amount; none starts again meanwhile.
    seconds(1.9f);
    EXPECT_EQ(user->getAddRssNum(kResourceWood), 0);
    EXPECT_EQ(user->getCutRssNum(kResourceWood), 0);
    frames(2);
    EXPECT_TRUE(floating(cell).empty());
    user->setAddRssMaps({{kResourceWood, 10}});
    // With the earlier amount cleared, a new addition gets a label of its own.
    frames(1);
    EXPECT_EQ(floating(cell), std::vector<std::string>{"+10"});
}

TEST_F(ResourceWidgetTest, AStripShowsOneResourceOrACaptionedGroup) {
    ResourceWidget* strip = add(ResourceWidget::create(), {10, 700});
    strip->setData(ResourceWidgetShowType::TierGroup, {});
    EXPECT_EQ(strip->getWidth(), 0);

    strip->setData(ResourceWidgetShowType::SingleResource, {resource(kResourceStone), resource(kResourceWood)});
    // The single form shows just one of the two resources given, so the strip is as wide as one
    // cell.
    EXPECT_EQ(strip->getWidth(), 102);
    EXPECT_EQ(strip->getChildren().size(), 1U);

    // Filled again, it shows the new list alone: a caption, then the cells one after the other.
    strip->setData(ResourceWidgetShowType::TierGroup, {resource(kResourceStone), resource(kResourceWood)});
    // One caption and two cells; a child kept from the single form would raise the count.
    ASSERT_EQ(strip->getChildren().size(), 3U);
    auto* caption = dynamic_cast<engine::Label*>(strip->getChildren().at(0).get());
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->getString(), "Stone");
    // The cells begin 3 points after the caption, and the sum is cut to a whole number: a caption
    // 31.6 points wide would put the first cell at 34.
    const auto captionWidth = static_cast<int32_t>(caption->getContentSize().width + 3);
    EXPECT_EQ(strip->getChildren().at(1)->getPosition().x, captionWidth);
    EXPECT_EQ(strip->getChildren().at(2)->getPosition().x, captionWidth + 102);
    EXPECT_EQ(strip->getWidth(), captionWidth + 204);

    // A resource without a tier row shows nothing.
    strip->setData(ResourceWidgetShowType::TierGroup, {resource(12345)});
    // An id without a row also clears the caption and cells that the strip held before.
    EXPECT_TRUE(strip->getChildren().empty());
    EXPECT_EQ(strip->getWidth(), 0);

    // The strips of a bar line up in a ticker.
    MarqueeWidget* bar = add(MarqueeWidget::create(200, 32, 0, 1, true));
    for (const int32_t id : {kResourceStone, kResourceWood}) {
        ResourceWidget* single = ResourceWidget::create();
        single->setData(ResourceWidgetShowType::SingleResource, {resource(id)});
        // The width is read after setData, as a strip without cells has width 0.
        bar->addCell(single, single->getWidth());
    }
    EXPECT_EQ(bar->getCells().back()->getPosition().x, 102);
    // Two strips of 102 make 204 points, 4 more than the bar's 200.
    EXPECT_TRUE(bar->isOverflowing());
}

}  // namespace
