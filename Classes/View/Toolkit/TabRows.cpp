/*
 * Drives fixed layouts by widget name: three styles of tab row, button bars, item grids, a comment
 * box and a forge table. Widgets are looked up by a prefix and a number counted from 1, and most
 * lookups log a failed check when the layout lacks the widget, then carry on without it. Sizes and
 * places come from small tables or a constant step. For the icon row, fetching a tab stores its
 * light as the tab's user object, and highlighting by button depends on that having been done
 * first. The remaining state lives in the widgets themselves.
 */
#include "Classes/View/Toolkit/TabRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Data/Equipment/EquipmentData.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/View/Toolkit/Text.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"

using engine::Color;
using engine::Size;
using engine::Vec2;
using engine::Widget;

namespace {

// Shared by the icon, letter and new tab rows, and it sizes the table of places; a row with fewer
// widgets logs a failed check for the missing ones.
constexpr int32_t kTabs = 5;
constexpr float kTabRowsFadeSeconds = 0.1f;

std::string named(std::string_view prefix, int32_t n) { return std::string(prefix) + std::to_string(n); }

// A widget that the layout must have; a missing one is a failed check of the operation.
template <class T = Widget>
T* required(Widget* parent, const std::string& name, const char* operation) {
    // A null parent is treated like a missing widget, so lookups can be chained. The caller still
    // has to handle null.
    T* widget = parent ? parent->findWidget<T>(name) : nullptr;
    // The line logged is this one for all callers, so `operation` is what tells which of them
    // failed.
    if (!widget) logFailedCheck(__FILE_NAME__, operation, __LINE__);
    return widget;
}

void placeAt(engine::Node* node, Vec2 position) {
    // Accepts null, which lets callers pass the result of `required` straight in; the same holds
    // for the three helpers below.
    if (node && node->getPosition() != position) node->setPosition(position);
}

void setX(engine::Node* node, float x) {
    if (node) placeAt(node, {x, node->getPosition().y});
}

void resizeTo(engine::Node* node, Size size) {
    if (node && node->getContentSize() != size) node->setContentSize(size);
}

void setVisibleIf(Widget* widget, bool visible) {
    if (widget) widget->setVisible(visible);
}

// The icon row

void lightTab(Widget* row, int32_t lit, const char* operation) {
    for (int32_t n = 1; n <= kTabs; ++n) {
        // The lit tab is left for last. A number outside 1 to 5 dims all five and then logs a
        // failed check for the missing light.
        if (n == lit) continue;
        Widget* light = required(row, named("icon_light_", n), operation);
        if (!light) continue;
        light->setVisible(true);
        // The bright flag records which light was on, so just that one gets the fade; it has to be
        // read before the next line clears it.
        if (light->isBright()) light->runAction(engine::fadeOut(kTabRowsFadeSeconds));
        light->setBright(false);
        light->setOpacity(0);
    }
    if (Widget* light = required(row, named("icon_light_", lit), operation)) {
        light->setBright(true);
        light->setVisible(true);
        light->runAction(engine::fadeIn(kTabRowsFadeSeconds));
    }
}

// The x of each tab of the icon row, by the number of tabs shown; 0 hides a tab.
constexpr float kFiveSlots[kTabs] = {62, 191, 320, 449, 578};
// The tabs shown are not always the first ones: a count of 1 shows tab 3, and 3 shows tabs 2 to 4,
// while 2 and 4 start at tab 1. Callers have to put their content in the matching numbers. Any
// count outside 1 to 4 shows all five.
std::array<float, kTabs> iconRowPlaces(int32_t count) {
    switch (count) {
        case 1: return {0, 0, 320, 0, 0};
        case 2: return {243, 399, 0, 0, 0};
        case 3: return {0, 191, 320, 449, 0};
        case 4: return {88, 243, 399, 555, 0};
        default: return {kFiveSlots[0], kFiveSlots[1], kFiveSlots[2], kFiveSlots[3], kFiveSlots[4]};
    }
}

// Two or four tabs from `first2` or `first4`, 150 apart, the rest hidden.
void alignTwoOrFour(Widget* row, int32_t count, std::string_view prefix, float y, float first2, float first4,
                    const char* operation) {
    // The layout has places for these two counts alone, so others leave the row untouched.
    if (count != 2 && count != 4) return;
    const float first = count == 2 ? first2 : first4;
    for (int32_t n = 1; n <= kTabs; ++n) {
        Widget* button = required(row, named(prefix, n), operation);
        if (!button) continue;
        if (n <= count) {
            // Starting at 186, two tabs stand at 186 and 336; starting at 36, four stand at 36,
            // 186, 336 and 486. Tabs within the count are moved, but their visibility is left as
            // it was.
            placeAt(button, {first + 150.0f * static_cast<float>(n - 1), y});
        } else {
            button->setVisible(false);
        }
    }
}

// The item grid

constexpr int32_t kColumns = 5;
// The five columns start at 35, 152, 269, 386 and 503.
constexpr float kFirstColumn = 35;
constexpr float kColumnStep = 117;
constexpr float kTabRowsRowStep = 153;

// Where the items of a last row of 1 to 4 go, centred.
constexpr std::array<std::array<float, 4>, 4> kCentredRow{{
    {269, 0, 0, 0},
    {203, 339, 0, 0},
    {152, 269, 386, 0},
    {67, 203, 339, 475},
}};

void placeGrid(const std::vector<Widget*>& items, float top, bool withY) {
    const auto count = static_cast<int32_t>(items.size());
    for (int32_t i = 0; i < count; ++i) {
        // An empty entry keeps its place in the grid, so the items after it don't move up.
        if (!items[i]) continue;
        const float x = kFirstColumn + kColumnStep * static_cast<float>(i % kColumns);
        if (withY) {
            // Rows go down from `top`, the first one a full step below it: with a top of 356, rows
            // stand at 203 and 50.
            placeAt(items[i], {x, top - kTabRowsRowStep * static_cast<float>(i / kColumns + 1)});
        } else {
            setX(items[i], x);
        }
    }
    const int32_t rest = count % kColumns;
    if (rest == 0) return;
    // Overrides the x given above for an incomplete last row. Of 7 items the rest is 2, so items 5
    // and 6 (from 0) move to 203 and 339.
    for (int32_t k = 0; k < rest; ++k) setX(items[count - rest + k], kCentredRow[rest - 1][k]);
}

// The comment box, by its number of lines

struct CommentShape {
    // Used for both the panel behind the text and the scroll view, which have to stay the same
    // size.
    float boxHeight;
    float inputHeight;
    float panelHeight;
    Vec2 button;
    Vec2 counter;
    // The scrolled area. It equals the input height except for one line, where it is as high as
    // the box.
    float innerHeight;
    // Measured to the top of the field, which is anchored at its top left; in every entry it is 12
    // below the box height.
    float fieldY;
};

// An average width in bytes, not a measured one: characters that take several bytes fill a line
// sooner by this count.
constexpr float kLineBytes = 31;
constexpr float kTabRowsLineHeight = 27;
constexpr std::array<CommentShape, 6> kCommentShapes{{
    {51, 27, 68, {430, 5}, {530, 2}, 51, 39},
    {81, 54, 93, {430, 34}, {530, 27}, 54, 69},
    {106, 81, 118, {430, 60}, {530, 53}, 81, 94},
    {132, 128, 145, {430, 86}, {530, 79}, 128, 120},
    {181, 155, 195, {430, 86}, {530, 79}, 155, 169},
    {211, 182, 226, {430, 86}, {530, 79}, 182, 199},
}};

}  // namespace

