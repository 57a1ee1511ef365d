// Pictures, armatures and language packs fetched on demand from the sandbox's content server.

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Controller/ArmatureDownloadController.h"
#include "Classes/Controller/DownloadController.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/LanguageDownloadController.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Controller/ResourceDownloadController.h"
#include "Classes/Data/Recharge/GiftBagData.h"
#include "Classes/Plugin/MD5.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Classes/View/Alliance/Shop/NewAllianceShopListItemWidget.h"
#include "Classes/View/Item/Boost/BoostLayer.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ItemWidget.h"
#include "Engine/Animation/ArmatureDataManager.h"
#include "Engine/Render/Texture.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Layout.h"
#include "Tests/Classes/Controller/DownloadTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Follows one picture from missing to fetched to stale. downloadImage() answers true only when it
// starts a fetch, so the same call gives true, then false once the file has arrived, then true
// again after the digest changes.
TEST_F(DownloadTest, APictureIsFetchedOnlyWhileItIsMissingOrStale) {
    EXPECT_TRUE(ImageDownloadController::downloadImage("giftbag_chest", "chest_event", ""));
    drain();
    EXPECT_TRUE(ImageDownloadController::isImageDownloaded("giftbag_chest", false));
    EXPECT_FALSE(ImageDownloadController::downloadImage("giftbag_chest", "chest_event", ""));
    // An empty name counts as downloaded, so records with an unset picture do not hold anything
    // up.
    EXPECT_TRUE(ImageDownloadController::isImagesDownloaded({"giftbag_chest", ""}));
    EXPECT_FALSE(ImageDownloadController::isImagesDownloaded({"giftbag_chest", "giftbag_crown"}));

    // Only the missing one goes into the group.
    const auto group = ImageDownloadController::downloadImages({"giftbag_chest", "", "giftbag_crown"}, "pictures");
    // A group exists only if something is missing; with both pictures present the later call gives
    // null instead of an empty group.
    ASSERT_TRUE(group);
    EXPECT_THAT(group->getFileNames(), ElementsAre("image/giftbag_crown.png"));
    drain();
    EXPECT_FALSE(ImageDownloadController::downloadImages({"giftbag_chest", "giftbag_crown"}, "pictures"));
    // Counted before the digest changes: one request has served the single call and both group
    // calls.
    EXPECT_EQ(requestsFor("image/giftbag_chest.png"), 1);

    // Newer lists that name another digest make the picture stale, and only then is it fetched again.
    engine::Clock::advance(1000);
    // The file itself is untouched. It turns stale because its content no longer matches the
    // digest listed under its path, so the check that was true above is now false with the same
    // arguments.
    LoadingController::getInstance()->useMD5List({{"image/giftbag_chest.png", "0123456789abcdef0123456789abcdef"}});
    EXPECT_FALSE(ImageDownloadController::isImageDownloaded("giftbag_chest", false));
    EXPECT_TRUE(ImageDownloadController::downloadImage("giftbag_chest", "chest_event", ""));
}

// Covers both ways a picture reaches a named child: through a waiting node when the file is
// missing, and directly when it is there.
TEST_F(DownloadTest, APictureByFileNameIsShownOnItsChildOrAwaitedThere) {
    engine::Ref<engine::Layout> screen = engine::Layout::create();
    // A raw pointer is enough, since the screen owns the flag once it is added and the Ref keeps
    // the screen alive.
    auto* flag = engine::ImageView::create();
    flag->setName("flag");
    screen->addChild(flag);
    const std::string base = game.server().getUrl("/content/image");

    ImageDownloadController::downloadAndSetImage(base, "flag_12.png", screen, "flag");
    // The name is kept without its extension: "flag_12.png" becomes "flag_12".
    EXPECT_EQ(ImageDownloadController::getImageName(), "flag_12");
    // The waiting node hangs on the flag, not on the screen, under a fixed tag. That tag is how
    // these tests tell a pending picture from a set one.
    ASSERT_TRUE(flag->getChildByTag(ImageDownloaderNode::kTag));
    drain();
    // drain() brings the file in; the half second after it gives the waiting node time to set the
    // picture and remove itself.
    passSeconds(0.5f);
    EXPECT_TRUE(ZEMFileUtil::isFileExist("image/flag_12.png"));
    EXPECT_FALSE(flag->getChildByTag(ImageDownloaderNode::kTag));

    // Once it is there, it is set at once.
    flag->setVisible(false);
    ImageDownloadController::downloadAndSetImage(base, "flag_12.png", screen, "flag");
    // The flag was hidden just before the call, so its being visible now comes from the call
    // itself and not from the earlier download.
    EXPECT_TRUE(flag->isVisible());
    EXPECT_FALSE(flag->getChildByTag(ImageDownloaderNode::kTag));
    EXPECT_EQ(requestsFor("image/flag_12.png"), 1);
}

