/*
 * Layout sources are packed by the real packer program and read back by the engine's LayoutReader,
 * so sizes, styles and fragments are checked on the finished widgets. SetUp writes the shared art,
 * texts and theme but packs nothing: each test brings its own source, which show packs, reads as
 * the layout a and adds to the scene. get and box then look widgets up by name below root, so show
 * has to succeed first. Mistakes are checked on the packer's log instead.
 */
#include "Engine/Files/FileUtils.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/LayoutReader.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/PageView.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"
#include "Secrets.h"
#include "Tests/Support/SceneTest.h"

namespace {

using namespace engine;
using test::looksLike;
using testing::HasSubstr;

// The button names just key; its look when touched is found under the same name with _pressed.
constexpr const char* kLayoutArt = R"(color gold #FFCC00
sheet ui
in ui
picture key 40x20
    rect width=40 height=20 fill=#00FF00
picture key_pressed 40x20
    rect width=40 height=20 fill=#0000FF
)";

constexpr const char* kTheme = R"(style layout *x*
style row *x_ gap=10
style column *x_ gap=10
style space *x*
style text *x_ size=20
style big size=30
style title .big color=gold
fragment box label title=@B1
    column pad=5
        text {label} .title text={title}
        children
)";

/// Packs layouts and reads them with the engine.
class LayoutsTest : public test::SceneTest {
protected:
    void SetUp() override {
        Image::setTextureKey(secrets::kTextureKey);
        folder.write("icons.json", R"({"icons": {}})");
        folder.write("Content/Art/test.art", kLayoutArt);
        folder.write("Content/Texts/test.texts", "B1 = Upgrade\n");
        folder.write("Content/Layouts/theme.layouts", kTheme);
        // The folder is filled by the first pack; the path is registered beforehand so that show
        // can read at once.
        FileUtils::getInstance()->addSearchPath(folder.path() / "out/app");
        // The brackets show whether a text went through the translator: the key B1 becomes <B1>,
        // while a literal text stays as written.
        LayoutReader::getInstance()->setTranslator([](const std::string& key) { return "<" + key + ">"; });
    }

    /// The packer's complaint, if it fails.
    std::string pack(const std::string& source, const std::string& output = "out") {
        // The same file is overwritten each time, so a test's earlier source is gone and wrong
        // sources need no cleaning up.
        folder.write("Content/Layouts/x.layouts", source);
        const std::string command =
            fmt::format("cd '{}' && '{}' Content {} --icons icons.json >log 2>&1", folder.path().string(),
                        (test::programFolder() / "voz-pack").string(), output);
        return std::system(command.c_str()) == 0 ? "" : read("log");
    }

    std::string read(const std::string& file) const { return test::readFile(folder.path() / file); }

    // The source must define a layout named a. The result is false when the engine cannot read it,
    // so tests assert it before they touch root.
    bool show(const std::string& source) {
        EXPECT_EQ(pack(source), "");
        root = LayoutReader::getInstance()->read("ui/a.csb");
        if (root) scene->addChild(root);
        return root != nullptr;
    }

    template <class T = Widget>
    T& get(const std::string& name) {
        // A missing widget throws, which ends the test with its name, where a null reference would
        // crash it.
        if (T* found = root->findWidget<T>(name)) return *found;
        throw std::runtime_error("no such widget: " + name);
    }

    // The box is in the coordinates of the widget's parent, from its bottom-left corner, not in
    // those of the screen.
    Rect box(const std::string& name) { return get(name).getBoundingBox(); }

    Widget* root = nullptr;
};

