/*
 * Tests the alliance profile page, another alliance's member list, the rename form, the text
 * editors, the language choice, the dismissal and the gift source setting, playing both the player
 * and the server. Taps and keys go in through the scene, the requests they send are taken off the
 * socket and checked, and test::receive plays the answers that fill a page, change the stored data
 * or close a screen. Taking requests empties the queue, so a check sees what was sent since the
 * last one. Several tests tap twice or type on before the answer comes, to pin down what holds in
 * between.
 */
#include <gmock/gmock.h>

#include "Classes/Config/Alliance/AllianceLanguages.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Alliance/AllianceHeadlineWidget.h"
#include "Classes/View/Alliance/Join/NewAllianceLanguageLayer.h"
#include "Classes/View/Alliance/Profile/AllianceManageMemberLayer.h"
#include "Classes/View/Alliance/Profile/AllianceManageProfileLayer.h"
#include "Classes/View/Alliance/Settings/AllianceManageInfoLayer.h"
#include "Classes/View/Alliance/Settings/AllianceManageSettingLayers.h"
#include "Classes/View/Alliance/Settings/AllianceManageTextLayers.h"
#include "Classes/View/Mail/Write/MailWriteLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// The visible text under the node that shows exactly this, the last drawn first; null if none.
engine::Node* shownText(engine::Node* node, const std::string& text) {
    // A hidden node cuts off its whole subtree, so text inside a hidden window is not found.
    // Children are searched before the node itself, so where two windows show the same text, such
    // as the confirm buttons of the dismissal, the one drawn on top is returned.
    if (!node || !node->isVisible()) return nullptr;
    const auto& children = node->getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (engine::Node* found = shownText(*child, text)) return found;
    }
    auto* label = dynamic_cast<engine::Text*>(node);
    return label && label->getString() == text ? node : nullptr;
}

/// The visible node of that name under the node, the last drawn first; null if none.
engine::Node* shownNamed(engine::Node* node, const std::string& name) {
    // The same walk, by name instead of text. The dismissal test relies on its order: the window
    // of the typed name and the one below it both hold a Button_6, and the upper one comes back.
    if (!node || !node->isVisible()) return nullptr;
    const auto& children = node->getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (engine::Node* found = shownNamed(*child, name)) return found;
    }
    return node->getName() == name ? node : nullptr;
}

/// The commands among the requests that are this one.
std::vector<std::string> only(const std::vector<std::pair<std::string, ValueMap>>& requests,
                              const std::string& command) {
    // Repeats are kept, so the size tells how often the command went out: two dismissals would
    // give "ad" twice and fail ElementsAre("ad").
    std::vector<std::string> kept;
    for (const auto& [sent, params] : requests) {
        if (sent == command) kept.push_back(sent);
    }
    return kept;
}

class AllianceProfileTest : public test::AllianceViewTest {
protected:
    /// The requests sent since the last look, with their parameters.
    std::vector<std::pair<std::string, ValueMap>> takeRequests() {
        // Empties the socket whatever the commands are, so a request taken here cannot be checked
        // by a later call.
        std::vector<std::pair<std::string, ValueMap>> sent;
        for (auto& request : socket->takeSent()) sent.emplace_back(request.getCommand(), request.getParams());
        return sent;
    }

    /// The parameters of the only request of the command sent since the last look.
    ValueMap onlyRequest(const std::string& command) {
        // Takes everything off the socket, other commands included, so a second call for another
        // command right after this one finds nothing. A wrong count is reported with EXPECT,
        // because gtest's ASSERT macros need a function that returns void; the test then goes on
        // with the first match or an empty map.
        std::vector<ValueMap> found;
        for (auto& [sent, params] : takeRequests()) {
            if (sent == command) found.push_back(params);
        }
        EXPECT_EQ(found.size(), 1U) << command;
        return found.empty() ? ValueMap{} : found.front();
    }

    // Null, or a widget that is no Button, counts as dark.
    bool bright(engine::Widget* widget) {
        auto* button = dynamic_cast<engine::Button*>(widget);
        return button && button->isBright();
    }

