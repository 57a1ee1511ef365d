/*
 * Drives the widget helpers against a real tree of engine widgets and checks lookup by name, hit
 * testing, colour copying, text formatting, layout loading and the placing of rows and tips. Each
 * test starts from the tree that the fixture's constructor builds, then changes names, sizes or
 * visibility on it and asks the helpers again, so statements within a test depend on the ones
 * before them. Where a helper reports a problem as well as returning an empty result, the recorded
 * fault is checked right after the call. Positions are chosen so that expected numbers can be
 * worked out from the fixture's sizes.
 */
#include "Classes/View/Toolkit/Widgets.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"
#include "Tests/Classes/View/ViewTest.h"
#include "Tests/Support/Folders.h"

using engine::Vec2;
using engine::Widget;

namespace {

/// A small layout built in place: a panel holding a button, a text and a clipped panel with an image.
class WidgetsTest : public test::ViewTest {
protected:
    WidgetsTest() {
        // With the anchor at the lower left, a position is the widget's lower left corner, which
        // keeps the arithmetic of the tests plain: the button covers x 100 to 200 and y 100 to
        // 140.
        for (Widget* widget : std::initializer_list<Widget*>{root, button, clip}) widget->setAnchorPoint({0, 0});
        root->setName("Panel_root");
        root->setContentSize({640, 1136});
        button->setName("Button_close");
        button->setContentSize({100, 40});
        button->setPosition({100, 100});
        label->setName("Label_4");
        label->setContentSize({200, 40});
        clip->setName("Panel_clip");
        clip->setContentSize({100, 100});
        clip->setPosition({300, 300});
        clip->setClippingEnabled(true);
        image->setName("Image_icon");
        image->setAnchorPoint({0, 0});
        // Three times as wide as the panel that holds it, so the part from x 400 to 600 is cut off
        // by the clipping.
        image->setContentSize({300, 100});
        root->addChild(button);
        root->addChild(label);
        root->addChild(clip);
        clip->addChild(image);
        add(root);
    }

    static engine::Ref<engine::Touch> touchAt(Vec2 location) { return engine::makeRef<engine::Touch>(location); }

