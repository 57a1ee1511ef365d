/*
 * Checks the widgets by building small trees in a scene, sending touches and reading back
 * positions, events and pixels. The layout reader's cases pack a layout in memory, write it to the
 * test's folder and read it from there, whole or damaged. Boxes are placed by their lower left
 * corner, so the expected numbers follow directly from the rectangles given. Faults are collected
 * in a log, and a case that provokes one has to take it out and check which file it names.
 */
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/LayoutReader.h"
#include "Engine/Widgets/Layout_generated.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Support/SceneTest.h"

namespace test {
namespace {

using namespace engine;
using namespace engine::colors;
using enum TouchPhase;

// An anchor of zero makes the position the lower left corner, so `rect` is exactly the area
// covered in the parent. The parent holds the widget, and the pointer is good for as long as it
// does.
template <class T = Layout>
T* box(Node* parent, const Rect& rect, const std::string& name = "") {
    T* widget = T::create();
    widget->setAnchorPoint({});
    widget->setPosition(rect.origin);
    widget->setContentSize(rect.size);
    parent->addChild(widget, 0, name);
    return widget;
}

class WidgetTest : public SceneTest {
protected:
    WidgetTest() {
        writePicture("blue.png", Image(10, 10, kBlue));
        Image halves(20, 10, kRed);
        // Paints the right half green: index 37 is the pixel at 17, 3. The two halves let a case
        // tell flipped, cropped and stretched drawing apart.
        for (int32_t index = 0; index < 100; ++index) halves.setPixel(10 + index % 10, index / 10, kGreen);
        writePicture("halves.png", halves);
    }
};

TEST_F(WidgetTest, FindsByNameDepthFirstFromItself) {
    Layout* root = box(scene, {}, "root");
    // This "twice" lies deeper than the one added next, but in an earlier branch, so a search
    // depth first meets it before the other.
    Layout* deep = box(box<ScrollView>(root, {}, "scroll"), {}, "twice");
    box(root, {}, "twice");
    // The search does not pass through a node that is no widget, so the box behind it stays
    // unfound.
    auto* plain = Node::create();
    root->addChild(plain);
    box(plain, {}, "behind a node");

    EXPECT_EQ(root->findWidget("root"), root);
    EXPECT_EQ(root->findWidget("twice"), deep);
    EXPECT_EQ(root->findWidget<Button>("twice"), nullptr);
    EXPECT_EQ(root->findWidget("behind a node"), nullptr);
    EXPECT_EQ(root->findWidget("scroll")->getChildByName("twice"), deep);
    EXPECT_EQ(Button::create()->getChildrenCount(), 0u);
}

TEST_F(WidgetTest, HitsAndPixelsHonourAncestors) {
    Layout* outer = box(scene, {100, 100, 100, 100});
    // The box between has no size and still does not limit its child. In the world `inner` covers
    // 150 to 250 and `outer` 100 to 200, so 225 is in `inner` alone and 175 in both.
    Layout* inner = box(box(outer, {}), {50, 50, 100, 100});
    inner->setBackgroundColor(kRed);
    // Being disabled changes neither the hit test nor the drawing.
    inner->setEnabled(false);
    EXPECT_TRUE(inner->isHit({225, 225}));
    EXPECT_THAT(pixel(225, 225), looksLike(kRed));

    outer->setClippingEnabled(true);
    // Opacity passes down through the tree: red at 128 of 255 over black gives 128, 0, 0.
    outer->setOpacity(128);
    EXPECT_FALSE(inner->isHit({225, 225}));
    EXPECT_TRUE(inner->isHit({175, 175}));
    EXPECT_THAT(pixel(225, 225), looksLike(kBlack));
    EXPECT_THAT(pixel(175, 175), looksLike({128, 0, 0}));

    outer->setVisible(false);
    EXPECT_FALSE(inner->isHit({175, 175}));
}

TEST_F(WidgetTest, DrawsGradientsFlipsBarsAndButtonLooks) {
    box(scene, {0, 500, 100, 200})->setBackgroundGradient(kRed, kBlue);
    EXPECT_THAT(pixel(50, 699), looksLike(kRed));
    EXPECT_THAT(pixel(50, 500), looksLike(kBlue));

    ImageView* image = add(ImageView::create("halves.png"), {300, 300});
    EXPECT_EQ(image->getContentSize(), Size(20, 10));
    // The image is centred on 300 and covers 290 to 310, so 295 is in its left half, which is red
    // until it is flipped.
    image->setFlippedX(true);
    EXPECT_THAT(pixel(295, 300), looksLike(kGreen));
    image->setContentSize({100, 100});
    // A size set by hand outlasts a new texture: the 10 by 10 picture now fills 250 to 350.
    image->loadTexture("blue.png");
    EXPECT_THAT(pixel(345, 345), looksLike(kBlue));

    auto* bar = box<LoadingBar>(scene, {0, 0, 200, 20});
    bar->loadTexture("halves.png");
    // 40 percent of 200 ends at 80. The picture is cropped, not squeezed: squeezed into 80, it
    // would already be green at 75.
    bar->setPercent(40);
    EXPECT_THAT(pixel(75, 10), looksLike(kRed));
    EXPECT_THAT(pixel(85, 10), looksLike(kBlack));
    // The filled part is now 120 to 200, which lies in the green half.
    bar->setDirection(LoadingBar::Direction::FromRight);
    EXPECT_THAT(pixel(125, 10), looksLike(kGreen));
    // NaN fails each ordinary comparison, so a plain clamp could let it through; it has to end as
    // 0.
    bar->setPercent(NAN);
    EXPECT_EQ(bar->getPercent(), 0);

    Button* button = add(Button::create("blue.png"), {500, 500});
    // Without a picture for the disabled state the normal one is drawn at half brightness; once
    // there is one, it is drawn undimmed.
    button->setBright(false);
    EXPECT_THAT(pixel(500, 500), looksLike({0, 0, 128}));
    button->loadTextureDisabled("halves.png");
    EXPECT_THAT(pixel(497, 500), looksLike(kRed));
}

TEST_F(WidgetTest, ACloneLooksTheSameAndIsItsOwn) {
    Layout* root = box(scene, {20, 20, 400, 400}, "root");
    root->setBackgroundGradient(kGray, kYellow, {1, 0});
    root->setCustomTag(7);
    root->setCustomText("1,200");
    auto* button = box<Button>(root, {10, 10, 200, 60}, "button");
    button->loadTextureNormal("blue.png");
    button->setTitleText("Go");
    box<LoadingBar>(root, {10, 80, 200, 20})->loadTexture("halves.png");
    auto* list = box<ListView>(root, {10, 150, 100, 100});
    for (int32_t row = 0; row < 3; ++row) box<ImageView>(list, {0, 0, 80, 45})->loadTexture("halves.png");
    // Taken before the original is hidden and altered, as the measure for the copy.
    const Image original = picture();

    Widget* copy = root->clone();
    // With the original out of sight, what the next picture shows comes from the copy. The new
    // title on the original must not reach it.
    root->setVisible(false);
    button->setTitleText("Stop");
    scene->addChild(copy);
    EXPECT_TRUE(picture().getPixels().rgba == original.getPixels().rgba);
    EXPECT_EQ(copy->findWidget<Button>("button")->getTitleText(), "Go");
    EXPECT_EQ(copy->getCustomTag(), 7);
    EXPECT_EQ(copy->getCustomText(), "1,200");
}

TEST_F(WidgetTest, ChildrenFollowAResizedParent) {
    Layout* parent = box(scene, {0, 0, 200, 200});
    Layout* top = box(parent, {0, 180, 50, 20});
    Layout* body = box(parent, {0, 20, 200, 160});
    Layout* half = box(parent, {100, 50, 10, 10});
    top->setSticking(Stick::Middle, Stick::End);
    body->setSticking(Stick::Stretch, Stick::Stretch);
    half->setPositionType(PositionType::Percent);

    // Shrinking to nothing on the way must not lose the margins or shares. From 200 by 200 to 300
    // by 400, `top` moves by half the added width and all the added height, `body` grows by 100
    // and 200, and `half` stays at 50 and 25 percent.
    parent->setContentSize({0, 0});
    parent->setContentSize({300, 400});
    EXPECT_EQ(top->getPosition(), Vec2(50, 380));
    EXPECT_EQ(body->getBoundingBox(), Rect(0, 20, 300, 360));
    EXPECT_EQ(half->getPosition(), Vec2(150, 100));
}

TEST_F(WidgetTest, LinesChildrenUpByTheirMargins) {
    Layout* row = box(scene, {0, 0, 300, 100});
    row->setLayoutType(Layout::Type::Horizontal);
    Layout* first = box(row, {0, 0, 50, 20});
    Layout* second = box(row, {0, 0, 50, 20});
    // The second box starts where the first ends, less the margin: 50 - 9 = 41. Gravity centres it
    // in the height: (100 - 20) / 2 = 40. The first has no parameter and stays at the top, at 80.
    second->setLayoutParameter(LayoutParameter{{.left = -9}, Gravity::Center});
    frames();
    EXPECT_EQ(first->getPosition(), Vec2(0, 80));
    EXPECT_EQ(second->getPosition(), Vec2(41, 40));
    // The row lines up again when a child changes size: 70 - 9 = 61.
    first->setContentSize({70, 20});
    frames();
    EXPECT_EQ(second->getPosition(), Vec2(61, 40));
}

TEST_F(WidgetTest, ClicksOnlyWhenTouchEnabledAndLiftedInside) {
    auto* button = box<Button>(scene, {0, 0, 100, 100});
    int32_t clicks = 0;
    button->setClickCallback([&](Widget*) { ++clicks; });
    tap({50, 50});
    button->setTouchEnabled(true);
    // Pressed inside and lifted outside, which is no click even with touch enabled.
    drag({50, 50}, {300, 50});
    EXPECT_EQ(clicks, 0);
    tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ASliderKeepsItsDragFromTheScrollViewAround) {
    auto* view = box<ScrollView>(scene, {0, 0, 400, 400});
    view->setBounceEnabled(true);
    auto* slider = box<Slider>(view, {100, 100, 200, 10});
    std::vector<int> events;
    slider->setEventCallback([&](Slider*, Slider::EventType type) { events.push_back(static_cast<int>(type)); });
    // The drag ends at x 250, which is (250 - 100) / 200 or 75 percent of the slider. It also
    // travels 180 upwards, which would scroll the view if the view took the touch over.
    drag({100, 120}, {250, 300}, 2);
    EXPECT_EQ(slider->getPercent(), 75);
    // One event for the press, one for each of the two steps of the drag and one for the release.
    EXPECT_THAT(events, testing::ElementsAre(1, 0, 0, 2));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2());
}

TEST_F(WidgetTest, SurvivesRemovalInsideEveryCallback) {
    // `fatal` is the number of the callback, counted from 0 over all kinds, that empties the
    // scene. Seven rounds put the removal at each place in the sequence, and the later ones may
    // find no such callback.
    for (int32_t fatal = 0; fatal < 7; ++fatal) {
        for (const bool sliding : {false, true}) {
            auto* view = box<ScrollView>(scene, {0, 0, 400, 400});
            Widget* widget = sliding ? box<Slider>(view, {0, 0, 200, 100}) : box<Widget>(view, {0, 0, 200, 100});
            int32_t calls = 0;
            // Takes any arguments, so one lambda serves the touch, click and slider callbacks and
            // they share the count.
            const auto hit = [&](auto...) {
                if (calls++ == fatal) scene->removeAllChildren();
            };
            widget->setTouchEnabled(true);
            widget->setTouchCallback(hit);
            widget->setClickCallback(hit);
            if (sliding) static_cast<Slider*>(widget)->setEventCallback(hit);
            // A weak reference does not keep the widget alive, so it shows whether the widget is
            // really gone.
            const Weak<Widget> watch = widget;
            drag({50, 50}, {60, 50}, 1);
            frames();
            // The widget must be gone exactly when the fatal call came; with fewer calls it has to
            // be alive still.
            EXPECT_EQ(watch.get() == nullptr, calls > fatal);
            scene->removeAllChildren();
        }
    }
}

class LayoutReaderTest : public WidgetTest {
protected:
    // The child sits in a heap allocation of its own, so the returned reference stays valid when
    // more siblings are added and the vector moves its pointers.
    static packed::WidgetT& addTo(packed::WidgetT& parent, const std::string& name, const Rect& rect) {
        auto& child = *parent.children.emplace_back(std::make_unique<packed::WidgetT>());
        child.name = name;
        child.position = std::make_unique<packed::Pair>(rect.minX(), rect.minY());
        child.size = std::make_unique<packed::Pair>(rect.size.width, rect.size.height);
        return child;
    }

