/*
 * Drives the mail report screens through a running main scene and compares the widgets they build,
 * plus a few plain helper functions, with worked values. The plain tests build mails in memory and
 * call formatting, title and scouting rules directly. The view tests first file mails in the
 * shared MailDataManager, then open one through the opener registered for its kind, and let frames
 * pass before they look the reader up. Server replies are faked with test::receive and outgoing
 * commands are read from the socket, so a test clears old traffic before it counts new traffic.
 * The mail store and the user are singletons, so tests change them in place.
 */
#include <ctime>
#include <typeinfo>

#include <gmock/gmock.h>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/Mail/MailListData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Mail/Reader/MailCommandWidget.h"
#include "Classes/View/Mail/Reader/MailCommands.h"
#include "Classes/View/Mail/Reader/MailMenuWidget.h"
#include "Classes/View/Mail/Report/MailReportBattleDetailWindow.h"
#include "Classes/View/Mail/Report/NewMailReportInfoLayer.h"
#include "Classes/View/Mail/Report/NewMailReportLayer.h"
#include "Classes/View/Mail/Report/NewMailReportTitleWidget.h"
#include "Classes/View/Mail/Report/ReportRowWidgets.h"
#include "Classes/View/Mail/Report/ReportTexts.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

// The report reader: its kinds, its menu and command bars, its title, its sections and the battle detail window.
namespace {

using testing::ElementsAre;

// The time grows with the id, so a mail with a higher id is also the newer one: id 30 gets
// 1700000030 and id 10 gets 1700000010. Tests that step between neighbours rely on this when they
// list ids from high to low.
ValueMap mailFields(int32_t id, int32_t subType) {
    return {{"id", id}, {"reply_id", id}, {"subtype", subType},         {"type", 2},
            {"x", 156}, {"y", 306},       {"datatime", 1700000000 + id}};
}

// The parameters are set after the fields are read, since mailFields carries none. The result
// belongs to the caller and is not in the mail store; only file() puts mails there.
MailData::Ptr reportMail(int32_t id, int32_t subType, const ValueMap& params = {}) {
    auto mail = std::make_shared<MailData>();
    mail->fromValueMap(mailFields(id, subType));
    mail->setParam(params);
    return mail;
}

// A missing label and an invisible one both give "<hidden>", while a visible label without text
// gives "". Tests use that difference, so an expected "" means that the label is there and shown.
std::string shownText(engine::Widget* root, const char* name) {
    const engine::Text* text = ui_get_child_text(root, name);
    return text && text->isVisible() ? text->getString() : "<hidden>";
}

TEST(MailReportTexts, ExperienceTotalsRoundUpTheBonusWithoutTheErrorOfDoubles) {
    struct Case {
        int64_t experience;
        double percent;
        int64_t total;
    };
    // The pairs cover exact results and fractions. 50 with 10 percent must stay 55, although 50 *
    // 1.1 in doubles lands just above 55 and a plain ceiling would give 56. 100 with 12.5 percent
    // is 112.5 and becomes 113; 3 with 33.4 percent is 4.002 and becomes 5.
    for (const Case& c : {Case{50, 10, 55}, Case{1000, 25.5, 1255}, Case{100, 12.5, 113}, Case{300, 10, 330},
                          Case{7, 0, 7}, Case{0, 50, 0}, Case{3, 33.4, 5}}) {
        EXPECT_EQ(game::mail::experienceTotal(c.experience, c.percent), c.total) << c.experience << " " << c.percent;
    }
}

TEST(MailReportTexts, DatesAreMonthDayYearAndCountsKeepTheirMarks) {
    // The fields of std::tm count years from 1900 and months from 0, so 121 and 2 mean March 2021.
    std::tm local{};
    local.tm_year = 121;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 9;
    local.tm_min = 7;
    local.tm_sec = 3;
    // A negative value lets mktime work out whether daylight saving applies. The seconds are built
    // from local time, so the expected texts hold in any time zone as long as the formatters use
    // local time too.
    local.tm_isdst = -1;
    const int64_t seconds = std::mktime(&local);
    EXPECT_EQ(game::mail::mailDate(seconds), "03/05/21");
    EXPECT_EQ(game::mail::mailTime(seconds), "09:07:03");
    // A count of zero gives no text at all, even when it is marked as approximate; a lone "~0"
    // would be wrong here.
    EXPECT_EQ(getTroopText(0, true), "");
    EXPECT_EQ(getTroopText(1234, true), "~1,234");
    EXPECT_EQ(getTroopText(1234, false), "1,234");
    EXPECT_EQ(getLevelText(0), "LV.0");
}

TEST(MailReportKinds, SteppingBetweenKindsKeepsOrRenewsTheReaderByGroup) {
    struct Case {
        int32_t from;
        int32_t to;
        bool same;
    };
    // An equal kind is not enough: 12 to 12 is false, so the reader is renewed, while 2 to 27 is
    // true although the kinds differ. The cases 1 to 12 and 12 to 7 show that a step into or out
    // of kind 12 renews it as well.
    for (const Case& c :
         {Case{1, 1, true}, Case{1, 12, false}, Case{12, 12, false}, Case{12, 7, false}, Case{2, 27, true},
          Case{19, 20, false}, Case{13, 13, true}, Case{13, 14, false}, Case{53, 53, true}, Case{53, 5, false}}) {
        EXPECT_EQ(MailCommands::hasSamePresentation(reportMail(1, c.from), reportMail(2, c.to)), c.same)
            << c.from << " to " << c.to;
    }
    // A missing mail on the left side must be accepted and counts as a different presentation.
    EXPECT_FALSE(MailCommands::hasSamePresentation(nullptr, reportMail(1, 1)));
    // These kinds have no registered opener. The fixture's open() looks the opener up with at(),
    // so it can't be used with any of them.
    for (const int32_t none : {4, 8, 15, 17, 18, 48, 0, 55})
        EXPECT_FALSE(MailCommands::openMailCommands.contains(none));
    // getTitle returns a text key, not the translated text. The second argument switches kind 12
    // to another key, "is_rank" picks the key for kind 49, and a "section" parameter takes the
    // place of the kind's own key. A kind without a title gives an empty string.
    EXPECT_EQ(MailMenuWidget::getTitle(reportMail(1, 12), false), "131004");
    EXPECT_EQ(MailMenuWidget::getTitle(reportMail(1, 12), true), "132405");
    EXPECT_EQ(MailMenuWidget::getTitle(reportMail(1, 49, {{"is_rank", true}}), false), "132203");
    EXPECT_EQ(MailMenuWidget::getTitle(reportMail(1, 12, {{"section", "131316"}}), false), "131316");
    EXPECT_EQ(MailMenuWidget::getTitle(reportMail(1, 48), false), "");
}

TEST(MailReportKinds, OnlyAttachmentsStillToCollectKeepAMailFromBeingDeleted) {
    struct Case {
        ValueMap attachment;
        bool reward;
    };
    // What counts is content, not the presence of a key: an empty "item" map is no reward, but one
    // with an entry is. A filled "rss" map alone does not count, whereas a plain "wood" or
    // "diamond" amount does.
    for (const Case& c : {Case{{}, false}, Case{{{"wood", 10}}, true}, Case{{{"diamond", 1}}, true},
                          Case{{{"item", ValueMap{}}}, false}, Case{{{"item", ValueMap{{"1010101", 2}}}}, true},
                          Case{{{"rss", ValueMap{{"600001", 5}}}}, false}}) {
        MailData::Ptr mail = reportMail(1, 1);
        mail->setAttachment(c.attachment);
        EXPECT_EQ(MailCommandWidget::isHaveReward(mail), c.reward);
    }
}

TEST(MailReportScouting, WhatAScoutReportShowsFollowsItsTileAndLevel) {
    // The loop runs from 0 to 16 so that the tile types that show nothing are checked too. Traps
    // and resources belong to type 2 alone, while troops appear for several types.
    for (int32_t t = 0; t <= 16; ++t) {
        const bool troops = t == 2 || t == 3 || (t >= 4 && t <= 9) || t == 11 || t == 12 || t == 15;
        EXPECT_EQ(canShowScoutTroop(t), troops) << t;
        EXPECT_EQ(canShowScoutTrap(t), t == 2) << t;
        EXPECT_EQ(canShowScoutResource(t), t == 2) << t;
    }
    // Most of the limits are checked on both sides. The level tip is there at 9 and gone at 10,
    // the hero starts at 5, the reinforcing users at 7 and the city buffs at 10. The tile still
    // comes first: type 4 shows no reinforcements even at level 10.
    EXPECT_TRUE(canShowScoutLevelTip(2, 9));
    EXPECT_FALSE(canShowScoutLevelTip(2, 10));
    EXPECT_FALSE(canShowScoutHero(4));
    EXPECT_TRUE(canShowScoutHero(5));
    EXPECT_FALSE(canShowScoutReinforce(2, 2));
    EXPECT_TRUE(canShowScoutReinforce(11, 3));
    EXPECT_FALSE(canShowScoutReinforce(4, 10));
    EXPECT_TRUE(canShowScoutReinforceUsers(2, 7));
    EXPECT_FALSE(canShowScoutReinforceUsers(2, 6));
    EXPECT_TRUE(canShowScoutBuilding(2, 9));
    EXPECT_FALSE(canShowScoutBuilding(11, 10));
    EXPECT_TRUE(canShowScoutCityBuff(2, 10));
    EXPECT_FALSE(canShowScoutCityBuff(2, 9));
    EXPECT_EQ(getHeroStatusText(2), "130916");
    EXPECT_EQ(getHeroStatusText(3), "130917");
    EXPECT_EQ(getHeroStatusText(1), "");
}

/// A battle report with both sides, loot and the owner's hero.
ValueMap battleParams(const std::string& uid) {
    // The uid goes to the attacking side, so a caller decides whether the player took part by
    // passing the player's own id or a foreign one. Only this side has soldiers, a hero and a
    // short name; the defender has just a uid and a name.
    return {{"battle_status", 1},
            {"battle_new_status", 1},
            {"battle_flag", 1},
            {"error", 0},
            {"attack_server_id", 1},
            {"defense_server_id", 1},
            {"loot", ValueMap{{"rss", ValueMap{{"600001", 1200}}}}},
            {"contents",
             ValueMap{{"att", ValueMap{{"uid", uid},
                                       {"name", "Edric"},
                                       {"a_shortname", "IRW"},
                                       {"general", true},
                                       {"hero_name", "Edric"},
                                       {"hero_level", 5},
                                       {"hero_exp", 50},
                                       {"effect_percent", 10},
                                       {"soldiers", ValueMap{{"200101", ValueMap{{"losses", 10}, {"survive", 90}}}}}}},
                      {"def", ValueMap{{"uid", "other"}, {"name", "Bandits"}}}}}};
}

// The reply is taken by value, so the caller's template keeps its marks and can be filled again
// for another mail. Both marks must be present, because find() would otherwise give npos and
// replace() would throw. Only the first "$ID" and the first "$UID" are replaced.
std::string detailReply(std::string reply, int32_t id, const std::string& uid) {
    reply.replace(reply.find("$ID"), 3, std::to_string(id));
    reply.replace(reply.find("$UID"), 4, uid);
    return reply;
}

// Gives each test a main scene of its own and the steps to file and open reports. A test calls
// file() before open(), because open() takes its mail from the store by id.
class MailReportViewTest : public test::GameViewTest {
protected:
    MailReportViewTest() {
        main = add(MainScene::create());
        frames(1);
        // Drops the commands that the scene sent while starting, so that a test sees only what it
        // causes itself.
        socket->takeSent();
    }
    ~MailReportViewTest() override {
        main->removeFromParent();
        frames(1);
    }

