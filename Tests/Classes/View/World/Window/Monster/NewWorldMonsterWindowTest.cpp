/*
 * Checks the monster window through what a player would see: each test stores a tile in the world
 * data, has the popup layer show it, then reads labels, visibility, state and animations back from
 * the window. The lord's energy, the research and the quest table live in shared singletons, so a
 * test sets them before it shows the window that depends on them. The same test often shows
 * several tiles in turn, which also checks that nothing of the previous monster stays behind. Taps
 * go through the scene and need a few frames before their effect can be read.
 */
#include <string>

#include <gtest/gtest.h>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Lord/LordQuest.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/World/Window/Monster/NewWorldMonsterWindow.h"
#include "Classes/View/World/Window/Monster/WorldMonsterDetailWindow.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/Controller/ControllerTest.h"

namespace test {
namespace {

using Window = NewWorldMonsterWindow;

// Serves both as the player's world server and as the server_id of each stored tile, so the
// monsters stand in the player's own kingdom.
constexpr int32_t kMonsterServer = 1;
constexpr int32_t kMonsterHeadquarters = 100000;

// Starts each test with player "7" at home, 50 of 100 energy and one building of level 5. Tests
// that need another state call setLord again or add their own data.
class NewWorldMonsterWindowTest : public ControllerTest {
protected:
    NewWorldMonsterWindowTest() {
        // Labels are compared with texts looked up by key, so the English table is loaded first;
        // if the file can't be read, an empty string is loaded instead.
        LanguageConfig::getInstance()->loadText(
            engine::FileUtils::getInstance()->read("language/en.properties").value_or(""), true);
        GameUser::getInstance()->setId("7");
        GameUser::getInstance()->setWorldServerId(kMonsterServer);
        setLord(50, 100);
        addBuildings({ValueMap{{"id", 1}, {"itemid", kMonsterHeadquarters}, {"level", 5}, {"status", 0}}});
    }

    /// The lord at home with this energy, which comes back at a point a second.
    static void setLord(int32_t energy, int32_t most) {
        // The target_id has to stay equal to the id set in the constructor. Stamping the update
        // with the current time means that no energy has been regained yet: 50 of 100 at one point
        // a second lacks 50 seconds.
        GameUser::getInstance()->addGeneral({{"target_id", "7"},
                                             {"status", 0},
                                             {"physical", energy},
                                             {"physical_max", most},
                                             {"energy_speed", 1.0},
                                             {"last_update_time", server_timestamp()}});
    }

    /// A tile of the map data at (x, 10), merged into the world model as a reply brings it.
    static std::shared_ptr<TileData> storeTile(int32_t x, ValueMap fields) {
        fields.emplace("x", x);
        fields.emplace("y", 10);
        fields.emplace("server_id", kMonsterServer);
        WorldDataManager::getInstance()->addTileDatas({{"map_data", ValueVector{fields}}});
        // The tile is read back from the manager by position, so a test works with the stored
        // object and not with its own map. Only x differs between the tiles here, so a new case
        // needs a new x.
        return WorldDataManager::getInstance()->getTileData(engine::Vec3(float(x), 10, kMonsterServer));
    }
    // A plain monster at half health that costs 10 energy an attack, which is what the first
    // test's "50.00%" and "10" come from.
    static std::shared_ptr<TileData> beast(int32_t x, ValueMap more = {}) {
        ValueMap tile{{"type", TileData::kOldMonster},
                      {"level", 3},
                      {"energy", 10},
                      {"health", 500},
                      {"health_max", 1000},
                      {"monster_id", 400103},
                      {"monster_cfg", ValueMap{{"id", 400103}, {"name", "monster_name_wolf"}, {"energy", 10}}}};
        // Assignment lets the caller's fields win over the defaults: {"health", 1} replaces the
        // 500 and leaves the other fields as they are.
        for (auto& [key, value] : more) tile[key] = value;
        return storeTile(x, tile);
    }

