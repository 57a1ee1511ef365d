// The language list, its switch and restart, and the translation switches.

#include <gmock/gmock.h>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Setting/SettingLanguageLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Widgets/Button.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using ::testing::ElementsAre;

// Drives the language list and the translation switches through taps, and checks the widgets, the
// requests on the socket and the stored data against each other. A language change passes through
// three stages: a tap raises a question, its OK sends the setting, and the server's echo restarts
// the game. A translation switch has no such stages and takes effect with the tap. Opening the
// list drops what was already sent, so the tests count requests from zero.
class SettingLanguageTest : public test::AllianceViewTest {
protected:
    SettingLanguageListLayer* openLanguages() {
        main->showSettingLanguageLayer();
        frames();
        socket->takeSent();
        return main->getSettingLanguageLayer()->getListLayer();
    }

    // The rows are looked up by widget name, "language_" followed by the version, and at() throws
    // if the list has no such row.
    static engine::Widget* rowOf(SettingLanguageListLayer* list, const std::string& name) {
        return list->getRowWidgets().at(name);
    }
};

TEST_F(SettingLanguageTest, RowsStandInTheirOrderWithTheLanguageInUseMarked) {
    SettingLanguageListLayer* list = openLanguages();
    ASSERT_EQ(list->getLanguageRows().size(), 2U);
    EXPECT_EQ(list->getLanguageRows()[0]->getVersion(), "en");
    EXPECT_EQ(list->getLanguageRows()[1]->getVersion(), "de");
    EXPECT_EQ(list->getSelectedIndex(), 0);
    engine::Widget* english = rowOf(list, "language_en");
    engine::Widget* german = rowOf(list, "language_de");
    EXPECT_EQ(test::textOf(english, "Label_3"), "English");
    EXPECT_EQ(test::textOf(german, "Label_3"), "Deutsch") << "a language is named in itself";
    EXPECT_TRUE(ui_get_child_widget(english, "Image_5")->isVisible());
    EXPECT_FALSE(ui_get_child_widget(german, "Image_5")->isVisible());
    EXPECT_TRUE(ui_get_child_widget(english, "Image_2")->isVisible());
    EXPECT_FALSE(ui_get_child_widget(english, "Image_3")->isVisible());
    EXPECT_TRUE(ui_get_child_widget(german, "Image_3")->isVisible());
    // The first row stands highest, so its y is the larger by one row height.
    EXPECT_FLOAT_EQ(english->getPositionY() - german->getPositionY(), SettingLanguageListLayer::kRowHeight);
}

TEST_F(SettingLanguageTest, ARowIsSentOnlyOnceConfirmedAndTheEchoRestartsKeepingTheBindings) {
    // Both values are stored before the change so that the end of the test can tell whether the
    // restart wiped them.
    LocalDataManager::getInstance()->setUserBindedEmail("ada@example.org");
    LocalDataManager::getInstance()->setUserLastLoginType(2);
    SettingLanguageListLayer* list = openLanguages();
    PopupLayer* popups = main->getPopupLayer();
    ASSERT_TRUE(popups);

    // A tap asks first; cancelling sends nothing and leaves the list as it was.
    tapOn(ui_get_child_widget(rowOf(list, "language_de"), "Image_4"));
    EXPECT_TRUE(takeCommands().empty());
    ASSERT_EQ(popups->getWindows().size(), 1U);
    auto* question = dynamic_cast<CommonConfirmWindowWidget*>(popups->getWindows().back());
    ASSERT_TRUE(question);
    EXPECT_TRUE(test::showsText(question, "Change the language to Deutsch? The game will start again."));
    tapOn(question->getCancelButton());
    frames();
    EXPECT_TRUE(popups->getWindows().empty());
    EXPECT_TRUE(takeCommands().empty());

    // The confirmation's OK is what sends the language, once.
    tapOn(ui_get_child_widget(rowOf(list, "language_de"), "Image_4"));
    ASSERT_EQ(popups->getWindows().size(), 1U);
    question = dynamic_cast<CommonConfirmWindowWidget*>(popups->getWindows().back());
    ASSERT_TRUE(question);
    // The extra reference keeps the list alive while the restart takes down the screens that hold
    // it; it is given back once the restart is over.
    list->retain();
    tapOn(question->getConfirmButton());
    frames();
    const auto sent = socket->takeSent();
    // A single request proves that the earlier cancelled question left nothing behind to be sent
    // along with this one.
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].getCommand(), "setting");
    EXPECT_EQ(sent[0].getParams().at("language").asString(), "de");

    scene->retain();  // the restart drops the test's scene with the old game; it comes back after
    // The pointer is kept for comparison alone. As the test still holds its scene, the new one
    // cannot be given the same address, and unequal pointers do mean another scene.
    const engine::Scene* before = engine::Director::getInstance()->getRunningScene();
    // The restart hangs on this echo and not on the OK, so the running scene is noted after the OK
    // and before the echo arrives.
    test::receive("esetting", R"({"language": "de"})");
    frames(2);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), before);
    EXPECT_EQ(LocalDataManager::getInstance()->getUserBindedEmail(), "ada@example.org");
    EXPECT_EQ(LocalDataManager::getInstance()->getUserLastLoginType(), 2);
    list->release();
    // The test's scene is made the running one again before the test gives up its own reference,
    // so it is never left without a holder in between.
    engine::Director::getInstance()->replaceScene(scene);
    scene->release();
}

TEST_F(SettingLanguageTest, EachTranslationSwitchIsSentAndKeptAtOnceAndASecondTapUndoesIt) {
    // One language starts off and the other on, set before the screen opens, so the first look at
    // the switches covers both states.
    GameUser::getInstance()->setTranslateLanguageStatus("ru", 0);
    GameUser::getInstance()->setTranslateLanguageStatus("en", 1);
    main->showSettingTranslationLayer();
    frames();
    socket->takeSent();
    const auto& panels = main->getSettingTranslationLayer()->getListLayer()->getSwitchPanels();
    engine::Widget* russian = panels.at("ru");
    EXPECT_EQ(test::textOf(russian, "Label_18_0"), "Russian");
    EXPECT_TRUE(ui_get_child_widget(panels.at("en"), "Image_on")->isVisible());
    EXPECT_FALSE(ui_get_child_widget(russian, "Image_on")->isVisible());

    // The off image takes the tap that turns the switch on, and the on image the tap that turns it
    // off. No reply is fed in between, so the image and the stored status change without waiting
    // for the server.
    tapOn(ui_get_child_widget(russian, "Image_off"));
    EXPECT_TRUE(ui_get_child_widget(russian, "Image_on")->isVisible());
    EXPECT_EQ(GameUser::getInstance()->getTranslateLanguageStatus("ru"), 1);
    tapOn(ui_get_child_widget(russian, "Image_on"));
    EXPECT_FALSE(ui_get_child_widget(russian, "Image_on")->isVisible());
    EXPECT_EQ(GameUser::getInstance()->getTranslateLanguageStatus("ru"), 0);
    const auto sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 2U);
    // A request carries the new status under the language's key: 1 from the first tap, 0 from the
    // second.
    EXPECT_EQ(sent[0].getParams().at("translate").asValueMap().at("ru").asInt(), 1);
    EXPECT_EQ(sent[1].getParams().at("translate").asValueMap().at("ru").asInt(), 0);
}

}  // namespace
