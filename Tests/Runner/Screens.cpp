#include "Tests/Runner/Screens.h"

#include <vector>

#include "Engine/Scene/Director.h"
#include "Tests/Runner/ShaderSample.h"
#include "Tests/Runner/WidgetSamples.h"
#include "Tests/Sampler/Sampler.h"

namespace test {
namespace {

std::function<void()> scene(engine::Scene* (*create)()) {
    return [create] { engine::Director::getInstance()->replaceScene(create()); };
}

}  // namespace

std::span<const Screen> registeredScreens() {
    using enum Screen::Needs;
    static const std::vector<Screen> kScreens{
        {"SamplerCity", Content, scene(sampler::createCity)},
        {"SamplerHeadquarters", Content, scene(sampler::createHeadquarters)},
        {"SamplerWidgets", Content, scene(sampler::createWidgets)},
        {"ShaderEffects", Content, scene(createShaderSample)},
        {"InputWidgets", Content, scene(createInputSample)},
        {"ItemRows", Game, scene(createItemRowSample)},
        {"ItemRowsSpecial", Game, scene(createSpecialItemRowSample)},
    };
    return kScreens;
}

}  // namespace test
