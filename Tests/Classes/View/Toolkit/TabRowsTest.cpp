/*
 * Checks the helpers that lay out and fill rows of tabs, button bars, item grids, a comment box
 * and the forge table. They find their parts by name and number, so each test builds a bare panel
 * with just the names its helper looks for, calls it, and reads back places, sizes, texts and
 * visibility. Most tests call a helper again on the same panel, so later checks also show that it
 * undoes or keeps what an earlier call left.
 */
#include "Classes/View/Toolkit/TabRows.h"

#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"
#include "Tests/Classes/View/Widget/PackedContent.h"

using engine::Size;
using engine::Vec2;
using engine::Widget;

namespace {

// The panels are made in code and not loaded from a layout, so a test holds only the widgets that
// it names.
class TabRowsTest : public test::PackedContentTest {
protected:
    /// A panel with children of these names: "Button_" and "button_" make buttons, "text" texts, the rest panels.
    Widget* panel(const std::vector<std::string>& names) {
        auto* root = add(engine::Layout::create());
        root->setContentSize({640, 200});
        for (const std::string& name : names) {
            Widget* child = nullptr;
            // The underscore matters: "button_1" becomes a button, while "button1" falls through
            // to the plain panels. The letter row uses both names side by side.
            if (name.starts_with("Button_") || name.starts_with("button_")) {
                child = engine::Button::create();
            } else if (name.starts_with("text")) {
                child = engine::Text::create();
            } else {
                child = engine::Layout::create();
            }
            child->setName(name);
            // A mark for an untouched widget: tests that expect no move compare with this place.
            child->setPosition({1, 1});
            root->addChild(child);
        }
        return root;
    }
    // Gives each prefix the numbers 1 to 5, prefix by prefix: "text_" becomes "text_1" to
    // "text_5".
    static std::vector<std::string> numbered(const std::vector<std::string>& prefixes) {
        std::vector<std::string> names;
        for (const std::string& prefix : prefixes) {
            for (int n = 1; n <= 5; ++n) names.push_back(prefix + std::to_string(n));
        }
        return names;
    }
    // This and the next helper use the found widget at once, so the name has to exist in the row.
    // What is read is the widget's own flag, not whether its parents show it.
    static bool shown(Widget* row, const std::string& name) { return row->findWidget(name)->isVisible(); }
    static Vec2 at(Widget* row, const std::string& name) { return row->findWidget(name)->getPosition(); }
};

// The same row serves all counts in turn. After the count of 1 has hidden four tabs, the count of
// 2 has to show the first two again, so a helper that only hides would fail.
TEST_F(TabRowsTest, TheIconRowShowsAndCentresTheTabsThatTheCountCallsFor) {
    Widget* row = panel(numbered({"icon_bottom_", "text_", "icon_light_"}));
    struct Case {
        int32_t count;
        std::vector<float> xs;  // by tab, 0 for a hidden one
    };
    // Which tabs are used depends on the count: one tab is the third, in the middle of the 640
    // points at 320; two are the first and second; three are the second to fourth. A count above
    // five is treated as five.
    const std::vector<Case> cases{
        {1, {0, 0, 320, 0, 0}},      {2, {243, 399, 0, 0, 0}},      {3, {0, 191, 320, 449, 0}},
        {4, {88, 243, 399, 555, 0}}, {5, {62, 191, 320, 449, 578}}, {7, {62, 191, 320, 449, 578}},
    };
    for (const Case& row_ : cases) {
        ui_align_tab_buttons(row, row_.count);
        for (int n = 1; n <= 5; ++n) {
            const std::string tab = "icon_bottom_" + std::to_string(n);
            const std::string caption = "text_" + std::to_string(n);
            // Tabs are numbered from 1 and the list from 0.
            const float x = row_.xs[n - 1];
            EXPECT_EQ(shown(row, tab), x != 0) << row_.count << " " << n;
            EXPECT_EQ(shown(row, caption), x != 0) << row_.count << " " << n;
            if (x != 0) {
                EXPECT_EQ(at(row, tab), Vec2(x, 90)) << row_.count << " " << n;
                // The caption follows its tab sideways but has its own height below it.
                EXPECT_EQ(at(row, caption), Vec2(x, 37)) << row_.count << " " << n;
            }
        }
    }
}

TEST_F(TabRowsTest, TheIconRowLightsOneTab) {
    Widget* row = panel(numbered({"icon_bottom_", "text_", "icon_light_"}));
    // Returns the tab, writes its caption and leaves the matching light in the tab's user object,
    // so the tab leads to its light without a search by name.
    Widget* second = ui_get_tab_button(row, 2, "B100033");
    EXPECT_EQ(second, row->findWidget("icon_bottom_2"));
    EXPECT_EQ(second->getUserObject(), row->findWidget("icon_light_2"));
    EXPECT_EQ(row->findWidget<engine::Text>("text_2")->getString(), tr("B100033"));

    ui_highlight_tab_button(row, 4);
    // The tab passed here is the one that stays lit. Lighting the fourth first shows that the call
    // puts out the others.
    ui_unhighlight_tab_buttons(row, second);
    // The lights fade, so their opacity is read only after some time has run.
    seconds(0.5f);
    for (int n = 1; n <= 5; ++n) {
        Widget* light = row->findWidget("icon_light_" + std::to_string(n));
        // A light that is out is not hidden: it stays visible with an opacity of 0.
        EXPECT_TRUE(light->isVisible()) << n;
        EXPECT_EQ(light->isBright(), n == 2) << n;
        EXPECT_EQ(light->getOpacity(), n == 2 ? 255 : 0) << n;
    }
}

TEST_F(TabRowsTest, TheLetterAndNewRowsPlaceTwoOrFourTabs) {
    // The letter row has two widgets for a number, "button_1" which is placed and "button1" which
    // is coloured.
    Widget* letters = panel(numbered({"button_", "button", "text_"}));
    Widget* tabs = panel(numbered({"Button_", "text_"}));
    // Three tabs is not a layout of theirs: nothing moves or hides.
    ui_letter_8_align(letters, 3);
    ui_new_tab_5_align(tabs, 3);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(at(letters, "button_" + std::to_string(n)), Vec2(1, 1));
        EXPECT_EQ(at(tabs, "Button_" + std::to_string(n)), Vec2(1, 1));
        EXPECT_TRUE(shown(tabs, "Button_" + std::to_string(n)));
    }
    ui_letter_8_align(letters, 2);
    // Two tabs stand 150 points apart, from 186 to 336.
    EXPECT_EQ(at(letters, "button_1"), Vec2(186, 29));
    EXPECT_EQ(at(letters, "button_2"), Vec2(336, 29));
    EXPECT_FALSE(shown(letters, "button_3"));
    ui_new_tab_5_align(tabs, 4);
    EXPECT_EQ(at(tabs, "Button_1"), Vec2(97, 33));
    // Four tabs have three gaps of 150 points: 97 + 450 = 547.
    EXPECT_EQ(at(tabs, "Button_4"), Vec2(547, 33));
    EXPECT_FALSE(shown(tabs, "Button_5"));

