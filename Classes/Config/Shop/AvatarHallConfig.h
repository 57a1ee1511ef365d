/*
 * Describes the avatar hall's entries and the two levels of tabs they are grouped in. Three tests
 * build on each other: hasTabs asks whether the server has released the entry,
 * canShowInBuildingLayer whether its lock lets the player see it, and isListed needs both.
 * getTableConfigs hands out the first-level tabs, and the second-level tabs give the ids of the
 * avatars. The table has to be filled before lookups find anything.
 */
#pragma once

#include "Classes/Config/Shop/CatalogueTabs.h"

// Named ahead because getTableConfigs mentions it, while its definition depends on the class in
// between.
class Tab1Config;

/// A portrait, border, general's look or march appearance of the avatar hall.
class AvatarHallConfig : public TableRow<AvatarHallConfig> {
public:
    static constexpr TableSource kTable{.name = "avatarhall"};

    RECORD(AvatarHallConfig);
    // Unlocks and ranks are looked up by this id, releases by ConfigId; the two aren't
    // interchangeable.
    FIELD(int32_t, Id, "icon_id");
    /// What the server releases.
    FIELD(int32_t, ConfigId, "id");
    FIELD(std::string, NameTab1, "name_tab1");
    FIELD(int32_t, OrderTab1, "order_tab1");
    FIELD(std::string, NameTab2, "name_tab2");
    FIELD(int32_t, OrderTab2, "order_tab2");
    FIELD(std::string, AvatarHallIcon, "icon");
    FIELD(std::string, Icon, "icon2");
    FIELD(std::string, MarchChess, "march_chess");
    FIELD(int32_t, Num, "num");
    // 0 is free, 1 is shown though locked, 2 is hidden until unlocked.
    FIELD(int32_t, Lock, "lock");
    FIELD(int32_t, Order, "order");
    FIELD(int32_t, Type, "type");
    FIELD(int32_t, BuildingLv, "building_lv");
    FIELD(int32_t, Itemid, "item");
    FIELD(std::string, Cost, "cost");
    FIELD(std::string, Effect, "effect");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Tips, "tips");
    FIELD(std::string, Json, "json");
    FIELD(std::string, JsonAttack, "json_attack", "attack_build");
    FIELD(std::string, IconHall, "icon_hall");
    FIELD(std::string, IconHallGrey, "icon_hall_0");
    FIELD(std::string, ImageHead, "image_head");
    FIELD(std::string, ImageBody, "image_body");
    FIELD(std::string, Spine, "spine");
    FIELD(std::string, SpineXY, "spine_xy");
    FIELD(std::string, DungeonAttack, "dungeon_attack", "attack_build");
    FIELD(int32_t, HeroOldIcon, "hero_old_icon");
    FIELD(int64_t, ShowTime, "show_time");
    PROPERTY(int64_t, Release);
    PROPERTY(int32_t, ModelId);

    // The cost column, split into its parts by fromValueMap.
    std::vector<std::string> costList;

    void fromValueMap(const ValueMap& row);
    bool canShowInBuildingLayer() const;
    std::string getDescriptionText() const;
    // Accepts any march type, so the argument is ignored.
    bool containsMarchType(int32_t) const { return true; }
    bool hasTabs() const { return ReleasedIds::contains(Released::AvatarHall, ConfigId_); }
    // A released avatar of lock value 2 that the player lacks has tabs but isn't listed.
    bool isListed() const { return hasTabs() && canShowInBuildingLayer(); }

    static void loadConfigs() { table().load(); }
    static void reset() { table().reset(); }
    static void addAvatarHallConfig(const ValueMap& row) { table().add(row); }
    static void addAvatarHallConfigConfig(const ValueMap& row, bool replace);
    static const Rows& getAvatarHallConfigs() { return table().all(); }
    static Ptr getAvatarHallConfig(int32_t id) { return table().find(id); }
    static void getTableConfigs(std::vector<std::shared_ptr<Tab1Config>>& out);
    /// Appends the avatars of a type that the player has unlocked.
    static void getAvatarUnlockConfigs(List& out, int32_t type);

private:
    bool isUnlocked() const;
};

/// A second-level tab of the avatar hall.
class Tab2Config : public SecondLevelTab<AvatarHallConfig> {
public:
    void getAllAvatarId(std::vector<int32_t>& out) const { appendListedKeys(out); }
};

/// A first-level tab of the avatar hall.
class Tab1Config : public FirstLevelTab<Tab2Config> {};
