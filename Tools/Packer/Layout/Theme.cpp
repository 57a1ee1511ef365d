/*
 * Turns the lines of a layout into a tree of elements, putting the body of a fragment in place of
 * each use and the options of a style into the settings. define() fills two tables that build()
 * only reads, so a style or fragment has to be defined before a layout that uses it is built. From
 * there add() handles one line at a time: it replaces the variables, then obeys a statement, makes
 * a widget or expands a fragment, and calls itself for nested lines. Settings come together in
 * makeWidget() and apply().
 */
#include "Tools/Packer/Layout/Theme.h"

#include <algorithm>
#include <set>

#include "Tools/Packer/Formula.h"

namespace packer {

namespace {

// The deepest nesting of fragments in fragments, or of styles in styles. It ends a recursion that
// would otherwise exhaust the stack.
constexpr int kMaxDepth = 24;

const std::map<std::string, WidgetKind> kKinds{
    {"panel", WidgetKind::Panel},   {"row", WidgetKind::Panel},     {"column", WidgetKind::Panel},
    {"widget", WidgetKind::Widget}, {"space", WidgetKind::Space},   {"image", WidgetKind::Image},
    {"button", WidgetKind::Button}, {"text", WidgetKind::Text},     {"field", WidgetKind::Field},
    {"bar", WidgetKind::Bar},       {"slider", WidgetKind::Slider}, {"scroll", WidgetKind::Scroll},
    {"list", WidgetKind::List},     {"pages", WidgetKind::Pages}};
const std::set<std::string> kFlags{"clip", "dimmed",   "flip_x", "flip_y",  "from_right", "hidden",
                                   "live", "password", "served", "stretch", "touch",      "underline"};
// Words that add() handles itself and that make no element of their own.
const std::set<std::string> kStatements{"children", "for", "if"};

bool isBare(const Word& word) { return word.key.empty() && !word.quoted; }
bool isStyle(const Word& word) { return isBare(word) && word.value.starts_with('.'); }
bool isFlag(const Word& word) { return isBare(word) && kFlags.contains(word.value); }
bool isText(const Word& word) { return word.key.empty() && (word.quoted || word.value.starts_with('@')); }

/// Such as "200x56", "*x44" or "2*x_".
bool isSize(const Word& word) {
    const std::string& text = word.value;
    // The count comes before front() and back(), as it rules out an empty text.
    return isBare(word) && std::ranges::count(text, 'x') == 1 && text.front() != 'x' && text.back() != 'x' &&
           text.find_first_not_of("0123456789.*_x") == std::string::npos;
}

/// A line of a fragment or a style is reported together with the line that uses it.
Position within(const Position& use, const Position& definition) {
    // The result is a position again, so a use inside another use adds one more level in front.
    return {fmt::format("{}: in {}", use.text(), definition.file), definition.line};
}

std::vector<Word> wordsFrom(const Line& line, size_t first) {
    std::vector<Word> words = line.words();
    // The limit keeps a line with fewer than `first` words from erasing past its end.
    words.erase(words.begin(), words.begin() + std::min(first, words.size()));
    return words;
}

void substitute(std::vector<Word>& words, const std::map<std::string, std::string>& variables, const Position& at) {
    const Lookup lookup = [&variables](const std::string& name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional(found->second);
    };
    for (Word& word : words) {
        // A lone name passes its value on as it stands, even if that looks like a number.
        const bool braced = word.value.starts_with('{') && word.value.ends_with('}');
        // "{a}{b}" also counts as braced, but no variable is called "a}{b", so it falls through to
        // expand().
        const auto value = braced ? lookup(word.value.substr(1, word.value.size() - 2)) : std::nullopt;
        word.value = value ? *value : expand(word.value, lookup, at);
    }
}

// Looks at nested lines too, since 'children' may stand inside a widget or an 'if' of the
// fragment.
bool hasSlot(const Line& line) {
    return line.text.starts_with("children") || std::ranges::any_of(line.children, hasSlot);
}

/// Gives each parameter its value, and returns the words that are not for a parameter.
std::vector<Word> bindParameters(const std::vector<Word>& parameters, const std::vector<Word>& words,
                                 const Position& at, std::map<std::string, std::string>& variables) {
    // A parameter without a key is required and its value is its name. One with a key is optional,
    // and its value is the default.
    const auto nameOf = [](const Word& parameter) { return parameter.key.empty() ? parameter.value : parameter.key; };
    std::vector<Word> rest;
    size_t next = 0;
    for (const Word& word : words) {
        std::string name = word.key;
        // Words without a key fill the parameters in order. With the parameters title and width
        // (default 200), the words "Play" .big give title=Play and width=200, while .big is
        // returned. Styles, flags and sizes never use up a parameter.
        if (name.empty() && !isStyle(word) && !isFlag(word) && !isSize(word)) {
            if (next == parameters.size()) fail(at, "no parameter is left for '{}'", word.value);
            name = nameOf(parameters[next++]);
        }
        if (std::ranges::find(parameters, name, nameOf) == parameters.end()) {
            // An option that names no parameter is meant for the element that the fragment makes.
            rest.push_back(word);
        } else if (!variables.emplace(name, word.value).second) {
            // `next` moves on only for words without a key, so naming the first parameter and then
            // also giving a word without a key ends here.
            fail(at, "duplicate option '{}'", name);
        }
    }
    for (const Word& parameter : parameters) {
        if (variables.contains(nameOf(parameter))) continue;
        if (parameter.key.empty()) fail(at, "expected a value for '{}'", parameter.value);
        variables[parameter.key] = parameter.value;
    }
    return rest;
}

}  // namespace

// Keeps the line and its children unexpanded. A mistake inside a style or a fragment is therefore
// reported when something uses it, not here.
void Theme::define(const Line& line) {
    const Arguments arguments = line.arguments();
    const std::string& keyword = arguments.word(0, "'layout', 'fragment' or 'style'");
    if (keyword != "style" && keyword != "fragment") fail(line.at, "expected 'layout', 'fragment' or 'style'");
    const std::string& name = arguments.word(1, "a name");
    if (keyword == "style" && !line.children.empty()) fail(line.children.front().at, "a style is one line");
    // add() looks for statements and widgets before fragments, so a fragment with such a name
    // could never be reached. A style may have one: makeWidget() then applies it to every widget
    // of that keyword.
    if (keyword == "fragment" && (kKinds.contains(name) || kStatements.contains(name))) {
        fail(line.at, "'{}' is a word of the language", name);
    }
    // Styles and fragments have separate tables, so one of each may share a name. A failed
    // emplace() leaves the earlier line in place for the message.
    const auto [first, added] = (keyword == "style" ? styles_ : fragments_).emplace(name, line);
    if (!added) fail(line.at, "duplicate {} '{}' (first at {})", keyword, name, first->second.at.text());
}

// The words after 'layout' and its name are the options of the root, which also takes a style
// called "layout" if there is one.
Element Theme::build(const Line& layout, const std::string& name) const {
    const Scope scope{.variables = {{"layout", name}}};
    Words words = wordsFrom(layout, 2);
    substitute(words, scope.variables, layout.at);
    Element root = makeWidget("layout", WidgetKind::Panel, words, layout.at);
    addAll(layout.children, scope, root.children);
    return root;
}

void Theme::addAll(std::span<const Line> lines, const Scope& scope, std::vector<Element>& into) const {
    for (const Line& line : lines) add(line, scope, into);
}

void Theme::add(const Line& line, const Scope& scope, std::vector<Element>& into) const {
    const Position at = scope.call ? within(*scope.call, line.at) : line.at;
    Words words = line.words();
    if (!isBare(words.front())) fail(at, "expected a widget or a fragment");
    // The keyword is taken before the variables are replaced, so a variable can't choose the
    // widget or fragment.
    const std::string keyword = words.front().value;
    words.erase(words.begin());
    substitute(words, scope.variables, at);

    if (keyword == "for") return addLoop(line, words, at, scope, into);
    if (keyword == "if") {
        if (words.size() != 1) fail(at, "expected 'if {{test}}'");
        // The test is on the text after replacement: an empty text and "0" are false, and anything
        // else is true, even "0.0".
        if (!words[0].value.empty() && words[0].value != "0") addAll(line.children, scope, into);
        return;
    }
    if (keyword == "children") {
        if (!scope.children) fail(at, "'children' stands only in a fragment");
        // Copies the elements, so a fragment may place its children more than once. The pointer
        // stays valid because the vector belongs to the add() call that is still expanding the
        // fragment.
        into.insert(into.end(), scope.children->begin(), scope.children->end());
        return;
    }

    // Children are built in the scope of the user, before the fragment is expanded. They see the
    // variables around the use and not the parameters of the fragment.
    std::vector<Element> children;
    addAll(line.children, scope, children);
    if (const auto kind = kKinds.find(keyword); kind != kKinds.end()) {
        into.emplace_back(makeWidget(keyword, kind->second, words, at)).children = std::move(children);
    } else if (const auto fragment = fragments_.find(keyword); fragment != fragments_.end()) {
        addFragment(fragment->second, words, at, children, scope.depth + 1, into);
    } else {
        fail(at, "unknown widget or fragment '{}'", keyword);
    }
}

// `scope` is a copy, so the loop variable hides an outer one of the same name only until the loop
// ends.
void Theme::addLoop(const Line& line, const Words& words, const Position& at, Scope scope,
                    std::vector<Element>& into) const {
    if (words.size() < 2) fail(at, "expected 'for NAME VALUES'");
    const auto pass = [&](std::string value) {
        scope.variables[words[0].value] = std::move(value);
        addAll(line.children, scope, into);
    };
    for (const Word& word : std::span(words).subspan(1)) {
        if (word.quoted || word.value.find("..") == std::string::npos) pass(word.value);
        if (word.quoted) continue;
        for (const int number : parseRange(word.value)) pass(std::to_string(number));
    }
}

void Theme::addFragment(const Line& fragment, const Words& words, const Position& at,
                        const std::vector<Element>& children, int depth, std::vector<Element>& into) const {
    // The first use has depth 1, so 24 nested uses pass and the 25th fails.
    if (depth > kMaxDepth) fail(fragment.at, "this fragment uses itself");
    // Without this check the children would vanish without a word.
    if (!children.empty() && !hasSlot(fragment)) fail(at, "this fragment takes no children");
    // The scope starts empty: a fragment sees its parameters, but neither the caller's variables
    // nor `layout`. What it needs must be passed in words, where add() has already replaced the
    // variables.
    Scope scope{.call = at, .children = &children, .depth = depth};
    const Words rest = bindParameters(wordsFrom(fragment, 2), words, at, scope.variables);
    // An index, because `into` may already hold siblings and may move its elements as it grows.
    const size_t first = into.size();
    addAll(fragment.children, scope, into);
    // The remaining options go to the first element of the body, after its own. If the body added
    // nothing, as under a false 'if', there is no element to take them.
    if (first < into.size()) apply(rest, at, into[first].settings);
}

// Settings go from the general to the particular: the flow, the style named after the keyword, the
// styles among the words, and last the other words.
Element Theme::makeWidget(const std::string& keyword, WidgetKind kind, const Words& words, const Position& at) const {
    Element element{.at = at, .kind = kind, .keyword = keyword};
    if (keyword == "row" || keyword == "column") element.settings.set("flow", keyword, at);
    if (styles_.contains(keyword)) applyStyle(keyword, at, element.settings, 0);
    apply(words, at, element.settings);
    return element;
}

void Theme::apply(const Words& words, const Position& at, Settings& settings, int depth) const {
    // Styles go first wherever they stand in the line, so the widget's own options are set after
    // them.
    for (const Word& word : words) {
        if (isStyle(word)) applyStyle(word.value.substr(1), at, settings, depth);
    }
    // Lives for one call, so an option may be in a style and on the widget, but not twice in one
    // line. A size counts as both w and h: "200x56" together with a w is a duplicate.
    std::set<std::string> given;
    const auto set = [&](const std::string& key, const std::string& value) {
        if (!given.insert(key).second) fail(at, "duplicate option '{}'", key);
        settings.set(key, value, at);
    };
    for (const Word& word : words) {
        if (!word.key.empty()) {
            set(word.key, word.value);
        } else if (isText(word)) {
            set("text", word.value);
        } else if (isFlag(word)) {
            set(word.value, "1");
        } else if (isSize(word)) {
            set("w", word.value.substr(0, word.value.find('x')));
            set("h", word.value.substr(word.value.find('x') + 1));
        } else if (!isStyle(word)) {
            // Compares addresses, so only the first word can be the name. In a style `depth` is at
            // least 1, which rules out a name there.
            if (&word != &words.front() || depth > 0) fail(at, "unknown option '{}'", word.value);
            set("name", word.value);
        }
    }
}

void Theme::applyStyle(const std::string& name, const Position& at, Settings& settings, int depth) const {
    const auto style = styles_.find(name);
    if (style == styles_.end()) fail(at, "unknown style '{}'", name);
    if (depth > kMaxDepth) fail(style->second.at, "this style uses itself");
    // Skips 'style' and its name. The words are applied as written, without replacing variables,
    // and may name further styles one level deeper.
    apply(wordsFrom(style->second, 2), within(at, style->second.at), settings, depth + 1);
}

}  // namespace packer
