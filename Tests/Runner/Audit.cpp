#include "Tests/Runner/Audit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string_view>
#include <utility>

#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"
#include "Engine/Scene/Director.h"
#include "Sandbox/Json.h"
#include "Tests/Runner/SceneSearch.h"

using namespace engine;

namespace test {
namespace {

/// Points by which outlines and shadows may touch an edge or a neighbour.
constexpr float kSlack = 2;
/// Of its ink, the share of a text that something may cover: a badge's corner, a cursor.
constexpr float kCoverable = 0.1f;
/// Shorter keys are too like ordinary words and numbers.
constexpr size_t kShortestKey = 5;

bool sticksOut(const Rect& ink, const Rect& screen) {
    const Size inside = ink.intersection(screen).size;
    return ink.size.width - inside.width > kSlack || ink.size.height - inside.height > kSlack;
}

/// Whether the text is a name on one of the maps, over which the map's own figures stand and march by its order of
/// drawing: the player pans them apart, and they move on.
bool isOnMap(const ShownText& text) {
    for (const Node* node = text.node; node; node = node->getParent()) {
        if (dynamic_cast<const VillageLayer*>(node) || dynamic_cast<const WorldMapBackgroundLayer*>(node)) return true;
    }
    return false;
}

/// Whether the text is on its way in or out: a toast rising over what is shown, a message flipping open. Its cover is
/// judged once it stands; what it passes over is no fault of either.
bool isInMotion(const ShownText& text) {
    for (const Node* node = text.node; node; node = node->getParent()) {
        if (node->getNumberOfRunningActions() > 0) return true;
    }
    return false;
}

std::string quote(const ShownText& text) { return fmt::format("{} \"{}\"", text.widget, text.label->getString()); }

/// Figures of fewer digits need no separator.
constexpr size_t kGroupedDigits = 4;

bool isWordByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || byte >= 0x80 || c == '_';
}

/// Whether a figure of four digits or more stands in the text without the separators that the game writes every
/// three digits ("2000" where "2,000" is due). Digits within a word or a name ("Lord10000010", "icon_600001") and
/// those joined by a sign to further digits, as a date, a time, a version or a fraction is ("2027.1.3", "18:17:23",
/// "1.25"), are no such figure.
bool showsUngroupedFigure(std::string_view text) {
    const auto isDigit = [&](size_t at) {
        return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
    };
    const auto isJoin = [](char c) { return c == '.' || c == ',' || c == ':' || c == '/' || c == '-'; };
    for (size_t at = 0; at < text.size();) {
        if (!isDigit(at)) {
            ++at;
            continue;
        }
        size_t end = at;
        while (isDigit(end)) ++end;
        const bool joinedBefore =
            at > 0 && (isWordByte(text[at - 1]) || (isJoin(text[at - 1]) && at > 1 && isDigit(at - 2)));
        const bool joinedAfter =
            end < text.size() && (isWordByte(text[end]) || (isJoin(text[end]) && isDigit(end + 1)));
        if (end - at >= kGroupedDigits && !joinedBefore && !joinedAfter) return true;
        at = end;
    }
    return false;
}

/// Shorter words are too often the same in two languages ("Gold", "Lord", "Info").
constexpr size_t kShortestWord = 4;

/// The words of a text, in lower case: runs of letters, the bytes of other alphabets' letters among them.
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    const auto end = [&] {
        if (!word.empty()) words.push_back(std::exchange(word, {}));
    };
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalpha(byte) || byte >= 0x80) {
            word += static_cast<char>(std::tolower(byte));
        } else {
            end();
        }
    }
    end();
    return words;
}

/// The words of the texts of a ".properties" text, keys left out.
std::unordered_set<std::string> vocabulary(const std::string& properties) {
    std::unordered_set<std::string> words;
    std::istringstream lines(properties);
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        for (std::string& word : wordsOf(std::string_view(line).substr(equals + 1))) words.insert(std::move(word));
    }
    return words;
}

/// What a text of the server's data or sources is: a text that it spells out holds a blank (a name, as "Aldric",
/// is no word of any language), where a member's or a command's name holds none.
bool isSpelledOut(const std::string& text) { return text.find(' ') != std::string::npos; }

