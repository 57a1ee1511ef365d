// The community page's link and the testers' server switch.

#include <gmock/gmock.h>

#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Setting/SettingSocialLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Desktop/ServiceRecord.h"
#include "Engine/Widgets/Button.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

// Checks the community link by the calls that the service record has taken, and the server switch
// by the state of its buttons. The record is fetched in the constructor, before a screen is opened
// or tapped.
class SettingSocialTest : public test::AllianceViewTest {
protected:
    SettingSocialTest() : services(test::clientServices()) {}

    std::shared_ptr<desktop::ServiceRecord> services;
};

TEST_F(SettingSocialTest, TheCommunityRowOpensThePageEveryTime) {
    main->showSettingSocialLayer();
    frames();
    engine::Widget* row = main->getSettingSocialLayer()->getListLayer()->getLinkRows().at(0);
    tapOn(ui_get_child_widget(row, "Button_Binding"));
    // The second tap must open the address again, so two calls are expected, not one.
    tapOn(ui_get_child_widget(row, "Button_Binding"));
    EXPECT_EQ(services->callsOf("openUrl").size(), 2U);
}

TEST_F(SettingSocialTest, OnTheProductionServersOnlyTheTestServersCanBeChosen) {
    // The server type and the world id are set before the page opens, since its label is made from
    // both: the 3 at its end is the world id.
    LocalDataManager::getInstance()->setServerType(SettingChangeServerLayer::kProduction);
    GameUser::getInstance()->setWorldServerId(3);
    main->showSettingChangeServerLayer();
    frames();
    engine::Widget* panel = main->getSettingChangeServerLayer()->getPanel();
    EXPECT_EQ(test::textOf(panel, "Label_text"), "当前服：正式服3");
    // Brightness tells which button can be chosen: the first is lit, the second dimmed, and the
    // third is not shown at all.
    EXPECT_TRUE(ui_get_child_button(panel, "Button_1")->isBright());
    EXPECT_FALSE(ui_get_child_button(panel, "Button_2")->isBright());
    EXPECT_FALSE(ui_get_child_widget(panel, "Button_3")->isVisible());
}

}  // namespace
