#pragma once

#include <functional>
#include <string>

namespace engine {
class CallAction;
class Tracked;
}  // namespace engine
class MainScene;

/// The shapes that the controllers share: the main scene if there is one, the common alert, the two-button
/// confirmation, and steps handed to the main thread's queue so that they run after the current touch or window step.
namespace controller {

/// The alert title and the two button captions of the common windows.
inline constexpr char kNoticeTitle[] = "W10000";
inline constexpr char kWarningTitle[] = "W10011";
inline constexpr char kOk[] = "B100033";
inline constexpr char kCancel[] = "B100034";

MainScene* mainScene();

/// A step as the window controller takes it; null for an empty one.
engine::CallAction* action(std::function<void()> step);

/// The alert with one button and no callback.
void alert(const std::string& title, const std::string& message, const std::string& button = kOk);
/// A confirmation whose OK runs `ok`, with no cancel or close step.
void confirm(const std::string& title, const std::string& message, std::function<void()> ok,
             const std::string& okText = kOk, const std::string& cancelText = kCancel);

/// Runs `step` on the main thread after the current step has returned, as long as `owner` lives.
void later(const engine::Tracked* owner, std::function<void()> step);

}  // namespace controller
