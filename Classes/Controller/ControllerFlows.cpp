/*
 * Wraps the window controller, the UI manager and the scheduler in small helpers that keep no
 * state; confirm() passes its OK step through action() on the way to the window.
 */
#include "Classes/Controller/ControllerFlows.h"

#include "Classes/Controller/WindowController.h"
#include "Classes/View/UIManager.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Scheduler.h"

namespace controller {

MainScene* mainScene() { return UIManager::getInstance()->getMainScene(); }

// Calling an empty std::function throws, so an empty step becomes a null action instead of one
// that would fail when run.
engine::CallAction* action(std::function<void()> step) { return step ? engine::call(std::move(step)) : nullptr; }

void alert(const std::string& title, const std::string& message, const std::string& button) {
    WindowController::getInstance()->showAlertWindow(title, message, nullptr, {.buttonText = button});
}

void confirm(const std::string& title, const std::string& message, std::function<void()> ok, const std::string& okText,
             const std::string& cancelText) {
    WindowController::getInstance()->showConfirmWindow(title, message, action(std::move(ok)),
                                                       {.okText = okText, .cancelText = cancelText});
}

void later(const engine::Tracked* owner, std::function<void()> step) {
    engine::Scheduler::getInstance()->runOnMainThread(owner, std::move(step));
}

}  // namespace controller
