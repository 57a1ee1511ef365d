#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>

#include <fmt/ranges.h>

#include "Tools/Packer/Bytes.h"
#include "Tools/Packer/Steps.h"

namespace packer {

namespace {

constexpr const char* kMainFile = "app/language/en.properties";
constexpr const char* kLoadingFile = "app/language/loading-en.properties";
constexpr const char* kDownloadedFile = "server/lang/pack-en.properties";

std::string languageFile(const Source& source) {
    if (source.stem() == "loading") return kLoadingFile;
    return source.stem() == "pack" ? kDownloadedFile : kMainFile;
}

/// Quotes around the whole text keep the blanks at its ends.
std::string_view unquoted(std::string_view text) {
    const bool quoted = text.starts_with('"') && text.find('"', 1) == text.size() - 1;
    return quoted ? text.substr(1, text.size() - 2) : text;
}

void readText(const Line& line, const std::string& file, Catalogue& catalogue) {
    const std::string_view whole = line.text;
    const size_t equals = whole.find('=');
    if (equals == std::string_view::npos) fail(line.at, "expected 'key = text'");
    std::string english(unquoted(trim(whole.substr(equals + 1))));
    for (const Line& more : line.children) {
        if (!more.children.empty()) fail(more.children.front().at, "indented too far");
        english += (english.empty() || english.ends_with("\\n") ? "" : " ") + more.text;
    }
    catalogue.defineText(std::string(trim(whole.substr(0, equals))), {line.at, english, file});
}

/// The placeholders of a text ("{0}", "%d", "%s", "%lld"), in order: a translation keeps the same ones.
std::vector<std::string> placeholders(std::string_view text) {
    static const std::regex kPlaceholder(R"(\{[0-9]+\}|%[-+0-9.]*(?:ll|l|h)?[dsfuxc])");
    std::vector<std::string> found;
    const std::string whole(text);
    for (auto match = std::sregex_iterator(whole.begin(), whole.end(), kPlaceholder); match != std::sregex_iterator();
         ++match)
        found.push_back(match->str());
    std::sort(found.begin(), found.end());
    return found;
}

/// A number written with other marks between its thousands than the game's "," ("5.000", "5 000"), which would show
/// two formats of numbers in one game beside those that the game writes itself.
std::optional<std::string> otherNumberFormat(const std::string& text) {
    static const std::regex kGrouped(R"(\b\d{1,3}(?:[. ']\d{3})+\b)");
    std::smatch match;
    if (!std::regex_search(text, match, kGrouped)) return std::nullopt;
    return match.str();
}

/// The file of a language that holds the texts of the English file `english`.
std::string translatedFile(const std::string& english, const std::string& language) {
    if (english == kLoadingFile) return "app/language/loading-" + language + ".properties";
    if (english == kDownloadedFile) return "server/lang/pack-" + language + ".properties";
    return "app/language/" + language + ".properties";
}

/// Each translation is a folder named by its language's code, whose files give every text of the game in that
/// language: the texts of Content/Texts and those that the tables define. A text that a translation leaves out, one
/// that it has and the game does not, and one whose placeholders differ from the English are errors, so that no
/// language that the game offers shows an English word or loses a value.
void packTranslations(Pack& pack) {
    const std::filesystem::path root = pack.options().content / "Translations";
    if (!std::filesystem::is_directory(root)) return;
    std::vector<std::string> languages;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        if (entry.is_directory()) languages.push_back(entry.path().filename());
    }
    std::sort(languages.begin(), languages.end());
    for (const std::string& language : languages) {
        Catalogue own;
        for (const Source& source : pack.sources("Translations/" + language, ".texts"))
            for (const Line& line : source.lines()) readText(line, kMainFile, own);
        for (const auto& [key, text] : own.texts()) {
            const auto english = pack.catalogue().texts().find(key);
            if (english == pack.catalogue().texts().end()) fail(text.at, "no such text: '{}'", key);
            if (placeholders(text.english) != placeholders(english->second.english))
                fail(text.at, "'{}' has other placeholders than the English text: '{}'", key, english->second.english);
            if (const auto number = otherNumberFormat(text.english);
                number && english->second.english.find(*number) == std::string::npos)
                fail(text.at, "'{}' writes {} otherwise than the game writes numbers, with ',' between the thousands",
                     key, *number);
        }
        std::vector<std::string> missing;
        std::map<std::string, std::string> files;
        for (const auto& [key, text] : pack.catalogue().texts()) {
            const auto translated = own.texts().find(key);
            if (translated == own.texts().end()) {
                missing.push_back(key);
                continue;
            }
            files[translatedFile(text.file.empty() ? kMainFile : text.file, language)] +=
                key + '=' + translated->second.english + '\n';
        }
        if (!missing.empty()) {
            const size_t shown = std::min<size_t>(missing.size(), 20);
            fail(Position{(root / language).string()}, "{} texts have no translation, such as: {}", missing.size(),
                 fmt::join(missing.begin(), missing.begin() + static_cast<std::ptrdiff_t>(shown), ", "));
        }
        for (auto& [path, bytes] : files) pack.write(path, std::move(bytes));
    }
}

}  // namespace

void packTexts(Pack& pack) {
    for (const Source& source : pack.sources("Texts", ".texts")) {
        const std::string file = languageFile(source);
        for (const Line& line : source.lines()) readText(line, file, pack.catalogue());
    }
    std::map<std::string, std::string> files{{kMainFile, ""}, {kLoadingFile, ""}};
    for (const auto& [key, text] : pack.catalogue().texts()) {
        files[text.file.empty() ? kMainFile : text.file] += key + '=' + text.english + '\n';
    }
    for (auto& [path, bytes] : files) pack.write(path, std::move(bytes));
    packTranslations(pack);
}

}  // namespace packer
