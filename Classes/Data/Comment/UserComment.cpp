/*
 * Reads the comments of a board or thread and keeps them in one list. A map with a known id is
 * read into the comment already held, so pointers handed out by getComment see the new values,
 * while an unknown id appends a new comment. addComment leaves the order alone; getLastCommentTime
 * takes the last entry, which is the oldest only after a sort.
 */
#include "Classes/Data/Comment/UserComment.h"

#include <algorithm>

#include "Classes/Constants/ShownText.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Plugin/RapidJSONUtil.h"

void UserComment::fromValueMap(const ValueMap& map) {
    readFields(map);
    // A board's rows lay out each comment whole: what no box lets a lord type is cut, so that a page of comments of
    // megabytes is held and measured as one of a few lines each.
    Content_ = string_shown_part(Content_, kMostShownCommentCharacters);
    TranslatedContent_ = string_shown_part(TranslatedContent_, kMostShownCommentCharacters);
    // Depends on the translation read above, so reading a known comment again also sets this
    // choice afresh.
    TranslateShowing_ = hasTranslatedMessage();
    RevokeTime_ = 0;
    RoomId_.clear();
    MessageId_ = std::to_string(Id_);
    const Value params = RapidJSONUtil::getValueFromJsonString(try_get_string_value(map, "chat_params"));
    if (params.isMap()) ChatParams_ = params.asValueMap();
    if (!containsKey(map, "buff")) return;
    Buffs_.clear();
    for (const auto& buff : makeRecords<CityBuffData>(try_get_value_vector(map, "buff")))
        Buffs_.emplace(buff->getType(), buff);
}

void UserCommentList::addComments(const ValueVector& comments) {
    for (const Value& comment : comments) addComment(comment.asValueMap());
    sortList();
}

void UserCommentList::addComment(const ValueMap& comment) {
    if (!containsKey(comment, "id")) return;
    if (const auto known = getComment(try_get_int_value(comment, "id"))) return known->fromValueMap(comment);
    comments_.push_back(makeRecord<UserComment>(comment));
}

void UserCommentList::addCommentAndSort(const ValueMap& comment) {
    addComment(comment);
    sortList();
}

// Comments with the same create time keep their relative order, so sorting again does not make
// them swap places.
void UserCommentList::sortList() { std::ranges::stable_sort(comments_, std::greater(), &UserComment::getCreateTime); }

// An unknown id gives a null pointer, which equals no held comment, so nothing is removed.
void UserCommentList::removeComment(int32_t id) { std::erase(comments_, getComment(id)); }

std::shared_ptr<UserComment> UserCommentList::getComment(int32_t id) const {
    const auto found = std::ranges::find(comments_, id, &UserComment::getId);
    return found == comments_.end() ? nullptr : *found;
}

std::vector<int32_t> UserCommentList::getIds() const {
    std::vector<int32_t> ids;
    for (const auto& comment : comments_) ids.push_back(comment->getId());
    return ids;
}
