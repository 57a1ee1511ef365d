/*
 * Builds visible texts from language keys and writes them into named child widgets. A key is
 * looked up with tr(), its placeholders are filled by fillInTurn(), and the result reaches the
 * widget through setChildText(), which finds the child, shows it and writes only a changed text.
 * The printf-style forms first print all their arguments into one string and then cut it at "|"
 * into the pieces for the placeholders. Multi-line texts take a path of their own, as they also
 * resize the widget and, on request, its parent. The end holds two helpers for plain strings, one
 * of them the sort order of names.
 */
#include "Classes/Constants/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <initializer_list>
#include <span>

#include <fmt/format.h>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/ui/Format.h"
#include "Classes/Constants/ui/Widgets.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

// What the printf-style forms print, at most; the rest is cut.
constexpr size_t kFormatBuffer = 102400;

constexpr char kCoordinates[] = "900306";
constexpr char kLanguageLine[] = "135205";
constexpr int32_t kAllianceRankNames = 135500;

// One world resource: its type number and the language keys of its name and of its tile's name. An
// empty tile key means that there is no tile name.
struct ResourceNames {
    int32_t type;
    const char* resource;
    const char* tile;
};

// Searched by type from the front, so the rows need no order and a new type needs only its row.
constexpr ResourceNames kResourceNames[] = {
    {4, "900401", "N102000"}, {5, "900402", "N101900"}, {6, "900403", "N101800"},
    {7, "900404", "N101900"}, {8, "900405", ""},        {9, "900400", "N102500"},
};

// Uses up the va_list: the caller must not read from it again, but still has to call va_end().
std::string printed(const char* format, va_list arguments) {
    std::string text(kFormatBuffer, '\0');
    const int length = std::vsnprintf(text.data(), text.size(), format, arguments);
    // vsnprintf() returns the length the full text would have had, not what it wrote, so the
    // length is capped at the buffer less its terminating zero. An encoding error returns a
    // negative number and gives an empty text.
    text.resize(length < 0 ? 0 : std::min(static_cast<size_t>(length), kFormatBuffer - 1));
    return text;
}

// Placeholder i at its first place, in turn, so that later ones may come in with earlier arguments.
std::string fillInTurn(std::string text, std::span<const std::string> arguments) {
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string placeholder = fmt::format("{{{}}}", index);
        // Only the first place is replaced, and a placeholder that the text lacks is passed over.
        // With "{0} {1}" and the arguments "{1}" and "x", the first step gives "{1} {1}" and the
        // second "x {1}".
        if (const size_t at = text.find(placeholder); at != text.npos)
            text.replace(at, placeholder.size(), arguments[index]);
    }
    return text;
}

// The span only points at the braced list, which lives until the caller's full expression ends; it
// must not be kept beyond this call.
std::string fillInTurn(const std::string& key, std::initializer_list<std::string> arguments) {
    return fillInTurn(tr(key), std::span(arguments.begin(), arguments.size()));
}

// The pieces between "|", without empty ones.
std::vector<std::string> piecesOf(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('|', start), text.size());
        // Dropping an empty piece moves the later ones forward: "3||x" gives "3" and "x", so x
        // fills "{1}", not "{2}". When no "|" is left, `end` is the text's size and the next start
        // lies past it, which ends the loop.
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// The common steps of the setters: the child is found, or that is a failed check; it is shown either way.
template <class Child>
Child* shownChild(engine::Widget* parent, std::string_view name, const char* function, int line) {
    // A null parent is treated like a missing child, so callers need no check of their own. The
    // function name and line are passed in so that the failed check names the public setter and
    // not this shared helper.
    Child* child = parent ? parent->findWidget<Child>(name) : nullptr;
    if (!child) {
        logFailedCheck(__FILE_NAME__, function, line);
        return nullptr;
    }
    child->setVisible(true);
    return child;
}

void setChildText(engine::Widget* parent, std::string_view name, const std::string& text, const char* function,
                  int line) {
    if (auto* child = shownChild<engine::Text>(parent, name, function, line)) game::ui::writeText(child, text);
}

// The result points into the constant table and stays valid for the whole run; any type without a
// row gives null, which callers must test.
const ResourceNames* resourceNames(int32_t type) {
    const auto* names = std::ranges::find(kResourceNames, type, &ResourceNames::type);
    return names == std::end(kResourceNames) ? nullptr : names;
}

}  // namespace

