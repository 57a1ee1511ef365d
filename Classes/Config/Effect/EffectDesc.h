#pragma once

#include "Classes/Config/Columns.h"
#include "Classes/Config/Table.h"

class EffectData;

/// The name of an effect, where it is listed, and how its value is written.
class EffectDesc : public TableRow<EffectDesc> {
public:
    static constexpr TableSource kTable{.name = "effect"};

    enum ShowType : int32_t { kNumber = 0, kPercent = 1, kTime = 2, kFixedText = 3 };

    RECORD(EffectDesc);
    FIELD(int32_t, Effect, "effect");
    FIELD(int32_t, ParamType, "param_type");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Soldier, "soldier");
    FIELD(std::string, Para1, "param1");
    FIELD(std::string, Para2, "param2");
    FIELD(std::string, Icon, "icon");
    FIELD(int32_t, Order, "order", -1);
    FIELD(int32_t, City, "city", -1);
    FIELD(int32_t, Equ, "equ", -1);
    FIELD(int32_t, Hero, "hero", -1);
    FIELD(int32_t, View, "view", -1);
    FIELD(int32_t, Sign, "sign", -1);
    FIELD(int32_t, ShowType, "show_type", -1);
    PROPERTY(std::vector<int32_t>, SoldierIds);

    void fromValueMap(const ValueMap& row);
    int32_t tableKey() const { return Effect_; }

    // The sign is the row's, never the value's. The ByValue forms abbreviate a percent, and turn a time's sign round.
    std::string getEffectText(double value) const;
    std::string getEffectTextByValue(double value) const;
    std::string getNoSignEffectText(double value) const;
    std::string getNoSignEffectTextByValue(double value) const;
    /// Null counts as zero. Defined beside the effect's record (Data/Effect/EffectData.cpp), which this floor does not
    /// see.
    std::string getEffectText(const std::shared_ptr<EffectData>& effect) const;

    static void loadEffectDesc() { table().load(); }
    static void addEffectDesc(const ValueMap& row) { table().add(row); }
    static const Rows& getEffectDescs() { return table().all(); }
    static Ptr getEffectDesc(int32_t id) { return table().find(id); }

    /// Those of `effects` whose second parameter has the digits of `id` anywhere in it.
    static std::vector<int32_t> getEffectsCovering(int32_t id, std::vector<int32_t> effects);

private:
    enum class Style { Plain, ByValue };

    std::string unsignedText(double value, Style style) const;
    std::string signedText(double value, Style style) const;
};

/// A cost after a flat and a percent change, rounded up and never negative.
double adjustCost(double base, double flat, double percent);
/// Each amount after those of the player's `effects` that list its resource in their second parameter.
ResourceAmounts applyCostEffects(const ResourceAmounts& base, const std::vector<int32_t>& effects);

/// 5, 12.50, 999.7, 1.23K, 2.50B. Defined for double only; integers have their own in Constants/Numbers.h.
template <std::floating_point Number>
std::string num_to_text(Number number);
template <>
std::string num_to_text<double>(double number);
