// The items that the server's configuration carries, as the real client takes them from the real sandbox.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Tests/Game/TestGame.h"
#include "Tests/Support/EngineTest.h"

namespace {

/// Everything that the game keeps of an item: its rules and its description.
auto itemOf(const ItemConfig& rules, const ItemDesc& desc) {
    return std::tuple(
        std::tuple(rules.getId(), rules.getType(), rules.getPara1(), rules.getPara2(), rules.getPara3(),
                   rules.getPrice(), rules.getTypeGold(), rules.getPriceMore(), rules.getPriceAlliance(),
                   rules.getGoldStore(), rules.getNumAlliance(), rules.getPriceGift(), rules.getOnly(),
                   rules.getUsePop(), rules.getLootBox(), rules.getItemBox(), rules.getOddsBox(), rules.getNumBox(),
                   rules.getTipsBox(), rules.priceBundles, rules.boxItemIds, rules.boxOdds, rules.boxCounts),
        std::tuple(desc.getName(), desc.getName2(), desc.getInfo(), desc.getDescription(), desc.getIconNum(),
                   desc.getIconBg(), desc.getTips(), desc.getTab(), desc.getUse(), desc.getUseAll(), desc.getOrderBag(),
                   desc.getSaleLevel(), desc.getViewType(), desc.getHide(), desc.getViewTypes()));
}
using KeptItem = decltype(itemOf(ItemConfig(), ItemDesc()));

/// An item of the game's tables, and the rows that hold it.
struct Held {
    KeptItem item;
    ItemConfig::Ptr rules;
    ItemDesc::Ptr desc;
};

/// Each item of the game's tables, by its id.
std::map<int32_t, Held> itemsHeld() {
    std::map<int32_t, Held> items;
    for (const auto& [id, rules] : ItemConfig::getItemConfigs()) {
        if (const ItemDesc::Ptr desc = ItemDesc::getItemDesc(id))
            items.emplace(id, Held{itemOf(*rules, *desc), rules, desc});
    }
    return items;
}

struct PushedItems : test::EngineTest {
    test::TestGame game;
};

// Each item of the content comes again with the configuration, as the server keeps it: the game's rows are the
// server's from then on, and every rule and text of them is what the content gave.
TEST_F(PushedItems, TheServerSendsEveryItemAsTheContentHasIt) {
    const auto before = itemsHeld();
    ASSERT_GT(before.size(), 100u);
    game.login();
    const auto after = itemsHeld();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [id, held] : before) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(after.contains(id));
        const Held& pushed = after.at(id);
        EXPECT_TRUE(pushed.rules != held.rules && pushed.desc != held.desc) << "the rows are not the pushed ones";
        EXPECT_EQ(std::get<0>(pushed.item), std::get<0>(held.item));
        EXPECT_EQ(std::get<1>(pushed.item), std::get<1>(held.item));
    }
}

}  // namespace
