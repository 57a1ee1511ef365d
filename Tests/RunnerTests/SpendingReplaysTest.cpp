/*
 * Hands records of single plays, written by hand, to a book that judges whether a play gave and
 * took what it owed, and compares the findings with the expected text. Each test fills a table of
 * cases, mostly through small lambdas that vary one amount or mark, and expectFindings runs it row
 * by row through findingsOf, which makes a new book for each play, so no finding carries over to
 * the next row. A play tells its story in several fields at once: texts of what it took, gave and
 * claimed, signed changes for each good, the paths that changed, and what was due. The tests
 * differ in the kind of due: none at all, tables, a price list, or a rule of the gift's own.
 */
#include "Tests/Runner/SpendingReplays.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <span>
#include <string>
#include <vector>

using testing::HasSubstr;
using testing::IsEmpty;

namespace test {
namespace {

using sandbox::Json;
using sandbox::Replay;

/// What the book finds of one play, as a sandbox hands it over.
std::vector<std::string> findingsOf(Replay replay) {
    // A clock far from the parameters' values, none of which is a moment.
    replay.now = 1'736'942'415'950;
    // The book has to exist before the sink is called and findings are taken last: nothing here
    // passes the replay to the book directly, so the sink is the one way by which it gets there.
    SpendingReplays book;
    // The replay was taken by value, so the clock above was set on a copy and the table's case
    // stays as written. It is moved away here and must not be read afterwards.
    sandbox::replaySink()(std::move(replay));
    return book.takeFindings();
}

/// A play and what the book should find of it.
struct Case {
    // Named in the trace of a failed check, which is how a failure deep in a long table is told
    // from its neighbours, as all rows run through the same lines of expectFindings.
    const char* name;
    // Written with designated initializers, which C++ accepts only in the order in which Replay
    // declares its fields; a field left out keeps its default. A new case must therefore keep the
    // order of the others: command, params, refusal, took, gave, claimed, changes, due, cuts,
    // changed.
    Replay replay;
    /// Empty where nothing is wrong.
    const char* finding;
};

/// Each play's findings: the one that its case names, or none.
void expectFindings(std::span<const Case> cases) {
    for (const Case& played : cases) {
        SCOPED_TRACE(played.name);
        const std::vector<std::string> found = findingsOf(played.replay);
        // The first character decides, so a case without a finding needs an empty string; a null
        // pointer would be read through here.
        if (*played.finding) {
            // Exactly one finding: a second complaint about the same play fails the case as much
            // as none does. The assertion also guards found[0], and as it returns from this
            // function, the rows after a wrong count are not run. The text is matched as a part,
            // so a finding may say more around it.
            ASSERT_EQ(found.size(), 1u);
            EXPECT_THAT(found[0], HasSubstr(played.finding));
        } else {
            // A failure here does not stop the loop, so the remaining rows still run.
            EXPECT_THAT(found, IsEmpty());
        }
    }
}

/// The due of a play: so many of one good of a holding.
Json due(const char* holding, const char* good, int64_t count) {
    // An array even for a single entry, since a due may list several goods. The good is left empty
    // for a holding that is one plain amount, such as loyalty or vip points, and also for alliance
    // points, whose change carries an alliance's id: a due of alliance points with no good is
    // matched by the change alliance points.7.
    return Json::array({{{"holding", holding}, {"good", good}, {"count", count}}});
}

// No case here has a due or signed changes, so what counts is whether there is any gift, not how
// large it is. Which places count depends on the command, and the finding lists them in brackets:
// for rdq that is player.quests.daily.pools, for gcr the holdings.
TEST(SpendingReplaysTest, ARowsFirstPlayThatTakesMustGiveWhatItsGiftNames) {
    // A changed path is not a gift by itself. The unpaid item of bi changes its price's own
    // amount, a time and a counter, and is still reported; qabd gives nothing to a holding, yet
    // the moved endtime of its queue is enough. In the decomposition the uid of a material
    // changes, but no count of materials grows, so it is reported too. The refused rdq took 5 and
    // gave nothing, and passes because it was refused.
    const Case cases[] = {
        {"an item bought",
         {.command = "bi",
          .params = {{"item_id", 1000060}},
          .firstTook = "resources.600005 10 -> 5",
          .firstGave = "items.1000060 0 -> 1"},
         ""},
        {"an item paid for and not given",
         {.command = "bi",
          .params = {{"item_id", 1000060}},
          .firstTook = "resources.600005 10 -> 5",
          .firstChanged = {"player.resources.amounts.600005", "player.resources.time", "world/counters.item"}},
         "gives nothing of what it is paid for (holdings or player or world)"},
        {"a queue sped up with gold",
         {.command = "qabd",
          .params = {{"queue_type", 1}, {"queue_id", 5}},
          .firstTook = "resources.600005 10 -> 5",
          .firstChanged = {"player.queue.building_queue[0].endtime"}},
         ""},
        {"quests drawn anew for gold, and none drawn",
         {.command = "rdq",
          .params = {{"type", 1}},
          .firstTook = "resources.600005 10 -> 5",
          .firstChanged = {"player.resources.amounts.600005"}},
         "gives nothing of what it is paid for (player.quests.daily.pools)"},
        {"a reward claimed",
         {.command = "gcr",
          .params = {{"quest_detail_id", 7}},
          .firstGave = "resources.600001 0 -> 100",
          .firstClaimed = "claimed.quests/claimed 1 -> 2"},
         ""},
        {"a claim that pays nothing",
         {.command = "gcr", .params = {{"quest_detail_id", 7}}, .firstClaimed = "claimed.quests/claimed 1 -> 2"},
         "gives nothing of what it is paid for (holdings)"},
        {"a decomposition that gives only a stack's other members",
         {.command = "ed",
          .params = {{"equipment_id", 5}},
          .firstTook = "equipment.320001 1 -> 0",
          .firstChanged = {"player.forge.equipment.5.equipment_id", "player.forge.materials.300010.uid"}},
         "gives nothing of what it is paid for (forge materials or forge cores or forge pieces)"},
        {"a refused play",
         {.command = "rdq", .params = {{"type", 1}}, .firstRefused = true, .firstTook = "resources.600005 10 -> 5"},
         ""},
    };
    expectFindings(cases);
}

// Here the signed changes are held against the due amounts: gives for what must arrive, pays for
// what must go, cuts for time taken off a job. How strictly a price is held depends on what else
// the play may have given back, which the cases about food and buildings draw out.
TEST(SpendingReplaysTest, AnAmountWorkedOutIsGivenTakenAndCutAsItsTablesSay) {
    // The pays list is empty although 60 of resources.600005 are taken, and the case of thirty
    // given expects no finding: an empty price list does not make the taking a fault. With 29
    // given, the change of 29 is set against the due 30.
    const auto trained = [&](int64_t given) {
        return Replay{.command = "sti",
                      .params = {{"queueid", 0}, {"soldier_id", 200101}, {"soldier_nums", 30}},
                      .firstTook = "resources.600005 1000 -> 940",
                      .firstGave = fmt::format("troops.200101 0 -> {}", given),
                      .firstChanges = {{"troops.200101", given}, {"resources.600005", -60}},
                      .firstDue = {{"gives", due("troops", "200101", 30)}, {"pays", Json::array()}}};
    };
    // Thirty militia at once for 600 food, whose first play may also reach an event's stage that gives food.
    const auto paid = [&](int64_t taken, const char* claimed) {
        // The change is a net amount, so a stage's reward in the same good hides part of the
        // price. Taking 100 where 600 are due passes with a claim, as the other 500 may have come
        // from the stage, and is reported without one. A claim excuses no excess: 1200 taken is
        // reported either way.
        return Replay{.command = "sti",
                      .params = {{"queueid", 0}, {"soldier_id", 200101}, {"soldier_nums", 30}},
                      .firstTook = fmt::format("resources.600003 1000 -> {}", 1000 - taken),
                      .firstGave = "troops.200101 0 -> 30",
                      .firstClaimed = claimed,
                      .firstChanges = {{"troops.200101", 30}, {"resources.600003", -taken}},
                      .firstDue = {{"gives", due("troops", "200101", 30)}, {"pays", due("resources", "600003", 600)}}};
    };
    // A building's level at once, priced by the server's rule at 600 food.
    const auto built = [&](int64_t taken) {
        // The price is an upper bound here, even with nothing claimed: 500 of 600 passes, since
        // the new level may give food back, while 700 is reported. The level is no holding, so
        // gives is empty and the gift shows as a changed path alone.
        return Replay{.command = "bui",
                      .params = {{"id", 7}, {"queueid", 0}},
                      .firstTook = fmt::format("resources.600003 1000 -> {}", 1000 - taken),
                      .firstChanges = {{"resources.600003", -taken}},
                      .firstDue = {{"gives", Json::array()}, {"pays", due("resources", "600003", 600)}},
                      .firstChanged = {"player.city.buildings[3].level"}};
    };
    // Shared by the due and by the cuts of the cases, because the two are matched by this key. It
    // names the job by the queue_id 5 of the params and leaves the index empty, whereas the
    // changed path below carries the index 0.
    const std::string job = "queue.training_queue[]#5";
    // Cuts are pairs of a job and the milliseconds taken off it: 300000 ms are five minutes. A cut
    // of 150000 is reported as too short, and a right cut does not excuse a second one on a job
    // that the due does not name.
    const auto spedUp = [&](Json cuts) {
        return Replay{
            .command = "ui",
            .params = {{"item_id", 1010102}, {"item_nums", 1}, {"item_params", {{"queue_id", 5}, {"queue_type", 3}}}},
            .firstTook = "items.1010102 1 -> 0",
            .firstChanges = {{"items.1010102", -1}},
            .firstDue = {{"gives", Json::array()},
                         {"pays", due("items", "1010102", 1)},
                         {"cuts", Json::array({{{"job", job}, {"ms", 300000}}})}},
            .firstCuts = std::move(cuts),
            .firstChanged = {"player.queue.training_queue[0].endtime"}};
    };
    // Nothing is claimed here, so the count must be exact: four of 300010 for one of 300011 leaves
    // 2 of 6, and five, which leaves 1, is reported as one too many.
    const auto composed = [&](int64_t taken) {
        return Replay{.command = "eqmc",
                      .params = {{"id", 3}, {"compose_max", false}, {"compose_level", 0}},
                      .firstTook = fmt::format("forge materials.300010 6 -> {}", 6 - taken),
                      .firstGave = "forge materials.300011 0 -> 1",
                      .firstChanges = {{"forge materials.300010", -taken}, {"forge materials.300011", 1}},
                      .firstDue = {{"gives", due("forge materials", "300011", 1)},
                                   {"pays", due("forge materials", "300010", 4)}}};
    };
    const Case cases[] = {
        {"thirty trained at once, thirty given", trained(30), ""},
        {"thirty trained at once, twenty-nine given", trained(29), "gave 29 of troops.200101, where its tables say 30"},
        {"its food taken", paid(600, ""), ""},
        {"its food taken twice", paid(1200, ""), "took 1200 of resources.600003, where its tables say 600"},
        {"its food taken, and a stage's food given", paid(100, "claimed.events/3/rewarded 0 -> 1"), ""},
        {"its food taken twice, and a stage reached", paid(1200, "claimed.events/3/rewarded 0 -> 1"),
         "took 1200 of resources.600003, where its tables say 600"},
        {"less food taken, and nothing claimed", paid(100, ""),
         "took 100 of resources.600003, where its tables say 600"},
        {"a level at once that takes its price", built(600), ""},
        {"a level at once whose level gives food back", built(500), ""},
        {"a level at once that takes more than its price", built(700),
         "took 700 of resources.600003, where its price says 600"},
        {"five minutes cut by five minutes", spedUp({{job, 300000}}), ""},
        {"five minutes cut by half", spedUp({{job, 150000}}),
         "cut 150000 ms off the job queue.training_queue[]#5, where its tables say 300000 ms"},
        {"five minutes cut off another job too", spedUp({{job, 300000}, {"queue.building_queue[]#2", 300000}}),
         "cut 300000 ms off another job, queue.building_queue[]#2"},
        {"four taken for one", composed(4), ""},
        {"five taken for one", composed(5), "took 5 of forge materials.300010, where its tables say 4"},
    };
    expectFindings(cases);
}

// Both sides of a purchase are checked against the count asked for. The params ask for 2, so the
// due holds the whole purchase, 2 items for 800 loyalty, and not the price of one.
TEST(SpendingReplaysTest, APurchaseInACountGivesAndTakesWhatItsPriceListSays) {
    // The took and gave texts stay the same in each case and say 0 -> 1 even where two were given.
    // That case expects no finding, so the amounts are judged by the signed changes and not by
    // these texts.
    const auto bought = [&](Json changes, std::vector<std::string> changed = {}) {
        return Replay{.command = "puai",
                      .params = {{"item_id", 1000000}, {"item_nums", 2}, {"use", false}},
                      .firstTook = "loyalty 2500 -> 1700",
                      .firstGave = "items.1000000 0 -> 1",
                      .firstChanges = std::move(changes),
                      .firstDue = {{"gives", due("items", "1000000", 2)}, {"pays", due("loyalty", "", 800)}},
                      .firstChanged = std::move(changed)};
    };
    // Each due good is checked for itself. In the exchange the first good arrives in full and the
    // second is missing from the changes, which counts as 0 given, so there is one finding and not
    // two. The preset's place is not among the changed items at all; the changed status of a
    // preset stands in for it, because the item was used up as it was bought.
    const Case cases[] = {
        {"two bought, two given", bought({{"items.1000000", 2}, {"loyalty", -800}}), ""},
        {"two bought, one given", bought({{"items.1000000", 1}, {"loyalty", -800}}),
         "gave 1 of items.1000000, where its price list says 2"},
        {"two bought, the price of one taken", bought({{"items.1000000", 2}, {"loyalty", -400}}),
         "took 400 of loyalty, where its price list says 800"},
        {"the stock of an alliance",
         [&] {
             // The change carries the alliance's id between the holding and the good, alliance
             // stock.7.1030100, while the due and the finding leave it out. The points taken match
             // their price of 4500, so the one finding is about the stock: 2 given of 3.
             Replay stocked{.command = "alsi",
                            .params = {{"item_id", 1030100}, {"item_nums", 3}},
                            .firstTook = "alliance points.7 5000 -> 500",
                            .firstGave = "alliance stock.7.1030100 0 -> 2",
                            .firstChanges = {{"alliance stock.7.1030100", 2}, {"alliance points.7", -4500}},
                            .firstDue = {{"gives", due("alliance stock", "1030100", 3)},
                                         {"pays", due("alliance points", "", 4500)}}};
             return stocked;
         }(),
         "gave 2 of alliance stock.1030100, where its price list says 3"},
        {"an exchange of two goods for one, which gives only the first",
         Replay{.command = "be",
                .params = {{"exchange_id", 7}, {"exchange_nums", 2}},
                .firstTook = "items.1080001 10 -> 6",
                .firstGave = "items.1060001 0 -> 2",
                .firstChanges = {{"items.1080001", -4}, {"items.1060001", 2}},
                .firstDue = {{"gives", Json::array({{{"holding", "items"}, {"good", "1060001"}, {"count", 2}},
                                                    {{"holding", "items"}, {"good", "1060002"}, {"count", 2}}})},
                             {"pays", due("items", "1080001", 4)}}},
         "gave 0 of items.1060002, where its price list says 2"},
        {"a preset's place used as it is bought",
         Replay{.command = "bi",
                .params = {{"item_id", 1000410}, {"item_nums", 1}, {"use", false}},
                .firstTook = "resources.600005 1000 -> 500",
                .firstChanges = {{"resources.600005", -500}},
                .firstDue = {{"gives", due("items", "1000410", 1)}, {"pays", due("resources", "600005", 500)}},
                .firstChanged = {"player.presets.2.status", "player.resources.amounts.600005"}},
         ""},
        {"a refused play",
         [&] {
             // No changes are passed while the due still asks for 2 items and 800 loyalty. The
             // refusal alone keeps this play from being reported.
             Replay refused = bought({});
             refused.firstRefused = true;
             return refused;
         }(),
         ""},
    };
    expectFindings(cases);
}

// The gifts of a rule bind in both directions: 49 and 51 are both reported where 50 are due, and
// so is any gain that the rule does not name. A stage's reward claimed on the way loosens the
// upper side alone, so 60 points or an extra item then pass, and 49 still do not.
TEST(SpendingReplaysTest, WhatAGiftsOwnRuleGivesIsGivenNoMoreNoLessAndNothingElse) {
    // A promotion of the VIP for its item, whose rule gives 50 points.
    const auto promoted = [&](Json changes, const char* claimed = "") {
        // The due has no pays, so the item's cost is not checked: some cases leave it out of the
        // changes and pass. The claimed text decides whether a surplus is excused. An event's
        // stage excuses it; the mark that the play sets for itself, here
        // claimed.player.vip.promotion_level, does not, and neither do the chest's mark or the
        // order's in the cases below.
        return Replay{.command = "vp",
                      .firstTook = "items.1030300 1 -> 0",
                      .firstGave = "vip points 100 -> 150",
                      .firstClaimed = claimed,
                      .firstChanges = std::move(changes),
                      .firstDue = {{"gifts", due("vip points", "", 50)}}};
    };
    // Ten rolls of the treasure, two of whose draws are the same item.
    const auto rolled = [&](int64_t given) {
        // Two entries for the same item are added up before the comparison: 1 and 1 make 2, so one
        // given is reported once, against 2. Comparing entry by entry would let a single item
        // satisfy both draws.
        return Replay{
            .command = "tr",
            .params = {{"mode", 2}},
            .firstTook = "items.1090001 10 -> 0",
            .firstGave = "items.1000411 0 -> 2",
            .firstChanges = {{"items.1090001", -10}, {"items.1000411", given}, {"treasure points", 20}},
            .firstDue = {{"gifts", Json::array({{{"holding", "items"}, {"good", "1000411"}, {"count", 1}},
                                                {{"holding", "items"}, {"good", "1000411"}, {"count", 1}},
                                                {{"holding", "treasure points"}, {"good", ""}, {"count", 20}}})}}};
    };
    // A good that is both price and gift shows as one net change. The founding pays 100 of
    // resources.600005 and is given 200, so +100 is right, and +200 means that the price was not
    // taken; that finding names both numbers. The points of the new alliance change under the key
    // alliance points.4 and still match a due without a good.
    const Case cases[] = {
        {"the points of its item", promoted({{"items.1030300", -1}, {"vip points", 50}}), ""},
        {"a point fewer", promoted({{"items.1030300", -1}, {"vip points", 49}}),
         "gave 49 of vip points, where its rule says 50"},
        {"a point more", promoted({{"items.1030300", -1}, {"vip points", 51}}),
         "gave 51 of vip points, where its rule says 50"},
        {"its points and an item besides", promoted({{"vip points", 50}, {"items.1000411", 1}}),
         "gave 1 of items.1000411, which its rule does not give"},
        {"its points and a stage's reward on the way",
         promoted({{"vip points", 50}, {"items.1000411", 1}}, "claimed.events/3/rewarded 0 -> 1"), ""},
        {"more of its points with a stage reached", promoted({{"vip points", 60}}, "claimed.events/3/rewarded 0 -> 1"),
         ""},
        {"its points, and an item besides with the mark of the promotion itself",
         promoted({{"vip points", 50}, {"items.1000411", 1}}, "claimed.player.vip.promotion_level"),
         "gave 1 of items.1000411, which its rule does not give"},
        {"a chest's prizes given twice, with the chest's own mark",
         Replay{.command = "ccr",
                .params = {{"casino_id", 1}},
                .firstGave = "items.1010101 0 -> 2",
                .firstClaimed = "claimed.player.casino.events.#.chest",
                .firstChanges = {{"items.1010101", 2}},
                .firstDue = {{"gifts", due("items", "1010101", 1)}}},
         "gave 2 of items.1010101, where its rule says 1"},
        {"a point fewer with a stage reached", promoted({{"vip points", 49}}, "claimed.events/3/rewarded 0 -> 1"),
         "gave 49 of vip points, where its rule says 50"},
        {"an item drawn twice, given twice", rolled(2), ""},
        {"an item drawn twice, given once", rolled(1), "gave 1 of items.1000411, where its rule says 2"},
        {"a pack that hands over its order, and gives an item besides",
         Replay{.command = "ps",
                .params = {{"order_id", "TEST.1"}},
                .firstGave = "resources.600005 0 -> 60, items.1000411 0 -> 1",
                .firstClaimed = "claimed.orders 0 -> 1",
                .firstChanges = {{"resources.600005", 60}, {"items.1000411", 1}},
                .firstDue = {{"gifts", due("resources", "600005", 60)}}},
         "gave 1 of items.1000411, which its rule does not give"},
        {"a founding's gold taken and a first alliance's gems given",
         Replay{.command = "ca",
                .params = {{"alliance_name", "Iron"}},
                .firstGave = "resources.600005 500 -> 600, alliance points.4 0 -> 5000",
                .firstClaimed = "claimed.player.user.alliance_id",
                .firstChanges = {{"resources.600005", 100}, {"alliance points.4", 5000}},
                .firstDue = {{"pays", due("resources", "600005", 100)},
                             {"gifts", Json::array({{{"holding", "alliance points"}, {"good", ""}, {"count", 5000}},
                                                    {{"holding", "resources"}, {"good", "600005"}, {"count", 200}}})}},
                .firstChanged = {"world/alliances.4.name", "player.user.alliance_id"}},
         ""},
        {"a founding's gems given with its gold left untaken",
         Replay{.command = "ca",
                .params = {{"alliance_name", "Iron"}},
                .firstGave = "resources.600005 500 -> 700, alliance points.4 0 -> 5000",
                .firstClaimed = "claimed.player.user.alliance_id",
                .firstChanges = {{"resources.600005", 200}, {"alliance points.4", 5000}},
                .firstDue = {{"pays", due("resources", "600005", 100)},
                             {"gifts", Json::array({{{"holding", "alliance points"}, {"good", ""}, {"count", 5000}},
                                                    {{"holding", "resources"}, {"good", "600005"}, {"count", 200}}})}},
                .firstChanged = {"world/alliances.4.name", "player.user.alliance_id"}},
         "gave 200 of resources.600005, where its rule says 200 less the 100 that its price takes"},
        {"a new alliance's points, under its new id",
         Replay{.command = "ca",
                .params = {{"alliance_name", "Iron"}},
                .firstTook = "resources.600004 1000 -> 900",
                .firstGave = "alliance points.4 0 -> 5000",
                .firstClaimed = "claimed.player.user.alliance_id",
                .firstChanges = {{"resources.600004", -100}, {"alliance points.4", 5000}},
                .firstDue = {{"gifts", due("alliance points", "", 5000)}},
                .firstChanged = {"world/alliances.4.name", "player.user.alliance_id"}},
         ""},
        {"a refused play",
         [&] {
             // The due of 50 points stays unmet, as no changes are passed, and the refusal is
             // again what makes the play pass.
             Replay refused = promoted({});
             refused.firstRefused = true;
             return refused;
         }(),
         ""},
    };
    expectFindings(cases);
}

// A gift can also be a value in the state: the due names a path, the value it should have and the
// value left there after the play. That the path is listed as changed is not enough, since a
// change to the wrong value is listed just the same.
TEST(SpendingReplaysTest, WhatAPlayLeavesInTheStateIsWhatItsRuleSays) {
    // A skill learned from level 1 to level 3 for its points, and a hero renamed.
    const auto learned = [&](Json left, Json changes = {{"skill points", -2}}) {
        // The 3 in the params is the level to reach and not the number of levels to add: from
        // level 1 it costs 2 points, 5 -> 3, and the state must then hold 3.
        return Replay{.command = "lsp",
                      .params = {{"skill_id", 110101}, {"skill_add_points", 3}},
                      .firstTook = "skill points 5 -> 3",
                      .firstChanges = std::move(changes),
                      .firstDue = {{"gifts", Json::array({{{"path", "player.general.skill_tree.110101"},
                                                           {"value", 3},
                                                           {"left", std::move(left)}}})}},
                      .firstChanged = {"player.general.skill_tree.110101"}};
    };
    // The same check on a text instead of a number. The name is compared as a Json value, and the
    // finding shows it in quotes.
    const auto renamed = [&](Json left) {
        return Replay{
            .command = "mhn",
            .params = {{"hero_name", "Arno"}},
            .firstTook = "items.1030102 1 -> 0",
            .firstChanges = {{"items.1030102", -1}},
            .firstDue = {{"gifts",
                          Json::array(
                              {{{"path", "player.general.hero_name"}, {"value", "Arno"}, {"left", std::move(left)}}})}},
            .firstChanged = {"player.general.hero_name"}};
    };
    // The value must be equal, so a level of 4 is reported as well as one of 2, and a path that
    // holds nothing reads as null. A right value does not excuse a gain in a holding: the monster
    // point beside the right level is reported, while the skill points spent are not.
    const Case cases[] = {
        {"the level asked", learned(3), ""},
        {"a level raised short of the one asked", learned(2),
         "left 2 at player.general.skill_tree.110101, where its rule says 3"},
        {"raised by two", learned(4), "left 4 at player.general.skill_tree.110101, where its rule says 3"},
        {"a skill that is not there", learned(Json()),
         "left null at player.general.skill_tree.110101, where its rule says 3"},
        {"the level, and points given besides", learned(3, {{"skill points", -2}, {"monster points", 1}}),
         "gave 1 of monster points, which its rule does not give"},
        {"the name asked", renamed("Arno"), ""},
        {"another name written", renamed("Hero"),
         "left \"Hero\" at player.general.hero_name, where its rule says \"Arno\""},
    };
    expectFindings(cases);
}

}  // namespace
}  // namespace test
