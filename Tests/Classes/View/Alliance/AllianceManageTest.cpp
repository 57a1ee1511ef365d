/*
 * Plays the management screens of an alliance against a scripted server: joinAs gives the player a
 * rank, a screen is shown and tapped, sent hands back the requests of one command, and
 * test::receive feeds the answer in. Much of it is about waiting. A request holds its button until
 * an answer, a refusal or 30 seconds, and an answer that comes after the 30 seconds still has its
 * effect. Some answers do not say what they answer, so the tests also fix that they are matched to
 * the requests in the order of sending. Frames have to pass between an answer and the look at the
 * widgets.
 */
#include <gmock/gmock.h>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/AllianceController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Chat/ContactData.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Alliance/Home/NewAlliancePopupLayer.h"
#include "Classes/View/Alliance/Invitation/NewAllianceInvitationItemWidget.h"
#include "Classes/View/Alliance/Invitation/NewAllianceInvitationLayer.h"
#include "Classes/View/Alliance/Invitation/NewAllianceInvitationTableViewLayer.h"
#include "Classes/View/Alliance/Manage/AllianceManageRecruitLayer.h"
#include "Classes/View/Alliance/Manage/AllianceManageTransferLayer.h"
#include "Classes/View/Alliance/Manage/Blacklist/AllianceBlacklistItemWidget.h"
#include "Classes/View/Alliance/Manage/Blacklist/AllianceBlacklistLayer.h"
#include "Classes/View/Alliance/Manage/Blacklist/AllianceBlacklistSearchLayer.h"
#include "Classes/View/Alliance/Manage/NewAllianceManageLayer.h"
#include "Classes/View/Alliance/Profile/AllianceManageProfileLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIPoolManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using testing::ElementsAre;

// Adds to the shared alliance fixture a set of released menu entries and short ways to look at
// requests, screens and buttons.
class AllianceManageTest : public test::AllianceViewTest {
protected:
    // Runs before the body of the test, so a test that needs fewer entries can set its own list
    // over this one, as the menu test does.
    AllianceManageTest() {
        ConfigManager::getInstance()->setAllianceManageReleaseIds(
            ValueVector{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1500});
    }

    /// The requests of the command sent since the last look.
    std::vector<ValueMap> sent(const std::string& command) {
        // takeSent empties the socket, so requests of other commands are dropped along with the
        // ones returned. Two commands that went out together cannot be checked with two calls, and
        // a call whose result is ignored still clears the record.
        std::vector<ValueMap> requests;
        for (auto& request : socket->takeSent())
            if (request.getCommand() == command) requests.push_back(request.getParams());
        return requests;
    }

    // The result is null both when no screen has the id and when the screen is of another class,
    // so one check against null covers the two.
    template <class Screen>
    Screen* find(ScreenId id) const {
        return dynamic_cast<Screen*>(main->find(id));
    }

    // A null widget counts as dark, so a lookup that found no row can be handed in directly.
    bool bright(engine::Widget* widget) const { return widget && widget->isBright(); }
};

TEST_F(AllianceManageTest, TheMenuShowsTheReleasedEntriesOfTheRankAndATapOpensTheEntrysScreen) {
    struct Case {
        int32_t rank;
        std::vector<std::string> names;
    };
    // The table's order; a rank sees only the entries that name it, and an unreleased entry nobody.
    ConfigManager::getInstance()->setAllianceManageReleaseIds(ValueVector{100, 400, 500, 1000, 1200});
    for (const Case& test :
         {Case{1, {"Rank Privileges", "Alliance Profile"}},
          Case{5, {"Invitations", "Rank Privileges", "Alliance Profile", "Recruitment", "Transfer Leadership"}}}) {
        // The rank is set before the menu opens, because the menu keeps the rows it was opened
        // with.
        joinAs(test.rank);
        main->showNewAllianceManageLayer();
        frames(1);
        auto* menu = find<NewAllianceManageLayer>(ScreenId::NewAllianceManageLayer);
        ASSERT_TRUE(menu && menu->getList());
        std::vector<std::string> shown;
        for (engine::Widget* row : menu->getList()->getRows()) shown.push_back(test::textOf(row, "Label_5"));
        EXPECT_EQ(shown, test.names) << test.rank;
        // Each entry adds 75 to a fixed part: two names give the resource menu's height plus 300,
        // five names give it plus 525.
        EXPECT_EQ(menu->getList()->getActualHeight(),
                  getUIResourceMenuHeight() + 150 + 75 * static_cast<float>(test.names.size()));
        main->closeNewAllianceManageLayer();
        // The closing needs its frames, or the next round's lookup could still find the old menu.
        frames(2);
    }

    // The player still has rank 5 from the last case, so the menu has five rows and the row at
    // index 3 is Recruitment.
    main->showNewAllianceManageLayer();
    frames(1);
    auto* menu = find<NewAllianceManageLayer>(ScreenId::NewAllianceManageLayer);
    ASSERT_TRUE(menu && menu->getList());
    tapOn(menu->getList()->getRows()[3]);
    frames(2);
    EXPECT_NE(find<AllianceManageRecruitLayer>(ScreenId::AllianceManageRecruitLayer), nullptr);

    // Demoted while the menu is open: the leader's entry still shows until the next opening, but opens nothing.
    main->closeAllianceManageRecruitLayer();
    frames(2);
    // The server changes the rank unasked, from 5 to 1, while the menu stays on screen.
    test::receive("pai", R"({"alliance_member_info":{"id":"me","alliance_id":"7","privilege":1}})");
    frames(1);
    // Clears what went out so far, so that the look for "gaml" below concerns the next tap alone.
    socket->takeSent();
    menu = find<NewAllianceManageLayer>(ScreenId::NewAllianceManageLayer);
    // Five rows prove that the menu was not rebuilt for the new rank, which would show two. Index
    // 4 is then still the leadership transfer.
    ASSERT_TRUE(menu && menu->getList() && menu->getList()->getRows().size() == 5);
    tapOn(menu->getList()->getRows()[4]);
    frames(2);
    EXPECT_EQ(find<AllianceManageTransferLayer>(ScreenId::AllianceManageTransferLayer), nullptr);
    // The tap is stopped before the member list is requested, not merely before the screen
    // appears.
    EXPECT_TRUE(sent("gaml").empty());
    // An entry of the rank that stays still opens.
    tapOn(menu->getList()->getRows()[2]);
    frames(2);
    EXPECT_NE(find<AllianceManageProfileLayer>(ScreenId::AllianceManageProfileLayer), nullptr);
}

