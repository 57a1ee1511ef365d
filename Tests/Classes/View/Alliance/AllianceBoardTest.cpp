/*
 * Checks the alliance's message board, its editor, the gift list and the monster pages, by feeding
 * server messages in and reading back the requests, labels and buttons that result. Much of it is
 * about waits: a request dims or covers something, and just its own answer, a refusal or the
 * timeout may free it again. Tests of the gift screen first put the player into alliance a1 with a
 * "pai" message, then open the screen and deliver a page of records. Rows are also filled alone,
 * without a screen, from the records kept in AllianceDataManager. Calculations such as row heights
 * and gauges are called directly, without a scene.
 */
#include <gmock/gmock.h>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/AllianceBoardNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceRecords.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/View/Alliance/Board/NewAllianceCommentLayer.h"
#include "Classes/View/Alliance/Board/NewAllianceCommentWriteLayer.h"
#include "Classes/View/Alliance/Gift/NewAllianceGiftLayer.h"
#include "Classes/View/Alliance/Gift/NewAllianceGiftWidget.h"
#include "Classes/View/Alliance/Monster/NewAllianceMonsterLayer.h"
#include "Classes/View/Alliance/Monster/NewAllianceMonsterLists.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Widgets/PageView.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Support/Nodes.h"

namespace {

/// The first node of the type of that name under the root, depth-first.
template <class Node>
Node* findNamed(engine::Node* root, const std::string& name) {
    // A null root gives null, and the root itself can be the match. A node with the right name but
    // another type is passed over, and its children are still searched.
    if (!root) return nullptr;
    if (auto* typed = dynamic_cast<Node*>(root); typed && root->getName() == name) return typed;
    for (engine::Node* child : root->getChildren()) {
        if (Node* found = findNamed<Node>(child, name)) return found;
    }
    return nullptr;
}

// Signs the player in as "me", the id by which the tests tell own messages from others', and puts
// up a fresh main scene. The player has no alliance until a test sends "pai".
class AllianceBoardTest : public test::GameViewTest {
protected:
    AllianceBoardTest() {
        // The id is set before the scene is made, so that whatever the scene builds already knows
        // who the player is.
        GameUser::getInstance()->setId("me");
        main = add(MainScene::create());
        frames(1);
        // Drops what the scene asked for as it started, so that later counts begin at nothing.
        socket->takeSent();
    }
    ~AllianceBoardTest() override {
        main->removeFromParent();
        frames(1);
    }

    template <class Screen>
    Screen* find(ScreenId id) const {
        return dynamic_cast<Screen*>(main->find(id));
    }
    // Taps the middle of the node and runs one frame, so that callers can look at the effect at
    // once. A null node is reported and skipped, and the test goes on.
    void tapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
        frames(1);
    }
    static std::string textOf(engine::Widget* root, const char* name) {
        const engine::Text* text = ui_get_child_text(root, name);
        return text ? text->getString() : "<none>";
    }

    MainScene* main = nullptr;
};

TEST(AllianceBoardRows, ARowGrowsWithItsTextAboveOneLine) {
    // Up to a text height of 24 a row stays at 130; above that it grows by the difference, so 60
    // gives 130 + (60 - 24) = 166.
    for (const auto& [text, row] : {std::pair{10.0f, 130.0f}, {24.0f, 130.0f}, {60.0f, 166.0f}})
        EXPECT_EQ(NewAllianceCommentWidget::getWidgetHeight(text), row) << text;
}

TEST_F(AllianceBoardTest, TheBoardListsNewestFirstAndOffersTranslationsOfOthersOnly) {
    main->showNewAllianceCommentLayer("a1");
    frames(1);
    auto* board = find<NewAllianceCommentLayer>(ScreenId::NewAllianceCommentLayer);
    ASSERT_NE(board, nullptr);
    const auto asked = sent("gacl");
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(try_get_string_value(asked[0].getParams(), "alliance_id"), "a1");
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(board));

    // The creation times 100, 300 and 200 arrive out of order, so the ids 1, 2, 3 have to come out
    // as 2, 3, 1. The own message brings a translation as well, to show that it is ignored, and
    // the third one has none.
    test::receive("egacl", R"({"page":0,"per_page_limit":20,"item_count":3,"list":[
        {"id":1,"uid":"me","nickname":"Me","content":"mine","translated_message":"le mien","createtime":100},
        {"id":2,"uid":"u2","nickname":"Ann","alliance_id":"a2","short_name":"","name":"Amber","content":"hola",
         "translated_message":"hello","language":"es","createtime":300},
        {"id":3,"uid":"u3","nickname":"Bob","custom_head":"../../x","content":"hey","createtime":200}]})");
    frames(2);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(board));
    ASSERT_NE(board->getList(), nullptr);
    const auto& comments = board->getList()->getComments();
    ASSERT_EQ(comments.size(), 3U);
    EXPECT_EQ(comments[0]->getId(), 2);
    EXPECT_EQ(comments[1]->getId(), 3);
    EXPECT_EQ(comments[2]->getId(), 1);
    EXPECT_FALSE(board->getList()->getEmptyTip()->isVisible());

    // Row names count from 1, while the comments are indexed from 0. The row is looked up anew for
    // each call, so checks after the switch was tapped do not depend on a row object from before.
    const auto row = [&](int32_t index) {
        return findNamed<NewAllianceCommentWidget>(board, "Row_" + std::to_string(index));
    };
    // An alliance without a tag shows its name alone; another's translated message shows the translation and where
    // it came from, with the switch.
    NewAllianceCommentWidget* first = row(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(textOf(first->getRoot(), "Label_4"), "Amber");
    EXPECT_EQ(textOf(first->getRoot(), "Label_5"), "hello");
    EXPECT_TRUE(ui_is_visible(first->getRoot(), "Button_10"));
    EXPECT_TRUE(ui_is_visible(first->getRoot(), "Label_8"));
    // A portrait name that would leave the portraits' folder fetches nothing.
    EXPECT_THAT(ImageDownloadController::getImageName(), testing::Not(testing::HasSubstr("..")));
    // The own message never offers one.
    EXPECT_FALSE(ui_is_visible(row(3)->getRoot(), "Button_10"));
    EXPECT_EQ(textOf(row(3)->getRoot(), "Label_5"), "mine");
    // The switch turns back to the message as it was written.
    tapOn(ui_get_child_widget(first->getRoot(), "Button_10"));
    frames(1);
    EXPECT_EQ(textOf(row(1)->getRoot(), "Label_5"), "hola");
    EXPECT_FALSE(ui_is_visible(row(1)->getRoot(), "Label_8"));
}

