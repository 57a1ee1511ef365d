// The alliance's board, gifts, monster and recruiting screens, as the main scene hosts them.

#include "Classes/View/Alliance/Board/NewAllianceCommentLayer.h"
#include "Classes/View/Alliance/Board/NewAllianceCommentWriteLayer.h"
#include "Classes/View/Alliance/Gift/NewAllianceGiftLayer.h"
#include "Classes/View/Alliance/Invitation/NewAllianceInvitationLayer.h"
#include "Classes/View/Alliance/Monster/NewAllianceMonsterLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerAllianceBoardScreens(ScreenRegistry& screens) {
    screens.add<NewAllianceCommentLayer>(ScreenId::NewAllianceCommentLayer);
    // updateComment takes the id of the alliance whose board is wanted, so whoever calls this step
    // has to supply it; with an empty id the screen requests nothing.
    screens.steps.showNewAllianceCommentLayer = screenStep(&NewAllianceCommentLayer::updateComment);
    screens.add<NewAllianceCommentWriteLayer>(ScreenId::NewAllianceCommentWriteLayer);
    screens.steps.showNewAllianceCommentWriteLayer = screenStep(&NewAllianceCommentWriteLayer::updateWrite);
    screens.add<NewAllianceGiftLayer>(ScreenId::NewAllianceGiftLayer, &NewAllianceGiftLayer::updateGift);
    screens.add<NewAllianceMonsterLayer>(ScreenId::NewAllianceMonsterLayer, &NewAllianceMonsterLayer::updateInfo);
    screens.add<NewAllianceInvitationLayer>(ScreenId::NewAllianceInvitationLayer,
                                            &NewAllianceInvitationLayer::showApplicantList);
}
// Nothing reads this constant. Its initialiser is what matters: it hands the function above to the
// registry during static initialisation, and as that function is local to this file, the registry
// would not learn of these five screens without it.
[[maybe_unused]] const bool kAllianceBoardScreensRegistered = ScreenRegistry::family(&registerAllianceBoardScreens);

}  // namespace
