// The smaller reports: help and reinforcements sent or arrived, a camp taken, a march that failed, troops lost, the
// peace shield, and the reports of a march that found nothing to do.

#include <map>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Config/World/TMXConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Mail/BattleReport.h"
#include "Classes/Data/Mail/MarchReports.h"
#include "Classes/Data/Mail/ScoutReport.h"
#include "Classes/Data/Mail/SystemMails.h"
#include "Classes/View/Mail/Report/NewMailReportInfoLayer.h"
#include "Classes/View/Mail/Report/ReportTexts.h"

namespace {

constexpr char kSystemLordHead[] = "lord_aldrith_head";
constexpr char kSystemLordName[] = "901100";
constexpr char kKingdomCityName[] = "302100";

// Both number styles share the signature that troopRows() takes as countText, so a report picks
// its style by passing one of them.
std::string groupedCount(int64_t count) { return toThousandSeparatorString(static_cast<long long>(count)); }
// The count goes through a double, which holds every whole number exactly only up to 2^53.
std::string englishCount(int64_t count) { return num_to_english_text(static_cast<double>(count)); }

/// The tip of a march error by its cause, when the server names no message.
const std::map<int32_t, std::string>& marchErrorTips() {
    // Built on the first call and shared after it. Causes outside 1 to 6 have no entry, so the
    // caller has to handle a failed find.
    static const std::map<int32_t, std::string> tips{{1, "131214"}, {2, "131209"}, {3, "131212"},
                                                     {4, "131211"}, {5, "131210"}, {6, "131213"}};
    return tips;
}

/// The kingdom number that players see; the id itself for a kingdom without its row.
std::string shownKingdom(int32_t serverId) { return groupedCount(game::mail::shownServerId(serverId)); }

}  // namespace

// Turns troop counts into widget rows of icon, name and count, with countText choosing how the
// number is written. The sum goes into total when the caller passes one; it is added to and not
// reset, so the caller must start it at 0.
ValueVector NewMailReportInfoLayer::troopRows(const CountMap& troops, std::string (*countText)(int64_t),
                                              int64_t* total) {
    ValueVector rows;
    for (const auto& [id, count] : troops) {
        const auto arm = ConfigManager::getInstance()->getArmDesc(id);
        // An id without a configuration row is skipped before the addition, so total matches the
        // rows shown. With 100 of a known id and 50 of an unknown one, the result is one row and a
        // total of 100.
        if (!arm) continue;
        rows.push_back(Value(getSoldier(arm->getIcon(), arm->getName(), countText(count))));
        if (total) *total += count;
    }
    return rows;
}

// Shows a message under the fixed system portrait. The empty strings and the -1 fill the places
// where updateBeScoutReport() passes a player's border, head and custom head.
void NewMailReportInfoLayer::showSystemLord(float* y, const std::string& message) {
    showLordInfoWidget(y, kSystemLordHead, kSystemLordName, message, "", -1, "");
}

// Works for any report view that offers getTips(); a null view adds nothing.
template <class View>
void NewMailReportInfoLayer::doShowErrorTip(float* y, const std::shared_ptr<View>& view) {
    if (view) showTipInfoWidget(y, view->getTips());
}

// Serves both the sent and the arrived kind by trying one view after the other. A mail that fits
// neither returns before the picture, so nothing of the report is drawn.
void NewMailReportInfoLayer::updateResourceHelpReport(const MailData::Ptr& shown, float* y) {
    ResourceInfo resources;
    if (const auto sent = ResourceHelpReport::newInstance(shown)) {
        resources = sent->getResource();
    } else if (const auto arrived = ResourceHelpArrived::newInstance(shown)) {
        resources = arrived->getResource();
    } else {
        return;
    }
    showPictureWidget(y, getReportPictureInfo(shown));
    showResourceWidget(y, {"130503", "130504"}, getHelpRows(resources, "+"));
}

