#include "Tests/Runner/Journey.h"

#include <SDL.h>
#include <fmt/format.h>
#include <fnmatch.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <set>
#include <thread>
#include "Classes/AppDelegate.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ControllerLoader.h"
#include "Classes/Controller/DownloadController.h"
#include "Classes/Controller/NetworkController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Logic/ExtensionHandler.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/SFSClient.h"
#include "Desktop/Host.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Render/Surface.h"

#include "Classes/Config/Beast/BeastUnlockQuestDesc.h"
#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Lord/LordQuest.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Quest/ChapterQuestDesc.h"
#include "Classes/Config/Quest/QuestDetail.h"
#include "Classes/Config/Science/ScienceConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Classes/View/Building/Beast/NewBeastUnlockTableViews.h"
#include "Classes/View/Building/Research/BuildingResearchLayer.h"
#include "Classes/View/Building/Research/BuildingResearchTreeLayer.h"
#include "Classes/View/Building/Upgrade/NewBuildingUpgradeLayer.h"
#include "Classes/View/Event/Entrance/NewEventEntranceLayer.h"
#include "Classes/View/Event/Entrance/NewEventEntranceListView.h"
#include "Classes/View/Event/NewEventPersonalChallengeLayer.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Loading/LoadingLayer.h"
#include "Classes/View/Lord/Quest/LordQuestMainLayer.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/NewMenuLayer.h"
#include "Classes/View/Quest/Chapter/ChapterMainWindow.h"
#include "Classes/View/Quest/Chapter/NewChapterQuestItemWidget.h"
#include "Classes/View/Quest/Chapter/NewChapterQuestMainWindow.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/Building/NewBuildingRequirementsWidget.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Widget/Village/BuildingPositionSprite.h"
#include "Classes/View/Widget/Village/BuildingSprite.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"
#include "Classes/View/World/Window/WorldPlayerMarchWindow.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/PictureFormat.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/WindowInput.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/TextInput.h"
#include "Engine/Widgets/Widget.h"
#include "Sandbox/Digest.h"
#include "Sandbox/Features/Account.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/Army.h"
#include "Sandbox/Features/BlackMarket.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Kingdoms.h"
#include "Sandbox/Features/MailLetters.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/Quests.h"
#include "Sandbox/Features/Rallies.h"
#include "Sandbox/Features/World.h"
#include "Sandbox/Refusal.h"
#include "Tests/Game/RowRefills.h"
#include "Tests/Game/TestGame.h"
#include "Tests/Runner/Audit.h"
#include "Tests/Runner/ButtonSweep.h"
#include "Tests/Runner/CityTouch.h"
#include "Tests/Runner/ClockWatch.h"
#include "Tests/Runner/FrontScreens.h"
#include "Tests/Runner/GuideArrow.h"
#include "Tests/Runner/HeroStates.h"
#include "Tests/Runner/MarchJourneys.h"
#include "Tests/Runner/Monkey.h"
#include "Tests/Runner/MonkeyTargets.h"
#include "Tests/Runner/MonkeyWatch.h"
#include "Tests/Runner/OtherDevice.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/ReplyReads.h"
#include "Tests/Runner/RequestReads.h"
#include "Tests/Runner/SceneSearch.h"
#include "Tests/Runner/ScreenClocks.h"
#include "Tests/Runner/ScriptLine.h"
#include "Tests/Runner/Shades.h"
#include "Tests/Runner/SpendingReplays.h"
#include "Tests/Runner/WorldView.h"
#include "Tests/Sampler/Sampler.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/SceneTest.h"

using namespace engine;

namespace test {
namespace {

constexpr int32_t kPatienceFrames = 400;
/// The request that logs the device out of its account.
constexpr char kDeviceLogout[] = "dl";
constexpr int32_t kFramesPerSecond = 40;
constexpr int32_t kGestureSteps = 10;
/// A fling covers its distance in so many frames, and lets go while the finger still moves.
constexpr int32_t kFlingSteps = 3;
/// The longest that `start game` waits for the city, and a `wait until` by default, in seconds.
constexpr float kCityPatience = 30;
/// A `wait until` tries its expectation in every frame of its first second, and after that in every so many frames:
/// a text on the screen is known only once the screen is drawn, and what a long wait looks for, such as a message or
/// a march coming home, is no less there a few frames later.
constexpr int32_t kLongWaitCheckFrames = 10;
/// How far from the middle each finger of a pinch starts.
constexpr float kPinchReach = 80;

/// A mouse event of the desktop's window at a point of the screen: its pixel, measured from the top-left corner.
SDL_Event mouseEvent(uint32_t type, Vec2 point) {
    const Director* director = Director::getInstance();
    const PixelRect view = director->getViewport();
    const Size design = director->getVisibleSize();
    const float height = director->getSurface() ? director->getSurface()->getSize().height : design.height;
    const float density = director->getSurface() ? director->getSurface()->getPixelDensity() : 1;
    const auto x = int32_t(std::lround((point.x * view.width / design.width + view.x) / density));
    const auto y = int32_t(std::lround((height - view.y - point.y * view.height / design.height) / density));
    SDL_Event event{};
    if (type == SDL_MOUSEMOTION) {
        event.motion = {.type = type, .x = x, .y = y};
    } else {
        event.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = x, .y = y};
    }
    return event;
}

/// `wait hours` runs the clock a frame of at most this many milliseconds at a time, each followed by a round trip.
constexpr int64_t kCoarseStepMs = 60 * 1000;
/// There the sandbox's features catch up with the clock at least this often, and so long after something falls due.
constexpr int64_t kCatchUpMs = 5 * 60 * 1000;
constexpr int64_t kDueDelayMs = 1000;
constexpr int64_t kHourMs = 3600 * 1000;
constexpr int64_t kDayMs = 24 * kHourMs;

/// A finger that brings a row nearer rests so long before it lifts: longer than a list takes for a fling.
constexpr int32_t kRestingFrames = 5;
/// After a drag, the monkey lets a list come to rest for at most so many frames.
constexpr int32_t kListRestFrames = 2 * kFramesPerSecond;
/// The monkey waits for the server's answers after so many events.
constexpr int64_t kMonkeySettleEvents = 500;
/// The moves of a drag that brings a row of a list nearer: slow enough that the list does not fly past it.
constexpr int32_t kMonkeyScrollMoves = 4;
/// A reconnect or a reply ends within a second or two; one that takes longer, up to the reconnect's 15 s or a busy
/// mark's 30 s, the player waits out for 10 s and then tries the screen again.
constexpr int32_t kMonkeyWaitFrames = 10 * kFramesPerSecond;
/// A free plot far beyond the screen's edges takes several drags of the city to come into view: it counts as tried
/// once dragged to so often, where a city that ends short of it keeps it out of reach.
constexpr int32_t kMonkeyPlotDrags = 4;
/// The longest stay in the background after which the game still has its session and its screens.
constexpr int32_t kMonkeyKeptStaySeconds = 20;
/// How often a round goes back to its family's own screen, once it has left it before trying all that it holds.
constexpr int32_t kMonkeyHomecomings = 12;
/// What the monkey types into a text input that has the keyboard: names and numbers that searches and forms take.
constexpr std::array<std::string_view, 6> kMonkeyTexts{"Lord", "RVN", "Frost Wyrm", "42", "a", "Hold the pass"};
/// What the main scene logs when it is asked for a hosted screen that nothing has written: in a journey, a fault.
constexpr char kUnwrittenScreen[] = ": no screen yet";
/// The end of a tap that may find nothing to tap.
constexpr std::string_view kIfShown = " if shown";
/// The close of the window that the idle guide opens by itself over the city.
constexpr char kIdleGuideClose[] = "IdleGuideWindow/Button_close";
constexpr std::string_view kOverMenus = "over menus";
/// Frames for an opened screen to start, and for a closed one to leave: its removal on the next pass of the main loop,
/// and the release pool after it.
constexpr int32_t kCloseFrames = 4;
/// A cycle's stay in the background, well short of the absence after which the game starts again.
constexpr int64_t kShortStayMs = 5000;
/// What a cycle types into a screen's first field before its stay in the background.
constexpr char kStayText[] = "Kept 7";
/// The back presses that a cycle gives a screen to close it, one thing in front of it at a time.
constexpr int32_t kClosingPresses = 6;

/// The commands of requests, in order, folded into one number.
struct RequestTrail {
    size_t count = 0;
    uint64_t digest = 0xcbf29ce484222325;

    void add(const std::vector<SFSExtensionRequest>& requests) {
        for (const SFSExtensionRequest& request : requests) {
            for (const char letter : request.getCommand() + '\n') digest = (digest ^ uint8_t(letter)) * 0x100000001b3;
        }
        count += requests.size();
    }
};

/// What a screen may leave behind: the nodes alive, the observers of notifications and the scheduler's timers.
struct Census {
    int32_t nodes = 0;
    size_t observers = 0;
    size_t timers = 0;

    static Census take() {
        // A download that failed is tried again a few times on timers of the download controller's own, which end by
        // themselves: they are the content server's, not what a screen left behind.
        const Scheduler* scheduler = Scheduler::getInstance();
        return {Node::getLiveCount(), NotificationCenter::getInstance()->getObserverCount(),
                scheduler->getTimerCount() - scheduler->getTimerCount(DownloadController::getInstance())};
    }
    std::string describe() const {
        return fmt::format("{} nodes, {} observers and {} timers", nodes, observers, timers);
    }
};

/// The counts after the first rounds of a cycle, after the middle one and after its last ones. Caches may fill while
/// the first half runs, and a live city's figures and timers come and go: a leak is a count whose lowest at the end is
/// above its highest in the first half.
class CensusWindow {
public:
    static constexpr int32_t kRounds = 3;

    explicit CensusWindow(int32_t rounds) : rounds_(rounds) {}

    bool wants(int32_t round) const { return isEarly(round) || round > rounds_ - kRounds; }
    void add(int32_t round, const Census& census) {
        if (isEarly(round)) {
            start_ = round == 1 ? census : maximum(start_, census);
        }
        if (round > rounds_ - kRounds) {
            end_ = round == rounds_ - kRounds + 1 ? census : minimum(end_, census);
        }
    }
    bool grew() const {
        return end_.nodes > start_.nodes || end_.observers > start_.observers || end_.timers > start_.timers;
    }
    std::string describe() const {
        return fmt::format("{}, where the first left {}", end_.describe(), start_.describe());
    }

private:
    bool isEarly(int32_t round) const { return round <= kRounds || round == rounds_ / 2; }
    static Census maximum(const Census& a, const Census& b) {
        return {std::max(a.nodes, b.nodes), std::max(a.observers, b.observers), std::max(a.timers, b.timers)};
    }
    static Census minimum(const Census& a, const Census& b) {
        return {std::min(a.nodes, b.nodes), std::min(a.observers, b.observers), std::min(a.timers, b.timers)};
    }

    int32_t rounds_;
    Census start_, end_;
};

template <class... Arguments>
[[noreturn]] void fail(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    throw std::runtime_error(fmt::format(format, std::forward<Arguments>(arguments)...));
}

/// What the requests sent so far showed to be wrong (a flood, a repeat, a replay's finding): it fails the journey
/// wherever it is seen, even while an expectation is waited for, which would otherwise take it for one not yet held.
struct RequestsFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::filesystem::path appFolder() { return desktop::contentFolder() / "app"; }

/// No text is an empty object.
ValueMap parseObject(const std::string& json) {
    const Value value = RapidJSONUtil::getValueFromJsonString(json.empty() ? "{}" : json);
    if (value.isNull() || !(json.empty() || json.starts_with('{'))) fail("not a JSON object: {}", json);
    return value.asValueMap();
}

/// Frames for a tap's effect to show: the server's answer comes four frames after it was asked, and a screen that it
/// opens shows on the frame after.
constexpr int32_t kSweepFrames = 20;
/// Frames after a double tap of a cycle's round for the server's answer to come, four frames after it was asked, and
/// for what it ends or opens to follow.
constexpr int32_t kAnswerFrames = 6;
/// How long a go-to guide may take to bring its target into view and point at it.
constexpr int32_t kGuidePatienceFrames = 200;
/// How many drags bring a row of a long page into reach at most.
constexpr int32_t kWayDrags = 6;
/// The seconds in which a cycle watches a screen's clocks run, frame by frame, and the time that it lets pass after,
/// in steps of one frame each, before it opens the screen again.
constexpr int32_t kClockSeconds = 3;
constexpr int32_t kClockSteps = 6;
constexpr int64_t kClockStepMs = 15'000;
/// How long a sweep first watches what changes by itself, in frames: a countdown ticks within it.
constexpr int32_t kSteadyFrames = 120;
/// What a notification posted again starts comes to rest within so many frames, and what changes each second changes.
constexpr int32_t kRefillFrames = kFramesPerSecond + 1;
/// The back key undoes at most so many steps of a tap before the sweep closes every window instead.
constexpr int32_t kBackPresses = 3;
/// The operation of a chat room's kick.
constexpr int64_t kRoomKick = 32903;
/// `bookmark tiles` bookmarks rows of so many tiles, the first row so far above the city, and at most so many tiles.
constexpr int32_t kBookmarksInARow = 10;
constexpr int32_t kFirstBookmarkRow = 13;
constexpr int32_t kMostBookmarkedTiles = 100;
/// How `openScreens` tells that the main scene shows the city, or the world map.
const std::string kInCity = fmt::format("mode {}", int32_t(MainScene::kCityMode));
const std::string kInWorld = fmt::format("mode {}", int32_t(MainScene::kWorldMapMode));
/// The log's word for a screen that a button asks for and that nobody wrote.
constexpr std::string_view kNoScreenYet = ": no screen yet";

/// Where the web server keeps the pictures and files that a screen fetches as it shows: their downloads follow what
/// a tap showed, and are no act of their own.
constexpr std::string_view kContentPath = "/content/";

/// What the game sends and posts on the side of a tap: the score of a click, and the news that a picture came.
bool isBookkeeping(const std::string& name) {
    static constexpr std::string_view kBookkeeping[] = {cmd::kGetScoreForClick, "ui_image_loaded_event"};
    return std::ranges::find(kBookkeeping, name) != std::end(kBookkeeping);
}

/// Whether `except NAME` spares the button: its path ends with the name, and with `NAME#N` it is the Nth of its path.
bool isNamed(const SweptButton& button, const std::string& name) {
    const size_t mark = name.find('#');
    const std::string path = name.substr(0, mark);
    if (button.path != path && !button.path.ends_with('/' + path)) return false;
    return mark == std::string::npos || name.substr(mark + 1) == std::to_string(button.occurrence + 1);
}

/// What changes while nobody taps: the keys of texts that count down and of widgets that come and go, the commands
/// that the game's own timers send, and the notifications that they post.
struct Steady {
    std::set<std::string> keys;
    std::set<std::string> commands;
    std::set<std::string> notifications;
};

/// The names of the notifications posted while it lives; the listener before it hears them too.
class PostedNotifications {
public:
    PostedNotifications() : before_(NotificationCenter::getInstance()->getListener()) {
        NotificationCenter::getInstance()->setListener([this](const std::string& name, Payload payload) {
            names.insert(name);
            if (before_) before_(name, payload);
        });
    }
    ~PostedNotifications() { NotificationCenter::getInstance()->setListener(before_); }
    PostedNotifications(const PostedNotifications&) = delete;
    PostedNotifications& operator=(const PostedNotifications&) = delete;

    std::set<std::string> names;

private:
    NotificationCenter::Listener before_;
};

/// The states that each notification has brought, as the game posted them, to be posted again as a refresh, a push or
/// a reconnect brings them: the last one, and the one before it where it differs.
class RecordedPosts {
public:
    /// Hears the posts from now on, unless it already does.
    void listen() {
        NotificationCenter* center = NotificationCenter::getInstance();
        if (center->getListener()) return;
        center->setListener([this](const std::string& name, Payload payload) { record(name, payload); });
    }

    /// Posts the notification again to the observer alone with its last state, after the earlier one where asked;
    /// false for one never posted, or posted with what is not a map.
    bool postAgain(const Tracked& observer, const std::string& name, bool withEarlier) {
        const auto found = posts_.find(name);
        if (found == posts_.end() || !found->second.last) return false;
        // Copied: a post may record another one of the same name.
        const Posts posts = found->second;
        if (withEarlier && posts.earlier) post(observer, name, *posts.earlier);
        post(observer, name, *posts.last);
        return true;
    }

private:
    /// A post's map, or none for a post without one.
    using State = std::optional<ValueMap>;
    struct Posts {
        /// Empty when the last post carried what cannot be posted again.
        std::optional<State> last;
        std::optional<State> earlier;
    };

    void record(const std::string& name, Payload payload) {
        Posts& posts = posts_[name];
        std::optional<State> state;
        if (!payload)
            state = State{};
        else if (const auto* params = payload.as<ValueMap>())
            state = State{*params};
        if (state && posts.last && *posts.last != *state)
            posts.earlier = posts.last;
        else if (!state)
            posts.earlier.reset();
        posts.last = std::move(state);
    }

    static void post(const Tracked& observer, const std::string& name, const State& state) {
        if (state)
            NotificationCenter::getInstance()->postTo(&observer, name, &*state);
        else
            NotificationCenter::getInstance()->postTo(&observer, name);
    }

    std::map<std::string, Posts> posts_;
};

/// A scene test whose body is a script.
/// How many rows below a tapped tile the world map is centred.
constexpr float kTileTapRowsAbove = 4;
/// The frames that the map's view takes to come to rest after a move.
constexpr int32_t kTileTapSettleFrames = 20;

class Journey : public SceneTest {
public:
    Journey(std::span<const Screen> screens, int32_t batch) : screens_(screens), batch_(batch) {
        log.treatAsFault(kUnwrittenScreen);
    }

    std::string play(const std::string& name, const std::string& script);
    /// Plays the script up to the first line that fails, and tells what went wrong; the engine goes on.
    std::string playLines(const std::string& name, const std::string& script);
    /// Ends the game and the engine, and tells what went wrong meanwhile.
    std::string finish(const std::string& name);
    /// Where the run of a script writes what its sandboxes played twice.
    std::filesystem::path replaysFile(const std::string& name) const { return recordFile("replays", name); }
    /// Where it writes what the game read of the server's frames and what its sandboxes sent.
    std::filesystem::path readsFile(const std::string& name) const { return recordFile("reads", name); }
    /// Where it writes what the sandboxes read of the game's requests, and how the values of their frames moved.
    std::filesystem::path paramsFile(const std::string& name) const { return recordFile("params", name); }
    std::filesystem::path recordFile(const std::string& folder, const std::string& name) const {
        const std::string stem = std::filesystem::path(name).stem().string();
        return sourceFolder() / "build" / folder /
               (batch_ > 0 ? fmt::format("{}.{}.json", stem, batch_) : stem + ".json");
    }

private:
    void TestBody() override {}
    /// What went wrong with the line.
    std::vector<std::string> attempt(const std::string& line);
    void perform(const std::string& line);
    std::string currentScreen() const;

