/*
 * Builds the openings that bring a gallery page up, close it and show it again. An opening in the
 * city replaces the running scene with a new main scene, polls it until it is ready and then runs
 * the page's show. A show that needs more queues waits on that scene, whose keys stand in one set
 * shared by all scenes. A page is known by a name, which either its own node takes or a mark added
 * after the show carries, together with a test of what must be visible.
 */
#include "Tests/Runner/Pages/PageHelpers.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/AccountController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Logic/ExtensionHandler.h"
#include "Classes/View/Building/NewBuildingLayer.h"
#include "Classes/View/Loading/LoadingLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/HostedScreens.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/SearchWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Widgets/EditBox.h"
#include "Tests/Support/Nodes.h"

namespace test::pages {

namespace {

/// Shows the main scene as the loading scene hands over to it, and runs `show` on it once it is ready.
void enterCity(std::function<void(MainScene&)> show) {
    // The loading scene ends with this once the login is through, and the city's production is counted then.
    notify(note::kLoadingLoginFinishedEvent);
    auto* running = engine::Scene::create();
    MainScene* main = MainScene::create();
    running->addChild(main);
    engine::Director::getInstance()->replaceScene(running);
    constexpr const char* kShowWhenReady = "show when ready";
    main->schedule(kShowWhenReady, {}, [main, show = std::move(show)](float) {
        // The scene that this one replaced may unset the game's main scene as it goes, a frame later: the shows
        // that reach the scene through the game wait until it is the game's again.
        if (!main->isReady() || UIManager::getInstance()->getMainScene() != main) return;
        main->unschedule(kShowWhenReady);
        show(*main);
    });
}

/// A page whose `show` may mark it: its close takes the marks away with the screens.
Opening marked(std::string page, std::function<void(MainScene&)> show) {
    // The three parts are the first opening, which builds a main scene, the show run again in a
    // scene that already stands, and the close.
    return {[show] { enterCity(show); }, show,
            [page = std::move(page)](MainScene& main) {
                closeScreens(main);
                // The marks are gathered first and removed afterwards, as removing a child changes
                // the list that the loop walks. Marks of other pages stay, since the name must
                // match.
                std::vector<engine::Node*> marks;
                for (engine::Node* child : main.getChildren()) {
                    if (dynamic_cast<PageMark*>(child) && child->getName() == page) marks.push_back(child);
                }
                for (engine::Node* mark : marks) mark->removeFromParent();
            }};
}

void markPage(MainScene& main, const std::string& page, const Shows& shows) {
    PageMark* mark = PageMark::create(shows);
    mark->setName(page);
    main.addChild(mark);
}

/// Whether the node is drawn in the running scene: it and every node above it are visible, up to the scene.
bool isUp(const engine::Node* node) {
    // A null node leaves `top` null and so counts as not up. A visible node that hangs in no
    // scene, or in one that has been replaced, fails too, as its topmost ancestor is not the
    // running scene.
    const engine::Node* top = nullptr;
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
        top = node;
    }
    return top && top == engine::Director::getInstance()->getRunningScene();
}

/// The front node under `root` of the class, among those shown.
engine::Node* frontOfClass(engine::Node& root, const std::type_info& type) {
    // A hidden node rules out its whole subtree, even where a child's own flag says visible.
    if (!root.isVisible()) return nullptr;
    const auto& children = root.getChildren();
    // The walk goes from the last child to the first and tries the children before the node
    // itself, so a match nested in another match wins over the outer one.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (engine::Node* found = frontOfClass(**child, type)) return found;
    }
    // The comparison is of exact types: a node of a class derived from `type` does not match.
    return typeid(root) == type ? &root : nullptr;
}

std::string nameOf(const std::type_info& type) {
    // The demangler allocates its result with malloc, hence the deleter. On failure it gives null,
    // and the raw type name is used in its place.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    return name ? name.get() : type.name();
}

}  // namespace

bool PageMark::init(Shows shows) {
    shows_ = std::move(shows);
    return engine::Node::init();
}

std::string unshown(const engine::Node& found, MainScene& scene) {
    const auto* mark = dynamic_cast<const PageMark*>(&found);
    // The search runs anew on each call, so the answer follows what is on screen now. Where it
    // gives null, `isUp` is false and the page's `what` is returned.
    if (!mark || isUp(mark->shows().find(scene))) return {};
    return mark->shows().what;
}