    /// Types into the box as the lord does, key by key: its text gone, the new one typed, and a one-line box's
    /// keyboard closed.
    void retype(engine::EditBox* box, const std::string& text, bool oneLine = true) {
        // ASSERT returns from this helper alone; the calling test goes on.
        ASSERT_NE(box, nullptr);
        tapOn(box);
        // The size is read once, before the first press, and counts bytes, not characters: seven
        // characters of three bytes get 21 presses, and the surplus falls on an empty box. Each
        // press is a change of its own, so a form that checks its box also reacts to half-deleted
        // text.
        for (size_t i = box->getText().size(); i > 0; --i) press(engine::Key::Backspace);
        type(text);
        if (oneLine) press(engine::Key::Enter);
        frames(1);
    }
};

// The profile page

constexpr char kOtherAlliance[] =
    R"({"alliance":{"id":"9","name":"Amber Coast","short_name":"","leader":"l9","leader_nickname":"Lady Amber",)"
    R"("member":12,"power":123456,"gift_level":3,"language":"fr","is_open":1,"announcement":"","slogan":""},)"
    R"("annual_alliance_rank":[{"type":1,"rank":2,"image_resource_id":1}]})";

TEST_F(AllianceProfileTest, TheProfileAsksOnceAndShowsTheAllianceItWasAskedFor) {
    AllianceManageProfileLayer* profile = main->getAllianceManageProfileLayer();
    ASSERT_NE(profile, nullptr);
    // icon_id 1 matches the image_resource_id 1 in kOtherAlliance, so its rank 2 fills the tips
    // text 135204 of the title row. The gift level 3 fills the same text in Label_19.
    AvatarHallConfig::addAvatarHallConfig(
        {{"icon_id", 1}, {"name", "135201"}, {"tips", "135204"}, {"icon2", "icon_material_0000"}});
    // Both calls come before the page is shown and before an answer. The first one holds: a single
    // gai goes out, for 9, and the page keeps that id.
    profile->updateAllianceProfile("9");
    profile->updateAllianceProfile("10");
    main->showAllianceManageProfileLayer();
    frames(1);
    EXPECT_EQ(try_get_string_value(onlyRequest("gai"), "alliance_id"), "9");
    EXPECT_EQ(profile->getAllianceId(), "9");
    // Until the alliance has come the panel is hidden, so none of its buttons takes a tap.
    EXPECT_FALSE(profile->getPanel()->isVisible());

    test::receive("egai", kOtherAlliance);
    frames(2);
    engine::Widget* panel = profile->getPanel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(test::textOf(panel, "Label_17"), "Amber Coast");
    EXPECT_EQ(test::textOf(panel, "Label_6"), "123,456");
    EXPECT_EQ(test::textOf(panel, "Label_7"), "Lady Amber");
    EXPECT_EQ(test::textOf(panel, "Label_8"), "12");
    EXPECT_EQ(test::textOf(panel, "Label_19"), tr("135204", 3));
    EXPECT_FALSE(profile->getHeadline()->getClone() && profile->getHeadline()->getClone()->isVisible());
    EXPECT_TRUE(test::showsText(profile->getDescription(), tr("135206")));
    // ASSERT, because the next line indexes the first title row.
    ASSERT_EQ(profile->getDescription()->getTitleRows().size(), 1U);
    EXPECT_EQ(test::textOf(profile->getDescription()->getTitleRows()[0], "Label_text"), tr("135204", 2));
    // Without an alliance the lord may join this open one.
    EXPECT_EQ(test::textOf(panel, "Button_join"), tr("B100061"));

    tapOn(ui_get_child_widget(panel, "Button_join"));
    EXPECT_EQ(try_get_string_value(onlyRequest("ja"), "alliance_id"), "9");
    // The join has no answer yet, so a second tap must send nothing.
    tapOn(ui_get_child_widget(panel, "Button_join"));
    EXPECT_THAT(takeRequests(), IsEmpty());
}

