/*
 * Checks how the toolkit finds a picture by name and puts it on a widget. The fixture builds an
 * image view, a button and a text under one root; a test sets a picture through the root and a
 * child's name, then compares the child's sprite frame with the one in the sprite frame cache. A
 * started fetch shows as a tagged child of the widget, and a read from disk as a higher count in
 * the texture cache. The later tests add rows to the config tables first, then check the heads,
 * flags, rewards and cells built from them.
 */
#include "Classes/View/Toolkit/Images.h"

#include <gmock/gmock.h>

#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Plugin/Extension/EngineExtensionHelper.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::ElementsAreArray;

// The cache keys its frames with the extension, so it is added here and callers pass the bare
// name. Frames are compared by pointer: equal means the very same cached frame, not a similar
// picture.
engine::SpriteFrame* frameOf(const std::string& picture) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(picture + ".png");
}

// Three widgets of different kinds under one root, since the setters find their target by name and
// treat it by its kind.
struct ImagesTest : test::GameTest {
    ImagesTest() {
        EngineExtensionHelper::getInstance()->initPvrEncryption();
        root = engine::Widget::create();
        view = engine::ImageView::create();
        view->setName("Image_1");
        root->addChild(view);
        button = engine::Button::create();
        button->setName("Button_1");
        root->addChild(button);
        label = engine::Text::create();
        label->setName("Label_1");
        root->addChild(label);
    }

    // A fetch is known by the child with the downloader's tag, so a test can see that one was
    // started without waiting for an answer.
    bool isFetching(engine::Node* node) const { return node->getChildByTag(ImageDownloaderNode::kTag) != nullptr; }
    // Counts the children instead of asking for one by tag, because a single lookup would not show
    // that an animation was added twice.
    size_t animations(engine::Node* node, int32_t tag) const {
        return std::ranges::count_if(node->getChildren(),
                                     [tag](engine::Node* child) { return child->getTag() == tag; });
    }

    // Holds the whole tree alive. The plain pointers below belong to it as children and stay valid
    // only while they hang under the root.
    engine::Ref<engine::Widget> root;
    engine::ImageView* view = nullptr;
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
};

// The part after the family's prefix does not matter, but which prefix matches does: "player_bg_3"
// must be taken for a background and give "player_bg_1", although it starts with "player_" as
// "player_12" does.
TEST_F(ImagesTest, EachFamilyHasItsDefaultPicture) {
    // The bare "icon_item_" is not taken for an item: without an id behind the prefix it gets the
    // general "icon_material_0000", as do the unknown "banner" and the empty name.
    const std::pair<const char*, const char*> kCases[] = {
        {"frame_player_bg_7", "player_bg_1"},
        {"player_bg_3", "player_bg_1"},
        {"player_12", "player_0"},
        {"icon_item_1010202", "icon_item_0000"},
        {"icon_item_", "icon_material_0000"},
        {"craft_list_3", "craft_list_0"},
        {"events_boss", "events_solo_icon"},
        {"icon_building_101300", "icon_building_000000"},
        {"icon_equipment_7", "icon_equipment_0000"},
        {"icon_gem_7", "icon_gem_0000"},
        {"icon_gift_7", "icon_gift_0000"},
        {"icon_material_7", "icon_material_0000"},
        {"icon_monster_7", "icon_monster_0000"},
        {"image_mail_7", "image_mail_0"},
        {"map_resource_7", "map_resource_0000"},
        {"vip_rank_7", "vip_rank_0000"},
        {"banner", "icon_material_0000"},
        {"", "icon_material_0000"},
    };
    for (const auto& [picture, family] : kCases) EXPECT_EQ(game::ui::getDefaultImage(picture), family) << picture;
}

// A default is what the player sees while the real picture is fetched, so it has to be there
// without a fetch itself. The names are the distinct results of the table above; a new family
// there needs its default here too.
TEST_F(ImagesTest, EveryDefaultPictureIsInTheSheets) {
    for (const char* picture :
         {"player_0", "player_bg_1", "icon_material_0000", "craft_list_0", "events_solo_icon", "icon_building_000000",
          "icon_equipment_0000", "icon_gem_0000", "icon_gift_0000", "icon_item_0000", "icon_monster_0000",
          "image_mail_0", "map_resource_0000", "vip_rank_0000"}) {
        EXPECT_NE(frameOf(picture), nullptr) << picture;
    }
}

