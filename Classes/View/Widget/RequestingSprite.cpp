#include "Classes/View/Widget/RequestingSprite.h"

#include <utility>

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/Button.h"

namespace {

constexpr char kSpeedSetting[] = "requesting_speed";
/// What every refused request posts besides its own error, if it has one: a wait ends on these as on its own error,
/// so that a refusal whose screen names no error of its own gives the button back at once.
constexpr const char* kRefusals[] = {note::kLogicErrorMessage, note::kUserDataError};
constexpr float kStepSeconds = 0.03f;

RequestingSprite* markOf(const engine::Node* parent) {
    return parent ? parent->getChildByTag<RequestingSprite>(RequestingSprite::kTag) : nullptr;
}

void setBright(engine::Node* node, bool bright) {
    if (auto* button = dynamic_cast<engine::Button*>(node)) button->setBright(bright);
}

}  // namespace

bool RequestingSprite::init(BusyNotifications notifications, engine::Node* waitNode) {
    if (!Sprite::init(std::string(kPicture))) return false;
    notifications_ = std::move(notifications);
    waitNode_ = waitNode;
    if (waitNode_) waitNode_->setVisible(true);
    startTime_ = client_timestamp_seconds();
    if (!notifications_.reply.empty()) observe(this, notifications_.reply, &RequestingSprite::onResponseSuccess);
    if (!notifications_.error.empty()) observe(this, notifications_.error, &RequestingSprite::onResponseError);
    for (const char* refusal : kRefusals) {
        if (refusal != notifications_.error) observe(this, refusal, &RequestingSprite::onRefused);
    }
    scheduleUpdate();
    return true;
}

void RequestingSprite::addRequestingSprite(engine::Node* parent, BusyNotifications notifications,
                                           engine::Node* waitNode) {
    if (!parent || hasRequestingSprite(parent) || notifications.reply.empty()) return;
    RequestingSprite* mark = create(std::move(notifications), waitNode);
    if (!mark) return;
    // The new wait's reply is the one that the node's screen now waits for: an older one is no longer relayed.
    parent->removeChildByTag(kRelayTag, true);
    const engine::Size size = parent->getContentSize();
    mark->setAnchorPoint({0.5f, 0.5f});
    mark->setPosition({size.width / 2, size.height / 2});
    mark->setScaleX(parent->getScaleX());
    mark->setScaleY(parent->getScaleY());
    mark->setVisible(true);
    parent->addChild(mark, kZOrder, kTag);
    setBright(parent, false);
    const auto degrees = static_cast<float>(GlobalData::getInstance()->intFromKey(kSpeedSetting));
    mark->runAction(engine::repeatForever(engine::rotateBy(kStepSeconds, degrees)));
}

bool RequestingSprite::hasRequestingSprite(const engine::Node* parent) {
    return parent && parent->getChildByTag(kTag) != nullptr;
}

void RequestingSprite::removeRequestingSprite(engine::Node* parent, engine::Node* waitNode) {
    if (parent) parent->removeChildByTag(kRelayTag, true);
    if (!hasRequestingSprite(parent)) return;
    parent->removeChildByTag(kTag, true);
    setBright(parent, true);
    if (waitNode) waitNode->setVisible(false);
}

void RequestingSprite::showRequestingSprite(engine::Node* parent) { showOrHideRequestingSprite(parent, true); }
void RequestingSprite::hideRequestingSprite(engine::Node* parent) { showOrHideRequestingSprite(parent, false); }

void RequestingSprite::showOrHideRequestingSprite(engine::Node* parent, bool visible) {
    if (RequestingSprite* mark = markOf(parent)) mark->setVisible(visible);
}

void RequestingSprite::onResponseSuccess(engine::Payload payload) {
    if (!relaying_) return end(notifications_.afterReply, payload, !notifications_.dimAfterReply, false);
    // The reply of a wait that has already ended: shown all the same, and a done action's button is dimmed as it
    // would have been had the reply ended the wait.
    const std::string name = notifications_.afterReply;
    if (notifications_.dimAfterReply) setBright(getParent(), false);
    doRemove();
    engine::NotificationCenter::getInstance()->post(name, payload);
}
void RequestingSprite::onResponseError(engine::Payload payload) { end(notifications_.afterError, payload, true, true); }
void RequestingSprite::onRefused(engine::Payload payload) { onResponseError(payload); }

void RequestingSprite::update(float) {
    if (relaying_) return;
    if (client_timestamp_seconds() >= startTime_ + kTimeoutSeconds) end(notifications_.afterTimeout, {}, true, true);
}

void RequestingSprite::end(const std::string& announce, engine::Payload payload, bool lit, bool relayLateReply) {
    // Taking the mark off may free it.
    const std::string name = announce;
    giveBack(lit);
    if (relayLateReply && !notifications_.afterReply.empty() && getParent()) {
        keepRelaying();
    } else {
        doRemove();
    }
    if (!name.empty()) engine::NotificationCenter::getInstance()->post(name, payload);
}

void RequestingSprite::keepRelaying() {
    relaying_ = true;
    stopAllActions();
    unscheduleUpdate();
    setVisible(false);
    setTag(kRelayTag);
    if (!notifications_.error.empty()) stopObserving(this, notifications_.error);
    for (const char* refusal : kRefusals) stopObserving(this, refusal);
}

void RequestingSprite::giveBack(bool lit) {
    if (std::exchange(over_, true)) return;
    if (waitNode_) waitNode_->setVisible(false);
    if (lit) setBright(getParent(), true);
}

void RequestingSprite::doRemove() {
    if (!getParent()) return;
    removed_ = true;
    giveBack(true);
    removeFromParent(true);
}

void RequestingSprite::stopObservingAll() {
    if (!notifications_.reply.empty()) stopObserving(this, notifications_.reply);
    if (!notifications_.error.empty()) stopObserving(this, notifications_.error);
    for (const char* refusal : kRefusals) stopObserving(this, refusal);
}

void RequestingSprite::onExit() {
    // Not taken off by an end of its own: its node has left the scene with its screen, or it was taken off from
    // outside. A wait still running ends here; a relay still pending is dropped.
    const bool closing = !removed_;
    giveBack(true);
    stopObservingAll();
    Sprite::onExit();
    // A screen that is shown again later finds no mark of a wait that its close ended.
    if (closing) {
        removed_ = true;
        removeFromParent(true);
    }
}