TEST_F(AllianceProfileTest, AnAnsweredApplicationLeavesTheButtonUsedUpAndARefusedJoinGivesItBack) {
    AllianceManageProfileLayer* profile = main->getAllianceManageProfileLayer();
    std::string closed = kOtherAlliance;
    // 11 is the length of "is_open":1 with its quotes. If the text were not in kOtherAlliance,
    // find would give npos and replace would throw.
    closed.replace(closed.find(R"("is_open":1)"), 11, R"("is_open":0)");
    profile->updateAllianceProfile("9");
    main->showAllianceManageProfileLayer();
    test::receive("egai", closed);
    frames(2);
    engine::Widget* join = profile->getJoinButton();
    EXPECT_EQ(test::textOf(profile->getPanel(), "Button_join"), tr("B100062"));
    tapOn(join);
    EXPECT_EQ(try_get_string_value(onlyRequest("aja"), "alliance_id"), "9");
    // The answer lists the player's application to alliance 9. The wait ends and its sprite goes,
    // yet the button stays dark under a new label, unlike after the refused join below, which
    // lights it again.
    test::receive("eaja", R"({"alliance_applicant":[{"id":1,"uid":"me","alliance_id":"9"}]})");
    frames(2);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(join));
    EXPECT_FALSE(bright(join));
    EXPECT_EQ(test::textOf(profile->getPanel(), "Button_join"), tr("B100188"));
    tapOn(join);
    frames(1);
    EXPECT_THAT(only(takeRequests(), "aja"), IsEmpty());

    // An open alliance: a refused join ends its own wait, and the button may be tapped again.
    main->closeAllianceManageProfileLayer();
    frames(2);
    // The page was closed, so profile, and later join, are fetched anew instead of being kept from
    // the closed page.
    profile = main->getAllianceManageProfileLayer();
    std::string open = kOtherAlliance;
    // 8 is the length of "id":"9" with its quotes, and the first match is the alliance's own id.
    // The new id agrees with the one given to updateAllianceProfile.
    open.replace(open.find(R"("id":"9")"), 8, R"("id":"10")");
    profile->updateAllianceProfile("10");
    main->showAllianceManageProfileLayer();
    test::receive("egai", open);
    frames(2);
    join = profile->getJoinButton();
    tapOn(join);
    EXPECT_EQ(try_get_string_value(onlyRequest("ja"), "alliance_id"), "10");
    // Status 400 refuses the join. The code 120021 turns up in the text key ERROR120021, by which
    // the alert is closed before the button is tapped again.
    test::receive("eja", R"({"response_status": 400, "response_c": 120021})");
    frames(2);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(join));
    EXPECT_TRUE(bright(join));
    closeAlert(tr("ERROR120021"));
    tapOn(join);
    EXPECT_EQ(try_get_string_value(onlyRequest("ja"), "alliance_id"), "10");
}

TEST_F(AllianceProfileTest, AJoinAnsweredAfterItsWaitOffersNoJoinAgain) {
    AllianceManageProfileLayer* profile = main->getAllianceManageProfileLayer();
    profile->updateAllianceProfile("9");
    main->showAllianceManageProfileLayer();
    test::receive("egai", kOtherAlliance);
    frames(2);
    engine::Widget* join = profile->getJoinButton();
    tapOn(join);
    EXPECT_EQ(try_get_string_value(onlyRequest("ja"), "alliance_id"), "9");
    // One second more than the 30 for which the button waits.
    seconds(31);
    EXPECT_TRUE(bright(join)) << "30 seconds give the button back";

    // The answer comes late: the page, which stays under the alliance home, offers no join to a member.
    test::receive("eja", R"({"alliance_info":{"id":"9","name":"Amber Coast","short_name":"","is_open":1},)"
                         R"("alliance_member_info":{"id":"me","alliance_id":"9","privilege":1}})");
    frames(2);
    // The answer's member entry has the id me and alliance 9, so the player now belongs to an
    // alliance. The tap that follows checks that the hidden button is dead as well as out of
    // sight.
    EXPECT_FALSE(join->isVisible());
    tapOn(join);
    frames(1);
    EXPECT_THAT(only(takeRequests(), "ja"), IsEmpty());
}

