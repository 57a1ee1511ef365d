/*
 * Offers the ways out of a lost connection: reload the game, contact support or exit. init() fills
 * in the texts for a lost connection, and tellServerCannotStore() can replace them afterwards.
 * Taps are handled in onClickAndStay(), and leaving goes through exitGame(), which fades the
 * window before the device call.
 */
#include "Classes/View/Window/NetworkReconnectWindow.h"

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/HelpshiftSDK.h"
#include "Classes/Plugin/InputHelper.h"
#include "Engine/Animation/Actions.h"

namespace {

// Also the delay before the game exits, as the exit waits for the fade to end.
constexpr float kExitFadeSeconds = 0.3F;

}  // namespace

bool NetworkReconnectWindow::init() {
    if (!engine::Widget::init()) return false;
    if (!loadLayout(this, kLayout)) return false;
    fill({Fill::key("Label_1", "A200124"), Fill::key("Label_6", "A200125"), Fill::key("Button_8", "B100137"),
          Fill::key("Button_7", "B100138"), Fill::hidden("Button_9")});
    setContentSize(ui_->getContentSize());
    return true;
}

// Overwrites the two labels that init() filled, so it has to be called after it.
void NetworkReconnectWindow::tellServerCannotStore() {
    // The same words as at a start: the player's connection is not to blame.
    fill({Fill::key("Label_1", "L20017"), Fill::key("Label_6", "L20019")});
}

bool NetworkReconnectWindow::onClickAndStay(engine::Touch* touch) {
    // The result is ignored on purpose of the return below: a tap that hits no button is taken as
    // well.
    onClicks(touch, {{"Button_4", "", [this] { exitGame(); }},
                     {"Button_7", "",
                      [] {
                          HelpshiftSDK::getInstance()->showConversation({"login", "reconnect"});
                      }},
                     {"Button_8", "", [] { notify(note::kUiReloadGameEvent); }}});
    return true;
}

bool NetworkReconnectWindow::leavesTheGame(const engine::Widget& button) const {
    // These names must match the reload and exit entries in onClickAndStay(). "Button_7" is left
    // out because the support conversation does not end the game.
    return button.getName() == "Button_8" || button.getName() == "Button_4";
}

void NetworkReconnectWindow::exitGame() {
    LogController::getInstance()->logOperation("exit_game", "", "");
    // Text input is closed before the fade starts, so the keyboard does not stay up over the
    // fading window.
    InputHelper::closeEditText();
    InputHelper::closeKeyboard();
    // The sequence runs the exit only once the fade is done; calling it directly would cut the
    // fade off.
    runAction(engine::sequence(engine::fadeOut(kExitFadeSeconds),
                               engine::call([] { DeviceUtil::getInstance()->exitGame(); })));
}