TEST_F(AllianceBoardTest, AFailedListFreesTheBoardAfterItsWait) {
    main->showNewAllianceCommentLayer("a1");
    frames(1);
    auto* board = find<NewAllianceCommentLayer>(ScreenId::NewAllianceCommentLayer);
    ASSERT_NE(board, nullptr);
    // A refusal with an error code ends the wait at once, unlike the reply without a list further
    // down.
    test::receive("egacl", R"({"response_status": 400, "response_c": 120003})");
    frames(2);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(board));
    // A reply without a list posts nothing: the wait ends after its 30 seconds.
    main->showNewAllianceCommentLayer("a1");
    frames(1);
    test::receive("egacl", R"({"page":0})");
    frames(1);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(board));
    // One second more than the wait, so the timeout has surely passed.
    seconds(31);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(board));
}

// Follows one text through the saved input shared by editors: typed, emptied on sending, restored
// on a refusal, then sent again, left behind by closing the editor, and stored.
TEST_F(AllianceBoardTest, TheEditorEmptiesItsTextAsItSendsAndGetsItBackOnARefusal) {
    // The saved text is reached without an editor and outlives one, so a text left by an earlier
    // test would show up in the new box.
    NewAllianceCommentWriteLayer::commentInput().clear();
    const auto open = [this] {
        main->showNewAllianceCommentWriteLayer("a1");
        frames(1);
        return find<NewAllianceCommentWriteLayer>(ScreenId::NewAllianceCommentWriteLayer);
    };
    auto* editor = open();
    ASSERT_NE(editor, nullptr);
    engine::EditBox* box = editor->getEditBox();
    ASSERT_NE(box, nullptr);
    // The counter counts bytes: two letters of three bytes each are six.
    box->setText("日本");
    // The callback is called by hand after the text is set, as typing would do it, so that the
    // counter is brought up to date.
    editor->editBoxTextChanged(box, "日本");
    // The counter's label lies somewhere above the button in the tree, so the walk climbs until an
    // ancestor holds "Label_3". It ends with null if it meets a parent that is no widget.
    auto* counterRoot = dynamic_cast<engine::Widget*>(editor->getSendButton()->getParent());
    while (counterRoot && !ui_get_child_text(counterRoot, "Label_3"))
        counterRoot = dynamic_cast<engine::Widget*>(counterRoot->getParent());
    EXPECT_EQ(textOf(counterRoot, "Label_3"), "6/150");

    tapOn(editor->getSendButton());
    // A second tap during the wait must not write the message twice.
    tapOn(editor->getSendButton());
    auto writes = sent("wac");
    ASSERT_EQ(writes.size(), 1U);
    EXPECT_EQ(try_get_string_value(writes[0].getParams(), "content"), "日本");
    EXPECT_EQ(NewAllianceCommentWriteLayer::commentInput(), "") << "sending empties the saved text at once";
    // A refusal that reaches the editor puts the text back and frees the button for another try.
    test::receive("ewac", R"({"response_status": 400, "response_c": 120021})");
    frames(2);
    EXPECT_EQ(NewAllianceCommentWriteLayer::commentInput(), "日本");
    // The box and the saved text have to agree again: the box is what the player sees, the saved
    // text is what the next editor would start from.
    EXPECT_EQ(box->getText(), "日本");
    EXPECT_TRUE(editor->getSendButton()->isBright());
    // The refusal has put up an alert, which is closed before the next tap on the editor.
    closeAlert(tr("ERROR120021"));

    // Sent again, closed and opened while the message is on its way: the box is empty, and its send sends nothing.
    tapOn(editor->getSendButton());
    ASSERT_EQ(sent("wac").size(), 1U);
    main->closeNewAllianceCommentWriteLayer();
    frames(1);
    // Closing has ended the first editor, so its pointer is replaced here; the box belonged to it
    // too and is not used after this.
    editor = open();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getEditBox()->getText(), "");
    tapOn(editor->getSendButton());
    EXPECT_TRUE(sent("wac").empty()) << "the message on its way is not offered again";
    // Stored: the board has it, and the next editor starts empty.
    test::receive("ewac", R"({"page":0,"item_count":1,"list":[{"id":9,"uid":"me","content":"日本","createtime":1}]})");
    frames(2);
    EXPECT_EQ(NewAllianceCommentWriteLayer::commentInput(), "");
}