TEST_F(AllianceProfileTest, TheMemberButtonOpensTheOwnAlliancesListOrTheReadOnlyOne) {
    // The player belongs to 7, and the same button is tried on two pages. On the page of 9 it must
    // open AllianceManageMemberLayer, on the page of 7 NewAllianceMemberLayer; both times gaml
    // asks for the alliance of the page.
    joinAs(3, "7");
    AllianceManageProfileLayer* profile = main->getAllianceManageProfileLayer();
    profile->updateAllianceProfile("9");
    main->showAllianceManageProfileLayer();
    test::receive("egai", kOtherAlliance);
    frames(2);
    // A member of an alliance has no join button.
    EXPECT_FALSE(ui_get_child_widget(profile->getPanel(), "Button_join")->isVisible());
    // Takes what showing the page has sent, so that onlyRequest counts what the member button
    // sends.
    takeRequests();
    tapOn(ui_get_child_widget(profile->getPanel(), "Button_26"));
    frames(1);
    EXPECT_EQ(try_get_string_value(onlyRequest("gaml"), "alliance_id"), "9");
    EXPECT_NE(main->find(ScreenId::AllianceManageMemberLayer), nullptr);
    EXPECT_EQ(main->find(ScreenId::NewAllianceMemberLayer), nullptr);

    // The member screen was opened from the profile, so it is closed first.
    main->closeAllianceManageMemberLayer();
    main->closeAllianceManageProfileLayer();
    frames(2);
    profile = main->getAllianceManageProfileLayer();
    profile->updateAllianceProfile("7");
    main->showAllianceManageProfileLayer();
    test::receive("egai", R"({"alliance":)" + test::allianceInfoJson("7") + "}");
    frames(2);
    takeRequests();
    tapOn(ui_get_child_widget(profile->getPanel(), "Button_26"));
    frames(1);
    EXPECT_EQ(try_get_string_value(onlyRequest("gaml"), "alliance_id"), "7");
    EXPECT_NE(main->find(ScreenId::NewAllianceMemberLayer), nullptr);
}

// Another alliance's members

TEST_F(AllianceProfileTest, AnotherAlliancesMembersStandUnderTheirRanksAndOnlyTheMailSignActs) {
    AllianceManageMemberLayer* screen = main->getAllianceManageMemberLayer();
    // The alliance is set before the screen is shown, as the gaml request has to name it.
    screen->updateMembers("9");
    main->showAllianceManageMemberLayer();
    frames(3);
    EXPECT_EQ(try_get_string_value(onlyRequest("gaml"), "alliance_id"), "9");
    test::receive("egaml", R"({"alliance_id":"9","alliance_member_list":[)"
                           R"({"id":"a","nickname":"Ada","privilege":1,"power":50,"kills":7,"head":1},)"
                           R"({"id":"b","nickname":"Bea","privilege":1,"power":70,"head":1,"custom_head":"../../x"},)"
                           R"({"id":"c","nickname":"Cy","privilege":9,"power":90}]})");
    frames(2);
    ASSERT_NE(screen->getList(), nullptr);
    // Headings run from rank 5 down to 1, even for ranks that nobody holds. In rank 1 Bea with
    // power 70 comes before Ada with 50, against the order of arrival. Cy's privilege 9 lies
    // outside 1 to 5 and gives no row. Bea's unusual custom_head does not keep her off the list.
    std::vector<std::string> shown;
    for (const auto& row : screen->getList()->getRows())
        shown.push_back(row.isMember() ? row.memberId : "R" + std::to_string(row.rank));
    EXPECT_THAT(shown, ElementsAre("R5", "R4", "R3", "R2", "R1", "b", "a"));

    AllianceManageMemberWidget* ada = nullptr;
    // Ada's widget is looked up by id, not by position; the pointer stays null if she has none.
    for (auto* row : screen->getList()->shownRows<AllianceManageMemberWidget>()) {
        if (row->getInfo().memberId == "a") ada = row;
    }
    ASSERT_NE(ada, nullptr);
    EXPECT_EQ(ada->getContentSize().height, AllianceManageMemberWidget::kMemberHeight);
    EXPECT_EQ(test::textOf(ada->getMemberLayout(), "Label_28"), "Ada");
    EXPECT_EQ(test::textOf(ada->getMemberLayout(), "Label_11"), "7");
    EXPECT_FALSE(ui_get_child_widget(ada->getMemberLayout(), "Panel_15")->isVisible());

    // The name is tapped first: with the mail screen already open, the check that this tap opens
    // nothing could not hold.
    tapOn(ui_get_child_widget(ada->getMemberLayout(), "Label_28"));
    EXPECT_EQ(main->find(ScreenId::MailWriteLayer), nullptr);
    tapOn(ui_get_child_widget(ada->getMemberLayout(), "Image_16"));
    auto* mail = dynamic_cast<MailWriteLayer*>(main->find(ScreenId::MailWriteLayer));
    ASSERT_NE(mail, nullptr);
    ASSERT_EQ(mail->getReceivers().size(), 1U);
    EXPECT_EQ(mail->getReceivers()[0].userId, "a");
    EXPECT_EQ(mail->getReceivers()[0].name, "Ada");
}

// The rename

