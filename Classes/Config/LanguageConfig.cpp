/*
 * Loads the texts of one language from property files and looks them up by key, filling
 * placeholders on request. Packaged files are read first and do not replace texts already held;
 * the downloaded pack comes later and does. One mutex guards the texts and the language code, and
 * it is not recursive, so the loading methods release it before they call one another. A revision
 * number rises with each change, which lets callers keep finished texts until it moves.
 */
#include "Classes/Config/LanguageConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <map>

#include "Classes/Config/PlayerFacts.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/Plugin/ZEMFileUtil.h"

namespace {

// Shared by all instances and atomic, so it can be read without an instance's mutex.
std::atomic<uint64_t> textsRevision = 0;

constexpr const char* kEnglish = "en";

/// The languages' names have consecutive text keys.
constexpr int32_t kFirstNameKey = 115000;
// The position ties a code to its name key: "fr" at index 4 has the key "115004". Inserting or
// reordering codes would shift the names, and English has to stay first, as getLanguageName()
// falls back to index 0.
constexpr std::string_view kLanguageCodes[] = {"en", "zh-CHS", "zh-CHT", "es", "fr", "pt", "de", "ru", "ko", "it", "cs",
                                               "da", "el",     "fi",     "hu", "ja", "no", "nl", "pl", "ro", "sk", "sv",
                                               "th", "tr",     "uk",     "vi", "ca", "he", "id", "ms", "ar"};

std::string nameKeyAt(size_t index) { return std::to_string(kFirstNameKey + index); }

// Gives "language/fr.properties" without a prefix and "language/loading-fr.properties" with the
// prefix "loading".
std::string packagedFile(const std::string& prefix, const std::string& language) {
    return prefix.empty() ? fmt::format("language/{}.properties", language)
                          : fmt::format("language/{}-{}.properties", prefix, language);
}

std::string downloadedFile(const std::string& name, const std::string& language) {
    return fmt::format("lang/{}-{}.properties", name, language);
}

// The first entry for the device wins: "es,es;pt,pt" gives "pt" for a device set to "pt", and
// English for one set to "fr". Entries with fewer than two fields are skipped.
std::string languageOfDevice(const std::string& list, const std::string& deviceCode) {
    for (const std::string& entry : string_split(list, ";")) {
        const std::vector<std::string> fields = string_split(entry, ",");
        if (fields.size() >= 2 && fields[0] == deviceCode) return fields[1];
    }
    return kEnglish;
}

std::string withLineFeeds(std::string_view text) {
    if (text.find("\\n") == text.npos) return std::string(text);
    return fmt::format("{}", fmt::join(string_split(text, "\\n"), "\n"));
}

}  // namespace

std::string LanguageConfig::getString(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto found = texts_.find(key);
    return found == texts_.end() || key == "TODO" ? std::string(key) : found->second;
}

bool LanguageConfig::hasString(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return texts_.contains(key);
}

uint64_t LanguageConfig::getTextsRevision() { return textsRevision.load(); }

std::string LanguageConfig::getLanguage() const {
    std::lock_guard lock(mutex_);
    return language_;
}

// The order matters: neither file overwrites, so a key found in both keeps the loading screen's
// text.
void LanguageConfig::loadLoadingLanguageConfig() {
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", "14LanguageConfig"}, {"2", "loading_loadingLanguage"}});
    loadFile("loading");
    loadFile("");
}

void LanguageConfig::loadStartingLanguageConfig() {
    if (!getLanguage().empty()) return;
    // The device's code is passed as the setting, so it gets the same check on its letters before
    // it becomes part of a file name.
    const std::string language = chooseLanguage(getUserLanguage(), "");
    loadFile("loading", language);
    loadFile("", language);
}

// The language code is kept, because loadDownloaded() needs it to pick the file. The inner block
// frees the mutex first; loadDownloaded() locks it again through getLanguage() and would otherwise
// hang.
void LanguageConfig::clearStringMap() {
    {
        std::lock_guard lock(mutex_);
        texts_.clear();
        ++textsRevision;
    }
    loadLanguageConfig();
}

void LanguageConfig::loadFile(const std::string& prefix) {
    const std::string setting = player::ChosenLanguage::call();
    loadFile(prefix, chooseLanguage(setting, getUserLanguage()));
}

void LanguageConfig::loadFile(const std::string& prefix, const std::string& language) {
    {
        std::lock_guard lock(mutex_);
        // A file read first keeps its texts, so those of the language read before would stay in front.
        if (!language_.empty() && language_ != language) texts_.clear();
        // Holds the language asked for even when the English file is read in its place, so
        // loadDownloaded() still looks for a pack in that language first.
        language_ = language;
        ++textsRevision;
    }
    const std::string path = packagedFile(prefix, language);
    loadPath(ThreadSafeFileUtils::getInstance()->isFileExist(path) ? path : packagedFile(prefix, kEnglish), false);
}

