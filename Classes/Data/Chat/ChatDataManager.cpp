#include "Classes/Data/Chat/ChatDataManager.h"

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/User/GameUser.h"

namespace {

std::string ownAllianceId() { return AllianceDataManager::getInstance()->getMyAllianceId(); }

bool isNewAllianceCard() {
    return GlobalData::getInstance()->booleanFromKey("new_alliance_card") && FunctionDesc::isOpen("alliance_card");
}

}  // namespace

void ChatDataManager::resetAllData() {
    guard_([&] {
        for (MessageList& list : lists_) list.clear();
    });
}

std::optional<int64_t> ChatDataManager::acceptedId(Channel channel, const ValueMap& map) {
    if (!isChannel(channel) || !containsKey(map, "id")) return std::nullopt;
    if (!MessageData::isValidMessage(try_get_int_value(map, "type"))) return std::nullopt;
    const std::string alliance = try_get_string_value(map, "a_id");
    if (channel == kAlliance && !alliance.empty() && alliance != ownAllianceId()) return std::nullopt;
    return try_get_longlong_value(map, "id");
}

void ChatDataManager::addMessageData(Channel channel, const ValueMap& map) {
    const auto id = acceptedId(channel, map);
    if (!id || getMessageData(channel, *id)) return;
    std::shared_ptr<MessageData> message;
    if (try_get_string_value(map, "local_id") == MessageData::kKingdomTitleText) {
        message = std::make_shared<KingdomTitleMessageData>();
    } else {
        message = std::make_shared<MessageData>();
    }
    message->fromValueMap(map);
    guard_([&] { lists_[channel].emplace(message->getId(), message); });
}

void ChatDataManager::updateMessageData(Channel channel, const ValueMap& map) {
    const auto id = acceptedId(channel, map);
    if (!id) return;
    guard_([&] {
        MessageList& list = lists_[channel];
        const auto found = list.find(*id);
        if (found == list.end()) return;
        const auto message = found->second;
        message->fromValueMap(map);
        list.erase(found);
        list[message->getId()] = message;
    });
}

std::shared_ptr<MessageData> ChatDataManager::getMessageData(Channel channel, int64_t id) const {
    if (!isChannel(channel)) return nullptr;
    return guard_([&] { return game::map::getOrDefault(lists_[channel], id); });
}

void ChatDataManager::clearMessageDatas(Channel channel) {
    if (isChannel(channel)) guard_([&] { lists_[channel].clear(); });
}

ChatDataManager::MessageList ChatDataManager::getFilteredMessage(const MessageList& list) const {
    const GameUser* user = GameUser::getInstance();
    const bool showCards = isNewAllianceCard();
    MessageList shown;
    for (const auto& [id, message] : list) {
        if (user->isInBlacklist(message->getUID())) continue;
        if (message->isAllianceCard() && !showCards) continue;
        shown.emplace(id, message);
    }
    return shown;
}

ChatDataManager::ChatDataManager() = default;
ChatDataManager::~ChatDataManager() = default;