    // Packs a panel that stretches with the height, a picture held to its top edge and a list with
    // one text. The picture's name is open, so that a case can ask for one that does not exist.
    static std::string pack(const std::string& picture = "blue.png") {
        packed::LayoutT layout;
        layout.root = std::make_unique<packed::WidgetT>();
        packed::WidgetT& root = *layout.root;
        root.kind.Set(packed::PanelT());
        root.kind.AsPanel()->color = 0xFF0000FF;
        root.size = std::make_unique<packed::Pair>(640, 1136);
        root.stick_y = packed::Stick::Stretch;

        packed::WidgetT& icon = addTo(root, "Image_icon", {0, 1036, 100, 100});
        icon.stick_y = packed::Stick::End;
        icon.kind.Set(packed::ImageViewT());
        icon.kind.AsImageView()->picture = std::make_unique<packed::PictureT>();
        icon.kind.AsImageView()->picture->name = picture;

        packed::WidgetT& list = addTo(root, "ListView_1", {0, 0, 300, 300});
        list.kind.Set(packed::ListViewT());
        packed::WidgetT& label = addTo(list, "Label_4", {0, 0, 200, 40});
        label.kind.Set(packed::TextT());
        label.kind.AsText()->caption = std::make_unique<packed::CaptionT>();
        label.kind.AsText()->caption->key = "B1";

        flatbuffers::FlatBufferBuilder builder;
        packed::FinishLayoutBuffer(builder, packed::Layout::Pack(builder, &layout));
        // The buffer may hold zero bytes, so the string is made with its length. It is a copy and
        // outlives the builder.
        return {reinterpret_cast<const char*>(builder.GetBufferPointer()), builder.GetSize()};
    }

