/*
 * Plays the resource top-up, rename, gift receiver and animation skin screens against a MainScene
 * that the base fixture builds for each test. A test seeds the game's singletons, opens a screen,
 * then types or taps, reads the requests that went out with sent and feeds the server's answers in
 * with test::receive. The singletons are seeded under the player id "me", so rows for the player
 * must carry that id. Frames are run after most steps, because the checks look at what the screen
 * shows once it has updated.
 */
#include <string>
#include <utility>
#include <vector>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/View/Item/Rename/ChangeNameLayer.h"
#include "Classes/View/Item/Resource/NewItemResourceUseLayer.h"
#include "Classes/View/Item/Send/SendItemsLayer.h"
#include "Classes/View/Item/Skin/ChangeAniLayers.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/ClickService.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

// The rename screen, the receivers of a gift item and the animation skins, as a player meets them.
namespace {

// The id spent by ChangeNameLayer in UserName mode; kHeroRename is its counterpart for HeroName
// mode.
constexpr int32_t kLordRename = 1000042;
constexpr int32_t kHeroRename = 1000040;
constexpr int32_t kGiftBox = 1088001;

class ItemProfileTest : public test::GameViewTest {
protected:
    // The player id is set before the scene is created, so the scene starts up as "me". One frame
    // runs and the requests sent so far are dropped, which keeps start-up traffic out of the
    // counts made by the tests.
    ItemProfileTest() {
        GameUser::getInstance()->setId("me");
        main = add(MainScene::create());
        frames(1);
        socket->takeSent();
    }
    // Runs before the base fixture is torn down, so the frame after the removal still has the test
    // environment to run in.
    ~ItemProfileTest() override {
        main->removeFromParent();
        frames(1);
    }
    // Taps the node's centre, worked out in its own coordinates and converted to world space: a
    // node of 200 by 80 is tapped at its local point (100, 40). A null node fails the test but
    // leaves only this helper, so the calling test goes on.
    void tapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
    }
    static std::string textOf(engine::Widget* parent, const char* name) {
        const engine::Text* text = ui_get_child_text(parent, name);
        return text ? text->getString() : "<none>";
    }

    MainScene* main = nullptr;
};

// ---- Topping up a resource

TEST_F(ItemProfileTest, TheTopUpScreenReportsTheMissingAmountAsAWholeNumberWithinItsRange) {
    test::ClickService analytics;
    analytics.takeUntilMarker();
    // Rounded down, and the nearest limit where it does not fit.
    for (const auto& [missing, reported] :
         {std::pair{1234.7, "resourceNeedNum_1234"}, std::pair{-2.5, "resourceNeedNum_-3"},
          std::pair{3e9, "resourceNeedNum_2147483647"}}) {
        // The three amounts pin down different rules. Truncating would also give 1234 for the
        // first, but would turn -2.5 into -2 instead of -3; 3e9 is above 2147483647, the largest
        // int32_t, and has to stop there.
        main->showItemUseResourceLayer(1, missing);
        frames(1);
        EXPECT_EQ(test::clicksOf(analytics.takeUntilMarker(), reported), 1u) << missing;
        // Closing inside the loop gives every amount an opening of its own, so each count of 1
        // belongs to one call.
        main->closeItemUseResourceLayer();
        frames(2);
    }
}

// ---- Renaming

class RenameTest : public ItemProfileTest {
protected:
    // The mode is set before the layer is shown. The input widget is fetched after a frame and
    // kept in panel, which confirm() and the label checks read.
    ChangeNameLayer* open(ChangeNameLayer::Mode mode) {
        ChangeNameLayer* rename = main->getChangeNameLayer();
        rename->setMode(mode);
        main->showChangeNameLayer();
        frames(1);
        panel = rename->getInputWidget();
        return rename;
    }
    // Fills the box and then calls the change handler directly with the same text, so the box and
    // the argument agree, as they do when a player types.
    void type(ChangeNameLayer* rename, const std::string& text) {
        rename->getEditBox()->setText(text);
        rename->editBoxTextChanged(rename->getEditBox(), text);
        frames(1);
    }
    // Looks the button up again at each call, through panel, so panel has to be set first.
    engine::Widget* confirm() const { return ui_get_child_widget(panel, "Button_7"); }

