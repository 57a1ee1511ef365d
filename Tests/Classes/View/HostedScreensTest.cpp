/*
 * Drives MainScene through showing, closing and revealing hosted screens, with probes in place of
 * the real ones. The fixture installs fake menus, builds the scene and counts two notifications;
 * open() then registers a probe for an id, shows it and returns the node the scene holds. Tests
 * compare visibility and counters before and after a call. Many closes take effect on the next
 * pass, so frames(1) stands between such a close and its checks, while other closes are checked
 * directly after the call.
 */
#include <gtest/gtest.h>

#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Scene/Director.h"
#include "Tests/Classes/View/ViewTest.h"

/// A hosted screen of the tests: it notes what the scene does to it, and runs `onTap` on a click.
class HostedProbe : public TouchChainNodeLayer {
public:
    CREATE_WITH_INIT(HostedProbe)
    bool init(std::string name) {
        // The factory's accepts compares this name, which tells apart two screens that share a
        // tag.
        setName(std::move(name));
        // Covering the visible area lets a tap at 100, 100 land on the probe in front.
        setContentSize(engine::Director::getInstance()->getVisibleSize());
        return true;
    }
    void onShow() override { ++shows; }
    void onHide() override { ++hides; }
    bool onClick(engine::Touch*) override {
        if (onTap) onTap();
        return true;
    }
    // The flag counts only when the scene asks about a revealed screen. On a plain show the answer
    // is false, so setting it affects what happens after a close.
    bool hidesBottomMenu(bool revealed) override { return revealed ? hidesBottomWhenRevealed : false; }
    bool hidesTopMenu(bool revealed) override { return revealed ? hidesTopWhenRevealed : false; }
    void doWhenClose() override { ++lastWords; }

    std::function<void()> onTap;
    bool hidesBottomWhenRevealed = false;
    bool hidesTopWhenRevealed = false;
    int32_t shows = 0;
    int32_t hides = 0;
    int32_t lastWords = 0;
};

/// The top menu, which counts what the scene asks of it.
class FakeTopBar : public TouchChainNodeLayer, public SceneTopBar {
public:
    CREATE_WITH_INIT(FakeTopBar)
    bool init() { return true; }
    bool onClick(engine::Touch*) override { return false; }
    void goBack() override { ++backs; }
    void showOrHide() override { ++showOrHides; }
    void changePos(float) override {}

    int32_t backs = 0;
    int32_t showOrHides = 0;
};

// Records nothing, since the tests read only whether this menu is shown.
class FakeBottomMenu : public TouchChainNodeLayer, public SceneBottomMenu {
public:
    CREATE_WITH_INIT(FakeBottomMenu)
    bool init() { return true; }
    bool onClick(engine::Touch*) override { return false; }
    void switchSceneMode(int32_t) override {}
    void showWorldMapAllMenu() override {}
    void hideWorldMapAllMenu() override {}
};

namespace {

class HostedScreensTest : public test::ViewTest {
protected:
    // With false no top menu factory is set and topBar stays null, so such tests must not touch
    // it.
    explicit HostedScreensTest(bool withTopBar = true) {
        if (withTopBar) {
            // The factory runs when the scene builds its layers, and stores the pointer so the
            // tests can reach the same object. That object is handed over twice, as the two
            // members of SceneLayer.
            SceneLayerFactory<SceneTopBar>::set([this] {
                topBar = FakeTopBar::create();
                return SceneLayer<SceneTopBar>{topBar, topBar};
            });
        }
        SceneLayerFactory<SceneBottomMenu>::set([this] {
            bottomMenu = FakeBottomMenu::create();
            return SceneLayer<SceneBottomMenu>{bottomMenu, bottomMenu};
        });
        // Has to follow both factories, as the scene takes its menus from them.
        main = MainScene::create();
        add(main);
        frames(1);
        // Set after the first pass, so notifications sent while the scene is built are not
        // counted. Each comparison adds 0 or 1.
        engine::NotificationCenter::getInstance()->setListener([this](const std::string& name, engine::Payload) {
            opened += name == note::kUiOpenLayer;
            backToMain += name == note::kUiBackToMainLayer;
        });
    }
    ~HostedScreensTest() override {
        // The scene says goodbye as it goes, after this fixture's members.
        engine::NotificationCenter::getInstance()->setListener({});
        // Both factories capture this fixture; emptying them keeps a later scene from writing
        // through a dangling pointer.
        SceneLayerFactory<SceneTopBar>::set({});
        SceneLayerFactory<SceneBottomMenu>::set({});
    }

