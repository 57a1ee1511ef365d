#pragma once

#include <memory>

#include "Classes/Constants/Record.h"
#include "Classes/Data/RecordMaps.h"
#include "Engine/Core/Geometry.h"

class CityBuffData;

/// One chat message. Reading a map again keeps what it leaves out, except the revoke time and the join flag.
class MessageData {
public:
    enum TranslateState : int32_t { kNotTranslated = 0 };

    /// The value of "type".
    enum Type : int32_t { kNormal = 0, kSystem = 1, kAllianceCard = 2, kUserSystem = 3, kBattleReport = 4, kTypes };

    /// The text key of the messages that name a kingdom title.
    static constexpr char kKingdomTitleText[] = "203601";

    virtual ~MessageData() = default;

    RECORD(MessageData);
    FIELD(int64_t, Id, "id");
    FIELD(std::string, UID, "uid");
    FIELD(std::string, Nickname, "nickname");
    FIELD(std::string, AllianceId, "a_id");
    FIELD(std::string, AllianceShortName, "a_shortname");
    FIELD(int32_t, Head, "head");
    FIELD(std::string, CustomHead, "custom_head");
    FIELD(std::string, Message, "message");
    FIELD(std::string, MessageId, "id");
    FIELD(std::string, TranslatedMessage, "translated_message");
    FIELD(std::string, Language, "language");
    FIELD(std::string, TranslatedLanguage, "translated_language");
    FIELD(std::string, RoomId, "room_id");
    FIELD(int64_t, Time, "timestamp");
    /// 0 while the message stands.
    PROPERTY(int64_t, RevokeTime);
    FIELD(int32_t, VIP, "vip");
    FIELD(int32_t, VIPStatus, "vip_status");
    FIELD(int32_t, Title, "title");
    PROPERTY(int32_t, IsAllianceJoinOpen);
    PROPERTY(TranslateState, TranslateState, kNotTranslated);
    // The sizes at which a screen has laid the texts out.
    PROPERTY(engine::Size, MessageSize);
    PROPERTY(engine::Size, TranslatedMessageSize);
    KIND_FIELD(int32_t, Type, "type", kNormal, kSystem, kAllianceCard, kUserSystem, kBattleReport);
    FIELD(std::string, LocalId, "local_id");
    /// A JSON list, as text.
    FIELD(std::string, LocalParams, "local_params");
    FIELD(std::vector<int32_t>, KingdomTitles, "kingdom_titles");
    PROPERTY(ValueMap, ChatParams);

    static bool isValidMessage(int32_t type) { return type < kTypes; }

    void fromValueMap(const ValueMap& map);
    /// A system text from its key and its arguments; empty unless the arguments are a JSON list.
    virtual std::string getSystemMessage(const std::string& key, const std::string& arguments) const;
    /// What the chat shows.
    std::string getRealMessage() const;

    bool isNormalMessage() const { return Type_ == kNormal; }
    bool isSystemMessage() const { return Type_ == kSystem; }
    bool isAllianceCard() const { return Type_ == kAllianceCard; }
    bool isUserSystemMessage() const { return Type_ == kUserSystem; }
    bool isBattleReport() const { return Type_ == kBattleReport; }
    bool isSelf() const;
    bool isAutoTranslateAllowed() const { return true; }

    bool showTranslatedMessage() const { return showTranslation_; }
    void setShowTranslatedMessage(bool show) { showTranslation_ = show; }
    bool hasTranslatedMessage() const { return !TranslatedMessage_.empty(); }
    bool canShowTranslatedMessage() const { return hasTranslatedMessage() && showTranslation_; }
    /// The sender's city buffs, by type.
    const RecordMap<CityBuffData>& getBuffs() const { return buffs_; }

protected:
    /// The key's text with "{0}", "{1}"... filled in from `arguments`.
    static std::string fill(const std::string& key, const ValueVector& arguments);

private:
    /// Puts the display id of the kingdom named between " K:" and " X:" in its place.
    void showServerId();

    bool showTranslation_ = false;
    RecordMap<CityBuffData> buffs_;
};

/// A message that names a kingdom title: its second argument is the title's id.
class KingdomTitleMessageData : public MessageData {
public:
    std::string getSystemMessage(const std::string& key, const std::string& arguments) const override;
};
