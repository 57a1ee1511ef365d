#pragma once

#include "Classes/Constants/Record.h"

/// One item of the alliance shop's stock.
class AllianceInventory {
public:
    RECORD(AllianceInventory);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, ItemId, "item_id");
    FIELD(int32_t, ItemNums, "item_nums");

    ValueMap toValueMap() const { return {}; }
};

/// Which alliances the join screens recommend, kept in the player's local settings.
class AllianceFilterData {
public:
    /// 0 the player's own language, 2 English, any other none.
    enum AllianceLanguageFilter : int32_t { kOwnLanguage = 0, kAnyLanguage = 1, kEnglish = 2 };
    /// The ordering asked of the server, a code of the filter screen.
    using AlliancePreferenceFilter = int32_t;

    RECORD(AllianceFilterData);
    FIELD(AllianceLanguageFilter, LanuageFilter, "language");
    FIELD(AlliancePreferenceFilter, PreferenceFilter, "preference");

    ValueMap toValueMap() const {
        return {{"language", static_cast<int32_t>(LanuageFilter_)}, {"preference", PreferenceFilter_}};
    }

    /// The language code that the filter sends: the player's, "en", or "" for any.
    static std::string getAllianceLanguageFilterString(int32_t filter);
};
