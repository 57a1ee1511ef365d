#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Texts.h"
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

// Texts of keys written into the named children of a widget.

void ui_set_text_with_arg_1(engine::Widget* parent, std::string_view name, const std::string& key,
                            const std::string& a0);
void ui_set_text_with_arg_2(engine::Widget* parent, std::string_view name, const std::string& key,
                            const std::string& a0, const std::string& a1);
void ui_set_text_with_arg_3(engine::Widget* parent, std::string_view name, const std::string& key,
                            const std::string& a0, const std::string& a1, const std::string& a2);
/// "900306" with the shown server id, x and y.
void ui_set_coordinates(engine::Widget* parent, std::string_view name, int32_t serverId, int32_t x, int32_t y);

/// Whether the interval shown by the widget needs writing again; it never does, as the widget is written whole.
bool ui_time_interval_is_different(int64_t seconds, const engine::Widget* widget);

namespace game::ui {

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

/// Wraps at the width of the widget's text area, or at its own width without one, and takes the height that the text
/// needs. Where its lines may break and whether it follows its text stay as they were set.
void setMultiLineText(engine::Text* text, const std::string& key, MultiLine how = {});
void setMultiLineText(engine::Widget* parent, std::string_view name, const std::string& key, MultiLine how = {});
/// The size takes no part: the widget's own width is the wrapping width.
void setMultiLineText(engine::Text* text, engine::Size size, const std::string& key, MultiLine how = {});
void setMultiLineText(engine::Widget* parent, std::string_view name, engine::Size size, const std::string& key,
                      MultiLine how = {});

/// Writes a text into a widget unless it already shows it, so that nothing is laid out again for nothing.
void writeText(engine::Text* text, const std::string& string);

}  // namespace game::ui
