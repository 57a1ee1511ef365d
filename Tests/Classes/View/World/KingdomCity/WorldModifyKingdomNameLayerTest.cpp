/*
 * Types names for the kingdom and checks how they are cleaned, counted and sent. A name goes
 * through the edit box to the count of characters left and to the rename button, which also
 * depends on the score and the cooldown. A tap sends the cleaned name and blocks further taps
 * until an answer arrives, whether it refuses or accepts. Some tests set the text directly, while
 * one types through the focused box.
 */
#include "Classes/View/World/KingdomCity/WorldModifyKingdomNameLayer.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Tests/Classes/View/World/KingdomCity/KingPowerTest.h"

namespace {

class WorldModifyKingdomNameLayerTest : public test::KingPowerTest {
protected:
    // The rename costs 1000 at a ratio of 1. nameTimestamp is the end of the cooldown in server
    // time, and 0 means that none runs.
    WorldModifyKingdomNameLayer* openRename(int64_t score, int64_t nameTimestamp = 0) {
        receivePowers(score, 50000, 1,
                      R"(,"kingdom_name":"Old Realm","kingdom_name_timestamp":)" + std::to_string(nameTimestamp));
        auto* screen = main->getWorldModifyKingdomNameLayer();
        if (screen) screen->updateInfo("king_power_100", 1, 1000);
        main->showWorldModifyKingdomNameLayer();
        frames(1);
        socket->takeSent();
        return screen;
    }
    // Sets the text and then reports the change itself, so that the count and the button are
    // brought up to date.
    void typeName(WorldModifyKingdomNameLayer* screen, const std::string& name) {
        screen->getEditBox()->setText(name);
        screen->editBoxTextChanged(screen->getEditBox(), name);
    }
};

TEST_F(WorldModifyKingdomNameLayerTest, TheNameIsCountedInCharactersWithoutItsBlanks) {
    WorldModifyKingdomNameLayer* screen = openRename(5000);
    ASSERT_NE(screen, nullptr);
    struct Case {
        std::string typed;
        std::string left;
        bool usable;
    };
    // Twelve characters of three bytes each count twelve.
    const std::string twelve =
        "\xE5\x9B\xBD\xE7\x8E\x8B\xE4\xB9\x8B\xE5\x9F\x8E\xE5\x9B\xBD\xE7\x8E\x8B\xE4\xB9\x8B"
        "\xE5\x9F\x8E\xE5\x9B\xBD\xE7\x8E\x8B\xE4\xB9\x8B\xE5\x9F\x8E";
    // Blanks at the ends are dropped, so "  Avalon  " counts 6 and leaves 6 of 12. A blank inside
    // counts: "Thirteen Char" has 13 characters, is too long, and the number left stops at 0
    // instead of going below. "ab" fits but is too short to be used.
    for (const Case& c : {Case{"ab", "10", false}, Case{"  Avalon  ", "6", true}, Case{"", "12", false},
                          Case{twelve, "0", true}, Case{"Thirteen Char", "0", false}}) {
        typeName(screen, c.typed);
        EXPECT_TRUE(shows(screen, tr("302703", c.left))) << c.typed;
        EXPECT_EQ(screen->getRenameButton()->isBright(), c.usable) << c.typed;
    }
}

TEST_F(WorldModifyKingdomNameLayerTest, TypedEmojiAreDroppedFromTheNameAndItsCount) {
    WorldModifyKingdomNameLayer* screen = openRename(5000);
    ASSERT_NE(screen, nullptr);
    // The box needs the focus first, because type sends its characters the way a player's input
    // arrives.
    tapOn(screen->getEditBox());
    type(
        "\xF0\x9F\x91\x91"
        "Av");
    EXPECT_TRUE(shows(screen, tr("302703", "10")));
    EXPECT_FALSE(screen->getRenameButton()->isBright());
    // This emoji has three bytes, like the characters of the test before, which are kept; the
    // length in bytes therefore cannot be what tells them apart. The blank before it ends up last
    // and is dropped as well, leaving "Avalon".
    type("alon \xE2\xAD\x90");
    EXPECT_TRUE(shows(screen, tr("302703", "6")));
    EXPECT_EQ(screen->getName(), "Avalon");
    tapOn(screen->getRenameButton());
    const auto requests = socket->takeSent();
    ASSERT_EQ(requests.size(), 1U);
    // The request has to carry the cleaned name and not the raw input.
    EXPECT_EQ(try_get_string_value(requests[0].getParams(), "server_name"), "Avalon");
}

TEST_F(WorldModifyKingdomNameLayerTest, TheCooldownOrTooLittleScoreKeepTheNameButNotTheButton) {
    WorldModifyKingdomNameLayer* poor = openRename(10);
    ASSERT_NE(poor, nullptr);
    typeName(poor, "Avalon");
    // The name stays readable while the button is dimmed: a score of 10 against a cost of 1000
    // blocks the rename, not the typing.
    EXPECT_EQ(poor->getName(), "Avalon");
    EXPECT_FALSE(poor->getRenameButton()->isBright());

    WorldModifyKingdomNameLayer* cooling = openRename(5000, server_timestamp() + 60000);
    typeName(cooling, "Avalon");
    EXPECT_FALSE(cooling->getRenameButton()->isBright());
    EXPECT_TRUE(visible(cooling, "button_03"));
}

TEST_F(WorldModifyKingdomNameLayerTest, ARefusedRenameEndsTheWaitAndAnAcceptedOneShowsTheName) {
    WorldModifyKingdomNameLayer* screen = openRename(5000);
    ASSERT_NE(screen, nullptr);
    typeName(screen, "Avalon");
    tapOn(screen->getRenameButton());
    EXPECT_EQ(sent(), std::vector<std::string>{"ssn"});
    // No answer has come yet, so a second tap must not send the name twice.
    tapOn(screen->getRenameButton());
    EXPECT_TRUE(sent().empty());
    // A refusal carries no "flag": the busy mark ends on it all the same, and the button acts again.
    test::receive("essn", R"({"cmd":"essn","response_status":400,"response_c":140106})");
    frames(2);
    // Clears away whatever message the refusal brought up, so that the next tap reaches the
    // button.
    closeWindows();
    tapOn(screen->getRenameButton());
    EXPECT_EQ(sent(), std::vector<std::string>{"ssn"});
    // The accepted answer brings the new name together with the next cooldown, one minute long.
    test::receive("essn", R"({"flag":true,"check":false,"server_name":"Avalon","kingdom_name_timestamp":)" +
                              std::to_string(server_timestamp() + 60000) + "}");
    frames(2);
    EXPECT_TRUE(shows(screen, "Avalon"));
    // The box is emptied for the next name. From here both the empty text and the cooldown keep
    // the button dimmed.
    EXPECT_EQ(screen->getEditBox()->getText(), "");
    EXPECT_FALSE(screen->getRenameButton()->isBright());
    EXPECT_TRUE(visible(screen, "button_03"));
}

}  // namespace