    void resize(ScriptLine& line);
    void chooseLanguage(ScriptLine& line);
    void startGame(ScriptLine& line);
    void startSandbox(ScriptLine& line);
    void newSandbox(const AppSettings& settings, bool developedCity = false);
    void startLoading(ScriptLine& line);
    void resetDirector();
    void restartGame(ScriptLine& line);
    void serve(ScriptLine& line);
    void expectServed(ScriptLine& line);
    void expectNotServed(ScriptLine& line);
    void expectNoFile(ScriptLine& line);
    void damageFiles(ScriptLine& line);
    void setDisk(ScriptLine& line);
    void setServerDisk(ScriptLine& line);
    void keepPicturesInProfile(ScriptLine& line);
    void open(ScriptLine& line);
    void reopen(ScriptLine& line);
    /// Once a screen of the main scene has been opened, the main scene, ready.
    MainScene& readyMainScene(const std::string& name);
    void openScreen(const std::string& name);
    void cycle(ScriptLine& line);
    const Screen& findScreen(const std::string& name) const;
    /// Opens the screen so many times, each time in a scene of its own that goes while the screen is open.
    void cycleScenes(const std::string& name, int32_t rounds);
    /// Opens the screen in a main scene and closes it there so many times; false, after the first round, if its close
    /// leaves it shown.
    bool cycleInMainScene(const std::string& name, const Opening& opening, int32_t rounds);
    /// A round's steps between its show and its close: a short stay in the background finds the screen as it was, with
    /// the text typed into its first field; then each back closes what is in front, and only that, until nothing is
    /// open over the map, and none asks whether to leave the game. Without `stays`, only the backs.
    void stayAwayAndBack(const std::string& name, MainScene& main, bool stays = true);
    /// Leaves the app for so long, comes back, and lets the reconnect that follows end.
    void stayAway(int64_t ms);
    /// The back key, and the frames that its close takes once the game has heard it.
    void backAndSettle() {
        press(Key::Back);
        settle();
        pass(kCloseFrames);
    }
    /// Cycles the hosted screens of the journey's batch, or of every batch in turn.
    void cycleHosted(int32_t rounds, int32_t batches);
    /// A cycle's double-tap round over the screen, once per cycle: each button of the screen that a player can tap is
    /// tapped twice within one frame, and what it opened is undone as `tap every button` does, `reopen` showing the
    /// screen again where a tap closed it; what a tap changed for good in the screen is where the next one begins.
    /// Fails naming the buttons after which a spending request went out twice, the second tap reached what the first
    /// one's button uncovered, one tap opened two of a screen or window, a busy mark still waited once the answers
    /// were in, and, at its end, whether the screen took no more taps; empty if nothing went wrong. Without a main
    /// scene, as before the city, `reopen` opens the screen anew wherever a tap left it.
    std::string doubleTapRound(const std::string& name, MainScene* main, const std::function<void()>& reopen);
    /// The round on a screen before the city (the loading screen's panels, the news, the login and account windows),
    /// each reopening a start of its own.
    void doubleTapAtStart(const std::string& name);
    /// A cycle's round over the parts of the screen's buttons that lie over the places of the bottom menu and the top
    /// bar, where those leave them free: each is tapped once on that part, and what it opened is undone as in the
    /// double-tap round. Fails naming the buttons whose tap one of the menus took; empty if none did.
    std::string coveredMenusRound(const std::string& name, MainScene& main, const std::function<void()>& reopen);
    /// Opens the screen over the hero's page, whose model the interface's own camera draws, while the guide speaks
    /// under its shade, and in the city, as a player reaches it each way, and fails where the window in front is drawn
    /// under a shade (under the guide's, unless the guide points into it); leaves it shown in the city.
    void expectAboveShades(const std::string& name, MainScene& main, const Opening& opening);
    /// Has the guide speak over the city in a step that shades the whole screen, as it greets a new lord; false where
    /// it does not come.
    bool showShadingGuide(MainScene& main);
    /// Shows the screen as `opening` does, and whether it shows once what its page waits for has come.
    bool showAgain(const std::string& name, MainScene& main, const Opening& opening);
    /// Lets frames pass until what the screen's page waits for, if anything, has come; false, with the waits ended,
    /// where it does not come.
    bool awaitPage(MainScene& main);
    /// Lets a minute and a half pass on the clock while the screen is open, and then opens it again; fails where a
    /// countdown or clock that it shows stood still meanwhile, though the fresh opening shows it moved on.
    void expectClocksRun(const std::string& name, MainScene& main, const Opening& opening);
    /// The round, on a screen shown by `opening`; it fails the cycle with what it found.
    void doubleTapOnce(const std::string& name, MainScene& main, const Opening& opening);
    /// Whether the screen shows within the frames that a screen is waited for, without failing where it does not.
    bool showsSoon(const std::string& name);
    /// Two taps on the button's point within one frame; what the second tap did, if it landed where the first one's
    /// button had gone from under the finger.
    std::string tapTwiceAndSee(const SweptButton& button);
    /// The counts once what was asked has been answered, and the nodes that it let go of are released.
    Census takeCensus();
    void waitForScreen(ScriptLine& line) { awaitScreen(line.word()); }
    void wait(ScriptLine& line) { pass(int32_t(std::lround(line.number() * kFramesPerSecond))); }
    void waitHours(ScriptLine& line);
    void markRequests(ScriptLine&) {
        trackRequests();
        requests_.mark();
        if (game_ && game_->hasServer()) loginsAtMark_ = countLogins();
    }
    void expectSent(ScriptLine& line);
    /// Takes what the game has sent into the history, and fails on a flood or on a spending request sent again.
    void trackRequests();
    /// Has the sandbox's catches of spending requests sent again too soon noted with the screen in front.
    void watchRepeats();
    void failOnRepeats();
    void tapWidget(ScriptLine& line);
    /// `double tap ...` and `triple tap ...`: the tap that follows, two or three times on the same point within one
    /// frame, as an impatient finger gives them; what the first tap hides or shows is under the finger for the next.
    void doubleTap(ScriptLine& line) { tapRepeatedly(line, 2); }
    void tripleTap(ScriptLine& line) { tapRepeatedly(line, 3); }
    void tapRepeatedly(ScriptLine& line, int32_t taps);
    /// Each tap of a command touches its point as often as the command says. A line is a gesture of its own, as a
    /// player who taps again on purpose lets a moment pass: a tap on the spot of the last waits until the game would
    /// no longer take it for a double tap.
    void tap(Vec2 point) {
        waitOutGesture(point);
        if (mouse_) {
            clickMouse(point);
        } else if (tapsPerPoint_ == 1) {
            SceneTest::tap(point);
        } else {
            for (int32_t n = 0; n < tapsPerPoint_; ++n) {
                EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Began, point, 0);
                EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Ended, point, 0);
            }
            frames();
        }
        lastTapAt_ = Clock::nowMs();
        lastTapPoint_ = point;
    }
    void tapText(ScriptLine& line);
    void rememberPlace(ScriptLine& line);
    void tapPlace(ScriptLine& line);
    void expectSamePlace(ScriptLine& line);
    /// Where the widget, the text (`text "TEXT" [WIDGET]`) or the cell around a text (`CELL of "TEXT" [WIDGET]`) is
    /// touched, and the line's words that name it.
    std::pair<std::string, Vec2> placeOf(ScriptLine& line);
    /// Where `tap text` touches; nothing where it finds nothing to touch `if shown`.
    std::optional<Vec2> findText(ScriptLine& line);
    void tapEveryButton(ScriptLine& line);
    Steady watchSteady();
    /// What a tap of the button did that a player notices, or nothing; `steady` is what changes by itself.
    std::string tapAndSee(const SweptButton& button, const Steady& steady);
    /// Undoes what a tap opened: the back key, and else a close of every window and `reopen`, which opens the start.
    /// Fails where it cannot if `required`, and tells whether it came back.
    bool comeBack(const std::vector<std::string>& start, const std::function<void()>& reopen, const std::string& tapped,
                  bool required = true);
    /// Lets pass the time within which the game would take a tap on the point for the next tap of the last gesture.
    void waitOutGesture(Vec2 point) {
        while (lastTapAt_ && Clock::nowMs() - *lastTapAt_ <= TapGesture::kFollowingTapMs &&
               point.distance(lastTapPoint_) <= TapGesture::kFollowingTapReach) {
            frames();
        }
    }
    /// `wheel WIDGET NOTCHES`: the desktop's mouse turns its wheel over the widget, a notch a frame.
    void turnWheel(ScriptLine& line);
    /// The desktop's mouse, once a journey has turned its wheel: it goes on turning the wheel's pinch into the
    /// fingers' end in every frame, as the desktop's loop does, and the taps after go through it.
    void useMouse();
    /// Moves the mouse to the point and clicks there, a frame after each of the press and the release.
    void clickMouse(Vec2 point);
    void tapBuilding(ScriptLine& line);
    void tapPlot(ScriptLine& line);
    void tapFigure(ScriptLine& line);
    /// Touches the city's figure that shows the armature, as `tap figure` does.
    void tapCityFigure(const std::string& armature);
    void flingWidget(ScriptLine& line);
    void post(ScriptLine& line);
    void setResource(ScriptLine& line);
    void giveItems(ScriptLine& line);
    void giveToForge(ScriptLine& line);
    void heroFalls(ScriptLine& line);
    void heroTaken(ScriptLine& line);
    void heroLevelCapped(ScriptLine& line);
    void neighbourCrowned(ScriptLine& line);
    void allyCallsForHelp(ScriptLine& line);
    void friendSendsGold(ScriptLine& line);
    void neighbourMarchesOnCity(ScriptLine& line);
    void neighbourMovesCity(ScriptLine& line);
    void announceMaintenance(ScriptLine& line);
    void auctionsEndIn(ScriptLine& line);
    void waitUntil(ScriptLine& line);
    void expectCityWithinMap(ScriptLine&);
    void expectRowsFilledAgainAsNew(ScriptLine&);
    void expectNotifiedAgainAsNew(ScriptLine&);
    void expectArrowOn(ScriptLine& line);
    void expectEveryGoThereLeads(ScriptLine& line);
    /// Starts a go-to guide and tells what is wrong with where it leads: empty where its arrow points at a figure of
    /// the city that `leadsTo` accepts, a tap there reaching it.
    std::string followGuide(const std::function<void()>& start, int32_t type);
    void expectWorldFilled(ScriptLine&);
    void expectWorldAtHome(ScriptLine&);
    void expectWorldAtMonster(ScriptLine&);
    void expectWorldKingdom(ScriptLine& line);
    void expectWorldShows(ScriptLine& line);
    void scoutNearestCity(ScriptLine&);
    void scoutRallyLeader(ScriptLine&);
    void marchOnNearest(ScriptLine& line);
    void foundAlliance(ScriptLine&) { test::foundAlliance(); }
    void joinAlliance(ScriptLine&);
    void reachChapter(ScriptLine& line);
    void reachLordQuestLevel(ScriptLine& line);
    void freeSpecialPlots(ScriptLine& line);
    void bindAccount(ScriptLine& line);
    void logInElsewhere(ScriptLine&);
    void roomOwnerKicksPlayer(ScriptLine&);
    void bookmarkTiles(ScriptLine& line);
    /// The address and password that `bind account` bound last.
    std::string boundEmail_;
    std::string boundPassword_;
    /// The device that `log in elsewhere` logged in on, until the journey ends.
    std::unique_ptr<test::OtherDevice> otherDevice_;
    void tapMarch(ScriptLine& line);
    void tapTile(ScriptLine& line);
    WorldMapBackgroundLayer& world() const;
    void expectBuilding(ScriptLine& line);
    void expectSameCity(ScriptLine&);
    void expectResource(ScriptLine& line);
    void rememberResource(ScriptLine& line);
    void typeText(ScriptLine& line) { type(line.word()); }
    void dragWidget(ScriptLine& line);
    void pinchWidget(ScriptLine& line);
    void pressBack(ScriptLine&) { press(Key::Back); }
    void closeWindow(ScriptLine& line);
    void pressEnter(ScriptLine&) { press(Key::Enter); }
    void push(ScriptLine& line);
    void dropConnection(ScriptLine&) { game().dropConnections(); }
    void stallServer(ScriptLine&);
    void holdAnswers(ScriptLine& line);
    void trickleServer(ScriptLine& line);
    void closeAtEveryLogin(ScriptLine&);
    void damageSave(ScriptLine& line);
    void expectSaveRefused(ScriptLine& line);
    void rememberOtherServer(ScriptLine&);
    void sendJunk(ScriptLine& line);
    void expectLogins(ScriptLine& line);
    int64_t countLogins();
    /// The server's logins at the last `mark requests`.
    int64_t loginsAtMark_ = 0;
    /// What the sandbox sends after every login's success.
    std::vector<std::string> joinJunk_;
    /// The commands whose answers the sandbox holds back until `resume server`, also after a `restart`.
    std::vector<std::string> heldAnswers_;
    /// A sandbox that the profile remembers, which the game must not play on.
    std::unique_ptr<test::TemporaryFolder> otherFolder_;
    /// What the sandboxes say spends, as they play the requests twice. Before the sandboxes, which hand it what they
    /// play until they go.
    SpendingReplays replays_;
    /// What the game reads of the server's frames, and what the sandboxes send; before them too.
    ReplyReads reads_;
    RequestReads requestReads_{reads_};
    std::unique_ptr<sandbox::Server> otherServer_;
    void loseRequest(ScriptLine& line) { game().loseNext(line.word()); }
    void killServerAfter(ScriptLine& line) { game().killServerAfter(line.word()); }
    void killServerAt(ScriptLine& line) { game().killServerAt(line.word()); }
    void stopServer(ScriptLine&) { game().stopServer(); }
    void killServerFor(ScriptLine& line) { game().killServerFor(int64_t(line.number() * 1000)); }
    void resumeServer(ScriptLine&);
    void stayInBackground(ScriptLine& line);
    void expectConnected(ScriptLine&);
    void playMonkey(ScriptLine& line);
    /// An aim becomes a tap on what the screen offers; `what` tells what it touched.
    struct MonkeyRecall;
    /// What the monkey has seen: the screens and windows opened, by class, and since when each that is shown has been
    /// shown.
    struct MonkeyMemory {
        std::set<std::string> opened;
        std::map<std::string, int64_t> shownSince;
        /// The screen in front as the monkey starts: the family that its events explore.
        std::string home;
        /// How often the round has gone back to it.
        int32_t homecomings = 0;

        void look(int64_t step, MonkeyRecall& recall);
    };
    /// What the monkeys of one game remember, across their rounds, so that a later round favours what the earlier ones
    /// left untouched: how often each target has been aimed at, as the player knows it (`rememberedAs`), the screens
    /// that each opened, and how many of the targets of each screen were untried when it was last seen. A target is
    /// new while it is untried, or while what it opened still holds something untried: the player goes back to what
    /// they have not seen the whole of.
    struct MonkeyRecall {
        std::map<std::string, int32_t> tapped;
        /// How often a drag has brought each row beyond its list's edges nearer.
        std::map<std::string, int32_t> scrolled;
        std::map<std::string, std::set<std::string>> opens;
        std::map<std::string, size_t> untriedOn;
        /// The target aimed at last: the screens that later looks find new are those that it opened.
        std::string aimed;
        /// The widgets whose touch their screens were heard to read as the player's taps went to them, by their
        /// address while they live.
        std::map<const engine::Widget*, engine::Weak<const engine::Widget>> readByScreens;

        bool isNew(const std::string& target) const;
        /// Those of `readByScreens` that still live; the others are forgotten.
        std::set<const engine::Node*> liveReadByScreens();
    };
    MonkeyEvent aim(const MonkeyEvent& event, MonkeyMemory& memory, std::string& what);
    /// Whether the family's own screen is shown and some of its targets were still untried when it was last in front.
    bool homeHoldsUntried(const MonkeyMemory& memory) const;
    /// Whether the player goes back to the family's own screen now: it is closed, held something untried when last in
    /// front, and nothing is open over the city any more.
    bool goesHome(const MonkeyMemory& memory) const;
    /// While the game says that it reconnects, or a screen waits for a reply behind a mask, neither of which takes a
    /// tap, the player waits for it to end.
    void waitOutWaits();
    /// Opens the family's own screen as the script opened it; false if it does not appear.
    bool goHome(const std::string& home);
    void act(const MonkeyEvent& event);
    void expectText(ScriptLine& line);
    void expectNoText(ScriptLine& line);
    void expectGone(ScriptLine& line);
    void expectUnshaded(ScriptLine& line);
    void expectCovers(ScriptLine& line);
    void expectPicture(ScriptLine& line);
    void expectLog(ScriptLine& line);
    void expectRequest(ScriptLine& line);
    void expectNoRequest(ScriptLine& line);
    void takePicture(ScriptLine& line);

    /// `drawn` tells that the screen was drawn since the last frame, as for a picture, and needs no drawing again.
    std::vector<std::string> audit(bool drawn = false) const;
    std::vector<std::string> describeCity() const;
    /// Whether a game starts the controllers as the loading scene does, or leaves them to be made when first used.
    enum class Controllers { AsTheApp, OnDemand };
    void logIn(bool developedCity, const AppSettings& settings = {}, Controllers controllers = Controllers::OnDemand);
    /// Shows the main scene as the loading scene hands over to it, and waits until its city is shown and at rest.
    void enterCity();
    void tapCity(engine::Sprite* sprite, const std::string& what);
    VillageLayer& city() const;
    /// Lets frames pass until the condition holds, for at most `seconds` of the clock.
    void passUntil(const std::function<bool()>& condition, float seconds, const std::string& what);
    TestGame& game();
    void settle();
    void pass(int32_t frameCount);
    void awaitScreen(const std::string& name);
    Vec2 touchPoint(const std::string& path) const;
    bool showsText(const std::string& text, const std::string& path);

    std::span<const Screen> screens_;
    /// The one batch of `cycle hosted ... in N batches` that this run plays, from 1; 0 for all of them.
    int32_t batch_;
    /// How often each tap of the line being played touches its point.
    int32_t tapsPerPoint_ = 1;
    /// The taps of the cycles' rounds on parts of buttons over the menus' places.
    int32_t menuPlaceTaps_ = 0;
    /// The desktop's mouse, from the first turn of its wheel on, and what its frames' polls belong to.
    std::optional<WindowInput> mouse_;
    Tracked mousePolls_;
    /// When and where the last tap lifted.
    std::optional<int64_t> lastTapAt_;
    Vec2 lastTapPoint_;
    std::vector<std::string> visited_;
    /// Where `remember place` saw each widget or text, by the words that name it.
    std::map<std::string, Vec2> places_;
    /// What the game held of each resource as `remember resource` saw it.
    std::map<int32_t, int64_t> resources_;
    std::string awaited_;
    /// The screen that `open` showed last.
    std::string lastOpened_;
    RecordedPosts posts_;
    MonkeyRecall monkeyRecall_;
    std::unique_ptr<TestGame> game_;
    size_t requestsSeen_ = 0;
    RequestHistory requests_;
    /// The spending requests that the game sent again before it had handled the first's answer, not yet failed on.
    std::vector<std::string> repeats_;
    /// A job may show as running for a moment past its end: `wait hours` steps to it, and the round trip ends it.
    TimerWatch timers_{kDueDelayMs + 2000};
    bool hasContent_ = false;
    /// While the server holds its answers back, nothing waits for them.
    bool stalled_ = false;
    std::string player_;
    /// How many times the game had logged the device out of its account at the last check of the connection.
    int64_t logoutsAtCheck_ = 0;
    /// The journey plays the game from the city, and a restart comes back to it.
    bool inCity_ = false;
    /// Whether `keep pictures in profile` took the pictures out of the process's keeping.
    bool keepsPicturesInProfile_ = false;
    /// The city's buildings as they stood when the game was last restarted.
    std::vector<std::string> cityBeforeRestart_;
    /// Only its lifecycle is used: the journey is the host.
    AppDelegate app_;
};

std::string Journey::play(const std::string& name, const std::string& script) {
    // A run that fails leaves no record, rather than an earlier run's.
    if (name.ends_with(".journey")) {
        std::filesystem::remove(replaysFile(name));
        std::filesystem::remove(readsFile(name));
        std::filesystem::remove(paramsFile(name));
    }
    const std::string failure = playLines(name, script);
    return failure.empty() ? finish(name) : failure;
}

std::string Journey::playLines(const std::string& name, const std::string& script) {
    std::istringstream lines(script);
    int32_t number = 0;
    bool performed = false;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        line = ScriptLine(line).rest();
        if (line.empty() || line.starts_with('#')) continue;
        performed = true;
        const std::vector<std::string> problems = attempt(line);
        if (problems.empty()) continue;
        const std::string report =
            fmt::format("{}:{}: `{}` on {}:\n  {}", name, number, line, currentScreen(), fmt::join(problems, "\n  "));
        picture().savePng(pictureFile("failed/" + std::filesystem::path(name).stem().string()));
        return report;
    }
    return performed ? "" : name + ": the script is missing or empty";
}

std::string Journey::finish(const std::string& name) {
    engine::failWritesWith(0);
    if (std::exchange(keepsPicturesInProfile_, false)) test::keepDecodedPictures();
    if (const auto* handlers = ExtensionHandler::findInstance()) reads_.noteHandled(handlers->getCommands());
    setRunnerSandbox(nullptr);
    game_.reset();
    posts_ = {};
    destroySingletons();
    if (name.ends_with(".journey")) {
        replays_.write(replaysFile(name), requests_.size());
        reads_.write(readsFile(name));
        requestReads_.write(paramsFile(name));
    }
    const std::vector<std::string> faults = log.takeFaults();
    return faults.empty() ? "" : fmt::format("{}: while shutting down:\n  {}", name, fmt::join(faults, "\n  "));
}

std::vector<std::string> Journey::attempt(const std::string& line) {
    std::vector<std::string> problems;
    try {
        posts_.listen();
        perform(line);
        problems = log.takeFaults();
        // The fault of a missing text knows only the key; the audit finds the widget that shows it.
        if (!problems.empty()) std::ranges::copy(audit(), std::back_inserter(problems));
    } catch (const std::exception& error) {
        std::ranges::copy(log.takeFaults(), std::back_inserter(problems));
        problems.push_back(error.what());
    }
    return problems;
}

void Journey::perform(const std::string& line) {
    // A command stands before any other that is the beginning of it.
    static constexpr std::pair<std::string_view, void (Journey::*)(ScriptLine&)> kCommands[] = {
        {"size", &Journey::resize},
        {"language", &Journey::chooseLanguage},
        {"start game", &Journey::startGame},
        {"start sandbox", &Journey::startSandbox},
        {"start loading", &Journey::startLoading},
        {"restart", &Journey::restartGame},
        {"serve", &Journey::serve},
        {"expect served", &Journey::expectServed},
        {"expect not served", &Journey::expectNotServed},
        {"expect no file", &Journey::expectNoFile},
        {"damage save", &Journey::damageSave},
        {"damage", &Journey::damageFiles},
        {"disk", &Journey::setDisk},
        {"server disk", &Journey::setServerDisk},
        {"keep pictures in profile", &Journey::keepPicturesInProfile},
        {"open", &Journey::open},
        {"reopen", &Journey::reopen},
        {"cycle", &Journey::cycle},
        {"wait for", &Journey::waitForScreen},
        {"wait until", &Journey::waitUntil},
        {"wait hours", &Journey::waitHours},
        {"wait", &Journey::wait},
        {"tap building", &Journey::tapBuilding},
        {"tap plot", &Journey::tapPlot},
        {"tap figure", &Journey::tapFigure},
        {"tap march", &Journey::tapMarch},
        {"tap tile", &Journey::tapTile},
        {"tap text", &Journey::tapText},
        {"tap place", &Journey::tapPlace},
        {"tap every button", &Journey::tapEveryButton},
        {"double tap", &Journey::doubleTap},
        {"triple tap", &Journey::tripleTap},
        {"tap", &Journey::tapWidget},
        {"fling", &Journey::flingWidget},
        {"post", &Journey::post},
        {"set resource", &Journey::setResource},
        {"give items", &Journey::giveItems},
        {"give to forge", &Journey::giveToForge},
        {"hero falls", &Journey::heroFalls},
        {"hero taken", &Journey::heroTaken},
        {"hero level capped", &Journey::heroLevelCapped},
        {"neighbour crowned", &Journey::neighbourCrowned},
        {"ally calls for help", &Journey::allyCallsForHelp},
        {"friend sends gold", &Journey::friendSendsGold},
        {"neighbour marches on city", &Journey::neighbourMarchesOnCity},
        {"neighbour moves city", &Journey::neighbourMovesCity},
        {"announce maintenance", &Journey::announceMaintenance},
        {"auctions end in", &Journey::auctionsEndIn},
        {"type", &Journey::typeText},
        {"drag", &Journey::dragWidget},
        {"pinch", &Journey::pinchWidget},
        {"wheel", &Journey::turnWheel},
        {"back", &Journey::pressBack},
        {"close window", &Journey::closeWindow},
        {"enter", &Journey::pressEnter},
        {"push", &Journey::push},
        {"send junk", &Journey::sendJunk},
        {"drop connection", &Journey::dropConnection},
        {"stall server", &Journey::stallServer},
        {"hold answers", &Journey::holdAnswers},
        {"trickle server", &Journey::trickleServer},
        {"close at every login", &Journey::closeAtEveryLogin},
        {"expect save refused", &Journey::expectSaveRefused},
        {"remember other server", &Journey::rememberOtherServer},
        {"lose request", &Journey::loseRequest},
        {"kill server after", &Journey::killServerAfter},
        {"kill server at", &Journey::killServerAt},
        {"kill server for", &Journey::killServerFor},
        {"stop server", &Journey::stopServer},
        {"resume server", &Journey::resumeServer},
        {"background", &Journey::stayInBackground},
        {"expect connected", &Journey::expectConnected},
        {"monkey", &Journey::playMonkey},
        {"expect text", &Journey::expectText},
        {"expect no text", &Journey::expectNoText},
        {"expect gone", &Journey::expectGone},
        {"expect unshaded", &Journey::expectUnshaded},
        {"expect covers", &Journey::expectCovers},
        {"expect picture", &Journey::expectPicture},
        {"expect log", &Journey::expectLog},
        {"expect city within map", &Journey::expectCityWithinMap},
        {"expect rows filled again as new", &Journey::expectRowsFilledAgainAsNew},
        {"expect notified again as new", &Journey::expectNotifiedAgainAsNew},
        {"expect arrow on", &Journey::expectArrowOn},
        {"expect every go there leads", &Journey::expectEveryGoThereLeads},
        {"expect world filled", &Journey::expectWorldFilled},
        {"expect world at home", &Journey::expectWorldAtHome},
        {"expect world at monster", &Journey::expectWorldAtMonster},
        {"expect world kingdom", &Journey::expectWorldKingdom},
        {"expect world shows", &Journey::expectWorldShows},
        {"scout nearest city", &Journey::scoutNearestCity},
        {"scout rally leader", &Journey::scoutRallyLeader},
        {"march on nearest", &Journey::marchOnNearest},
        {"found alliance", &Journey::foundAlliance},
        {"join alliance", &Journey::joinAlliance},
        {"free special plots", &Journey::freeSpecialPlots},
        {"reach chapter", &Journey::reachChapter},
        {"reach lord quest level", &Journey::reachLordQuestLevel},
        {"bind account", &Journey::bindAccount},
        {"log in elsewhere", &Journey::logInElsewhere},
        {"room owner kicks player", &Journey::roomOwnerKicksPlayer},
        {"bookmark tiles", &Journey::bookmarkTiles},
        {"expect building", &Journey::expectBuilding},
        {"expect same city", &Journey::expectSameCity},
        {"expect same place", &Journey::expectSamePlace},
        {"remember place", &Journey::rememberPlace},
        {"remember resource", &Journey::rememberResource},
        {"expect resource", &Journey::expectResource},
        {"expect request", &Journey::expectRequest},
        {"expect no request", &Journey::expectNoRequest},
        {"mark requests", &Journey::markRequests},
        {"expect sent", &Journey::expectSent},
        {"expect logins", &Journey::expectLogins},
        {"picture", &Journey::takePicture},
    };
    for (const auto& [words, command] : kCommands) {
        if (line != words && !line.starts_with(std::string(words) + ' ')) continue;
        ScriptLine arguments(line.substr(words.size()));
        (this->*command)(arguments);
        if (const std::string rest = arguments.rest(); !rest.empty()) fail("too many arguments: {}", rest);
        settle();
        return trackRequests();
    }
    fail("unknown command");
}

std::string Journey::currentScreen() const {
    if (!awaited_.empty()) return awaited_;
    const auto latest = std::find_if(visited_.rbegin(), visited_.rend(), findVisible);
    if (latest != visited_.rend()) return *latest;
    // A failure may be told between two scenes, as the game starts again.
    const Scene* scene = director->getRunningScene();
    if (!scene) return "no scene";
    const auto& layers = scene->getChildren();
    return layers.empty() ? "an empty scene" : describe(*layers.back());
}

void Journey::resize(ScriptLine& line) {
    const Size size{line.number(), line.number()};
    if (size.isEmpty()) fail("the size is empty");
    sharedSurface(size);
    director->setDesignWidth(size.width);
}

/// `language CODE`: the device of the games started from now on speaks it ("de"); `language en` is English.
void Journey::chooseLanguage(ScriptLine& line) {
    const std::string language = line.word();
    if (language.size() != 2) fail("a language is named by its two letters, not `{}`", language);
    setDeviceLanguage(language == "en" ? "" : language);
}

void Journey::startGame(ScriptLine& line) {
    const std::string city = line.rest();
    if (!city.empty() && city != "developed") fail("unknown kind of game: {}", city);
    logIn(!city.empty(), {}, Controllers::AsTheApp);
    enterCity();
}

/// A sandbox and a client on an empty profile, not started yet; again, a new pair in place of the last.
void Journey::startSandbox(ScriptLine& line) {
    const std::string city = line.rest();
    if (!city.empty() && city != "developed") fail("unknown kind of sandbox: {}", city);
    newSandbox(AppSettings(), !city.empty());
}

void Journey::newSandbox(const AppSettings& settings, bool developedCity) {
    if (hasContent_ && !game_) fail("the game starts before any screen is opened");
    hasContent_ = true;
    if (game_) {
        trackRequests();
        requests_.restarted();
        setRunnerSandbox(nullptr);
        game_.reset();
        resetDirector();
    }
    game_ = std::make_unique<TestGame>(developedCity, false, settings, TestGame::Delivery::EachUpdate);
    watchRepeats();
    setRunnerSandbox(game_.get());
    requestsSeen_ = 0;
    loginsAtMark_ = 0;
    joinJunk_.clear();
    visited_.clear();
}

void Journey::resetDirector() {
    director = Director::getInstance();
    director->setSurface(sharedSurface());
    director->setDesignWidth(Director::kDefaultSize.width);
    director->setDrawsEveryTick(false);
}

void Journey::startLoading(ScriptLine&) {
    game();
    director->replaceScene(LoadingLayer::scene());
    pass(1);
}

/// As after the app was killed: both sides start again on what they have stored, on the default screen.
void Journey::restartGame(ScriptLine&) {
    cityBeforeRestart_ = inCity_ ? describeCity() : std::vector<std::string>();
    trackRequests();
    game().restart();
    for (const std::string& command : heldAnswers_) game().server().holdAnswersTo(command);
    requests_.restarted();
    requestsSeen_ = 0;
    visited_.clear();
    resetDirector();
    if (!inCity_) return;
    ControllerLoader::getInstance()->start();
    game_->loginAsTheApp();
    enterCity();
}

/// `close window`: the window's close button, as the desktop's loop hands it to the engine. The game ends, and the
/// player starts it again on what it stored.
void Journey::closeWindow(ScriptLine& line) {
    SDL_Event event{};
    event.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_CLOSE};
    WindowInput().handle(event);
    if (!director->hasEnded()) fail("the window's close did not end the game");
    restartGame(line);
}

/// Trouble for the next web request: `serve PATH STATUS [BODY]`, `serve cut PATH`, `serve maintenance SECONDS`,
/// `serve login MESSAGE`, `serve login silence`.
void Journey::serve(ScriptLine& line) {
    sandbox::Server& server = game().server();
    const std::string what = line.word();
    if (what == "cut") return server.cutShortNextWebRequest(line.word());
    if (what == "maintenance") return server.setMaintenance(engine::Clock::nowMs() / 1000 + int64_t(line.number()));
    if (what == "login") {
        const std::string message = line.word();
        return message == "silence" ? server.holdNext("login") : server.refuseNextLogin(message);
    }
    const int32_t status = int32_t(line.number());
    server.answerNextWebRequest(what, status, line.rest());
}

void Journey::expectServed(ScriptLine& line) {
    const std::string path = line.word();
    const auto requests = game().server().getWebRequests();
    if (std::ranges::none_of(requests, [&](const std::string& target) { return target.starts_with(path); })) {
        fail("nothing was asked of {}", path);
    }
}

void Journey::expectNotServed(ScriptLine& line) {
    const std::string path = line.word();
    const auto requests = game().server().getWebRequests();
    if (std::ranges::any_of(requests, [&](const std::string& target) { return target.starts_with(path); })) {
        fail("{} was asked for", path);
    }
}

