#include "Classes/View/Widget/RequestingSprite.h"

#include <functional>

#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/SentRequests.h"
#include "Classes/Logic/User/UserManager.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Widgets/Button.h"
#include "Tests/Classes/View/ViewTest.h"
#include "Tests/Support/Folders.h"

namespace {

constexpr char kReply[] = "ui_test_reply";
constexpr char kError[] = "ui_test_error";

/// A screen whose button wears the mark, and a mask that takes the screen's taps while it waits. The mask lies outside
/// the screen, so that only the mark can hide it when the screen closes.
class RequestingSpriteTest : public test::ViewTest {
protected:
    RequestingSpriteTest() {
        add(screen.get(), {300, 300});
        screen->addChild(button);
        button->setContentSize({200, 60});
        button->setScale(2, 0.5f);
        for (const char* relay : {"relay_ok", "relay_error", "relay_timeout"}) {
            engine::NotificationCenter::getInstance()->addObserver(&listener, relay, [this, relay](engine::Payload p) {
                relayed.push_back(relay);
                carried.push_back(p.as<ValueMap>() != nullptr);
            });
        }
    }

    /// The tap of the screen: the mark, then its request ("tst", refused as "etst").
    void wait() {
        RequestingSprite::addRequestingSprite(button,
                                              {.reply = kReply,
                                               .okRelay = "relay_ok",
                                               .error = kError,
                                               .errorRelay = "relay_error",
                                               .timeoutRelay = "relay_timeout"},
                                              mask);
        sendRequest("tst");
    }
    RequestingSprite* mark() const { return button->getChildByTag<RequestingSprite>(RequestingSprite::kTag); }

