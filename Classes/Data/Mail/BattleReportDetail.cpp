#include "Classes/Data/Mail/BattleReportDetail.h"

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Troop/ArmDesc.h"

namespace {

/// The pages held on either side of the last one.
constexpr int32_t kPagesAround = 5;

const BattleReportDetailPageData::Page kNoPage;

}  // namespace

void BattleReportDetail::fromValueMap(const ValueMap& row) {
    readFields(row);
    troops_.clear();
    traps_.clear();
    for (const Value& entry : try_get_value_vector(row, "t")) {
        if (!entry.isVector() || entry.asValueVector().empty()) continue;
        const auto arm = ConfigManager::getInstance()->getArmDesc(entry.asValueVector()[0].asInt());
        if (arm) (arm->isSoldier() ? troops_ : traps_).push_back(entry);
    }
}

void BattleReportDetailPageData::fromValueMap(const ValueMap& reply) {
    const int32_t mailId = MailId_;
    readFields(reply);
    // Pages of another mail would show under this one's.
    if (MailId_ != mailId) pages_.clear();
    std::erase_if(pages_, [&](const auto& entry) {
        return entry.first < CurrentPage_ - kPagesAround || entry.first > CurrentPage_ + kPagesAround;
    });
    pages_.erase(CurrentPage_);
    if (isValueVector(reply, "detail_list"))
        pages_[CurrentPage_] = makeRecords<BattleReportDetail>(try_get_value_vector(reply, "detail_list"));
}

const BattleReportDetailPageData::Page& BattleReportDetailPageData::getPage(int32_t page) const {
    const auto found = pages_.find(page);
    return found == pages_.end() ? kNoPage : found->second;
}
