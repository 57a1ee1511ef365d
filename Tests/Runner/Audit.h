#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace test {

/// Finds the texts that a player would frown at: off the screen, cut off, under something else, on another text, or
/// not filled in.
/// The texts that the local server writes itself, in its replies, pages and mails: `english`, those of its data files
/// (their translations' English keys among them) and those that its sources spell out, and `translated`, their
/// translation into one language; one a line.
struct ServerTexts {
    std::string english;
    std::string translated;
};

/// The local server's texts, from its sources in the folder, with their translation into the language.
ServerTexts serverTexts(const std::filesystem::path& sandboxSources, const std::string& language);

class Audit {
public:
    /// `exceptions` is in the form of Tests/Journeys/exceptions.txt; a malformed line is thrown as a
    /// std::runtime_error. `language` is a ".properties" text, whose keys must not show. `translation`, the texts of
    /// the language that the game plays in when it is not English, in the same form: a text of English words where it
    /// is due is found by them, and by the words of the English that the local server writes itself, `server`, which
    /// neither its translation nor the server's own uses.
    Audit(const std::string& exceptions, const std::string& language, const std::string& translation = {},
          const ServerTexts& server = {});
    /// Its keys point into its own copy of the language.
    Audit(const Audit&) = delete;
    Audit& operator=(const Audit&) = delete;

    /// What is wrong with the running scene as it was last drawn, one sentence each.
    std::vector<std::string> inspect(const std::string& screen) const;
    /// Whether a line lets the problem of the widget of the screen pass.
    bool allows(const std::string& screen, const std::string& widget, const std::string& problem) const;

private:
    struct Exception {
        std::string screen;
        std::string widget;
        std::string problem;

        bool operator==(const Exception&) const = default;
    };

    bool isRaw(const std::string& text) const;
    bool isEnglish(const std::string& text) const;

    std::vector<Exception> exceptions_;
    std::string language_;
    /// The key of each line of `language_`, before its first "=".
    std::unordered_set<std::string_view> keys_;
    /// With a translation: the words, in lower case, that the English texts use and the translation never does.
    std::unordered_set<std::string> englishWords_;
};

}  // namespace test
