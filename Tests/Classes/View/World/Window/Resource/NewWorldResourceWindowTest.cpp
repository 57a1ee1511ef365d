/*
 * Checks the window of a gatherable world tile, the row of reward cells it can hold and the
 * scrolling list of captured heroes. The window tests store a tile in WorldDataManager, let
 * WorldTileWindow choose a window class for it, and then find widgets by name to see what is
 * visible and what is written. The two list tests create their layers directly and feed them item
 * ids or prison data. Singletons carry the state between data and view, so user, texts and tile
 * must be in place before a window opens.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/TileDesc.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/PrisonData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/World/Window/Monster/WorldCaptruedHeroWindowScrollLayer.h"
#include "Classes/View/World/Window/Resource/NewWorldResourceWindow.h"
#include "Classes/View/World/Window/Resource/NewWorldResourceWindowRewardLayer.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/Controller/ControllerTest.h"

namespace test {
namespace {

constexpr int32_t kFieldServer = 1;
/// A level-3 iron vein, and a hoard whose gatherer chooses what to carry.
constexpr int32_t kIronVein = 300403;
constexpr int32_t kHoard = 300701;

class NewWorldResourceWindowTest : public ControllerTest {
protected:
    // The texts are loaded so that labels can be compared with real captions; a file that cannot
    // be read gives an empty text. User id 7 makes a tile whose occupied is "7" the player's own,
    // and one held by "9" another lord's.
    NewWorldResourceWindowTest() {
        LanguageConfig::getInstance()->loadText(
            engine::FileUtils::getInstance()->read("language/en.properties").value_or(""), true);
        GameUser::getInstance()->setId("7");
        GameUser::getInstance()->setWorldServerId(kFieldServer);
    }

    // Entries of more are written after the defaults and win over them: {"type", 12} replaces type
    // 7, while a new key such as occupied is simply added. The tile is read back from the manager,
    // so the window gets data that has passed through the real parsing. With y and the server
    // fixed, x alone tells one field from another.
    static std::shared_ptr<TileData> storeField(int32_t x, int32_t resource, ValueMap more = {}) {
        ValueMap tile{{"x", x},
                      {"y", 20},
                      {"server_id", kFieldServer},
                      {"type", 7},
                      {"level", 3},
                      {"resource_tile_id", resource},
                      {"wild_rss_id", 600002},
                      {"wild_value", 30000}};
        for (auto& [key, value] : more) tile[key] = value;
        WorldDataManager::getInstance()->addTileDatas({{"map_data", ValueVector{tile}}});
        return WorldDataManager::getInstance()->getTileData(engine::Vec3(float(x), 20, kFieldServer));
    }
    // The cast gives null when the factory chose another class for the tile; nothing is then added
    // to the scene, and the caller gets the null.
    NewWorldResourceWindow* open(const std::shared_ptr<TileData>& tile) {
        auto* window = dynamic_cast<NewWorldResourceWindow*>(WorldTileWindow::getWorldTileWindow(*tile));
        if (window) add(window, {320, 568});
        return window;
    }
    // Looks at the whole chain of parents, so a visible widget inside a hidden panel counts as not
    // shown. A name that is not found also counts as not shown.
    static bool shown(engine::Widget* window, const std::string& name) {
        engine::Widget* widget = ui_get_child_widget(window, name);
        return widget && widget->isVisibleInTree();
    }
    static std::string text(engine::Widget* window, const std::string& name) {
        const engine::Text* label = ui_get_child_text(window, name);
        return label ? label->getString() : "<none>";
    }
};

TEST_F(NewWorldResourceWindowTest, WhoHoldsTheFieldChoosesItsButtonsAndItsHeight) {
    // Expected outcome by holder: nobody gives state 1, user 7 state 11 and user 9 state 31. Only
    // the last adds the two Panel_42 rows to the Panel_41 pair.
    const struct {
        const char* name;
        ValueMap holder;
        int32_t state;
        std::vector<const char*> rows;
    } cases[] = {
        {"free", {}, 1, {"Panel_41", "Panel_41_0"}},
        {"the player's", {{"occupied", "7"}, {"wild_gather_value", 1000}}, 11, {"Panel_41", "Panel_41_0"}},
        {"another lord's",
         {{"occupied", "9"}, {"occupied_name", "Corvin"}},
         31,
         {"Panel_42", "Panel_42_0", "Panel_41", "Panel_41_0"}},
    };
    int32_t x = 2;
    for (const auto& entry : cases) {
        // x becomes 4, 6 and 8, so each case gets a tile of its own and no holder is left over
        // from the case before.
        NewWorldResourceWindow* window = open(storeField(x += 2, kIronVein, entry.holder));
        ASSERT_NE(window, nullptr) << entry.name;
        EXPECT_EQ(window->getPanelState(), entry.state) << entry.name;
        for (const char* row : {"Panel_42", "Panel_42_0", "Panel_41", "Panel_41_0"}) {
            // The std::string makes count compare the characters; two plain const char pointers
            // would be compared by address. Rows that are not expected must be hidden, so all four
            // names are checked in every case.
            EXPECT_EQ(shown(window, row), std::ranges::count(entry.rows, std::string(row)) > 0) << entry.name << row;
        }
        EXPECT_EQ(shown(window, "Panel_43"), entry.state == 11) << entry.name;
        // The back is as high as the sections that it holds; the window is that high too.
        EXPECT_EQ(window->getContentSize().height, float(window->getTotalHeight())) << entry.name;
        EXPECT_EQ(ui_get_child_widget(window, "Image_bg")->getContentSize().height, float(window->getTotalHeight()));
    }
    // A free field names nobody; an occupied one names its holder.
    NewWorldResourceWindow* held = open(
        storeField(20, kIronVein, {{"occupied", "9"}, {"occupied_name", "Corvin"}, {"alliance_short_name", "RVN"}}));
    EXPECT_EQ(text(held, "Label_21"), "(RVN)Corvin");
    EXPECT_EQ(text(open(storeField(22, kIronVein)), "Label_21"), game::ui::getText("300210"));
}

TEST_F(NewWorldResourceWindowTest, AHoardWaitsForAChoiceBeforeItsTroopsGo) {
    // The override turns the default type 7 into 12, which together with the hoard's resource id
    // leads to state 3 instead of the free vein's state 1.
    NewWorldResourceWindow* window = open(storeField(4, kHoard, {{"type", 12}}));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getPanelState(), 3);
    ASSERT_NE(window->getRewardList(), nullptr);
    // Nothing is chosen yet: the occupation does nothing, and the window still closes on it.
    EXPECT_EQ(window->getChosenResource(), 0);
    // A cell that is picked tells the window, which names what will be gathered.
    postCellSelect(600001);
    EXPECT_EQ(window->getChosenResource(), 600001);
    EXPECT_EQ(text(window, "Label_17"), ui_get_string_with_arg_1("300216", game::ui::getText("900401")));
}

// Columns are 133 apart and four of them fill the width of 532. A shorter row starts at half of
// the space left, with the fraction dropped: one cell at (532 - 133) / 2 = 199, three at (532 -
// 399) / 2 = 66, then 199 and 332. The fifth cell starts a new row at 0.
TEST_F(NewWorldResourceWindowTest, AShortRowOfRewardsIsCentredAndALongOneWraps) {
    const struct {
        size_t count;
        std::vector<float> xs;
        float lastY;
    } cases[] = {
        {1, {199}, 0},
        {2, {133, 266}, 0},
        {3, {66, 199, 332}, 0},
        {5, {0, 133, 266, 399, 0}, 0},
    };
    engine::Widget* source = nullptr;
    addWidget(scene, source, "new/world_map_07_1");
    // The panel from the loaded layout is the pattern cell that every list in the loop is given.
    engine::Widget* cell = ui_get_child_widget(source, "Panel_63");
    for (const auto& entry : cases) {
        auto* list = add(NewWorldResourceWindowRewardLayer::create());
        list->setContentSize({532, 185});
        // The same item id is repeated count times; duplicates are not merged, and each gets its
        // own cell.
        list->refreshView(std::vector<int32_t>(entry.count, 1010101), cell, 0, 185, false);
        // Stops the test on a wrong count, as the loop below indexes the cells and the expected
        // positions together.
        ASSERT_EQ(list->getCells().size(), entry.count);
        for (size_t i = 0; i < entry.count; ++i) EXPECT_EQ(list->getCells()[i]->getPositionX(), entry.xs[i]) << i;
        // A second row lies a cell lower than the first.
        if (entry.count > 4) EXPECT_EQ(list->getCells()[0]->getPositionY() - list->getCells()[4]->getPositionY(), 185);
        // A list of items takes no taps.
        EXPECT_FALSE(list->onClick(nullptr));
    }
}

TEST_F(NewWorldResourceWindowTest, CaptivesAreListedNewestFirstWithTheirCaptors) {
    auto* list = add(WorldCaptruedHeroWindowScrollLayer::create());
    list->setContentSize({560, 500});
    list->showHeroList(3, "lord9");
    // One request at a time.
    list->showHeroList(3, "lord9");
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"gcal"});
    // The data must be stored before the notice, which is what makes the list build its rows.
    // Capture times arrive as 100, 300, 200, so neither the order of arrival nor its reverse would
    // pass: the rows must be Bert, Cato, Aldo.
    BuildingDataManager::getInstance()->addPrisonDatas(
        {{"capture_list", ValueVector{ValueMap{{"id", 1},
                                               {"capture_uid", "h1"},
                                               {"hero_name", "Aldo"},
                                               {"nickname", "Brenna"},
                                               {"alliance_short_name", "OAK"},
                                               {"capture_time", 100}},
                                      ValueMap{{"id", 2},
                                               {"capture_uid", "h2"},
                                               {"hero_name", "Bert"},
                                               {"nickname", "Corvin"},
                                               {"capture_time", 300}},
                                      ValueMap{{"id", 3},
                                               {"capture_uid", "h3"},
                                               {"hero_name", "Cato"},
                                               {"nickname", "Dunstan"},
                                               {"capture_time", 200}}}}});
    notify(note::kBuildingUiPrisonDataUpdated);
    ASSERT_EQ(list->getRows().size(), 3u);
    EXPECT_EQ(text(list->getRows()[0], "Label_20"), "Bert");
    EXPECT_EQ(text(list->getRows()[1], "Label_20"), "Cato");
    EXPECT_EQ(text(list->getRows()[2], "Label_21"), "(OAK)Brenna");
    EXPECT_TRUE(shown(list->getRows()[0], "Image_bg2"));
    EXPECT_FALSE(shown(list->getRows()[1], "Image_bg2"));
    // Later news leaves the rows as they are.
    notify(note::kBuildingUiPrisonDataUpdated);
    // Six rows would mean that the second notice had appended the same captives again.
    EXPECT_EQ(list->getRows().size(), 3u);
}

}  // namespace
}  // namespace test