    // Gives null when no popup layer is up or the monster slot holds no such window, so callers
    // assert on the result before using it.
    Window* show(const std::shared_ptr<TileData>& tile) {
        CommonPopupLayer::showMonster(tile);
        auto* popups = CommonPopupLayer::getPopupLayer();
        return popups ? popups->getWindow<Window>(CommonPopupLayer::kMonsterSlot) : nullptr;
    }
    static std::string text(Window* window, const std::string& name) {
        const engine::Text* label = ui_get_child_text(window, name);
        return label ? label->getString() : "<none>";
    }
    // Asks for visibility in the whole tree, so a widget inside a hidden panel counts as hidden. A
    // name that isn't found counts as hidden too.
    static bool shown(Window* window, const std::string& name) {
        engine::Widget* widget = ui_get_child_widget(window, name);
        return widget && widget->isVisibleInTree();
    }
    /// A tap in the middle of the named widget, and the frames that the deferred action takes.
    void tapOn(Window* window, const std::string& name) {
        engine::Widget* target = ui_get_child_widget(window, name);
        // A fatal assertion in a helper leaves only the helper: the calling test goes on without
        // the tap.
        ASSERT_NE(target, nullptr) << name;
        const engine::Rect box = ui_get_rect(target);
        // The middle is worked out in the target's own space, as anchor offset plus the box's
        // origin plus half its size, and only then turned into the world position that tap()
        // takes.
        tap(target->convertToWorldSpace(target->getAnchorPointInPoints() +
                                        engine::Vec2(box.size.width / 2, box.size.height / 2) + box.origin));
        frames(3);
    }
};

TEST_F(NewWorldMonsterWindowTest, AnAttackCostsTheMonstersEnergyAndTheSliderChoosesHowMany) {
    Window* window = show(beast(4));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getActionState(), Window::kAttack);
    EXPECT_EQ(text(window, "Label_7"), "50/100");
    EXPECT_EQ(text(window, "Label_10"), "10");
    EXPECT_EQ(text(window, "Label_13"), ui_get_string_with_arg_1("300610", "1"));
    EXPECT_EQ(text(window, "Label_4"), "50.00%");
    ASSERT_TRUE(shown(window, "Panel_Slider1"));
    EXPECT_TRUE(ui_get_child_widget(window, "Button_2")->isBright());

