// The annals: the server's history, asked for each time the screen opens and laid out record after record.

#include <gmock/gmock.h>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Setting/SettingAnnalsLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using testing::ElementsAre;

// The older record comes first, so the expected order on the screen cannot be the order of the
// reply. The names and descriptions are text keys, and the params fill the places in their texts.
constexpr char kTwoRecords[] = R"({"list":[
    {"id":1,"name":"t_found","des":"d_found","image":"","timestamp":100,"name_params":[],"des_params":["7"]},
    {"id":2,"name":"t_ally","des":"d_ally","image":"more_news","timestamp":200,"name_params":[],
     "des_params":["Ada","IRW","Iron Wardens"]}]})";

class SettingAnnalsTest : public test::AllianceViewTest {
protected:
    SettingAnnalsTest() {
        LanguageConfig::getInstance()->loadText(
            "t_found=Founded\nd_found=Kingdom #{0} opened.\nt_ally=New alliance\nd_ally={0} founded [{1}] {2}.\n"
            "two={0} and {1}\nnone=no places\n",
            true);
        annals = main->getSettingAnnalsLayer();
        // Drops whatever was sent while the scene was set up, so each test sees its own commands
        // alone.
        takeCommands();
    }

    /// The texts shown in the list, top to bottom.
    std::vector<std::string> shownTexts() {
        std::vector<std::pair<float, std::string>> texts;
        for (engine::Node* node : annals->getRows()) {
            auto* widget = dynamic_cast<engine::Widget*>(node);
            if (!widget) continue;
            // Text is a widget too, so it must be tried first; other widgets count only if they
            // hold a title label, and the rest are skipped.
            if (auto* text = dynamic_cast<engine::Text*>(widget)) {
                texts.emplace_back(widget->getPositionY(), text->getString());
            } else if (engine::Text* title = ui_get_child_text(widget, "Label_10")) {
                texts.emplace_back(widget->getPositionY(), title->getString());
            }
        }
        // Pairs sort by height first, greatest on top; rows at the same height would fall back to
        // comparing their texts.
        std::ranges::sort(texts, std::greater<>());
        std::vector<std::string> shown;
        for (const auto& [y, text] : texts) shown.push_back(text);
        return shown;
    }

    SettingAnnalsLayer* annals = nullptr;
};

TEST_F(SettingAnnalsTest, OpeningAsksOnceUnderTheBusyMarkAndTheReplyLaysTheRecordsOutNewestFirst) {
    annals->openAnnalsLayer();
    annals->openAnnalsLayer();
    // The second opening finds the first request still waiting and sends nothing.
    EXPECT_THAT(takeCommands(), ElementsAre("ga"));
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(annals));

    test::receive("ega", kTwoRecords);
    frames();
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(annals));
    EXPECT_THAT(shownTexts(),
                ElementsAre("New alliance", "Ada founded [IRW] Iron Wardens.", "Founded", "Kingdom #7 opened."));
}

TEST_F(SettingAnnalsTest, EveryReplyReplacesTheListInsteadOfAddingASecondCopy) {
    annals->openAnnalsLayer();
    test::receive("ega", kTwoRecords);
    annals->openAnnalsLayer();
    // This reply has no list in it, and the four texts of the first one stay: two records with a
    // title and a description each.
    test::receive("ega", "{}");
    frames();
    EXPECT_EQ(shownTexts().size(), 4U);
}

TEST_F(SettingAnnalsTest, ARefusedRequestEndsTheWaitSoTheNextOpeningAsksAgain) {
    annals->openAnnalsLayer();
    // The refusal names the reply "ega", not the request "ga" that was sent; that name is what
    // ends the wait.
    notify("logic_error_message", ValueMap{{"cmd", "ega"}});
    frames();
    annals->openAnnalsLayer();
    EXPECT_THAT(takeCommands(), ElementsAre("ga", "ga"));
}

TEST_F(SettingAnnalsTest, ArgumentsFillThePlaceholdersInTurnUpToTheFirstMissingOne) {
    // An argument that is itself a text key is translated, so "t_found" becomes "Founded", while
    // "x" has no text and goes in as it is.
    EXPECT_EQ(SettingAnnalsLayer::substitute("two", {"t_found", "x"}), "Founded and x");
    // A place without an argument stays in the text as written.
    EXPECT_EQ(SettingAnnalsLayer::substitute("two", {"a"}), "a and {1}");
    // Arguments without a place are dropped.
    EXPECT_EQ(SettingAnnalsLayer::substitute("none", {"a", "b"}), "no places");
}

}  // namespace
