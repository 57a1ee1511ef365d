// A lord's comment board and the thread to write on it: what the rows show and allow, and how the waits end.

#include <gmock/gmock.h>

#include "Classes/Constants/ShownText.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Data/Comment/UserComment.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Lord/Comment/CommentInputWidget.h"
#include "Classes/View/Lord/Comment/UserCommentLayer.h"
#include "Classes/View/Lord/Comment/WriteUserCommentLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

/// A comment as the server sends it.
std::string commentJson(int32_t id, const std::string& sender, int64_t time, const std::string& content,
                        const std::string& translation = "") {
    return R"({"id":)" + std::to_string(id) + R"(,"server_id":1,"sender_uid":")" + sender +
           R"(","sender_server_id":2,"nickname":"N)" + sender + R"(","content":")" + content +
           R"(","translated_message":")" + translation + R"(","language":"es","comment_time":)" + std::to_string(time) +
           "}";
}

std::string listJson(const std::string& owner, const std::vector<std::string>& comments) {
    std::string list;
    for (const auto& comment : comments) list += (list.empty() ? "" : ",") + comment;
    return R"({"target_uid":")" + owner + R"(","list":[)" + list + "]}";
}

class UserCommentTest : public test::AllianceViewTest {
protected:
    /// The board of `owner`, opened as an invitation row opens it, with the owner's profile answered.
    UserCommentLayer* openBoard(const std::string& owner) {
        showUserCommentBoard(owner);
        frames(1);
        test::receive("egu", R"({"target_id":")" + owner + R"(","server_id":3,"nickname":"Owner"})");
        frames(1);
        return dynamic_cast<UserCommentLayer*>(main->find(ScreenId::UserCommentLayer));
    }

    /// The player closes the refusal's alert.
    void closeAlert() {
        main->getPopupLayer()->closeAllWindows();
        frames(1);
    }

    static UserCommentWidget* rowOf(UserCommentLayer* board, int32_t commentId) {
        for (auto* row : board->getTableLayer()->shownRows<UserCommentWidget>())
            if (row->getCommentId() == commentId) return row;
        return nullptr;
    }
};

TEST(UserCommentRows, RowsGrowWithTheirTextAboveOneLine) {
    for (const auto& [text, row] : {std::pair{0.0f, 190.0f}, {28.0f, 190.0f}, {100.0f, 262.0f}})
        EXPECT_EQ(UserCommentWidget::getHeight(text), row) << text;
    for (const auto& [text, row] : {std::pair{0.0f, 125.0f}, {32.0f, 125.0f}, {60.0f, 153.0f}})
        EXPECT_EQ(UserCommentSessionTableViewLayer::rowHeightOf(text), row) << text;
}

TEST_F(UserCommentTest, TheBoardAsksForTheOwnersProfileThenItsCommentsAndShowsWhatEachRowAllows) {
    showUserCommentBoard("u9");
    frames(1);
    ASSERT_EQ(sent("gu").size(), 1U);
    test::receive("egu", R"({"target_id":"u9","server_id":3,"nickname":"Owner"})");
    frames(1);
    auto* board = dynamic_cast<UserCommentLayer*>(main->find(ScreenId::UserCommentLayer));
    ASSERT_NE(board, nullptr);
    auto requests = socket->takeSent();
    ASSERT_GE(requests.size(), 2U);
    EXPECT_EQ(requests[0].getCommand(), "gucl");
    EXPECT_EQ(try_get_int_value(requests[0].getParams(), "last_comment_time"), 0);
    EXPECT_EQ(try_get_int_value(requests[0].getParams(), "target_server_id"), 3);
    EXPECT_EQ(requests[1].getCommand(), "suc");
    ASSERT_NE(board->getTableLayer(), nullptr);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(board->getTableLayer()));
    EXPECT_TRUE(board->getTableLayer()->getMask()->isVisible());

    // The owner's portrait has a name that would leave the portraits' folder: it fetches nothing.
    std::string owners = commentJson(3, "u9", 2000, "owner's");
    owners.insert(owners.size() - 1, R"(,"custom_head":"../../x")");
    test::receive("egucl", listJson("u9", {commentJson(1, "me", 1000, "mine"),
                                           commentJson(2, "u5", 3000, "hola", "hello"), owners}));
    frames(2);
    EXPECT_THAT(ImageDownloadController::getImageName(), testing::Not(testing::HasSubstr("..")));
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(board->getTableLayer()));
    EXPECT_FALSE(board->getTableLayer()->getMask()->isVisible());
    EXPECT_THAT(board->getTableLayer()->getCommentIds(), testing::ElementsAre(2, 3, 1));

    // On another's board the player deletes only the own comment and answers only the others'.
    UserCommentWidget* own = rowOf(board, 1);
    UserCommentWidget* other = rowOf(board, 2);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    const auto bright = [](UserCommentWidget* row, const char* name) {
        return ui_get_child_widget(row->getRow(), name)->isBright();
    };
    EXPECT_TRUE(bright(own, "Button_02"));
    EXPECT_FALSE(bright(own, "Button_03"));
    EXPECT_FALSE(bright(other, "Button_02"));
    EXPECT_TRUE(bright(other, "Button_03"));
    EXPECT_FALSE(ui_is_visible(own->getRow(), "Button_s"));
    // A comment that comes with its translation shows it first; the switch turns back to what was written.
    EXPECT_EQ(test::textOf(other->getRow(), "Label_text"), "hello");
    tapOn(ui_get_child_widget(other->getRow(), "Button_s"));
    frames(1);
    EXPECT_EQ(test::textOf(rowOf(board, 2)->getRow(), "Label_text"), "hola");

    // A dimmed delete does nothing; the own one is sent, and a refusal frees the board.
    tapOn(ui_get_child_widget(rowOf(board, 2)->getRow(), "Button_02"));
    EXPECT_TRUE(sent("duc").empty());
    tapOn(ui_get_child_widget(rowOf(board, 1)->getRow(), "Button_02"));
    const auto deletes = sent("duc");
    ASSERT_EQ(deletes.size(), 1U);
    EXPECT_EQ(try_get_int_value(deletes[0].getParams(), "comment_id"), 1);
    EXPECT_EQ(try_get_string_value(deletes[0].getParams(), "comment_uid"), "u9");
    EXPECT_TRUE(board->getTableLayer()->getMask()->isVisible());
    test::receive("educ", R"({"cmd": "educ", "response_status": 400, "response_c": 600010})");
    frames(2);
    EXPECT_FALSE(board->getTableLayer()->getMask()->isVisible());
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(board));
    closeAlert();
    tapOn(ui_get_child_widget(rowOf(board, 1)->getRow(), "Button_02"));
    ASSERT_EQ(sent("duc").size(), 1U);
    test::receive("educ", R"({"comment_id":1,"comment_uid":"u9"})");
    frames(2);
    EXPECT_THAT(board->getTableLayer()->getCommentIds(), testing::ElementsAre(2, 3));

    // Closing the board ends the subscription.
    main->closeUserCommentLayer();
    frames(2);
    EXPECT_EQ(main->find(ScreenId::UserCommentLayer), nullptr);
    const auto left = sent("suc");
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(try_get_int_value(left[0].getParams(), "subscribe_type"), 1);
}

