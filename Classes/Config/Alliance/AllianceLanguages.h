#pragma once

#include <span>
#include <string>
#include <string_view>

/// A language that an alliance may declare: the text that names it and its code.
struct AllianceLanguage {
    std::string_view textKey;
    std::string_view code;
};

/// The languages an alliance may declare, in their order of the picker; the first, "all", is no language of its own.
/// Several codes share the name of one language ("zh-CHS", "zh" and "cn").
std::span<const AllianceLanguage> allianceLanguages();
/// The text that names the language of the code, leaving out "all"; empty for a code that no alliance declares.
std::string allianceLanguageTextKey(std::string_view code);
