/*
 * Opens the window that follows a headquarters level-up and checks its unlock slots, classic and
 * animated looks, closing rules and reward variant, then drives the progress-bar action by hand.
 * Most window tests first register a level's configuration, then show the window through the
 * fixture, and only then read its widgets or send it touches. The level-up flag lives in the
 * shared building controller, so tests set it just before a touch, or let a server push set it,
 * and read it back afterwards. The animated fixture differs only in the app settings it hands to
 * its base, and its tests advance scene time to see panels and armature change.
 */
#include "Classes/View/Building/BuildingUpdateWindow.h"

#include <fmt/format.h>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/View/Building/ProgressIncrease.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Support/EngineTest.h"

namespace {

using engine::Vec2;

constexpr int32_t kHeadquarters = BuildingType::kHeadquarters;

// Gives the centre in world space, where the window tests its touches. The node must already be in
// the scene and laid out, so call this after the window has been shown.
Vec2 middleOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

/// A level of the headquarters that opens these types.
void unlockAt(int32_t level, const std::string& types) {
    // Ids run on from the type by level, so level 12 gets kHeadquarters + 11. Types are parted by
    // '|'. Calling this again for the same level has to replace the earlier entry, as the slot
    // test relies on that between its cases.
    BuildingConfig::addBuildingConfig({{"id", kHeadquarters + level - 1},
                                       {"type", kHeadquarters},
                                       {"level", level},
                                       {"num", 1},
                                       {"shape", "building_100000_3"},
                                       {"unlock", types}});
}

class BuildingUpdateWindowTest : public test::GameViewTest {
protected:
    // Settings go to the base constructor so that a derived fixture can change the app's look
    // before a window exists. The default argument lets plain tests construct the fixture without
    // any.
    explicit BuildingUpdateWindowTest(const test::AppSettings& settings = {}) : GameViewTest(settings) {
        // The headquarters stands at level 12, the level most tests open the window for; the
        // armature test looks this building up to find its image.
        BuildingDataManager::getInstance()->addBuilding(
            {{"id", 1}, {"uid", "u1"}, {"pos", 1}, {"itemid", kHeadquarters}, {"level", 12}, {"status", 0}});
    }

