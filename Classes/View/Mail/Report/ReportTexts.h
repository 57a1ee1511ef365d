#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Plugin/Value.h"

class MonsterDesc;

// What reports write the same way in every section: dates, places, counts and the heroes' experience.

namespace game::mail {

/// A hero's experience with its bonus, rounded up: ceil(experience x (1 + percent / 100)). The product is first
/// rounded to nine decimals, so that 50 with 10 % is 55 and not the 56 of a product that doubles make a hair too big.
int64_t experienceTotal(int64_t experience, double percent);

/// The mail's day and time in the device's time: "03/05/21" (month/day/year) and "09:07:03".
std::string mailDate(int64_t seconds);
std::string mailTime(int64_t seconds);

/// The kingdom number that players see for a server id; the id itself for a server that the table lacks.
int32_t shownServerId(int32_t serverId);
/// The text of a place sentence: {0} the shown kingdom, {1} x and {2} y, each with thousands separators.
std::string placeText(const std::string& key, int32_t serverId, int32_t x, int32_t y);

/// The most arguments that a mail description's text takes, "{0}" to "{3}".
inline constexpr size_t kTemplateArguments = 4;
/// A templated mail's argument by its kind: "1" a text key, "2" an item id (its name with its quality; none for an
/// id that is no number), anything else as it stands; a missing kind counts as "0".
std::string templatedArgument(const ValueVector& params, const ValueVector& kinds, size_t index);
/// The text of the key with its arguments in "{0}" to "{3}"; empty for more arguments than the text has room for.
std::string templatedText(const std::string& key, const ValueVector& params, const ValueVector& kinds);

/// The monster of a hunt: the description that the report carries when it names one, else the table's row of the
/// monster's id; null when neither has it.
std::shared_ptr<MonsterDesc> reportMonster(const std::shared_ptr<MonsterDesc>& described, int32_t monsterId);

}  // namespace game::mail

/// A troop count as reports show it: "" for none, "~1,234" for an estimate.
std::string getTroopText(int32_t count, bool approximate);
/// "LV.12".
std::string getLevelText(int32_t level);