    /// Files the mails in the battle-report folder, newest first.
    void file(std::initializer_list<MailData::Ptr> mails) {
        ValueVector list;
        // The store gets the list fields only and builds its own mail objects from them. The loop
        // further down therefore copies the parameters over. Anything else set on the mail passed
        // in, such as a target id, does not reach the stored one and must be set there.
        for (const MailData::Ptr& mail : mails) list.push_back(Value(mailFields(mail->getId(), mail->getSubType())));
        MailDataManager* store = MailDataManager::getInstance();
        store->addMailListData(MailType::kBattleReport, list, static_cast<int32_t>(mails.size()));
        for (const MailData::Ptr& mail : mails) {
            if (const MailData::Ptr held = store->getMailData_(mail->getId())) held->setParam(mail->getParam());
        }
    }
    NewMailReportLayer* open(int32_t id) {
        // A mail that is not in the store fails the test here and gives null, instead of passing
        // null on to the opener.
        const MailData::Ptr mail = MailDataManager::getInstance()->getMailData_(id);
        EXPECT_NE(mail, nullptr);
        if (!mail) return nullptr;
        MailCommands::openMailCommands.at(mail->getSubType())(mail, MailType::kBattleReport, MailDataPlace::kList);
        frames(3);
        return host();
    }
    // Searches the scene on every call and gives null when no reader is open. After a step to
    // another mail or a close, call this again rather than keep an older pointer, since the reader
    // may have been replaced.
    NewMailReportLayer* host() const {
        return dynamic_cast<NewMailReportLayer*>(main->find(ScreenId::NewMailReportLayer));
    }

