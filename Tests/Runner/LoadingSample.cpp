#include "Tests/Runner/LoadingSample.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/View/Loading/LoadingLayer.h"
#include "Engine/Core/Scheduler.h"

namespace test {

engine::Scene* createLoadingSample(const std::string& page, float percent) {
    // The start-up reads these texts once the server has said which language to use.
    LanguageConfig::getInstance()->loadLoadingLanguageConfig();
    auto [scene, layer] = LoadingLayer::sceneAndLayer();
    layer->setName(page);
    // The start-up of the sample has no server: it is stopped where it stands, and the bar stays where it is put.
    engine::Scheduler::getInstance()->unscheduleAll(LoadingController::getInstance());
    layer->unscheduleUpdate();
    layer->showPercent(percent);
    return scene;
}

}  // namespace test
