#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <thread>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>

#include "Engine/Core/Scheduler.h"
#include "Engine/Core/SideBySide.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/PictureSweep.h"
#include "Engine/Render/Pixels.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/Surface.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Sprite.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/SceneTest.h"

namespace {

using namespace engine;
using namespace engine::colors;

constexpr TextureKey kKey{1, 2, 3, 4};

std::string plist(const std::string& entries) { return "<plist><dict>" + entries + "</dict></plist>"; }

std::string numbers(std::initializer_list<std::pair<std::string, int>> entries) {
    std::string xml;
    for (const auto& [key, value] : entries) xml += "<key>" + key + "</key><real>" + std::to_string(value) + "</real>";
    return xml;
}

std::string sheetWith(const std::string& frame) {
    return plist("<key>texture</key><string>a.pvr.ccz</string><key>frames</key><dict><key>f.png</key><dict>" + frame +
                 "</dict></dict>");
}

/// A sheet of 40 x 20 pixels, red on the left and green on the right, whose one frame is rotated and trimmed.
class PicturesTest : public test::SceneTest {
protected:
    PicturesTest() {
        for (int32_t i = 0; i < 20 * 20; ++i) art.setPixel(20 + i % 20, i / 20, kGreen);
        Image::setTextureKey(kKey);
        folder.write("plist/a.pvr.ccz", encodeSheetPicture(art.getPixels(), kKey));
        folder.write(
            "plist/a.plist",
            sheetWith(
                "<key>rotated</key><true/>" +
                numbers({{"width", 20}, {"height", 40}, {"sourceWidth", 50}, {"sourceHeight", 50}, {"trimLeft", 30}})));
    }

    /// A second sheet, b, whose g.png lies on a blue texture, an index that finds f.png in a and g.png in b, and a
    /// loose picture: what the cases of reading ahead ask for.
    void writeSheetsToReadAhead() {
        folder.write("plist/b.pvr.ccz", encodeSheetPicture(Image(30, 10, kBlue).getPixels(), kKey));
        folder.write("plist/b.plist", plist("<key>texture</key><string>b.pvr.ccz</string><key>frames</key><dict>"
                                            "<key>g.png</key><dict>" +
                                            numbers({{"width", 30}, {"height", 10}}) + "</dict></dict>"));
        folder.write("plist/index.plist", plist("<key>f.png</key><string>plist/a.plist</string><key>g.png</key>"
                                                "<string>plist/b.plist</string>"));
        writePicture("loose.png", Image(6, 4, kRed));
    }

    /// The case of APictureKeptInBandsDrawsAsWholeAndLetsItsUndrawnBandsGo, in so many bands.
    void drawsInBandsAsWhole(int32_t bands);

    Image art{40, 20, kRed};
    TextureCache* textures = TextureCache::getInstance();
    SpriteFrameCache* sheets = SpriteFrameCache::getInstance();
};

TEST_F(PicturesTest, AFrameComesThroughTheIndexAndOutlivesItsSheet) {
    EXPECT_FALSE(sheets->hasPicture("f.png"));
    folder.write("plist/index.plist", plist("<key>f.png</key><string>plist/a.plist</string>"));
    Sprite* sprite = add(Sprite::create("f.png"), {25, 25});
    EXPECT_EQ(sprite->getContentSize(), Size(50, 50));
    EXPECT_TRUE(sheets->addSpriteFramesWithFile(folder.path().string() + "//plist/a.plist", "plist/a.pvr.ccz"));
    EXPECT_EQ(sheets->getSpriteFrameByName("f.png"), sprite->getSpriteFrame());

    sheets->removeSpriteFramesFromFile("plist/a.plist");
    textures->removeUnusedTextures();
    EXPECT_EQ(textures->getTextureCount(), 1u);
    EXPECT_EQ(pixel(40, 45), kGreen);
    EXPECT_EQ(pixel(40, 15), kRed);
    EXPECT_EQ(pixel(40, 5), kBlack);
    EXPECT_EQ(pixel(25, 45), kBlack);
    sprite->removeFromParent();
    frames();
    textures->removeUnusedTextures();
    EXPECT_EQ(textures->getTextureCount(), 0u);
}

/// A frame is opaque where its list says, in its list's own texture only.
TEST_F(PicturesTest, AFrameIsOpaqueWhereItsListSaysInThatListsTexture) {
    folder.write("plist/b.pvr.ccz", encodeSheetPicture(Image(40, 20, kBlue).getPixels(), kKey));
    folder.write("plist/o.plist",
                 plist("<key>texture</key><string>b.pvr.ccz</string><key>frames</key><dict><key>o.png</key><dict>" +
                       numbers({{"x", 0},
                                {"y", 0},
                                {"width", 40},
                                {"height", 20},
                                {"opaqueLeft", 1},
                                {"opaqueTop", 1},
                                {"opaqueWidth", 38},
                                {"opaqueHeight", 18}}) +
                       "</dict></dict>"));
    const auto opaqueShare = [&] {
        const SpriteFrame* frame = sheets->getSpriteFrameByName("o.png");
        return frame ? frame->getOpaqueShare() : Rect(-1, -1, 0, 0);
    };
    ASSERT_TRUE(sheets->addSpriteFramesWithFile("plist/o.plist"));
    EXPECT_EQ(opaqueShare(), Rect(1.0f / 40, 1.0f / 20, 38.0f / 40, 0.9f));
    sheets->removeSpriteFramesFromFile("plist/o.plist");
    ASSERT_TRUE(sheets->addSpriteFramesWithFile("plist/o.plist", "plist/a.pvr.ccz"));
    EXPECT_EQ(opaqueShare(), Rect());
}

TEST_F(PicturesTest, ReadingAheadLoadsTheSheetsAndPicturesOfTheNamesThatNeedThem) {
    writeSheetsToReadAhead();
    sheets->readAhead({"f.png", "nothing.png", "g.png", "f.png", "loose.png", ""});
    EXPECT_TRUE(sheets->isSpriteFramesWithFileLoaded("plist/a.plist"));
    EXPECT_TRUE(sheets->isSpriteFramesWithFileLoaded("plist/b.plist"));
    EXPECT_EQ(textures->getTextureCount(), 3u);
    ASSERT_NE(textures->getTextureForKey("loose.png"), nullptr);
    const Texture* blue = textures->getTextureForKey("plist/b.pvr.ccz");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(sheets->getSpriteFrameByName("g.png")->getTexture(), blue);
    EXPECT_EQ(sheets->getSpriteFrameByName("f.png")->getOriginalSize(), Size(50, 50));
    // A sheet's frames come back on the texture that stayed cached.
    sheets->removeSpriteFramesFromFile("plist/b.plist");
    sheets->readAhead({"f.png", "g.png"});
    EXPECT_TRUE(sheets->isSpriteFramesWithFileLoaded("plist/b.plist"));
    EXPECT_EQ(add(Sprite::create("g.png"), {25, 25})->getSpriteFrame()->getTexture(), blue);
    EXPECT_EQ(textures->getTextureCount(), 3u);
}

/// Read in the background, the textures of the sheets and pictures come in the format of the asking; the sheets are
/// added when a frame of them is first asked for, on the texture that was read, and a loaded sheet is not read again.
TEST_F(PicturesTest, ReadingAheadInTheBackgroundReadsTheTexturesThatTheFirstAskTakes) {
    writeSheetsToReadAhead();
    ASSERT_TRUE(sheets->addSpriteFramesWithFile("plist/a.plist"));
    const size_t before = textures->getTextureCount();
    {
        const DefaultPixelFormat ground(PixelFormat::Rgb565);
        sheets->readAheadInBackground({"f.png", "g.png", "nothing.png", "loose.png", "g.png", ""});
    }
    EXPECT_FALSE(sheets->isSpriteFramesWithFileLoaded("plist/b.plist"));
    textures->waitForAsyncLoads();
    frames();
    EXPECT_EQ(textures->getTextureCount(), before + 2);
    ASSERT_NE(textures->getTextureForKey("loose.png"), nullptr);
    EXPECT_EQ(textures->getTextureForKey("loose.png")->getPixelFormat(), PixelFormat::Rgb565);
    const Texture* blue = textures->getTextureForKey("plist/b.pvr.ccz");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->getPixelFormat(), PixelFormat::Rgb565) << "read in the background, not at the first ask";
    EXPECT_EQ(add(Sprite::create("g.png"), {25, 25})->getSpriteFrame()->getTexture(), blue);
    EXPECT_TRUE(sheets->isSpriteFramesWithFileLoaded("plist/b.plist"));
    EXPECT_EQ(textures->getTextureCount(), before + 2);
}

TEST_F(PicturesTest, EveryFormatIsReadAndItsDamageNamesTheFileOrRemovesAWrittenOne) {
    writePicture("a.png", art);
    const std::string png = test::readFile(folder.path() / "a.png");
    const std::pair<std::string, std::string> formats[] = {
        {".png", png}, {".epng", encodeWrappedPng(png)}, {".pvr.ccz", encodeSheetPicture(art.getPixels(), kKey)}};
    for (const auto& [extension, bytes] : formats) {
        EXPECT_EQ(Image::decode(bytes).value().getPixels().rgba, art.getPixels().rgba) << extension;
        std::string garbled = bytes;
        garbled[20] ^= 0x55;
        for (const std::string& damaged : {bytes.substr(0, bytes.size() / 2), bytes.substr(0, 5), garbled, {}}) {
            EXPECT_EQ(Sprite::create(folder.write("bad" + extension, damaged)), nullptr);
            expectFault("bad" + extension);
        }
    }
    EXPECT_EQ(Sprite::create("absent.png"), nullptr);
    expectFault("absent.png");
    // One that the app wrote itself, as a download, the device damaged: it is removed, to be written again.
    FileUtils::getInstance()->setWritablePath(folder.path() / "data");
    for (const std::string& damaged : {png.substr(0, 20), std::string(png.size(), 'x'), std::string()}) {
        const std::string file = folder.write("data/image/icon.png", damaged);
        EXPECT_EQ(Sprite::create(file), nullptr);
        EXPECT_TRUE(log.contains("damaged picture " + file + ": removed"));
        EXPECT_FALSE(FileUtils::getInstance()->isFileExist(file));
    }
    Image::setTextureKeyPart(3, 5);
    EXPECT_FALSE(sheets->addSpriteFramesWithFile("plist/a.plist"));
    expectFault("a.pvr.ccz");
}

