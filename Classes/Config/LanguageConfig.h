#pragma once

#include <concepts>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Classes/Plugin/Value.h"
#include "Engine/Core/Singleton.h"

/// The texts of the current language, by key. Safe from any thread.
class LanguageConfig : public engine::Singleton<LanguageConfig> {
public:
    LanguageConfig();
    ~LanguageConfig();
    /// A key without a text stands for itself, so a finished text may be passed too.
    std::string getString(std::string_view key) const;
    bool hasString(std::string_view key) const;
    /// The code of the current language; empty until a packaged file has been loaded.
    std::string getLanguage() const;
    /// A number that changes whenever the texts of any game's language change, so that a text worked out from them
    /// can be kept until then.
    static uint64_t getTextsRevision();

    /// Reads the packaged files: the loading screen's, then the main one.
    void loadLoadingLanguageConfig();
    /// The same in the device's language, before the server has named one; nothing once a language is held.
    void loadStartingLanguageConfig();
    /// Reads the downloaded pack, whose texts replace the packaged ones.
    void loadLanguageConfig() { loadDownloaded("pack"); }
    /// Forgets all texts but the downloaded pack's.
    void clearStringMap();

    /// Chooses the language and reads one of its packaged files, or the English one in its place.
    void loadFile(const std::string& prefix);
    /// Reads a packaged file of the language, or the English one in its place. The texts of another language that
    /// were held are forgotten first.
    void loadFile(const std::string& prefix, const std::string& language);
    void loadDownloaded(const std::string& name);
    /// A missing file is skipped.
    void loadPath(const std::string& path, bool overwrite);
    /// Reads lines of the form key=text. Nothing is trimmed, and the only escape is \n.
    void loadText(std::string_view lines, bool overwrite);

    /// The stored setting is a language code, or a list such as "es,es;pt,pt" of device codes and their languages.
    static std::string chooseLanguage(const std::string& setting, const std::string& deviceCode);
    /// The device's language code.
    static std::string getUserLanguage();
    /// From the text key of a language's name to its code, and back. Both fall back to English.
    static std::string getLanguageCode(const std::string& nameKey);
    static std::string getLanguageName(const std::string& code);

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> texts_;
    std::string language_;
};

/// What tr() puts in place of a placeholder: a text as it is, or an integer with thousands separators.
struct TextArgument {
    TextArgument(std::string value) : text(std::move(value)) {}
    TextArgument(std::string_view value) : text(value) {}
    TextArgument(const char* value) : text(value) {}
    TextArgument(int64_t number);
    template <std::floating_point Number>
    TextArgument(Number) = delete;  // say how it is to be rounded

    std::string text;
};

/// `text` with the first "{0}", the first "{1}" and so on filled in. Placeholders inside arguments are left alone.
std::string fillPlaceholders(std::string_view text, std::span<const TextArgument> arguments);

/// The text of `key` in the current language.
std::string tr(std::string_view key);

/// The same with its placeholders filled in: `tr("900303", 1500, tr(name))` is "1,500 Wood".
template <class... Arguments>
requires(sizeof...(Arguments) > 0) std::string tr(std::string_view key, const Arguments&... arguments) {
    const TextArgument texts[] = {TextArgument(arguments)...};
    return fillPlaceholders(tr(key), texts);
}