    // The window joins the scene before showWindow fills it from the push. The returned pointer is
    // not an owning one, so it must not be used once the window has been removed.
    BuildingUpdateWindow* open(const ValueMap& push) {
        auto* window = add(BuildingUpdateWindow::create());
        window->showWindow(push);
        return window;
    }
    static BuildingController& controller() { return *BuildingController::getInstance(); }
};

TEST_F(BuildingUpdateWindowTest, TheUnlockedBuildingsFillTheSlots) {
    struct Case {
        // Tags and visibility are listed in slot order: Panel_2, Panel_3, Panel_4. An unused slot
        // keeps tag 0 and is hidden.
        const char* types;
        std::vector<int32_t> tags;
        std::vector<bool> shown;
    };
    // A single type goes to the middle slot, so "101900" gives tags 0, 101900, 0. In the longest
    // case 999999 is skipped, 102700 and 102900 move up to the second and third slots, and 103100
    // is dropped.
    const Case cases[] = {
        {"101900", {0, 101900, 0}, {false, true, false}},
        {"101900|102700", {101900, 102700, 0}, {true, true, false}},
        // A type without a description takes no slot; a fourth has none left.
        {"101900|999999|102700|102900|103100", {101900, 102700, 102900}, {true, true, true}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.types);
        unlockAt(12, entry.types);
        BuildingUpdateWindow* window = open({{"level", 12}});
        engine::Widget* panel = window->getUnlockWidget();
        ASSERT_NE(panel, nullptr);
        for (size_t i = 0; i < 3; ++i) {
            // Slot names start at 2, so index 0 is Panel_2 and index 2 is Panel_4.
            engine::Widget* slot = ui_get_child_widget(panel, std::string("Panel_") + std::to_string(i + 2));
            EXPECT_EQ(slot->getTag(), entry.tags[i]) << i;
            EXPECT_EQ(slot->isVisible(), entry.shown[i]) << i;
        }
        // Each case starts without the previous window, whose slots were filled from the older
        // configuration.
        window->removeFromParent();
    }
    // Two stand side by side at their own places.
    unlockAt(12, "101900|102700");
    engine::Widget* panel = open({{"level", 12}})->getUnlockWidget();
    EXPECT_FLOAT_EQ(ui_get_child_widget(panel, "Panel_2")->getPositionX(), 166);
    EXPECT_FLOAT_EQ(ui_get_child_widget(panel, "Panel_3")->getPositionX(), 353);
}

TEST_F(BuildingUpdateWindowTest, ALevelThatUnlocksNothingHasNoUnlockPanel) {
    unlockAt(12, "");
    BuildingUpdateWindow* window = open({{"level", 12}});
    // The unlock panel is optional while the bottom panel is not, so code using getUnlockWidget()
    // has to allow for null.
    EXPECT_EQ(window->getUnlockWidget(), nullptr);
    EXPECT_NE(window->getBottomWidget(), nullptr);
    EXPECT_EQ(window->getNewLevel(), 12);
    // No level in the push reads as level 0.
    EXPECT_EQ(open({})->getNewLevel(), 0);
}

/// The app whose settings choose the animated look.
class AnimatedBuildingUpdateWindowTest : public BuildingUpdateWindowTest {
protected:
    AnimatedBuildingUpdateWindowTest() : BuildingUpdateWindowTest({{"game_ui_flag", "vivuz"}}) {}
};

TEST_F(AnimatedBuildingUpdateWindowTest, TheAppsSettingChoosesTheAnimatedWindowWhosePanelsFadeIn) {
    unlockAt(12, "101900");
    BuildingUpdateWindow* window = open({{"level", 12}});
    engine::Widget* bottom = window->getBottomWidget();
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(window->getUnlockWidget(), nullptr);
    // The classic window's icon frame is not part of it, and both panels come after the burst.
    EXPECT_FALSE(ui_get_child_widget(bottom, "Image_sin")->isVisible());
    // Read before any time passes: both panels exist from the start but are fully transparent, so
    // their presence alone does not mean they can be seen.
    EXPECT_EQ(window->getUnlockWidget()->getOpacity(), 0);
    EXPECT_EQ(bottom->getOpacity(), 0);
    seconds(3.1F);
    EXPECT_EQ(window->getUnlockWidget()->getOpacity(), 255);
    EXPECT_EQ(bottom->getOpacity(), 255);
}

TEST_F(AnimatedBuildingUpdateWindowTest, TheStrongholdsArmatureJoinsUnderThePanelsOnceItsSheetIsRead) {
    unlockAt(12, "101900");
    BuildingUpdateWindow* window = open({{"level", 12}});
    const auto stronghold = Building::getHighestLevelBuilding(kHeadquarters);
    ASSERT_TRUE(stronghold);
    const std::string image = BuildingController::getBuildingImage(*stronghold, 12);
    ASSERT_TRUE(ArmatureWidget::isShipped(image));
    // Searches two levels down, since the armature sits inside a place node that is itself a child
    // of the window. An armature that is not ready is passed over, so null means either none at
    // all or one still loading.
    const auto strongholdArmature = [&]() -> ArmatureWidget* {
        for (engine::Node* place : window->getChildren())
            for (engine::Node* child : place->getChildren())
                if (auto* armature = dynamic_cast<ArmatureWidget*>(child); armature && armature->isReady())
                    return armature;
        return nullptr;
    };
    // Not read in the window's call: the armature comes once its sheet has been read on the helper threads.
    EXPECT_EQ(strongholdArmature(), nullptr);
    // Waiting finishes the reads, but the armature is looked for only after two more frames, which
    // give the scene a chance to act on the loaded sheet.
    engine::TextureCache::getInstance()->waitForAsyncLoads();
    frames(2);
    ArmatureWidget* armature = strongholdArmature();
    ASSERT_NE(armature, nullptr);
    // Its place keeps it under the panels, which were added after it.
    engine::Node* place = armature->getParent();
    const auto& children = window->getChildren();
    // Gives a node's index among the window's children; a node that is not a child would give the
    // child count. A lower index than the panels is what puts the place beneath them.
    const auto order = [&](engine::Node* node) {
        return std::ranges::find_if(children, [node](engine::Node* child) { return child == node; }) - children.begin();
    };
    EXPECT_LT(order(place), order(window->getBottomWidget()));
    EXPECT_LT(order(place), order(window->getUnlockWidget()));
    // It plays, then fades away before the panels are in.
    seconds(2.0F);
    // From here on the earlier armature and place pointers must not be used, as the nodes may be
    // gone.
    EXPECT_EQ(strongholdArmature(), nullptr);
}

TEST_F(BuildingUpdateWindowTest, TheShippedSettingsChooseTheClassicWindow) {
    unlockAt(12, "101900");
    BuildingUpdateWindow* window = open({{"level", 12}});
    ASSERT_NE(window->getBottomWidget(), nullptr);
    // No time is advanced here: the classic panel is opaque at once, where the animated one would
    // still read 0.
    EXPECT_EQ(window->getBottomWidget()->getOpacity(), 255);
}

TEST_F(BuildingUpdateWindowTest, AnyCloseClearsTheLevelUpFlag) {
    unlockAt(12, "101900|102700");
    // The OK button.
    controller().setStrongholdLevelupPending(true);
    BuildingUpdateWindow* window = open({{"level", 12}});
    engine::Touch ok(middleOf(ui_get_child_widget(window->getBottomWidget(), "Button_bt")));
    EXPECT_TRUE(window->onClickAndClose(&ok));
    EXPECT_FALSE(controller().isStrongholdLevelupPending());
    window->removeFromParent();

    // An unlocked building's slot, which leads to its guide.
    controller().setStrongholdLevelupPending(true);
    window = open({{"level", 12}});
    engine::Touch slot(middleOf(ui_get_child_widget(window->getUnlockWidget(), "Panel_2")));
    EXPECT_TRUE(window->onClickAndClose(&slot));
    EXPECT_FALSE(controller().isStrongholdLevelupPending());

    // A slot that shows nothing is no close.
    controller().setStrongholdLevelupPending(true);
    // Two unlocked types fill Panel_2 and Panel_3, which leaves Panel_4 empty. The flag had to be
    // raised again, since the previous touch cleared it, and must now survive the refused touch.
    engine::Touch empty(middleOf(ui_get_child_widget(window->getUnlockWidget(), "Panel_4")));
    EXPECT_FALSE(window->onClickAndClose(&empty));
    EXPECT_TRUE(controller().isStrongholdLevelupPending());
}

TEST_F(BuildingUpdateWindowTest, TheLevelUpFlagHoldsOnlyWhileItsWindowIsOpen) {
    unlockAt(12, "101900");
    // The reference keeps the layer alive for the whole test while the window controller is
    // pointed at it.
    engine::Ref<PopupLayer> popups(PopupLayer::create());
    WindowController::getInstance()->setPopupLayer(popups.get());
    // The first levels open no window, and so hold nothing back.
    for (const int32_t level : {1, 2}) {
        // Doubled braces are literal ones in fmt, so level 1 sends {"level":1}.
        test::receive("psl", fmt::format(R"({{"level":{}}})", level));
        EXPECT_FALSE(controller().isStrongholdLevelupPending()) << level;
        EXPECT_TRUE(popups->getWindows().empty()) << level;
    }
    test::receive("psl", R"({"level":12})");
    // One push both raises the flag and opens the window. The two must go together, because
    // closing the window is what lowers the flag here.
    EXPECT_TRUE(controller().isStrongholdLevelupPending());
    ASSERT_EQ(popups->getWindows().size(), 1u);
    auto* window = dynamic_cast<BuildingUpdateWindow*>(popups->getWindows().front());
    ASSERT_NE(window, nullptr);
    engine::Touch ok(middleOf(ui_get_child_widget(window->getBottomWidget(), "Button_bt")));
    EXPECT_TRUE(window->onClickAndClose(&ok));
    EXPECT_FALSE(controller().isStrongholdLevelupPending());
    // Detached before the layer's reference goes out of scope, so the shared controller does not
    // carry it into later tests.
    WindowController::getInstance()->setPopupLayer(nullptr);
}

TEST_F(BuildingUpdateWindowTest, TheRewardWindowListsEachRewardInARow) {
    auto* window = add(BuildingUpdateRewardWindow::create());
    window->showWindow(
        {{"level", 12}, {"reward_content", ValueMap{{"rss", ValueMap{{"600001", 1500}, {"600003", 2500}}}}}});
    BuildingUpdateRewardItemsWidget* list = nullptr;
    // The list is found by its type among the window's direct children.
    for (engine::Node* child : window->getChildren()) {
        if (auto* found = dynamic_cast<BuildingUpdateRewardItemsWidget*>(child)) list = found;
    }
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getRewardCount(), 2u);
    engine::TableViewCell* cell = list->getTableView()->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    // The row's content hangs under tag 100, with the amount in Label_33. Row 0 holds 600001,
    // whose 1500 is shown with a thousands separator.
    auto* count =
        dynamic_cast<engine::Text*>(dynamic_cast<engine::Widget*>(cell->getChildByTag(100))->findWidget("Label_33"));
    EXPECT_EQ(count->getString(), "1,500");