// The library under the decoder keeps an error text for each thread that meets one; a thread of ours that ends lets it
// go, or the leak check at the program's end finds it.
TEST_F(PicturesTest, ADamagedPictureOnAThreadThatEndsLeavesNothingBehind) {
    writePicture("a.png", art);
    const std::string png = test::readFile(folder.path() / "a.png");
    std::optional<Image> whole, cut;
    std::thread([&] {
        cut = Image::decode(png.substr(0, png.size() / 2));
        whole = Image::decode(png);
    }).join();
    EXPECT_FALSE(cut);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->getPixels().rgba, art.getPixels().rgba);
}

/// Pixels that no band shares with another and that deflate to something, some clear, some opaque, most between.
Image varied(int32_t width, int32_t height) {
    Image image(width, height);
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t column = 0; column < width; ++column) {
            const auto level = [&](int32_t factor) {
                return uint8_t((column * factor + row * 7 + column * row) % 256);
            };
            image.setPixel(column, row, {level(3), level(5), level(11), level(13)});
        }
    }
    return image;
}

TEST_F(PicturesTest, ASavedPictureReadsBackToThePixelAndOneThatCannotBeWrittenSaysSo) {
    const Image image = varied(37, 23);
    writePicture("varied.png", image);
    EXPECT_EQ(Image::decode(test::readFile(folder.path() / "varied.png")).value().getPixels().rgba,
              image.getPixels().rgba);
    EXPECT_FALSE(image.savePng((folder.path() / "absent" / "varied.png").string()));
}

TEST_F(PicturesTest, ALargeSheetIsReadInBandsSideBySideAndOneOfAnOlderPackerStillReads) {
    const Image large = varied(300, 1000);
    const std::string bytes = encodeSheetPicture(large.getPixels(), kKey);
    EXPECT_EQ(decodeSheetPicture(bytes, kKey).value().rgba, large.getPixels().rgba);
    EXPECT_EQ(Image::decode(bytes).value().getPixels().rgba, large.getPixels().rgba);
    EXPECT_FALSE(decodeSheetPicture(bytes, {1, 2, 3, 5}));
    EXPECT_FALSE(decodeSheetPicture(bytes.substr(0, bytes.size() - 1), kKey));
    // Three by two pixels under the key 1, 2, 3, 4, deflated whole.
    const std::string older(
        "\x56\x5a\x53\x48\xf4\x24\xbe\x29\xe4\x4d\xa3\xdc\xfb\x0e\x51\x1b\xd6\xd5\xeb\x5a\x50\xd0\x92\xd0\x08"
        "\xc2\x93\x89\x74\xfd\xb4\x1c\x40\x4f\x38\xce\xf8\x70\x45\x2b\xb7\x24\xf2\x80",
        44);
    const PixelBytes pixels = {255, 0,  0,  255, 0,  255, 0,  128, 0,  0,   255, 0,
                               10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 120};
    const std::optional<Pixels> read = decodeSheetPicture(older, kKey);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 3);
    EXPECT_EQ(read->rgba, pixels);
    EXPECT_FALSE(decodeSheetPicture(older, {1, 2, 3, 5}));
}

TEST_F(PicturesTest, ALargePictureIsMadeReadyInBandsAsInOnePass) {
    const Image large = varied(301, 700);
    Image almostOpaque(400, 400, kBlue);
    const Image* const nearlyOpaque = &almostOpaque;
    almostOpaque.setPixel(399, 399, Color{0, 0, 255, 254});
    for (const auto& [image, format, packed] : {std::tuple(&large, PixelFormat::Rgba8888, PixelFormat::Rgba8888),
                                                std::tuple(&large, PixelFormat::Rgba4444, PixelFormat::Rgba4444),
                                                std::tuple(&large, PixelFormat::Alpha8, PixelFormat::Alpha8),
                                                std::tuple(nearlyOpaque, PixelFormat::Rgb565, PixelFormat::Rgba4444)}) {
        PixelBytes expected = image->getPixels().rgba;
        const size_t count = expected.size() / 4;
        pixels::premultiply(expected.data(), count);
        if (packed == PixelFormat::Alpha8) pixels::keepAlpha(expected.data(), expected.data(), count);
        if (packed == PixelFormat::Rgba4444) {
            pixels::narrow(expected.data(), expected.data(), image->getWidth(), 0, 0, count, false);
        }
        if (packed != PixelFormat::Rgba8888) expected.resize((packed == PixelFormat::Alpha8 ? 1 : 2) * count);
        const Texture::Prepared ready = Texture::prepare(*image, format);
        EXPECT_EQ(ready.format, packed);
        EXPECT_FALSE(ready.opaque);
        EXPECT_TRUE(ready.pixels == expected) << int(format);
    }
    EXPECT_TRUE(Texture::prepare(Image(400, 400, kBlue), PixelFormat::Rgb565).opaque);
}

TEST(SideBySideTest, EveryPieceRunsOnceWhateverTheirNumber) {
    for (const size_t count : {0, 1, 3, 100}) {
        std::vector<std::atomic<int32_t>> runs(count);
        sideBySide(count, [&](size_t piece) { ++runs.at(piece); });
        EXPECT_TRUE(std::ranges::all_of(runs, [](const auto& times) { return times == 1; })) << count;
    }
}

// The loader's thread and the main thread share pieces out at the same time, and a piece may share out pieces of its
// own: each caller must find, on its return, what its pieces wrote.
TEST(SideBySideTest, CallersOnSeveralThreadsEachFindTheirOwnPiecesDone) {
    constexpr size_t kCallers = 3;
    constexpr size_t kPieces = 40;
    constexpr size_t kParts = 5;
    std::vector<char> found(kCallers, 0);  // not bool, whose elements share bytes: each caller writes its own
    std::vector<std::thread> callers;
    for (size_t caller = 0; caller < kCallers; ++caller) {
        callers.emplace_back([&found, caller] {
            std::vector<size_t> written(kPieces);
            sideBySide(kPieces, [&](size_t piece) {
                std::vector<size_t> parts(kParts);
                sideBySide(kParts, [&](size_t part) { parts[part] = piece + part; });
                written[piece] = std::accumulate(parts.begin(), parts.end(), caller);
            });
            bool whole = true;
            for (size_t piece = 0; piece < kPieces; ++piece) {
                whole = whole && written[piece] == caller + kParts * piece + kParts * (kParts - 1) / 2;
            }
            found[caller] = whole;
        });
    }
    for (std::thread& thread : callers) thread.join();
    EXPECT_THAT(found, testing::Each(1));
}

TEST_F(PicturesTest, PicturesReadSideBySideAreCachedInTheDefaultFormatAndACachedOneIsKept) {
    writePicture("one.png", art);
    writePicture("two.png", Image(30, 10, kBlue));
    writePicture("three.png", Image(8, 8, Color{0, 0, 255, 128}));
    folder.write("bad.png", "no picture");
    Texture* kept = textures->addImage("one.png");
    {
        const DefaultPixelFormat ground(PixelFormat::Rgb565);
        textures->addImages({"one.png", "two.png", "three.png", "two.png", "bad.png"});
    }
    expectFault("bad.png");
    EXPECT_EQ(textures->getTextureCount(), 3u);
    EXPECT_EQ(textures->getTextureForKey("one.png"), kept);
    EXPECT_EQ(kept->getPixelFormat(), PixelFormat::Rgba8888);
    const Texture* two = textures->getTextureForKey("two.png");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->getPixelsWide(), 30);
    EXPECT_EQ(two->getPixelFormat(), PixelFormat::Rgb565);
    ASSERT_NE(textures->getTextureForKey("three.png"), nullptr);
    EXPECT_EQ(textures->getTextureForKey("three.png")->getPixelFormat(), PixelFormat::Rgba4444) << "it is not opaque";
}

TEST_F(PicturesTest, KeptDecodingsServeOnlyTheSameBytesUnderTheSameKey) {
    Image::keepDecodedFiles(test::kDecodedPictureBudget);
    const std::string file = folder.write("kept.png", "");
    writePicture("kept.png", art);
    EXPECT_EQ(Image::load(file).value().getPixels().rgba, art.getPixels().rgba);
    EXPECT_EQ(Image::load(file).value().getPixels().rgba, art.getPixels().rgba);
    // Other bytes in the same file are decoded anew.
    const Image blue(40, 20, kBlue);
    writePicture("kept.png", blue);
    EXPECT_EQ(Image::load(file).value().getPixels().rgba, blue.getPixels().rgba);
    // A sheet read once under its key is no picture under another.
    const std::string sheet = (folder.path() / "plist/a.pvr.ccz").string();
    EXPECT_EQ(Image::load(sheet).value().getPixels().rgba, art.getPixels().rgba);
    Image::setTextureKeyPart(3, 5);
    EXPECT_FALSE(Image::load(sheet));
    expectFault("a.pvr.ccz");
}

