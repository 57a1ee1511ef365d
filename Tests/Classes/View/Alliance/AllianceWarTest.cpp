/*
 * Checks the list of alliance wars: its two tabs, the rows and their heights, the requests it
 * sends and the busy mark while it waits. In most tests open() shows the layer, listReply()
 * answers its request or a "paw" push changes a single war, and after a few frames the ids and
 * rows are read. The sides requested are collected by sidesAsked(), which covers only the time
 * since the last look. The later tests put a row or the tab bar on the scene alone and fill the
 * data manager directly.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "Classes/Config/World/WonderBattleConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/ExtensionHandler.h"
#include "Classes/View/Alliance/War/AllianceWarItemWidget.h"
#include "Classes/View/Alliance/War/AllianceWarListTableViewLayer.h"
#include "Classes/View/Alliance/War/AllianceWarTabWidget.h"
#include "Classes/View/Alliance/War/NewAllianceWarLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace alliance_war {
namespace {

using test::showsText;
using test::textOf;

using testing::ElementsAre;

int64_t now() { return client_timestamp() + GameUser::getInstance()->getTimeDiff(); }

/// A war of alliance 7 (the player's) when `ours`, else one against it, running from `start` to `end`.
ValueMap warOf(int32_t id, bool ours, int64_t start, int64_t end) {
    // Alliance 7 attacks alliance 9 when `ours`, and the other way round otherwise. The attacker's
    // short name is then empty, while nicknames and troop numbers stay the same for both sides.
    return {{"id", id},
            {"type", 2},
            {"starttime", start},
            {"endtime", end},
            {"att_alliance_id", ours ? "7" : "9"},
            {"att_alliance_shortname", ours ? "IRW" : ""},
            {"att_nickname", "Bran"},
            {"att_troops_total", 12'500},
            {"att_troops_max", 40'000},
            {"def_alliance_id", ours ? "9" : "7"},
            {"def_nickname", "Osric"},
            {"def_troops_total", 300},
            {"def_troops_max", 900}};
}

bool shown(engine::Widget* root, const char* name) {
    engine::Widget* widget = ui_get_child_widget(root, name);
    return widget && widget->isVisible();
}

class AllianceWarTest : public test::AllianceViewTest {
protected:
    // Sends the member part alone, with rank 1 and no alliance record, unlike joinAs().
    AllianceWarTest() {
        test::receive("pai", R"({"alliance_member_info":{"id":"me","alliance_id":"7","privilege":1}})");
        socket->takeSent();
    }

    /// The sides asked for since the last look.
    std::vector<int32_t> sidesAsked() {
        // One entry for each request, in the order sent: {0} means that the attack side was asked
        // for once, {1} the defence side, and an empty list that nothing went out.
        std::vector<int32_t> sides;
        for (const auto& request : sent("gawl")) sides.push_back(try_get_int_value(request.getParams(), "war_tag"));
        return sides;
    }

    void listReply(const ValueVector& wars) { push("egawl", {{"alliance_war_list", wars}}); }
    static void push(const std::string& command, ValueMap params) {
        ExtensionHandler::getInstance()->handle({{"cmd", command}, {"params", std::move(params)}});
    }

    NewAllianceWarLayer* open() {
        main->showNewAllianceWarLayer();
        frames(4);
        return dynamic_cast<NewAllianceWarLayer*>(main->find(ScreenId::NewAllianceWarLayer));
    }

    std::vector<AllianceWarItemWidget*> rows(NewAllianceWarLayer* screen) {
        // A missing screen or list gives an empty vector, so the caller's check of the size fails
        // instead of a null pointer being followed.
        return screen && screen->getList() ? screen->getList()->shownRows<AllianceWarItemWidget>()
                                           : std::vector<AllianceWarItemWidget*>{};
    }
};

// War 1 is running, war 2 ended a millisecond ago and war 3 is a defence, so the attack tab keeps
// war 1 and adds the closing row after it.
TEST_F(AllianceWarTest, OpensOnAttackAndListsRunningWarsOfThatSideUnderABusyMark) {
    NewAllianceWarLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTab(), WarTag::kAttack);
    // Taken once and as a whole, because two commands are looked for in the same batch.
    const auto asked = socket->takeSent();
    std::vector<std::string> commands;
    for (const auto& request : asked) commands.push_back(request.getCommand());
    // Other requests may go out along with these two, and their order does not matter.
    EXPECT_THAT(commands, testing::IsSupersetOf({"gawl", "swlu"}));
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(screen));
    EXPECT_TRUE(screen->getOverlay()->isVisible());

    listReply({warOf(1, true, now() - 60'000, now() + 60'000), warOf(2, true, now() - 120'000, now() - 1),
               warOf(3, false, now(), now() + 60'000)});
    frames(2);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(screen));
    EXPECT_FALSE(screen->getOverlay()->isVisible());
    // The war over and the defence are left out; the closing row follows.
    EXPECT_THAT(screen->getList()->getWarIds(), ElementsAre(1, AllianceWarItemWidget::MORE_INFO_ID));
    const auto shownRows = rows(screen);
    ASSERT_EQ(shownRows.size(), 2U);
    engine::Widget* war = shownRows[0]->getWarPanel();
    EXPECT_EQ(textOf(ui_get_child_widget(war, "Panel_2"), "Label_12"), "(IRW)Bran");
    EXPECT_EQ(textOf(ui_get_child_widget(war, "Panel_3"), "Label_12"), "Osric");
    EXPECT_EQ(textOf(war, "Label_10"), "12,500/40,000");
    EXPECT_EQ(textOf(war, "Label_13"), "Gathering");
    // The time left until the end, which was set 60'000 milliseconds ahead.
    EXPECT_EQ(textOf(war, "Label_14"), "01:00");
    // Not the only war: the closing row has no tip, but its button.
    EXPECT_FALSE(shown(shownRows[1]->getInfoPanel(), "Label_4"));
    EXPECT_TRUE(shown(shownRows[1]->getInfoPanel(), "Button_2"));
}

TEST_F(AllianceWarTest, TabsAskForTheirSideOnlyWhenTheSideChangesAndTheCloseUnsubscribes) {
    NewAllianceWarLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_THAT(sidesAsked(), ElementsAre(0));
    listReply({});
    frames(2);
    engine::Widget* tabs = screen->getTabBar()->getLayout();
    tapOn(ui_get_child_widget(ui_get_child_widget(tabs, "Panel_10"), "Image_5"));
    // The attack tab was already chosen, so the tap must not send a second request for the same
    // side.
    EXPECT_THAT(sidesAsked(), ElementsAre());
    tapOn(ui_get_child_widget(ui_get_child_widget(tabs, "Panel_11"), "Image_6"));
    EXPECT_EQ(screen->getTab(), WarTag::kDefense);
    EXPECT_THAT(sidesAsked(), ElementsAre(1));
    // Image_5 is the mark of the chosen tab, so it has to appear in one panel and vanish from the
    // other.
    EXPECT_TRUE(shown(ui_get_child_widget(tabs, "Panel_11"), "Image_5"));
    EXPECT_FALSE(shown(ui_get_child_widget(tabs, "Panel_10"), "Image_5"));
    listReply({});
    frames(2);
    // An empty side: the tip over the whole list area.
    const auto shownRows = rows(screen);
    ASSERT_EQ(shownRows.size(), 1U);
    EXPECT_TRUE(shown(shownRows[0]->getInfoPanel(), "Label_4"));
    EXPECT_EQ(textOf(shownRows[0]->getInfoPanel(), "Label_4"), "Your alliance is in no war at the moment.");
    // With no wars above it, the closing row has the height worked out for a count of zero.
    EXPECT_FLOAT_EQ(shownRows[0]->getContentSize().height,
                    AllianceWarItemWidget::getHeight(0, AllianceWarItemWidget::MORE_INFO_ID));

    main->closeNewAllianceWarLayer();
    frames(2);
    const auto subscriptions = sent("swlu");
    ASSERT_FALSE(subscriptions.empty());
    // Opening the screen sends "swlu" as well, so the last one is checked; type 1 marks the end of
    // the subscription.
    EXPECT_EQ(try_get_int_value(subscriptions.back().getParams(), "type"), 1);
    // Opened again, it lands on the attack tab.
    screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTab(), WarTag::kAttack);
}

TEST_F(AllianceWarTest, AWarThatEndsWhileShownLeavesTheListAndTheListIsAskedForAgain) {
    NewAllianceWarLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    // War 1 has half a second left and war 4 ten minutes, so the one second below ends only the
    // first.
    listReply({warOf(1, true, now(), now() + 500), warOf(4, true, now(), now() + 600'000)});
    frames(2);
    EXPECT_THAT(screen->getList()->getWarIds(), ElementsAre(1, 4, AllianceWarItemWidget::MORE_INFO_ID));
    // Called only to clear the requests made so far, so that the last check sees nothing but the
    // new one.
    sidesAsked();
    seconds(1);
    EXPECT_THAT(screen->getList()->getWarIds(), ElementsAre(4, AllianceWarItemWidget::MORE_INFO_ID));
    EXPECT_THAT(sidesAsked(), ElementsAre(0));
}

// Redraws come from two sources, a push and the reply to a request. Only the reply may end the
// wait, so busy mark and overlay have to outlast a push.
TEST_F(AllianceWarTest, PushesRedrawAndARowWhoseWarIsGoneShowsNothingOld) {
    NewAllianceWarLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    listReply({warOf(1, true, now(), now() + 600'000)});
    frames(2);
    // The push brings the whole war, so the list can show it without another list reply.
    push("paw", {{"operation", "ADD"}, {"war_id", 5}, {"war_data", warOf(5, true, now(), now() + 9'000)}});
    frames(2);
    EXPECT_THAT(screen->getList()->getWarIds(), ElementsAre(1, 5, AllianceWarItemWidget::MORE_INFO_ID));

    // A recycled row handed a war that the model no longer has keeps none of the war it showed.
    AllianceWarItemWidget* row = rows(screen)[0];
    ASSERT_TRUE(row->getWarPanel()->isVisible());
    // The row still shows a war when it gets the unknown id 404. It must hide that panel and
    // refuse the click, or a tap would open a war that is no longer there.
    row->updateWarItem(0, 404, WarTag::kAttack, true);
    EXPECT_FALSE(row->getWarPanel()->isVisible());
    EXPECT_FALSE(row->onClick(nullptr));

    // A push that comes while the list is asked for redraws, but the wait is the request's own.
    screen->updateWars(WarTag::kDefense);
    ASSERT_TRUE(RequestingSprite::hasRequestingSprite(screen));
    push("paw", {{"operation", "ADD"}, {"war_id", 6}, {"war_data", warOf(6, false, now(), now() + 9'000)}});
    frames(2);
    // Wars 1 and 5 are attacks and drop out on the defence side. War 6 is shown at once, before
    // the list reply has come.
    EXPECT_THAT(screen->getList()->getWarIds(), ElementsAre(6, AllianceWarItemWidget::MORE_INFO_ID));
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(screen));
    EXPECT_TRUE(screen->getOverlay()->isVisible());
    listReply({warOf(6, false, now(), now() + 9'000)});
    frames(2);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(screen));
    EXPECT_FALSE(screen->getOverlay()->isVisible());
}

TEST_F(AllianceWarTest, WonderDefenderAndSidesWithIcons) {
    WonderBattleConfig::addWonderBattleConfig({{"id", 31}, {"name", "135166"}, {"order", 1}}, true);
    // Start and end are the same moment, so the row is also drawn with a time span of zero.
    ValueMap wonderWar = warOf(6, true, now(), now());
    wonderWar["rally_type"] = 15;
    wonderWar["wonder_id"] = 31;
    wonderWar["def_privilege"] = 4;
    wonderWar["def_vip_status"] = 1;
    wonderWar["att_privilege"] = 3;
    wonderWar["att_vip_status"] = 1;
    wonderWar["att_vip_level"] = 2;
    AllianceDataManager::getInstance()->addAllianceWarData(wonderWar);
    AllianceWarItemWidget* row = add(AllianceWarItemWidget::create());
    // The row gets only the id and looks the war up, which is why the war was stored before.
    row->updateWarItem(0, 6, WarTag::kAttack, false);
    engine::Widget* attacker = ui_get_child_widget(row->getWarPanel(), "Panel_2");
    engine::Widget* defender = ui_get_child_widget(row->getWarPanel(), "Panel_3");
    // The caption's width is the name's place when no icons stand between them. The attacker's
    // name must lie further right, the wonder's name exactly there.
    const float caption = ui_get_child_widget(attacker, "Label_11")->getContentSize().width;
    EXPECT_TRUE(shown(attacker, "Image_15"));
    EXPECT_TRUE(shown(attacker, "Image_16"));
    EXPECT_GT(ui_get_child_widget(attacker, "Label_12")->getPositionX(), caption);
    // The wonder's name, at the caption's edge, without the defender's icons.
    EXPECT_EQ(textOf(defender, "Label_12"), "Defender:");
    EXPECT_FALSE(shown(defender, "Image_15"));
    EXPECT_FALSE(shown(defender, "Image_16"));
    EXPECT_FLOAT_EQ(ui_get_child_widget(defender, "Label_12")->getPositionX(), caption);
    // A monster's side is named by the key of its name, which the language table gives in words.
    ValueMap monsterWar = warOf(8, true, now(), now() + 60'000);
    monsterWar["rally_type"] = 13;
    monsterWar["def_nickname"] = "135166";
    AllianceDataManager::getInstance()->addAllianceWarData(monsterWar);
    AllianceWarItemWidget* monsterRow = add(AllianceWarItemWidget::create());
    monsterRow->updateWarItem(0, 8, WarTag::kAttack, false);
    EXPECT_EQ(textOf(ui_get_child_widget(monsterRow->getWarPanel(), "Panel_3"), "Label_12"), "Defender:");
    // Start and end at the same moment: an empty bar.
    EXPECT_EQ(elapsedPercent(5, 5, 5), 0);
    // The arguments are the moment, the start and the end: (150 - 100) / (300 - 100) is a quarter,
    // so 25. In the call before, the span is zero and cannot be divided by, so the result is set
    // to 0.
    EXPECT_EQ(elapsedPercent(150, 100, 300), 25);
}

TEST_F(AllianceWarTest, ClosingRowHeightsAndBadges) {
    const float first = AllianceWarItemWidget::getHeight(0, AllianceWarItemWidget::MORE_INFO_ID);
    // A war row takes 145, and the closing row gives up that much for the first war above it.
    EXPECT_FLOAT_EQ(AllianceWarItemWidget::getHeight(1, AllianceWarItemWidget::MORE_INFO_ID), first - 145);
    // Fifty wars use up far more than the room there is, so the height stops at its lower limit of
    // 75.
    EXPECT_FLOAT_EQ(AllianceWarItemWidget::getHeight(50, AllianceWarItemWidget::MORE_INFO_ID), 75);
    // The id 3 is not the closing row's, so this is the height of a war row.
    EXPECT_FLOAT_EQ(AllianceWarItemWidget::getHeight(0, 3), 145);

    // Without an alliance the defence badge counts the defence wars not yet over.
    test::receive("pai", R"({"alliance_member_info":{"id":"me","alliance_id":"","privilege":0}})");
    AllianceDataManager::getInstance()->addAllianceWarData(warOf(8, false, now(), now() + 60'000));
    // This war ended a millisecond ago and must not be counted, so the badge reads 1 and not 2.
    AllianceDataManager::getInstance()->addAllianceWarData(warOf(9, false, now() - 9'000, now() - 1));
    AllianceWarTabWidget* tabs = add(AllianceWarTabWidget::create());
    // The tab bar stands here without its layer, so the test itself asks for the update.
    tabs->updateTab();
    engine::Widget* attack = ui_get_child_widget(tabs->getLayout(), "Panel_10");
    engine::Widget* defence = ui_get_child_widget(tabs->getLayout(), "Panel_11");
    // This test stores no attack war, so that tab has nothing to count.
    EXPECT_FALSE(shown(attack, "Image_13"));
    EXPECT_TRUE(shown(defence, "Image_15"));
    EXPECT_EQ(textOf(defence, "Label_17"), "1");
}

}  // namespace
}  // namespace alliance_war