// The next page is the number of whole pages received: 20 / 20 = 1 and 40 / 20 = 2. With 45 of 45
// received nothing is left to ask for, and a page size of 0 must give page 0 and not a division by
// zero.
TEST(AllianceGiftRows, TheMoreRowAsksForThePageAfterTheWholeOnesReceived) {
    const struct {
        size_t received;
        int32_t total;
        int32_t perPage;
        int32_t page;  // -1: no more-row
    } cases[] = {{20, 45, 20, 1},
                 {40, 45, 20, 2},
                 {45, 45, 20, -1},
                 {0, 0, 20, -1},
                 // A reply without a page size asks for the first page again.
                 {5, 9, 0, 0}};
    for (const auto& c : cases) {
        // The ids do not matter here, just how many there are, so one value is repeated.
        const std::vector<int32_t> shown(c.received, 7);
        const auto rows = NewAllianceGiftTableViewLayer::giftRows(shown, c.received, c.total, c.perPage);
        ASSERT_FALSE(rows.empty());
        // A description row closes the list even when it has no gifts, so a row asking for more
        // can only stand next to last.
        EXPECT_EQ(rows.back().kind, AllianceGiftCellInfo::kDesc);
        const bool more = rows.size() >= 2 && rows[rows.size() - 2].kind == AllianceGiftCellInfo::kMore;
        EXPECT_EQ(more, c.page >= 0) << c.received << " of " << c.total;
        if (more) EXPECT_EQ(rows[rows.size() - 2].page, c.page);
    }
}

TEST_F(AllianceBoardTest, OpeningEveryGiftEndsItsWaitAndLoadsTheListAgain) {
    // A lord without an alliance asks for no gifts.
    main->showNewAllianceGiftLayer();
    frames(1);
    // The screen opens all the same; it is the request that depends on the alliance.
    EXPECT_TRUE(sent("gagiftl").empty());
    main->closeNewAllianceGiftLayer();
    frames(1);
    test::receive("pai", R"({"alliance_member_info":{"id":"me","alliance_id":"a1","privilege":1}})");
    main->showNewAllianceGiftLayer();
    frames(1);
    auto* gifts = find<NewAllianceGiftLayer>(ScreenId::NewAllianceGiftLayer);
    ASSERT_NE(gifts, nullptr);
    ASSERT_EQ(sent("gagiftl").size(), 1U);
    // Level 3 of 3 makes the level line read "Full" where points would stand, and the batch number
    // 5 ends up in the label "Open 5". Both gifts are unopened.
    test::receive("egagiftl", R"({"page":0,"per_page_limit":10,"item_count":2,"batch_num":5,
        "alliance_gift_level":3,"alliance_gift_level_max":3,"alliance_gift_exp":500,"alliance_gift_exp_max":500,
        "list":[{"id":1,"gift_type":1,"status":0,"expire_time":99999999999},
                {"id":2,"gift_type":2,"status":0,"expire_time":99999999999}]})");
    frames(3);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(gifts));
    ASSERT_TRUE(gifts->isOpenAllShown());
    EXPECT_EQ(textOf(gifts->getLevelPanel(), "Label_8"), "Full");
    EXPECT_EQ(textOf(gifts->getOpenAllBar(), "Label_4"), "Open 5");

    tapOn(ui_get_child_widget(gifts->getOpenAllBar(), "Button_red"));
    // The second tap falls into the wait for the first and must not open another batch.
    tapOn(ui_get_child_widget(gifts->getOpenAllBar(), "Button_red"));
    const auto opened = sent("agr");
    ASSERT_EQ(opened.size(), 1U);
    // The request sends 1 whatever number the bar offers; the 5 is the server's count for the
    // label.
    EXPECT_EQ(try_get_int_value(opened[0].getParams(), "batch_num"), 1);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(gifts));
    // The reply names one gift, though the batch may have changed others. That is why the screen
    // has to ask for the list again and cannot just update this gift.
    test::receive("eagr", R"({"gift_item":{"id":2,"gift_type":2,"status":1},"batch_num":5})");
    frames(2);
    // The batch's reply ends the wait, and the list is loaded anew for every gift's state.
    EXPECT_EQ(sent("gagiftl").size(), 1U);
}

// A gift that the server pushes goes to the top of the list, but answers no page: the screen's wait ends on the page
// that it asked for.
TEST_F(AllianceBoardTest, APushedGiftLeavesTheWaitForTheFirstPage) {
    test::receive("pai", R"({"alliance_member_info":{"id":"me","alliance_id":"a1","privilege":1}})");
    main->showNewAllianceGiftLayer();
    frames(1);
    auto* gifts = find<NewAllianceGiftLayer>(ScreenId::NewAllianceGiftLayer);
    ASSERT_NE(gifts, nullptr);
    ASSERT_EQ(sent("gagiftl").size(), 1U);
    const auto gift = [](int32_t id) {
        return R"({"id":)" + std::to_string(id) + R"(,"gift_type":1,"status":0,"expire_time":99999999999})";
    };
    // The push comes before the first page, when the list is still empty, so it is the one thing
    // that could end the wait too early.
    test::receive("pagi", gift(30));
    frames(3);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(gifts)) << "a pushed gift ended the wait for the first page";
    // Ten of twelve gifts, a full page with more to come.
    std::string page = R"({"page":0,"per_page_limit":10,"item_count":12,"list":[)";
    for (int32_t id = 1; id <= 10; ++id) page += (id > 1 ? "," : "") + gift(id);
    test::receive("egagiftl", page + "]}");
    frames(3);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(gifts));
    ASSERT_NE(gifts->getList(), nullptr);
    // The page's rows are drawn, so the push before it did not get in the way of the list.
    EXPECT_FALSE(gifts->getList()->shownRows<NewAllianceGiftWidget>().empty());
}

