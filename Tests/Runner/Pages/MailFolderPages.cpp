#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/View/Mail/Home/NewMailLayer.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The two folders of the mail home that have a screen of their own, opened as their rows open them.
namespace test::pages {
namespace {

Opening homeFolder(MailType type) {
    return inCity([type](MainScene& scene) {
        scene.showMailLayerFromBottom();
        auto* home = dynamic_cast<NewMailLayer*>(scene.find(ScreenId::NewMailLayer));
        if (home && home->getFolderList()) home->getFolderList()->showOverviewLayer(type);
    });
}

[[maybe_unused]] const bool kMailFolderPages = addPages({
    {"MailMessageLayer", Game, homeFolder(MailType::kMessage)},
    {"MailReportResourceGatherLayer", Game, homeFolder(MailType::kGatherReport)},
});

}  // namespace
}  // namespace test::pages
