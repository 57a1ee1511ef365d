/*
 * Drives the player's saved world bookmarks through a real main scene: the list with its kind
 * tabs, the window that edits or adds a bookmark, and the purchase of more room. Bookmarks go
 * straight into the WorldDataManager singleton, the screens are opened through the scene or the
 * WorldController, and widgets are tapped by name. Results are read back from the widgets, from
 * the manager and from the commands that the socket recorded. Sent commands pile up until they are
 * taken, so a test empties the record before the tap it wants to judge.
 */
#include <string>
#include <vector>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Config/World/TileMapBookmark.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/World/Bookmark/WorldBookmarkLayer.h"
#include "Classes/View/World/Bookmark/WorldBookmarkWindow.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

using BookmarkKind = TileMapBookmark::Type;
using testing::ElementsAre;

class WorldBookmarkTest : public test::GameViewTest {
protected:
    WorldBookmarkTest() {
        main = add(MainScene::create());
        // The popup layer comes in the scene's second stage.
        seconds(1.1F);
        // An allowance of 3 is small enough for the add test to reach with a few bookmarks.
        GameUser::getInstance()->setFavoriteMax(3);
        // Drops whatever the scene sent while it started, so the tests see their own commands.
        socket->takeSent();
    }
    ~WorldBookmarkTest() override {
        main->removeFromParent();
        frames(1);
    }

    /// A bookmark that the player keeps, made at `createdAt`.
    static int64_t keep(int32_t x, int32_t y, BookmarkKind kind, int64_t createdAt) {
        auto bookmark = std::make_shared<TileMapBookmark>();
        // The id is made from x, y and server 1, the same triple with which the add test opens its
        // window. A window opened there thus meets the kept bookmark under the same id.
        bookmark->setId(TileData::generateId(engine::Vec3(x, y, 1)));
        bookmark->setX(x);
        bookmark->setY(y);
        bookmark->setServerId(1);
        bookmark->setType(kind);
        bookmark->setName("mark " + std::to_string(x));
        bookmark->setCreatedAt(createdAt);
        WorldDataManager::getInstance()->addTileMapBookmark(bookmark, TileMapBookmark::Source::Add);
        return bookmark->getId();
    }
    // Opens the list as the player would, then plays the notice of a finished load. Gives null
    // when the scene has no such layer, which the callers assert on.
    WorldBookmarkLayer* openList() {
        main->showWorldBookmarkLayer();
        auto* layer = dynamic_cast<WorldBookmarkLayer*>(main->find(ScreenId::WorldBookmarkLayer));
        if (layer) layer->showBookmarks();
        // The notice carries an empty map, so what the list shows comes from the bookmarks already
        // in the manager.
        notify(note::kUiGetWorldMapFavoriteOk, ValueMap{});
        return layer;
    }
    void tapOn(const engine::Node* node) {
        // A failed ASSERT leaves this helper alone, not the calling test, which goes on without
        // the tap.
        ASSERT_NE(node, nullptr);
        // The point is the node's middle in its own space, turned into world space: a node of 100
        // by 40 is tapped at its local (50, 20).
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
    }
    static bool bright(WorldBookmarkLayer& layer, const char* tab) {
        return ui_get_child_widget(layer.getTabPanel(), tab)->isBright();
    }

    MainScene* main = nullptr;
};

