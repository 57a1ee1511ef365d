/*
 * Fills a login window with the two sides of a kingdom battle and counts down the running phase.
 * The battle group's data supplies both kingdoms, while the player's own entry decides the phase
 * and its end. These two values stay in mode_ and phaseEnd_, which the one-second tick reads again
 * until the time is up. The window must be initialised first, since every fill needs the loaded
 * layout.
 */
#include "Classes/View/World/KingdomCity/WorldKindomBattleWindow.h"

#include <cmath>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/KingdomWarData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Plugin/HelpshiftSDK.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/KingdomTexts.h"
#include "Classes/View/World/KingdomCity/KingdomScorePanel.h"

bool WorldKindomBattleWindow::init() {
    if (!engine::Widget::init() || !loadLayout(this, kLayout)) return false;
    setContentSize(ui_->getContentSize());
    fill({Fill::hidden("Label_1"), Fill::hidden("Label_2"), Fill::hidden("Label_3"), Fill::hidden("Label_4"),
          Fill::hidden("Label_5"), Fill::key("Button_1", "B100400"), Fill::key("Button_2", "B100083")});
    return true;
}

// Without a group, an own entry or two kingdoms this returns early, and the labels stay as init
// left them, hidden. Further kingdoms after the second are ignored.
void WorldKindomBattleWindow::showKingdomBattleInfos() {
    const auto group = WorldDataManager::getInstance()->getKingdomBattleInfoGroupData();
    const auto own = group ? group->getMyKingdomBattleInfo() : nullptr;
    if (!own) return;
    const auto kingdoms = group->getKingdomBattleWarDataVecs();
    if (kingdoms.size() < 2 || !kingdoms[0] || !kingdoms[1]) return;
    phaseEnd_ = own->getKB_status_end_time();
    switch (own->getKB_status()) {
        case 1: mode_ = kPhaseOne; break;
        case 2: mode_ = kPhaseTwo; break;
        // Any other status clears the end time too, so showTimeLeft hides the countdown and no
        // tick is scheduled.
        default:
            mode_ = kNoPhase;
            phaseEnd_ = 0;
            break;
    }
    const auto side = [](const KingdomWarData& kingdom) {
        return std::pair{game::ui::kingdomName(kingdom.getServerId(), "302600"),
                         game::kingdom::kingName(kingdom.getKingAllianceName(), kingdom.getKingUserNickname())};
    };
    const auto [firstName, firstKing] = side(*kingdoms[0]);
    const auto [secondName, secondKing] = side(*kingdoms[1]);
    fill({Fill::text("Label_1", tr("302827", firstName)), Fill::text("Label_2", firstKing),
          Fill::text("Label_3", tr("302828", secondName)), Fill::text("Label_4", secondKing)});
    if (showTimeLeft()) schedule(&WorldKindomBattleWindow::updatePerSecond, engine::Timing(1.0f));
}

bool WorldKindomBattleWindow::showTimeLeft() {
    // The end itself no longer counts as running: with phaseEnd_ at 1000, second 999 still shows a
    // countdown and second 1000 hides it.
    const bool running = mode_ != kNoPhase && phaseEnd_ > 0 && server_timestamp() < phaseEnd_;
    if (!running) {
        fill({Fill::hidden("Label_5")});
        return false;
    }
    fill({Fill::text("Label_5",
                     tr(mode_ == kPhaseTwo ? "206502" : "302814", getTimestampDeviationString(phaseEnd_, true)))});
    return true;
}

void WorldKindomBattleWindow::updatePerSecond(float) {
    // The tick removes itself once the phase is over, as nothing else here stops it.
    if (!showTimeLeft()) unschedule(&WorldKindomBattleWindow::updatePerSecond);
}

bool WorldKindomBattleWindow::onClickAndClose(engine::Touch* touch) {
    return onClicks(
        touch, {{"Button_2", "eventEntrance_click",
                 [] { queueMainSceneAction([](MainScene& scene) { scene.showNewEventEntranceLayer(); }); }},
                {"Button_3", "closeBtn_click", [] { notify(note::kUiCheckCloseLoginFisrtKingdomBattleForTrigger); }}});
}

bool WorldKindomBattleWindow::onClickAndStay(engine::Touch* touch) {
    if (!clicked("Button_1", touch)) return true;
    const auto row = ConfigManager::getInstance()->getDataConfig("publish_id_hs");
    if (!row) return false;
    logClick("help_click");
    // The value is cut to a whole number before it becomes text, so 12 gives "12" and not the
    // "12.000000" that std::to_string makes of a floating-point number.
    HelpshiftSDK::getInstance()->showFAQSection(std::to_string(static_cast<int64_t>(std::trunc(row->getValue(3)))));
    return true;
}
