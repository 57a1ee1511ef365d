/*
 * Small art and animation sources are packed by the real packer program in a temporary folder, and
 * the engine loads and plays the result, so writer and reader are tested together. SetUp packs and
 * makes out/app a search path before a test loads anything; from then on names such as
 * ui/new/figure.csb find the packed files. addFigure loads the main armature and has its callbacks
 * append to events, which tests compare after moving the clock on in 25 ms steps. Drawing is
 * checked by the colour of single points, and faults provoked on purpose are named with
 * expectFault.
 */
#include "Engine/Animation/Armature.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Audio/AudioEngine.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/TextureCache.h"
#include "Secrets.h"
#include "Tests/Support/SceneTest.h"

namespace {

using namespace engine;
using test::looksLike;

// The colours tell the pictures apart at the points where tests look. plate lies in the group hud,
// which the sheet ui holds; roof lies outside the groups of town, the part that held=- stands for.
// white, blue and room are not held, so an armature that shows them gets copies on its own sheet.
constexpr const char* kArt = R"(color white #FFFFFF
sheet ui held=hud
in ui
picture white 20x20
    rect width=20 height=20 fill=white
picture blue 20x20
    rect width=20 height=20 fill=#0000FF
in ui:hud
picture plate 20x20
    rect width=20 height=20 fill=#00FF00
sheet town held=-
in town
picture roof 20x20
    rect width=20 height=20 fill=#FF0000
in town:inside
picture room 20x20
    rect width=20 height=20 fill=#00FFFF
)";

// At sixty animation frames a second, jump lasts one second with its event at frame 30, and idle
// lasts half a second, 30 frames. The $ stands for the armature's name, so the first movement
// answers to figure_up and to jump. rise*2 lifts by 2 * 50 = 100 points. The hat rides on Layer3,
// the bone of the figure's own picture: under scale=2 its offset of 20 becomes 40 points, and its
// size is 20 * 2 * 0.5 = 20.
constexpr const char* kAnimations = R"(motion rise
    y 0 50
armature figure picture=white scale=2
    bone hat blue on=Layer3 at=0,20 scale=0.5
    movement $_up,jump once rise*2
        hat picture blue white
        event peak@0.5
    movement idle seconds=0.5
armature badge
    bone plate plate scale=2
    bone mark blue at=0,40
    movement badge seconds=0.5
        mark picture blue plate
armature house
    bone roof roof
    bone room room at=0,40
preset jet picture=white count=10 angle=90 speed=100 size=20 color=#FF0000
particles puff like=jet seconds=0
particles stream like=jet
)";

/// Packs animations and sounds, and plays them through the engine.
class AnimationsTest : public test::SceneTest {
protected:
    void SetUp() override {
        // Packed pictures are read with this key, so it is set before the first of them loads.
        Image::setTextureKey(secrets::kTextureKey);
        folder.write("icons.json", R"({"icons": {}})");
        folder.write("Content/Art/test.art", kArt);
        folder.write("Content/Animations/test.animations", kAnimations);
        // A fatal failure in SetUp keeps the test body from running, and the packer's log is
        // printed as the unequal value.
        ASSERT_EQ(pack(), "");
        FileUtils::getInstance()->addSearchPath(folder.path() / "out/app");
    }

    /// The packer's complaint, if it fails.
    std::string pack(const std::string& output = "out") {
        // The shell first changes into the temporary folder, so Content, icons.json, the output
        // and log are all relative to it. Each run overwrites log. Its text is returned only when
        // the exit code is not zero, so an empty string means success even if the packer logged
        // something.
        const std::string command =
            fmt::format("cd '{}' && '{}' Content {} --icons icons.json >log 2>&1", folder.path().string(),
                        (test::programFolder() / "voz-pack").string(), output);
        return std::system(command.c_str()) == 0 ? "" : test::readFile(folder.path() / "log");
    }

