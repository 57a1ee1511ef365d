#include "Classes/View/Widget/RequestingSprite.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/SpendingNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Logic/SentRequests.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/Button.h"

namespace {

constexpr char kSpeedSetting[] = "requesting_speed";
/// What every refused request posts besides its own error, if it has one, naming the refused command: a wait ends on
/// the refusal of its own request as on its own error, so that a screen that names no error still gets its button
/// back at once, and never on another request's.
constexpr const char* kRefusals[] = {note::kLogicErrorMessage, note::kUserDataError};
constexpr float kStepSeconds = 0.03f;

bool isRefusal(const std::string& name) {
    return std::find(std::begin(kRefusals), std::end(kRefusals), name) != std::end(kRefusals);
}

RequestingSprite* markOf(const engine::Node* parent) {
    return parent ? parent->getChildByTag<RequestingSprite>(RequestingSprite::kTag) : nullptr;
}

/// The mark's own dimming of a button, apart from the brightness that its screen gives it.
void setWaiting(engine::Node* node, bool waiting) {
    if (auto* button = dynamic_cast<engine::Button*>(node)) button->setWaiting(waiting);
}

}  // namespace

const int64_t RequestingSprite::kTimeoutSeconds = requests::kLongestWaitMs / kMsPerSecond;

bool RequestingSprite::init(BusyNotifications notifications, engine::Node* waitNode) {
    if (!Sprite::init(std::string(kPicture))) return false;
    notifications_ = std::move(notifications);
    waitNode_ = waitNode;
    if (waitNode_) waitNode_->setVisible(true);
    startTime_ = client_timestamp();
    firstRequest_ = askedRequestCount();
    // The mark hears its answers ahead of every screen, whenever that screen began to observe them: the wait is over,
    // and the button given back, before any handler of the answer runs and sets its look.
    auto* center = engine::NotificationCenter::getInstance();
    constexpr auto kAhead = engine::NotificationCenter::Turn::kAhead;
    if (!notifications_.reply.empty())
        center->addObserver(this, notifications_.reply, &RequestingSprite::onResponseSuccess, kAhead);
    // A screen that names a refusal as its error waits, like every other, for the refusal of its own requests.
    if (!notifications_.error.empty() && !isRefusal(notifications_.error))
        center->addObserver(this, notifications_.error, &RequestingSprite::onResponseError, kAhead);
    for (const char* refusal : kRefusals) center->addObserver(this, refusal, &RequestingSprite::onRefused, kAhead);
    scheduleUpdate();
    return true;
}

void RequestingSprite::addRequestingSprite(engine::Node* parent, BusyNotifications notifications,
                                           engine::Node* waitNode) {
    if (!parent || hasRequestingSprite(parent) || notifications.reply.empty()) return;
    RequestingSprite* mark = create(std::move(notifications), waitNode);
    if (!mark) return;
    // The new wait's reply is the one that the node's screen now waits for: an older relay stays only where its
    // answer is told apart from the new wait's.
    dropRelays(parent, false);
    const engine::Size size = parent->getContentSize();
    mark->setAnchorPoint({0.5f, 0.5f});
    mark->setPosition({size.width / 2, size.height / 2});
    mark->setScaleX(parent->getScaleX());
    mark->setScaleY(parent->getScaleY());
    mark->setVisible(true);
    parent->addChild(mark, kZOrder, kTag);
    setWaiting(parent, true);
    const auto degrees = static_cast<float>(GlobalData::getInstance()->intFromKey(kSpeedSetting));
    mark->runAction(engine::repeatForever(engine::rotateBy(kStepSeconds, degrees)));
}

bool RequestingSprite::hasRequestingSprite(const engine::Node* parent) {
    return parent && parent->getChildByTag(kTag) != nullptr;
}

bool RequestingSprite::awaitsReply(const engine::Node* parent) {
    return hasRequestingSprite(parent) || (parent && parent->getChildByTag(kRelayTag) != nullptr);
}

