// The puzzle's ranking panel and result panels: the time texts and the percentile they share, the three fastest, the
// ranked rows with their gaps and fixed rows, and the finish reply that picks the victory or the record panel.

#include <gmock/gmock.h>

#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/MiniGame/MiniGameRankLayer.h"
#include "Classes/View/MiniGame/MiniGameRankRows.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/RichText.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using game::minigame::passTimeText;
using game::minigame::TimeStyle;

/// Over every screen of the scene, as the hosts put it.
constexpr int32_t kPanelOrder = 29999;

// The score is a pass time in milliseconds: 9000 is shown as "9.000s". By default the lord has no
// alliance and no uploaded picture.
ValueMap entry(const std::string& nickname, int32_t score, const std::string& alliance = "",
               const std::string& customHead = "") {
    return {{"nickname", Value(nickname)},
            {"score", Value(score)},
            {"alliance_short_name", Value(alliance)},
            {"head", Value(1)},
            {"custom_head", Value(customHead)}};
}

// A rank of 0 means that the player has no place. refreshRankData takes a pointer, so the tests
// keep the result in a variable before passing its address.
ValueMap rankReply(int32_t myRank, int32_t total, int32_t myScore, const ValueVector& ranks) {
    return {{"puzzle_select_id", Value(1)},
            {"my_rank", Value(myRank)},
            {"rank_total", Value(total)},
            {"my_score", Value(myScore)},
            {"rank_list", Value(ranks)}};
}

// 65007 ms is 1 minute, 5 seconds and 7 ms. Plain leaves minutes and seconds unpadded, Padded
// gives both two digits, and PaddedBare also drops the "s". The milliseconds are padded in each
// style, or 7 ms would read as 0.7 s.
TEST(MiniGameRankTextsTest, TimesKeepThreeDigitsOfMillisecondsAfterTheWholeSeconds) {
    struct Case {
        int64_t ms;
        TimeStyle style;
        const char* text;
    };
    for (const Case& c : {Case{7, TimeStyle::Plain, "0.007s"}, Case{12345, TimeStyle::Plain, "12.345s"},
                          Case{65007, TimeStyle::Plain, "1:5.007s"}, Case{65007, TimeStyle::Padded, "01:05.007s"},
                          Case{65007, TimeStyle::PaddedBare, "01:05.007"}}) {
        EXPECT_EQ(passTimeText(c.ms, c.style), c.text) << c.ms;
    }
    // The space and the plus sign belong to the text, so the row tests below expect them too.
    EXPECT_EQ(game::minigame::gapText(1500), " +1.500s");
}

// A ranking of nobody has no percentile, where the division would be by zero.
TEST(MiniGameRankTextsTest, ThePercentileCountsThoseAtOrBehindThePlace) {
    EXPECT_EQ(game::minigame::percentile(1, 1), 100);
    // Places 10 to 100 are at or behind the tenth, which makes 100 - 10 + 1 = 91 of 100.
    EXPECT_EQ(game::minigame::percentile(10, 100), 91);
    // Place 0 is no place at all, so there is no percentile even though the ranking has players.
    EXPECT_EQ(game::minigame::percentile(0, 100), std::nullopt);
    EXPECT_EQ(game::minigame::percentile(3, 0), std::nullopt);
}