class AllianceRenameTest : public AllianceProfileTest {
protected:
    // Joins at rank 5 with the name Iron Wardens and the tag IRW, from which the typed texts below
    // have to differ to count as new. The requests of the opening are taken off, so that the first
    // check a test causes can be counted. The result is null if the screen did not open.
    AllianceManageInfoScrollLayer* openRename() {
        joinAs(5, "7", test::allianceInfoJson("7", "Iron Wardens", "IRW"));
        main->showAllianceManageInfoLayer();
        frames(1);
        auto* screen = dynamic_cast<AllianceManageInfoLayer*>(main->find(ScreenId::AllianceManageInfoLayer));
        EXPECT_NE(screen, nullptr);
        takeRequests();
        return screen ? screen->getBody() : nullptr;
    }

    // Gives the block's text of the bytes left, which for the tag IRW is tr("135027", 1).
    std::string leftToType(engine::Widget* block) {
        return test::textOf(ui_get_child_widget(block, "Panel_text3"), "Label_1");
    }
};

TEST_F(AllianceRenameTest, AnAnswerForAnEarlierTextChecksAgainAndLightsNothing) {
    AllianceManageInfoScrollLayer* form = openRename();
    ASSERT_NE(form, nullptr);
    // Both values as they stand: nothing to confirm, and nothing asked.
    EXPECT_FALSE(bright(form->getConfirmButton()));
    EXPECT_THAT(takeRequests(), IsEmpty());

    // The first key sends the check of what the box holds then; the keys after it wait for its answer.
    retype(form->getNameBox(), "Stone Keep");
    EXPECT_EQ(try_get_string_value(onlyRequest("can"), "alliance_name"), "Iron Warden");
    // The answer names Iron Warden, but by now the box holds Stone Keep. A yes for the earlier
    // text must not light the button; it sets off a check of the current text, and the yes to that
    // one lights it.
    test::receive("ecan", R"({"legal":true,"alliance_name":"Iron Warden"})");
    frames(1);
    EXPECT_FALSE(bright(form->getConfirmButton()));
    EXPECT_EQ(try_get_string_value(onlyRequest("can"), "alliance_name"), "Stone Keep");
    test::receive("ecan", R"({"legal":true,"alliance_name":"Stone Keep"})");
    frames(1);
    EXPECT_TRUE(bright(form->getConfirmButton()));
    EXPECT_EQ(form->getNewName(), "Stone Keep");
    // The tag is still the alliance's own, so the form gives an empty string for it, which stands
    // for unchanged.
    EXPECT_EQ(form->getNewShortName(), "");

    // A taken name turns the button dark again.
    tapOn(form->getNameBox());
    // Typed without clearing the box, so one key makes Stone Keeps and exactly one check goes out.
    type("s");
    press(engine::Key::Enter);
    EXPECT_EQ(try_get_string_value(onlyRequest("can"), "alliance_name"), "Stone Keeps");
    test::receive("ecan", R"({"legal":false,"alliance_name":"Stone Keeps"})");
    frames(1);
    EXPECT_FALSE(bright(form->getConfirmButton()));
    EXPECT_TRUE(ui_get_child_widget(ui_get_child_widget(form->getNameBlock(), "Panel_text3"), "Image_20")->isVisible());
}

