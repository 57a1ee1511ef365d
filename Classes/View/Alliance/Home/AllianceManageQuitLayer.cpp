/*
 * Lets a member leave the alliance through a popup, two confirmations and one request. A tap on
 * the quit button runs confirmQuit, whose second confirmation sends kStartQuitAllianceEvent; the
 * layer hears that notice itself, marks the button busy and asks AllianceManager to quit. The
 * reply comes as kUiQuitAllianceOk, and a flag that reads true clears the member and closes both
 * this window and the alliance home. The busy mark on the quit button is the state these steps
 * share: while it stands, neither a tap nor a repeated notice starts another request.
 */
#include "Classes/View/Alliance/Home/AllianceManageQuitLayer.h"

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kQuitLayout[] = "new/league_main_Popup_window_03_1";
/// The popup's lower edge stands this far under the resource bar, and its top meets the bar.
constexpr float kQuitPopupDrop = 490;

void registerAllianceQuitScreens(ScreenRegistry& screens) {
    screens.add<AllianceManageQuitLayer>(ScreenId::AllianceManageQuitLayer);
}
// The initialiser does the work: it hands the function to the registry during static
// initialisation, and the bool is only there to carry it.
[[maybe_unused]] const bool kAllianceQuitScreensRegistered = ScreenRegistry::family(&registerAllianceQuitScreens);

}  // namespace

bool AllianceManageQuitLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size size = game::ui::visibleSize();
    setContentSize(size);
    // Screen height less the resource bar less the drop gives the lower edge: 1136 high with a bar
    // of 66 puts the popup at y 580.
    addPoolWidget(this, &poolWidgets_, popup, kQuitLayout,
                  {0, size.height - getUIResourceMenuHeight() - kQuitPopupDrop});
    if (!VERIFY(popup)) return false;
    fill(popup, {Fill::shown("Panel_1"), Fill::hidden("Panel_2"), Fill::hidden("Panel_3")});
    fill(game::ui::getWidget(popup, "Panel_1"),
         {Fill::key("Label_3", "136600"), Fill::key("Label_6", "136601"), Fill::key("Label_7", "136602"),
          Fill::key("Label_8", "136603"), Fill::key("Button_6", "B100255")});
    observe(this, note::kUiQuitAllianceOk, &AllianceManageQuitLayer::onAllianceQuited);
    observe(this, note::kStartQuitAllianceEvent, &AllianceManageQuitLayer::onStartQuitAllianceEvent);
    if (engine::ColorLayer* dim = game::ui::addMask(this, size, -1)) dim->setVisible(true);
    return true;
}

// The main scene supplies the window, and null comes back when it has none to give. onShow runs
// last, when the window is already visible and back in the touch chain.
AllianceManageQuitLayer* AllianceManageQuitLayer::getPopupLayer() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    auto* window = scene ? scene->getAllianceManageQuitLayer() : nullptr;
    if (!window) return nullptr;
    window->setVisible(true);
    window->setTouchChainEnabled(true);
    window->onShow();
    return window;
}

AllianceManageQuitLayer* AllianceManageQuitLayer::showWindow() { return getPopupLayer(); }

void AllianceManageQuitLayer::closeLayer() {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeAllianceManageQuitLayer();
}

engine::Widget* AllianceManageQuitLayer::getQuitButton() const {
    return game::ui::getWidget(game::ui::getWidget(popup, "Panel_1"), "Button_6");
}

// Takes the touch even when it hits neither button, so that nothing behind the popup reacts to it.
bool AllianceManageQuitLayer::onClick(engine::Touch* touch) {
    engine::Widget* panel = game::ui::getWidget(popup, "Panel_1");
    onClicks(panel, touch,
             {{"Button_4", "closeBtn_click", [] { closeLayer(); }}, {"Button_6", "", [this] { confirmQuit(); }}});
    return true;
}

void AllianceManageQuitLayer::confirmQuit() {
    if (isBusy(getQuitButton())) return;
    // Each confirmation opens the next on a later pass, once the window of the one before has gone.
    auto second = [] {
        // Holds no pointer to the layer: the final yes goes out as a notice, and the layer picks
        // it up through its observer.
        WindowController::getInstance()->showConfirmWindow(
            "A10005", "A30005", engine::call([] {
                engine::Scheduler::getInstance()->runOnMainThread([] {
                    VAZIZO::getInstance()->logEventByWebsocket(
                        {{"0", "click"}, {"1", "AllianceManageQuitLayer"}, {"2", "realLeaveAllianceBtn_click"}});
                    notify(note::kStartQuitAllianceEvent);
                });
            }));
    };
    // The callback keeps its own copy of second, because the local one is gone once confirmQuit
    // returns.
    WindowController::getInstance()->showConfirmWindow(
        "A10005", "A30004", engine::call([second] { engine::Scheduler::getInstance()->runOnMainThread(second); }));
}

void AllianceManageQuitLayer::onStartQuitAllianceEvent(engine::Payload) {
    engine::Widget* button = getQuitButton();
    // confirmQuit looked at the mark before the player answered; a request may have started since,
    // so it is tested again.
    if (!button || isBusy(button)) return;
    // The mark goes up before the request leaves, so that the wait already stands when the reply
    // arrives.
    showBusy(button, note::kUiQuitAllianceOk);
    AllianceManager::getInstance()->doQuitAlliance();
}

void AllianceManageQuitLayer::onAllianceQuited(engine::Payload payload) {
    // A hidden window ignores the reply, and a flag that is not true changes nothing, so the
    // member can try again.
    if (!isVisible() || !try_get_bool_value(paramsOf(payload), "flag")) return;
    if (const auto member = AllianceDataManager::getInstance()->getMemberInfo()) member->clear();
    closeLayer();
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeNewAllianceLayer();
}