    LayoutReader* reader = LayoutReader::getInstance();
};

TEST_F(LayoutReaderTest, BuildsTranslatesAndFitsTheScreen) {
    const std::string path = folder.write("ui/a.csb", pack());
    reader->setTranslator([](const std::string& key) { return "text of " + key; });
    Widget* root = add(reader->read("ui/a.csb"));
    EXPECT_THAT(pixel(50, 1100), looksLike(kBlue));
    EXPECT_THAT(pixel(400, 400), looksLike(kRed));
    EXPECT_EQ(root->findWidget<Text>("Label_4")->getString(), "text of B1");
    // The list places its item itself, at the top: 300 - 40 = 260, not the 0 stored in the layout.
    EXPECT_EQ(root->findWidget("Label_4")->getPosition(), Vec2(0, 260));
    EXPECT_EQ(root->findWidget("Label_4")->clone()->getLayoutFile(), "ui/a.csb");

    // With the file gone, the reads below can succeed only from what the reader has kept.
    std::filesystem::remove(path);
    for (const float height : {960.0f, 1386.0f}) {
        director->setDesignResolutionSize({640, height});
        root = reader->read("ui/a.csb");
        Widget::create()->addChild(root);
        // The root was fitted to the screen as it was read; a parent that then grows from nothing
        // to the same size must not stretch it again.
        root->getParent()->setContentSize(root->getContentSize());
        EXPECT_EQ(root->getContentSize(), Size(640, height));
        EXPECT_EQ(root->findWidget("Image_icon")->getPositionY(), height - 100);
    }
}

TEST_F(LayoutReaderTest, NamesTheLayoutsPicturesWithoutBuildingIt) {
    // green.png exists nowhere in the folder, yet its name comes back and no fault is expected for
    // it, as the pictures are not loaded.
    folder.write("ui/a.csb", pack("green.png"));
    EXPECT_THAT(reader->getPictures("ui/a.csb"), testing::ElementsAre("green.png"));
    EXPECT_THAT(reader->getPictures("ui/none.csb"), testing::IsEmpty());
    expectFault("ui/none.csb");
}

TEST_F(LayoutReaderTest, FaultsNameTheFile) {
    EXPECT_EQ(reader->read("ui/none.csb"), nullptr);
    expectFault("ui/none.csb");
    folder.write("ui/lacking.csb", pack("absent.png"));
    // A missing picture does not stop the layout from being built; the fault names both the
    // picture and the layout.
    EXPECT_NE(reader->read("ui/lacking.csb"), nullptr);
    expectFault("absent.png in layout ui/lacking.csb");

    const std::string whole = pack();
    for (const size_t length : {size_t{0}, size_t{3}, whole.size() / 2}) {
        folder.write("ui/cut.csb", whole.substr(0, length));
        EXPECT_EQ(reader->read("ui/cut.csb"), nullptr);
        expectFault("ui/cut.csb");
    }
    for (size_t at = 0; at < whole.size(); ++at) {
        std::string garbled = whole;
        // Turns over all eight bits of one byte, so each position is damaged once on its own.
        garbled[at] = static_cast<char>(~garbled[at]);
        folder.write("ui/garbled.csb", garbled);
        // All rounds use the same path, so a layout kept from an earlier round would hide the new
        // damage.
        reader->clearCache();
        if (!reader->read("ui/garbled.csb")) {
            // A refusal must leave at least one fault that names the file. Taking the faults
            // empties the log, so the check after this one then passes on an empty list.
            EXPECT_THAT(log.takeFaults(), testing::Contains(testing::HasSubstr("ui/garbled.csb"))) << at;
        }
        // A damaged layout that still reads names itself in each fault it causes.
        EXPECT_THAT(log.takeFaults(), testing::Each(testing::HasSubstr("ui/garbled.csb"))) << at;
    }
}

}  // namespace
}  // namespace test