    MainScene* main = nullptr;
};

TEST_F(MailReportViewTest, ABattleReportDrawsItsColumnsAndStepsToItsNeighbours) {
    const std::string uid = GameUser::getInstance()->getId();
    // The reader starts on the middle mail, so it has a neighbour on both sides. The older
    // neighbour is of another kind, which makes the step cross from kind 12 to 16.
    file({reportMail(30, 12, battleParams(uid)), reportMail(20, 12, battleParams(uid)), reportMail(10, 16)});
    NewMailReportLayer* reader = open(20);
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(reader->getInfoLayer(), nullptr);
    NewMailReportInfoLayer* body = reader->getInfoLayer();
    EXPECT_NE(body->getDetailStrip(), nullptr);
    // Without the sharing effect the bar saves and deletes only.
    EXPECT_EQ(body->getCommandBar()->getBarType(), MailBar::kPlain);
    engine::Widget* title = reader->getTitleWidget();
    // The attacker's short name stands in brackets before the name. The defender has none, so its
    // name comes without brackets.
    EXPECT_EQ(shownText(title, "Label_7"), "(IRW)Edric against Bandits");

    // Next is the older report: the host closes and opens anew for it; previous from the first does nothing.
    socket->takeSent();
    // This is a copy on purpose: openNextMail closes the reader whose menu holds the commands, so
    // from here on the old reader, body and title pointers must not be used.
    MailCommands commands = reader->getMenuWidget()->getCommands();
    commands.openNextMail();
    frames(3);
    ASSERT_NE(host(), nullptr);
    EXPECT_EQ(host()->getMailId(), 10);
    // The step has to report the newly shown mail to the server and mark it as viewed in the
    // store. The socket was emptied just before, so the command can't come from the first opening.
    EXPECT_THAT(takeCommands(), testing::Contains("lr"));
    EXPECT_EQ(MailDataManager::getInstance()->getMailData_(10)->getViewed(), 1);
    MailCommands first;
    first.updateCommands(MailDataManager::getInstance()->getMailData_(30), MailType::kBattleReport,
                         MailDataPlace::kList);
    EXPECT_EQ(first.getPrevMail(), nullptr);
}

TEST_F(MailReportViewTest, TheOwnHuntersExperienceBonusKeepsItsFractionInThePopup) {
    GameUser::getInstance()->setId("me");
    const ValueMap monster{{"id", 301}, {"level_monster", 5}, {"name", "Wolf"}, {"icon", "monster_icon"}};
    file({reportMail(70, 24,
                     {{"monster_id", 301},
                      {"hero_name", "Aldric"},
                      {"exp", 1000},
                      {"effect_percent", 12.5},
                      {"monster_cfg", monster}})});
    // The target is set on the stored mail, because file() copies only the parameters. It equals
    // the user id set above, which makes the report one about the player's own hunter.
    MailDataManager::getInstance()->getMailData_(70)->setTargetId("me");
    NewMailReportLayer* reader = open(70);
    ASSERT_NE(reader, nullptr);
    NewMailReportInfoLayer* body = reader->getInfoLayer();
    ASSERT_NE(body, nullptr);
    engine::Widget* experience = nullptr;
    // Sections are found by type rather than by position, so another section added before the
    // hunter's does not break the test.
    for (engine::Widget* section : body->getSectionWidgets()) {
        if (auto* hunter = dynamic_cast<MailReportHeroVsMonsterWidget*>(section))
            experience = ui_get_child_widget(ui_get_child_widget(hunter, "Panel_player"), "Label_text4");
    }
    ASSERT_NE(experience, nullptr);
    // The touch is placed at the middle of the experience label in world coordinates and handed
    // straight to the body. It lives on the stack and is passed by address, which is enough for
    // this one call.
    engine::Touch press(experience->convertToWorldSpace(experience->getContentSize().toVec2() / 2));
    EXPECT_TRUE(body->touchesBegan({&press}, nullptr));
    ASSERT_TRUE(body->getHeroPopup()->isVisible());
    engine::Widget* values = ui_get_child_widget(body->getHeroPopup(), "Panel_03");
    // 1000 with a bonus of 12.5 percent makes 1125. Had the fraction been cut off on the way to
    // the popup, it would show 12 percent and 1,120.
    EXPECT_EQ(shownText(values, "Label_01"), "1,000");
    EXPECT_EQ(shownText(values, "Label_02"), "12.50%");
    EXPECT_EQ(shownText(values, "Label_03"), "1,125");
}

// The hunter's blows read well for any count, a single one too.
TEST_F(MailReportViewTest, TheHuntersBlowsAreCountedInWordsThatFitOneBlow) {
    const ValueMap monster{{"id", 301}, {"level_monster", 1}, {"name", "Wolf"}, {"icon", "monster_icon"}};
    struct Case {
        int32_t rounds, critical;
        const char* hits;
        const char* criticalHits;
    };
    // Plain hits are the rounds less the critical ones: 3 rounds with 1 critical give "Hits: 2".
    // With no critical hit the second line is hidden instead of showing a zero.
    const Case cases[] = {{1, 0, "Hits: 1", "<hidden>"}, {3, 1, "Hits: 2", "Critical hits: 1"}};
    int32_t id = 70;
    for (const Case& c : cases) {
        file({reportMail(
            id, 24,
            {{"monster_id", 301}, {"attack_round", c.rounds}, {"cirt", c.critical}, {"monster_cfg", monster}})});
        // The id goes up after each opening, so the second case files and opens a new mail, 71,
        // and does not reuse the stored 70.
        NewMailReportLayer* reader = open(id++);
        ASSERT_NE(reader, nullptr);
        engine::Widget* hunter = nullptr;
        for (engine::Widget* section : reader->getInfoLayer()->getSectionWidgets()) {
            if (dynamic_cast<MailReportHeroVsMonsterWidget*>(section))
                hunter = ui_get_child_widget(section, "Panel_player");
        }
        ASSERT_NE(hunter, nullptr);
        EXPECT_EQ(shownText(hunter, "Label_text3"), c.hits) << c.rounds;
        EXPECT_EQ(shownText(hunter, "Label_text5"), c.criticalHits) << c.rounds;
    }
}

TEST_F(MailReportViewTest, TheReaderClosesOnlyWhenTheDeletionNamesItsMailAnInjuryReportToo) {
    file({reportMail(30, 12, battleParams("x")), reportMail(10, 16)});
    for (const int32_t id : {30, 10}) {
        ASSERT_NE(open(id), nullptr) << id;
        // The foreign id comes first, while the reader is still open; after the matching id there
        // would be nothing left to prove that an unrelated deletion is ignored.
        notify(note::kUiMailDelete, {{"ids", ValueVector{Value(99)}}});
        frames(2);
        EXPECT_NE(host(), nullptr) << id;
        notify(note::kUiMailDelete, {{"ids", ValueVector{Value(id)}}});
        frames(2);
        EXPECT_EQ(host(), nullptr) << id;
    }
}

TEST_F(MailReportViewTest, AReportDrawsEvenWhenItsSheetCannotBeLoaded) {
    // The loader that the reader waits for calls back for a sheet that is not there, once the engine has logged it.
    bool called = false;
    {
        AsyncImagesLoader missing({"plist/no-such-sheet-0.pvr.ccz"}, {"plist/no-such-sheet-0.plist"},
                                  [&] { called = true; });
        // The wait ends as soon as the callback has run and after 20 frames at the latest, so a
        // loader that never calls back fails the test rather than hanging it. The flag is declared
        // outside the block because the callback holds a reference to it and must not outlive it.
        for (int32_t frame = 0; frame < 20 && !called; ++frame) frames(1);
        EXPECT_THAT(log.takeFaults(), testing::UnorderedElementsAre("Missing file plist/no-such-sheet-0.pvr.ccz",
                                                                    "Missing file plist/no-such-sheet-0.plist"));
    }
    EXPECT_TRUE(called);
}

TEST_F(MailReportViewTest, AnExternalReportIsDrawnFromTheMailHandedOverWithoutItsBar) {
    const MailData::Ptr shared = reportMail(77, 12, battleParams("someone"));
    // The last argument marks the report as external. The mail was never filed, so the reader must
    // draw from this object and can't look it up by id. It is filled before it is shown.
    main->getNewMailReportLayer()->updateMail(shared, MailType::kBattleReport, MailDataPlace::kList, true);
    main->showNewMailReportLayer();
    frames(3);
    ASSERT_NE(host(), nullptr);
    ASSERT_NE(host()->getInfoLayer(), nullptr);
    EXPECT_FALSE(host()->getInfoLayer()->getCommandBar()->isVisible());
    EXPECT_EQ(shownText(host()->getMenuWidget(), "Label_5"), tr("132405"));
    // The first reader has to be gone before the server's report arrives, or host() could find the
    // old one.
    main->closeNewMailReportLayer();
    frames(2);

    // Another lord's report that the server sends opens the same way, though the mailbox never holds it.
    test::receive("egld", R"({"id": 88, "reply_id": 88, "type": 2, "subtype": 16, "datatime": 1700000000,
                              "params": "{\"dead_troops\": {\"200101\": 3}}"})");
    frames(3);
    ASSERT_NE(host(), nullptr);
    EXPECT_EQ(host()->getMailId(), 88);
    EXPECT_EQ(MailDataManager::getInstance()->getMailData_(88), nullptr);
    EXPECT_EQ(shownText(host()->getMenuWidget(), "Label_5"), tr("132405"));
}