TEST_F(PicturesTest, KeptPreparationsServeOnlyTheSameBytesInTheSameFormat) {
    Image::keepDecodedFiles(test::kDecodedPictureBudget);
    const std::string file = folder.write("prepared.png", "");
    const Image half(8, 4, Color{0, 0, 255, 128});
    writePicture("prepared.png", half);
    // `kept` tells whether the process keeps them: then they are shared, not copied for each texture.
    const auto expectPrepared = [&](const Image& image, PixelFormat format, bool kept) {
        const Texture::Prepared fresh = Texture::prepare(image, format);
        std::vector<const uint8_t*> places;
        for (int32_t time = 0; time < 2; ++time) {
            const std::optional<Texture::Prepared> prepared = Texture::prepareFile(file, format);
            ASSERT_TRUE(prepared);
            EXPECT_TRUE(std::ranges::equal(prepared->bytes(), fresh.pixels));
            EXPECT_EQ(prepared->format, fresh.format);
            EXPECT_EQ(prepared->opaque, fresh.opaque);
            places.push_back(prepared->bytes().data());
        }
        EXPECT_EQ(places[0] == places[1], kept);
    };
    expectPrepared(half, PixelFormat::Rgb565, true);
    expectPrepared(half, PixelFormat::Rgba8888, true);
    // Other bytes in the same file are prepared anew.
    writePicture("prepared.png", Image(8, 4, kBlue));
    expectPrepared(Image(8, 4, kBlue), PixelFormat::Rgb565, false);
    // A sheet prepared under its key is no picture under another.
    const std::string sheet = (folder.path() / "plist/a.pvr.ccz").string();
    ASSERT_TRUE(Texture::prepareFile(sheet, PixelFormat::Rgba8888));
    Image::setTextureKeyPart(3, 5);
    EXPECT_FALSE(Texture::prepareFile(sheet, PixelFormat::Rgba8888));
    expectFault("a.pvr.ccz");
}

/// Where the process keeps no preparations, a large picture's preparation stays in the writable folder and a later one
/// reads it from there, unless that file is damaged (also in its pixels alone) or was made from other bytes or for
/// another picture: then the picture is prepared afresh and the file written again. A small picture is not kept so.
TEST_F(PicturesTest, ALargePreparationIsReadAgainFromTheWritableFolderUnlessItNoLongerFits) {
    namespace fs = std::filesystem;
    Image::keepDecodedFiles(0);
    FileUtils::getInstance()->setWritablePath(folder.path() / "data");
    const auto patterned = [](uint8_t green) {
        Image image(512, 512, kClear);
        for (int32_t i = 0; i < 512 * 512; i += 7) {
            image.setPixel(i % 512, i / 512, Color{uint8_t(i), green, 40, uint8_t(i >> 3 | 1)});
        }
        return image;
    };
    const std::string file = folder.write("large.png", "");
    writePicture("large.png", patterned(200));
    writePicture("small.png", art);
    const auto expectPrepared = [&](const Image& image, const std::string& name) {
        const Texture::Prepared fresh = Texture::prepare(image, PixelFormat::Rgba4444);
        const std::optional<Texture::Prepared> prepared = Texture::prepareFile(file, PixelFormat::Rgba4444);
        Texture::awaitKeptFiles();
        ASSERT_TRUE(prepared) << name;
        EXPECT_TRUE(std::ranges::equal(prepared->bytes(), fresh.pixels)) << name;
        EXPECT_EQ(std::tuple(prepared->width, prepared->height, prepared->format, prepared->opaque),
                  std::tuple(512, 512, PixelFormat::Rgba4444, false))
            << name;
    };
    expectPrepared(patterned(200), "the first time");
    ASSERT_TRUE(Texture::prepareFile((folder.path() / "small.png").string(), PixelFormat::Rgba4444));
    Texture::awaitKeptFiles();
    std::vector<fs::path> kept;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path() / "data/pictures")) {
        kept.push_back(entry.path());
    }
    ASSERT_EQ(kept.size(), 1u) << "only the large picture is kept";
    const std::string made = readWholeFile(kept[0]).value();
    const auto identity = [&] {
        struct stat status {};
        return stat(kept[0].c_str(), &status) == 0 ? status.st_ino : 0;
    };
    const size_t name = made.find("large.png");
    ASSERT_NE(name, std::string::npos);

    const struct {
        const char* name;
        std::string contents;
        bool isUsed;
    } cases[] = {
        {"as it was made", made, true},
        {"cut short", made.substr(0, made.size() - 100), false},
        {"longer", made + "x", false},
        {"made from other bytes", std::string(made).replace(4, 1, 1, char(made[4] ^ 1)), false},
        {"made for another picture", std::string(made).replace(name, 1, "L"), false},
        {"a quarter of its pixels overwritten",
         std::string(made).replace(made.size() / 2, made.size() / 4, made.size() / 4, char(0x5a)), false},
        {"empty", "", false},
    };
    for (const auto& given : cases) {
        std::ofstream(kept[0], std::ios::binary | std::ios::trunc) << given.contents;
        const auto before = identity();
        expectPrepared(patterned(200), given.name);
        EXPECT_EQ(identity() == before, given.isUsed) << given.name;
        EXPECT_EQ(readWholeFile(kept[0]), made) << given.name;
    }
    // Other bytes in the picture's file are prepared anew, and kept in place of the old.
    writePicture("large.png", patterned(90));
    expectPrepared(patterned(90), "changed");
    EXPECT_NE(readWholeFile(kept[0]), made);
    expectPrepared(patterned(90), "changed, read again");
    Image::keepDecodedFiles(test::kDecodedPictureBudget);
}

/// Several large pictures prepared one after another are all kept, each whole and for its own picture, though one
/// writer takes them in turn: the next start reads each from the writable folder.
TEST_F(PicturesTest, SeveralLargePreparationsInARowAreAllKept) {
    namespace fs = std::filesystem;
    Image::keepDecodedFiles(0);
    FileUtils::getInstance()->setWritablePath(folder.path() / "data");
    std::vector<std::pair<std::string, Texture::Prepared>> pictures;
    for (uint8_t shade : {20, 90, 160, 230}) {
        Image image(512, 512, kClear);
        for (int32_t i = 0; i < 512 * 512; i += 5) image.setPixel(i % 512, i / 512, Color{shade, uint8_t(i), 7, 255});
        const std::string name = fmt::format("large-{}.png", shade);
        const std::string file = folder.write(name, "");
        writePicture(name, image);
        pictures.emplace_back(file, Texture::prepare(image, PixelFormat::Rgba8888));
        ASSERT_TRUE(Texture::prepareFile(file, PixelFormat::Rgba8888)) << name;
    }
    Texture::awaitKeptFiles();
    const auto keptFiles = [&] {
        std::map<std::string, ino_t> kept;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path() / "data/pictures")) {
            struct stat status {};
            kept[entry.path().string()] = stat(entry.path().c_str(), &status) == 0 ? status.st_ino : 0;
        }
        return kept;
    };
    const auto made = keptFiles();
    ASSERT_EQ(made.size(), pictures.size());
    // Read again, each comes from its kept file as it was prepared, and no file is written anew.
    for (const auto& [file, fresh] : pictures) {
        const std::optional<Texture::Prepared> again = Texture::prepareFile(file, PixelFormat::Rgba8888);
        ASSERT_TRUE(again) << file;
        EXPECT_TRUE(std::ranges::equal(again->bytes(), fresh.pixels)) << file;
    }
    Texture::awaitKeptFiles();
    EXPECT_EQ(keptFiles(), made);
    Image::keepDecodedFiles(test::kDecodedPictureBudget);
}

/// Runs that share a folder of prepared pictures each read them from a profile of their own: a picture is kept there
/// once, whatever its path, and a picture whose bytes changed is prepared anew.
TEST_F(PicturesTest, AFolderOfPreparedPicturesSharedByRunsKeepsAPictureOnceWhereverItIsRead) {
    namespace fs = std::filesystem;
    Image::keepDecodedFiles(test::kDecodedPictureBudget);
    const fs::path shared = folder.path() / "shared";
    Texture::keepPreparedFilesIn(shared.string());
    const auto large = [](uint8_t shade) {
        Image image(512, 512, kClear);
        for (int32_t i = 0; i < 512 * 512; i += 3) image.setPixel(i % 512, i / 512, Color{shade, uint8_t(i), 9, 255});
        return image;
    };
    const auto keptCount = [&] {
        Texture::awaitKeptFiles();
        return std::distance(fs::directory_iterator(shared), fs::directory_iterator());
    };
    for (const std::string name : {"run-1/large.png", "run-2/large.png", "run-3/large.png"}) {
        fs::create_directories((folder.path() / name).parent_path());
        folder.write(name, "");
        writePicture(name, large(40));
        ASSERT_TRUE(Texture::prepareFile((folder.path() / name).string(), PixelFormat::Rgba8888)) << name;
    }
    EXPECT_EQ(keptCount(), 1);
    writePicture("run-2/large.png", large(200));
    const std::optional<Texture::Prepared> changed =
        Texture::prepareFile((folder.path() / "run-2/large.png").string(), PixelFormat::Rgba8888);
    ASSERT_TRUE(changed);
    EXPECT_TRUE(std::ranges::equal(changed->bytes(), Texture::prepare(large(200), PixelFormat::Rgba8888).pixels));
    EXPECT_EQ(keptCount(), 2);
    test::keepDecodedPictures();
}

