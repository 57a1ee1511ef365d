#pragma once

#include <cstdint>
#include <string>

#include "Engine/Scene/Sprite.h"

namespace engine {
class Payload;
}

/// The spinning mark that a node wears while a request of its screen waits for the reply. A node wears one at most,
/// so its presence also says that a request is pending: screens ignore a repeated tap by it. It ends by itself on the
/// reply's notification, the error's, or after 30 seconds, and may announce each end under a name of the screen's.
class RequestingSprite : public engine::Sprite {
public:
    /// Its tag under the node that wears it, by which it is found.
    static constexpr int32_t kTag = -10001;
    static constexpr int32_t kZOrder = 2147473647;
    static constexpr int64_t kTimeoutSeconds = 30;
    static constexpr char kPicture[] = "33567.png";
    /// As the success relay: a button that wore the mark stays dimmed when the mark ends by itself.
    static constexpr char kNoBright[] = "nobright";

    CREATE_WITH_INIT(RequestingSprite)
    bool init(std::string okNotification, std::string okRelay, std::string errorNotification, std::string errorRelay,
              std::string timeoutRelay, engine::Node* waitNode);

    /// Nothing if the parent is null, already wears one, or `okNotification` is empty. A button parent is dimmed
    /// meanwhile; `waitNode`, if any, is shown for as long as the wait lasts.
    static void addRequestingSprite(engine::Node* parent, std::string okNotification, std::string okRelay,
                                    std::string errorNotification, std::string errorRelay, std::string timeoutRelay,
                                    engine::Node* waitNode);
    static bool hasRequestingSprite(const engine::Node* parent);
    /// Ends the wait without announcing anything.
    static void removeRequestingSprite(engine::Node* parent, engine::Node* waitNode);
    // Only the look changes: a hidden mark still waits and times out.
    static void showRequestingSprite(engine::Node* parent);
    static void hideRequestingSprite(engine::Node* parent);
    static void showOrHideRequestingSprite(engine::Node* parent, bool visible);

    void onResponseSuccess(engine::Payload payload);
    void onResponseError(engine::Payload payload);
    void update(float seconds) override;
    /// Takes the mark off its parent, brightening a button parent unless it is marked "nobright".
    void doRemove();
    void onExit() override;

private:
    /// Hides the wait node, takes the mark off and then announces the relay, if there is one.
    void end(const std::string& relay, engine::Payload payload);

    int64_t startTime_ = 0;
    std::string okNotification_;
    std::string errorNotification_;
    std::string okRelay_;
    std::string errorRelay_;
    std::string timeoutRelay_;
    /// The screen's, shown while the wait lasts.
    engine::Weak<engine::Node> waitNode_;
};