TEST_F(LayoutsTest, RowsAndColumnsPlaceTheirChildrenAndFollowATallerScreen) {
    ASSERT_TRUE(show(R"(layout a flow=column pad=16 gap=10
    row h=60
        image Icon picture=key
        panel One *x*
        panel Two 2*x30 at=top
    panel Body *x*
        panel Corner 50x50 at=bottom-right move=-5,5
        panel Middle 100x100
        widget Fixed 20x20 pos=30,40
    row justify=end
        panel Ok 100x50
)"));
    // The five are Icon, One, Two, Body and Ok; those in Body are its own children.
    EXPECT_EQ(root->getChildren().size(), 5u) << "plain rows leave no widget behind";
    EXPECT_EQ(box("Icon"), Rect(16, 1080, 40, 20));
    // The row has 640 - 2 * 16 = 608 points. Less the icon's 40 and two gaps of 10, 548 are shared
    // 1 to 2 between One and Two: 182.7 and 365.3, rounded to whole points. One starts at 16 + 40
    // + 10 = 66.
    EXPECT_EQ(box("One"), Rect(66, 1060, 183, 60));
    EXPECT_EQ(box("Two"), Rect(259, 1090, 365, 30));
    // Of 1136 points, the padding takes 32, the rows 60 and 50 and the two gaps 20, which leaves
    // 974 for Body.
    EXPECT_EQ(box("Body"), Rect(16, 76, 608, 974));
    EXPECT_EQ(box("Middle"), Rect(254, 437, 100, 100));

    // The engine alone places the children anew here, without the packer. The added 250 points go
    // to Body; the top row moves up by them, Middle by half of them, and what hangs on the bottom
    // stays.
    root->setContentSize({640, 1386});
    EXPECT_EQ(box("One"), Rect(66, 1310, 183, 60));
    EXPECT_EQ(box("Body"), Rect(16, 76, 608, 1224));
    EXPECT_EQ(box("Middle"), Rect(254, 562, 100, 100));
    EXPECT_EQ(box("Corner"), Rect(553, 5, 50, 50));
    // pos gives the centre of the widget: 30,40 less half of 20 x 20 is 20,30.
    EXPECT_EQ(box("Fixed"), Rect(20, 30, 20, 20));
    EXPECT_EQ(box("Ok"), Rect(524, 16, 100, 50));
}

TEST_F(LayoutsTest, ALiveColumnKeepsItsJustifyWhenAChildIsHidden) {
    ASSERT_TRUE(show(R"(layout a
    column Padded 200x100 pos=0,0 live gap=0 justify=center pad=0,10
        panel Above 200x30
        panel Below 200x30
    column Plain 200x100 pos=300,0 live gap=0 justify=center
        panel First 200x30
        panel Second 200x30
    column Last 200x100 pos=0,300 live justify=end
        panel Only 200x30
)"));
    // A frame runs first, as live columns place their children while the game runs.
    frames();
    // Within the padding there are 80 points for 60 of panels. The 20 left are halved, so the
    // upper panel ends at 100 - 10 - 10 = 80 and the lower one starts at 10 + 10 = 20.
    EXPECT_EQ(box("Above").maxY(), 80);
    EXPECT_EQ(box("Below").minY(), 20);
    EXPECT_EQ(box("Second").minY(), 20);
    EXPECT_EQ(box("Only").minY(), 0);
    // The shown rest of a centred column stands in its middle, not at its top.
    get("First").setVisible(false);
    // Laying out by hand takes the hidden panel into account without waiting for a frame: (100 -
    // 30) / 2 = 35.
    get<Layout>("Plain").doLayout();
    EXPECT_EQ(box("Second").minY(), 35);
}

TEST_F(LayoutsTest, FragmentsTakeParametersChildrenAndOptionsAndStylesYieldToOptions) {
    ASSERT_TRUE(show(R"(layout a 300x_ flow=column
    box Plain
    box Own title="12.30" name=Box hidden
        for n 1..3
            if {n != 2}
                text Line_{n} size=10 .title "{n * 2} of {0}"
)"));
    // A box is two paddings of 5 and a line of 36 at size 30, which makes 46. Each of the two
    // lines of size 10 in the second box adds a gap of 10 and 12 of its own. The hidden box keeps
    // its room.
    EXPECT_EQ(root->getContentSize(), (Size{300, 46 + 46 + 2 * 22}));
    EXPECT_EQ(get<Text>("Plain").getString(), "<B1>");
    EXPECT_EQ(get<Text>("Plain").getFontSize(), 30);
    EXPECT_EQ(get<Text>("Plain").getTextColor(), Color::hex(0xFFCC00));
    EXPECT_EQ(get<Text>("Own").getString(), "12.30");
    EXPECT_FALSE(get("Box").isVisible());
    EXPECT_EQ(get("Line_3").getParent(), &get("Box"));
    // The calculation in braces is done by the packer, while {0} is left in the text for the game
    // to fill.
    EXPECT_EQ(get<Text>("Line_3").getString(), "6 of {0}");
    // The option wins over the style's 30, although it is written before it.
    EXPECT_EQ(get<Text>("Line_3").getFontSize(), 10);
    EXPECT_EQ(root->findWidget("Line_2"), nullptr);
}

TEST_F(LayoutsTest, EveryKindComesOutAsItsWidget) {
    ASSERT_TRUE(show(R"(layout a fill=gold*0.5
    button Button pos=100,100 picture=key touch tag=7
    image Image w=80 picture=key
    field Field 100x40 placeholder=@B1 max_length=3 "abc"
    bar Bar 100x10 picture=key percent=40
    slider Slider 100x10 picture=key thumb=key percent=30
    scroll Scroll 100x100 flow=column
        panel Tall *x300
    list List 100x50 flow=row gap=4
        panel First 80x*
        panel Second 80x*
    pages Pages 100x100
        panel *x*
        panel *x*
    row Live live 300x40 pad=5,0
        text Grows w=_ "Wide words"
        image After picture=key
)"));
    frames();
    // Half of FFCC00 is 7F.8, 66 and 00, and the first is rounded up to 80.
    EXPECT_THAT(pixel(5, 5), looksLike(Color::hex(0x806600)));
    EXPECT_THAT(pixel(100, 100), looksLike(Color::hex(0x00FF00)));
    // The touch is not lifted, so the button still shows its pressed picture when the next line
    // looks.
    touch(TouchPhase::Began, {100, 100});
    EXPECT_THAT(pixel(100, 100), looksLike(Color::hex(0x0000FF)));
    EXPECT_EQ(get<Button>("Button").getTag(), 7);
    // With the width alone given, the height follows the picture's shape: 20 * 80 / 40 = 40.
    EXPECT_EQ(get<ImageView>("Image").getContentSize(), (Size{80, 40}));
    EXPECT_EQ(get<TextField>("Field").getString(), "abc");
    EXPECT_EQ(get<LoadingBar>("Bar").getPercent(), 40);
    EXPECT_EQ(get<Slider>("Slider").getPercent(), 30);
    EXPECT_EQ(get<ScrollView>("Scroll").getInnerContainerSize(), (Size{100, 300}));
    // The second item starts after the first one's 80 points and the gap of 4, and its star takes
    // the list's whole height.
    EXPECT_EQ(get<ListView>("List").getItem(1)->getBoundingBox(), Rect(84, 0, 80, 50));
    EXPECT_EQ(get<PageView>("Pages").getChildren().size(), 2u);
    EXPECT_GT(box("Grows").size.width, 50);
    // The text's width is known only once the engine has measured it, so the live row has to move
    // the image after it. The gap of 10 comes from the style row.
    EXPECT_FLOAT_EQ(box("After").minX(), box("Grows").maxX() + 10);
}

TEST_F(LayoutsTest, TheSameSourcesGiveTheSameBytesAndAnEditRewritesOneFile) {
    const std::string others = "layout new/b,new/c\n  text \"{layout}\"\nlayout d served\n";
    // One source file holds four layouts, and only the text in a changes between the first two
    // runs. The log of the second counts a single file, so work is saved by output, not by source.
    ASSERT_EQ(pack(others + "layout a\n  box One\n"), "");
    ASSERT_EQ(pack(others + "layout a\n  box Two\n"), "");
    EXPECT_EQ(read("log"), "Packed 1 files\n");
    ASSERT_EQ(pack(others + "layout a\n  box Two\n", "again"), "");
    for (const std::string file : {"app/ui/a.csb", "app/ui/new/b.csb", "server/csb/d.csb"}) {
        EXPECT_THAT(read("out/" + file), HasSubstr("VOZL"));
        EXPECT_EQ(read("out/" + file), read("again/" + file));
    }
    // {layout} stands for each name of the list in turn, so the two files differ. The layout
    // marked served goes to the server's folder and its list of sums instead of the app.
    EXPECT_THAT(read("out/app/ui/new/c.csb"), HasSubstr("new/c"));
    EXPECT_THAT(read("out/server/md5.json"), HasSubstr("csb/d.csb"));
}

TEST_F(LayoutsTest, MistakesStopItWithFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"  text .huge", "2: error: unknown style 'huge'"},
        {"  boxx A", "2: error: unknown widget or fragment 'boxx'"},
        {"  image picture=lock", "2: error: unknown picture 'lock'"},
        {"  text @B2", "2: error: unknown text key 'B2'"},
        {"  box A @B2", "2: in Content/Layouts/theme.layouts:10: error: unknown text key 'B2'"},
        {"  text colour=gold", "2: error: unknown option 'colour'"},
        {"  text A hiden", "2: error: unknown option 'hiden'"},
        {"  image .big", "2: in Content/Layouts/theme.layouts:6: error: unknown option 'size' for this image"},
        {"  box A titel=B", "2: error: unknown option 'titel'"},
        {"  text align=middle", "2: error: unknown align 'middle'"},
        {"  text 10x10 w=20", "2: error: duplicate option 'w'"},
        {"  text A\n  row\n    image A", "4: error: duplicate name 'A' (first at Content/Layouts/x.layouts:2)"},
        {"layout a", "2: error: duplicate layout 'a'"},
        {"style s\nstyle s", "3: error: duplicate style 's'"},
        {"  box", "2: error: expected a value for 'label'"},
        {"  f\n    text\nfragment f\n  panel", "2: error: this fragment takes no children"},
        {"  f\nfragment f\n  f", "3: error: this fragment uses itself"},
        {"  row w=100\n    panel 60x10\n    panel 60x10", "2: error: the children need 30 points more"},
    };
    for (const auto& [source, message] : cases) {
        EXPECT_THAT(pack("layout a\n" + source), HasSubstr("x.layouts:" + message)) << source;
    }
}

}  // namespace