TEST_F(WorldBookmarkTest, TheListShowsTheChosenKindsOldestFirstAndTheTipWhenNoneIsChosen) {
    // The bookmarks are kept in another order than their age (200, 100, 300), so a list in order
    // of insertion would show middle, oldest, newest and fail.
    const int64_t middle = keep(10, 20, BookmarkKind::Friend, 200);
    const int64_t oldest = keep(12, 20, BookmarkKind::Star, 100);
    const int64_t newest = keep(14, 20, BookmarkKind::Kill, 300);
    WorldBookmarkLayer* layer = openList();
    ASSERT_NE(layer, nullptr);
    // Opening the list asks the server for the bookmarks with "gumf".
    EXPECT_THAT(takeCommands(), testing::Contains("gumf"));
    WorldBookmarkTableViewLayer* list = layer->getList();
    EXPECT_THAT(list->getShownIds(), ElementsAre(oldest, middle, newest));
    // The height is the fixed borders plus one row advance for each shown bookmark, here three.
    EXPECT_FLOAT_EQ(list->getActualHeight(), WorldBookmarkTableViewLayer::kBottomBorder + getUIResourceMenuHeight() +
                                                 WorldBookmarkTableViewLayer::kTabRoom +
                                                 3 * WorldBookmarkTableViewLayer::kRowAdvance);
    EXPECT_FALSE(list->getEmptyTip()->isVisible());

    // A kind tab turned off takes its rows and the "all" tab's light.
    tapOn(ui_get_child_widget(layer->getTabPanel(), "Button_3"));
    // The friend bookmark, made at 200, is the one that goes, so "Button_3" is the friend tab.
    EXPECT_THAT(list->getShownIds(), ElementsAre(oldest, newest));
    EXPECT_FALSE(bright(*layer, "Button_1"));
    // "All" turns every kind on, and off again.
    tapOn(ui_get_child_widget(layer->getTabPanel(), "Button_1"));
    // One kind was still off, so this tap on "all" turned the missing kind on instead of clearing
    // the list.
    EXPECT_TRUE(bright(*layer, "Button_3"));
    EXPECT_EQ(list->getShownIds().size(), 3U);
    // Now that every kind is on, the same tap turns them all off.
    tapOn(ui_get_child_widget(layer->getTabPanel(), "Button_1"));
    EXPECT_TRUE(list->getShownIds().empty());
    EXPECT_TRUE(list->getEmptyTip()->isVisible());
    for (const char* tab : {"Button_2", "Button_3", "Button_4"}) EXPECT_FALSE(bright(*layer, tab));
    // All three kinds on one by one light "all" again.
    for (const char* tab : {"Button_2", "Button_3", "Button_4"}) tapOn(ui_get_child_widget(layer->getTabPanel(), tab));
    // The light of "all" follows from the kind tabs; nobody tapped it this time.
    EXPECT_TRUE(bright(*layer, "Button_1"));
}

TEST_F(WorldBookmarkTest, AnEditKeepsTheKindUnlessAnotherIsChosenAndAnEmptyNameChangesNothing) {
    const int64_t friendly = keep(10, 20, BookmarkKind::Friend, 100);
    const int64_t hostile = keep(12, 20, BookmarkKind::Kill, 200);
    WorldBookmarkLayer* layer = openList();
    ASSERT_NE(layer, nullptr);
    // The hostile bookmark is opened first so that its kind could linger in the window. The
    // friendly one must then replace it.
    layer->showBookmarkWindow(hostile);
    layer->showBookmarkWindow(friendly);
    WorldBookmarkWindow* window = layer->getBookmarkWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(layer->isWindowShowing());
    // The window takes its kind from the bookmark it was last opened for: Friend, not the Kill of
    // the one before.
    EXPECT_EQ(window->getSelectedKind(), static_cast<int32_t>(BookmarkKind::Friend));
    window->getNameField()->setString("Brenna's keep");
    // Empties the record, so that a "uumf" found below can come only from the tap on OK.
    socket->takeSent();
    tapOn(ui_get_child_widget(window->getRoot(), "Button_ok"));
    EXPECT_THAT(takeCommands(), testing::Contains("uumf"));
    const auto edited = WorldDataManager::getInstance()->getTileMapBookmark(friendly);
    EXPECT_EQ(edited->getName(), "Brenna's keep");
    // No kind was tapped in the window, so the edit must send back the one it was opened with.
    EXPECT_EQ(edited->getType(), BookmarkKind::Friend);
    EXPECT_FALSE(layer->isWindowShowing());

    // The layer shows the same window object again, which is why the pointer from above still
    // serves.
    layer->showBookmarkWindow(hostile);
    window->getNameField()->setString("");
    tapOn(ui_get_child_widget(window->getRoot(), "Button_ok"));
    EXPECT_THAT(takeCommands(), testing::Not(testing::Contains("uumf")));
    // "mark 12" is the name that keep() builds from x = 12.
    EXPECT_EQ(WorldDataManager::getInstance()->getTileMapBookmark(hostile)->getName(), "mark 12");
}

