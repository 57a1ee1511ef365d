#include <string>
#include <vector>

#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/InputNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ShownText.h"
#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/Chat/MessageData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Chat/ChatEditBoxWidget.h"
#include "Classes/View/Chat/ChatLayer.h"
#include "Classes/View/Chat/ChatTableViewLayer.h"
#include "Classes/View/Chat/ChatUIManager.h"
#include "Classes/View/Chat/MessageWidget.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/RichText.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Chat/ChatViewTest.h"

// The chat window on the whole client: the measuring of messages, their bubbles, the list and the sending of a message.
namespace {

using test::textOf;

ValueMap chatMessage(int64_t id, const std::string& uid, const std::string& text, int32_t type = 0) {
    return {{"id", id},        {"uid", uid},   {"nickname", "Lord " + uid},   {"a_shortname", uid == "me" ? "" : "OAK"},
            {"message", text}, {"type", type}, {"timestamp", 1736940000 + id}};
}

class ChatWindowTest : public test::ChatViewTest {
protected:
    /// Messages of the world channel from another lord, as a list reply brings them.
    void arrive(int64_t first, int64_t count, const std::string& uid = "ana",
                ChatDataManager::Channel channel = ChatDataManager::kWorld) {
        for (int64_t id = first; id < first + count; ++id) {
            ChatDataManager::getInstance()->addMessageData(channel, chatMessage(id, uid, "line " + std::to_string(id)));
        }
        notify(note::kUiMessageUpdated, ValueMap{{"chat_channel", static_cast<int32_t>(channel)}});
    }
};

TEST_F(ChatWindowTest, NewMessagesAreMeasuredOnceNewestFirstAHundredAPass) {
    ChatDataManager* chat = ChatDataManager::getInstance();
    for (int64_t id = 1; id <= 250; ++id) chat->addWorldMessageData(chatMessage(id, "ana", "short"));
    chat->addWorldMessageData(chatMessage(300, "ana", "card", MessageData::kAllianceCard));
    chat->addWorldMessageData(chatMessage(301, "ana", "report", MessageData::kBattleReport));
    std::vector<std::string> posted;
    const engine::Tracked listener;
    observe(&listener, note::kUiMessageInfoUpdated, [&](engine::Payload) { posted.push_back("measured"); });

    ChatUIManager::getInstance()->setEnabled(false);
    notify(note::kUiMessageUpdated, ValueMap{{"chat_channel", 0}});
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(chat->getWorldMessageData(250)->getMessageSize(), engine::Size());

    ChatUIManager::getInstance()->setEnabled(true);
    notify(note::kUiMessageUpdated, ValueMap{{"chat_channel", 0}});
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(chat->getWorldMessageData(300)->getMessageSize(), engine::Size(440, 130));
    EXPECT_EQ(chat->getWorldMessageData(301)->getMessageSize(), engine::Size(440, 130));
    EXPECT_GT(chat->getWorldMessageData(250)->getMessageSize().height, 0);
    EXPECT_GT(chat->getWorldMessageData(151)->getMessageSize().height, 0);
    EXPECT_EQ(chat->getWorldMessageData(150)->getMessageSize(), engine::Size());
    notify(note::kUiMessageUpdated, ValueMap{{"chat_channel", 0}});
    notify(note::kUiMessageUpdated, ValueMap{{"chat_channel", 0}});
    EXPECT_GT(chat->getWorldMessageData(1)->getMessageSize().height, 0);
}

TEST_F(ChatWindowTest, ManyLinesAndOneLongWordMeasureTallerThanALineAndARecalledOneIsOneNotice) {
    ChatDataManager* chat = ChatDataManager::getInstance();
    chat->addWorldMessageData(chatMessage(1, "ana", "Hello"));
    chat->addWorldMessageData(chatMessage(2, "ana", "one\ntwo\nthree\nfour"));
    chat->addWorldMessageData(chatMessage(3, "ana", std::string(120, 'w')));
    chat->addWorldMessageData(chatMessage(4, "ana", "gone"));
    chat->getWorldMessageData(4)->setRevokeTime(5);
    notify(note::kUiMessageUpdated, ValueMap{{"chat_channel", 0}});
    const float line = chat->getWorldMessageData(1)->getMessageSize().height;
    EXPECT_GT(line, 0);
    EXPECT_GT(chat->getWorldMessageData(2)->getMessageSize().height, 3 * line);
    EXPECT_GT(chat->getWorldMessageData(3)->getMessageSize().height, line);
    EXPECT_LE(chat->getWorldMessageData(3)->getMessageSize().width, ChatUIManager::kTextWidth);
    EXPECT_EQ(chat->getWorldMessageData(4)->getMessageSize().height, ChatUIManager::kRecalledHeight);
}

TEST_F(ChatWindowTest, TitlesThatDoNotFitAreCountedAndAPlayersWordsStayWordsInRankMarkup) {
    struct Case {
        int32_t length;
        int32_t over;
    };
    // One icon is 40 wide, and a line of exactly 500 counts as full.
    for (const Case& row : {Case{580, 3}, Case{500, 1}, Case{499, 0}, Case{420, 0}}) {
        EXPECT_EQ(chatTitlesOver(row.length, 40, 500), row.over) << row.length;
    }
    const std::string markup = chatRankMarkup("<font color='red'>x</font> & \"y\"", true);
    EXPECT_EQ(markup.find("<font color='red'>"), std::string::npos);
    EXPECT_NE(markup.find("&lt;font color=&apos;red&apos;&gt;x&lt;/font&gt; &amp; &quot;y&quot;"), std::string::npos);
    auto* rich = engine::RichText::create(markup);
    ASSERT_NE(rich, nullptr);
    EXPECT_NE(rich->getString().find("<font color='red'>x</font> & \"y\""), std::string::npos);
}

// A chat line of megabytes, as a peer may send, is measured and shown cut where no line of the game's reaches, in its
// rank's rich text as in a plain bubble.
TEST_F(ChatWindowTest, AChatLinePastTheBoundOfShownTextIsMeasuredAndShownCutInRichTextAsInPlainText) {
    std::string words;
    while (words.size() < 3'000'000) words += "word ";
    ChatDataManager* chat = ChatDataManager::getInstance();
    ValueMap ranked = chatMessage(1, "ana", words);
    ranked["chat_params"] = std::string(R"({"miniGameRank":"1"})");
    chat->addWorldMessageData(ranked);
    chat->addWorldMessageData(chatMessage(2, "ana", words));
    notify(note::kUiMessageUpdated, ValueMap{{"chat_channel", 0}});
    const std::string shown = words.substr(0, kMostShownCharacters) + "\u2026";
    for (const int64_t id : {1, 2}) {
        SCOPED_TRACE(id);
        const engine::Size size = chat->getWorldMessageData(id)->getMessageSize();
        auto* row = add(ChatMessageWidget::create());
        row->updateMessage(chat->getWorldMessageData(id), size.width, size.height);
        ASSERT_NE(row->getUserDialogue(), nullptr);
        engine::Text* text = ui_get_child_text(row->getUserDialogue(), "Label_7");
        ASSERT_NE(text, nullptr);
        const engine::Text* rich =
            text->getChildren().empty() ? text : dynamic_cast<engine::RichText*>(text->getChildren()[0].get());
        ASSERT_NE(rich, nullptr);
        EXPECT_EQ(id == 1, rich != text);
        EXPECT_EQ(rich->getString().size(), shown.size());
        EXPECT_TRUE(rich->getString().ends_with("\u2026"));
        // Ten thousand characters at the bubble's width: far fewer lines than three million would take.
        EXPECT_LT(size.height, 30'000) << size.height;
    }
}

TEST_F(ChatWindowTest, TheBubbleFitsItsTextAndLiesOnTheSideOfItsSender) {
    ChatDataManager* chat = ChatDataManager::getInstance();
    chat->addWorldMessageData(chatMessage(1, "me", "mine"));
    chat->addWorldMessageData(chatMessage(2, "ana", "theirs"));
    ValueMap unsafe = chatMessage(3, "ana", "head");
    unsafe["custom_head"] = "../../secret";
    chat->addWorldMessageData(unsafe);
    auto* row = add(ChatMessageWidget::create());
    row->updateMessage(chat->getWorldMessageData(1), 100, 24);
    ASSERT_NE(row->getMyDialogue(), nullptr);
    EXPECT_EQ(row->getUserDialogue(), nullptr);
    engine::Widget* time = ui_get_child_widget(row->getMyDialogue(), "Label_6");
    EXPECT_EQ(ui_get_child_widget(row->getMyDialogue(), "Image_4")->getContentSize(),
              engine::Size(510, 24 + time->getContentSize().height + 20));
    EXPECT_EQ(textOf(row->getMyDialogue(), "Label_7"), "mine");

    row->updateMessage(chat->getWorldMessageData(2), 100, 60);
    EXPECT_EQ(row->getMyDialogue(), nullptr);
    ASSERT_NE(row->getUserDialogue(), nullptr);
    EXPECT_EQ(ui_get_child_widget(row->getUserDialogue(), "Image_4")->getContentSize(),
              engine::Size(510, 60 + time->getContentSize().height + 24));
    EXPECT_EQ(textOf(row->getUserDialogue(), "Label_5"), "(OAK)Lord ana");
    EXPECT_EQ(ui_get_child_widget(row->getUserDialogue(), "Label_5")->getPositionX(), 110);
    EXPECT_FALSE(ui_is_visible(row->getUserDialogue(), "Image_fanyi"));

    // A text measured as two lines is shown in two lines, whole.
    chat->addWorldMessageData(chatMessage(4, "ana", "Riders were seen near the iron hills this morning, my lords."));
    notify(note::kUiMessageUpdated, ValueMap{{"chat_channel", 0}});
    const engine::Size two = chat->getWorldMessageData(4)->getMessageSize();
    row->updateMessage(chat->getWorldMessageData(4), two.width, two.height);
    frames(1);
    engine::Text* shown = ui_get_child_text(row->getUserDialogue(), "Label_7");
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->getLabel()->isCutOff()) << two.height;

    // A head name that would leave the pictures' folder is not fetched: the lord's own head shows.
    row->updateMessage(chat->getWorldMessageData(3), 100, 24);
    frames(2);
    EXPECT_NE(ui_get_child_widget(row->getUserDialogue(), "Image_3"), nullptr);
}

TEST_F(ChatWindowTest, TheListShowsTheNewestHundredMeasuredAndShortContentHangsUnderTheTabsWithoutScrolling) {
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    ChatTableViewLayer* list = chat->getWorldChannelLayer();
    arrive(1, 3);
    ASSERT_EQ(list->getMessages().size(), 3u);
    engine::TableView* table = list->getTableView();
    EXPECT_EQ(table->getViewSize().height, 3 * ChatTableViewLayer::kRowHeight);
    EXPECT_FALSE(table->isTouchEnabled());
    // Windows that come and go do not turn a short list's scrolling on.
    seconds(0.2F);
    EXPECT_FALSE(table->isTouchEnabled());

    GameUser::getInstance()->updateBlacklistDatas(
        ValueMap{{"blacklist", ValueVector{Value(ValueMap{{"black_uid", "rude"}, {"id", 1}})}}});
    ChatDataManager::getInstance()->addWorldMessageData(chatMessage(500, "rude", "blocked"));
    arrive(10, 150);
    EXPECT_EQ(list->getMessages().size(), 100u);
    EXPECT_EQ(list->getMessages().front()->getId(), 159);
    for (const auto& message : list->getMessages()) EXPECT_NE(message->getUID(), "rude");
    EXPECT_TRUE(table->isTouchEnabled());
}

TEST_F(ChatWindowTest, ARoomOrAPrivateChatListsItsOwnConversationWhateverElseItsPushesBring) {
    const auto ids = [](const ChatTableViewLayer* list) {
        std::vector<int64_t> listed;
        for (const auto& message : list->getMessages()) listed.push_back(message->getId());
        return listed;
    };
    const auto inRoom = [](int64_t id, const std::string& uid, const std::string& room) {
        ValueMap message = chatMessage(id, uid, "said in " + room);
        message["room_id"] = room;
        return message;
    };
    ChatDataManager* data = ChatDataManager::getInstance();
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);

