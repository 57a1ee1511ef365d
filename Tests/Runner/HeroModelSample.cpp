/*
 * Builds a scene that shows one hero's model on a stand, looping its idle animation. The model is
 * made by the hero controller, as in the game, and drawn through the main scene's perspective
 * camera; the animation it hands back is then played between the frames that the hero's config
 * names.
 */
#include "Tests/Runner/HeroModelSample.h"

#include "Classes/Config/Hero/HeroModelConfig.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/View/MainScene.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Camera.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/DrawNode.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Model.h"

namespace test {
namespace {

constexpr int32_t kSampleHero = 75900;

}  // namespace

engine::Scene* createHeroModelSample() {
    auto* scene = engine::Scene::create();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    scene->addChild(engine::ColorLayer::create(engine::Color::hex(0x2B3140)));
    auto* layer = engine::Layer::create();
    layer->setName("HeroModel");
    scene->addChild(layer);

    // The model as the hero's screens show it: through the main scene's camera for models, on a stand.
    scene->addChild(MainScene::createPerspectiveCamera());
    engine::ModelAnimation* animation = nullptr;
    engine::Node* container = HeroController::getInstance()->createSpriteModel(layer, kSampleHero, animation, "");
    // Without a model the scene is still returned, with just its background.
    if (!container) return scene;
    auto* stand = engine::DrawNode::create();
    const engine::Vec3 feet = container->getPosition3D();
    stand->drawSolidCircle({0, 0}, visible.width * 0.07f, engine::Color::hex(0x1B1F29));
    // Flattens the circle into an ellipse, as a floor seen at a slant: at a width of 640 it is
    // 44.8 in radius across and about 13.4 upwards.
    stand->setScale(1, 0.3f);
    stand->setPosition({feet.x, feet.y});
    layer->addChild(stand, -1);
    // Set once the model and the stand are both in the layer, so that the mask reaches them too.
    layer->setCameraMask(MainScene::kPerspectiveCameraFlag, true);

    const auto row = HeroModelConfig::getHeroModelConfig(kSampleHero);
    // The first two parts are the start and end frames: "10;50" loops frames 10 to 50. With fewer
    // than two parts the model stands still.
    const std::vector<std::string> idle = string_split(row->getAnimation7(), ";");
    auto* model = container->getChildByName("heroSprite3D");
    if (model && animation && idle.size() >= 2) {
        const auto frame = [&](size_t i) { return static_cast<int32_t>(std::atof(idle[i].c_str())); };
        model->runAction(engine::repeatForever(engine::AnimateModel::createWithFrames(animation, frame(0), frame(1))));
    }
    return scene;
}

}  // namespace test
