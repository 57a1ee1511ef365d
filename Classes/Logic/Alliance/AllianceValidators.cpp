/*
 * Checks an alliance name, a short name and the number of pending applications, trimming the two
 * texts in place before measuring them, and answers true or whatever fail() returns for the reason
 * given to it.
 */
#include "Classes/Logic/Alliance/AllianceValidators.h"

#include <algorithm>
#include <regex>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"

namespace {

constexpr size_t kShortestName = 3;
constexpr size_t kLongestName = 20;
constexpr size_t kShortestShortName = 3;
constexpr size_t kLongestShortName = 4;

}  // namespace

bool AllianceNameValidator::validate() {
    string_trim(&AllianceName_);
    const size_t count = string_character_count(AllianceName_);
    return (count >= kShortestName && count <= kLongestName) || fail("108514");
}

bool AllianceShortNameValidator::validate() {
    static const std::regex kAllowed(R"([a-zA-Z0-9\.\,\?\:\@\!\*\&\~\#\$\%\^\+\-\=\|]+)");
    string_trim(&AllianceShortName_);
    // size() counts bytes, which is enough here: kAllowed admits only ASCII, so a text with wider
    // characters is refused in either case.
    const size_t length = AllianceShortName_.size();
    if (length < kShortestShortName || length > kLongestShortName) return fail("120048");
    // regex_match has to cover the whole text, so "AB_" is refused although its length of 3 is in
    // range.
    return std::regex_match(AllianceShortName_, kAllowed) || fail("120048");
}

bool ApplyJoinAllianceValidator::validate() {
    const auto row = ConfigManager::getInstance()->getDataConfig("max_num");
    // getValue(2) reads the third value, so a row with two or fewer must stop here.
    if (!row || row->getValues().size() <= 2) return fail("max_num config error");
    const auto limit = static_cast<int64_t>(row->getValue(2));
    const auto pending = static_cast<int64_t>(AllianceDataManager::getInstance()->getMyApplicants().size());
    return limit >= pending || fail(tr("W100014", limit));
}
