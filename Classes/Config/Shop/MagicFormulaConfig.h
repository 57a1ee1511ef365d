/*
 * Ties the formula rows to the two-level tab tree of the magic house. getTableConfigs() builds the
 * tree from the formulas that are listed at that moment, and each second-level tab filters its ids
 * again when asked for them.
 */
#pragma once

#include "Classes/Config/Shop/CatalogueColumns.h"
#include "Classes/Config/Shop/CatalogueTabs.h"

class MagicFormulaTab1Config;

/// A formula of the magic house.
class MagicFormulaConfig : public CatalogueColumns, public TableRow<MagicFormulaConfig> {
public:
    static constexpr TableSource kTable{.name = "magic_formula"};

    RECORD(MagicFormulaConfig);
    FIELD(int32_t, UnlockType, "unlock_type");
    FIELD(std::string, UnlockParam, "unlock_param");
    FIELD(int32_t, Time, "time");
    FIELD(std::string, Effect, "effect");
    PROPERTY(int64_t, ReleaseTime);

    void fromValueMap(const ValueMap& row);
    // A tab therefore exists only if at least one of its formulas was listed when the tree was
    // built.
    bool hasTabs() const { return isListed(); }
    bool isListed() const;

    static void loadConfigs() { table().load(); }
    static void reset() { table().reset(); }
    static void addMagicFormulaConfig(const ValueMap& row, bool replace);
    static const Rows& getMagicFormulaConfigs() { return table().all(); }
    static Ptr getMagicFormulaConfig(int32_t id) { return table().find(id); }
    static void getTableConfigs(std::vector<std::shared_ptr<MagicFormulaTab1Config>>& out);
};

/// A second-level tab of the magic house.
class MagicFormulaTab2Config : public SecondLevelTab<MagicFormulaConfig> {
public:
    // Ids that are no longer listed drop out here, but a formula released after the tree was built
    // appears only once getTableConfigs() runs again.
    void getAllMagicFormulaId(std::vector<int32_t>& out) const { appendListedKeys(out); }
};

/// A first-level tab of the magic house.
class MagicFormulaTab1Config : public FirstLevelTab<MagicFormulaTab2Config> {};
