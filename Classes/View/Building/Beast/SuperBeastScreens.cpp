#include "Classes/View/Building/Beast/NewBeastCageUnlockListDialog.h"
#include "Classes/View/Building/Beast/SuperBeastEvolutionAttrDialog.h"
#include "Classes/View/Building/Beast/SuperBeastLayer.h"
#include "Classes/View/Building/Beast/SuperBeastTabListLayer.h"
#include "Classes/View/Building/Beast/SuperBeastUnlockLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

// The super beasts: their list, the unlock screen, the screen of one beast and its attribute dialog; the beast cage's
// unlock quests.
void registerSuperBeastScreens(ScreenRegistry& screens) {
    screens.add<SuperBeastTabListLayer>(ScreenId::SuperBeastTabListLayer);
    screens.add<SuperBeastUnlockLayer>(ScreenId::SuperBeastUnlockLayer);
    screens.add<SuperBeastLayer>(ScreenId::SuperBeastLayer);
    screens.add<SuperBeastEvolutionAttrDialog>(ScreenId::SuperBeastEvolutionAttrDialog);
    screens.add<NewBeastCageUnlockListDialog>(ScreenId::NewBeastCageUnlockListDialog);
}

[[maybe_unused]] const bool kSuperBeastScreensRegistered = ScreenRegistry::family(&registerSuperBeastScreens);

}  // namespace
