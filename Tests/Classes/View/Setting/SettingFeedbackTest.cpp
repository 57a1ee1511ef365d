// The feedback and help screens: a topic or the help button opens a support conversation tagged with its topic.

#include <gmock/gmock.h>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Setting/SettingFeedbackLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Desktop/ServiceRecord.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using testing::ElementsAre;

// Opens the feedback and help screens in the scene inherited from the alliance view tests and
// judges taps by the calls that the desktop services recorded. The fixture takes the shared
// service record when it is built, a test then opens a screen and taps it, and the topics are read
// back from the recorded conversations in the order they were opened. The tip test works on layout
// instead: it opens the screen twice with texts of different length and compares the two.
class SettingFeedbackTest : public test::AllianceViewTest {
protected:
    SettingFeedbackTest() : services(test::clientServices()) {}

    /// The first tag of each support conversation opened: the topic, before the player's own tags.
    std::vector<std::string> conversationTopics() const {
        std::vector<std::string> topics;
        for (const ValueVector& call : services->callsOf("showConversation"))
            topics.push_back(call.at(0).asValueVector().at(0).asString());
        return topics;
    }

    SettingFeedbackLayer* openFeedback() {
        SettingFeedbackLayer* feedback = SettingFeedbackLayer::create();
        feedback->updateLayer();
        UIManager::getInstance()->openLayer(feedback);
        frames();
        return feedback;
    }

    std::shared_ptr<desktop::ServiceRecord> services;
};

TEST_F(SettingFeedbackTest, EachTopicOpensAConversationTaggedWithIt) {
    SettingFeedbackLayer* feedback = openFeedback();
    // The order of the rows matters here: index 2 is the topic tagged "item" and index 6, the last
    // of seven, the one tagged "advice".
    const auto& rows = feedback->getListLayer()->getTopicRows();
    ASSERT_EQ(rows.size(), 7U);
    EXPECT_EQ(test::textOf(rows[2], "Label_text"), "Items");
    tapOn(rows[2]);
    // The topic's conversation opens over the list; back closes it, and the next topic is tapped.
    notify("ui_back_pressed");
    frames(2);
    tapOn(rows[6]);
    EXPECT_THAT(conversationTopics(), ElementsAre("item", "advice"));
}

TEST_F(SettingFeedbackTest, ALongerTipGrowsDownwardAndShortensTheListBySoMuch) {
    SettingFeedbackLayer* shortTip = openFeedback();
    // The height of the top part is a static shared by all feedback layers, so it is copied before
    // the second layer is opened and changes it.
    const float shortTop = SettingFeedbackLayer::topHeight;
    const float shortTipHeight = shortTip->getTipWidget()->getContentSize().height;
    // The long text has to be loaded before the second layer is created, since the first one keeps
    // the height it was laid out with and serves as the measure.
    LanguageConfig::getInstance()->loadText("206701=" + std::string(600, 'w') + "\n", true);
    SettingFeedbackLayer* longTip = openFeedback();
    const float growth = longTip->getTipWidget()->getContentSize().height - shortTipHeight;
    EXPECT_GT(growth, 0);
    EXPECT_FLOAT_EQ(SettingFeedbackLayer::topHeight, shortTop + growth);
    // What the top gains the list loses, so the two together keep their height.
    EXPECT_FLOAT_EQ(longTip->getListLayer()->getContentSize().height,
                    shortTip->getListLayer()->getContentSize().height - growth);
}

TEST_F(SettingFeedbackTest, TheHelpScreenShowsTheServerTimeOnATwelveHourClockAndOpensTheHelpTopic) {
    // The moment is 13:05:09 UTC, which the twelve-hour clock writes as 01:05:09 with no mark for
    // the afternoon.
    EXPECT_EQ(SettingHelpLayer::serverTimeText(1798635909), "2026-12-30 01:05:09");
    main->showSettingHelpLayer();
    SettingHelpLayer* help = main->getSettingHelpLayer();
    frames();
    tapOn(help->getHelpButton());
    EXPECT_THAT(conversationTopics(), ElementsAre("more"));
}

}  // namespace