/// A path from the writable folder of the profile; it may lead out of it.
namespace {

/// The files of the profile whose paths match the pattern (of `*`, `?` and `[...]`, which no "/" matches): paths in the
/// writable folder, or with "../" before them in the profile's own folder beside it.
std::vector<std::filesystem::path> profileFiles(std::string pattern) {
    namespace fs = std::filesystem;
    fs::path folder = ThreadSafeFileUtils::getInstance()->getWritablePath();
    if (pattern.starts_with("../")) {
        folder = folder.parent_path().parent_path();
        pattern.erase(0, 3);
    }
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_regular_file() && fnmatch(pattern.c_str(), name.c_str(), FNM_PATHNAME) == 0) {
            found.push_back(entry.path());
        }
    }
    return found;
}

}  // namespace

void Journey::expectNoFile(ScriptLine& line) {
    const std::string pattern = line.word();
    if (const auto found = profileFiles(pattern); !found.empty()) fail("{} is there", found.front().string());
}

/// `damage PATTERN cut|garbled|empty|killed`: the device damages the files of the profile whose paths match the
/// pattern: cut to their first 20 bytes, a quarter of their bytes overwritten from the middle on, or left empty; or a
/// write of each was killed before its end, which leaves its first half beside it under the name of an unfinished
/// write.
void Journey::damageFiles(ScriptLine& line) {
    const std::string pattern = line.word();
    const std::string how = line.word();
    if (how != "cut" && how != "garbled" && how != "empty" && how != "killed") fail("unknown damage: {}", how);
    const auto found = profileFiles(pattern);
    if (found.empty()) fail("no file of the profile matches {}", pattern);
    for (const std::filesystem::path& path : found) {
        std::string bytes = engine::readWholeFile(path).value_or("");
        if (how == "killed") {
            std::ofstream(path.string() + std::string(engine::kUnfinishedWrite) + "k1LLed", std::ios::binary)
                << bytes.substr(0, bytes.size() / 2);
            continue;
        }
        if (how == "cut") bytes.resize(std::min<size_t>(bytes.size(), 20));
        if (how == "empty") bytes.clear();
        for (size_t at = bytes.size() / 2; how == "garbled" && at < bytes.size() * 3 / 4; ++at) {
            bytes[at] = char(bytes[at] ^ (0x5a + at));
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
}

/// `disk full|read-only|sound`: from now on, across restarts, every write in the profile's writable folder fails as on
/// a full disk or a read-only one, or goes.
void Journey::setDisk(ScriptLine& line) {
    const std::string state = line.word();
    static const std::map<std::string, int> kErrors = {{"full", ENOSPC}, {"read-only", EROFS}, {"sound", 0}};
    const auto error = kErrors.find(state);
    if (error == kErrors.end()) fail("unknown state of the disk: {}", state);
    engine::failWritesWith(error->second);
}

/// `server disk full|sound`: from now on, across restarts, every store of the sandbox's save fails as on a full disk,
/// or goes.
void Journey::setServerDisk(ScriptLine& line) {
    const std::string state = line.word();
    if (state != "full" && state != "sound") fail("unknown state of the server's disk: {}", state);
    game().failStoringWith(state == "full" ? ENOSPC : 0);
}

/// As a player's device: the large pictures that the game prepares are kept in the profile, and read from there by
/// the next start, rather than in the process and the build's shared folder.
void Journey::keepPicturesInProfile(ScriptLine&) {
    engine::Image::keepDecodedFiles(0);
    engine::Texture::keepPreparedFilesIn("");
    keepsPicturesInProfile_ = true;
}

void Journey::open(ScriptLine& line) { openScreen(line.word()); }

/// `reopen SCREEN`: closes the screen in the main scene where it is open, as a cycle does between its rounds, and opens
/// it there again; a screen that opens in a scene of its own is opened anew.
void Journey::reopen(ScriptLine& line) {
    const std::string name = line.word();
    const Opening& opening = findScreen(name).open;
    if (!opening.opensInMainScene()) return openScreen(name);
    MainScene& main = readyMainScene(name);
    opening.close(main);
    pass(kCloseFrames);
    awaited_ = name;
    opening.show(main);
    pass(1);
    awaitScreen(name);
}

MainScene& Journey::readyMainScene(const std::string& name) {
    awaited_ = name;
    passUntil(
        [] {
            const MainScene* shown = UIManager::findMainScene();
            return shown && shown->isReady();
        },
        kCityPatience, "the main scene to be ready");
    awaited_.clear();
    return *UIManager::findMainScene();
}

void Journey::openScreen(const std::string& name) {
    const Screen* screen = &findScreen(name);
    if (!screen->isGame() && screen->needs != Screen::Needs::Start && !screen->settings.empty())
        fail("only a game page or a page of the start has settings");
    if (screen->isGame() && !game_) logIn(screen->needs == Screen::Needs::Game, screen->settings);
    if (screen->needs == Screen::Needs::Start) {
        // Each opening is a start of its own, against a sandbox of its own.
        newSandbox(screen->settings);
        if (screen->open.serve) screen->open.serve(game().server());
    }
    if (!std::exchange(hasContent_, true)) sampler::useContent(appFolder());
    awaited_ = name;
    lastOpened_ = name;
    screen->open();
    pass(1);
    awaitScreen(name);
}

/// `cycle SCREEN ROUNDS`: opens and closes the screen so many times. The first half may fill caches; the last rounds
/// must leave no more nodes, observers and timers than it did. A screen of the main scene is opened and closed in one
/// main scene, as a player opens it again and again, with the back keys in each round and a stay in the background in
/// each that the counts weigh, and then opened in a few main scenes of its own, each of which goes while it is open;
/// one that its close leaves shown, such as the city itself, is opened each round in a main scene of its own. `cycle
/// hosted ROUNDS [in N batches]` does so with each hosted screen that has been written, in the main scene that the game
/// shows; in batches, every Nth screen is of one batch, and a run of the journey that is given a batch plays only that
/// one, so that the batches can run side by side.
void Journey::cycle(ScriptLine& line) {
    const std::string name = line.word();
    const auto rounds = int32_t(line.number());
    if (rounds <= 2 * CensusWindow::kRounds) {
        fail("a cycle needs more than {} rounds: the first and the last are counted", 2 * CensusWindow::kRounds);
    }
    if (name == "hosted") {
        int32_t batches = 1;
        if (const std::string split = line.rest(); !split.empty()) {
            ScriptLine words(split);
            const bool in = words.word() == "in";
            batches = int32_t(words.number());
            if (!in || batches < 1 || words.word() != "batches" || !words.rest().empty())
                fail("a hosted cycle is split as `in N batches`, not `{}`", split);
        }
        return cycleHosted(rounds, batches);
    }
    const Opening& opening = findScreen(name).open;
    if (opening.opensInMainScene() && cycleInMainScene(name, opening, rounds)) {
        // What only the scene's end leaves behind shows in the fewest rounds that the counts can weigh.
        cycleScenes(name, 2 * CensusWindow::kRounds + 1);
        // Last, since what its taps spend or join changes what the screen shows, or whether it shows at all.
        openScreen(name);
        MainScene& main = readyMainScene(name);
        expectAboveShades(name, main, opening);
        expectClocksRun(name, main, opening);
        if (showsSoon(name)) doubleTapOnce(name, main, opening);
        director->replaceScene(Scene::create());
        pass(kCloseFrames);
    } else {
        cycleScenes(name, rounds);
        // Before the city, as the loading screen's panels and the login windows: last, as what its taps send may
        // change what a start shows.
        if (findScreen(name).needs == Screen::Needs::Start) doubleTapAtStart(name);
    }
}

void Journey::doubleTapAtStart(const std::string& name) {
    openScreen(name);
    const std::string fault = doubleTapRound(name, nullptr, [&] { openScreen(name); });
    director->replaceScene(Scene::create());
    pass(kCloseFrames);
    if (!fault.empty()) fail("{}", fault);
}

bool Journey::showAgain(const std::string& name, MainScene& main, const Opening& opening) {
    awaited_ = name;
    opening.show(main);
    pass(1);
    const bool shown = showsSoon(name);
    return awaitPage(main) && shown;
}

bool Journey::awaitPage(MainScene& main) {
    // A page that waits for what the sandbox sends is not closed before it has come; one whose wait holds on where it
    // is opened so, as a tile of a map that is not shown, is closed without it.
    for (int32_t waited = 0; pages::waitsForReady(main); ++waited) {
        if (waited == kPatienceFrames) {
            pages::cancelWaits(main);
            return false;
        }
        frames();
        if (waited % kFramesPerSecond == 0) settle();
    }
    return true;
}

void Journey::expectAboveShades(const std::string& name, MainScene& main, const Opening& opening) {
    if (!awaitPage(main)) return;
    // Every way that the game opens a screen: over the city, over the world map, over a screen of the menus, over
    // the hero's page, whose model the interface's own camera draws, and while the guide speaks over the city.
    enum class Reached { overHeroPage, underGuide, overScreen, overWorld, inCity };
    constexpr Reached kWays[] = {Reached::overHeroPage, Reached::underGuide, Reached::overScreen, Reached::overWorld,
                                 Reached::inCity};
    const auto describeWay = [](Reached reached) {
        switch (reached) {
            case Reached::overHeroPage: return "over the hero's page";
            case Reached::underGuide: return "while the guide speaks";
            case Reached::overScreen: return "over the settings screen";
            case Reached::overWorld: return "over the world map";
            case Reached::inCity: break;
        }
        return "in the city";
    };
    for (const Reached reached : kWays) {
        opening.close(main);
        main.closeUILayers();
        pass(kCloseFrames);
        if (reached == Reached::overHeroPage) {
            HeroController::getInstance()->openSelfHeroInfoLayer();
            pass(kCloseFrames);
            if (!main.isUseUICamera()) continue;
        }
        if (reached == Reached::underGuide && !showShadingGuide(main)) continue;
        if (reached == Reached::overScreen) {
            if (!main.show(ScreenId::SettingLayer)) continue;
            pass(kCloseFrames);
        }
        if (reached == Reached::overWorld) {
            if (main.getSceneMode() != MainScene::kCityMode) continue;
            main.switchToNextMode();
            passUntil([] { return shownWorld() && unfilledWorld(*shownWorld()).empty(); }, kCityPatience,
                      "the world map to be shown");
        }
        const bool shown = showAgain(name, main, opening);
        const std::vector<engine::Ref<Node>> open = openOverMap(main);
        Node* window = open.empty() ? nullptr : frontWindow(*open.front());
        // Under the guide, the window that it points into is drawn under its shade, but for the hole round its target.
        const bool checked = shown && window && isWindow(*window) &&
                             (reached != Reached::underGuide || (guideShades(main) && !guidePointsInto(main, *window)));
        const std::string shaded = checked ? drawnUnderShade(*window) : "";
        if (reached == Reached::underGuide) {
            TutorialUIManager::getInstance()->finishTutorialGoTo();
            pass(kCloseFrames);
        }
        if (reached == Reached::overWorld && main.getSceneMode() != MainScene::kCityMode) {
            opening.close(main);
            main.closeUILayers();
            main.switchToCityMode();
            passUntil(
                [] {
                    VillageLayer* city = shownCity();
                    return city && isCityAtRest(*city);
                },
                kCityPatience, "the city to be shown at rest");
        }
        if (!shaded.empty()) fail("{}, {}", shaded, describeWay(reached));
    }
}

bool Journey::showShadingGuide(MainScene& main) {
    const auto step = shadingGuideStep();
    auto* guide = dynamic_cast<NewTutorialLayer*>(main.getGuideLayer());
    if (!step || !guide) fail("the guide has no step that shades the screen while it speaks");
    guide->showTaskGuide(step->getId());
    for (int32_t waited = 0; !guideShades(main); ++waited) {
        if (waited == kGuidePatienceFrames) return false;
        frames();
    }
    return true;
}

void Journey::expectClocksRun(const std::string& name, MainScene& main, const Opening& opening) {
    Node* screen = findVisible(name);
    if (!screen) return;
    const std::map<std::string, std::string> first = clockTexts(*screen);
    if (first.empty()) return;
    pass(kClockSeconds * kFramesPerSecond);
    screen = findVisible(name);
    if (!screen) return;
    const std::map<std::string, std::string> later = clockTexts(*screen);
    // Then a while more in long steps, each a frame, so that a fresh opening shows a clock that runs moved on.
    for (int32_t step = 0; step < kClockSteps; ++step) {
        TextureCache::getInstance()->waitForAsyncLoads();
        Clock::advance(kClockStepMs);
        director->tick(float(kClockStepMs) / 1000);
        if (game_ && game_->hasServer() && !stalled_) {
            game_->server().passTime();
            game_->settle();
        }
    }
    pass(kAnswerFrames);
    if (!awaitPage(main)) return;
    opening.close(main);
    pass(kCloseFrames);
    if (!showAgain(name, main, opening)) return;
    std::map<std::string, std::string> reopened = clockTexts(*findVisible(name));
    // A clock that Tests/Journeys/exceptions.txt lets stand still, as a ranking's times as of its list.
    const Audit audit(readFile(sourceFolder() / "Tests/Journeys/exceptions.txt"), "");
    std::erase_if(reopened, [&](const auto& clock) {
        return audit.allows(name, clock.first.substr(0, clock.first.rfind('#')), "still");
    });
    const std::vector<std::string> still = stillClocks(first, later, reopened);
    if (!still.empty()) fail("{}", fmt::join(still, "\n  "));
}

const Screen& Journey::findScreen(const std::string& name) const {
    const auto screen = std::ranges::find(screens_, name, &Screen::name);
    if (screen == screens_.end()) fail("no screen is registered as {}", name);
    return *screen;
}

void Journey::cycleScenes(const std::string& name, int32_t rounds) {
    CensusWindow counts(rounds);
    for (int32_t round = 1; round <= rounds; ++round) {
        openScreen(name);
        pass(kCloseFrames);
        director->replaceScene(Scene::create());
        pass(kCloseFrames);
        if (counts.wants(round)) counts.add(round, takeCensus());
    }
    if (counts.grew()) fail("after {} rounds it leaves {}", rounds, counts.describe());
}

bool Journey::cycleInMainScene(const std::string& name, const Opening& opening, int32_t rounds) {
    openScreen(name);
    MainScene* main = &readyMainScene(name);
    CensusWindow counts(rounds);
    for (int32_t round = 1; round <= rounds; ++round) {
        if (round > 1) {
            awaited_ = name;
            opening.show(*main);
            pass(1);
            awaitScreen(name);
        }
        pass(kCloseFrames);
        // The back keys in every round, the stay in the background in those that are counted: what the stays leave
        // shows there as well as if every round had one, and what they find wrong shows in the first rounds.
        stayAwayAndBack(name, *main, counts.wants(round));
        opening.close(*main);
        pass(kCloseFrames);
        if (UIManager::findMainScene() != main) fail("closing {} left the main scene", name);
        if (findVisible(name)) {
            // Part of the scene: only a scene of its own each round closes it.
            if (round == 1) {
                doubleTapOnce(name, *main, opening);
                return false;
            }
            fail("{} stays shown after its close in round {}, where the first round's close closed it", name, round);
        }
        if (counts.wants(round)) counts.add(round, takeCensus());
    }
    if (counts.grew()) fail("after {} rounds in one main scene it leaves {}", rounds, counts.describe());
    director->replaceScene(Scene::create());
    pass(kCloseFrames);
    return true;
}

void Journey::doubleTapOnce(const std::string& name, MainScene& main, const Opening& opening) {
    const std::string fault = doubleTapRound(name, &main, [&] {
        if (findVisible(name)) return;
        opening.show(main);
        pass(1);
        showsSoon(name);
    });
    if (!fault.empty()) fail("{}", fault);
}

bool Journey::showsSoon(const std::string& name) {
    // A tap may have changed for good what the screen is for, as a join makes the list of alliances to join no
    // screen of this lord's: then the round ends where it is.
    for (int32_t waited = 0; !findVisible(name) && waited < kPatienceFrames; ++waited) {
        frames();
        if (waited % kFramesPerSecond == 0) settle();
    }
    settle();
    pass(kAnswerFrames);
    return findVisible(name) != nullptr;
}

Census Journey::takeCensus() {
    settle();
    pass(kCloseFrames);
    return Census::take();
}

void Journey::cycleHosted(int32_t rounds, int32_t batches) {
    if (batch_ > batches) fail("there is no batch {} of {}", batch_, batches);
    MainScene* main = UIManager::findMainScene();
    if (!main) fail("no main scene is shown: `start game` first");
    std::vector<const HostedScreen*> written;
    for (const HostedScreen& row : hostedScreens()) {
        if (ScreenRegistry::getInstance()->find(row.id)) written.push_back(&row);
    }
    std::vector<std::string> faults;
    for (size_t index = 0; index < written.size(); ++index) {
        if (batch_ != 0 && int32_t(index % size_t(batches)) != batch_ - 1) continue;
        const HostedScreen& row = *written[index];
        awaited_ = row.className;
        CensusWindow counts(rounds);
        for (int32_t round = 1; round <= rounds; ++round) {
            if (!main->show(row.id)) fail("the main scene does not show {}", row.className);
            pass(kCloseFrames);
            // A screen that its show leaves out of what is open over the map has nothing of its own for a back.
            const Node* shown = main->find(row.id);
            const std::vector<engine::Ref<Node>> open = openOverMap(*main);
            const bool ownsABack = std::ranges::any_of(open, [shown](const Node* node) { return node == shown; });
            if (ownsABack) stayAwayAndBack(row.className, *main, counts.wants(round));
            main->close(row.id);
            pass(kCloseFrames);
            if (counts.wants(round)) counts.add(round, takeCensus());
            // After the counted rounds, since what its taps spend changes what the screen shows in later rounds.
            if (round == rounds && ownsABack) {
                main->show(row.id);
                pass(kCloseFrames);
                const auto reopen = [&] {
                    if (findVisible(row.className)) return;
                    main->show(row.id);
                    pass(kCloseFrames);
                    showsSoon(row.className);
                };
                for (const std::string& fault :
                     {doubleTapRound(row.className, main, reopen), coveredMenusRound(row.className, *main, reopen)}) {
                    if (!fault.empty()) faults.push_back(fault);
                }
                main->close(row.id);
                pass(kCloseFrames);
            }
        }
        if (counts.grew()) {
            faults.push_back(fmt::format("{}, after {} rounds, leaves {}", row.className, rounds, counts.describe()));
        }
        // A screen that closes another's way, or not at all, has no place under the next.
        main->closeUILayers();
        pass(kCloseFrames);
    }
    awaited_.clear();
    fmt::print("cycle hosted: {} taps on the parts of buttons over the menus' places\n", menuPlaceTaps_);
    if (!faults.empty()) fail("{}", fmt::join(faults, "\n  "));
}

namespace {

/// The busy marks under the node that still wait for their answers, by the paths of the nodes that wear them; none of
/// a screen whose marks wait out their time.
void collectWaitingMarks(Node& node, const std::string& path, std::vector<std::string>& marks) {
    if (const auto* screen = dynamic_cast<const TouchChainNode*>(&node); screen && screen->waitsOutBusyMarks()) return;
    if (node.getChildByTag(RequestingSprite::kTag)) marks.push_back(path);
    for (Node* child : node.getChildren()) collectWaitingMarks(*child, path + '/' + describe(*child), marks);
}

std::vector<std::string> waitingMarks() {
    std::vector<std::string> marks;
    if (Scene* scene = Director::getInstance()->getRunningScene()) collectWaitingMarks(*scene, "", marks);
    return marks;
}

/// Whether the widget still lies under the finger at the point: in the scene, shown, and not clipped away there.
bool liesUnder(const Widget& widget, Vec2 point) {
    return widget.isRunning() && widget.isVisibleInTree() && widget.isHit(point);
}

}  // namespace

namespace {

/// The first screen or window of which `after` holds two or more than `before` does: what one gesture opened twice,
/// as two news pages one over the other, of which one close leaves the other in front. Both are sorted.
std::string openedTwice(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    for (auto run = after.begin(); run != after.end();) {
        const auto end = std::find_if(run, after.end(), [&](const std::string& name) { return name != *run; });
        const auto had = std::equal_range(before.begin(), before.end(), *run);
        if (end - run >= (had.second - had.first) + 2) return *run;
        run = end;
    }
    return {};
}

/// Whether a tap of the button leaves the game, as a change of server does: no round comes back from it.
bool leavesTheGame(const SweptButton& button) {
    for (const Node* node = button.widget; node; node = node->getParent()) {
        if (const auto* chained = dynamic_cast<const TouchChainNode*>(node))
            return chained->leavesTheGame(*button.widget);
        if (const auto* window = dynamic_cast<const AbstractWindowWidget*>(node)) {
            if (window->leavesTheGame(*button.widget)) return true;
        }
    }
    return false;
}

}  // namespace

std::string Journey::coveredMenusRound(const std::string& name, MainScene& main, const std::function<void()>& reopen) {
    Node* screen = findVisible(name);
    if (!screen || NewTutorialConfig::isInEnforcedTutorial()) return {};
    settle();
    pass(kAnswerFrames);
    std::vector<std::string> start = openScreens();
    std::vector<std::string> faults;
    for (const SweptButton& wanted : reachableButtons(*screen)) {
        Node* now = findVisible(name);
        if (!now) break;
        const std::vector<SweptButton> shown = reachableButtons(*now);
        const auto button = std::ranges::find(shown, wanted);
        if (button == shown.end() || leavesTheGame(*button)) continue;
        const std::optional<Vec2> point = pointOverMenus(main, *button->widget);
        if (!point) continue;
        ++menuPlaceTaps_;
        if (menusTake(main, [&] { tap(*point); })) {
            faults.push_back(
                fmt::format("{}: a menu took the tap on its part over the menu's place", button->describe()));
        }
        settle();
        pass(kAnswerFrames);
        if (UIManager::findMainScene() != &main)
            fail("a tap of {} on {} took the main scene away", button->describe(), name);
        for (const std::string& fault : log.takeFaults()) faults.push_back(button->describe() + ": " + fault);
        for (const std::string& repeat : std::exchange(repeats_, {}))
            faults.push_back(button->describe() + ": " + repeat);
        if (!comeBack(start, reopen, button->describe(), false)) start = openScreens();
    }
    if (faults.empty()) return {};
    return fmt::format("a tap on the parts of the buttons of {} over the menus' places:\n  {}", name,
                       fmt::join(faults, "\n  "));
}

std::string Journey::doubleTapRound(const std::string& name, MainScene* main, const std::function<void()>& reopen) {
    Node* screen = findVisible(name);
    // A step that the tutorial forces takes only its own tap; a page that is part of the map has the map's buttons.
    if (!screen || NewTutorialConfig::isInEnforcedTutorial()) return {};
    const std::vector<engine::Ref<Node>> open = main ? openOverMap(*main) : std::vector<engine::Ref<Node>>();
    if (main && std::ranges::none_of(open, [screen](const Node* node) { return node == screen; })) return {};
    // What the screen asked for as it opened fills its rows.
    settle();
    pass(kAnswerFrames);
    std::vector<std::string> start = openScreens();
    std::vector<SweptButton> buttons = reachableButtons(*screen);
    // A button that leaves the game, as a change of server does, is no button that the round can come back from.
    std::erase_if(buttons, &leavesTheGame);
    std::vector<std::string> faults;
    // The buttons whose taps opened something without asking the server: the first that is still there opens it again
    // at the end of a round that left the screen hearing taps.
    std::vector<SweptButton> openers;
    for (const SweptButton& wanted : buttons) {
        Node* now = findVisible(name);
        if (!now) break;
        const std::vector<SweptButton> shown = reachableButtons(*now);
        const auto button = std::ranges::find(shown, wanted);
        // A tap before may have moved the state on for good, as a reward taken is gone.
        if (button == shown.end()) continue;
        std::vector<std::string> problems;
        const size_t requests = game_ ? game().sent().size() : 0;
        const std::vector<engine::Ref<Node>> before = main ? openOverMap(*main) : std::vector<engine::Ref<Node>>();
        const std::vector<std::string> shownBefore = openScreens();
        if (const std::string through = tapTwiceAndSee(*button); !through.empty()) problems.push_back(through);
        // What a request changed on the server may not open again.
        const bool asked = game_ && std::any_of(game().sent().begin() + std::ptrdiff_t(requests), game().sent().end(),
                                                [](const auto& sent) { return !isBookkeeping(sent.getCommand()); });
        if (main && UIManager::findMainScene() != main) {
            fail("a double tap of {} on {} took the main scene away", button->describe(), name);
        }
        std::ranges::copy(log.takeFaults(), std::back_inserter(problems));
        std::ranges::copy(std::exchange(repeats_, {}), std::back_inserter(problems));
        for (const std::string& mark : waitingMarks()) {
            problems.push_back(fmt::format("the busy mark on {} still waits after the answers came", mark));
        }
        if (Node* opened = main ? openedInFront(*main, before) : nullptr; opened && isWindow(*opened)) {
            if (std::string shaded = drawnUnderShade(*opened); !shaded.empty()) problems.push_back(std::move(shaded));
        }
        const std::vector<std::string> after = openScreens();
        if (const std::string twice = openedTwice(shownBefore, after); !twice.empty()) {
            problems.push_back(fmt::format("one tap opened two of {}, one over the other", twice));
        }
        const bool opened = std::ranges::any_of(
            after, [&start](const std::string& open) { return std::ranges::find(start, open) == start.end(); });
        if (!asked && opened) openers.push_back(*button);
        for (const std::string& problem : problems) faults.push_back(button->describe() + ": " + problem);
        // What a tap changed for good, such as a part of the screen that it closed and that a new show does not open
        // again, is where the next tap begins.
        if (!comeBack(start, reopen, button->describe(), false)) start = openScreens();
    }
    // The screen still hears a tap: a button that opened something opens it again. One that a part of the screen has
    // come to lie over, as the forge's chances of a quality lie over its help, is no button that a player sees or taps.
    Node* now = findVisible(name);
    const std::vector<SweptButton> shown = now ? reachableButtons(*now) : std::vector<SweptButton>();
    const auto opener = std::ranges::find_if(shown, [&openers](const SweptButton& button) {
        return std::ranges::find(openers, button) != openers.end() && isDrawn(*button.widget);
    });
    if (opener != shown.end()) {
        const int32_t nodesBefore = Node::getLiveCount();
        waitOutGesture(opener->point);
        touch(TouchPhase::Began, opener->point);
        touch(TouchPhase::Ended, opener->point);
        lastTapAt_ = Clock::nowMs();
        lastTapPoint_ = opener->point;
        settle();
        pass(kAnswerFrames);
        // A window that opens in a host already open, as the forge's does, adds nodes where the list of what is open
        // stays the same.
        if (openScreens() == start && Node::getLiveCount() <= nodesBefore) {
            faults.push_back(fmt::format(
                "after the round a tap of {} no longer opened what it opened at first: the screen hears no taps",
                opener->describe()));
        }
        comeBack(start, reopen, opener->describe(), false);
    }
    if (faults.empty()) return {};
    return fmt::format("a double tap of each button of {}:\n  {}", name, fmt::join(faults, "\n  "));
}

std::string Journey::tapTwiceAndSee(const SweptButton& button) {
    const Ref<Widget> widget = button.widget;
    waitOutGesture(button.point);
    EventDispatcher* dispatcher = EventDispatcher::getInstance();
    dispatcher->dispatchTouch(TouchPhase::Began, button.point, 0);
    dispatcher->dispatchTouch(TouchPhase::Ended, button.point, 0);
    std::string through;
    if (liesUnder(*widget, button.point)) {
        dispatcher->dispatchTouch(TouchPhase::Began, button.point, 0);
        dispatcher->dispatchTouch(TouchPhase::Ended, button.point, 0);
    } else {
        // The first tap's button went from under the finger: the second one may reach nothing that it uncovered.
        const SceneState before = SceneState::take();
        const size_t requests = game_ ? game().sent().size() : 0;
        std::set<std::string> landing, posted;
        {
            PostedNotifications names;
            dispatcher->dispatchTouch(TouchPhase::Began, button.point, 0);
            landing = std::move(names.names);
        }
        {
            PostedNotifications names;
            dispatcher->dispatchTouch(TouchPhase::Ended, button.point, 0);
            posted = std::move(names.names);
        }
        std::vector<std::string> reached;
        for (const std::string& key : before.changedKeys(SceneState::take())) reached.push_back(key);
        if (game_) {
            const auto& sent = game().sent();
            for (size_t index = requests; index < sent.size(); ++index) {
                if (!isBookkeeping(sent[index].getCommand())) reached.push_back("sent " + sent[index].getCommand());
            }
        }
        for (const std::string& name : posted) {
            if (!landing.contains(name) && !isBookkeeping(name)) reached.push_back("posted " + name);
        }
        if (!reached.empty()) {
            through =
                fmt::format("the second tap reached what lay under it once it had gone: {}", fmt::join(reached, ", "));
        }
    }
    lastTapAt_ = Clock::nowMs();
    lastTapPoint_ = button.point;
    frames();
    settle();
    pass(kAnswerFrames);
    // A tap that leads elsewhere through an animation, as the puzzle's clouds do, has done so once it ends.
    if (const MainScene* main = UIManager::findMainScene(); main && main->isInTransition()) {
        passUntil([] { return !UIManager::findMainScene() || !UIManager::findMainScene()->isInTransition(); },
                  kCityPatience, "the main scene's transition to end");
    }
    settle();
    return through;
}

void Journey::dragWidget(ScriptLine& line) {
    const Vec2 from = touchPoint(line.word());
    drag(from, from + Vec2{line.number(), line.number()}, kGestureSteps);
}

void Journey::pinchWidget(ScriptLine& line) {
    const Vec2 middle = touchPoint(line.word());
    const float factor = line.number();
    const auto fingers = [&](TouchPhase phase, float spread) {
        const Vec2 reach(kPinchReach * spread, 0);
        const TouchPoint points[] = {{0, middle - reach}, {1, middle + reach}};
        EventDispatcher::getInstance()->dispatchTouches(phase, points);
        frames();
    };
    fingers(TouchPhase::Began, 1);
    for (int32_t step = 1; step <= kGestureSteps; ++step) {
        fingers(TouchPhase::Moved, std::lerp(1.0f, factor, float(step) / kGestureSteps));
    }
    fingers(TouchPhase::Ended, factor);
}

/// `wheel WIDGET NOTCHES`: the mouse goes to the widget's middle (`city` and `world` the middle of the map shown) and
/// turns its wheel so many notches, away from the player where positive, a notch a frame. On the desktop the wheel is
/// a pinch about the pointer, whose fingers stay down until a few frames after the last notch or until the mouse's
/// button goes down, and a tap is a click of that mouse.
void Journey::turnWheel(ScriptLine& line) {
    const Vec2 point = touchPoint(line.word());
    const auto notches = int32_t(line.number());
    if (notches == 0) fail("expected: wheel WIDGET NOTCHES, with notches other than 0");
    useMouse();
    mouse_->handle(mouseEvent(SDL_MOUSEMOTION, point));
    for (int32_t notch = 0; notch < std::abs(notches); ++notch) {
        SDL_Event event{};
        event.wheel = {.type = SDL_MOUSEWHEEL, .y = notches > 0 ? 1 : -1, .preciseY = notches > 0 ? 1.f : -1.f};
        mouse_->handle(event);
        frames();
    }
}

void Journey::useMouse() {
    if (!mouse_) mouse_.emplace();
    // Again after a restart, whose new game has a scheduler of its own.
    Scheduler::getInstance()->schedule(&mousePolls_, "mouse", {}, [this](float) { mouse_->poll(); });
}

void Journey::clickMouse(Vec2 point) {
    mouse_->handle(mouseEvent(SDL_MOUSEMOTION, point));
    mouse_->handle(mouseEvent(SDL_MOUSEBUTTONDOWN, point));
    frames();
    mouse_->handle(mouseEvent(SDL_MOUSEBUTTONUP, point));
    frames();
}

/// `tap building TYPE [in middle]`: the highest building of the type, where the city draws it; the wall at the piece
/// that a tap reaches nearest the middle of the screen, away from the bars at the screen's edges.
void Journey::tapBuilding(ScriptLine& line) {
    const auto type = int32_t(line.number());
    const std::vector<engine::Sprite*> figures = buildingFigures(city(), type);
    const Vec2 middle = Vec2(director->getVisibleSize().width, director->getVisibleSize().height) * 0.5f;
    engine::Sprite* nearest = figures.empty() ? nullptr : figures.front();
    float nearestDistance = std::numeric_limits<float>::max();
    for (engine::Sprite* figure : figures) {
        const std::optional<Vec2> point = tapPoint(city(), *figure);
        if (point && point->distance(middle) < nearestDistance) {
            nearest = figure;
            nearestDistance = point->distance(middle);
        }
    }
    // A building out of view is brought into it first, as a player drags the city to it; `in middle` brings it to the
    // middle of the screen in any case, clear of the buttons at the screen's sides.
    const std::string where = line.rest();
    if (!where.empty() && where != "in middle") fail("expected: tap building TYPE [in middle], not `{}`", where);
    if (nearest && (!where.empty() || nearestDistance == std::numeric_limits<float>::max())) {
        city().centerMoveTo({nearest->getPositionX(), nearest->getPositionY() + nearest->getContentSize().height / 2},
                            GameUser::getInstance()->getWorldServerId(), false);
        passUntil([this] { return isCityAtRest(city()); }, kCityPatience, "the city to come to rest");
    }
    tapCity(nearest, fmt::format("building {}", type));
}

/// `tap plot POSITION`: what stands on the plot, or the plot itself, where the city draws it.
void Journey::tapPlot(ScriptLine& line) {
    const auto position = int32_t(line.number());
    tapCity(plotSprite(city(), position), fmt::format("plot {}", position));
}

/// `tap figure ARMATURE`: the figure of the city's life that shows the armature and takes a tap, where no building
/// stands in front of it; one out of view is brought into the middle of the screen first.
void Journey::tapFigure(ScriptLine& line) { tapCityFigure(line.word()); }

void Journey::tapCityFigure(const std::string& armature) {
    ArmatureWidget* figure = cityFigure(city(), armature);
    if (!figure) {
        std::vector<std::string> shown;
        for (ArmatureWidget* other : tappableFigures(city()))
            shown.push_back(other->getArmature() ? other->getArmature()->getDataName() : "one not yet drawn");
        fail("the city shows no figure {} that takes a tap, but {}", armature,
             shown.empty() ? "none" : fmt::format("{}", fmt::join(shown, ", ")));
    }
    if (!tapPoint(city(), *figure)) {
        city().centerMoveTo(figure->getPosition(), GameUser::getInstance()->getWorldServerId(), false);
        passUntil([this] { return isCityAtRest(city()); }, kCityPatience, "the city to come to rest");
    }
    const std::optional<Vec2> point = tapPoint(city(), *figure);
    if (!point) fail("the figure {} is drawn nowhere on the screen where a tap would reach it", armature);
    tap(*point);
}

/// `tap WIDGET [if shown]`: touches the widget's middle; with `if shown`, a widget that cannot be seen is no fault.
void Journey::tapWidget(ScriptLine& line) {
    const std::string path = line.word();
    std::string rest = line.rest();
    const bool overMenus = rest.starts_with(kOverMenus);
    if (overMenus) rest.erase(0, std::min(rest.size(), kOverMenus.size() + 1));
    if (!rest.empty() && ' ' + rest != kIfShown) {
        fail("too many arguments: {} (tap WIDGET [over menus] [if shown])", rest);
    }
    if (!rest.empty() && !findVisible(path)) return;
    if (!overMenus) return tap(touchPoint(path));
    MainScene* main = UIManager::findMainScene();
    auto* widget = dynamic_cast<Widget*>(findVisible(path));
    if (!main || !widget) fail("{} is no widget of a screen of the main scene", path);
    const std::optional<Vec2> point = pointOverMenus(*main, *widget);
    if (!point) fail("no part of {} lies over the place of a menu that leaves it free", path);
    if (menusTake(*main, [&] { tap(*point); })) fail("a menu took the tap on the part of {} over its place", path);
}

/// `tap text "TEXT" [WIDGET] [if shown]`: touches the front one of the labels that show exactly this text, within the
/// widget. With `if shown`, a text that cannot be seen is no fault, and nothing is touched.
void Journey::tapText(ScriptLine& line) {
    if (const std::optional<Vec2> point = findText(line)) tap(*point);
}

std::pair<std::string, Vec2> Journey::placeOf(ScriptLine& line) {
    const std::string words = line.rest();
    ScriptLine named(words);
    const std::string first = named.word();
    if (first == "text") {
        const std::optional<Vec2> point = findText(named);
        if (!point) fail("{} cannot be seen", words);
        return {words, *point};
    }
    if (named.atEnd()) return {words, touchPoint(words)};
    if (named.word() != "of") fail("expected: WIDGET, text \"TEXT\" [WIDGET] or CELL of \"TEXT\" [WIDGET]");
    // The cell around the text: a player touches a tile by its picture, not by the caption under it.
    const std::string text = named.word(), path = named.rest();
    Node* root = path.empty() ? director->getRunningScene() : findVisible(path);
    if (!root) fail("missing child {}", path);
    director->drawScene();
    const std::vector<ShownText> texts = shownTexts(*root);
    for (auto shown = texts.rbegin(); shown != texts.rend(); ++shown) {
        if (shown->label->getString() != text || !showsThrough(*shown, shown->ink)) continue;
        for (Node* node = shown->node; node && node != root; node = node->getParent()) {
            if (node->getName() != first && className(*node) != first) continue;
            const Vec2 point = node->getWorldBoundingBox().center();
            if (!Rect({}, director->getVisibleSize()).contains(point)) fail("{} is out of reach", words);
            return {words, point};
        }
    }
    fail("no {} around a \"{}\" can be seen", first, text);
}

/// `remember place WIDGET`, `remember place text "TEXT" [WIDGET]`, `remember place CELL of "TEXT" [WIDGET]`: keeps
/// where the widget or the text is touched now, as a player learns where a tile of a screen lies.
void Journey::rememberPlace(ScriptLine& line) {
    const auto [words, point] = placeOf(line);
    places_[words] = point;
}

/// `tap place WIDGET`, `tap place text "TEXT" [WIDGET]`: touches where `remember place` saw it, whatever lies there
/// now.
void Journey::tapPlace(ScriptLine& line) {
    const std::string words = line.rest();
    const auto place = places_.find(words);
    if (place == places_.end()) fail("no place of {} was remembered", words);
    tap(place->second);
}

/// `expect same place WIDGET`, `expect same place text "TEXT" [WIDGET]`: it lies where `remember place` saw it.
void Journey::expectSamePlace(ScriptLine& line) {
    const auto [words, point] = placeOf(line);
    const auto place = places_.find(words);
    if (place == places_.end()) fail("no place of {} was remembered", words);
    if (point.distance(place->second) > 1) {
        fail("{} lies at ({}, {}), not at ({}, {}) as before", words, point.x, point.y, place->second.x,
             place->second.y);
    }
}

std::optional<Vec2> Journey::findText(ScriptLine& line) {
    const std::string text = line.word();
    std::string path = line.rest();
    const bool onlyIfShown = (' ' + path).ends_with(kIfShown);
    if (onlyIfShown) path.resize(std::max(path.size(), kIfShown.size()) - kIfShown.size());
    Node* root = path.empty() ? director->getRunningScene() : findVisible(path);
    if (!root && onlyIfShown) return std::nullopt;
    if (!root) fail("missing child {}", path);
    const bool held = holdsText(*root, [&](std::string_view string) { return string == text; });
    if (!held && onlyIfShown) return std::nullopt;
    if (!held) fail("no \"{}\" can be seen", text);
    director->drawScene();
    const std::vector<ShownText> texts = shownTexts(*root);
    const auto shown = std::find_if(texts.rbegin(), texts.rend(), [&](const ShownText& candidate) {
        return candidate.label->getString() == text && showsThrough(candidate, candidate.ink);
    });
    if (shown == texts.rend() && onlyIfShown) return std::nullopt;
    if (shown == texts.rend()) fail("no \"{}\" can be seen", text);
    const Vec2 point = shown->ink.center();
    if (!Rect({}, director->getVisibleSize()).contains(point)) fail("\"{}\" is out of reach", text);
    return point;
}

/// `tap every button WIDGET [except NAME...] [reopen "LINE"...]`: taps each button under the widget that a player can
/// reach, one after the other, and fails naming those whose tap did nothing. A tap acts when a screen or a window opens
/// or closes, a widget shows or hides, a text changes, the city or the world map moves, the scene changes, a request
/// goes to the server or the web, or a notification is posted, beyond what changes by itself meanwhile; a tap that
/// logs that its screen is not written yet did nothing. Between taps the back key undoes what opened; where it cannot,
/// every window of the main scene is closed and the `reopen` lines are played to come back to the start. A name after
/// `except` spares the buttons whose path ends with it; `NAME#N` only the Nth of them.
void Journey::tapEveryButton(ScriptLine& line) {
    const std::string rootPath = line.word();
    std::vector<std::string> excepted, reopening;
    std::vector<std::string>* list = nullptr;
    while (!line.atEnd()) {
        const std::string word = line.word();
        if (word == "except" || word == "reopen") {
            list = word == "except" ? &excepted : &reopening;
        } else if (!list) {
            fail("expected: tap every button WIDGET [except NAME...] [reopen \"LINE\"...], not `{}`", word);
        } else {
            list->push_back(word);
        }
    }
    if (!findVisible(rootPath)) fail("missing child {}", rootPath);
    const Steady steady = watchSteady();
    const std::vector<std::string> start = openScreens();
    const Node* root = findVisible(rootPath);
    if (!root) fail("{} went by itself", rootPath);
    std::vector<SweptButton> buttons = reachableButtons(*const_cast<Node*>(root));
    std::erase_if(buttons, [&](const SweptButton& button) {
        // A cell that draws nothing is no button that a player sees.
        if (!isDrawn(*button.widget)) return true;
        return std::ranges::any_of(excepted, [&](const std::string& name) { return isNamed(button, name); });
    });
    if (buttons.empty()) fail("{} has no button that a tap reaches", rootPath);
    std::vector<std::string> dead, gone, shaded;
    for (const SweptButton& wanted : buttons) {
        Node* now = findVisible(rootPath);
        const std::vector<SweptButton> shown = now ? reachableButtons(*now) : std::vector<SweptButton>();
        const auto button = std::ranges::find(shown, wanted);
        // A tap before may have moved the state on for good, as a reward taken is gone.
        if (button == shown.end()) {
            gone.push_back(wanted.describe());
            continue;
        }
        MainScene* main = UIManager::findMainScene();
        const std::vector<engine::Ref<Node>> before = main ? openOverMap(*main) : std::vector<engine::Ref<Node>>();
        if (const std::string fault = tapAndSee(*button, steady); !fault.empty())
            dead.push_back(fmt::format("{}: {}", button->describe(), fault));
        // A window that the tap opened, as one from the menus or from a row of a list, shows over every shade.
        if (Node* opened = main && UIManager::findMainScene() == main ? openedInFront(*main, before) : nullptr;
            opened && isWindow(*opened)) {
            if (std::string fault = drawnUnderShade(*opened); !fault.empty())
                shaded.push_back(fmt::format("{}: {}", button->describe(), fault));
        }
        comeBack(
            start,
            [&] {
                for (const std::string& command : reopening) perform(command);
            },
            button->describe());
    }
    fmt::print("tap every button {}: {} of {} tapped{}{}\n", rootPath, buttons.size() - gone.size(), buttons.size(),
               gone.empty() ? "" : "; no longer shown: ", fmt::join(gone, ", "));
    std::fflush(stdout);
    if (!dead.empty()) fail("{} of the taps did nothing:\n  {}", dead.size(), fmt::join(dead, "\n  "));
    if (!shaded.empty()) fail("{} of the taps opened a shaded window:\n  {}", shaded.size(), fmt::join(shaded, "\n  "));
}

Steady Journey::watchSteady() {
    Steady steady;
    const SceneState first = SceneState::take();
    const size_t requests = game_ ? game().sent().size() : 0;
    PostedNotifications posted;
    pass(kSteadyFrames);
    settle();
    steady.keys = first.changedKeys(SceneState::take());
    if (game_) {
        const auto& sent = game().sent();
        for (size_t index = requests; index < sent.size(); ++index) steady.commands.insert(sent[index].getCommand());
    }
    steady.notifications = std::move(posted.names);
    return steady;
}

std::string Journey::tapAndSee(const SweptButton& button, const Steady& steady) {
    const SceneState before = SceneState::take();
    const size_t requests = game_ ? game().sent().size() : 0;
    const size_t webRequests = game_ && game().hasServer() ? game().server().getWebRequests().size() : 0;
    const size_t logged = log.lines().size();
    const Scene* scene = director->getRunningScene();
    // Every touch tells the tutorial that the player is there: what the finger's landing posts is no click's work.
    std::set<std::string> landing, notifications;
    {
        PostedNotifications posted;
        touch(TouchPhase::Began, button.point);
        landing = std::move(posted.names);
    }
    {
        PostedNotifications posted;
        touch(TouchPhase::Ended, button.point);
        settle();
        pass(kSweepFrames);
        // A tap that leads elsewhere through an animation, as the puzzle's clouds do, has done so once it ends.
        if (const MainScene* main = UIManager::findMainScene(); main && main->isInTransition()) {
            passUntil([] { return !UIManager::findMainScene() || !UIManager::findMainScene()->isInTransition(); },
                      kCityPatience, "the main scene's transition to end");
            pass(kSweepFrames);
        }
        settle();
        notifications = std::move(posted.names);
    }
    if (const std::vector<std::string> faults = log.takeFaults(); !faults.empty())
        fail("tapping {}:\n  {}", button.describe(), fmt::join(faults, "\n  "));
    const std::vector<std::string> lines = log.lines();
    for (size_t index = logged; index < lines.size(); ++index) {
        if (lines[index].find(kNoScreenYet) != std::string::npos)
            return fmt::format("the log says \"{}\"", lines[index]);
    }
    if (director->hasEnded() || director->getRunningScene() != scene) return {};
    const std::set<std::string> moved = before.changedKeys(SceneState::take());
    if (std::ranges::any_of(moved, [&](const std::string& key) { return !steady.keys.contains(key); })) return {};
    if (game_) {
        const auto& sent = game().sent();
        for (size_t index = requests; index < sent.size(); ++index) {
            const std::string& command = sent[index].getCommand();
            if (!steady.commands.contains(command) && !isBookkeeping(command)) return {};
        }
        if (game().hasServer()) {
            const std::vector<std::string> web = game().server().getWebRequests();
            for (size_t index = webRequests; index < web.size(); ++index) {
                if (!web[index].starts_with(kContentPath)) return {};
            }
        }
    }
    for (const std::string& name : notifications) {
        if (!steady.notifications.contains(name) && !landing.contains(name) && !isBookkeeping(name)) return {};
    }
    return "no screen or window opened, no widget or text changed, no request went out and nothing was posted";
}

bool Journey::comeBack(const std::vector<std::string>& start, const std::function<void()>& reopen,
                       const std::string& tapped, bool required) {
    const auto atStart = [&start] { return openScreens() == start; };
    MainScene* main = UIManager::findMainScene();
    // Over a bare map the back key offers to leave the game: it only closes panels.
    for (int32_t pressed = 0; pressed < kBackPresses && !atStart() && (!main || main->hasUILayers()); ++pressed) {
        press(Key::Back);
        settle();
        for (int32_t frame = 0; frame < kSweepFrames && !atStart(); ++frame) frames();
        main = UIManager::findMainScene();
    }
    if (atStart()) return true;
    if (main) {
        pages::closeWindows(*main);
        pass(kCloseFrames);
        // A button that leads to another map, as the world's does: the city comes back as its own button brings it.
        if (std::ranges::count(start, kInCity) && main->getSceneMode() != MainScene::kCityMode) {
            main->switchToCityMode();
            passUntil(
                [] {
                    VillageLayer* shown = shownCity();
                    return shown && isCityAtRest(*shown);
                },
                kCityPatience, "the city to be shown at rest");
        } else if (std::ranges::count(start, kInWorld) && main->getSceneMode() == MainScene::kCityMode) {
            // One that leads into the city, as the player's own city's does: the world comes back as its button
            // brings it.
            main->switchToNextMode();
            passUntil([] { return shownWorld() && unfilledWorld(*shownWorld()).empty(); }, kCityPatience,
                      "the world map to be shown");
        }
    }
    if (reopen) reopen();
    if (!atStart() && required) {
        fail("after the tap of {}, neither the back key nor a close and reopening come back to {}; open: {}", tapped,
             fmt::join(start, ", "), fmt::join(openScreens(), ", "));
    }
    return atStart();
}

void Journey::tapRepeatedly(ScriptLine& line, int32_t taps) {
    const int32_t single = std::exchange(tapsPerPoint_, taps);
    try {
        perform("tap " + line.rest());
    } catch (...) {
        tapsPerPoint_ = single;
        throw;
    }
    tapsPerPoint_ = single;
}

void Journey::tapCity(engine::Sprite* sprite, const std::string& what) {
    if (!sprite) fail("the city has no {}", what);
    const std::optional<Vec2> point = tapPoint(city(), *sprite);
    if (!point) fail("the {} is drawn nowhere on the screen where a tap would reach it", what);
    tap(*point);
}

/// A quick drag that lets go while the finger moves, so that the view glides on.
void Journey::flingWidget(ScriptLine& line) {
    const Vec2 from = touchPoint(line.word());
    const Vec2 to = from + Vec2{line.number(), line.number()};
    touch(TouchPhase::Began, from);
    for (int32_t step = 1; step <= kFlingSteps; ++step)
        touch(TouchPhase::Moved, from.lerp(to, float(step) / kFlingSteps));
    touch(TouchPhase::Ended, to);
}

/// `post NAME [JSON]`: what a screen that is not shown would tell the others.
void Journey::post(ScriptLine& line) {
    const std::string name = line.word();
    notify(name, parseObject(line.rest()));
}

/// `set resource ID AMOUNT`: the server keeps so much of the resource from now on, and tells the game.
void Journey::setResource(ScriptLine& line) {
    const auto id = int32_t(line.number());
    const auto wanted = int64_t(line.number());
    if (wanted < 0) fail("an amount cannot be negative");
    int64_t held = 0;
    game().server().withPlayer([&](sandbox::Context& c) { held = sandbox::city::amount(c, id); });
    game().server().operate("give resource", {{"resource", id}, {"amount", wanted - held}});
}

/// `give items ITEM COUNT`: the bag holds so many more of the item, as a reward gives them; the server tells the game.
void Journey::giveItems(ScriptLine& line) {
    if (!inCity_) fail("items are given once the city is played: `start game` first");
    const auto item = int64_t(line.number());
    const auto count = int64_t(line.number());
    if (count <= 0) fail("a count of items to give is more than none");
    game().server().operate("give items", {{"item", item}, {"count", count}});
}

/// `give to forge ID COUNT`: the forge holds so many more of the material, gem, core or piece; the server tells the
/// game.
void Journey::giveToForge(ScriptLine& line) {
    if (!inCity_) fail("the forge is given to once the city is played: `start game` first");
    const auto id = int64_t(line.number());
    const auto count = int64_t(line.number());
    if (count <= 0) fail("a count to give the forge is more than none");
    if (!game().server().operate("give to forge", {{"id", id}, {"count", count}})["given"].asBool())
        fail("the forge holds no material, gem, core or piece {}", id);
}

/// `free special plots`: the lord has yet to unlock the buildings that are opened rather than built, as the bestiary
/// or the temple, and their plots stand free; the game starts again on that city.
/// `reach chapter N`: the lord has claimed every quest and reward of the chapters before N; the server tells the game,
/// whose chapter entrance offers the chapter's quests.
void Journey::reachChapter(ScriptLine& line) {
    if (!inCity_) fail("a chapter is reached once the city is played: `start game` first");
    const auto chapter = int64_t(line.number());
    game().server().operate("reach chapter", {{"chapter", chapter}});
}

/// `reach lord quest level N`: the lord quest board stands at the level, each level before it raised with its claims
/// or its price; the server tells the game.
void Journey::reachLordQuestLevel(ScriptLine& line) {
    if (!inCity_) fail("a lord quest level is reached once the city is played: `start game` first");
    const auto level = int64_t(line.number());
    if (game().server().operate("reach lord quest level", {{"level", level}})["level"].asInt() != level)
        fail("the lord quest board has no level {}", level);
}

void Journey::freeSpecialPlots(ScriptLine& line) {
    if (!inCity_) fail("the city is freed of its special buildings once it is played: `start game` first");
    game().server().operate("free special plots");
    restartGame(line);
}

/// `bind account ADDRESS PASSWORD`: the player has bound an e-mail address with its password to the account on this
/// device, as the settings' bind does; the game starts again, and learns it as it joins.
void Journey::bindAccount(ScriptLine& line) {
    if (!inCity_) fail("an account is bound once it is played: `start game` first");
    const std::string email = line.word();
    const std::string password = line.word();
    if (password.empty()) fail("an account is bound with an address and a password");
    if (!game().server().operate("bind account", {{"email", email}, {"password", password}})["bound"].asBool())
        fail("{} cannot be bound to the account", email);
    boundEmail_ = email;
    boundPassword_ = password;
    restartGame(line);
}

/// `log in elsewhere`: another device logs in to the account with the address and password that `bind account` bound,
/// as its game would; the server tells this game, and closes its socket.
void Journey::logInElsewhere(ScriptLine&) {
    if (boundEmail_.empty()) fail("another device logs in with an address bound to the account: `bind account` first");
    otherDevice_ = std::make_unique<test::OtherDevice>(game().server().getPort(), boundEmail_, boundPassword_);
    if (!otherDevice_->getTrouble().empty()) fail("{}", otherDevice_->getTrouble());
}

/// `room owner kicks player`: the lord whom nobody plays who owns a chat room of which the player is a member puts him
/// out of it, as his room's kick would.
void Journey::roomOwnerKicksPlayer(ScriptLine&) {
    std::string owner;
    sandbox::Json kick;
    game().server().withPlayer([&](sandbox::Context& c) {
        for (const auto& [id, room] : std::as_const(c.world("chat"))["rooms"].members()) {
            const std::string lord = room["owner"].asString();
            if (!room["members"].has(c.uid) || lord == c.uid || sandbox::letters::isPlayed(c, lord)) continue;
            owner = lord;
            kick = {{"room_id", room["room_id"]}, {"target_uid", c.uid}, {"operation", kRoomKick}};
            return;
        }
    });
    if (owner.empty()) fail("the player is a member of no room of a lord whom nobody plays");
    const sandbox::Json answer = game().server().askAs(owner, "mcrmp", kick);
    if (answer["response_status"].asInt(sandbox::status::kOk) != sandbox::status::kOk)
        fail("the room's owner could not put the player out: {}", answer.dump());
}

/// `bookmark tiles COUNT`: the player bookmarks so many tiles in rows above the city, as the bookmark window's OK does:
/// the game keeps each and sends it.
void Journey::bookmarkTiles(ScriptLine& line) {
    const auto count = int32_t(line.number());
    if (count < 1 || count > kMostBookmarkedTiles) fail("between 1 and {} tiles are bookmarked", kMostBookmarkedTiles);
    sandbox::world::Place city{};
    game().server().withPlayer([&](sandbox::Context& c) { city = sandbox::world::cityOf(c); });
    const size_t before = WorldDataManager::getInstance()->getTileMapBookmarks().size();
    for (int32_t n = 0; n < count; ++n) {
        // An odd way off each way: the same kind of tile as the city's, and none of the places where the kingdom's
        // cities were founded, an even way apart.
        const int32_t x = city.x + 2 * (n % kBookmarksInARow) - kBookmarksInARow + 1;
        const int32_t y = city.y - kFirstBookmarkRow - 2 * (n / kBookmarksInARow);
        WorldDataManager::getInstance()->addTileMapBookmark(TileMapBookmark::Type::Star, fmt::format("Field {}", n + 1),
                                                            city.serverId, x, y, 0, 0, TileMapBookmark::Source::Add);
    }
    game().settle();
    if (const size_t kept = WorldDataManager::getInstance()->getTileMapBookmarks().size();
        kept != before + size_t(count))
        fail("the game keeps {} bookmarks, {} of them before", kept, before);
}

/// `hero falls`: the player's hero dies, as in a lost battle; the server keeps him dead and tells the game.
void Journey::heroFalls(ScriptLine&) { test::heroFalls(game().server()); }

/// `hero taken`: a neighbouring lord whom nobody plays takes the player's hero into his prison, as when his march
/// wins against the player's city; the server tells the game.
void Journey::heroTaken(ScriptLine&) {
    if (!test::heroTaken(game().server())) fail("no lord whom nobody plays has a prison to take the hero to");
}

/// `hero level capped`: the player's hero has all the experience of his level, and the next asks for an item; the
/// server tells the game.
void Journey::heroLevelCapped(ScriptLine&) { test::heroLevelCapped(game().server()); }

/// `join alliance`: the player joins the largest open alliance of the neighbours round the city, as its page's join
/// button does, and is one of its members under a leader whom nobody plays.
void Journey::joinAlliance(ScriptLine&) {
    std::string chosen;
    game().server().withPlayer([&](sandbox::Context& c) {
        size_t most = 0;
        for (const auto& [id, alliance] : c.world("alliances").members()) {
            if (alliance["is_open"].asInt() < 1 || alliance["members"].size() <= most) continue;
            most = alliance["members"].size();
            chosen = id;
        }
    });
    if (chosen.empty()) fail("no alliance of the neighbours is open to join");
    test::joinAlliance(chosen);
}

/// `neighbour crowned`: a neighbouring lord whom nobody plays rules the kingdom, as when his alliance held the kingdom
/// city at the end of a war; the server tells the game.
void Journey::neighbourCrowned(ScriptLine&) {
    if (!test::crownANeighbour(game().server())) fail("no developed lord whom nobody plays lives in the kingdom");
}

/// `ally calls for help`: a member of the player's alliance whom nobody plays raises one of his buildings and calls the
/// alliance's help for it, as his upgrade and call requests would.
void Journey::allyCallsForHelp(ScriptLine&) {
    std::vector<std::pair<std::string, std::vector<int64_t>>> allies;
    int64_t queue = 0;
    game().server().withPlayer([&](sandbox::Context& c) {
        const std::string alliance = sandbox::alliance::allianceOf(c);
        if (alliance.empty()) return;
        for (const auto& [uid, member] : std::as_const(c.world("alliances"))[alliance]["members"].members()) {
            if (uid == c.uid || sandbox::letters::isPlayed(c, uid)) continue;
            sandbox::Context ally = c.as(uid);
            std::vector<int64_t> buildings;
            for (const sandbox::city::Building& building : sandbox::city::buildings(ally)) {
                if (building.isBuilt()) buildings.push_back(building.id);
            }
            allies.emplace_back(uid, std::move(buildings));
        }
    });
    if (allies.empty()) fail("the player has no ally whom nobody plays");
    const auto refused = [](const sandbox::Json& reply) {
        return reply["response_status"].asInt(sandbox::status::kOk) != sandbox::status::kOk;
    };
    for (const auto& [ally, buildings] : allies) {
        const std::string& uid = ally;
        game().server().withPlayer([&](sandbox::Context& c) {
            queue = 0;
            for (const sandbox::Json& slot : std::as_const(c.as(uid).player)["queue"][sandbox::city::kBuildingQueues])
                if (queue == 0 && slot["status"].asInt() == 0 && slot["type"].asInt() == 0) queue = slot["id"].asInt();
        });
        if (queue == 0) continue;
        for (const int64_t building : buildings) {
            if (refused(game().server().askAs(uid, "bu", {{"id", building}, {"queueid", queue}}))) continue;
            if (refused(game().server().askAs(uid, "cah", {{"queue_type", 0}, {"queue_id", queue}})))
                fail("the ally's call for help was refused");
            return;
        }
    }
    fail("no ally whom nobody plays could raise a building");
}

/// `friend sends gold`: once the player's account is linked to the social network, a friend there whom nobody plays
/// sends him the day's gold, as the friend's gold mine would.
void Journey::friendSendsGold(ScriptLine&) {
    std::string own;
    std::string sender;
    std::string name;
    game().server().withPlayer([&](sandbox::Context& c) {
        own = std::as_const(c.player)["facebook"]["id"].asString();
        for (const auto& [socialId, uid] : std::as_const(c.world("facebook"))["players"].members()) {
            if (!sender.empty() || uid.asString() == c.uid || sandbox::letters::isPlayed(c, uid.asString())) continue;
            sender = uid.asString();
            name = std::as_const(c.as(sender).player)["user"]["nickname"].asString();
        }
    });
    if (own.empty()) fail("the player's account is not linked to the social network");
    if (sender.empty()) fail("the player has no friend whom nobody plays");
    const sandbox::Json sent =
        game().server().askAs(sender, "fsg", {{"facebook_ids", sandbox::Json::array({own})}, {"facebook_name", name}});
    if (sent["response_status"].asInt(sandbox::status::kOk) != sandbox::status::kOk)
        fail("the friend's gift was refused");
}

/// `neighbour marches on city`: the farthest developed lord whom nobody plays within a march of the player's city sends
/// troops of his city against it, as his attack request would, as many as one march takes; the march is the sandbox's
/// own, and arrives and fights as every march does.
void Journey::neighbourMarchesOnCity(ScriptLine&) {
    std::string refused = "no developed lord whom nobody plays lives within a march of the city";
    std::string attacker;
    sandbox::Json attack;
    game().server().withPlayer([&](sandbox::Context& c) {
        const sandbox::world::Place city = sandbox::world::cityOf(c);
        std::string farthest;
        double longest = -1;
        for (const std::string& uid : c.getPlayerIds()) {
            sandbox::Context lord = c.as(uid);
            if (uid == c.uid || sandbox::letters::isPlayed(c, uid) || !lord.player["kingdom"]["developed"].asBool())
                continue;
            const double way = sandbox::world::distance(sandbox::world::cityOf(lord), city);
            if (way <= sandbox::marches::kReach && way > longest) {
                longest = way;
                farthest = uid;
            }
        }
        if (farthest.empty()) return;
        sandbox::Context lord = c.as(farthest);
        sandbox::Json troops = sandbox::Json::object();
        int64_t room = sandbox::marches::marchSize(lord);
        for (const sandbox::Json& stock : sandbox::army::describeBarracks(lord)) {
            const int64_t taken = std::min(stock["soldier_nums"].asInt(), room);
            if (taken <= 0) continue;
            troops[stock["soldier_id"]] = taken;
            room -= taken;
        }
        if (troops.empty()) {
            refused = "the farthest developed lord whom nobody plays has no troops at home";
            return;
        }
        attacker = farthest;
        attack = {{"endX", city.x}, {"endY", city.y}, {"to_server", city.serverId}, {"troops", troops}};
        refused.clear();
    });
    if (!refused.empty()) fail("{}", refused);
    game().server().operateAs(attacker, "attack city", attack);
}

/// `neighbour moves city`: the nearest lord whom nobody plays whose city can move, none of his marches being out, moves
/// it to a free tile nearby, as his random teleport would; every game that plays hears of it as it hears of a move.
void Journey::neighbourMovesCity(ScriptLine&) {
    std::vector<std::pair<double, std::string>> lords;
    game().server().withPlayer([&](sandbox::Context& c) {
        const sandbox::world::Place city = sandbox::world::cityOf(c);
        for (const std::string& uid : c.getPlayerIds()) {
            if (uid == c.uid || sandbox::letters::isPlayed(c, uid)) continue;
            sandbox::Context lord = c.as(uid);
            lords.emplace_back(sandbox::world::distance(sandbox::world::cityOf(lord), city), uid);
        }
    });
    std::ranges::sort(lords);
    for (const auto& [way, uid] : lords) {
        if (game().server().operateAs(uid, "random teleport")["success"].asBool()) return;
    }
    fail("no lord whom nobody plays can move his city");
}

/// `announce maintenance SECONDS HOURS`: the server plans a maintenance that starts so many seconds from now and lasts
/// so many hours, and tells the games.
void Journey::announceMaintenance(ScriptLine& line) {
    const int64_t start = engine::Clock::nowMs() + int64_t(line.number()) * 1000;
    const int64_t hours = int64_t(line.number());
    if (hours <= 0) fail("a maintenance lasts at least an hour");
    game().server().announceMaintenance(start / 1000, (start + hours * kHourMs) / 1000);
}

/// `auctions end in SECONDS`: the black market's running auctions end so many seconds from now, on the server.
void Journey::auctionsEndIn(ScriptLine& line) {
    const float seconds = line.number();
    if (seconds < 1) fail("an auction ends at least a second from now");
    const auto ms = int64_t(seconds * 1000);
    game().server().operate("auctions end in", {{"ms", ms}});
}

/// `wait until SECONDS COMMAND`: lets frames pass until the command, an `expect`, holds.
void Journey::waitUntil(ScriptLine& line) {
    const float seconds = line.number();
    const std::string command = line.rest();
    if (!command.starts_with("expect ")) fail("only an expect can be waited for");
    std::string last;
    int32_t frame = 0;
    const auto holds = [&] {
        if (const int32_t passed = frame++; passed > kFramesPerSecond && passed % kLongWaitCheckFrames != 0)
            return false;
        const size_t seen = requestsSeen_;
        try {
            perform(command);
            return true;
        } catch (const RequestsFault&) {
            throw;
        } catch (const std::exception& error) {
            requestsSeen_ = seen;
            last = error.what();
            return false;
        }
    };
    try {
        passUntil(holds, seconds, command);
    } catch (const RequestsFault&) {
        throw;
    } catch (const std::exception& error) {
        fail("{}: {}", error.what(), last);
    }
}

void Journey::expectCityWithinMap(ScriptLine&) {
    if (const std::string problem = outsideMap(city()); !problem.empty()) fail("{}", problem);
}

/// `expect arrow on building TYPE|plot POSITION|text "TEXT" [WIDGET]|WIDGET`: the tip of the guide's arrow lies on
/// the target, where a tap there would reach it; a text's target is the row or button that shows it.
void Journey::expectArrowOn(ScriptLine& line) {
    const std::string kind = line.word();
    std::string problem;
    if (kind == "building" || kind == "plot") {
        const auto id = int32_t(line.number());
        const std::string what = fmt::format("{} {}", kind, id);
        std::vector<engine::Sprite*> figures;
        if (kind == "building") {
            figures = buildingFigures(city(), id);
        } else if (engine::Sprite* plot = plotSprite(city(), id)) {
            figures.push_back(plot);
        }
        if (figures.empty()) fail("the city has no {}", what);
        for (engine::Sprite* figure : figures) {
            problem = arrowMissesFigure(*figure, what);
            if (problem.empty()) break;
        }
    } else if (kind == "text") {
        const std::string text = line.word();
        const std::string path = line.rest();
        Node* root = path.empty() ? director->getRunningScene() : findVisible(path);
        if (!root) fail("missing child {}", path);
        director->drawScene();
        const std::vector<ShownText> texts = shownTexts(*root);
        const auto shown = std::find_if(texts.rbegin(), texts.rend(), [&](const ShownText& candidate) {
            return candidate.label->getString() == text && showsThrough(candidate, candidate.ink);
        });
        if (shown == texts.rend()) fail("no \"{}\" can be seen", text);
        // The row that shows the text: the outermost of the widgets that hold it, as a list holds each row in a
        // node of its own; a text of no widget is its own target.
        const Node* row = shown->node;
        for (const Node* above = row->getParent(); above && above != root && dynamic_cast<const engine::Widget*>(above);
             above = above->getParent()) {
            row = above;
        }
        problem = arrowMissesWidget(*row, fmt::format("the row of \"{}\"", text));
    } else {
        const Node* widget = findVisible(kind);
        if (!widget) fail("missing child {}", kind);
        problem = arrowMissesWidget(*widget, kind);
    }
    if (!problem.empty()) fail("{}", problem);
}

std::string Journey::followGuide(const std::function<void()>& start, int32_t type) {
    start();
    // Until the camera has brought the target into view and the arrow has come to it.
    std::string problem = "its guide points at nothing";
    for (int32_t frame = 0; frame < kGuidePatienceFrames; ++frame) {
        frames();
        if (!guideArrowTip()) continue;
        problem = "its arrow points at nothing that it names";
        // The building, or its own plot, or a free plot that takes it.
        std::vector<engine::Sprite*> figures = buildingFigures(city(), type);
        for (const auto& [id, sprite] : city().getPlotSprites()) {
            const auto position = BuildingConfigManager::getInstance()->getBuildingPosition(id);
            if (!position || position->hasBuilding()) continue;
            if (position->getBuildingDefault() == type ||
                (position->getBuildingDefault() < 1 &&
                 std::ranges::count(getIntVectorFromRegex(position->getBuilding()), type) > 0)) {
                figures.push_back(sprite);
            }
        }
        // A tap at the tip reaches it, or the tip lies on its box, as on the top of a roof that it points down at.
        const Vec2 tip = *guideArrowTip();
        for (engine::Sprite* figure : figures) {
            if (!figure->isVisible()) continue;
            const engine::Rect box = figure->getBoundingBox();
            const Vec2 low = figure->getParent()->convertToWorldSpace(box.origin);
            const Vec2 high =
                figure->getParent()->convertToWorldSpace(box.origin + Vec2(box.size.width, box.size.height));
            problem = arrowMissesFigure(*figure, "the place that it names");
            if (problem.empty() || engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y).contains(tip)) {
                problem.clear();
                break;
            }
        }
        if (problem.empty()) break;
    }
    TutorialUIManager::getInstance()->finishTutorialGoTo();
    pass(kCloseFrames);
    if (MainScene* main = UIManager::findMainScene()) main->closeUILayers();
    pass(kCloseFrames);
    return problem;
}

namespace {

using Requirement = NewBuildingRequirementsWidget::Requirement;
using PreBuilding = NewBuildingRequirementsWidget::PreBuildingRequirement;
using PreTech = NewBuildingRequirementsWidget::PreTechRequirement;

/// The rows of the upgrade panel's list that name a building or a research still to come.
std::vector<std::shared_ptr<Requirement>> unmetPrerequisites() {
    std::vector<std::shared_ptr<Requirement>> rows;
    auto* list = dynamic_cast<NewBuildingRequirementsWidget*>(findVisible("NewBuildingRequirementsWidget"));
    if (!list) return rows;
    for (const auto& requirement : list->getRequirements()) {
        if (!requirement->row || requirement->isFullFilled()) continue;
        // The academy in a research's list keeps its plain row, as the list is made: it offers no Go There.
        const auto building = std::dynamic_pointer_cast<PreBuilding>(requirement);
        if (building && building->buildingType == BuildingType::kAcademy && requirement->row->getDataId() == "science")
            continue;
        if (building || std::dynamic_pointer_cast<PreTech>(requirement)) rows.push_back(requirement);
    }
    return rows;
}

/// Whether the research tree shows the research where a tap reaches it, as a Go There to it leaves the tree.
bool showsResearch(const BuildingResearchLayer& research, int32_t scienceId) {
    const BuildingResearchTreeLayer* tree = research.getTreeLayer();
    const Widget* item = tree ? tree->getTreeItem(scienceId) : nullptr;
    if (!item || !item->isVisibleInTree()) return false;
    const Vec2 middle = item->getWorldBoundingBox().center();
    return Rect({}, Director::getInstance()->getVisibleSize()).contains(middle) && isExposedAt(*item, middle);
}

/// What the row's Go There leads to: the building type, or the research, by kind.
std::pair<int32_t, int32_t> targetOf(const Requirement& requirement) {
    if (const auto* building = dynamic_cast<const PreBuilding*>(&requirement)) return {0, building->buildingType};
    return {1, dynamic_cast<const PreTech&>(requirement).scienceId};
}

}  // namespace

/// `expect every go there leads`: the upgrade panel of the next level of each building that stands and of each research
/// still to come, as the game opens it, offers a "Go There" on each of its rows of a building or a research that is
/// still missing, and a tap of the row's button leads there: the guide that it starts points at the building or at a
/// plot where it goes up, and a tap there reaches it, or the research tree shows the research. Each target is followed
/// once. The quest lists that offer a Go There are opened and tapped as a player does: the quest bar, while it shows,
/// leads as a requirement's row does; each quest under way of the chapter's window, opened from its gate, offers its
/// own, whose tap shows a guide or opens a screen; and so does each quest that unlocks the bestiary, listed from its
/// free plot's offer, whose guide points at the building that the quest raises. With `to a new building`, one of the Go
/// There that it followed must lead to a building of which the city has none yet.
void Journey::expectEveryGoThereLeads(ScriptLine& line) {
    const std::string wanted = line.rest();
    if (!wanted.empty() && wanted != "to a new building")
        fail("expected: expect every go there leads [to a new building], not `{}`", wanted);
    MainScene* main = UIManager::findMainScene();
    auto* guide = main ? dynamic_cast<NewTutorialLayer*>(main->getGuideLayer()) : nullptr;
    if (!guide) fail("no main scene with its guide is shown: `start game` first");
    // The panel that the main scene makes anew after each close.
    const auto panel = [main] {
        NewBuildingUpgradeLayer* shown = main->getNewBuildingUpgradeLayer();
        if (!shown) fail("the main scene makes no upgrade panel");
        return shown;
    };
    std::vector<std::string> faults;
    std::set<std::pair<int32_t, int32_t>> followedTargets;
    int32_t offered = 0;
    // The Go There followed to a building of which the city has none yet.
    int32_t toBuild = 0;
    const auto closeAll = [&] {
        TutorialUIManager::getInstance()->finishTutorialGoTo();
        pages::closeScreens(*main);
        main->closeNewChapterQuestMainWindow();
        pass(kCloseFrames);
    };
    // Taps a Go There that leads to the world map: the centre of the map that it shows, or none if it shows none.
    const auto mapCentreAfter = [&](const Vec2& point) -> std::optional<engine::Vec3> {
        tap(point);
        settle();
        pass(kAnswerFrames);
        WorldMapBackgroundLayer* shown = shownWorld();
        return shown ? std::optional(shown->getScreenCenterCoordinate()) : std::nullopt;
    };
    // What is wrong with a Go There of `name` that was to show its `spot` (x, y) and showed `centre`, if anything.
    const auto wrongSpot = [](const std::string& name, const std::optional<engine::Vec3>& centre, const char* spot,
                              int32_t x, int32_t y) -> std::optional<std::string> {
        if (!centre) return fmt::format("the Go There of {} leads nowhere", name);
        if (std::floor(centre->x) == x && std::floor(centre->y) == y) return std::nullopt;
        return fmt::format("the Go There of {} shows ({}, {}), not its {} ({}, {})", name, centre->x, centre->y, spot,
                           x, y);
    };
    // Opens the panel with `open`, as the game does, and follows the Go There of each of its rows of a building or a
    // research still missing, opening it again for each.
    const auto followRows = [&](const std::string& panelName, const std::function<void()>& open) {
        for (size_t index = 0;; ++index) {
            open();
            main->showNewBuildingUpgradeLayer();
            pass(kCloseFrames);
            const std::vector<std::shared_ptr<Requirement>> rows = unmetPrerequisites();
            if (index >= rows.size()) break;
            const Requirement& row = *rows[index];
            const std::string name = fmt::format("the row \"{}\" of {}", row.getDescription(), panelName);
            Widget* button = ui_get_child_widget(row.row, "Button_blue");
            if (!button || !button->isVisibleInTree()) {
                faults.push_back(fmt::format("{} offers no Go There", name));
                continue;
            }
            ++offered;
            const auto [kind, target] = targetOf(row);
            if (!followedTargets.insert({kind, target}).second) continue;
            std::optional<Vec2> point = button->getWorldBoundingBox().center();
            if (!Rect({}, director->getVisibleSize()).contains(*point) || !isExposedAt(*button, *point)) point.reset();
            if (!point) {
                faults.push_back(fmt::format("the Go There of {} is out of reach", name));
                continue;
            }
            if (kind == 0) {
                if (!Building::getHighestLevelBuilding(target)) ++toBuild;
                if (const std::string problem = followGuide([&] { tap(*point); }, target); !problem.empty())
                    faults.push_back(fmt::format("the Go There of {}: {}", name, problem));
            } else {
                tap(*point);
                pass(kCloseFrames);
                auto* research = dynamic_cast<BuildingResearchLayer*>(findVisible("BuildingResearchLayer"));
                if (!research || findVisible("NewBuildingUpgradeLayer")) {
                    faults.push_back(fmt::format("the Go There of {} leads nowhere", name));
                } else if (!showsResearch(*research, target)) {
                    faults.push_back(fmt::format("the Go There of {} opens the research tree away from it", name));
                }
            }
            closeAll();
        }
        closeAll();
    };
    for (const auto& [type, desc] : BuildingDesc::table().all()) {
        const auto highest = Building::getHighestLevelBuilding(type);
        if (!desc || !highest || highest->getLevel() >= desc->getMaxLevel()) continue;
        const auto next = BuildingConfig::getBuildingConfig(highest->getItemId() + 1);
        if (!next || next->preBuildings.empty()) continue;
        followRows(fmt::format("the upgrade of {} to level {}", tr(desc->getName()), highest->getLevel() + 1),
                   [&, id = highest->getId()] { panel()->updateUpgrade(id); });
    }
    // The researches come after the buildings, in the same panel, as a player who upgraded a building first opens one.
    for (const auto& [id, desc] : ConfigManager::getInstance()->getScienceDescs()) {
        const ScienceInfoWrapper science = BuildingController::getScienceInfoWrapper(id);
        if (!desc || !science.nextConfig) continue;
        const bool waits = std::ranges::any_of(science.nextConfig->getPreTechs(), [](const auto& pre) {
            const auto tech = GameUser::getInstance()->getTechData(pre.id);
            return !tech || tech->getLevel() < pre.level;
        });
        if (!waits) continue;
        followRows(fmt::format("the research of {}", tr(desc->getName())),
                   [&, scienceId = id] { panel()->updateResearch(scienceId); });
    }
    // Whether a tap at the point leads somewhere: the guide's hand or its shade shows, or a screen or window opens.
    const auto tapLeads = [&](const Vec2& point) {
        const std::vector<std::string> before = openScreens();
        tap(point);
        for (int32_t frame = 0; frame < kGuidePatienceFrames; ++frame) {
            frames();
            if (guideArrowTip() || guideShades(*main) ||
                std::ranges::any_of(openScreens(), [&before](const std::string& open) {
                    return std::ranges::find(before, open) == before.end();
                })) {
                return true;
            }
        }
        return false;
    };
    // A button's middle, where a tap there reaches it.
    const auto reach = [this](const Widget& button) -> std::optional<Vec2> {
        const Vec2 point = button.getWorldBoundingBox().center();
        if (!Rect({}, director->getVisibleSize()).contains(point) || !isExposedAt(button, point)) return {};
        return point;
    };
    // The quest bar, tapped as a player taps it: it starts the guide of the first quest to do next that has one.
    int32_t quests = 0;
    const auto& recommended = QuestDataManager::getInstance()->getRecommendQuests();
    const auto guided = std::ranges::find_if(recommended, [](const auto& next) {
        const auto detail = next ? QuestDetail::getQuestDetail(next->getId()) : nullptr;
        return detail && !detail->getGuideX().empty();
    });
    // The chapter's gate takes the bar's place while the lord has a chapter to play: then the bar offers nothing.
    auto* bar = dynamic_cast<Widget*>(findVisible("Panel_6/Label_4"));
    const bool chapters = !QuestDataManager::getInstance()->isAllChapterComplete();
    // The player may switch the bar off in the settings.
    const bool barOn = LocalDataManager::getInstance()->isTaskGuideOn();
    if (guided != recommended.end() && (bar || (!chapters && barOn))) {
        const auto quest = QuestDetail::getQuestDetail((*guided)->getId());
        const std::string name = fmt::format("the quest bar's \"{}\"", tr(quest->getName()));
        if (!bar) {
            faults.push_back(fmt::format("{} is not shown, with every chapter done", name));
        } else if (const std::optional<Vec2> point = reach(*bar); !point) {
            faults.push_back(fmt::format("{} is out of reach", name));
        } else if (++quests; quest->getTypeView() == QuestDetail::kBuilding) {
            const std::string problem = followGuide([&] { tap(*point); }, std::atoi(quest->getPara1().c_str()));
            if (!problem.empty()) faults.push_back(fmt::format("{}: {}", name, problem));
        } else if (!tapLeads(*point)) {
            faults.push_back(fmt::format("{} leads nowhere", name));
        }
        closeAll();
    }
    // A quest list, opened with `open` as a player opens it (false where the game offers none), whose rows `collect`
    // gives: each quest under way names its Go There, which a tap follows, one row for each opening.
    struct QuestRow {
        std::string name;
        Widget* button = nullptr;
        // The building that the quest raises, whose guide points at it or at a plot where it goes up; 0 for another.
        int32_t building = 0;
    };
    const auto followList = [&](const std::function<bool()>& open,
                                const std::function<std::vector<QuestRow>(Node&)>& collect) {
        for (size_t index = 0;; ++index) {
            if (!open()) break;
            Scene* scene = director->getRunningScene();
            std::vector<QuestRow> rows = scene ? collect(*scene) : std::vector<QuestRow>();
            for (const QuestRow& row : rows) {
                if (index == 0 && (!row.button || !row.button->isVisibleInTree()))
                    faults.push_back(fmt::format("{} offers no Go There", row.name));
            }
            std::erase_if(rows, [](const QuestRow& row) { return !row.button || !row.button->isVisibleInTree(); });
            if (index >= rows.size()) break;
            const QuestRow& row = rows[index];
            if (const std::optional<Vec2> point = reach(*row.button); !point) {
                faults.push_back(fmt::format("the Go There of {} is out of reach", row.name));
            } else if (++quests; row.building > 0) {
                if (const std::string problem = followGuide([&] { tap(*point); }, row.building); !problem.empty())
                    faults.push_back(fmt::format("the Go There of {}: {}", row.name, problem));
            } else if (!tapLeads(*point)) {
                faults.push_back(fmt::format("the Go There of {} leads nowhere", row.name));
            }
            closeAll();
        }
        closeAll();
    };
    // The rows of the class under the node, each as `row` has it, or none.
    const auto rowsOf = []<class Row>(Node& node, const std::function<std::optional<QuestRow>(Row&)>& row) {
        std::vector<QuestRow> rows;
        const auto walk = [&](const auto& self, Node& at) -> void {
            if (!at.isVisible()) return;
            if (auto* item = dynamic_cast<Row*>(&at)) {
                if (std::optional<QuestRow> found = row(*item)) rows.push_back(std::move(*found));
                return;
            }
            for (Node* child : at.getChildren()) self(self, *child);
        };
        walk(walk, node);
        return rows;
    };
    // The chapter's window, opened from its gate while the lord has a chapter to play: each quest under way offers its
    // own Go There, which starts a guide, or the dialogue before it, whatever the quest asks.
    followList(
        [&] {
            if (!chapters) return false;
            auto* gate = dynamic_cast<Widget*>(findVisible("NewChapterGuestGateWidget/Panel_1"));
            const std::optional<Vec2> open = gate ? reach(*gate) : std::nullopt;
            if (!open) {
                faults.push_back("the chapter's gate is out of reach");
                return false;
            }
            tap(*open);
            // The window grows out of the gate, and then asks for its quests.
            pass(kFramesPerSecond / 2);
            settle();
            pass(kAnswerFrames);
            return true;
        },
        [&](Node& scene) {
            return rowsOf(scene, std::function([](NewChapterQuestItemWidget& item) -> std::optional<QuestRow> {
                              const auto quest =
                                  QuestDataManager::getInstance()->getChapterQuestData(item.getQuestUniqueId());
                              if (!item.isQuestRow() || !item.isUnlocked() || !quest || quest->getStatus() != 0)
                                  return {};
                              return QuestRow{fmt::format("the chapter's quest {}", describe(item)),
                                              ui_get_child_widget(&item, "Button_1")};
                          }));
        });
    // The chapter's window of the city, opened by a tap on the figure whose row opens it: each quest under way offers
    // its Go There in the same way.
    followList(
        [&] {
            if (!chapters) return false;
            const std::string figure = figureClicking(city(), "chapter_pop");
            if (figure.empty()) {
                faults.push_back("the city shows no figure that opens the chapter's window");
                return false;
            }
            tapCityFigure(figure);
            settle();
            pass(kAnswerFrames);
            if (!findVisible("ChapterMainWindow")) {
                faults.push_back(fmt::format("a tap on the figure {} opens no chapter's window", figure));
                return false;
            }
            return true;
        },
        [&](Node&) {
            std::vector<QuestRow> rows;
            auto* window = dynamic_cast<ChapterMainWindow*>(findVisible("ChapterMainWindow"));
            if (!window) return rows;
            // A quest under way has its go button, tagged with the quest's status, 0, and the quest in its data index.
            for (Widget* button : window->getQuestButtons()) {
                if (!button || button->getTag() != 0) continue;
                const auto quest =
                    QuestDataManager::getInstance()->getChapterQuestData(int32_t(button->getDataIndex()));
                const auto desc = quest ? ChapterQuestDesc::getChapterQuestDesc(quest->getQuestId()) : nullptr;
                rows.push_back(
                    {fmt::format("the city's chapter window's quest \"{}\"", desc ? tr(desc->getName()) : ""), button});
            }
            return rows;
        });
    // The lord's quest board, opened by a tap on its figure: the panel of each quest still to do offers its Go There,
    // which takes the lord to the quest's tile on the world map; one board for each quest.
    for (size_t index = 0;; ++index) {
        const std::string figure = figureClicking(city(), "lord_quest");
        if (figure.empty()) {
            faults.push_back("the city shows no figure that opens the lord's quest board");
            break;
        }
        tapCityFigure(figure);
        settle();
        pass(kAnswerFrames);
        auto* board = dynamic_cast<LordQuestMainLayer*>(findVisible("LordQuestMainLayer"));
        LordQuestMainScrollLayer* map = board ? board->getScrollLayer() : nullptr;
        if (!map) {
            faults.push_back(fmt::format("a tap on the figure {} opens no lord's quest board", figure));
            break;
        }
        std::vector<FlagWidget*> flags;
        for (FlagWidget* flag : map->getFlagWidgets()) {
            if (flag && flag->isVisibleInTree() && flag->getInfo().status == LordQuestData::kUnfinished)
                flags.push_back(flag);
        }
        if (index >= flags.size()) {
            closeAll();
            break;
        }
        const FlagItemInfo info = flags[index]->getInfo();
        const auto desc = LordQuest::getLordQuestDescByLordQuestId(info.lordQuestId);
        const std::string name =
            fmt::format("the lord's quest \"{}\" at ({}, {})",
                        desc ? tr(desc->getLQ_QuestName()) : std::to_string(info.lordQuestId), info.posX, info.posY);
        ++quests;
        if (const std::optional<Vec2> flag = reach(*flags[index]); !flag) {
            faults.push_back(fmt::format("the flag of {} is out of reach", name));
        } else {
            tap(*flag);
            pass(kCloseFrames);
            Widget* panel = map->getRewardPanel();
            Widget* go = panel ? ui_get_child_widget(panel, "Button_10") : nullptr;
            const std::optional<Vec2> point = go && go->isVisibleInTree() ? reach(*go) : std::nullopt;
            if (!point) {
                faults.push_back(fmt::format("the panel of {} offers no Go There in reach", name));
            } else if (const auto fault = wrongSpot(name, mapCentreAfter(*point), "tile", info.posX, info.posY)) {
                faults.push_back(*fault);
            }
        }
        closeAll();
    }
    // The quests that unlock the bestiary, while its plot stands free: the plot offers its unlock, whose quest button
    // lists them, and each quest under way offers its Go There.
    const auto cage = BuildingConfigManager::getInstance()->getBuildingPositionByBuildingId(BuildingType::kBeastiary);
    followList(
        [&] {
            engine::Sprite* plot = cage && !cage->hasBuilding() ? plotSprite(city(), cage->getId()) : nullptr;
            if (!plot) return false;
            city().centerMoveTo({plot->getPositionX(), plot->getPositionY()},
                                GameUser::getInstance()->getWorldServerId(), false);
            passUntil([this] { return isCityAtRest(city()); }, kCityPatience, "the city to come to rest");
            tapCity(plot, "bestiary's plot");
            settle();
            pass(kFramesPerSecond / 2);
            auto* quests = dynamic_cast<Widget*>(findVisible("NewBeastCageUnlockDialog/Button_8"));
            const std::optional<Vec2> open = quests ? reach(*quests) : std::nullopt;
            if (!open) return false;
            tap(*open);
            settle();
            pass(kFramesPerSecond / 2);
            return true;
        },
        [&](Node& scene) {
            return rowsOf(scene, std::function([](NewBeastLineItem& item) -> std::optional<QuestRow> {
                              const auto& desc = item.getDesc();
                              if (!desc || desc->getType() != NewBeastLineItem::kNormalQuest || item.getStatus() != 0)
                                  return {};
                              return QuestRow{fmt::format("the bestiary's quest \"{}\"", tr(desc->getName())),
                                              ui_get_child_widget(&item, "Button_22"),
                                              std::atoi(desc->getPara1().c_str())};
                          }));
        });
    // The ways to earn points of each running event, opened from the menu's event entrance and then from the event's
    // row, as a player opens them: each way that leads somewhere offers its Go There, which shows the world map at the
    // place that the way names, or says that it has none; one opening for each way.
    auto* hud = dynamic_cast<NewMenuLayer*>(main->getMenuLayer());
    Widget* entrance = hud ? hud->getEventPanel() : nullptr;
    const auto openEvents = [&]() -> NewEventEntranceListView* {
        const std::optional<Vec2> point = entrance && entrance->isVisibleInTree() ? reach(*entrance) : std::nullopt;
        if (!point) return nullptr;
        tap(*point);
        settle();
        pass(kAnswerFrames);
        auto* shown = dynamic_cast<NewEventEntranceLayer*>(findVisible("NewEventEntranceLayer"));
        if (!shown || !shown->getListView()) faults.push_back("a tap on the menu's event entrance opens no events");
        return shown ? shown->getListView() : nullptr;
    };
    std::vector<int32_t> events;
    if (NewEventEntranceListView* list = openEvents()) {
        for (Widget* row : list->getRunningRows()) {
            if (row && row->isVisibleInTree()) events.push_back(row->getTag());
        }
    }
    closeAll();
    int32_t ways = 0;
    for (const int32_t schedule : events) {
        const auto event = EventDataManager::getInstance()->getEventInfoData(schedule);
        const std::string eventName = event ? tr(event->getName()) : std::to_string(schedule);
        for (size_t index = 0;; ++index) {
            NewEventEntranceListView* list = openEvents();
            const auto& running = list ? list->getRunningRows() : std::vector<Widget*>();
            const auto row = std::ranges::find_if(running, [schedule](Widget* shown) {
                return shown && shown->isVisibleInTree() && shown->getTag() == schedule;
            });
            const std::optional<Vec2> open = row != running.end() ? reach(**row) : std::nullopt;
            if (!open) {
                faults.push_back(fmt::format("the row of the event \"{}\" is out of reach", eventName));
                break;
            }
            tap(*open);
            settle();
            pass(kAnswerFrames);
            // An event that opens no challenge of the lord's own, as one for alliances while he has none, has no ways.
            auto* challenge =
                dynamic_cast<NewEventPersonalChallengeLayer*>(findVisible("NewEventPersonalChallengeLayer"));
            std::vector<NewEventPersonalChallengeLayer::HowToRow> rows;
            if (challenge) {
                std::ranges::copy_if(challenge->getHowToRows(), std::back_inserter(rows), [](const auto& way) {
                    return way.row && way.desc && way.desc->getViewType() == NewEventPersonalChallengeLayer::kHowToGoTo;
                });
            }
            if (index >= rows.size()) break;
            const auto& [wayRow, desc] = rows[index];
            const std::string name =
                fmt::format("the way to earn points \"{}\" of the event \"{}\"", tr(desc->getName()), eventName);
            Widget* button = ui_get_child_widget(wayRow, "Button_22");
            if (!button || !button->isVisibleInTree()) {
                faults.push_back(fmt::format("{} offers no Go There", name));
                closeAll();
                continue;
            }
            // The ways stand under the stages: the page is dragged until the row's button is in reach.
            const Vec2 middle(director->getVisibleSize().width / 2, director->getVisibleSize().height / 2);
            std::optional<Vec2> point = reach(*button);
            for (int32_t step = 0; !point && step < kWayDrags; ++step) {
                const float away = middle.y - button->getWorldBoundingBox().center().y;
                drag(middle, middle + Vec2{0, std::clamp(away, -middle.y / 2, middle.y / 2)}, kGestureSteps);
                pass(kFramesPerSecond);
                point = reach(*button);
            }
            ++ways;
            if (!point) {
                faults.push_back(fmt::format("the Go There of {} is out of reach", name));
            } else {
                const std::optional<engine::Vec3> centre = mapCentreAfter(*point);
                if (const auto& place = desc->getViewTypePos()) {
                    if (const auto fault = wrongSpot(name, centre, "place", place->getX(), place->getY()))
                        faults.push_back(*fault);
                } else if (centre || !findVisible("CommonAlertWindowWidget")) {
                    faults.push_back(fmt::format("the Go There of {}, which names no place, says nothing", name));
                }
            }
            closeAll();
        }
        closeAll();
    }
    fmt::print(
        "expect every go there leads: {} offered, {} targets followed ({} to a new building), {} quests, {} "
        "ways to earn points\n",
        offered, followedTargets.size(), toBuild, quests, ways);
    if (!wanted.empty() && toBuild == 0) faults.push_back("no requirement offered a Go There to a building not built");
    if (!faults.empty()) fail("{}", fmt::join(faults, "\n  "));
}

WorldMapBackgroundLayer& Journey::world() const {
    WorldMapBackgroundLayer* shown = shownWorld();
    if (!shown) fail("the world map is not shown");
    return *shown;
}

/// `expect world filled`: the nine terrain blocks round the screen centre are drawn, and none waits for its data.
void Journey::expectWorldFilled(ScriptLine&) {
    if (const std::string problem = unfilledWorld(world()); !problem.empty()) fail("{}", problem);
}

/// `expect world at home`: the player's city is the tile in the middle of the world map.
void Journey::expectWorldAtHome(ScriptLine&) {
    const engine::Vec3 centre = world().getScreenCenterCoordinate();
    const auto village = GameUser::getInstance()->getVillage();
    if (!village) fail("the player has no city");
    const engine::Vec3 home(village->getX(), village->getY(), GameUser::getInstance()->getWorldServerId());
    if (std::floor(centre.x) != home.x || std::floor(centre.y) != home.y || std::floor(centre.z) != home.z) {
        fail("the middle shows ({}, {}) of kingdom {}, the city stands at ({}, {}) of kingdom {}", centre.x, centre.y,
             centre.z, home.x, home.y, home.z);
    }
}

/// `expect world at monster`: the tile in the middle of the world map holds a monster that one march may attack.
void Journey::expectWorldAtMonster(ScriptLine&) {
    const engine::Vec3 centre = world().getScreenCenterCoordinate();
    const engine::Vec3 middle(std::floor(centre.x), std::floor(centre.y), std::floor(centre.z));
    for (const auto& [id, tile] : WorldDataManager::getInstance()->getTileDatas()) {
        if (!tile || TileData::getTileById(id) != middle) continue;
        if (tile->isMonster() && tile->getMonsterDesc() && !tile->getMonsterDesc()->isTeamAttackMonster()) return;
        fail("the middle ({}, {}) of kingdom {} holds a tile of type {}, no monster", middle.x, middle.y, middle.z,
             tile->getType());
    }
    fail("nothing lies in the middle ({}, {}) of kingdom {}", middle.x, middle.y, middle.z);
}

/// `expect world shows [no] shield|march|teleport`: the world map draws one at least, or none.
void Journey::expectWorldShows(ScriptLine& line) {
    std::string what = line.word();
    const bool none = what == "no";
    if (none) what = line.word();
    const std::optional<bool> shown = worldShows(world(), what);
    if (!shown) fail("the world map draws no such thing as {}", what);
    if (*shown == none) fail("the world map draws {} {}", none ? "a" : "no", what);
}

/// `scout nearest city`: sends a scout to the city of another lord nearest to the player's, as the scout button of
/// the city's tile window does.
void Journey::scoutNearestCity(ScriptLine&) {
    const auto village = GameUser::getInstance()->getVillage();
    if (!village) fail("the player has no city");
    const engine::Vec3 home(village->getX(), village->getY(), GameUser::getInstance()->getWorldServerId());
    const std::optional<engine::Vec3> city = nearestOtherCity(home);
    if (!city) fail("the world model holds no city of another lord");
    BattleManager::getInstance()->doScout(TileData::generateId(*city));
}

/// `scout rally leader`: sends a scout to the city of a lord outside the player's alliance at which a rally of his
/// gathers, as its tile window's button does.
void Journey::scoutRallyLeader(ScriptLine&) {
    std::optional<engine::Vec3> city;
    game().server().withPlayer([&](sandbox::Context& c) {
        const std::string own = sandbox::alliance::allianceOf(c);
        for (const std::string& uid : c.getPlayerIds()) {
            sandbox::Context lord = c.as(uid);
            const std::string theirs = sandbox::alliance::allianceOf(lord);
            if (uid == c.uid || (!own.empty() && theirs == own) || sandbox::rallies::gatheredAt(lord).empty()) continue;
            const sandbox::world::Place place = sandbox::world::cityOf(lord);
            city = engine::Vec3(float(place.x), float(place.y), float(place.serverId));
            return;
        }
    });
    if (!city) fail("no lord outside the player's alliance gathers a rally at his city");
    // The map learns of the city where it shows it, as the player who looks for it there; then it shows the player's
    // own city again, to which the scouts come home.
    const engine::Vec3 shown = world().getScreenCenterCoordinate();
    const int64_t tile = TileData::generateId(*city);
    world().centerMoveToTileData(*city);
    passUntil([tile] { return WorldDataManager::getInstance()->getTileData(tile) != nullptr; }, 10,
              "the world map to learn of the rally leader's city");
    BattleManager::getInstance()->doScout(tile);
    world().centerMoveToTileData(shown);
    passUntil([this] { return !world().isMoving() && !world().isScaling(); }, 5, "the world map to stand still");
}

/// `march on nearest monster|field|city|rally|ally`: opens the march setup on that target, as its tile window does.
void Journey::marchOnNearest(ScriptLine& line) {
    if (const std::string refused = test::marchOnNearest(line.word()); !refused.empty()) fail("{}", refused);
}

/// `tap march own|other`: touches the figure of a march that the world map draws, the player's own or another lord's.
void Journey::tapMarch(ScriptLine& line) {
    const std::string whose = line.word();
    if (whose != "own" && whose != "other") fail("expected: tap march own|other");
    const std::optional<Vec2> point = marchOnScreen(world(), whose == "own");
    if (!point)
        fail("the world map draws no march of {} on the screen", whose == "own" ? "the player's" : "another lord");
    tap(*point);
}

/// `tap tile X Y|nearest monster|nearest field`: brings the tile of the shown kingdom into view, a little above the
/// middle of the world map, where the menus leave the map free, and touches it.
void Journey::tapTile(ScriptLine& line) {
    const std::string first = line.rest();
    engine::Vec3 tile;
    ScriptLine words(first);
    if (first.starts_with("nearest ")) {
        words.word();
        const std::string what = words.word();
        const std::optional<engine::Vec3> found = nearestTarget(what);
        if (!found) fail("the world model holds no {} near the city", what);
        tile = *found;
    } else {
        const auto x = float(words.number());
        const auto y = float(words.number());
        tile = engine::Vec3(x, y, world().getScreenCenterCoordinate().z);
    }
    if (const std::string rest = words.rest(); !rest.empty()) fail("too many arguments: {}", rest);
    world().centerMoveToTileData(tile + engine::Vec3(0, kTileTapRowsAbove, 0));
    // A tap while the map still glides is taken by the glide.
    passUntil([this] { return !world().isMoving() && !world().isScaling(); }, 5, "the world map to stand still");
    pass(kTileTapSettleFrames);
    const Vec2 point = tileOnScreen(world(), tile);
    if (!Rect({}, director->getVisibleSize()).contains(point)) fail("the tile is drawn off the screen");
    tap(point);
}

/// `expect world kingdom K`: the tile in the middle of the world map lies in kingdom K.
void Journey::expectWorldKingdom(ScriptLine& line) {
    const auto kingdom = int32_t(line.number());
    const engine::Vec3 centre = world().getScreenCenterCoordinate();
    if (int32_t(std::floor(centre.z)) != kingdom) fail("the middle lies in kingdom {}", centre.z);
}

/// `expect building TYPE on POSITION`: the city holds such a building on that plot, and draws it there.
void Journey::expectBuilding(ScriptLine& line) {
    const auto type = int32_t(line.number());
    if (line.word() != "on") fail("expected: expect building TYPE on POSITION");
    const auto position = int32_t(line.number());
    Building::Ptr standing;
    for (const auto& [id, building] : BuildingDataManager::getInstance()->getBuildings()) {
        if (building->getPos() == position) standing = building;
    }
    if (!standing || standing->getItemId() != type) {
        fail("plot {} holds {}", position, standing ? std::to_string(standing->getItemId()) : "nothing");
    }
    const auto* sprite = dynamic_cast<BuildingSprite*>(plotSprite(city(), position));
    if (!sprite || sprite->getBuildingId() != standing->getId()) fail("the city does not draw it on plot {}", position);
}

/// The buildings of the city that the game shows, a line each, in the order of their plots.
std::vector<std::string> Journey::describeCity() const {
    std::vector<std::pair<int32_t, std::string>> lines;
    for (const auto& [id, building] : BuildingDataManager::getInstance()->getBuildings()) {
        // A removed building stays behind as a record of its absence.
        if (building->getStatus() == Building::kAbsent) continue;
        lines.emplace_back(building->getPos(), fmt::format("plot {}: building {} ({}) at level {}", building->getPos(),
                                                           building->getItemId(), id, building->getLevel()));
    }
    std::ranges::sort(lines);
    std::vector<std::string> city;
    for (auto& [pos, line] : lines) city.push_back(std::move(line));
    return city;
}

/// `expect same city`: the buildings, their levels and their plots are those of the city before the last restart, and
/// the city draws each on its plot.
void Journey::expectSameCity(ScriptLine&) {
    if (cityBeforeRestart_.empty()) fail("the game has not been restarted in the city");
    const std::vector<std::string> now = describeCity();
    if (now != cityBeforeRestart_) {
        std::vector<std::string> before = cityBeforeRestart_, after = now, lost, found;
        std::ranges::sort(before);
        std::ranges::sort(after);
        std::ranges::set_difference(before, after, std::back_inserter(lost));
        std::ranges::set_difference(after, before, std::back_inserter(found));
        fail("before the restart: {}; now: {}", fmt::join(lost, ", "), fmt::join(found, ", "));
    }
    for (const auto& [id, building] : BuildingDataManager::getInstance()->getBuildings()) {
        if (building->getStatus() == Building::kAbsent) continue;
        // A building drawn in pieces, as the wall is, stands on no one plot.
        const auto* sprite = dynamic_cast<BuildingSprite*>(plotSprite(city(), building->getPos()));
        const bool drawn = sprite ? sprite->getBuildingId() == id
                                  : city().getHighestLevelShapeSprite(building->getItemId()) != nullptr;
        if (!drawn)
            fail("the city does not draw building {} ({}) on plot {}", id, building->getItemId(), building->getPos());
    }
}

/// What the game holds of a resource, in whole units as it shows it.
int64_t heldResource(int32_t id) {
    const auto resources = GameUser::getInstance()->getResource();
    return resources ? int64_t(resources->getUserResource(id)) : 0;
}

/// `remember resource ID`: keeps what the game holds of the resource now, for `expect resource ID rose by`.
void Journey::rememberResource(ScriptLine& line) {
    const auto id = int32_t(line.number());
    resources_[id] = heldResource(id);
}

/// `expect resource ID changes SECONDS`: the amount of a resource that the game shows moves within that time.
/// `expect resource ID rose by figure WIDGET`: the game holds as much more of it than `remember resource` saw as the
/// number that the front text of the widget shows, as a reward's "+24" says what it gave.
void Journey::expectResource(ScriptLine& line) {
    const auto id = int32_t(line.number());
    const std::string how = line.word();
    if (how == "rose") {
        if (line.word() != "by" || line.word() != "figure") fail("expected: expect resource ID rose by figure WIDGET");
        const std::string path = line.word();
        const auto remembered = resources_.find(id);
        if (remembered == resources_.end()) fail("no amount of resource {} was remembered", id);
        Node* widget = findVisible(path);
        if (!widget) fail("missing child {}", path);
        director->drawScene();
        const std::vector<ShownText> texts = shownTexts(*widget);
        const auto figure = std::find_if(texts.rbegin(), texts.rend(), [](const ShownText& shown) {
            return shown.label->getString().find_first_of("0123456789") != std::string::npos;
        });
        if (figure == texts.rend()) fail("{} shows no figure", path);
        std::string digits;
        for (const char letter : figure->label->getString()) {
            if (letter >= '0' && letter <= '9') digits += letter;
        }
        const int64_t said = std::stoll(digits);
        const int64_t held = heldResource(id);
        if (held != remembered->second + said) {
            fail("{} says \"{}\", but resource {} went from {} to {}, by {}", path, figure->label->getString(), id,
                 remembered->second, held, held - remembered->second);
        }
        return;
    }
    if (how != "changes")
        fail("expected: expect resource ID changes SECONDS, or expect resource ID rose by figure WIDGET");
    const float seconds = line.number();
    const auto resources = GameUser::getInstance()->getResource();
    const double before = resources ? resources->getUserResource(id) : 0;
    if (before == 0) fail("the game shows no resource {}", id);
    pass(int32_t(std::lround(seconds * kFramesPerSecond)));
    if (const double after = resources->getUserResource(id); after == before) {
        fail("resource {} stays at {}", id, before);
    }
}

void Journey::push(ScriptLine& line) {
    sandbox::Server& server = game().server();
    const std::string command = line.word();
    // The client drops such a frame without a word.
    if (!std::ranges::count(ExtensionHandler::getInstance()->getCommands(), command))
        fail("nothing handles {}", command);
    const ValueMap frame{{"cmd", Value(command)}, {"params", Value(parseObject(line.rest()))}};
    server.pushText(RapidJSONUtil::getJsonString(frame));
}

/// `send junk KIND [at join]`: a frame that the game cannot take, now, or after every login's success from now on,
/// ahead of the join reply, with the kinds asked before (`none` ends them).
void Journey::sendJunk(ScriptLine& line) {
    static const std::map<std::string, std::string> kJunk = {
        {"text", "players online: 42"},
        {"cut", R"({"cmd":"ejzh","params":{"user":{"uid":"1","name":"Lo)"},
        {"utf8", "{\"cmd\":\"pchat\",\"params\":{\"msg\":\"\xC3\x28\"}}"},
        {"deep", std::string(5000, '[') + std::string(5000, ']')},
        {"types", R"({"cmd":"ejzh","params":{"user":7,"general":[],"village":"none","resource":{},"queue":[]}})"},
    };
    const std::string kind = line.word();
    const std::string when = line.rest();
    if (when != "at join" && !when.empty()) fail("junk goes now or `at join`, not {}", when);
    if (kind == "none") {
        if (when.empty()) fail("`send junk none` goes with `at join`");
        joinJunk_.clear();
    } else {
        const auto junk = kJunk.find(kind);
        if (junk == kJunk.end()) fail("no such junk: {}", kind);
        if (when.empty()) return game().server().pushText(junk->second);
        joinJunk_.push_back(junk->second);
    }
    game().server().sendAtEveryJoin(joinJunk_);
}

void Journey::stallServer(ScriptLine&) {
    game().setStalled(true);
    stalled_ = true;
}

/// `hold answers COMMAND`: the sandbox answers the game's requests of the command only at `resume server`, as a slow
/// service behind it would, and so does the sandbox that a `restart` starts.
void Journey::holdAnswers(ScriptLine& line) {
    heldAnswers_.push_back(line.word());
    game().server().holdAnswersTo(heldAnswers_.back());
}

void Journey::resumeServer(ScriptLine&) {
    game().setStalled(false);
    stalled_ = false;
    heldAnswers_.clear();
    game().setTrickle(0);
    game().server().setClosingAtLogin(false);
}

/// `damage save empty|missing`: ends the sandbox, which writes what it holds, and cuts its save to nothing, or takes
/// it away and leaves a write-ahead log of it, as a disk that lost the file would.
void Journey::damageSave(ScriptLine& line) {
    const std::string damage = line.word();
    if (damage != "empty" && damage != "missing") fail("no such damage: {}", damage);
    game().stopServer();
    const std::filesystem::path save = game().getStateFolder() / "sandbox.db";
    if (!std::filesystem::exists(save)) fail("the sandbox left no save");
    if (damage == "empty") return std::filesystem::resize_file(save, 0);
    std::filesystem::rename(save, save.string() + "-wal");
}

/// `expect save refused "TEXT"`: a sandbox started on the save stops with a message that holds the text, and leaves
/// the save as it is.
void Journey::expectSaveRefused(ScriptLine& line) {
    const std::string text = line.word();
    const std::filesystem::path folder = game().getStateFolder();
    const auto files = [&] {
        std::map<std::string, uintmax_t> sizes;
        for (const auto& file : std::filesystem::directory_iterator(folder)) sizes[file.path()] = file.file_size();
        return sizes;
    };
    const auto before = files();
    try {
        sandbox::Server server({.stateFolder = folder, .contentFolder = desktop::contentFolder()});
        fail("the sandbox started on the save");
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        if (message.find(text) == message.npos) fail("the sandbox stopped with: {}", message);
    }
    if (files() != before) fail("the sandbox changed the save that it refused");
}

void Journey::closeAtEveryLogin(ScriptLine&) { game().server().setClosingAtLogin(true); }

/// Another sandbox, on a save of its own, whose game server the profile remembers as the one that it played on last.
void Journey::rememberOtherServer(ScriptLine&) {
    game();
    otherFolder_ = std::make_unique<test::TemporaryFolder>();
    otherServer_ = std::make_unique<sandbox::Server>(sandbox::Options{
        .stateFolder = otherFolder_->path() / "sandbox",
        .contentFolder = desktop::contentFolder(),
    });
    auto* local = LocalDataManager::getInstance();
    local->setSFSLastLoginIp("127.0.0.1");
    local->setSFSLastLoginPort(otherServer_->getPort());
    local->setSFSLastLoginZone("voz");
}

void Journey::trickleServer(ScriptLine& line) {
    const auto bytes = int32_t(line.number());
    if (bytes <= 0) fail("a trickle carries some bytes a second");
    game().setTrickle(bytes);
}

/// Leaves the app for `SECONDS` of the clock, as the phone's home button does, and comes back.
void Journey::stayInBackground(ScriptLine& line) {
    const double seconds = line.number();
    if (seconds < 0) fail("a stay cannot be negative");
    app_.onEnterBackground();
    Clock::advance(static_cast<int64_t>(std::lround(seconds * 1000)));
    app_.onEnterForeground();
    pass(1);
}

void Journey::stayAway(int64_t ms) {
    app_.onEnterBackground();
    Clock::advance(ms);
    app_.onEnterForeground();
    pass(1);
    passUntil([] { return !NetworkController::getInstance()->isAutoReconnecting(); }, kCityPatience,
              "the reconnect after a stay in the background");
    pass(kCloseFrames);
}

void Journey::stayAwayAndBack(const std::string& name, MainScene& main, bool stays) {
    Node* screen = findVisible(name);
    // A page that is part of the map, or a screen that shows nothing, has nothing in front to close.
    if (!screen || openOverMap(main).empty()) return;
    // The popup layer, which hears the back key, comes with the scene's second stage.
    passUntil([&main] { return main.isReady() && main.getPopupLayer() != nullptr; }, kCityPatience,
              "the main scene's popup layer");
    const MainScene::SceneMode mode = main.getSceneMode();
    // A screen that goes with the app's going to the background takes what it shows with it.
    std::vector<engine::Ref<Node>> closingInBackground;
    for (const engine::Ref<Node>& node : openOverMap(main)) {
        const auto* screen = dynamic_cast<const TouchChainNode*>(node.get());
        if (screen && screen->closesInBackground()) closingInBackground.push_back(node);
    }
    // A window about a march goes with its march, when the map that the return fetches holds it no more.
    const auto* marchWindow = dynamic_cast<const WorldPlayerMarchWindow*>(screen);
    const std::string march = marchWindow ? marchWindow->getGlobalId() : std::string();
    engine::Ref<engine::TextInput> field = stays ? firstField(*screen) : nullptr;
    if (field) {
        // As a tap on it does, without the chance that something over it takes the tap.
        field->openKeyboard();
        frames();
        if (engine::TextInput::getFocused() == field.get()) {
            type(kStayText);
        } else {
            field = nullptr;
        }
    }
    const std::string typed = field ? field->getString() : "";
    if (stays) stayAway(kShortStayMs);
    if (UIManager::findMainScene() != &main) fail("a stay in the background took {} and its main scene away", name);
    if (main.getSceneMode() != mode) fail("a stay in the background over {} changed the map", name);
    if (stays && !closingInBackground.empty()) {
        for (const engine::Ref<Node>& node : closingInBackground) {
            if (node->getParent() && node->isVisible())
                fail("{} stayed through a stay in the background", describe(*node));
        }
        return;
    }
    if (stays && !march.empty() && !findVisible(name) && !WorldDataManager::getInstance()->getMapMarchData(march))
        return;
    // A city left untouched so long brings the idle guide's window over whatever shows, as its timer has it: a player
    // closes it, and finds what was open before.
    if (!findVisible(name) && findVisible(kIdleGuideClose)) {
        tap(touchPoint(kIdleGuideClose));
        frames();
    }
    if (!findVisible(name)) {
        std::vector<std::string> open;
        for (const engine::Ref<Node>& node : openOverMap(main)) open.push_back(describe(*node));
        fail("a stay of {} s in the background closed {}{}; open now: {}", kShortStayMs / 1000, name,
             field ? fmt::format(", whose field had \"{}\"", typed) : "", fmt::join(open, ", "));
    }
    if (field && field->getString() != typed) {
        std::vector<std::string> path;
        for (const Node* node = field.get(); node && node != screen; node = node->getParent()) {
            path.insert(path.begin(), describe(*node));
        }
        fail("a stay in the background over {} turned the text typed into its field {}, \"{}\", into \"{}\"", name,
             fmt::join(path, "/"), typed, field->getString());
    }
    if (NewTutorialConfig::isInEnforcedTutorial()) {
        // A step that the tutorial forces leaves the back key unheard: nothing closes, and nothing asks to leave.
        const auto shown = [&main] {
            std::vector<const Node*> nodes;
            for (const engine::Ref<Node>& node : openOverMap(main)) nodes.push_back(node.get());
            return nodes;
        };
        const std::vector<const Node*> before = shown();
        backAndSettle();
        if (shown() != before || asksToLeave(main)) fail("the back key was heard over {} in the tutorial", name);
        return;
    }
    // Every press closes the front one of what is open, until nothing is.
    for (int32_t press = 1;; ++press) {
        const std::vector<engine::Ref<Node>> before = openOverMap(main);
        if (before.empty()) break;
        if (press > kClosingPresses) {
            fail("{} backs over {} left {} open", kClosingPresses, name, describe(*before.front()));
        }
        backAndSettle();
        if (asksToLeave(main)) fail("the back key over {} asked whether to leave the game", describe(*before.front()));
        const std::vector<engine::Ref<Node>> after = openOverMap(main);
        std::vector<Node*> closed;
        std::vector<std::string> names;
        for (const engine::Ref<Node>& node : before) {
            if (std::ranges::find(after, node) != after.end()) continue;
            closed.push_back(node.get());
            names.push_back(describe(*node));
        }
        if (closed.empty()) continue;
        // A screen whose close takes the one under it along closes both.
        const auto takenAlong = [&before](const Node* node) {
            const auto* front = dynamic_cast<const TouchChainNode*>(before.front().get());
            const auto* under = dynamic_cast<const TouchChainNode*>(node);
            return front && under &&
                   MainScene::closesAlong(front->getTouchChainPriority(), under->getTouchChainPriority());
        };
        if (closed.size() == 2 && closed.front() == before.front().get() && takenAlong(closed.back())) continue;
        if (closed.size() > 1 || closed.front() != before.front().get()) {
            fail("one back over {} closed {}, where {} was in front", name, fmt::join(names, ", "),
                 describe(*before.front()));
        }
    }
    // Over the bare map the back key asks whether to leave, and the next one takes the question away.
    backAndSettle();
    if (!asksToLeave(main)) fail("the back key over the bare map, once {} had closed, did not ask to leave", name);
    backAndSettle();
    if (asksToLeave(main)) fail("a second back key left the question whether to leave the game");
}

/// `wait hours HOURS`: the clock runs in coarse steps, each a frame of the game and a round trip to it, so that days
/// pass in seconds with every timer of the game going off as it would. A step ends early at a moment that something is
/// due: the end of one of the game's timed jobs, or the turn of the day. The sandbox's features catch up then, and
/// every few minutes of the clock; whatever the game asks of it makes them catch up too. Each step checks that no
/// timed job outlives its end or ends well before it, and that no command is sent more often than a minute allows.
void Journey::waitHours(ScriptLine& line) {
    const double hours = line.number();
    if (hours <= 0) fail("the hours must be more than none");
    const int64_t end = Clock::nowMs() + int64_t(std::llround(hours * kHourMs));
    timers_.look();
    // Only the game acts meanwhile, so that a flood is its own: elsewhere a journey opens screens and main scenes
    // faster than a player, each asking for what it shows.
    trackRequests();
    requests_.setWatching(true);
    const struct Unwatch {
        RequestHistory& requests;
        ~Unwatch() { requests.setWatching(false); }
    } unwatch{requests_};
    int64_t caughtUp = Clock::nowMs();
    while (Clock::nowMs() < end) {
        const int64_t now = Clock::nowMs();
        // What is due a moment after it falls due, on the game's clock.
        const int64_t serverAhead = server_timestamp() - now;
        const int64_t dayTurn = (now + serverAhead) / kDayMs * kDayMs + kDayMs - serverAhead;
        int64_t due = std::min(dayTurn, timers_.nextEnd() - serverAhead) + kDueDelayMs;
        if (due <= now) due = now + kDueDelayMs;
        const int64_t step = std::min({kCoarseStepMs, end - now, due - now});
        TextureCache::getInstance()->waitForAsyncLoads();
        Clock::advance(step);
        director->tick(float(step) / 1000);
        if (game_ && game_->hasServer() && !stalled_ &&
            (Clock::nowMs() == due || Clock::nowMs() - caughtUp >= kCatchUpMs)) {
            game_->server().passTime();
            caughtUp = Clock::nowMs();
        }
        if (game_ && !stalled_) game_->settle();
        trackRequests();
        if (const auto late = timers_.look(); !late.empty()) fail("{}", fmt::join(late, "\n  "));
        if (const auto faults = log.takeFaults(); !faults.empty()) fail("{}", fmt::join(faults, "\n  "));
    }
    fmt::print("wait hours {:g}: {} timed jobs have ended when they said so far\n", hours, timers_.getEnded());
    std::fflush(stdout);
}

void Journey::trackRequests() {
    if (!game_) return;
    if (const std::string flood = requests_.take(game_->sent()); !flood.empty()) throw RequestsFault(flood);
    failOnRepeats();
    if (const std::vector<std::string> findings = replays_.takeFindings(); !findings.empty()) {
        throw RequestsFault(fmt::format("{}", fmt::join(findings, "\n  ")));
    }
}

void Journey::failOnRepeats() {
    if (!repeats_.empty()) throw RequestsFault(fmt::format("{}", fmt::join(std::exchange(repeats_, {}), "\n  ")));
}

void Journey::watchRepeats() {
    game_->onRepeatedRequest([this](const sandbox::RepeatedRequest& repeat) {
        const std::string front = frontScreen();
        repeats_.push_back(fmt::format("the game sent {} again before it had handled the answer to the first, on {}",
                                       repeat.describe(), front.empty() ? currentScreen() : front));
    });
}

/// `expect sent COMMAND TIMES [JSON]`: the game sent the command, with at least these parameters, exactly so many times
/// since `mark requests`.
void Journey::expectSent(ScriptLine& line) {
    trackRequests();
    const std::string command = line.word();
    const auto times = int64_t(line.number());
    const std::string params = line.rest();
    const ValueMap wanted = parseObject(params);
    if (const int64_t sent = requests_.countSinceMark(command, wanted); sent != times) {
        fail("the game sent {}{} {} times, not {}{}{}", command, params.empty() ? "" : ' ' + params, sent, times,
             sent > 0 ? ": " : "", fmt::join(requests_.describeSinceMark(command, wanted), " "));
    }
}

/// `expect logins TIMES`: the server has had so many logins since `mark requests`, or since it started.
void Journey::expectLogins(ScriptLine& line) {
    const auto times = int64_t(line.number());
    if (const int64_t logins = countLogins() - loginsAtMark_; logins != times) {
        fail("the game logged in {} times, not {}", logins, times);
    }
    if (otherServer_ && !otherServer_->getRequests().empty()) fail("the game went to the other server");
}

int64_t Journey::countLogins() {
    const auto requests = game().server().getRequests();
    return std::ranges::count(requests, std::string("login"), &sandbox::Request::command);
}

void Journey::expectConnected(ScriptLine&) {
    settle();
    if (!SFSClient::getInstance()->hasUser()) fail("the game has no session with the server");
    if (game().server().getConnectionCount() == 0) fail("the server has no game socket open");
    // Back in the same game: the player of the first check, with the state the server keeps for them. A player who
    // logged the device out of the account since starts again as the new guest that the device is then.
    const std::string player = GameUser::getInstance()->getId();
    if (player.empty()) fail("the game has no player");
    trackRequests();
    const int64_t logouts = requests_.count(kDeviceLogout);
    const bool loggedOut = logouts > std::exchange(logoutsAtCheck_, logouts);
    if (player_.empty() || loggedOut) player_ = player;
    if (player != player_) fail("the game plays {} now, and {} before", player, player_);
}

/// `monkey SEED COUNT`: so many random taps, drags, back keys, stays in the background and dropped connections in the
/// city, each drawn from the seed alone. Whenever the player leaves the game, they start it again.
void Journey::playMonkey(ScriptLine& line) {
    const std::string seedWord = line.word();
    const auto count = int64_t(line.number());
    uint64_t seed = 0;
    if (std::from_chars(seedWord.data(), seedWord.data() + seedWord.size(), seed).ptr !=
        seedWord.data() + seedWord.size())
        fail("the seed is not a whole number: {}", seedWord);
    if (!inCity_) fail("the monkey plays in the city: `start game` first");
    fmt::print("monkey: seed {}, {} events\n", seed, count);
    std::fflush(stdout);

    Monkey monkey(seed, director->getVisibleSize());
    // The game's own chance comes from the seed too.
    Random::seed(seed);
    MonkeyWatch watch(seed);
    std::map<std::string, int32_t> tally;
    // What the game asked of the server, in order: two runs of a seed that played the same game print the same.
    RequestTrail trail;
    const auto started = std::chrono::steady_clock::now();
    MonkeyMemory memory;
    memory.look(0, monkeyRecall_);
    // The screen that the script opened last, if it is still shown, is the family that the events explore: it counts as
    // the screen opened last, and is left only once each of its targets has been tried.
    if (memory.shownSince.contains(lastOpened_)) {
        memory.home = lastOpened_;
        for (auto& [screen, since] : memory.shownSince) since = screen == memory.home ? 0 : -1;
    }
    // With VOZ_TRAIL set, each step prints its event, the frame that it starts in and the requests sent in it, so that
    // two runs of a seed can be compared line by line where their trails part.
    const bool traced = std::getenv("VOZ_TRAIL") != nullptr;
    size_t tracedRequests = game().sent().size();
    for (int64_t step = 1; step <= count; ++step) {
        std::string what;
        const MonkeyEvent event = aim(monkey.next(), memory, what);
        watch.enter(step, what);
        if (traced) {
            fmt::print("trail {} frame {}: {}\n", step, director->getTotalFrames(), what);
        }
        const auto traceRequests = [&] {
            if (!traced) return;
            const auto& sent = game().sent();
            if (sent.size() < tracedRequests) tracedRequests = 0;
            for (; tracedRequests < sent.size(); ++tracedRequests) {
                fmt::print("trail {}   sent {}\n", step, sent[tracedRequests].getCommand());
            }
        };
        std::vector<std::string> problems;
        try {
            act(event);
            ++tally[what.substr(0, what.find(' '))];
            if (director->hasEnded()) {
                // The player confirmed that they leave: on a phone the app ends, and they start it again.
                ++tally["restarts"];
                traceRequests();
                trail.add(game().sent());
                restartGame(line);
                tracedRequests = 0;
            }
            pass(event.pause);
            waitOutWaits();
            // Now and then the sandbox's features catch up with the clock, as they do once a second of a `wait`. Away
            // from the main scene the game starts again and waits for the server, as the player does.
            if (step % kMonkeySettleEvents == 0 || !UIManager::findMainScene()) settle();
            memory.look(step, monkeyRecall_);
            // A player who left the screen that they set out to see before seeing the whole of it, and is back in the
            // city, opens it again as they opened it first, and goes on with what it holds.
            if (goesHome(memory)) {
                ++memory.homecomings;
                ++tally["homecomings"];
                if (traced)
                    fmt::print("trail {}   home to {} at frame {}\n", step, memory.home, director->getTotalFrames());
                monkeyRecall_.aimed.clear();
                // What the player did may have closed the way to it, as joining an alliance closes the list to join
                // one: they give up on it.
                if (!goHome(memory.home)) memory.homecomings = kMonkeyHomecomings;
                memory.look(step, monkeyRecall_);
                // It is in front again, with what it opened as it filled, as when the round began.
                for (auto& [screen, since] : memory.shownSince) since = screen == memory.home ? step : -1;
            }
            failOnRepeats();
            traceRequests();
            if (traced) fmt::print("trail {}   ends at frame {}\n", step, director->getTotalFrames());
        } catch (const std::exception& error) {
            problems.push_back(error.what());
        }
        std::ranges::copy(log.takeFaults(), std::back_inserter(problems));
        if (!problems.empty()) {
            fail("step {} of seed {}, {}, after {}:\n  {}", step, seed, what, watch.recent(),
                 fmt::join(problems, "\n  "));
        }
    }
    const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    trail.add(game().sent());
    fmt::print("monkey: seed {}, {} events in {:.0f} s:", seed, count, elapsed);
    for (const auto& [kind, times] : tally) fmt::print(" {} {}", times, kind);
    fmt::print("; {} requests, trail {:016x}\n", trail.count, trail.digest);
    fmt::print("monkey: seed {} opened {} screens: {}\n", seed, memory.opened.size(), fmt::join(memory.opened, " "));
    std::vector<std::string> hosted, missed;
    for (const HostedScreen& row : hostedScreens()) {
        (memory.opened.contains(row.className) ? hosted : missed).emplace_back(row.className);
    }
    fmt::print("monkey: seed {} reached {} of the {} hosted screens: {}\n", seed, hosted.size(), hostedScreens().size(),
               fmt::join(hosted, " "));
    fmt::print("monkey: seed {} missed {} hosted screens: {}\n", seed, missed.size(), fmt::join(missed, " "));
    std::fflush(stdout);
}

void Journey::MonkeyMemory::look(int64_t step, MonkeyRecall& recall) {
    const std::set<std::string> shown = shownScreens();
    opened.insert(shown.begin(), shown.end());
    std::erase_if(shownSince, [&](const auto& entry) { return !shown.contains(entry.first); });
    for (const std::string& screen : shown) {
        if (shownSince.try_emplace(screen, step).second && !recall.aimed.empty() && step > 0)
            recall.opens[recall.aimed].insert(screen);
    }
}

bool Journey::MonkeyRecall::isNew(const std::string& target) const {
    if (!tapped.contains(target)) return true;
    const auto screens = opens.find(target);
    if (screens == opens.end()) return false;
    return std::ranges::any_of(screens->second, [&](const std::string& screen) {
        const auto untried = untriedOn.find(screen);
        return untried != untriedOn.end() && untried->second > 0;
    });
}

std::set<const engine::Node*> Journey::MonkeyRecall::liveReadByScreens() {
    std::set<const engine::Node*> live;
    std::erase_if(readByScreens, [&](const auto& entry) {
        if (!entry.second.get()) return true;
        live.insert(entry.first);
        return false;
    });
    return live;
}

bool Journey::homeHoldsUntried(const MonkeyMemory& memory) const {
    if (!memory.shownSince.contains(memory.home)) return false;
    // What it held untried when it was last in front; before then, all of it.
    const auto untried = monkeyRecall_.untriedOn.find(memory.home);
    return untried == monkeyRecall_.untriedOn.end() || untried->second > 0;
}

bool Journey::goHome(const std::string& home) {
    findScreen(home).open();
    for (int32_t waited = 0; waited < kPatienceFrames; ++waited) {
        frames();
        if (findVisible(home)) {
            // As the script's own opening does, the player gives it a second to fill.
            pass(kFramesPerSecond);
            return true;
        }
        if (waited % kFramesPerSecond == 0) settle();
    }
    return false;
}

void Journey::waitOutWaits() {
    const auto waiting = [] { return findVisible("PopupLayer/ProgressBar_4") != nullptr || waitsForAReply(); };
    for (int32_t waited = 1; waited <= kMonkeyWaitFrames && waiting(); ++waited) {
        frames();
        if (waited % kFramesPerSecond == 0) settle();
    }
}

bool Journey::goesHome(const MonkeyMemory& memory) const {
    if (memory.home.empty() || memory.homecomings >= kMonkeyHomecomings || memory.shownSince.contains(memory.home))
        return false;
    const auto untried = monkeyRecall_.untriedOn.find(memory.home);
    if (untried == monkeyRecall_.untriedOn.end() || untried->second == 0) return false;
    MainScene* main = UIManager::findMainScene();
    return main && main->isReady() && shownCity() && openOverMap(*main).empty();
}

MonkeyEvent Journey::aim(const MonkeyEvent& event, MonkeyMemory& memory, std::string& what) {
    // A back key or a tap anywhere may become an aim at what the screen in front has not shown yet, below.
    const bool back = event.kind == MonkeyEvent::Kind::Back, strayTap = event.kind == MonkeyEvent::Kind::Tap;
    // What opens from now on is of the target aimed at now, or of no target; typing goes on with the last one.
    std::string aimedBefore = std::exchange(monkeyRecall_.aimed, "");
    // A long stay away ends the session, and the game comes back to the city: while the family's own screen is shown
    // and still holds something untried, the player comes back soon, as one who is in the middle of something.
    if (event.kind == MonkeyEvent::Kind::Background && event.seconds > kMonkeyKeptStaySeconds &&
        homeHoldsUntried(memory)) {
        MonkeyEvent shorter = event;
        shorter.seconds = kMonkeyKeptStaySeconds;
        what = shorter.describe();
        return shorter;
    }
    if (event.kind != MonkeyEvent::Kind::Aim && !back && !strayTap) {
        what = event.describe();
        return event;
    }
    // While a text input has the keyboard, the player types a short text into it, and now and then confirms it.
    const engine::TextInput* input = engine::TextInput::getFocused();
    if ((back || strayTap) && input && input->isEditing()) {
        what = event.describe();
        return event;
    }
    if (input && input->isEditing()) {
        MonkeyEvent typing = event;
        typing.kind = MonkeyEvent::Kind::Type;
        typing.text = std::string(kMonkeyTexts[event.pick % kMonkeyTexts.size()]);
        typing.enter = (event.pick / kMonkeyTexts.size()) % 2 == 0;
        monkeyRecall_.aimed = std::move(aimedBefore);
        what = typing.describe();
        return typing;
    }
    MonkeyEvent tap = event;
    tap.kind = MonkeyEvent::Kind::Tap;
    std::vector<TouchTarget> targets = touchTargets(monkeyRecall_.liveReadByScreens());
    // What a screen was heard to read the touch of is tried while it is new, and is no more than a picture once tried,
    // unless the screen offers nothing else, as a film whose only way out is the picture that skips it.
    const auto triedPicture = [&](const TouchTarget& target) {
        return target.readByScreen && !monkeyRecall_.isNew(rememberedAs(target));
    };
    if (!std::ranges::all_of(targets, triedPicture)) std::erase_if(targets, triedPicture);
    if (targets.empty()) {
        if (back || strayTap) {
            what = event.describe();
            return event;
        }
        const std::string front = frontScreen();
        what = fmt::format("aim at nothing on {}, {}", front.empty() ? currentScreen() : front, tap.describe());
        return tap;
    }
    // Three aims in four go to what the screen opened last holds that this game has not tapped yet, as a player goes on
    // with what they opened, so that the player sees what lies beyond the buttons that every screen shows; the others,
    // and those that find nothing new there, go to what is new anywhere on the screen. Where nothing is, the screen
    // opened last is left, or what was tried least is tried again.
    // A target counts as shown since its newest holder was, as a list screen within the screen that opened; it is of
    // the family's own screen where any of its holders is.
    std::vector<std::string> names, remembered;
    std::vector<std::vector<std::string>> holdersOfEach;
    std::vector<int64_t> since;
    std::vector<bool> atHome;
    for (const TouchTarget& target : targets) {
        names.push_back(describeTarget(target));
        remembered.push_back(rememberedAs(target));
        const std::vector<std::string>& holders = holdersOfEach.emplace_back(holdersOf(target));
        int64_t newest = -1;
        for (const std::string& holder : holders) {
            const auto shown = memory.shownSince.find(holder);
            if (shown != memory.shownSince.end()) newest = std::max(newest, shown->second);
        }
        since.push_back(newest);
        atHome.push_back(!memory.home.empty() && std::ranges::find(holders, memory.home) != holders.end());
    }
    MonkeyRecall& recall = monkeyRecall_;
    // A row beyond the edges of its list is tried once a drag has brought it nearer, or it has been tapped; a plot
    // beyond the screen once the city has been dragged towards it a few times.
    const auto triesOf = [&](size_t index) {
        const auto found = recall.tapped.find(remembered[index]);
        const int32_t taps = found == recall.tapped.end() ? 0 : found->second;
        if (!targets[index].scrollTo) return taps;
        const auto scrolled = recall.scrolled.find(remembered[index]);
        const int32_t drags = scrolled == recall.scrolled.end() ? 0 : scrolled->second;
        return taps + (targets[index].figure ? drags / kMonkeyPlotDrags : drags);
    };
    std::vector<int32_t> tries(targets.size());
    for (size_t index = 0; index < targets.size(); ++index) tries[index] = triesOf(index);
    // What each screen shows now that is untried, with what the list screens within it show; a screen that shows
    // nothing now keeps what it showed before.
    std::map<std::string, size_t> untriedOn;
    for (size_t index = 0; index < targets.size(); ++index) {
        const size_t untriedHere = tries[index] == 0 ? 1 : 0;
        if (holdersOfEach[index].empty()) untriedOn[""] += untriedHere;
        for (const std::string& holder : holdersOfEach[index]) untriedOn[holder] += untriedHere;
    }
    for (const auto& [screen, untried] : untriedOn) recall.untriedOn[screen] = untried;
    // Whether each target is new, as the screens' untried targets now tell.
    std::vector<bool> news(targets.size());
    for (size_t index = 0; index < targets.size(); ++index)
        news[index] = targets[index].scrollTo ? tries[index] == 0 : recall.isNew(remembered[index]);
    const auto isNew = [&](size_t index) { return news[index]; };
    const int64_t newest = *std::ranges::max_element(since);
    int32_t least = std::numeric_limits<int32_t>::max(), leastOfAll = least;
    for (size_t index = 0; index < targets.size(); ++index) {
        leastOfAll = std::min(leastOfAll, tries[index]);
        if (since[index] == newest) least = std::min(least, tries[index]);
    }
    std::vector<size_t> untriedInFront;
    for (size_t index = 0; index < targets.size(); ++index) {
        if (since[index] == newest && isNew(index)) untriedInFront.push_back(index);
    }
    // The family's own screen is not left while it is in front and some of its targets are still untried: every aim
    // goes to one of those, and a back key is an aim at the first of them, as a player leaves what they opened once
    // they have seen what it holds.
    std::vector<size_t> untriedAtHome;
    const auto home = memory.shownSince.find(memory.home);
    const bool homeInFront =
        home != memory.shownSince.end() &&
        std::ranges::all_of(memory.shownSince, [&](const auto& shown) { return shown.second <= home->second; });
    if (homeInFront) {
        for (size_t index = 0; index < targets.size(); ++index) {
            if (isNew(index) && atHome[index]) untriedAtHome.push_back(index);
        }
    }
    // Elsewhere a back key comes less while the screen in front holds something untried: three in four become an aim
    // at one of those.
    std::vector<size_t> untried;
    for (size_t index = 0; index < targets.size(); ++index) {
        if (isNew(index)) untried.push_back(index);
    }
    const auto among = [&](const std::vector<size_t>& indices) { return indices[(event.pick / 4) % indices.size()]; };
    std::optional<size_t> chosen;
    if (back) {
        if (!untriedAtHome.empty()) {
            chosen = untriedAtHome.front();
        } else if (!untriedInFront.empty() && event.pick % 4 != 0) {
            chosen = among(untriedInFront);
        } else {
            what = event.describe();
            return event;
        }
    } else if (strayTap) {
        // Half the taps anywhere go to something new in front, as a finger goes to what it has not touched yet.
        const std::vector<size_t>& fresh = untriedAtHome.empty() ? untriedInFront : untriedAtHome;
        if (fresh.empty() || event.pick % 2 != 0) {
            what = event.describe();
            return event;
        }
        chosen = among(fresh);
    } else if (!untriedAtHome.empty()) {
        chosen = among(untriedAtHome);
    } else if (!untriedInFront.empty() && event.pick % 4 != 0) {
        chosen = among(untriedInFront);
    } else if (!untried.empty()) {
        // What the screens under it still offer that is new, as the bottom menu or the city.
        chosen = among(untried);
    } else if (newest > 0 && event.pick % 4 != 0) {
        // A window or screen that holds nothing new is left by the back key, as a player leaves what holds nothing new
        // for them; the city is never left so.
        MonkeyEvent leave = event;
        leave.kind = MonkeyEvent::Kind::Back;
        what = fmt::format("aim at nothing new, {}", leave.describe());
        return leave;
    } else {
        // Everything has been tried: what was tried least, in front where that holds it.
        std::vector<size_t> choice;
        for (size_t index = 0; index < targets.size(); ++index) {
            if (newest > 0 ? since[index] == newest && tries[index] == least : tries[index] == leastOfAll)
                choice.push_back(index);
        }
        chosen = among(choice);
    }
    const TouchTarget& target = targets[*chosen];
    if (target.scrollTo) {
        // A row beyond the list's edges: the finger drags the list to bring it nearer.
        ++recall.scrolled[remembered[*chosen]];
        MonkeyEvent drag = event;
        drag.kind = MonkeyEvent::Kind::Drag;
        drag.from = target.point;
        drag.to = *target.scrollTo;
        drag.steps = kMonkeyScrollMoves;
        drag.rests = true;
        what = fmt::format("aim at {} beyond {}, {}", names[*chosen], target.figure ? "the screen" : "its list",
                           drag.describe());
        return drag;
    }
    ++recall.tapped[remembered[*chosen]];
    recall.aimed = remembered[*chosen];
    tap.kind = MonkeyEvent::Kind::Aim;
    tap.from = target.point;
    // A building or a plot takes the tap only where it is drawn in front of the others; elsewhere its middle does. A
    // figure of the city's life is a target only where it is, and its point is already that.
    VillageLayer* shown = target.figure ? shownCity() : nullptr;
    if (shown && !dynamic_cast<ArmatureWidget*>(target.node)) {
        if (const auto point = tapPoint(*shown, static_cast<engine::Sprite&>(*target.node))) tap.from = *point;
    }
    what = fmt::format("aim at {} at ({:.0f}, {:.0f}){}", names[*chosen], tap.from.x, tap.from.y,
                       back       ? " for a back key"
                       : strayTap ? " for a tap anywhere"
                                  : "");
    return tap;
}

void Journey::act(const MonkeyEvent& event) {
    switch (event.kind) {
        case MonkeyEvent::Kind::Aim:
            // A tap at something new is a gesture of its own, even where the last tap was: the player lets the moment
            // pass in which the game would take it for the second tap of a double tap.
            waitOutGesture(event.from);
            [[fallthrough]];
        case MonkeyEvent::Kind::Tap: {
            // A quick finger: down and up within one frame. What the screens test the touch against is what they read
            // the touch of themselves, and later aims go there too.
            engine::Widget::setHitObserver([this](const engine::Widget& widget) {
                monkeyRecall_.readByScreens.insert_or_assign(&widget, engine::Weak<const engine::Widget>(&widget));
            });
            const auto stopHearing = [](void*) { engine::Widget::setHitObserver(nullptr); };
            const std::unique_ptr<void, decltype(stopHearing)> hearing(this, stopHearing);
            EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Began, event.from, 0);
            EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Ended, event.from, 0);
            lastTapAt_ = Clock::nowMs();
            lastTapPoint_ = event.from;
            frames();
            // A building or a plot of the city flashes before it opens what it holds, and takes no other tap while it
            // does: the player watches it, rather than tapping on as if nothing had come of it.
            if (VillageLayer* city = shownCity()) {
                for (int32_t waited = 0; waited < kFramesPerSecond && city->hasEffect(); ++waited) frames();
            }
            return;
        }
        case MonkeyEvent::Kind::Drag: {
            // A frame for each move; the finger lands and lifts between them.
            auto* touches = EventDispatcher::getInstance();
            touches->dispatchTouch(TouchPhase::Began, event.from, 0);
            for (int32_t step = 1; step <= event.steps; ++step) {
                touches->dispatchTouch(TouchPhase::Moved, event.from.lerp(event.to, float(step) / event.steps), 0);
                frames();
            }
            if (event.rests) frames(kRestingFrames);
            touches->dispatchTouch(TouchPhase::Ended, event.to, 0);
            // A list that glides on or springs back takes the next touch as a hold, not a tap: the player lets it come
            // to rest before aiming at its rows.
            for (int32_t waited = 0; waited < kListRestFrames && listsMove(); ++waited) frames();
            return;
        }
        case MonkeyEvent::Kind::Type:
            type(event.text);
            if (event.enter) press(Key::Enter);
            return;
        case MonkeyEvent::Kind::Back: return press(Key::Back);
        case MonkeyEvent::Kind::Background:
            app_.onEnterBackground();
            Clock::advance(int64_t(event.seconds) * 1000);
            app_.onEnterForeground();
            return frames();
        case MonkeyEvent::Kind::DropConnection: {
            if (!game().hasServer()) return;
            game().dropConnections();
            // The game learns of it before the next frame, however soon its socket's thread sees it.
            return game().deliver();
        }
    }
}