const BusyNotifications* RequestingSprite::waitOf(const engine::Node* parent) {
    const RequestingSprite* mark = markOf(parent);
    return mark ? &mark->notifications_ : nullptr;
}

void RequestingSprite::dropRelays(engine::Node* parent, bool all) {
    if (!parent) return;
    std::vector<RequestingSprite*> dropped;
    for (engine::Node* child : parent->getChildren()) {
        auto* relay = child->getTag() == kRelayTag ? dynamic_cast<RequestingSprite*>(child) : nullptr;
        if (relay && (all || !relay->tellsItsAnswerApart())) dropped.push_back(relay);
    }
    for (RequestingSprite* relay : dropped) relay->doRemove();
}

bool RequestingSprite::tellsItsAnswerApart() const {
    return std::ranges::any_of(
        requests_, [](const std::string& command) { return requests::answerOf("e" + command, {}).has_value(); });
}

void RequestingSprite::removeRequestingSprite(engine::Node* parent, engine::Node* waitNode) {
    dropRelays(parent, true);
    if (!hasRequestingSprite(parent)) return;
    parent->removeChildByTag(kTag, true);
    setWaiting(parent, false);
    if (waitNode) waitNode->setVisible(false);
}

void RequestingSprite::showRequestingSprite(engine::Node* parent) { showOrHideRequestingSprite(parent, true); }
void RequestingSprite::hideRequestingSprite(engine::Node* parent) { showOrHideRequestingSprite(parent, false); }

void RequestingSprite::showOrHideRequestingSprite(engine::Node* parent, bool visible) {
    if (RequestingSprite* mark = markOf(parent)) mark->setVisible(visible);
}

void RequestingSprite::scaleRequestingSprite(engine::Node* parent, float share) {
    if (RequestingSprite* mark = markOf(parent)) {
        mark->setScaleX(parent->getScaleX() * share);
        mark->setScaleY(parent->getScaleY() * share);
    }
}

bool RequestingSprite::isOwnTarget(engine::Payload payload) const {
    const ValueMap* reply = payload.as<ValueMap>();
    if (notifications_.answeredWithPayload && !reply) return false;
    if (notifications_.targetKey.empty()) return true;
    if (!reply || !reply->contains(notifications_.targetKey)) return notifications_.untargetedMayBeOwn;
    // A list member names the target when one of its entries is it, as a tiles' answer lists the tiles it carries.
    auto names = [reply](const std::string& key, const std::string& value) {
        const auto member = reply->find(key);
        if (member == reply->end()) return false;
        if (!member->second.isVector()) return member->second.asString() == value;
        return std::ranges::any_of(member->second.asValueVector(),
                                   [&value](const Value& entry) { return entry.asString() == value; });
    };
    return names(notifications_.targetKey, notifications_.target) &&
           std::ranges::all_of(notifications_.moreTargets,
                               [&](const auto& more) { return names(more.first, more.second); });
}

void RequestingSprite::onResponseSuccess(engine::Payload payload) {
    if (!isOwnTarget(payload)) return;
    // A reply that names no target may be a late answer to an earlier tap's request of the same command.
    bindRequests();
    if (!requests::answersOwn(requests_, firstRequest_, lastRequest_)) return;
    // The answer of another command of the purchase, which held this wait's request back: its reply is not this
    // request's, which never went, and none will come.
    if (const auto command = requests::answeredCommand();
        command && std::ranges::find(heldBehind_, *command) != heldBehind_.end())
        return relaying_ ? doRemove() : endWithGuard();
    if (!relaying_ && requests::handlesPushFor(requests_) && requests::awaitsAnswer(firstRequest_, lastRequest_)) {
        // What the request changed, pushed before its answer: the wait ends with the answer, or the refusal.
        const ValueMap* reply = payload.as<ValueMap>();
        pushedReply_ = reply ? std::optional<ValueMap>(*reply) : std::optional<ValueMap>(ValueMap{});
        pushedAsMap_ = reply != nullptr;
        return;
    }
    if (!relaying_) return end(notifications_.okRelay, payload, false);
    // The reply of a wait that has already ended: shown all the same.
    const std::string name = notifications_.okRelay;
    doRemove();
    engine::NotificationCenter::getInstance()->post(name, payload);
}
void RequestingSprite::onResponseError(engine::Payload payload) {
    if (!isOwnTarget(payload)) return;
    // An error that another request's answer brings, of the same command or of another, is not this wait's.
    bindRequests();
    if (requests::answersOwn(requests_, firstRequest_, lastRequest_)) end(notifications_.errorRelay, payload, true);
}

