/*
 * Registers the beast screens in a table while the program's static objects are initialised, so
 * nothing here is called by name. Each entry pairs a page name with an opening that runs in the
 * city, and shows its screen through the scene or the dialog's own showWindow. The ids below
 * choose which state a dialog shows.
 */
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/View/Building/Beast/BeastEggUseDialog.h"
#include "Classes/View/Building/Beast/BeastEggUseLayer.h"
#include "Classes/View/Building/Beast/BeastInfoDialog.h"
#include "Classes/View/Building/Beast/HatchDialogs.h"
#include "Classes/View/Building/Beast/NewBeastCageUnlockDialog.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The beastiary and its screens, each opened as its button opens it, in a developed city whose lord has the grey wolf
// and eggs of every beast.
namespace test::pages {
namespace {

constexpr int32_t kGreyWolf = 800001;
// Stands for a beast the lord lacks, so its info dialog opens locked; the wolf, already owned,
// would not show that state.
constexpr int32_t kWarEagle = 800002;
// The egg dialogs and the hatch confirmation take egg ids like this one, while the info and
// success dialogs take the beast's id.
constexpr int32_t kWarEagleEgg = 1090002;
constexpr int32_t kRoyalLionEgg = 1090003;
// Passed with a count of 10 as the result of hatching the wolf again; a new beast passes its own
// id twice with 1.
constexpr int32_t kSoulStone = 1090010;

[[maybe_unused]] const bool kBeastPages = addPages({
    buildingWindow("NewBuildingBeastiaryLayer", BuildingType::kBeastiary),
    {"BeastEggTabListLayer", Game, inCity([](MainScene& scene) { scene.showBeastEggTabListLayer(); })},
    {"BeastArchiveTabListLayer", Game, inCity([](MainScene& scene) { scene.showBeastArchiveTabListLayer(); })},
    namedInCity("BeastInfoDialogLocked",
                [](MainScene&) -> engine::Node* { return BeastInfoDialog::showWindow(kWarEagle); }),
    {"BeastEggUseDialog", Game, inCity([](MainScene&) { BeastEggUseDialog::showWindow(kRoyalLionEgg); })},
    {"BeastEggUseLayer", Game, inCity([](MainScene&) { BeastEggUseLayer::showWindow(kWarEagleEgg); })},
    {"HatchConfirmDialog", Game, inCity([](MainScene&) { HatchConfirmDialog::showWindow(kRoyalLionEgg); })},
    {"HatchSuccessDialog", Game, inCity([](MainScene&) { HatchSuccessDialog::showWindow(kWarEagle, kWarEagle, 1); })},
    namedInCity("HatchSuccessDialogStones",
                [](MainScene&) -> engine::Node* { return HatchSuccessDialog::showWindow(kGreyWolf, kSoulStone, 10); }),
    {"NewBeastCageUnlockDialog", Game, inCity([](MainScene&) { NewBeastCageUnlockDialog::showWindow(); })},
});

}  // namespace
}  // namespace test::pages
