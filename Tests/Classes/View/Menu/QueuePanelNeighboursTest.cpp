/*
 * Tests three widgets from beside the queue panel: the window that offers a second queue, the
 * banner of system notices and the menu of resource amounts. A test fills the data singletons,
 * puts its widget into the scene through keep(), then taps it with made-up touches or lets frames
 * and seconds pass. The outcome is read from the widget's texts and from the commands that the
 * recording socket collected. Reading the commands empties the record, so a check covers only what
 * was sent since the one before.
 */
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Notice/SystemNoticeDesc.h"
#include "Classes/Config/ReleasedIds.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/SystemNoticeController.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Menu/Queue/QueuePanelUnlockWindow.h"
#include "Classes/View/Menu/Queue/ResourceMenuWidget.h"
#include "Classes/View/Menu/Queue/SystemNoticeWidget.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/ViewTest.h"
#include "Tests/Game/OfflineGame.h"

using engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Gives the centre of a widget in world coordinates: one of 40 by 40 is asked for its local point
// (20, 20). Touches built from it still hit their target when a layout moves.
Vec2 neighbourMiddleOf(const engine::Widget* widget) {
    const engine::Size size = widget->getContentSize();
    return widget->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

class QueuePanelNeighboursTest : public test::ViewTest {
protected:
    QueuePanelNeighboursTest() : socket(test::startClient(folder.path())) {}
    ~QueuePanelNeighboursTest() override {
        // The nodes leave the scene and the fixture lets go of them before the singletons are
        // destroyed, since the widgets work on data that those singletons hold.
        for (auto& node : nodes) node->removeFromParent();
        nodes.clear();
        engine::destroySingletons();
    }

    template <class T>
    T* keep(T* node, Vec2 at = {}) {
        // The reference stored here keeps the node alive until teardown, so the tests can use the
        // plain pointer.
        nodes.emplace_back(add(node, at));
        return node;
    }
    std::vector<std::string> takeCommands() {
        std::vector<std::string> commands;
        for (const auto& request : socket->takeSent()) commands.push_back(request.getCommand());
        return commands;
    }
    static engine::Ref<engine::Touch> touchAt(Vec2 where) { return engine::makeRef<engine::Touch>(where); }

    std::shared_ptr<test::RecordingSocket> socket;
    std::vector<engine::Ref<engine::Node>> nodes;
};

// The second-queue window

TEST_F(QueuePanelNeighboursTest, TheUnlockWindowAsksForItsGiftBagAndSellsItOrOpensTheStore) {
    auto* window = keep(QueuePanelUnlockWindow::create());
    window->showWindowUIInfos(QueuePanelUnlockWindow::kBuildingQueue);
    EXPECT_EQ(window->getGiftBagName(), "unlock_2building");
    EXPECT_THAT(takeCommands(), ElementsAre("gsg")) << "the store does not know the bag yet";
    auto* buy = window->findWidget<engine::Button>("Button_29");
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->getTitleText(), tr("B100019"));
    frames(1);

    // Elsewhere the window stays; the cross closes it without a request.
    EXPECT_FALSE(window->onClickAndClose(touchAt({2, 2}).get()));
    EXPECT_TRUE(window->onClickAndStay(touchAt({2, 2}).get()));
    EXPECT_TRUE(window->onClickAndClose(touchAt(neighbourMiddleOf(window->findWidget("Button_close"))).get()));
    EXPECT_THAT(takeCommands(), IsEmpty());

    // Before the reply the buy button leads to the store; once the bag is known, to the bag.
    EXPECT_TRUE(window->onClickAndClose(touchAt(neighbourMiddleOf(buy)).get()));
    EXPECT_FALSE(RechargeDataManager::getInstance()->getGiftBagData(77));
    // The bag is recognised by special_name, which has to equal the name from getGiftBagName(); 77
    // is only the id under which the test looks it up afterwards.
    test::receive("egsg", R"({"special_data":[{"id":77,"special_name":"unlock_2building","price":4.99}]})");
    EXPECT_TRUE(window->onClickAndClose(touchAt(neighbourMiddleOf(buy)).get()));
    EXPECT_TRUE(RechargeDataManager::getInstance()->getGiftBagData(77)) << "the bag is handed to the store";

    // A known bag is not asked for again; an unknown type loads nothing.
    auto* again = keep(QueuePanelUnlockWindow::create());
    again->showWindowUIInfos(QueuePanelUnlockWindow::kBuildingQueue);
    EXPECT_THAT(takeCommands(), IsEmpty());
    auto* none = keep(QueuePanelUnlockWindow::create());
    none->showWindowUIInfos(3);
    EXPECT_TRUE(none->getChildren().empty());
    EXPECT_THAT(takeCommands(), IsEmpty());
}

