/*
 * Sets a tax rate with the slider and follows it from the choice through the request to the
 * answer. The confirm button is the common measure: it lights up when the rate is new, the score
 * covers the cost, no cooldown runs and no request is pending. The tests change one of these
 * conditions at a time, through the powers they deliver or through the clock. New powers end the
 * wait and also reset the choice.
 */
#include "Classes/View/World/KingdomCity/WorldKingPowerTaxLayer.h"

#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Slider.h"
#include "Tests/Classes/View/World/KingdomCity/KingPowerTest.h"

namespace {

class WorldKingPowerTaxLayerTest : public test::KingPowerTest {
protected:
    // The maximum rate is 5 and the cost is 500 at a ratio of 1. A cooldownEnd of 0 means no
    // cooldown; otherwise it is a server time in milliseconds.
    WorldKingPowerTaxLayer* openTax(int64_t score, int32_t tax, int64_t cooldownEnd = 0) {
        receivePowers(score, 10000, 1,
                      R"(,"kingdom_tax":)" + std::to_string(tax) + R"(,"kingdom_tax_max":5,"kingdom_tax_timestamp":)" +
                          std::to_string(cooldownEnd));
        auto* tax_ = main->getWorldKingPowerTaxLayer();
        if (tax_) tax_->updateInfo("king_power_200", 1, 500);
        main->showWorldKingPowerTaxLayer();
        frames(1);
        socket->takeSent();
        return tax_;
    }
    // Calls the handler itself after moving the slider, so the chosen rate follows in the test as
    // it would after a drag.
    void slide(WorldKingPowerTaxLayer* tax, int32_t percent) {
        tax->getSlider()->setPercent(percent);
        tax->onSliderPercentChanged(percent);
        frames(1);
    }
};

TEST_F(WorldKingPowerTaxLayerTest, TheSliderChoosesARateNoHigherThanTheMaximum) {
    struct Case {
        int32_t percent, maximum, rate;
    };
    // Halves round up: 44 percent of 10 is 4.4 and gives 4, 45 percent is 4.5 and gives 5. A
    // maximum of 0 leaves 0 wherever the slider stands.
    for (const Case& c :
         {Case{0, 10, 0}, Case{44, 10, 4}, Case{45, 10, 5}, Case{100, 10, 10}, Case{100, 5, 5}, Case{80, 0, 0}}) {
        EXPECT_EQ(WorldKingPowerTaxLayer::rateOf(c.percent, c.maximum), c.rate) << c.percent << " of " << c.maximum;
    }
}

TEST_F(WorldKingPowerTaxLayerTest, ANewRateIsSentOnceAndTheWaitEndsWithThePowers) {
    WorldKingPowerTaxLayer* tax = openTax(2000, 0);
    ASSERT_NE(tax, nullptr);
    engine::Widget* button = tax->getConfirmButton();
    // The rate that holds already cannot be confirmed.
    EXPECT_FALSE(button->isBright());
    slide(tax, 30);
    // The slider spans ten points even though the maximum here is 5: 30 percent means 3, and the
    // maximum merely caps the result.
    EXPECT_EQ(tax->getChosenRate(), 3);
    EXPECT_TRUE(button->isBright());
    tapOn(button);
    const auto requests = socket->takeSent();
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].getCommand(), "skta");
    EXPECT_EQ(try_get_int_value(requests[0].getParams(), "kingdom_tax"), 3);
    EXPECT_EQ(requests[1].getCommand(), "gkm");
    // Waiting, the button stays dimmed over the frames and a second tap sends nothing.
    frames(3);
    EXPECT_FALSE(button->isBright());
    tapOn(button);
    EXPECT_TRUE(sent().empty());
    // The answer carries the score less the cost, 2000 - 500, the new rate and a cooldown of one
    // minute.
    receivePowers(1500, 10000, 1,
                  R"(,"kingdom_tax":3,"kingdom_tax_max":5,"kingdom_tax_timestamp":)" +
                      std::to_string(server_timestamp() + 60000));
    frames(1);
    // The powers put the choice back to 0, while the rate in force is shown as text.
    EXPECT_EQ(tax->getChosenRate(), 0);
    EXPECT_TRUE(shows(tax, "3%"));
    EXPECT_TRUE(visible(tax, "button_03"));
    EXPECT_FALSE(button->isBright());
}

TEST_F(WorldKingPowerTaxLayerTest, AWaitWithoutAnswerEndsAfterThirtySeconds) {
    WorldKingPowerTaxLayer* tax = openTax(2000, 1);
    ASSERT_NE(tax, nullptr);
    // 50 percent chooses 5, which differs from the rate of 1 in force; an equal rate could not be
    // confirmed.
    slide(tax, 50);
    tapOn(tax->getConfirmButton());
    EXPECT_EQ(sent().size(), 2U);
    seconds(31);
    EXPECT_TRUE(tax->getConfirmButton()->isBright());
    // The timeout drops the wait but keeps the choice, so the same tap sends both requests once
    // more.
    tapOn(tax->getConfirmButton());
    EXPECT_EQ(sent().size(), 2U);
}

TEST_F(WorldKingPowerTaxLayerTest, TooLittleScoreOrTheCooldownKeepTheButtonDimmed) {
    WorldKingPowerTaxLayer* poor = openTax(100, 0);
    ASSERT_NE(poor, nullptr);
    slide(poor, 20);
    EXPECT_FALSE(poor->getConfirmButton()->isBright());
    tapOn(poor->getConfirmButton());
    EXPECT_TRUE(sent().empty());

    const int64_t end = server_timestamp() + 1000;
    receivePowers(5000, 10000, 1, R"(,"kingdom_tax_timestamp":)" + std::to_string(end));
    // The slider is moved again because the powers just received have reset the choice.
    slide(poor, 20);
    EXPECT_TRUE(visible(poor, "button_03"));
    EXPECT_FALSE(poor->getConfirmButton()->isBright());
    seconds(1.1F);
    EXPECT_TRUE(visible(poor, "button_01"));
    // The button lights up through the clock alone; the rate chosen during the cooldown is still
    // there.
    EXPECT_TRUE(poor->getConfirmButton()->isBright());
}

}  // namespace