// The row that asks for more waits for the next page, though a pushed gift draws the rows again meanwhile.
TEST_F(AllianceBoardTest, ThePageAskedForMoreWaitsThoughAPushedGiftDrawsTheRowsAgain) {
    test::receive("pai", R"({"alliance_member_info":{"id":"me","alliance_id":"a1","privilege":1}})");
    main->showNewAllianceGiftLayer();
    frames(1);
    auto* gifts = find<NewAllianceGiftLayer>(ScreenId::NewAllianceGiftLayer);
    ASSERT_NE(gifts, nullptr);
    const auto gift = [](int32_t id) {
        return R"({"id":)" + std::to_string(id) + R"(,"gift_type":1,"status":0,"expire_time":99999999999})";
    };
    // Ten of twelve gifts fill the first page, so the list ends with a row that asks for the rest.
    std::string first = R"({"page":0,"per_page_limit":10,"item_count":12,"list":[)";
    for (int32_t id = 1; id <= 10; ++id) first += (id > 1 ? "," : "") + gift(id);
    test::receive("egagiftl", first + "]}");
    frames(3);
    ASSERT_NE(gifts->getList(), nullptr);
    // Looks through the rows drawn at this moment, because the table draws them again after a push
    // and an older pointer might then belong to another row. Null means that the row is not in
    // view.
    const auto moreButton = [&]() -> engine::Widget* {
        for (auto* row : gifts->getList()->shownRows<NewAllianceGiftWidget>()) {
            if (row->getMoreLayout() && row->getMoreLayout()->isVisible())
                return ui_get_child_widget(row->getMoreLayout(), "Button_5");
        }
        return nullptr;
    };
    const auto centre = [](const engine::Node* node) {
        return node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2});
    };
    // Drags up by 400 at a time until the row comes into view. The limit of 20 lets the test fail
    // at the check below if it never does, where an open loop would hang.
    for (int32_t step = 0; step < 20 && !moreButton(); ++step) {
        drag(centre(gifts->getList()), centre(gifts->getList()) + engine::Vec2{0, 400});
        frames(2);
    }
    ASSERT_NE(moreButton(), nullptr);
    // A list that still moves from the last drag gets a second to come to rest, so that the tap
    // lands on the button. Requests from the scrolling are then dropped.
    seconds(1);
    socket->takeSent();
    tapOn(moreButton());
    const auto asked = sent("gagiftl");
    ASSERT_EQ(asked.size(), 1U);
    // Ten gifts at ten a page make one whole page, so the next is page 1.
    EXPECT_EQ(try_get_int_value(asked[0].getParams(), "page"), 1);
    test::receive("pagi", gift(31));
    frames(3);
    ASSERT_NE(moreButton(), nullptr);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(moreButton())) << "a pushed gift ended the wait for the page";
    // The redrawn button must have kept its wait in fact and not just in looks: a tap on it sends
    // nothing.
    tapOn(moreButton());
    EXPECT_TRUE(sent("gagiftl").empty()) << "the next page was asked for twice";
    test::receive("egagiftl",
                  R"({"page":1,"per_page_limit":10,"item_count":13,"list":[)" + gift(11) + "," + gift(12) + "]}");
    // Ten gifts, the pushed one and these two make the 13 that the reply counts, so the row may be
    // gone altogether. If it is still drawn, it must no longer wait.
    frames(3);
    EXPECT_TRUE(moreButton() == nullptr || !RequestingSprite::hasRequestingSprite(moreButton()));
}

