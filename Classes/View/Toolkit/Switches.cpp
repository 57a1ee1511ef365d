/*
 * Answers whether features are on, whether the player may use alliance functions and how the
 * purchase score stands, and opens or closes the on-screen keyboard. The answers are read afresh
 * from the shared managers at each call, so nothing is cached here. Alliance checks can raise an
 * alert as a side effect when the caller asks for a warning. The keyboard calls work on a flag and
 * a time that the caller owns, and they reach the keyboard just when that flag really changes.
 */
#include "Classes/View/Toolkit/Switches.h"

#include <string>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Recharge/PurchaseRecords.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Plugin/InputHelper.h"
#include "Engine/Scene/Director.h"

namespace {

/// The global setting, and then the feature switch when one is named.
bool isSwitchedOn(const std::string& setting, const std::string& function = "") {
    // The setting has the last word: when it is off the feature switch isn't consulted, and when
    // it is on an empty function name means no further condition.
    if (!GlobalData::getInstance()->booleanFromKey(setting)) return false;
    return function.empty() || FunctionDesc::isOpen(function);
}

void warnAlliance(bool warn, const std::string& text) {
    // With `warn` false the checks stay silent, so they can also be used to decide what to draw.
    if (warn) WindowController::getInstance()->showAlertWindow("W10000", text, nullptr, "B100033", false, false, false);
}

/// In an alliance with the building; else the alert of what is missing.
bool canUseWithBuilding(bool warn, int32_t building, const std::string& noAlliance, const std::string& noBuilding) {
    // The alliance comes first, so a player lacking both sees one alert, the one about the
    // alliance.
    if (!AllianceDataManager::getInstance()->hasAlliance()) {
        warnAlliance(warn, noAlliance);
        return false;
    }
    if (!Building::hasBuilding(building)) {
        warnAlliance(warn, noBuilding);
        return false;
    }
    return true;
}

template <class Getter>
int32_t scoreOf(Getter total, Getter week, bool weekly) {
    // Both getters share one template type, so the total and the weekly method must have the same
    // signature. The record may be absent, for instance when there is no score to show, and counts
    // as 0.
    const auto score = RechargeDataManager::getInstance()->getPurchaseScore();
    return score ? ((*score).*(weekly ? week : total))() : 0;
}

/// Nothing without a view to show the keyboard on, or when the flag is as asked already.
bool changeIme(bool& open, int64_t& changedAt, bool wanted) {
    // Without a surface the flag is left alone, so a later call can still succeed. A repeated
    // request keeps the old time, which therefore marks the last real change and not the last
    // call.
    if (!engine::Director::getInstance()->getSurface() || open == wanted) return false;
    open = wanted;
    changedAt = client_timestamp();
    return true;
}

}  // namespace

// Both seasonal checks are constants, so whatever depends on them stays off regardless of date or
// settings.
bool isHoliday() { return false; }
bool isHalloween() { return false; }

bool isNewJoinAlliance() { return isSwitchedOn("new_join_alliance", "join_alliance_pup"); }
bool isNewAllianceList() { return isSwitchedOn("new_alliance_list"); }
// Shares the feature switch "alliance_news" with the announcement check below: closing that
// feature turns both off, while their settings can differ.
bool isNewAllianceNews() { return isSwitchedOn("new_alliance_news", "alliance_news"); }
bool isNewAllianceCard() { return isSwitchedOn("new_alliance_card", "alliance_card"); }
bool isNewAllianceNewsAnnouncement() { return isSwitchedOn("new_alliance_news_announcement", "alliance_news"); }
bool isNewJoinAllianceProcess() { return isSwitchedOn("new_join_alliance_process"); }

// Needs the alliance alone; the war and resource help checks below also need a building.
bool ui_can_use_alliance_function(bool warn) {
    if (AllianceDataManager::getInstance()->hasAlliance()) return true;
    warnAlliance(warn, "W20040");
    return false;
}

bool ui_can_use_alliance_war(bool warn) { return canUseWithBuilding(warn, BuildingType::kWarHall, "W20023", "W20024"); }

bool ui_can_use_resource_help(bool warn) {
    return canUseWithBuilding(warn, BuildingType::kTradeHall, "W20039", "W1400004");
}

int32_t getPurchaseScore(bool weekly) {
    return scoreOf(&PurchaseScore::getScore, &PurchaseScore::getWeekScore, weekly);
}

int32_t getPurchaseScoreMax(bool weekly) {
    return scoreOf(&PurchaseScore::getScoreMax, &PurchaseScore::getWeekScoreMax, weekly);
}

int32_t getPurchaseScoreLevel(bool weekly) {
    return scoreOf(&PurchaseScore::getScoreLevel, &PurchaseScore::getWeekScoreLevel, weekly);
}

int32_t getPurchaseScoreLevelMax(bool weekly) {
    return scoreOf(&PurchaseScore::getScoreLevelMax, &PurchaseScore::getWeekScoreLevelMax, weekly);
}

// What is left to the maximum: 500 with a score of 320 gives 180. Without a record both parts are
// 0, and so is the result.
int32_t getPurchaseScoreDiffGold(bool weekly) { return getPurchaseScoreMax(weekly) - getPurchaseScore(weekly); }

void ui_open_ime(bool& open, int64_t& changedAt) {
    // The flag and the time are already updated when the keyboard is called, and a second open
    // without a close between them does nothing.
    if (changeIme(open, changedAt, true)) InputHelper::openKeyboard();
}

void ui_close_ime(bool& open, int64_t& changedAt) {
    if (changeIme(open, changedAt, false)) InputHelper::closeKeyboard();
}