TEST_F(MailReportViewTest, TitleLinesFollowTheKindAndOnlyAPlaceIsTappable) {
    auto* title = NewMailReportTitleWidget::create();
    ASSERT_NE(title, nullptr);
    add(title);
    // No mail has been given to the title yet, so there is no place to go to and the click is
    // declined.
    EXPECT_FALSE(title->onClick(nullptr));
    // The same title widget is filled again for every kind, so each update must also hide lines
    // that an earlier mail left, and the later resource help must bring Label_6 back.
    for (const int32_t onlyDates : {8, 17, 48}) {
        title->updateTitle(reportMail(1, onlyDates));
        EXPECT_EQ(shownText(title, "Label_6"), "<hidden>") << onlyDates;
        EXPECT_EQ(shownText(title, "Label_7"), "<hidden>") << onlyDates;
        EXPECT_NE(shownText(title, "Label_3"), "<hidden>");
    }
    // A resource help without its kingdom shows only who sent it, untagged without a short name.
    MailData::Ptr help = reportMail(2, 5, {{"helper_world_server_id", 0}});
    help->setOwnerName("Bertram");
    title->updateTitle(help);
    EXPECT_EQ(shownText(title, "Label_6"), ui_get_string_with_arg_1("130501", "Bertram"));
    EXPECT_EQ(shownText(title, "Label_7"), "<hidden>");
}

