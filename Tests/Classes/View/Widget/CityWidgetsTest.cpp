/*
 * Checks the small widgets shown over the city (marks, name plates, progress bubbles, idle tips,
 * buff rows and the tamed beast) by feeding them data and reading back labels, bars, sizes and
 * visibility. The data goes through singleton managers, which the fixture's destructor clears.
 * Times are compared on the server's clock, which is the client's timestamp plus a stored
 * difference, in milliseconds. Widgets that follow the clock or a notification are read again
 * after the test advances time or notifies.
 */
#include <cmath>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Widget/BeastCageTopMarkWidget.h"
#include "Classes/View/Widget/CityBuffItemWidget.h"
#include "Classes/View/Widget/CityBuildingNameWidget.h"
#include "Classes/View/Widget/CityTaskProgressWidget.h"
#include "Classes/View/Widget/QueueIdleTipsWidget.h"
#include "Classes/View/Widget/TameBeastWidget.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/PackedContent.h"

using engine::Size;
using engine::Widget;

namespace {

// The item whose held count the beast cage mark shows against the five it needs.
constexpr int32_t kSigil = 1000420;

class CityWidgetsTest : public test::PackedContentTest {
protected:
    // The managers outlive the test, so players' items, buildings and beasts left here would show
    // up in the next one.
    ~CityWidgetsTest() override {
        GameUser::getInstance()->resetAllData();
        BuildingDataManager::getInstance()->resetAllData();
        UserDataManager::getInstance()->resetAllData();
        UserDataManager::getInstance()->tameBullOXData.reset();
    }