// A change answered after its 30 seconds, while the retry waits, and the retry's own answer: the alliance recruits as
// both asked, not turned twice.
TEST_F(AllianceManageTest, ALateRecruitmentAnswerAndItsRetrysTurnTheSwitchOnce) {
    joinAs(5, "7", R"({"id":"7","name":"Iron Wardens","short_name":"IRW","is_open":0})");
    main->showAllianceManageRecruitLayer();
    frames(1);
    auto* screen = find<AllianceManageRecruitLayer>(ScreenId::AllianceManageRecruitLayer);
    ASSERT_TRUE(screen && screen->getSwitch());
    engine::Widget* on = ui_get_child_widget(screen->getSwitch(), "Image_4");
    // Drops the requests that opening the screen may have sent.
    socket->takeSent();
    tapOn(screen->getSwitch());
    // One second more than the wait of 30, so the switch is free and the second tap counts as a
    // retry.
    seconds(31);
    tapOn(screen->getSwitch());
    const auto changes = sent("as");
    ASSERT_EQ(changes.size(), 2U);
    // The retry asks for 1 again: without an answer the alliance still counts as closed, and the
    // target is worked out from that state and not from the first request.
    EXPECT_EQ(try_get_int_value(changes[1], "is_open"), 1);
    // The answer says that the change was taken but not which value. Were each answer to flip the
    // present value, the two would go from 0 to 1 and back to 0. Setting the value that was asked
    // for ends at 1 both times.
    test::receive("eas", R"({"flag":true})");
    frames(1);
    test::receive("eas", R"({"flag":true})");
    frames(1);
    EXPECT_TRUE(on->isVisible());
    // The data is checked besides the picture, since the next tap takes its target from the
    // alliance's value.
    EXPECT_EQ(AllianceDataManager::getInstance()->getAllianceData()->getIsOpen(), 1);
}

TEST_F(AllianceManageTest, TheRecruitmentSwitchSendsOneChangeAndTurnsOnlyWhenTheServerTakesIt) {
    // The value 2 is neither of the two that the switch itself sends, so the test shows how the
    // screen treats a value it does not know.
    joinAs(5, "7", R"({"id":"7","name":"Iron Wardens","short_name":"IRW","is_open":2})");
    main->showAllianceManageRecruitLayer();
    frames(1);
    auto* screen = find<AllianceManageRecruitLayer>(ScreenId::AllianceManageRecruitLayer);
    ASSERT_TRUE(screen && screen->getSwitch());
    engine::Widget* on = ui_get_child_widget(screen->getSwitch(), "Image_4");
    // Neither 0 nor 1 is off, and a tap asks for open recruitment.
    EXPECT_FALSE(on->isVisible());
    socket->takeSent();
    tapOn(screen->getSwitch());
    // This second tap falls into the wait of the first and must send nothing.
    tapOn(screen->getSwitch());
    auto changes = sent("as");
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(try_get_int_value(changes[0], "is_open"), 1);

    // A refusal leaves it as it was and frees the switch.
    // The refusal is the answer of the first request, which it frees.
    test::answered("as");
    // The refusal names the answer, "eas", and not the command "as" that the request was sent
    // under.
    notify(note::kLogicErrorMessage, ValueMap{{"cmd", "eas"}});
    frames(1);
    EXPECT_FALSE(on->isVisible());
    tapOn(screen->getSwitch());
    // That a request goes out again shows that the refusal ended the wait without 30 seconds
    // having to pass.
    ASSERT_EQ(sent("as").size(), 1U);
    test::receive("eas", R"({"flag":true})");
    frames(1);
    EXPECT_TRUE(on->isVisible());
    EXPECT_EQ(AllianceDataManager::getInstance()->getAllianceData()->getIsOpen(), 1);
    tapOn(screen->getSwitch());
    // The switch is on now, so the same tap asks for 0.
    changes = sent("as");
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(try_get_int_value(changes[0], "is_open"), 0);
}