    // The private chat with ana: her words and the player's; what bo writes meanwhile is his own conversation.
    ChatLayer::setCurrentRoomId("ana");
    chat->updateChannel(ChatLayer::kPrivatePanel);
    for (const char* uid : {"ana", "me", "bo"}) {
        data->addMessageData(ChatDataManager::kPrivate,
                             chatMessage(data->getPrivateMessageDatas().size() + 1, uid, "hi"));
    }
    notify(note::kUiMessageUpdated, ValueMap{{"chat_channel", 3}});
    EXPECT_EQ(ids(chat->getPrivateChannelLayer()), (std::vector<int64_t>{2, 1}));

    // Room 7: its words, the player's among them, and none of room 8, which the player is in too.
    ChatLayer::setCurrentRoomId("7");
    chat->updateChannel(ChatLayer::kRoomChatPanel);
    data->addMessageData(ChatDataManager::kRoom, inRoom(11, "ana", "7"));
    data->addMessageData(ChatDataManager::kRoom, inRoom(12, "bo", "8"));
    data->addMessageData(ChatDataManager::kRoom, inRoom(13, "me", "7"));
    notify(note::kUiMessageUpdated, ValueMap{{"chat_channel", 2}});
    EXPECT_EQ(ids(chat->getRoomChatChannelLayer()), (std::vector<int64_t>{13, 11}));
}