    static engine::Text* text(Widget* root, const std::string& name) { return root->findWidget<engine::Text>(name); }
    static float percent(Widget* root, const std::string& name) {
        return root->findWidget<engine::LoadingBar>(name)->getPercent();
    }
    static bool shown(Widget* root, const std::string& name) { return root->findWidget(name)->isVisible(); }
    /// Puts the server's clock at this second.
    static void serverTimeIs(int64_t seconds) {
        // Server time is client time plus this difference, so the difference is the wanted time
        // less the client's. For 1250 the sum comes to 1,250,000 milliseconds at this moment, and
        // it runs on with the client's clock.
        GameUser::getInstance()->setTimeDiff(seconds * kMsPerSecond - client_timestamp());
    }
    static void hold(int32_t itemId, int32_t count) {
        // The entry's id is the item's own, so holding the same item again replaces its count: 3
        // and then 5 reads as 5, not 8.
        GameUser::getInstance()->addItem({{"id", itemId}, {"uid", "u1"}, {"item_id", itemId}, {"item_nums", count}});
    }
};

TEST_F(CityWidgetsTest, TheBeastCageMarkCountsTheUnlockItemsUntilTheCageIsBuilt) {
    auto* mark = add(BeastCageTopMarkWidget::create(), {320, 568});
    // Read before any data arrives, because a count that is too low turns the label red and the
    // layout's colour must come back later.
    const engine::Color layoutColor = text(mark, "Label_4")->getTextColor();
    hold(kSigil, 3);
    mark->setData(BeastCageTopMarkWidget::kBeastCage, 0, 0);
    EXPECT_EQ(text(mark, "Label_4")->getString(), "3/5");
    EXPECT_EQ(text(mark, "Label_4")->getTextColor(), engine::colors::kRed);

    // The beast notifications refresh it.
    hold(kSigil, 5);
    notify("ui_beast_common_fresh_topflag");
    EXPECT_EQ(text(mark, "Label_4")->getString(), "5/5");
    EXPECT_EQ(text(mark, "Label_4")->getTextColor(), layoutColor);
    EXPECT_EQ(mark->getNeeded(), 5);

    // Without any notification, it is gone in the first frame after the cage is built.
    EXPECT_TRUE(mark->isVisible());
    BuildingDataManager::getInstance()->addBuilding({{"id", 7}, {"itemid", BeastCageTopMarkWidget::kBeastCage}});
    frames(1);
    EXPECT_FALSE(mark->isVisible());
}

TEST_F(CityWidgetsTest, TheNamePlateGrowsWithTheWrappedName) {
    auto* plate = add(CityBuildingNameWidget::create(), {320, 568});
    // The plate starts at scale zero and has grown to full size within 0.2 seconds of receiving
    // its name.
    EXPECT_EQ(plate->getScale(), 0);
    auto* image = plate->findWidget<engine::ImageView>("Image_8");
    // Taken once, before the first name. The second name must again be measured from this size, so
    // a height that piled up from call to call would fail.
    const Size laidOut = image->getContentSize();
    for (const std::string& name : {std::string("building_name_100000"), std::string("building_des_103100")}) {
        plate->setData(name, 121);
        seconds(0.2f);
        EXPECT_FLOAT_EQ(plate->getScale(), 1) << name;
        const float h = text(plate, "Label_3")->getContentSize().height;
        EXPECT_EQ(text(plate, "Label_3")->getString(), tr(name));
        // The text's height, 5 more for each 25 of it, a margin of 6 and half the laid out height.
        // A text 50 high gives 50 + 10 + 6 = 66 plus that half.
        EXPECT_FLOAT_EQ(image->getContentSize().height, h + 5 * std::abs(h / 25) + 6 + laidOut.height / 2) << name;
        EXPECT_EQ(image->getContentSize().width, laidOut.width) << name;
    }
}

TEST_F(CityWidgetsTest, TheTaskBubbleCountsDownAndFillsItsBar) {
    auto* bubble = add(CityTaskProgressWidget::create(), {320, 568});
    serverTimeIs(1250);
    bubble->setData(CityTaskProgressWidget::kCoffer, 1000, 2000, true, "gold_icon");
    // 250 of the 1000 seconds between start and end have gone, hence 25 percent.
    EXPECT_FLOAT_EQ(percent(bubble, "ProgressBar_1"), 25);
    EXPECT_EQ(text(bubble, "Label_1")->getString(), tr("143605"));
    EXPECT_EQ(text(bubble, "Label_2")->getString(), getTimestampDeviationString(2000 * kMsPerSecond, true));
    // Once a second it catches up with the clock.
    seconds(100.0f);
    // The clock now reads 1350, so 350 of 1000 seconds have gone. The tolerance of 0.2 percent
    // allows for two seconds of lag.
    EXPECT_NEAR(percent(bubble, "ProgressBar_1"), 35, 0.2);
    EXPECT_EQ(text(bubble, "Label_2")->getString(), getTimestampDeviationString(2000 * kMsPerSecond, true));

    // Start and end coincide, so there is no span to divide by; the bar must show zero.
    bubble->setData(CityTaskProgressWidget::kCoffer, 1500, 1500, false, "gold_icon");
    EXPECT_EQ(percent(bubble, "ProgressBar_1"), 0);
    // The bar counts whole percents: a third of the time gone is 33.
    serverTimeIs(2000);
    bubble->setData(CityTaskProgressWidget::kCoffer, 1000, 4000, false, "gold_icon");
    // 1000 of 3000 seconds is 33.3 percent, cut down to 33.
    EXPECT_EQ(percent(bubble, "ProgressBar_1"), 33);
}

TEST_F(CityWidgetsTest, AShortIdleTipStaysOnOneLineAndALongOneWraps) {
    auto* shortTip = add(QueueIdleTipsWidget::create(), {320, 900});
    // The layout's own height, read before setData() moves the label.
    const float y = text(shortTip, "Label_1")->getPositionY();
    // The limit is in bytes of the translated text, not in characters. This guards the choice of
    // text: a translation that grew past the limit would no longer test the one-line case.
    ASSERT_LT(tr("140426").size(), QueueIdleTipsWidget::kWrapBytes);
    shortTip->setData(kPopTipQueue1);
    shortTip->setData(kPopTipQueue1);
    EXPECT_EQ(text(shortTip, "Label_1")->getString(), tr("140426"));
    EXPECT_EQ(text(shortTip, "Label_1")->getPositionY(), y - 10) << "moved down once, however often it refreshes";
    EXPECT_TRUE(shown(shortTip, "Image_up"));

    auto* longTip = add(QueueIdleTipsWidget::create(), {320, 500});
    ASSERT_GE(tr("140428").size(), QueueIdleTipsWidget::kWrapBytes);
    longTip->setData(kPopTipQueue3);
    // A wrapped label gets a fixed width of 260 and grows downwards instead; its background is 20
    // wider.
    EXPECT_EQ(text(longTip, "Label_1")->getContentSize().width, 260);
    EXPECT_GT(text(longTip, "Label_1")->getContentSize().height, 30) << "wrapped";
    EXPECT_EQ(longTip->findWidget("Image_1")->getContentSize().width, 280);

    // No queue: the tip stays hidden.
    auto* none = add(QueueIdleTipsWidget::create(), {320, 200});
    none->setData(kPopTipQueueNone);
    // The widget's first child is what gets hidden, so the check looks there and not at the widget
    // itself.
    EXPECT_FALSE(none->getChildren().front()->isVisible());
}

TEST_F(CityWidgetsTest, TheBuffRowShowsWhatRunsAndForHowLong) {
    using Info = CityBuffItemWidget::ItemInfo;
    auto* row = add(CityBuffItemWidget::create(), {0, 400});
    // The server's time in milliseconds, the same scale as the start and end times given to the
    // row.
    const int64_t now = client_timestamp() + GameUser::getInstance()->getTimeDiff();

    struct Case {
        int32_t status;
        bool countdown;
        float height;
    };
    // Both cases get the same running times, so status alone decides: 1 gives a row of 74 without
    // a countdown, 0 a row of 100 with its bar and time label.
    for (const Case& buff : {Case{1, false, 74}, Case{0, true, 100}}) {
        row->updateItem(Info(1, "sign_time", "building_name_100000", "building_name_100100", now - 1000 * 1000,
                             now + 3000 * 1000, 0, buff.status, 1000420));
        // A one-line description adds nothing: the extra height is never negative.
        EXPECT_EQ(row->getContentSize().height, buff.height) << buff.status;
        for (const char* part : {"Image_8", "ProgressBar_9", "Label_10"}) {
            EXPECT_EQ(shown(row, part), buff.countdown) << buff.status << part;
        }
        EXPECT_EQ(text(row, "Label_5")->getString(), tr("building_name_100000"));
        EXPECT_EQ(text(row, "Label_6")->getString(), ui_get_string_with_arg_1("D1399", tr("item_name_1000420")))
            << "a running buff tells what started it";
    }
    // The row still holds the last case of the loop: 3000 of its 4000 seconds are left, and the
    // bar shows what is left, not what has gone.
    EXPECT_NEAR(percent(row, "ProgressBar_9"), 75, 0.1);
    // The share left is counted in whole percents: two thirds left is 66.
    row->updateItem(Info(1, "sign_time", "building_name_100000", "building_name_100100", now - 1000 * 1000,
                         now + 2000 * 1000, 0, 0, 1000420));
    EXPECT_EQ(percent(row, "ProgressBar_9"), 66);

    // A buff that can be started; show 3 never has the arrow, 5 always.
    for (const auto& [show, arrow] : {std::pair{3, false}, std::pair{5, true}}) {
        row->updateItem(Info(1, "sign_time", "building_name_100000", "building_des_103100", show));
        EXPECT_EQ(shown(row, "Image_3"), arrow) << show;
        EXPECT_EQ(text(row, "Label_6")->getString(), tr("building_des_103100"));
        // The first 30 of the description's height fit into the basic row of 74. A description 50
        // high adds 20 and makes the row 94; one lower than 30 adds nothing.
        const float extra = std::max(0.0f, text(row, "Label_6")->getContentSize().height - 30);
        EXPECT_EQ(row->getContentSize().height, 74 + extra);
    }
}

class TameBeastWidgetTest : public CityWidgetsTest {
protected:
    TameBeastWidget* beast(int32_t status, int32_t points, const std::string& pos, int64_t productionEnd = 0) {
        // The record has to be in the manager before the widget is created, as the widget is
        // handed no data of its own.
        UserDataManager::getInstance()->addTameBullOXData(
            {{"status", status}, {"train_points", points}, {"pos", pos}, {"pro_end_time", productionEnd}});
        return add(TameBeastWidget::create(), {320, 568});
    }
    static Widget* layoutOf(TameBeastWidget* widget) {
        // The layout's root is reached through a named child. It can be hidden while the widget
        // itself stays visible, so tests look at the two separately.
        return dynamic_cast<Widget*>(widget->findWidget("Panel_bubble")->getParent());
    }
};

TEST_F(TameBeastWidgetTest, AWildBeastShowsNothing) {
    TameBeastWidget* wild = beast(0, 0, "1");
    EXPECT_FALSE(layoutOf(wild)->isVisible());
    for (engine::Node* child : wild->getChildren()) {
        // Children without this tag are passed over, since only the beast's own figures must be
        // hidden.
        if (child->getTag() == TameBeastWidget::kBeastTag) EXPECT_FALSE(child->isVisible());
    }
    // Refreshed without a working status, the whole widget hides.
    wild->refreshView();
    EXPECT_FALSE(wild->isVisible());
}

TEST_F(TameBeastWidgetTest, TrainingShowsItsPoints) {
    TameBeastWidget* widget = beast(1, 2, "1");
    Widget* layout = layoutOf(widget);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_TRUE(layout->isVisible());
    EXPECT_EQ(text(layout, "Label_1")->getString(), tr("144564"));
    EXPECT_EQ(text(layout, "Label_2")->getString(), "2/3");
    // Whole percents: two thirds of the points fill 66.
    EXPECT_EQ(percent(layout, "ProgressBar_1"), 66);
    // Hidden while the city changes the beast's state.
    widget->resetUIVisible();
    EXPECT_FALSE(layout->isVisible());
}

TEST_F(TameBeastWidgetTest, ProductionCountsDownUntilItEnds) {
    int32_t triggers = 0;
    // Serves only as the key under which the observer is registered and later removed.
    const engine::Tracked listener;
    observe(&listener, "ui_guide_trigger", [&](engine::Payload) { ++triggers; });
    const int64_t now = client_timestamp() + GameUser::getInstance()->getTimeDiff();
    // A production of 28,800 seconds (the work row's) that ends in 7,200.
    TameBeastWidget* widget = beast(2, 3, "1", now + 7200 * kMsPerSecond);
    Widget* layout = layoutOf(widget);
    // 28,800 less the 7,200 still to run is 21,600 seconds done, or 75 percent. After 1,440 more
    // it is 23,040, or 80 percent.
    EXPECT_NEAR(percent(layout, "ProgressBar_1"), 75, 0.1);
    EXPECT_EQ(text(layout, "Label_1")->getString(), tr("144565"));
    seconds(1440);
    EXPECT_NEAR(percent(layout, "ProgressBar_1"), 80, 0.1);
    EXPECT_EQ(text(layout, "Label_2")->getString(), getTimestampDeviationString(now + 7200 * kMsPerSecond, true));

    // The trigger for the finished production is raised once, however often the data comes.
    for (int refresh = 0; refresh < 3; ++refresh) notify("ui_get_tame_bullox_data_ok");
    EXPECT_EQ(triggers, 1);
    // The observer holds a reference to the local counter, so it has to go before the test
    // returns.
    stopObserving(&listener, "ui_guide_trigger");
}

TEST_F(TameBeastWidgetTest, ABeastAwayAtWorkLeavesItsPenEmpty) {
    // Same status and points as a producing beast at home; only the position "2" marks it as away.
    TameBeastWidget* widget = beast(2, 3, "2");
    auto* pen = widget->getChildByName("niutouguai_hold");
    ASSERT_NE(pen, nullptr);
    EXPECT_TRUE(pen->isVisible());
    for (engine::Node* child : widget->getChildren()) {
        // The pen is left out of the check because it has to stay visible even if it carries the
        // beast's tag.
        if (child != pen && child->getTag() == TameBeastWidget::kBeastTag) EXPECT_FALSE(child->isVisible());
    }
    // This writes to the shared manager again, so the first widget's figures are checked before
    // it.
    TameBeastWidget* home = beast(1, 0, "1");
    EXPECT_FALSE(home->getChildByName("niutouguai_hold")->isVisible());
    EXPECT_FALSE(widget->onClick(nullptr));
}

}  // namespace