    // Null until open() sets it; tests that reach the screen through a list row assign it
    // themselves.
    engine::Widget* panel = nullptr;
};

// Takes one screen through a name that is too short, one that waits, one that is taken, one whose
// check is refused and one that is accepted. The confirm button may show only for the last.
TEST_F(RenameTest, TheLengthDecidesBeforeTheServerIsAskedAndEachTypedNameGetsItsAnswer) {
    ChangeNameLayer* rename = open(ChangeNameLayer::UserName);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(confirm(), nullptr);
    EXPECT_FALSE(confirm()->isVisible());
    type(rename, "Al");
    // Two letters are too few, so the screen answers by itself and no check goes out.
    EXPECT_TRUE(sent("cn").empty());
    EXPECT_FALSE(confirm()->isVisible());
    EXPECT_EQ(textOf(panel, "Label_font2"), tr("143403"));
    // A name still being typed is told on the screen, not logged as a failed request.
    EXPECT_FALSE(log.contains("error: icon"));

    // Three letters of two bytes each are three letters.
    type(rename, "\xC3\xA9\xC3\xA9\xC3\xA9");
    // Requests are handed over once: a later call to sent returns those that went out since, which
    // is why every step can expect a count of its own.
    auto checks = sent("cn");
    ASSERT_EQ(checks.size(), 1U);
    EXPECT_EQ(textOf(panel, "Label_font2"), tr("143404", "9"));
    // A name typed while the answer is on its way is asked about once that answer is in.
    type(rename, "Aldric");
    EXPECT_TRUE(sent("cn").empty());
    test::receive("ecn", R"({"nickname": "\u00e9\u00e9\u00e9", "flag": true})");
    frames(1);
    checks = sent("cn");
    ASSERT_EQ(checks.size(), 1U);
    EXPECT_EQ(try_get_string_value(checks[0].getParams(), "nickname"), "Aldric");
    // The approval that just arrived was for the earlier three-letter name, while the box now
    // holds Aldric. Showing the button here would offer a name the server has not yet judged.
    EXPECT_FALSE(confirm()->isVisible());
    test::receive("ecn", R"({"nickname": "Aldric", "flag": false})");
    frames(1);
    EXPECT_FALSE(confirm()->isVisible());
    // A false flag brings text 143406 and keeps the button hidden; a true flag for the name in the
    // box brings 143405 and shows it.
    EXPECT_EQ(textOf(panel, "Label_font1"), tr("143406"));

    // A refused check ends its wait: the next name is asked about.
    type(rename, "Aldrica");
    ASSERT_EQ(sent("cn").size(), 1U);
    // The refusal carries no nickname, so the wait must end without matching the answer to a name.
    // If it did not, Aldricus would be held back and the count below would be 0.
    test::receive("ecn", R"({"response_status": 400, "response_c": 121001})");
    frames(1);
    type(rename, "Aldricus");
    ASSERT_EQ(sent("cn").size(), 1U);
    test::receive("ecn", R"({"nickname": "Aldricus", "flag": true})");
    frames(1);
    EXPECT_TRUE(confirm()->isVisible());
    EXPECT_EQ(textOf(panel, "Label_font1"), tr("143405"));
    // Past the longest name nothing is left, and never less than nothing.
    EXPECT_EQ(textOf(panel, "Label_font2"), tr("143404", "4"));
}

