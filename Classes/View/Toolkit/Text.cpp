/*
 * Writes texts into the children of widgets, found by name. Most setters build the finished string
 * first, by language lookup, filled-in arguments or printing, and hand it to setChildText, which
 * finds and shows the child and passes the string on to writeText. Button titles share only the
 * search for the child and set the title themselves. Multi-line texts go past both helpers,
 * because they change sizes along with the string.
 */
#include "Classes/View/Toolkit/Text.h"

#include <algorithm>
#include <cstdarg>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/ShownText.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kCoordinates[] = "900306";
constexpr char kLanguageLine[] = "135205";

// The common steps of the setters: the child is found, or that is a failed check; it is shown either way.
template <class Child>
Child* shownChild(engine::Widget* parent, std::string_view name, const char* function, int line) {
    // A null parent ends in the same failed check as a missing child, so the setters need no test
    // of their own.
    Child* child = parent ? parent->findWidget<Child>(name) : nullptr;
    if (!child) {
        // The function and line are those of the setter that was called. Overloads share one
        // function name, so the line tells them apart.
        logFailedCheck(__FILE_NAME__, function, line);
        return nullptr;
    }
    // Showing comes before any comparison of texts, so a hidden child appears even when its text
    // stays the same.
    child->setVisible(true);
    return child;
}

void setChildText(engine::Widget* parent, std::string_view name, const std::string& text, const char* function,
                  int line) {
    if (auto* child = shownChild<engine::Text>(parent, name, function, line)) game::ui::writeText(child, text);
}

}  // namespace

bool ui_time_interval_is_different(int64_t, const engine::Widget*) { return false; }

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
    // An id with a configuration is replaced by the id that players see; one without is shown as
    // it was passed.
    if (const auto server = BattleServerConfig::getBattleServerConfig(serverId)) serverId = server->getShowServerId();
    const std::string line = ui_get_string_with_arg_3(kCoordinates, toThousandSeparatorString(serverId),
                                                      toThousandSeparatorString(x), toThousandSeparatorString(y));
    setChildText(parent, name, line, __func__, __LINE__);
}

namespace game::ui {

void setText(engine::Widget* parent, std::string_view name, const std::string& key) {
    setChildText(parent, name, tr(key), __func__, __LINE__);
}
void setText(engine::Widget* parent, std::string_view name, int32_t number) {
    setChildText(parent, name, tr(toThousandSeparatorString(number)), __func__, __LINE__);
}
void setText(engine::Widget* parent, std::string_view name, long number) {
    setChildText(parent, name, tr(toThousandSeparatorString(number)), __func__, __LINE__);
}
void setText(engine::Widget* parent, std::string_view name, float number) {
    setChildText(parent, name, tr(toThousandSeparatorString(number)), __func__, __LINE__);
}

void setText(engine::Widget* parent, std::string_view name, const std::string& key, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // The format only says how to read the arguments. They become separate strings that go into
    // the text of the key, and as strings of their own they stay valid after va_end.
    const std::vector<std::string> pieces = printedArguments(format, arguments);
    va_end(arguments);
    setChildText(parent, name, getText(key, pieces), __func__, __LINE__);
}

void setRawText(engine::Widget* parent, std::string_view name, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = printed(format, arguments);
    va_end(arguments);
    setChildText(parent, name, text, __func__, __LINE__);
}

void setButtonText(engine::Widget* parent, std::string_view name, const std::string& key) {
    auto* button = shownChild<engine::Button>(parent, name, __func__, __LINE__);
    // The title is written only when it differs, unlike in the overload below, which writes it on
    // each call.
    if (const std::string text = tr(key); button && button->getTitleText() != text) button->setTitleText(text);
}

// A null button is passed over without a failed check, and a hidden one stays hidden.
void setButtonText(engine::Button* button, const std::string& key) {
    if (button) button->setTitleText(tr(key));
}

void setLanguageText(engine::Widget* parent, std::string_view name, const std::string& languageCode) {
    // The configuration gives a key for the language's name, so the name is translated before it
    // goes into the line.
    const std::string language = tr(LanguageConfig::getLanguageName(languageCode));
    setText(parent, name, getText(kLanguageLine, "%s", language.c_str()));
}

void setMultiLineText(engine::Text* text, const std::string& key, MultiLine how) {
    if (!text) return;
    // The text keeps the format that it was given: where its lines may break, the width of a text area set before,
    // and whether it follows its text. Only its height becomes free.
    const float areaWidth = text->getTextAreaSize().width;
    // The width must be fixed and the height freed before the size is measured below. With an area
    // width of 0 and a content width of 300 the text wraps at 300; with an area width of 250 it
    // wraps at 250.
    text->setTextAreaSize({areaWidth > 0 ? areaWidth : text->getContentSize().width, 0});
    text->setString(how.raw ? key : tr(key));
    const engine::Size size = text->getNaturalSize();
    // A text that follows its string sizes itself; any other is given the measured size here.
    if (!text->isAutoSize()) text->setContentSize(size);
    engine::Node* parent = text->getParent();
    if (!how.growParent || !parent) return;
    const engine::Size room = parent->getContentSize();
    if (room.width < size.width || room.height < size.height) {
        // Each side only grows: a parent of 200 x 50 around a text of 180 x 90 becomes 200 x 90. A
        // shorter text later does not shrink it again.
        parent->setContentSize({std::max(room.width, size.width), std::max(room.height, size.height)});
    }
}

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
    if (!text) return;
    // A text from outside of megabytes would be laid out whole, glyph by glyph, for what no screen shows.
    if (string.size() > kMostShownCharacters) {
        const std::string shown = string_shown_part(string, kMostShownCharacters);
        // The label holds the shortened string, so that is what must be compared. The full one
        // would differ each time and cause a new layout on every call.
        if (text->getString() != shown) text->setString(shown);
        return;
    }
    if (text->getString() != string) text->setString(string);
}

}  // namespace game::ui
