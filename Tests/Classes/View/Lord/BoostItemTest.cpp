// The rows of the boost lists and of the lord's information list: which layout a record shows, and what a recycled
// row keeps when its new record has no configuration row.

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Lord/BoostItemWidget.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"
#include "Tests/Support/Nodes.h"

namespace {

using test::textOf;
using Row = BoostItemWidget;

// Fills one row again and again with different records and reads back the texts, visibility,
// height and font size of the panel it then shows. The constructor first loads the texts and
// configuration rows that the records point to by key or id, then adds the row to the scene. Most
// tests call updateInfo more than once on that same row, because what matters is what an earlier
// record leaves behind for the next one. The last test instead compares the reused row with a
// newly created one.
class BoostItemTest : public test::AllianceViewTest {
protected:
    BoostItemTest() {
        // Two of these texts nest in a kingdom title: 302600 turns 112 into "Kingdom #112", and
        // 160017 joins that with the title's name to "Kingdom #112: King".
        LanguageConfig::getInstance()->loadText(
            "bt_title=Battle\nbt_kills=Kills\n160017={0}: {1}\n302600=Kingdom #{0}\nbt_king=King\n"
            "bt_king_d=Rules the kingdom\nbt_av=Gold crown\nbt_av_t=Rank {0} of the year\n",
            true);
        AvatarHallConfig::addAvatarHallConfig(
            {{"id", 1}, {"icon_id", 501}, {"icon2", "icon_avatar_0501"}, {"name", "bt_av"}, {"tips", "bt_av_t"}});
        WorldConfigManager::getInstance()->addKingdomWarTitleDescDesc(
            {{"id", 3}, {"name", "bt_king"}, {"icon", "icon_title_3"}, {"description", "bt_king_d"}}, true);
        // The shown number differs from the id, so a title that printed the id 12 instead of 112
        // would be noticed.
        BattleServerConfig::addBattleServerConfig({{"id", 12}, {"show_server_id", 112}});
        row = add(Row::create());
    }

    // Searches the panel of the moment, so it has to be called again after a record of another
    // type has replaced the layout.
    engine::Widget* shown(const char* name) const { return ui_get_child_widget(row->getShownPanel(), name); }