TEST_F(WorldBookmarkTest, AnAddIsRefusedOnAKeptTileAndAtTheLimitsAndOtherwiseSent) {
    keep(10, 20, BookmarkKind::Star, 100);
    keep(12, 20, BookmarkKind::Star, 200);
    const int32_t hardLimit = WorldBookmarkWindow::getBookmarkMaxNum();
    // The hard limit must lie above the allowance of 3. Otherwise the add at the allowance would
    // be stopped by the hard limit, and the two cases could not be told apart.
    ASSERT_GT(hardLimit, 3);
    // The window as a tile window's bookmark button opens it, on the window stack.
    const auto confirm = [&](int32_t x) {
        WorldController::getInstance()->showBookmarkWindow(engine::Vec3(x, 20, 1));
        frames(1);
        PopupLayer* popups = main->getPopupLayer();
        // The newest window lies at the back of the stack. The result is null when there is no
        // popup layer, no open window, or one of another type.
        auto* window = popups && !popups->getWindows().empty()
                           ? dynamic_cast<WorldBookmarkWindow*>(popups->getWindows().back())
                           : nullptr;
        // These are EXPECTs because a gtest ASSERT returns without a value, which a lambda that
        // returns a vector can't do. The null check below leaves early instead.
        EXPECT_NE(popups, nullptr);
        if (popups) EXPECT_EQ(popups->getWindows().size(), 1U);
        EXPECT_NE(window, nullptr);
        if (!window) return std::vector<std::string>{};
        EXPECT_EQ(window->getMode(), WorldBookmarkWindow::kAdding);
        window->getNameField()->setString("here");
        socket->takeSent();
        tapOn(ui_get_child_widget(window->getRoot(), "Button_ok"));
        frames(2);
        // Clears the stack, together with any offer that OK has opened, so the next call again
        // finds exactly one window.
        popups->closeAllWindows();
        frames(1);
        std::vector<std::string> sent;
        // Takes every command but passes on just the adds, so the callers can compare with an
        // exact list.
        for (const std::string& command : takeCommands()) {
            if (command == "aumf") sent.push_back(command);
        }
        return sent;
    };
    // The same tile again: refused whatever its name or kind.
    EXPECT_THAT(confirm(10), ElementsAre());
    // Below the player's allowance: kept.
    EXPECT_THAT(confirm(14), ElementsAre("aumf"));
    // At the allowance, below the hard limit: the item that raises it is offered, and nothing is kept.
    const std::vector<std::string> offered = confirm(16);
    EXPECT_THAT(offered, testing::Not(testing::Contains("aumf")));
    // The three are the tiles at x = 10, 12 and 14; the one at 16 was not added.
    EXPECT_EQ(WorldDataManager::getInstance()->getTileMapBookmarks().size(), 3U);
    // At the hard limit, whatever the allowance.
    GameUser::getInstance()->setFavoriteMax(hardLimit + 10);
    // Fills up to the hard limit with new tiles on row 40, away from those on row 20. With a limit
    // of 50, for example, the three kept ones would need 47 more.
    for (int32_t x = 18;
         static_cast<int32_t>(WorldDataManager::getInstance()->getTileMapBookmarks().size()) < hardLimit; x += 2)
        keep(x, 40, BookmarkKind::Star, 300);
    // The allowance is now 10 above the hard limit, so the hard limit alone can refuse this tile.
    EXPECT_THAT(confirm(16), ElementsAre());
}

TEST_F(WorldBookmarkTest, MakingRoomWithTooFewGemsStopsThereEvenWithLoyaltyToSpare) {
    // Gives the player an alliance and plenty of loyalty, the other means of paying for the item.
    AllianceDataManager::getInstance()->addMemberInfo({{"alliance_id", "a1"}, {"contribution", 100000}});
    const auto& item = *ItemConfig::getItemConfig(WorldBookmarkWindow::kMoreBookmarksItem);
    // Both prices must be above zero: a free item could be bought with no gems at all, and without
    // an alliance price the loyalty would prove nothing.
    ASSERT_GT(item.getPrice(), 0);
    ASSERT_GT(item.getPriceAlliance(), 0);
    // Reads the text of the confirm window, or an empty string when none is visible.
    const auto question = [&] {
        engine::Widget* confirm = main->getPopupLayer()->getConfirmWindow();
        return confirm && confirm->isVisible() ? ui_get_child_text(confirm, "text_des")->getString() : "";
    };
    GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, 0);
    socket->takeSent();
    WorldBookmarkWindow::buyMoreBookmarks();
    frames(2);
    EXPECT_EQ(question(), tr("W203005"));
    // Having no gems leads to the question alone; no purchase is sent.
    EXPECT_THAT(takeCommands(), testing::Not(testing::Contains("bi")));
    // With the gems the item is bought and used at once, as the player's settings ask no question for it.
    GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, item.getPrice());
    WorldBookmarkWindow::buyMoreBookmarks();
    frames(2);
    // Gems equal to the price are enough, since the balance was set to exactly that.
    EXPECT_THAT(takeCommands(), testing::Contains("bi"));
}

}  // namespace
