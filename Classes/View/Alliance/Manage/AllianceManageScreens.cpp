// The management menu and the settings screens that open from it.

#include "Classes/View/Alliance/Manage/AllianceManageRecruitLayer.h"
#include "Classes/View/Alliance/Manage/AllianceManageTransferLayer.h"
#include "Classes/View/Alliance/Manage/Blacklist/AllianceBlacklistLayer.h"
#include "Classes/View/Alliance/Manage/Blacklist/AllianceBlacklistSearchLayer.h"
#include "Classes/View/Alliance/Manage/NewAllianceManageLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

// Ties each screen id to the class that is built for it; the two blacklist screens also name a
// method that shows their user list.
void registerAllianceManageScreens(ScreenRegistry& screens) {
    screens.add<NewAllianceManageLayer>(ScreenId::NewAllianceManageLayer);
    screens.add<AllianceManageRecruitLayer>(ScreenId::AllianceManageRecruitLayer);
    screens.add<AllianceManageTransferLayer>(ScreenId::AllianceManageTransferLayer);
    // The screen's init() builds just the frame and the tab bar, so showUserBlacklist() is what
    // picks a tab.
    screens.add<AllianceBlacklistLayer>(ScreenId::AllianceBlacklistLayer, &AllianceBlacklistLayer::showUserBlacklist);
    screens.add<AllianceBlacklistSearchLayer>(ScreenId::AllianceBlacklistSearchLayer,
                                              &AllianceBlacklistSearchLayer::showUserList);
}
// The constant exists for the call in its initialiser, which runs during static initialization.
[[maybe_unused]] const bool kAllianceManageScreensRegistered = ScreenRegistry::family(&registerAllianceManageScreens);

}  // namespace
