#include <functional>
#include <memory>
#include <string>

#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/Mail/MailListData.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/View/Mail/Official/MailAllianceInvitationLayer.h"
#include "Classes/View/Mail/Official/MailTutorialLayer.h"
#include "Classes/View/Mail/Reader/MailCommands.h"
#include "Classes/View/Mail/Reader/MailDetailLayer.h"
#include "Classes/View/Mail/Write/MailAddLordLayer.h"
#include "Classes/View/Mail/Write/MailWriteAttachmentLayer.h"
#include "Classes/View/Mail/Write/MailWriteLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/HostedScreens.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The letter reader, the editor with its pickers, the invitation and the official notices, opened as a tap on a row
// of their folder opens them, on the sandbox's mail of a developed city.
namespace test::pages {
namespace {

MailData::Ptr heldMail(MailType folder, int32_t subType, bool withPlaces = false) {
    const auto list = MailDataManager::getInstance()->getMailListData(folder);
    if (!list) return nullptr;
    for (const MailData::Ptr& mail : list->getMails()) {
        if (mail->getSubType() == subType && (!withPlaces || mail->getParam().contains("favorite"))) return mail;
    }
    return nullptr;
}

/// Whether the folder holds a mail of the kind; while it does not and the server holds more, asks for the page after
/// the last one held, once for each.
bool heldOrNextPage(MailType folder, int32_t subType, bool withPlaces, int32_t& asked) {
    if (heldMail(folder, subType, withPlaces)) return true;
    const auto list = MailDataManager::getInstance()->getMailListData(folder);
    if (list && list->size() < list->totalCount && list->getLastMailId() != asked) {
        asked = list->getLastMailId();
        MailManager::getInstance()->doGetMailByType(folder, asked);
    }
    return false;
}

/// Asks for the folder's pages until one holds a mail of the kind, and opens the first such mail in its reader, which
/// takes the page's name.
Screen readerPage(const std::string& page, MailType folder, int32_t subType, ScreenId reader, bool withPlaces = false) {
    return {page, Game, inCity([page, folder, subType, reader, withPlaces](MainScene& scene) {
                MailManager::getInstance()->doGetMailByType(folder, 0);
                whenReady(
                    scene,
                    [folder, subType, withPlaces, asked = std::make_shared<int32_t>(0)] {
                        return heldOrNextPage(folder, subType, withPlaces, *asked);
                    },
                    [&scene, page, folder, subType, reader, withPlaces] {
                        MailCommands::openMailCommands.at(subType)(heldMail(folder, subType, withPlaces), folder,
                                                                   MailDataPlace::kList);
                        if (engine::Node* shown = scene.find(reader)) shown->setName(page);
                    });
            })};
}

/// The editor answering the neighbour's letter, as the reader's reply button opens it.
Screen replyPage() {
    return {"MailWriteLayerReply", Game, inCity([](MainScene& scene) {
                MailManager::getInstance()->doGetMailByType(MailType::kInbox, 0);
                whenReady(
                    scene, [] { return heldMail(MailType::kInbox, MailSubType::kPersonal, true) != nullptr; },
                    [&scene] {
                        auto* editor = scene.getMailWriteLayer<MailWriteLayer>();
                        if (!editor) return;
                        editor->setOriginalMail(kWriteReplyMail,
                                                heldMail(MailType::kInbox, MailSubType::kPersonal, true)->getId());
                        scene.showMailWriteLayer();
                        editor->setName("MailWriteLayerReply");
                    });
            })};
}

[[maybe_unused]] const bool kMailReadPages = addPages({
    readerPage("MailDetailLayer", MailType::kInbox, MailSubType::kPersonal, ScreenId::MailDetailLayer, true),
    readerPage("MailAllianceInvitationLayer", MailType::kAlliance, MailSubType::kInviteAlliance,
               ScreenId::MailAllianceInvitationLayer),
    readerPage("MailTutorialLayer", MailType::kSystem, 27, ScreenId::MailTutorialLayer),
    readerPage("MailTutorialLayerLeader", MailType::kSystem, 29, ScreenId::MailTutorialLayer),
    {"MailWriteLayer", Game, inCity([](MainScene& scene) {
         if (auto* editor = scene.getMailWriteLayer<MailWriteLayer>()) editor->setOriginalMail(kWriteNewMail, 0);
         scene.showMailWriteLayer();
     })},
    replyPage(),
    {"MailAddLordLayer", Game, inCity([](MainScene& scene) {
         scene.showMailWriteLayer();
         if (auto* picker = scene.getMailAddLordLayer<MailAddLordLayer>())
             picker->updateLords(MailAddLordTableViewLayer::kAllianceMembers);
         scene.showMailAddLordLayer();
     })},
    {"MailWriteAttachmentLayer", Game, inCity([](MainScene& scene) {
         scene.showMailWriteLayer();
         if (auto* picker = scene.getMailWriteAttachmentLayer<MailWriteAttachmentLayer>())
             picker->updateBookmark({}, "");
         scene.showMailWriteAttachmentLayer();
     })},
});

}  // namespace
}  // namespace test::pages