TEST_F(PicturesTest, TexturesShareKeptPreparationsWithoutChangingThemOrLettingThemGo) {
    Image::keepDecodedFiles(test::kDecodedPictureBudget);
    const std::string file = folder.write("shared.png", "");
    writePicture("shared.png", art);
    const Texture::Prepared fresh = Texture::prepare(art, PixelFormat::Rgba8888);
    const auto texture = [&](const std::string& name) {
        return makeRef<Texture>(Texture::prepareFile(file, PixelFormat::Rgba8888).value(), name);
    };
    const auto keptAsFresh = [&] {
        return std::ranges::equal(Texture::prepareFile(file, PixelFormat::Rgba8888).value().bytes(), fresh.pixels);
    };
    const Ref<Texture> first = texture(file), second = texture(file);
    ASSERT_TRUE(first->hasWaitingPixels() && second->hasWaitingPixels());
    // One that lets its pixels go, or is drawn, leaves them to the other and to those made later.
    first->releaseWaitingPixels();
    EXPECT_TRUE(first->hasLetPixelsGo());
    EXPECT_TRUE(second->hasWaitingPixels());
    EXPECT_EQ(second->findVisibleBounds(Rect(0, 0, 40, 20)), Rect(0, 0, 40, 20));
    add(Sprite::createWithTexture(second), {20, 10});
    EXPECT_THAT(pixel(30, 10), test::looksLike(kGreen));
    EXPECT_FALSE(second->hasWaitingPixels()) << "its pixels went to the card";
    EXPECT_TRUE(keptAsFresh());
    // One without a file, whose pixels change, changes only its own.
    const Ref<Texture> own = texture("");
    own->update(0, 0, Image(40, 20, kBlue));
    EXPECT_TRUE(keptAsFresh());
}

/// Kept pixels that were let go may leave their address to others: what was found in the first is not found in those.
TEST_F(PicturesTest, WhatIsFoundInKeptPixelsIsNotFoundInOthersThatComeToTheirPlace) {
    PixelBytes place;
    const auto texture = [&](int32_t firstColumn) {
        Image picture(20, 10, kClear);
        for (int32_t i = 0; i < 50; ++i) picture.setPixel(firstColumn + i % 5, i / 5, kGreen);
        Texture::Prepared prepared = Texture::prepare(picture, PixelFormat::Rgba8888);
        place = std::move(prepared.pixels);
        prepared.kept = std::shared_ptr<const PixelBytes>(std::make_shared<int32_t>(), &place);
        return makeRef<Texture>(std::move(prepared), "kept.png");
    };
    EXPECT_EQ(texture(0)->findVisibleBounds(Rect(0, 0, 20, 10)), Rect(0, 0, 6, 10));
    EXPECT_EQ(texture(15)->findVisibleBounds(Rect(0, 0, 20, 10)), Rect(14, 0, 6, 10));
}

/// A process that keeps what it decodes keeps the lists of the sheets that it reads too, and serves them only for the
/// same bytes: a list that changed, or that is now damaged, is read anew.
TEST_F(PicturesTest, AKeptSheetListServesOnlyTheSameBytes) {
    PropertyList::keepParsedFiles();
    const auto sizeRead = [&] {
        sheets->removeSpriteFramesFromFile("plist/a.plist");
        if (!sheets->addSpriteFramesWithFile("plist/a.plist")) return Size(-1, -1);
        return sheets->getSpriteFrameByName("f.png")->getOriginalSize();
    };
    EXPECT_EQ(sizeRead(), Size(50, 50));
    EXPECT_EQ(sizeRead(), Size(50, 50));
    folder.write("plist/a.plist", sheetWith(numbers({{"width", 20}, {"height", 10}})));
    EXPECT_EQ(sizeRead(), Size(20, 10));
    folder.write("plist/a.plist", sheetWith(numbers({{"width", 20}, {"height", 10}})).substr(0, 70));
    EXPECT_EQ(sizeRead(), Size(-1, -1));
    expectFault("a.plist");
    EXPECT_EQ(sizeRead(), Size(-1, -1));
    expectFault("a.plist");
}

TEST_F(PicturesTest, ADamagedSheetNamesItsFileAndAddsNothing) {
    const std::string tooWide = sheetWith(numbers({{"width", 41}, {"height", 20}}));
    for (const std::string& damaged : {tooWide, tooWide.substr(0, 70), sheetWith(""), plist("")}) {
        folder.write("plist/bad.plist", damaged);
        EXPECT_FALSE(sheets->addSpriteFramesWithFile("plist/bad.plist"));
        expectFault("bad.plist");
        EXPECT_EQ(sheets->getSpriteFrameByName("f.png"), nullptr);
    }
}

/// A batch read in the background takes the format of its asking; a file of it that is asked for before its frame
/// comes waits for it rather than being read again, and one that was cached already stays.
TEST_F(PicturesTest, PicturesReadAheadTogetherAreCachedInTheirFormatAndOneAskedForMeanwhileWaitsForThem) {
    writePicture("one.png", art);
    writePicture("two.png", Image(30, 10, kBlue));
    writePicture("three.png", Image(6, 6, kBlue));
    folder.write("bad.png", "no picture");
    Texture* kept = textures->addImage("plist/a.pvr.ccz");
    {
        const DefaultPixelFormat ground(PixelFormat::Rgb565);
        textures->addImagesAsync({"one.png", "two.png", "bad.png", "plist/a.pvr.ccz", "one.png"});
        textures->addImagesAsync({"three.png", "two.png"});
    }
    Texture* two = textures->addImage("two.png");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->getPixelFormat(), PixelFormat::Rgb565) << "it came from the batch, not from a read of its own";
    EXPECT_EQ(two->getPixelsWide(), 30);
    expectFault("bad.png");
    EXPECT_EQ(textures->getTextureForKey("plist/a.pvr.ccz"), kept);
    ASSERT_NE(textures->getTextureForKey("one.png"), nullptr) << "its batch was cached with it";
    EXPECT_EQ(textures->getTextureForKey("three.png"), nullptr) << "its batch waits for its frame";

    frames();
    EXPECT_EQ(textures->getTextureCount(), 4u);
    ASSERT_NE(textures->getTextureForKey("three.png"), nullptr);
    EXPECT_EQ(textures->getTextureForKey("three.png")->getPixelFormat(), PixelFormat::Rgb565);
    EXPECT_EQ(textures->getTextureForKey("two.png"), two);
}

/// In a scene test, pictures that a timer sets reading in the background are cached by the end of the update that
/// fired it, however long their thread takes: a run replays the same whatever the machine's pace.
TEST_F(PicturesTest, PicturesThatATimerSetsReadingAreCachedInItsUpdate) {
    for (int32_t index = 0; index < 8; ++index) writePicture(fmt::format("{}.png", index), Image(256, 256, kBlue));
    engine::Tracked owner;
    std::vector<std::string> names;
    for (int32_t index = 0; index < 8; ++index) names.push_back(fmt::format("{}.png", index));
    engine::Scheduler::getInstance()->schedule(&owner, "read", engine::Timing::once(0),
                                               [&](float) { textures->addImagesAsync(names); });
    const size_t before = textures->getTextureCount();
    frames();
    EXPECT_EQ(textures->getTextureCount(), before + names.size()) << "the timer's update handed them over";
}

/// A background load of a file that a batch is still reading is answered with what the batch read, once it is cached,
/// and never reads the file a second time: a bad file answers nothing, and an unbound one is not answered.
TEST_F(PicturesTest, ABackgroundLoadOfAFileThatABatchReadsIsAnsweredByTheBatch) {
    writePicture("one.png", art);
    writePicture("two.png", Image(30, 10, kBlue));
    folder.write("bad.png", "no picture");
    {
        const DefaultPixelFormat ground(PixelFormat::Rgb565);
        textures->addImagesAsync({"one.png", "two.png", "bad.png"});
    }
    std::vector<std::pair<std::string, Texture*>> answers;
    for (const std::string name : {"two.png", "bad.png", "one.png", "two.png"}) {
        textures->addImageAsync(name, [&answers, name](Texture* texture) { answers.emplace_back(name, texture); });
    }
    textures->unbindImageAsync("one.png");
    EXPECT_THAT(answers, testing::IsEmpty()) << "no answer comes before a later frame";
    frames(2);
    expectFault("bad.png");
    Texture* two = textures->getTextureForKey("two.png");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->getPixelFormat(), PixelFormat::Rgb565) << "read by the batch, in its format, and not again";
    EXPECT_THAT(answers, testing::ElementsAre(testing::Pair("two.png", two), testing::Pair("bad.png", nullptr),
                                              testing::Pair("two.png", two)));
    EXPECT_NE(textures->getTextureForKey("one.png"), nullptr) << "the batch cached it all the same";
}

/// A batch read ahead for the next screen goes to the card as soon as it is cached, and that screen's first frame
/// draws it as it was; one read ahead otherwise keeps its pixels waiting for its first draw.
TEST_F(PicturesTest, PicturesReadAheadToBeUploadedAreOnTheCardBeforeTheirFirstDraw) {
    writePicture("one.png", art);
    writePicture("two.png", Image(30, 10, kBlue));
    textures->addImagesAsync({"one.png"}, TextureCache::OnceRead::Upload);
    textures->addImagesAsync({"two.png"});
    frames(2);
    Texture* one = textures->getTextureForKey("one.png");
    Texture* two = textures->getTextureForKey("two.png");
    ASSERT_TRUE(one && two);
    EXPECT_FALSE(one->hasWaitingPixels() || one->hasLetPixelsGo()) << "its pixels are on the card";
    EXPECT_TRUE(two->hasWaitingPixels());
    add(Sprite::createWithTexture(one), {20, 10});
    EXPECT_THAT(pixel(30, 10), test::looksLike(kGreen));
}

