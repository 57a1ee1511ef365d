#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class ScrollView;
class TextField;
class Widget;
}  // namespace engine

// Operations that each serve one layout whose widget names and places they fix, in the points of the 640-point-wide
// design. A position is set only when it differs from the current one, and a text only when it changes.

// The icon tab row: "icon_bottom_N" with its caption "text_N" and its light "icon_light_N", N = 1..5.

/// Tab n, its light kept as its user object, and its caption showing the text of `key`.
engine::Widget* ui_get_tab_button(engine::Widget* row, int32_t n, const std::string& key);
/// Lights tab n and dims the others.
void ui_highlight_tab_button(engine::Widget* row, int32_t n);
/// The same for the tab whose light is `tabButton`'s user object.
void ui_unhighlight_tab_buttons(engine::Widget* row, engine::Widget* tabButton);
/// Shows as many tabs as `count` calls for, centred in the row, and hides the others.
void ui_align_tab_buttons(engine::Widget* row, int32_t count);

// The letter tab row: "button_N" and "text_N"; its highlight colours "buttonN".

engine::Widget* ui_letter_8_get_tab_button(engine::Widget* row, int32_t n, const std::string& key);
void ui_letter_8_highlight(engine::Widget* row, int32_t n);
/// For 2 or 4 tabs; any other count changes nothing.
void ui_letter_8_align(engine::Widget* row, int32_t count);

// The new tab row: the buttons "Button_N" and their captions "text_N".

engine::Button* ui_new_tab_5_get_tab_button(engine::Widget* row, int32_t n, const std::string& key);
/// Tab n highlighted; the other shown tabs not. Nothing more happens without tab n.
void ui_new_tab_5_highlight(engine::Widget* row, int32_t n);
void ui_new_tab_5_align(engine::Widget* row, int32_t count);

// Bars of three buttons, n = 1..3.

/// "button_n", with its caption "text_n" inside it showing the text of `key`.
engine::Widget* ui_general_13_get_button(engine::Widget* bar, int32_t n, const std::string& key);
/// "Button_n", shown, its title the text of `key`.
engine::Widget* ui_new_general_13_get_button(engine::Widget* bar, int32_t n, const std::string& key);

/// The foot bar "new/mission_new_06_1" with its one button: "Panel_4" shown and "Panel_5" hidden, and the one
/// "Button_3" of "Panel_4", its title the text of `key`.
engine::Widget* ui_mission_06_single_button(engine::Widget* bar, const std::string& key);

// Grids of item widgets, five to a row, the last row centred.

/// Sizes "Panel_14" for the rows and places the items under "Panel_text".
void ui_stronghold_2_add_stronghold_1(engine::Widget* panel, const std::vector<engine::Widget*>& items);
/// Places the items below "text_2" and grows `info` to hold them.
void ui_info_1_add_stronghold_1(engine::Widget* info, const std::vector<engine::Widget*>& items);

/// The comment box: its counter of bytes out of 500, and its height for the text's lines of 31 bytes.
void ui_update_textfield(engine::Widget* panel, engine::TextField* textField, engine::ScrollView* scrollView);

/// The forge table of an equipment: the effects' values at each quality, and the chances of forging each quality
/// with the player's best materials.
void ui_set_forge_table(engine::Widget* table, int32_t equipmentId);
