/*
 * Writes the king's letter and checks when it can be sent, what the request holds and what happens
 * to the screen afterwards. The cost panel has two parts that take turns: the one with the send
 * button, and another while a cooldown runs. The score decides whether the button is lit, but the
 * text is checked at the tap, which answers with a message if something is missing.
 */
#include "Classes/View/World/KingdomCity/WorldKingsPowerMailLayer.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Tests/Classes/View/World/KingdomCity/KingPowerTest.h"

namespace {

class WorldKingsPowerMailLayerTest : public test::KingPowerTest {
protected:
    // The letter costs 200 at a ratio of 1. The kingdom's name comes with the powers and fills the
    // recipient box; letterTime is the end of the cooldown as a server time, with 0 for none.
    WorldKingsPowerMailLayer* openLetter(int64_t score, int64_t letterTime) {
        receivePowers(score, 50000, 1,
                      R"(,"kingdom_name":"Avalon","kingdom_letter_timestamp":)" + std::to_string(letterTime));
        auto* letter = main->getWorldKingsPowerMailLayer();
        if (letter) letter->setOriginalMail(WorldKingsPowerMailLayer::kKingLetter, 0, "king_power_300", 200, 1);
        main->showWorldKingsPowerMailLayer();
        frames(1);
        socket->takeSent();
        return letter;
    }
    // The button is part of Panel_6, so it is out of sight whenever Panel_7 takes that place.
    static engine::Widget* sendButton(WorldKingsPowerMailLayer* letter) {
        return ui_get_child_widget(ui_get_child_widget(letter->getCostPanel(), "Panel_6"), "Button_b");
    }
};

TEST_F(WorldKingsPowerMailLayerTest, TheLetterGoesToTheKingdomWithItsTextAndClosesTheScreen) {
    WorldKingsPowerMailLayer* letter = openLetter(200, 0);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->getRecipientBox()->getText(), "Avalon");
    // A score exactly equal to the cost will do; an empty text will not.
    EXPECT_TRUE(sendButton(letter)->isBright());
    letter->getSubjectBox()->setText("Hear ye");
    // The subject is set and the body is still empty. The button is lit all the same, so the
    // refusal has to come from the tap.
    tapOn(sendButton(letter));
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(sceneShows(tr("W60053")));
    closeWindows();
    letter->getBodyBox()->setText("A feast tonight.");
    tapOn(sendButton(letter));
    const auto requests = socket->takeSent();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].getCommand(), "skl");
    EXPECT_EQ(try_get_string_value(requests[0].getParams(), "topic"), "Hear ye");
    const ValueMap& params = try_get_value_map(requests[0].getParams(), "params");
    // The key is tested on its own, because an empty list and a missing one could look alike to
    // the next check.
    EXPECT_TRUE(containsKey(params, "favorite"));
    EXPECT_TRUE(try_get_value_vector(params, "favorite").empty());
    frames(2);
    EXPECT_EQ(main->find(ScreenId::WorldKingsPowerMailLayer), nullptr);
}

TEST_F(WorldKingsPowerMailLayerTest, TheSendPartComesBackWhenTheCooldownEnds) {
    WorldKingsPowerMailLayer* letter = openLetter(1000, server_timestamp() + 2000);
    ASSERT_NE(letter, nullptr);
    EXPECT_TRUE(visible(letter->getCostPanel(), "Panel_7"));
    EXPECT_FALSE(visible(letter->getCostPanel(), "Panel_6"));
    // The cooldown was 2 s. No new powers arrive here, so the screen has to notice the end by
    // itself.
    seconds(2.5F);
    EXPECT_TRUE(visible(letter->getCostPanel(), "Panel_6"));
    EXPECT_TRUE(sendButton(letter)->isBright());
}

}  // namespace