/// A picture of `width` x `height` whose every pixel differs from its neighbours, some of them translucent.
Image gradient(int32_t width, int32_t height) {
    Image image(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const auto alpha = uint8_t(x % 3 == 0 ? 128 : 255);
            image.setPixel(x, y, Color{uint8_t(x * 6), uint8_t(y * 12), uint8_t(255 - x * 3), alpha});
        }
    }
    return image;
}

/// A background load that asks for the upload is answered with its picture on the card, made on the loader's thread:
/// it draws as a picture uploaded by its first draw does, while its pixels wait for that draw all the same (a sheet's
/// frames find their visible bounds in them). What no draw takes goes from the card with its pixels.
TEST_F(PicturesTest, APictureLoadedToBeUploadedIsOnTheCardWhenAnsweredAndDrawsAsOneUploadedByItsDraw) {
    for (const char* name : {"ahead.png", "later.png", "undrawn.png"}) writePicture(name, gradient(40, 20));
    std::vector<Texture*> answers;
    const auto collect = [&](Texture* texture) { answers.push_back(texture); };
    textures->addImageAsync("ahead.png", collect, nullptr, TextureCache::OnceRead::Upload);
    textures->addImageAsync("later.png", collect);
    textures->addImageAsync("undrawn.png", collect, nullptr, TextureCache::OnceRead::Upload);
    frames();
    ASSERT_EQ(answers.size(), 3u);
    Texture* ahead = textures->getTextureForKey("ahead.png");
    Texture* later = textures->getTextureForKey("later.png");
    Texture* undrawn = textures->getTextureForKey("undrawn.png");
    ASSERT_TRUE(ahead && later && undrawn);
    EXPECT_TRUE(ahead->hasCardCopy());
    EXPECT_FALSE(later->hasCardCopy());
    EXPECT_TRUE(ahead->hasWaitingPixels());
    EXPECT_EQ(ahead->findVisibleBounds(Rect(0, 0, 40, 20)), later->findVisibleBounds(Rect(0, 0, 40, 20)));

    add(Sprite::createWithTexture(ahead), {20, 10});
    add(Sprite::createWithTexture(later), {20, 40});
    const Image drawn = picture();
    EXPECT_FALSE(ahead->hasCardCopy() || ahead->hasWaitingPixels()) << "drawn from the card";
    const int32_t height = drawn.getHeight();
    for (int32_t y = 0; y < 20; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            ASSERT_EQ(drawn.getPixel(x, height - 1 - y), drawn.getPixel(x, height - 31 - y)) << x << ", " << y;
        }
    }
    EXPECT_NE(drawn.getPixel(5, height - 5), drawn.getPixel(6, height - 5));

    seconds(TextureCache::kPixelPatience * 2.2f);
    EXPECT_FALSE(undrawn->hasCardCopy() || undrawn->hasWaitingPixels());
    add(Sprite::createWithTexture(undrawn), {20, 70});
    const Image again = picture();
    EXPECT_EQ(again.getPixel(7, height - 61), again.getPixel(7, height - 1));
}

/// A picture kept in bands on the card, in halves or quarters as the city's ground, draws the pixels that it draws
/// whole, magnified, mirrored and across the seams, and a band that no frame drew lets its copy on the card go, to be
/// read again from the file when it is drawn.
TEST_F(PicturesTest, APictureKeptInBandsDrawsAsWholeAndLetsItsUndrawnBandsGo) {
    for (const int32_t bands : {2, 4}) {
        SCOPED_TRACE(std::to_string(bands) + " bands");
        drawsInBandsAsWhole(bands);
        if (HasFatalFailure()) return;
    }
}

void PicturesTest::drawsInBandsAsWhole(int32_t bands) {
    Image varied(64, 12);
    for (int32_t i = 0; i < 64 * 12; ++i) {
        const int32_t x = i % 64, y = i / 64;
        varied.setPixel(x, y, Color{uint8_t(x * 4), uint8_t(255 - x * 3), uint8_t(y * 20)});
    }
    writePicture("whole.png", varied);
    writePicture("banded.png", varied);
    TextureCache::setColumnBandsOfFiles(cacheKeyOf("banded.png"), bands);
    Texture* whole = textures->addImage("whole.png");
    Texture* banded = textures->addImage("banded.png");
    EXPECT_EQ(whole->getColumnBands(), 1);
    ASSERT_EQ(banded->getColumnBands(), bands);
    constexpr float kScale = 3;
    std::vector<Sprite*> sprites;
    for (const auto& [texture, y] : {std::pair(whole, 0.f), std::pair(banded, 40.f)}) {
        for (const bool mirrored : {false, true}) {
            Sprite* sprite = add(Sprite::createWithTexture(texture), {0, y + (mirrored ? 80 : 0)});
            sprite->setAnchorPoint({});
            sprite->setScale(kScale);
            sprite->setFlippedX(mirrored);
            sprites.push_back(sprite);
        }
    }
    const auto expectSame = [&](const char* when) {
        for (float y : {2.f, 17.f, 33.f}) {
            for (float x = 1; x < 64 * kScale; x += 2) {
                for (float mirrored : {0.f, 80.f}) {
                    ASSERT_EQ(pixel(x, y + mirrored), pixel(x, y + 40 + mirrored)) << when << " at " << x << ", " << y;
                }
            }
        }
    };
    expectSame("drawn whole");
    EXPECT_FALSE(banded->hasWaitingPixels()) << "both bands went to the card";

    // Only the left half of the upright one in view: the banded picture's right bands are not drawn.
    sprites.back()->setVisible(false);
    for (Sprite* sprite : sprites) sprite->setPositionX(director->getVisibleSize().width - 30 * kScale);
    banded->forgetDraws();
    picture();
    banded->releaseUndrawnCardCopy();
    EXPECT_TRUE(banded->wasDrawn());
    EXPECT_TRUE(banded->hasLetPixelsGo());
    for (Sprite* sprite : sprites) sprite->setPositionX(0);
    sprites.back()->setVisible(true);
    expectSame("read again");
    EXPECT_FALSE(banded->hasLetPixelsGo());
    TextureCache::setColumnBandsOfFiles(cacheKeyOf("banded.png"), 1);
    for (Sprite* sprite : sprites) sprite->removeFromParent();
    textures->removeTextureForKey("whole.png");
    textures->removeTextureForKey("banded.png");
}

/// A texture's first draw binds the copy on the card that it was given, made in the shared context; one whose context
/// was lost since is not drawn with, and the texture uploads its own pixels as ever.
TEST_F(PicturesTest, TheFirstDrawBindsTheCopyMadeInTheSharedContextUnlessThatContextWasLost) {
    writePicture("red.png", Image(8, 8, kRed));
    writePicture("blue.png", Image(8, 8, kBlue));
    Texture* red = textures->addImage("red.png");
    Texture* blue = textures->addImage("blue.png");
    const Texture::Prepared green = Texture::prepare(Image(8, 8, kGreen), PixelFormat::Rgba8888);
    std::shared_ptr<SharedContext> shared = director->getSurface()->getSharedContext();
    ASSERT_TRUE(shared);
    std::vector<std::shared_ptr<GlName>> copies;
    for (int32_t copy = 0; copy < 2; ++copy) {
        ASSERT_TRUE(shared->run([&](Lifeline context) { copies.push_back(Texture::makeCardCopy(green, context)); }));
    }
    red->takeCardCopy(copies[0]);
    add(Sprite::createWithTexture(red), {10, 10});
    EXPECT_EQ(pixel(10, 10), kGreen) << "the copy is what was drawn";

    blue->takeCardCopy(copies[1]);
    EXPECT_TRUE(blue->hasCardCopy());
    director->recreateRenderer();
    EXPECT_FALSE(blue->hasCardCopy());
    EXPECT_FALSE(shared->run([](Lifeline) {})) << "it closed with its context";
    EXPECT_NE(director->getSurface()->getSharedContext(), shared);
    add(Sprite::createWithTexture(blue), {30, 10});
    EXPECT_EQ(pixel(30, 10), kBlue);
}

/// Work in the shared context waits for the game's thread to show a frame, so that neither that thread nor the driver
/// draws meanwhile.
TEST_F(PicturesTest, WorkInTheSharedContextStartsOnceAFrameIsShown) {
    Surface* surface = director->getSurface();
    std::shared_ptr<SharedContext> shared = surface->getSharedContext();
    ASSERT_TRUE(shared);
    std::atomic<int32_t> framesShown = 0;
    int32_t seen = -1;
    std::thread worker([&] { shared->run([&](Lifeline) { seen = framesShown; }); });
    framesShown = 1;
    surface->present();
    worker.join();
    EXPECT_EQ(seen, 1);
}

/// While the game's thread waits for the background loads it shows no frame, so that the uploads beside them go at once
/// rather than each after the patience for a frame that cannot come.
TEST_F(PicturesTest, UploadsGoAtOnceWhileTheGameWaitsForTheLoads) {
    constexpr int32_t kLoads = 12;
    ASSERT_TRUE(director->getSurface()->getSharedContext());
    std::vector<Texture*> answers;
    for (int32_t load = 0; load < kLoads; ++load) writePicture(fmt::format("upload{}.png", load), Image(4, 4, kRed));
    const auto started = std::chrono::steady_clock::now();
    for (int32_t load = 0; load < kLoads; ++load) {
        textures->addImageAsync(
            fmt::format("upload{}.png", load), [&](Texture* texture) { answers.push_back(texture); }, nullptr,
            TextureCache::OnceRead::Upload);
    }
    textures->waitForAsyncLoads();
    EXPECT_LT(std::chrono::steady_clock::now() - started, kLoads * SharedContext::kFramePatience / 2);
    frames();
    ASSERT_EQ(answers.size(), size_t(kLoads));
    for (Texture* answer : answers) EXPECT_TRUE(answer && answer->hasCardCopy());
}

