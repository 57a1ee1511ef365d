#pragma once

#include <array>

#include "Classes/Constants/Guard.h"
#include "Classes/Data/Chat/MessageData.h"
#include "Engine/Core/Singleton.h"

/// The chat messages that the client has received, one list per channel, ordered by id. Only one room and one private
/// partner are held at a time: the screens clear those lists when they change. Whole lists are for the main thread.
class ChatDataManager : public engine::Singleton<ChatDataManager> {
public:
    ChatDataManager();
    ~ChatDataManager();
    /// The value of "chat_channel".
    enum Channel : int32_t { kWorld = 0, kAlliance = 1, kRoom = 2, kPrivate = 3, kChannels };
    using MessageList = RecordMap<MessageData, int64_t>;

    static bool isChannel(int32_t channel) { return channel >= kWorld && channel < kChannels; }

    void init() {}
    /// Empties every list, so that another account starts without them.
    void resetAllData();

    /// Adds a message that the list does not hold yet; one it holds stays as it was.
    void addMessageData(Channel channel, const ValueMap& map);
    /// Reads a message that the list holds again; adds none.
    void updateMessageData(Channel channel, const ValueMap& map);
    std::shared_ptr<MessageData> getMessageData(Channel channel, int64_t id) const;
    const MessageList& getMessageDatas(Channel channel) const { return lists_[channel]; }
    void clearMessageDatas(Channel channel);

    void addWorldMessageData(const ValueMap& map) { addMessageData(kWorld, map); }
    void addAllianceMessageData(const ValueMap& map) { addMessageData(kAlliance, map); }
    void addRoomChatMessageData(const ValueMap& map) { addMessageData(kRoom, map); }
    void addPrivateMessageData(const ValueMap& map) { addMessageData(kPrivate, map); }
    void updateWorldMessageData(const ValueMap& map) { updateMessageData(kWorld, map); }
    void updateAllianceMessageData(const ValueMap& map) { updateMessageData(kAlliance, map); }
    void updateRoomChatMessageData(const ValueMap& map) { updateMessageData(kRoom, map); }
    void updatePrivateMessageData(const ValueMap& map) { updateMessageData(kPrivate, map); }
    std::shared_ptr<MessageData> getWorldMessageData(int64_t id) const { return getMessageData(kWorld, id); }
    std::shared_ptr<MessageData> getAllianceMessageData(int64_t id) const { return getMessageData(kAlliance, id); }
    std::shared_ptr<MessageData> getRoomChatMessageData(int64_t id) const { return getMessageData(kRoom, id); }
    std::shared_ptr<MessageData> getPrivateMessageData(int64_t id) const { return getMessageData(kPrivate, id); }
    const MessageList& getWorldMessageDatas() const { return lists_[kWorld]; }
    const MessageList& getAllianceMessageDatas() const { return lists_[kAlliance]; }
    const MessageList& getRoomChatMessageDatas() const { return lists_[kRoom]; }
    const MessageList& getPrivateMessageDatas() const { return lists_[kPrivate]; }
    void clearWorldMessageDatas() { clearMessageDatas(kWorld); }
    void clearAllianceMessageDatas() { clearMessageDatas(kAlliance); }
    void clearRoomChatMessageDatas() { clearMessageDatas(kRoom); }
    void clearPrivateMessageDatas() { clearMessageDatas(kPrivate); }

    /// The messages to show: without blacklisted senders, and without alliance cards while those are off.
    MessageList getFilteredMessage(const MessageList& list) const;

private:
    /// The id of a map that the list may take, or none.
    static std::optional<int64_t> acceptedId(Channel channel, const ValueMap& map);

    Guard guard_{"ChatDataManager"};
    std::array<MessageList, kChannels> lists_;
};
