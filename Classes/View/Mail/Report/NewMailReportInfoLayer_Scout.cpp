// The scout report, which shows more the higher its scout level, and the report of being scouted.

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Effect/StatusConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Mail/ScoutReport.h"
#include "Classes/View/Mail/Report/NewMailReportInfoLayer.h"

namespace {

constexpr int32_t kCityTile = 2;
constexpr int32_t kKingdomCityTile = 11;
/// The tile types, counted from 2, whose troops a scout report lists.
constexpr uint32_t kScoutTroopTiles = 9983;
constexpr int32_t kLordAway = 2;

using Thresholds = NewMailReportInfoLayer::ScoutThresholds;
// The five scout levels at which doShowScoutTroop() reveals more: a rough total, the troop types,
// counts by type, the exact troop names, and at last exact figures. Troops, traps and hospital use
// this row.
constexpr Thresholds kScoutTroopLevels{1, 2, 4, 5, 9};
// The same five steps for reinforcements and rallies, reached later: the rough total needs level 3
// instead of 1, and exact figures need 10 instead of 9.
constexpr Thresholds kScoutAllyLevels{3, 4, 6, 8, 10};

bool isCityOrKingdom(int32_t t) { return t == kCityTile || t == kKingdomCityTile; }

// Marks a total as rough: "1,200" becomes "~1,200".
std::string approximately(const std::string& total) { return string_printf("~%s", total); }

}  // namespace

// The tile type plays no part. Level 10 is the highest level that a section here asks for, so from
// there on nothing is left to announce.
bool canShowScoutLevelTip(int32_t, int32_t L) { return L < 10; }
bool canShowScoutResource(int32_t t) { return t == kCityTile; }
// The lord appears from level 5, but doShowScoutHero() holds back the lord's level until 9.
bool canShowScoutHero(int32_t L) { return L > 4; }
// Bit i of the mask stands for tile type i + 2. In 9983 the bits 0 to 7, 9, 10 and 13 are set, so
// types 2 to 9, 11, 12 and 15 pass, while 10, 13 and 14 do not. The range test must come first,
// because shifting by a negative amount is undefined.
bool canShowScoutTroop(int32_t t) { return t >= 2 && t <= 15 && ((kScoutTroopTiles >> (t - 2)) & 1U) != 0; }
bool canShowScoutTrap(int32_t t) { return t == kCityTile; }
bool canShowScoutReinforceUsers(int32_t t, int32_t L) { return L > 6 && isCityOrKingdom(t); }
// Level 3 here equals the first step of kScoutAllyLevels; change the two together, or the stricter
// one decides.
bool canShowScoutReinforce(int32_t t, int32_t L) { return L > 2 && isCityOrKingdom(t); }
bool canShowScoutRally(int32_t t, int32_t L) { return L > 2 && isCityOrKingdom(t); }
bool canShowScoutBuilding(int32_t t, int32_t L) { return t == kCityTile && L > 8; }
bool canShowScoutCityBuff(int32_t t, int32_t L) { return t == kCityTile && L > 9; }

// Returns a text key and not the text, so callers pass it through tr(). Statuses other than 2 and
// 3 have no text.
std::string getHeroStatusText(int32_t status) {
    switch (status) {
        case 2: return "130916";
        case 3: return "130917";
        default: return "";
    }
}

// Draws the report from top to bottom. The sections share one y, so the order of the calls is the
// order on the page, and each section tests for itself whether tile type and scout level allow it.
void NewMailReportInfoLayer::updateScoutReport(const MailData::Ptr& shown, float* y) {
    const auto report = ScoutReport::newInstance(shown);
    if (!report || !y) return;
    showPictureWidget(y, getReportPictureInfo(shown));
    // In this case the picture and a single tip are the whole report; none of the sections below
    // runs.
    if (report->isUnscount()) return doShowUnScout(y, report);
    doShowScoutLevelTip(y, report);
    doShowScoutResource(y, report);
    doShowScoutHero(y, report);
    doShowScoutMonster(y, report);
    doShowScoutTroop(y, report);
    doShowScoutTrap(y, report);
    doShowScoutHospital(y, report);
    doShowScoutReinforceUsers(y, report);
    doShowScoutReinforce(y, report);
    doShowScoutRally(y, report);
    doShowScoutBuilding(y, report);
    doShowScoutCityBuff(y, report);
}

void NewMailReportInfoLayer::doShowUnScout(float* y, const std::shared_ptr<ScoutReport>& report) {
    if (y && report) showTipInfoWidget(y, "130905");
}

void NewMailReportInfoLayer::doShowScoutLevelTip(float* y, const std::shared_ptr<ScoutReport>& report) {
    if (y && report && canShowScoutLevelTip(report->getTileType(), report->getScoutLevel()))
        showTipInfoWidget(y, "130912");
}