// Guards against a late download showing up on a reused cell. The badge widget outlives the good
// it was asked for, so filling the cell again has to cancel what is still pending on it.
TEST_F(DownloadTest, AShopCellFilledAgainWithoutABadgeKeepsNoneWhenTheOneOnItsWayLands) {
    using ShowInfo = NewAllianceShopListItemWidget::ShowInfo;
    const engine::Ref<NewAllianceShopListItemWidget> row = NewAllianceShopListItemWidget::create();
    ASSERT_TRUE(row);
    // The two goods differ in what matters here: iconNum "24h" asks for image/24h.png, while the
    // second good leaves iconNum empty and so has no badge.
    const ShowInfo timed{.kind = ShowInfo::kItems,
                         .items = {{.id = 1010408, .icon = "icon_item_0000", .name = "Speed-up", .iconNum = "24h"}}};
    const ShowInfo plain{.kind = ShowInfo::kItems,
                         .items = {{.id = 1000060, .icon = "icon_item_0000", .name = "Shield"}}};
    // Looked up afresh at each call, because updateUi() may rebuild the cells. It gives null
    // unless the row has exactly one cell.
    const auto badge = [&] {
        return row->getCells().size() == 1 ? ui_get_child_widget(row->getCells().front(), "Image_item_font") : nullptr;
    };

    // The badge of the first good is still on its way when the row, scrolled, shows a good without one in the cell.
    row->updateUi(&timed, true, false);
    engine::Widget* first = badge();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->getChildByTag(ImageDownloaderNode::kTag));
    row->updateUi(&plain, true, false);
    // The case only means something if the very widget that awaits the badge is reused; with a
    // fresh cell the checks below would pass without testing anything.
    ASSERT_EQ(badge(), first) << "the pool hands the same cell back";
    EXPECT_FALSE(first->isVisible());
    drain();
    passSeconds(0.5f);
    // Proves that the download did land. Without it a badge hidden merely because nothing arrived
    // would pass as well.
    ASSERT_TRUE(ZEMFileUtil::isFileExist("image/24h.png"));
    EXPECT_FALSE(first->isVisible()) << "a new cell of that good shows no badge";

    // Once it is there, the good of the badge shows it at once.
    row->updateUi(&timed, true, false);
    ASSERT_EQ(badge(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->getChildByTag(ImageDownloaderNode::kTag));
}