// Handles three kinds that differ only in the view holding the troops: sent, arrived and returned.
// The first view that accepts the mail supplies them, and the drawing below is shared.
void NewMailReportInfoLayer::updateAssistReport(const MailData::Ptr& shown, float* y) {
    CountMap troops;
    if (const auto sent = AssistReport::newInstance(shown)) {
        troops = sent->getTroop();
    } else if (const auto arrived = ReinforceArrived::newInstance(shown)) {
        troops = arrived->getTroop();
    } else if (const auto back = ReinforceReturn::newInstance(shown)) {
        troops = back->getTroop();
    } else {
        return;
    }
    showPictureWidget(y, getReportPictureInfo(shown));
    // The second title is a fixed text here and not a sum, so troopRows() is called without a
    // total.
    showTroopsWidget(y, {"130603", "130604"}, troopRows(troops, &englishCount));
}

void NewMailReportInfoLayer::updateOccupiedCampReport(const MailData::Ptr& shown, float* y) {
    const auto camp = OccupiedCampReport::newInstance(shown);
    if (!camp) return;
    showPictureWidget(y, getReportPictureInfo(shown));
    // The tile carries x, y and the kingdom id, in that order.
    const engine::Vec3 tile{static_cast<double>(camp->getToX()), static_cast<double>(camp->getToY()),
                            static_cast<double>(camp->getToK())};
    std::string place;
    // The kingdom city zone is tested first, so its tiles get the city's name whatever the map
    // data calls them. Without the map configuration, place stays empty and the sentence below is
    // still shown.
    if (WorldController::getInstance()->isInKingdomCitySpriteZone(tile)) {
        place = tr(kKingdomCityName);
    } else if (const auto tmx = ConfigManager::getInstance()->getTMXConfig()) {
        place = tr(tmx->getTMXName(camp->getToK(), camp->getToX(), camp->getToY()));
    }
    // The two lines give the start and the goal of the march. Their kingdom goes through
    // shownKingdom(), while the lookups above need the raw id.
    showInfosWidget(y, ui_get_string_with_arg_1("130702", place),
                    {ui_get_string_with_arg_3("130703", shownKingdom(camp->getFromK()), groupedCount(camp->getFromX()),
                                              groupedCount(camp->getFromY())),
                     ui_get_string_with_arg_3("130704", shownKingdom(camp->getToK()), groupedCount(camp->getToX()),
                                              groupedCount(camp->getToY()))});
    if (camp->hasGeneral())
        showRowsTextLevelWidget(y, "130705", "", {{camp->getGeneralNickname(), camp->getGeneralLevel()}});
    int64_t total = 0;
    // The rows are built in a statement of their own because this call fills total. Inside the
    // argument list of the next call, total could be read before it was summed.
    const ValueVector rows = troopRows(camp->getTroop(), &groupedCount, &total);
    showTroopsWidget(y, {"130707", groupedCount(total)}, rows);
}

void NewMailReportInfoLayer::updateMarchErrorReport(const MailData::Ptr& shown, float* y) {
    const auto error = MarchErrorReport::newInstance(shown);
    if (!error) return;
    showPictureWidget(y, getReportPictureInfo(shown));
    std::string tip;
    // A message id from the server wins and serves as the text key itself: 131250 would become
    // "131250". Otherwise the cause chooses, so cause 2 gives "131209"; with neither, the tip
    // stays empty.
    if (error->getErrorMessageId() >= 1) {
        tip = std::to_string(error->getErrorMessageId());
    } else if (const auto found = marchErrorTips().find(error->getErrorCause()); found != marchErrorTips().end()) {
        tip = found->second;
    }
    showTipInfoWidget(y, tip);
}

void NewMailReportInfoLayer::updateInjuredReport(const MailData::Ptr& shown, float* y) {
    const auto injured = InjuredReport::newInstance(shown);
    if (!injured) return;
    showPictureWidget(y, getReportPictureInfo(shown));
    int64_t dead = 0;
    // This has to run before the message is built, since it fills dead, which both the message and
    // the troop title use.
    const ValueVector rows = troopRows(injured->getTroop(), &groupedCount, &dead);
    int64_t wounded = 0;
    // The wounded are counted but not listed, so no configuration row is looked up for them.
    for (const auto& [id, count] : injured->getInHospitalTroop()) wounded += count;
    showSystemLord(y, ui_get_string_with_arg_2("131103", englishCount(wounded), englishCount(dead)));
    showTroopsWidget(y, {"131104", groupedCount(dead)}, rows);
}

