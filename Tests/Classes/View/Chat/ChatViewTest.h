#pragma once

#include <cstdint>

#include "Classes/View/Chat/ChatLayer.h"
#include "Classes/View/Chat/ChatUIManager.h"
#include "Classes/View/MainScene.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace test {

/// The main scene on the whole client with the chat switched on.
class ChatViewTest : public AllianceViewTest {
protected:
    ChatViewTest() { ChatUIManager::getInstance()->setEnabled(true); }

    /// Opens the chat window on the panel as the bottom bar does, and lets it slide in; null without a chat window.
    ChatLayer* openChat(int32_t panel) {
        ChatLayer* chat = main->getChatLayer();
        if (!chat) return nullptr;
        chat->updateChannel(panel);
        main->showChatLayer();
        seconds(0.5F);
        return chat;
    }
};

}  // namespace test
