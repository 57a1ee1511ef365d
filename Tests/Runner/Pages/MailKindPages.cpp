/*
 * Registers pages that each open a single mail: a share screen for the first battle report, or a
 * reward reader chosen by mail subtype. Each opener requests the folder's mails, waits on the
 * shared mail data through `whenReady`, and opens the screen in the follow-up callback. The
 * callbacks look the mail up again in `MailDataManager`, so no mail pointer is carried across the
 * wait.
 */
#include <memory>
#include <string>

#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/Mail/MailListData.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/View/Mail/Reader/MailCommands.h"
#include "Classes/View/Mail/Report/MailReportShareLayer.h"
#include "Classes/View/Mail/Reward/MailSystemRewardLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/HostedScreens.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The system reward reader, opened from the system folder as a tap on a row opens it, on the sandbox's mails.
namespace test::pages {
namespace {

// Returns the first held mail of the subtype in the folder `type`, which need not be the system
// folder: the update page passes `kOfficial`. Null means that the folder is absent or holds no
// such mail yet, and the wait below takes it as not ready.
MailData::Ptr heldSystemMail(int32_t subType, MailType type) {
    const auto folder = MailDataManager::getInstance()->getMailListData(type);
    if (!folder) return nullptr;
    for (const MailData::Ptr& mail : folder->getMails()) {
        if (mail->getSubType() == subType) return mail;
    }
    return nullptr;
}

Screen rewardMailPage(const std::string& page, int32_t subType, MailType type = MailType::kSystem) {
    return {page, Game, inCity([page, subType, type](MainScene& scene) {
                MailManager::getInstance()->doGetMailByType(type, 0);
                // An older mail is on a later page: each page asks for the next until the mail is held.
                whenReady(
                    scene,
                    [subType, type, asked = std::make_shared<int32_t>(0)] {
                        if (heldSystemMail(subType, type)) return true;
                        const auto folder = MailDataManager::getInstance()->getMailListData(type);
                        // `back()` needs a non-empty list. Until the first request has been
                        // answered there is no last id to continue from, so the check just waits.
                        if (folder && !folder->getMails().empty()) {
                            const int32_t last = folder->getMails().back()->getId();
                            // This condition can run many times before an answer comes, so `asked`
                            // remembers the last id a request was made from. If the list ends at
                            // id 40, one check asks from 40 and later checks stay quiet until the
                            // list ends elsewhere, say at 20. The shared pointer lets the lambda
                            // update the value although its captures are const.
                            if (last != *asked) {
                                *asked = last;
                                MailManager::getInstance()->doGetMailByType(type, last);
                            }
                        }
                        return false;
                    },
                    [&scene, page, subType, type] {
                        MailCommands::openMailCommands.at(subType)(heldSystemMail(subType, type), type,
                                                                   MailDataPlace::kList);
                        // The reward pages share one screen id, so the reader is renamed to tell,
                        // for example, the page for subtype 19 from the one for 20.
                        if (engine::Node* reader = scene.find(ScreenId::MailSystemRewardLayer)) reader->setName(page);
                    });
            })};
}

/// The share screen for the newest battle report, as the report's command bar opens it.
Screen sharePage() {
    return {"MailReportShareLayer", Game, inCity([](MainScene& scene) {
                MailManager::getInstance()->doGetMailByType(MailType::kBattleReport, 0);
                whenReady(
                    scene,
                    [] {
                        const auto folder = MailDataManager::getInstance()->getMailListData(MailType::kBattleReport);
                        return folder && !folder->getMails().empty();
                    },
                    [&scene] {
                        // The unchecked `front()` below relies on the wait having seen a folder
                        // with at least one mail.
                        const auto folder = MailDataManager::getInstance()->getMailListData(MailType::kBattleReport);
                        if (auto* share = dynamic_cast<MailReportShareLayer*>(scene.getMailReportShareLayer()))
                            share->setLetterId(folder->getMails().front()->getId());
                        scene.showMailReportShareLayer();
                    });
            })};
}

[[maybe_unused]] const bool kMailKindPages = addPages({
    sharePage(),
    rewardMailPage("MailSystemRewardLayer", 19),
    rewardMailPage("MailSystemRewardLayerRank", 20),
    rewardMailPage("MailSystemRewardLayerAllianceRank", 22),
    // The update notice stands among the official notices.
    rewardMailPage("MailSystemRewardLayerUpdate", 13, MailType::kOfficial),
    rewardMailPage("MailSystemRewardLayerForge", 42),
    rewardMailPage("MailSystemRewardLayerPurchase", 43),
    rewardMailPage("MailSystemRewardLayerItem", 46),
    rewardMailPage("MailSystemRewardLayerEventReport", 49),
});

}  // namespace
}  // namespace test::pages