// Follows one rename from the bag through a double tap, a refusal and a success, with the bag open
// underneath throughout.
TEST_F(RenameTest, ARenameSpendsTheItemWaitsOnceAndClosesWithTheBag) {
    // The uid has to equal the player id set by the fixture. One item is held, so the request can
    // say use_item instead of buying one.
    GameUser::getInstance()->addItem({{"id", 1}, {"uid", "me"}, {"item_id", kLordRename}, {"item_nums", 1}});
    main->showItemLayer(1);
    frames(1);
    ChangeNameLayer* rename = open(ChangeNameLayer::UserName);
    int32_t announced = 0;
    rename->onChangeName = [&announced] { ++announced; };
    // This pair marks the rename as coming from the bag and asks for the bag to be closed after
    // success. It is set before the confirm tap, as the screen acts on it when the answer comes.
    rename->setFromLastLayerAndFuncName(ChangeNameLayer::FromItemLayer, ChangeNameLayer::CloseItemLayer);
    type(rename, "Aldric");
    test::receive("ecn", R"({"nickname": "Aldric", "flag": true})");
    frames(1);
    socket->takeSent();
    tapOn(confirm());
    // This tap lands before the server has answered and must send nothing, or one rename could be
    // asked for twice.
    tapOn(confirm());
    const auto renames = sent("mun");
    ASSERT_EQ(renames.size(), 1U);
    EXPECT_TRUE(try_get_bool_value(renames[0].getParams(), "use_item"));
    // The callback has already run though no answer has come, and the second tap did not run it
    // again.
    EXPECT_EQ(announced, 1);
    // A refusal gives the button back.
    test::receive("emun", R"({"response_status": 400, "response_c": 121002})");
    frames(1);
    // The alert's text key is "ERROR" followed by the answer's response_c. It is closed before the
    // button is tapped again.
    closeAlert(tr("ERROR121002"));
    tapOn(confirm());
    ASSERT_EQ(sent("mun").size(), 1U);
    test::receive("emun", R"({"nickname": "Aldric"})");
    frames(2);
    EXPECT_EQ(main->find(ScreenId::ChangeNameLayer), nullptr);
    EXPECT_EQ(main->find(ScreenId::ItemLayer), nullptr);
}

// The counterpart of the test above: the same item is used from a list row instead of the bag, and
// success must close the rename screen alone.
TEST_F(RenameTest, ARenameFromTheTopUpListLeavesTheBagOpen) {
    GameUser::getInstance()->addItem({{"id", 1}, {"uid", "me"}, {"item_id", kLordRename}, {"item_nums", 1}});
    main->showItemLayer(1);
    frames(1);
    auto* topUp = add(NewItemResourceUseTableViewLayer::create());
    ASSERT_NE(topUp, nullptr);
    // Gives the list a single row in Use mode, so the one cell expected below is the rename
    // item's.
    topUp->updateShopItems({{ItemDesc::getItemDesc(kLordRename), ItemWidget::ButtonMode::Use}}, 0, false);
    frames(1);
    const auto cells = topUp->getUsedCells();
    ASSERT_EQ(cells.size(), 1U);
    // The row is the first ItemWidget among the cell's children; it stays null if there is none,
    // and the assertion on the button then stops the test.
    ItemWidget* row = nullptr;
    for (engine::Node* child : cells.at(0)->getChildren()) {
        if (!row) row = dynamic_cast<ItemWidget*>(child);
    }
    engine::Widget* use = row ? ui_get_child_widget(ui_get_child_widget(row, "Panel_10"), "Button_9") : nullptr;
    ASSERT_NE(use, nullptr);
    // The touch is handed straight to the list's onClick, with the world position of the button's
    // centre.
    engine::Touch onUse(use->getWorldBoundingBox().center());
    EXPECT_TRUE(topUp->onClick(&onUse));
    frames(2);
    auto* rename = dynamic_cast<ChangeNameLayer*>(main->find(ScreenId::ChangeNameLayer));
    ASSERT_NE(rename, nullptr);
    // The row opened this screen, not open(), so panel has to be filled here before type() is
    // followed by confirm().
    panel = rename->getInputWidget();
    type(rename, "Aldric");
    test::receive("ecn", R"({"nickname": "Aldric", "flag": true})");
    frames(1);
    tapOn(confirm());
    ASSERT_EQ(sent("mun").size(), 1U);
    test::receive("emun", R"({"nickname": "Aldric"})");
    frames(2);
    EXPECT_EQ(main->find(ScreenId::ChangeNameLayer), nullptr);
    EXPECT_NE(main->find(ScreenId::ItemLayer), nullptr);
    // The list was added by the test itself and the fixture takes down only the main scene, so it
    // is removed here.
    topUp->removeFromParent();
}

