#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/Chat/MessageData.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Chat/ChatCommandWidget.h"
#include "Classes/View/Chat/ChatLayer.h"
#include "Classes/View/MainScene.h"
#include "Engine/Core/Lifeline.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The chat window, opened on the kingdom's channel as the bottom menu's chat lines open it, and the menu of commands
// that a tap on another lord's message raises.
namespace test::pages {
namespace {

/// The newest message of the kingdom's channel from another lord; null while there is none.
std::shared_ptr<MessageData> othersMessage() {
    const auto& messages = ChatDataManager::getInstance()->getWorldMessageDatas();
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
        if (it->second && !it->second->isSelf() && it->second->isNormalMessage()) return it->second;
    return nullptr;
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
