/*
 * Drives the alarm frame through the game's notifications and a stepped clock, then reads back its
 * type, its visibility and the colour of its strips. The frame's state outlives a single message:
 * an enemy or tutorial alarm lingers for about a second after its finish, so the tests advance
 * time between steps. The starting state comes from the tower tips and the guide flag in the
 * shared user data, which must be set before the sprite is created.
 */
#include "Classes/View/Main/SentryTowerAlarmSprite.h"

#include "Classes/Constants/Notify.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Engine/Scene/Layer.h"
#include "Tests/Classes/View/ViewTest.h"

namespace {

class SentryTowerAlarmSpriteTest : public test::ViewTest {
protected:
    SentryTowerAlarmSprite* alarm() { return add(SentryTowerAlarmSprite::create()); }
    static engine::Color stripColor(SentryTowerAlarmSprite* sprite) {
        // Reads the first strip as the sample for the frame's colour; front() needs a non-empty
        // list, which the first test asserts before using this.
        return sprite->getStrips().front()->getStartColor();
    }
};

TEST_F(SentryTowerAlarmSpriteTest, TheFrameShowsWhileAnAttackIsIncomingAndGoesWhenItEnds) {
    SentryTowerAlarmSprite* sprite = alarm();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->isVisible());
    ASSERT_EQ(sprite->getStrips().size(), 4u);

    notify("ui_new_alarm_enemy_started");
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->getAlarmType(), SentryTowerAlarmSprite::Enemy);
    seconds(0.5f);
    EXPECT_EQ(stripColor(sprite), (engine::Color{255, 0, 0, 255}));
    // An ally's help while the enemy comes changes nothing.
    notify("ui_new_alarm_friend_started");
    notify("ui_new_alarm_friend_finished");
    EXPECT_EQ(sprite->getAlarmType(), SentryTowerAlarmSprite::Enemy);
    EXPECT_TRUE(sprite->isVisible());

    notify("ui_new_alarm_enemy_finished");
    // The finish does not hide the frame at once. It is still up here and gone 1.1 seconds later,
    // when the type is None too.
    EXPECT_TRUE(sprite->isVisible());
    seconds(1.1f);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->getAlarmType(), SentryTowerAlarmSprite::None);

    // A friend's alarm is blue, outlives an enemy's finish, and goes at once with its own.
    notify("ui_new_alarm_friend_started");
    frames(2);
    EXPECT_EQ(stripColor(sprite), (engine::Color{0, 0, 255, 255}));
    notify("ui_new_alarm_enemy_finished");
    seconds(1.5f);
    EXPECT_TRUE(sprite->isVisible());
    notify("ui_new_alarm_friend_finished");
    EXPECT_FALSE(sprite->isVisible());

    // The tutorial's monster.
    notify("ui_new_alarm_newuser_monster_started");
    EXPECT_EQ(sprite->getAlarmType(), SentryTowerAlarmSprite::NewUserMonster);
    notify("ui_new_alarm_newuser_monster_finished");
    seconds(1.1f);
    EXPECT_FALSE(sprite->isVisible());
}

TEST_F(SentryTowerAlarmSpriteTest, AnAttackThatStartsInTheSecondAfterTheLastOneEndedKeepsTheFrame) {
    SentryTowerAlarmSprite* sprite = alarm();
    ASSERT_NE(sprite, nullptr);
    for (const char* kind : {"enemy", "newuser_monster"}) {
        SCOPED_TRACE(kind);
        notify(std::string("ui_new_alarm_") + kind + "_started");
        notify(std::string("ui_new_alarm_") + kind + "_finished");
        seconds(0.5f);
        notify(std::string("ui_new_alarm_") + kind + "_started");
        // Two seconds have now passed since the first finish, well beyond its one-second delay. A
        // hide still pending from that finish would have taken the new alarm's frame away.
        seconds(1.5f);
        EXPECT_TRUE(sprite->isVisible());
        EXPECT_NE(sprite->getAlarmType(), SentryTowerAlarmSprite::None);
        notify(std::string("ui_new_alarm_") + kind + "_finished");
        seconds(1.1f);
        EXPECT_FALSE(sprite->isVisible());
    }
}

TEST_F(SentryTowerAlarmSpriteTest, TheTowerTipsAndTheMonsterGuideStartItShown) {
    const std::pair<ValueMap, int32_t> cases[] = {
        {{{"hostile", 0}, {"clash", 2}}, SentryTowerAlarmSprite::Enemy},
        {{{"hostile", 0}, {"clash", 0}, {"friendly", 1}}, SentryTowerAlarmSprite::Friend},
        {{{"hostile", ValueMap{{"n", 3}}}, {"friendly", 0}}, SentryTowerAlarmSprite::None},
        {{}, SentryTowerAlarmSprite::None},
    };
    for (const auto& [tower, type] : cases) {
        GameUser::getInstance()->addTips({{"tower", tower}});
        SentryTowerAlarmSprite* sprite = alarm();
        EXPECT_EQ(sprite->getAlarmType(), type);
        EXPECT_EQ(sprite->isVisible(), type != SentryTowerAlarmSprite::None);
        // Takes the sprite out before the next case, which needs a new one because the tips are
        // read at creation.
        sprite->removeFromParent();
    }
    GameUser::getInstance()->addTips({});
    UserDataManager::getInstance()->bullGuideAlarmState = 1;
    SentryTowerAlarmSprite* sprite = alarm();
    // Unlike the tips, the guide flag does not show the frame on creation; it appears within the
    // next 0.2 seconds.
    EXPECT_FALSE(sprite->isVisible());
    seconds(0.2f);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->getAlarmType(), SentryTowerAlarmSprite::NewUserMonster);
}

TEST_F(SentryTowerAlarmSpriteTest, ThePulseRisesAndFallsOverThirtyOneTicks) {
    // The values mirror around the middle: counter n and 31 - n give the same opacity. From 25 to
    // 225 in 15 ticks is about 13.3 a tick, so tick 1 gives 38.
    const std::pair<int32_t, int32_t> cases[] = {{0, 25}, {15, 225}, {16, 225}, {31, 25}, {1, 38}, {30, 38}};
    for (const auto& [counter, opacity] : cases) {
        EXPECT_EQ(SentryTowerAlarmSprite::pulseOpacity(counter), opacity) << counter;
    }
}

}  // namespace