TEST_F(ChatWindowTest, ANewMessageWaitsWhileThePlayerReadsOlderOnesAndHoldingKeepsTheRowsOnScreen) {
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    ChatTableViewLayer* list = chat->getWorldChannelLayer();
    arrive(1, 40);
    frames(2);
    EXPECT_TRUE(list->isBottom());
    // Scrolled back to older messages.
    list->setContentOffset({0, -1500});
    frames(2);
    EXPECT_FALSE(list->isBottom());
    arrive(41, 1);
    EXPECT_EQ(list->getMessages().front()->getId(), 40);

    // A rebuild that holds its place keeps the rows on screen where they were.
    engine::TableViewCell* cell = list->getUsedCells().front();
    const float before = cell->convertToWorldSpace({}).y;
    const int64_t shown = dynamic_cast<ChatTableCellWidget*>(game::ui::tableRowOf(cell))->getMessageId();
    list->refresh(true);
    frames(1);
    EXPECT_EQ(list->getMessages().front()->getId(), 41);
    for (engine::TableViewCell* now : list->getUsedCells()) {
        auto* row = dynamic_cast<ChatTableCellWidget*>(game::ui::tableRowOf(now));
        if (row && row->getMessageId() == shown) EXPECT_FLOAT_EQ(now->convertToWorldSpace({}).y, before);
    }

    // Back at the bottom, the list catches up by itself.
    arrive(42, 1);
    list->setContentOffset({0, 0});
    frames(3);
    EXPECT_EQ(list->getMessages().front()->getId(), 42);
}

