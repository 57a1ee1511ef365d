/*
 * Fills comment board entries and embassy reinforcements from reply maps. Both readers update an
 * existing object, so lists are emptied before they are refilled.
 */
#include "Classes/Data/Alliance/AllianceRecords.h"

#include "Classes/Constants/ShownText.h"
#include "Classes/Data/Effect/EffectData.h"

#include "Classes/Data/User/GameUser.h"

void AllianceComment::fromValueMap(const ValueMap& map) {
    readFields(map);
    // As a lord's board does: its rows lay out each comment whole.
    Message_ = string_shown_part(Message_, kMostShownCommentCharacters);
    TranslatedMessage_ = string_shown_part(TranslatedMessage_, kMostShownCommentCharacters);
    // Each read decides this anew, so a choice set through the property lasts only until the
    // comment is read again.
    TranslateShowing_ = !TranslatedMessage_.empty() && !isSelf();
    if (!map.contains("buff")) return;
    buffs_.clear();
    addBuffsByType(map, buffs_);
}

bool AllianceComment::isSelf() const { return UserId_ == GameUser::getInstance()->getId(); }

void AllianceEmbassyData::fromValueMap(const ValueMap& map) {
    readFields(map);
    soldiers_.clear();
    for (const auto& [id, count] : try_get_value_map(map, "soldiers"))
        soldiers_.push_back({.id = std::atoi(id.c_str()), .count = count.asInt()});
}