/// The texts within a value of the server's data, each on a line of its own, into `texts.english`; those of its page
/// texts' translations (a language other than English) into `texts.translated` where they are of `language`, and
/// their English keys, single words too, into `texts.english`.
void collectTexts(const sandbox::Json& value, const std::string& language, ServerTexts& texts,
                  bool inPageTexts = false) {
    if (value.isString() && isSpelledOut(value.asString())) texts.english += value.asString() + '\n';
    for (const sandbox::Json& item : value) collectTexts(item, language, texts);
    for (const auto& [key, member] : value.members()) {
        if (inPageTexts && key != "en") {
            for (const auto& [english, translated] : member["words"].members()) texts.english += english + '\n';
            if (key == language) {
                ServerTexts own;
                collectTexts(member, "", own);
                texts.translated += own.english;
                for (const auto& [english, translated] : member["words"].members())
                    texts.translated += translated.asString() + '\n';
            }
            continue;
        }
        collectTexts(member, language, texts, key == "web_texts");
    }
}

/// The string literals of a source, in its order, their escapes as they stand; comments and characters are passed
/// over.
std::vector<std::string> literalsOf(std::string_view source) {
    std::vector<std::string> literals;
    for (size_t at = 0; at < source.size(); ++at) {
        if (source.substr(at, 2) == "//") {
            at = std::min(source.find('\n', at), source.size());
        } else if (source.substr(at, 2) == "/*") {
            at = std::min(source.find("*/", at + 2), source.size()) + 1;
        } else if (source.substr(at, 2) == "R\"") {
            const size_t open = source.find('(', at);
            const std::string close = ")" + std::string(source.substr(at + 2, open - at - 2)) + "\"";
            const size_t end = std::min(source.find(close, open), source.size());
            literals.emplace_back(source.substr(open + 1, end - open - 1));
            at = std::min(end + close.size(), source.size()) - 1;
        } else if (source[at] == '\'' || source[at] == '"') {
            const char quote = source[at];
            size_t end = at + 1;
            while (end < source.size() && source[end] != quote && source[end] != '\n')
                end += source[end] == '\\' ? 2 : 1;
            if (quote == '"') literals.emplace_back(source.substr(at + 1, std::min(end, source.size()) - at - 1));
            at = end;
        }
    }
    return literals;
}

}  // namespace

ServerTexts serverTexts(const std::filesystem::path& sandboxSources, const std::string& language) {
    ServerTexts texts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sandboxSources)) {
        if (!entry.is_regular_file()) continue;
        const std::string extension = entry.path().extension().string();
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (extension == ".json") {
            if (const std::optional<sandbox::Json> data = sandbox::Json::parse(content))
                collectTexts(*data, language, texts);
        } else if (extension == ".cpp" || extension == ".h") {
            for (const std::string& literal : literalsOf(content)) {
                if (isSpelledOut(literal)) texts.english += literal + '\n';
            }
        }
    }
    return texts;
}

namespace {

/// The words of a text of any form, in lower case.
std::unordered_set<std::string> wordsOfText(const std::string& text) {
    std::unordered_set<std::string> words;
    for (std::string& word : wordsOf(text)) words.insert(std::move(word));
    return words;
}

}  // namespace

Audit::Audit(const std::string& exceptions, const std::string& language, const std::string& translation,
             const ServerTexts& server)
    : language_("\n" + language) {
    std::istringstream lines(exceptions);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        Exception exception;
        if (!(words >> exception.screen) || exception.screen.starts_with('#')) continue;
        if (std::string reason; !(words >> exception.widget >> exception.problem >> reason)) {
            throw std::runtime_error("an audit exception needs a screen, a widget, a problem and a reason: " + line);
        }
        exceptions_.push_back(std::move(exception));
    }
    const std::string_view text(language_);
    for (size_t line = text.find('\n'); line != std::string_view::npos; line = text.find('\n', line + 1)) {
        const size_t end = text.find_first_of("=\n", line + 1);
        if (end != std::string_view::npos && text[end] == '=') keys_.insert(text.substr(line + 1, end - line - 1));
    }
    if (translation.empty()) return;
    std::unordered_set<std::string> translated = vocabulary(translation);
    translated.merge(wordsOfText(server.translated));
    std::unordered_set<std::string> english = vocabulary(language);
    english.merge(wordsOfText(server.english));
    for (const std::string& word : english) {
        if (word.size() >= kShortestWord && !translated.contains(word)) englishWords_.insert(word);
    }
}

