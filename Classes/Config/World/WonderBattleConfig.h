/*
 * Describes the wonders as table rows, found by id or listed in display order. The reward for
 * closing a battle takes another path: it arrives by push and is fetched by id through a static
 * method, not from a field of the row.
 */
#pragma once

#include "Classes/Config/Table.h"

// A declaration is enough here, as the class is only named inside a std::shared_ptr; code that
// uses the reward needs the full type.
class RewardContent;

/// A wonder of the world map.
class WonderBattleConfig : public TableRow<WonderBattleConfig> {
public:
    static constexpr TableSource kTable{.name = "wonder_battle", .required = "id"};

    RECORD(WonderBattleConfig);
    FIELD(int32_t, Id, "id");
    // Stays as the table's text, since the row declares no parsed form of it.
    FIELD(std::string, Coordinate, "coordinate");
    FIELD(int32_t, Size, "size");
    FIELD(std::string, AttackType, "attack_type");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Tips, "tips");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, Image, "image");
    FIELD(std::string, Banner, "banner");
    FIELD(int32_t, Order, "order");
    FIELD(std::string, ImagePs, "image_ps");
    FIELD(int32_t, ReqScore, "req_score");
    FIELD(int32_t, RewardScore, "reward_score");
    FIELD(int32_t, KingdomBuff, "kingdom_buff");
    FIELD(std::string, RewardGift, "reward_gift");
    FIELD(int32_t, Level, "level");

    static void loadWonderBattleConfig() { table().load(); }
    static void addWonderBattleConfig(const ValueMap& row, bool replace) { table().addOrRefill(row, replace); }
    static Ptr getWonderBattleConfig(int32_t id) { return table().find(id); }
    // Sorted anew at each call, from the whole list and not only from released rows.
    static List getWonderBattleConfigs() { return sortedBy(table().list(), &WonderBattleConfig::getOrder); }

    /// Takes a wonder's reward for closing its battle from an entry of the configuration push.
    static void updateWonderBattleConfig(const ValueMap& entry);
    /// Null if the server has sent none.
    static std::shared_ptr<RewardContent> getRewardClose(int32_t id);
};
