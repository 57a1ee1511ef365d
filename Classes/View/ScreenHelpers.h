#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Widget/BusyNotifications.h"
#include "Engine/Core/Geometry.h"

class ArmatureWidget;

namespace engine {
class Node;
class Touch;
class Widget;
}  // namespace engine

/// The run-time name of an object's class as analytics and the tutorial see it: "9MainScene".
std::string runtimeTypeName(const std::type_info& type);
/// The same without the length: "MainScene".
std::string runtimeClassName(const std::type_info& type);

namespace game::ui {
/// An armature of the layout editor that plays a movement (its own name if empty), anchored in its middle at the
/// position in the parent and at the z-order: the glow over a button, a badge or a panel. `loop` is the engine's, -1
/// as in the data. Null, and nothing added, if it cannot be made.
ArmatureWidget* playArmature(engine::Node* parent, const std::string& name, engine::Vec2 position, int32_t zOrder = 0,
                             const std::string& movement = "", int32_t loop = -1);
/// The click event of a button whose screen reports under a fixed word of its own rather than its class's name.
void logClickAs(std::string_view classWord, std::string_view action);
}  // namespace game::ui

/// What every screen and cell does with its layout, each in one line:
///
///     loadLayout(this, "new/mail_row_1");
///     setText("Label_4", tr(troop.getName()));
///     if (clicked("Button_close", touch)) { logClick("closeBtn_click"); close(); }
///     if (isBusy(button)) return;  showBusy(button, "ui_mail_sent");
///
/// and what a screen fills or answers with many widgets, as one table each:
///
///     fill({Fill::key("Label_title", "160400"), Fill::text("Label_name", name), Fill::hidden("Panel_2")});
///     return onClicks(touch, {{"Button_invite", "inviteBtn_click", [&] { invite(); }}, {"Button_close"}});
class ScreenHelpers {
public:
    virtual ~ScreenHelpers() = default;

    /// A line of a fill table: a named widget and what it shows (`Classes/View/Toolkit/Fill.h`).
    using Fill = game::ui::Fill;

    /// A line of a click table: the named widget, the analytics action of a click on it (none if empty) and what the
    /// click does (nothing but being taken if empty).
    struct ClickLine {
        std::string_view name;
        std::string_view action;
        std::function<void()> run;
    };

protected:
    /// Loads the layout into the root slot once, and adds it to the parent.
    engine::Widget* loadLayout(engine::Node* parent, const std::string& name, engine::Vec2 position = {});
    engine::Widget* root() const { return ui_; }

    /// A widget of the layout by name; null if there is none.
    engine::Widget* child(std::string_view name) const;
    template <class T>
    T* child(std::string_view name) const {
        return dynamic_cast<T*>(child(name));
    }
    /// Shows a finished text in the named text, or the named button's title; a missing one is a failed check.
    void setText(std::string_view name, const std::string& text) const;
    void show(std::string_view name) const;
    void hide(std::string_view name) const;
    void setVisible(std::string_view name, bool visible) const;
    /// Each line of the table in turn; a missing widget is a failed check, which names the place of the table.
    void fill(std::initializer_list<Fill> table, game::ui::CodePlace where = game::ui::CodePlace::here()) const {
        game::ui::fill(ui_, table, where);
    }
    /// The same on the children of one part of the layout, or of a row or window made apart from it.
    void fill(engine::Widget* part, std::initializer_list<Fill> table,
              game::ui::CodePlace where = game::ui::CodePlace::here()) const {
        game::ui::fill(part, table, where);
    }

    /// Whether the touch is on the named widget, shown and enabled.
    bool clicked(std::string_view name, const engine::Touch* touch) const;
    /// The first line of the table whose widget is clicked: its action goes to analytics and it runs. Whether one was.
    bool onClicks(const engine::Touch* touch, std::initializer_list<ClickLine> table) const;
    /// The same on the children of one part of the layout, or of a row or window made apart from it.
    bool onClicks(engine::Widget* part, const engine::Touch* touch, std::initializer_list<ClickLine> table) const;
    /// Tells analytics that this screen's button was pressed.
    void logClick(std::string_view action) const;
    /// The same with a detail of the tap ("3"), such as the article or product that it opens.
    void logClick(std::string_view action, const std::string& detail) const;
    /// The same with details, which go under "3", "4" and so on.
    void logClick(std::string_view action, std::initializer_list<std::string> details) const;

    /// Hangs the busy mark on a node until the reply, the error (or the refusal of a request asked for after it in the
    /// same pass, sent or held back by the same purchase still waiting), 30 seconds, ending with the guard of its
    /// requests, or the node's close; the mark is also the repeated-tap guard, and a button under it takes no taps
    /// meanwhile. Show it before sending.
    void showBusy(engine::Node* node, const std::string& okNotification,
                  const std::string& errorNotification = "") const;
    /// The same with names for what its ends announce, and a mask that takes the screen's taps while it waits. Without
    /// a mask the names go in as `BusyNotifications{...}`, which keeps the call apart from the one above.
    void showBusy(engine::Node* node, const BusyNotifications& notifications, engine::Node* mask = nullptr) const;
    bool isBusy(engine::Node* node) const;

    /// The layout root: empty until the layout is loaded.
    engine::Widget* ui_ = nullptr;
};