void NewMailReportInfoLayer::doShowScoutResource(float* y, const std::shared_ptr<ScoutReport>& report) {
    if (!y || !report || !canShowScoutResource(report->getTileType())) return;
    showResourceWidget(y, {"130906", "130907"}, getLootRows(report->getResource(), "", report->getScoutLevel() > 1));
}

void NewMailReportInfoLayer::doShowScoutHero(float* y, const std::shared_ptr<ScoutReport>& report) {
    if (!y || !report || !canShowScoutHero(report->getScoutLevel())) return;
    const ScoutReport::ScoutReportLordInfo& lord = report->getLordInfo();
    // An away lord gets the status line alone, even when the report holds a name.
    if (lord.status == kLordAway) return showRowTitleWidget(y, "130914", tr(getHeroStatusText(kLordAway)));
    if (lord.name.empty()) return;
    // From level 9 the real level is passed; below it -1 stands in, the same value that the beast
    // rows without a level use.
    const int32_t level = report->getScoutLevel() >= 9 ? lord.level : -1;
    showRowsTextLevelWidget(y, "130914", tr(getHeroStatusText(lord.status)), {{lord.name, level}});
}

// Unlike the other sections, this one leaves the decision to the report itself and tests neither
// tile type nor scout level here.
void NewMailReportInfoLayer::doShowScoutMonster(float* y, const std::shared_ptr<ScoutReport>& report) {
    if (!y || !report || !report->canShowMonsters()) return;
    const auto& beasts = report->getMonsters();
    if (beasts.empty()) return showRowTitleWidget(y, "130923", "130925");
    std::vector<MailReportRowTextNumWidget::LevelRow> rows;
    for (const ScoutReport::ScoutMonster& beast : beasts) {
        // Each entry is looked up twice, as a plain beast by its id and as a super beast by id and
        // quality. Either lookup may find nothing and then adds no row; only super beasts show a
        // level.
        if (const auto row = BeastConfig::getBeastConfig(beast.id)) rows.emplace_back(row->getName(), -1);
        const int32_t superId = SuperBeastConfig::getSuperBeastIdByTypeAndQuality(beast.id, beast.quality);
        if (const auto row = SuperBeastConfig::getSuperBeastConfig(superId))
            rows.emplace_back(row->getName(), beast.level);
    }
    showRowsTextLevelWidget(y, "130923", "130924", rows);
}

void NewMailReportInfoLayer::doShowScoutTroop(float* y, const std::shared_ptr<ScoutReport>& report) {
    // This calls the overload with the thresholds, which does the actual drawing. The title must
    // be passed as the raw key, because that overload compares it.
    if (y && report && canShowScoutTroop(report->getTileType()))
        doShowScoutTroop(y, "130908", kScoutTroopLevels, report->getScoutLevel(), report->getTroop());
}

void NewMailReportInfoLayer::doShowScoutTrap(float* y, const std::shared_ptr<ScoutReport>& report) {
    // Traps follow the same level steps as troops, though their title is not among those that keep
    // a rough total beside the counts.
    if (y && report && canShowScoutTrap(report->getTileType()))
        doShowScoutTroop(y, "130911", kScoutTroopLevels, report->getScoutLevel(), report->getTraps());
}

void NewMailReportInfoLayer::doShowScoutHospital(float* y, const std::shared_ptr<ScoutReport>& report) {
    if (y && report && report->getTileType() == kCityTile)
        doShowScoutTroop(y, "130922", kScoutTroopLevels, report->getScoutLevel(), report->getHospital());
}

void NewMailReportInfoLayer::doShowScoutReinforceUsers(float* y, const std::shared_ptr<ScoutReport>& report) {
    if (!y || !report || !canShowScoutReinforceUsers(report->getTileType(), report->getScoutLevel())) return;
    const ValueVector& users = report->getReinforceUsers();
    // An empty list still shows its title, so the player learns that there are no reinforcing
    // players.
    if (users.empty()) return showRowTitleWidget(y, tr("130921"), "");
    std::vector<MailReportRowTextNumWidget::TextRow> rows;
    for (const Value& user : users) rows.emplace_back(user.asString(), "");
    showRowsTextNumWidget(y, tr("130921"), "", rows);
}

void NewMailReportInfoLayer::doShowScoutReinforce(float* y, const std::shared_ptr<ScoutReport>& report) {
    if (y && report && canShowScoutReinforce(report->getTileType(), report->getScoutLevel()))
        doShowScoutTroop(y, "130913", kScoutAllyLevels, report->getScoutLevel(), report->getReinforceTroop());
}

void NewMailReportInfoLayer::doShowScoutRally(float* y, const std::shared_ptr<ScoutReport>& report) {
    if (y && report && canShowScoutRally(report->getTileType(), report->getScoutLevel()))
        doShowScoutTroop(y, "130915", kScoutAllyLevels, report->getScoutLevel(), report->getRallyTroop());
}

