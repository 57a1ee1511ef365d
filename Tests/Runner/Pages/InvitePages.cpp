/*
 * Registers the invitation and recall pages during static initialisation. The three layers are
 * reached through the scene, while the dialogs and confirmation windows open through their own
 * static calls and leave the scene argument unused.
 */
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Activity/Invite/InviteCodeDialog.h"
#include "Classes/View/Activity/Invite/InvitePanels.h"
#include "Classes/View/Activity/Invite/RecallRewardLayer.h"
#include "Classes/View/Activity/Invite/RecallWindows.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The invitation and the recall, opened as their menu entries open them: the panel first, then its request.
namespace test::pages {
namespace {

[[maybe_unused]] const bool kInvitePages = addPages({
    {"LimitInviteLayer", Game, inCity([](MainScene& scene) {
         scene.showLimitInviteLayer();
         UserManager::getInstance()->doGetLimitInviteData();
     })},
    {"RecallBackLayer", Game, inCity([](MainScene& scene) {
         // The layer's own showLayer runs before the scene shows it. A null layer skips only this
         // step, and the scene is still asked to show the screen.
         if (RecallBackLayer* recall = scene.getRecallBackLayer()) recall->showLayer();
         scene.showRecallBackLayer();
     })},
    {"RecallRewardLayer", Game, inCity([](MainScene& scene) {
         // Same order as for the recall panel: the layer's showLayer first, then the scene's show
         // call.
         if (RecallRewardLayer* gift = scene.getRecallRewardLayer()) gift->showLayer();
         scene.showRecallRewardLayer();
     })},
    {"LimitInviteCodeDialog", Game, inCity([](MainScene&) { LimitInviteCodeDialog::showInputCode(); })},
    {"RecallBackCodeDialog", Game, inCity([](MainScene&) { RecallBackCodeDialog::showInputCode(); })},
    {"RecallBackConfirmWindow", Game, inCity([](MainScene&) { RecallBackConfirmWindow::showConfirmWindow(); })},
    {"RecallRewardGotWindow", Game, inCity([](MainScene&) { RecallRewardGotWindow::showConfirmWindow(); })},
});

}  // namespace
}  // namespace test::pages
