// The push settings: a slider of three levels per kind, a drag applied half a second after it ends, a tap at once.

#include <gmock/gmock.h>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ReleasedIds.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Setting/SettingPushLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Slider.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using testing::ElementsAre;

// Checks how a push slider's position becomes a stored level and a "setting" command. A change by
// dragging waits for a delay, and closing the screen during the wait still applies it, while a tap
// on a stop mark needs no wait. The released ids are set before the screen opens, as the rows are
// made from them, and the commands of the opening are dropped so that the later ones can be
// counted.
class SettingPushTest : public test::AllianceViewTest {
protected:
    SettingPushListLayer* open() {
        ReleasedIds::set(Released::GcmPush, ValueVector{Value(101), Value(102), Value(201), Value(401)});
        main->showSettingPushLayer();
        frames();
        takeCommands();
        return main->getSettingPushLayer()->getListLayer();
    }
};

TEST_F(SettingPushTest, EachKindShowsItsLevelAndAKindWithoutOneShowsTheHighest) {
    UserDataManager::getInstance()->setNotificationSetting(1, 1);
    SettingPushListLayer* list = open();
    // Four released ids make three rows, because 101 and 102 are of one kind and share the first
    // row, whose text lists both.
    ASSERT_EQ(list->getPushWidgets().size(), 3U);
    EXPECT_EQ(test::textOf(list->getPushWidgets().front().widget, "Label_txt"),
              tr("gcm_push_category_des_1") + " Construction, Research");
    for (const auto& row : list->getPushWidgets())
        EXPECT_EQ(row.slider->getPercent(), row.type == 1 ? 50 : 100) << row.type;
}

TEST_F(SettingPushTest, ADragSnapsToTheNearestStopHalfASecondAfterItEnds) {
    SettingPushListLayer* list = open();
    const auto& row = list->getPushWidgets().front();
    // The values lie at the borders between stops: 24 still falls to 0, 25 already rises to 50,
    // and 76 goes on to 100.
    for (const auto& [dropped, snapped, level] :
         {std::tuple{24, 0, 0}, std::tuple{25, 50, 1}, std::tuple{76, 100, 2}}) {
        row.slider->setPercent(dropped);
        list->onSliderPercentChanged(row.slider);
        // After 0.3 seconds nothing may be sent yet; the second wait brings the total to 0.6 and
        // passes the half second.
        seconds(0.3F);
        EXPECT_TRUE(takeCommands().empty());
        seconds(0.3F);
        EXPECT_THAT(takeCommands(), ElementsAre("setting"));
        EXPECT_EQ(row.slider->getPercent(), snapped);
        EXPECT_EQ(UserDataManager::getInstance()->getNotificationSetting(row.type), level);
    }
}

TEST_F(SettingPushTest, ADragStillSettlingWhenTheScreenClosesIsKept) {
    SettingPushListLayer* list = open();
    const auto& row = list->getPushWidgets().front();
    // The kind is copied because the row belongs to the list, which is gone by the time the stored
    // level is read.
    const int32_t type = row.type;
    row.slider->setPercent(10);
    list->onSliderPercentChanged(row.slider);
    seconds(0.1F);
    main->closeSettingPushLayer();
    frames(3);
    ASSERT_EQ(main->find(ScreenId::SettingPushLayer), nullptr);
    EXPECT_THAT(takeCommands(), ElementsAre("setting"));
    EXPECT_EQ(UserDataManager::getInstance()->getNotificationSetting(type), 0);
}

TEST_F(SettingPushTest, ATapOnAStopMarkAppliesItAtOnce) {
    SettingPushListLayer* list = open();
    const auto& row = list->getPushWidgets().front();
    tapOn(ui_get_child_widget(row.widget, "Image_0"));
    EXPECT_THAT(takeCommands(), ElementsAre("setting"));
    EXPECT_EQ(row.slider->getPercent(), 0);
    EXPECT_EQ(UserDataManager::getInstance()->getNotificationSetting(row.type), 0);
}

}  // namespace
