#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class Widget;
}

namespace game::ui {

/// A line of a fill table: a named widget and what it shows.
///
///     game::ui::fill(row, {Fill::image("Image_8", desc->getIcon()), Fill::text("Label_lv", tr("140109", level)),
///                          Fill::hidden("Panel_max"), Fill::bright("Button_16", canBuy)});
struct Fill {
    /// Shown or hidden, and nothing else.
    static Fill shown(std::string_view name, bool visible = true) { return {name, Kind::Shown, visible, 0, {}}; }
    static Fill hidden(std::string_view name) { return {name, Kind::Shown, false, 0, {}}; }
    /// Shown with the text of a language key; a button takes it as its title.
    static Fill key(std::string_view name, std::string key) { return {name, Kind::Key, true, 0, std::move(key)}; }
    /// Shown with a finished text.
    static Fill text(std::string_view name, std::string text) { return {name, Kind::Text, true, 0, std::move(text)}; }
    /// The picture on an image view or button, as `setImage` shows it.
    static Fill image(std::string_view name, std::string picture) {
        return {name, Kind::Image, true, 0, std::move(picture)};
    }
    /// Lit, or dimmed as a button that cannot act; its visibility stays.
    static Fill bright(std::string_view name, bool lit) { return {name, Kind::Bright, lit, 0, {}}; }
    /// A loading bar filled to this percent; its visibility stays.
    static Fill percent(std::string_view name, float percent) { return {name, Kind::Percent, true, percent, {}}; }

    enum class Kind { Shown, Key, Text, Image, Bright, Percent };
    std::string_view name;
    Kind kind = Kind::Shown;
    /// Shown, or lit.
    bool on = true;
    float number = 0;
    /// The key, the finished text or the picture.
    std::string value;
};

/// Where a call stands in the code: a default argument of this is the caller's place, for the failed checks that it
/// reports.
struct CodePlace {
    static constexpr CodePlace here(const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION(),
                                    int line = __builtin_LINE()) {
        return {file, function, line};
    }
    const char* file = "";
    const char* function = "";
    int line = 0;
};

/// Each line of the table in turn, on the children of `parent` (the parent itself included); a missing widget, or
/// one that cannot show what its line says, is a failed check, which names the place of the table.
void fill(engine::Widget* parent, std::initializer_list<Fill> table, CodePlace where = CodePlace::here());

/// Shows a finished text in the named text, or the named button's title; a missing one is a failed check, which
/// names the place of the call.
void showText(engine::Widget* parent, std::string_view name, const std::string& text,
              CodePlace where = CodePlace::here());

}  // namespace game::ui
