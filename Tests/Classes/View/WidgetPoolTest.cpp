#include <fmt/format.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIPoolManager.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Widgets/ImageView.h"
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

// What one row's fill showed, moved, turned, sized, wrote, pictured or dimmed is gone when the layout serves another:
// taken again from its pool it looks as its file has it in every property that a fill may set, and a row that keeps it
// puts back all but the buttons' light, which its list owns. What ties a widget to the code stays.
TEST_F(WidgetPoolTest, ALayoutTakenAgainOrRestoredLooksAsItsFileHasIt) {
    engine::Widget* layout = pools->getPoolWidget(kGiftRow);
    ASSERT_NE(layout, nullptr);
    // Kept past the frames that the tap below runs, which let go of what is autoreleased.
    const engine::Ref<engine::Widget> fresh = pools->getWidget(kGiftRow);
    const auto parts = [](engine::Widget* root) {
        return std::tuple(ui_get_child_widget(root, "Panel_lv"), ui_get_child_imageview(root, "Image_5"),
                          ui_get_child_text(root, "Label_7"), ui_get_child_widget(root, "Button_3"));
    };
    engine::Widget *frame, *button, *freshFrame, *freshButton;
    engine::ImageView *picture, *freshPicture;
    engine::Text *line, *freshLine;
    std::tie(frame, picture, line, button) = parts(layout);
    std::tie(freshFrame, freshPicture, freshLine, freshButton) = parts(fresh);
    ASSERT_TRUE(frame && picture && line && button && freshFrame && freshPicture && freshLine && freshButton);
    ASSERT_NE(line->getFontSize(), 11);

    /// A property that a fill may set: how it is set, and what it reads, on the layout and on one fresh from its file.
    struct Property {
        const char* name;
        std::function<void()> set;
        std::function<std::string(bool fresh)> read;
    };
    const auto text = [](auto value) { return fmt::format("{}", value); };
    const auto point = [](engine::Vec2 at) { return fmt::format("{},{}", at.x, at.y); };
    const std::vector<Property> properties = {
        {"shown", [&] { frame->setVisible(!freshFrame->isVisible()); },
         [&](bool f) { return text((f ? freshFrame : frame)->isVisible()); }},
        {"place",
         [&] {
             line->setPosition({1, 2});
         },
         [&](bool f) { return point((f ? freshLine : line)->getPosition()); }},
        {"text colour",
         [&] {
             line->setTextColor({50, 205, 50, 255});
         },
         [&](bool f) { return text((f ? freshLine : line)->getTextColor().r); }},
        {"font size", [&] { line->setFontSize(11); },
         [&](bool f) { return text((f ? freshLine : line)->getFontSize()); }},
        {"words", [&] { line->setString("Expires in 1:00"); },
         [&](bool f) { return (f ? freshLine : line)->getString(); }},
        {"scale", [&] { line->setScale(0.5f); }, [&](bool f) { return text((f ? freshLine : line)->getScaleX()); }},
        {"rotation", [&] { line->setRotation(30); },
         [&](bool f) { return text((f ? freshLine : line)->getRotation()); }},
        {"anchor",
         [&] {
             line->setAnchorPoint({0, 1});
         },
         [&](bool f) { return point((f ? freshLine : line)->getAnchorPoint()); }},
        {"z order", [&] { line->setLocalZOrder(77); },
         [&](bool f) { return text((f ? freshLine : line)->getLocalZOrder()); }},
        {"opacity", [&] { picture->setOpacity(90); },
         [&](bool f) { return text((f ? freshPicture : picture)->getOpacity()); }},
        {"flip", [&] { picture->setFlippedX(!freshPicture->isFlippedX()); },
         [&](bool f) { return text((f ? freshPicture : picture)->isFlippedX()); }},
        {"picture", [&] { picture->loadTexture("world_map_new_056.png"); },
         [&](bool f) {
             const engine::SpriteFrame* shown = (f ? freshPicture : picture)->getSpriteFrame();
             return shown ? shown->getName() : "<none>";
         }},
        {"enabled", [&] { button->setEnabled(!freshButton->isEnabled()); },
         [&](bool f) { return text((f ? freshButton : button)->isEnabled()); }},
        {"touch", [&] { button->setTouchEnabled(!freshButton->isTouchEnabled()); },
         [&](bool f) { return text((f ? freshButton : button)->isTouchEnabled()); }},
    };
    const auto dirty = [&] {
        for (const Property& property : properties) {
            property.set();
            EXPECT_NE(property.read(false), property.read(true)) << property.name << " was not changed by the fill";
        }
        button->setBright(false);
    };
    const auto expectAsRead = [&](const char* how) {
        for (const Property& property : properties) {
            EXPECT_EQ(property.read(false), property.read(true)) << property.name << ", " << how;
        }
    };
    dirty();
    int clicks = 0;
    button->setTag(41);
    button->setClickCallback([&](engine::Widget*) { ++clicks; });
    auto* added = engine::Node::create();
    added->setVisible(false);
    picture->addChild(added);

    pools->restorePoolWidget(layout);
    expectAsRead("restored for another record");
    EXPECT_FALSE(button->isBright()) << "a dimmed button stays so while its row's request waits";
    EXPECT_FALSE(added->isVisible());
    EXPECT_EQ(added->getParent(), picture);
    EXPECT_EQ(button->getTag(), 41);
    add(layout);
    button->setEnabled(true);
    button->setTouchEnabled(true);
    tap(button->convertToWorldSpaceAR({}));
    EXPECT_EQ(clicks, 1) << "what the row's button calls stays";
    layout->removeFromParent();

    dirty();
    pools->recyclePoolWidget(layout);
    ASSERT_EQ(pools->getPoolWidget(kGiftRow), layout);
    expectAsRead("taken again from the pool");
    EXPECT_TRUE(button->isBright());
    pools->recyclePoolWidget(layout);

    // A widget of no pool keeps its look.
    ui_get_child_widget(fresh, "Panel_lv")->setVisible(!freshFrame->isVisible());
    const bool shown = freshFrame->isVisible();
    pools->restorePoolWidget(fresh);
    EXPECT_EQ(ui_get_child_widget(fresh, "Panel_lv")->isVisible(), shown);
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
