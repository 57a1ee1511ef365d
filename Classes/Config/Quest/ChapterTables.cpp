#include "Classes/Config/Quest/ChapterQuestDesc.h"
#include "Classes/Config/Quest/ChapterRewardDesc.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"

template class Table<ChapterQuestDesc>;
template class Table<ChapterRewardDesc>;

namespace {

constexpr int32_t kTypesWithTotalInPara3[] = {1000, 1045};

}  // namespace

void ChapterQuestDesc::addChapterQuestDesc(const ValueVector& rows) {
    forEachValueMapVector(rows, [](const ValueMap& row) { addChapterQuestDesc(row, true); });
}

void ChapterQuestDesc::parseFromValueMap(const ValueMap& row) {
    readFields(row);
    Release_ = release_date_to_timestamp(try_get_string_value(row, "release"));
}

ChapterQuestDesc::List ChapterQuestDesc::getChapterQuestsDesc(int32_t chapter) {
    const int64_t now = client_timestamp();
    const auto isListed = [&](const auto& quest) { return quest.getChapter() == chapter && quest.getRelease() <= now; };
    return sortedBy(table().filter(isListed), &ChapterQuestDesc::getOrder);
}

int32_t ChapterQuestDesc::getTotal() const {
    const bool isInPara3 = !Para3_.empty() && std::ranges::count(kTypesWithTotalInPara3, Type_) > 0;
    return string_to_long(isInPara3 ? Para3_ : Para2_);
}

std::vector<int32_t> ChapterQuestDesc::unlockQuestIds() const {
    std::vector<int32_t> ids;
    for (const std::string& piece : getStringVectorFromString(Unlock_, "|")) {
        if (!piece.empty()) ids.push_back(string_to_long(piece));
    }
    return ids;
}

void ChapterRewardDesc::addChapterRewardDesc(const ValueVector& rows) {
    forEachValueMapVector(rows, [](const ValueMap& row) { addChapterRewardDesc(row, true); });
}

void ChapterRewardDesc::parseFromValueMap(const ValueMap& row) {
    readFields(row);
    Release_ = release_date_to_timestamp(try_get_string_value(row, "release"));
}

int32_t ChapterRewardDesc::getTotalCount() const {
    const Ptr previous = table().find(num_to_int(int64_t{Id_} - 1));
    return std::max(1, num_to_int(int64_t{FinishCount_} - (previous ? previous->getFinishCount() : 0)));
}