// Three members: the leader, who is the player, one member of the same kingdom 1 and one of
// kingdom 3. The player gets no row, so two rows are expected. The first member's nickname has the
// form of a text key, to show that names are not translated.
constexpr char kTransferMembers[] =
    R"({"alliance_id":"7","alliance_member_list":[)"
    R"({"id":"me","nickname":"Me","privilege":5,"original_world_server_id":1,"server_name":"Kingdom #1"},)"
    R"({"id":"bo","nickname":"B100034","privilege":2,"power":1234,"original_world_server_id":1,"server_name":"Kingdom #1","custom_head":"../../x"},)"
    R"({"id":"cy","nickname":"Cy","privilege":1,"original_world_server_id":3,"server_name":"Kingdom #3"}]})";

TEST_F(AllianceManageTest, TheLeaderHandsTheAllianceToAMemberOfTheOwnKingdomAndTheScreensClose) {
    // With the function open the rows show the kingdoms; the test after this one closes it.
    FunctionDesc::addFunctionDesc({{"id", "transfer_leader"}, {"open", 1}});
    // Makes kingdom 1 the player's own, which decides the colours and the refusal below: "bo"
    // matches, "cy" of kingdom 3 does not.
    GameUser::getInstance()->setOriginalWorldServerId(1);
    joinAs(5);
    main->showNewAllianceManageLayer();
    // Asks for the members before the screen is shown. Showing it must not ask again, hence the
    // single "gaml" below.
    main->getAllianceManageTransferLayer()->updateMembers("7");
    main->showAllianceManageTransferLayer();
    frames(1);
    auto* screen = find<AllianceManageTransferLayer>(ScreenId::AllianceManageTransferLayer);
    ASSERT_TRUE(screen && screen->getList());
    const auto asked = sent("gaml");
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(try_get_string_value(asked[0], "alliance_id"), "7");
    // The whole screen carries the mark until the members arrive.
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(screen));
    test::receive("egaml", kTransferMembers);
    frames(2);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(screen));
    const auto rows = screen->getList()->shownRows<AllianceManageTransferMemberWidget>();
    ASSERT_EQ(rows.size(), 2U);
    // Finds the two rows by user id, so the test does not depend on the order in which the list
    // sorts its members.
    AllianceManageTransferMemberWidget* bo = rows[0]->getInfo().userId == "bo" ? rows[0] : rows[1];
    AllianceManageTransferMemberWidget* cy = bo == rows[0] ? rows[1] : rows[0];
    engine::Widget* panel = ui_get_child_widget(bo->getLayout(), "Panel_11");
    // The nickname stands as it is, even one that is a text key.
    EXPECT_EQ(test::textOf(panel, "Label_7"), "B100034");
    EXPECT_EQ(test::textOf(panel, "Label_9"), "1,234");
    // Green stands for the player's own kingdom, red for another one.
    EXPECT_EQ(ui_get_child_text(panel, "Label_10")->getTextColor(), (engine::Color{0, 255, 0}));
    EXPECT_EQ(ui_get_child_text(ui_get_child_widget(cy->getLayout(), "Panel_11"), "Label_10")->getTextColor(),
              (engine::Color{255, 0, 0}));

    // A member of another kingdom is refused at once.
    tapOn(cy->getLayout());
    EXPECT_TRUE(test::showsText(main, tr("137602")));
    // The message has to go first, so that the look below tells whether the transfer popup was
    // opened behind it.
    main->getPopupLayer()->closeAllWindows();
    frames(1);
    EXPECT_EQ(main->find(ScreenId::NewAlliancePopupLayer), nullptr);

    tapOn(bo->getLayout());
    frames(1);
    auto* popup = find<NewAlliancePopupLayer>(ScreenId::NewAlliancePopupLayer);
    ASSERT_TRUE(popup && popup->getEditBox());
    // The member's nickname is typed in before the confirming button is tapped. The request below
    // nevertheless names the member by user id.
    popup->getEditBox()->setText("B100034");
    tapOn(ui_get_child_widget(popup->getWindow(NewAlliancePopupLayer::kLeaderTransfer), "Button_6"));
    frames(1);
    const auto transfers = sent("atl");
    ASSERT_EQ(transfers.size(), 1U);
    EXPECT_EQ(try_get_string_value(transfers[0], "target_id"), "bo");
    // The answer makes "bo" the leader and sets the player's own privilege from 5 to 1. Both the
    // transfer screen and the menu under it have to close, since they were opened with a leader's
    // rank.
    test::receive("eatl", R"({"alliance_info":{"id":"7","leader":"bo"},"alliance_member_info":{"id":"me",)"
                          R"("alliance_id":"7","privilege":1}})");
    frames(3);
    EXPECT_EQ(main->find(ScreenId::AllianceManageTransferLayer), nullptr);
    EXPECT_EQ(main->find(ScreenId::NewAllianceManageLayer), nullptr);
}

