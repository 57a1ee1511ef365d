#pragma once

#include "Classes/Constants/Record.h"
#include "Classes/Data/RecordMaps.h"
#include "Engine/Core/Geometry.h"

class CityBuffData;

/// A message on a player's comment board.
class UserComment {
    RECORD(UserComment);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, ServerId, "server_id");
    FIELD(std::string, SenderId, "sender_uid");
    FIELD(int32_t, SenderServerId, "sender_server_id");
    FIELD(std::string, SenderNickname, "nickname");
    FIELD(int32_t, SenderHead, "head");
    FIELD(std::string, SenderCustomHead, "custom_head");
    FIELD(int32_t, SenderVip, "vip");
    FIELD(int32_t, SenderVipStatus, "vip_status");
    FIELD(std::string, Content, "content");
    FIELD(std::string, Language, "language");
    FIELD(std::string, SenderAllianceShortName, "alliance_shortname");
    FIELD(std::string, SenderAllianceId, "alliance_id");
    FIELD(int32_t, SenderFlagShape, "banner1");
    FIELD(int32_t, SenderFlagColor, "banner2");
    FIELD(int32_t, SenderFlagIcon, "banner3");
    FIELD(int32_t, SenderPrivilege, "privilege");
    FIELD(std::string, TranslatedContent, "translated_message");
    FIELD(std::string, TranslatedLanguage, "translated_language");
    FIELD(int64_t, CreateTime, "comment_time");
    PROPERTY(int32_t, IsAllianceJoinOpen);
    PROPERTY(bool, TranslateShowing);
    PROPERTY(int32_t, Type);
    PROPERTY(std::string, LocalId);
    PROPERTY(std::string, LocalParams);
    PROPERTY(int64_t, RevokeTime);
    PROPERTY(std::string, RoomId);
    PROPERTY(std::string, MessageId);
    PROPERTY(ValueMap, ChatParams);
    PROPERTY(std::vector<int32_t>, KingdomTitles);
    /// The sender's city buffs, by type.
    PROPERTY(RecordMap<CityBuffData>, Buffs);
    // The sizes at which a screen has laid the texts out.
    PROPERTY(engine::Size, MessageSize);
    PROPERTY(engine::Size, TranslatedMessageSize);

    void fromValueMap(const ValueMap& map);
    ValueMap toValueMap() const { return {}; }

    const std::string& getNickname() const { return SenderNickname_; }
    const std::string& getAllianceId() const { return SenderAllianceId_; }
    bool isBattleReport() const { return false; }
    bool isTranslateShowing() const { return TranslateShowing_; }
    bool showTranslatedMessage() const { return TranslateShowing_; }
    bool hasTranslatedMessage() const { return !TranslatedContent_.empty(); }
    bool canShowTranslatedMessage() const { return hasTranslatedMessage() && TranslateShowing_; }

    // What a chat bubble reads of a message, so that a thread's comments show in the chat's bubbles.
    const std::string& getUID() const { return SenderId_; }
    const std::string& getMessage() const { return Content_; }
    const std::string& getTranslatedMessage() const { return TranslatedContent_; }
    const std::string& getAllianceShortName() const { return SenderAllianceShortName_; }
    const std::string& getCustomHead() const { return SenderCustomHead_; }
    int32_t getHead() const { return SenderHead_; }
    int32_t getVIP() const { return SenderVip_; }
    int32_t getVIPStatus() const { return SenderVipStatus_; }
    /// The age's start in seconds: the create time is in milliseconds.
    int64_t getTime() const { return CreateTime_ / 1000; }
    bool isSystemMessage() const { return false; }
    bool isAllianceCard() const { return false; }
};

/// A board or thread of comments, newest first once it is sorted.
class UserCommentList {
public:
    void addComments(const ValueVector& comments);
    /// Updates a known comment in its place, and appends a new one.
    void addComment(const ValueMap& comment);
    void addCommentAndSort(const ValueMap& comment);
    void sortList();
    void removeComment(int32_t id);

    std::shared_ptr<UserComment> getComment(int32_t id) const;
    std::vector<int32_t> getIds() const;
    /// The time from which to ask for older comments.
    int64_t getLastCommentTime() const { return empty() ? 0 : comments_.back()->getCreateTime(); }
    int32_t getSize() const { return static_cast<int32_t>(comments_.size()); }
    bool empty() const { return comments_.empty(); }

private:
    std::vector<std::shared_ptr<UserComment>> comments_;
};