TEST_F(MailReportViewTest, TheDetailWindowListsEachSideOnceAndARefusalEndsItsWait) {
    const std::string uid = GameUser::getInstance()->getId();
    // Both windows get the same two-sided reply. Mail 40 lists both sides, while mail 41, of kind
    // 24 with "dra_monster" set, lists the first side only.
    file({reportMail(40, 12, battleParams(uid)), reportMail(41, 24, {{"dra_monster", 1}})});
    // The short entry [1, 2] yields no row, so the first player has a single unit row. A kill
    // count of 0 gives no row either: the first side has no trap row, while the second, with 3
    // traps, does.
    const std::string reply = R"({"mail_id": $ID, "per_page_limit": 10, "item_count": 2, "page": 0, "detail_list": [
        {"r": 1, "uid": "$UID", "n": "Edric", "asn": "", "t": [[200101, 4, 10, 2, 88], [1, 2]], "kill_soldier": 15, "kill_trap": 0},
        {"r": 2, "uid": "b", "n": "Bandit", "asn": "BND", "t": [[200101, 15, 65, 0, 20]], "kill_soldier": 4, "kill_trap": 3}]})";
    using Item = MailReportBattleDetailItemWidget;
    for (const auto& [id, types] : std::vector<std::pair<int32_t, std::vector<int32_t>>>{
             {40,
              {Item::FirstSideTitle, Item::PlayerTitle, Item::UnitRow, Item::TroopKills, Item::SecondSideTitle,
               Item::PlayerTitle, Item::UnitRow, Item::TroopKills, Item::TrapKills}},
             {41, {Item::FirstSideTitle, Item::PlayerTitle, Item::UnitRow, Item::TroopKills}}}) {
        auto* window = MailReportBattleDetailWindow::create();
        ASSERT_NE(window, nullptr);
        add(window);
        window->updateBattleDetail(id);
        EXPECT_TRUE(RequestingSprite::hasRequestingSprite(window));
        EXPECT_THAT(takeCommands(), testing::Contains("gbd"));
        test::receive("egbd", detailReply(reply, id, uid));
        // The wait ends with the reply itself, before any frame passes, and does not depend on the
        // pictures.
        EXPECT_FALSE(RequestingSprite::hasRequestingSprite(window));
        // The rows come once the troops' pictures are loaded.
        frames(5);
        std::vector<int32_t> shown;
        for (const auto& item : window->getItems()) shown.push_back(item.type);
        EXPECT_EQ(shown, types) << id;
        // A second reply adds nothing.
        test::receive("egbd", detailReply(reply, id, uid));
        frames(2);
        EXPECT_EQ(window->getItems().size(), types.size());
        EXPECT_EQ(window->getItems()[1].name, "Edric");
        // The window is taken away before the next pass, so that the reply for the next mail meets
        // only the window that asked for it.
        window->removeFromParent();
    }
    auto* refused = MailReportBattleDetailWindow::create();
    add(refused);
    refused->updateBattleDetail(40);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(refused));
    // A refusal names no mail, yet it must still end the wait and leave the list empty.
    test::receive("egbd", R"({"response_status": 400, "response_c": 110001})");
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(refused));
    EXPECT_TRUE(refused->getItems().empty());
}