    ui_letter_8_highlight(letters, 2);
    // The lit tab is drawn in full colour and the other in grey, on the widgets without the
    // underscore.
    EXPECT_EQ(letters->findWidget("button2")->getColor(), (engine::Color{255, 255, 255}));
    EXPECT_EQ(letters->findWidget("button1")->getColor(), (engine::Color{166, 166, 166}));

    ui_new_tab_5_get_tab_button(tabs, 3, "B100034");
    EXPECT_EQ(tabs->findWidget<engine::Text>("text_3")->getString(), tr("B100034"));
    ui_new_tab_5_highlight(tabs, 3);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(tabs->findWidget("Button_" + std::to_string(n))->isHighlighted(), n == 3) << n;
        // The caption changes colour with the button's state, so both have to be set together for
        // the lit tab and for the rest.
        EXPECT_EQ(tabs->findWidget<engine::Text>("text_" + std::to_string(n))->getTextColor(),
                  n == 3 ? (engine::Color{240, 186, 117, 255}) : (engine::Color{112, 82, 58, 255}))
            << n;
    }
    // A tab that is missing is no fault: the others are dimmed and nothing else happens.
    ui_new_tab_5_highlight(tabs, 9);
    // Tab 3 was lit by the call before, so this shows that the dimming ran although tab 9 does not
    // exist.
    EXPECT_FALSE(tabs->findWidget("Button_3")->isHighlighted());
}