Shows screenOfClass(const std::type_info& type) {
    // Holding the type by reference is sound because the objects that `typeid` yields last until
    // the program ends.
    return {fmt::format("a {}", nameOf(type)), [&type](MainScene&) -> engine::Node* {
                engine::Scene* running = engine::Director::getInstance()->getRunningScene();
                return running ? frontOfClass(*running, type) : nullptr;
            }};
}

Shows sceneMode(MainScene::SceneMode mode) {
    static constexpr const char* kMaps[] = {"the city", "the world map", "the kingdom map", "the server map"};
    // The mode is the index into `kMaps`, so the names must keep the order of the enum's values,
    // and a new mode needs an entry here.
    return {fmt::format("the main scene on {}", kMaps[mode]), [mode](MainScene& scene) -> engine::Node* {
                return scene.isReady() && scene.getSceneMode() == mode ? &scene : nullptr;
            }};
}

Opening inCity(std::function<void(MainScene&)> show) {
    return {[show] { enterCity(show); }, show, closeScreens};
}

Opening inCity(std::string page, Shows shows, std::function<void(MainScene&)> show) {
    return marked(page, [page, shows = std::move(shows), show = std::move(show)](MainScene& main) {
        // The mark comes after the show, so whoever finds the mark knows that the show has already
        // run.
        show(main);
        markPage(main, page, shows);
    });
}

Opening inWorld(std::string page, Shows shows, std::function<void(MainScene&)> show) {
    return marked(page, [page, shows = std::move(shows), show = std::move(show)](MainScene& main) {
        // From the city the next map is the world's; on the world map already, the page opens on the map shown.
        if (main.getSceneMode() != MainScene::kWorldMapMode) main.switchToWorldMode({});
        // The delayed callback keeps a pointer to the scene and its own copies of the rest, as it
        // runs after this lambda has returned.
        MainScene* scene = &main;
        main.scheduleOnce("page in the world map", 1.0f, [scene, page, shows, show](float) {
            show(*scene);
            markPage(*scene, page, shows);
        });
    });
}

void closeScreens(MainScene& main) {
    // Windows go while their map is still shown; the switch to the city comes last and is left out
    // if the city is already up.
    closeWindows(main);
    if (main.getSceneMode() != MainScene::kCityMode) main.switchToCityMode();
}

void closeWindows(MainScene& main) {
    for (const HostedScreen& row : hostedScreens()) {
        // Only screens that the scene holds now are closed, so this can be called with none open.
        if (main.find(row.id)) main.close(row.id);
    }
    main.closeUILayers();
    if (PopupLayer* popups = main.getPopupLayer()) popups->closeAllWindows();
    WorldController::getInstance()->hideWindows();
}

Screen namedPage(const std::string& name, std::function<engine::Node*(MainScene&)> show) {
    return {name, Game, marked(name, [name, show = std::move(show)](MainScene& scene) {
                // A show that gives null may still name its node later: the ranking page returns
                // null and names the layer from its own `whenReady`.
                if (engine::Node* shown = show(scene)) shown->setName(name);
            })};
}

Screen namedInCity(const std::string& name, Shows shows, std::function<void(MainScene&)> show) {
    return {name, Game, inCity(name, std::move(shows), std::move(show))};
}

Screen withSettings(Screen page, std::map<std::string, std::string> settings) {
    // The given map replaces the page's settings as a whole; it is not merged with earlier ones.
    // `page` is a copy, so the caller's own is unchanged.
    page.settings = std::move(settings);
    return page;
}

Screen buildingWindow(const std::string& page, int32_t type, std::function<void(NewBuildingLayer&)> then) {
    return namedInCity(page, [type, then](MainScene& scene) -> engine::Node* {
        scene.showNewBuildingLayer(Building::getHighestLevelBuilding(type), false);
        // If no such window stands, the cast gives null, `then` is skipped and no node takes the
        // page's name.
        auto* window = dynamic_cast<NewBuildingLayer*>(scene.find(ScreenId::NewBuildingLayer));
        if (window && then) then(*window);
        return window;
    });
}

namespace {

/// The keys of the waits of `whenReady` that have not yet run, of every scene.
std::set<std::string>& pendingWaits() {
    static std::set<std::string> keys;
    return keys;
}

}  // namespace