TEST_F(ChatWindowTest, AnInputBarThatGrowsWithItsTextLeavesAReaderWhereTheyScrolledTo) {
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    ChatTableViewLayer* list = chat->getWorldChannelLayer();
    arrive(1, 40);
    frames(2);
    ASSERT_TRUE(list->isBottom());
    // The reader drags the list down to older messages, starts a message, and lets the list come to rest.
    engine::TableView* table = list->getTableView();
    const engine::Vec2 middle =
        table->convertToWorldSpace({table->getViewSize().width / 2, table->getViewSize().height / 2});
    drag(middle, middle - engine::Vec2(0, 400));
    ChatInputWidget* input = chat->getChatInput();
    ASSERT_NE(input->getEditBox(), nullptr);
    tapOn(input->getEditBox());
    seconds(3);
    ASSERT_FALSE(list->isBottom());
    const float offset = table->getContentOffset().y;
    const float bottom = table->getPosition().y;
    const float top = bottom + table->getViewSize().height;

    // Typing until the bar takes a second line leaves the list where the reader has it, below the tabs as before.
    for (int words = 0; words < 30 && input->getGrowth() <= 0; ++words) type("onward ");
    ASSERT_GT(input->getGrowth(), 0);
    frames(2);
    EXPECT_FALSE(list->isBottom());
    EXPECT_FLOAT_EQ(table->getContentOffset().y, offset);
    EXPECT_FLOAT_EQ(table->getPosition().y + table->getViewSize().height, top);
    // The rows make room for the taller bar.
    EXPECT_FLOAT_EQ(table->getPosition().y, bottom + input->getGrowth());
}