// A refused opening, or one unanswered in its 30 seconds, gives every row its buttons back, so that the other gifts
// can still be opened.
TEST_F(AllianceBoardTest, ARefusedOrUnansweredGiftLeavesTheOtherRowsOpenable) {
    test::receive("pai", R"({"alliance_member_info":{"id":"me","alliance_id":"a1","privilege":1}})");
    main->showNewAllianceGiftLayer();
    frames(1);
    auto* gifts = find<NewAllianceGiftLayer>(ScreenId::NewAllianceGiftLayer);
    ASSERT_NE(gifts, nullptr);
    test::receive("egagiftl", R"({"page":0,"per_page_limit":10,"item_count":3,
        "list":[{"id":1,"gift_type":1,"status":0,"expire_time":99999999999},
                {"id":2,"gift_type":1,"status":0,"expire_time":99999999999},
                {"id":3,"gift_type":1,"status":0,"expire_time":99999999999}]})");
    frames(3);
    ASSERT_NE(gifts->getList(), nullptr);
    // Finds the button by the gift's id and not by its place, among rows whose gift part is
    // visible. Looking it up for each use keeps the test clear of rows that were redrawn.
    auto openButton = [&](int64_t gift) -> engine::Widget* {
        for (auto* row : gifts->getList()->shownRows<NewAllianceGiftWidget>()) {
            if (row->getItem() && row->getItem()->isVisible() && row->getItem()->getDataIndex() == gift)
                return ui_get_child_widget(row->getItem(), "Button_3");
        }
        return nullptr;
    };
    socket->takeSent();
    tapOn(openButton(1));
    // Reading the request also removes it, so the reads after the refusal and after the timeout
    // count just the tap before them.
    ASSERT_EQ(sent("agr").size(), 1U);
    // The server refuses: the other gifts open again.
    notify(note::kLogicErrorMessage, ValueMap{{"cmd", "eagr"}});
    frames(11);
    ASSERT_NE(openButton(2), nullptr);
    EXPECT_TRUE(openButton(2)->isBright());
    tapOn(openButton(2));
    const auto second = sent("agr");
    ASSERT_EQ(second.size(), 1U);
    // The refused gift must not be sent again: the request has to name the gift tapped now.
    EXPECT_EQ(try_get_int_value(second[0].getParams(), "giftid"), 2);
    // No answer at all: after 30 seconds the rows take taps again.
    seconds(31);
    frames(11);
    ASSERT_NE(openButton(3), nullptr);
    // Gift 2 has had no reply, so it is the timeout alone that frees the third row.
    EXPECT_TRUE(openButton(3)->isBright());
    tapOn(openButton(3));
    EXPECT_EQ(sent("agr").size(), 1U);
}

// A row's clean-up and the clean-up of all are answered alike: each answer ends only the wait of the request that it
// answers, so the clean-up of all waits on after the row's answer.
TEST_F(AllianceBoardTest, ARowsCleanUpAnswerLeavesTheWaitOfTheCleanUpOfAll) {
    test::receive("pai", R"({"alliance_member_info":{"id":"me","alliance_id":"a1","privilege":1}})");
    main->showNewAllianceGiftLayer();
    frames(1);
    auto* gifts = find<NewAllianceGiftLayer>(ScreenId::NewAllianceGiftLayer);
    ASSERT_NE(gifts, nullptr);
    // Gift 1 is opened and gift 2 expired, with nothing left to open, which is the state in which
    // the clean-up buttons apply.
    const std::string page = R"({"page":0,"per_page_limit":10,"item_count":2,
        "list":[{"id":1,"gift_type":1,"status":1,"expire_time":99999999999},
                {"id":2,"gift_type":1,"status":2,"expire_time":99999999999}]})";
    test::receive("egagiftl", page);
    frames(3);
    ASSERT_NE(gifts->getList(), nullptr);
    engine::Widget* cleanAll = ui_get_child_widget(gifts->getCleanAllBar(), "Button_3");
    ASSERT_NE(cleanAll, nullptr);
    engine::Widget* cleanOne = nullptr;
    for (auto* row : gifts->getList()->shownRows<NewAllianceGiftWidget>()) {
        // The row's own clean-up is taken from gift 1; its button has another name than the one in
        // the bar, which serves for all.
        if (row->getItem() && row->getItem()->isVisible() && row->getItem()->getDataIndex() == 1)
            cleanOne = ui_get_child_widget(row->getItem(), "Button_4");
    }
    ASSERT_NE(cleanOne, nullptr);
    socket->takeSent();
    // The order of the taps matters: the two answers below are the same text, so they can only be
    // matched to the requests in the order of sending, the row's first.
    tapOn(cleanOne);
    tapOn(cleanAll);
    const auto cleanUps = sent("cag");
    ASSERT_EQ(cleanUps.size(), 2U);
    // Mode 1 marks the request as the clean-up of all.
    EXPECT_EQ(try_get_int_value(cleanUps[1].getParams(), "mode"), 1);

    test::receive("ecag", R"({"page":0,"per_page_limit":10,"item_count":0,"list":[]})");
    frames(1);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(cleanAll)) << "the row's answer ended the clean-up of all";
    test::receive("ecag", R"({"page":0,"per_page_limit":10,"item_count":0,"list":[]})");
    frames(1);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(cleanAll));
}

// Without a sender's line, an opened gift still tells the points it gave and an expired one that it expired, whether
// or not the senders' lines are switched on.
TEST_F(AllianceBoardTest, AGiftWithoutASendersLineTellsItsPointsOrItsExpiryWithTheSwitchOnOrOff) {
    // Neither record names a sender, which is the case in question. The list goes into the data
    // manager, from where the row is filled without a gift screen.
    test::receive("egagiftl", R"({"page":0,"per_page_limit":10,"item_count":2,
        "list":[{"id":1,"gift_type":1,"status":1,"expire_time":99999999999},
                {"id":2,"gift_type":1,"status":2,"expire_time":99999999999}]})");
    frames(1);
    auto* row = add(NewAllianceGiftWidget::create());
    ASSERT_NE(row, nullptr);
    const struct {
        int32_t gift;
        const char* shown;
    } gifts[] = {{1, "+20 gift points"}, {2, "Expired"}};
    // The switch is a function entry that each round writes anew, first on and then off. One row
    // is used for all four fillings, so leftovers of the filling before would show too.
    for (const int32_t open : {1, 0}) {
        FunctionDesc::addFunctionDesc({{"id", "create_alliancegift"}, {"open", open}});
        for (const auto& gift : gifts) {
            SCOPED_TRACE(testing::Message() << "switch " << open << ", gift " << gift.gift);
            row->updateItem(AllianceDataManager::getInstance()->getAllianceGiftData(gift.gift));
            ASSERT_NE(row->getItem(), nullptr);
            EXPECT_TRUE(ui_get_child_widget(row->getItem(), "Label_8")->isVisible());
            EXPECT_EQ(textOf(row->getItem(), "Label_8"), gift.shown);
        }
    }
}

