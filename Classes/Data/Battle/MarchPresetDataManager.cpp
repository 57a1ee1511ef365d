/*
 * Keeps the stored presets by number, and beside them one separate working copy for editing. Maps
 * come in through addPreSetData, which compares a preset's status before and after the update to
 * choose a warning. getFakeData copies a stored preset, and isFakeDataChange finds its original
 * again by number.
 */
#include "Classes/Data/Battle/MarchPresetDataManager.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Containers.h"
#include "Classes/View/UIManager.h"

namespace {

struct StatusWarning {
    int32_t from = 0;
    int32_t to = 0;
    const char* text = "";
};

// Not only changes are listed: the last row also fires when a filled preset is stored again as
// filled. A step without a row, such as 0 to 1, stays silent.
constexpr StatusWarning kWarnings[] = {{0, 2, "T400018"}, {1, 2, "T400019"}, {2, 1, "T400020"}, {1, 1, "T400021"}};

// Takes its own copy, so the preset keeps its zero entries. With them gone, {5: 0} equals an empty
// choice.
MarchPresetData::Shares usedShares(MarchPresetData::Shares shares) {
    std::erase_if(shares, [](const auto& share) { return share.second <= 0; });
    return shares;
}

}  // namespace

void MarchPresetData::fromValueMap(const ValueMap& map) {
    readFields(map);
    Monster_ = toIntVector(map, "monster");
    // Emptied first, so a troop that the new map leaves out does not linger.
    Troops_.clear();
    forEachValueMapVector(map, "troops", [&](const ValueMap& troop) {
        Troops_[try_get_int_value(troop, "solder_id")] = try_get_int_value(troop, "precent");
    });
}

std::string MarchPresetData::getRealName() const {
    return Status_ == kFilled && !Name_.empty() ? Name_ : tr("140735", PresetsId_);
}

void MarchPresetDataManager::addPreSetDatas(const ValueVector& presets) {
    guard_([&] {
        presets_.clear();
        forEachValueMapVector(presets, [&](const ValueMap& preset) { addPreSetData(preset, false); });
    });
}

void MarchPresetDataManager::addPreSetData(const ValueMap& preset, bool warn) {
    if (!VERIFY(containsKey(preset, "presets_id"))) return;
    Ptr& stored = presets_[try_get_int_value(preset, "presets_id")];
    // Must be read before updateRecord fills the slot: a number seen for the first time has no old
    // status to compare.
    const bool mayWarn = warn && stored;
    const int32_t before = stored ? stored->getStatus() : 0;
    const int32_t after = updateRecord(stored, preset).getStatus();
    for (const StatusWarning& warning : kWarnings) {
        if (!mayWarn || warning.from != before || warning.to != after) continue;
        UIManager::getInstance()->showWarning(tr(warning.text));
    }
}

MarchPresetDataManager::Ptr MarchPresetDataManager::getPreSetData(int32_t number) const {
    return game::map::getOrDefault(presets_, number);
}

void MarchPresetDataManager::getShowPresetData(std::vector<int32_t>& numbers) const {
    numbers.clear();
    for (const auto& [number, preset] : presets_) numbers.push_back(number);
}

// A negative number, the number already being edited or one that is not stored returns the current
// copy with its edits, which may be null.
MarchPresetDataManager::Ptr MarchPresetDataManager::getFakeData(int32_t number) {
    if (number < 0 || (workingCopy_ && workingCopy_->getPresetsId() == number)) return workingCopy_;
    if (const Ptr stored = getPreSetData(number)) workingCopy_ = std::make_shared<MarchPresetData>(*stored);
    return workingCopy_;
}

// The order of the beasts does not count: {3, 7} equals {7, 3}.
bool MarchPresetDataManager::isFakeDataChange() const {
    const Ptr stored = workingCopy_ ? getPreSetData(workingCopy_->getPresetsId()) : nullptr;
    if (!stored) return false;
    const MarchPresetData& edited = *workingCopy_;
    return edited.getName() != stored->getName() || edited.getIcon() != stored->getIcon() ||
           edited.getHeroId() != stored->getHeroId() ||
           usedShares(edited.getTroops()) != usedShares(stored->getTroops()) ||
           !std::ranges::is_permutation(edited.getMonster(), stored->getMonster());
}
