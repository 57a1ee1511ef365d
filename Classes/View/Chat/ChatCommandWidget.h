#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "Classes/View/Chat/AbstractChatCommandWidget.h"
#include "Engine/Core/Object.h"

class MessageData;

/// The command menu of the chat window, over a message of a channel or a member of a room's member list.
class ChatCommandWidget : public AbstractChatCommandWidget<MessageData> {
public:
    CREATE_WITH_INIT(ChatCommandWidget)

    /// Fills the menu for a tapped message of the panel.
    void updateCommand(int32_t channel, MessageData& message);
    /// Fills the menu for a tapped member of a room, who may have no message.
    void updateMemberCommand(int32_t channel, const std::string& uid, int32_t level, const std::string& nickname,
                             const std::string& allianceId);
    /// A copy of the room's levels by uid.
    void setAuthLevelForChatLayer(const std::map<std::string, int32_t>& levels) {
        roomLevels = {levels.begin(), levels.end()};
    }
    std::shared_ptr<MessageData> getMessageData() override;

private:
    int32_t channel = 0;
    std::unordered_map<std::string, int32_t> roomLevels;
    std::string memberUid;
    std::string memberNickname;
    std::string memberAllianceId;
    int64_t messageId = 0;
};
