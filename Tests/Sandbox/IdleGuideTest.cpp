// What the steward offers a lord who has left the city or the world map untouched a while.

#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

class IdleGuideTest : public SandboxTest {
protected:
    Client& anna = logIn("anna");

    /// The entry offered at a place: 0 the city, 1 the world map; null for none.
    Json idle(int32_t type) { return anna.ask("ig", {{"type", type}})["idle_item"]; }
};

TEST_F(IdleGuideTest, EachPlaceOffersItsEntriesInTurnEachOnce) {
    constexpr int32_t kGiftedSpeedUp = 1010101;
    const int64_t before = itemsOf(anna, kGiftedSpeedUp);
    // First the gift, which comes with its reward.
    const Json gift = idle(0);
    ASSERT_TRUE(gift.isObject()) << gift;
    EXPECT_EQ(gift["type_show"], 1);
    EXPECT_EQ(gift["content"], "idle_guide_gift");
    EXPECT_EQ(gift["reward_content"]["item_array"].at(0)["id"], kGiftedSpeedUp);
    EXPECT_EQ(itemsOf(anna, kGiftedSpeedUp), before + 1);

    // Then the story lines that the city's level allows; each is told once.
    const Json builders = idle(0);
    EXPECT_EQ(builders["content"], "idle_guide_builders");
    EXPECT_EQ(builders["type_show"], 0);
    EXPECT_TRUE(idle(0).isNull());
    // The world map has none.
    EXPECT_TRUE(idle(1).isNull());
    advance(kDayMs);
    EXPECT_TRUE(idle(0).isNull());
    EXPECT_EQ(itemsOf(anna, kGiftedSpeedUp), before + 1);

    EXPECT_TRUE(idle(7).isNull());
}

}  // namespace
}  // namespace test