    Row* row = nullptr;
};

TEST_F(BoostItemTest, HeightsFollowTheTypeAndATypeBeyondTheTableIsIgnored) {
    // Zero is the height of a named type, HeroBoostInfo, as well as of the number 11, so a zero
    // height alone does not tell that a type is unknown.
    const std::pair<Row::Type, float> heights[] = {
        {Row::Type::Tip, 52},       {Row::Type::Title, 40},        {Row::Type::ItemWithValue, 35},
        {Row::Type::YearRank, 115}, {Row::Type::HeroBoostInfo, 0}, {Row::Type::BpBoardTitle, 115},
        {Row::Type(11), 0}};
    for (const auto& [type, height] : heights) EXPECT_EQ(Row::getHeight(type), height) << int32_t(type);

    EXPECT_EQ(Row::Info().type, Row::Type::ItemWithValue);
    // Starts from a complete tip and changes nothing but the type, so the row can stay empty only
    // because of the type.
    Row::Info odd = Row::makeTip("bt_title");
    odd.type = Row::Type(11);
    row->updateInfo(odd);
    EXPECT_EQ(row->getShownPanel(), nullptr);
    EXPECT_TRUE(row->getChildren().empty());
}

TEST_F(BoostItemTest, ARecycledTitleRowBecomesAStripedItemWithItsValueAsItStands) {
    row->updateInfo(Row::makeTitle("bt_title", "Panel_2"));
    EXPECT_EQ(textOf(ui_get_child_widget(shown("Panel_2"), "Label_name"), "Label_name"), "Battle");
    EXPECT_FALSE(shown("Panel_1")->isVisible());
    EXPECT_EQ(row->getContentSize().height, 40);

    // The value looks like a key but is shown as it is; the title's layout is gone from the row.
    for (const bool alternate : {false, true}) {
        // The first pass replaces the title's layout and the second fills the item's layout again
        // with the other stripe. A child count of one after both shows that no layout piles up on
        // the row.
        row->updateInfo(Row::makeItem("bt_kills", "bt_title", "Panel_1", alternate));
        ASSERT_EQ(row->getChildren().size(), 1U);
        engine::Widget* panel = shown("Panel_1");
        EXPECT_TRUE(panel->isVisible());
        EXPECT_FALSE(shown("Panel_3")->isVisible());
        // The two stripe images exclude each other: Image_1 shows for false and Image_2 for true.
        EXPECT_EQ(ui_get_child_widget(panel, "Image_1")->isVisible(), !alternate);
        EXPECT_EQ(ui_get_child_widget(panel, "Image_2")->isVisible(), alternate);
        EXPECT_EQ(textOf(panel, "Label_7"), "Kills");
        EXPECT_EQ(textOf(panel, "Label_8"), "bt_title");
        EXPECT_EQ(row->getContentSize().height, 35);
    }
}

TEST_F(BoostItemTest, AKingdomTitleNamesAnUnnamedKingdomByItsShownNumberOrItsOwnIdWithoutARow) {
    Row::Info title;
    title.type = Row::Type::KingdomWarTitle;
    // Here title holds the id of the title's configuration row and value the id of the kingdom,
    // both as text.
    title.title = "3";
    title.value = "12";
    row->updateInfo(title);
    EXPECT_EQ(textOf(row->getShownPanel(), "Label_name"), "Kingdom #112: King");
    EXPECT_EQ(textOf(row->getShownPanel(), "Label_text"), "Rules the kingdom");
    EXPECT_TRUE(shown("Image_l")->isVisible());

    // The constructor adds a server row for 12 only, so 44 has no number to be exchanged for and
    // appears as it is.
    title.value = "44";
    row->updateInfo(title);
    EXPECT_EQ(textOf(row->getShownPanel(), "Label_name"), "Kingdom #44: King");
}

TEST_F(BoostItemTest, ARecycledRowWhoseConfigurationIsMissingShowsNothingOfThePreviousRow) {
    // The 501 of the rank is also the icon_id of the avatar row: the name comes from that row, and
    // the rank 3 fills the {0} of its tip.
    GameUser::getInstance()->setYearUserRanks({Value(ValueMap{{"type", 1}, {"rank", 3}, {"image_resource_id", 501}})});
    Row::Info rank;
    rank.type = Row::Type::YearRank;
    rank.value = "501";
    row->updateInfo(rank);
    EXPECT_EQ(textOf(row->getShownPanel(), "Label_name"), "Gold crown");
    EXPECT_EQ(textOf(row->getShownPanel(), "Label_text"), "Rank 3 of the year");
    EXPECT_TRUE(shown("Image_r")->isVisible());

    // A row drawn with its configuration, then recycled for one without: an avatar in no yearly rank, a title
    // without a row, after a title's description that needed the small font.
    Row::Info title;
    title.type = Row::Type::KingdomWarTitle;
    title.title = "3";
    title.value = "12";
    // Each copy differs from its good record in one id, so both fills of a pair have the same
    // type.
    Row::Info noRank = rank, noTitle = title;
    noRank.value = "2";
    noTitle.title = "99";
    // Replaces the short description under the same key with one long enough to make the row
    // reduce its font to 15.
    LanguageConfig::getInstance()->loadText(
        "bt_king_d=Rules the kingdom and its lands, its roads, its towns, its rivers, its mines and all the "
        "fortresses that stand along its borders to the north, the south, the east and the west\n",
        true);
    // The good record always goes first, so that there are texts, a picture and, for the title, a
    // reduced font that the missing one has to clear.
    for (const auto& [good, missing] : {std::pair{rank, noRank}, std::pair{title, noTitle}}) {
        row->updateInfo(good);
        auto* text = dynamic_cast<engine::Text*>(shown("Label_text"));
        ASSERT_NE(text, nullptr);
        // For a title the size read here is already the reduced 15, so 0 marks that there is no
        // loaded size to compare with later.
        const float loadedSize = good.type == Row::Type::YearRank ? text->getFontSize() : 0;
        EXPECT_NE(textOf(row->getShownPanel(), "Label_name"), "");
        if (good.type == Row::Type::KingdomWarTitle) EXPECT_EQ(text->getFontSize(), 15);
        row->updateInfo(missing);
        EXPECT_EQ(textOf(row->getShownPanel(), "Label_name"), "") << int32_t(good.type);
        EXPECT_EQ(textOf(row->getShownPanel(), "Label_text"), "") << int32_t(good.type);
        EXPECT_FALSE(shown("Image_l")->isVisible()) << int32_t(good.type);
        EXPECT_FALSE(shown("Image_r")->isVisible()) << int32_t(good.type);
        // The label fetched before the second fill is read again here, which relies on the row
        // keeping its layout while the type stays the same.
        if (loadedSize > 0) EXPECT_EQ(text->getFontSize(), loadedSize);
        EXPECT_NE(text->getFontSize(), 15);
    }
}

// A king's page lists his title above his figures, so a recycled cell of the figures comes back as his title's row, or
// as a yearly rank's: each shows what a new row of that record shows, with none of the text row's size.
TEST_F(BoostItemTest, APicturedRowFilledAgainAfterATextRowLooksAsANewRow) {
    GameUser::getInstance()->setYearUserRanks({Value(ValueMap{{"type", 1}, {"rank", 3}, {"image_resource_id", 501}})});
    Row::Info title;
    title.type = Row::Type::KingdomWarTitle;
    title.title = "3";
    title.value = "12";
    Row::Info rank;
    rank.type = Row::Type::YearRank;
    rank.value = "501";
    // Two text rows times two pictured rows give four passes over the same row, so from the second
    // pass on the text row is itself filled over a pictured one.
    for (const Row::Info& before :
         {Row::makeTitle("bt_title", "Panel_2"), Row::makeItem("bt_kills", "9", "Panel_1", true)}) {
        for (const Row::Info& after : {title, rank}) {
            row->updateInfo(before);
            // Makes sure that the text row really set a size; without one, the comparison below
            // could pass with nothing to undo.
            ASSERT_GT(row->getContentSize().height, 0);
            row->updateInfo(after);
            auto* fresh = add(Row::create());
            fresh->updateInfo(after);
            EXPECT_EQ(test::rowLook(*row), test::rowLook(*fresh))
                << int32_t(before.type) << " then " << int32_t(after.type);
            // Takes the comparison row out again, so that the next pass starts with the reused row
            // alone.
            fresh->removeFromParent();
        }
    }
}

}  // namespace