    engine::Ref<engine::Node> screen{engine::Node::create()};
    engine::Ref<engine::Button> button{engine::Button::create()};
    engine::Node* mask = add(engine::Node::create());
    engine::Object listener;
    std::vector<std::string> relayed;
    std::vector<bool> carried;
};

TEST_F(RequestingSpriteTest, EveryEndGivesTheButtonAndTheScreenBack) {
    struct Case {
        const char* name;
        std::function<void()> end;
        std::vector<std::string> relayed;
        bool carried;
        /// Whether a reply that comes after the end is still relayed.
        bool lateReplyShown;
    };
    const auto post = [](const char* name) { return [name] { notify(name, {{"code", 5}}); }; };
    const Case cases[] = {
        {"reply", post(kReply), {"relay_ok"}, true, false},
        {"error", post(kError), {"relay_error"}, true, true},
        {"its refusal",
         [] {
             notify("logic_error_message", {{"cmd", "etst"}});
         },
         {"relay_error"},
         true,
         true},
        {"its refusal as bad data",
         [] {
             notify("user_data_error", {{"cmd", "etst"}});
         },
         {"relay_error"},
         true,
         true},
        {"timeout", [this] { seconds(30.1f); }, {"relay_timeout"}, false, true},
        {"close", [this] { screen->removeFromParent(); }, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!screen->getParent()) scene->addChild(screen.get());
        relayed.clear();
        carried.clear();
        mask->setVisible(false);

        wait();
        ASSERT_TRUE(RequestingSprite::hasRequestingSprite(button));
        EXPECT_TRUE(mask->isVisible());
        EXPECT_FALSE(button->isBright());
        seconds(29);
        // Another request's refusal, one that names the request rather than its answer, and one that names none.
        notify("logic_error_message", {{"cmd", "eghl"}});
        notify("logic_error_message", {{"cmd", "tst"}});
        notify("user_data_error");
        ASSERT_TRUE(RequestingSprite::hasRequestingSprite(button)) << "it ended before its time";

        c.end();
        EXPECT_FALSE(RequestingSprite::hasRequestingSprite(button));
        EXPECT_TRUE(button->isBright());
        EXPECT_FALSE(mask->isVisible());
        EXPECT_EQ(relayed, c.relayed);
        if (!c.relayed.empty()) EXPECT_EQ(carried.front(), c.carried);

        // Over: no error or time-out is heard again. A reply that comes later is shown once, with its payload,
        // unless the reply itself ended the wait or the screen has closed.
        notify(kError);
        seconds(31);
        EXPECT_EQ(relayed, c.relayed);
        std::vector<std::string> expected = c.relayed;
        if (c.lateReplyShown) expected.emplace_back("relay_ok");
        notify(kReply, {{"id", 7}});
        notify(kReply);
        EXPECT_EQ(relayed, expected);
        if (c.lateReplyShown) EXPECT_TRUE(carried.back());
        EXPECT_TRUE(button->isBright());
        EXPECT_FALSE(RequestingSprite::hasRequestingSprite(button));
    }
}

TEST_F(RequestingSpriteTest, AReplyThatComesAfterAnotherRequestsRefusalIsStillShown) {
    // The screen fills its panel from the relay alone, as a screen that fills itself on the wait's reply does.
    std::string shown;
    engine::Object screenListener;
    engine::NotificationCenter::getInstance()->addObserver(&screenListener, "relay_ok", [&](engine::Payload p) {
        if (const ValueMap* reply = p.as<ValueMap>()) shown = try_get_string_value(*reply, "name");
    });
    wait();
    notify("logic_error_message", {{"cmd", "etst"}});
    ASSERT_FALSE(RequestingSprite::hasRequestingSprite(button)) << "its refusal ends the wait";
    EXPECT_TRUE(button->isBright());
    frames(1);

    notify(kReply, {{"name", "Kings"}});
    EXPECT_EQ(shown, "Kings");
    EXPECT_THAT(relayed, testing::ElementsAre("relay_error", "relay_ok"));

    // A new wait on the node takes the place of the relay: its reply is announced once, by the new wait.
    wait();
    notify(kError);
    wait();
    notify(kReply, {{"name", "Queens"}});
    EXPECT_EQ(shown, "Queens");
    EXPECT_THAT(relayed, testing::ElementsAre("relay_error", "relay_ok", "relay_error", "relay_ok"));
    EXPECT_EQ(button->getChildByTag(RequestingSprite::kRelayTag), nullptr);
}

TEST_F(RequestingSpriteTest, AScreenThatNamesTheRefusalAsItsErrorWaitsForItsOwnRefusalAlone) {
    for (const char* refusal : {"logic_error_message", "user_data_error"}) {
        SCOPED_TRACE(refusal);
        relayed.clear();
        RequestingSprite::addRequestingSprite(button, {.reply = kReply, .error = refusal, .errorRelay = "relay_error"});
        sendRequest("tst");
        notify(refusal, {{"cmd", "eghl"}});
        notify(refusal);
        EXPECT_TRUE(RequestingSprite::hasRequestingSprite(button)) << "another request's refusal ended the wait";
        EXPECT_THAT(relayed, testing::IsEmpty());

        notify(refusal, {{"cmd", "etst"}, {"code", 3}});
        EXPECT_FALSE(RequestingSprite::hasRequestingSprite(button));
        EXPECT_TRUE(button->isBright());
        EXPECT_THAT(relayed, testing::ElementsAre("relay_error"));
        EXPECT_TRUE(carried.back());
    }
}

TEST_F(RequestingSpriteTest, ItLooksLikeTheMarkOfItsNodeAndWaitsOnce) {
    wait();
    ASSERT_TRUE(mark());
    EXPECT_EQ(mark()->getPosition(), engine::Vec2(100, 30));
    EXPECT_EQ(mark()->getScaleX(), 2);
    EXPECT_EQ(mark()->getScaleY(), 0.5f);
    EXPECT_EQ(mark()->getLocalZOrder(), RequestingSprite::kZOrder);
    // It turns by the configured step.
    const float before = mark()->getRotation();
    frames(2);
    EXPECT_NE(mark()->getRotation(), before);
    // Hidden, it still waits.
    RequestingSprite::hideRequestingSprite(button);
    EXPECT_FALSE(mark()->isVisible());

    // A second wait on the same node changes nothing: the first keeps its names and its start.
    seconds(20);
    RequestingSprite::addRequestingSprite(button, {.reply = "ui_other"});
    notify("ui_other");
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(button));
    seconds(10.1f);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(button));
    EXPECT_THAT(relayed, testing::ElementsAre("relay_timeout"));
}