void Journey::expectText(ScriptLine& line) {
    const std::string text = line.word(), path = line.rest();
    if (!showsText(text, path)) fail("{} does not show \"{}\"", path.empty() ? "the screen" : path, text);
}

void Journey::expectNoText(ScriptLine& line) {
    const std::string text = line.word(), path = line.rest();
    if (showsText(text, path)) fail("{} shows \"{}\"", path.empty() ? "the screen" : path, text);
}

/// `expect rows filled again as new`: each row of the lists on show, filled with another row's record, shows what a new
/// row of that record shows.
void Journey::expectRowsFilledAgainAsNew(ScriptLine&) {
    engine::Scene* scene = director->getRunningScene();
    if (!scene) fail("no scene runs");
    if (const auto findings = rowsFilledAgain(*scene); !findings.empty()) fail("{}", fmt::join(findings, "\n  "));
}

/// `expect notified again as new`: every part of the screen opened last that observes notifications, each of them
/// posted again with the states that the game posted, shows what it shows when brought the last state alone.
void Journey::expectNotifiedAgainAsNew(ScriptLine&) {
    engine::Scene* scene = director->getRunningScene();
    if (!scene) fail("no scene runs");
    Node* screen = findVisible(lastOpened_);
    if (!screen) fail("{} is not on show", lastOpened_);
    const auto findings = notifiedAgain(
        *screen,
        [this](const Node& observer, const std::string& name, bool withEarlier) {
            return posts_.postAgain(observer, name, withEarlier);
        },
        [this] {
            settle();
            pass(kRefillFrames);
        });
    if (!findings.empty()) fail("{}", fmt::join(findings, "\n  "));
}

