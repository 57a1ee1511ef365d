#include "Tests/Runner/LoadingSample.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/View/Loading/LoadingLayer.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Scheduler.h"

namespace test {
namespace {

constexpr char kScenePage[] = "LoadingScene";
constexpr int64_t kMaintenanceSeconds = 2 * 3600 + 15 * 60;

}  // namespace

engine::Scene* createLoadingSample(const std::string& page) {
    // The start-up reads these texts once the server has said which language to use.
    LanguageConfig::getInstance()->loadLoadingLanguageConfig();
    auto [scene, layer] = LoadingLayer::sceneAndLayer();
    layer->setName(page);
    // The start-up of the sample has no server: it is stopped where it stands, and the page shows what it names.
    engine::Scheduler::getInstance()->unscheduleAll(LoadingController::getInstance());
    if (page.starts_with(kScenePage)) {
        layer->unscheduleUpdate();
        layer->showPercent(std::stof(page.substr(std::size(kScenePage) - 1)));
    } else if (page == "LoadingNetworkError") {
        notify("loading_network_error");
    } else if (page == "LoadingMaintenance") {
        LoadingController::getInstance()->setMaintainEndTime(engine::Clock::nowMs() / 1000 + kMaintenanceSeconds);
        notify("loading_server_under_maintaince");
    } else if (page == "LoadingVersion") {
        notify("loading_login_version_error", {{"url", Value("http://127.0.0.1/update")}});
    }
    return scene;
}

}  // namespace test
