/*
 * Sorts the rows of a battle participant by arm type and keeps fetched pages tied to one mail.
 */
#include "Classes/Data/Mail/BattleReportDetail.h"

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Troop/ArmDesc.h"

void BattleReportDetail::fromValueMap(const ValueMap& row) {
    readFields(row);
    troops_.clear();
    traps_.clear();
    for (const Value& entry : try_get_value_vector(row, "t")) {
        // The first number is the type, so a row without one cannot be looked up.
        if (!entry.isVector() || entry.asValueVector().empty()) continue;
        const auto arm = ConfigManager::getInstance()->getArmDesc(entry.asValueVector()[0].asInt());
        if (arm) (arm->isSoldier() ? troops_ : traps_).push_back(entry);
    }
}

void BattleReportDetailPageData::fromValueMap(const ValueMap& reply) {
    // readFields() can overwrite MailId_, so the old id is taken first.
    const int32_t mailId = MailId_;
    readFields(reply);
    // Pages of another mail would show under this one's.
    if (MailId_ != mailId) clearPages();
    readPage(reply);
}