    // The picture and the list stay those of figure whatever the animation file, so a damaged file
    // is tried with an intact sheet.
    bool load(const std::string& file = "ui/new/figure.csb") {
        return manager->addArmatureFileInfo("ui/new/figure0.png", "ui/new/figure0.plist", file);
    }

    /// Stands at (200, 200) and writes its events into `events`.
    Armature* addFigure() {
        EXPECT_TRUE(load());
        Armature* figure = add(Armature::create("figure"), {200, 200});
        // Each entry is a name, the event's number and a space: 0 at the start, 1 when a movement
        // that does not repeat completes, 2 at the end of each pass of one that does. With the
        // frame event below, a whole jump reads "jump0 peak@30 jump1 ".
        figure->getAnimation()->setMovementEventCallFunc(
            [this](Armature*, MovementEvent event, const std::string& name) {
                events += fmt::format("{}{} ", name, int(event));
            });
        figure->getAnimation()->setFrameEventCallFunc([this](Armature*, const std::string& name, int32_t frame) {
            events += fmt::format("{}@{} ", name, frame);
        });
        return figure;
    }

    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    std::string events;
};

TEST_F(AnimationsTest, BonesFollowTheirTracksAndCanBeTintedAndRemoved) {
    Armature* figure = addFigure();
    // The body of 40 x 40 around (200, 200) spans 180 to 220 both ways. The hat of 20 x 20 around
    // (200, 240) reaches up to 250, which makes the box 70 high.
    EXPECT_EQ(figure->getBoundingBox(), Rect(180, 180, 40, 70));
    // The first point lies beside the hat, whose x runs from 190 to 210, and still counts: the
    // whole box is asked, not the pictures in it.
    EXPECT_TRUE(figure->containsWorldPoint({215, 245}) && !figure->containsWorldPoint({225, 200}));
    EXPECT_EQ(figure->getBone("Layer3")->getDisplaySize(), Size(40, 40));
    EXPECT_THAT(pixel(200, 240), looksLike(colors::kBlue));

    figure->getAnimation()->play("figure_up");
    // After 0.6 of the second the body has risen 60 of its 100 points and spans y 240 to 280. The
    // hat is centred on 300 and, past the middle of the movement, shows its second picture, the
    // white one.
    seconds(0.6f);
    figure->getBone("Layer3")->setColor(colors::kRed);
    figure->getBone("Layer3")->setOpacity(202);
    EXPECT_THAT(pixel(200, 235), looksLike(colors::kBlack));
    EXPECT_THAT(pixel(200, 245), looksLike({202, 0, 0}));
    // The tint and opacity of Layer3 do not pass to the hat that rides on it, whereas the
    // armature's own opacity, set next, reaches it until the cascade is turned off.
    EXPECT_THAT(pixel(200, 300), looksLike(colors::kWhite));
    figure->setOpacity(128);
    EXPECT_THAT(pixel(200, 300), looksLike({128, 128, 128}));
    figure->setCascadeOpacityEnabled(false);
    EXPECT_THAT(pixel(200, 300), looksLike(colors::kWhite));
    // Removing a bone takes the bones that ride on it along, so the hat is gone too.
    figure->removeBone(figure->getBone("Layer3"));
    EXPECT_EQ(figure->getBone("hat"), nullptr);
    EXPECT_THAT(pixel(200, 300), looksLike(colors::kBlack));
}