// A row filled with one gift and then with another shows what a new row of the second shows: its frame or picture,
// its badge, the colours of its lines, its state beside the name and its button, for every pair of gifts.
TEST_F(AllianceBoardTest, ARowFilledWithOneGiftAndThenAnotherShowsWhatANewRowOfTheOtherShows) {
    FunctionDesc::addFunctionDesc({{"id", "create_alliancegift"}, {"open", 1}});
    // The seven gifts mix the three states with and without a sender, with items, contribution,
    // points or no reward at all, so that going from one to another has to reset as many parts of
    // the row as possible.
    test::receive("egagiftl", R"({"page":0,"per_page_limit":10,"item_count":7,"list":[
        {"id":1,"gift_type":1,"status":0,"expire_time":99999999999,"sender_name":"Ann"},
        {"id":2,"gift_type":1,"status":1,"expire_time":0,"sender_name":"Ann",
         "reward_content":{"item_array":[{"id":300012,"nums":3}]}},
        {"id":3,"gift_type":3,"status":1,"expire_time":0,"sender_name":"Ann",
         "reward_content":{"item_array":[{"id":1010102,"nums":1}]}},
        {"id":4,"gift_type":5,"status":2,"expire_time":0,"sender_name":"Ann",
         "reward_content":{"item_array":[{"id":310012,"nums":2}]}},
        {"id":5,"gift_type":2,"status":2,"expire_time":0,"reward_content":{"alliance_contribution":200}},
        {"id":6,"gift_type":4,"status":1,"expire_time":0,"reward_content":{"alliance_point":40}},
        {"id":7,"gift_type":2,"status":0,"expire_time":99999999999}]})");
    frames(1);
    // Fills one new row with the gifts in the given order and returns the look after the last of
    // them. The row is taken out before it returns, so rows do not pile up over the many pairs.
    const auto filled = [&](std::initializer_list<int32_t> gifts) {
        auto* row = add(NewAllianceGiftWidget::create());
        for (const int32_t gift : gifts) row->updateGift({AllianceGiftCellInfo::kGift, gift, 0});
        frames(1);
        const std::vector<std::string> look = test::rowLook(*row);
        row->removeFromParent();
        return look;
    };
    // A row that saw just the second gift is the measure, compared with seven rows that held
    // another gift before it: 49 pairs in all, the same gift twice included.
    for (int32_t second = 1; second <= 7; ++second) {
        const std::vector<std::string> fresh = filled({second});
        for (int32_t first = 1; first <= 7; ++first) {
            const std::vector<std::string> again = filled({first, second});
            std::vector<std::string> differ;
            // Collects the entries found in one look but not in the other, so a failure names what
            // differs. The algorithm needs both ranges sorted, so rowLook has to return its
            // entries in order.
            std::ranges::set_symmetric_difference(again, fresh, std::back_inserter(differ));
            EXPECT_THAT(differ, testing::IsEmpty()) << "gift " << first << " and then gift " << second;
        }
    }
}

// A row that showed an expired gift beside its name, and is taken by the table for another gift, shows that gift's
// name alone, where the layout has it.
TEST_F(AllianceBoardTest, ARowTakenForAnotherGiftDropsTheExpiryItShowedBesideTheName) {
    FunctionDesc::addFunctionDesc({{"id", "create_alliancegift"}, {"open", 1}});
    test::receive("egagiftl", R"({"page":0,"per_page_limit":10,"item_count":2,
        "list":[{"id":1,"gift_type":1,"status":2,"expire_time":99999999999,"sender_name":"Ann"},
                {"id":2,"gift_type":1,"status":0,"expire_time":99999999999,"sender_name":"Ann"}]})");
    frames(1);
    auto* row = add(NewAllianceGiftWidget::create());
    ASSERT_NE(row, nullptr);
    row->updateItem(AllianceDataManager::getInstance()->getAllianceGiftData(1));
    ASSERT_NE(row->getItem(), nullptr);
    engine::Widget* name = ui_get_child_widget(row->getItem(), "Label_6");
    engine::Widget* state = ui_get_child_widget(row->getItem(), "Label_12");
    ASSERT_TRUE(name && state);
    // The place of the name in the layout. The expiry beside it moves the name away from there,
    // and the next filling has to set it back.
    const float nameX = 315;
    EXPECT_TRUE(state->isVisible());
    EXPECT_NE(name->getPositionX(), nameX);
    // The same row takes an unopened gift, as a table does when it uses a row again.
    row->updateItem(AllianceDataManager::getInstance()->getAllianceGiftData(2));
    EXPECT_FALSE(state->isVisible());
    EXPECT_EQ(name->getPositionX(), nameX);
}