// Without the transfer across kingdoms a row's name stands 10 points lower than the layout puts it, however often the
// row is drawn.
TEST_F(AllianceManageTest, ARowRedrawnWithoutTheKingdomsKeepsItsNameTenPointsDown) {
    // With 0 the function is closed, and the row is laid out without the kingdom.
    FunctionDesc::addFunctionDesc({{"id", "transfer_leader"}, {"open", 0}});
    joinAs(5);
    main->getAllianceManageTransferLayer()->updateMembers("7");
    main->showAllianceManageTransferLayer();
    frames(1);
    auto* screen = find<AllianceManageTransferLayer>(ScreenId::AllianceManageTransferLayer);
    ASSERT_TRUE(screen && screen->getList());
    test::receive("egaml", kTransferMembers);
    frames(2);
    const auto rows = screen->getList()->shownRows<AllianceManageTransferMemberWidget>();
    ASSERT_FALSE(rows.empty());
    AllianceManageTransferMemberWidget* row = rows[0];
    // A second copy of the same layout that no member was drawn into. It gives the positions as
    // the layout file has them, so the test holds no coordinates of its own and survives a change
    // of the layout.
    engine::Widget* fresh = UIPoolManager::getInstance()->getWidget(AllianceManageTransferMemberWidget::kRowLayout);
    ASSERT_NE(fresh, nullptr);
    // Both labels are looked up inside the same inner panel, so their heights are measured from
    // the same parent and can be compared.
    auto yOf = [](engine::Widget* layout, const char* name) {
        return ui_get_child_widget(ui_get_child_widget(layout, "Panel_11"), name)->getPositionY();
    };
    // The check comes before the redraw, so the three rounds see the row as first drawn, after one
    // redraw and after two. If the 10 points were taken from the present position and not from the
    // layout's, the second round would find the name 20 points down.
    for (int redraw = 0; redraw < 3; ++redraw) {
        EXPECT_EQ(yOf(row->getLayout(), "Label_7"), yOf(fresh, "Label_7") - 10) << redraw;
        EXPECT_EQ(yOf(row->getLayout(), "Panel_26"), yOf(fresh, "Panel_26") - 10) << redraw;
        row->updateMember(row->getInfo());
    }
}

// The second entry has no alliance short name and no power. Its name must then stand without the
// brackets that the first one gets, "Bo" beside "(IRW)Ann".
constexpr char kBlackUsers[] = R"({"list":[{"id":11,"user_id":"u1","nickname":"Ann","alliance_shortname":"IRW",)"
                               R"("power":5000,"custom_head":"..\\evil"},{"id":12,"user_id":"u2","nickname":"Bo"}],)"
                               R"("page":0,"per_page_limit":10,"item_count":2})";

TEST_F(AllianceManageTest, AnOfficerLiftsOneEntryAtATimeAndTheListRefills) {
    // Rank 4 is enough to lift entries; the leader's rank is not needed.
    joinAs(4);
    main->showAllianceBlacklistLayer();
    frames(1);
    auto* screen = find<AllianceBlacklistLayer>(ScreenId::AllianceBlacklistLayer);
    ASSERT_TRUE(screen);
    AllianceBlacklistTableViewLayer* users = screen->getList(AllianceBlacklistLayer::kUsers);
    ASSERT_TRUE(users);
    // Opening the screen asks for the players' page once. The alliances' page has its own command
    // and is asked for when its tab is tapped.
    EXPECT_EQ(sent("gablbu").size(), 1U);
    // The tip shows while the page loads, until the first fill decides.
    EXPECT_TRUE(users->getEmptyTip()->isVisible());
    test::receive("egablbu", kBlackUsers);
    frames(1);
    EXPECT_FALSE(users->getEmptyTip()->isVisible());
    auto rows = users->shownRows<AllianceBlacklistItemWidget>();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(test::textOf(rows[0]->getLayout(), "Label_7"), "(IRW)Ann");
    // The power of 5000 from the answer is grouped by thousands.
    EXPECT_EQ(test::textOf(rows[0]->getLayout(), "Label_6"), "5,000");
    EXPECT_EQ(test::textOf(rows[1]->getLayout(), "Label_7"), "Bo");
    EXPECT_EQ(test::textOf(rows[0]->getLayout(), "Button_4"), tr("B100154"));

    tapOn(rows[0]->getButton());
    // One removal waits for the whole list, so the tap on another row sends nothing while the
    // first is unanswered.
    tapOn(rows[1]->getButton());
    const auto removals = sent("rablbu");
    ASSERT_EQ(removals.size(), 1U);
    // The request names the blacklist entry, 11, and not the user id "u1".
    EXPECT_EQ(try_get_int_value(removals[0], "id"), 11);
    // The answer brings the remaining page along, so the list refills without asking again, and it
    // names the lifted player for the message.
    test::receive("erablbu", R"({"list":[{"id":12,"user_id":"u2","nickname":"Bo"}],"page":0,"item_count":1,)"
                             R"("black_nickname":"Ann"})");
    frames(1);
    EXPECT_TRUE(test::showsText(main, tr("W30029", "Ann")));
    main->getPopupLayer()->closeAllWindows();
    frames(1);
    // The rows are fetched anew, because the refill leaves one entry where there were two.
    rows = users->shownRows<AllianceBlacklistItemWidget>();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(test::textOf(rows[0]->getLayout(), "Label_7"), "Bo");
    // The row that lifted an entry is lit for the entry that it shows now.
    EXPECT_TRUE(bright(rows[0]->getButton()));
    // The remaining entry can be lifted at once: the wait ended with the answer and did not stay
    // with the reused row.
    tapOn(rows[0]->getButton());
    EXPECT_EQ(sent("rablbu").size(), 1U);

    // The other tab asks for its own page once; coming back asks for nothing.
    tapOn(ui_get_child_widget(screen->getTabBar(), "Panel_11"));
    EXPECT_EQ(sent("gablba").size(), 1U);
    tapOn(ui_get_child_widget(screen->getTabBar(), "Panel_10"));
    tapOn(ui_get_child_widget(screen->getTabBar(), "Panel_11"));
    // Checks the whole socket and not one command, so neither the tab returned to nor the one left
    // may have asked for anything.
    EXPECT_TRUE(socket->takeSent().empty());
}