TEST_F(AllianceRenameTest, TheCountOfBytesLeftStopsAtNothingAndATagAloneGoesOutWithAnEmptyName) {
    AllianceManageInfoScrollLayer* form = openRename();
    ASSERT_NE(form, nullptr);
    // IRW takes 3 bytes and 1 is left, so a tag has room for 4.
    EXPECT_EQ(leftToType(form->getShortNameBlock()), tr("135027", 1));
    // Seven characters of three bytes each are 21 bytes of a room of 20.
    retype(form->getNameBox(), "\xE7\x9F\xB3\xE7\x9F\xB3\xE7\x9F\xB3\xE7\x9F\xB3\xE7\x9F\xB3\xE7\x9F\xB3\xE7\x9F\xB3");
    // 20 less 21 would be -1; the count is held at 0.
    EXPECT_EQ(leftToType(form->getNameBlock()), tr("135027", 0));
    retype(form->getNameBox(), "Iron Wardens");
    test::receive("ecan", R"({"legal":true})");
    frames(1);
    // Takes the checks of the name off the socket, before the tag's requests are looked at.
    takeRequests();

    // The tag's field lies under the fold: the lord scrolls to it.
    drag({320, 300}, {320, 800});
    // Gives the scrolling time to come to rest before the field is tapped.
    seconds(3);
    retype(form->getShortNameBox(), "NEW");
    // On the way from IRW to NEW the box holds IR, I, nothing, N and NE. None of these is checked:
    // the single casn carries NEW.
    EXPECT_EQ(try_get_string_value(onlyRequest("casn"), "alliance_short_name"), "NEW");
    test::receive("ecasn", R"({"legal":true,"alliance_short_name":"NEW"})");
    frames(1);
    ASSERT_TRUE(bright(form->getConfirmButton()));

    ASSERT_NE(ItemConfig::getItemConfig(AllianceManageInfoScrollLayer::kRenameItem), nullptr);
    // The player is given one rename item before confirming; the line above makes sure that the
    // item is configured at all.
    GameUser::getInstance()->addItem(
        {{"id", 1}, {"uid", "me"}, {"item_id", AllianceManageInfoScrollLayer::kRenameItem}, {"item_nums", 1}});
    tapOn(form->getConfirmButton());
    const ValueMap sent = onlyRequest("as");
    // The untouched name goes out as an empty string. After the answer the stored name must still
    // be Iron Wardens, so the empty string may not be written over it.
    EXPECT_EQ(try_get_string_value(sent, "name"), "");
    EXPECT_EQ(try_get_string_value(sent, "short_name"), "NEW");

    test::receive("eas", R"({"flag":true})");
    frames(2);
    EXPECT_EQ(AllianceDataManager::getInstance()->getAllianceData()->getShortName(), "NEW");
    EXPECT_EQ(AllianceDataManager::getInstance()->getAllianceData()->getName(), "Iron Wardens");
    EXPECT_EQ(main->find(ScreenId::AllianceManageInfoLayer), nullptr);
}

TEST_F(AllianceRenameTest, TheAllianceTakesTheTagThatWasSentThoughTheBoxChangedMeanwhile) {
    AllianceManageInfoScrollLayer* form = openRename();
    ASSERT_NE(form, nullptr);
    drag({320, 300}, {320, 800});
    seconds(3);
    retype(form->getShortNameBox(), "NEW");
    test::receive("ecasn", R"({"legal":true,"alliance_short_name":"NEW"})");
    frames(1);
    ASSERT_TRUE(bright(form->getConfirmButton()));
    GameUser::getInstance()->addItem(
        {{"id", 1}, {"uid", "me"}, {"item_id", AllianceManageInfoScrollLayer::kRenameItem}, {"item_nums", 1}});
    tapOn(form->getConfirmButton());
    EXPECT_EQ(try_get_string_value(onlyRequest("as"), "short_name"), "NEW");

    // The lord types on while the rename is on its way.
    retype(form->getShortNameBox(), "ALT");
    // This yes makes ALT a valid new tag in the form while the rename is still unanswered. The eas
    // answer carries a flag and no tag, so the tag to store has to be the one that was sent, NEW,
    // and not what the form holds now.
    test::receive("ecasn", R"({"legal":true,"alliance_short_name":"ALT"})");
    frames(1);
    test::receive("eas", R"({"flag":true})");
    frames(2);
    EXPECT_EQ(AllianceDataManager::getInstance()->getAllianceData()->getShortName(), "NEW");
    EXPECT_EQ(AllianceDataManager::getInstance()->getAllianceData()->getName(), "Iron Wardens");
}

// The description and news editors