TEST_F(AnimationsTest, EventsFollowTheLoopModeSpeedAndJumps) {
    ArmatureAnimation* animation = addFigure()->getAnimation();
    // Taking the string out with exchange leaves events empty, so each expectation covers just its
    // own stretch of time.
    const auto eventsIn = [&](float duration) {
        seconds(duration);
        return std::exchange(events, "");
    };
    animation->play("jump");
    // 0.975 s are 39 frames of 25 ms, one short of the end of the jump; the next single frame
    // brings the completion.
    EXPECT_EQ(eventsIn(0.975f), "jump0 peak@30 ");
    EXPECT_EQ(eventsIn(0.025f), "jump1 ");
    // idle repeats unless told otherwise, so one second holds two passes of half a second. The
    // third argument of play overrides this: 0 below plays it once, and 1 further down repeats the
    // jump, which is marked once.
    animation->play("idle");
    EXPECT_EQ(eventsIn(1), "idle0 idle2 idle2 ");
    animation->play("idle", -1, 0);
    EXPECT_EQ(eventsIn(1), "idle0 idle1 ");
    // The list is played through one time: half a second and one second end well within the three,
    // and nothing more is heard.
    animation->playWithNames({"idle", "jump"}, -1, false);
    EXPECT_EQ(eventsIn(3), "idle0 idle1 jump0 peak@30 jump1 ");
    animation->setSpeedScale(2);
    animation->play("jump", -1, 1);
    // Frame 45 of 60 at double speed leaves 15 frames, or 0.125 s, to the end of the pass; the
    // event at frame 30 follows 0.25 s later. Half a second covers 60 frames, a full round, so the
    // index is 45 again. The jump forward does not fire the event it skips.
    animation->gotoAndPlay(45);
    EXPECT_EQ(eventsIn(0.5f), "jump0 jump2 peak@30 ");
    EXPECT_EQ(animation->getCurrentFrameIndex(), 45);
    animation->gotoAndPause(0);
    EXPECT_EQ(eventsIn(1), "");
    EXPECT_EQ(animation->getFrameCount("idle"), 30);
    animation->play("fly");
    expectFault("figure has no movement fly");
}

TEST_F(AnimationsTest, ACallbackMayChainMovementsUnloadTheDataAndRemoveTheArmature) {
    const Weak<Armature> figure = addFigure();
    figure->getAnimation()->play("jump");
    // The callback is replaced after play, yet no start of the jump is recorded by the old one:
    // the start event comes with a later frame, not from within play.
    figure->getAnimation()->setMovementEventCallFunc([&](Armature* self, MovementEvent event, const std::string& name) {
        if (event == MovementEvent::Complete) self->getAnimation()->play("idle", 10);
        if (event != MovementEvent::LoopComplete) return;
        // From here on the callback pulls away what it stands on: its own function, the loaded
        // data and the armature in the scene. name is read last, so the engine has to keep all of
        // this alive until the call returns.
        self->getAnimation()->setMovementEventCallFunc(nullptr);
        manager->removeArmatureFileInfo("ui/new/figure.csb");
        scene->removeAllChildren();
        events += name;
    });
    // Two frames after the jump ended, 3 of the 10 blending frames have passed and the body is
    // about 70 points up, covering y 250 to 290. At the end of the jump it covered 280 to 320 and
    // in idle it covers 180 to 220, so 270 is white only during the blend.
    seconds(1.05f);
    EXPECT_THAT(pixel(200, 270), looksLike(colors::kWhite)) << "blends down from the end of the jump";
    seconds(2);
    EXPECT_EQ(events, "peak@30 idle");
    EXPECT_FALSE(figure);
    EXPECT_EQ(Armature::create("figure"), nullptr);
    expectFault("figure is not loaded");
}

TEST_F(AnimationsTest, APictureOfTheHeldPagesIsDrawnFromThereAndCopiedNowhere) {
    const std::string list = test::readFile(folder.path() / "out/app/ui/new/badge0.plist");
    // Copies carry the armature's name in front. plate must be missing from the list, as the
    // armature is to draw it from the held page.
    EXPECT_THAT(list, testing::HasSubstr("badge/blue"));
    EXPECT_THAT(list, testing::Not(testing::HasSubstr("plate")));
    ASSERT_TRUE(manager->addArmatureFileInfo("ui/new/badge0.png", "ui/new/badge0.plist", "ui/new/badge.csb"));
    Armature* badge = add(Armature::create("badge"), {200, 200});
    EXPECT_THAT(pixel(200, 200), looksLike(colors::kGreen));
    EXPECT_THAT(pixel(200, 240), looksLike(colors::kBlue));
    EXPECT_EQ(badge->getBone("plate")->getDisplaySize(), Size(40, 40));
    // A key that shows a held picture finds it there too.
    badge->getAnimation()->play("badge");
    // 0.3 s is past the middle of the half second, so the mark has changed from blue to plate. It
    // is drawn 40 points above the plate bone, clear of that bone's own green square.
    seconds(0.3f);
    EXPECT_THAT(pixel(200, 240), looksLike(colors::kGreen));
}