void LanguageConfig::loadDownloaded(const std::string& name) {
    const std::string file = downloadedFile(name, getLanguage());
    loadPath(ZEMFileUtil::fullPathForFilename(ZEMFileUtil::isFileExist(file) ? file : downloadedFile(name, kEnglish)),
             true);
}

void LanguageConfig::loadPath(const std::string& path, bool overwrite) {
    auto* files = ThreadSafeFileUtils::getInstance();
    if (files->isFileExist(path)) loadText(files->getDataFromFile(path), overwrite);
}

// The first "=" splits a line, so "a=b=c" gives the key "a" the text "b=c"; a line without one is
// skipped, as is the empty line between "\r" and "\n". If a key occurs twice in the lines, the
// first text stays without `overwrite` and the last one wins with it.
void LanguageConfig::loadText(std::string_view lines, bool overwrite) {
    const auto endsLine = [](char letter) { return letter == '\n' || letter == '\r' || letter == '\0'; };
    std::lock_guard lock(mutex_);
    // The start reads the texts again once the server has named the language: the lines are read where they lie, and
    // only a text that is taken is copied.
    for (auto at = lines.begin(); at != lines.end();) {
        const auto end = std::find_if(at, lines.end(), endsLine);
        const std::string_view line(at, end);
        // Steps over the line's end mark, but not past the end of the data when the last line has
        // none.
        at = end == lines.end() ? end : end + 1;
        const size_t separator = line.find('=');
        if (separator == line.npos) continue;
        const std::string_view key = line.substr(0, separator);
        auto entry = texts_.find(key);
        if (entry != texts_.end() && !overwrite) continue;
        if (entry == texts_.end()) entry = texts_.emplace(std::string(key), std::string()).first;
        entry->second = withLineFeeds(line.substr(separator + 1));
    }
    ++textsRevision;
}

// A comma marks the setting as a list, to be searched for the device; without one it is the code
// itself. An empty result, or one with another character such as "/" or ".", becomes English.
std::string LanguageConfig::chooseLanguage(const std::string& setting, const std::string& deviceCode) {
    const std::string language = setting.find(',') == setting.npos ? setting : languageOfDevice(setting, deviceCode);
    // The setting comes from the server, and the code becomes part of file names.
    const auto isPlain = [](unsigned char letter) { return std::isalnum(letter) || letter == '-' || letter == '_'; };
    return !language.empty() && std::all_of(language.begin(), language.end(), isPlain) ? language : kEnglish;
}

std::string LanguageConfig::getUserLanguage() { return VAZIZO::getInstance()->getLanguageCode(); }

std::string LanguageConfig::getLanguageCode(const std::string& nameKey) {
    for (size_t index = 0; index < std::size(kLanguageCodes); ++index) {
        if (nameKeyAt(index) == nameKey) return std::string(kLanguageCodes[index]);
    }
    return kEnglish;
}

std::string LanguageConfig::getLanguageName(const std::string& code) {
    for (size_t index = 0; index < std::size(kLanguageCodes); ++index) {
        if (kLanguageCodes[index] == code) return nameKeyAt(index);
    }
    return nameKeyAt(0);
}

TextArgument::TextArgument(int64_t number) : text(groupDigits(number)) {}

std::string fillPlaceholders(std::string_view text, std::span<const TextArgument> arguments) {
    // Ordered by position in the text, so a translation may put "{1}" before "{0}" and still be
    // filled from left to right. Positions are found before anything is inserted, which keeps
    // braces inside an argument from being taken for placeholders. An argument without a
    // placeholder is dropped.
    std::map<size_t, size_t> argumentAt;
    for (size_t index = 0; index < arguments.size(); ++index) {
        if (const size_t at = text.find(fmt::format("{{{}}}", index)); at != text.npos) argumentAt[at] = index;
    }
    std::string filled;
    size_t done = 0;
    for (const auto& [at, index] : argumentAt) {
        filled.append(text.substr(done, at - done)).append(arguments[index].text);
        // Continues after the closing brace. For "{0} {1}" with "1,500" and "Wood", the positions
        // are 0 and 4: the first round appends "1,500" and moves to 3, the second appends the
        // space and "Wood".
        done = text.find('}', at) + 1;
    }
    return filled.append(text.substr(done));
}

std::string tr(std::string_view key) { return LanguageConfig::getInstance()->getString(key); }

// A new instance starts without texts, so whatever was worked out from an earlier one must count
// as outdated.
LanguageConfig::LanguageConfig() { ++textsRevision; }
LanguageConfig::~LanguageConfig() = default;