void Journey::expectGone(ScriptLine& line) {
    if (const std::string path = line.word(); findVisible(path)) fail("{} is still there", path);
}

/// `expect unshaded WIDGET`: the window, or all that the layer shows, is drawn over every shade, even a light one, as
/// the guide's: most of its texts show as they would with nothing over them.
void Journey::expectUnshaded(ScriptLine& line) {
    const std::string path = line.word();
    Node* node = findVisible(path);
    if (!node) fail("missing child {}", path);
    if (const std::string shaded = drawnUnderShade(*node); !shaded.empty()) fail("{}", shaded);
}

/// `expect covers WIDGET`: nothing of what lies under the window, as the page that it was opened over, in whichever
/// camera, shows where the window paints its pixels whole.
void Journey::expectCovers(ScriptLine& line) {
    const std::string path = line.word();
    Node* node = findVisible(path);
    if (!node) fail("missing child {}", path);
    if (const std::string through = showsThroughWindow(*node); !through.empty()) fail("{}", through);
}

/// `expect picture NAME WIDGET`: the image or sprite shows the picture of that name, a sheet's frame or a file.
void Journey::expectPicture(ScriptLine& line) {
    const std::string name = line.word(), path = line.word();
    if (path.empty()) fail("expected: expect picture NAME WIDGET");
    engine::Node* node = findVisible(path);
    if (!node) fail("{} is not visible", path);
    engine::SpriteFrame* frame = nullptr;
    if (auto* view = dynamic_cast<engine::ImageView*>(node)) frame = view->getSpriteFrame();
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) frame = sprite->getSpriteFrame();
    const auto stem = [](const std::string& picture) { return std::filesystem::path(picture).stem().string(); };
    const std::string shown = frame ? stem(frame->getName()) : "";
    if (shown != stem(name)) fail("{} shows {}, not {}", path, shown.empty() ? "no picture" : shown, name);
}