TEST_F(AllianceProfileTest, AnEditorSavesOnceStoresTheTextOnlyWhenTakenAndSavesAgainAfterARefusal) {
    // The two texts differ, so that saving the description can be told from overwriting the news.
    joinAs(4, "7", R"({"id":"7","name":"Iron Wardens","announcement":"Old words","news_announcement":"News"})");
    main->showAllianceManageDescLayer();
    frames(1);
    auto* editor = dynamic_cast<AllianceManageDescLayer*>(main->find(ScreenId::AllianceManageDescLayer));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getEditBox()->getText(), "Old words");
    // The typed word has 5 bytes but 3 characters, and the counter shows 3 of 500: this editor
    // counts characters, while the rename form counts bytes.
    retype(editor->getEditBox(), "\xC3\xA9t\xC3\xA9", false);
    EXPECT_TRUE(test::showsText(editor, tr("900300", 3, 500)));
    takeRequests();

    tapOn(editor->getSaveButton());
    // The second tap falls while the first request is unanswered. It must send nothing, which
    // onlyRequest checks by its count.
    tapOn(editor->getSaveButton());
    EXPECT_EQ(try_get_string_value(onlyRequest("as"), "announcement"), "\xC3\xA9t\xC3\xA9");
    // The refusal is the answer of the first request, which it frees.
    test::answered("as");
    // The refusal comes as a notification that names the answer's command, eas. It has to leave
    // the stored text alone and let the save button send again.
    notify(note::kLogicErrorMessage, ValueMap{{"cmd", "eas"}});
    frames(1);
    EXPECT_EQ(AllianceDataManager::getInstance()->getAllianceData()->getAnnouncement(), "Old words");
    tapOn(editor->getSaveButton());
    // The parameters are not looked at; the call checks that exactly one request went out.
    onlyRequest("as");
    test::receive("eas", R"({"flag":true})");
    frames(2);
    EXPECT_EQ(AllianceDataManager::getInstance()->getAllianceData()->getAnnouncement(), "\xC3\xA9t\xC3\xA9");
    // The news keeps its own text.
    EXPECT_EQ(AllianceDataManager::getInstance()->getAllianceData()->getNewsAnnouncement(), "News");
    EXPECT_EQ(main->find(ScreenId::AllianceManageDescLayer), nullptr);
}

TEST_F(AllianceProfileTest, TheNewsKeepTheTextThatWasSavedThoughTheBoxChangedMeanwhile) {
    joinAs(4, "7", R"({"id":"7","name":"Iron Wardens","news_announcement":"News"})");
    main->showAllianceManageNewsAnnouncementLayer();
    frames(1);
    auto* editor =
        dynamic_cast<AllianceManageNewsAnnouncementLayer*>(main->find(ScreenId::AllianceManageNewsAnnouncementLayer));
    ASSERT_NE(editor, nullptr);
    retype(editor->getEditBox(), "Muster at dawn", false);
    takeRequests();
    tapOn(editor->getSaveButton());
    EXPECT_EQ(try_get_string_value(onlyRequest("as"), "news_announcement"), "Muster at dawn");
    // The officer types on while the text is on its way.
    retype(editor->getEditBox(), "Muster at dusk", false);
    // The box reads Muster at dusk by now, but this answer belongs to the request that carried
    // Muster at dawn. It holds nothing except the flag, so the editor has to remember what it
    // sent.
    test::receive("eas", R"({"flag":true})");
    frames(2);
    EXPECT_EQ(AllianceDataManager::getInstance()->getAllianceData()->getNewsAnnouncement(), "Muster at dawn");
}

// The language, the dismissal and the gifts' source

TEST_F(AllianceProfileTest, TheLanguageIsTheAlliancesOnlyOnceTheServerHasTakenIt) {
    // The code xx is not in the list. It also shows below that a refused save has left the stored
    // language alone.
    joinAs(4, "7", R"({"id":"7","name":"Iron Wardens","language":"xx"})");
    main->showAllianceManageLanguageLayer();
    frames(1);
    auto* screen = dynamic_cast<AllianceManageLanguageLayer*>(main->find(ScreenId::AllianceManageLanguageLayer));
    ASSERT_NE(screen, nullptr);
    // A language that the list does not hold leaves nothing to save.
    EXPECT_FALSE(bright(screen->getSaveButton()));
    tapOn(screen->getSaveButton());
    EXPECT_THAT(takeRequests(), IsEmpty());

    // The row is found by the text key of the language de, not by its place in the list.
    engine::Widget* german = screen->getLanguageList()->rowOf(allianceLanguageTextKey("de"));
    ASSERT_NE(german, nullptr);
    tapOn(ui_get_child_widget(german, "Image_4"));
    ASSERT_TRUE(bright(screen->getSaveButton()));
    // Read from the list's own selection, so that the request and the stored language are compared
    // with what the list gives.
    const std::string code = screen->getLanguageList()->getSelectLanguageCode().second;
    tapOn(screen->getSaveButton());
    tapOn(screen->getSaveButton());
    EXPECT_EQ(try_get_string_value(onlyRequest("as"), "language"), code);
    // A flag of false is a refusal: the language stays xx, the screen stays open, and the save
    // button must send again, as the next tap checks.
    test::receive("eas", R"({"flag":false})");
    frames(1);
    EXPECT_EQ(AllianceDataManager::getInstance()->getAllianceData()->getLanguage(), "xx");
    EXPECT_NE(main->find(ScreenId::AllianceManageLanguageLayer), nullptr);

    tapOn(screen->getSaveButton());
    onlyRequest("as");
    test::receive("eas", R"({"flag":true})");
    frames(2);
    EXPECT_EQ(AllianceDataManager::getInstance()->getAllianceData()->getLanguage(), code);
    EXPECT_EQ(main->find(ScreenId::AllianceManageLanguageLayer), nullptr);
}

