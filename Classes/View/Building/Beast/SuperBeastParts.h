#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Geometry.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine
class ArmatureWidget;
class BeastiaryData;
class SuperBeastConfig;
class TmpEvolveProperty;

/// What the super beast screens share: the beast behind a row id, its experience and level digits, its idle
/// animation, the effect lists of its rows and the trial attributes' roll, lock and save.
namespace game::beast {

inline constexpr int32_t kBeastiaryType = 103100;
/// The item that a roll of the trial attributes spends, 2 to the power of the locked ones at a time.
inline constexpr int32_t kRollItem = 1000403;
inline constexpr char kIdleMovement[] = "stand";
inline constexpr int32_t kAnimationZOrder = 402;
/// Every evolution request of the evolution tab names no quality.
inline constexpr int32_t kNoQuality = -1;

/// Loads the layout of that name ("new/..."), prepared, into the parent at the position; null if it cannot.
engine::Widget* addLayout(engine::Node* parent, const std::string& layout, engine::Vec2 position = {});

/// Loads the sheet of the super beast screens' pictures.
void preloadIronsmithSheet();

/// The text of a tip bubble (`addEmptyTipWidget`), a finished one.
void setTipText(engine::Widget* tip, const std::string& text);

/// The room that a tip bubble's text takes, with a margin, whatever the height of its layout.
float tipHeight(const engine::Widget* tip);
/// Stands the tip bubble, at its scale, so that the middle of its text, which need not be the middle of its layout, is
/// at `middle`.
void placeTipText(engine::Widget* tip, engine::Vec2 middle);

/// A super beast row and the player's record of its type; either may be null.
struct Owned {
    std::shared_ptr<SuperBeastConfig> row;
    std::shared_ptr<BeastiaryData> beast;

    explicit operator bool() const { return row && beast; }
    /// The beast id that every request names: the row's type.
    int32_t type() const;
};
Owned ownedSuperBeast(int32_t monsterId);

/// One entry of an effect list "id;value|id;value" or "id;min;max|...", with `parts` fields, whose effect exists.
struct EffectEntry {
    int32_t id = 0;
    std::vector<double> values;
};
std::vector<EffectEntry> effectEntries(const std::string& list, size_t parts);

/// The share of the level's span that `current` covers, 0 to 100; with a span of 0, 100 when `current` is positive.
int32_t experiencePercent(int64_t current, int64_t span);

/// The experience within the level as "current/span" (or "144526" at the top level) and its bar.
void fillExperience(engine::Widget* part, const std::string& label, const std::string& bar, const BeastiaryData& beast);

/// The level in the digit pictures "multiplier_icon_N", centred in the panel with an offset of 3.
void drawLevelDigits(engine::Widget* panel, int32_t level);

/// The idle animation of `name` playing in the slot: replaced when it shows another one, made when missing.
void placeIdleAnimation(engine::Node* parent, ArmatureWidget*& slot, const std::string& name, engine::Vec2 position,
                        float scale);

/// The number of locked attributes among those of `quality` (all when it is kNoQuality).
int32_t lockedCount(const std::vector<TmpEvolveProperty>& properties, int32_t quality = kNoQuality);
/// The ids that are locked once the tapped attribute's lock turns over; `locking` says whether it becomes locked.
std::vector<int32_t> idsAfterToggle(const std::vector<TmpEvolveProperty>& properties, int32_t tapped, int32_t quality,
                                    bool* locking);

/// A new roll of the unlocked attributes, for 2^locked of the roll item, bought for gold when they are missing.
void rollAgain(int32_t type, int32_t quality, int32_t locked);
/// Keeps the roll, after two confirmations.
void saveRoll(int32_t type, int32_t quality);
/// Locks the ids: asked first when one more becomes locked, sent at once otherwise.
void lockAttributes(int32_t type, const std::vector<int32_t>& ids, int32_t quality, bool locking);

}  // namespace game::beast