void Journey::expectLog(ScriptLine& line) {
    if (const std::string text = line.word(); !log.contains(text)) fail("the log does not hold \"{}\"", text);
}

void Journey::expectRequest(ScriptLine& line) {
    const std::string command = line.word();
    const ValueMap wanted = parseObject(line.rest());
    const auto& sent = game().sent();
    std::string others;
    while (requestsSeen_ < sent.size()) {
        const SFSExtensionRequest& request = sent[requestsSeen_++];
        const Value params(request.getParams());
        const auto isSent = [&](const auto& member) {
            return RapidJSONUtil::getJsonString(ValueVector{params[member.first]}) ==
                   RapidJSONUtil::getJsonString(ValueVector{member.second});
        };
        if (request.getCommand() == command && std::all_of(wanted.begin(), wanted.end(), isSent)) return;
        others += ' ' + request.getCommand();
    }
    fail("no such request; the game sent:{}", others.empty() ? " nothing" : others);
}

/// No request of the command has been sent since the one expected last.
void Journey::expectNoRequest(ScriptLine& line) {
    const std::string command = line.word();
    const auto& sent = game().sent();
    if (std::any_of(sent.begin() + std::ptrdiff_t(requestsSeen_), sent.end(),
                    [&](const SFSExtensionRequest& request) { return request.getCommand() == command; })) {
        fail("the game sent {}", command);
    }
}