TEST_F(PicturesTest, BackgroundLoadsAnswerLaterAlsoWhenCachedOrFailedButNotWhenUnbound) {
    std::vector<Texture*> answers;
    const auto collect = [&](Texture* texture) { answers.push_back(texture); };
    textures->addImageAsync("plist/a.pvr.ccz", collect);
    textures->unbindImageAsync("plist/a.pvr.ccz");
    textures->addImageAsync("plist/a.pvr.ccz", collect, makeRef<Object>());
    frames();
    EXPECT_THAT(answers, testing::IsEmpty());

    textures->addImageAsync("plist/a.pvr.ccz", collect);
    textures->addImageAsync("absent.png", collect);
    frames();
    expectFault("absent.png");
    Texture* loaded = textures->getTextureForKey("plist/a.pvr.ccz");
    ASSERT_NE(loaded, nullptr);
    textures->addImageAsync("plist/a.pvr.ccz", collect);
    EXPECT_EQ(answers.size(), 2u);
    frames();
    EXPECT_THAT(answers, testing::ElementsAre(loaded, nullptr, loaded));
}

/// A picture read in the background is made ready for the card there, in the format asked for when it was asked, as
/// one read at once: 16 bits hold an opaque picture without alpha, and one with clear pixels keeps four bits of it.
TEST_F(PicturesTest, BackgroundLoadsTakeTheFormatOfTheirAskingAndKeepAlphaWhereThereIsSome) {
    Image clear(4, 4, colors::kWhite);
    clear.setPixel(0, 0, Color{0, 0, 0, 0});
    writePicture("opaque.png", Image(4, 4, colors::kWhite));
    writePicture("clear.png", clear);
    std::map<std::string, Texture*> answers;
    {
        const DefaultPixelFormat narrow(PixelFormat::Rgb565);
        for (const std::string name : {"opaque.png", "clear.png"})
            textures->addImageAsync(name, [&answers, name](Texture* texture) { answers[name] = texture; });
    }
    frames();
    ASSERT_EQ(answers.size(), 2u);
    ASSERT_TRUE(answers["opaque.png"] && answers["clear.png"]);
    EXPECT_EQ(answers["opaque.png"]->getPixelFormat(), PixelFormat::Rgb565);
    EXPECT_TRUE(answers["opaque.png"]->isOpaque());
    EXPECT_EQ(answers["clear.png"]->getPixelFormat(), PixelFormat::Rgba4444);
    EXPECT_FALSE(answers["clear.png"]->isOpaque());
    EXPECT_EQ(answers["clear.png"]->findVisibleBounds(Rect(0, 0, 4, 4)), Rect(0, 0, 4, 4));
}

TEST_F(PicturesTest, ASheetIsReadInTheFormatOfItsFilesHoweverItIsFirstReachedAndTheRuleCanGo) {
    folder.write("plist/index.plist", plist("<key>f.png</key><string>plist/a.plist</string>"));
    TextureCache::setPixelFormatOfFiles("plist/a.", PixelFormat::Rgba4444);
    SpriteFrame* frame = sheets->getSpriteFrameByName("f.png");
    ASSERT_TRUE(frame && frame->getTexture());
    EXPECT_EQ(frame->getTexture()->getPixelFormat(), PixelFormat::Rgba4444);
    {
        const DefaultPixelFormat ground(PixelFormat::Rgb565);
        EXPECT_EQ(TextureCache::getPixelFormatOf((folder.path() / "plist/a.pvr.ccz").string()), PixelFormat::Rgba4444);
        EXPECT_EQ(TextureCache::getPixelFormatOf((folder.path() / "plist/b.pvr.ccz").string()), PixelFormat::Rgb565);
    }
    TextureCache::setPixelFormatOfFiles("plist/a.", std::nullopt);
    EXPECT_EQ(TextureCache::getPixelFormatOf((folder.path() / "plist/a.pvr.ccz").string()), PixelFormat::Rgba8888);
}

/// A colour that 16 bits do not hold: each pixel of a flat area takes one of the two nearest levels, and the area keeps
/// the colour on average. Files read outside the narrow format's scope keep full colour.
TEST_F(PicturesTest, SixteenBitTexturesDitherWhatTheyCannotHoldAndTheDefaultComesBack) {
    const Color colour{8, 100, 250};
    for (const char* name : {"a.png", "b.png", "c.png"}) writePicture(name, Image(8, 8, colour));
    {
        const DefaultPixelFormat narrow(PixelFormat::Rgba4444);
        add(Sprite::create("a.png"), {10, 10});
    }
    {
        const DefaultPixelFormat opaque(PixelFormat::Rgb565);
        add(Sprite::create("b.png"), {30, 10});
    }
    EXPECT_EQ(Texture::getDefaultPixelFormat(), PixelFormat::Rgba8888);
    add(Sprite::create("c.png"), {50, 10});
    const auto block = [&](float x) {
        std::vector<Color> pixels;
        for (int32_t i = 0; i < 16; ++i) pixels.push_back(pixel(x - 2 + float(i % 4), 8 + float(i / 4)));
        return pixels;
    };
    const auto mean = [](const std::vector<Color>& pixels, uint8_t Color::*channel) {
        double sum = 0;
        for (const Color& p : pixels) sum += p.*channel;
        return sum / double(pixels.size());
    };
    const std::vector<Color> fourBits = block(10);
    for (const Color& p : fourBits) {
        // Four bits a channel: the levels are the multiples of 17.
        EXPECT_THAT((std::vector<int>{p.r % 17, p.g % 17, p.b % 17}), testing::Each(0)) << int(p.r) << "," << int(p.g);
    }
    EXPECT_GT(std::ranges::count_if(fourBits, [](const Color& p) { return p.g == 102; }), 0);
    EXPECT_GT(std::ranges::count_if(fourBits, [](const Color& p) { return p.g == 85; }), 0);
    for (const std::vector<Color>& pixels : {fourBits, block(30)}) {
        EXPECT_NEAR(mean(pixels, &Color::r), colour.r, 2);
        EXPECT_NEAR(mean(pixels, &Color::g), colour.g, 2);
        EXPECT_NEAR(mean(pixels, &Color::b), colour.b, 2);
    }
    EXPECT_THAT(block(50), testing::Each(test::looksLike(colour, 1)));
}

/// A sweep asked for where something closes lets go, at the end of the frame, of the pictures that nothing uses any
/// more: a sheet of the index whose sprites have gone and a picture file whose sprite has. What was in use when the
/// sweep was asked for stays until the next sweep. A sheet or picture that a sprite still shows stays, and so do a
/// sheet that the index does not name and one read with another texture than its list's. A frame asked for later reads
/// its sheet again, and a picture read again takes the format that it had.
TEST_F(PicturesTest, ASweepLetsGoOfWhatNothingUsesAndItComesBackAsItWasWhenAskedFor) {
    folder.write("plist/index.plist", plist("<key>f.png</key><string>plist/a.plist</string><key>h.png</key>"
                                            "<string>plist/c.plist</string>"));
    for (const char* picture : {"plist/b.pvr.ccz", "plist/d.pvr.ccz"}) {
        folder.write(picture, encodeSheetPicture(art.getPixels(), kKey));
    }
    const auto sheetOf = [&](const std::string& frame) {
        return plist("<key>texture</key><string>b.pvr.ccz</string><key>frames</key><dict><key>" + frame +
                     "</key><dict>" + numbers({{"width", 40}, {"height", 20}}) + "</dict></dict>");
    };
    folder.write("plist/b.plist", sheetOf("g.png"));
    folder.write("plist/c.plist", sheetOf("h.png"));
    ASSERT_TRUE(sheets->addSpriteFramesWithFile("plist/b.plist"));
    ASSERT_TRUE(sheets->addSpriteFramesWithFile("plist/c.plist", "plist/d.pvr.ccz"));
    writePicture("lone.png", Image(8, 8, kBlue));
    writePicture("kept.png", Image(8, 8, kBlue));
    Sprite* fromSheet = add(Sprite::create("f.png"), {25, 25});
    Sprite* lone = nullptr;
    {
        const DefaultPixelFormat narrow(PixelFormat::Rgba4444);
        lone = add(Sprite::create("lone.png"), {60, 10});
    }
    add(Sprite::create("kept.png"), {70, 10});
    frames();
    ASSERT_EQ(textures->getTextureCount(), 5u);
    const std::string sheetTexture = fromSheet->getTexture()->getFile();
    PictureSweep* sweep = PictureSweep::getInstance();

    // Asked for while they are shown, and closed in the same frame: they stay for the sweep after, or for some frames.
    sweep->sweepAfterFrame();
    fromSheet->removeFromParent();
    lone->removeFromParent();
    frames();
    EXPECT_FALSE(sweep->isAsked());
    EXPECT_TRUE(sheets->isSpriteFramesWithFileLoaded("plist/a.plist"));
    EXPECT_NE(textures->getTextureForKey("lone.png"), nullptr);
    frames(PictureSweep::kFramesKept - 2);
    EXPECT_TRUE(sheets->isSpriteFramesWithFileLoaded("plist/a.plist"));

    sweep->sweepAfterFrame();
    EXPECT_TRUE(sweep->isAsked());
    frames();
    EXPECT_FALSE(sheets->isSpriteFramesWithFileLoaded("plist/a.plist"));
    EXPECT_EQ(textures->getTextureForKey(sheetTexture), nullptr);
    EXPECT_EQ(textures->getTextureForKey("lone.png"), nullptr);
    EXPECT_NE(textures->getTextureForKey("kept.png"), nullptr);
    EXPECT_TRUE(sheets->isSpriteFramesWithFileLoaded("plist/b.plist"));
    EXPECT_TRUE(sheets->isSpriteFramesWithFileLoaded("plist/c.plist"));
    EXPECT_EQ(pixel(70, 10), kBlue);
    EXPECT_EQ(textures->addImage("lone.png")->getPixelFormat(), PixelFormat::Rgba4444);

    Sprite* again = add(Sprite::create("f.png"), {25, 25});
    EXPECT_TRUE(sheets->isSpriteFramesWithFileLoaded("plist/a.plist"));
    EXPECT_EQ(again->getContentSize(), Size(50, 50));
    EXPECT_EQ(pixel(40, 45), kGreen);
    EXPECT_EQ(pixel(40, 15), kRed);
    sweep->sweepAfterFrame();
    frames(2);
    EXPECT_TRUE(sheets->isSpriteFramesWithFileLoaded("plist/a.plist"));

    // What a sweep kept goes once its frames have passed with nothing showing it, and also without another sweep.
    again->removeFromParent();
    frames(PictureSweep::kFramesKept - 2);
    EXPECT_TRUE(sheets->isSpriteFramesWithFileLoaded("plist/a.plist"));
    frames();
    EXPECT_FALSE(sheets->isSpriteFramesWithFileLoaded("plist/a.plist"));
    EXPECT_EQ(textures->getTextureForKey(sheetTexture), nullptr);
    EXPECT_EQ(pixel(70, 10), kBlue);
    // Nothing more goes, however long it waits.
    seconds(10);
    EXPECT_NE(textures->getTextureForKey("kept.png"), nullptr);
}