// System notices

class SystemNoticeTest : public QueuePanelNeighboursTest {
protected:
    SystemNoticeTest() {
        // The ids are released and the table is filled before the banner is created. Only kCutsIn
        // sets overlay, which is what lets it interrupt a playing notice.
        ReleasedIds::set(Released::Notice, {kWaits, kCutsIn, kMaintenance});
        SystemNoticeDesc::table().add({{"id", kWaits}, {"type_des", 1}, {"icon", "world_map_new_013.png"}});
        SystemNoticeDesc::table().add(
            {{"id", kCutsIn}, {"type_des", 2}, {"icon", "world_map_new_013.png"}, {"overlay", 1}});
        SystemNoticeDesc::table().add({{"id", kMaintenance}, {"type_des", 0}, {"icon", "world_map_new_013.png"}});
        banner = keep(SystemNoticeWidget::create(), {40, 800});
    }

    // Puts a notice straight into the controller's list, where the banner finds it while frames
    // run. The delay is in milliseconds on top of the server's present time: 0 is due at once,
    // 60'000 a minute later.
    static void due(int32_t id, const std::string& text, int32_t repeat = 1, int64_t in = 0) {
        auto notice = std::make_shared<SystemNotice>();
        notice->id = id;
        notice->content = text;
        notice->repeat = repeat;
        notice->showTime = server_timestamp() + in;
        SystemNoticeController::getInstance()->getSystemNotices().push_back(notice);
    }
    std::string shown() const { return banner->getNoticeText()->getString(); }
    /// One crossing of the banner.
    float crossing() const { return 2 * banner->findWidget("Panel_1")->getContentSize().width / 75; }

    static constexpr int32_t kWaits = 901;
    static constexpr int32_t kCutsIn = 902;
    static constexpr int32_t kMaintenance = 903;
    SystemNoticeWidget* banner = nullptr;
};