// Checks that a row locked while its rename is under way is released by a refusal, without the
// screen having to be closed first.
TEST_F(RenameTest, ARefusedRenameFromAListsRowGivesTheListBackAtOnce) {
    GameUser::getInstance()->addItem({{"id", 1}, {"uid", "me"}, {"item_id", kLordRename}, {"item_nums", 1}});
    auto* topUp = add(NewItemResourceUseTableViewLayer::create());
    ASSERT_NE(topUp, nullptr);
    topUp->updateShopItems({{ItemDesc::getItemDesc(kLordRename), ItemWidget::ButtonMode::Use}}, 0, false);
    frames(1);
    // Searches the cells in use at the time of the call and gives null unless there is exactly
    // one.
    const auto useButton = [topUp]() -> engine::Widget* {
        const auto cells = topUp->getUsedCells();
        if (cells.size() != 1U) return nullptr;
        ItemWidget* row = nullptr;
        for (engine::Node* child : cells.at(0)->getChildren()) {
            if (!row) row = dynamic_cast<ItemWidget*>(child);
        }
        return row ? ui_get_child_widget(ui_get_child_widget(row, "Panel_10"), "Button_9") : nullptr;
    };
    ASSERT_NE(useButton(), nullptr);
    // The same touch is used again at the end, so the row must still be in the same place after
    // the refusal.
    engine::Touch onUse(useButton()->getWorldBoundingBox().center());
    EXPECT_TRUE(topUp->onClick(&onUse));
    frames(2);
    auto* rename = dynamic_cast<ChangeNameLayer*>(main->find(ScreenId::ChangeNameLayer));
    ASSERT_NE(rename, nullptr);
    panel = rename->getInputWidget();
    type(rename, "Aldric");
    test::receive("ecn", R"({"nickname": "Aldric", "flag": true})");
    frames(1);
    tapOn(confirm());
    ASSERT_EQ(sent("mun").size(), 1U);
    // The row waits for the rename.
    EXPECT_FALSE(topUp->isButtonsEnabled());
    test::receive("emun", R"({"response_status": 400, "response_c": 121002})");
    frames(1);
    closeAlert(tr("ERROR121002"));
    // Refused: the row is given back, and the list takes taps again.
    EXPECT_TRUE(topUp->isButtonsEnabled());
    main->closeChangeNameLayer();
    frames(2);
    seconds(0.1F);
    // Tapping again proves more than the flag does: the rename screen has to open a second time
    // from the same row.
    EXPECT_TRUE(topUp->onClick(&onUse));
    frames(2);
    EXPECT_NE(main->find(ScreenId::ChangeNameLayer), nullptr);
    topUp->removeFromParent();
}

// No rename item is put in the bag, so confirming has to go by way of a purchase, and the question
// shown must name the right item and price.
TEST_F(RenameTest, ARenamePaidInLoyaltyNamesItsOwnItemAndItsLoyaltyPrice) {
    // The hero's rename is sold only for loyalty, and the player has loyalty to spend.
    ItemConfig::table().add({{"id", kHeroRename}, {"type", 1}, {"price", 0}, {"price_alliance", 300}});
    // The 500 points of contribution cover the price of 300, so a lack of loyalty cannot stop the
    // purchase.
    AllianceDataManager::getInstance()->addMemberInfo({{"id", "me"}, {"alliance_id", "a1"}, {"contribution", 500}});
    FunctionDesc::addFunctionDesc({{"id", "more_option_loyalty"}, {"open", 1}});
    LocalDataManager::getInstance()->setLoyaltyPointCostAlert(2);
    // The hero already bears the name Aldric; typing Brand is therefore a real change, and the
    // confirm button appears.
    GameUser::getInstance()->addGeneral({{"target_id", "me"}, {"hero_id", 1}, {"hero_name", "Aldric"}});
    seconds(1.1F);  // the popup layer comes in the scene's second stage
    ChangeNameLayer* rename = open(ChangeNameLayer::HeroName);
    type(rename, "Brand");
    ASSERT_TRUE(confirm()->isVisible());
    tapOn(confirm());
    PopupLayer* popups = main->getPopupLayer();
    ASSERT_TRUE(popups && popups->getConfirmWindow() && popups->getConfirmWindow()->isVisible());
    // Expects the loyalty price of 300, not the plain price of 0, and the name of the hero's item,
    // not the lord's.
    EXPECT_EQ(textOf(popups->getConfirmWindow(), "text_des"),
              ui_get_string_with_arg_2("A20012", "300", ItemDesc::getItemDesc(kHeroRename)->getName()));
    // The tap has only raised the question, so the rename request must not be out yet.
    EXPECT_TRUE(sent("mhn").empty());
}

