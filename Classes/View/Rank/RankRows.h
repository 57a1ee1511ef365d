#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Config/RankDesc.h"

class RankData;
class Value;

namespace engine {
class Widget;
}  // namespace engine

// What the leaderboard screens share: how a place's name and score read, which boards a tab lists, the three parts of
// an alliance flag as the server sends them, and where a tapped category or row leads.
namespace game::rank {

/// Who stands behind a row or a card: the tab it belongs to (0 a lord, 1 an alliance), the lord or the alliance, and
/// the lord's portrait or the alliance's flag.
struct Holder {
    int32_t kind = 0;
    std::string uid;
    std::string allianceId;
    std::string customHead;
    std::string flagBanner1;
    std::string flagBanner2;
    std::string flagBanner3;
    int32_t head = 0;
};
/// The holder of a place on a board of the tab.
Holder holderOf(RankTab tab, const RankData& place);

/// A category's place in the lists of its tab and kind.
std::shared_ptr<RankDesc> findBoard(int32_t type, bool yearly);
/// The boards of the tab and kind in list order; with `featured`, only those with a card, in card order.
std::vector<std::shared_ptr<RankDesc>> boardsOf(RankTab tab, bool yearly, bool featured);

/// A score as the board's value type writes it; empty for a type that has no way to write it.
std::string scoreText(RankDesc::ValueType type, const Value& point);
/// "(tag)name" of the place's lord or alliance, by the tab; empty for another tab.
std::string placeName(RankTab tab, const RankData& place);

/// The three parts of a flag (shape, colour, icon), or none when one is empty or no whole number.
std::optional<std::array<int32_t, 3>> flagParts(const std::string& shape, const std::string& colour,
                                                const std::string& icon);
/// Draws the flag into "Image_3", "Image_4" and "Image_5" of the group, when its parts read; false when they do not.
bool showFlag(engine::Widget* group, const std::string& shape, const std::string& colour, const std::string& icon);
/// The lord's portrait in "Image_1" of the group and its border in "Image_2": the uploaded one is fetched under the
/// owner's name, and the built-in head of the id shows when there is none. Returns the uploaded picture's name to wait
/// for, empty when there is none.
std::string showPortrait(engine::Widget* group, const std::string& customHead, int32_t headId,
                         const std::string& owner);
/// Whether the uploaded portrait has been stored, and then shows it in "Image_1" of the group.
bool applyStoredPortrait(engine::Widget* group, const std::string& customHead);

/// The board of a category, shown in the leaderboard list.
void openBoard(RankTab tab, int32_t type, const std::string& nameKey, bool yearly);
/// The profile of a row's lord (kind 0) or alliance (kind 1); nothing for another kind.
void openProfile(int32_t kind, const std::string& uid, const std::string& allianceId);

}  // namespace game::rank