    /// Makes the row's screen a probe named after its class.
    void write(ScreenId id) {
        // Copied into both lambdas by value, because the registry keeps them after this call
        // returns.
        const std::string name = hostedScreen(id).className;
        ScreenRegistry::getInstance()->add(
            id, {.create = [name]() -> TouchChainNode* { return HostedProbe::create(name); },
                 .accepts = [name](TouchChainNode& node) { return node.getName() == name; }});
    }
    // Null when the screen is not in the scene, since dynamic_cast of a null pointer gives null.
    // Tests use that to see that a close has happened.
    HostedProbe* probe(ScreenId id) { return dynamic_cast<HostedProbe*>(main->find(id)); }
    // Goes through show(), so it also hides other screens and sends the open notification, which
    // calling a getter does not.
    HostedProbe* open(ScreenId id) {
        write(id);
        main->show(id);
        return probe(id);
    }
    // Both parts are needed: a node that is drawn but out of the touch chain doesn't count as
    // shown. The node must not be null.
    static bool isShown(const TouchChainNode* node) { return node->isVisible() && node->isTouchChainEnabled(); }

    MainScene* main = nullptr;
    FakeTopBar* topBar = nullptr;
    FakeBottomMenu* bottomMenu = nullptr;
    int32_t opened = 0;
    int32_t backToMain = 0;
};

TEST_F(HostedScreensTest, AGetterMakesItsScreenOnceUnderItsTag) {
    write(ScreenId::ItemLayer);
    TouchChainNode* item = main->getItemLayer<TouchChainNode>();
    ASSERT_NE(item, nullptr);
    // The second call finds the node made by the first, so onShow() has run once in all, as
    // checked below.
    EXPECT_EQ(main->getItemLayer<TouchChainNode>(), item);
    EXPECT_EQ(item->getTag(), 30);
    // The tag serves as drawing order and touch priority too, so a higher tag lies in front and is
    // 30 in all three places here.
    EXPECT_EQ(item->getLocalZOrder(), 30);
    EXPECT_EQ(item->getTouchChainPriority(), 30);
    EXPECT_EQ(item->getParent(), main);
    EXPECT_TRUE(isShown(item));
    EXPECT_EQ(probe(ScreenId::ItemLayer)->shows, 1);
    EXPECT_EQ(opened, 0);
}

TEST_F(HostedScreensTest, AShowHidesAllButTheChatScreensAndReappliesTheMenus) {
    write(ScreenId::ChatContactLayer);
    write(ScreenId::ChatLayer);
    main->getChatContactLayer<TouchChainNode>();
    main->getChatLayer<TouchChainNode>();
    HostedProbe* task = open(ScreenId::TaskLayer);
    // Hidden by hand so that the next show has to bring it back; otherwise the check on the bottom
    // menu would prove nothing.
    bottomMenu->hideInChain();
    const int32_t showOrHides = topBar->showOrHides;

    HostedProbe* item = open(ScreenId::ItemLayer);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(isShown(item));
    EXPECT_EQ(item->shows, 2);  // made, then shown by the show
    EXPECT_FALSE(isShown(task));
    EXPECT_TRUE(isShown(probe(ScreenId::ChatLayer)));
    EXPECT_TRUE(isShown(probe(ScreenId::ChatContactLayer)));
    EXPECT_TRUE(isShown(bottomMenu));
    EXPECT_EQ(topBar->showOrHides, showOrHides + 1);
    // Counts the task and item shows. The two chat screens came from getters, which announce
    // nothing.
    EXPECT_EQ(opened, 2);

    // Shown again, the screen in front stays in front and hears onShow() once more.
    main->show(ScreenId::ItemLayer);
    EXPECT_TRUE(isShown(item));
    EXPECT_EQ(item->shows, 3);
}

TEST_F(HostedScreensTest, AScreenNotWrittenYetLeavesTheSceneAsItWas) {
    HostedProbe* item = open(ScreenId::ItemLayer);
    const size_t children = main->getChildrenCount();
    // Removed explicitly, so the result doesn't depend on what the registry holds when the test
    // starts.
    ScreenRegistry::getInstance()->remove(ScreenId::SettingSoundLayer);
    main->showSettingSoundLayer();
    EXPECT_EQ(main->getSettingSoundLayer<TouchChainNode>(), nullptr);
    EXPECT_TRUE(isShown(item));
    EXPECT_TRUE(isShown(bottomMenu));
    EXPECT_EQ(main->getChildrenCount(), children);
    // The one count comes from opening the item screen; the failed show stops before it hides or
    // announces anything.
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(log.contains("SettingSoundLayer: no screen yet"));
}

TEST_F(HostedScreensTest, AScreenThatCannotBeMadeIsLoggedAndTheShowGoesOn) {
    HostedProbe* item = open(ScreenId::ItemLayer);
    // A registered factory that returns null takes another path than a missing one: the fault is
    // logged under the creator's name, but the show still hides the item screen and sends its
    // notification, so opened goes from 1 to 2.
    ScreenRegistry::getInstance()->add(ScreenId::TaskLayer,
                                       {.create = [] { return static_cast<TouchChainNode*>(nullptr); },
                                        .accepts = [](TouchChainNode&) { return true; }});
    main->showTaskLayer();
    expectFault("getTaskLayer");
    EXPECT_FALSE(isShown(item));
    EXPECT_EQ(opened, 2);
    // The recharge screen's show stops at once without its screen.
    ScreenRegistry::getInstance()->add(ScreenId::RechargeLayer,
                                       {.create = [] { return static_cast<TouchChainNode*>(nullptr); },
                                        .accepts = [](TouchChainNode&) { return true; }});
    main->showRechargeLayer();
    expectFault("getRechargeLayer");
    EXPECT_EQ(opened, 2);
}

TEST_F(HostedScreensTest, ShowsHandTheirScreensTheirArguments) {
    write(ScreenId::NewAllianceCommentLayer);
    std::string handed;
    // Steps receive the base node and the arguments of the show call, so the handed text proves
    // both the right screen and the right id.
    ScreenRegistry::getInstance()->steps.showNewAllianceCommentLayer =
        [&](TouchChainNode& node, const std::string& id) { handed = node.getName() + " " + id; };
    main->showNewAllianceCommentLayer("A42");
    EXPECT_EQ(handed, "NewAllianceCommentLayer A42");

    // Two shows of one screen hand it different things.
    int32_t lists = 0;
    int32_t exLists = 0;
    // The factory's prepare belongs to showRechargeLayer, while showPurchaseExLayer runs its own
    // step on the same screen. After one call of each, both counters stand at 1; running prepare
    // for both shows would leave lists at 2.
    ScreenFactory recharge{.create = []() -> TouchChainNode* { return HostedProbe::create("RechargeLayer"); },
                           .accepts = [](TouchChainNode& node) { return node.getName() == "RechargeLayer"; },
                           .prepare = [&](TouchChainNode&) { ++lists; }};
    ScreenRegistry::getInstance()->add(ScreenId::RechargeLayer, recharge);
    ScreenRegistry::getInstance()->steps.showPurchaseExLayer = [&](TouchChainNode&) { ++exLists; };
    main->showRechargeLayer();
    main->showPurchaseExLayer();
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(exLists, 1);
    // The shop keeps both menus away.
    EXPECT_FALSE(isShown(topBar));
    EXPECT_FALSE(isShown(bottomMenu));
}

TEST_F(HostedScreensTest, ACloseOnTheNextPassRevealsTheNodeMadeLast) {
    // Creation order is item, task, vip. Closing vip reveals task, the newest of those left, even
    // though item was the last one shown.
    HostedProbe* item = open(ScreenId::ItemLayer);
    HostedProbe* task = open(ScreenId::TaskLayer);
    open(ScreenId::VipLayer);
    main->show(ScreenId::ItemLayer);  // shown last, but made first
    const int32_t backs = topBar->backs;

    main->closeVipLayer();
    ASSERT_NE(probe(ScreenId::VipLayer), nullptr);  // still there until the next pass
    frames(1);
    EXPECT_EQ(probe(ScreenId::VipLayer), nullptr);
    EXPECT_TRUE(isShown(task));
    EXPECT_FALSE(isShown(item));
    EXPECT_TRUE(isShown(bottomMenu));
    EXPECT_EQ(topBar->backs, backs + 1);
    // Two screens remain, so the scene has not gone back to the map yet.
    EXPECT_EQ(backToMain, 0);

    // Both closes fall into the same pass, and emptying the scene still sends a single
    // back-to-main notification.
    main->closeTaskLayer();
    main->closeItemLayer();
    frames(1);
    EXPECT_EQ(main->find(ScreenId::ItemLayer), nullptr);
    EXPECT_EQ(backToMain, 1);
    EXPECT_FALSE(main->hasUILayers());
    EXPECT_FALSE(isShown(topBar));  // the map and its menus are back
}

TEST_F(HostedScreensTest, ADialogClosesOverItsScreenWithoutHidingAnything) {
    HostedProbe* item = open(ScreenId::ItemLayer);
    // The getter adds the chat screen after the item screen without a show, so it is the newest
    // node under the dialog.
    write(ScreenId::ChatLayer);
    main->getChatLayer<TouchChainNode>();
    HostedProbe* chat = probe(ScreenId::ChatLayer);
    open(ScreenId::GemInfoDialog);
    const int32_t backs = topBar->backs;
    main->closeGemInfoDialog();
    frames(1);
    // Made last before the dialog, the chat screen is the one revealed; nothing else changes.
    EXPECT_TRUE(isShown(chat));
    // The dialog's show hid the item screen, and its close reveals one node, not everything that
    // was hidden.
    EXPECT_FALSE(isShown(item));
    EXPECT_EQ(topBar->backs, backs);
}

TEST_F(HostedScreensTest, AClosedScreenRevealedUnderAnotherKeepsTheMenusItHides) {
    HostedProbe* under = open(ScreenId::ItemLayer);
    // Set after opening, since the probe answers with these flags only when it is revealed.
    // Closing the task screen is what makes the scene ask.
    under->hidesBottomWhenRevealed = true;
    under->hidesTopWhenRevealed = true;
    open(ScreenId::TaskLayer);
    main->closeTaskLayer();
    frames(1);
    EXPECT_TRUE(isShown(under));
    EXPECT_FALSE(isShown(bottomMenu));
    EXPECT_FALSE(isShown(topBar));
}

TEST_F(HostedScreensTest, SomeClosesStopAtTheRemoval) {
    HostedProbe* item = open(ScreenId::ItemLayer);
    open(ScreenId::UserAvatarPreviewWindow);
    main->closeUserAvatarPreviewWindow();
    frames(1);
    EXPECT_EQ(main->find(ScreenId::UserAvatarPreviewWindow), nullptr);
    // The item screen was hidden when the preview opened and stays so: this close removes its node
    // and skips the reveal that other closes do.
    EXPECT_FALSE(isShown(item));
}

TEST_F(HostedScreensTest, ASharedTagClosesOnlyTheScreenNamed) {
    HostedProbe* pin = open(ScreenId::EnterForegroundPinCodeWindow);
    ASSERT_NE(pin, nullptr);
    // Both classes have tag 40000, so a lookup by tag alone would find the pin code window and
    // close the wrong screen.
    main->closePolicyConfirmWindow();
    frames(1);
    EXPECT_EQ(probe(ScreenId::EnterForegroundPinCodeWindow), pin);
    EXPECT_TRUE(isShown(pin));

    // The other screen of a tag gives way to the one being made, so the chain never holds the tag twice.
    open(ScreenId::SettingLanguageLayer);
    // Both setting screens use tag 800. Making this one removes the language screen first, leaving
    // one node with priority 800 in the touch chain.
    HostedProbe* push = open(ScreenId::SettingPushLayer);
    EXPECT_EQ(main->find(ScreenId::SettingLanguageLayer), nullptr);
    EXPECT_EQ(std::ranges::count_if(main->getTouchChainNodes(),
                                    [](TouchChainNode* node) { return node->getTouchChainPriority() == 800; }),
              1);
    // Names the screen that has already gone; the push screen under the same tag must survive the
    // call and the pass after it.
    main->closeSettingLanguageLayer();
    frames(1);
    EXPECT_EQ(probe(ScreenId::SettingPushLayer), push);
}

TEST_F(HostedScreensTest, ScreensMayCloseThemselvesAndOthersDuringATap) {
    // Both close at once, inside the tap that asks for it.
    open(ScreenId::MailDetailLayer);
    HostedProbe* share = open(ScreenId::MailReportShareLayer);
    // The second close removes the very probe whose handler is running, so the scene must cope
    // with a node leaving the touch chain in the middle of a dispatch.
    share->onTap = [this] {
        main->closeMailDetailLayer();
        main->closeMailReportShareLayer();
    };
    tap({100, 100});
    EXPECT_EQ(main->find(ScreenId::MailDetailLayer), nullptr);
    EXPECT_EQ(main->find(ScreenId::MailReportShareLayer), nullptr);

    // The back key's close frees the screen whose tap called it.
    HostedProbe* item = open(ScreenId::ItemLayer);
    HostedProbe* task = open(ScreenId::TaskLayer);
    task->onTap = [this] { main->closeTopUILayer(); };
    tap({100, 100});
    EXPECT_EQ(main->find(ScreenId::TaskLayer), nullptr);
    EXPECT_TRUE(isShown(item));
    // Null spares no screen, so this also closes the item screen from inside its own tap.
    item->onTap = [this] { main->closeUILayersExcept(nullptr); };
    tap({100, 100});
    EXPECT_FALSE(main->hasUILayers());
}

TEST_F(HostedScreensTest, TheBackKeyClosesTheTopScreen) {
    HostedProbe* item = open(ScreenId::ItemLayer);
    open(ScreenId::RechargeLayer);
    // From the bottom up the scene now holds item, recharge and page, so taking away two leaves
    // the item screen to be revealed.
    HostedProbe* page = open(ScreenId::PurchaseExPageLayer);
    const int32_t backs = topBar->backs;
    main->closeTopUILayer();
    // The special-purchase page takes the recharge screen with it.
    EXPECT_EQ(page->lastWords, 1);
    EXPECT_EQ(main->find(ScreenId::PurchaseExPageLayer), nullptr);
    EXPECT_EQ(main->find(ScreenId::RechargeLayer), nullptr);
    // One step back for each of the two screens closed by the single call.
    EXPECT_EQ(topBar->backs, backs + 2);
    EXPECT_TRUE(isShown(item));
    EXPECT_TRUE(isShown(bottomMenu));

    // The chat screen is never closed so.
    write(ScreenId::ChatLayer);
    main->showChatLayer();
    EXPECT_FALSE(topBar->isVisible());
    // Chat is the top screen here, yet the call leaves it in place instead of closing it.
    main->closeTopUILayer();
    EXPECT_NE(main->find(ScreenId::ChatLayer), nullptr);
}

TEST_F(HostedScreensTest, ABottomTabGoesBackToItsScreen) {
    // Made before the item screen, so it lies below the target of the tab and must outlive the
    // jump back.
    HostedProbe* first = open(ScreenId::TaskLayer);
    HostedProbe* item = open(ScreenId::ItemLayer);
    for (ScreenId later : {ScreenId::VipLayer, ScreenId::RankLayer, ScreenId::BoostLayer}) open(later);
    int32_t tabs = 0;
    ScreenRegistry::getInstance()->steps.showItemLayer = [&](TouchChainNode&, int32_t) { ++tabs; };

    // The item screen still exists, so the three made after it are closed and it is revealed. Its
    // show step doesn't run, which is why tabs stays 0.
    main->showItemLayerFromBottom();
    for (ScreenId later : {ScreenId::VipLayer, ScreenId::RankLayer, ScreenId::BoostLayer}) {
        EXPECT_EQ(main->find(later), nullptr);
    }
    EXPECT_TRUE(isShown(item));
    EXPECT_EQ(probe(ScreenId::TaskLayer), first);
    EXPECT_FALSE(isShown(first));
    EXPECT_EQ(tabs, 0);

    // A tab whose screen is not written yet leaves the scene as it is.
    main->showMoreLayerFromBottom();
    EXPECT_TRUE(isShown(item));

    main->closeItemLayer();
    frames(1);
    // With no item screen to go back to, the task screen is closed as well, a new item screen is
    // made and its show step runs, taking tabs from 0 to 1.
    main->showItemLayerFromBottom();
    EXPECT_EQ(main->find(ScreenId::TaskLayer), nullptr);
    EXPECT_NE(main->find(ScreenId::ItemLayer), nullptr);
    EXPECT_EQ(tabs, 1);
}

// The table marks this screen, tag 1981, as kPlain without kKeep, the pair it shares with the
// video layer.
TEST_F(HostedScreensTest, TheMiniGameMapShowsTheTopMenuWithoutTheBottomOne) {
    write(ScreenId::MiniGameLayer);
    main->showMiniGameLayer();
    EXPECT_TRUE(isShown(probe(ScreenId::MiniGameLayer)));
    EXPECT_TRUE(isShown(topBar));
    EXPECT_FALSE(isShown(bottomMenu));
    main->closeMiniGameLayer();
    EXPECT_TRUE(isShown(bottomMenu));  // at once, a pass before the map goes
    EXPECT_NE(main->find(ScreenId::MiniGameLayer), nullptr);
    frames(1);
    EXPECT_EQ(main->find(ScreenId::MiniGameLayer), nullptr);
}

// Builds the same scene with no top menu factory, to run the paths that otherwise call the top
// menu.
class WithoutTopBar : public HostedScreensTest {
protected:
    WithoutTopBar() : HostedScreensTest(false) {}
};

// Passes through a show, a close on the next pass, a back-key close and a bulk close. Each would
// crash if the scene used the top menu without checking that it has one.
TEST_F(WithoutTopBar, ClosesAndShowsGoOnWithoutTheTopMenu) {
    HostedProbe* item = open(ScreenId::ItemLayer);
    write(ScreenId::ChatLayer);
    main->showChatLayer();
    main->closeChatLayer();
    frames(1);
    EXPECT_TRUE(isShown(item));
    open(ScreenId::TaskLayer);
    main->closeTopUILayer();
    // The item screen is already the one in front, and being the exception it has to stay shown.
    main->closeUILayersExcept(item);
    EXPECT_TRUE(isShown(item));
}

}  // namespace
