/*
 * Turns server replies into a kingdom's war record, with its titles and battle, and into the group
 * of kingdoms in battle. A reply works as an update: apart from the main title list, a list is
 * replaced when its key is present and kept otherwise. The title maps share one key, the pair of
 * kingdom and title id, and getTitle looks titles up by the same pair. The group reader builds new
 * records for its kingdoms, so nothing carries over from the records it held before.
 */
#include "Classes/Data/World/KingdomWarData.h"

#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/World/KingdomRecords.h"

namespace {

/// Each title of a list that carries a title id, under its key; the first of a key stays.
void readTitles(const ValueMap& kingdom, std::string_view key, KingdomWarData::Titles& titles) {
    // Emptied before the key is looked for, so a reply without the key still drops the old titles.
    // That is why the used titles are read behind a key check, and why addTitles replaces the list
    // instead of extending it.
    titles.clear();
    forEachValueMapVector(kingdom, key, [&](const ValueMap& entry) {
        if (!valuemap_contains_key(entry, "kingdom_title")) return;
        auto title = makeRecord<KingdomTitle>(entry);
        titles.emplace(KingdomWarData::titleKey(title->getWorldServerId(), title->getTitle()), std::move(title));
    });
}

}  // namespace

void KingdomWarData::fromValueMap(const ValueMap& kingdom) {
    readFields(kingdom);
    Countdown_ = try_get_int_value(kingdom, "kingdom_war_countdown");
    if (valuemap_contains_key(kingdom, "kingdom_title_assign_list")) {
        titleAssignList_.clear();
        forEachValueMapVector(kingdom, "kingdom_title_assign_list", [&](const ValueMap& entry) {
            // The first entry of a kingdom stays: types 1 and then 3 for kingdom 7 leave 1.
            titleAssignList_.emplace(try_get_int_value(entry, "server_id"),
                                     try_get_int_value(entry, "cross_title_type"));
        });
    }
    if (valuemap_contains_key(kingdom, "kingdom_title_used_list")) {
        readTitles(kingdom, "kingdom_title_used_list", usedTitles_);
    }
    if (valuemap_contains_key(kingdom, "kingdom_title_my_list")) {
        myTitles_.clear();
        forEachValueMapVector(kingdom, "kingdom_title_my_list", [&](const ValueMap& entry) {
            for (const char* key : {"title", "server_id", "start_time", "end_time"}) {
                // Leaves the lambda, so an entry that lacks one of the four keys is skipped and
                // the list goes on.
                if (!valuemap_contains_key(entry, key)) return;
            }
            myTitles_.push_back({try_get_int_value(entry, "title"), try_get_int_value(entry, "server_id"),
                                 try_get_longlong_value(entry, "start_time"),
                                 try_get_longlong_value(entry, "end_time")});
        });
    }
    addTitles(kingdom);
    if (const Value* battle = record::find(kingdom, "kingdom_battle_info")) {
        battle_ = makeRecord<KingdomBattleInfo>(battle->asValueMap());
    }
}

void KingdomWarData::addTitles(const ValueMap& kingdom) { readTitles(kingdom, "kingdom_title_list", titles_); }

std::shared_ptr<KingdomTitle> KingdomWarData::getTitle(int32_t serverId, int32_t title) const {
    const auto found = titles_.find(titleKey(serverId, title));
    return found == titles_.end() ? nullptr : found->second;
}

bool KingdomWarData::isFriend() const {
    const auto alliances = AllianceDataManager::getInstance();
    const bool hasAlliance = alliances->hasAlliance();
    const std::string playerAlliance = alliances->getMyAllianceId();
    // Two empty ids would compare equal, hence the checks for a held kingdom and a player with an
    // alliance.
    return !KingAllianceId_.empty() && hasAlliance && playerAlliance == KingAllianceId_;
}

void KingdomBattleInfoGroupData::fromValueMap(const ValueMap& reply) {
    if (const Value* battle = record::find(reply, "my_kingdom_battle_info")) {
        myBattle_ = makeRecord<KingdomBattleInfo>(battle->asValueMap());
    }
    if (const Value* kingdoms = record::find(reply, "kingdom_battle_list")) {
        kingdoms_.clear();
        for (const Value& kingdom : kingdoms->asValueVector()) {
            kingdoms_.push_back(makeRecord<KingdomWarData>(kingdom.asValueMap()));
        }
    }
}
