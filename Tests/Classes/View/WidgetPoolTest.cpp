#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIPoolManager.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/ViewTest.h"
#include "Tests/Support/Folders.h"

namespace {

constexpr char kRow[] = "new/build_new_03_1";
/// A gift row: a material's frame that a fill shows, a text that a fill colours, and buttons.
constexpr char kGiftRow[] = "new/league_main_11_gift_03_1";

/// A row that keeps its pooled child in its list, as a shop row does.
class ShopRow : public UIPoolWidget {
public:
    engine::Widget* take() {
        engine::Widget* slot = nullptr;
        addWidgetFromPool(this, &slot, kRow, {});
        poolWidgets_.push_back(slot);
        return slot;
    }
};

class WidgetPoolTest : public test::ViewTest {
protected:
    WidgetPoolTest() {}

    UIPoolManager* pools = UIPoolManager::getInstance();
};

TEST_F(WidgetPoolTest, PoolsHandOutAndTakeBackTheirWidgets) {
    engine::Widget* first = pools->getPoolWidget(kRow);
    engine::Widget* second = pools->getPoolWidget(kRow);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getName(), kRow);
    engine::ReleasePool::drain();
    EXPECT_EQ(first->getReferenceCount(), 1);

    // Back in the order they came, and no file is read for them.
    pools->recyclePoolWidget(first);
    pools->recyclePoolWidget(second);
    pools->recycleWidget(first);
    EXPECT_EQ(pools->getPoolWidget(kRow), first);
    EXPECT_EQ(pools->getPoolWidget(kRow), second);

    // A widget goes to the pool of the name it bears now.
    second->setName("other");
    pools->recyclePoolWidget(second);
    EXPECT_EQ(pools->getPoolWidget("other"), second);
    pools->recyclePoolWidget(second);

    first->retain();
    pools->recyclePoolWidget(first);
    pools->clearPoolWidget(kRow);
    EXPECT_EQ(first->getReferenceCount(), 1);
    first->release();
    engine::Widget* fresh = pools->getPoolWidget(kRow);
    EXPECT_EQ(fresh->getReferenceCount(), 2);
    pools->recyclePoolWidget(fresh);
    pools->recyclePoolWidget(nullptr);

    EXPECT_EQ(pools->getPoolWidget("new/no_such_row"), nullptr);
    expectFault("ui/new/no_such_row.csb");
}

TEST_F(WidgetPoolTest, AWidgetGivesItsPooledChildBack) {
    auto* cell = add(engine::make<UIPoolWidget>());
    engine::Widget* slot = nullptr;
    addWidgetFromPool(cell, &slot, kRow, {10, 20});
    ASSERT_NE(slot, nullptr);
    engine::Widget* child = slot;
    EXPECT_EQ(child->getParent(), cell);
    EXPECT_EQ(child->getLocalZOrder(), 500);
    EXPECT_FALSE(child->isEnabled());

    addWidgetFromPool(cell, &slot, kRow, {0, 0});
    EXPECT_EQ(slot, child);
    EXPECT_EQ(child->getPosition(), engine::Vec2(10, 20));

    child->setLocalZOrder(3);
    child->setVisible(false);
    child->setAnchorPoint({0.5f, 0.5f});
    cell->recycleWidget(&slot);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(child->getParent(), nullptr);
    cell->recycleWidget(&slot);
    engine::ReleasePool::drain();

    addWidgetFromPool(cell, &slot, kRow, {1, 2});
    EXPECT_EQ(slot, child);
    EXPECT_EQ(child->getLocalZOrder(), 500);
    EXPECT_TRUE(child->isVisible());
    EXPECT_EQ(child->getAnchorPoint(), engine::Vec2(0, 0));
    cell->recycleWidget(&slot);

    addWidgetFromPool(nullptr, &slot, kRow, {});
    engine::Widget* unused = nullptr;
    addWidgetFromPool(nullptr, &unused, kRow, {});
    EXPECT_EQ(unused, nullptr);

    // A plain widget's children go with their parent.
    auto* plain = add(engine::make<UIWidget>());
    engine::Widget* own = nullptr;
    addWidget(plain, own, "new/league_main_07_league_war05_1");
    plain->recycleWidget(&own);
    EXPECT_EQ(own, nullptr);
}

// What one row's fill showed, moved, coloured or dimmed is gone when the layout serves another: taken again from its
// pool it looks as its file has it, and a row that keeps it puts back all but the buttons' light, which its list owns.
TEST_F(WidgetPoolTest, ALayoutTakenAgainOrRestoredLooksAsItsFileHasIt) {
    engine::Widget* layout = pools->getPoolWidget(kGiftRow);
    ASSERT_NE(layout, nullptr);
    engine::Widget* frame = ui_get_child_widget(layout, "Panel_lv");
    engine::Widget* picture = ui_get_child_widget(layout, "Image_5");
    engine::Text* line = ui_get_child_text(layout, "Label_7");
    engine::Widget* button = ui_get_child_widget(layout, "Button_3");
    ASSERT_TRUE(frame && picture && line && button);
    const engine::Vec2 place = line->getPosition();
    const engine::Color colour = line->getTextColor();
    const auto dirty = [&] {
        frame->setVisible(true);
        picture->setVisible(false);
        line->setPosition({1, 2});
        line->setTextColor({50, 205, 50, 255});
        line->setString("Expires in 1:00");
        button->setBright(false);
    };
    dirty();
    auto* added = engine::Node::create();
    added->setVisible(false);
    picture->addChild(added);

    pools->restorePoolWidget(layout);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(line->getPosition(), place);
    EXPECT_EQ(line->getTextColor(), colour);
    EXPECT_EQ(line->getString(), "Expires in 1:00") << "words are the fills' own";
    EXPECT_FALSE(button->isBright()) << "a dimmed button stays so while its row's request waits";
    EXPECT_FALSE(added->isVisible());

    dirty();
    pools->recyclePoolWidget(layout);
    ASSERT_EQ(pools->getPoolWidget(kGiftRow), layout);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(line->getTextColor(), colour);
    EXPECT_TRUE(button->isBright());
    pools->recyclePoolWidget(layout);

    // A widget of no pool keeps its look.
    engine::Widget* plain = pools->getWidget(kGiftRow);
    ui_get_child_widget(plain, "Panel_lv")->setVisible(true);
    pools->restorePoolWidget(plain);
    EXPECT_TRUE(ui_get_child_widget(plain, "Panel_lv")->isVisible());
}

TEST_F(WidgetPoolTest, AGoneRowGivesItsListedChildrenBack) {
    auto* row = add(engine::make<ShopRow>());
    engine::Widget* child = row->take();
    row->removeFromParent();
    engine::ReleasePool::drain();
    EXPECT_EQ(child->getParent(), nullptr);
    engine::Widget* again = pools->getPoolWidget(kRow);
    EXPECT_EQ(again, child);
    pools->recyclePoolWidget(again);
}

}  // namespace