// Hero names are judged on the screen alone: the current name hides the button, another shows it,
// and neither sends the check that a user name needs.
TEST_F(RenameTest, AHeroKeepsItsNameWithoutAskingTheServer) {
    GameUser::getInstance()->addGeneral({{"target_id", "me"}, {"hero_id", 1}, {"hero_name", "Aldric"}});
    ChangeNameLayer* rename = open(ChangeNameLayer::HeroName);
    type(rename, "Aldric");
    EXPECT_FALSE(confirm()->isVisible());
    type(rename, "Brand");
    EXPECT_TRUE(confirm()->isVisible());
    EXPECT_TRUE(sent("cn").empty());
    // This is the value of kHeroRename, so the mode has picked the hero's item.
    EXPECT_EQ(rename->getItemId(), 1000040);
}

// ---- The receivers of a gift

class GiftReceiversTest : public ItemProfileTest {
protected:
    // The gift is set before the picker is shown, so that it opens for that item.
    SendItemsLayer* open() {
        SendItemsLayer* picker = main->getSendItemsLayer();
        picker->setGiftItem(kGiftBox);
        main->showSendItemsLayer();
        frames(1);
        return picker;
    }
    static std::vector<std::string> names(const SendItemsAllianceMemberList* list) {
        std::vector<std::string> shown;
        for (engine::Widget* row : list->getRows()) shown.push_back(textOf(row, "Label_name"));
        return shown;
    }
};

// Names that differ in case put the upper-case letter first, at the first letter that differs so.
TEST_F(GiftReceiversTest, MembersButThePlayerAreListedByNameAndFilteredFromTheThirdByte) {
    GameUser::getInstance()->addItem({{"id", 1}, {"uid", "me"}, {"item_id", kGiftBox}, {"item_nums", 1}});
    // This membership is what makes opening the picker ask for the member list; the test without
    // it expects no request.
    AllianceDataManager::getInstance()->addMemberInfo({{"id", "me"}, {"alliance_id", "a1"}});
    SendItemsLayer* picker = open();
    EXPECT_EQ(sent("gaml").size(), 1U);
    EXPECT_TRUE(picker->isMemberListLoading());
    test::receive("egaml", R"({"alliance_id": "a1", "alliance_member_list": [
        {"id": "me", "nickname": "Me"}, {"id": "u2", "nickname": "bert", "custom_head": "../../secret"},
        {"id": "u3", "nickname": "Bert"}, {"id": "u4", "nickname": "Ann"}, {"id": "u5", "nickname": "Bertram"}]})");
    frames(1);
    SendItemsAllianceMemberList* members = picker->getMemberList();
    ASSERT_NE(members, nullptr);
    EXPECT_TRUE(members->isVisible());
    // Five members came in and four are listed, as the player is left out. Bertram comes before
    // bert because B and b differ at the first letter; Bert comes before Bertram because it is the
    // start of the longer name.
    EXPECT_EQ(names(members), (std::vector<std::string>{"Ann", "Bert", "Bertram", "bert"}));
    ASSERT_EQ(members->getRows().size(), 4U);
    // The rows take their own room, once.
    EXPECT_FLOAT_EQ(members->getActualHeight(), members->getTopBorder() + members->getBottomBorder() +
                                                    4 * members->getRows().front()->getContentSize().height);

    frames(1);
    // Two bytes are too short to filter, so all four stay; "ber" has three and matches whatever
    // the case, dropping only Ann. The box argument is null, so the handler has to work from the
    // text.
    picker->editBoxTextChanged(nullptr, "BE");
    EXPECT_EQ(names(members).size(), 4U);
    picker->editBoxTextChanged(nullptr, "ber");
    EXPECT_EQ(names(members), (std::vector<std::string>{"Bert", "Bertram", "bert"}));
    ASSERT_EQ(members->getRows().size(), 3U);
    // With three rows left the height must shrink by exactly one row, with the borders still
    // counted once. Adding to the old height at every filtering would fail here.
    EXPECT_FLOAT_EQ(members->getActualHeight(), members->getTopBorder() + members->getBottomBorder() +
                                                    3 * members->getRows().front()->getContentSize().height);
    // Ann comes back once the text is empty, so filtering must leave the received members
    // untouched.
    picker->editBoxTextChanged(nullptr, "");
    EXPECT_EQ(names(members).size(), 4U);

    tapOn(members->getRows().front());
    frames(1);
    EXPECT_NE(main->find(ScreenId::SendItemsDialog), nullptr);

    // Sending the last one closes the picker.
    GameUser::getInstance()->addItem({{"id", 1}, {"uid", "me"}, {"item_id", kGiftBox}, {"item_nums", 0}});
    frames(2);
    EXPECT_EQ(main->find(ScreenId::SendItemsLayer), nullptr);
}

