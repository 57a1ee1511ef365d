/*
 * The packer program is run on a small content folder, and its outputs are examined as plain
 * files: lists as text, pages as decoded pixels, the database out of its zip archive and maps as
 * flatbuffers. SetUp writes sources that pack without a complaint; a test adds or replaces some
 * with write, calls pack, and then reads below out or in the log. Runs within a test share the
 * output folder and the cache unless told otherwise, so their order matters where a test checks
 * what is rewritten. Most expectations follow from pictures being drawn at twice their size in
 * points unless density says otherwise.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <array>
#include <cstdio>
#include <tuple>

#include "Classes/Config/World/TmxIds_generated.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/PictureFormat.h"
#include "Secrets.h"
#include "Tests/Support/Folders.h"

namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Files = std::map<std::string, std::string>;

/// Runs the packer, as the build does, on a small content folder.
class PackerTest : public testing::Test {
protected:
    void SetUp() override {
        // The single glyph fills its whole square, so an icon made of it can be checked at a point
        // in its inside. frame_none is the shape with which a table's @slab is drawn, and flood
        // fills a picture to its edges.
        folder_.write("icons.json",
                      R"({"icons": {"slab": {"body": "<path fill=\"currentColor\" d=\"M0 0h512v512H0z\"/>"}}})");
        write("Art/Kit/kit.art",
              "color gilt #FFCC00\nsheet icons\nsheet ui pages=2\n"
              "shape frame_none name tint\n  glyph {name} {width} {tint} move={width / 2},{height / 2}\n"
              "shape flood paint\n  rect width={width} height={height} fill={paint}\n");
        write("Art/ui.art", "in ui\npicture panel 10x6 insets=2,1\n  flood gilt\nalias panel UI_27\n");
        write("Texts/main.texts", "B1 = Upgrade\n");
    }

    void write(const std::string& source, std::string_view text) { folder_.write("Content/" + source, text); }

    // The result is whether the packer exited with zero. Its messages are in log, which each run
    // overwrites, so it has to be read before the next run.
    bool pack(const std::string& output = "out", const std::string& cache = "cache") {
        const std::string command =
            fmt::format("cd '{}' && '{}' Content {} --icons icons.json --cache {} >log 2>&1", folder_.path().string(),
                        (test::programFolder() / "voz-pack").string(), output, cache);
        return std::system(command.c_str()) == 0;
    }

    std::string log() const { return test::readFile(folder_.path() / "log"); }
    std::string read(const std::string& output) const { return test::readFile(folder_.path() / "out" / output); }
    /// A frame's entries in the list of a sheet's page, such as "big-0".
    std::string frame(const std::string& name, const std::string& page = "big-0") const {
        // The entries are cut out from the picture's name to the end of its dict, so a match
        // cannot come from a neighbour. The name is searched without what precedes it: a picture
        // whose name merely ends the same way would be found too. A picture that is not on the
        // page gives an empty string.
        const std::string list = read("app/plist/" + page + ".plist");
        const size_t start = list.find(name + "</key><dict>");
        return start == std::string::npos ? std::string() : list.substr(start, list.find("</dict>", start) - start);
    }

    // Paths are relative to the output folder, so the maps of two folders can be compared
    // directly. The file stamps is left out of them. A map is sorted, which gives rewritten its
    // fixed order.
    Files files(const std::string& output = "out") const {
        Files files;
        for (const auto& entry : fs::recursive_directory_iterator(folder_.path() / output)) {
            if (!entry.is_regular_file() || entry.path().filename() == "stamps") continue;
            files[entry.path().lexically_relative(folder_.path() / output)] = test::readFile(entry);
        }
        return files;
    }

    /// Packs again, and returns the outputs that were written. A second link keeps each old file recognisable.
    std::vector<std::string> rewritten() {
        // The copy is made of hard links, so each output has two names before the run. A file that
        // the packer replaces is a new one with a single link, while an untouched one still has
        // two. This works because outputs are replaced, not written in place. The output folder
        // must exist, and the old copy goes first, as linking over existing files fails.
        const fs::path old = folder_.path() / "old", out = folder_.path() / "out";
        fs::remove_all(old);
        fs::copy(out, old, fs::copy_options::recursive | fs::copy_options::create_hard_links);
        EXPECT_TRUE(pack()) << log();
        std::vector<std::string> paths;
        for (const auto& [path, bytes] : files()) {
            if (fs::hard_link_count(out / path) == 1) paths.push_back(path);
        }
        return paths;
    }

    std::string database() const {
        // The archive is only read, so discarding it closes it without writing. A missing archive
        // or entry gives an empty string.
        const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
            zip_open((folder_.path() / "out/app/json/database.pd").c_str(), ZIP_RDONLY, nullptr), zip_discard);
        zip_stat_t status{};
        if (!archive || zip_stat(archive.get(), "database.xml", 0, &status) != 0) return {};
        std::string xml(status.size, '\0');
        // The size and the index come from the status filled above, and the entry is closed before
        // the archive goes.
        zip_file_t* entry = zip_fopen_index(archive.get(), status.index, 0);
        zip_fread(entry, xml.data(), xml.size());
        zip_fclose(entry);
        return xml;
    }

    // A page that is missing or cannot be decoded comes back with a width of 0, which a test also
    // uses to show that a sheet has no further page.
    engine::Pixels page(const std::string& name) const {
        return engine::decodeSheetPicture(read("app/plist/" + name + ".pvr.ccz"), secrets::kTextureKey)
            .value_or(engine::Pixels{});
    }

    static std::vector<int> pixel(const engine::Pixels& pixels, int x, int y) {
        // Beyond the right or bottom edge the result is empty and matches no colour, so a page of
        // the wrong size fails the expectation instead of reading past the bytes. Negative
        // positions are not caught.
        if (x >= pixels.width || y >= pixels.height) return {};
        // Pixels lie row by row with four bytes each, so (2, 1) on a page 10 wide starts at byte
        // 48.
        const auto first = pixels.rgba.begin() + (y * pixels.width + x) * 4;
        return {first, first + 4};
    }

    test::TemporaryFolder folder_;
};

TEST_F(PackerTest, MistakesStopItWithFileAndLine) {
    struct Case {
        std::string file;
        std::string text;
        std::string message;
    };
    // Each message starts with the line of the mistake, which counts blank lines and comments too.
    // A mistake in a single element is reported at its own line, but one that shows when the
    // picture is drawn as a whole, such as broken SVG, at the line of the picture. A fixed text
    // key on a row of a series is a duplicate from its second id on, so it is reported at that
    // same row.
    const Case cases[] = {
        {"Texts/x.texts", "# Note\n\nB1 = Again",
         "3: error: duplicate text key 'B1' (first at Content/Texts/main.texts:1)"},
        {"Texts/x.texts", "no key here", "1: error: expected 'key = text'"},
        {"Tables/x.table", "columns\n  id\nrows id\n  1 cost=2", "4: error: unknown column 'cost'"},
        {"Tables/x.table", "columns\n  id\nrows id\n  1..3\n  2", "5: error: duplicate id '2' (first on line 4)"},
        {"Tables/x.table", "columns\n  id\nrows id\n  1 2", "4: error: no column is left for '2'"},
        {"Tables/x.table", "columns\n  id\n  name text\nrows id name\n  1 B2", "5: error: unknown text key 'B2'"},
        {"Tables/x.table", "columns\n  id\n  icon picture\nrows id icon\n  1 pane", "5: error: unknown picture 'pane'"},
        {"Tables/x.table", "columns\n  id\n  icon picture\nrows id icon\n  1 @slob",
         "5: error: cannot draw 'frame_none'"},
        {"Tables/x.table", "columns\n  id\n  next row=x list=|\nrows id next\n  1 1;5|9;1",
         "5: error: column 'next': table 'x' has no row with id '9'"},
        {"Tables/x.table", "columns\n  id\n  name text key=k = \"No. {id}\"\nrows id\n  1..2",
         "5: error: duplicate text key 'k'"},
        {"Tables/x.table", "columns\n  id = {id + 1}\nrows id\n  -", "4: error: column 'id' depends on itself"},
        {"Tables/x.table", "columns\n  id\nrows id\n  {1 / 0}", "4: error: no finite result"},
        {"Tables/x.table", "columns\n    id\n  name", "3: error: the indentation matches no line above"},
        {"Art/x.art", "in ui\npicture a 4x4\n  rect fill=gilded", "3: error: unknown colour 'gilded'"},
        {"Art/x.art", "in ui\npicture a 4x4\n  blob", "3: error: unknown shape 'blob'"},
        {"Art/x.art", "in ui\npicture a 4x4\n  flood gilt size=2", "3: error: shape 'flood' has no parameter 'size'"},
        {"Art/x.art", "in ui\npicture a 4x4\n  <g>", "2: error: the SVG cannot be drawn"},
        {"Art/x.art", "in ui\npicture a 4x4\n  glyph slab-2 4 gilt",
         "3: error: unknown glyph 'slab-2'; there are slab"},
        {"Art/x.art", "shape a\n  a\nin ui\npicture a 4x4\n  a", "2: error: a shape draws itself without end"},
        {"Art/x.art", "in icons\nicon panel slab", "2: error: duplicate picture 'panel.png'"},
        {"Art/x.art", "in nowhere\nicon a slab", "2: error: unknown sheet 'nowhere'"},
        {"Art/x.art", "in nowhere:hud\nicon a slab", "2: error: unknown sheet 'nowhere'"},
        {"Art/x.art", "in ui:\nicon a slab", "2: error: 'ui:' names no group of the sheet"},
        {"Art/x.art", "in ui:{stage}\npicture a 4x4\n  flood gilt", "2: error: unknown name 'stage'"},
        {"Art/x.art", "in ui\npicture a 4x4 card=etc1\n  flood gilt",
         "2: error: only a picture in a folder may be kept"},
        {"Art/x.art", "in app/a/\npicture a 4x4 card=pvr\n  flood gilt", "2: error: only a picture in a folder may be"},
        {"Art/x.art", "in app/a/\npicture a 4x4 card=etc1\n  rect width=2 height=4 fill=gilt",
         "2: error: a picture kept on the card in blocks must be opaque"},
        {"Art/x.art", "alias pane b", "1: error: unknown picture 'pane'"},
        {"Art/x.art", "export panel app/../../a.png", "1: error: 'app/../../a.png' is neither under"},
        {"Maps/x.map", "seed 1\nfill 7", "2: error: no tile has the key 7"},
    };
    for (const auto& [file, text, message] : cases) {
        write(file, text);
        EXPECT_FALSE(pack()) << text;
        EXPECT_THAT(log(), HasSubstr(file + ':' + message));
        // The file goes before the next case, so that each run has one mistake.
        fs::remove(folder_.path() / "Content" / file);
    }
    // The content packs again once the wrong files are gone, so none of the failures came from
    // what SetUp wrote.
    EXPECT_TRUE(pack()) << log();
}

TEST_F(PackerTest, AFailureIsNotForgottenByTheNextRun) {
    ASSERT_TRUE(pack());
    write("Texts/x.texts", "B1 = Again");
    // Nothing changes between these two runs. If the failed one had been recorded as done, the
    // second would find its sources unchanged and report success.
    EXPECT_FALSE(pack());
    EXPECT_FALSE(pack());
}

TEST_F(PackerTest, TablesExpandSeriesAndDefineTheirTextsAndIcons) {
    // The row with level=1..2 gives two rows, 100 + 1 and 100 + 2. A dash leaves a cell to the
    // column's own formula: nice(100 * 1.6) is 160, and for level 2 it rounds 256 to 260. The
    // space after the # makes it a comment, unlike the one in the colour.
    write("Tables/building.table", R"(
columns
    id = {type + level}
    type hidden
    level
    name text key=b{type}
    icon picture name=icon_{type}
    time = {nice(100 * 1.6 ^ level)}
    note
rows type name icon level=1..2
    100 "Mill {0}" @slab:#FF0000  # A comment
rows type level name time
    200 1 B1 -
        note="<a> & \"b\""
)");
    ASSERT_TRUE(pack()) << log();
    // Columns without a value are left out of the row, and the hidden type is used in formulas but
    // not written. B1 names an existing text and is kept as it is, while the quoted text gets the
    // key b100, which both levels share.
    EXPECT_THAT(database(), HasSubstr(R"(<table name="building">
<row id="101" level="1" name="b100" icon="icon_100" time="160"/>
<row id="102" level="2" name="b100" icon="icon_100" time="260"/>
<row id="201" level="1" name="B1" time="160" note="&lt;a&gt; &amp; &quot;b&quot;"/>
</table>)"));
    // The text of the two rows is written once.
    EXPECT_EQ(read("app/language/en.properties"), "B1=Upgrade\nb100=Mill {0}\n");
    EXPECT_THAT(read("app/plist/index.plist"),
                HasSubstr("<key>icon_100.png</key><string>plist/icons-0.plist</string>"));
    EXPECT_THAT(pixel(page("icons-0"), 80, 80), ElementsAre(255, 0, 0, 255));
}

// The game fetches the pictures that its tables name, so each is also a file of the content server.
TEST_F(PackerTest, ATablesPicturesAreServedAndAnUnknownOneStopsItAtItsRow) {
    write("Tables/item.table", R"(
columns
    id
    icon picture name=item_{id}
    badge picture = ""
rows id icon badge
    1 @slab:#FF0000 panel
    2 @slab:#00FF00 panel
)");
    ASSERT_TRUE(pack()) << log();
    const Files served = files();
    for (const char* file : {"server/image/item_1.png", "server/image/item_2.png", "server/image/panel.png"}) {
        EXPECT_TRUE(served.contains(file)) << file;
    }
    EXPECT_THAT(read("server/md5.json"), HasSubstr("image/item_1.png"));

    write("Tables/item.table", "columns\n    id\n    badge picture\nrows id badge\n    1 panel\n    2 no_such_badge\n");
    EXPECT_FALSE(pack());
    EXPECT_THAT(log(), HasSubstr("item.table:6: error: unknown picture 'no_such_badge'"));
}

TEST_F(PackerTest, Formulas) {
    // The first is 2 + 12 - 1.5. Powers group from the right, 2 ^ 9, and bind tighter than the
    // sign. pick falls back to its last choice when the number is beyond the list, nice keeps two
    // leading digits, and fractions are cut to four places. A bare number in braces stays as a
    // placeholder, and a doubled brace gives a single one.
    const Files cases = {
        {"{2 + 3 * 4 - 6 / 4}", "12.5"},
        {"{10 - 3 - 2}", "5"},
        {"{2 ^ 3 ^ 2},{-2 ^ 2}", "512,-4"},
        {"{1 < 2 && 7 % 4 == 3}", "1"},
        {"{nice(1250000.5)}", "1300000"},
        {"{pick(2, 'a', 'b')}{pick(9, 'a', 'c')}", "bc"},
        {"{if('a' != 'b', 1 / 3, 0)}", "0.3333"},
        {"{commas(-123456)}", "-123,456"},
        {"{join('x', pad(7, 3))}", "x007"},
        {"{1}{{x}", "{1}{x}"},
        {"{2 ^ 40}", "1099511627776"},
    };
    std::string table = "columns\n  id\nrows id\n";
    // The map yields the same order in both loops, so the expected rows must follow one another in
    // the database just as they were written.
    for (const auto& [formula, value] : cases) table += "  \"" + formula + "\"\n";
    write("Tables/x.table", table);
    ASSERT_TRUE(pack()) << log();
    std::string rows;
    for (const auto& [formula, value] : cases) rows += "<row id=\"" + value + "\"/>\n";
    EXPECT_THAT(database(), HasSubstr(rows));
}

TEST_F(PackerTest, TextsGoToTheirLanguageFiles) {
    // The file's name picks the language file: main goes to en, loading to loading-en. The first =
    // ends the key. Lines that are indented continue the text with a space, except after a written
    // \n, where none is added. Quotes keep the outer spaces, and the keys come out sorted.
    write("Texts/loading.texts", "queue full = a=b #1\\n\n  next\n  line\npad = \" x \"\n");
    ASSERT_TRUE(pack()) << log();
    EXPECT_EQ(read("app/language/loading-en.properties"), "pad= x \nqueue full=a=b #1\\nnext line\n");
}

TEST_F(PackerTest, AliasesShareOneDrawingAndEmptyPagesExist) {
    write("Art/ui.art", "in ui\npicture panel 10x6 insets=2,1\n  flood gilt/0.5\nalias panel UI_27\n");
    ASSERT_TRUE(pack()) << log();
    std::string frame;
    // The picture of 10 x 6 points is 20 x 12 pixels, and its insets of 2 and 1 double likewise.
    // It starts at 1, 1, behind the page's margin. The keys are joined in this order, so the list
    // must hold them in it, directly after the name.
    for (const auto& [key, value] : {std::pair{"x", 1},
                                     {"y", 1},
                                     {"width", 20},
                                     {"height", 12},
                                     {"density", 2},
                                     {"insetLeft", 4},
                                     {"insetTop", 2},
                                     {"insetRight", 4},
                                     {"insetBottom", 2}}) {
        frame += fmt::format("<key>{}</key><integer>{}</integer>", key, value);
    }
    // Both names must have the same entries, place included, which shows that the alias has no
    // copy of its own.
    for (const std::string name : {"panel.png", "UI_27.png"})
        EXPECT_THAT(read("app/plist/ui-0.plist"), HasSubstr(name + "</key><dict>" + frame));
    // Not premultiplied, and the edge is repeated into the margin.
    EXPECT_THAT(pixel(page("ui-0"), 21, 13), ElementsAre(255, testing::Gt(200), 0, 128));
    // The sheet asks for two pages. One is enough for its picture, but the second is still
    // written, empty and clear.
    EXPECT_THAT(pixel(page("ui-1"), 0, 0), ElementsAre(0, 0, 0, 0));
}

TEST_F(PackerTest, ClearMarginsAreLeftOutOfThePageButAClearPixelStaysAround) {
    // At density 1 a point is a pixel. The dot covers columns 3 to 6 and rows 2 to 6; with the
    // clear pixel around it, columns 2 to 7 and rows 1 to 7 are stored, 6 x 7 pixels from 2, 1.
    write("Art/x.art",
          "sheet big side=64\nshape dot\n  rect x=3 y=2 width=4 height=5 fill=gilt\nin big\n"
          "picture dot 10x10 density=1\n  dot\npicture edge 10x10 density=1\n  rect width=2 height=10 fill=gilt\n"
          "picture clear 30x30 density=1\n  rect width=30 height=30 fill=none\n");
    write("Art/ui.art", "in ui\npicture panel 10x6 insets=2,1\n  rect x=3 y=2 width=4 height=2 fill=gilt\n");
    ASSERT_TRUE(pack()) << log();
    // The pairs are joined without anything between them, so they must be neighbours in the list
    // and in this order.
    const auto numbers = [](std::initializer_list<std::pair<const char*, int>> pairs) {
        std::string text;
        for (const auto& [key, value] : pairs) text += fmt::format("<key>{}</key><integer>{}</integer>", key, value);
        return text;
    };
    // The rectangle, a clear pixel on each side; on the edge of the picture, none beyond it.
    EXPECT_THAT(frame("dot.png"), HasSubstr(numbers({{"width", 6},
                                                     {"height", 7},
                                                     {"sourceWidth", 10},
                                                     {"sourceHeight", 10},
                                                     {"trimLeft", 2},
                                                     {"trimTop", 1}})));
    EXPECT_THAT(frame("edge.png"), HasSubstr(numbers({{"width", 3},
                                                      {"height", 10},
                                                      {"sourceWidth", 10},
                                                      {"sourceHeight", 10},
                                                      {"trimLeft", 0},
                                                      {"trimTop", 0}})));
    // A picture with nothing to see still needs a frame, so a single pixel is kept for it.
    EXPECT_THAT(frame("clear.png"), HasSubstr(numbers({{"width", 1}, {"height", 1}, {"sourceWidth", 30}})));

    // The place on the page is up to the packer, so it is read from the list; -1 stands for an
    // entry that is missing.
    const auto place = [&](const std::string& name) {
        const auto at = [&](const char* key) {
            const std::string text = frame(name), mark = fmt::format("<key>{}</key><integer>", key);
            const size_t start = text.find(mark);
            return start == std::string::npos ? -1 : std::stoi(text.substr(start + mark.size()));
        };
        return std::pair(at("x"), at("y"));
    };
    const engine::Pixels pixels = page("big-0");
    const auto [x, y] = place("dot.png");
    // The four points are the stored piece's corners and those of the rectangle within it.
    // Together they show that the clear border is one pixel wide on each side and belongs to the
    // piece.
    EXPECT_THAT(pixel(pixels, x, y), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(pixel(pixels, x + 1, y + 1), ElementsAre(255, 204, 0, 255));
    EXPECT_THAT(pixel(pixels, x + 4, y + 5), ElementsAre(255, 204, 0, 255));
    EXPECT_THAT(pixel(pixels, x + 5, y + 6), ElementsAre(0, 0, 0, 0));
    // A nine-slice keeps the whole picture, as its borders are measured on it.
    EXPECT_THAT(frame("panel.png", "ui-0"),
                AllOf(HasSubstr(numbers({{"width", 20}, {"height", 12}})), Not(HasSubstr("sourceWidth"))));
}

/// A piece tells the largest rectangle of it that is opaque, less a pixel on each side, from its stored top-left
/// corner: here columns 4 to 35 and rows 8 to 35 of the picture, which is stored from column and row 3. A translucent
/// piece tells none; a nine-slice tells its own, within the whole picture.
TEST_F(PackerTest, APieceTellsWhereItIsOpaqueAPixelIn) {
    write("Art/x.art",
          "sheet big side=128\nin big\npicture notched 40x40 density=1\n"
          "  rect x=12 y=4 width=24 height=4 fill=gilt\n  rect x=4 y=8 width=32 height=28 fill=gilt\n"
          "picture veil 20x20 density=1\n  rect width=20 height=20 fill=gilt/0.9\n");
    write("Art/ui.art", "in ui\npicture panel 10x6 insets=2,1\n  rect x=1 width=9 height=6 fill=gilt\n");
    ASSERT_TRUE(pack()) << log();
    const auto opaque = [](int left, int top, int width, int height) {
        return fmt::format(
            "<key>opaqueLeft</key><integer>{}</integer><key>opaqueTop</key><integer>{}</integer>"
            "<key>opaqueWidth</key><integer>{}</integer><key>opaqueHeight</key><integer>{}</integer>",
            left, top, width, height);
    };
    // The lower rectangle, 32 x 28 = 896, beats the narrower one through both parts, 24 x 32 =
    // 768. Less a pixel on each side it covers columns 5 to 34 and rows 9 to 34, which from the
    // stored corner at 3, 3 is 2, 6 and 30 x 26.
    EXPECT_THAT(frame("notched.png"),
                AllOf(HasSubstr("<key>trimLeft</key><integer>3</integer>"), HasSubstr(opaque(2, 6, 30, 26))));
    // The width is asked for as well, because a missing frame would be an empty string and hold no
    // opaque entry either.
    EXPECT_THAT(frame("veil.png"), AllOf(HasSubstr("<key>width</key>"), Not(HasSubstr("opaque"))));
    // At twice the size: columns 2 to 19 and rows 0 to 11.
    EXPECT_THAT(frame("panel.png", "ui-0"), HasSubstr(opaque(3, 1, 16, 10)));
}

TEST_F(PackerTest, AFullSheetGoesOnWithFurtherPages) {
    // At twice the size the pictures are 40, 80 and 120 pixels wide and 40 high, two of them wider
    // than the side of 64. None may be dropped: each has to be in the index, and a second page has
    // to exist.
    write("Art/x.art", "sheet big side=64\nin big\npicture p{n} {20 * n}x20 n=1..3\n  flood gilt\n");
    ASSERT_TRUE(pack()) << log();
    EXPECT_THAT(read("app/plist/index.plist"), testing::AllOf(HasSubstr("p1.png"), HasSubstr("p2.png"),
                                                              HasSubstr("p3.png"), HasSubstr("big-1.plist")));
}

TEST_F(PackerTest, APageIsPackedIntoTheFewestPixelsThatHoldItsPictures) {
    // Along the page's whole side of 512 they would take 511 x 129 pixels.
    write("Art/x.art",
          "sheet big side=512\nin big\npicture tall 10x50 density=1\n  flood gilt\n"
          "picture small_{n} {20 + n * 7 % 30}x{10 + n * 13 % 90} n=1..30 density=1\n  flood gilt\n");
    ASSERT_TRUE(pack()) << log();
    const engine::Pixels pixels = page("big-0");
    // The bound lies below 511 * 129 = 65,919, so a packer that fills the page along its whole
    // side fails. The index is checked too, as a smaller page could also come from pictures moved
    // to another one.
    EXPECT_LT(pixels.width * pixels.height, 64000) << pixels.width << "x" << pixels.height;
    EXPECT_THAT(read("app/plist/index.plist"), AllOf(HasSubstr("<key>small_30.png</key><string>plist/big-0.plist"),
                                                     HasSubstr("<key>tall.png</key><string>plist/big-0.plist")));
}

// Each square and each strip has its own colour, so that none is the same drawing as another and
// takes no room.
TEST_F(PackerTest, SmallPicturesFillTheRoomThatLargerOnesLeaveBeside) {
    // Along a skyline, the narrow ones close over the room beside the squares: 51,300 pixels at best.
    write("Art/x.art",
          "sheet big side=512\nin big\npicture a 100x100 density=1\n  flood gilt\npicture b 80x80 density=1\n  flood "
          "gilt\n"
          "picture square_{n} 50x50 n=1..7 density=1\n  flood #1{n}2{n}3{n}\n"
          "picture strip_{n} 20x60 n=1..5 density=1\n  flood #4{n}5{n}6{n}\n");
    ASSERT_TRUE(pack()) << log();
    const engine::Pixels pixels = page("big-0");
    // With a margin pixel on each side the pictures need 102 * 102 + 82 * 82 + 7 * 52 * 52 + 5 *
    // 22 * 62 = 42,876 pixels. The bound allows some waste but less than a skyline leaves.
    EXPECT_LT(pixels.width * pixels.height, 48000) << pixels.width << "x" << pixels.height;
    EXPECT_THAT(pixel(pixels, 1, 1), ElementsAre(255, 204, 0, 255));
    for (const char* name : {"a.png", "square_7.png", "strip_5.png"})
        EXPECT_THAT(frame(name), HasSubstr("<key>x</key>"));
}

TEST_F(PackerTest, APictureWiderThanTheSideLeavesRoomBesideItForTheOthers) {
    // On a page only as wide as the picture, the square would take rows of its own below it: 302 x 80 pixels.
    write("Art/x.art",
          "sheet big side=64\nin big\npicture wide 300x40 density=1\n  flood gilt\n"
          "picture square 36x36 density=1\n  flood #123456\n");
    ASSERT_TRUE(pack()) << log();
    const engine::Pixels pixels = page("big-0");
    // The wide picture is 302 pixels with its margins and the square 38, together 340. The height
    // is that of the wide one, 40 + 2.
    EXPECT_EQ(pixels.width, 340);
    EXPECT_EQ(pixels.height, 42);
    EXPECT_EQ(page("big-1").width, 0) << "one page holds both";
}

TEST_F(PackerTest, ADrawingThatTwoFilesShareLiesWithTheRestOfEach) {
    // Each file fills a page of its own; the small square is drawn alike in both.
    write("Art/x.art", "sheet big side=64\n");
    // Of the side of 64, a large square takes 52 and a small one 12, so one of each fills a row
    // exactly and two large ones need two pages. The small one's name sorts last in one file and
    // first in the other, so its place cannot follow from the order of names.
    for (const auto& [file, big, small] : {std::tuple{"a", "wide_a", "zz_a"}, {"b", "wide_b", "aa_b"}}) {
        write(fmt::format("Art/{}.art", file),
              fmt::format("in big\npicture {} 50x50 density=1\n  flood gilt\npicture {} 10x10 density=1\n"
                          "  flood #FF0000\n",
                          big, small));
    }
    ASSERT_TRUE(pack()) << log();
    // Each page must have its own copy of the small square, although one copy would do for the
    // colours alone.
    EXPECT_THAT(read("app/plist/big-0.plist"), testing::AllOf(HasSubstr("wide_a.png"), HasSubstr("zz_a.png")));
    EXPECT_THAT(read("app/plist/big-1.plist"), testing::AllOf(HasSubstr("wide_b.png"), HasSubstr("aa_b.png")));
}

TEST_F(PackerTest, AGroupsPicturesFromAnyFileShareTheFirstPagesWithNothingElse) {
    // Everything would fit one page; the same drawing stands in and out of the group.
    write("Art/x.art",
          "sheet big side=512\nin big\npicture a_rest 10x10 density=1\n  flood gilt\n"
          "in big:hud\npicture x_hud 10x10 density=1\n  flood gilt\n");
    write("Art/y.art",
          "in big:hud\npicture y_hud 12x12 density=1\n  flood #FF0000\nalias y_hud y_again\n"
          "in big\npicture y_rest 10x10 density=1\n  flood #FF0000\n");
    // A table's icon joins the group by its column's option, so tables count among the sources
    // that share the first page.
    write("Tables/t.table", "columns\n  id\n  icon picture in=big:hud\nrows id icon\n  1 @slab\n");
    ASSERT_TRUE(pack()) << log();
    const std::string hud = read("app/plist/big-0.plist"), rest = read("app/plist/big-1.plist");
    // An alias stays on the page of the picture it names. The names ending in _hud and _rest let
    // one check per page exclude the other side.
    EXPECT_THAT(hud, AllOf(HasSubstr("x_hud.png"), HasSubstr("y_hud.png"), HasSubstr("y_again.png"),
                           HasSubstr("t_icon_1"), Not(HasSubstr("_rest.png"))));
    EXPECT_THAT(rest, AllOf(HasSubstr("a_rest.png"), HasSubstr("y_rest.png"), Not(HasSubstr("_hud.png"))));
    EXPECT_THAT(read("app/plist/index.plist"), AllOf(HasSubstr("<key>y_again.png</key><string>plist/big-0.plist"),
                                                     HasSubstr("<key>a_rest.png</key><string>plist/big-1.plist")));
}

TEST_F(PackerTest, EachPictureOfASeriesMayPickItsGroup) {
    // The sheet's name is worked out for each n: 1 and 2 give big:early, while 3 gives plain big.
    // The icons name a group each.
    write("Art/x.art",
          "sheet big side=512\nin big{if(n < 3, ':early', '')}\npicture p_{n} 10x10 n=1..3 density=1\n  flood gilt\n"
          "in big:own{n}\nicon q_{n} slab n=1..2\n");
    ASSERT_TRUE(pack()) << log();
    // Groups come first, in the order in which they appear: early, own1 and own2 take pages 0 to
    // 2, and the picture without a group is left for page 3.
    const std::string early = read("app/plist/big-0.plist"), rest = read("app/plist/big-3.plist");
    EXPECT_THAT(early, AllOf(HasSubstr("p_1.png"), HasSubstr("p_2.png"), Not(HasSubstr("p_3.png"))));
    EXPECT_THAT(rest, AllOf(HasSubstr("p_3.png"), Not(HasSubstr("p_1.png")), Not(HasSubstr("q_"))));
    // An icon of a series too: each on the page of its own group.
    EXPECT_THAT(read("app/plist/big-1.plist"), AllOf(HasSubstr("q_1.png"), Not(HasSubstr("q_2.png"))));
    EXPECT_THAT(read("app/plist/big-2.plist"), AllOf(HasSubstr("q_2.png"), Not(HasSubstr("q_1.png"))));
}

TEST_F(PackerTest, OnlyWhatChangedIsWrittenAndStaleFilesGo) {
    write("Files/config/a.txt", "a");
    ASSERT_TRUE(pack());
    // The steps below build on each other: each call of rewritten packs again and compares with
    // the state that the step before left.
    EXPECT_THAT(rewritten(), IsEmpty());

    write("Texts/main.texts", "B1 = Improve\n");
    // The database names texts by key, so a new wording touches just the language file.
    EXPECT_THAT(rewritten(), ElementsAre("app/language/en.properties"));

    write("Art/ui.art", "in ui\npicture panel 10x6 insets=2,1\n  flood #0000FF\nalias panel UI_27\n");
    // The new colour changes the page's pixels but no size or place, so the list beside it stays
    // as it was.
    EXPECT_THAT(rewritten(), ElementsAre("app/plist/ui-0.pvr.ccz"));
    EXPECT_THAT(pixel(page("ui-0"), 5, 5), ElementsAre(0, 0, 255, 255));

    // The sources are untouched here. The packer has to notice by the outputs themselves that one
    // was altered and another is gone, and write both again.
    folder_.write("out/app/config/a.txt", "damaged");
    fs::remove(folder_.path() / "out/app/plist/index.plist");
    EXPECT_THAT(rewritten(), ElementsAre("app/config/a.txt", "app/plist/index.plist"));

    fs::remove(folder_.path() / "Content/Files/config/a.txt");
    // Removing a source writes nothing, but its output goes, and so does the folder that this
    // leaves empty.
    EXPECT_THAT(rewritten(), IsEmpty());
    EXPECT_FALSE(fs::exists(folder_.path() / "out/app/config"));
}

TEST_F(PackerTest, TheBytesDependOnNeitherRunNorCache) {
    // The forty icons differ in shade, which gives the cache many entries; the map and the
    // exported picture add further kinds of output.
    write("Tables/x.table", "columns\n  id\n  key = {id}\n  icon picture = @slab:gilt*{id / 40}\nrows id\n  1..40\n");
    write("Maps/normal.map", "kingdoms 1\ntiles x\nfill 1..40\nareas 2\n");
    write("Art/x.art", "export panel server/image/panel.png\n");
    ASSERT_TRUE(pack()) << log();
    // The first run starts with an empty cache of its own, and the second takes what the first
    // pack left in the shared one.
    ASSERT_TRUE(pack("fresh", "other-cache") && pack("cached"));
    // Each cache entry loses its last byte. The packer has to recognise them as damaged and draw
    // anew rather than use them or fail.
    for (const auto& entry : fs::directory_iterator(folder_.path() / "cache"))
        fs::resize_file(entry, entry.file_size() - 1);
    ASSERT_TRUE(pack("mended"));
    // Comparing inside EXPECT_TRUE prints the folder's name on a mismatch and not the bytes of
    // each file.
    for (const char* output : {"fresh", "cached", "mended"}) EXPECT_TRUE(files(output) == files()) << output;
}

TEST_F(PackerTest, ServedFilesAreListedByTheirMd5) {
    // The constant begins with the quote that closes the file's name, so a match ties the sum to
    // that name.
    constexpr const char* kMd5OfAbc = "\": \"900150983cd24fb0d6963f7d28e17f72\"";
    write("Served/image/a.png", "abc");
    write("Served/maps/normal/tmx_ids_01.fbb", "abc");
    ASSERT_TRUE(pack()) << log();
    EXPECT_THAT(read("server/md5.json"), HasSubstr(std::string("\"image/a.png") + kMd5OfAbc));
    // Map files have a list of their own, in which the name stands without the folder, and they
    // must not appear in the general one as well.
    EXPECT_THAT(read("server/md5.json"), Not(HasSubstr("tmx_ids")));
    EXPECT_THAT(read("server/maps/normal/map_md5.json"), HasSubstr(std::string("\"tmx_ids_01.fbb") + kMd5OfAbc));
    EXPECT_THAT(read("server/config/current/md5.json"), HasSubstr("\"database.pd\": "));
    EXPECT_GT(read("server/plist_md5.json").size(), 9u) << "the game retries a shorter reply without end";
}

TEST_F(PackerTest, MapsGiveEveryTileAnImageAndEveryCellAnArea) {
    write("Tables/tile.table", "columns\n  id\n  key = {id}\nrows id\n  1..3\n");
    // areas 2 makes the areas 1 and 2; the next line makes a third, which covers cell 13 and has a
    // disc of tile 3.
    write("Maps/normal.map",
          "kingdoms 199..200,401\ntiles tile\nfill 1\npatches 2 size=5\nareas 2\nareas 1 cells=13\n  disc 3 size=4\n");
    ASSERT_TRUE(pack()) << log();

    // A kingdom of the list beyond the range comes in the file of its own two hundred.
    const std::pair<const char*, int> kingdoms[] = {{"app/config/tmx_area_ids_01.fbb", 200},
                                                    {"app/config/tmx_area_ids_02.fbb", 401}};
    for (const auto& [file, id] : kingdoms) {
        const std::string layout = read(file);
        // The flatbuffer is read in place, so the string has to hold data and to outlive the
        // pointers into it.
        ASSERT_FALSE(layout.empty()) << file;
        const auto* kingdom = flatbuffers::GetRoot<Game::TMXAreaIds>(layout.data())->ids()->Get(0);
        EXPECT_EQ(kingdom->id(), id);
        ASSERT_EQ(kingdom->values()->size(), 27u);
        // The area 3 must stand at cell 13 and at no other of the 27.
        for (int cell = 0; cell < 27; ++cell) EXPECT_EQ(kingdom->values()->Get(cell) == 3, cell == 13);
    }

    const std::string bytes = read("server/maps/normal/tmx_ids_03.fbb");
    const auto* area = flatbuffers::GetRoot<Game::TMXIds>(bytes.data());
    EXPECT_EQ(area->id(), 3);
    std::map<int, int> images, counts;
    // A key is x + y * 2000. The assignment stores the tile's image and also yields it, so the
    // same line counts how often each image occurs.
    for (uint32_t i = 0; i < area->keys()->size(); ++i) ++counts[images[area->keys()->Get(i)] = area->values()->Get(i)];
    // Every second cell of the 256 x 128 grid is a tile, 16,384 in all. A key that came twice
    // would leave the map smaller.
    EXPECT_EQ(images.size(), 256u * 128 / 2);
    // The disc stands in the middle of the area, at 128, 64, and 255, 127 is the last cell of the
    // grid.
    EXPECT_EQ(images[128 + 64 * 2000], 3);
    EXPECT_TRUE(images.contains(255 + 127 * 2000));
    // The patches of tile 2 must cover a fair part of the ground, but not nearly all of it: each
    // of the two tiles gets more than 5,000 of the 16,384 cells.
    EXPECT_GT(std::min(counts[1], counts[2]), 5000);
}

/// The city's ground is kept on the card in Etc1 blocks. Packed from the game's own art, a tile's blocks decode to
/// within a few levels of the tile as drawn, which the same art exports as a PNG beside them.
TEST_F(PackerTest, TheGroundsBlocksDecodeCloseToTheTileAsDrawn) {
    // The art from SetUp goes first, so that the game's own takes its place and does not meet
    // sheets and shapes of the same names.
    fs::remove_all(folder_.path() / "Content/Art");
    fs::create_directories(folder_.path() / "Content/Art");
    for (const char* source : {"Kit", "city.art", "town.art"}) {
        fs::copy(test::sourceFolder() / "Content/Art" / source, folder_.path() / "Content/Art" / source,
                 fs::copy_options::recursive);
    }
    // The game's icon list replaces the one with a single glyph.
    fs::copy_file(VOZ_ICONS, folder_.path() / "icons.json", fs::copy_options::overwrite_existing);
    write("Art/drawn.art", "export city_11 app/drawn/city_11.png\n");
    ASSERT_TRUE(pack()) << log();
    const std::optional<engine::Image> drawn = engine::Image::decode(read("app/drawn/city_11.png"));
    // The file is named as a PNG, but what it holds is read as a card picture with blocks.
    const std::optional<engine::CardPicture> blocks =
        engine::decodeCardPicture(read("app/ui/new/city_11.png"), secrets::kTextureKey);
    // Both must have decoded before they are used, and the sizes must agree before the loop reads
    // both pictures at the same offsets.
    ASSERT_TRUE(drawn && blocks);
    const engine::Pixels shown = engine::decodeCardBlocks(*blocks);
    ASSERT_EQ(std::tie(shown.width, shown.height), std::tie(drawn->getPixels().width, drawn->getPixels().height));
    int largest[3] = {};
    double sum[3] = {};
    const auto& source = drawn->getPixels().rgba;
    for (size_t at = 0; at < source.size(); at += 4) {
        // Blocks store no transparency, so each decoded pixel has to be fully opaque.
        EXPECT_EQ(shown.rgba[at + 3], 255);
        for (int channel = 0; channel < 3; ++channel) {
            const int error = std::abs(int(shown.rgba[at + channel]) - int(source[at + channel]));
            largest[channel] = std::max(largest[channel], error);
            sum[channel] += error;
        }
    }
    const double pixels = double(source.size() / 4);
    for (int channel = 0; channel < 3; ++channel) {
        // The figures are printed even when the test passes, so a slow loss of quality can be seen
        // before it crosses a bound.
        std::printf("city_11 in Etc1 blocks, %s: largest error %d, mean %.2f\n",
                    std::array{"red", "green", "blue"}[channel], largest[channel], sum[channel] / pixels);
        // The mean error keeps the tile as a whole close to the drawing, at under 3 of 255 levels.
        // The looser bound on the largest one allows for single pixels at sharp edges, where a
        // block has few colours to offer.
        EXPECT_LT(sum[channel] / pixels, 3.0) << channel;
        EXPECT_LT(largest[channel], 64) << channel;
    }
}

}  // namespace