    // Plain pointers that hold no reference. The initialisers run before the constructor's body,
    // which joins the widgets into one tree; from then on each child is kept by its parent.
    Widget* root = Widget::create();
    engine::Button* button = engine::Button::create();
    engine::Text* label = engine::Text::create();
    engine::Layout* clip = engine::Layout::create();
    engine::ImageView* image = engine::ImageView::create();
};

TEST_F(WidgetsTest, ChildrenAreFoundByNameAndType) {
    EXPECT_EQ(ui_get_child_widget(root, "Panel_root"), root);
    EXPECT_EQ(ui_get_child_button(root, "Button_close"), button);
    // The name exists but belongs to a button, so the typed lookup gives null instead of a wrongly
    // cast pointer.
    EXPECT_EQ(ui_get_child_text(root, "Button_close"), nullptr);
    EXPECT_EQ(ui_get_child_imageview(root, "Image_icon"), image);
    EXPECT_EQ(ui_get_child_layout(root, "Panel_clip"), clip);
    EXPECT_EQ(ui_get_child_text(nullptr, "Label_4"), nullptr);
    // The second argument carries a type and no object, which is why a null pointer will do.
    EXPECT_TRUE(instanceof (button, static_cast<engine::Button*>(nullptr)));
    EXPECT_FALSE(instanceof (label, static_cast<engine::ImageView*>(nullptr)));
    EXPECT_EQ(objectof<engine::ImageView>(image), image);

    // Only getWidget refuses an empty name, even for a root without one.
    root->setName("");
    EXPECT_EQ(game::ui::getWidget(root, ""), nullptr);
    EXPECT_EQ(ui_get_child_widget(root, ""), root);

    game::ui::hide(root, "Label_4");
    EXPECT_FALSE(label->isVisible());
    // An unknown name is passed over without an effect; the label stays hidden until the next
    // call.
    game::ui::hide(root, "Label_missing");
    game::ui::show(root, "Label_4");
    EXPECT_TRUE(label->isVisible());
    game::ui::setBright(root, "Button_close", false);
    EXPECT_FALSE(button->isBright());

    // Visibility is the child's own; only the parent itself is asked besides.
    root->setVisible(false);
    EXPECT_TRUE(ui_is_visible(clip, "Image_icon"));
    EXPECT_FALSE(ui_is_visible(root, "Panel_clip"));
    root->setVisible(true);
    EXPECT_EQ(ui_get_opacity(root, "Label_4"), 255);
    // Zero is also the opacity of a fully clear widget, so the fault is what tells a missing name
    // apart.
    EXPECT_EQ(ui_get_opacity(root, "Label_missing"), 0);
    expectFault("ui_get_opacity");
}

TEST_F(WidgetsTest, TapsHitVisibleBrightUnclippedWidgets) {
    const auto onButton = touchAt({150, 120});
    EXPECT_TRUE(ui_is_clicked(button, onButton));
    EXPECT_TRUE(ui_child_button_is_clicked(root, "Button_close", onButton));
    button->setBright(false);
    // A dimmed button is still hit by the general test; the button test also asks for brightness.
    EXPECT_TRUE(ui_is_clicked(button, onButton));
    EXPECT_FALSE(ui_button_is_clicked(button, onButton));
    EXPECT_FALSE(ui_child_is_clicked(root, "Button_missing", onButton));
    // Unlike ui_is_visible, the click tests look at the ancestors too: the button's own flag is
    // still set here.
    root->setVisible(false);
    EXPECT_FALSE(ui_is_clicked(button, onButton));
    EXPECT_FALSE(ui_child_is_clicked(root, "Button_close", onButton));
    root->setVisible(true);

    // In the image, but outside the panel that clips it.
    EXPECT_TRUE(ui_is_clicked(image, touchAt({350, 350})));
    EXPECT_FALSE(ui_is_clicked(image, touchAt({450, 350})));
    EXPECT_FALSE(ui_is_clicked(nullptr, onButton));

    // Both points lie within the root, so the height of the touch decides: y 40 is refused and y
    // 201 is accepted.
    EXPECT_FALSE(ui_tab_is_clicked(root, touchAt({320, 40})));
    EXPECT_TRUE(ui_tab_is_clicked(root, touchAt({320, 201})));

    button->setAnchorPoint({0.5f, 0.5f});
    // The rectangle is relative to the widget's own position, which is (100, 100) and does not
    // appear in it. Half of 100 by 40 to the left and below gives -50 and -20.
    EXPECT_EQ(ui_get_rect(button), engine::Rect(-50, -20, 100, 40));
}

TEST_F(WidgetsTest, PixelTestsSeeTransparency) {
    // An opaque middle with clear corners.
    engine::Image picture(20, 20, engine::colors::kClear);
    for (int32_t y = 5; y < 15; ++y) {
        // Four bytes to a pixel with alpha last: pixel (5, 5) has its alpha at (5 * 20 + 5) * 4 +
        // 3 = 423. The colour bytes stay as they were, since the tests depend on alpha alone.
        for (int32_t x = 5; x < 15; ++x) picture.getData()[(y * 20 + x) * 4 + 3] = 255;
    }
    writePicture("ring.png", picture);
    const std::string file = (folder.path() / "ring.png").string();
    // Shown at the picture's own size, one point is one pixel. The image then covers 300 to 320
    // both ways, so 310 meets opaque pixel 10, 301 meets clear pixel 1 and 330 is outside. The
    // panel is enlarged so that clipping has no say.
    image->setContentSize({20, 20});
    image->setPosition({0, 0});
    clip->setContentSize({640, 640});
    EXPECT_TRUE(ui_image_is_clicked(image, file, touchAt({310, 310})));
    EXPECT_FALSE(ui_image_is_clicked(image, file, touchAt({301, 301})));
    EXPECT_FALSE(ui_image_is_clicked(image, file, touchAt({330, 310})));

    engine::Sprite* sprite = add(engine::Sprite::create(file), {100, 700});
    EXPECT_TRUE(ui_sprite_is_clicked(sprite, touchAt({100, 700})));
    // The sprite is centred on its position and covers x 90 to 110 and y 690 to 710, so this point
    // is 2 pixels in from a corner, where the picture is clear.
    EXPECT_FALSE(ui_sprite_is_clicked(sprite, touchAt({92, 692})));
    // The pixel test must leave the sprite's placing as it found it.
    EXPECT_EQ(sprite->getPosition(), Vec2(100, 700));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(WidgetsTest, ColoursFollowNamesIntoCopies) {
    label->setColor(engine::colors::kRed);
    clip->setColor(engine::colors::kBlue);
    image->setColor(engine::colors::kGreen);
    Widget* copy = widget_clone(root);
    EXPECT_EQ(ui_get_child_text(copy, "Label_4")->getColor(), engine::colors::kRed);
    EXPECT_EQ(ui_get_child_widget(copy, "Image_icon")->getColor(), engine::colors::kGreen);

    // A namesake that is missing in the copy takes its subtree with it.
    copy = root->clone();
    ui_get_child_widget(copy, "Panel_clip")->setName("Panel_other");
    // Changed after the copy was made, so red would reach the copy only through
    // widget_clone_color. The renamed panel breaks the match by name, and the image below it keeps
    // its green.
    image->setColor(engine::colors::kRed);
    widget_clone_color(root, copy);
    EXPECT_EQ(ui_get_child_widget(copy, "Image_icon")->getColor(), engine::colors::kGreen);
    EXPECT_EQ(text_clone(label)->getColor(), engine::colors::kRed);
}

TEST_F(WidgetsTest, TextsComeFromKeysAndAreWrittenWhenTheyChange) {
    LanguageConfig::getInstance()->loadText(
        "T1={0}-{1}\nT2={0}/{1}\n900306=K:{0} X:{1} Y:{2}\n135205=Language: {0}\n"
        "900402=Iron\nN101900=Mine\n135501=Leader\n",
        true);
    // Arguments go in one after the other, each into the first match. "A{1}" makes the text
    // "A{1}-{1}", and "B" then lands in the placeholder that the first argument brought along.
    EXPECT_EQ(ui_get_string_with_arg_2("T1", "A{1}", "B"), "AB-{1}");
    EXPECT_EQ(ui_get_string_with_arg_1("T1", "A"), "A-{1}");
    // A text that is no key serves as the template itself, and the second {0} stays because one
    // occurrence is replaced.
    EXPECT_EQ(ui_get_string_with_arg_4("{0}{0}{1}{2}{3}", "a", "b", "c", "d"), "a{0}bcd");
    // The empty argument takes no placeholder, so "x" moves up into {0} and {1} is left standing.
    EXPECT_EQ(game::ui::getText("T2", "%s|%s", "", "x"), "x/{1}");
    EXPECT_EQ(game::ui::getText("T2", "%d|%s", 3, "Ann"), "3/Ann");
    EXPECT_EQ(game::ui::getText("T2", std::vector<std::string>{"a", "b"}), "a/b");
    EXPECT_EQ(game::ui::getText("T2", ValueVector{1, "b"}), "1/b");
    EXPECT_EQ(ui_get_resource_name(5), "Iron");
    EXPECT_EQ(ui_get_tile_type_name(7), ui_get_tile_type_name(5));
    EXPECT_EQ(ui_get_tile_type_name(8), "");
    EXPECT_EQ(ui_get_resource_name(3), "");
    EXPECT_EQ(tr(getAllianceRankLanguageId(1)), "Leader");

    label->setVisible(false);
    // Setting a text also shows a hidden label, and a number is written with its thousands
    // grouped.
    game::ui::setText(root, "Label_4", 1234567);
    EXPECT_EQ(label->getString(), "1,234,567");
    EXPECT_TRUE(label->isVisible());
    ui_set_coordinates(root, "Label_4", 3, 1200, 45);
    EXPECT_EQ(label->getString(), "K:3 X:1,200 Y:45");
    // Raw text skips the language keys and is formatted in the manner of printf, where %% writes
    // one percent sign.
    game::ui::setRawText(root, "Label_4", "%d%%", 40);
    EXPECT_EQ(label->getString(), "40%");
    game::ui::setLanguageText(root, "Label_4", "en");
    // The expected name goes through the same lookup, so the check holds whether or not that name
    // has a loaded text.
    EXPECT_EQ(label->getString(), "Language: " + tr(LanguageConfig::getLanguageName("en")));
    game::ui::setButtonText(root, "Button_close", "T2");
    EXPECT_EQ(button->getTitleText(), "{0}/{1}");
    game::ui::setText(root, "Label_missing", "T1");
    expectFault("setText");
}

TEST_F(WidgetsTest, AMultiLineTextGrowsItsParent) {
    label->setContentSize({120, 40});
    // The width is the fixed side: the text wraps at 120 and the height follows the number of
    // lines.
    game::ui::setMultiLineText(root, "Label_4", "one two three four five six seven eight nine ten", {.raw = true});
    EXPECT_EQ(label->getContentSize().width, 120);
    EXPECT_GT(label->getContentSize().height, 40);

    auto* inner = engine::Text::create();
    inner->setContentSize({90, 20});
    clip->setContentSize({200, 30});
    clip->addChild(inner);
    // With growParent the panel takes over the text's new height, from 30 upward, while its width
    // of 200 stays.
    game::ui::setMultiLineText(inner, "one two three four five six seven eight nine ten",
                               {.growParent = true, .raw = true});
    EXPECT_EQ(clip->getContentSize().width, 200);
    EXPECT_EQ(clip->getContentSize().height, inner->getContentSize().height);
    EXPECT_GT(clip->getContentSize().height, 30);
}

TEST_F(WidgetsTest, AMultiLineTextKeepsTheFormatThatItWasGiven) {
    // A short word and a long run without spaces, as a language without spaces writes: broken inside the run, the
    // first line is full; broken only where spaces allow, the short word stands alone on it.
    const std::string text = "ab cdefghijklmnopqrstuvwxyzcdefghijklmnopqrstuvwxyzcdefghijklmnopqrstuvwxyz";
    // Measures the text in a fresh widget 120 wide, where a height of 0 leaves the number of lines
    // open. The result is the reference for the label below.
    const auto laidOut = [&text](bool anywhere) {
        engine::Ref<engine::Text> plain(engine::Text::create());
        plain->setLineBreakWithoutSpace(anywhere);
        plain->setTextAreaSize({120, 0});
        plain->setString(text);
        return plain->getContentSize();
    };
    // If both ways of breaking gave the same height, the later comparison could not tell which one
    // was used.
    ASSERT_LT(laidOut(true).height, laidOut(false).height);

    // A size of its own, breaking anywhere, in a text area narrower than the box it had.
    label->setContentSize({200, 40});
    label->setLineBreakWithoutSpace(true);
    label->setTextAreaSize({120, 0});
    label->setAutoSize(false);
    game::ui::setMultiLineText(label, text, {.raw = true});
    EXPECT_TRUE(label->getFormat().breakWithoutSpaces);
    EXPECT_FALSE(label->isAutoSize());
    // Equal to the reference at 120, so the text area set the wrapping width and not the box of
    // 200.
    EXPECT_EQ(label->getContentSize(), laidOut(true));

    // One that follows its text goes on following it.
    auto* follower = engine::Text::create();
    root->addChild(follower);
    follower->setContentSize({120, 0});
    game::ui::setMultiLineText(follower, "one two three four five six seven eight nine ten", {.raw = true});
    EXPECT_TRUE(follower->isAutoSize());
    const float shorter = follower->getContentSize().height;
    // Set directly on the widget, without the helper, so growth here shows that the automatic size
    // is still at work.
    follower->setString("one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen");
    EXPECT_GT(follower->getContentSize().height, shorter);
    EXPECT_EQ(follower->getContentSize().width, 120);
}

TEST_F(WidgetsTest, ALayoutIsLoadedIntoItsSlotOnce) {
    Widget* slot = nullptr;
    addWidget(root, slot, "new/build_new_03_1", {5, 6});
    ASSERT_NE(slot, nullptr);
    Widget* first = slot;
    // The slot is passed by reference and is already filled, so the second call loads nothing and
    // adds no second child.
    addWidget(root, slot, "new/build_new_03_1", {5, 6});
    EXPECT_EQ(slot, first);
    EXPECT_EQ(std::ranges::count(root->getChildren(), first, &engine::Ref<engine::Node>::get), 1);
    EXPECT_EQ(slot->getLocalZOrder(), 500);
    EXPECT_EQ(slot->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(slot->getPosition(), Vec2(5, 6));
    EXPECT_FALSE(slot->isTouchEnabled());

    Widget* pooled = nullptr;
    // Without a pool no widget is made and the slot stays null.
    addPoolWidget(root, nullptr, pooled, "new/build_new_03_1");
    EXPECT_EQ(pooled, nullptr);

    Widget* missing = nullptr;
    addWidget(root, missing, "new/no_such_layout");
    EXPECT_EQ(missing, nullptr);
    // Two faults in this order: the file that could not be loaded, then the call that needed it.
    EXPECT_THAT(log.takeFaults(),
                testing::ElementsAre(testing::HasSubstr("ui/new/no_such_layout.csb"), testing::HasSubstr("addWidget")));

    // Counted down from the root's top: 1136 less the given 100 and a further 60 leaves 976.
    EXPECT_EQ(game::ui::createWidget(root, "build_new_03_1", 100.0f)->getPositionY(), 1136 - 100 - 60);
    EXPECT_EQ(game::ui::createWidget(nullptr, "build_new_03_1", Vec2()), nullptr);
}

TEST_F(WidgetsTest, MeasuredHeightsAreReadOnce) {
    // Each getter that keeps its value is asked twice, since the first call measures and the
    // second must give the same answer from what was kept.
    EXPECT_EQ(getUIResourceMenuHeight(), 70);
    EXPECT_EQ(getUIResourceMenuHeight(), 70);
    // The two values share the full height of 1136: 906 for the layer and 230 above it.
    EXPECT_EQ(getBuildingChildLayerHeight(), 906);
    EXPECT_EQ(getBuildingChildLayerTopBorder(), 230);
    EXPECT_EQ(getForgeNew04Height(), 230);
    EXPECT_EQ(getForgeNew04Height(), 230);
    EXPECT_EQ(getFacebookInvitation01Height(), 90);
    EXPECT_EQ(getFacebookInvitation01Height(), 90);
}

TEST_F(WidgetsTest, TipsFitTheirTexts) {
    LanguageConfig::getInstance()->loadText("T3=Nothing here yet. Come back when the list has rows to show.\n", true);
    PoolList pool;
    Widget* tip = nullptr;
    addTipWidget(root, &pool, tip, {20, 900}, "T3");
    ASSERT_NE(tip, nullptr);
    // Anchored at its upper left corner, the tip hangs down from the position it was given.
    EXPECT_EQ(tip->getAnchorPoint(), Vec2(0, 1));
    const Widget* text = ui_get_child_widget(tip, "Label_3");
    EXPECT_EQ(ui_get_child_text(tip, "Label_3")->getString(),
              "Nothing here yet. Come back when the list has rows to show.");
    EXPECT_EQ(ui_get_child_widget(tip, "Image_2")->getContentSize().height, text->getContentSize().height + 10);
    EXPECT_TRUE(pool.empty());

    // A tip of three lines grows downward from where it was put: neither its box nor its text reaches above it.
    LanguageConfig::getInstance()->loadText(
        "T4=Gift codes come from events, letters and our friends' pages. Each code can be redeemed once by each lord, "
        "and its rewards go straight to your items, however many lines this takes.\n",
        true);
    Widget* tall = nullptr;
    addTipWidget(root, &pool, tall, {20, 700}, "T4");
    ASSERT_NE(tall, nullptr);
    for (const char* name : {"Image_2", "Label_3"}) {
        const Widget* part = ui_get_child_widget(tall, name);
        ASSERT_NE(part, nullptr);
        const engine::Rect box = part->getBoundingBox();
        // The part's upper edge goes through world space and back by the root's origin, which
        // makes it comparable to the 700 passed in. The extra half point allows for rounding.
        const float top = tall->convertToWorldSpace({0, box.maxY()}).y - root->convertToWorldSpace({0, 0}).y;
        EXPECT_LE(top, 700.5f) << name;
    }
    // Guards the loop above: a text that stayed on one line would pass it without showing
    // anything.
    EXPECT_GT(ui_get_child_widget(tall, "Label_3")->getContentSize().height, 60);

    Widget* other = nullptr;
    float height = 0;
    addTipWidget(root, other, &height, {20, 500}, "T3");
    // This overload reports its height through the pointer. The key is the same as for the first
    // tip, so that tip's text can serve as the measure.
    EXPECT_EQ(height, text->getContentSize().height + 15);

    Widget* empty = nullptr;
    clip->setContentSize({50, 50});
    addEmptyTipWidget(clip, &pool, empty, "T3");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getLocalZOrder(), 399);
    // Half of 640 by 1136, although the parent was just made 50 by 50: the place does not come
    // from the parent's size.
    EXPECT_EQ(empty->getPosition(), Vec2(320, 568));
    EXPECT_FALSE(ui_is_visible(empty, "Button_2"));
    EXPECT_EQ(ui_get_child_widget(empty, "Label_4")->getContentSize().width, 600);
}

TEST_F(WidgetsTest, RowsAreArrangedFromTheLeftOrCentred) {
    std::vector<Widget*> row;
    for (int32_t index = 0; index < 3; ++index) {
        Widget* cell = Widget::create();
        root->addChild(cell);
        cell->setContentSize({100, 20});
        cell->setAnchorPoint({0.5f, 0.5f});
        row.push_back(cell);
    }
    row[0]->setPositionX(50);
    // The first cell stays where it is and the others follow by their edges. It covers 0 to 100,
    // so the next begins at 110 and has its centre at 160.
    game::ui::arrangeWidgetsHorizontally(row, 10);
    EXPECT_EQ(row[1]->getPositionX(), 160);
    EXPECT_EQ(row[2]->getPositionX(), 270);
    row[1]->setVisible(false);
    // A hidden cell takes up neither width nor gap, so the third moves into its place.
    game::ui::arrangeWidgetsHorizontally(row, 10);
    EXPECT_EQ(row[2]->getPositionX(), 160);

    row.erase(row.begin() + 1);
    for (Widget* widget : row) widget->setAnchorPoint({0, 0});
    // Two cells of 100 and one gap of 20 make 220; (640 - 220) / 2 = 210 for the first, and 210 +
    // 100 + 20 = 330 for the second.
    game::ui::arrangeWidgetsCenterHorizontally(row, 0, 640, 20);
    EXPECT_EQ(row[0]->getPositionX(), 210);
    EXPECT_EQ(row[1]->getPositionX(), 330);
}

}  // namespace

TEST_F(WidgetsTest, AnEditBoxOverAFieldOfSeveralLinesWritesFromItsTop) {
    engine::TextField* field = engine::TextField::create();
    field->setContentSize({400, 190});
    field->setPosition({20, 30});
    field->setFontSize(22);
    field->setVerticalAlignment(engine::TextVerticalAlign::Top);
    root->addChild(field);
    engine::EditBox* box = createEditBox(field, nullptr, "");
    ASSERT_NE(box, nullptr);
    // createEditBox hides the field and copies its placing, but joining the box to the tree is
    // left to the caller. It goes under the field's own parent, so that the copied position means
    // the same point.
    root->addChild(box);
    EXPECT_FALSE(field->isVisible());
    EXPECT_EQ(box->getPosition(), Vec2(20, 30));
    EXPECT_EQ(box->getVerticalAlignment(), engine::TextVerticalAlign::Top);
    box->setText("Thank you, steward.");
    // The line stands at the top of the box, not in its middle.
    const engine::Label* line = box->getLabel();
    // The sum must pass 160, within 30 of the box's top at 190. A line of size 22 around the
    // middle at 95 would stay well below that.
    EXPECT_GT(line->getPosition().y + line->getContentSize().height, 190 - 30);
}
