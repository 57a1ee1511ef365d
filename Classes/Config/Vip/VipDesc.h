#pragma once

#include "Classes/Config/Table.h"

/// A line of a VIP level's list of privileges.
struct VipPrivilegeDescription {
    std::string textKey;
    int32_t number = 0;
    int32_t order = 0;
    int32_t position = 0;
};

/// An effect that a VIP level gives.
struct VipPrivilegeEffectDesc {
    int32_t effectId = 0;
    int32_t value = 0;
    int32_t position = 0;
};

/// A VIP level: the points that reach it, and its privileges.
class VipDesc : public TableRow<VipDesc> {
public:
    static constexpr TableSource kTable{.name = "vip_des"};

    RECORD(VipDesc);
    PROPERTY(int32_t, Id, -1);
    FIELD(int32_t, Level, "level");
    FIELD(int32_t, Point, "point");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, Description, "description");
    FIELD(std::string, EffectAB, "effect_ab");
    FIELD(std::string, EffectA, "effect_a");
    FIELD(std::string, EffectB, "effect_b");
    PROPERTY(std::vector<VipPrivilegeDescription>, PrivilegeDescriptions);
    PROPERTY(std::vector<VipPrivilegeEffectDesc>, VipPrivilegeEffectDescAB);
    PROPERTY(std::vector<VipPrivilegeEffectDesc>, VipPrivilegeEffectDescA);
    PROPERTY(std::vector<VipPrivilegeEffectDesc>, VipPrivilegeEffectDescB);

    int32_t tableKey() const { return Level_; }
    void fromValueMap(const ValueMap& row);

    static void loadVipDesc() { table().load(); }
    static void addVipDesc(const ValueMap& row) { table().add(row); }
    static Ptr getVipDesc(int32_t level) { return table().find(level); }
    static const Rows& getVipDescs() { return table().all(); }
    /// How many levels the server has released, whatever rows there are.
    static int32_t getCount() { return static_cast<int32_t>(ReleasedIds::get(Released::VipDesc).size()); }
};