void RequestingSprite::onRefused(engine::Payload payload) {
    const ValueMap* refusal = payload.as<ValueMap>();
    if (!refusal) return;
    bindRequests();
    // Two waits for requests of one command: the refusal ends the wait of the request that it answers alone.
    for (const std::string& command : requests_) {
        // The refusal is matched to the request itself, so it needs no target to name this wait's.
        if (!requests::refuses(*refusal, command) || !requests::answersAny(command, firstRequest_, lastRequest_))
            continue;
        if (std::ranges::find(heldBehind_, command) != heldBehind_.end()) return endWithGuard();
        return end(notifications_.errorRelay, payload, true);
    }
}

void RequestingSprite::bindRequests() {
    if (std::exchange(bound_, true)) return;
    lastRequest_ = askedRequestCount();
    requests_ = commandsAskedSince(firstRequest_);
    // A request held back behind another command of its purchase waits for that one's answer or refusal.
    for (std::string& command : requests::commandsHeldBehind(firstRequest_, lastRequest_)) {
        if (std::ranges::find(requests_, command) == requests_.end()) heldBehind_.push_back(std::move(command));
    }
    requests_.insert(requests_.end(), heldBehind_.begin(), heldBehind_.end());
}

void RequestingSprite::endWithGuard() { end(notifications_.timeoutRelay, {}, false); }

void RequestingSprite::update(float) {
    if (relaying_) return;
    // The requests that the tap which showed the mark asked for, in the same pass: the wait is theirs.
    bindRequests();
    if (pushedReply_ && !requests::awaitsAnswer(firstRequest_, lastRequest_)) return endOnPushedReply();
    // A wait that lasts (a purchase's, whose end is the order's) has no time-out.
    if (notifications_.lasting) return;
    // A wait whose requests were all held back ends as their guard lets them go, which is the requests' that held them:
    // nothing of it went, and no reply of its own comes later.
    const auto held = requests::heldUntil(firstRequest_, lastRequest_);
    if (held && client_timestamp() >= *held) return endWithGuard();
    if (client_timestamp() < startTime_ + requests::kLongestWaitMs) return;
    // Their guard ends with the wait, so that the button given back sends its next tap.
    requests::giveUp(firstRequest_, lastRequest_);
    // The answer is late, but what it changed came: the push is the reply.
    if (pushedReply_) return endOnPushedReply();
    end(notifications_.timeoutRelay, {}, true);
}

void RequestingSprite::endOnPushedReply() {
    const ValueMap reply = *std::exchange(pushedReply_, std::nullopt);
    end(notifications_.okRelay, pushedAsMap_ ? engine::Payload(&reply) : engine::Payload(), false);
}

void RequestingSprite::end(const std::string& announce, engine::Payload payload, bool relayLateReply) {
    // Taking the mark off may free it.
    const std::string name = announce;
    giveBack();
    if (relayLateReply && !notifications_.okRelay.empty() && getParent()) {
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

void RequestingSprite::giveBack() {
    if (std::exchange(over_, true)) return;
    if (waitNode_) waitNode_->setVisible(false);
    setWaiting(getParent(), false);
}

void RequestingSprite::doRemove() {
    if (!getParent()) return;
    removed_ = true;
    giveBack();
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
    giveBack();
    stopObservingAll();
    Sprite::onExit();
    // A screen that is shown again later finds no mark of a wait that its close ended.
    if (closing) {
        removed_ = true;
        removeFromParent(true);
    }
}
