#include "Tests/Runner/MainSceneSample.h"

#include "Classes/View/MainScene.h"
#include "Classes/View/VideoLayer.h"

namespace {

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

engine::Scene* withMainScene(MainScene*& main) {
    auto* scene = engine::Scene::create();
    main = MainScene::create();
    scene->addChild(main);
    return scene;
}

}  // namespace

namespace test {

engine::Scene* createMainSceneSample() {
    MainScene* main = nullptr;
    engine::Scene* scene = withMainScene(main);
    // Only this page has the stand-in: the scene keeps the city that it made, and the next pages start without one.
    SceneLayerFactory<SceneCityMap>::use<SampleCity>();
    main->createVillageLayer();
    SceneLayerFactory<SceneCityMap>::set(nullptr);
    return scene;
}

engine::Scene* createVideoSample() {
    MainScene* main = nullptr;
    engine::Scene* scene = withMainScene(main);
    if (VideoLayer* video = main->getVideoLayer()) video->playVideoNow();
    return scene;
}

}  // namespace test
