/*
 * Keeps the resource rows in one shared table that loading or adding fills and the lookups by id
 * read. Plain columns are fields, while the effect lists are worked out from text columns in
 * fromValueMap, so they hold nothing until it has run.
 */
#pragma once

#include "Classes/Config/ResourceId.h"
#include "Classes/Config/Table.h"

/// A kind of resource, with the effects behind its production and storage.
class ResourceTierConfig : public TableRow<ResourceTierConfig> {
public:
    static constexpr TableSource kTable{.name = "resources_tier"};

    RECORD(ResourceTierConfig);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type");
    FIELD(int32_t, Tier, "tier");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Icon, "icon");
    FIELD(int32_t, Order, "order");
    FIELD(std::string, TypeName, "type_name");
    FIELD(int32_t, UnlockShow, "unlock_show");
    FIELD(int32_t, UnlockWare, "unlock_warehouse");
    FIELD(int32_t, Group, "group");
    FIELD(double, Load, "load");
    // Kept as raw text; EffectProductionGenera is this column split into ids.
    FIELD(std::string, EffectGeneralProduction, "effect_production_with_general");
    FIELD(int32_t, EffectStorage, "effect_storage");
    FIELD(std::string, EffectStore, "effect_store");
    PROPERTY(std::vector<int32_t>, EffectProductionBase);
    PROPERTY(std::vector<int32_t>, EffectProductionAdd);
    /// The base effects, then the added ones.
    PROPERTY(std::vector<int32_t>, EffectProduction);
    /// The effects that count only while the lord is free.
    PROPERTY(std::vector<int32_t>, EffectProductionGenera);

    void fromValueMap(const ValueMap& row);

    static void loadResourceTierConfig() { table().load(); }
    static void addResourceTierConfig(const ValueMap& row) { table().add(row); }
    static Ptr getResourceTierConfig(int32_t id) { return table().find(id); }
    static const Rows& getResourceTierConfigs() { return table().all(); }
    // Open means no more than that the table has a row for this id; the player's progress isn't
    // asked.
    static bool isOpen(int32_t id) { return table().contains(id); }
};
