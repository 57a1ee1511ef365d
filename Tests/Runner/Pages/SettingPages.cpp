#include "Classes/Config/BlogConfig.h"
#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/Chat/MessageData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/HelpshiftSDK.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Setting/SettingAnnalsLayer.h"
#include "Classes/View/Setting/SettingBlacklistLayer.h"
#include "Classes/View/Setting/SettingBlogLayer.h"
#include "Classes/View/Setting/SettingFeedbackLayer.h"
#include "Classes/View/Setting/SettingOptionLayer.h"
#include "Classes/View/Setting/SettingPushLayer.h"
#include "Classes/View/Setting/SettingSearchLayer.h"
#include "Classes/View/Setting/SettingSocialLayer.h"
#include "Classes/View/UIManager.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/SceneSearch.h"

// The settings screens, opened in the developed city as the settings hub opens them.
namespace test::pages {
namespace {

/// Another lord who wrote in the kingdom's channel; empty while nobody has.
std::string otherWriter() {
    for (const auto& [id, message] : ChatDataManager::getInstance()->getWorldMessageDatas()) {
        if (message && !message->isSelf() && message->isNormalMessage()) return message->getUID();
    }
    return "";
}

/// The list after the player has blocked a lord who wrote in the kingdom's channel, as his chat menu blocks him.
void showBlacklist(MainScene& scene) {
    whenReady(
        scene, [] { return !otherWriter().empty(); },
        [&scene] {
            UserManager::getInstance()->doAddBlacklist(otherWriter());
            scene.getSettingBlacklistLayer()->updateBlackList();
            scene.showSettingBlacklistLayer();
        });
}

[[maybe_unused]] const bool kSettingPages = addPages({
    // The hub, as the bottom menu's "More" opens it.
    {"SettingLayer", Game, inCity([](MainScene& scene) { scene.showMoreLayerFromBottom(); })},
    {"SettingAnnalsLayer", Game, inCity([](MainScene& scene) {
         scene.getSettingAnnalsLayer()->openAnnalsLayer();
         scene.showAnnalsLayer();
     })},
    {"SettingBlacklistLayer", Game, inCity(showBlacklist)},
    namedInCity("SettingFeedbackLayer",
                [](MainScene&) -> engine::Node* {
                    SettingFeedbackLayer* feedback = SettingFeedbackLayer::create();
                    if (!feedback) return nullptr;
                    feedback->updateLayer();
                    UIManager::getInstance()->openLayer(feedback);
                    return feedback;
                }),
    namedInCity("SettingOptionLayer",
                [](MainScene&) -> engine::Node* {
                    SettingOptionLayer* options = SettingOptionLayer::create();
                    if (options) UIManager::getInstance()->openLayer(options);
                    return options;
                }),
    {"SettingPushLayer", Game, inCity([](MainScene& scene) { scene.showSettingPushLayer(); })},
    {"SettingSoundLayer", Game, inCity([](MainScene& scene) { scene.showSettingSoundLayer(); })},
    {"SettingSearchLayer", Game, inCity([](MainScene& scene) { scene.showSettingSearchLayer(); })},
    // The alliances whose name holds "Wardens", as the search box sends it.
    namedInCity("SettingSearchLayerAlliances",
                [](MainScene& scene) -> engine::Node* {
                    scene.showSettingSearchLayer();
                    auto* search = dynamic_cast<SettingSearchLayer*>(scene.find(ScreenId::SettingSearchLayer));
                    if (!search) return nullptr;
                    search->setLayerMode(SettingSearchLayer::kAlliances);
                    search->doWhenEditBoxReturn("Wardens");
                    return search;
                }),
    {"SettingSocialLayer", Game, inCity([](MainScene& scene) { scene.showSettingSocialLayer(); })},
    {"SettingChangeServerLayer", Game, inCity([](MainScene& scene) { scene.showSettingChangeServerLayer(); })},
    {"SettingBlogListLayer", Game, inCity([](MainScene& scene) { scene.showBlogListLayer(); })},
    // The newest entry's page, as a tap on its card opens it.
    {"SettingBlogLayer", Game, inCity([](MainScene& scene) {
         BlogConfig::List entries;
         BlogConfig::getBlogConfig(entries);
         if (!entries.empty()) scene.showBlogLayer(entries.front());
     })},
    // How the account works, as the account screen's button opens it.
    namedInCity("OperateInstructionsWindow",
                [](MainScene& scene) -> engine::Node* {
                    CommonPopupLayer::showOperateInstructions();
                    return scene.getCommonPopupLayer();
                }),
    {"SettingHelpLayer", Game, inCity([](MainScene& scene) { scene.showSettingHelpLayer(); })},
    // The help desk's pages: the help, as the settings' row opens it, and a conversation about a purchase, as the
    // feedback's row opens it.
    namedInCity("SupportPageHelp",
                [](MainScene&) -> engine::Node* {
                    HelpshiftSDK::getInstance()->showFAQs({"htp"});
                    return findVisible("desktop::SupportPage");
                }),
    namedInCity("SupportPageConversation",
                [](MainScene&) -> engine::Node* {
                    HelpshiftSDK::getInstance()->showConversation({"purchase"});
                    return findVisible("desktop::SupportPage");
                }),
    namedInCity("SettingBlacklistLayerEmpty",
                [](MainScene& scene) -> engine::Node* {
                    scene.getSettingBlacklistLayer()->updateBlackList();
                    scene.showSettingBlacklistLayer();
                    return scene.getSettingBlacklistLayer();
                }),
    {"SettingLanguageLayer", Game, inCity([](MainScene& scene) { scene.showSettingLanguageLayer(); })},
    {"SettingTranslationLayer", Game, inCity([](MainScene& scene) { scene.showSettingTranslationLayer(); })},
});

}  // namespace
}  // namespace test::pages
