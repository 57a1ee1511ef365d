/*
 * Reads the avatar hall's rows and decides which of them the player may see. Visibility rests on
 * the row's lock value, and on the player's unlocks only where that value asks for it.
 */
#include "Classes/Config/Shop/AvatarHallConfig.h"

#include "Classes/Config/Columns.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/PlayerFacts.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Time.h"

template class Table<AvatarHallConfig>;

namespace {

enum Lock : int32_t { kFree = 0, kShownLocked = 1, kHiddenUntilUnlocked = 2 };
constexpr int32_t kYearRankType = 4;

}  // namespace

void AvatarHallConfig::fromValueMap(const ValueMap& row) {
    readFields(row);
    Release_ = release_date_to_timestamp(try_get_string_value(row, "release"));
    ModelId_ = static_cast<int32_t>(try_get_longlong_value(row, "model_id"));
    costList = splitColumn(Cost_);
}

bool AvatarHallConfig::isUnlocked() const { return player::AvatarUnlocked::call(Id_); }

bool AvatarHallConfig::canShowInBuildingLayer() const {
    // Only lock value 2 depends on the player; a value outside 0 to 2 hides the avatar.
    return Lock_ == kFree || Lock_ == kShownLocked || (Lock_ == kHiddenUntilUnlocked && isUnlocked());
}

std::string AvatarHallConfig::getDescriptionText() const {
    if (Type_ == kYearRankType) {
        // Without a rank, control falls through to the same text with no argument.
        if (const auto rank = player::YearRank::call(Id_)) return tr(Tips_, std::to_string(*rank));
    }
    return tr(Tips_);
}

void AvatarHallConfig::addAvatarHallConfigConfig(const ValueMap& row, bool replace) {
    table().put(makeRecord<AvatarHallConfig>(row), replace);
}

void AvatarHallConfig::getTableConfigs(std::vector<std::shared_ptr<Tab1Config>>& out) {
    buildCatalogueTabs<AvatarHallConfig>(out);
}

void AvatarHallConfig::getAvatarUnlockConfigs(List& out, int32_t type) {
    for (const auto& [id, avatar] : table().all()) {
        // Neither release nor lock value is checked here, and entries already in the list stay.
        if (avatar->Type_ == type && avatar->isUnlocked()) out.push_back(avatar);
    }
}
