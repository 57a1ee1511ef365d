#include "Classes/View/Widget/RequestingSprite.h"

#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/Button.h"

namespace {

constexpr char kSpeedSetting[] = "requesting_speed";
constexpr float kStepSeconds = 0.03f;

RequestingSprite* markOf(const engine::Node* parent) {
    return parent ? parent->getChildByTag<RequestingSprite>(RequestingSprite::kTag) : nullptr;
}

void setBright(engine::Node* node, bool bright) {
    if (auto* button = dynamic_cast<engine::Button*>(node)) button->setBright(bright);
}

}  // namespace

bool RequestingSprite::init(std::string okNotification, std::string okRelay, std::string errorNotification,
                            std::string errorRelay, std::string timeoutRelay, engine::Node* waitNode) {
    if (!Sprite::init(std::string(kPicture))) return false;
    okNotification_ = std::move(okNotification);
    okRelay_ = std::move(okRelay);
    errorNotification_ = std::move(errorNotification);
    errorRelay_ = std::move(errorRelay);
    timeoutRelay_ = std::move(timeoutRelay);
    waitNode_ = waitNode;
    if (waitNode_) waitNode_->setVisible(true);
    startTime_ = client_timestamp_seconds();
    if (!okNotification_.empty()) observe(this, okNotification_, &RequestingSprite::onResponseSuccess);
    if (!errorNotification_.empty()) observe(this, errorNotification_, &RequestingSprite::onResponseError);
    scheduleUpdate();
    return true;
}

void RequestingSprite::addRequestingSprite(engine::Node* parent, std::string okNotification, std::string okRelay,
                                           std::string errorNotification, std::string errorRelay,
                                           std::string timeoutRelay, engine::Node* waitNode) {
    if (!parent || hasRequestingSprite(parent) || okNotification.empty()) return;
    RequestingSprite* mark = create(std::move(okNotification), std::move(okRelay), std::move(errorNotification),
                                    std::move(errorRelay), std::move(timeoutRelay), waitNode);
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

void RequestingSprite::onResponseSuccess(engine::Payload payload) { end(okRelay_, payload); }
void RequestingSprite::onResponseError(engine::Payload payload) { end(errorRelay_, payload); }

void RequestingSprite::update(float) {
    if (client_timestamp_seconds() >= startTime_ + kTimeoutSeconds) end(timeoutRelay_, {});
}

void RequestingSprite::end(const std::string& relay, engine::Payload payload) {
    if (waitNode_) waitNode_->setVisible(false);
    // Taking the mark off may free it.
    const std::string name = relay;
    doRemove();
    if (!name.empty()) engine::NotificationCenter::getInstance()->post(name, payload);
}

void RequestingSprite::doRemove() {
    engine::Node* parent = getParent();
    if (!parent) return;
    if (okRelay_ != kNoBright) setBright(parent, true);
    removeFromParent(true);
}

void RequestingSprite::onExit() {
    if (!okNotification_.empty()) stopObserving(this, okNotification_);
    if (!errorNotification_.empty()) stopObserving(this, errorNotification_);
    Sprite::onExit();
}