// Tab rows

Widget* ui_get_tab_button(Widget* row, int32_t n, const std::string& key) {
    Widget* tab = required(row, named("icon_bottom_", n), __func__);
    // This link is what `ui_unhighlight_tab_buttons` compares later, so a tab must be fetched here
    // before it is passed there. A missing light stores null.
    if (tab) tab->setUserObject(required(row, named("icon_light_", n), __func__));
    game::ui::setText(row, named("text_", n), key);
    return tab;
}

void ui_highlight_tab_button(Widget* row, int32_t n) { lightTab(row, n, __func__); }

void ui_unhighlight_tab_buttons(Widget* row, Widget* tabButton) {
    if (!VERIFY(row && tabButton)) return;
    for (int32_t n = 1; n <= kTabs; ++n) {
        // Despite the name, the matching tab is lit and the others are dimmed. The plain lookup
        // keeps a missing light from being logged while searching.
        if (tabButton->getUserObject() && tabButton->getUserObject() == row->findWidget(named("icon_light_", n))) {
            lightTab(row, n, __func__);
            return;
        }
    }
    // Reached when the button has no stored light, or one that doesn't belong to this row; no
    // light has changed by then.
    logFailedCheck(__FILE_NAME__, __func__, __LINE__);
}

void ui_align_tab_buttons(Widget* row, int32_t count) {
    const std::array<float, kTabs> places = iconRowPlaces(count);
    for (int32_t n = 1; n <= kTabs; ++n) {
        Widget* tab = required(row, named("icon_bottom_", n), __func__);
        Widget* caption = required(row, named("text_", n), __func__);
        // Shown again first, because an earlier call with another count may have hidden it.
        setVisibleIf(tab, true);
        setVisibleIf(caption, true);
        const float x = places[n - 1];
        // Zero stands for hidden in the table of places, so no tab can be put at x 0. The lights
        // are neither moved nor hidden here.
        if (x == 0) {
            setVisibleIf(tab, false);
            setVisibleIf(caption, false);
            continue;
        }
        placeAt(tab, {x, 90});
        placeAt(caption, {x, 37});
    }
}

