/*
 * Checks which city buffs the buff list shows, what its rows carry, and how the item list of a
 * single buff looks and waits. A test registers descriptions with addBuff, lets a buff run with
 * runBuff, and then asks the list's static checks or puts a layer on screen and reads it.
 * Descriptions and managers are reached through static calls and getInstance, so the fixture
 * begins by handing them empty lists. Units need care: runBuff takes its end in seconds, while
 * list rows and kingdom titles hold milliseconds.
 */
#include <string>
#include <vector>

#include "Classes/Config/Effect/CityBuffDesc.h"
#include "Classes/Config/World/KingdomWarTitleDesc.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Item/Bag/ItemTableViewLayer.h"
#include "Classes/View/Item/Buff/CityBuffItemListLayer.h"
#include "Classes/View/Item/Buff/CityBuffLayer.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::ElementsAre;

// Buffs of the tests' own, by what decides whether they are listed.
constexpr int32_t kAlwaysBuff = 9901;
constexpr int32_t kRunningBuff = 9902;
constexpr int32_t kHeldBuff = 9903;
constexpr int32_t kTitleBuff = 9904;
constexpr int32_t kOtherShowBuff = 9905;
constexpr int32_t kRunningType = 799001;
constexpr int32_t kLaterType = 799002;
constexpr int32_t kBuffItem = 1030100;

class CityBuffLayerTest : public test::GameViewTest {
protected:
    // The user id is the same "7" that the tests write as uid on the items they hold. The two
    // empty lists make a test start with nothing held and nothing running.
    CityBuffLayerTest() {
        GameUser::getInstance()->setId("7");
        GameUser::getInstance()->addItems({});
        EffectDataManager::getInstance()->addCityBuffDatas({});
    }
    // status takes one buff type or several separated by a bar, and show picks the rule by which
    // the buff is listed. content names kBuffItem, the item that a buff with show 2 needs to be
    // held. The result is looked up by id after registering.
    static std::shared_ptr<CityBuffDesc> addBuff(int32_t id, int32_t show, const std::string& status,
                                                 const std::string& tips = "") {
        CityBuffDesc::addCityBuffDesc({{"id", id},
                                       {"name", "buff_x"},
                                       {"description", "buff_x_des"},
                                       {"tips", tips},
                                       {"icon", "citybuff_icon"},
                                       {"status", status},
                                       {"content", std::to_string(kBuffItem)},
                                       {"show", show},
                                       {"order", id},
                                       {"end", 1}});
        return CityBuffDesc::getCityBuffDesc(id);
    }
    // The start lies a minute back, so endSeconds alone decides whether the buff still runs.
    static void runBuff(int32_t type, int64_t endSeconds) {
        EffectDataManager::getInstance()->addCityBuffDatas({ValueMap{{"id", 1},
                                                                     {"buff_type", type},
                                                                     {"status", 0},
                                                                     {"starttime", server_timestamp_seconds() - 60},
                                                                     {"endtime", endSeconds}}});
    }
};

TEST_F(CityBuffLayerTest, ABuffIsListedByItsShowValueAndRunsOnlyUntilItsEnd) {
    // One buff for each show value from 0 to 4. With nothing running and nothing held, only the
    // one with show 0 is listed.
    const auto always = addBuff(kAlwaysBuff, 0, std::to_string(kRunningType));
    // kLaterType stands first and is never run here, so a lookup that stopped at the first type of
    // the status would miss the running one.
    const auto running = addBuff(kRunningBuff, 1, std::to_string(kLaterType) + "|" + std::to_string(kRunningType));
    const auto held = addBuff(kHeldBuff, 2, "799009");
    const auto title = addBuff(kTitleBuff, 3, "799010");
    const auto other = addBuff(kOtherShowBuff, 4, "799011");
    EXPECT_TRUE(CityBuffTableViewLayer::canShowCityBuffItem(always));
    for (const auto& desc : {running, held, title, other}) {
        EXPECT_FALSE(CityBuffTableViewLayer::canShowCityBuffItem(desc)) << desc->getId();
    }
    EXPECT_FALSE(CityBuffTableViewLayer::canShowCityBuffItem(nullptr));
    // A buff that ends this very second is over.
    runBuff(kRunningType, server_timestamp_seconds());
    EXPECT_EQ(CityBuffTableViewLayer::getCityBuffData(running), nullptr);
    // The same type with ten minutes left is found, and that alone is enough to list the buff with
    // show 1.
    runBuff(kRunningType, server_timestamp_seconds() + 600);
    ASSERT_NE(CityBuffTableViewLayer::getCityBuffData(running), nullptr);
    EXPECT_EQ(CityBuffTableViewLayer::getCityBuffData(running)->getType(), kRunningType);
    EXPECT_TRUE(CityBuffTableViewLayer::canShowCityBuffItem(running));
    // One held piece of the item in content lists a buff with show 2; no buff of its type has to
    // run.
    GameUser::getInstance()->addItem({{"id", 1}, {"uid", "7"}, {"item_id", kBuffItem}, {"item_nums", 1}});
    CityBuffDesc::addCityBuffDesc({{"id", kHeldBuff}, {"show", 2}, {"content", std::to_string(kBuffItem)}});
    // Looked up by id because the description has just been registered again; held was fetched
    // before that.
    EXPECT_TRUE(CityBuffTableViewLayer::canShowCityBuffItem(CityBuffDesc::getCityBuffDesc(kHeldBuff)));
}

