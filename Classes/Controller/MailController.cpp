/*
 * Picks the title key and picture of a battle report from two tables, and opens shared reports.
 * The table lookups go through one helper that tries two statuses in turn before using a default,
 * so a missing entry never leaves a row without a title or picture name.
 */
#include "Classes/Controller/MailController.h"

#include <map>

#include "Classes/Data/Mail/BattleReport.h"
#include "Classes/View/Mail/Report/NewMailReportLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"

namespace {

const std::map<int32_t, std::string> kTitles{{0, "131042"}, {1, "131002"}, {2, "131003"}, {3, "131024"},
                                             {4, "131025"}, {5, "131026"}, {6, "131027"}, {7, "131028"}};
// Statuses 1 and 4 have no picture of their own. A report with sub-status 4 and status 2 therefore
// shows image_mail_3, while its title 131025 still comes from the sub-status.
const std::map<int32_t, std::string> kImages{{0, "image_mail_2"},  {2, "image_mail_3"},  {3, "image_mail_2"},
                                             {5, "image_mail_14"}, {6, "image_mail_13"}, {7, "image_mail_12"}};
constexpr char kDefaultTitle[] = "131002";
constexpr char kDefaultImage[] = "image_mail_2";

std::string lookUp(const std::map<int32_t, std::string>& table, int32_t first, int32_t second,
                   const std::string& fallback) {
    // The order is the precedence: the second status counts only when the first is not in the
    // table.
    for (const int32_t status : {first, second}) {
        if (const auto found = table.find(status); found != table.end()) return found->second;
    }
    return fallback;
}

}  // namespace

std::string MailController::getBattleReportTitle(int32_t first, int32_t second) {
    return lookUp(kTitles, first, second, kDefaultTitle);
}

std::string MailController::getBattleReportTitle(const std::shared_ptr<BattleReport>& report) {
    if (!report) return kDefaultTitle;
    return lookUp(kTitles, report->getSubStatus(), report->getStatus(), kDefaultTitle);
}

std::string MailController::getBattleReportImage(const std::shared_ptr<BattleReport>& report) {
    if (!report) return kDefaultImage;
    return lookUp(kImages, report->getSubStatus(), report->getStatus(), kDefaultImage);
}

void MailController::showSharedReport(const std::shared_ptr<MailData>& mail) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // Without a main scene or a mail, nothing is opened.
    if (!scene || !mail) return;
    // An existing reader is given the mail before it is shown.
    if (NewMailReportLayer* host = scene->getNewMailReportLayer())
        host->updateMail(mail, mail->getType(), MailDataPlace::kList, true);
    scene->showNewMailReportLayer();
}