// A row that told an unopened gift's time left, and is filled again once the gift is opened or has expired, no longer
// tells a time left: that line belongs to unopened gifts.
TEST_F(AllianceBoardTest, AnOpenedOrExpiredGiftTellsNoTimeLeftOnARowThatShowedOne) {
    test::receive("egagiftl", R"({"page":0,"per_page_limit":10,"item_count":3,
        "list":[{"id":1,"gift_type":1,"status":0,"expire_time":99999999999},
                {"id":2,"gift_type":1,"status":1,"expire_time":99999999999},
                {"id":3,"gift_type":1,"status":2,"expire_time":99999999999}]})");
    frames(1);
    auto* row = add(NewAllianceGiftWidget::create());
    ASSERT_NE(row, nullptr);
    for (const int32_t open : {1, 0}) {
        FunctionDesc::addFunctionDesc({{"id", "create_alliancegift"}, {"open", open}});
        // Gift 2 is opened and gift 3 expired. Before each of them the row is filled with the
        // unopened gift 1 again, so that there is a time left to clear.
        for (const int32_t later : {2, 3}) {
            SCOPED_TRACE(testing::Message() << "switch " << open << ", gift " << later);
            row->updateItem(AllianceDataManager::getInstance()->getAllianceGiftData(1));
            ASSERT_NE(row->getItem(), nullptr);
            engine::Widget* timeLeft = ui_get_child_widget(row->getItem(), "Label_11");
            ASSERT_NE(timeLeft, nullptr);
            EXPECT_TRUE(timeLeft->isVisible());
            row->updateItem(AllianceDataManager::getInstance()->getAllianceGiftData(later));
            EXPECT_FALSE(timeLeft->isVisible());
            // The line with the points or the expiry shows in place of the time left.
            EXPECT_TRUE(ui_get_child_widget(row->getItem(), "Label_8")->isVisible());
        }
    }
}

TEST(AllianceMonsterGauge, TheGaugeMarksTheCostAndAnEmptyMaximumShowsNothing) {
    using Gauge = NewAllianceMonsterLayer::SoulGauge;
    // The arguments are the souls held, the most that fit and the cost. 600 of 1000 reach the cost
    // of 500: the 100 beyond it make the first number 10, and the souls held make the other two
    // 60.
    EXPECT_EQ(NewAllianceMonsterLayer::soulGauge(600, 1000, 500), (Gauge{10, 60, 60}));
    // 400 souls do not reach the cost, so the first number shows what is held, 40, and the other
    // two stay at 0.
    EXPECT_EQ(NewAllianceMonsterLayer::soulGauge(400, 1000, 500), (Gauge{40, 0, 0}));
    // A maximum of 0 must give an empty gauge and no division by zero.
    EXPECT_EQ(NewAllianceMonsterLayer::soulGauge(400, 0, 500), (Gauge{}));
    // One health point of a million is 0.0001 %, which would round to nothing; it is raised to
    // 0.01% so that a living monster does not read as dead. A maximum of 0 gives 0.00%.
    for (const auto& [health, most, text] : {std::tuple{int64_t{1}, int64_t{1000000}, "0.01%"},
                                             {int64_t{0}, int64_t{1000000}, "0.00%"},
                                             {int64_t{500}, int64_t{1000}, "50.00%"},
                                             {int64_t{5}, int64_t{0}, "0.00%"}})
        EXPECT_EQ(NewAllianceMonsterLayer::healthText(health, most), text) << health << "/" << most;
}

TEST_F(AllianceBoardTest, TheCallHistoryFillsItsNoticesAndOffersMoreWhileTheServerHoldsSome) {
    auto* history = add(NewAllianceMonsterTableViewLayer::create());
    ASSERT_NE(history, nullptr);
    // Choosing the page is what sends the first request; creating the layer alone is not counted
    // on for it.
    history->setCurrentSelectIndex();
    ASSERT_EQ(sent("gammh").size(), 1U);
    // In a record the parameters are a string that holds JSON of its own, so they are put together
    // as text. The kinds say, place by place, how to read the names.
    const auto params = [](const std::string& names, const std::string& kinds, int32_t mail) {
        return "{\"str_params\":[" + names + "],\"str_params_type\":[" + kinds +
               "],\"mailid\":" + std::to_string(mail) + "}";
    };
    // The head of the frame is parsed from JSON and the records are added by hand. 25 items at 20
    // a page leave a second page to ask for.
    const Value reply = RapidJSONUtil::getValueFromJsonString(R"({"page":0,"per_page_limit":20,"item_count":25})");
    ValueMap frame = reply.asValueMap();
    frame["my_history"] = ValueVector{
        ValueMap{{"id", 1}, {"datatime", 100}, {"params", params(R"("Ann","137821")", R"("0","1")", 40101)}},
        ValueMap{{"id", 2}, {"datatime", 300}, {"params", params(R"("a","b","c","d","e")", "", 40101)}},
        // Without a mail of its id, or without parameters, a record is no notice.
        ValueMap{{"id", 3}, {"datatime", 200}, {"params", params("", "", 1)}}, ValueMap{{"id", 4}, {"datatime", 400}}};
    // The list is handed to the layer as a notice, past the server message that would bring it.
    notify(note::kUiAllianceMonsterCallHistoryList, frame);
    frames(1);
    const auto& rows = history->getRows();
    // Two notices and the row for more. Record 4 has the latest time, 400, and would stand first
    // if it were not dropped.
    ASSERT_EQ(rows.size(), 3U);
    // Newest first; five arguments leave the text empty; a kind "1" argument is a text key.
    EXPECT_EQ(rows[0].content, "");
    EXPECT_EQ(rows[1].content, "Ann has summoned the Marsh Wyrm. Hunt it down before it leaves.");
    EXPECT_EQ(rows[2].type, MailMessageItemWidget::kMore);
    EXPECT_FALSE(history->getEmptyTip()->isVisible());
    history->onMoreClicked();
    const auto more = sent("gammh");
    ASSERT_EQ(more.size(), 1U);
    // Page 0 has come in, so the next request names page 1, although just two of its records
    // became notices.
    EXPECT_EQ(try_get_int_value(more[0].getParams(), "page"), 1);
}

}  // namespace

