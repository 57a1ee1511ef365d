/*
 * Holds the fixed list of alliance languages and finds the text key for a language code by a
 * linear search through it.
 */
#include "Classes/Config/Alliance/AllianceLanguages.h"

#include <algorithm>

namespace {

// "all" must stay first, because allianceLanguageTextKey() skips the first entry by position, not
// by its code.
constexpr AllianceLanguage kAllianceLanguages[] = {
    {"135119", "all"},    {"115000", "en"},    {"115001", "zh-CHS"}, {"115001", "zh"}, {"115001", "cn"},
    {"115002", "zh-CHT"}, {"115002", "zh-tw"}, {"115002", "zh-hk"},  {"115003", "es"}, {"115004", "fr"},
    {"115005", "pt"},     {"115006", "de"},    {"115007", "ru"},     {"115008", "ko"}, {"115009", "it"},
    {"115010", "cs"},     {"115011", "da"},    {"115012", "el"},     {"115013", "fi"}, {"115014", "hu"},
    {"115015", "ja"},     {"115016", "no"},    {"115017", "nl"},     {"115018", "pl"}, {"115019", "ro"},
    {"115020", "sk"},     {"115021", "sv"},    {"115022", "th"},     {"115023", "tr"}, {"115024", "uk"},
    {"115025", "vi"},     {"115026", "ca"},    {"115027", "he"},     {"115028", "id"}, {"115029", "ms"},
    {"115030", "ar"}};

}  // namespace

std::span<const AllianceLanguage> allianceLanguages() { return kAllianceLanguages; }

std::string allianceLanguageTextKey(std::string_view code) {
    // The match is exact and respects case: "cn" gives "115001", while "zh-TW" gives an empty
    // string, as does "all".
    const auto languages = allianceLanguages().subspan(1);
    const auto found = std::ranges::find(languages, code, &AllianceLanguage::code);
    return found == languages.end() ? "" : std::string(found->textKey);
}