    // A null reward changes nothing.
    list->updateItems(nullptr);
    EXPECT_EQ(list->getRewardCount(), 2u);

    // A reward that is no map reads as an empty one: the list is there, with no rows.
    auto* plain = add(BuildingUpdateRewardWindow::create());
    plain->showWindow({{"level", 12}, {"reward_content", "nothing"}});
    // Counting the lists tells an empty list apart from no list at all, which a check on rows
    // alone would miss.
    size_t lists = 0;
    for (engine::Node* child : plain->getChildren()) {
        if (auto* found = dynamic_cast<BuildingUpdateRewardItemsWidget*>(child)) {
            ++lists;
            EXPECT_EQ(found->getRewardCount(), 0u);
        }
    }
    EXPECT_EQ(lists, 1u);
}

// The progress action.

class ProgressIncreaseTest : public test::EngineTest {};

TEST_F(ProgressIncreaseTest, TheBarFillsFromEmptyToItsPercent) {
    auto* bar = engine::LoadingBar::create();
    // The bar has no parent to hold it, so the test keeps its own reference until the matching
    // release at the end.
    bar->retain();
    // Starting at 80 shows that the old value is ignored: the action's first step puts the bar at
    // 0, not at 80.
    bar->setPercent(80);
    auto* action = ProgressIncrease::create(0.5f, 50);
    action->start(bar);
    struct Step {
        float t;
        float percent;
    };
    // update takes progress from 0 to 1, not seconds. The percent is that share of the target, so
    // 0.5 of 50 gives 25, whatever the duration.
    for (const Step step : {Step{0, 0}, Step{0.5f, 25}, Step{1, 50}}) {
        action->update(step.t);
        EXPECT_FLOAT_EQ(bar->getPercent(), step.percent) << step.t;
    }
    // A clone has to keep both the concrete type and the two settings.
    auto* copy = dynamic_cast<ProgressIncrease*>(action->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_DOUBLE_EQ(copy->getDuration(), 0.5);
    EXPECT_FLOAT_EQ(copy->getToPercent(), 50);
    // There is no reverse action, so callers get null and cannot chain one.
    EXPECT_EQ(action->reverse(), nullptr);

    // On another node it only takes its time.
    auto* node = engine::Node::create();
    node->retain();
    auto* idle = ProgressIncrease::create(0.5f, 50);
    idle->start(node);
    idle->update(1);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_DOUBLE_EQ(idle->getDuration(), 0.5);
    node->release();
    bar->release();
}

}  // namespace
