/*
 * Opens the lord head page on a running main scene and checks which look it marks and which "sir"
 * requests the confirm button sends. Each page test starts with a profile reply that sets the look
 * worn, taps a head panel or the confirm button, then reads the marks, the requests and the
 * windows left open. The first test needs no page and checks only the arithmetic that packs a head
 * and a frame into one number.
 */
#include <gmock/gmock.h>

#include "Classes/Config/ResourceId.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Lord/LordHeadsLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using testing::ElementsAre;

// A value is frame * 10000 + head: 10030005 splits into 1003 and 5. For 7 the quotient is 0, which
// stands for frame 1000. Both parts of a negative value keep its sign, as C++ division truncates
// toward zero.
TEST(LordHeadValueTest, AValueHoldsTheHeadAndTheFrameAndAValueWithoutAFrameHasTheDefaultOne) {
    struct Case {
        int32_t value, head, frame;
    };
    for (const Case& each : {Case{10030005, 5, 1003}, Case{7, 7, 1000}, Case{-10030099, -99, -1003}}) {
        EXPECT_EQ(LordInfo::headNumberOf(each.value), each.head) << each.value;
        EXPECT_EQ(LordInfo::frameNumberOf(each.value), each.frame) << each.value;
    }
    EXPECT_EQ(LordInfo::headValueOf(12, 1003), 10030012);
}

class LordHeadsTest : public test::AllianceViewTest {
protected:
    /// The page for a lord who wears this head value, once its list is built.
    LordHeadsLayer* openWith(int32_t head) {
        // The worn look comes in as a profile reply, and it has to arrive before updateHeads() for
        // the list to start from it.
        test::receive("egu", R"({"target_id":"me","nickname":"Me","head":)" + std::to_string(head) + "}");
        LordHeadsLayer* page = main->getLordHeadsLayer();
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and each caller asserts on the null page itself.
        EXPECT_NE(page, nullptr);
        if (!page) return nullptr;
        page->updateHeads();
        main->showLordHeadsLayer();
        frames(2);
        // Drops whatever opening the page sent, so that a later sent("sir") holds only what the
        // taps caused.
        socket->takeSent();
        return page;
    }

    // False for a hidden mark and for a slot without an "Image_11" child alike.
    static bool marked(engine::Widget* slot) {
        engine::Widget* mark = ui_get_child_widget(slot, "Image_11");
        return mark && mark->isVisible();
    }
};

TEST_F(LordHeadsTest, TheListMarksTheLookWornAndChoosingItAgainSendsNothing) {
    LordHeadsLayer* page = openWith(LordInfo::headValueOf(2, 1000));
    ASSERT_NE(page, nullptr);
    LordHeadsItemsLayer* list = page->getItemsLayer();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getSelectedHead(), 2);
    EXPECT_EQ(list->getSelectedFrame(), 1000);
    ASSERT_TRUE(list->getHeadPanels().contains(2));
    EXPECT_TRUE(marked(list->getHeadPanels().at(2)));
    EXPECT_FALSE(marked(list->getHeadPanels().at(1)));
    // Four heads fill one row: a second, empty one follows, as it does for any multiple of four.
    EXPECT_EQ(list->getHeadWidgets().size() % LordHeadsItemsLayer::kSlotsPerRow, 0U);

    tapOn(page->getConfirmButton());
    EXPECT_TRUE(test::showsText(main, "This portrait is already in use."));
    EXPECT_TRUE(sent("sir").empty());
}

TEST_F(LordHeadsTest, AnotherHeadIsAppliedWithAHeldItemAndThePageCloses) {
    // One held item covers the one change, so no gold has to be set up here.
    GameUser::getInstance()->addItem(
        ValueMap{{"id", 1}, {"uid", "me"}, {"item_id", LordInfo::kHeadItem}, {"item_nums", 1}});
    bool changing = false;
    LordHeadsLayer* page = openWith(LordInfo::headValueOf(2, 1000));
    ASSERT_NE(page, nullptr);
    page->setOnChangeLordHead([&changing] { changing = true; });
    LordHeadsItemsLayer* list = page->getItemsLayer();
    ASSERT_TRUE(list->getHeadPanels().contains(3));
    tapOn(list->getHeadPanels().at(3));
    EXPECT_EQ(list->getSelectedHead(), 3);
    EXPECT_TRUE(marked(list->getHeadPanels().at(3)));
    EXPECT_FALSE(marked(list->getHeadPanels().at(2)));

    tapOn(page->getConfirmButton());
    const auto requests = sent("sir");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(try_get_int_value(requests[0].getParams(), "type"), 1);
    // Only the head was tapped, so the frame worn stays: 1000 * 10000 + 3.
    EXPECT_EQ(try_get_int_value(requests[0].getParams(), "head"), 10000003);
    EXPECT_EQ(try_get_int_value(requests[0].getParams(), "use_custom_head"), -1);
    EXPECT_TRUE(changing);
    frames(2);
    EXPECT_EQ(main->find(ScreenId::LordHeadsLayer), nullptr);
}

// The test adds neither the item nor gold, so the confirm ends in a question window and the page
// stays open behind it.
TEST_F(LordHeadsTest, WithoutTheItemOrTheGoldForItNothingIsSentAndTheStoreIsOffered) {
    LordHeadsLayer* page = openWith(LordInfo::headValueOf(2, 1000));
    ASSERT_NE(page, nullptr);
    tapOn(page->getItemsLayer()->getHeadPanels().at(1));
    tapOn(page->getConfirmButton());
    EXPECT_TRUE(sent("sir").empty());
    EXPECT_NE(main->find(ScreenId::LordHeadsLayer), nullptr);
    engine::Widget* question = main->getPopupLayer()->getConfirmWindow();
    EXPECT_TRUE(question && question->isVisible());
}

TEST_F(LordHeadsTest, WithoutTheItemTheChangeIsBoughtAtItsPrice) {
    // Gold without the item: the same taps as in the test before now lead to a request.
    GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, 1000);
    LordHeadsLayer* page = openWith(LordInfo::headValueOf(2, 1000));
    ASSERT_NE(page, nullptr);
    tapOn(page->getItemsLayer()->getHeadPanels().at(1));
    // A price below the purchase question's threshold is paid at once.
    tapOn(page->getConfirmButton());
    frames(1);
    const auto requests = sent("sir");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(try_get_int_value(requests[0].getParams(), "head"), 10000001);
}

}  // namespace
