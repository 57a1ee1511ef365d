#pragma once

#include "Classes/Config/Table.h"

/// The speed and look of a kind of march. Look marches up through WorldConfigManager.
class MarchDesc : public TableRow<MarchDesc> {
public:
    static constexpr TableSource kTable{.name = "march", .required = "id"};

    RECORD(MarchDesc);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type");
    FIELD(std::string, ResourceMale, "res_m");
    FIELD(std::string, ResourceFemale, "res_f");
    FIELD(std::string, BattleMale, "battle_m");
    FIELD(std::string, BattleFemale, "battle_f");
    FIELD(std::string, BattleMaleFail, "res_m_fail");
    FIELD(std::string, BattleFemaleFail, "res_f_fail");
    FIELD(std::string, Icon, "icon");
    FIELD(int32_t, NumFrames, "numFrames");
    FIELD(int32_t, Fps, "fps");
    FIELD(int32_t, Speed, "speed");
    FIELD(int32_t, Recall, "recall");
    FIELD(int32_t, RecallItem, "recall_item");
    FIELD(int32_t, DropPS, "drop_ps");

    /// An avatar that covers this kind of march brings its own animations; -1 is none. A beaten march looks the same.
    std::string getMarchAnimatinName(bool male, bool failedBattle, int32_t avatarId) const;
    std::string getAttackAnimatinName(bool male, int32_t avatarId) const;
};
