/*
 * Looks up lord level rows by id, by level or by both, and reads the qualities out of a row's
 * quest selection text. getQualityList joins the two: it finds the row by id and hands its text to
 * getQualityListByQuestSelect.
 */
#include "Classes/Config/Lord/LordLevel.h"

#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Strings.h"

template class Table<LordLevel>;

LordLevel::Ptr LordLevel::getLordLevelDesc(int32_t id, int32_t level) {
    const Ptr row = getLordLevelDesc(id);
    // The id alone picks the row and the level only confirms it, so a mismatch gives null.
    return row && row->getLL_Level() == level ? row : nullptr;
}

LordLevel::Ptr LordLevel::getLordLevelDescByLevel(int32_t level) {
    return table().findIf([level](const LordLevel& row) { return row.getLL_Level() == level; });
}

std::string LordLevel::getQualityDesByQuality(int32_t quality) {
    const std::string key = EquipmentConfig::getQualityNameKey(quality);
    return tr(key.empty() ? EquipmentConfig::getQualityNameKey(EquipmentConfig::kWhite) : key);
}

std::vector<int32_t> LordLevel::getQualityListByQuestSelect(const std::string& select) {
    std::vector<int32_t> qualities;
    for (const std::string& entry : getStringVectorFromString(select, "|")) {
        const auto numbers = getIntVectorFromString(entry, ";");
        // Only pairs count: "3;50|4" gives just 3.
        if (numbers.size() >= 2) qualities.push_back(numbers[0]);
    }
    return qualities;
}

std::vector<int32_t> LordLevel::getQualityList(int32_t id) {
    const Ptr row = getLordLevelDesc(id);
    return row ? getQualityListByQuestSelect(row->getLL_QuestSelect()) : std::vector<int32_t>();
}
