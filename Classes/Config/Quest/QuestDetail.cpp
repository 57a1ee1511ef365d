#include "Classes/Config/Quest/QuestDetail.h"

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/ConfigController.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Strings.h"

template class Table<QuestDetail>;

namespace {

constexpr int32_t kTypesWithoutAmount[] = {22, 35};
constexpr const char* kResourceNames[] = {"900401", "900402", "900403", "900404", "900400"};
constexpr const char* kResourceWithDiamondNames[] = {"900401", "900402", "900403", "900404", "900405", "900400"};

struct ViewGroup {
    std::string icon;
    std::string name;
};

struct ViewGroups {
    std::mutex mutex;
    std::map<int32_t, ViewGroup> byView;
};

ViewGroup viewGroup(int32_t typeView) {
    auto& groups = engine::processState<ViewGroups>();
    std::lock_guard lock(groups.mutex);
    const auto found = groups.byView.find(typeView);
    return found == groups.byView.end() ? ViewGroup() : found->second;
}

std::string nameAt(std::span<const char* const> names, int32_t index) {
    return index >= 0 && index < std::ssize(names) ? names[index] : "";
}

std::string troopNames(const std::string& ids) {
    std::string names;
    for (const int32_t id : getIntVectorFromRegex(ids)) {
        if (const auto troop = ConfigManager::getInstance()->getArmDesc(id)) names += tr(troop->getName()) + " ";
    }
    if (!names.empty()) names.pop_back();
    return names;
}

}  // namespace

void QuestDetail::loadQuestDetail() {
    const auto source = ConfigController::getInstance()->getConfigDataMap(kTable.name);
    if (!source) return;
    for (size_t index = 0; index < source->size(); ++index) addQuestDetail(source->rowAt(index), false);
}

void QuestDetail::addQuestDetail(const ValueMap& row, bool update) {
    if (!containsKey(row, "id")) return;
    const Ptr quest = table().peek(try_get_int_value(row, "id"));
    if (!quest) {
        table().add(row);
        return;
    }
    if (update) quest->parseFromValueMap(row);
    quest->tip_.clear();
}

void QuestDetail::addQuestDetail(const ValueVector& rows) {
    forEachValueMapVector(rows, [](const ValueMap& row) { addQuestDetail(row, true); });
}

void QuestDetail::parseFromValueMap(const ValueMap& row) {
    readFields(row);
    auto& groups = engine::processState<ViewGroups>();
    std::lock_guard lock(groups.mutex);
    groups.byView[TypeView_] = {.icon = TypeIcon_, .name = TypeName_};
}

std::string QuestDetail::getTypeIcon(int32_t typeView) { return viewGroup(typeView).icon; }

std::string QuestDetail::getTypeName(int32_t typeView) { return viewGroup(typeView).name; }

std::string QuestDetail::getResourceName(int32_t index) { return nameAt(kResourceNames, index); }

std::string QuestDetail::getResourceWithDiamondName(int32_t index) { return nameAt(kResourceWithDiamondNames, index); }

const std::string& QuestDetail::getQuestTip() const {
    if (tip_.empty()) tip_ = buildTip();
    return tip_;
}

std::string QuestDetail::buildTip() const {
    const int32_t subject = Value(Para1_).asInt();
    const auto about = [&](const auto& row) { return row ? tr(Tips_, tr(row->getName()), Para2_) : std::string(); };
    switch (TypeView_) {
        case kBuilding: return about(BuildingConfigManager::getInstance()->getBuildingDesc(subject));
        case kResearch: return about(ConfigManager::getInstance()->getScienceDesc(subject));
        case kTroops: return tr(Tips_, troopNames(Para1_), Para2_);
        case kResource: return tr(Tips_, tr(getResourceWithDiamondName(subject)), Para2_);
        case kAmountOrPlain:
            return std::ranges::count(kTypesWithoutAmount, Type_) > 0 ? tr(Tips_) : tr(Tips_, "", Para2_);
        case kAmount:
        case kOtherAmount: return tr(Tips_, "", Para2_);
        default: return tr(Tips_);
    }
}
