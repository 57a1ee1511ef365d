/*
 * Builds one scene that shows the shader nodes together, each set to fixed values so that its
 * effect can be seen, most with a caption. Everything hangs from one named root, whose children
 * overlap by the order they are added in and by the explicit orders of the mask and the captions.
 */
#include "Tests/Runner/ShaderSample.h"

#include "Classes/View/Shader/ShaderEffect.h"
#include "Classes/View/Shader/ShaderNode.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Scene/Director.h"
#include "Engine/Text/Label.h"

namespace test {
namespace {

void caption(engine::Node* parent, const std::string& text, engine::Vec2 at) {
    auto* label = engine::Label::create(text, engine::fonts::kBody, 22);
    label->setPosition(at);
    // Above the mask's 800, so that the mask does not cover the captions.
    parent->addChild(label, 900);
}

}  // namespace

engine::Scene* createShaderSample() {
    auto* scene = engine::Scene::create();
    auto* root = engine::Node::create();
    root->setName("ShaderEffects");
    scene->addChild(root);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 middle(window.width / 2, window.height / 2);

    auto* water = ShaderCityWater::create();
    water->setPosition(middle);
    root->addChild(water);

    // Plain and highlighted buildings, side by side.
    const float row = window.height - 230;
    // Both rows hang from the window's top: at a height of 960 they lie at 730 and 430. The clouds
    // keep their fixed height from the bottom.
    const float second = row - 300;
    // An increment of 0 leaves the left building as the plain one to compare with.
    for (const auto& [x, add] : {std::pair{170.0f, 0.0f}, std::pair{470.0f, 0.3f}}) {
        auto* building = ShaderShadeHighLight::createWithSpriteFrameName("town_hall.png");
        building->setPosition({x, row});
        building->setIncremental(add);
        root->addChild(building);
    }
    caption(root, "plain", {170, row - 130});
    caption(root, "highlighted", {470, row - 130});

    // A kingdom picked out on the server map, and a world tile with its diamond lit.
    auto* kingdom = ServerMapRedSprite::createWithSpriteFrameName("map_city_03.png");
    kingdom->setPosition({170, second});
    kingdom->setIncremental(0.3f);
    root->addChild(kingdom);
    caption(root, "red tint", {170, second - 110});
    auto* tile = WorldTileHighLightSprite::createWithSpriteFrameName("map_resource_wood.png");
    tile->setPosition({470, second});
    tile->setIncremental(0.3f);
    // The same point as the tile's position; move both together, or the diamond leaves the tile.
    tile->setCenter({470, second});
    tile->setRect({70, 35});
    root->addChild(tile);
    caption(root, "tile diamond", {470, second - 110});

    // The tutorial's mask, with its hole on the clouds below.
    auto* clouds = ArmatureWidget::create("clouds_ani_01");
    clouds->setPosition({320, 190});
    clouds->setScale(0.16f);
    root->addChild(clouds);
    auto* mask = ShaderNodeCircleHole::create();
    mask->setPosition(middle);
    mask->setFactor(0.6f);
    // The hole's centre repeats the clouds' position, so a change to one needs the other.
    mask->setParams({320, 190}, 105);
    root->addChild(mask, 800);
    caption(root, "circle hole over the clouds", {320, 50});
    return scene;
}

}  // namespace test
