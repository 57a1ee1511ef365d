#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Chat/ChatLayer.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The chat window's chooser of the custom channel, filled with the city's contacts and rooms.
namespace test::pages {
namespace {

[[maybe_unused]] const bool kChatCustomChannelPages = addPages({
    {"UserDefinedTableViewLayer", Game, inCity([](MainScene& scene) {
         ChatLayer* chat = scene.getChatLayer();
         if (!chat) return;
         chat->updateChannel(ChatLayer::kUserDefinedPanel);
         scene.showChatLayer();
         ChatLayer::getRoomUserDefinedPanel();
         UserManager::getInstance()->doGetContactRoomList();
     })},
});

}  // namespace
}  // namespace test::pages