// The three steps run on one view in the order of the lookup. The first two must leave no
// downloader behind, so the one found at the end can only come from the last call.
TEST_F(ImagesTest, APictureComesFromTheSheetsThenTheShippedFilesThenTheServer) {
    game::ui::setImage(root, "Image_1", "player_0");
    EXPECT_EQ(view->getSpriteFrame(), frameOf("player_0"));
    EXPECT_FALSE(isFetching(view));

    // A shipped file that no sheet holds.
    view->setVisible(false);
    // The view was hidden just before, so its being visible afterwards shows that setting a
    // picture also shows the widget. The name carries its extension here, unlike the names of
    // sheet pictures.
    game::ui::setImage(root, "Image_1", "clouds_ani_010.png");
    EXPECT_TRUE(view->isVisible());
    // A picture from a single file has no frame in the sheets to compare with, so the test checks
    // that the earlier one has been replaced.
    EXPECT_NE(view->getSpriteFrame(), frameOf("player_0"));
    EXPECT_FALSE(isFetching(view));

    // Neither: the family's default shows while the picture is fetched.
    game::ui::setImage(root, "Image_1", "icon_item_4242");
    EXPECT_EQ(view->getSpriteFrame(), frameOf("icon_item_0000"));
    EXPECT_TRUE(isFetching(view));
}

// Follows the texture count through the reads: unchanged for names that nothing holds, one more
// for the sheet with "gold_icon", two more for the sheet with "player_0" and the single file.
// Setting the same pictures afterwards must leave it there.
TEST_F(ImagesTest, ReadingAheadLoadsWhatSettingThePicturesTakesAServedOneItsStandIn) {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // Being listed makes the picture a served one. No file of it has been saved, so reading ahead
    // has to fall back to the sheet.
    LoadingController::getInstance()->useMD5List({{"image/gold_icon.png", "0123456789abcdef0123456789abcdef"}});
    const size_t before = textures->getTextureCount();
    // A picture that would have to be fetched is passed over, and its family's default is not read
    // in its place.
    game::ui::readImagesAhead({"", "icon_item_4242"});
    EXPECT_EQ(textures->getTextureCount(), before) << "nothing holds either";

    // A served picture not downloaded yet shows the sheet's picture of its name meanwhile.
    game::ui::readImagesAhead({"gold_icon"});
    const size_t served = textures->getTextureCount();
    // One texture is one whole sheet, not one picture, so the differences count files read and not
    // names asked for.
    EXPECT_EQ(served, before + 1);
    game::ui::readImagesAhead({"player_0", "clouds_ani_010.png", "icon_item_4242"});
    const size_t read = textures->getTextureCount();
    // Three names but two textures: "icon_item_4242" again adds nothing.
    EXPECT_EQ(read, served + 2);
    game::ui::setImage(root, "Image_1", "gold_icon");
    EXPECT_EQ(view->getSpriteFrame(), frameOf("gold_icon"));
    game::ui::setImage(root, "Image_1", "player_0");
    EXPECT_EQ(view->getSpriteFrame(), frameOf("player_0"));
    game::ui::setImage(root, "Image_1", "clouds_ani_010.png");
    EXPECT_NE(view->getSpriteFrame(), frameOf("player_0"));
    // All were there already: setting them read nothing more.
    EXPECT_EQ(textures->getTextureCount(), read);
}

