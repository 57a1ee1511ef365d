#pragma once

#include <string>

/// Language packs fetched on demand into "lang/".
class LanguageDownloadController {
public:
    /// "lang/<pack>-<language>.properties" in the current language.
    static std::string getLanguageFileName(const std::string& pack);
    /// True when there is nothing to look up, when the text table has the key already, or when the pack is there.
    static bool isLanguageDownloaded(const std::string& pack, const std::string& key);
};
