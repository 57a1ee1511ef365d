#include "Tests/Runner/MainSceneSample.h"

#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/MapWidgetsSample.h"

namespace {

/// The first step of a new player's tutorial.
constexpr int32_t kFirstStep = 100;

/// The sampler's town in the city's place.
class SampleCity : public TouchChainNodeLayer, public SceneCityMap {
public:
    CREATE_WITH_INIT(SampleCity)
    bool init() {
        setName("SamplerCity");
        loadLayout(this, "sampler/city");
        return true;
    }
    bool onClick(engine::Touch*) override { return false; }
    void setBGMoveFalg(bool) override {}
};

}  // namespace

namespace test {

engine::Scene* createMainSceneSample() {
    // The bars over the map caption their buttons from the texts.
    useTablesAndTexts();
    auto* scene = engine::Scene::create();
    MainScene* main = MainScene::create();
    scene->addChild(main);
    // Only this page has the stand-in: the scene keeps the city that it made, and the next pages have the real one.
    SceneLayerFactory<SceneCityMap>::use<SampleCity>();
    main->createVillageLayer();
    SceneLayerFactory<SceneCityMap>::use<VillageLayer>();
    return scene;
}

engine::Scene* createTutorialSample() {
    engine::Scene* scene = createMainSceneSample();
    auto* main = dynamic_cast<MainScene*>(scene->getChildren().front().get());
    if (auto* tutorial = main ? dynamic_cast<NewTutorialLayer*>(main->getGuideLayer()) : nullptr) {
        tutorial->forceGoToGuideStep(kFirstStep);
    }
    return scene;
}

}  // namespace test
