#pragma once

namespace engine {
class ScrollView;
class TextField;
class Widget;
}  // namespace engine

// The set-up that the text input wrappers give the widgets of their layout.

/// Enabled and touchable, or neither; it never swallows touches.
void setTouchable(engine::Widget* widget, bool touchable);
/// A field of 500 characters at most, left and top, in the chat font, with the placeholder of the input bars and
/// lines broken only at blanks.
void setUpTextField(engine::TextField* field, bool touchable);
/// One line of the input panel, hung by its lower-left corner; only a touchable one scrolls with inertia and bounces.
void setUpScrollView(engine::ScrollView* scrollView, bool touchable);
