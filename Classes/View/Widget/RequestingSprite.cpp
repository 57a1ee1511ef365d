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
    end(notifications_.afterReply, payload, !notifications_.dimAfterReply);
}
void RequestingSprite::onResponseError(engine::Payload payload) { end(notifications_.afterError, payload, true); }
void RequestingSprite::onRefused(engine::Payload payload) { onResponseError(payload); }

void RequestingSprite::update(float) {
    if (client_timestamp_seconds() >= startTime_ + kTimeoutSeconds) end(notifications_.afterTimeout, {}, true);
}

void RequestingSprite::end(const std::string& relay, engine::Payload payload, bool lit) {
    // Taking the mark off may free it.
    const std::string name = relay;
    giveBack(lit);
    doRemove();
    if (!name.empty()) engine::NotificationCenter::getInstance()->post(name, payload);
}

void RequestingSprite::giveBack(bool lit) {
    if (std::exchange(over_, true)) return;
    if (waitNode_) waitNode_->setVisible(false);
    if (lit) setBright(getParent(), true);
}

void RequestingSprite::doRemove() {
    if (!getParent()) return;
    giveBack(true);
    removeFromParent(true);
}

void RequestingSprite::onExit() {
    // Not ended yet: its node has left the scene with its screen, or was taken off from outside.
    const bool closing = !over_;
    giveBack(true);
    if (!notifications_.reply.empty()) stopObserving(this, notifications_.reply);
    if (!notifications_.error.empty()) stopObserving(this, notifications_.error);
    for (const char* refusal : kRefusals) stopObserving(this, refusal);
    Sprite::onExit();
    // A screen that is shown again later finds no mark of a wait that its close ended.
    if (closing) removeFromParent(true);
}