TEST_F(AllianceManageTest, ASearchFindsPlayersToBlockAndThoseAlreadyListedCannotBeTapped) {
    joinAs(4);
    main->showAllianceBlacklistSearchLayer();
    frames(1);
    auto* screen = find<AllianceBlacklistSearchLayer>(ScreenId::AllianceBlacklistSearchLayer);
    ASSERT_TRUE(screen && screen->getSearchWidget());
    AllianceBlacklistSearchTableViewLayer* users = screen->getList(AllianceBlacklistSearchLayer::kUsers);
    ASSERT_TRUE(users);
    // Nothing searched yet: no tip.
    EXPECT_FALSE(users->getEmptyTip()->isVisible());
    socket->takeSent();

    // The spaces around the name are cut off before it is sent, and the tip below repeats the
    // trimmed word.
    screen->doWhenEditBoxReturn(" Zed ");
    auto searches = sent("subn");
    ASSERT_EQ(searches.size(), 1U);
    EXPECT_EQ(try_get_string_value(searches[0], "nickname"), "Zed");
    // An empty answer is what brings up the tip, as opposed to the list that was never filled.
    test::receive("esubn", R"({"list":[]})");
    frames(1);
    EXPECT_TRUE(users->getEmptyTip()->isVisible());
    EXPECT_TRUE(test::showsText(users->getEmptyTip(), tr("135113", "Zed")));

    screen->doWhenEditBoxReturn("Ann");
    socket->takeSent();
    // A black_id of 0 marks a player who is not listed yet; the 7 is an existing entry, so that
    // player's button is dark from the start.
    test::receive("esubn", R"({"list":[{"user_id":"u1","nickname":"Ann","black_id":0},)"
                           R"({"user_id":"u2","nickname":"Anna","black_id":7}]})");
    frames(1);
    const auto rows = users->shownRows<AllianceBlacklistItemWidget>();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_TRUE(bright(rows[0]->getButton()));
    EXPECT_FALSE(bright(rows[1]->getButton()));
    tapOn(rows[1]->getButton());
    EXPECT_TRUE(sent("aablbu").empty());
    tapOn(rows[0]->getButton());
    const auto adds = sent("aablbu");
    ASSERT_EQ(adds.size(), 1U);
    // An addition goes by user id, unlike a removal, which goes by the id of the entry.
    EXPECT_EQ(try_get_string_value(adds[0], "black_uid"), "u1");
    test::receive("eaablbu", R"({"success":true,"black_nickname":"Ann"})");
    frames(1);
    EXPECT_TRUE(test::showsText(main, tr("W30027", "Ann")));
    // The answer brings no new list. The player is marked from the request it answers, and the row
    // that is already on show goes dark.
    EXPECT_FALSE(bright(rows[0]->getButton()));
    main->getPopupLayer()->closeAllWindows();

    // The alliances are searched under one language; a cancel empties both lists.
    tapOn(ui_get_child_widget(screen->getTabBar(), "Panel_11"));
    screen->doWhenEditBoxReturn("Pines");
    const auto lists = sent("gal");
    ASSERT_EQ(lists.size(), 1U);
    EXPECT_EQ(try_get_string_value(lists[0], "lang"), "en");
    EXPECT_TRUE(try_get_bool_value(lists[0], "alliance_black_list_flag"));
    // The cancel is given on the alliances tab, yet the players' list has to be empty too, and its
    // keyword forgotten.
    screen->doWhenClickCancel();
    frames(1);
    EXPECT_EQ(users->getRowCount(), 0);
    EXPECT_EQ(screen->getList(AllianceBlacklistSearchLayer::kAlliances)->getRowCount(), 0);
    EXPECT_TRUE(users->getKeyword().empty());
}

TEST_F(AllianceManageTest, AnAdditionAnsweredAfterItsWaitStillMarksThePlayerListed) {
    joinAs(4);
    main->showAllianceBlacklistSearchLayer();
    frames(1);
    auto* screen = find<AllianceBlacklistSearchLayer>(ScreenId::AllianceBlacklistSearchLayer);
    ASSERT_TRUE(screen && screen->getSearchWidget());
    AllianceBlacklistSearchTableViewLayer* users = screen->getList(AllianceBlacklistSearchLayer::kUsers);
    ASSERT_TRUE(users);
    screen->doWhenEditBoxReturn("Ann");
    socket->takeSent();
    test::receive("esubn", R"({"list":[{"user_id":"u1","nickname":"Ann","black_id":0}]})");
    frames(1);
    // Looks the row up at each use, since a refill may put another widget there. It gives null
    // while the list is empty, which bright reads as dark.
    const auto button = [&] {
        const auto rows = users->shownRows<AllianceBlacklistItemWidget>();
        return rows.empty() ? nullptr : rows[0]->getButton();
    };
    tapOn(button());
    ASSERT_EQ(sent("aablbu").size(), 1U);
    // Outlasts the 30 seconds of the wait while the addition itself stays unanswered.
    seconds(31);
    EXPECT_TRUE(bright(button())) << "30 seconds give the addition back";

    // The answer comes late: it is told, and the player can be added no more.
    test::receive("eaablbu", R"({"success":true,"black_nickname":"Ann"})");
    frames(1);
    closeAlert(tr("W30027", "Ann"));
    EXPECT_FALSE(bright(button()));
    // The button is dark because the player is listed and no longer because a request waits, so
    // this tap stays without effect for good and not for 30 seconds.
    tapOn(button());
    EXPECT_TRUE(sent("aablbu").empty());
}

