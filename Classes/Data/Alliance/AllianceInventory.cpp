/*
 * Turns the language filter's code into a language code.
 */
#include "Classes/Data/Alliance/AllianceInventory.h"

#include "Classes/Config/LanguageConfig.h"

std::string AllianceFilterData::getAllianceLanguageFilterString(int32_t filter) {
    switch (filter) {
        case kOwnLanguage: return LanguageConfig::getUserLanguage();
        case kEnglish: return "en";
        // kAnyLanguage (1) and unknown codes end here.
        default: return "";
    }
}