    // Fifty points of energy at ten an attack: up to five in a row.
    auto* slider = dynamic_cast<engine::Slider*>(ui_get_child_widget(window, "Slider_67"));
    ASSERT_NE(slider, nullptr);
    // The expected counts fit 1 + 4 * percent / 100, from one attack at the left end to five at
    // the right: 25 gives 2 and 50 gives 3. The order matters, because the last entry leaves the
    // count of 2 that the next monster is checked with.
    for (const auto& [percent, count] : {std::pair{100, 5}, {0, 1}, {50, 3}, {25, 2}}) {
        slider->setPercent(percent);
        // The handler is called directly, so the check doesn't rest on whether setPercent reports
        // the change by itself.
        window->onSliderPercentChanged(slider, engine::Slider::EventType::PercentChanged);
        EXPECT_EQ(window->getAttackCount(), count) << percent;
        EXPECT_EQ(text(window, "Label_10"), std::to_string(10 * count)) << percent;
    }
    // The count stays for the next monster; with less energy the slider stands at its end.
    setLord(20, 100);
    // Twenty points at ten an attack allow two, so the kept count of 2 is now the most and the
    // slider belongs at 100. The slider pointer was taken from the first window, so the last check
    // relies on that window being used again.
    window = show(beast(6));
    EXPECT_EQ(window->getAttackCount(), 2);
    EXPECT_EQ(slider->getPercent(), 100);
}

TEST_F(NewWorldMonsterWindowTest, HealthIsShownToTwoPlacesAndNeverAsNoneWhileTheMonsterLives) {
    const struct {
        int64_t health;
        int64_t most;
        // One in a million is 0.0001%, which two places would show as 0.00%; the expected text is
        // the smallest step, 0.01%. The other cases are plain shares with the second place filled:
        // 2 of 1000 is 0.20%.
        const char* shown;
    } cases[] = {{1, 1'000'000, "0.01%"}, {2, 1000, "0.20%"}, {999, 1000, "99.90%"}};
    int32_t x = 4;
    for (const auto& entry : cases) {
        Window* window = show(beast(x += 2, {{"health", entry.health}, {"health_max", entry.most}}));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(text(window, "Label_4"), entry.shown) << entry.health << "/" << entry.most;
    }
}

TEST_F(NewWorldMonsterWindowTest, TheTimeOfAFullStoreFollowsTheEnergySpent) {
    Window* window = show(beast(4));
    ASSERT_NE(window, nullptr);
    const int64_t before = window->getEnergyFullTime();
    // Times are in milliseconds: 50 missing points at one a second make 50,000. The margin of two
    // seconds covers the time the test itself takes.
    EXPECT_NEAR(double(before - server_timestamp()), 50'000, 2'000);
    // Twenty points spent on an attack: the store is full twenty seconds later than it said.
    setLord(30, 100);
    // The window isn't shown again; these frames let the open one notice the new energy. Seventy
    // points are missing now instead of fifty, hence 20,000 more.
    frames(10);
    EXPECT_NEAR(double(window->getEnergyFullTime() - before), 20'000, 2'000);
    // A full store has no time and says so.
    setLord(100, 100);
    frames(10);
    EXPECT_EQ(window->getEnergyFullTime(), 0);
    EXPECT_EQ(text(window, "Label_8"), game::ui::getText("160504"));
}

// Covers how the window chooses its action: the lord has research 2010100 at level 1, so asking
// for level 2 gives kResearch, while asking for level 1 or for nothing leaves the attack. The
// skill case asks for 7001, which the test hasn't given to the lord.
TEST_F(NewWorldMonsterWindowTest, AMissingResearchOrSkillTakesThePlaceOfTheAttack) {
    GameUser::getInstance()->addTechDatas({{"2010100", 1}});
    const struct {
        const char* name;
        ValueMap more;
        int32_t state;
    } cases[] = {
        {"research one level short", {{"research", ValueMap{{"2010100", 2}}}}, Window::kResearch},
        {"research done", {{"research", ValueMap{{"2010100", 1}}}}, Window::kAttack},
        {"no research asked", {{"research", ValueMap{}}}, Window::kAttack},
        {"a skill the lord lacks", {{"skill", ValueMap{{"7001", 1}}}, {"skill_tips", "300621"}}, Window::kKillSkill},
    };
    int32_t x = 4;
    for (const auto& entry : cases) {
        Window* window = show(beast(x += 2, entry.more));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getActionState(), entry.state) << entry.name;
        // The attack panel has to be visible in the attack state and hidden in both others, so one
        // comparison covers all the cases.
        EXPECT_EQ(shown(window, "Panel_button1"), entry.state == Window::kAttack) << entry.name;
        if (entry.state == Window::kResearch) {
            EXPECT_EQ(ui_get_child_button(window, "Button_3")->getTitleText(), game::ui::getText("B100089"));
            EXPECT_FALSE(shown(window, "Panel_Slider1")) << entry.name;
        }
        if (entry.state == Window::kKillSkill) {
            // The label joins a fixed text with the one that the tile names in skill_tips.
            EXPECT_EQ(text(window, "Label_9"), game::ui::getText("300608") + game::ui::getText("300621"));
            EXPECT_FALSE(shown(window, "Button_3"));
        }
    }
}