Widget* ui_letter_8_get_tab_button(Widget* row, int32_t n, const std::string& key) {
    Widget* button = required(row, named("button_", n), __func__);
    game::ui::setText(row, named("text_", n), key);
    return button;
}

void ui_letter_8_highlight(Widget* row, int32_t n) {
    for (int32_t tab = 1; tab <= kTabs; ++tab) {
        // With a number outside 1 to 5 no tab matches and all take the dimmed colours.
        const bool lit = tab == n;
        if (Widget* button = required(row, named("button", tab), __func__)) {
            button->setColor(lit ? Color{255, 255, 255} : Color{166, 166, 166});
        }
        if (Widget* caption = required(row, named("text_", tab), __func__)) {
            caption->setColor(lit ? Color{255, 223, 157} : Color{140, 101, 48});
        }
    }
}

void ui_letter_8_align(Widget* row, int32_t count) { alignTwoOrFour(row, count, "button_", 29, 186, 36, __func__); }

engine::Button* ui_new_tab_5_get_tab_button(Widget* row, int32_t n, const std::string& key) {
    auto* button = required<engine::Button>(row, named("Button_", n), __func__);
    // The caption is a separate widget, so the button's own title is emptied to keep two texts
    // from overlapping.
    if (button && !button->getTitleText().empty()) button->setTitleText("");
    game::ui::setText(row, named("text_", n), key);
    return button;
}

void ui_new_tab_5_highlight(Widget* row, int32_t n) {
    if (!row) return;
    for (int32_t tab = 1; tab <= kTabs; ++tab) {
        auto* button = row->findWidget<engine::Button>(named("Button_", tab));
        // Hidden buttons are passed over, since the code below would otherwise make the caption of
        // a hidden tab visible again.
        if (tab == n || !button || !button->isVisible()) continue;
        button->setHighlighted(false);
        if (auto* caption = row->findWidget<engine::Text>(named("text_", tab))) {
            caption->setVisible(true);
            caption->setTextColor(Color{112, 82, 58, 255});
        }
    }
    auto* selected = row->findWidget<engine::Button>(named("Button_", n));
    // The other tabs have been dimmed by now, so a missing tab n leaves the row with none
    // highlighted.
    if (!selected) return;
    selected->setHighlighted(true);
    if (auto* caption = row->findWidget<engine::Text>(named("text_", n))) {
        caption->setVisible(true);
        caption->setTextColor(Color{240, 186, 117, 255});
    }
}

void ui_new_tab_5_align(Widget* row, int32_t count) { alignTwoOrFour(row, count, "Button_", 33, 247, 97, __func__); }

// Button bars

Widget* ui_general_13_get_button(Widget* bar, int32_t n, const std::string& key) {
    // Checked before the lookup, so a wrong number fails as a bad argument and not as a missing
    // widget.
    if (!VERIFY(n >= 1 && n <= 3)) return nullptr;
    Widget* button = required(bar, named("button_", n), __func__);
    if (button) game::ui::setText(button, named("text_", n), key);
    return button;
}

Widget* ui_mission_06_single_button(Widget* bar, const std::string& key) {
    Widget* single = required(bar, "Panel_4", __func__);
    if (!single) return nullptr;
    single->setVisible(true);
    // A missing "Panel_5" is logged but doesn't stop the button from being set up.
    if (Widget* pair = required(bar, "Panel_5", __func__)) pair->setVisible(false);
    // Searched inside "Panel_4", so a button of the same name elsewhere in the bar is not taken.
    auto* button = required<engine::Button>(single, "Button_3", __func__);
    if (button) button->setTitleText(tr(key));
    return button;
}

