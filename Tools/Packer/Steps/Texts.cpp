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

/// Each translation, named by its language's code, is the game's texts with its own in place of the English ones:
/// what it leaves out stays English.
void packTranslations(Pack& pack) {
    for (const Source& source : pack.sources("Translations", ".texts")) {
        Catalogue own;
        for (const Line& line : source.lines()) readText(line, kMainFile, own);
        for (const auto& [key, text] : own.texts()) {
            if (!pack.catalogue().texts().contains(key)) fail(text.at, "no such text: '{}'", key);
        }
        std::string bytes;
        for (const auto& [key, text] : pack.catalogue().texts()) {
            if (!text.file.empty() && text.file != kMainFile) continue;
            const auto translated = own.texts().find(key);
            bytes += key + '=' + (translated == own.texts().end() ? text : translated->second).english + '\n';
        }
        pack.write("app/language/" + source.stem() + ".properties", std::move(bytes));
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