TEST_F(MailReportViewTest, TheDetailWindowShowsOnlyTheBattleItAskedFor) {
    const std::string uid = GameUser::getInstance()->getId();
    file({reportMail(40, 12, battleParams(uid)), reportMail(41, 24, {{"dra_monster", 1}})});
    const std::string reply = R"({"mail_id": $ID, "per_page_limit": 10, "item_count": 2, "page": 0, "detail_list": [
        {"r": 1, "uid": "$UID", "n": "Edric", "asn": "", "t": [[200101, 4, 10, 2, 88]], "kill_soldier": 15, "kill_trap": 0},
        {"r": 2, "uid": "b", "n": "Bandit", "asn": "", "t": [[200101, 15, 65, 0, 20]], "kill_soldier": 4, "kill_trap": 0}]})";
    // The reader opens one battle's detail and closes it before the answer comes, then opens another's.
    auto* closed = MailReportBattleDetailWindow::create();
    add(closed);
    closed->updateBattleDetail(40);
    closed->removeFromParent();
    auto* window = MailReportBattleDetailWindow::create();
    add(window);
    window->updateBattleDetail(41);
    takeCommands();
    // The late answer belongs to the window that is already gone. The open one must compare the
    // mail_id with its own request and drop it.
    test::receive("egbd", detailReply(reply, 40, uid));
    // Rows appear some frames after a reply, so checking for an empty list without this wait would
    // pass even if the wrong battle had been accepted.
    frames(5);
    EXPECT_TRUE(window->getItems().empty());
    test::receive("egbd", detailReply(reply, 41, uid));
    frames(5);
    using Item = MailReportBattleDetailItemWidget;
    std::vector<int32_t> shown;
    for (const auto& item : window->getItems()) shown.push_back(item.type);
    EXPECT_EQ(shown, (std::vector<int32_t>{Item::FirstSideTitle, Item::PlayerTitle, Item::UnitRow, Item::TroopKills}));
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(window));
}

