// The refusals of the sandbox's features, read from their sources: every code that one can send has its text in the
// packed English and German texts, and a code is shared by refusals of different names only where one text fits all.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Tests/Support/Folders.h"

namespace {

namespace fs = std::filesystem;

/// The codes that refusals of several names send, each because its one text is right for all of them.
const std::set<int64_t> kSharedCodes = {
    4,       // "That is no longer on sale.": an item without a price, a bag sold out until midnight
    13,      // "It is not due yet.": a bank deposit, the prize for time online
    21,      // "There is nothing to claim.": the prize for time online, the store's extra reward and first gift
    111001,  // "That cannot be found.": a beast, a casino, any thing of a special building
    120002,  // "You are not in an alliance.": the features of an alliance
    120003,  // "That alliance cannot be found."
    120008,  // "Your rank does not allow that.": the ranks' rights, in the alliance, its monster and its recruiting
    120022,  // "No such lord.": a lord to blacklist or to invite
    123003,  // "You do not have enough loyalty.": what the alliance shop and the lord's revivals cost
    140101,  // "That kingdom cannot be found."
    140102,  // "Only the king may do that.": the king's commands, naming the kingdom among them
    140111,  // "The king must wait before using that power again.": renaming the kingdom is one of the powers
};
/// The client takes this code for a purchase that was credited before, and shows nothing.
constexpr int64_t kAlreadyCredited = 173;
/// What `require` and `refuse` send without a code.
constexpr int64_t kGeneralError = 1;

struct Token {
    enum Kind { kWord, kNumber, kText, kMark } kind;
    std::string text;
};
using Tokens = std::vector<Token>;

/// A source as tokens: comments left out, a qualified name one word, a string its contents.
Tokens tokensOf(const std::string& s) {
    Tokens tokens;
    const auto isWord = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
    for (size_t i = 0; i < s.size();) {
        const char ch = s[i];
        if (std::isspace(static_cast<unsigned char>(ch))) {
            ++i;
        } else if (s.compare(i, 2, "//") == 0) {
            i = std::min(s.find('\n', i), s.size());
        } else if (s.compare(i, 2, "/*") == 0) {
            i = std::min(s.find("*/", i + 2), s.size() - 2) + 2;
        } else if (s.compare(i, 2, "R\"") == 0) {
            const size_t open = std::min(s.find('(', i), s.size());
            const std::string closing = ")" + s.substr(i + 2, open - i - 2) + "\"";
            const size_t close = std::min(s.find(closing, open), s.size());
            tokens.push_back({Token::kText, s.substr(open + 1, close - open - 1)});
            i = std::min(close + closing.size(), s.size());
        } else if (ch == '"' || ch == '\'') {
            size_t end = i + 1;
            while (end < s.size() && s[end] != ch) end += s[end] == '\\' ? 2 : 1;
            tokens.push_back({Token::kText, s.substr(i + 1, end - i - 1)});
            i = end + 1;
        } else if (isWord(ch)) {
            // A number keeps its digit separators, a name its qualifiers.
            const bool number = std::isdigit(static_cast<unsigned char>(ch)) != 0;
            size_t end = i;
            while (end < s.size()) {
                if (isWord(s[end]) || (number && s[end] == '\''))
                    ++end;
                else if (s.compare(end, 2, "::") == 0 && end + 2 < s.size() && isWord(s[end + 2]))
                    end += 2;
                else
                    break;
            }
            std::string word = s.substr(i, end - i);
            std::erase(word, '\'');
            tokens.push_back({number ? Token::kNumber : Token::kWord, word});
            i = end;
        } else {
            tokens.push_back({Token::kMark, s.compare(i, 2, "->") == 0 ? "." : std::string(1, ch)});
            i += s.compare(i, 2, "->") == 0 ? 2 : 1;
        }
    }
    return tokens;
}

std::string unqualified(const std::string& name) { return name.substr(name.rfind(':') + 1); }
bool isConstantName(const std::string& word) {
    const std::string name = unqualified(word);
    return name.size() > 1 && name[0] == 'k' && std::isupper(static_cast<unsigned char>(name[1]));
}
bool is(const Tokens& tokens, size_t i, const std::string& text) { return i < tokens.size() && tokens[i].text == text; }

/// The index after the bracket that closes the one at `open`.
size_t afterClosing(const Tokens& tokens, size_t open) {
    int depth = 0;
    for (size_t i = open; i < tokens.size(); ++i) {
        if (tokens[i].kind != Token::kMark) continue;
        if (tokens[i].text == "(" || tokens[i].text == "[" || tokens[i].text == "{") ++depth;
        if ((tokens[i].text == ")" || tokens[i].text == "]" || tokens[i].text == "}") && --depth == 0) return i + 1;
    }
    return tokens.size();
}

/// The expression from `begin` to the first comma, semicolon or closing bracket outside brackets.
Tokens expressionAt(const Tokens& tokens, size_t begin) {
    Tokens expression;
    for (size_t i = begin; i < tokens.size();) {
        const std::string& t = tokens[i].text;
        if (tokens[i].kind == Token::kMark && (t == "," || t == ";" || t == ")" || t == "]" || t == "}")) break;
        const size_t next =
            tokens[i].kind == Token::kMark && (t == "(" || t == "[" || t == "{") ? afterClosing(tokens, i) : i + 1;
        expression.insert(expression.end(), tokens.begin() + i, tokens.begin() + next);
        i = next;
    }
    return expression;
}

/// The arguments of the call whose opening parenthesis is at `open`.
std::vector<Tokens> argumentsAt(const Tokens& tokens, size_t open) {
    std::vector<Tokens> arguments;
    for (size_t i = open + 1; i < tokens.size() && !is(tokens, i, ")"); ++i) {
        arguments.push_back(expressionAt(tokens, i));
        i += arguments.back().size();
        if (!is(tokens, i, ",")) break;
    }
    return arguments;
}

std::string spelled(const Tokens& expression) {
    std::string text;
    for (const Token& token : expression) text += token.text;
    return text;
}

/// Every code that the features can refuse with, and the names that they give each.
struct Scan {
    std::map<int64_t, std::set<std::string>> names;
    std::vector<std::string> unreadable;

