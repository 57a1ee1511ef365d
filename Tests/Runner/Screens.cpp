#include "Tests/Runner/Screens.h"

#include <vector>

#include "Engine/Scene/Director.h"
#include "Tests/Runner/MapWidgetsSample.h"
#include "Tests/Runner/ShaderSample.h"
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
        {"CityMapWidgets", Content, scene(createCityMapSample)},
        {"PagedCityBuffs", Content, scene(createPagedBuffsSample)},
        {"TabRowsAndGrids", Content, scene(createTabRowsSample)},
    };
    return kScreens;
}

}  // namespace test
