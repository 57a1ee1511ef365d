#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Plugin/Value.h"
#include "Engine/Core/Geometry.h"

namespace engine {
class Button;
class Text;
class Widget;
}  // namespace engine

namespace game::ui {
/// The font of texts that the code writes without a layout's own, as the device shows it.
inline constexpr char kSystemFont[] = "Thonburi";
}  // namespace game::ui

// Visible texts from language keys. Placeholders "{0}" to "{3}" are filled one after the other, each at its first
// place in what the earlier ones left, so an argument may bring the next placeholder with it.

std::string ui_get_string_with_arg_1(const std::string& key, const std::string& a0);
std::string ui_get_string_with_arg_2(const std::string& key, const std::string& a0, const std::string& a1);
std::string ui_get_string_with_arg_3(const std::string& key, const std::string& a0, const std::string& a1,
                                     const std::string& a2);
std::string ui_get_string_with_arg_4(const std::string& key, const std::string& a0, const std::string& a1,
                                     const std::string& a2, const std::string& a3);

void ui_set_text_with_arg_1(engine::Widget* parent, std::string_view name, const std::string& key,
                            const std::string& a0);
void ui_set_text_with_arg_2(engine::Widget* parent, std::string_view name, const std::string& key,
                            const std::string& a0, const std::string& a1);
void ui_set_text_with_arg_3(engine::Widget* parent, std::string_view name, const std::string& key,
                            const std::string& a0, const std::string& a1, const std::string& a2);
/// "900306" with the shown server id, x and y.
void ui_set_coordinates(engine::Widget* parent, std::string_view name, int32_t serverId, int32_t x, int32_t y);

/// The name of a world resource, and of the tiles that yield it: types 4 to 9; empty for any other.
std::string ui_get_resource_name(int32_t type);
std::string ui_get_tile_type_name(int32_t type);
/// The key of an alliance rank's name.
std::string getAllianceRankLanguageId(int32_t rank);

namespace game::ui {

std::string getText(const std::string& key);
/// The printed arguments, split at "|", fill placeholder 0, 1... in turn: getText(key, "%d|%s", 3, name).
std::string getText(const std::string& key, const char* format, ...) __attribute__((format(printf, 2, 3)));
std::string getText(const std::string& key, const std::vector<std::string>& arguments);
std::string getText(const std::string& key, const ValueVector& arguments);

// Each makes the named child visible and writes it only when the text changes. A missing child is a failed check.
void setText(engine::Widget* parent, std::string_view name, const std::string& key);
void setText(engine::Widget* parent, std::string_view name, int32_t number);
void setText(engine::Widget* parent, std::string_view name, long number);
void setText(engine::Widget* parent, std::string_view name, float number);
void setText(engine::Widget* parent, std::string_view name, const std::string& key, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
/// The printed text as it stands, without a language lookup.
void setRawText(engine::Widget* parent, std::string_view name, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void setButtonText(engine::Widget* parent, std::string_view name, const std::string& key);
/// Sets the title at once, as it is.
void setButtonText(engine::Button* button, const std::string& key);
/// "135205" with the name of the language.
void setLanguageText(engine::Widget* parent, std::string_view name, const std::string& languageCode);

/// How a multi-line text is set: `setMultiLineText(label, text, {.raw = true})`.
struct MultiLine {
    /// Widens or heightens the direct parent to hold the text.
    bool growParent = false;
    /// Shows the string as it is, without a language lookup.
    bool raw = false;
};

/// Wraps at the widget's width and takes the height the text needs.
void setMultiLineText(engine::Text* text, const std::string& key, MultiLine how = {});
void setMultiLineText(engine::Widget* parent, std::string_view name, const std::string& key, MultiLine how = {});
/// The size takes no part: the widget's own width is the wrapping width.
void setMultiLineText(engine::Text* text, engine::Size size, const std::string& key, MultiLine how = {});
void setMultiLineText(engine::Widget* parent, std::string_view name, engine::Size size, const std::string& key,
                      MultiLine how = {});

/// Writes a text into a widget unless it already shows it, so that nothing is laid out again for nothing.
void writeText(engine::Text* text, const std::string& string);

/// \' as '.
std::string removeEscapeChars(const std::string& text);
/// The order of names: letters ignoring case, upper before lower of one letter, the shorter first.
bool compareNames(const std::string& a, const std::string& b);

}  // namespace game::ui