/// Writes the picture whole under another name and then gives it its own, so that no reader sees half of one; unlike
/// the game's own files it need not reach the disk before the run goes on, which would cost a wait on the disk for
/// each.
bool writePictureFile(const Image& image, const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    temporary += ".part";
    const std::string png = encodePng(image.getPixels());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(png.data(), std::streamsize(png.size())) || !out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) std::filesystem::remove(temporary, error);
    return !error;
}

void Journey::takePicture(ScriptLine& line) {
    const std::filesystem::path file = pictureFile(line.word());
    if (!writePictureFile(picture(), file)) fail("cannot write {}", file.string());
    if (const auto findings = audit(true); !findings.empty()) fail("{}", fmt::join(findings, "\n  "));
    // The rows of the lists in the picture, with the records that the journey gave them, filled with each other's.
    expectRowsFilledAgainAsNew(line);
}

std::vector<std::string> Journey::audit(bool drawn) const {
    if (!drawn) director->drawScene();
    // The texts of the language that the game plays in, where it is not English, to find English words shown in
    // its place.
    const std::string language = LanguageConfig::getInstance()->getLanguage();
    const std::string translation = language.empty() || language == "en"
                                        ? ""
                                        : readFile(appFolder() / fmt::format("language/{}.properties", language));
    // The English that the local server writes itself, in its replies and mails, which must not show there either.
    static std::map<std::string, ServerTexts> server;
    if (!translation.empty() && !server.contains(language))
        server.emplace(language, serverTexts(sourceFolder() / "Sandbox", language));
    const Audit audit(readFile(sourceFolder() / "Tests/Journeys/exceptions.txt"),
                      readFile(appFolder() / "language/en.properties"), translation,
                      translation.empty() ? ServerTexts() : server.at(language));
    return audit.inspect(currentScreen());
}

