/*
 * Drives the alliance help screen with hand-written server replies and checks its rows, its
 * buttons and its contribution label. The JSON builders feed `open`, which makes the player a
 * member, shows the screen, expects its request `gahl` and answers with `egahl`. The tests then
 * read widgets by name or tap them. Sent commands pile up until `takeCommands` collects them, so
 * each check covers what was sent since the previous one.
 */
#include <gmock/gmock.h>

#include <string>

#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Alliance/AllianceHelpData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Alliance/Help/NewAllianceHelpLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace alliance_help {
namespace {

using test::showsText;
using test::textOf;

using testing::ElementsAre;
using testing::IsEmpty;

// `content` is pasted between quotes, so a caller must escape the quotes inside it. The most helps
// is fixed at 5: a `help` of 2 is expected to read "2/5".
std::string call(int32_t id, const std::string& uid, int32_t help, const std::string& content) {
    return R"({"id":)" + std::to_string(id) + R"(,"uid":")" + uid + R"(","nickname":"Lord)" + std::to_string(id) +
           R"(","privilege":2,"queue_type":4,"queue_id":9,"help":)" + std::to_string(help) +
           R"(,"help_max":5,"queue_content":")" + content + R"("})";
}

/// The calls of another lord and of the player, with the player's contribution.
std::string helpList(int32_t contribution, int32_t most, int64_t countdown = 0) {
    // The player's real id marks the second call as their own. It is sent last on purpose, so that
    // seeing it first proves the reordering.
    const std::string me = GameUser::getInstance()->getId();
    return R"({"per_page_limit":20,"item_count":2,"page":0,"list":[)" +
           call(1, "someone", 2, R"({\"201001\":10,\"201002\":5})") + "," + call(2, me, 0, "{}") +
           R"(],"contribution":)" + std::to_string(contribution) + R"(,"contribution_max":)" + std::to_string(most) +
           R"(,"contribution_start":0,"contribution_count_down":)" + std::to_string(countdown) + "}";
}

class AllianceHelpTest : public test::AllianceViewTest {
protected:
    // Returns null when the screen did not open, so a caller has to check before use. The check
    // inside is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    NewAllianceHelpLayer* open(const std::string& reply) {
        // A member of an alliance: only members have calls to see.
        test::receive("pai", R"({"alliance_info":{"id":"7","name":"Iron Wardens","short_name":"IRW"},)"
                             R"("alliance_member_info":{"id":"me","alliance_id":"7","privilege":2}})");
        main->getPopupLayer()->closeAllWindows();
        frames(1);
        // Throws away whatever was sent while joining; otherwise the exact match on `gahl` could
        // fail for a command that is not the screen's.
        socket->takeSent();
        main->showNewAllianceHelpLayer();
        frames(4);
        auto* screen = dynamic_cast<NewAllianceHelpLayer*>(main->find(ScreenId::NewAllianceHelpLayer));
        EXPECT_THAT(takeCommands(), ElementsAre("gahl"));
        test::receive("egahl", reply);
        frames(2);
        return screen;
    }
};

TEST_F(AllianceHelpTest, TheOwnCallsComeFirstWithoutAButtonAndAHealingCountsItsSoldiers) {
    NewAllianceHelpLayer* screen = open(helpList(3, 30));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getList(), nullptr);
    const auto& rows = screen->getList()->getRows();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0]->getId(), 2);
    const auto shown = screen->getList()->shownRows<NewAllianceHelpWidget>();
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_FALSE(ui_is_visible(shown[0]->getLayout(), "Button_10"));
    EXPECT_TRUE(ui_is_visible(shown[1]->getLayout(), "Button_10"));
    // The content of the other lord's call holds two entries, 10 and 5, which add up to the 15.
    EXPECT_EQ(textOf(shown[1]->getLayout(), "Label_5"), "Healing 15 soldiers");
    EXPECT_EQ(textOf(shown[1]->getLayout(), "Label_8"), "2/5");
    EXPECT_EQ(textOf(screen->getContributionPanel(), "Label_9"), "3/30");
    EXPECT_TRUE(dynamic_cast<engine::Button*>(screen->getHelpAllButton())->isBright());
}

TEST_F(AllianceHelpTest, OneHelpAtATimeAndARefusalGivesTheButtonBack) {
    NewAllianceHelpLayer* screen = open(helpList(3, 30));
    const auto shown = screen->getList()->shownRows<NewAllianceHelpWidget>();
    engine::Widget* help = ui_get_child_widget(shown[1]->getLayout(), "Button_10");
    tapOn(help);
    EXPECT_THAT(takeCommands(), ElementsAre("dah"));
    tapOn(help);
    EXPECT_THAT(takeCommands(), IsEmpty());
    // Without an answer the second tap sent nothing; the refusal ends that wait, so the third tap
    // sends again.
    test::refuse("dah");
    frames(1);
    tapOn(help);
    EXPECT_THAT(takeCommands(), ElementsAre("dah"));

    // The row's second help is still unanswered here, yet this button sends its own `dah`: the two
    // wait separately, and each blocks just its own second tap.
    tapOn(screen->getHelpAllButton());
    EXPECT_THAT(takeCommands(), ElementsAre("dah"));
    tapOn(screen->getHelpAllButton());
    EXPECT_THAT(takeCommands(), IsEmpty());
}

// `open` is not used here because it would make the player a member. The screen still appears, but
// without a request.
TEST_F(AllianceHelpTest, ALordWithoutAnAllianceAsksForNoCalls) {
    main->showNewAllianceHelpLayer();
    frames(4);
    EXPECT_NE(main->find(ScreenId::NewAllianceHelpLayer), nullptr);
    EXPECT_THAT(takeCommands(), IsEmpty());
}

TEST_F(AllianceHelpTest, AtItsMostTheContributionCountsDownToItsReset) {
    // A reset already past reads nought; so does one of a period whose most is nought.
    NewAllianceHelpLayer* screen = open(helpList(30, 30, server_timestamp() - 1000));
    EXPECT_EQ(textOf(screen->getContributionPanel(), "Label_9"), "00:00:00");
    // Three hours less 30 seconds is 02:59:30, so the hour reads 02 however the frames fall; the
    // rest keeps ticking and is not compared. A contribution of 0 out of 0 counts as full, hence a
    // countdown instead of "0/0".
    test::receive("egahl", helpList(0, 0, server_timestamp() + 3 * 3600 * 1000 - 30 * 1000));
    frames(2);
    EXPECT_EQ(textOf(screen->getContributionPanel(), "Label_9").substr(0, 3), "02:");
}

}  // namespace
}  // namespace alliance_help