namespace {

/// The alliance's souls and its monsters as "gami" answers them, none of them out.
std::string monsterInfoJson(int32_t souls) {
    // The costs are 300 and 600, so the 700 souls that the test hands out pay for either monster.
    // A button that is dim after the page has turned is therefore dim because of the wait and not
    // for lack of souls.
    return R"({"soul":)" + std::to_string(souls) +
           R"(,"soul_max":1000,"soul_times":0,"my_soul_times":0,"my_soul_times_max":5,"monster_cfg_list":[)"
           R"({"id":1,"name":"137821","ani_idle":"alliance_monster_1;0.7;0;-135","bg_image":"bg_monster_42140",)"
           R"("item_box":"","cost":300,"order":1,"refresh_time":3600,"release_end":0},)"
           R"({"id":2,"name":"137822","ani_idle":"alliance_monster_2;0.7;0;-135","bg_image":"bg_monster_42140",)"
           R"("item_box":"","cost":600,"order":2,"refresh_time":5400,"release_end":0}]})";
}

/// The first page view under the node, depth first.
engine::PageView* pageViewUnder(engine::Node* node) {
    // The node must not be null, as its children are read without a check; the test asserts the
    // page before it calls this. The node itself can be the match.
    if (auto* pages = dynamic_cast<engine::PageView*>(node)) return pages;
    for (engine::Node* child : node->getChildren()) {
        if (engine::PageView* found = pageViewUnder(child)) return found;
    }
    return nullptr;
}

// Adds nothing to its base; it gives these tests a suite name of their own, with joining and
// command reading taken from there.
class AllianceMonsterPageTest : public test::AllianceViewTest {};

TEST_F(AllianceMonsterPageTest, TheSummonButtonStaysSpentUntilTheSummonsIsAnsweredAlsoWhenThePageTurns) {
    // The player joins before the screen is opened, so that the page finds an alliance to ask for.
    joinAs(5);
    main->showNewAllianceMonsterLayer();
    frames(2);
    auto* page = dynamic_cast<NewAllianceMonsterLayer*>(main->find(ScreenId::NewAllianceMonsterLayer));
    ASSERT_NE(page, nullptr);
    EXPECT_THAT(takeCommands(), testing::Contains("gami"));
    test::receive("egami", monsterInfoJson(700));
    frames(2);
    ASSERT_TRUE(page->getSummonBar() && page->getSummonBar()->isVisible());
    // Brightness is read from this button, while the taps go to the panel "Panel_6" of the same
    // bar.
    engine::Widget* summon = ui_get_child_widget(page->getSummonBar(), "Button_b");
    ASSERT_TRUE(summon->isBright());
    // The tap does not send the summons yet: it puts up a window, and the request goes out once
    // that is confirmed.
    tapOn(ui_get_child_widget(page->getSummonBar(), "Panel_6"));
    PopupLayer* popups = main->getPopupLayer();
    ASSERT_FALSE(popups->getWindows().empty());
    auto* confirm = dynamic_cast<CommonConfirmWindowWidget*>(popups->getWindows().back());
    ASSERT_NE(confirm, nullptr);
    tapOn(confirm->getConfirmButton());
    // The match is exact in number and order: the summons first, then a request for fresh
    // information, and nothing else.
    EXPECT_THAT(takeCommands(), testing::ElementsAre("sam", "gami"));
    EXPECT_FALSE(summon->isBright());
    // The player turns to the other monster and back while the summons waits: the souls still reach the cost, but
    // the button stays spent, and a tap on it asks nothing.
    engine::PageView* pages = pageViewUnder(page);
    ASSERT_NE(pages, nullptr);
    // The event is passed in directly, without a swipe, since drawing the bar again on this event
    // is the step that could light the button too early.
    page->onPageViewEvent(pages, engine::PageView::EventType::Turning);
    frames(1);
    EXPECT_FALSE(summon->isBright());
    tapOn(ui_get_child_widget(page->getSummonBar(), "Panel_6"));
    // A tap that was taken would put a new confirm window on top, so either no window is open or
    // the top one is of another kind.
    EXPECT_TRUE(popups->getWindows().empty() ||
                dynamic_cast<CommonConfirmWindowWidget*>(popups->getWindows().back()) == nullptr);
    // The summons is refused; the information that follows it draws the button again.
    test::refuse("sam");
    test::receive("egami", monsterInfoJson(700));
    frames(2);
    // 700 souls still cover the cost, so with the wait over nothing keeps the button dim.
    EXPECT_TRUE(summon->isBright());
}

}  // namespace