// Walks one test through dragon, animated target, animated boss, picture target and plain monster.
// The order is the point: each view has to undo what the one before it set.
TEST_F(NewWorldMonsterWindowTest, ALordQuestTargetAfterADragonIsNoDragonAndGetsItsOwnPicture) {
    LordQuest::addLordQuest(
        {{"id", 9001}, {"energy", 6}, {"name", "lord_quest_name_1"}, {"object_art", "monster_wolf"}}, true);
    LordQuest::addLordQuest(
        {{"id", 9002}, {"energy", 6}, {"name", "lord_quest_name_2"}, {"object_art", "monster_bear"}}, true);
    // The art here is a picture file and not an animation's name, so this quest is the one
    // expected to have no animation.
    LordQuest::addLordQuest(
        {{"id", 9003}, {"energy", 6}, {"name", "lord_quest_name_1"}, {"object_art", "lord_quest_1.png"}}, true);
    const auto dragon = storeTile(4, {{"type", TileData::kMonster},
                                      {"level", 2},
                                      {"monster_id", 400102},
                                      {"monster_cfg", ValueMap{{"id", 400102}, {"energy", 10}, {"power", 3000}}}});
    Window* window = show(dragon);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isDragonView());
    EXPECT_EQ(text(window, "Label_18"), ui_get_string_with_arg_1("303400", "3,000"));

    const auto wolves = storeTile(6, {{"type", TileData::kLordQuest}, {"lord_quest_id", 9001}});
    window = show(wolves);
    EXPECT_FALSE(window->isDragonView());
    EXPECT_TRUE(window->isLordQuestView());
    ArmatureWidget* first = window->getLordQuestAnimation();
    ASSERT_NE(first, nullptr);
    // The target's button is the lord's hit, which closes the window and reaches the controller: no march is free.
    takeShownTexts();
    tapOn(window, "Button_3");
    // The tap has closed the popup layer, so the old window pointer must not be used from here on;
    // the next show() assigns a new one.
    EXPECT_EQ(main->find(ScreenId::CommonPopupLayer), nullptr);
    frames(3);
    EXPECT_EQ(takeShownTexts(), std::vector<std::string>{game::ui::getText("W40005")});

    // Another art makes its own animation; a picture or a monster's view hides it.
    window = show(storeTile(8, {{"type", TileData::kLordQuestBoss}, {"lord_quest_id", 9002}}));
    ASSERT_NE(window->getLordQuestAnimation(), nullptr);
    // Having the widget isn't enough: the armature inside it shows that the second art was really
    // built.
    EXPECT_NE(window->getLordQuestAnimation()->getArmature(), nullptr);
    EXPECT_TRUE(shown(window, "Label_9"));
    window = show(storeTile(10, {{"type", TileData::kLordQuest}, {"lord_quest_id", 9003}}));
    EXPECT_EQ(window->getLordQuestAnimation(), nullptr);
    EXPECT_TRUE(shown(window, "Image_resources_icon"));
    EXPECT_FALSE(shown(window, "Label_9"));
    window = show(beast(12));
    EXPECT_EQ(window->getLordQuestAnimation(), nullptr);
    EXPECT_FALSE(shown(window, "Image_resources"));
}

TEST_F(NewWorldMonsterWindowTest, ItsTapsCloseTheWindowOrLeaveItOpenAsTheyShould) {
    // Inside the body on nothing: the window stays; the detail opens over it and leaves it open too.
    Window* window = show(beast(4));
    ASSERT_NE(window, nullptr);
    tapOn(window, "Label_5");
    EXPECT_NE(CommonPopupLayer::getPopupLayer()->getWindow(CommonPopupLayer::kMonsterSlot), nullptr);
    EXPECT_EQ(CommonPopupLayer::getPopupLayer()->getKind(), CommonPopupLayer::kMonster);
    tapOn(window, "Image_1");
    // The detail has a slot of its own, so it can be open while the monster window keeps its
    // place.
    auto* detail =
        CommonPopupLayer::getPopupLayer()->getWindow<WorldMonsterDetailWindow>(CommonPopupLayer::kMonsterDetailSlot);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(ui_get_child_text(detail, "Label_12")->getString(), game::ui::getText("301401"));

    // A dimmed attack still goes to the controller, whose own check tells why not: no march is free.
    setLord(0, 100);
    window = show(beast(6));
    EXPECT_FALSE(ui_get_child_widget(window, "Button_2")->isBright());
    takeShownTexts();
    tapOn(window, "Button_2");
    EXPECT_EQ(main->find(ScreenId::CommonPopupLayer), nullptr);
    frames(3);
    EXPECT_EQ(takeShownTexts(), std::vector<std::string>{game::ui::getText("W40005")});
}

}  // namespace
}  // namespace test
