#pragma once

#include "Classes/Data/PagedList.h"

/// A titled text that a member wrote for the alliance's guide.
class AllianceGuide {
public:
    RECORD(AllianceGuide);
    FIELD(int32_t, Id, "id");
    /// The writer.
    FIELD(std::string, UserId, "uid");
    FIELD(std::string, Nickname, "nickname");
    FIELD(int32_t, Head, "head");
    FIELD(std::string, GuideTitle, "guide_title");
    FIELD(std::string, GuideContent, "guide_content");
    FIELD(int32_t, GuideStatus, "guide_status");
    FIELD(int32_t, UpdateTime, "updatetime");

    ValueMap toValueMap() const { return {}; }
};

/// A line of the alliance's message log.
class AllianceMessage {
public:
    RECORD(AllianceMessage);
    FIELD(int32_t, Id, "id");
    /// The player concerned.
    FIELD(int32_t, UserId, "uid");
    FIELD(int32_t, Type, "type");
    FIELD(std::string, Nickname, "nickname");
    FIELD(int64_t, UpdateTime, "updatetime");

    ValueMap toValueMap() const { return {}; }
};

/// The alliance's guide.
class AllianceGuidePageData : public PagedList<AllianceGuide> {
public:
    AllianceGuidePageData() : PagedList("alliance_guide_list") {}
};

/// The alliance's message log, with a search word that no reply sets.
class AllianceMessagePageData : public PagedList<AllianceMessage> {
public:
    PROPERTY(std::string, Keyword);

    AllianceMessagePageData() : PagedList("alliance_message_list") {}
};
