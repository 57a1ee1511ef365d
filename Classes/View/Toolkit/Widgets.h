#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Engine/Core/Geometry.h"

namespace engine {
class Button;
class ImageView;
class Layout;
class LoadingBar;
class Node;
class ScrollView;
class Slider;
class Sprite;
class Text;
class TextField;
class Touch;
class Widget;
}  // namespace engine

// Widgets of a layout found by name, and taps tested against them. The search starts at the given widget itself and
// goes depth-first in child order; a missing child, or one of another type, is null.

engine::Widget* ui_get_child_widget(engine::Widget* parent, std::string_view name);
engine::Text* ui_get_child_text(engine::Widget* parent, std::string_view name);
engine::Button* ui_get_child_button(engine::Widget* parent, std::string_view name);
engine::ImageView* ui_get_child_imageview(engine::Widget* parent, std::string_view name);
engine::Layout* ui_get_child_layout(engine::Widget* parent, std::string_view name);
engine::LoadingBar* ui_get_child_loadingbar(engine::Widget* parent, std::string_view name);
engine::ScrollView* ui_get_child_scrollview(engine::Widget* parent, std::string_view name);
engine::Slider* ui_get_child_slider(engine::Widget* parent, std::string_view name);
engine::TextField* ui_get_child_textfield(engine::Widget* parent, std::string_view name);

bool instanceof (const engine::Widget* widget, const engine::ImageView* /*type*/);
bool instanceof (const engine::Widget* widget, const engine::Button* /*type*/);
template <class T>
T* objectof(engine::Widget* widget) {
    return dynamic_cast<T*>(widget);
}

/// False for a missing or hidden parent; otherwise the child's own flag, whatever its ancestors are.
bool ui_is_visible(engine::Widget* parent, std::string_view name);
/// A missing child is a failed check and reads as 0.
uint8_t ui_get_opacity(engine::Widget* parent, std::string_view name);

/// A deep copy that also has the colours of the original's named children.
engine::Widget* widget_clone(engine::Widget* widget);
/// Gives each child of `to` the colour of its namesake among the children of `from`, level by level.
void widget_clone_color(engine::Widget* from, engine::Widget* to);
engine::Text* text_clone(engine::Text* text);

/// The node's box in its own space, measured from its anchor point.
engine::Rect ui_get_rect(const engine::Node* node);

/// Whether the touch is on the widget, which and whose ancestors are visible and not clipped there.
bool ui_is_clicked(const engine::Widget* widget, const engine::Touch* touch);
/// The same, and the widget looks enabled.
bool ui_button_is_clicked(const engine::Widget* widget, const engine::Touch* touch);
bool ui_child_is_clicked(engine::Widget* parent, std::string_view name, const engine::Touch* touch);
bool ui_child_button_is_clicked(engine::Widget* parent, std::string_view name, const engine::Touch* touch);
/// Whether a visible tab row is touched in its band of buttons.
bool ui_tab_is_clicked(const engine::Widget* row, const engine::Touch* touch);
/// Whether the sprite's pixel under the touch is not fully transparent. It draws the sprite once.
bool ui_sprite_is_clicked(engine::Sprite* sprite, const engine::Touch* touch);
/// Whether the touch is in the node's box and the picture file, as large as the node, is not transparent there.
bool ui_image_is_clicked(const engine::Node* node, const std::string& imageFile, const engine::Touch* touch);

namespace game::ui {

/// Null for a null parent or an empty name.
engine::Widget* getWidget(engine::Widget* parent, std::string_view name);

// A missing child is left alone.
void show(engine::Widget* parent, std::string_view name);
void hide(engine::Widget* parent, std::string_view name);
void setVisible(engine::Widget* parent, std::string_view name, bool visible);
void setBright(engine::Widget* parent, std::string_view name, bool bright);

/// Calls `moved` each time the finger takes the slider's thumb to another percent, the first touch included; pressing,
/// letting go and a cancelled touch call nothing. A screen that then puts the thumb where its chosen count stands
/// would otherwise count again from there, and a whole count rounded to a whole percent and back is often one less.
void onSliderMoved(engine::Slider* slider, std::function<void(engine::Slider*)> moved);

}  // namespace game::ui
