#include <string>
#include <vector>

#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Chat/ChatCommandWidget.h"
#include "Classes/View/Chat/ChatLayer.h"
#include "Classes/View/Chat/ChatUIManager.h"
#include "Classes/View/Chat/RoomManagerTableViewLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

// The management panel of a chat room: its members by level, and what the player's own level lets him do.
namespace {

using Manager = RoomManagerTableViewLayer;

constexpr char kCouncilMembers[] =
    R"({"room_id":"r1","members":[{"uid":"b","nickname":"Bo","chat_privilege":0},)"
    R"({"uid":"me","nickname":"Me","chat_privilege":3},)"
    R"({"uid":"k","nickname":"Kay","alliance_shortname":"ABC","alliance_id":"9","chat_privilege":3},)"
    R"({"uid":"x","nickname":"Xi","chat_privilege":7},)"
    R"({"uid":"h","nickname":"Hex","custom_head":"../../evil","chat_privilege":2}]})";

class RoomManagerTest : public test::AllianceViewTest {
protected:
    RoomManagerTest() { ChatUIManager::getInstance()->setEnabled(true); }

    /// The chat window in the room chat of room r1, its management opened with the options button.
    Manager* openManager(const std::string& roomId = "r1") {
        chat = main->getChatLayer();
        if (!chat) return nullptr;
        chat->updateChannel(ChatLayer::kRoomChatPanel);
        ChatLayer::setCurrentRoomId(roomId);
        main->showChatLayer();
        seconds(0.5F);
        socket->takeSent();
        tapOn(ui_get_child_widget(chat->getTabBar(), "Button_op"));
        return chat->getRoomManagerTableViewLayer();
    }

    ChatLayer* chat = nullptr;
};

TEST_F(RoomManagerTest, MembersComeByLevelInFoldingGroupsAndATapRaisesTheirCommands) {
    Manager* manager = openManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->isVisible());
    EXPECT_EQ(chat->getNowChannel(), ChatLayer::kRoomManagerPanel);
    // Opening asks for this room's members; until they name the player he holds no rights here.
    const auto asked = sent("gcrm");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(try_get_string_value(asked[0].getParams(), "room_id"), "r1");
    EXPECT_EQ(manager->getOwnLevel(), Manager::kUnknownLevel);
    EXPECT_EQ(chat->getCurrentRoomMyAuth(), Manager::kUnknownLevel);

    test::receive("egcrm", kCouncilMembers);
    frames(1);
    EXPECT_EQ(manager->getOwnLevel(), 3);
    EXPECT_EQ(chat->getCurrentRoomMyAuth(), 3);
    const std::vector<std::string> counts = {"(1)", "(0)", "(1)", "(2)", "(0)", "(0)"};
    for (int32_t level = 0; level < Manager::kLevelCount; ++level) {
        EXPECT_TRUE(manager->getGroupHeader(level)->isVisible()) << level;
        EXPECT_EQ(test::textOf(manager->getGroupHeader(level), "Label_4"), counts[level]) << level;
    }
    EXPECT_EQ(test::textOf(manager->getGroupHeader(0), "Label_3"), "Creator");
    // Folded at first: no member row is on screen.
    for (int32_t i : {0, 1, 2, 4}) EXPECT_FALSE(manager->getMemberRow(i)->isVisible()) << i;
    EXPECT_EQ(test::textOf(manager->getMemberRow(2), "Label_3"), "(ABC)Kay");
    EXPECT_EQ(test::textOf(manager->getMemberRow(1), "Label_3"), "Me");

    // Unfolding the members' group opens two rows under it and pushes the next groups down by 70 each.
    const float silencedBefore = manager->getGroupHeader(4)->getPositionY();
    tapOn(manager->getGroupHeader(3));
    EXPECT_TRUE(manager->getMemberRow(1)->isVisible());
    EXPECT_TRUE(manager->getMemberRow(2)->isVisible());
    EXPECT_FALSE(manager->getMemberRow(0)->isVisible());
    EXPECT_FLOAT_EQ(silencedBefore - manager->getGroupHeader(4)->getPositionY(), 140);
    EXPECT_FALSE(ui_get_child_widget(manager->getGroupHeader(3), "Image_right")->isVisible());
    EXPECT_TRUE(ui_get_child_widget(manager->getGroupHeader(3), "Image_down")->isVisible());
    // A level outside the six groups belongs to none; the moderators' group unfolds its own.
    EXPECT_EQ(manager->getMemberRow(3), nullptr);
    tapOn(manager->getGroupHeader(2));
    EXPECT_TRUE(manager->getMemberRow(4)->isVisible());

    // A tap on a member raises the command menu for him.
    tapOn(manager->getMemberRow(2));
    ChatCommandWidget* menu = chat->getCommandWidget();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->getNowUid(), "k");
    EXPECT_EQ(menu->getAuthLevel(), 3);

    // Another room: the old members go at once, and the player's level is unknown again.
    menu->setVisible(false);
    chat->updateChannel(ChatLayer::kRoomChatPanel);
    manager = openManager("r2");
    EXPECT_EQ(manager->getMemberRow(0), nullptr);
    EXPECT_EQ(manager->getOwnLevel(), Manager::kUnknownLevel);
    EXPECT_EQ(test::textOf(manager->getGroupHeader(3), "Label_4"), "(0)");
    EXPECT_EQ(sent("gcrm").size(), 1u);
}

