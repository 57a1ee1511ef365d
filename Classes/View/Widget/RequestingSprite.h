#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Plugin/Value.h"
#include "Classes/View/Widget/BusyNotifications.h"
#include "Engine/Scene/Sprite.h"

namespace engine {
class Payload;
}

/// The spinning mark that a node wears while a request of its screen waits for the reply: the one busy mark. A node
/// wears one at most, so its presence also says that a request is pending: screens ignore a repeated tap by it. A
/// button under it is dimmed, and a wait node (a mask that takes the screen's taps) is shown, for as long as the wait
/// lasts. The wait belongs to the requests asked for in the pass that showed the mark, sent or held back by one of the
/// same purchase that still waits. It ends on the reply, the screen's error notice, the refusal of one of those
/// requests (never another's), after 30 seconds (as their guard ends, at the same moment) or when its node leaves the
/// scene. A reply that a push brings while one of its requests still waits for its answer ends it with that answer or
/// refusal; a wait whose requests were all held back ends as their guard lets them go. The mark hears its answers
/// ahead of every screen, so that its wait has ended before any handler of the answer runs. Each end hides the wait
/// node and gives the button back the look that the mark took from it: its own brightness, as the screen set it before
/// or during the wait, so that the screen alone says how a button whose action the reply used up looks.
///
/// The mark ends a wait; it never decides whether the reply is shown. When the wait ends otherwise than on its reply
/// (an error, its request's refusal, the 30 seconds), the mark stays on its node, hidden and no longer waiting, as
/// the reply's relay: a reply that still comes while the node is in the scene is announced as `okRelay`, once, with
/// its payload. A removal or the node's leaving the scene drops the relay, and so does a new mark on the node, unless
/// the relay's requests are followed ones (a spending request, or one whose answers name no target), whose answers are
/// told apart: a late answer to the earlier tap is then still announced, and the new wait's own reply is the new
/// wait's alone.
class RequestingSprite : public engine::Sprite {
public:
    /// Its tag under the node that wears it, by which it is found.
    static constexpr int32_t kTag = -10001;
    /// Its tag once the wait has ended and it only relays a reply that comes late.
    static constexpr int32_t kRelayTag = -10002;
    static constexpr int32_t kZOrder = 2147473647;
    /// As long as the guard of a spending request waits for its answer.
    static const int64_t kTimeoutSeconds;
    static constexpr char kPicture[] = "33567.png";

    CREATE_WITH_INIT(RequestingSprite)
    bool init(BusyNotifications notifications, engine::Node* waitNode);

    /// Nothing if the parent is null, already wears one, or there is no reply to wait for. A button parent waits,
    /// dimmed, meanwhile; `waitNode`, if any, is shown for as long as the wait lasts. It takes the place of a relay
    /// that an earlier wait of the node left, unless that relay tells its own answer apart.
    static void addRequestingSprite(engine::Node* parent, BusyNotifications notifications,
                                    engine::Node* waitNode = nullptr);
    static bool hasRequestingSprite(const engine::Node* parent);
    /// Whether the node waits, or keeps the relay of a wait that ended before its reply came.
    static bool awaitsReply(const engine::Node* parent);
    /// What the node's mark waits for; null without one.
    static const BusyNotifications* waitOf(const engine::Node* parent);
    /// Ends the wait, and drops the relays that earlier ones left, without announcing anything.
    static void removeRequestingSprite(engine::Node* parent, engine::Node* waitNode = nullptr);
    // Only the look changes: a hidden mark still waits and times out.
    static void showRequestingSprite(engine::Node* parent);
    static void hideRequestingSprite(engine::Node* parent);
    static void showOrHideRequestingSprite(engine::Node* parent, bool visible);
    /// The mark at `share` of its node's scale, where a screen draws it smaller than the node.
    static void scaleRequestingSprite(engine::Node* parent, float share);

    void onResponseSuccess(engine::Payload payload);
    void onResponseError(engine::Payload payload);
    /// The refusal of one of the mark's requests ends the wait as its own error would, so that a wait whose screen
    /// names no error of its own still ends on the error reply; another request's refusal is not its business.
    void onRefused(engine::Payload payload);
    void update(float seconds) override;
    /// Takes the mark off its parent and gives a button parent back its own look.
    void doRemove();
    /// Whether the wait has ended and the mark only relays a reply that comes late.
    bool isRelaying() const { return relaying_; }
    /// Also the end by the close of its screen: the wait node is hidden and the button given back.
    void onExit() override;

private:
    /// Hides the wait node, takes the mark off (or, if `relayLateReply` and there is an `okRelay`, keeps it as the
    /// reply's relay) and then announces `announce`, if there is one.
    void end(const std::string& announce, engine::Payload payload, bool relayLateReply);
    /// Hides the wait node and ends the button's waiting look: what every end gives back.
    void giveBack();
    /// Ends the wait on the reply that a push brought before its request's answer.
    void endOnPushedReply();
    /// Ends the wait of requests that were all held back, as their guard lets them go: the request that held them
    /// was answered, refused or given up. It announces `timeoutRelay`, and relays nothing, since none of them went.
    void endWithGuard();
    /// Learns, once, which requests were asked for since the mark was shown: those of the tap that showed it.
    void bindRequests();
    /// Whether the reply or error names this wait's target, or the wait has none.
    bool isOwnTarget(engine::Payload payload) const;
    /// Takes the node's relays off: all of them, or those that cannot tell their own answer from a newer wait's.
    static void dropRelays(engine::Node* parent, bool all);
    /// Whether one of the mark's requests is followed by the request layer, whose answer is told apart from another
    /// request's of the same command.
    bool tellsItsAnswerApart() const;
    /// Stops waiting and stays, hidden, for the reply alone.
    void keepRelaying();
    void stopObservingAll();

    /// On the client's clock, in milliseconds: the wait lasts as long as the guard of the requests that it waits for.
    int64_t startTime_ = 0;
    /// The count of requests asked for when the mark was shown and once that pass was over, and the commands of those
    /// asked for in that pass, whether they went or a request still waiting held them back.
    uint64_t firstRequest_ = 0;
    uint64_t lastRequest_ = 0;
    bool bound_ = false;
    std::vector<std::string> requests_;
    /// Among them, the commands of requests that held those of the tap back, and that the tap did not ask for itself.
    std::vector<std::string> heldBehind_;
    /// The reply that a push brought while its request still waited for its answer, which ends the wait.
    std::optional<ValueMap> pushedReply_;
    bool pushedAsMap_ = false;
    BusyNotifications notifications_;
    /// The screen's, shown while the wait lasts.
    engine::Weak<engine::Node> waitNode_;
    /// Set by the first end, so that the mark's own removal gives nothing back twice.
    bool over_ = false;
    bool relaying_ = false;
    /// Set once it is being taken off, so that its leaving the scene does not take it off again.
    bool removed_ = false;
};