// The same late arrival as in the shop cell, checked for two list rows that switch between an item
// with a badge and a free row without one.
TEST_F(DownloadTest, AnItemRowFilledAgainAsTheFreeRowKeepsNoBadgeWhenTheItemsLands) {
    // Each row shows a speed-up item, whose badge is on its way, and is then filled again as the list's free row.
    struct Case {
        const char* row;
        // Each case needs a badge file of its own. If both used "1m", the first case would already
        // have fetched it and the second row would never have a download pending.
        const char* badge;
        std::function<engine::Widget*()> make;
        // Both take the base widget and cast it down without a check, so they must match the type
        // that make() creates in the same case.
        std::function<void(engine::Widget*)> fillItem, fillFree;
    };
    const Case cases[] = {
        {"the speed-up list's free speed-up", "1m", [] { return BoostTableViewWidget::create(); },
         [](engine::Widget* row) {
             static_cast<BoostTableViewWidget*>(row)->updateCell(1010101, nullptr, UserManager::kConstructionQueue,
                                                                 false, 0);
         },
         [](engine::Widget* row) { static_cast<BoostTableViewWidget*>(row)->updateFreeCell(nullptr, false, 0); }},
        {"the item list's free energy", "5m", [] { return ItemWidget::create(); },
         [](engine::Widget* row) {
             static_cast<ItemWidget*>(row)->updateItem(
                 std::make_shared<ItemWidget::ItemInfo>(1010102, ItemWidget::ButtonMode::Plain), true);
         },
         [](engine::Widget* row) {
             // This row becomes the free one through the same updateItem() call, told apart by its
             // id and button mode, whereas the speed-up row has a separate updateFreeCell().
             static_cast<ItemWidget*>(row)->updateItem(
                 std::make_shared<ItemWidget::ItemInfo>(ItemWidget::kFreeEnergyId, ItemWidget::ButtonMode::Claim),
                 true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const engine::Ref<engine::Widget> row = c.make();
        ASSERT_TRUE(row);
        c.fillItem(row);
        engine::Widget* badge = ui_get_child_widget(row, "Image_item_font");
        ASSERT_TRUE(badge);
        // The download must be pending before the row is filled again, or there would be nothing
        // left to arrive late.
        ASSERT_TRUE(badge->getChildByTag(ImageDownloaderNode::kTag));
        c.fillFree(row);
        EXPECT_FALSE(badge->isVisible());
        drain();
        passSeconds(0.5f);
        ASSERT_TRUE(ZEMFileUtil::isFileExist(std::string("image/") + c.badge + ".png"));
        EXPECT_FALSE(badge->isVisible()) << "a new free row shows no badge";
    }
}

// An armature passes through two separate states: its files are downloaded as a group, and
// addArmature() then registers it with the engine.
TEST_F(DownloadTest, AnArmatureIsFetchedWithItsPagesAndRegisteredOnce) {
    // The page count depends on both arguments: the same name has 3 pages with 0 and 2 with 2.
    // "dragon" has a single page.
    EXPECT_EQ(ArmatureDownloadController::getPageCount("casino_monster_3", 0), 3);
    EXPECT_EQ(ArmatureDownloadController::getPageCount("casino_monster_3", 2), 2);
    EXPECT_EQ(ArmatureDownloadController::getPageCount("dragon", 0), 1);
    const auto casino = ArmatureDownloadController::downloadArmature("casino_monster_3", "casino_event", 0);
    ASSERT_TRUE(casino);
    // One csb plus a png and a plist per page, so 3 pages make 7 files. The page index is appended
    // straight to the name: page 0 of casino_monster_3 is casino_monster_30.
    EXPECT_THAT(casino->getFileNames(),
                ElementsAre("csb/casino_monster_3.csb", "csb/casino_monster_30.png", "csb/casino_monster_30.plist",
                            "csb/casino_monster_31.png", "csb/casino_monster_31.plist", "csb/casino_monster_32.png",
                            "csb/casino_monster_32.plist"));

    EXPECT_FALSE(ArmatureDownloadController::isArmatureDownloaded("water", 0));
    // Registering before the files are there does nothing, and raises no error that a caller would
    // have to handle.
    ArmatureDownloadController::addArmature("water", 0);
    EXPECT_FALSE(engine::ArmatureDataManager::getInstance()->getArmatureData("water"));

    const auto water = ArmatureDownloadController::downloadArmature("water", "water_event", 0);
    ASSERT_TRUE(water);
    EXPECT_EQ(water->getGroupId(), "water");
    drain();
    // The event posted at the end carries the group's id, which for an armature is its name.
    EXPECT_EQ(posted.paramsOf("water_event")["id"].asString(), "water");
    EXPECT_TRUE(ArmatureDownloadController::isArmatureDownloaded("water", 0));
    EXPECT_FALSE(ArmatureDownloadController::downloadArmature("water", "water_event", 0));

    ArmatureDownloadController::addArmature("water", 0);
    EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->getArmatureData("water"));
    // The default pixel format is global and applies to textures created later, so it has to be
    // Rgba8888 once the pages are registered.
    EXPECT_EQ(engine::Texture::getDefaultPixelFormat(), engine::PixelFormat::Rgba8888);
}

TEST_F(DownloadTest, AnArmatureThatFailedIsNotAskedForAgainUntilAPauseThatGrows) {
    // Runs one whole attempt. It gives false if no group was started, as during a pause, and true
    // only if the group ended with failed files.
    const auto failedRounds = [this](const std::string& name) {
        const auto group = ArmatureDownloadController::downloadArmature(name, "missing_event", 0);
        if (!group) return false;
        drain();
        // Lets the waits between the retries run out, 1 + 2 + 4 seconds, so that the group has
        // given up before its failures are read.
        for (float retry : {1.0f, 2.0f, 4.0f}) passSeconds(retry);
        return !group->getFailed().empty();
    };
    ASSERT_TRUE(failedRounds("not_on_server"));
    // The retries are counted too, so the number is kept for comparison and not fixed here.
    const int64_t asked = requestsFor("csb/not_on_server.csb");
    EXPECT_GT(asked, 0);
    // Each file that the content lacks is a fault of the content, told once.
    EXPECT_THAT(log.takeFaults(), testing::UnorderedElementsAre(testing::HasSubstr("has no csb/not_on_server.csb"),
                                                                testing::HasSubstr("has no csb/not_on_server0.png"),
                                                                testing::HasSubstr("has no csb/not_on_server0.plist")));

    // The offers ask on every pass: within the pause nothing goes out.
    for (int32_t pass = 0; pass < 20; ++pass) {
        EXPECT_FALSE(ArmatureDownloadController::downloadArmature("not_on_server", "missing_event", 0));
    }
    // The first pause is bracketed: at 59 s a call is still refused, and 2 s later, at 61 s, it
    // goes out. The second is bracketed the same way at 119 s and 121 s.
    engine::Clock::advance(59'000);
    EXPECT_FALSE(ArmatureDownloadController::downloadArmature("not_on_server", "missing_event", 0));
    drain();
    EXPECT_EQ(requestsFor("csb/not_on_server.csb"), asked);

    // After it, once more; a second failure pauses twice as long.
    engine::Clock::advance(2'000);
    ASSERT_TRUE(failedRounds("not_on_server"));
    EXPECT_FALSE(ArmatureDownloadController::downloadArmature("not_on_server", "missing_event", 0));
    engine::Clock::advance(119'000);
    EXPECT_FALSE(ArmatureDownloadController::downloadArmature("not_on_server", "missing_event", 0));
    engine::Clock::advance(2'000);
    EXPECT_TRUE(ArmatureDownloadController::downloadArmature("not_on_server", "missing_event", 0));

    // Another armature has a pause of its own.
    EXPECT_TRUE(ArmatureDownloadController::downloadArmature("water", "water_event", 0));
}

// A bag needs its pictures and its language pack; the group holds just the part that is missing.
TEST_F(DownloadTest, AGiftBagFetchesWhatItLacksUnderItsId) {
    auto bag = makeRecord<GiftBagData>(
        ValueMap{{"id", 42}, {"name", "giftbag_name_4"}, {"image1", "giftbag_chest"}, {"icon", "giftbag_crown"}});
    // No bag at all counts as downloaded, so callers need not test for null first.
    EXPECT_TRUE(ResourceDownloadController::isResourcesDownloaded(nullptr));
    // With an empty second argument nothing is needed, so the answer is true even though the pack
    // is fetched only further down.
    EXPECT_TRUE(LanguageDownloadController::isLanguageDownloaded("pack", ""));
    EXPECT_EQ(LanguageDownloadController::getLanguageFileName("pack"), "lang/pack-en.properties");

    // With both pictures fetched beforehand, the pack is the only thing the bag still lacks, and
    // that alone keeps it from counting as downloaded.
    ImageDownloadController::downloadImages({"giftbag_chest", "giftbag_crown"}, "pictures");
    drain();
    EXPECT_FALSE(ResourceDownloadController::isResourcesDownloaded(bag));
    const auto group = ResourceDownloadController::downloadResources(bag, "bag_event");
    ASSERT_TRUE(group);
    // The numeric id 42 becomes the group's id as text.
    EXPECT_EQ(group->getGroupId(), "42");
    EXPECT_THAT(group->getFileNames(), ElementsAre("lang/pack-en.properties"));
    drain();

    EXPECT_TRUE(ResourceDownloadController::isResourcesDownloaded(bag));
    EXPECT_FALSE(ResourceDownloadController::downloadResources(bag, "bag_event"));
    // The pack's texts are in the table now.
    EXPECT_EQ(tr("giftbag_name_4"), "Royal Treasury");
}

}  // namespace
