#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/UIPoolManager.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Files/FileUtils.h"
#include "Tests/Classes/View/ViewTest.h"
#include "Tests/Support/Folders.h"

namespace {

constexpr char kRow[] = "new/build_new_03_1";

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
