#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Constants/Hook.h"

/// What the tables' rows ask of the player, whose records stand on the floor above: a row's "can the player
/// afford, unlock or see this" reads them here, and `Data/PlayerFacts.cpp` answers.
namespace player {

// The city
struct HighestBuildingLevel : Hook<HighestBuildingLevel, int32_t(int32_t type)> {};  // 0 without one
/// The level of the first building of the type that the city lists.
struct FirstBuildingLevel : Hook<FirstBuildingLevel, std::optional<int32_t>(int32_t type)> {};
struct HasBuilding : Hook<HasBuilding, bool(int32_t type)> {};
/// Whether a building stands on the plot, in any state but absent.
struct PlotBuilt : Hook<PlotBuilt, bool(int32_t plot)> {};
struct TrainingMax : Hook<TrainingMax, int32_t(int32_t armId)> {};
struct TrapTrainingMax : Hook<TrapTrainingMax, int32_t()> {};
struct AvatarUnlocked : Hook<AvatarUnlocked, bool(int32_t avatarId)> {};

/// The resources that the city holds, all 0 before the city is known.
struct CityStock {
    double wood = 0;
    double iron = 0;
    double food = 0;
    double gold = 0;
    double stone = 0;
};
struct City : Hook<City, CityStock()> {};
/// The highest monster level killed, without a city none.
struct KilledMonsterLevel : Hook<KilledMonsterLevel, std::optional<int32_t>()> {};

// What the player holds
struct HeldItems : Hook<HeldItems, std::optional<int64_t>(int32_t itemId)> {};  // none without the item's record
struct HeldResource : Hook<HeldResource, double(int32_t resourceId)> {};
struct FreeSpeedUpSeconds : Hook<FreeSpeedUpSeconds, int32_t()> {};
/// The largest purchase, once the server has told.
struct LargestPurchase : Hook<LargestPurchase, std::optional<double>()> {};
struct ScienceLevel : Hook<ScienceLevel, std::optional<int32_t>(int32_t scienceId)> {};  // none before research
struct LordLevel : Hook<LordLevel, std::optional<int32_t>()> {};
struct OwnedMaterials : Hook<OwnedMaterials, std::map<int32_t, int64_t>()> {};
struct ForgeBusy : Hook<ForgeBusy, bool()> {};
struct OwnedBeast {
    int32_t beastId = 0;
    int32_t quality = 0;
};
struct Beast : Hook<Beast, std::optional<OwnedBeast>(int32_t type)> {};

// Effects and buffs
struct EffectTotal {
    double percent = 0;
    double value = 0;
};
struct Effect : Hook<Effect, EffectTotal(int32_t effectId)> {};  // 0 and 0 for an effect that does not run
/// The status types of the city buffs that run at the time.
struct RunningCityBuffs : Hook<RunningCityBuffs, std::vector<int32_t>(int64_t now)> {};

// The player's standing
struct AllianceRank : Hook<AllianceRank, int32_t()> {};
/// The player's rank on the year's list of the avatar picture, if it is on it.
struct YearRank : Hook<YearRank, std::optional<int32_t>(int32_t pictureId)> {};
struct ProvisionOpen : Hook<ProvisionOpen, bool()> {};
struct TestMode : Hook<TestMode, bool()> {};
/// The running event of a group, or -1.
struct EventOfGroup : Hook<EventOfGroup, int32_t(int64_t group)> {};

// The tutorial
struct TutorialProgress {
    int32_t savedStep = 0;
    std::string abPlan;
};
struct Tutorial : Hook<Tutorial, TutorialProgress()> {};
/// The server's count of completed trigger steps: the step's id and its times.
struct TriggerMarks : Hook<TriggerMarks, std::vector<std::pair<int32_t, int32_t>>()> {};
/// The count of a trigger that the device keeps.
struct LocalTriggerTimes : Hook<LocalTriggerTimes, int32_t(const std::string& trigger)> {};
/// Whether the tutorial step that is showing must be followed; the tutorial's screens answer.
struct ForcedStepShowing : Hook<ForcedStepShowing, bool()> {};

// What the device keeps for the player
struct BlogLastOpened : Hook<BlogLastOpened, int32_t(int32_t blogId)> {};  // seconds, 0 before
struct SheetSeen : Hook<SheetSeen, bool(int32_t sheetId)> {};
struct MarkSheetSeen : Hook<MarkSheetSeen, void(int32_t sheetId)> {};
struct ChosenLanguage : Hook<ChosenLanguage, std::string()> {};

}  // namespace player