    Scan() {
        for (const auto& entry : fs::recursive_directory_iterator(test::sourceFolder() / "Sandbox")) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            const std::string file = entry.path().lexically_relative(test::sourceFolder()).string();
            Tokens& tokens = sources[file];
            tokens = tokensOf(test::readFile(entry.path()));
            for (size_t i = 0; i + 5 < tokens.size(); ++i) {
                if (is(tokens, i, "constexpr") && is(tokens, i + 1, "int32_t") && is(tokens, i + 3, "=") &&
                    tokens[i + 4].kind == Token::kNumber && is(tokens, i + 5, ";"))
                    constants[tokens[i + 2].text][file] = std::stoll(tokens[i + 4].text);
            }
        }
        for (const auto& [file, tokens] : sources) {
            if (!file.starts_with("Sandbox/Features/")) continue;
            for (size_t i = 1; i + 1 < tokens.size(); ++i) {
                const std::string& word = tokens[i].text;
                const std::string called = unqualified(word);
                const bool call = tokens[i].kind == Token::kWord && (called == "require" || called == "refuse") &&
                                  is(tokens, i + 1, "(") && !is(tokens, i - 1, ".") && !is(tokens, i - 1, "void");
                if (call) {
                    const std::vector<Tokens> arguments = argumentsAt(tokens, i + 1);
                    if (arguments.size() < 2)
                        names[kGeneralError].insert("kGeneralError");
                    else
                        add(file, tokens, i, arguments[1]);
                } else if (tokens[i].kind == Token::kText && word == "response_c" && is(tokens, i + 1, ",")) {
                    add(file, tokens, i, expressionAt(tokens, i + 2));
                }
            }
        }
    }

private:
    /// By path in the source tree.
    std::map<std::string, Tokens> sources;
    /// By name, the value that each file that defines it gives it.
    std::map<std::string, std::map<std::string, int64_t>> constants;

    /// The code that a name stands for in `file`: its own, or one that the headers, or all files, agree on.
    const int64_t* valueOf(const std::string& file, const std::string& name) const {
        const auto found = constants.find(name);
        if (found == constants.end()) return nullptr;
        const auto& values = found->second;
        if (values.contains(file)) return &values.at(file);
        const int64_t* agreed = nullptr;
        for (const bool headersOnly : {true, false}) {
            for (const auto& [definer, value] : values) {
                if (headersOnly && !definer.ends_with(".h")) continue;
                if (agreed && *agreed != value) return nullptr;
                agreed = &value;
            }
            if (agreed) return agreed;
        }
        return nullptr;
    }