/// Once a sweep's frames have passed, a picture that a sprite holds but that none of those frames drew, such as one of
/// the city's that only a closed screen showed, lets its copy on the card go and looks as before when it is shown
/// again, in the format that it had; a picture that the frames drew keeps its copy.
TEST_F(PicturesTest, AHeldPictureThatNoFrameDrewSinceASweepLeavesTheCardAndComesBackAsItWas) {
    const Color colour{8, 100, 250};
    writePicture("shown.png", Image(8, 8, colour));
    writePicture("hidden.png", Image(8, 8, colour));
    Sprite* shown = add(Sprite::create("shown.png"), {10, 10});
    Sprite* hidden = nullptr;
    {
        const DefaultPixelFormat narrow(PixelFormat::Rgba4444);
        hidden = add(Sprite::create("hidden.png"), {30, 10});
    }
    const Color drawn = pixel(30, 10);
    Texture* texture = hidden->getTexture();
    ASSERT_NE(texture->getGlName(), 0u);
    hidden->setVisible(false);

    const auto drawnFrames = [&](int32_t count) {
        for (int32_t frame = 0; frame < count; ++frame) {
            director->drawScene();
            frames();
        }
    };
    PictureSweep* sweep = PictureSweep::getInstance();
    // Frames that pass without being drawn, as in the background, give no picture its chance.
    sweep->sweepAfterFrame();
    frames(PictureSweep::kFramesKept + 1);
    EXPECT_NE(texture->getGlName(), 0u) << "frames not drawn";
    sweep->sweepAfterFrame();
    drawnFrames(PictureSweep::kFramesKept);
    EXPECT_NE(texture->getGlName(), 0u) << "within the sweep's frames";
    drawnFrames(1);
    EXPECT_EQ(texture->getGlName(), 0u);
    EXPECT_NE(shown->getTexture()->getGlName(), 0u);
    EXPECT_EQ(textures->getTextureForKey("hidden.png"), texture);

    hidden->setVisible(true);
    EXPECT_EQ(pixel(30, 10), drawn);
    EXPECT_EQ(texture->getPixelFormat(), PixelFormat::Rgba4444);
    EXPECT_NE(texture->getGlName(), 0u);
}

/// A picture that nothing draws lets its pixels go after a while and reads its file again once it is shown. It then
/// looks as it would have at once, in the format that it was read in.
TEST_F(PicturesTest, PicturesThatWaitUndrawnLetTheirPixelsGoAndLookTheSameOnceShown) {
    const Color colour{8, 100, 250};
    for (const char* name : {"shown.png", "hidden.png", "held.png"}) writePicture(name, Image(8, 8, colour));
    Sprite* shown = nullptr;
    Sprite* hidden = nullptr;
    Sprite* held = nullptr;
    {
        const DefaultPixelFormat narrow(PixelFormat::Rgba4444);
        shown = add(Sprite::create("shown.png"), {10, 10});
        hidden = add(Sprite::create("hidden.png"), {30, 10});
        held = add(Sprite::create("held.png"), {50, 10});
    }
    hidden->setVisible(false);
    held->setVisible(false);
    held->getTexture()->holdWaitingPixels();
    const Color first = pixel(10, 10);
    Texture* waiting = hidden->getTexture();
    EXPECT_FALSE(shown->getTexture()->hasWaitingPixels());
    seconds(TextureCache::kPixelPatience * 0.9f);
    EXPECT_TRUE(waiting->hasWaitingPixels());
    seconds(TextureCache::kPixelPatience * 1.2f);
    EXPECT_FALSE(waiting->hasWaitingPixels());
    EXPECT_TRUE(held->getTexture()->hasWaitingPixels());

    hidden->setVisible(true);
    for (int32_t i = 0; i < 16; ++i) {
        const float x = float(i % 4), y = 8 + float(i / 4);
        const Color again = pixel(28 + x, y);
        EXPECT_EQ(again, pixel(8 + x, y)) << i;
        EXPECT_THAT((std::vector<int>{again.r % 17, again.g % 17, again.b % 17}), testing::Each(0)) << i;
    }
    EXPECT_EQ(pixel(30, 10), first);
    EXPECT_THAT(first, test::looksLike(colour, 10));
    EXPECT_EQ(textures->getTextureForKey("hidden.png"), waiting);
}

/// A picture whose pixels went can be read again in the background before it comes into view; its first draw then
/// shows what was read ahead, without reading its file. Pixels read ahead that no draw takes go again.
TEST_F(PicturesTest, APictureWhosePixelsWentIsReadAheadAndDrawnFromWhatWasRead) {
    const Color colour{8, 100, 250};
    for (const char* name : {"far.png", "farther.png"}) writePicture(name, Image(8, 8, colour));
    Sprite* far = nullptr;
    Sprite* farther = nullptr;
    {
        const DefaultPixelFormat ground(PixelFormat::Rgb565);
        far = add(Sprite::create("far.png"), {10, 10});
        farther = add(Sprite::create("farther.png"), {30, 10});
    }
    for (Sprite* sprite : {far, farther}) sprite->setVisible(false);
    textures->readAgainAsync("far.png");  // still waiting: nothing to do
    textures->waitForAsyncLoads();
    seconds(TextureCache::kPixelPatience * 2.2f);
    for (Sprite* sprite : {far, farther}) ASSERT_TRUE(sprite->getTexture()->hasLetPixelsGo());

    for (const char* name : {"far.png", "farther.png", "unknown.png"}) textures->readAgainAsync(name);
    textures->waitForAsyncLoads();
    frames();
    EXPECT_TRUE(far->getTexture()->hasWaitingPixels());
    EXPECT_EQ(far->getTexture()->getPixelFormat(), PixelFormat::Rgb565);
    // What the first draw shows was read ahead: the file has changed since.
    writePicture("far.png", Image(8, 8, kRed));
    far->setVisible(true);
    EXPECT_THAT(pixel(10, 10), test::looksLike(colour, 10));
    EXPECT_FALSE(far->getTexture()->hasLetPixelsGo());
    textures->readAgainAsync("far.png");  // drawn: nothing to do
    textures->waitForAsyncLoads();
    frames();
    EXPECT_THAT(pixel(10, 10), test::looksLike(colour, 10));

    seconds(TextureCache::kPixelPatience * 2.2f);
    EXPECT_TRUE(farther->getTexture()->hasLetPixelsGo());
    farther->setVisible(true);
    EXPECT_THAT(pixel(30, 10), test::looksLike(colour, 10));
}

/// Pictures whose pixels went are read again together, as a frame does before it draws them: each then waits with its
/// file as it now stands, and one whose file is now damaged waits clear, with one fault for it. A picture that still
/// has its pixels is not read again.
TEST_F(PicturesTest, PicturesWhosePixelsWentAreReadAgainTogether) {
    const Color colour{8, 100, 250};
    for (const char* name : {"same.png", "changed.png", "damaged.png", "waiting.png"})
        writePicture(name, Image(8, 8, colour));
    std::vector<Sprite*> gone;
    for (const char* name : {"same.png", "changed.png", "damaged.png"}) {
        gone.push_back(add(Sprite::create(name), {10 + 20 * float(gone.size()), 10}));
        gone.back()->setVisible(false);
    }
    seconds(TextureCache::kPixelPatience * 2.2f);
    for (Sprite* sprite : gone) ASSERT_TRUE(sprite->getTexture()->hasLetPixelsGo());
    Sprite* waiting = add(Sprite::create("waiting.png"), {70, 10});
    waiting->setVisible(false);
    writePicture("changed.png", Image(8, 8, kRed));
    writePicture("waiting.png", Image(8, 8, kRed));
    folder.write("damaged.png", "\x89PNG damaged");

    std::vector<Texture*> textures{waiting->getTexture(), nullptr};
    for (Sprite* sprite : gone) textures.push_back(sprite->getTexture());
    textures.push_back(gone.front()->getTexture());
    Texture::readAgain(textures);
    expectFault("damaged.png");
    for (Sprite* sprite : gone) EXPECT_TRUE(sprite->getTexture()->hasWaitingPixels());

    for (Sprite* sprite : gone) sprite->setVisible(true);
    waiting->setVisible(true);
    EXPECT_THAT(pixel(10, 10), test::looksLike(colour, 10));
    EXPECT_THAT(pixel(30, 10), test::looksLike(kRed, 10));
    EXPECT_EQ(pixel(50, 10), kClear);
    EXPECT_THAT(pixel(70, 10), test::looksLike(colour, 10));
    EXPECT_THAT(log.takeFaults(), testing::IsEmpty());
}