TEST_F(ChatWindowTest, TheKeyboardComingAndGoingAndABlockLeaveAReaderWhereTheyScrolledTo) {
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    ChatTableViewLayer* list = chat->getWorldChannelLayer();
    arrive(1, 40);
    frames(2);
    ASSERT_TRUE(list->isBottom());
    engine::TableView* table = list->getTableView();
    const engine::Vec2 middle =
        table->convertToWorldSpace({table->getViewSize().width / 2, table->getViewSize().height / 2});
    drag(middle, middle - engine::Vec2(0, 400));
    seconds(3);
    ASSERT_FALSE(list->isBottom());
    const float offset = table->getContentOffset().y;
    const float bottom = table->getPosition().y;

    // The reader taps the input and the phone's keyboard comes up: the rows ride up on it, the list where it was.
    ChatInputWidget* input = chat->getChatInput();
    ASSERT_NE(input->getEditBox(), nullptr);
    tapOn(input->getEditBox());
    notify(note::kUiKeyboardDidShow, ValueMap{{"height", 720}, {"screen_height", 1920}, {"screen_width", 1080}});
    frames(2);
    ASSERT_TRUE(chat->isIMEOpening());
    EXPECT_FLOAT_EQ(table->getPosition().y, bottom + chat->getTableViewH());
    EXPECT_FALSE(list->isBottom());
    EXPECT_FLOAT_EQ(table->getContentOffset().y, offset);

    // The keyboard goes away: the rows come down again, still where the reader has them.
    notify(note::kUiKeyboardDidHide);
    seconds(0.2F);
    ASSERT_FALSE(chat->isIMEOpening());
    EXPECT_FLOAT_EQ(table->getPosition().y, bottom);
    EXPECT_FALSE(list->isBottom());
    EXPECT_FLOAT_EQ(table->getContentOffset().y, offset);

    // A lord blocked from the rows read leaves them in place, less the blocked lord's own.
    GameUser::getInstance()->updateBlacklistDatas(
        ValueMap{{"blacklist", ValueVector{Value(ValueMap{{"black_uid", "rude"}, {"id", 1}})}}});
    notify(note::kUiChatBlacklistUpdated);
    frames(2);
    EXPECT_FALSE(list->isBottom());
    EXPECT_FLOAT_EQ(table->getContentOffset().y, offset);

    // A reader of the newest rows keeps them in view as the keyboard comes up.
    list->setContentOffset({0, 0});
    frames(2);
    ASSERT_TRUE(list->isBottom());
    notify(note::kUiKeyboardDidShow, ValueMap{{"height", 720}, {"screen_height", 1920}, {"screen_width", 1080}});
    frames(2);
    EXPECT_TRUE(list->isBottom());
}

TEST_F(ChatWindowTest, ASentMessageWaitsForItsReplyAndOneThatIsNotSentComesBackToTheInput) {
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    socket->takeSent();
    ChatInputWidget* input = chat->getChatInput();
    ASSERT_NE(input, nullptr);
    engine::Widget* send = chat->getSendButton();

    tapOn(send);
    EXPECT_TRUE(sent("scm").empty());

    input->setText("Hail");
    input->updateTextNum();
    EXPECT_EQ(textOf(chat->getInputBar(), "text_fontnum"), "4/500");
    tapOn(send);
    const auto requests = sent("scm");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(try_get_int_value(requests[0].getParams(), "chat_channel"), 0);
    EXPECT_EQ(try_get_string_value(requests[0].getParams(), "chat_message"), "Hail");
    EXPECT_EQ(input->getText(), "");
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(send));
    EXPECT_FALSE(send->isBright());
    input->setText("Again");
    tapOn(send);
    EXPECT_TRUE(sent("scm").empty());

    // Refused: the wait ends and the text is back, with a word to the player.
    input->setText("");
    test::receive("escm", R"({"response_status": 400, "response_c": 600012})");
    frames(2);
    EXPECT_TRUE(send->isBright());
    EXPECT_EQ(input->getText(), "Hail");
    EXPECT_EQ(chat->getUnsentText(), "");
    main->getPopupLayer()->closeAllWindows();
    frames(1);

    // A lost connection loses the reply as well.
    tapOn(send);
    ASSERT_EQ(sent("scm").size(), 1u);
    notify(note::kSfsConnectionLost);
    frames(1);
    EXPECT_TRUE(send->isBright());
    EXPECT_EQ(input->getText(), "Hail");
    main->getPopupLayer()->closeAllWindows();
    frames(1);

    // Thirty seconds without a word end the wait too.
    tapOn(send);
    ASSERT_EQ(sent("scm").size(), 1u);
    seconds(31);
    EXPECT_TRUE(send->isBright());
    EXPECT_EQ(input->getText(), "Hail");
    test::takeAlertFaults(log);
}

