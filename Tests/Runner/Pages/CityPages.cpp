#include "Tests/Runner/CityArtSample.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/VillageLifeSample.h"
#include "Tests/Runner/VillageSample.h"

// The city and its art.
namespace test::pages {
namespace {

[[maybe_unused]] const bool kCityPages = addPages({
    {"VillageNew", Content, scene(createNewVillageSample)},
    {"VillageDeveloped", Game, scene(createVillageSample)},
    {"VillageLife", Game, scene(createVillageLifeSample)},
    {"VillageGuideCartoon", Game, scene(createVillageGuideCartoonSample)},
    {"CityBuildings", Content, show([] { return createCityBuildingsSample(1); })},
    {"CityBuildings2", Content, show([] { return createCityBuildingsSample(2); })},
    {"CityNew", Content, show([] { return createCityGroundSample(false, 0.6f); })},
    {"CityDeveloped", Content, show([] { return createCityGroundSample(true, 0.6f); })},
    {"CityDevelopedWhole", Content, show([] { return createCityGroundSample(true, 0.24f); })},
});

}  // namespace
}  // namespace test::pages
