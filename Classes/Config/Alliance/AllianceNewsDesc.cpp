/*
 * Turns the parameters of an alliance news entry into its icon and its text. The row's type
 * decides which parameters are ranks, keys or ids; textFor() has localized() replace those by
 * names and then fills the translated description with the result.
 */
#include "Classes/Config/Alliance/AllianceNewsDesc.h"

#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Strings.h"

template class Table<AllianceNewsDesc>;

namespace {

constexpr int32_t kEquipmentForged = 1;
constexpr int32_t kLowestRank = 1;
constexpr int32_t kHighestRank = 5;

bool isAboutTitle(int32_t type) { return type == 17 || type == 18; }
bool isAboutRank(int32_t type) { return type == 20 || type == 21; }

}  // namespace

std::string AllianceNewsDesc::iconFor(const ValueVector& params, int32_t kingdomTitleId) const {
    // With fewer than three parameters there is no rank to read, and the row's own icon is used.
    // The same icon serves when a title id is unknown.
    if (isAboutRank(Type_) && params.size() >= 3) return getRankIcon(params[2].asInt());
    if (isAboutTitle(Type_)) {
        const auto title = WorldConfigManager::getInstance()->getKingdomWarTitleDesc(kingdomTitleId);
        if (title) return title->getIcon();
    }
    return Icon_;
}

ValueVector AllianceNewsDesc::localized(ValueVector params) const {
    if (isAboutTitle(Type_) && params.size() >= 2) params[1] = tr(params[1].asString());
    if (Type_ == kEquipmentForged && params.size() >= 3) {
        // The server sends the piece and then its quality; the text names them the other way round.
        if (const auto equipment = EquipmentConfig::getEquipmentConfig(params[1].asInt())) {
            // The equipment is looked up before this line overwrites its id, and the quality is
            // read before the next line replaces it. Parameters {x, 1001, 3} become {x, name of
            // quality 3, name of piece 1001}; an unknown piece leaves them as they were.
            params[1] = tr(EquipmentConfig::getQualityNameKey(params[2].asInt()));
            params[2] = tr(equipment->getName());
        }
    }
    return params;
}

std::string AllianceNewsDesc::textFor(const ValueVector& params) const {
    std::vector<TextArgument> arguments;
    for (const Value& param : localized(params)) arguments.emplace_back(param.asString());
    return fillPlaceholders(tr(Description_), arguments);
}

std::string AllianceNewsDesc::getRankIcon(int32_t rank) {
    // Rank 3 gives "icon_rank_3"; 0 and 6 both give "icon_rank_1".
    return string_concat("icon_rank_", rank >= kLowestRank && rank <= kHighestRank ? rank : kLowestRank);
}
