/*
 * Reads the packer's text sources: indentation makes a file a tree of lines, a line is cut into
 * words, and these are sorted into plain arguments and options with typed look-ups. Nothing is
 * cached, so `lines`, `words` and `arguments` parse again on each call. Mistakes go to `fail` with
 * the position that each line carries.
 */
#include "Tools/Packer/Source.h"

#include <charconv>

#include "Tools/Packer/Bytes.h"

namespace packer {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

/// Removes "key=" from the front of `rest`, if it starts so, and returns the key.
std::string takeKey(std::string_view& rest) {
    // Only an `=` that comes before any blank, quote or brace makes a key: `at=1,2` has one,
    // `{a=b}` has none.
    const size_t end = rest.find_first_of("= \t\"{");
    if (end == 0 || end == std::string_view::npos || rest[end] != '=') return {};
    std::string key(rest.substr(0, end));
    rest.remove_prefix(end + 1);
    return key;
}

std::string takeQuoted(std::string_view& rest, const Position& at) {
    std::string value;
    for (size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] == '"') {
            rest.remove_prefix(i + 1);
            return value;
        }
        if (rest.substr(i).starts_with("\\\"")) ++i;
        value += rest[i];
    }
    fail(at, "a quote is not closed");
}

std::string takeBare(std::string_view& rest, const Position& at) {
    int depth = 0;
    size_t end = 0;
    // A blank ends the word only outside braces, so `{a b} c` gives `{a b}`. Quotes have no
    // meaning inside a bare word.
    for (; end < rest.size() && (depth > 0 || !isBlank(rest[end])); ++end)
        depth += (rest[end] == '{') - (rest[end] == '}');
    if (depth > 0) fail(at, "a brace is not closed");
    std::string value(rest.substr(0, end));
    rest.remove_prefix(end);
    return value;
}

// The whole text must be the number: "12px", a leading blank or plus sign, and a value too large
// for the type all give nothing.
template <typename Number>
std::optional<Number> parseWhole(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

}  // namespace

const std::string& Arguments::word(size_t index, std::string_view what) const {
    if (index >= plain.size()) fail(at, "expected {}", what);
    return plain[index];
}

std::string Arguments::text(const std::string& key, const std::string& fallback) const {
    const auto found = options.find(key);
    return found == options.end() ? fallback : found->second;
}

double Arguments::number(const std::string& key, double fallback) const {
    const auto found = options.find(key);
    return found == options.end() ? fallback : toNumber(found->second, at);
}

void Arguments::allow(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : options) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            fail(at, "unknown option '{}' (known: {})", key, fmt::join(keys, ", "));
        }
    }
}

std::vector<Word> Line::words() const {
    std::vector<Word> words;
    // A colour such as #FFFFFF is still a word, as its `#` does not stand alone. In `a= b` the key
    // `a` gets an empty value and `b` is a word of its own.
    for (std::string_view rest = text; !(rest = trim(rest)).empty() && rest != "#" && !rest.starts_with("# ");) {
        Word& word = words.emplace_back();
        word.key = takeKey(rest);
        word.quoted = rest.starts_with('"');
        word.value = word.quoted ? takeQuoted(rest, at) : takeBare(rest, at);
    }
    return words;
}

Arguments Line::arguments() const {
    Arguments arguments{at};
    for (Word& word : words()) {
        if (word.key.empty()) {
            arguments.plain.push_back(std::move(word.value));
        } else if (!arguments.options.emplace(word.key, std::move(word.value)).second) {
            fail(at, "duplicate option '{}'", word.key);
        }
    }
    return arguments;
}

std::string Source::bytes() const {
    auto bytes = readFile(path);
    if (!bytes) fail(position(), "cannot be read");
    return std::move(*bytes);
}

std::vector<Line> Source::lines() const {
    struct Level {
        size_t indent = 0;
        std::vector<Line>* lines = nullptr;
    };
    std::vector<Line> top;
    // The lists that can still grow, outermost first; each level below the first points into the
    // last line of the list above it. Deeper levels are popped before a list gets a new line,
    // because the list may then move its lines and leave those pointers dangling.
    std::vector<Level> open{{0, &top}};
    Position at = position();
    for (const std::string& raw : split(bytes(), '\n')) {
        ++at.line;
        const std::string_view text = trim(raw);
        // Skipped before the indentation is looked at, so a comment may stand at any depth; the
        // line number has already moved on.
        if (text.empty() || text.starts_with('#')) continue;
        const size_t indent = raw.find_first_not_of(' ');
        if (raw[indent] == '\t') fail(at, "indent with spaces, not tabs");
        // The first line has nothing above it to belong to; if it is indented, it fails the test
        // below.
        if (indent > open.back().indent && !top.empty()) open.push_back({indent, &open.back().lines->back().children});
        while (indent < open.back().indent) open.pop_back();
        if (indent != open.back().indent) fail(at, "the indentation matches no line above");
        open.back().lines->push_back({at, std::string(text)});
    }
    return top;
}

std::optional<double> parseNumber(std::string_view text) {
    const auto number = parseWhole<double>(text);
    // `from_chars` also accepts "inf" and "nan", which are turned away here.
    return number && std::isfinite(*number) ? number : std::nullopt;
}

double toNumber(std::string_view text, const Position& at) {
    if (const auto number = parseNumber(text)) return *number;
    fail(at, "'{}' is not a number", text);
}

int toInteger(std::string_view text, const Position& at) {
    if (const auto number = parseWhole<int>(text)) return *number;
    fail(at, "'{}' is not a whole number", text);
}

std::vector<double> toNumbers(std::string_view text, char separator, const Position& at) {
    std::vector<double> numbers;
    for (const std::string& piece : split(text, separator)) numbers.push_back(toNumber(trim(piece), at));
    return numbers;
}

std::vector<int> parseRange(std::string_view text) {
    const size_t dots = text.find("..");
    if (dots == std::string_view::npos) return {};
    const auto first = parseWhole<int>(text.substr(0, dots));
    const auto last = parseWhole<int>(text.substr(dots + 2));
    std::vector<int> numbers;
    if (first && last) {
        // Counts in 64 bits, as an `int` would overflow after its largest value. "5..3" gives an
        // empty list.
        for (int64_t number = *first; number <= *last; ++number) numbers.push_back(static_cast<int>(number));
    }
    return numbers;
}

}  // namespace packer