void NewMailReportInfoLayer::doShowScoutBuilding(float* y, const std::shared_ptr<ScoutReport>& report) {
    if (!y || !report || !canShowScoutBuilding(report->getTileType(), report->getScoutLevel())) return;
    const auto& buildings = report->getBuildings();
    if (buildings.empty()) return showRowTitleWidget(y, tr("130919"), "");
    std::vector<MailReportRowTextNumWidget::TextRow> rows;
    for (const ScoutReport::ScoutBuilding& building : buildings) {
        // A building without a description is left out of the list.
        if (const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(building.id))
            rows.emplace_back(tr(desc->getName()), ui_get_string_with_arg_1("130918", std::to_string(building.level)));
    }
    showRowsTextNumWidget(y, tr("130919"), "", rows);
}

void NewMailReportInfoLayer::doShowScoutCityBuff(float* y, const std::shared_ptr<ScoutReport>& report) {
    if (!y || !report || !canShowScoutCityBuff(report->getTileType(), report->getScoutLevel())) return;
    const CountMap& buffs = report->getBuff();
    if (buffs.empty()) return showRowTitleWidget(y, tr("130920"), "");
    std::vector<MailReportRowTextNumWidget::TextRow> rows;
    // The map goes from status id to a time in seconds; a status without a configuration row is
    // skipped.
    for (const auto& [status, seconds] : buffs) {
        if (const auto row = StatusConfig::getStatusConfig(status))
            rows.emplace_back(tr(row->getName()), getTimeDiffDeviationString(seconds));
    }
    showRowsTextNumWidget(y, tr("130920"), "", rows);
}

// Shows a troop map in as much detail as the level allows. Take kScoutTroopLevels and counts of
// 1,000 and 234 under "130908": level 1 shows "~1,234" alone, levels 2 and 3 add the type names,
// level 4 adds counts by type, levels 5 to 8 use the troops' own names, and from 9 the rows stand
// without the total.
void NewMailReportInfoLayer::doShowScoutTroop(float* y, const std::string& titleKey, const ScoutThresholds& levels,
                                              int32_t level, const CountMap& troops) {
    if (!y || level < levels[0]) return;
    int64_t sum = 0;
    for (const auto& [id, count] : troops) sum += count;
    const std::string total = toThousandSeparatorString(static_cast<long long>(sum));
    // With no troops the total is 0, shown as "~0" until the last step is reached and as "0" from
    // there on.
    if (troops.empty()) return showRowTitleWidget(y, titleKey, level < levels[4] ? approximately(total) : total);
    if (level < levels[1]) return showRowTitleWidget(y, titleKey, approximately(total));
    // These two titles keep the rough total beside their counts. The comparison is with the text
    // key, so a title that was already translated would not match.
    const bool totalled = titleKey == "130908" || titleKey == "130922";
    std::vector<MailReportRowTextNumWidget::CountRow> rows;
    for (const auto& [id, count] : troops) {
        const auto arm = ConfigManager::getInstance()->getArmDesc(id);
        if (!arm) continue;
        if (level < levels[2]) {
            // Below the third step the count is withheld and 0 is passed in its place. Rows are
            // not merged, so two troops of one type give two rows with the same name.
            rows.emplace_back(arm->getTypeName(), 0, true);
        } else if (level < levels[3]) {
            rows.emplace_back(arm->getTypeName(), count, true);
        } else {
            rows.emplace_back(arm->getName(), count, level < levels[4]);
        }
    }
    // At the last step the rows carry the plain counts, and the total is dropped for every title.
    if (level >= levels[4]) return showRowsTextNumWidget(y, titleKey, "", rows);
    if (level < levels[2] || totalled) return showRowsTextNumWidget(y, titleKey, approximately(total), rows);
    showRowsTextNumWidget(y, titleKey, "", rows);
}

void NewMailReportInfoLayer::updateBeScoutReport(const MailData::Ptr& shown, float* y) {
    const auto report = BeScoutReport::newInstance(shown);
    if (!report || !y) return;
    showPictureWidget(y, getReportPictureInfo(shown));
    const std::string name = taggedName(shown->getOwnerAllianceShortName(), shown->getOwnerName());
    std::string message;
    // Type 0 has two sentences, chosen by the unscount flag, and type 1 has one. Any other
    // combination leaves the message empty.
    if (report->getType() == 0 && report->getUnscount() == 1) {
        message = ui_get_string_with_arg_1("130809", name);
    } else if (report->getType() == 0 && report->getUnscount() == 0) {
        message = ui_get_string_with_arg_1("130803", name);
    } else if (report->getType() == 1) {
        message = ui_get_string_with_arg_1("130806", name);
    }
    // For any value but 1 the scouting player stays unnamed: this tip replaces the lord block, and
    // the name and message built above go unused.
    if (report->getUserVisiable() != 1) return showTipInfoWidget(y, "130807");
    WorldController* world = WorldController::getInstance();
    showLordInfoWidget(y, world->getPlayerIcon(shown), name, message, world->getPlayerBorder(shown),
                       shown->getOwnerHead(), shown->getOwnercustomhead());
}
