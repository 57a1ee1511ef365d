#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Widget;
}
class ChatLayer;

/// The management of the private chat that the chat window shows: remove the partner from the contacts, and, while
/// this chat is the player's custom channel, stop using it as that.
class PrivateManagerTableViewLayer : public ScrollLayer {
public:
    static constexpr int32_t kRemoveContactTag = 1000;
    static constexpr int32_t kLeaveCustomChannelTag = 1001;
    static constexpr float kTopBorder = 110;

    static PrivateManagerTableViewLayer* create() { return createScreen<PrivateManagerTableViewLayer>(); }
    bool init();
    /// Shows the second row only while the open chat is the stored custom channel.
    void updateView();
    bool onClick(engine::Touch* touch) override;
    ChatLayer* getChatLayer();
    engine::Widget* getRemoveContactRow() const { return removeContactRow; }
    engine::Widget* getLeaveCustomChannelRow() const { return leaveCustomChannelRow; }

private:
    engine::Widget* removeContactRow = nullptr;
    engine::Widget* leaveCustomChannelRow = nullptr;
};
