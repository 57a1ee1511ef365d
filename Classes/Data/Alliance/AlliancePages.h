#pragma once

#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/PagedList.h"

/// The pages of the list of alliances.
class AlliancePageData : public PagedList<AllianceData> {
public:
    AlliancePageData() : PagedList("alliance_list") {}

    /// The first of that id, pages in ascending order; null when none has it.
    std::shared_ptr<AllianceData> getAllianceData(const std::string& id) const {
        return findFirst([&](const AllianceData& alliance) { return alliance.getId() == id; });
    }
};

/// The pages of an alliance search, with its keyword.
class AllianceSearchPageData : public PagedList<AllianceData> {
public:
    AllianceSearchPageData() : PagedList("alliance_list") {}

    PROPERTY(std::string, Keyword);

    void fromValueMap(const ValueMap& reply) {
        readPage(reply);
        Keyword_ = try_get_string_value(reply, "keywords");
    }

    /// The first of that id, pages in ascending order; null when none has it.
    std::shared_ptr<AllianceData> getAllianceData(const std::string& id) const {
        return findFirst([&](const AllianceData& alliance) { return alliance.getId() == id; });
    }
};

/// One player on the alliance's black list.
class AllianceUserBlackList {
public:
    using Ptr = std::shared_ptr<AllianceUserBlackList>;

    RECORD(AllianceUserBlackList);
    /// The id that the removal request names.
    FIELD(int32_t, Id, "id");
    FIELD(std::string, UserId, "user_id");
    FIELD(int32_t, ServerId, "server_id");
    FIELD(std::string, Nickname, "nickname");
    FIELD(std::string, AllianceId, "alliance_id");
    FIELD(std::string, AllianceShortName, "alliance_shortname");
    FIELD(int32_t, Head, "head");
    FIELD(std::string, CustomHead, "custom_head");
    FIELD(int64_t, Power, "power");

    ValueMap toValueMap() const { return {}; }
};

/// The pages of the players on the alliance's black list.
class AllianceUserBlackListPageData : public PagedList<AllianceUserBlackList> {
public:
    AllianceUserBlackListPageData() : PagedList("list") {}
};