std::string ui_get_string_with_arg_1(const std::string& key, const std::string& a0) { return fillInTurn(key, {a0}); }
std::string ui_get_string_with_arg_2(const std::string& key, const std::string& a0, const std::string& a1) {
    return fillInTurn(key, {a0, a1});
}
std::string ui_get_string_with_arg_3(const std::string& key, const std::string& a0, const std::string& a1,
                                     const std::string& a2) {
    return fillInTurn(key, {a0, a1, a2});
}
std::string ui_get_string_with_arg_4(const std::string& key, const std::string& a0, const std::string& a1,
                                     const std::string& a2, const std::string& a3) {
    return fillInTurn(key, {a0, a1, a2, a3});
}

void ui_set_text_with_arg_1(engine::Widget* parent, std::string_view name, const std::string& key,
                            const std::string& a0) {
    setChildText(parent, name, ui_get_string_with_arg_1(key, a0), __func__, __LINE__);
}
void ui_set_text_with_arg_2(engine::Widget* parent, std::string_view name, const std::string& key,
                            const std::string& a0, const std::string& a1) {
    setChildText(parent, name, ui_get_string_with_arg_2(key, a0, a1), __func__, __LINE__);
}
void ui_set_text_with_arg_3(engine::Widget* parent, std::string_view name, const std::string& key,
                            const std::string& a0, const std::string& a1, const std::string& a2) {
    setChildText(parent, name, ui_get_string_with_arg_3(key, a0, a1, a2), __func__, __LINE__);
}

void ui_set_coordinates(engine::Widget* parent, std::string_view name, int32_t serverId, int32_t x, int32_t y) {
    // The id that players see can differ from the internal one; without a configuration for the
    // server, the id passed in is shown.
    if (const auto server = BattleServerConfig::getBattleServerConfig(serverId)) serverId = server->getShowServerId();
    const std::string line = fillInTurn(kCoordinates, {toThousandSeparatorString(serverId),
                                                       toThousandSeparatorString(x), toThousandSeparatorString(y)});
    setChildText(parent, name, line, __func__, __LINE__);
}

std::string ui_get_resource_name(int32_t type) {
    const ResourceNames* names = resourceNames(type);
    return names ? tr(names->resource) : std::string();
}

std::string ui_get_tile_type_name(int32_t type) {
    const ResourceNames* names = resourceNames(type);
    // A type can have a resource name but no tile name, as type 8 does; its empty key gives an
    // empty text without a lookup.
    return names && *names->tile ? tr(names->tile) : std::string();
}

// The keys are consecutive numbers, so rank 3 gives "135503". The rank is not checked against a
// range.
std::string getAllianceRankLanguageId(int32_t rank) { return std::to_string(kAllianceRankNames + rank); }