TEST_F(MailReportViewTest, AScoutedTroopTableShowsMoreAsTheLevelClimbs) {
    struct Case {
        int32_t level;
        std::string total;
        std::vector<std::string> values;
    };
    file({reportMail(50, 7)});
    const MailData::Ptr held = MailDataManager::getInstance()->getMailData_(50);
    ASSERT_NE(held, nullptr);
    NewMailReportLayer* reader = open(50);
    ASSERT_NE(reader, nullptr);
    // The troops are 100 and 30 throughout; only the level changes. Level 1 gives the rounded
    // total "~130", level 2 adds the rows with empty counts, level 4 fills them in with "~", and
    // level 9 shows exact counts with an empty total.
    for (const Case& c : {Case{0, "", {}}, Case{1, "~130", {}}, Case{2, "~130", {"", ""}},
                          Case{4, "~130", {"~100", "~30"}}, Case{9, "", {"100", "30"}}}) {
        held->setParam({{"lv", c.level}, {"map_type", 3}, {"def_troops", ValueMap{{"200101", 100}, {"200201", 30}}}});
        reader->updateMail(held, MailType::kBattleReport, MailDataPlace::kList, false);
        std::string total = "";
        std::vector<std::string> values;
        for (engine::Widget* section : reader->getInfoLayer()->getSectionWidgets()) {
            if (auto* table = dynamic_cast<MailReportRowTextNumWidget*>(section)) {
                total = shownText(table, "Label_4");
                // The rows sit in the table's first child, next to other nodes. Only widgets with
                // a Label_8 are troop rows, and their order is the order shown.
                for (engine::Node* child : table->getChildren().front()->getChildren()) {
                    if (auto* row = dynamic_cast<engine::Widget*>(child); row && ui_get_child_text(row, "Label_8"))
                        values.push_back(ui_get_child_text(row, "Label_8")->getString());
                }
            } else if (auto* title = dynamic_cast<MailReportRowTitleWidget*>(section)) {
                // A report with a total but no rows is a bare title, so the total is read from
                // there.
                total = shownText(title, "Label_4");
            }
        }
        EXPECT_EQ(total, c.total) << c.level;
        EXPECT_EQ(values, c.values) << c.level;
    }
}