// The two bars keep their text in different places: one in the title of the button itself, the
// other in a text that hangs under the button.
TEST_F(TabRowsTest, TheButtonBarsTitleTheirButtons) {
    Widget* bar = panel({"Button_1", "Button_2", "Button_3"});
    Widget* inner = panel({"button_2"});
    auto* caption = engine::Text::create();
    caption->setName("text_2");
    inner->findWidget("button_2")->addChild(caption);

    // Hidden first, to show that fetching the button also brings it back.
    bar->findWidget("Button_2")->setVisible(false);
    Widget* button = ui_new_general_13_get_button(bar, 2, "B100033");
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(static_cast<engine::Button*>(button)->getTitleText(), tr("B100033"));
    EXPECT_EQ(ui_general_13_get_button(inner, 2, "B100034"), inner->findWidget("button_2"));
    EXPECT_EQ(caption->getString(), tr("B100034"));
    // A missing button gives null, so a caller that goes past the panel's last button has to
    // expect it.
    EXPECT_EQ(ui_general_13_get_button(inner, 4, "B100034"), nullptr);
    EXPECT_THAT(log.takeFaults(), testing::SizeIs(1)) << "a fourth button is a failed check";
}

// A full row starts at 35 and steps by 117, up to 503, and rows lie 153 apart. Of seven items the
// last two go to the second row, placed around the middle at 203 and 339 and not at the left.
TEST_F(TabRowsTest, ItemGridsPlaceFiveToARowAndCentreTheLast) {
    Widget* panel14 = panel({"Panel_14", "Panel_text"});
    std::vector<Widget*> items;
    for (int i = 0; i < 7; ++i) items.push_back(add(engine::Layout::create()));
    ui_stronghold_2_add_stronghold_1(panel14, items);
    EXPECT_EQ(panel14->findWidget("Panel_14")->getContentSize(), Size(640, 410));
    EXPECT_EQ(at(panel14, "Panel_text"), Vec2(166, 356));
    const std::vector<Vec2> places{{35, 203}, {152, 203}, {269, 203}, {386, 203}, {503, 203}, {203, 50}, {339, 50}};
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->getPosition(), places[i]) << i;

    // Five items fill one row, yet the info panel counts a second row in its height.
    Widget* info = panel({"text_2"});
    info->findWidget("text_2")->setPosition({20, 200});
    // Keeps the first five items, which makes exactly one full row.
    items.resize(5);
    ui_info_1_add_stronghold_1(info, items);
    EXPECT_EQ(items[0]->getPosition(), Vec2(35, 47));
    EXPECT_EQ(items[4]->getPosition(), Vec2(503, 47));
    // With the text at 200 the height is 740 - 200 + 306 = 846, which is above 740 and is
    // therefore applied.
    EXPECT_EQ(info->getContentSize(), Size(640, 740 - 200 + 2 * 153));
    // An empty list changes nothing, and a panel that needs no more than 740 points keeps its size.
    ui_info_1_add_stronghold_1(info, {});
    EXPECT_EQ(info->getContentSize(), Size(640, 846));
    // Now the sum is 740 - 600 + 306 = 446. That is below 740, so the panel keeps the 846 from
    // before and does not shrink.
    info->findWidget("text_2")->setPosition({20, 600});
    ui_info_1_add_stronghold_1(info, items);
    EXPECT_EQ(info->getContentSize(), Size(640, 846));
}

