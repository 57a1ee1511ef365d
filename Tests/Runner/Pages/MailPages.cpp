/*
 * Registers pages that show the mail home, open a folder through its folder list, and then act on
 * that folder once its table exists. The table can come later than the folder's screen, so the
 * follow-up work runs in a `whenReady` callback. Those waits also end when the folder is no longer
 * on screen, so each callback checks again what is shown before it touches anything.
 */
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/View/Mail/Home/NewMailLayer.h"
#include "Classes/View/Mail/List/MailOverviewLayer.h"
#include "Classes/View/Mail/List/MailOverviewTableViewLayer.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The mailbox, opened as the HUD's mail button opens it, and its folders as their rows open them.
namespace test::pages {
namespace {

// Searches the scene on each call instead of keeping a pointer, so a folder closed during a wait
// turns up as null rather than as a stale layer.
MailOverviewLayer* shownFolder(MainScene& scene) {
    return dynamic_cast<MailOverviewLayer*>(scene.find(ScreenId::MailOverviewLayer));
}

/// The folder's list once its first page has come.
MailOverviewTableViewBaseLayer* listedFolder(MainScene& scene) {
    MailOverviewLayer* folder = shownFolder(scene);
    return folder ? folder->getTableViewLayer() : nullptr;
}

// The home has to be shown first, since its folder list is what opens the folder. If either is
// missing nothing opens, and a caller's wait can end at once because `shownFolder` gives null.
void openFolder(MainScene& scene, MailType type) {
    scene.showMailLayerFromBottom();
    auto* home = dynamic_cast<NewMailLayer*>(scene.find(ScreenId::NewMailLayer));
    if (home && home->getFolderList()) home->getFolderList()->showOverviewLayer(type);
}

/// A folder's page: the folder with its first page, and then what `then` does with it.
Screen folderPage(
    const std::string& name, MailType type,
    std::function<void(MainScene&, MailOverviewLayer&)> then = [](MainScene&, MailOverviewLayer&) {}) {
    return {name, Game, inCity([name, type, then](MainScene& scene) {
                openFolder(scene, type);
                // A folder closed before its page came waits no longer.
                whenReady(
                    scene, [&scene] { return listedFolder(scene) != nullptr || !shownFolder(scene); },
                    [&scene, name, then] {
                        MailOverviewLayer* folder = shownFolder(scene);
                        // The wait ends either with a table or with the folder gone; only the
                        // first case may run `then`, which takes the folder by reference.
                        if (!folder || !folder->getTableViewLayer()) return;
                        then(scene, *folder);
                        // Several pages reuse this layer, three of them on the inbox alone, so the
                        // page's name is what tells them apart.
                        folder->setName(name);
                    });
            })};
}

/// The first thread of the inbox.
int32_t firstThread(MainScene&) {
    const auto inbox = MailDataManager::getInstance()->getMailListData(MailType::kInbox);
    if (!inbox) return 0;
    for (const auto& mail : inbox->getMails()) {
        if (mail->isFolder()) return mail->getId();
    }
    // Zero stands for no thread, whether the inbox is absent, empty or holds only single mails.
    // The reply page keeps waiting on it while the folder stays open.
    return 0;
}

[[maybe_unused]] const bool kMailPages = addPages({
    {"NewMailLayer", Game, inCity([](MainScene& scene) { scene.showMailLayerFromBottom(); })},
    folderPage("MailOverviewLayer", MailType::kInbox),
    folderPage("MailOverviewLayerReports", MailType::kBattleReport),
    folderPage("MailOverviewLayerAlliance", MailType::kAlliance),
    folderPage("MailOverviewLayerSystem", MailType::kSystem),
    folderPage("MailOverviewLayerNotices", MailType::kOfficial),
    folderPage("MailOverviewLayerSaved", MailType::kSaved),
    folderPage("MailOverviewLayerCheckMode", MailType::kInbox,
               [](MainScene&, MailOverviewLayer& folder) { folder.changeMode(); }),
    folderPage("MailOverviewLayerSearch", MailType::kInbox,
               [](MainScene&, MailOverviewLayer& folder) {
                   notify(note::kEventShowSearch);
                   folder.doWhenEditBoxReturn("Bertram");
               }),
    {"MailReplyOverviewLayer", Game, inCity([](MainScene& scene) {
         openFolder(scene, MailType::kInbox);
         whenReady(
             scene,
             [&scene] { return (listedFolder(scene) != nullptr && firstThread(scene) != 0) || !shownFolder(scene); },
             [&scene] {
                 // A null list here means that the folder was closed during the wait, and nothing
                 // is clicked. With a list present, the wait has already seen a non-zero thread
                 // id.
                 if (MailOverviewTableViewBaseLayer* inbox = listedFolder(scene))
                     inbox->onMailClicked(nullptr, firstThread(scene));
             });
     })},
});

}  // namespace
}  // namespace test::pages
