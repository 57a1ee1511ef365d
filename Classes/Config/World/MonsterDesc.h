#pragma once

#include "Classes/Config/Table.h"

namespace com::protobuf::vrk {
class MapData_MonsterCfg;
}

/// A kind of monster on the world map, from the table or from map data.
class MonsterDesc : public TableRow<MonsterDesc> {
public:
    static constexpr TableSource kTable{.name = "monster_des", .loading = Loading::Preloaded};

    RECORD(MonsterDesc);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Level, "level_monster");
    FIELD(int32_t, TypeMonster, "type_monster");
    /// An id of CoordConfig.
    FIELD(int32_t, Size, "size");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, Image, "image");
    FIELD(std::string, IconReward, "icon_reward");
    FIELD(std::string, BattleXy, "battle_xy");
    FIELD(int32_t, ImageNum, "image_num");
    FIELD(int32_t, Energy, "energy");
    FIELD(std::string, Icon2, "icon2");
    FIELD(std::string, ItemBox, "item_box");
    FIELD(std::string, OddsBox, "odds_box");
    FIELD(float, WoundedRate, "wounded_rate");
    FIELD(std::string, PlayerEffect, "player_effect");
    FIELD(std::string, MonsterEffect, "monster_effect");
    FIELD(std::string, Description, "description");
    FIELD(int32_t, Type, "type");
    FIELD(int64_t, Power, "power");
    FIELD(int32_t, FormerCreatureLevel, "former_creature_level");
    FIELD(int32_t, AttckType, "attack_type");
    FIELD(int32_t, StaminaNeed, "stamina_need");
    PROPERTY(std::vector<int32_t>, IconRewards);
    PROPERTY(std::vector<int32_t>, ItemBoxRewards);
    PROPERTY(std::vector<int32_t>, OddsBoxRewards);
    /// Where the level's label stands.
    PROPERTY(int32_t, LvPosX);
    PROPERTY(int32_t, LvPosY);
    PROPERTY(int32_t, Times);
    PROPERTY(int32_t, EventPoint);
    PROPERTY(std::string, Sound);

    /// Both tell whether anything but the label's place has changed. A message leaves the effects as they are.
    bool fromValueMap(const ValueMap& map);
    bool fromProto(const com::protobuf::vrk::MapData_MonsterCfg& message);

    bool needShowHpProgress() const { return Times_ > 1; }
    /// Whether only a rally can attack it.
    bool isTeamAttackMonster() const { return AttckType_ == 1 || AttckType_ == 2; }

private:
    auto comparedFields() const;
    void deriveFields(const std::string& coord);
};