// No member info is added, so the player has no alliance.
TEST_F(GiftReceiversTest, WithoutAnAllianceNobodyIsAskedForAndTheListSaysSo) {
    GameUser::getInstance()->addItem({{"id", 1}, {"uid", "me"}, {"item_id", kGiftBox}, {"item_nums", 2}});
    // The newer join flow leaves the lists under its window.
    FunctionDesc::addFunctionDesc({{"id", "join_alliance_pup"}, {"open", 1}});
    SendItemsLayer* picker = open();
    ASSERT_NE(picker->getMemberList(), nullptr);
    EXPECT_TRUE(sent("gaml").empty());
    // With no request out no answer will come, so a list marked as loading would stay that way.
    EXPECT_FALSE(picker->isMemberListLoading());
    ASSERT_NE(picker->getMemberList()->getEmptyLabel(), nullptr);
    EXPECT_TRUE(picker->getMemberList()->getEmptyLabel()->isVisible());
    EXPECT_EQ(textOf(picker->getMemberList()->getEmptyLabel(), "Label_name"), tr("207607"));
}

// ---- Animation skins

class SkinsTest : public ItemProfileTest {
protected:
    // Chooses the kind before showing the layer. Tests call this again and carry on with the
    // pointer from the first call, which relies on the scene handing out the same layer.
    ChangeAniDetailLayer* open(int32_t kind) {
        ChangeAniDetailLayer* list = main->getChangeAniDetailLayer();
        list->refreshView(kind);
        main->showChangeAniDetailLayer();
        frames(1);
        return list;
    }
    // Gives the first visible one of the four buttons, or null when none is shown, which is the
    // expected result for some states.
    static engine::Widget* shownButton(engine::Widget* row) {
        for (const char* name : {"Button_blue", "Button_red", "Button_green", "Button_yellow"}) {
            engine::Widget* button = ui_get_child_widget(row, name);
            if (button && button->isVisible()) return button;
        }
        return nullptr;
    }
};

