/*
 * Checks the texts for buying an item and for finishing a queue at once, the tests for enough
 * coins or contribution, and what an incoming message tip does. The helpers are free functions
 * called directly with plain values. A tip instead travels as a notice through a pump of the
 * client, and its effect is read from the notices posted in turn or from the GameUser singleton.
 * Most expected texts are looked up by key rather than spelled out, so new wording in the content
 * does not break them.
 */
#include "Classes/View/UIManager.h"

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Toolkit/Text.h"
#include "Tests/Game/GameTest.h"

using testing::Contains;
using testing::Not;

namespace {

class UIManagerTest : public test::GameTest {
protected:
    // The result is dropped: the call is here to have the manager in place before a test posts a
    // tip.
    UIManagerTest() { UIManager::getInstance(); }

    /// The first item with a description whose store rows pass the test.
    static int32_t itemWhere(bool (*test)(const ItemConfig&)) {
        for (const auto& [id, config] : ItemConfig::getItemConfigs()) {
            // Items without a description are passed over, because the tests read the name
            // straight through the ItemDesc result.
            if (ItemDesc::getItemDesc(id) && test(*config)) return id;
        }
        // Zero means that no item passed; the caller has to rule it out before it looks the id up.
        return 0;
    }
    void tip(const ValueMap& tip) {
        notify("ui_message_tips_updated", tip);
        test::pumpClient();
    }
};

TEST_F(UIManagerTest, APurchaseLineNamesTheStoresPriceOrTheOneGiven) {
    const int32_t inStore = itemWhere([](const ItemConfig& row) { return row.isSoldInStore(); });
    const int32_t inNone =
        itemWhere([](const ItemConfig& row) { return !row.isSoldInStore() && !row.isSoldInAllianceStore(); });
    ASSERT_NE(inStore, 0);
    ASSERT_NE(inNone, 0);
    const auto storeItem = ItemDesc::getItemDesc(inStore);
    const auto price = ItemConfig::getItemConfig(inStore)->getPrice();

    // A given price of 0 means "use the store's own", so the expected text carries the price from
    // the item's row.
    EXPECT_EQ(getBuyItemConfirmString(inStore, 0),
              ui_get_string_with_arg_2("A20011", toThousandSeparatorString(price), storeItem->getName()));
    // With no store to fall back on, 0 leaves no price to name and the whole line is empty.
    EXPECT_EQ(getBuyItemConfirmString(inNone, 0), "");
    // A given price is enough for an item that neither store sells, and it is grouped by
    // thousands: 1500 becomes "1,500".
    EXPECT_EQ(getBuyItemConfirmString(inNone, 1500),
              ui_get_string_with_arg_2("A20011", "1,500", ItemDesc::getItemDesc(inNone)->getName()));
    EXPECT_EQ(getBuyItemConfirmString(-1, 20), "");
    // A brace left in the text would be a placeholder that got no argument.
    EXPECT_THAT(getBuyItemConfirmString(inStore, 0), Not(testing::HasSubstr("{")));
}

TEST_F(UIManagerTest, AnInstantFinishNamesItsQueue) {
    // An empty key marks a type without a text. The keys run on without the gaps in the types, so
    // 4 has 901003 and 6 has 901004: a key cannot be worked out as 901000 plus the type less one.
    const std::pair<int32_t, const char*> cases[] = {{1, "901000"}, {2, "901001"}, {3, "901002"}, {4, "901003"},
                                                     {6, "901004"}, {9, "901005"}, {5, ""},       {7, ""}};
    for (auto [type, key] : cases) {
        EXPECT_EQ(getInstantQueueContent(100, type), *key ? tr(key) : "") << type;
    }
    // The loop compares with tr itself and would pass on bare keys too; this shows that the last
    // key has a real text behind it.
    EXPECT_NE(tr("901005"), "901005");
}

TEST_F(UIManagerTest, CoinsAreEnoughBelowOneOrWhenTheCityHasThem) {
    // 99 is the edge: a cost of 99 is still covered and 100 is one too many.
    GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, 99);
    EXPECT_TRUE(hasEnoughCoins(0));
    EXPECT_TRUE(hasEnoughCoins(99));
    EXPECT_FALSE(hasEnoughCoins(100));
    EXPECT_FALSE(hasEnoughContribution(1));
    EXPECT_TRUE(hasEnoughContribution(0));
}

TEST_F(UIManagerTest, MessageTipsBecomeToastsOrChangeTheResourcesShown) {
    // Takes away what the set-up posted, so that the next take holds only what the tip caused.
    posted.take();
    tip({{"type", 6}});
    EXPECT_THAT(posted.take(), Contains("ui_info_event"));
    EXPECT_EQ(posted.paramsOf("ui_info_event")["name"].asString(), "ui_send_gift_message_updated");
    // A tip without params still posts its event, with null data.
    EXPECT_TRUE(posted.paramsOf("ui_info_event")["data"].isNull());

    tip({{"type", 1}, {"params", ValueMap{{"name", "Ann"}}}});
    EXPECT_EQ(posted.paramsOf("ui_info_event")["name"].asString(), "ui_alliance_helped_by_others");
    EXPECT_EQ(posted.paramsOf("ui_info_event")["data"]["name"].asString(), "Ann");

    auto& user = *GameUser::getInstance();
    // The symbol picks the table, "+" for the added numbers and "-" for the cut ones. The resource
    // ids are strings in the tip and integers when read back.
    tip({{"type", 9}, {"params", ValueMap{{"symbol", "+"}, {"rss", ValueMap{{"4", 300}}}}}});
    tip({{"type", 10}, {"params", ValueMap{{"symbol", "-"}, {"rss", ValueMap{{"5", 40.5}}}}}});
    EXPECT_EQ(user.getAddRssNum(4), 300);
    EXPECT_EQ(user.getCutRssNum(5), 40.5);
    tip({{"type", 11}, {"params", ValueMap{{"symbol", "-"}, {"rss", ValueMap{{"6", 7}}}}}});
    EXPECT_EQ(user.getCutRssNum(5), 0);  // replaced, not merged
    EXPECT_EQ(user.getCutRssNum(6), 7);
    // The two tips with a minus have left the added numbers alone.
    EXPECT_EQ(user.getAddRssNum(4), 300);

    posted.take();
    // Types 8 and 12 cause no event, a type given as the string "6" does not pass for the number
    // 6, and an empty map has no type at all.
    for (const ValueMap& ignored :
         {ValueMap{{"type", 8}}, ValueMap{{"type", "6"}}, ValueMap{{"type", 12}}, ValueMap{}}) {
        tip(ignored);
    }
    EXPECT_THAT(posted.take(), Not(Contains("ui_info_event")));
    EXPECT_EQ(user.getCutRssNum(6), 7);
}

}  // namespace