// A notice moves through three places: the controller's list until it is due, the banner's pending
// queue while another plays, then the banner itself. The first three notices end up one in each.
// The last of them is due after 60 s, so the seconds passed below have to stay under that, or it
// would play and upset the closing checks.
TEST_F(SystemNoticeTest, NoticesPlayInTurnAndAnOverlayCutsIn) {
    frames(1);
    EXPECT_FALSE(banner->isVisible()) << "nothing plays";
    due(kWaits, "First");
    due(kWaits, "Second");
    due(kWaits, "Later", 1, 60'000);
    frames(10);
    EXPECT_EQ(shown(), "First");
    EXPECT_TRUE(banner->isPlaying());
    ASSERT_EQ(banner->getPendingNotices().size(), 1u);
    EXPECT_EQ(banner->getPendingNotices().front().text, "Second");
    EXPECT_EQ(SystemNoticeController::getInstance()->getSystemNotices().size(), 1u) << "the later one still waits";
    frames(10);
    EXPECT_TRUE(banner->isVisible());

    due(kCutsIn, "Urgent");
    frames(10);
    EXPECT_EQ(shown(), "Urgent") << "an overlaying notice does not wait";
    // The queue still holds just "Second": the interrupted "First" is not put back and does not
    // show again.
    EXPECT_EQ(banner->getPendingNotices().size(), 1u);

    // A crossing lasts twice the panel's width at 75 units a second: a panel 300 wide takes 2 *
    // 300 / 75 = 8 s. The extra half second carries the test past its end.
    seconds(crossing() + 0.5f);
    EXPECT_EQ(shown(), "Second") << "the queue goes on after it";
    EXPECT_TRUE(banner->getPendingNotices().empty());
    seconds(crossing() + 0.5f);
    EXPECT_FALSE(banner->isPlaying());
    frames(10);
    EXPECT_FALSE(banner->isVisible());
}

TEST_F(SystemNoticeTest, ANoticeCrossesAsOftenAsItRepeatsAndMaintenanceAnnouncesItself) {
    bool announced = false;
    observe(banner, "ui_recharge_window_opened", [&](engine::Payload) { announced = true; });
    due(kMaintenance, "Maintenance soon", 3);
    frames(10);
    EXPECT_TRUE(announced);
    // The ten frames above already count towards the first crossing, so together they have to stay
    // shorter than the one crossing that is left.
    seconds(2 * crossing());
    EXPECT_TRUE(banner->isPlaying()) << "two of three crossings";
    seconds(crossing() + 0.5f);
    EXPECT_FALSE(banner->isPlaying());
}

// The resource menu

TEST_F(QueuePanelNeighboursTest, TheResourceMenuShowsShortAmountsAndBlinksNothingWhileFoodHolds) {
    auto* resources = GameUser::getInstance()->getResource().get();
    resources->updateResourceInfo(ResourceId::kFood, 1500);
    resources->updateResourceInfo(ResourceId::kWood, 999);
    resources->updateResourceInfo(ResourceId::kDiamond, 1'234'567);
    auto* foodIcon = keep(engine::Widget::create(), {10, 10});
    foodIcon->setContentSize({40, 40});
    auto* food = keep(engine::Text::create(), {60, 10});
    auto* wood = keep(engine::Text::create(), {60, 60});
    auto* gems = keep(engine::Text::create(), {60, 110});
    // The third entry repeats Wood, but with the diamonds' label. If the menu took it, that label
    // would have two writers, the wood amount and the diamonds passed in as the last argument.
    auto* menu = keep(ResourceMenuWidget::create(
        std::vector<ResourceMenuWidget::Entry>{{Village::ResourceType::Food, foodIcon, food},
                                               {Village::ResourceType::Wood, nullptr, wood},
                                               {Village::ResourceType::Wood, foodIcon, gems}},
        nullptr, gems));
    ASSERT_TRUE(menu);
    EXPECT_EQ(food->getString(), "1.50K");
    EXPECT_EQ(wood->getString(), "999") << "the first entry of a type stays";
    EXPECT_EQ(gems->getString(), "1,234,567");
    EXPECT_EQ(food->getNumberOfRunningActions(), 0u) << "food is not falling";

    // The amount is above 2,147,483,647, the most a 32-bit int can hold, so it is written as a
    // floating-point number.
    resources->updateResourceInfo(ResourceId::kDiamond, 2'500'000'000.0);
    resources->update(0);
    notify("ui_resource_updated");
    EXPECT_THAT(gems->getString(), testing::MatchesRegex("2\\.50?B")) << "the brief form from a billion on";

    // A tap on an entry with both parts is taken; one on an entry without its icon is not.
    EXPECT_TRUE(menu->onClick(touchAt(neighbourMiddleOf(foodIcon)).get()));
    EXPECT_FALSE(menu->onClick(touchAt(neighbourMiddleOf(wood)).get()));
    menu->setVisible(false);
    EXPECT_FALSE(menu->onClick(touchAt(neighbourMiddleOf(foodIcon)).get()));
}

}  // namespace