// Badges go in the third list and are read from the image directory. The test puts a file there
// itself and then checks that reading ahead and showing the badge agree on the same texture.
TEST_F(ImagesTest, ReadingAheadReadsANumberBadgeFromTheFileThatShowingItTakes) {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // The bytes of a shipped picture are borrowed so that the saved badge is a real PNG that can
    // be decoded.
    const std::optional<std::string> png = engine::FileUtils::getInstance()->readRequired("ui/new/clouds_ani_010.png");
    ASSERT_TRUE(png);
    // The directory has to be there before the file is saved into it.
    ZEMFileUtil::createDirectory("/image");
    ASSERT_TRUE(ZEMFileUtil::saveFile("image/badge_5k.png", *png));

    const size_t before = textures->getTextureCount();
    // Of the three badges only "badge_5k" has a file, so the count may rise by one; the empty and
    // the unknown name are skipped.
    game::ui::readImagesAhead({}, {}, {"", "badge_5k", "no_such_badge"});
    EXPECT_EQ(textures->getTextureCount(), before + 1);
    show_item_num_icon(root, "Image_1", "badge_5k");
    // An assertion, since an unchanged texture count would prove nothing if no picture had been
    // shown at all.
    ASSERT_NE(view->getSpriteFrame(), nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(textures->getTextureCount(), before + 1) << "showing the badge read nothing more";
}

TEST_F(ImagesTest, APictureThatTheServerServesIsFetchedEvenWhenASheetHasIt) {
    // The list is keyed by path: "gold_icon" is looked up as "image/gold_icon.png".
    LoadingController::getInstance()->useMD5List({{"image/gold_icon.png", "0123456789abcdef0123456789abcdef"}});
    ASSERT_TRUE(game::ui::isServedImage("gold_icon"));
    game::ui::setImage(root, "Image_1", "gold_icon");
    EXPECT_TRUE(isFetching(view));
    // Meanwhile the sheet's picture stands in.
    EXPECT_EQ(view->getSpriteFrame(), frameOf("gold_icon"));
    // Not in the list, so it does not count as served.
    EXPECT_FALSE(game::ui::isServedImage("silver_icon"));
}

// The direct setter reports whether it could set the picture; the one that goes by name returns
// nothing, so its effect is read from the widgets.
TEST_F(ImagesTest, ButtonsTakeFramesForAllStatesAndOtherWidgetsNothing) {
    EXPECT_TRUE(game::ui::doSetImage(button, "gold_icon"));
    EXPECT_FALSE(game::ui::doSetImage(button, "no_such_picture"));
    // The cast gives the null pointer a widget type, which the call needs to pick its version for
    // image views.
    EXPECT_FALSE(game::ui::doSetImage(static_cast<engine::ImageView*>(nullptr), "gold_icon"));
    // A widget that takes no pictures, a name that is not there and a null root are all passed
    // over quietly.
    game::ui::setImage(root, "Label_1", "gold_icon");
    game::ui::setImage(root, "Missing", "gold_icon");
    game::ui::setImage(nullptr, "Image_1", "gold_icon");
    EXPECT_FALSE(isFetching(label));

    game::ui::setImage(root, "Image_1", "gold_icon");
    // An empty name keeps the picture that is shown. It does not bring up the default, although
    // the empty name has one.
    game::ui::setImage(root, "Image_1", "");
    EXPECT_EQ(view->getSpriteFrame(), frameOf("gold_icon"));
}

// The id splits at 10000: 30012 is 3 * 10000 + 12, so the head is row 12 and the border is row 3.
// The id 4242 is below 10000 and is a head alone.
TEST_F(ImagesTest, AHeadIdCarriesTheHeadInItsLastDigitsAndTheBorderAboveThem) {
    // Only the second row has a "json" entry, which names an animation, so one id covers a still
    // head and an animated border.
    AvatarHallConfig::table().add({{"icon_id", 12}, {"icon2", "player_q2"}});
    AvatarHallConfig::table().add({{"icon_id", 3}, {"icon2", "player_q3"}, {"json", "clouds_ani_01"}});
    auto* border = engine::ImageView::create();
    border->setName("Image_border");
    // The size is fixed here because the animation's place is worked out from it.
    border->setContentSize({80, 80});
    root->addChild(border);

    // Head row 12 has no animation: the custom picture shows.
    game::ui::setPlayerHead(root, "Image_1", 30012, "icon_gift_0000");
    EXPECT_EQ(view->getSpriteFrame(), frameOf("icon_gift_0000"));
    EXPECT_EQ(animations(view, game::ui::kHeadAnimationTag), 0u);

    // Border row 3 is animated, over the still border; a second call replaces the animation.
    game::ui::setPlayerBorder(root, "Image_border", 30012, "icon_gift_0000");
    game::ui::setPlayerBorder(root, "Image_border", 30012, "icon_gift_0000");
    // The custom picture is for heads: the border got the same name and still shows "player_bg_1"
    // under its animation.
    EXPECT_EQ(border->getSpriteFrame(), frameOf("player_bg_1"));
    ASSERT_EQ(animations(border, game::ui::kBorderAnimationTag), 1u);
    auto* animation = border->getChildByTag(game::ui::kBorderAnimationTag);
    EXPECT_TRUE(dynamic_cast<ArmatureWidget*>(animation));
    // Half of the border's width of 80, so the animation stands in its middle.
    EXPECT_EQ(animation->getPositionX(), 40);

    // A head that the hall does not know is the lord's.
    game::ui::setPlayerHead(root, "Image_1", 4242, "");
    EXPECT_EQ(view->getSpriteFrame(), frameOf("player_0"));
}

// Valid colours are 0 to 7. An index on either side of the range, 8 or -1, falls back to the same
// red instead of reading outside the list.
TEST_F(ImagesTest, FlagsAreTintedWithTheirColour) {
    EXPECT_EQ(ui_flag_colors_size(), 8);
    EXPECT_EQ(ui_get_flag_color(8), (engine::Color{214, 40, 41}));
    EXPECT_EQ(ui_get_flag_color(-1), (engine::Color{214, 40, 41}));
    EXPECT_EQ(ui_get_flag_color(7), (engine::Color{103, 103, 103}));

    auto* colour = engine::ImageView::create();
    colour->setName("Image_color");
    root->addChild(colour);
    auto* icon = engine::ImageView::create();
    icon->setName("Image_icon");
    root->addChild(icon);
    // The background number 2 picks two layers, "flag_bg2_0" and "flag_bg2_1", and the icon number
    // 5 picks "flag_icon5". Colour 3 tints the second layer, in the widget passed beside it.
    updateAllianceFlag(root, "Image_1", 2, "Image_color", 3, "Image_icon", 5);
    EXPECT_EQ(view->getSpriteFrame(), frameOf("flag_bg2_0"));
    EXPECT_EQ(colour->getSpriteFrame(), frameOf("flag_bg2_1"));
    EXPECT_EQ(icon->getSpriteFrame(), frameOf("flag_icon5"));
    EXPECT_EQ(colour->getColor(), (engine::Color{68, 98, 186}));
}

// One id is first known as a material only and then as an item too. The second lookup must give
// the item, which shows the order of the tables.
TEST_F(ImagesTest, RewardIdsAreItemsFirstThenMaterials) {
    MaterialDesc::addMaterialDesc(
        {{"id", 99301}, {"name", "material_x"}, {"icon", "icon_material_0000"}, {"color", 3}, {"type", 9}});
    const auto [material, materialDesc] = get_reward_item_desc(99301, 4);
    EXPECT_TRUE(material);
    EXPECT_EQ(materialDesc.name, "material_x");
    EXPECT_EQ(materialDesc.color, 3);
    EXPECT_EQ(materialDesc.type, 9);
    // The count is not from any table; it is the caller's number handed back.
    EXPECT_EQ(materialDesc.count, 4);
    EXPECT_EQ(materialDesc.id, 99301);

    // Item rows have no colour or type here, so both come back as -1, which tells them from a
    // material's real values.
    ItemDesc::table().add({{"id", 99301}, {"name", "item_x"}, {"icon_bg", "icon_item_0000"}, {"icon_num", "1h"}});
    const auto [item, itemDesc] = get_reward_item_desc(99301, 2);
    EXPECT_TRUE(item);
    EXPECT_EQ(itemDesc.name, "item_x");
    EXPECT_EQ(itemDesc.numberIcon, "1h");
    EXPECT_EQ(itemDesc.color, -1);
    EXPECT_EQ(itemDesc.type, -1);

    const auto [none, noneDesc] = get_reward_item_desc(424242, 5);
    EXPECT_FALSE(none);
    // The count is 0 and not the 5 that was asked for: an unknown id gives an empty description,
    // so check the flag first.
    EXPECT_EQ(noneDesc.count, 0);
    EXPECT_EQ(noneDesc.id, 0);
    EXPECT_EQ(noneDesc.icon, "");

    EXPECT_EQ(getMaterialName(424242), "901401");
    EXPECT_EQ(getMaterialIcon(424242), "icon_material_0000");
    // Still the material's colour although an item now has the same id: these getters look at
    // materials alone.
    EXPECT_EQ(getMaterialColor(99301), 3);
    EXPECT_EQ(getMaterialOrder(424242), 0);
}

// The loop starts one type below the known range and ends one above it. Types 4 to 9 have icons; 3
// and 10 give an empty name.
TEST_F(ImagesTest, ResourcesHaveTheirIcons) {
    const std::vector<std::string> icons{"",          "wood_icon",  "iron_icon", "food_icon", "silver_icon",
                                         "gold_icon", "stone_icon", ""};
    std::vector<std::string> found;
    for (int32_t type = 3; type <= 10; ++type) found.push_back(get_resource_icon(type));
    EXPECT_THAT(found, ElementsAreArray(icons));
}

TEST_F(ImagesTest, RewardCellsShowIconBadgeAndName) {
    auto* cell = engine::Widget::create();
    // The cell is filled through these names, so they must match the ones that the toolkit looks
    // for.
    for (const char* name : {"Image_icon", "Image_lv", "Image_item_font"}) {
        auto* image = engine::ImageView::create();
        image->setName(name);
        cell->addChild(image);
    }
    auto* name = engine::Text::create();
    name->setName("Label_name");
    name->setContentSize({120, 30});
    cell->addChild(name);
    root->addChild(cell);
    RewardContent::RewardInfo info{.id = 1,
                                   .type = RewardContent::RewardInfo::kItem,
                                   .icon = "icon_gift_0000",
                                   .name = "Gift of the day",
                                   .count = 1,
                                   .extra = ""};
    setItemInfo(info, cell, 30);
    EXPECT_EQ(ui_get_child_imageview(cell, "Image_icon")->getSpriteFrame(), frameOf("icon_gift_0000"));
    // New widgets are visible, so the hiding of both badge pictures is the work of the call.
    EXPECT_FALSE(cell->findWidget("Image_lv")->isVisible());
    EXPECT_FALSE(cell->findWidget("Image_item_font")->isVisible());
    EXPECT_EQ(name->getString(), "Gift of the day");
    // Anchored at the middle of its left edge, so a name of any length starts at the same place.
    EXPECT_EQ(name->getAnchorPoint(), engine::Vec2(0, 0.5f));
}

TEST_F(ImagesTest, ThePrisonBarsStandEvenlyBelowTheResourceBar) {
    // Set before the bars are made, because their places follow from this size.
    engine::Director::getInstance()->setDesignResolutionSize({640, 1136});
    auto* node = engine::Node::create();
    addHeroJail(node);
    // A null node is ignored and must not disturb the first one's children.
    addHeroJail(nullptr);
    std::vector<float> xs;
    for (engine::Node* child : node->getChildren()) {
        // The node gets other children too, so the bars are picked by their layer and by hanging
        // from their top edge.
        if (child->getLocalZOrder() != 499 || child->getAnchorPoint() != engine::Vec2(0.5f, 1)) continue;
        xs.push_back(child->getPositionX());
        EXPECT_EQ(child->getPositionY(), 1136 - getUIResourceMenuHeight());
    }
    ASSERT_EQ(xs.size(), 10u);
    // Ten bars share 640 points, 64 each, and stand in the middle of their share: the first at 32,
    // the last at 32 + 64 * 9 = 608.
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], 32 + 64 * float(i), 0.01f);
    // The ten bars and five other children.
    EXPECT_EQ(node->getChildrenCount(), 15u);
}

}  // namespace
