#include "Classes/View/Chat/ChatLayer.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The chat window, opened on the kingdom's channel as the bottom menu's chat lines open it.
namespace test::pages {
namespace {

[[maybe_unused]] const bool kChatPages = addPages({
    {"ChatLayer", Game, inCity([](MainScene& scene) {
         if (ChatLayer* chat = scene.getChatLayer()) chat->updateChannel(ChatLayer::kWorldPanel);
         scene.showChatLayer();
     })},
});

}  // namespace
}  // namespace test::pages
