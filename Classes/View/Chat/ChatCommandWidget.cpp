/*
 * Points the command menu at a tapped message or a room member. Both entry points store the panel
 * and the target's identity, then choose which list to show. getMessageData() looks the record up
 * again from those stored fields, so a later command works on what the store holds at that moment.
 */
#include "Classes/View/Chat/ChatCommandWidget.h"

#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/Chat/MessageData.h"
#include "Classes/View/Chat/ChatLayer.h"

void ChatCommandWidget::updateCommand(int32_t panel, MessageData& message) {
    channel = panel;
    messageId = message.getId();
    // Commands on a room message depend on its sender's level. A sender absent from roomLevels
    // gets kNoLevel (99), which ranks below every named level.
    if (channel == ChatLayer::kRoomChatPanel && message.getUID() != "SYSTEM") {
        const auto level = roomLevels.find(message.getUID());
        setAuthLevel(level == roomLevels.end() ? kNoLevel : level->second);
        setNowUid(message.getUID());
    }
    if (message.isSelf()) {
        updateSelf(message);
    } else if (message.hasTranslatedMessage()) {
        updateOtherWithTranslate(message);
    } else {
        updateOther(message);
    }
}

// The fields are set first because getMessageData() builds the member from them. The panel must be
// one without a case of its own there: a message panel would look up messageId, which this method
// leaves unchanged.
void ChatCommandWidget::updateMemberCommand(int32_t panel, const std::string& uid, int32_t level,
                                            const std::string& nickname, const std::string& allianceId) {
    channel = panel;
    memberNickname = nickname;
    memberUid = uid;
    memberAllianceId = allianceId;
    setAuthLevel(level);
    setNowUid(uid);
    setNowNickName(nickname);
    const std::shared_ptr<MessageData> member = getMessageData();
    updateOther(*member);
}

std::shared_ptr<MessageData> ChatCommandWidget::getMessageData() {
    const ChatDataManager* chat = ChatDataManager::getInstance();
    switch (channel) {
        case ChatLayer::kWorldPanel: return chat->getWorldMessageData(messageId);
        case ChatLayer::kAlliancePanel: return chat->getAllianceMessageData(messageId);
        case ChatLayer::kRoomPanel:
        case ChatLayer::kRoomChatPanel: return chat->getRoomChatMessageData(messageId);
        case ChatLayer::kPrivatePanel: return chat->getPrivateMessageData(messageId);
        default: {
            // A room member who may have written nothing: the commands work on the member.
            auto member = std::make_shared<MessageData>();
            member->setNickname(memberNickname);
            member->setUID(memberUid);
            member->setAllianceId(memberAllianceId);
            return member;
        }
    }
}