Widget* ui_new_general_13_get_button(Widget* bar, int32_t n, const std::string& key) {
    auto* button = required<engine::Button>(bar, named("Button_", n), __func__);
    if (!button) return nullptr;
    button->setVisible(true);
    const std::string title = tr(key);
    if (button->getTitleText() != title) button->setTitleText(title);
    return button;
}

// Item grids

void ui_stronghold_2_add_stronghold_1(Widget* panel, const std::vector<Widget*>& items) {
    // Rounds up: 5 items make one row, 6 make two, none makes zero.
    const auto rows = static_cast<int32_t>((items.size() + kColumns - 1) / kColumns);
    float top = 0;
    // The panel has heights for one to four rows. With none or more, the panel, its text and the
    // items' y stay as they are, and just the columns are set.
    const bool sized = rows >= 1 && rows <= 4;
    if (sized) {
        if (Widget* background = required(panel, "Panel_14", __func__)) {
            background->setVisible(true);
            // Two rows give a height of 410 and, below, a top of 356 from which the items hang.
            resizeTo(background, {640, 110 + 150.0f * static_cast<float>(rows)});
        }
        top = 56 + 150.0f * static_cast<float>(rows);
        placeAt(required(panel, "Panel_text", __func__), {166, top});
    }
    placeGrid(items, top, sized);
}

void ui_info_1_add_stronghold_1(Widget* info, const std::vector<Widget*>& items) {
    if (items.empty()) return;
    Widget* title = required(info, "text_2", __func__);
    if (!title) return;
    const float top = title->getPosition().y;
    placeGrid(items, top, true);
    const auto rows = static_cast<float>(items.size() / kColumns + 1);
    // The design is 740 high, so 740 - top is what the part above the items takes. With the title
    // at 400 and 12 items in 3 rows, 340 + 459 = 799 is needed.
    const float needed = std::trunc(740 - top + kTabRowsRowStep * rows);
    // Grows but never shrinks: shorter content keeps the current size, even if an earlier call
    // enlarged it.
    if (needed > 740) resizeTo(info, {640, needed});
}

// The comment box

void ui_update_textfield(Widget* panel, engine::TextField* textField, engine::ScrollView* scrollView) {
    if (!panel || !textField || !scrollView) return;
    // Counts bytes, so a character outside ASCII adds more than one to the counter, assuming UTF-8
    // text.
    const auto bytes = static_cast<int32_t>(textField->getString().size());
    if (auto* counter = required<engine::Text>(panel, "text_fontnum", __func__)) {
        game::ui::writeText(counter, std::to_string(bytes) + "/500");
    }
    // 31 bytes make one line and 32 make two. Line breaks typed in the text don't add to the
    // figure.
    const auto lines = static_cast<int32_t>(std::ceil(static_cast<float>(bytes) / kLineBytes));
    Widget* box = required(panel, "Panel_38", __func__);
    Widget* input = required(panel, "input", __func__);
    // Beyond six lines (from 187 bytes) the box stops growing and its content scrolls instead: 7
    // lines need an input height of 189 in a box of 211.
    const bool tall = lines >= 7;
    // An empty text has 0 lines and takes the one-line shape; long texts take the six-line shape
    // for all that doesn't scroll.
    const CommentShape& shape = kCommentShapes[std::clamp(lines, 1, 6) - 1];
    const float inputHeight = tall ? kTabRowsLineHeight * static_cast<float>(lines) : shape.inputHeight;
    resizeTo(box, {402, shape.boxHeight});
    resizeTo(scrollView, {402, shape.boxHeight});
    resizeTo(input, {378, inputHeight});
    if (tall && input) input->setVisible(true);
    resizeTo(required(panel, "Panel_67", __func__), {640, shape.panelHeight});
    placeAt(required(panel, "button_3", __func__), shape.button);
    placeAt(required(panel, "text_fontnum", __func__), shape.counter);
    const Size inner(402, tall ? inputHeight : shape.innerHeight);
    if (scrollView->getInnerContainerSize() != inner) scrollView->setInnerContainerSize(inner);
    // A scrolling field hangs from the bottom, so its last line stays at the foot of the content
    // as it grows; a short one is placed by its top.
    textField->setAnchorPoint(tall ? engine::anchors::kBottomLeft : engine::anchors::kTopLeft);
    placeAt(textField, tall ? Vec2(13, 0) : Vec2(13, shape.fieldY));
    // Comes after the inner size is set, as the bottom depends on it, and keeps the end of the
    // text in view.
    if (tall) scrollView->jumpToBottom();
}