// One of three views supplies the message: shield on, shield off or shield replaced. Picture and
// system portrait are then drawn the same way for all three.
void NewMailReportInfoLayer::updatePeaceShieldReport(const MailData::Ptr& shown, float* y) {
    std::string message;
    if (const auto on = PeaceShieldOn::newInstance(shown)) {
        message =
            ui_get_string_with_arg_2("131807", tr(on->getBuffName()), getTimeDateString_seconds(on->getOpenTime()));
    } else if (const auto off = PeaceShieldOff::newInstance(shown)) {
        static constexpr const char* kShieldOffKeys[] = {"131803", "131804", "131805", "131806"};
        // The type indexes the table, so it must lie from 0 to 3: type 0 gives "131803" and type 3
        // gives "131806". Any other type leaves the message empty, and the portrait is drawn
        // without text.
        if (off->getType() >= 0 && off->getType() < 4) {
            message = ui_get_string_with_arg_2(kShieldOffKeys[off->getType()], tr(off->getBuffName()),
                                               getTimeDateString_seconds(off->getOpenTime()));
        }
    } else if (const auto replaced = PeaceShieldReplace::newInstance(shown)) {
        // The old shield's name comes first, then the new one's, then the time; the text's
        // placeholders depend on this order.
        message = ui_get_string_with_arg_3("131809", tr(replaced->getOldBuffName()), tr(replaced->getBuffName()),
                                           getTimeDateString_seconds(replaced->getOpenTime()));
    } else {
        return;
    }
    showPictureWidget(y, getReportPictureInfo(shown));
    showSystemLord(y, message);
}

// The error reports from here down share one pattern: leave without drawing if the mail is not of
// the kind, then the picture, then the tip for the failure.
void NewMailReportInfoLayer::updateScoutErrorReport(const MailData::Ptr& shown, float* y) {
    const auto error = ErrorScoutReport::newInstance(shown);
    if (!error) return;
    showPictureWidget(y, getReportPictureInfo(shown));
    doShowErrorScout(y, error);
}

void NewMailReportInfoLayer::updateMonsterAttackErrorReport(const MailData::Ptr& shown, float* y) {
    const auto error = ErrorAttackMonsterReport::newInstance(shown);
    if (!error) return;
    showPictureWidget(y, getReportPictureInfo(shown));
    doShowErrorAttackMonster(y, error);
}

void NewMailReportInfoLayer::updateAttackErrorReport(const MailData::Ptr& shown, float* y) {
    const auto error = ErrorNoFightReport::newInstance(shown);
    if (!error) return;
    showPictureWidget(y, getReportPictureInfo(shown));
    doShowErrorNoFight(y, error);
}

void NewMailReportInfoLayer::updateResourceHelpErrorReport(const MailData::Ptr& shown, float* y) {
    const auto error = ErrorResourceHelpReport::newInstance(shown);
    if (!error) return;
    showPictureWidget(y, getReportPictureInfo(shown));
    doShowResourceHelpErrorReport(y, error);
    // After the failure tip come the same titles and rows as in updateResourceHelpReport(), so the
    // player also sees which resources the march carried.
    showResourceWidget(y, {"130503", "130504"}, getHelpRows(error->getResource(), "+"));
}

void NewMailReportInfoLayer::updateAssistErrorReport(const MailData::Ptr& shown, float* y) {
    const auto error = ErrorReinforce::newInstance(shown);
    if (!error) return;
    showPictureWidget(y, getReportPictureInfo(shown));
    doShowAssistErrorReport(y, error);
    // Titles and number style match updateAssistReport(), so failed and successful reinforcements
    // list their troops alike.
    showTroopsWidget(y, {"130603", "130604"}, troopRows(error->getTroop(), &englishCount));
}