/// A text in English where the game plays in another language: most of its words are words that only the English
/// texts use, as a lone "Power" is. Names, numbers and words that both languages share say nothing.
bool Audit::isEnglish(const std::string& text) const {
    if (englishWords_.empty()) return false;
    size_t words = 0;
    size_t english = 0;
    for (const std::string& word : wordsOf(text)) {
        if (word.size() < 3) continue;
        ++words;
        if (englishWords_.contains(word)) ++english;
    }
    return english * 2 > words;
}

bool Audit::isRaw(const std::string& text) const {
    static const std::regex kRaw(R"(\{\d+\}|%[sd]\b|^[A-Z]{1,2}\d{5,}$|^[a-z][a-z\d]*(_[a-z\d]+)+$)");
    // A text that holds neither a line's end nor "=" is the start of a line up to its "=" only as the line's key.
    const bool plain = text.find_first_of("=\n") == std::string::npos;
    const bool isKey = text.size() >= kShortestKey &&
                       (plain ? keys_.contains(text) : language_.find("\n" + text + "=") != std::string::npos);
    return isKey || std::regex_search(text, kRaw);
}

bool Audit::allows(const std::string& screen, const std::string& widget, const std::string& problem) const {
    return std::ranges::count(exceptions_, Exception{screen, widget, problem}) > 0;
}

std::vector<std::string> Audit::inspect(const std::string& screen) const {
    const Director* director = Director::getInstance();
    const Rect bounds({}, director->getVisibleSize());
    std::vector<std::string> findings;
    const auto excused = [&](const ShownText& text, const char* problem) {
        return std::ranges::count(exceptions_, Exception{screen, text.widget, problem}) > 0 ||
               std::ranges::count(exceptions_, Exception{"*", text.widget, problem}) > 0;
    };
    const auto report = [&](const ShownText& text, const char* problem, const std::string& words, const Rect& region) {
        if (excused(text, problem) || (bounds.intersects(region) && !showsThrough(text, region))) return;
        findings.push_back(fmt::format("{}: {} {}", problem, quote(text), words));
    };

    const std::vector<ShownText> texts = shownTexts(*director->getRunningScene());
    const std::vector<float> ownShares = sharesShownInOwnScreen(texts);
    // A text that the player sees in part, and that its own screen covers: it lies under a button, a picture or its
    // neighbour's frame, and is cut as much as one that leaves its area. A window in front covers it by right.
    const auto coveredInOwnScreen = [&](size_t at) {
        const ShownText& text = texts[at];
        return ownShares[at] < 1 - kCoverable && !isOnMap(text) && !isInMotion(text) && !excused(text, "covered");
    };
    // What shows of the whole screen is drawn and read only where a text is so covered.
    bool anyCovered = false;
    for (size_t at = 0; at < texts.size() && !anyCovered; ++at) anyCovered = coveredInOwnScreen(at);
    const std::vector<float> shares = anyCovered ? sharesShown(texts) : std::vector<float>(texts.size(), 0.f);
    for (auto text = texts.begin(); text != texts.end(); ++text) {
        const size_t at = size_t(text - texts.begin());
        const float shown = ownShares[at];
        if (shares[at] > 0 && coveredInOwnScreen(at)) {
            findings.push_back(fmt::format("covered: {} is {:.0f}% hidden under what is drawn over it", quote(*text),
                                           100 * (1 - shown)));
        }
        if (sticksOut(text->ink, bounds)) report(*text, "off-screen", "leaves the screen", text->ink);
        if (text->clipped || text->label->isCutOff()) report(*text, "cut-off", "does not fit", text->ink);
        if (isRaw(text->label->getString())) report(*text, "raw", "shows a key or a placeholder", text->ink);
        if (isEnglish(text->label->getString())) report(*text, "english", "is in English", text->ink);
        if (showsUngroupedFigure(text->label->getString()))
            report(*text, "ungrouped", "shows a figure of four digits or more without its separators", text->ink);
        for (auto other = text + 1; other != texts.end(); ++other) {
            const Rect shared = text->ink.intersection(other->ink).intersection(bounds);
            if (shared.size.width <= kSlack || shared.size.height <= kSlack) continue;
            if (excused(*text, "overlap") || !showsThrough(*text, shared)) continue;
            report(*other, "overlap", "lies on " + quote(*text), shared);
        }
    }
    return findings;
}

}  // namespace test
