/*
 * Fills one monster row from either a table row or a map-data message. Both ways take a snapshot
 * through comparedFields(), overwrite the fields, rebuild the parsed ones in deriveFields() and
 * compare with the snapshot to report a change. The parsed lists need no comparison of their own,
 * since they follow from strings that are compared.
 */
#include "Classes/Config/World/MonsterDesc.h"

#include <tuple>

#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/World/map_data.pb.h"

template class Table<MonsterDesc>;

// The tuple holds copies, not references; with references the snapshot would change together with
// the row and never differ. The deduced return type needs this definition to stand above its
// callers.
auto MonsterDesc::comparedFields() const {
    return std::tuple(Id_, Level_, TypeMonster_, Size_, Name_, Icon_, Image_, IconReward_, BattleXy_, ImageNum_,
                      Energy_, Icon2_, ItemBox_, OddsBox_, WoundedRate_, Description_, Type_, Power_,
                      FormerCreatureLevel_, AttckType_, StaminaNeed_, PlayerEffect_, MonsterEffect_);
}

bool MonsterDesc::fromValueMap(const ValueMap& map) {
    const auto before = comparedFields();
    readFields(map);
    deriveFields(try_get_string_value(map, "coord"));
    return comparedFields() != before;
}

bool MonsterDesc::fromProto(const com::protobuf::vrk::MapData_MonsterCfg& message) {
    const auto before = comparedFields();
    Id_ = message.id();
    Level_ = message.level_monster();
    TypeMonster_ = message.type_monster();
    Size_ = message.size();
    Name_ = message.name();
    Icon_ = message.icon();
    Image_ = message.image();
    IconReward_ = message.icon_reward();
    BattleXy_ = message.battle_xy();
    ImageNum_ = message.image_num();
    Energy_ = message.energy();
    Icon2_ = message.icon2();
    ItemBox_ = message.item_box();
    OddsBox_ = message.odds_box();
    WoundedRate_ = static_cast<float>(message.wounded_rate());
    Description_ = message.monster_desc();
    Type_ = message.type();
    Power_ = message.power();
    FormerCreatureLevel_ = message.former_creature_level();
    AttckType_ = message.attack_type();
    StaminaNeed_ = message.stamina_need();
    deriveFields(message.coord());
    return comparedFields() != before;
}

// Runs after the plain fields are set, because it splits IconReward_, ItemBox_ and OddsBox_. The
// coordinate is not kept as text: "12;40" gives 12 and 40, while a list of any other length than
// two puts both at 0.
void MonsterDesc::deriveFields(const std::string& coord) {
    IconRewards_ = getIntVectorFromString(IconReward_, ";");
    ItemBoxRewards_ = getIntVectorFromString(ItemBox_, ";");
    OddsBoxRewards_ = getIntVectorFromString(OddsBox_, ";");
    const auto place = getIntVectorFromString(coord, ";");
    LvPosX_ = place.size() == 2 ? place[0] : 0;
    LvPosY_ = place.size() == 2 ? place[1] : 0;
}