// A sheet may hold its pages outside its groups, as the city does wherever it shows: their pictures are drawn from
// there, and those of its groups from the armature's own sheet.
TEST_F(AnimationsTest, APictureOfASheetsHeldPagesOutsideItsGroupsIsDrawnFromThere) {
    const std::string list = test::readFile(folder.path() / "out/app/ui/new/house0.plist");
    EXPECT_THAT(list, testing::HasSubstr("house/room"));
    EXPECT_THAT(list, testing::Not(testing::HasSubstr("roof")));
    ASSERT_TRUE(manager->addArmatureFileInfo("ui/new/house0.png", "ui/new/house0.plist", "ui/new/house.csb"));
    add(Armature::create("house"), {200, 200});
    EXPECT_THAT(pixel(200, 200), looksLike(colors::kRed));
    EXPECT_THAT(pixel(200, 240), looksLike({0, 255, 255}));
}

TEST_F(AnimationsTest, BackgroundLoadsAlwaysAnswerALivingOwner) {
    const auto start = [&](const std::string& picture, const Tracked* owner) {
        // The callback adds one letter without naming its load, so the test counts answers and
        // does not depend on their order.
        manager->addArmatureFileInfoAsync(
            picture, "ui/new/figure0.plist", "ui/new/figure.csb", [this] { events += 'x'; }, owner);
    };
    start("ui/new/figure0.png", scene);
    // The temporary node dies at the end of this statement, before its load can be answered, so
    // this load stays silent. The other two answer: the first has a living owner, and the last
    // names none and is told even though its picture is absent. That makes two letters.
    start("ui/new/figure0.png", makeRef<Node>());
    start("absent.png", nullptr);
    EXPECT_FALSE(manager->getArmatureData("figure"));
    TextureCache::getInstance()->waitForAsyncLoads();
    frames();
    EXPECT_EQ(events, "xx");
    EXPECT_TRUE(manager->getArmatureData("figure"));
    expectFault("absent.png");
}

TEST_F(AnimationsTest, DamagedFilesAreNamedOrHarmless) {
    const std::string whole = *FileUtils::getInstance()->read("ui/new/figure.csb");
    EXPECT_FALSE(load(folder.write("cut.csb", whole.substr(0, whole.size() / 2))));
    expectFault("cut.csb");
    EXPECT_FALSE(load("absent.csb"));
    expectFault("absent.csb");
    folder.write("empty.plist", "<plist><dict/></plist>");
    EXPECT_EQ(ParticleSystem::create("empty.plist"), nullptr);
    expectFault("empty.plist");

    // One byte at a time has its low seven bits flipped, which always changes it. The file must
    // then either be refused by name or give a figure that can be played, ticked and drawn without
    // a crash.
    for (size_t index = 0; index < whole.size(); ++index) {
        std::string garbled = whole;
        garbled[index] ^= 0x7F;
        const std::string file = folder.write("garbled.csb", garbled);
        if (!load(file)) {
            expectFault("garbled.csb");
        } else if (Armature* figure = Armature::create("figure")) {
            add(figure)->getAnimation()->play("jump", 5);
            frames();
            drawCalls();
            figure->removeFromParent();
        }
        // The data is unloaded in each round, so that the next one does not find the figure of
        // this one still there.
        manager->removeArmatureFileInfo(file);
        // A damaged figure that still loads names itself in each fault it causes.
        EXPECT_THAT(log.takeFaults(), testing::Each(testing::HasSubstr("Armature figure"))) << index;
    }
}

