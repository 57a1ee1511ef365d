/*
 * Registers the lord quest board, its level detail and its reward detail with the screen registry,
 * each under its own id.
 */
#include "Classes/View/Lord/Quest/LordQuestLevelDetailLayer.h"
#include "Classes/View/Lord/Quest/LordQuestMainLayer.h"
#include "Classes/View/Lord/Quest/LordQuestRewardDetailLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerLordQuestScreens(ScreenRegistry& screens) {
    screens.add<LordQuestMainLayer>(ScreenId::LordQuestMainLayer);
    screens.add<LordQuestLevelDetailLayer>(ScreenId::LordQuestLevelDetailLayer);
    screens.add<LordQuestRewardDetailLayer>(ScreenId::LordQuestRewardDetailLayer);
}
// Initialising this constant passes the function to the registry during static initialisation;
// nothing here reads the value.
[[maybe_unused]] const bool kLordQuestScreensRegistered = ScreenRegistry::family(&registerLordQuestScreens);

}  // namespace