void Journey::logIn(bool developedCity, const AppSettings& settings, Controllers controllers) {
    if (std::exchange(hasContent_, true)) fail("the game starts once, before any screen is opened");
    game_ = std::make_unique<TestGame>(developedCity, true, settings, TestGame::Delivery::EachUpdate);
    watchRepeats();
    setRunnerSandbox(game_.get());
    // The loading scene starts the controllers before it logs in: those that answer what the server pushes during a
    // game, such as a stage of an event reached.
    if (controllers == Controllers::AsTheApp) ControllerLoader::getInstance()->start();
    game_->loginAsTheApp();
}

void Journey::enterCity() {
    // The loading scene ends with this once the login is through, and the city's production is counted then.
    notify(note::kLoadingLoginFinishedEvent);
    Scene* scene = Scene::create();
    scene->addChild(MainScene::create());
    director->replaceScene(scene);
    awaited_ = "the city";
    passUntil(
        [] {
            VillageLayer* shown = shownCity();
            return shown && isCityAtRest(*shown);
        },
        kCityPatience, "the city to be shown at rest");
    awaited_.clear();
    visited_.push_back("VillageLayer");
    inCity_ = true;
}

VillageLayer& Journey::city() const {
    VillageLayer* shown = shownCity();
    if (!shown) fail("the city is not shown");
    return *shown;
}

void Journey::passUntil(const std::function<bool()>& condition, float seconds, const std::string& what) {
    const int64_t deadline = Clock::nowMs() + int64_t(std::lround(seconds * 1000));
    // Work on other threads, such as loading the configuration, gets wall time too.
    const auto wallDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int32_t frame = 1; !condition(); ++frame) {
        if (Clock::nowMs() > deadline && std::chrono::steady_clock::now() > wallDeadline) {
            fail("waited {} s in vain for {}", seconds, what);
        }
        if (Clock::nowMs() > deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frames();
        if (frame % kFramesPerSecond == 0) settle();
    }
}

TestGame& Journey::game() {
    if (!game_) fail("this needs `start game` first");
    return *game_;
}

void Journey::settle() {
    if (!game_) return;
    // The web server answers on its own time: a frame goes on once what was asked has come back.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (engine::HttpClient::getInstance()->getPendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A stalled server answers nothing, while the game goes on hearing what its own device tells it, as the store.
    if (game_->hasServer() && !stalled_) game_->server().passTime();
    game_->settle();
}

/// The sandbox catches up once a second, as a round trip in every frame would make long waits slow.
void Journey::pass(int32_t frameCount) {
    for (int32_t frame = 1; frame <= frameCount; ++frame) {
        frames();
        if (frame % kFramesPerSecond == 0) settle();
    }
}

void Journey::awaitScreen(const std::string& name) {
    // A start-up may also wait for work on other threads, such as loading the configuration: once the frames are used
    // up, that gets wall time too.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Passes frames while `waiting` holds, and once the patience is spent gives the frames waited to `failed`.
    const auto awaitWhile = [&](const std::function<bool()>& waiting, const std::function<void(int32_t)>& failed) {
        for (int32_t waited = 0; waiting(); ++waited) {
            const bool patient = game_ && std::chrono::steady_clock::now() < deadline;
            if (waited >= kPatienceFrames && !patient) failed(waited);
            if (waited >= kPatienceFrames) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frames();
            // A round trip to the sandbox in every frame would make a screen that opens after a delay slow to wait for.
            if (waited % kFramesPerSecond == 0) settle();
        }
    };
    awaitWhile([&] { return !findVisible(name); }, [&](int32_t) { fail("{} did not appear", name); });
    if (MainScene* main = UIManager::findMainScene()) {
        // A page that waits for what the sandbox sends opens its screen once the wait has ended: until then its mark
        // may stand, but what shows is whatever lies under the screen, such as the city.
        awaitWhile([&] { return pages::waitsForReady(*main); },
                   [&](int32_t waited) {
                       pages::cancelWaits(*main);
                       fail("{} did not appear: its page still waits for what it shows, {} frames after its opening",
                            name, waited);
                   });
        // A page that only its mark stands for names what it shows: until that is up, the picture would show whatever
        // lies under it, or a screen that the page did not mean.
        std::string missing;
        awaitWhile(
            [&] {
                Node* found = findVisible(name);
                missing = found ? pages::unshown(*found, *main) : std::string();
                return !missing.empty();
            },
            [&](int32_t waited) {
                fail("{} did not appear: {} is not shown, {} frames after its opening", name, missing, waited);
            });
    }
    visited_.push_back(name);
    awaited_.clear();
}

Vec2 Journey::touchPoint(const std::string& path) const {
    // The city's map is far larger than the screen: its middle is the middle of the part shown.
    if (path == "city") return city().getScrollView()->getViewRect().center();
    if (path == "world") return world().getScrollView()->getViewRect().center();
    const Node* node = findVisible(path);
    if (!node) fail("missing child {}", path);
    const Vec2 point = node->getWorldBoundingBox().center();
    const bool reachable = Rect({}, director->getVisibleSize()).contains(point) && isExposedAt(*node, point);
    if (!reachable) fail("{} is out of reach at ({}, {})", path, point.x, point.y);
    return point;
}

bool Journey::showsText(const std::string& text, const std::string& path) {
    Node* root = path.empty() ? director->getRunningScene() : findVisible(path);
    if (!root) fail("missing child {}", path);
    // Spaces at the end are not seen: a ticker pads its text with them.
    const auto reads = [&](std::string_view string) {
        while (string.ends_with(' ')) string.remove_suffix(1);
        return string == text;
    };
    // Drawing places what waits to be laid out, and only then tells where each text lies and what covers it; a wait
    // for a text that no label holds yet draws nothing.
    if (!holdsText(*root, reads)) return false;
    director->drawScene();
    return std::ranges::any_of(shownTexts(*root), [&](const ShownText& shown) {
        return reads(shown.label->getString()) && showsThrough(shown, shown.ink);
    });
}

}  // namespace

std::filesystem::path pictureFile(const std::string& name) {
    const std::filesystem::path file = sourceFolder() / "build" / "pictures" / (name + ".png");
    std::filesystem::create_directories(file.parent_path());
    return file;
}

std::string playJourney(const std::string& name, const std::string& script, std::span<const Screen> screens,
                        int32_t batch) {
    setenv("SDL_AUDIODRIVER", "dummy", true);
    return Journey(screens, batch).play(name, script);
}

std::vector<std::string> playStages(std::span<const Stage> stages, std::span<const Screen> screens) {
    setenv("SDL_AUDIODRIVER", "dummy", true);
    std::vector<std::string> failures;
    if (stages.empty()) return failures;
    {
        Journey journey(screens, 0);
        for (const Stage& stage : stages) {
            failures.push_back(journey.playLines(stage.name, stage.script));
            if (!failures.back().empty()) break;
        }
        if (failures.size() == stages.size() && failures.back().empty())
            failures.back() = journey.finish(stages.back().name);
    }
    // What a failed stage left behind is no ground for the next: each of those that follow gets an engine of its own.
    for (const Stage& stage : stages.subspan(failures.size()))
        failures.push_back(playJourney(stage.name, stage.script, screens));
    return failures;
}

}  // namespace test