TEST_F(UserCommentTest, ABoardShowsItsNewestHundredAndOneAndALostListLocksNothing) {
    UserCommentLayer* board = openBoard("u9");
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(sent("gucl").empty());
    // No reply: the wait ends on its own, and the next opening asks again.
    seconds(31);
    EXPECT_FALSE(board->getTableLayer()->getMask()->isVisible());
    board->updateComments("u9", false);
    ASSERT_EQ(sent("gucl").size(), 1U);

    std::vector<std::string> comments;
    for (int32_t i = 1; i <= 150; ++i) comments.push_back(commentJson(i, "u5", 1000 * i, "c"));
    test::receive("egucl", listJson("u9", comments));
    frames(2);
    const auto& ids = board->getTableLayer()->getCommentIds();
    ASSERT_EQ(ids.size(), 101U);
    EXPECT_EQ(ids.front(), 150);
    EXPECT_EQ(ids.back(), 50);
    // Another owner's list is not this board's.
    test::receive("egucl", listJson("u7", {commentJson(900, "u5", 1, "elsewhere")}));
    frames(2);
    EXPECT_EQ(board->getTableLayer()->getCommentIds().size(), 101U);
}

// A comment of megabytes, which no box lets a lord type, as a server without limits would hand it on: its row shows its
// beginning with an ellipsis, laid out as a few lines are, beside the page's comments of the longest that boxes take.
TEST_F(UserCommentTest, AHugeCommentIsShownCutWithAnEllipsisAndLaidOutAsAFewLines) {
    UserCommentLayer* board = openBoard("u9");
    ASSERT_NE(board, nullptr);
    std::string huge;
    while (huge.size() < (2 << 20)) huge += "Well met! ";
    const std::string longest = huge.substr(0, 500);
    test::receive("egucl", listJson("u9", {commentJson(1, "u5", 1000, huge), commentJson(2, "u5", 2000, longest)}));
    frames(2);
    const auto comment = GameUser::getInstance()->getUserCommentList("u9")->getComment(1);
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->getContent(), huge.substr(0, kMostShownCommentCharacters) + "\u2026");
    EXPECT_EQ(GameUser::getInstance()->getUserCommentList("u9")->getComment(2)->getContent(), longest);
    UserCommentWidget* row = rowOf(board, 1);
    ASSERT_NE(row, nullptr);
    const auto* text = dynamic_cast<engine::Text*>(ui_get_child_widget(row, "Label_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), comment->getContent());
    // Twice the longest that a box takes: some thirty lines, not hundreds of thousands.
    EXPECT_LT(comment->getMessageSize().height, 2 * 1000);
    EXPECT_GT(comment->getMessageSize().height,
              GameUser::getInstance()->getUserCommentList("u9")->getComment(2)->getMessageSize().height);
}

// Any text that a widget is given from outside is cut past what no text of the game's reaches, on a whole character.
TEST(ShownTexts, ATextPastItsBoundIsCutOnAWholeCharacterWithAnEllipsis) {
    EXPECT_EQ(string_shown_part("Anna", 4), "Anna");
    EXPECT_EQ(string_shown_part("Annabel", 4), "Anna\u2026");
    EXPECT_EQ(string_shown_part("\u00e4\u00f6\u00fc\u00df", 3), "\u00e4\u00f6\u00fc\u2026");
    EXPECT_EQ(string_shown_part("\u00e4\u00f6\u00fc", 3), "\u00e4\u00f6\u00fc");
    EXPECT_EQ(string_shown_part("a\U0001f600b", 1), "a\u2026");
}

TEST_F(UserCommentTest, TheThreadFollowsTheLastOwnerOpenedAndItsTextGoesWithTheTapThatSendsIt) {
    main->showWriteUserCommentLayer();
    frames(1);
    auto* thread = dynamic_cast<WriteUserCommentLayer*>(main->find(ScreenId::WriteUserCommentLayer));
    ASSERT_NE(thread, nullptr);
    thread->updateComments("u9", 3);
    thread->updateComments("u8", 4);
    const auto asked = sent("gucs");
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_EQ(try_get_string_value(asked[1].getParams(), "target_uid"), "u8");
    // The first owner's thread comes late and is not shown.
    test::receive("egucs", listJson("u9", {commentJson(1, "u9", 1000, "old")}));
    frames(2);
    EXPECT_TRUE(thread->getTableLayer() == nullptr || thread->getTableLayer()->getCommentIds().empty());
    test::receive("egucs", listJson("u8", {commentJson(5, "u8", 3000, "newest"), commentJson(4, "me", 2000, "b"),
                                           commentJson(3, "u8", 1000, "oldest")}));
    frames(2);
    ASSERT_NE(thread->getTableLayer(), nullptr);
    EXPECT_THAT(thread->getTableLayer()->getCommentIds(), testing::ElementsAre(3, 4, 5));
    // Each comment is measured as it comes, at the bubbles' width: a long one takes more than a line.
    const auto oneLine = GameUser::getInstance()->getUserCommentFromSession("u8", 5)->getMessageSize();
    EXPECT_GT(oneLine.height, 0);
    test::receive("egucs", listJson("u8", {commentJson(6, "u8", 4000, std::string(120, 'w'))}));
    frames(2);
    const auto longer = GameUser::getInstance()->getUserCommentFromSession("u8", 6)->getMessageSize();
    EXPECT_GT(longer.height, oneLine.height);
    EXPECT_LE(longer.width, 410);

    // A thread taller than its view is shown at its end, where the newest comment is.
    std::vector<std::string> many;
    for (int32_t i = 10; i < 40; ++i) many.push_back(commentJson(i, "u8", 10000 + i, "line"));
    test::receive("egucs", listJson("u8", many));
    frames(2);
    UserCommentSessionTableViewLayer* list = thread->getTableLayer();
    EXPECT_EQ(list->getCommentIds().back(), 39);
    EXPECT_GT(list->getContentHeight(), 30 * 125 - 1);
    bool newestShown = false;
    bool oldestShown = false;
    for (auto* row : list->shownRows<UserCommentSessionWidget>()) {
        newestShown = newestShown || row->getMessageData()->getId() == 39;
        oldestShown = oldestShown || row->getMessageData()->getId() == 10;
    }
    EXPECT_TRUE(newestShown);
    EXPECT_FALSE(oldestShown);

    // The counter counts bytes.
    CommentInputWidget* input = thread->getInputWidget();
    input->setText("日本語");
    input->editBoxTextChanged(input->getEditBox(), "日本語");
    EXPECT_EQ(input->getCounterText()->getString(), "9/500");

    // The text goes with the tap that sends it: a second tap finds nothing to send.
    tapOn(thread->getSendButton());
    EXPECT_EQ(input->getText(), "");
    EXPECT_EQ(input->getCounterText()->getString(), "0/500");
    tapOn(thread->getSendButton());
    const auto writes = sent("wuc");
    ASSERT_EQ(writes.size(), 1U);
    EXPECT_EQ(try_get_string_value(writes[0].getParams(), "target_uid"), "u8");
    EXPECT_EQ(try_get_int_value(writes[0].getParams(), "target_server_id"), 4);
    EXPECT_EQ(try_get_string_value(writes[0].getParams(), "comment"), "日本語");
    // A refusal lights the button for another try.
    test::receive("ewuc", R"({"response_status": 400, "response_c": 600004})");
    frames(2);
    EXPECT_TRUE(thread->getSendButton()->isBright());
    closeAlert();
    // What is typed while a comment is out stays when its answer comes.
    input->setText("again");
    tapOn(thread->getSendButton());
    ASSERT_EQ(sent("wuc").size(), 1U);
    input->setText("next");
    test::receive("ewuc", R"({"flag":true,"target_uid":"u8"})");
    frames(2);
    EXPECT_EQ(input->getText(), "next");
    // White space alone is not sent when the text is completed.
    thread->onInputTextCompleted("   ");
    EXPECT_TRUE(sent("wuc").empty());
}

}  // namespace