class MiniGameRankTest : public test::AllianceViewTest {
protected:
    MiniGameRankTest() {
        panel = MiniGameRankLayer::create();
        // The touch priority equals the z order, so the panel gets its taps at the same rank at
        // which it is drawn. The tap on the return button also needs the panel in the scene's
        // touch chain.
        panel->setTouchChainPriority(kPanelOrder);
        main->addChild(panel, kPanelOrder);
        main->addTouchChainNode(panel);
    }
    // The tests search this markup for pieces such as ">91%<", where the brackets of the
    // surrounding tags make sure that the whole text between them matches.
    std::string markup() {
        auto* rich = dynamic_cast<engine::RichText*>(ui_get_child_widget(panel->topThreePanel, "_richText"));
        return rich ? rich->getMarkup() : "<none>";
    }
    /// The ranked rows, from the top.
    std::vector<engine::Widget*> rows() {
        std::vector<engine::Widget*> found;
        collectRows(panel->rankList, found);
        // Rows are collected in the order of the node tree, which need not be the order on screen.
        // Y grows upwards, so the greatest comes first; the comparison holds for rows that share a
        // parent.
        std::ranges::sort(found, [](auto* a, auto* b) { return a->getPositionY() > b->getPositionY(); });
        return found;
    }
    static void collectRows(engine::Node* node, std::vector<engine::Widget*>& found) {
        for (engine::Node* child : node->getChildren()) {
            auto* row = dynamic_cast<engine::Widget*>(child);
            engine::Widget* ranked = row ? ui_get_child_widget(row, "Panel_2") : nullptr;
            // A row is a widget with a visible Panel_2 as its direct child. Without the parent
            // check, a container around the rows could pass for a row because of a Panel_2 deeper
            // inside it. A node that is no row is searched further down.
            if (ranked && ranked->getParent() == row && ranked->isVisible()) {
                found.push_back(row);
            } else {
                collectRows(child, found);
            }
        }
    }

    MiniGameRankLayer* panel = nullptr;
};

TEST_F(MiniGameRankTest, APlayerWithoutAPlaceShowsDashesAndTheEmptyPodiumPlaces) {
    // The ranking lists another lord while the player has rank 0 of 0, so his own texts must be
    // dashes and no percentage may appear.
    ValueMap reply = rankReply(0, 0, 0, {Value(entry("Ada", 9000, "IRW"))});
    panel->refreshRankData(&reply);
    EXPECT_THAT(markup(), testing::HasSubstr(">--<"));
    EXPECT_THAT(markup(), testing::Not(testing::HasSubstr("%")));
    EXPECT_EQ(test::textOf(panel->rankList->myRow, "Label_1"), "--");
    engine::Widget* first = ui_get_child_widget(panel->topThreePanel, "Panel_2");
    EXPECT_EQ(test::textOf(first, "Label_1"), "(IRW)");
    EXPECT_EQ(test::textOf(first, "Label_3"), "9.000s");
    EXPECT_EQ(test::textOf(ui_get_child_widget(panel->topThreePanel, "Panel_3"), "Label_2"), "Nobody yet");
}

// The panel is kept and filled again for each level: a place that the new ranking leaves empty shows no tag, time or
// colour of the lord who held it in the last one, but what a fresh panel shows.
TEST_F(MiniGameRankTest, APodiumPlaceLeftEmptyByTheNextRankingShowsNothingOfItsLastHolder) {
    // Fills all three places, so that the second and third have something to lose when the next
    // reply holds a single lord.
    ValueMap full = rankReply(
        2, 3, 6000, {Value(entry("Ada", 5000, "IRW")), Value(entry("me", 6000, "OWN")), Value(entry("Cy", 7000))});
    panel->refreshRankData(&full);
    ValueMap sparse = rankReply(1, 1, 4000, {Value(entry("Bo", 4000))});
    panel->refreshRankData(&sparse);

    // A new panel given the same reply serves as the reference, so the test need not spell out the
    // texts and colour of an empty place. It is never tapped and stays out of the touch chain.
    MiniGameRankLayer* fresh = MiniGameRankLayer::create();
    main->addChild(fresh, kPanelOrder);
    fresh->refreshRankData(&sparse);
    for (const char* place : {"Panel_2", "Panel_3", "Panel_4"}) {
        engine::Widget* kept = ui_get_child_widget(panel->topThreePanel, place);
        engine::Widget* made = ui_get_child_widget(fresh->topThreePanel, place);
        for (const char* label : {"Label_1", "Label_2", "Label_3"}) {
            EXPECT_EQ(test::textOf(kept, label), test::textOf(made, label)) << place << " " << label;
        }
        EXPECT_EQ(ui_get_child_text(kept, "Label_2")->getTextColor(),
                  ui_get_child_text(made, "Label_2")->getTextColor())
            << place;
    }
    // The comparison alone would also hold if both panels were wrong in the same way; this pins
    // the actual text of an empty place.
    EXPECT_EQ(test::textOf(ui_get_child_widget(panel->topThreePanel, "Panel_3"), "Label_2"), "Nobody yet");
}

