/*
 * Registers the sample scenes when the program starts. Every entry wraps a factory function with
 * scene, which is passed uncalled, so registering a page does not build its sample.
 */
#include "Tests/Runner/HeroModelSample.h"
#include "Tests/Runner/MapWidgetsSample.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/ShaderSample.h"
#include "Tests/Runner/WidgetSamples.h"
#include "Tests/Sampler/Sampler.h"

// The samples of the toolkit's widgets and the shared cells.
namespace test::pages {
namespace {

// The item rows and the hero model are registered as Game, the other samples as Content; a new
// sample needs the same choice.
[[maybe_unused]] const bool kWidgetPages = addPages({
    {"SamplerCity", Content, scene(sampler::createCity)},
    {"SamplerHeadquarters", Content, scene(sampler::createHeadquarters)},
    {"SamplerWidgets", Content, scene(sampler::createWidgets)},
    {"ShaderEffects", Content, scene(createShaderSample)},
    {"CityMapWidgets", Content, scene(createCityMapSample)},
    {"PagedCityBuffs", Content, scene(createPagedBuffsSample)},
    {"TabRowsAndGrids", Content, scene(createTabRowsSample)},
    {"InputWidgets", Content, scene(createInputSample)},
    {"ItemRows", Game, scene(createItemRowSample)},
    {"ItemRowsSpecial", Game, scene(createSpecialItemRowSample)},
    {"HeroModel", Game, scene(createHeroModelSample)},
});

}  // namespace
}  // namespace test::pages
