#include "Classes/View/Toolkit/Fill.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Plugin/Extension/EngineExtensionHelper.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Game/GameTest.h"

namespace {

using game::ui::Fill;

/// A part of a layout as a row or a panel is: a picture, a bar, a button and a text under one widget.
struct FillTest : test::GameTest {
    FillTest() {
        EngineExtensionHelper::getInstance()->initPvrEncryption();
        part = engine::Widget::create();
        view = add<engine::ImageView>("Image_1");
        bar = add<engine::LoadingBar>("ProgressBar_1");
        button = add<engine::Button>("Button_1");
        label = add<engine::Text>("Label_1");
    }

    template <class Child>
    Child* add(const char* name) {
        Child* child = Child::create();
        child->setName(name);
        child->setVisible(false);
        part->addChild(child);
        return child;
    }

    engine::Ref<engine::Widget> part;
    engine::ImageView* view = nullptr;
    engine::LoadingBar* bar = nullptr;
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(FillTest, EachLineShowsWhatItSaysOnThePart) {
    LanguageConfig::getInstance()->loadText("fill_go=Go\n", true);
    game::ui::fill(
        part, {Fill::image("Image_1", "player_0"), Fill::percent("ProgressBar_1", 40), Fill::key("Button_1", "fill_go"),
               Fill::bright("Button_1", false), Fill::text("Label_1", "Level 3")});
    EXPECT_EQ(view->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("player_0.png"));
    EXPECT_FLOAT_EQ(bar->getPercent(), 40);
    // Texts and pictures show their widget, and a key's text is the button's title; bars and dimming leave visibility
    // be.
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->getTitleText(), "Go");
    EXPECT_FALSE(button->isBright());
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "Level 3");
    EXPECT_FALSE(bar->isVisible());

    game::ui::fill(part, {Fill::bright("Button_1", true), Fill::hidden("Label_1"), Fill::shown("ProgressBar_1")});
    EXPECT_TRUE(button->isBright());
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(bar->isVisible());
}

// The failed check names the table's place, so that the log points at the screen, not at the toolkit.
TEST_F(FillTest, AMissingOrMismatchedWidgetIsAFailedCheckOfTheTableAndTheRestStillRuns) {
    const std::pair<const char*, Fill> kCases[] = {
        {"no widget for a text", Fill::text("Label_none", "x")},
        {"no widget for a picture", Fill::image("Image_none", "player_0")},
        {"no widget to dim", Fill::bright("Button_none", false)},
        {"a bar that is a text", Fill::percent("Label_1", 50)},
        {"a text that is a picture", Fill::text("Image_1", "x")},
    };
    for (const auto& [what, line] : kCases) {
        label->setVisible(false);
        game::ui::fill(part, {line, Fill::shown("Label_1")});
        expectFault("FillTest.cpp");
        EXPECT_TRUE(label->isVisible()) << what;
    }
}

}  // namespace
