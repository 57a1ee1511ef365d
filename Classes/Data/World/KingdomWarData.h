#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "Classes/Constants/Record.h"

class KingdomBattleInfo;

/// A title that a player holds in a kingdom.
class KingdomTitle {
    RECORD(KingdomTitle);
    FIELD(std::string, Uid, "uid");
    FIELD(std::string, Nickname, "nickname");
    FIELD(std::string, AllianceId, "alliance_id");
    FIELD(std::string, AllianceShortName, "alliance_shortname");
    FIELD(int32_t, Title, "kingdom_title");
    FIELD(int32_t, WorldServerId, "world_server_id");
};

/// One kingdom's king, the war for its kingdom city, and the titles that its king hands out. Times are server
/// milliseconds.
class KingdomWarData {
public:
    enum KingdomWarStatus : int32_t { kPeace = 2, kWar = 3 };
    /// A title by its kingdom and its title id.
    using TitleKey = std::pair<int32_t, int32_t>;
    using Titles = std::map<TitleKey, std::shared_ptr<KingdomTitle>>;

    /// One of the player's own titles.
    struct MyTitleInfo {
        int32_t title = 0;
        int32_t serverId = 0;
        int64_t startTime = 0;
        int64_t endTime = 0;
    };

    RECORD(KingdomWarData);
    PROPERTY(int64_t, Countdown);
    /// Empty while no alliance holds the kingdom.
    FIELD(std::string, KingAllianceId, "alliance_id");
    FIELD(std::string, KingAllianceShortName, "alliance_shortname");
    FIELD(std::string, KingAllianceName, "alliance_name");
    FIELD(std::string, KingUserId, "kingdom_uid");
    FIELD(std::string, KingUserNickname, "kingdom_nickname");
    FIELD(std::string, KingdomCustomHead, "kingdom_custom_head");
    FIELD(int32_t, KingUserHead, "kingdom_head");
    FIELD(std::string, KingHeadline, "kingdom_headlines");
    FIELD(int32_t, KingVipStatus, "kingdom_vip_status");
    FIELD(int32_t, KingVipLevel, "kingdom_vip");
    /// The king's city.
    FIELD(int32_t, KingServerId, "kingdom_server_id");
    FIELD(int32_t, KingX, "kingdom_x");
    FIELD(int32_t, KingY, "kingdom_y");
    /// Of the current phase.
    FIELD(int64_t, StartTime, "starttime");
    FIELD(int64_t, EndTime, "endtime");
    FIELD(KingdomWarStatus, Status, "status");
    FIELD(int32_t, KingAllianceFlagShape, "banner1");
    FIELD(int32_t, KingAllianceFlagColor, "banner2");
    FIELD(int32_t, KingAllianceFlagIcon, "banner3");
    FIELD(int32_t, ServerId, "server_id");
    FIELD(int32_t, CrossTitleType, "cross_title_type");
    FIELD(int64_t, NextStartTime, "next_starttime");
    /// When the kingdom may next be renamed.
    FIELD(int64_t, CooldownTime, "kingdom_name_timestamp");

    /// The key of a title, for this record's maps and for the screens that look titles up.
    static TitleKey titleKey(int32_t serverId, int32_t title) { return {serverId, title}; }

    /// Lists that the object lacks keep what they held, but for the titles.
    void fromValueMap(const ValueMap& kingdom);
    void addTitles(const ValueMap& kingdom);
    const Titles& getTitles() const { return titles_; }
    const Titles& getUsedTitles() const { return usedTitles_; }
    /// A title of this kingdom's list, or null.
    std::shared_ptr<KingdomTitle> getTitle(int32_t serverId, int32_t title) const;
    /// From a kingdom to the type of the title that it was given.
    const std::unordered_map<int32_t, int32_t>& getTitleAssignList() const { return titleAssignList_; }
    const std::vector<MyTitleInfo>& getMyTitles() const { return myTitles_; }
    std::shared_ptr<KingdomBattleInfo> getKingdomBattleInfo() const { return battle_; }

    bool isPeace() const { return Status_ == kPeace; }
    bool isWar() const { return Status_ == kWar; }
    /// Whether the king's alliance is the player's.
    bool isFriend() const;

private:
    Titles titles_;
    Titles usedTitles_;
    std::unordered_map<int32_t, int32_t> titleAssignList_;
    std::vector<MyTitleInfo> myTitles_;
    std::shared_ptr<KingdomBattleInfo> battle_;
};
