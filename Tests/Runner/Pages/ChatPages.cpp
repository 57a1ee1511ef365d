#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/Chat/MessageData.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Chat/ChatCommandWidget.h"
#include "Classes/View/Chat/ChatContactLayer.h"
#include "Classes/View/Chat/ChatLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Widget/SearchWidget.h"
#include "Engine/Core/Lifeline.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/SceneSearch.h"

// The chat window, opened on the kingdom's channel as the bottom menu's chat lines open it, the panels that its
// contacts open, and the menu of commands that a tap on another lord's message raises.
namespace test::pages {
namespace {

/// What the invitation panel's search is given: a part of the names of the lords of the kingdom.
constexpr char kChatPagesSearched[] = "Lord1000";

/// The newest message of the kingdom's channel from another lord; null while there is none.
std::shared_ptr<MessageData> othersMessage() {
    const auto& messages = ChatDataManager::getInstance()->getWorldMessageDatas();
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
        if (it->second && !it->second->isSelf() && it->second->isNormalMessage()) return it->second;
    return nullptr;
}

/// The chat window on the kingdom's channel, as the bottom menu's chat lines open it, and the panel that a row of its
/// contacts opens: the contacts slide in first, and the row's tap sends them away again.
ChatLayer* contactsRow(MainScene& scene, int32_t panel) {
    ChatLayer* chat = scene.getChatLayer();
    if (!chat) return nullptr;
    chat->updateChannel(ChatLayer::kWorldPanel);
    scene.showChatLayer();
    if (chat->isContactsShown()) {
        chat->showContacts(true);
    } else {
        chat->toggleContacts();
    }
    chat->showCustomPanel(panel);
    return chat;
}

/// The invitation panel with a part of a name typed into its search and returned, as a player looks for lords to ask
/// to be his contacts: the lords whose names hold it.
void searchedInvitees(MainScene& scene) {
    if (!contactsRow(scene, ChatLayer::kInvitePanel)) return;
    if (auto* search = dynamic_cast<SearchWidget*>(findVisible("ChatLayer/SearchWidget")))
        searchFor(*search, kChatPagesSearched);
}

/// The members of the room of which the developed city's lord is a member, as the room's options button shows them:
/// the room's row of the contacts tapped, and then the button once the room's chat shows.
void roomMembers(MainScene& scene) {
    ChatLayer* chat = scene.getChatLayer();
    if (!chat) return;
    chat->updateChannel(ChatLayer::kWorldPanel);
    scene.showChatLayer();
    UserManager::getInstance()->doGetContactRoomList();
    if (!chat->isContactsShown()) chat->toggleContacts();
    chat->showContacts(true);
    const engine::Weak<ChatLayer> window(chat);
    const auto roomRow = [window]() -> engine::Widget* {
        ChatContactLayer* contacts = window ? window->getContactLayer(false) : nullptr;
        engine::Widget* row = contacts ? contacts->getListRow(ChatContactLayer::kRoomTag) : nullptr;
        return row && row->isVisible() ? row : nullptr;
    };
    whenReady(
        scene, [window, roomRow] { return !window || roomRow(); },
        [&scene, window, roomRow] {
            if (engine::Widget* row = roomRow()) tapOn(*row);
            whenReady(
                scene,
                [window] {
                    return !window ||
                           (window->getNowChannel() == ChatLayer::kRoomChatPanel && findVisible("ChatLayer/Button_op"));
                },
                [] {
                    if (engine::Node* options = findVisible("ChatLayer/Button_op")) tapOn(*options);
                });
        });
}

[[maybe_unused]] const bool kChatPages = addPages({
    {"ChatLayer", Game, inCity([](MainScene& scene) {
         if (ChatLayer* chat = scene.getChatLayer()) chat->updateChannel(ChatLayer::kWorldPanel);
         scene.showChatLayer();
     })},
    {"ChatContactLayer", Game, inCity([](MainScene& scene) {
         ChatLayer* chat = scene.getChatLayer();
         if (!chat) return;
         chat->updateChannel(ChatLayer::kWorldPanel);
         scene.showChatLayer();
         UserManager::getInstance()->doGetContactRoomList();
         // Opened again beside a window already slid aside, the panel only comes back.
         if (chat->isContactsShown()) {
             chat->showContacts(true);
         } else {
             chat->toggleContacts();
         }
     })},
    // The panels that the contacts' rows open: the lords whom the player may ask to be his contacts, the invitations
    // to be contacts that he received and sent, and the members of his room.
    {"InviteContactTableViewLayer", Game, inCity(searchedInvitees)},
    {"PendingTableViewLayer", Game, inCity([](MainScene& scene) { contactsRow(scene, ChatLayer::kPendingPanel); })},
    {"RoomManagerTableViewLayer", Game, inCity(roomMembers)},
    namedInCity("ChatCommandWidget",
                [](MainScene& scene) -> engine::Node* {
                    ChatLayer* chat = scene.getChatLayer();
                    if (!chat) return nullptr;
                    chat->updateChannel(ChatLayer::kWorldPanel);
                    scene.showChatLayer();
                    whenReady(
                        scene, [] { return othersMessage() != nullptr; },
                        [window = engine::Weak<ChatLayer>(chat)] {
                            ChatLayer* open = window.get();
                            const auto message = othersMessage();
                            if (open && message) open->updateCommand(*message);
                        });
                    chat->initCommandWidget();
                    return chat->getCommandWidget();
                }),
});

}  // namespace
}  // namespace test::pages
