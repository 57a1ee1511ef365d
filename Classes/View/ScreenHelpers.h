#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "Engine/Core/Geometry.h"

namespace engine {
class Node;
class Touch;
class Widget;
}  // namespace engine

/// The run-time name of an object's class as analytics and the tutorial see it: "9MainScene".
std::string runtimeTypeName(const std::type_info& type);
/// The same without the length: "MainScene".
std::string runtimeClassName(const std::type_info& type);

/// What every screen and cell does with its layout, each in one line:
///
///     loadLayout(this, "new/mail_row_1");
///     setText("Label_4", tr(troop.getName()));
///     if (clicked("Button_close", touch)) { logClick("closeBtn_click"); close(); }
///     if (isBusy(button)) return;  showBusy(button, "ui_mail_sent");
class ScreenHelpers {
public:
    virtual ~ScreenHelpers() = default;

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

    /// Whether the touch is on the named widget, shown and enabled.
    bool clicked(std::string_view name, const engine::Touch* touch) const;
    /// Tells analytics that this screen's button was pressed.
    void logClick(std::string_view action) const;

    /// Hangs the busy mark on a node until the reply, the error or 30 seconds; the mark is also the repeated-tap guard.
    void showBusy(engine::Node* node, const std::string& okNotification,
                  const std::string& errorNotification = "") const;
    bool isBusy(engine::Node* node) const;

    /// The layout root: empty until the layout is loaded.
    engine::Widget* ui_ = nullptr;
};
