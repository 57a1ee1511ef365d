#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The store.
namespace test::pages {
namespace {

[[maybe_unused]] const bool kRechargePages = addPages({
    {"RechargeLayer", Game, inCity([](MainScene& scene) { scene.showRechargeLayer(); })},
});

}  // namespace
}  // namespace test::pages