// There is no time limit: a wait whose `ready` never holds stays pending until `cancelWaits` or
// until its scene no longer schedules it.
void whenReady(MainScene& scene, std::function<bool()> ready, std::function<void()> then) {
    // A key of its own for each wait, as `then` may wait again.
    static int32_t waits = 0;
    // The counter is shared by all scenes, so the first keys are "page when ready 1" and "page
    // when ready 2", and no two waits replace each other.
    const std::string key = "page when ready " + std::to_string(++waits);
    pendingWaits().insert(key);
    scene.schedule(key, {}, [&scene, key, ready = std::move(ready), then = std::move(then)](float) {
        if (!ready()) return;
        // This copy does not depend on the scheduled closure, so it can be called after the wait
        // has been unscheduled.
        const std::function<void()> run = then;
        scene.unschedule(key);
        pendingWaits().erase(key);
        // Run last, with this wait's key already gone: a `then` that waits again adds its own key
        // before it returns, so a chain of waits counts as pending between frames until its last
        // step has run.
        run();
    });
}

bool waitsForReady(MainScene& scene) {
    // Keys that this scene does not schedule are dropped first, so waits left behind by a replaced
    // scene do not hold up the page in the new one.
    std::erase_if(pendingWaits(), [&scene](const std::string& key) { return !scene.isScheduled(key); });
    return !pendingWaits().empty();
}

void cancelWaits(MainScene& scene) {
    for (const std::string& key : pendingWaits()) scene.unschedule(key);
    pendingWaits().clear();
}

void withBoundAddress(MainScene& scene, std::function<void()> then) {
    // The digest of the password "sesame1234".
    constexpr char kPasswordDigest[] = "e7caa566e83a5adcda2c5f4691d9d37c";
    const auto bound = [] { return AccountController::getInstance()->isBindPuxAccount(); };
    if (!bound())
        AccountManager::getInstance()->doBind(AccountManager::LoginType::kEmail, "lord@example.com", kPasswordDigest);
    // Even with an address bound already, `then` goes through the wait and runs from the scene's
    // schedule, not inside this call.
    whenReady(scene, bound, std::move(then));
}

Screen atStart(const std::string& name, std::function<void(sandbox::Server&)> serve, std::string shown) {
    return {name, Start, Opening(std::move(serve), [name, shown = std::move(shown)] {
                engine::Scene* scene = LoadingLayer::scene();
                auto* layer = dynamic_cast<LoadingLayer*>(scene->getChildByTag(LoadingLayer::kLayerTag));
                if (VERIFY(layer)) {
                    // The layer observes the outcome itself, and an observer has one callback a name.
                    auto* watcher = engine::Node::create();
                    layer->addChild(watcher);
                    // The observer is in place before the scene is run, so an outcome posted early
                    // in the start-up still names the layer.
                    engine::NotificationCenter::getInstance()->addObserver(
                        watcher, shown, [layer, name](engine::Payload) { layer->setName(name); });
                }
                engine::Director::getInstance()->replaceScene(scene);
            })};
}

std::function<void()> scene(engine::Scene* (*create)()) {
    // The scene is created when the opening runs, not when the page is listed, so each opening
    // gets a new one.
    return [create] { engine::Director::getInstance()->replaceScene(create()); };
}

std::function<void()> show(std::function<engine::Scene*()> create) {
    return [create = std::move(create)] { engine::Director::getInstance()->replaceScene(create()); };
}

Opening hosted(ScreenId id, MainScene::ScreenStep prepare) {
    return inCity([id, prepare = std::move(prepare)](MainScene& main) { main.show(id, prepare); });
}

void receive(const std::string& command, ValueMap params) {
    ExtensionHandler* handler = ExtensionHandler::getInstance();
    // An unknown command fails the check and goes no further, so a misspelt name cannot pass as a
    // push that had no effect.
    if (!VERIFY(std::ranges::count(handler->getCommands(), command) > 0)) return;
    handler->handle({{"cmd", command}, {"params", std::move(params)}});
}

void tapOn(engine::Node& node) {
    const engine::Size size = node.getContentSize();
    // The middle is taken in the node's own space and then converted: a node of 100 by 40 is
    // tapped at its local point (50, 20), wherever its parents place it.
    const engine::Vec2 point = node.convertToWorldSpace({size.width / 2, size.height / 2});
    engine::EventDispatcher::getInstance()->dispatchTouch(engine::TouchPhase::Began, point, 0);
    engine::EventDispatcher::getInstance()->dispatchTouch(engine::TouchPhase::Ended, point, 0);
}

void searchFor(SearchWidget& search, const std::string& text) {
    auto* box = dynamic_cast<engine::EditBox*>(shownNamed(&search, "EditBox_search"));
    if (!VERIFY(box)) return;
    box->setText(text);
    // The return is reported by hand after the text is set, as the search line's handler is what
    // takes the finished entry.
    search.editBoxReturn(box);
}

}  // namespace test::pages