TEST_F(AllianceManageTest, OneInvitationWaitsForTheListAndTheInvitedPlayerStaysDark) {
    joinAs(5);
    // Entry 100 of the menu leads to the invitation screen, which the lookup after the frames
    // confirms.
    AllianceController::getInstance()->doWhenAlliaceManageConfigClick(100, "alliance_manage_name_100");
    frames(2);
    auto* screen = find<NewAllianceInvitationLayer>(ScreenId::NewAllianceInvitationLayer);
    ASSERT_NE(screen, nullptr);
    tapOn(ui_get_child_widget(screen->getTabBar(), "Button_3"));
    NewAllianceInvitationTableViewLayer* found = screen->getList(NewAllianceInvitationLayer::kSearch);
    ASSERT_NE(found, nullptr);
    screen->doWhenEditBoxReturn("Ann");
    socket->takeSent();
    // The same answer is fed in twice. Its invited_id stays 0 both times, so a dark button after
    // the second can only come from the waiting invitation and not from the player's data.
    const std::string players = R"({"list":[{"user_id":"u1","nickname":"Ann","invited_id":0},)"
                                R"({"user_id":"u2","nickname":"Anna","invited_id":0}]})";
    test::receive("esubn", players);
    frames(1);
    auto rows = found->shownRows<NewAllianceInvitationItemWidget>();
    ASSERT_EQ(rows.size(), 2U);
    // Takes rows by reference, so after a refill it taps the rows assigned last and not those that
    // were there when it was written.
    const auto invite = [&](size_t row) { tapOn(ui_get_child_widget(rows[row]->getPlayerLayout(), "Button_11")); };
    invite(0);
    ASSERT_EQ(sent("iam").size(), 1U);
    // The rows are filled anew while the invitation waits: its button stays spent, and another row still sends
    // nothing.
    test::receive("esubn", players);
    frames(1);
    rows = found->shownRows<NewAllianceInvitationItemWidget>();
    EXPECT_FALSE(bright(ui_get_child_widget(rows[0]->getPlayerLayout(), "Button_11")));
    // One invitation holds back the whole list: the second player is free, but nothing is sent
    // until the first answer is in.
    invite(1);
    EXPECT_TRUE(sent("iam").empty());

    // The answer ends the wait and marks the first player as invited. From here the first row
    // stays dark by its data, while the second can send again.
    test::receive("eiam", R"({"success":true})");
    frames(1);
    closeAlert(tr("W30022"));
    rows = found->shownRows<NewAllianceInvitationItemWidget>();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_FALSE(bright(ui_get_child_widget(rows[0]->getPlayerLayout(), "Button_11")));
    invite(0);
    EXPECT_TRUE(sent("iam").empty());
    invite(1);
    EXPECT_EQ(sent("iam").size(), 1U);
}

// Every visit of the search tab starts anew, however the last one ended: an empty box, a list without the last
// search's players, and the players that the server suggests asked for again.
TEST_F(AllianceManageTest, EveryVisitOfTheSearchTabStartsWithAnEmptyBoxAndListAndAsksForTheSuggestions) {
    joinAs(5);
    AllianceController::getInstance()->doWhenAlliaceManageConfigClick(100, "alliance_manage_name_100");
    frames(2);
    auto* screen = find<NewAllianceInvitationLayer>(ScreenId::NewAllianceInvitationLayer);
    ASSERT_NE(screen, nullptr);
    const auto tab = [&](const char* button) {
        tapOn(ui_get_child_widget(screen->getTabBar(), button));
        frames(1);
    };
    // The tab is left by both of the other tabs, and by the first of them a second time, so the
    // last two visits come after a search and start from different neighbours.
    for (const char* away : {"Button_4", "Button_5", "Button_4"}) {
        SCOPED_TRACE(away);
        // Clears what the tab left for may have asked, so that the count below belongs to this
        // visit.
        socket->takeSent();
        tab("Button_3");
        NewAllianceInvitationTableViewLayer* found = screen->getList(NewAllianceInvitationLayer::kSearch);
        ASSERT_TRUE(found && screen->getSearchWidget());
        EXPECT_EQ(sent("gpipl").size(), 1U) << "the suggestions were not asked for again";
        // The box and the rows are checked before any answer is fed in: they have to be emptied by
        // the visit itself, not by the suggestions that arrive later.
        EXPECT_EQ(screen->getSearchWidget()->getCurrentText(), "");
        EXPECT_TRUE(found->shownRows<NewAllianceInvitationItemWidget>().empty()) << "the last search's players stay";
        test::receive("egpipl", R"({"page":0,"list":[{"user_id":"u9","nickname":"Bert","invited_id":0}]})");
        frames(1);
        // One suggestion now and two search results below, so the counts tell which answer filled
        // the list.
        EXPECT_EQ(found->shownRows<NewAllianceInvitationItemWidget>().size(), 1U);
        // Leaves a keyword and two players behind for the next visit to clear away.
        screen->doWhenEditBoxReturn("Ann");
        ASSERT_EQ(sent("subn").size(), 1U);
        test::receive("esubn", R"({"list":[{"user_id":"u1","nickname":"Ann","invited_id":0},)"
                               R"({"user_id":"u2","nickname":"Anna","invited_id":0}]})");
        frames(1);
        EXPECT_EQ(found->shownRows<NewAllianceInvitationItemWidget>().size(), 2U);
        tab(away);
    }
}