// A recalled message and a shared report answer under the name of a sent message: neither ends the wait of the
// message being sent, and the message's refusal that comes after still gives its text back.
TEST_F(ChatWindowTest, ARecallOrASharedReportAnsweredWhileAMessageIsOutLeavesItsWait) {
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    socket->takeSent();
    ChatInputWidget* input = chat->getChatInput();
    engine::Widget* send = chat->getSendButton();
    input->setText("Hail");
    tapOn(send);
    ASSERT_EQ(sent("scm").size(), 1u);
    for (const char* answer : {"ercm", "ebrs"}) {
        test::receive(answer, R"({"chat_channel": 0, "chat_list": [{"id": 7, "uid": "me", "nickname": "Lord me",
                                  "message": "", "type": 0, "timestamp": 1736940007}]})");
        frames(2);
        EXPECT_TRUE(RequestingSprite::hasRequestingSprite(send)) << answer << " ended the message's wait";
        EXPECT_EQ(chat->getUnsentText(), "Hail") << answer;
    }
    test::receive("escm", R"({"response_status": 400, "response_c": 600012})");
    frames(2);
    EXPECT_TRUE(send->isBright());
    EXPECT_EQ(input->getText(), "Hail");
    main->getPopupLayer()->closeAllWindows();
    frames(1);

    // The message's own answer ends its wait.
    tapOn(send);
    ASSERT_EQ(sent("scm").size(), 1u);
    test::receive("escm", R"({"chat_channel": 0, "chat_list": [{"id": 8, "uid": "me", "nickname": "Lord me",
                              "message": "Hail", "type": 0, "timestamp": 1736940008}]})");
    frames(2);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(send));
    EXPECT_EQ(chat->getUnsentText(), "");
    test::takeAlertFaults(log);
}

TEST_F(ChatWindowTest, TheCounterCountsCharactersAndTheWorldHeaderNamesAKingdomWithoutItsRow) {
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    ChatInputWidget* input = chat->getChatInput();
    for (const std::string& text : {std::string("abc"), std::string("\u00e9\u00e9\u00e9")}) {
        input->setText(text);
        input->updateTextNum();
        EXPECT_EQ(textOf(chat->getInputBar(), "text_fontnum"), "3/500") << text;
    }
    GameUser::getInstance()->setWorldServerId(4242);
    chat->updateSubTab(ChatLayer::kWorldPanel);
    EXPECT_EQ(textOf(chat->getTabBar(), "Label_47"), "Kingdom #4242");
}

TEST_F(ChatWindowTest, APuzzleRankingAndAPlayerSearchEachWaitForTheirOwnReplyAndALateRankingStillShows) {
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    socket->takeSent();

    // A ranking asked from a shared result, not answered yet: the search of the invite panel still goes.
    chat->openMiniGameRankWidget(7, "2");
    chat->openMiniGameRankWidget(7, "2");
    const auto ranks = sent("gpgr");
    ASSERT_EQ(ranks.size(), 1u);
    EXPECT_EQ(try_get_int_value(ranks[0].getParams(), "puzzle_select_id"), 7);
    ChatLayer::getInvitePanel();
    frames(1);
    chat->doWhenEditBoxReturn("Ann");
    EXPECT_EQ(sent("subn").size(), 1u);
    test::receive("esubn", R"({"list":[]})");
    frames(1);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(chat));
    test::receive("egpgr", R"({"rank_list":[]})");
    frames(1);
    EXPECT_TRUE(chat->isOpenMiniGameRankWidget());
    chat->getChildByTag(9999)->setVisible(false);

    // A ranking that comes after its thirty seconds, while a search waits, is still shown.
    socket->takeSent();
    chat->openMiniGameRankWidget(7, "");
    ASSERT_EQ(sent("gpgr").size(), 1u);
    seconds(31);
    chat->doWhenEditBoxReturn("Bo");
    EXPECT_EQ(sent("subn").size(), 1u);
    test::receive("egpgr", R"({"rank_list":[]})");
    frames(1);
    EXPECT_TRUE(chat->getChildByTag(9999)->isVisible());
}

}  // namespace