TEST_F(CityBuffLayerTest, TheListShowsRunningBuffsWithTheirTimeAndTellsOfANewMarchSizeOnce) {
    runBuff(700081, server_timestamp_seconds() + 3600);
    CityBuffTableViewLayer* list = add(CityBuffTableViewLayer::create());
    ASSERT_NE(list, nullptr);
    list->updateCityBuff();
    const auto& items = list->getItems();
    const auto shield =
        std::ranges::find_if(items, [](const auto& info) { return info.id == CityBuffDesc::kMagicShield; });
    ASSERT_NE(shield, items.end());
    EXPECT_EQ(shield->hasTime, CityBuffItemWidget::kRunning);
    // The row's end is in milliseconds although the buff was given seconds; an unconverted value
    // would be far below the current time and fail here.
    EXPECT_GT(shield->endTime, server_timestamp());
    // The march-size buff posts its change on the first refresh by the buff list that sees it, and not again.
    addBuff(CityBuffTableViewLayer::kMarchSizeBuff, 0, "799020");
    // Recording begins before the buff runs, so the count spans the direct refresh and both
    // notices: three refreshes, one post.
    test::PostRecorder posted;
    posted.start();
    runBuff(799020, server_timestamp_seconds() + 3600);
    list->updateCityBuff();
    notify(note::kUiCityBuffListUpdated);
    notify(note::kUiCityBuffListUpdated);
    const std::vector<std::string> notes = posted.take();
    EXPECT_EQ(std::ranges::count(notes, std::string(note::kUiMarchSizeChange)), 1);
}

TEST_F(CityBuffLayerTest, AKingdomTitleRowCarriesTheBuffOfItsDescription) {
    constexpr int32_t kTitle = 799100;
    KingdomWarTitleDesc::table().add(
        {{"id", kTitle}, {"name", "title_x"}, {"icon", "title_icon"}, {"description", "title_x_des"}});
    // title ties this buff to the kingdom title, and show 3 marks the row the test looks for. The
    // two icons differ on purpose, so the check on the row's icon tells which of them was used.
    CityBuffDesc::addCityBuffDesc({{"id", kTitleBuff},
                                   {"name", "buff_x"},
                                   {"description", "buff_x_des"},
                                   {"icon", "citybuff_icon"},
                                   {"status", "799010"},
                                   {"content", std::to_string(kBuffItem)},
                                   {"show", 3},
                                   {"title", kTitle},
                                   {"order", kTitleBuff}});
    const int32_t server = GameUser::getInstance()->getWorldServerId();
    const int64_t now = server_timestamp();
    ValueMap kingdom{{"status", 2}};
    kingdom["server_id"] = server;
    // The title is held on the lord's own server, from one second ago until an hour from now, in
    // milliseconds.
    kingdom["kingdom_title_my_list"] = ValueVector{
        ValueMap{{"title", kTitle}, {"server_id", server}, {"start_time", now - 1000}, {"end_time", now + 3'600'000}}};
    WorldDataManager::getInstance()->addKingdomWarData(kingdom);
    CityBuffTableViewLayer* list = add(CityBuffTableViewLayer::create());
    ASSERT_NE(list, nullptr);
    list->updateCityBuff();
    const auto& items = list->getItems();
    const auto row = std::ranges::find_if(items, [](const auto& info) { return info.show == 3; });
    ASSERT_NE(row, items.end());
    // The row is the buff description's; the title gives its picture and its texts.
    EXPECT_EQ(row->id, kTitleBuff);
    EXPECT_EQ(row->icon, "title_icon");
}

TEST_F(CityBuffLayerTest, TheItemsOfABuffWithoutTipsOrRunningBuffHaveNoHeaderAndNoEndBar) {
    // The status names a type, but nothing runs, and tips keeps its default. These are the two
    // conditions for a hidden header and a hidden end bar.
    const auto desc = addBuff(kAlwaysBuff, 0, std::to_string(kRunningType));
    CityBuffItemListLayer* layer = add(CityBuffItemListLayer::create());
    layer->updateCityBuff(desc);
    ASSERT_NE(layer->getHeaderWidget(), nullptr);
    EXPECT_FALSE(layer->getHeaderWidget()->isVisible());
    ASSERT_NE(layer->getEndBuffBar(), nullptr);
    EXPECT_FALSE(layer->getEndBuffBar()->isVisible());
    // The hidden bar must report no height as well; being invisible alone would not show that its
    // space is given up.
    EXPECT_EQ(layer->getBottomBarHeight(), 0);
}

TEST_F(CityBuffLayerTest, ARefusedUseGivesTheRowsBack) {
    GameUser::getInstance()->addItem({{"id", 1}, {"uid", "7"}, {"item_id", kBuffItem}, {"item_nums", 2}});
    const auto desc = addBuff(kAlwaysBuff, 0, std::to_string(kRunningType), "buff_x_des");
    CityBuffItemListLayer* layer = add(CityBuffItemListLayer::create());
    layer->updateCityBuff(desc);
    frames(2);
    ItemTableViewLayer* table = layer->getItemTable();
    ASSERT_NE(table, nullptr);
    ASSERT_FALSE(table->getRows().empty());
    // Discards what opening the layer has sent, so that the next look sees the use alone.
    takeCommands();
    // The handler is called directly, without a sending widget. The rows lock when the request
    // goes out, and the error notice has to unlock them, or the player could use nothing more.
    layer->onUseClicked(nullptr, kBuffItem);
    frames(1);
    EXPECT_THAT(takeCommands(), ElementsAre("ui"));
    EXPECT_FALSE(table->isButtonsEnabled());
    notify(note::kUiUseItemError);
    frames(2);
    EXPECT_TRUE(table->isButtonsEnabled());
}

}  // namespace