// The forge table

void ui_set_forge_table(Widget* table, int32_t equipmentId) {
    static constexpr std::array<char, 4> kLetters{'b', 'c', 'd', 'e'};
    constexpr int32_t kGrades = 6;
    const EquipmentConfig::Ptr equipment = EquipmentConfig::getEquipmentConfig(equipmentId);
    if (!equipment) return;
    const std::vector<int32_t>& materials = equipment->getMaterial();
    const std::vector<int32_t>& effects = equipment->getEffect();
    const std::vector<double>& values = equipment->getValueIds();
    const auto effectCount = static_cast<int32_t>(effects.size());
    // There must be one value for each effect at each of the six grades. Like an unknown
    // equipment, a mismatch returns before anything is touched, so the table keeps what it showed.
    if (values.size() != effects.size() * kGrades) return;

    game::ui::setText(table, "text_a", "100429");
    game::ui::setText(table, "text_f", "100430");
    game::ui::setText(table, "text_g", "100431");
    // Everything is hidden first, so cells of an equipment shown earlier don't remain when this
    // one has fewer effects.
    for (char letter : kLetters) setVisibleIf(required(table, std::string("text_") + letter, __func__), false);
    for (int32_t row = 1; row <= kGrades; ++row) {
        setVisibleIf(required(table, named("text_Probability_", row), __func__), false);
        for (int32_t column = 1; column <= 4; ++column) {
            setVisibleIf(required(table, named(named("text_Probability_", row) + "_", column), __func__), false);
        }
    }

    // The table has four effect columns; further effects are not shown, though they still count in
    // the layout of the values.
    for (int32_t k = 0; k < std::min<int32_t>(effectCount, kLetters.size()); ++k) {
        const EffectDesc::Ptr effect = EffectDesc::getEffectDesc(effects[k]);
        if (!effect) continue;
        game::ui::setText(table, std::string("text_") + kLetters[k], effect->getName());
        for (int32_t row = 1; row <= kGrades; ++row) {
            // Values are stored grade by grade, with all effects of a grade together. With 3
            // effects, the second one (k = 1) at row 4 is value 1 + 3 * 3 = 10.
            const double value = values[k + (row - 1) * effectCount];
            auto* cell = required<engine::Text>(table, named(named("text_Probability_", row) + "_", k + 1), __func__);
            if (!cell) continue;
            cell->setVisible(true);
            game::ui::writeText(cell, tr(num_to_text(value)) + "%");
        }
    }

    // For each material type of the recipe, the best quality that the player holds of it.
    std::map<int32_t, int32_t> counts;
    // Zeros are entered for all six grades, so the rate lookup receives a complete map.
    for (int32_t grade = 0; grade < kGrades; ++grade) counts[grade] = 0;
    for (int32_t type : materials) {
        int32_t best = 0;
        for (const auto& [id, material] : EquipmentDataManager::getInstance()->getMaterialDatas()) {
            // Records with none left are ignored, so a used-up material can't raise the best
            // quality.
            if (!material || material->getMaterialNums() <= 0) continue;
            const MaterialDesc::Ptr desc = MaterialDesc::getMaterialDesc(material->getMaterialId());
            if (desc && desc->getType() == type) best = std::max(best, desc->getColor());
        }
        // A type that the player holds none of counts as quality 0. For two types, one held at
        // best 4 and one not held, grades 4 and 0 each get 1. A type listed twice in the recipe
        // counts twice.
        counts[std::clamp(best, 0, kGrades - 1)] += 1;
    }
    const EquipmentConfig::Rates rates = EquipmentConfig::getEquipmentRates(counts);
    // Without a full set of six chances their column stays hidden, while the effects above remain
    // filled in.
    if (rates.size() != kGrades) return;
    for (int32_t row = 1; row <= kGrades; ++row) {
        // Rows count from 1 and qualities from 0, so row 1 shows the chance of quality 0.
        const auto rate = rates.find(static_cast<EquipmentConfig::EquipmentColor>(row - 1));
        if (rate == rates.end()) continue;
        if (auto* cell = required<engine::Text>(table, named("text_Probability_", row), __func__)) {
            cell->setVisible(true);
            game::ui::writeText(cell, tr(rate->second) + "%");
        }
    }
}