// The answers of invitations name no player: each marks the player whom the invitation that it answers invited,
// whether the list sent it (late or not) or the chat did, and only the list's own are told.
TEST_F(AllianceManageTest, EachInvitationsAnswerMarksItsOwnPlayerThoughItCameLateOrFromTheChat) {
    joinAs(5);
    AllianceController::getInstance()->doWhenAlliaceManageConfigClick(100, "alliance_manage_name_100");
    frames(2);
    auto* screen = find<NewAllianceInvitationLayer>(ScreenId::NewAllianceInvitationLayer);
    ASSERT_NE(screen, nullptr);
    tapOn(ui_get_child_widget(screen->getTabBar(), "Button_3"));
    NewAllianceInvitationTableViewLayer* found = screen->getList(NewAllianceInvitationLayer::kSearch);
    ASSERT_NE(found, nullptr);
    screen->doWhenEditBoxReturn("Ann");
    socket->takeSent();
    // Three players, so that the late invitation, the chat's and the list's second each have a row
    // of their own.
    test::receive("esubn", R"({"list":[{"user_id":"u1","nickname":"Ann","invited_id":0},)"
                           R"({"user_id":"u2","nickname":"Anna","invited_id":0},)"
                           R"({"user_id":"u3","nickname":"Annie","invited_id":0}]})");
    frames(1);
    // A row beyond the end gives null. The rows are read again at each call, because the answers
    // below refill them.
    const auto button = [&](size_t row) {
        const auto rows = found->shownRows<NewAllianceInvitationItemWidget>();
        return row < rows.size() ? ui_get_child_widget(rows[row]->getPlayerLayout(), "Button_11") : nullptr;
    };
    tapOn(button(0));
    ASSERT_EQ(sent("iam").size(), 1U);
    // The wait ends, but the first invitation is still unanswered and keeps its place as the
    // oldest.
    seconds(31);
    ASSERT_TRUE(bright(button(0))) << "30 seconds give the invitation back";
    // The chat invites the third player, then the list the second.
    AllianceManager::getInstance()->doInviteAllianceMember("u3");
    tapOn(button(1));
    ASSERT_EQ(sent("iam").size(), 2U);

    // Reads the player's record and not the button, because a dark button in row 1 could mean
    // either that an invitation waits or that the player was invited.
    const auto invitable = [](size_t player) {
        return MailDataManager::getInstance()->getUserSearchResults().at(player)->canInvited();
    };
    // The first invitation's late answer is told and marks its own player; the list's second still waits, and the
    // rows filled anew keep its button spent.
    test::receive("eiam", R"({"success":true})");
    frames(1);
    closeAlert(tr("W30022"));
    EXPECT_FALSE(bright(button(0)));
    EXPECT_TRUE(invitable(1)) << "the first answer marked the second player invited";
    EXPECT_FALSE(bright(button(1))) << "a refill lit the button of the invitation that waits";
    // The chat's invitation is still unanswered, but it does not darken the row of its player.
    EXPECT_TRUE(bright(button(2)));
    // Though this button is lit, the tap sends nothing, since the list still waits for its second
    // invitation.
    tapOn(button(2));
    EXPECT_TRUE(sent("iam").empty()) << "the list's invitation no longer waits";

    // The chat's answer marks its player, tells nothing here and leaves the list's wait.
    test::receive("eiam", R"({"success":true})");
    frames(1);
    EXPECT_FALSE(bright(button(2)));
    EXPECT_TRUE(invitable(1));
    EXPECT_FALSE(bright(button(1))) << "a refill lit the button of the invitation that waits";
    tapOn(button(1));
    EXPECT_TRUE(sent("iam").empty()) << "the chat's answer ended the list's wait";

    // The third answer belongs to "u2": it ends the list's wait and is told like the first.
    test::receive("eiam", R"({"success":true})");
    frames(1);
    closeAlert(tr("W30022"));
    EXPECT_FALSE(bright(button(1)));
}