TEST_F(AnimationsTest, ParticlesFlyStayBehindTheirEmitterAndEnd) {
    ParticleSystem* puff = add(ParticleSystem::create("ui/new/puff.plist"), {100, 100});
    ParticleSystem* stream = add(ParticleSystem::create("ui/new/stream.plist"), {400, 100});
    // The burst starts ten particles at once, and at 100 points a second they are about 42 points
    // up, in squares of 20: red at 140, black at 120. Moving the emitter just before looking shows
    // that particles already flying stay at x 100.
    seconds(0.425f);
    puff->setPositionX(200);
    EXPECT_EQ(puff->getParticleCount(), 10u);
    EXPECT_THAT(pixel(100, 140), looksLike(colors::kRed));
    EXPECT_THAT(pixel(100, 120), looksLike(colors::kBlack));
    seconds(2);
    EXPECT_EQ(puff->getParticleCount(), 0u);
    EXPECT_NEAR(stream->getParticleCount(), 10, 1);
    // Stopping ends the supply but not the particles in flight, hence the wait before the count is
    // zero. The burst, long over, can be started again with resetSystem.
    stream->stopSystem();
    seconds(1.1f);
    puff->resetSystem();
    frames();
    EXPECT_EQ(stream->getParticleCount(), 0u);
    EXPECT_EQ(puff->getParticleCount(), 10u);
}

TEST_F(AnimationsTest, SoundsPlayAndEverythingPacksToTheSameBytes) {
    folder.write("Content/Sounds/test.sounds", "effect tap drum C3>C2 - F#3+Bb3 _\nmusic tune\n  pad C4 | E4\n");
    // Each run returns its own complaint, so both must be empty. The second writes to a separate
    // folder, which the loop compares with what the engine reads through the search path.
    ASSERT_EQ(pack() + pack("again"), "");
    for (const std::string file : {"audio/sound/tap.ogg", "audio/tune.mp3", "ui/new/figure.csb"}) {
        EXPECT_EQ(FileUtils::getInstance()->readRequired(file), test::readFile(folder.path() / "again/app" / file));
    }
    AudioEngine* audio = AudioEngine::getInstance();
    EXPECT_TRUE(audio->isEffectPlaying(audio->playEffect("audio/sound/tap.ogg", true)));
    audio->playBackgroundMusic("audio/tune.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(AnimationsTest, MistakesStopThePackerWithFileAndLine) {
    constexpr const char* kAnimation = "Animations/wrong.animations";
    constexpr const char* kSound = "Sounds/wrong.sounds";
    const std::array<const char*, 3> cases[] = {
        {kAnimation, "armature a\n  bone b absent", "absent"},
        {kAnimation, "armature a\n  movement m fly", "unknown motion 'fly'"},
        {kAnimation, "armature a\n  movement m leg:rise", "unknown bone 'leg'"},
        {kAnimation, "armature a\n  movement m,m", "duplicate movement 'm'"},
        {kAnimation, "\narmature figure", "duplicate armature 'figure'"},
        {kAnimation, "preset p like=p\nparticles a like=p", "unknown preset 'p'"},
        {kSound, "music a\n  pad H4", "unknown note 'H4'"},
        {kSound, "effect a bell C4\neffect a bell D4", "a.ogg"},
    };
    for (const auto& [file, source, message] : cases) {
        const std::string path = folder.write(std::string("Content/") + file, source);
        EXPECT_THAT(pack(),
                    testing::AllOf(testing::HasSubstr(file + std::string(":2: error")), testing::HasSubstr(message)));
        // The packer reads the whole content folder, so a wrong file left behind would make the
        // next case fail for the wrong reason.
        std::filesystem::remove(path);
    }
}

}  // namespace
