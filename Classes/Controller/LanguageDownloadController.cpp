/*
 * Builds the path of a text pack from the current language, and asks the downloader whether that
 * file is there only when pack and key are non-empty and the text table lacks the key.
 */
#include "Classes/Controller/LanguageDownloadController.h"

#include <fmt/format.h>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Controller/DownloadController.h"

std::string LanguageDownloadController::getLanguageFileName(const std::string& pack) {
    return fmt::format("lang/{}-{}.properties", pack, LanguageConfig::getInstance()->getLanguage());
}

bool LanguageDownloadController::isLanguageDownloaded(const std::string& pack, const std::string& key) {
    if (pack.empty() || key.empty() || LanguageConfig::getInstance()->hasString(key)) return true;
    return downloads()->isFileDownloaded(getLanguageFileName(pack), false);
}