// The height goes by the number of lines the text needs, 27 points each. A short text hangs from
// its top; once it is longer than the view, it stands on its bottom edge and the view scrolls to
// the end.
TEST_F(TabRowsTest, TheCommentBoxGrowsWithItsLines) {
    Widget* box = panel({"Panel_38", "input", "Panel_67", "button_3", "text_fontnum"});
    auto* field = engine::TextField::create();
    auto* scroll = engine::ScrollView::create();
    scroll->setContentSize({402, 51});
    box->addChild(scroll);
    scroll->addChild(field);

    field->setString(std::string(62, 'a'));
    ui_update_textfield(box, field, scroll);
    EXPECT_EQ(box->findWidget<engine::Text>("text_fontnum")->getString(), "62/500");
    EXPECT_EQ(box->findWidget("Panel_38")->getContentSize(), Size(402, 81));
    // Two lines for 62 letters, 2 * 27 = 54; the panel around them is 27 points higher.
    EXPECT_EQ(box->findWidget("input")->getContentSize(), Size(378, 54));
    EXPECT_EQ(at(box, "button_3"), Vec2(430, 34));
    EXPECT_EQ(field->getPosition(), Vec2(13, 69));
    EXPECT_EQ(field->getAnchorPoint(), engine::anchors::kTopLeft);

    field->setString(std::string(200, 'a'));
    ui_update_textfield(box, field, scroll);
    EXPECT_EQ(box->findWidget<engine::Text>("text_fontnum")->getString(), "200/500");
    // Seven lines of 27 points; the view keeps its inner container at least as high as itself.
    EXPECT_EQ(box->findWidget("input")->getContentSize(), Size(378, 189));
    // The 189 points of text and 22 more.
    EXPECT_EQ(scroll->getContentSize(), Size(402, 211));
    EXPECT_EQ(scroll->getInnerContainerSize().height, 211);
    // Anchor and position change together: from the top edge at 69 to the bottom edge at 0.
    EXPECT_EQ(field->getAnchorPoint(), engine::anchors::kBottomLeft);
    EXPECT_EQ(field->getPosition(), Vec2(13, 0));
    // The scroll position is read only after frames have run.
    frames(2);
    EXPECT_TRUE(scroll->isAtBottom());

    // Without its parts nothing happens.
    ui_update_textfield(nullptr, field, scroll);
    ui_update_textfield(box, nullptr, scroll);
}

// A table has one column for each effect and six rows of values, so a piece needs six values per
// effect. The first piece is one short and must change nothing; the second is a real one with a
// single effect.
TEST_F(TabRowsTest, TheForgeTableShowsTheEffectsAndTheChances) {
    std::vector<std::string> names{"text_a", "text_f", "text_g", "text_b", "text_c", "text_d", "text_e"};
    // Each row has a cell of its own for the chance, such as "text_Probability_2", and four for
    // the effects, such as "text_Probability_2_3".
    for (int row = 1; row <= 6; ++row) {
        names.push_back("text_Probability_" + std::to_string(row));
        for (int column = 1; column <= 4; ++column) {
            names.push_back("text_Probability_" + std::to_string(row) + "_" + std::to_string(column));
        }
    }
    Widget* table = panel(names);
    const auto text = [&](const std::string& name) { return table->findWidget<engine::Text>(name)->getString(); };

    // Two effects need twelve values: with eleven the table stays as it is.
    EquipmentConfig::addEquipmentConfig({{"id", 999001},
                                         {"effect", "2050|2000"},
                                         {"material", "2|1"},
                                         {"value1", "1|2"},
                                         {"value2", "1|2"},
                                         {"value3", "1|2"},
                                         {"value4", "1|2"},
                                         {"value5", "1|2"},
                                         {"value6", "1"}});
    ui_set_forge_table(table, 999001);
    // The text is still empty and the column still shown, as they were made, so the helper stopped
    // before its first change.
    EXPECT_EQ(text("text_a"), "");
    EXPECT_TRUE(shown(table, "text_b"));

    const EquipmentConfig::Ptr piece = EquipmentConfig::getEquipmentConfig(320001);
    ASSERT_NE(piece, nullptr);
    // The checks below count on one effect. With two, the second column would be shown and the
    // values would be spread differently.
    ASSERT_EQ(piece->getEffect().size(), 1u);
    ui_set_forge_table(table, 320001);
    EXPECT_EQ(text("text_a"), tr("100429"));
    EXPECT_EQ(text("text_b"), tr(EffectDesc::getEffectDesc(piece->getEffect()[0])->getName()));
    // Columns beyond the piece's effects are hidden, headings and cells alike.
    EXPECT_FALSE(shown(table, "text_c"));
    for (int row = 1; row <= 6; ++row) {
        const std::string cell = "text_Probability_" + std::to_string(row);
        // With one effect each row takes one value, so row 1 reads the value at index 0 and row 6
        // the one at index 5.
        EXPECT_EQ(text(cell + "_1"), num_to_text(piece->getValueIds()[row - 1]) + "%") << row;
        EXPECT_FALSE(shown(table, cell + "_2")) << row;
        // Without materials every recipe is of the plainest: a chance for each grade.
        EXPECT_TRUE(shown(table, cell)) << row;
        // The chance itself depends on the game's tables, so only its form is checked.
        EXPECT_TRUE(text(cell).ends_with("%")) << row;
    }
}

}  // namespace
