// What the replays compare of a lord's state is all that he holds: every count that the save keeps, in the records
// that a round of play writes, is one of the holdings, or one of the few counts that are no holding, each for its
// reason.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "Sandbox/Replays.h"
#include "Sandbox/Store.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using sandbox::Json;

/// The last words of the names of the members that hold a count: "material_nums", "season_gold", "free_times", and
/// the records of counts by id ("troops": {"200101": 40}).
constexpr std::string_view kCountWords[] = {"amount", "amounts", "chip",  "chips", "contribution", "count",  "draws",
                                            "exp",    "gold",    "num",   "nums",  "physical",     "point",  "points",
                                            "score",  "soul",    "times", "traps", "troops",       "wounded"};

/// The counts that are no holding, by the folded path that they lie at or under, each for its reason.
const std::map<std::string, const char*> kCountsThatAreNoHoldings = {
    // What a record tells of what happened or what something holds, not what the lord holds.
    {"player.mail", "a letter tells what happened and what it carries; its collection gives it"},
    {"player.lord_quests", "a quest's reward, which its claim gives"},
    {"player.prizes", "a prize's reward, which its claim gives"},
    {"player.alliance_gifts", "a gift's reward, which its opening gives"},
    {"player.queue", "what a job makes, which its end gives"},
    {"player.hero_presets", "a hero preset's copy of the points, which its activation gives"},
    {"player.chat", "what the chat counts of its messages"},
    {"world/treasure", "the wheel's log of everybody's wins"},
    {"world/auctions", "an auction's price and its count of bids"},
    {"world/alliance_shops.#.history", "the alliance shop's account of what was bought and stocked"},
    {"world/alliance_gifts", "the alliance's gift level, which purchases raise"},
    {"world/alliance_monsters.#.soul_times", "how often souls were given"},
    {"world/alliance_monsters.#.members", "each member's share of the souls that the alliance holds"},
    // Experience and progress, which play raises and which no command takes.
    {"player.general.exp", "the hero's experience, which his levels count"},
    {"player.heroes", "the heroes' levels and experience, and the points of those who are not the lord's own"},
    {"player.beasts", "a beast's experience, which its level counts"},
    {"player.events", "an event's score, which counts what was done"},
    {"player.bull.train_points", "the bull's training, which starts again from nothing once it works"},
    {"player.treasure.draws", "how many numbers the treasure wheel has drawn for the lord, for its own stream"},
    {"player.treasure.roll_times", "the rolls of the treasure wheel, which its roll-count rewards count"},
    {"player.invite.score", "what the invitations count of the lords who came"},
    {"player.recall.score", "what the recall counts of the lords who came back"},
};

/// The members by whose value a record counts as one of a kind: a piece of equipment.
constexpr std::string_view kCountedRecords[] = {"equipment_id"};

bool isCountKey(std::string_view key) {
    const size_t underscore = key.rfind('_');
    const std::string_view last = underscore == std::string_view::npos ? key : key.substr(underscore + 1);
    return std::ranges::find(kCountWords, last) != std::end(kCountWords) ||
           std::ranges::find(kCountedRecords, key) != std::end(kCountedRecords);
}

/// The folded path of the numbers that count a holding: its records' member for one counted by records.
std::string countedAt(const sandbox::Holding& holding) {
    return holding.by.empty() ? std::string(holding.path) : fmt::format("{}.{}", holding.path, holding.by);
}

/// The name that tells whether a folded path holds a count: its last member that is no id nor array item.
std::string_view countKeyOf(std::string_view path) {
    while (path.ends_with(".#") || path.ends_with("[]")) path.remove_suffix(2);
    const size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? path : path.substr(dot + 1);
}

/// The folded paths of the numbers in every document stored.
void collectNumbers(const Json& value, const std::string& path, std::set<std::string>& numbers) {
    if (value.isNumber()) {
        numbers.insert(path);
        return;
    }
    if (value.isArray()) {
        for (const Json& item : value) collectNumbers(item, path + "[]", numbers);
        return;
    }
    for (const auto& [key, member] : value.members())
        collectNumbers(member, sandbox::foldPath(path + "." + key), numbers);
}

