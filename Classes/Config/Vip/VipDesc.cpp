/*
 * Reads VIP level rows and unpacks their text columns into lists of privileges and effects.
 */
#include "Classes/Config/Vip/VipDesc.h"

#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Strings.h"

template class Table<VipDesc>;

namespace {

std::vector<VipPrivilegeDescription> readPrivileges(const std::string& text) {
    std::vector<VipPrivilegeDescription> privileges;
    for (const std::string& entry : getStringVectorFromString(text, "|")) {
        const auto parts = getStringVectorFromString(entry, ";");
        if (parts.size() < 3) continue;
        // Counts the entries kept so far, so a skipped one leaves no gap.
        const auto position = static_cast<int32_t>(privileges.size());
        privileges.push_back({parts[0], string_to_long(parts[1]), string_to_long(parts[2]), position});
    }
    // The position still tells the place in the text: "a;5;2|b;6;1" becomes b with position 1,
    // then a with position 0. Entries of equal order stay in text order.
    std::ranges::stable_sort(privileges, {}, &VipPrivilegeDescription::order);
    return privileges;
}

std::vector<VipPrivilegeEffectDesc> readEffects(const std::string& text) {
    std::vector<VipPrivilegeEffectDesc> effects;
    for (const std::string& entry : getStringVectorFromString(text, "|")) {
        const auto numbers = getIntVectorFromString(entry, ";");
        if (numbers.size() >= 2) effects.push_back({numbers[0], numbers[1], static_cast<int32_t>(effects.size())});
    }
    return effects;
}

}  // namespace

void VipDesc::fromValueMap(const ValueMap& row) {
    readFields(row);
    Id_ = try_get_int_value(row, "id");
    // readFields must come first, as it fills the texts that are split here.
    PrivilegeDescriptions_ = readPrivileges(Description_);
    VipPrivilegeEffectDescAB_ = readEffects(EffectAB_);
    VipPrivilegeEffectDescA_ = readEffects(EffectA_);
    VipPrivilegeEffectDescB_ = readEffects(EffectB_);
}