// Status 1 shows the red button and status 0 the green one; a march skin with no entry shows the
// yellow one.
TEST_F(SkinsTest, EachSkinShowsTheButtonOfItsStateInTheOrderOfTheTable) {
    ActivityDataManager::getInstance()->addImageResDatas(
        ValueVector{ValueMap{{"id", 2002}, {"status", 1}}, ValueMap{{"id", 3001}, {"status", 4}}}, false);
    ChangeAniDetailLayer* list = open(ChangeAniDetailLayer::kMarchSkin);
    ASSERT_EQ(list->getRows().size(), 2U);
    // The eagle comes first by its order, though its id is the higher.
    EXPECT_EQ(list->getRows()[0]->getDataId(), "2002");
    EXPECT_EQ(shownButton(list->getRows()[0])->getName(), "Button_red");
    // The 3001 entry belongs to the defeat skins, so this row has no state of its own.
    EXPECT_EQ(shownButton(list->getRows()[1])->getName(), "Button_yellow");

    // Taking off sends 0 for the march field; a second tap meanwhile sends nothing.
    tapOn(shownButton(list->getRows()[0]));
    tapOn(shownButton(list->getRows()[0]));
    auto changes = sent("sir");
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(try_get_int_value(changes[0].getParams(), "type"), 2);
    EXPECT_EQ(try_get_int_value(changes[0].getParams(), "attack_ani"), 0);
    // The field of the other kind goes along as -1, which keeps it distinct from the 0 that takes
    // a skin off.
    EXPECT_EQ(try_get_int_value(changes[0].getParams(), "attack_win_ani"), -1);
    // The list built again while the change waits (its kind opened anew) still waits for it.
    open(ChangeAniDetailLayer::kMarchSkin);
    // The rows may be new after the reopening, so the wait cannot be kept in the tapped button
    // alone.
    tapOn(shownButton(list->getRows()[0]));
    EXPECT_TRUE(sent("sir").empty());
    // The server pushes what is worn now, and then answers the change, which frees the next one.
    test::receive("egir", R"({"image_resources_list": [{"id": 2002, "status": 0}]})");
    // This answer has an empty body and only ends the wait; the green button comes from the status
    // 0 pushed before it.
    test::receive("esir", "{}");
    frames(1);
    ASSERT_EQ(list->getRows().size(), 2U);
    EXPECT_EQ(shownButton(list->getRows()[0])->getName(), "Button_green");
    tapOn(shownButton(list->getRows()[0]));
    changes = sent("sir");
    ASSERT_EQ(changes.size(), 1U);
    // Putting a skin on sends its id in the same field that carried 0 when it was taken off.
    EXPECT_EQ(try_get_int_value(changes[0].getParams(), "attack_ani"), 2002);
    // A refused change ends its wait: the button takes the next tap.
    test::receive("esir", R"({"cmd": "esir", "response_status": 400, "response_c": 131001})");
    frames(1);
    closeAlert(tr("ERROR131001"));
    tapOn(shownButton(list->getRows()[0]));
    EXPECT_EQ(sent("sir").size(), 1U);

    // A state of another meaning shows no button.
    open(ChangeAniDetailLayer::kDefeatSkin);
    test::receive("egir", R"({"image_resources_list": [{"id": 3001, "status": 4}]})");
    frames(1);
    ASSERT_EQ(list->getRows().size(), 2U);
    // Status 4 is an entry with no button, unlike a missing entry, which gives the yellow one.
    EXPECT_EQ(shownButton(list->getRows()[0]), nullptr);
}

TEST_F(SkinsTest, TheOverviewCountsTheHeldSkinsOfEachKind) {
    ActivityDataManager::getInstance()->addImageResDatas(
        ValueVector{ValueMap{{"id", 2001}, {"status", 0}}, ValueMap{{"id", 2002}, {"status", 1}},
                    ValueMap{{"id", 3002}, {"status", 4}}},
        false);
    main->showChangeAniListLayer();
    frames(1);
    auto* overview = dynamic_cast<ChangeAniListLayer*>(main->find(ScreenId::ChangeAniListLayer));
    ASSERT_NE(overview, nullptr);
    // Statuses 0 and 1 both count as held, giving 2 of 2. The defeat skin with status 4 does not
    // count, giving 0 of 2 on the next line.
    EXPECT_EQ(textOf(overview->getMarchEntry(), "Label_nu"), tr("900300", 2, 2));
    EXPECT_EQ(textOf(overview->getDefeatEntry(), "Label_nu"), tr("900300", 0, 2));
    tapOn(overview->getDefeatEntry());
    frames(1);
    auto* list = dynamic_cast<ChangeAniDetailLayer*>(main->find(ScreenId::ChangeAniDetailLayer));
    ASSERT_NE(list, nullptr);
    // The tapped entry must pass its own kind on to the detail list.
    EXPECT_EQ(list->getKind(), ChangeAniDetailLayer::kDefeatSkin);
}

}  // namespace