namespace game::ui {

std::string getText(const std::string& key) { return tr(key); }

// Printing comes before splitting, so the format's own "|" decides which argument fills which
// placeholder: "%d/%d|%s" with 3, 5 and a name puts "3/5" into "{0}" and the name into "{1}". An
// argument that contains "|" is split as well; the vector form takes arguments whole.
std::string getText(const std::string& key, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = printed(format, arguments);
    va_end(arguments);
    return getText(key, piecesOf(text));
}

std::string getText(const std::string& key, const std::vector<std::string>& arguments) {
    return fillInTurn(tr(key), arguments);
}

// The position in the list is the placeholder's number, and empty strings keep their place here,
// unlike in the printed form.
std::string getText(const std::string& key, const ValueVector& arguments) {
    std::vector<std::string> texts;
    for (const Value& argument : arguments) texts.push_back(argument.asString());
    return getText(key, texts);
}

void setText(engine::Widget* parent, std::string_view name, const std::string& key) {
    setChildText(parent, name, tr(key), __func__, __LINE__);
}
// The number is grouped before tr() sees it, so 1234 is looked up as "1,234".
void setText(engine::Widget* parent, std::string_view name, int32_t number) {
    setChildText(parent, name, tr(toThousandSeparatorString(number)), __func__, __LINE__);
}
void setText(engine::Widget* parent, std::string_view name, long number) {
    setChildText(parent, name, tr(toThousandSeparatorString(number)), __func__, __LINE__);
}
void setText(engine::Widget* parent, std::string_view name, float number) {
    setChildText(parent, name, tr(toThousandSeparatorString(number)), __func__, __LINE__);
}

// Prints here instead of calling the printf-style getText(), since a va_list cannot be passed on
// as "..." arguments.
void setText(engine::Widget* parent, std::string_view name, const std::string& key, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = printed(format, arguments);
    va_end(arguments);
    setChildText(parent, name, getText(key, piecesOf(text)), __func__, __LINE__);
}

// Here "|" and "{0}" have no meaning and stay in the text. A text that may contain "%" belongs in
// an argument for "%s", not in the format.
void setRawText(engine::Widget* parent, std::string_view name, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = printed(format, arguments);
    va_end(arguments);
    setChildText(parent, name, text, __func__, __LINE__);
}

void setButtonText(engine::Widget* parent, std::string_view name, const std::string& key) {
    auto* button = shownChild<engine::Button>(parent, name, __func__, __LINE__);
    // The title is compared with the translated text, so an unchanged button is not written again,
    // though shownChild() has already made it visible.
    if (const std::string text = tr(key); button && button->getTitleText() != text) button->setTitleText(text);
}

void setButtonText(engine::Button* button, const std::string& key) {
    if (button) button->setTitleText(tr(key));
}

// The code leads to a name key, the key to the translated name, and that name fills "{0}" of the
// line. Passing it through "%s" keeps a "%" in it from being read as a format.
void setLanguageText(engine::Widget* parent, std::string_view name, const std::string& languageCode) {
    const std::string language = tr(LanguageConfig::getLanguageName(languageCode));
    setText(parent, name, getText(kLanguageLine, "%s", language.c_str()));
}

// The order matters: the width is taken from the widget before anything changes, wrapping is set
// up next, and the natural size is asked for only once the string is in place, as it depends on
// both. A null text is ignored.
void setMultiLineText(engine::Text* text, const std::string& key, MultiLine how) {
    if (!text) return;
    text->setTextAreaSize({text->getContentSize().width, 0});
    text->setLineBreakWithoutSpace(false);
    text->setAutoSize(true);
    text->setString(how.raw ? key : tr(key));
    const engine::Size size = text->getNaturalSize();
    text->setContentSize(size);
    engine::Node* parent = text->getParent();
    if (!how.growParent || !parent) return;
    const engine::Size room = parent->getContentSize();
    // The parent only ever grows, and each side on its own: a text of 280 by 90 in a parent of 300
    // by 60 makes the parent 300 by 90. Only its size is set; no position is changed here.
    if (room.width < size.width || room.height < size.height) {
        parent->setContentSize({std::max(room.width, size.width), std::max(room.height, size.height)});
    }
}

// Unlike setText(), this does not itself make the child visible, and a null child is simply passed
// over.
void setMultiLineText(engine::Widget* parent, std::string_view name, const std::string& key, MultiLine how) {
    setMultiLineText(ui_get_child_text(parent, name), key, how);
}

void setMultiLineText(engine::Text* text, engine::Size, const std::string& key, MultiLine how) {
    setMultiLineText(text, key, how);
}

void setMultiLineText(engine::Widget* parent, std::string_view name, engine::Size, const std::string& key,
                      MultiLine how) {
    setMultiLineText(ui_get_child_text(parent, name), key, how);
}

void writeText(engine::Text* text, const std::string& string) {
    if (text && text->getString() != string) text->setString(string);
}

std::string removeEscapeChars(const std::string& text) {
    std::string result;
    for (size_t index = 0; index < text.size(); ++index) {
        // Only a backslash directly before an apostrophe is dropped; one before any other
        // character, or at the very end, stays. With two backslashes before the apostrophe, the
        // first is kept.
        if (text[index] == '\\' && index + 1 < text.size() && text[index + 1] == '\'') continue;
        result += text[index];
    }
    return result;
}

// A strict order, as sorting needs: equal names give false both ways. Case is settled at the first
// position where it differs, before later letters are looked at, so "Ab" comes before "aa"
// although b follows a.
bool compareNames(const std::string& a, const std::string& b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t index = 0; index < common; ++index) {
        // Bytes count as signed, so those of longer UTF-8 characters come before every ASCII one.
        const auto x = static_cast<signed char>(a[index]);
        const auto y = static_cast<signed char>(b[index]);
        // std::tolower() and std::isupper() are undefined for negative values other than EOF, so
        // bytes of longer characters skip them and compare as they are.
        const int lowerX = x >= 0 ? std::tolower(x) : x;
        const int lowerY = y >= 0 ? std::tolower(y) : y;
        if (lowerX != lowerY) return lowerX < lowerY;
        const bool upperX = x >= 0 && std::isupper(x);
        const bool upperY = y >= 0 && std::isupper(y);
        if (upperX != upperY) return upperX;
    }
    // Reached only when the common part is identical, case included, so "Ann" comes before "Anna",
    // but "Anna" before "ann".
    return a.size() < b.size();
}

}  // namespace game::ui