TEST_F(MiniGameRankTest, RowsShowTheirGapToTheFastestOnTheFirstTenOnly) {
    ValueVector ranks;
    // Times run from 5000 to 16000 ms in steps of one second, so the row at index k is exactly k
    // seconds behind the fastest.
    for (int32_t k = 0; k < 12; ++k) ranks.push_back(Value(entry("Lord" + std::to_string(k), 5000 + k * 1000)));
    ValueMap reply = rankReply(10, 100, 14000, ranks);
    panel->refreshRankData(&reply);
    EXPECT_THAT(markup(), testing::HasSubstr(">91%<"));
    const std::vector<engine::Widget*> shown = rows();
    ASSERT_EQ(shown.size(), 12U);
    // The fastest has no gap to himself. Index 9 is the tenth place and the last with a gap; index
    // 10, the eleventh, shows its number but no gap.
    EXPECT_FALSE(ui_get_child_widget(shown[0], "Label_9")->isVisible());
    EXPECT_EQ(test::textOf(shown[1], "Label_9"), " +1.000s");
    EXPECT_EQ(test::textOf(shown[9], "Label_9"), " +9.000s");
    EXPECT_FALSE(ui_get_child_widget(shown[10], "Label_9")->isVisible());
    EXPECT_EQ(test::textOf(shown[10], "Label_5"), "11");
    // The player's fixed row takes its gap from his own score: 14000 - 5000 = 9000 ms.
    EXPECT_EQ(test::textOf(panel->rankList->myRow, "Label_4"), " +9.000s");
}

// With a target place behind the player, the player's row comes first and the target's shows the gap.
TEST_F(MiniGameRankTest, ATargetBehindThePlayerStandsUnderHisRow) {
    ValueMap reply = rankReply(1, 3, 5000, {Value(entry("me", 5000)), Value(entry("Bo", 6000))});
    ValueMap target = entry("Bo", 6000);
    // A target carries its place in a "rank" key of its own, while the entries of the list are
    // sent without one.
    target["rank"] = Value(2);
    reply["target_rank_info"] = Value(target);
    panel->refreshRankData(&reply);
    MiniGameRankScrollLayer* list = panel->rankList;
    EXPECT_TRUE(list->targetRow->isVisible());
    // A greater y is higher on the screen, so the player's row stands above the target's.
    EXPECT_GT(list->myRow->getPositionY(), list->targetRow->getPositionY());
    EXPECT_EQ(test::textOf(list->targetRow, "Label_4"), " +1.000s");
    // The player is the fastest himself, so his row has no gap to show.
    EXPECT_FALSE(ui_get_child_widget(list->myRow, "Label_4")->isVisible());
}

// An uploaded picture's name from the server never leads out of the picture folder.
TEST_F(MiniGameRankTest, AHeadNameWithAPathIsNotFetched) {
    ValueMap reply = rankReply(1, 1, 5000, {Value(entry("Ada", 5000, "", "../../secrets"))});
    panel->refreshRankData(&reply);
    // Frames pass before the name is read, so a picture requested only once the panel is running
    // would be noticed too.
    frames(2);
    EXPECT_THAT(ImageDownloadController::getImageName(), testing::Not(testing::HasSubstr("..")));
}

TEST_F(MiniGameRankTest, TheReturnButtonHidesThePanelAndTellsItsHost) {
    bool told = false;
    panel->onReturned = [&told] { told = true; };
    tapOn(panel->returnButton);
    // The panel is hidden but not removed, so the pointer is still valid here and the host can
    // show the panel again for another level.
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(told);
}

}  // namespace
