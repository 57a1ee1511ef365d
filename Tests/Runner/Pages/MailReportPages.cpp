/*
 * Registers one test page per kind of battle report. Each entry in the table becomes a Screen
 * whose callback, run in the city, requests the mail folder and then goes through two waits: first
 * for a report of the wanted subtype to be held, then for the reader to have drawn its sections.
 * Only after both does the entry's own function run on the reader and choose which node, if any,
 * is given the page's name.
 */
#include <functional>
#include <string>

#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/Mail/MailListData.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/View/Mail/Reader/MailCommands.h"
#include "Classes/View/Mail/Report/MailReportBattleDetailWindow.h"
#include "Classes/View/Mail/Report/NewMailReportInfoLayer.h"
#include "Classes/View/Mail/Report/NewMailReportLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/HostedScreens.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The report reader, opened from the battle-report folder as a tap on a row opens it, on the sandbox's reports.
namespace test::pages {
namespace {

// Takes the first match in the folder's order. Null covers both a folder that is absent and one
// without such a report, so the same call serves as the test to wait on and as the lookup
// afterwards.
MailData::Ptr heldReport(int32_t subType, MailType type = MailType::kBattleReport) {
    const auto folder = MailDataManager::getInstance()->getMailListData(type);
    if (!folder) return nullptr;
    for (const MailData::Ptr& mail : folder->getMails()) {
        if (mail->getSubType() == subType) return mail;
    }
    return nullptr;
}

NewMailReportLayer* shownReportHost(MainScene& scene) {
    return dynamic_cast<NewMailReportLayer*>(scene.find(ScreenId::NewMailReportLayer));
}

/// Asks for the folder's first page and opens the first report of the kind in its reader; `then` names the node of
/// the page once the body is drawn.
void openReport(MainScene& scene, int32_t subType, MailType type, const std::string& page,
                std::function<engine::Node*(NewMailReportLayer&)> then) {
    MailManager::getInstance()->doGetMailByType(type, 0);
    whenReady(
        scene, [subType, type] { return heldReport(subType, type) != nullptr; },
        [&scene, subType, type, page, then] {
            const MailData::Ptr mail = heldReport(subType, type);
            MailCommands::openMailCommands.at(subType)(mail, type, MailDataPlace::kList);
            // Opening the mail is not enough to name the page: the host may not be found yet, or
            // its info layer may still have no section widgets. The host is therefore looked up
            // afresh at each check instead of being kept from an earlier one.
            whenReady(
                scene,
                [&scene] {
                    NewMailReportLayer* host = shownReportHost(scene);
                    return host && host->getInfoLayer() && !host->getInfoLayer()->getSectionWidgets().empty();
                },
                [&scene, page, then] {
                    if (NewMailReportLayer* host = shownReportHost(scene)) {
                        // A null node leaves every name as it is, which battleDetail relies on.
                        if (engine::Node* node = then(*host)) node->setName(page);
                    }
                });
        });
}

Screen reportPage(const std::string& page, int32_t subType, std::function<engine::Node*(NewMailReportLayer&)> then,
                  MailType type = MailType::kBattleReport) {
    // The arguments are captured by value because the callback runs after this function has
    // returned.
    return {page, Game,
            inCity([page, subType, type, then](MainScene& scene) { openReport(scene, subType, type, page, then); })};
}

engine::Node* itself(NewMailReportLayer& host) { return &host; }

engine::Node* battleDetail(NewMailReportLayer& host) {
    // Uses the default folder, as its table entry does, so the lookup follows the same rule that
    // chose the report now open.
    const MailData::Ptr mail = heldReport(MailSubType::kBattle);
    host.showBattleDetailWindow(mail);
    return nullptr;
}

// Initialising this constant is what adds the pages; its value is not read here, hence the
// attribute.
[[maybe_unused]] const bool kMailReportPages = addPages({
    reportPage("NewMailReportLayer", MailSubType::kBattle, itself),
    reportPage("NewMailReportLayerMonster", MailSubType::kAttackMonster, itself),
    reportPage("MailReportBattleDetailWindow", MailSubType::kBattle, battleDetail),
    reportPage("NewMailReportLayerScout", MailSubType::kScout, itself),
    reportPage("NewMailReportLayerScouted", MailSubType::kBeScouted, itself),
    reportPage("NewMailReportLayerInjured", MailSubType::kInjured, itself),
    reportPage("NewMailReportLayerCamp", MailSubType::kOccupiedCamp, itself),
    reportPage("NewMailReportLayerMarchError", MailSubType::kMarchError, itself),
    reportPage("NewMailReportLayerScoutFailed", MailSubType::kErrorScout, itself),
    reportPage("NewMailReportLayerHuntFailed", MailSubType::kErrorAttackMonster, itself),
    reportPage("NewMailReportLayerNoFight", MailSubType::kErrorNoFight, itself),
});

}  // namespace
}  // namespace test::pages