TEST_F(AllianceProfileTest, TheDismissWindowTakesEveryTapACancelSendsNothingAndTheNameTypedDismissesOnce) {
    joinAs(5);
    AllianceManageDismissLayer* window = AllianceManageDismissLayer::showWindow();
    ASSERT_NE(window, nullptr);
    frames(1);
    // A point in the corner of the scene: the window has to take the tap without closing.
    tap({5, 5});
    EXPECT_NE(main->find(ScreenId::AllianceManageDismissLayer), nullptr);
    tapOn(window->getDismissButton());
    frames(2);
    ASSERT_TRUE(test::showsText(main, tr("A30006")));
    // Cancels the first confirmation, A30006. The second one, A30007, may then not appear, and the
    // dismissal window stays for another try.
    tapOn(shownText(main, tr("B100034")));
    frames(2);
    EXPECT_FALSE(test::showsText(main, tr("A30007")));
    EXPECT_THAT(takeRequests(), IsEmpty());
    EXPECT_NE(main->find(ScreenId::AllianceManageDismissLayer), nullptr);

    // Both confirmations, then the alliance's name typed: the dismissal goes out once.
    tapOn(window->getDismissButton());
    frames(2);
    tapOn(shownText(main, tr("B100033")));
    frames(2);
    ASSERT_TRUE(test::showsText(main, tr("A30007")));
    // The label is searched anew, because the second confirmation brings a button of its own with
    // the same text.
    tapOn(shownText(main, tr("B100033")));
    frames(2);
    auto* box = dynamic_cast<engine::EditBox*>(shownNamed(main, "TextField_10"));
    ASSERT_NE(box, nullptr);
    retype(box, "Iron Wardens", false);
    // The window of the typed name stands over the dismissal's, with a confirm button of the same name.
    engine::Node* confirm = shownNamed(main, "Button_6");
    // Makes sure that the tap goes to the window of the typed name. The dismissal's own button
    // opens the first confirmation and sends nothing by itself.
    ASSERT_NE(confirm, window->getDismissButton());
    tapOn(confirm);
    frames(2);
    // Other commands are filtered out first; the single entry then rules out a second dismissal.
    EXPECT_THAT(only(takeRequests(), "ad"), ElementsAre("ad"));
    test::receive("ead", R"({"flag":true})");
    frames(3);
    EXPECT_EQ(main->find(ScreenId::AllianceManageDismissLayer), nullptr);
    EXPECT_TRUE(test::showsText(main, tr("W30013")));
}

TEST_F(AllianceProfileTest, TwoTapsOnTheGiftSourceBoxSendTwoSettingsAndLeaveItAsItWas) {
    joinAs(1);
    // Sets a known start, against which the box and the player's setting are compared after the
    // second tap.
    GameUser::getInstance()->setShowAllianceGiftName(false);
    main->showAllianceManageGiftSourceLayer();
    frames(1);
    auto* screen = dynamic_cast<AllianceManageGiftSourceLayer*>(main->find(ScreenId::AllianceManageGiftSourceLayer));
    ASSERT_NE(screen, nullptr);
    engine::Widget* box = ui_get_child_widget(screen->getPanel(), "Image_3");
    tapOn(box);
    // No answer is played in this test, so the box has to change on the tap itself.
    EXPECT_TRUE(screen->isShown());
    EXPECT_TRUE(ui_get_child_widget(screen->getPanel(), "Image_4")->isVisible());
    tapOn(box);
    EXPECT_FALSE(screen->isShown());
    EXPECT_FALSE(GameUser::getInstance()->isShowAllianceGiftName());
    std::vector<int32_t> sent;
    // Collects the values in the order they were sent. Both taps must go out, 1 for shown and then
    // 0 for hidden, so that the last value sent agrees with the box.
    for (auto& [command, params] : takeRequests()) {
        if (command == "setting") sent.push_back(try_get_int_value(params, "create_alliance_gift"));
    }
    EXPECT_THAT(sent, ElementsAre(1, 0));
}

}  // namespace
