/*
 * Builds battle sides, loot, rewards and monster descriptions out of the params of battle mails.
 * Side data passes from BattleSidesMail through readBattleSide() to readBattleSoldier(), with the
 * mail's time added on the way. The monster description and the rally rewards stay in the view
 * once filled, so they don't follow a later setMailData().
 */
#include "Classes/Data/Mail/BattleReport.h"

#include "Classes/Config/World/MonsterDesc.h"

namespace {

// Fills the caller's slot on the first call and returns the same object after that. A report
// without "monster_cfg" still gets a default description, so the result is not null.
std::shared_ptr<MonsterDesc> monsterDescOf(std::shared_ptr<MonsterDesc>& slot, const ValueMap& params) {
    if (slot) return slot;
    slot = std::make_shared<MonsterDesc>();
    if (isValueMap(params, "monster_cfg")) slot->fromValueMap(try_get_value_map(params, "monster_cfg"));
    return slot;
}

// Pair is an aggregate whose first member takes the id and whose second takes the value: {"7": 3}
// becomes {7, 3}.
template <class Pair>
std::vector<Pair> pairsOf(const ValueMap& object) {
    std::vector<Pair> pairs;
    for (const auto& [id, value] : object) pairs.push_back({std::atoi(id.c_str()), value.asInt()});
    return pairs;
}

}  // namespace

void readBattleSide(BattlePlayerInfo& info, const ValueMap& side, int32_t battleTime) {
    info.readFields(side);
    info.setBattleTime(battleTime);
    std::vector<BattleSoliderResult> soldiers;
    for (const auto& [troopId, entry] : try_get_value_map(side, "soldiers")) {
        BattleSoliderResult& result = soldiers.emplace_back();
        result.troopId = std::atoi(troopId.c_str());
        // An entry that is no object still leaves a row with its troop id and zero figures.
        if (entry.isMap()) readBattleSoldier(result, entry.asValueMap());
    }
    info.setSoldiers(std::move(soldiers));
    info.setSkills(BaseExtendMail::readCounts(try_get_value_map(side, "skills")));
    info.setResearches(BaseExtendMail::readCounts(try_get_value_map(side, "researches")));
    info.setBeastEffects(BaseExtendMail::readCounts(try_get_value_map(side, "beast_effects")));
}

void readBattleSoldier(BattleSoliderResult& result, const ValueMap& entry) {
    result.kills = try_get_int_value(entry, "kills");
    result.losses = try_get_int_value(entry, "losses");
    result.wounded = try_get_int_value(entry, "wounded");
    result.survivors = try_get_int_value(entry, "survive");
}

ResourceInfo BattleReport::getResouceInfo() const {
    ResourceInfo loot;
    if (!isValueMap(params(), "loot")) return loot;
    loot.items = try_get_value_map(object("loot"), "item");
    loot.readResources(object("loot"), true);
    return loot;
}

const CountMap& InjuredReport::getTroop() {
    // Refills the member behind the returned reference, so a reference kept from an earlier call
    // shows the new counts.
    troop_ = counts("dead_troops");
    return troop_;
}

int32_t AttackMonsterReport::getHeroHead() const {
    // Presence decides, not the value: a "new_hero_head" of 0 still wins over "hero_head".
    return containsKey(params(), "new_hero_head") ? integer("new_hero_head") : integer("hero_head");
}

ResourceInfo AttackMonsterReport::getReward() const {
    return isValueMap(params(), "reward") ? ResourceInfo::readReward(object("reward")) : ResourceInfo();
}

const std::vector<ResourceInfo>& AttackMonsterReport::getRallyRewards() {
    if (!rallyRewards_.empty()) return rallyRewards_;
    // Rewards and names are appended in the same step, which keeps their indexes equal; until this
    // has run, getNames() is empty.
    forEachValueMapVector(list("rally_reward"), [&](const ValueMap& member) {
        rallyRewards_.push_back(ResourceInfo::readReward(member));
        names_.push_back(try_get_string_value(member, "nickname"));
    });
    return rallyRewards_;
}

std::vector<AttackMonsterReport::HuntingSkill> AttackMonsterReport::getHuntingSkills() const {
    return pairsOf<HuntingSkill>(object("monster_skill"));
}

std::vector<AttackMonsterReport::Tech> AttackMonsterReport::getTechs() const {
    return pairsOf<Tech>(object("science"));
}

std::shared_ptr<MonsterDesc> AttackMonsterReport::getMonsterDesc() { return monsterDescOf(monster_, params()); }

std::shared_ptr<MonsterDesc> ErrorAttackMonsterReport::getMonsterDesc() { return monsterDescOf(monster_, params()); }