    /// Adds the code or codes of an expression at `at` in a file: a number, a constant, a field of a table of rules
    /// (`kind.notThere`, every value given to `.notThere`), a function of one (what it returns) or a variable (what
    /// it was given).
    void add(const std::string& file, const Tokens& tokens, size_t at, const Tokens& code) {
        const std::string text = spelled(code);
        if (code.size() == 1 && code[0].kind == Token::kNumber) {
            if (const int64_t value = std::stoll(code[0].text); value != 0)
                names[value].insert(fmt::format("{} in {}", value, fs::path(file).filename().string()));
        } else if (code.size() == 1 && isConstantName(code[0].text)) {
            const std::string name = unqualified(code[0].text);
            if (const int64_t* value = valueOf(file, name))
                names[*value].insert(name);
            else
                unreadable.push_back(fmt::format("{} in {}: no one value", text, file));
        } else if (code.size() >= 3 && is(code, 1, ".") && code[2].kind == Token::kWord) {
            addGiven(code[2].text, code.size() > 3);
        } else if (code.size() == 1 && code[0].kind == Token::kWord) {
            // The variable's declaration nearest before its use.
            for (size_t i = at; i-- > 1;) {
                if (is(tokens, i, code[0].text) && is(tokens, i - 1, "int32_t") && is(tokens, i + 1, "="))
                    return add(file, tokens, i, expressionAt(tokens, i + 2));
            }
            unreadable.push_back(fmt::format("{} in {}: not given here", text, file));
        } else {
            unreadable.push_back(fmt::format("{} in {}", text, file));
        }
    }

    /// Adds the values that the tables give the field, or, for a function, what those functions return.
    void addGiven(const std::string& field, bool called) {
        for (const auto& [file, tokens] : sources) {
            for (size_t i = 0; i + 3 < tokens.size(); ++i) {
                if (!is(tokens, i, ".") || !is(tokens, i + 1, field) || !is(tokens, i + 2, "=")) continue;
                if (!called) {
                    add(file, tokens, i, expressionAt(tokens, i + 3));
                } else if (is(tokens, i + 3, "[")) {
                    size_t body = afterClosing(tokens, i + 3);
                    while (body < tokens.size() && !is(tokens, body, "{")) ++body;
                    addReturned(file, tokens, body, afterClosing(tokens, body));
                } else {
                    for (size_t j = 0; j + 2 < tokens.size(); ++j) {
                        if (is(tokens, j, "int32_t") && is(tokens, j + 1, tokens[i + 3].text) &&
                            is(tokens, j + 2, "(")) {
                            const size_t body = afterClosing(tokens, j + 2);
                            if (is(tokens, body, "{")) addReturned(file, tokens, body, afterClosing(tokens, body));
                        }
                    }
                }
            }
        }
    }

    /// Adds what the returns between `begin` and `end` give: each branch of a choice, or the whole value.
    void addReturned(const std::string& file, const Tokens& tokens, size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            if (!is(tokens, i, "return")) continue;
            const Tokens value = expressionAt(tokens, i + 1);
            const auto choice = std::ranges::find_if(value, [](const Token& t) { return t.text == "?"; });
            if (choice == value.end()) {
                add(file, tokens, i, value);
                continue;
            }
            const auto otherwise =
                std::ranges::find_if(choice, value.end(), [](const Token& t) { return t.text == ":"; });
            add(file, tokens, i, Tokens(choice + 1, otherwise));
            add(file, tokens, i, Tokens(otherwise == value.end() ? otherwise : otherwise + 1, value.end()));
        }
    }
};

const Scan& scan() {
    static const Scan kScan;
    return kScan;
}

/// The keys of the "ERROR" texts in a packed language.
std::set<std::string> errorTexts(const std::string& language) {
    std::set<std::string> keys;
    std::ifstream texts(test::programFolder().parent_path() / ("content/app/language/" + language + ".properties"));
    for (std::string line; std::getline(texts, line);) {
        const size_t equals = line.find('=');
        if (line.starts_with("ERROR") && equals != std::string::npos && equals + 1 < line.size())
            keys.insert(line.substr(0, equals));
    }
    return keys;
}

TEST(RefusalCodesTest, EveryCodeThatAFeatureRefusesWithHasItsTextInEnglishAndGerman) {
    EXPECT_EQ(scan().unreadable, std::vector<std::string>{}) << "refusal codes that this test cannot read";
    ASSERT_GT(scan().names.size(), 100u);
    for (const char* language : {"en", "de"}) {
        const std::set<std::string> texts = errorTexts(language);
        ASSERT_FALSE(texts.empty()) << language;
        for (const auto& [code, names] : scan().names) {
            if (code == kAlreadyCredited) continue;
            EXPECT_TRUE(texts.contains(fmt::format("ERROR{:05}", code)))
                << language << " has no text for " << code << ", sent as " << *names.begin();
        }
    }
}

TEST(RefusalCodesTest, ACodeOfSeveralNamesIsOneWhoseTextFitsThemAll) {
    for (const auto& [code, names] : scan().names) {
        std::string all;
        for (const std::string& name : names) all += (all.empty() ? "" : " and ") + name;
        EXPECT_TRUE(names.size() == 1 || kSharedCodes.contains(code))
            << code << " is " << all << ": give each its own code";
    }
    for (const int64_t code : kSharedCodes) {
        EXPECT_GT(scan().names.contains(code) ? scan().names.at(code).size() : 0, 1u)
            << code << " is no longer shared: take it off the list";
    }
}

}  // namespace
