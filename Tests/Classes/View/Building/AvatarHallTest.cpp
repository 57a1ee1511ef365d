/*
 * Checks how avatar groups become table rows, how picture names, image requests and material
 * counts are worked out, and how the hall's two windows answer taps and notifications. The first
 * tests call plain functions on rows that they put into the shared config table and released ids.
 * The window tests fill the shared records first, create the window, tap it with a touch in world
 * space and read what reached the socket. Commands sent while a window opens are taken off the
 * socket before a tap, so that the next read counts only what the tap sent.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ReleasedIds.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Building/AvatarHall/AvatarHallInfoWnd.h"
#include "Classes/View/Building/AvatarHall/AvatarUnlockDialog.h"
#include "Classes/View/Building/AvatarHall/NewBuildingAvatarLayer.h"
#include "Classes/View/Building/AvatarHall/NewBuildingAvatarTableCell.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Animation/Armature.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Support/Folders.h"

namespace {

using testing::ElementsAre;

// The longest group takes twelve ids from here, 9001 to 9012, clear of 9100, 9301 and 9801, which
// other avatars below use.
constexpr int32_t kFirstAvatar = 9001;
/// What opens the hall.
constexpr int32_t kHallKey = 1000421;
// An avatar of this type makes buildAvatarRows put a mark into the title row of its group.
constexpr int32_t kCustomHeadType = 10;

/// Released avatars of one group, listed from the first id up.
void addAvatars(Tab1Config& tab, int32_t order, int32_t first, int32_t count, int32_t type = 0) {
    // Starts from the ids already released, so that the list set at the end keeps them beside the
    // new ones.
    ValueVector released;
    for (const int32_t id : ReleasedIds::get(Released::AvatarHall)) released.push_back(Value(id));
    for (int32_t id = first; id < first + count; ++id) {
        // The row's own "order" is the avatar's id, so sorting by either gives the same sequence.
        // The parameter of that name is the number of the group and goes to the tab instead.
        AvatarHallConfig::table().add({{"id", id}, {"icon_id", id}, {"order", id}, {"type", type}});
        tab.addTab2Config(order, id, "group_" + std::to_string(order));
        released.push_back(Value(id));
    }
    ReleasedIds::set(Released::AvatarHall, released);
}

// Reduces the rows to numbers that one matcher can compare: a title counts as 0, even if it
// carries the custom head mark, and a row of avatars as the number of its ids.
std::vector<size_t> rowSizes(const AvatarRows& rows) {
    std::vector<size_t> sizes;
    for (const auto& row : rows)
        sizes.push_back(row->kind == NewBuildingAvatarTableData::kTitle ? 0 : row->avatarIds.size());
    return sizes;
}

class AvatarHallTest : public test::GameViewTest {};

// Twelve avatars split into 5, 5 and 2 behind one title. The matcher compares the whole list, so a
// row too many from the hidden group would fail it too.
TEST_F(AvatarHallTest, AGroupIsATitleAndRowsOfFive) {
    Tab1Config tab;
    addAvatars(tab, 1, kFirstAvatar, 12);
    // A group whose avatars are not released shows nothing, not even its title.
    AvatarHallConfig::table().add({{"id", 9100}, {"icon_id", 9100}});
    // Avatar 9100 has a config row and a group, but its id is not among the released ones.
    tab.addTab2Config(2, 9100, "hidden");
    const AvatarRows rows = buildAvatarRows(tab);
    EXPECT_THAT(rowSizes(rows), ElementsAre(0, 5, 5, 2));
    EXPECT_EQ(rows[0]->title, "group_1");
    EXPECT_TRUE(rows[0]->avatarIds.empty());
    // The last row starts after ten avatars, so it holds the eleventh and twelfth ids, 9011 and
    // 9012.
    EXPECT_THAT(rows[3]->avatarIds, ElementsAre(kFirstAvatar + 10, kFirstAvatar + 11));
}

// The mark travels in the title's avatarIds, which stay empty for an ordinary group. Code that
// reads ids from rows must therefore look at the kind first, or it takes the mark for an avatar.
TEST_F(AvatarHallTest, ACustomHeadGroupMarksItsTitle) {
    Tab1Config tab;
    addAvatars(tab, 1, kFirstAvatar, 1, kCustomHeadType);
    const AvatarRows rows = buildAvatarRows(tab);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_THAT(rows[0]->avatarIds, ElementsAre(NewBuildingAvatarTableData::kCustomHeadMark));
}

TEST_F(AvatarHallTest, ACustomHeadNameNeverLeavesThePictureFolder) {
    // Each pair is a name and the file expected for it. A slash, a backslash or a double dot
    // anywhere gives no file name at all; the name is not trimmed to its last part. This holds for
    // "x..y" too, which names no other folder.
    const std::pair<std::string, std::string> cases[] = {
        {"head_77", "head_77.png"}, {"", ""}, {"../secret", ""}, {"a/b", ""}, {"a\\b", ""}, {"..", ""}, {"x..y", ""},
    };
    for (const auto& [name, file] : cases) EXPECT_EQ(customHeadFileName(name), file) << name;
}

TEST_F(AvatarHallTest, EachTypeAsksForItsOwnImageResource) {
    // One request serves all the calls below, so each check reads the fields right after the call
    // that it belongs to.
    ImageResourceRequest request;
    // The third argument is true to put a look on and false to take it off. The result tells
    // whether there is anything to send.
    ASSERT_TRUE(imageResourceRequestFor(8, 42, false, request));
    // Taking off a march look sends its id negated, 42 becoming -42, while attackAni holds -1 for
    // a type that does not use it.
    EXPECT_EQ(request.marchImage, -42);
    EXPECT_EQ(request.attackAni, -1);
    // A banner keeps its id in one field and whether it is worn in another. Here attackWinAni is 0
    // and not -1, so unused fields do not all share one idle value.
    ASSERT_TRUE(imageResourceRequestFor(4, 42, true, request));
    EXPECT_EQ(request.bannerId, 42);
    EXPECT_EQ(request.bannerStatus, 1);
    EXPECT_EQ(request.attackWinAni, 0);
    // Type 2 is taken off with a plain 0, unlike the negated id of the march look.
    ASSERT_TRUE(imageResourceRequestFor(2, 42, false, request));
    EXPECT_EQ(request.attackAni, 0);
    ASSERT_TRUE(imageResourceRequestFor(7, 42, true, request));
    EXPECT_EQ(request.cityImage, 42);
    // A won fight's look and the type that is never taken off send nothing when cancelled.
    EXPECT_FALSE(imageResourceRequestFor(3, 42, false, request));
    EXPECT_FALSE(imageResourceRequestFor(12, 42, false, request));
    // A type that has no field of its own gives no request even when it is put on.
    EXPECT_FALSE(imageResourceRequestFor(0, 42, true, request));
}

TEST_F(AvatarHallTest, AMaterialCountsWhenItsWholeAmountIsHeld) {
    // Nothing is held: a malformed entry counts towards the total but is never owned.
    const MaterialProgress progress = countOwnedMaterials({"1000030;1", "1000030", "1000401;0"});
    EXPECT_EQ(progress.total, 3);
    // The one owned entry is "1000401;0": an amount of 0 is met by holding 0. "1000030;1" needs
    // one piece and finds none.
    EXPECT_EQ(progress.owned, 1);
}

TEST_F(AvatarHallTest, TheUnlockItemsCardShowsItsIconAndDescriptionUnderTheHallsText) {
    auto* dialog = add(AvatarUnlockDialog::create());
    dialog->initWindow();
    engine::Widget* window = dialog->getWindow();
    ASSERT_NE(window, nullptr);
    const auto key = ItemDesc::getItemDesc(kHallKey);
    ASSERT_NE(key, nullptr);
    // An item without a count badge keeps its icon.
    EXPECT_TRUE(key->getIconNum().empty());
    EXPECT_TRUE(ui_is_visible(window, "Image_icon"));
    // Two labels bear the name Label_text. Searched from the window, the name gives the item's
    // description; the hall's own text is reached only by starting from Panel_font.
    EXPECT_EQ(ui_get_child_text(window, "Label_text")->getString(), tr(key->getDescription()));
    EXPECT_EQ(ui_get_child_text(ui_get_child_widget(window, "Panel_font"), "Label_text")->getString(), tr("144701"));
    dialog->removeFromParent();
}

TEST_F(AvatarHallTest, AnUnlockByItemWaitsOnlyUntilTheServerRefuses) {
    const auto hall = BuildingConfigManager::getInstance()->getBuildingDesc(BuildingType::kAvatarHall);
    ASSERT_NE(hall, nullptr);
    // The item and its amount are written as "id;count". This must be set before the dialog is
    // opened, since neededCount comes from it.
    hall->setUnlockItem("1000030;2");
    // Exactly the two pieces needed are held, the smallest amount with which the item button can
    // send the unlock.
    GameUser::getInstance()->addItem(
        {{"id", 71}, {"uid", "i1"}, {"item_id", 1000030}, {"item_nums", 2}, {"end_time", 0}});
    auto* dialog = add(AvatarUnlockDialog::create());
    dialog->initWindow();
    engine::Button* button = dialog->getItemButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(dialog->neededCount(), 2);
    // Without the switch the free button only closes.
    EXPECT_FALSE(dialog->freeUnlockOpen());
    ASSERT_TRUE(ui_is_visible(dialog->getWindow(), "Panel_bt3"));
    frames();
    // Drops whatever opening the dialog sent, so that the size of 1 below counts the tap alone.
    socket->takeSent();

    // The dialog gets the touch itself, not the button, so the point must be the button's middle
    // in world space.
    engine::Touch onButton(
        button->convertToWorldSpace({button->getContentSize().width / 2, button->getContentSize().height / 2}));
    EXPECT_TRUE(dialog->onClick(&onButton));
    const auto sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].getCommand(), "ub");
    EXPECT_EQ(try_get_int_value(sent[0].getParams(), "type"), 1);
    EXPECT_EQ(try_get_int_value(sent[0].getParams(), "building_id"), BuildingType::kAvatarHall);
    // Sending sets the waiting state and dims the button in the same call, before any frame runs.
    EXPECT_TRUE(dialog->isUnlocking());
    EXPECT_FALSE(button->isBright());

    // Further taps are swallowed while it waits.
    EXPECT_TRUE(dialog->onClick(&onButton));
    EXPECT_TRUE(takeCommands().empty());

    // Stands for the server's refusal. Without it the dialog would go on waiting and swallowing
    // taps.
    notify("unlock_beastiary_failed");
    frames();
    EXPECT_FALSE(dialog->isUnlocking());
    EXPECT_TRUE(button->isBright());
    dialog->removeFromParent();
}

}  // namespace

namespace {

// A material bought from the avatar's own list makes its compose button take taps, without opening the window again.
TEST_F(AvatarHallTest, AMaterialBoughtFromTheListLightsTheComposeButton) {
    constexpr int32_t kLocked = 9301;
    constexpr int32_t kMaterial = 1000030;
    // One piece of one material is all that the look costs, so a single item added later completes
    // the list.
    AvatarHallConfig::table().add(
        {{"id", kLocked}, {"icon_id", kLocked}, {"type", 7}, {"lock", 1}, {"cost", "1000030;1"}});
    BuildingDataManager::getInstance()->addBuilding(
        {{"id", 81}, {"uid", "u1"}, {"itemid", BuildingType::kAvatarHall}, {"pos", 81}, {"level", 20}, {"status", 0}});
    auto* window = add(AvatarHallInfoWnd::create());
    window->showBuffWindow(kLocked);
    ASSERT_EQ(window->getMode(), 0);
    auto* compose = dynamic_cast<engine::Button*>(ui_get_child_widget(window->getWindow(), "Button_yes"));
    ASSERT_TRUE(compose && compose->isVisible());
    // Nothing is held yet, so the button starts dimmed; otherwise the bright check further down
    // would prove nothing.
    EXPECT_FALSE(compose->isBright());

    GameUser::getInstance()->addItem(
        {{"id", 72}, {"uid", "i1"}, {"item_id", kMaterial}, {"item_nums", 1}, {"end_time", 0}});
    // The open window learns of the new item through this notification; showBuffWindow is not
    // called a second time.
    notify("ui_push_item_list");
    frames();
    EXPECT_TRUE(compose->isBright()) << "the compose button stayed dimmed with every material held";
    socket->takeSent();
    engine::Touch onCompose(
        compose->convertToWorldSpace({compose->getContentSize().width / 2, compose->getContentSize().height / 2}));
    // A bright button could still ignore taps, so the test also taps it and expects exactly one
    // command.
    window->onClick(&onCompose);
    const auto sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].getCommand(), "cir");
}

// A march look that the device holds, opened before the content server's list is known, is shown with the shipped
// armature, which plays the look's own movement, as high as the window's preview allows.
TEST_F(AvatarHallTest, AMarchLookBeforeTheContentListWalksInItsWindowAtItsPreviewsHeight) {
    constexpr int32_t kLook = 9801;
    AvatarHallConfig::table().add(
        {{"id", kLook}, {"icon_id", kLook}, {"type", 8}, {"lock", 2}, {"json", "march_image_2"}});
    const auto served = test::programFolder() / "../content/server/csb";
    // Files of a look that was downloaded lie in the csb folder under the writable path. They are
    // copied there before the window is created, so that it finds them on its first look.
    const std::filesystem::path csb =
        std::filesystem::path(engine::FileUtils::getInstance()->getWritablePath()) / "csb";
    std::filesystem::create_directories(csb);
    for (const char* file : {"march_image_2.csb", "march_image_20.png", "march_image_20.plist"}) {
        // Without the overwrite option copy_file throws when the file is left from an earlier run.
        std::filesystem::copy_file(served / file, csb / file, std::filesystem::copy_options::overwrite_existing);
    }

    auto* window = add(AvatarHallInfoWnd::create());
    window->showBuffWindow(kLook);
    frames();
    engine::Widget* frame = ui_get_child_widget(window->getWindow(), "Image_tbg_0");
    ASSERT_TRUE(frame && frame->isVisible());
    ArmatureWidget* look = nullptr;
    for (engine::Node* child : frame->getChildren()) {
        // The preview is found by its type among the frame's children; if there were several, the
        // last would be taken.
        if (auto* armature = dynamic_cast<ArmatureWidget*>(child)) look = armature;
    }
    ASSERT_TRUE(look && look->getArmature()) << "no preview";
    // The files are on the device, yet the shipped armature is used, because the content list is
    // not known.
    EXPECT_FALSE(look->isUsingDownload());
    EXPECT_EQ(look->getArmature()->getDataName(), "world_attack_ani_1");
    // The movement's name begins with the look's "json" value, which ties the shared armature to
    // this look.
    EXPECT_EQ(look->getAnimation()->getCurrentMovementName(), "march_image_2_225");
    // The armature's content size is unscaled, so it is multiplied by the widget's scale to get
    // the height on screen, 170 within half a unit.
    EXPECT_NEAR(look->getArmature()->getContentSize().height * look->getScale(), 170, 0.5);
}

}  // namespace