/// Where the process keeps prepared pictures, a texture whose pixels went draws again from what is kept, and one that
/// the file no longer fits as kept takes the file as it now stands.
TEST_F(PicturesTest, APictureWhosePixelsWentIsDrawnFromWhatTheProcessKeeps) {
    Image::keepDecodedFiles(size_t(1) << 20);
    const Color colour{8, 100, 250};
    for (const char* name : {"kept.png", "changed.png"}) writePicture(name, Image(8, 8, colour));
    Sprite* kept = add(Sprite::create("kept.png"), {10, 10});
    Sprite* changed = add(Sprite::create("changed.png"), {30, 10});
    for (Sprite* sprite : {kept, changed}) sprite->setVisible(false);
    seconds(TextureCache::kPixelPatience * 2.2f);
    for (Sprite* sprite : {kept, changed}) ASSERT_TRUE(sprite->getTexture()->hasLetPixelsGo());
    writePicture("changed.png", Image(8, 8, kRed));
    for (Sprite* sprite : {kept, changed}) sprite->setVisible(true);
    EXPECT_THAT(pixel(10, 10), test::looksLike(colour, 10));
    EXPECT_THAT(pixel(30, 10), test::looksLike(kRed, 10));
    for (Sprite* sprite : {kept, changed}) EXPECT_FALSE(sprite->getTexture()->hasWaitingPixels());
    Image::keepDecodedFiles(0);
}

}  // namespace

/// A sheet frame of 40 x 20 pixels that is clear but for a patch: a sprite draws only round the patch, a pixel more on
/// each side, in every format that has alpha, also flipped; the picture is the same as the whole frame's.
TEST_F(PicturesTest, ASpriteDrawsOnlyWhereItsFrameIsNotClear) {
    Image patched(40, 20, kClear);
    for (int32_t y = 6; y < 10; ++y) {
        for (int32_t x = 10; x < 16; ++x) patched.setPixel(x, y, x == 10 ? kRed : kGreen);
    }
    // The patch with its border, as shares of the frame from its bottom-left corner: columns 9 to 16, rows 5 to 10.
    const Rect expected(9.0f / 40, 9.0f / 20, 8.0f / 40, 6.0f / 20);
    for (const PixelFormat format : {PixelFormat::Rgba8888, PixelFormat::Rgba4444}) {
        const DefaultPixelFormat chosen(format);
        const std::string sheet = "b" + std::to_string(int(format));
        folder.write("plist/" + sheet + ".pvr.ccz", encodeSheetPicture(patched.getPixels(), kKey));
        folder.write("plist/" + sheet + ".plist",
                     plist("<key>texture</key><string>" + sheet +
                           ".pvr.ccz</string><key>frames</key><dict><key>p.png</key><dict>" +
                           numbers({{"width", 40}, {"height", 20}}) + "</dict></dict>"));
        ASSERT_TRUE(sheets->addSpriteFramesWithFile("plist/" + sheet + ".plist"));
        EXPECT_EQ(sheets->getSpriteFrameByName("p.png")->getTexture()->getPixelFormat(), format);
        SpriteFrame* frame = sheets->getSpriteFrameByName("p.png");
        const Rect& share = frame->getVisibleShare();
        EXPECT_NEAR(share.minX(), expected.minX(), 1e-6);
        EXPECT_NEAR(share.minY(), expected.minY(), 1e-6);
        EXPECT_NEAR(share.size.width, expected.size.width, 1e-6);
        EXPECT_NEAR(share.size.height, expected.size.height, 1e-6);

        Sprite* plain = add(Sprite::create("p.png"), {20, 30});
        Sprite* flipped = add(Sprite::create("p.png"), {70, 30});
        flipped->setFlippedX(true);
        frames();
        // The sprites' boxes run from 0 to 40 and 50 to 90 across, 20 to 40 up; row 7 of the frame lies at 32.5.
        EXPECT_EQ(pixel(10.5f, 32.5f), kRed);
        EXPECT_EQ(pixel(13.5f, 32.5f), kGreen);
        EXPECT_EQ(pixel(9.5f, 32.5f), kBlack);
        EXPECT_EQ(pixel(79.5f, 32.5f), kRed);
        EXPECT_EQ(pixel(76.5f, 32.5f), kGreen);
        EXPECT_EQ(pixel(80.5f, 32.5f), kBlack);
        plain->removeFromParent();
        flipped->removeFromParent();
        sheets->removeSpriteFramesFromFile("plist/" + sheet + ".plist");
    }
    // An empty frame draws nothing at all.
    folder.write("plist/c.pvr.ccz", encodeSheetPicture(Image(8, 8, kClear).getPixels(), kKey));
    folder.write("plist/c.plist",
                 plist("<key>texture</key><string>c.pvr.ccz</string><key>frames</key><dict><key>e.png</key><dict>" +
                       numbers({{"width", 8}, {"height", 8}}) + "</dict></dict>"));
    ASSERT_TRUE(sheets->addSpriteFramesWithFile("plist/c.plist"));
    EXPECT_TRUE(sheets->getSpriteFrameByName("e.png")->getVisibleShare().isEmpty());
}

/// Blocks of both ways of halving and of colouring, every step among their pixels, from a fixed seed. A block that
/// gives its second half a colour beyond the 5 bits of the first is coloured half by half instead.
CardPicture someBlocks(int32_t width, int32_t height) {
    CardPicture picture{width, height, CardLayout::Etc1};
    picture.blocks.resize(cardBytes(picture.layout, width, height));
    uint64_t state = 0x9E3779B97F4A7C15;
    for (size_t at = 0; at < picture.blocks.size(); at += 8) {
        state = state * 6364136223846793005 + 1442695040888963407;
        uint64_t block = state ^ state >> 29;
        for (const int shift : {59, 51, 43}) {
            const int64_t delta = int64_t(block >> (shift - 3) & 7) - (block >> (shift - 1) & 1 ? 8 : 0);
            const int64_t second = int64_t(block >> shift & 31) + delta;
            if (second < 0 || second > 31) block &= ~(uint64_t(1) << 33);
        }
        for (size_t i = 0; i < 8; ++i) picture.blocks[at + i] = uint8_t(block >> (56 - 8 * i));
    }
    return picture;
}

/// A file of blocks for the card goes there as it lies where the context reads them, and shows as the blocks decode
/// here; where the context does not, it is decoded into pixels of the format asked for. A file that is short, damaged,
/// of another key or of an unknown layout is a damaged picture.
TEST_F(PicturesTest, BlocksForTheCardShowAsTheyDecodeAndAreDecodedWhereTheContextCannotReadThem) {
    // Four blocks across, the last of them cut to two columns, and two down.
    const CardPicture blocks = someBlocks(14, 8);
    const Pixels expected = decodeCardBlocks(blocks);
    ASSERT_EQ(expected.rgba.size(), size_t(14 * 8 * 4));
    const std::string file = encodeCardPicture(blocks, kKey);
    ASSERT_TRUE(SDL_GL_ExtensionSupported("GL_OES_compressed_ETC1_RGB8_texture")) << "the context reads Etc1 blocks";
    const bool kept = Texture::areCardBlocksRead();
    for (const bool read : {true, false}) {
        Texture::setCardBlocksRead(read);
        const std::string name = read ? "blocks.png" : "decoded.png";
        folder.write(name, file);
        const DefaultPixelFormat ground(PixelFormat::Rgb565);
        Sprite* sprite = add(Sprite::create(name), {107, 104});
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTexture()->getPixelFormat(), read ? PixelFormat::Etc1 : PixelFormat::Rgb565);
        EXPECT_TRUE(sprite->getTexture()->isOpaque());
        // The sprite covers 100 to 114 across and 100 to 108 up.
        for (int32_t row = 0; row < 8; ++row) {
            for (int32_t column = 0; column < 14; ++column) {
                const uint8_t* at = expected.rgba.data() + (size_t(row) * 14 + column) * 4;
                EXPECT_THAT(pixel(100.5f + float(column), 107.5f - float(row)),
                            test::looksLike({at[0], at[1], at[2]}, read ? 0 : 8))
                    << name << " " << column << "," << row;
            }
        }
        sprite->removeFromParent();
    }
    Texture::setCardBlocksRead(kept);
    EXPECT_EQ(Image::decode(file).value().getPixels().rgba, expected.rgba);
    std::string garbled = file;
    garbled[20] ^= 0x55;
    CardPicture unknown = blocks;
    unknown.layout = CardLayout(7);
    for (const std::string& damaged : {file.substr(0, file.size() - 1), file.substr(0, 16), file.substr(0, 4), garbled,
                                       encodeCardPicture(blocks, {1, 2, 3, 5}), encodeCardPicture(unknown, kKey)}) {
        EXPECT_FALSE(decodeCardPicture(damaged, kKey));
        EXPECT_EQ(Sprite::create(folder.write("bad.png", damaged)), nullptr);
        expectFault("bad.png");
        textures->removeUnusedTextures();
    }
}