TEST_F(AllianceManageTest, AnInvitationAnsweredAfterItsWaitStillMarksThePlayerInvited) {
    joinAs(5);
    AllianceController::getInstance()->doWhenAlliaceManageConfigClick(100, "alliance_manage_name_100");
    frames(2);
    auto* screen = find<NewAllianceInvitationLayer>(ScreenId::NewAllianceInvitationLayer);
    ASSERT_NE(screen, nullptr);
    tapOn(ui_get_child_widget(screen->getTabBar(), "Button_3"));
    NewAllianceInvitationTableViewLayer* found = screen->getList(NewAllianceInvitationLayer::kSearch);
    ASSERT_NE(found, nullptr);
    screen->doWhenEditBoxReturn("Ann");
    socket->takeSent();
    test::receive("esubn", R"({"list":[{"user_id":"u1","nickname":"Ann","invited_id":0}]})");
    frames(1);
    // Fetches the row at each use, because the late answer may refill the list. It gives null
    // while there is no row.
    const auto button = [&] {
        const auto rows = found->shownRows<NewAllianceInvitationItemWidget>();
        return rows.empty() ? nullptr : ui_get_child_widget(rows[0]->getPlayerLayout(), "Button_11");
    };
    tapOn(button());
    ASSERT_EQ(sent("iam").size(), 1U);
    // Gives the button back although the server has not answered yet, so the answer below finds no
    // wait any more.
    seconds(31);
    EXPECT_TRUE(bright(button())) << "30 seconds give the invitation back";

    // The answer comes late: it is told, and the player is invited no more.
    test::receive("eiam", R"({"success":true})");
    frames(1);
    closeAlert(tr("W30022"));
    EXPECT_FALSE(bright(button()));
    // The button is dark by the player's own mark now, so a tap sends no second invitation.
    tapOn(button());
    EXPECT_TRUE(sent("iam").empty());
}

// Rows are reused by every reload: the wait of an applicant's answer, and of an invitation withdrawn, stays with its
// record, so the row that shows it after a push or a refill sends nothing again, and the row that took its place sends.
TEST_F(AllianceManageTest, AnApplicantOrInvitationAnsweredOnceThoughAReloadMovesItsRow) {
    joinAs(5);
    AllianceController::getInstance()->doWhenAlliaceManageConfigClick(100, "alliance_manage_name_100");
    frames(2);
    auto* screen = find<NewAllianceInvitationLayer>(ScreenId::NewAllianceInvitationLayer);
    ASSERT_NE(screen, nullptr);
    // The two tabs go through the same steps. They differ in the tab's button, the name and key of
    // the list's answer, the button in the row and the command that it sends.
    struct Case {
        NewAllianceInvitationLayer::Tab tab;
        const char* tabButton;
        const char* list;
        const char* listKey;
        const char* button;
        const char* command;
    };
    for (const Case& c :
         {Case{NewAllianceInvitationLayer::kApplicants, "Button_4", "egaal", "alliance_applicant", "Button_12", "maa"},
          Case{NewAllianceInvitationLayer::kInvited, "Button_5", "egail", "list", "Button_10", "dai"}}) {
        SCOPED_TRACE(c.command);
        tapOn(ui_get_child_widget(screen->getTabBar(), c.tabButton));
        NewAllianceInvitationTableViewLayer* list = screen->getList(c.tab);
        ASSERT_NE(list, nullptr);
        socket->takeSent();
        // Each call replaces page 0 as a whole, so the order of the entries handed in is the order
        // of the rows.
        const auto page = [&](const std::string& entries) {
            test::receive(c.list, std::string(R"({"page":0,")") + c.listKey + R"(":[)" + entries + "]}");
            frames(1);
        };
        const std::string ann = R"({"id":11,"uid":"u1","nickname":"Ann"})";
        const std::string bob = R"({"id":12,"uid":"u2","nickname":"Bob"})";
        const std::string cy = R"({"id":13,"uid":"u3","nickname":"Cy"})";
        page(ann + "," + bob);
        const auto button = [&](size_t row) {
            const auto rows = list->shownRows<NewAllianceInvitationItemWidget>();
            return row < rows.size() ? ui_get_child_widget(rows[row]->getPlayerLayout(), c.button) : nullptr;
        };
        // Starts the wait of entry 11, which stands in row 0 for now.
        tapOn(button(0));
        ASSERT_EQ(sent(c.command).size(), 1U);
        EXPECT_FALSE(bright(button(0)));

        // Another player is pushed to the top: Ann's row moves down and keeps her wait, Cy's row is free.
        page(cy + "," + ann + "," + bob);
        EXPECT_TRUE(bright(button(0))) << "the reused row kept the wait of another player";
        EXPECT_FALSE(bright(button(1))) << "the moved row lost its player's wait";
        tapOn(button(1));
        EXPECT_TRUE(sent(c.command).empty()) << "a second request went for the same player";
        // Waits here belong to single records, so entry 13 can be answered while 11 still waits.
        // In the search tab one invitation holds back the whole list.
        tapOn(button(0));
        EXPECT_EQ(sent(c.command).size(), 1U) << "the row that took the place is held by another's wait";

        // The refusal answers Ann's request, the older: it gives her button back on whichever row shows her, and
        // leaves Cy's wait.
        test::refuse(c.command);
        frames(1);
        // The rows change places once more: 11 is back in row 0, and 13, still waiting, goes to
        // row 2.
        page(ann + "," + bob + "," + cy);
        EXPECT_TRUE(bright(button(0)));
        EXPECT_FALSE(bright(button(2))) << "another request's refusal ended the wait";
        tapOn(button(2));
        EXPECT_TRUE(sent(c.command).empty());
        // The refused entry is free again and can send a second request while 13 still waits.
        tapOn(button(0));
        EXPECT_EQ(sent(c.command).size(), 1U);
        // The requests for 11 and 13 are still unanswered. This outlasts their waits before the
        // next case starts on the same screen.
        seconds(31);
    }
}

}  // namespace
