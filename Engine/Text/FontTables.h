#pragma once

#include <map>
#include <string>

namespace engine {

/// How the text widgets replace the font names that layouts and screens ask for. Filled by the game.
struct FontTables {
    /// The font to use for `requested`: its bitmap font in a language that has them, else its system font. A name
    /// that the tables do not list stands for itself, and the empty name for the default.
    const std::string& choose(const std::string& requested) const;

    std::string currentLanguageCode;
    std::string defaultBMFontName;
    std::map<std::string, std::string> bmFontNames;
    /// Its keys are the codes of the languages that the bitmap fonts cover.
    std::map<std::string, std::string> bmFontLanguages;
    /// The size that a widget gives a bitmap font until it is told another.
    std::map<std::string, double> bmFontSizes;
    std::string defaultSystemFontName;
    std::map<std::string, std::string> systemFontNames;
};

/// The process's tables. A change applies to the fonts that are set afterwards.
FontTables& fontTables();

}  // namespace engine