TEST_F(MailReportViewTest, SmallReportsDrawTheirSectionsAndNothingWithoutTheirView) {
    struct Case {
        int32_t subType;
        ValueMap params;
        std::vector<std::string> sections;
        std::string tip;
    };
    // The names serve only for comparison with each other, so their spelling, which differs
    // between compilers, doesn't matter. Unlike the dynamic_cast below, they tell a class from one
    // derived from it.
    const std::string picture = typeid(NewMailReportPictureWidget).name();
    const std::string tipWidget = typeid(MailReportTipWidget).name();
    const std::string lord = typeid(MailReportLordInfoWidget).name();
    const std::string infos = typeid(MailReportInfosWidget).name();
    const std::string troops = typeid(NewMailReportTroopsWidget).name();
    file({reportMail(60, 11)});
    const MailData::Ptr held = MailDataManager::getInstance()->getMailData_(60);
    NewMailReportLayer* reader = open(60);
    ASSERT_NE(reader, nullptr);
    // Cause 7 still draws the tip section but leaves its text empty, while a resource help with an
    // amount of 0 draws nothing below the picture.
    for (const Case& c :
         {Case{11, {{"error_message", 0}, {"error_cause", 6}}, {picture, tipWidget}, tr("131213")},
          Case{11, {{"error_message", 0}, {"error_cause", 7}}, {picture, tipWidget}, ""},
          Case{40, {{"type", 5}, {"buff_name", "Peace Shield"}}, {picture, lord}, ""},
          Case{10, {{"def_troops", ValueMap{{"200101", 120}}}, {"general", false}}, {picture, infos, troops}, ""},
          Case{5, {{"rss", ValueMap{{"600001", 0}}}}, {picture}, ""},
          Case{52, {{"tips", "The tile was empty."}}, {picture, tipWidget}, "The tile was empty."}}) {
        // One stored mail is turned into each kind in turn. Kind and parameters must both be set
        // before updateMail, which rebuilds the sections from them.
        held->setSubType(c.subType);
        held->setParam(c.params);
        reader->updateMail(held, MailType::kBattleReport, MailDataPlace::kList, false);
        std::vector<std::string> shown;
        std::string tip;
        for (engine::Widget* section : reader->getInfoLayer()->getSectionWidgets()) {
            shown.push_back(typeid(*section).name());
            if (dynamic_cast<MailReportTipWidget*>(section)) tip = shownText(section, "Label_3");
        }
        EXPECT_EQ(shown, c.sections) << c.subType;
        EXPECT_EQ(tip, c.tip) << c.subType;
    }
}

TEST_F(MailReportViewTest, ACustomHeadThatWouldLeaveThePictureFolderIsNotFetched) {
    auto* general = NewMailReportBattleGeneralWidget::create();
    ASSERT_NE(general, nullptr);
    add(general);
    general->updateGeneral("131005", 1, 1, "Edric", 1, {10, 20}, "0", "face_7", reportMail(1, 12));
    // This accepted name is the baseline. Each refused name with a slash or backslash must leave
    // the last requested image name as it was, so a changed name would reveal a fetch.
    EXPECT_EQ(ImageDownloadController::getImageName(), "face_7");
    for (const char* unsafe : {"../../secret", "a/b", "a\\b"}) {
        general->updateGeneral("131005", 1, 1, "Edric", 1, {10, 20}, "0", unsafe, reportMail(1, 12));
        EXPECT_EQ(ImageDownloadController::getImageName(), "face_7") << unsafe;
    }
    auto* card = MailReportLordInfoWidget::create();
    add(card);
    card->updateWidget("", "Edric", "A text", "", 1, "../up");
    EXPECT_EQ(ImageDownloadController::getImageName(), "face_7");
}

TEST_F(MailReportViewTest, NameAndNumberListsStackTheirRowsAndRefillAnew) {
    auto* list = MailReportRowTextNumWidget::create();
    ASSERT_NE(list, nullptr);
    add(list);
    list->updateWidget("131009", {{"a", 5, false}, {"b", 0, false}, {"c", 1234, true}});
    // The heading takes 60 and each row another 60: three rows make 240, and the refill with one
    // row below makes 120. The total is 5 + 0 + 1234, and the rows stand 60 apart from the top
    // down.
    EXPECT_EQ(list->getContentSize().height, 240);
    EXPECT_EQ(shownText(list, "Label_4"), "1,239");
    std::vector<float> ys;
    for (engine::Node* child : list->getChildren().front()->getChildren()) {
        if (auto* row = dynamic_cast<engine::Widget*>(child); row && ui_get_child_text(row, "Label_7"))
            ys.push_back(row->getPositionY());
    }
    EXPECT_THAT(ys, ElementsAre(137, 77, 17));
    list->updateWidgetLevel("131009", "", {{"a", 0}});
    EXPECT_EQ(list->getContentSize().height, 120);

    auto* resources = NewMailReportResourceWidget::create();
    add(resources);
    resources->updateResource({"131021", "131023"}, {{.icon = "wood_icon", .name = "900401", .amount = "+5"}});
    EXPECT_EQ(resources->getContentSize(), (engine::Size{640, 120}));
}

}  // namespace