bool isHolding(const std::string& path) {
    for (const sandbox::Holding& holding : sandbox::kHoldings) {
        const std::string held(holding.path);
        if (path == held || (!holding.by.empty() && path.starts_with(held + "."))) return true;
    }
    return false;
}

bool liesIn(const std::string& path, const std::string& part) {
    return path == part || path.starts_with(part + ".") || path.starts_with(part + "[");
}

const char* reasonFor(const std::string& path) {
    for (const auto& [part, reason] : kCountsThatAreNoHoldings) {
        if (liesIn(path, part)) return reason;
    }
    return nullptr;
}

class HoldingsTest : public SandboxTest {
protected:
    HoldingsTest() {
        options.developedCities = true;
        // What stays in memory is no part of the save.
        options.watchDocuments = [this](const std::string& name, const Json& document) {
            if (name.starts_with(sandbox::Store::kMemoryPrefix)) return;
            collectNumbers(document, name.starts_with("player/") ? "player" : name, numbers);
        };
    }

    std::set<std::string> numbers;
};

TEST_F(HoldingsTest, EveryCountThatTheSaveKeepsIsAHoldingOrNamedWithItsReason) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    // An alliance of the two with its points, its souls and its shop's stock, a crowned king with his kingdom's score,
    // and what the features give that a round of play would bring: chips, forge stacks, event points, experience,
    // loyalty, the treasure's points and the season's experience.
    const Json founded = anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}});
    bert.ask("ja", {{"alliance_id", founded["alliance_info"]["id"]}});
    for (Json reply : {anna.ask("alsi", {{"item_id", 1030100}, {"item_nums", 2}}),
                       bert.ask("puai", {{"item_id", 1030100}, {"item_nums", 1}, {"use", false}}),
                       anna.ask("tr", {{"mode", 1}}), anna.ask("bpqr", {{"id", 1}}), anna.ask("bplr")}) {
        EXPECT_EQ(reply["response_status"].asInt(sandbox::status::kOk), sandbox::status::kOk) << reply;
    }
    operate(anna, "crown lord");
    anna.ask("gkm");
    operate(anna, "give casino chips", {{"count", 5}});
    operate(anna, "give wheel chips", {{"amount", 5}});
    operate(anna, "give to forge", {{"id", 300010}, {"count", 2}});
    operate(anna, "give hero experience", {{"amount", 500}});
    operate(anna, "give loyalty", {{"amount", 50}});
    operate(anna, "give troops", {{"troop", kMilitia}, {"count", 10}});
    operate(anna, "wound troops", {{"troop", kMilitia}, {"count", 5}});
    anna.ask("ri", {{"techid", 400100}});
    anna.ask("ps", testStorePurchase(anna.uid, "order-1", "voz.gems.large"));
    anna.ask("fpr");
    anna.ask("gbp");
    advance(sandbox::kHourMs);

    std::vector<std::string> unlisted;
    for (const std::string& path : numbers) {
        if (!isCountKey(countKeyOf(path)) || isHolding(path) || reasonFor(path)) continue;
        unlisted.push_back(path);
    }
    EXPECT_TRUE(unlisted.empty()) << "counts of the save that are neither holdings nor named as no holding:\n"
                                  << fmt::format("{}", fmt::join(unlisted, "\n"));
    // The round wrote every holding, each where a count of the save is looked for and none of the reasons lets it
    // pass: taken out of the holdings, it would stand among the counts that are neither.
    for (const sandbox::Holding& holding : sandbox::kHoldings) {
        const std::string counted = countedAt(holding);
        EXPECT_TRUE(numbers.contains(counted)) << holding.name << " is written nowhere in the round: " << counted;
        EXPECT_TRUE(isCountKey(countKeyOf(counted))) << holding.name << " is no count by its name: " << counted;
        EXPECT_EQ(reasonFor(counted), nullptr) << holding.name << " is named as no holding: " << counted;
    }
    // Each reason still has a count of its own.
    for (const auto& entry : kCountsThatAreNoHoldings) {
        const std::string& part = entry.first;
        EXPECT_TRUE(std::ranges::any_of(numbers, [&](const std::string& path) {
            return isCountKey(countKeyOf(path)) && liesIn(path, part);
        })) << part;
    }
}

}  // namespace
}  // namespace test
