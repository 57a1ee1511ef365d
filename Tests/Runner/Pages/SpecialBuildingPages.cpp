#include "Classes/Config/Building/BuildingType.h"
#include "Classes/View/Building/BuildingUnlockDialog.h"
#include "Classes/View/Building/Temple/TempleInfoDialog.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The special buildings: the unlock dialogs of the beastiary, the showroom, the temple and the black market, as a new
// city meets them, and the temple's window and the window of one of its temples in the developed city.
namespace test::pages {
namespace {

/// The first blessing, which the developed lord has the offerings for.
constexpr int32_t kFirstTemple = 1;

[[maybe_unused]] const bool kSpecialBuildingPages = addPages({
    {"BeastUnlockDialog", NewCity, inCity([](MainScene&) { BeastUnlockDialog::showWindow(); })},
    {"ShowroomUnlockDialog", NewCity, inCity([](MainScene&) { ShowroomUnlockDialog::showWindow(); })},
    {"TempleUnlockDialog", NewCity, inCity([](MainScene&) { TempleUnlockDialog::showWindow(); })},
    {"BlackMarketUnlockDialog", NewCity, inCity([](MainScene&) { BlackMarketUnlockDialog::showWindow(); })},
    buildingWindow("NewBuildingTempleLayer", BuildingType::kTemple),
    {"TempleInfoDialog", Game, inCity([](MainScene&) { TempleInfoDialog::showWindow(kFirstTemple); })},
});

}  // namespace
}  // namespace test::pages
