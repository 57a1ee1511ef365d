#include "Classes/View/Widget/RequestingSprite.h"

#include "Classes/Constants/Notify.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Widgets/Button.h"
#include "Tests/Classes/View/ViewTest.h"
#include "Tests/Support/Folders.h"

namespace {

constexpr char kReply[] = "ui_test_reply";
constexpr char kError[] = "ui_test_error";

class RequestingSpriteTest : public test::ViewTest {
protected:
    RequestingSpriteTest() {
        button->setContentSize({200, 60});
        button->setScale(2, 0.5f);
        for (const char* relay : {"relay_ok", "relay_error", "relay_timeout", "nobright"}) {
            engine::NotificationCenter::getInstance()->addObserver(&listener, relay, [this, relay](engine::Payload p) {
                relayed.push_back(relay);
                carried.push_back(p.as<ValueMap>() != nullptr);
            });
        }
    }

    void wait(const std::string& okRelay = "relay_ok") {
        RequestingSprite::addRequestingSprite(button, kReply, okRelay, kError, "relay_error", "relay_timeout", shade);
    }
    RequestingSprite* mark() const { return button->getChildByTag<RequestingSprite>(RequestingSprite::kTag); }

    engine::Button* button = add(engine::Button::create(), {300, 300});
    engine::Node* shade = add(engine::Node::create());
    engine::Object listener;
    std::vector<std::string> relayed;
    std::vector<bool> carried;
};

TEST_F(RequestingSpriteTest, TheReplyEndsTheWaitAndIsRelayed) {
    shade->setVisible(false);
    wait();
    ASSERT_TRUE(RequestingSprite::hasRequestingSprite(button));
    EXPECT_TRUE(shade->isVisible());
    EXPECT_FALSE(button->isBright());
    EXPECT_EQ(mark()->getPosition(), engine::Vec2(100, 30));
    EXPECT_EQ(mark()->getScaleX(), 2);
    EXPECT_EQ(mark()->getScaleY(), 0.5f);
    EXPECT_EQ(mark()->getLocalZOrder(), RequestingSprite::kZOrder);
    // It turns by the configured step.
    const float before = mark()->getRotation();
    frames(2);
    EXPECT_NE(mark()->getRotation(), before);

    // A second wait on the same node changes nothing.
    RequestingSprite::addRequestingSprite(button, "ui_other", "", "", "", "", nullptr);
    notify("ui_other");
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(button));

    notify(kReply, {{"id", 1}});
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(button));
    EXPECT_TRUE(button->isBright());
    EXPECT_FALSE(shade->isVisible());
    EXPECT_THAT(relayed, testing::ElementsAre("relay_ok"));
    EXPECT_THAT(carried, testing::ElementsAre(true));

    // Over: a later reply is nobody's, and a new wait starts afresh.
    notify(kReply);
    EXPECT_EQ(relayed.size(), 1u);
    wait();
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(button));
}

TEST_F(RequestingSpriteTest, AnErrorEndsItToo) {
    wait();
    notify(kError, {{"code", 5}});
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(button));
    EXPECT_TRUE(button->isBright());
    EXPECT_THAT(relayed, testing::ElementsAre("relay_error"));
    EXPECT_THAT(carried, testing::ElementsAre(true));
}

TEST_F(RequestingSpriteTest, ThirtySecondsWithoutAReplyEndIt) {
    wait("nobright");
    RequestingSprite::hideRequestingSprite(button);
    EXPECT_FALSE(mark()->isVisible());
    seconds(29);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(button));
    seconds(1.1f);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(button));
    EXPECT_THAT(relayed, testing::ElementsAre("relay_timeout"));
    EXPECT_THAT(carried, testing::ElementsAre(false));
    // Marked "nobright", the button stays dimmed when the wait ends by itself.
    EXPECT_FALSE(button->isBright());
}

TEST_F(RequestingSpriteTest, ARemovalFromOutsideAnnouncesNothing) {
    RequestingSprite::addRequestingSprite(button, "", "relay_ok", kError, "", "", nullptr);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(button));
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(nullptr));

    wait("nobright");
    RequestingSprite::removeRequestingSprite(button, shade);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(button));
    EXPECT_TRUE(button->isBright());
    EXPECT_FALSE(shade->isVisible());
    notify(kReply);
    seconds(31);
    EXPECT_THAT(relayed, testing::IsEmpty());

    // A plain node keeps its look, and a mark goes with its screen.
    engine::Node* plain = add(engine::Node::create());
    RequestingSprite::addRequestingSprite(plain, kReply, "relay_ok", "", "", "", nullptr);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(plain));
    plain->removeFromParent();
    engine::ReleasePool::drain();
    notify(kReply);
    EXPECT_THAT(relayed, testing::IsEmpty());
}

}  // namespace