TEST_F(RequestingSpriteTest, TheButtonLooksAfterTheWaitAsItsScreenDrewIt) {
    // The screen's refresh on the reply greys the button whose action the reply used up, after the mark has heard the
    // same reply: the mark gives back only its own dimming, and leaves the screen's look alone.
    engine::Object screenListener;
    engine::NotificationCenter::getInstance()->addObserver(&screenListener, kReply,
                                                           [this](engine::Payload) { button->setBright(false); });
    wait();
    notify(kReply);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(button));
    EXPECT_FALSE(button->isBright());
    EXPECT_FALSE(button->isWaiting());

    // Lit again by its screen, a button that another wait's error ends is lit; a dimmed one stays dimmed.
    engine::NotificationCenter::getInstance()->removeAllObservers(&screenListener);
    button->setBright(true);
    wait();
    notify(kError);
    EXPECT_TRUE(button->isBright());
    button->setBright(false);
    wait();
    seconds(30.1f);
    EXPECT_FALSE(button->isBright());
    EXPECT_FALSE(button->isWaiting());
}

TEST_F(RequestingSpriteTest, TheWaitHasEndedBeforeAnyHandlerOfItsAnswerRuns) {
    // A screen that began to observe its answers before it showed the mark, as a window does in its init, and that
    // lights its button by whether it still waits: on every end the wait is over as its handler runs.
    engine::Object screenListener;
    std::vector<bool> sawWait;
    const auto lightByWait = [&](engine::Payload) {
        sawWait.push_back(RequestingSprite::hasRequestingSprite(button) || button->isWaiting());
        button->setBright(!RequestingSprite::hasRequestingSprite(button));
    };
    auto* center = engine::NotificationCenter::getInstance();
    for (const char* name : {kReply, kError, "logic_error_message"})
        center->addObserver(&screenListener, name, lightByWait);
    const std::function<void()> ends[] = {[] { notify(kReply); }, [] { notify(kError); },
                                          [] {
                                              notify("logic_error_message", {{"cmd", "etst"}});
                                          }};
    for (const auto& end : ends) {
        wait();
        end();
        EXPECT_TRUE(button->isBright());
        EXPECT_FALSE(button->isWaiting());
    }
    EXPECT_THAT(sawWait, testing::ElementsAre(false, false, false));
}

TEST_F(RequestingSpriteTest, ARemovalFromOutsideAnnouncesNothing) {
    RequestingSprite::addRequestingSprite(button, {.okRelay = "relay_ok", .error = kError});
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(button));
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(nullptr));

    wait();
    RequestingSprite::removeRequestingSprite(button);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(button));
    EXPECT_TRUE(button->isBright());
    EXPECT_FALSE(mask->isVisible());
    notify(kReply);
    seconds(31);
    EXPECT_THAT(relayed, testing::IsEmpty());

    // A removal also drops the relay of a wait that has already ended.
    wait();
    notify(kError);
    RequestingSprite::removeRequestingSprite(button);
    notify(kReply);
    EXPECT_THAT(relayed, testing::ElementsAre("relay_error"));
    relayed.clear();

    // A plain node keeps its look.
    engine::Node* plain = add(engine::Node::create());
    RequestingSprite::addRequestingSprite(plain, {.reply = kReply, .okRelay = "relay_ok"});
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(plain));
    notify(kReply);
    EXPECT_THAT(relayed, testing::ElementsAre("relay_ok"));
}

// Two rows wait for two exchanges, whose answers post the same error notice: the first answer's error is the first
// row's alone, and the second row waits on for its own.
TEST_F(RequestingSpriteTest, AnErrorThatAnotherRequestsAnswerBringsLeavesTheWaitAlone) {
    requests::forgetPending();
    auto* second = add(engine::Button::create());
    const auto tap = [](engine::Button* row, int32_t item) {
        RequestingSprite::addRequestingSprite(row, {.reply = kReply, .error = kError, .errorRelay = "relay_error"});
        UserManager::getInstance()->doBlackMarketExchange(item, 1);
    };
    const auto failedAnswer = [] {
        requests::answering(requests::answerOf("ebe", {}));
        notify(kError, {{"code", 2}});
        frameHandled(requests::answerOf("ebe", {}));
    };
    tap(button, 5);
    frames(1);
    tap(second, 6);
    frames(1);

    failedAnswer();
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(button));
    EXPECT_TRUE(button->isBright());
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(second)) << "the first row's error ended the second's wait";
    EXPECT_FALSE(second->isBright());
    EXPECT_THAT(relayed, testing::ElementsAre("relay_error"));
    failedAnswer();
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(second));
    EXPECT_TRUE(second->isBright());
    EXPECT_THAT(relayed, testing::ElementsAre("relay_error", "relay_error"));
}

}  // namespace