TEST_F(RoomManagerTest, AnotherRoomsLateMembersNeitherFillThisRoomNorHoldBackItsRequest) {
    Manager* manager = openManager("r1");
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(sent("gcrm").size(), 1u);
    // The player goes on to another room before the first room's members come.
    chat->updateChannel(ChatLayer::kRoomChatPanel);
    manager = openManager("r2");
    const auto asked = sent("gcrm");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(try_get_string_value(asked[0].getParams(), "room_id"), "r2");

    // The first room's answer fills nothing here and grants nothing in this room.
    test::receive("egcrm", kCouncilMembers);
    frames(1);
    EXPECT_EQ(manager->getMemberRow(0), nullptr);
    EXPECT_EQ(manager->getOwnLevel(), Manager::kUnknownLevel);
    EXPECT_EQ(chat->getCurrentRoomMyAuth(), Manager::kUnknownLevel);
    EXPECT_EQ(test::textOf(manager->getGroupHeader(3), "Label_4"), "(0)");

    test::receive("egcrm", R"({"room_id":"r2","members":[{"uid":"me","nickname":"Me","chat_privilege":1}]})");
    frames(1);
    ASSERT_NE(manager->getMemberRow(0), nullptr);
    EXPECT_EQ(manager->getOwnLevel(), 1);
    EXPECT_EQ(test::textOf(manager->getGroupHeader(1), "Label_4"), "(1)");
}

TEST_F(RoomManagerTest, TheManagementTabOffersWhatTheOwnLevelAllows) {
    Manager* manager = openManager();
    ASSERT_NE(manager, nullptr);
    engine::Widget* right = ui_get_child_widget(manager->getHeader(), "Button_right");
    engine::Widget* left = ui_get_child_widget(manager->getHeader(), "Button_left");
    struct Case {
        int32_t own;
        bool pinned;
        std::vector<int32_t> rows;
    };
    const std::vector<Case> cases = {
        {0, false, {Manager::kWelcomeTag, Manager::kDeleteTag}},
        {1, true, {Manager::kWelcomeTag, Manager::kLeaveTag, Manager::kLeaveCustomTag}},
        {3, true, {Manager::kLeaveTag, Manager::kLeaveCustomTag}},
        {4, false, {Manager::kLeaveTag}},
        {5, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own);
        LocalDataManager::getInstance()->setUserDefinedRoomId(c.pinned ? "r1" : "r9");
        test::receive("egcrm",
                      R"({"members":[{"uid":"me","nickname":"Me","chat_privilege":)" + std::to_string(c.own) + "}]}");
        frames(1);
        tapOn(right);
        EXPECT_EQ(manager->getMode(), 1);
        EXPECT_FALSE(manager->getGroupHeader(0)->isVisible());
        std::vector<int32_t> shown;
        for (int32_t tag : {Manager::kWelcomeTag, Manager::kDeleteTag, Manager::kLeaveTag, Manager::kLeaveCustomTag})
            if (manager->getActionRow(tag)->isVisible()) shown.push_back(tag);
        EXPECT_EQ(shown, c.rows);
        // Each row sits right under the one above it.
        float above = manager->getHeader()->getPositionY();
        for (int32_t tag : shown) {
            engine::Widget* row = manager->getActionRow(tag);
            EXPECT_FLOAT_EQ(row->getPositionY(), above - row->getContentSize().height);
            above = row->getPositionY();
        }
        // Back to the members: the rows stay until the list comes.
        socket->takeSent();
        tapOn(left);
        EXPECT_EQ(sent("gcrm").size(), 1u);
        if (!c.rows.empty()) EXPECT_TRUE(manager->getActionRow(c.rows[0])->isVisible());
    }
    // Leaving the room, confirmed, goes out on a later frame; the pinned channel is forgotten.
    LocalDataManager::getInstance()->setUserDefinedRoomId("r1");
    test::receive("egcrm", R"({"members":[{"uid":"me","nickname":"Me","chat_privilege":3}]})");
    frames(1);
    EXPECT_FALSE(manager->getActionRow(Manager::kLeaveTag)->isVisible());
    tapOn(right);
    socket->takeSent();
    tapOn(manager->getActionRow(Manager::kLeaveTag));
    EXPECT_TRUE(sent("lcr").empty());
    EXPECT_TRUE(test::showsText(main, "Leave this room? You will need to join it again to read it."));
    auto* question = dynamic_cast<CommonConfirmWindowWidget*>(main->getPopupLayer()->getWindows().back());
    ASSERT_NE(question, nullptr);
    tapOn(question->getConfirmButton());
    frames(2);
    const auto leaving = sent("lcr");
    ASSERT_EQ(leaving.size(), 1u);
    EXPECT_EQ(try_get_string_value(leaving[0].getParams(), "room_id"), "r1");
    EXPECT_EQ(LocalDataManager::getInstance()->getUserDefinedRoomId(), "");
    EXPECT_FALSE(manager->isVisible());
}

}  // namespace
