/*
 * Runs the panel for constructions, upgrades and researches inside a real main scene, and checks
 * what it shows, what it sends and how it recovers from replies. A test prepares the shared
 * singletons (city, queues, stock, alliance), fills the panel through updateConstruction,
 * updateUpgrade or updateResearch, taps widgets by name and compares the commands that left. The
 * command bar holds the buttons, and the detail column holds the requirements and rewards. Reading
 * the sent commands also empties their record, so a check sees what left since the previous read.
 * Changes that come from replies or from queue data usually need a frame or two before they show.
 */
#include <gmock/gmock.h>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Config/Science/ScienceConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Building/Upgrade/BuildingUpgradeDetailLayer.h"
#include "Classes/View/Building/Upgrade/NewBuildingUpgradeLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Building/BuildingAwardWidget.h"
#include "Classes/View/Widget/Building/BuildingCommandWidget.h"
#include "Classes/View/Widget/Building/NewBuildingRequirementsWidget.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Building/BuildingViewTest.h"
#include "Tests/Classes/View/ClickService.h"

namespace {

using engine::Vec2;
using Requirements = NewBuildingRequirementsWidget;

constexpr int32_t kAcademyId = 4;
constexpr int32_t kFarmPlot = 51;
constexpr int32_t kBuildingPanelConstruction = 400100;
// A science id covers one level: this one is level 1 of its science, and the id plus one is the
// row for level 2.
constexpr int32_t kBuildingPanelCropRotation = 400200;
constexpr int32_t kResearchQueue = 5;
// Given to each resource in the setup, so that a test makes short only what it is about.
constexpr double kPlenty = 10'000'000;

UserResourceData* stock() { return GameUser::getInstance()->getResource().get(); }

// Sets up a city that can pay for nearly anything, with idle queues, and a scene on top of it. A
// test then spoils the one condition it is about, before it fills the panel.
class BuildingPanelTest : public test::BuildingViewTest {
protected:
    BuildingPanelTest() {
        // The academy may grow a level; the headquarters' next level asks for more than the city has.
        city()->addBuilding(building(kAcademyId, BuildingType::kAcademy, 9));
        // One idle builder and one idle research queue. Tests change a queue by adding a record
        // with the same id again.
        city()->addBuildingQueue({{"id", 1}, {"uid", "u1"}, {"type", 0}, {"status", 0}});
        city()->addResearchQueue({{"id", kResearchQueue}, {"uid", "u1"}, {"type", 0}, {"status", 0}});
        for (int32_t id : {ResourceId::kStone, ResourceId::kWood, ResourceId::kIron, ResourceId::kFood,
                           ResourceId::kGold, ResourceId::kDiamond})
            setAmount(id, kPlenty);
        // Every price in diamonds is asked for.
        LocalDataManager::getInstance()->setDiamondCostAlert(2);
        // Made after the city, its queues and the stock, so that the scene comes up with its data
        // in place.
        main = add(MainScene::create());
        // The popup layer, with the confirmations, comes in the scene's second stage.
        seconds(1.1F);
        // Drops what the scene sent while starting, so that a test's first look at the commands
        // finds its own.
        socket->takeSent();
    }
    // Runs before the base fixture is taken down. The scene leaves its parent first and loses this
    // reference last, so it stays alive during its own removal.
    ~BuildingPanelTest() override {
        if (main) main->removeFromParent();
        main = nullptr;
    }

    // Call this before filling the panel, as the tests do: the requirement lines and the choice of
    // buttons are compared after a fresh fill.
    static void setAmount(int32_t resource, double amount) {
        stock()->updateResourceInfo(resource, amount);
        stock()->update(0);
    }
    // Goes through the scene at each call instead of keeping a pointer. After
    // closeNewBuildingUpgradeLayer the scene has no panel, and the next call supplies one again,
    // which the looped research cases rely on.
    NewBuildingUpgradeLayer* panel() { return main->getNewBuildingUpgradeLayer(); }
    BuildingCommandWidget* bar() { return panel()->getCommandWidget(); }
    engine::Widget* view() { return bar()->getCommandView(); }
    Requirements* requirements() { return panel()->getDetailLayer()->getRequirements(); }

    /// A tap handed to the panel, as its touch chain hands it.
    bool tapOn(engine::Widget* root, std::string_view name) {
        // An unknown name is recorded as a failure, but the tap still goes ahead at the origin, so
        // the test carries on without touching a null pointer. The result tells whether the panel
        // took the tap, not whether anything was sent.
        engine::Widget* widget = root ? root->findWidget(name) : nullptr;
        if (!widget) ADD_FAILURE() << "no " << name;
        engine::Touch touch(widget ? middleOf(widget) : Vec2());
        return panel()->onClick(&touch);
    }
    /// Confirms the popup layer's diamond confirmation.
    void confirm() {
        // The window belongs to the popup layer, so the tap does not go through the panel's
        // onClick. A failed ASSERT here leaves only this helper and the calling test runs on; its
        // next check of the commands then fails too.
        engine::Widget* window = main->getPopupLayer()->getConfirmWindow();
        ASSERT_TRUE(window && window->isVisible());
        engine::Widget* panelOf = window->findWidget("Panel_cost");
        ASSERT_TRUE(panelOf);
        tap(middleOf(panelOf->findWidget("Button_single")));
    }
    // Reading empties the record, so keep the result when it is needed twice.
    std::vector<std::string> sent() { return takeCommands(); }
    // The amount that is already counted as spent, before the server has confirmed it. Zero means
    // that a tap took nothing off the display.
    double shownAsSpent(int32_t resource) { return GameUser::getInstance()->getCutRssNum(resource); }

    engine::Ref<MainScene> main;
};

// Filling the panel from the tables

TEST_F(BuildingPanelTest, AConstructionShowsTheFirstLevelOfTheTypeItsTimesPriceRequirementsAndRewards) {
    panel()->updateConstruction(kFarmPlot, BuildingType::kFarm);
    // The expected figures come from the same table row that the panel reads, so the test holds
    // when prices change.
    const auto row = BuildingConfig::getBuildingConfig(BuildingType::kFarm, 1);
    ASSERT_TRUE(row);
    EXPECT_EQ(bar()->getMode(), kBuildingCommandConstruct);
    EXPECT_EQ(textOf(view(), "Label_22"), tr("B100000"));
    EXPECT_EQ(view()->findWidget<engine::Button>("Button_15")->getTitleText(), tr("B100001"));
    EXPECT_EQ(textOf(view(), "Label_23"), toThousandSeparatorString(ItemConfig::diamondsForResourceAndTime(row)));
    EXPECT_FALSE(textOf(view(), "Label_27").empty());
    // The headquarters' level, then one line for each cost; the player has all of it, so every line is ticked and
    // both buttons are lit.
    ResourceAmounts costs;
    row->getRssMap(costs);
    // The sum leaves no room for a queue line: the builder is idle, and a line for it appears only
    // when it is busy.
    ASSERT_EQ(requirements()->getRequirements().size(), row->preBuildings.size() + costs.size());
    for (const auto& line : requirements()->getRequirements()) {
        EXPECT_TRUE(line->isFullFilled());
        EXPECT_TRUE(ui_is_visible(line->row, "Image_yes"));
    }
    EXPECT_TRUE(view()->findWidget("Button_15")->isBright());
    EXPECT_TRUE(view()->findWidget("Button_16")->isBright());
    // The rows stack 60 points apart under their title.
    EXPECT_EQ(requirements()->getContentSize().height,
              60.0F * static_cast<float>(requirements()->getRequirements().size()) + 50);
    EXPECT_FALSE(panel()->getDetailLayer()->getAward()->getRows().empty());
}

TEST_F(BuildingPanelTest, AnUpgradeShowsTheNextLevelAndItsLevelText) {
    panel()->updateUpgrade(kAcademyId);
    EXPECT_EQ(bar()->getMode(), kBuildingCommandUpgrade);
    EXPECT_EQ(textOf(view(), "Label_lv"), tr("140109", 9));
    EXPECT_EQ(textOf(view(), "Label_22"), tr("B100005"));
    // The panel names the present level, 9, but prices the next one. getNextConfig gives the row
    // of level 10, and the diamond figure has to match that row.
    const auto next = city()->getBuilding(kAcademyId)->getNextConfig();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->getLevel(), 10);
    EXPECT_EQ(textOf(view(), "Label_23"), toThousandSeparatorString(ItemConfig::diamondsForResourceAndTime(next)));
}

TEST_F(BuildingPanelTest, AResearchShowsTheNextLevelOfTheScienceAndItsPrerequisites) {
    panel()->updateResearch(kBuildingPanelConstruction);
    EXPECT_EQ(bar()->getMode(), kBuildingCommandResearch);
    EXPECT_EQ(view()->findWidget<engine::Button>("Button_15")->getTitleText(), tr("B100089"));
    // The science was never researched, so its level reads 0 while the requirements are those of
    // level 1.
    EXPECT_EQ(textOf(view(), "Label_lv"), tr("140109", 0));
    const auto& lines = requirements()->getRequirements();
    ASSERT_FALSE(lines.empty());
    // The academy comes first, at the level that the first level of the science asks.
    auto* academy = dynamic_cast<Requirements::PreBuildingRequirement*>(lines.front().get());
    ASSERT_TRUE(academy);
    EXPECT_EQ(academy->buildingType, BuildingType::kAcademy);
    EXPECT_TRUE(academy->isFullFilled());
    EXPECT_EQ(textOf(requirements()->getHeader(), "Label_3"), tr("142502"));
}

// Met and unmet requirements

TEST_F(BuildingPanelTest, WithTooLittleWoodTheRowSaysSoAndTheButtonFetchesWoodInsteadOfSending) {
    // Three pieces of wood are fewer than the academy's next level costs, while all else stays
    // plentiful, so wood is the one unmet line.
    setAmount(ResourceId::kWood, 3);
    panel()->updateUpgrade(kAcademyId);
    const auto& lines = requirements()->getRequirements();
    // Searches by kind and resource, so the test does not depend on the order in which the costs
    // are listed.
    const auto wood = std::ranges::find_if(lines, [](const auto& line) {
        auto* resource = dynamic_cast<Requirements::ResourceRequirement*>(line.get());
        return resource && resource->resourceId == ResourceId::kWood;
    });
    ASSERT_NE(wood, lines.end());
    engine::Widget* row = (*wood)->row;
    EXPECT_FALSE((*wood)->isFullFilled());
    EXPECT_TRUE(ui_is_visible(row, "Panel_11"));
    EXPECT_EQ(textOf(row, "own"), "3");
    EXPECT_TRUE(ui_is_visible(row, "Button_more"));
    EXPECT_FALSE(ui_is_visible(row, "Image_yes"));
    EXPECT_EQ(requirements()->needResourceType(), ResourceId::kWood);
    // The normal button gives way to the one that fetches what is missing.
    EXPECT_FALSE(ui_is_visible(view(), "Button_15"));
    EXPECT_TRUE(ui_is_visible(view(), "Button_green"));
    EXPECT_EQ(view()->findWidget<engine::Button>("Button_green")->getTitleText(), tr("B100351"));
    EXPECT_TRUE(tapOn(view(), "Button_green"));
    // Contains compares whole entries, so "bu" does not match "bui" or "bnc". Other commands may
    // leave when wood is fetched; the upgrade must not.
    EXPECT_THAT(sent(), testing::Not(testing::Contains("bu")));
    EXPECT_EQ(shownAsSpent(ResourceId::kWood), 0);
}

TEST_F(BuildingPanelTest, TheAggregateQuestionsFollowTheKindsOfTheUnmetLines) {
    // An item that nobody sells, a resource that is short and one that is not, and a missing building.
    setAmount(ResourceId::kIron, 5);
    // The three flags choose which lines a case adds, and the remaining fields are the answers
    // expected from the list as a whole.
    struct Case {
        const char* name;
        bool item;
        bool shortIron;
        bool missingBuilding;
        bool pre, upgrade, instant0, instant1, canBuy;
        int32_t needed;
    };
    // Each kind of gap fails different questions. Short iron fails only the plain upgrade. A
    // missing item fails all but instant kind 0. A missing building fails the prerequisites and
    // both instant kinds but leaves the plain upgrade true, so that answer alone does not show
    // that a level may start.
    const Case cases[] = {
        {"all met", false, false, false, true, true, true, true, true, 0},
        {"short iron", false, true, false, true, false, true, true, true, ResourceId::kIron},
        {"missing item", true, false, false, false, false, true, false, false, 0},
        {"missing building", false, false, true, false, true, false, false, true, 0},
    };
    auto* list = Requirements::create();
    ASSERT_TRUE(list);
    // The list is never added to a parent, so this reference is what keeps it alive through the
    // loop.
    engine::Ref<Requirements> keep(list);
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        list->clearRequirements();
        list->tryAddRequirement(list->makeResourceRequirement(ResourceId::kWood, 10));
        // With 5 iron in stock, a price of 50 is short and a price of 1 is met. The line is there
        // in both cases; only its state differs.
        list->tryAddRequirement(list->makeResourceRequirement(ResourceId::kIron, entry.shortIron ? 50 : 1));
        if (entry.item) list->tryAddRequirement(list->makeItemRequirement(1000030, 1));
        if (entry.missingBuilding)
            list->tryAddRequirement(list->makePreBuildingRequirement(BuildingType::kWarehouse, 3));
        // Null is accepted and adds nothing, so the null that makeResourceRequirement returns for
        // an unknown resource or a zero amount can be passed straight on.
        list->tryAddRequirement(nullptr);
        EXPECT_EQ(list->isFullPreRequirements(), entry.pre);
        EXPECT_EQ(list->isFullFillUpgradeRequirements(), entry.upgrade);
        EXPECT_EQ(list->isFullFillInstantUpgradeRequirements(0), entry.instant0);
        EXPECT_EQ(list->isFullFillInstantUpgradeRequirements(1), entry.instant1);
        // A kind other than 0 and 1 is answered with true, whatever the lines say.
        EXPECT_TRUE(list->isFullFillInstantUpgradeRequirements(7));
        EXPECT_EQ(list->canBuyItem(), entry.canBuy);
        EXPECT_EQ(list->needResourceType(), entry.needed);
    }
    // No tier row, or nothing to pay: no line.
    EXPECT_FALSE(list->makeResourceRequirement(123, 10));
    EXPECT_FALSE(list->makeResourceRequirement(ResourceId::kWood, 0));
}

TEST_F(BuildingPanelTest, AQueueLineLooksItsQueueUpEachTimeAndOutlivesIt) {
    // The only builder is busy for an hour: the list begins with its line.
    const int64_t now = server_timestamp();
    // Replaces the idle builder, since the id is the same. The times are given in milliseconds
    // here, whereas the research queues below get seconds.
    city()->addBuildingQueue({{"id", 1}, {"status", 1}, {"starttime", now}, {"endtime", now + 3'600'000}});
    panel()->updateUpgrade(kHeadquartersId);
    // Copies the smart pointer, so the line outlives any rebuilding of the panel's list while the
    // queues are swapped under it.
    const auto line = requirements()->getRequirements().front();
    auto* queue = dynamic_cast<Requirements::QueueRequirement*>(line.get());
    ASSERT_TRUE(queue);
    EXPECT_FALSE(queue->isFullFilled());
    EXPECT_TRUE(ui_is_visible(line->row, "Button_blue"));
    // A reply that replaces every queue frees the record that the line showed; the line reads the new one.
    city()->resetAllData();
    city()->addBuildingQueue({{"id", 1}, {"status", 0}, {"endtime", 0}});
    // Nothing tells the line about the new queue; it has to look it up by itself as the frames
    // pass.
    frames(3);
    EXPECT_TRUE(queue->isFullFilled());
    city()->resetAllData();
    frames(3);
    // With no queue left at all, the line counts as met and getQueue returns null, so code that
    // uses the queue must check it first.
    EXPECT_TRUE(queue->isFullFilled());
    EXPECT_FALSE(queue->getQueue());
}

// A queue line's help waits for its answer: a second tap asks nothing more, and a refusal gives the button back.
TEST_F(BuildingPanelTest, AQueueLinesHelpAsksOnceAndARefusalGivesItsButtonBack) {
    // The help button needs an alliance, so the player joins one before the panel is filled.
    AllianceDataManager::getInstance()->addMemberInfo({{"id", "1"}, {"alliance_id", "7"}});
    const int64_t now = server_timestamp();
    // A busy builder whose help_id is 0 has not been helped yet, which leaves its help button on
    // offer.
    city()->addBuildingQueue(
        {{"id", 1}, {"status", 1}, {"help_id", 0}, {"starttime", now}, {"endtime", now + 3'600'000}});
    panel()->updateUpgrade(kHeadquartersId);
    // Looks the button up anew at each use, because the rows may have been rebuilt since the last
    // one. An empty list or a line without a row gives null.
    const auto helpButton = [&]() -> engine::Widget* {
        const auto& lines = requirements()->getRequirements();
        return !lines.empty() && lines.front()->row ? lines.front()->row->findWidget("Button_gold") : nullptr;
    };
    // Goes to the detail column directly, so neither the panel's mask nor its command bar has a
    // say in the second tap.
    const auto tapHelp = [&] {
        engine::Touch touch(middleOf(helpButton()));
        return panel()->getDetailLayer()->onClick(&touch);
    };
    ASSERT_TRUE(helpButton() && helpButton()->isVisible());
    // Throws away what filling the panel may have sent; the line after next does the same for the
    // analytics, so both counts start from zero.
    sent();
    test::ClickService analytics;
    analytics.takeUntilMarker();
    tapHelp();
    tapHelp();
    EXPECT_EQ(std::ranges::count(sent(), "cah"), 1) << "the help was asked twice";
    // The row reports its tap under its own class, as every requirement row does.
    const std::vector<std::string> clicks = analytics.takeUntilMarker();
    // Two taps but one click reported: the second is turned away before it is logged, not merely
    // before it is sent.
    ASSERT_EQ(test::clicksOf(clicks, "helpBtn_click"), 1u);
    const auto help = std::ranges::find_if(
        clicks, [](const std::string& frame) { return frame.find("helpBtn_click") != std::string::npos; });
    EXPECT_NE(help->find("QueueRequirement"), std::string::npos) << *help;
    EXPECT_NE(help->find("\"buildingQueue\""), std::string::npos) << *help;

    test::refuse("cah");
    frames(1);
    ASSERT_TRUE(helpButton());
    EXPECT_TRUE(helpButton()->isBright()) << "the refused help left its button dimmed";
    tapHelp();
    // One again and not two, because the earlier read emptied the record. It shows that the button
    // sends once more after the refusal.
    EXPECT_EQ(std::ranges::count(sent(), "cah"), 1);
}

// The buttons

TEST_F(BuildingPanelTest, TheNormalButtonsSendOnlyWhenTheChecksPassAndOnlyThenShowTheCostAsSpent) {
    panel()->updateConstruction(kFarmPlot, BuildingType::kFarm);
    EXPECT_TRUE(tapOn(view(), "Button_15"));
    EXPECT_THAT(sent(), testing::Contains("bnc"));
    // No reply has come yet: the cost counts as spent from the tap itself.
    EXPECT_GT(shownAsSpent(ResourceId::kWood), 0);
    seconds(0.1F);

    // A busy headquarters is refused by the upgrade's checks: nothing leaves, nothing is shown as spent.
    GameUser::getInstance()->setCutRssMaps({});
    city()->getBuilding(kAcademyId)->setStatus(Building::kUpgrading);
    panel()->updateUpgrade(kAcademyId);
    // The panel takes the tap even though the checks refuse the upgrade, so the result alone does
    // not prove that a command left.
    EXPECT_TRUE(tapOn(view(), "Button_15"));
    EXPECT_THAT(sent(), testing::Not(testing::Contains("bu")));
    EXPECT_EQ(shownAsSpent(ResourceId::kWood), 0);
    seconds(0.1F);

    // Only the building's status differs from the refused attempt, so the command that leaves now
    // shows that the status was the reason.
    city()->getBuilding(kAcademyId)->setStatus(Building::kIdle);
    panel()->updateUpgrade(kAcademyId);
    EXPECT_TRUE(tapOn(view(), "Button_15"));
    EXPECT_THAT(sent(), testing::Contains("bu"));
    EXPECT_GT(shownAsSpent(ResourceId::kWood), 0);
}

TEST_F(BuildingPanelTest, TheHeadquartersLevelThatEndsTheShieldAsksFirstAndShowsNothingAsSpent) {
    // The shield falls at level 6, so the upgrade from 5 asks; the level's prerequisites are there.
    city()->getBuilding(kHeadquartersId)->setLevel(5);
    city()->addBuilding(building(2, BuildingType::kWall, 5));
    city()->addBuilding(building(6, BuildingType::kBarracks, 5));
    panel()->updateUpgrade(kHeadquartersId);
    // Collects the guide ids through a reference captured by the observer, which therefore has to
    // be removed before this vector goes out of scope.
    std::vector<std::string> guides;
    observe(main.get(), "ui_guide_trigger",
            [&guides](engine::Payload payload) { guides.push_back(try_get_string_value(paramsOf(payload), "id")); });
    EXPECT_TRUE(tapOn(view(), "Button_15"));
    // Nothing at all may leave before the answer, so the whole record is compared and not just the
    // upgrade.
    EXPECT_THAT(sent(), testing::IsEmpty());
    // The newest window is the last in the list. The cast makes sure that it is the question, and
    // not some other popup, before its button is used.
    auto* question = dynamic_cast<CommonConfirmWindowWidget*>(main->getPopupLayer()->getWindows().back());
    ASSERT_TRUE(question);
    engine::Touch touch(middleOf(question->getConfirmButton()));
    question->onClickAndClose(&touch);
    frames(1);
    EXPECT_THAT(sent(), testing::Contains("bu"));
    stopObserving(main.get(), "ui_guide_trigger");
    // Triggered exactly once, and the id ends in 6, the level being started, not the present 5.
    EXPECT_THAT(guides, testing::ElementsAre("start_build_100000_6"));
    // After the question the upgrade is sent without counting its cost as spent, unlike a direct
    // tap on the same button.
    EXPECT_EQ(shownAsSpent(ResourceId::kWood), 0);
}

TEST_F(BuildingPanelTest, TheInstantButtonAsksFirstAndSendsOnConfirmation) {
    panel()->updateUpgrade(kAcademyId);
    // The setup's diamond alert makes the button ask for any price, so the tap opens a question
    // and the command waits for confirm().
    EXPECT_TRUE(tapOn(view(), "Button_16"));
    EXPECT_THAT(sent(), testing::Not(testing::Contains("bui")));
    confirm();
    EXPECT_THAT(sent(), testing::Contains("bui"));

    // Without the diamonds the offer of the store comes instead of the question, and nothing leaves.
    setAmount(ResourceId::kDiamond, 0);
    seconds(0.1F);
    // Fills the panel again now that the diamonds are gone. There is no confirm() after the tap,
    // since no question about a price is expected.
    panel()->updateConstruction(kFarmPlot, BuildingType::kFarm);
    EXPECT_TRUE(tapOn(view(), "Button_16"));
    EXPECT_THAT(sent(), testing::Not(testing::Contains("bnci")));
}

TEST_F(BuildingPanelTest, AnInstantResearchHoldsTapsUntilItsReplyItsRefusalItsTimeOutOrItsClose) {
    // The function ends the wait in its own way, and closes tells whether the panel should be gone
    // afterwards.
    struct Case {
        const char* name;
        std::function<void()> end;
        bool closes;
    };
    // Success and an explicit close take the panel away, while a refusal or a time-out leaves it
    // open for another try. The time-out case lets 31 seconds pass without any answer.
    const Case cases[] = {
        {"success",
         [] {
             // Success takes two steps: the call is answered, then the notification announces the
             // finished research.
             test::answered("ri");
             notify("ui_research_complete_ok");
         },
         true},
        {"refusal", [] { test::receive("eri", R"({"cmd":"eri","response_status":400,"response_c":1})"); }, false},
        {"time-out", [this] { seconds(31); }, false},
        {"close", [this] { main->closeNewBuildingUpgradeLayer(); }, true},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        panel()->updateResearch(kBuildingPanelConstruction);
        EXPECT_TRUE(tapOn(view(), "Button_16"));
        confirm();
        EXPECT_THAT(sent(), testing::Contains("ri"));
        // Kept, so that it can be looked at after it closes.
        engine::Ref<NewBuildingUpgradeLayer> waiting(panel());
        // The flag, the mask and the spinning sprite have to agree. A mask left behind would block
        // the panel, and a flag left behind would block the next request.
        EXPECT_TRUE(waiting->isSelfRequesting());
        EXPECT_TRUE(waiting->getMask()->isVisible());
        EXPECT_TRUE(RequestingSprite::hasRequestingSprite(waiting.get()));
        // A second go while the first waits does nothing.
        EXPECT_TRUE(tapOn(view(), "Button_16"));
        // The tap is taken but sends nothing, so a research cannot be paid for twice while its
        // reply is due.
        EXPECT_THAT(sent(), testing::IsEmpty());
        entry.end();
        frames(2);
        EXPECT_FALSE(waiting->isSelfRequesting());
        EXPECT_FALSE(waiting->getMask()->isVisible());
        EXPECT_FALSE(RequestingSprite::hasRequestingSprite(waiting.get()));
        // The scene finds no panel once it has closed. Comparing that with the case's flag checks
        // both outcomes in one line.
        EXPECT_EQ(main->find(ScreenId::NewBuildingUpgradeLayer) == nullptr, entry.closes);
        // Two of the cases leave the panel open, so it is closed here for all of them, and the
        // frames let the removal finish before the next case asks for a new one.
        main->closeNewBuildingUpgradeLayer();
        frames(2);
    }
}

TEST_F(BuildingPanelTest, ARunningResearchShowsItsBarAndItsHelpButtonAsksTheAlliance) {
    const int64_t now = server_timestamp();
    // Began 100 seconds ago and ends in 300, so it is a quarter of the way through its 400
    // seconds. The division by 1000 turns the server's milliseconds into the seconds that research
    // queues take.
    city()->addResearchQueue({{"id", kResearchQueue},
                              {"status", 1},
                              {"techid", kBuildingPanelConstruction},
                              {"help_id", 0},
                              {"starttime", (now - 100'000) / 1000},
                              {"endtime", (now + 300'000) / 1000}});
    auto queue = city()->getResearchQueue(kResearchQueue);
    ASSERT_TRUE(queue && queue->isBusy());
    panel()->updateResearch(kBuildingPanelConstruction);
    // The queue works on the very science that the panel was asked to show, so the bar switches
    // from offering the research to showing its progress.
    ASSERT_EQ(bar()->getMode(), kBuildingCommandResearchRunning);
    engine::Widget* running = bar()->getResearchView();
    ASSERT_TRUE(running && running->isVisible());
    EXPECT_FALSE(view()->isVisible());
    EXPECT_FALSE(textOf(running->findWidget("Panel_ProgressBar2"), "Label_21").empty());
    // Outside an alliance the speed-up shows.
    EXPECT_TRUE(ui_is_visible(running, "Button_15"));
    EXPECT_FALSE(ui_is_visible(running, "Button_yellow"));
    // In one, only the help button shows, and a tap on it asks the alliance.
    AllianceDataManager::getInstance()->addMemberInfo({{"id", "1"}, {"alliance_id", "7"}});
    ASSERT_TRUE(queue->canHelp());
    // Joining an alliance does not redraw the bar at once; the buttons follow in the next frame.
    frames(1);
    EXPECT_FALSE(ui_is_visible(running, "Button_15"));
    EXPECT_TRUE(ui_is_visible(running, "Button_yellow"));
    EXPECT_TRUE(tapOn(running, "Button_yellow"));
    EXPECT_THAT(sent(), testing::Contains("cah"));
    // The panel waits for the queues under its mask, and swallows taps meanwhile.
    EXPECT_TRUE(panel()->getMask()->isVisible());
    // Taken but without effect: the true result keeps the tap from going further, and the empty
    // record shows that no speed-up was asked for.
    EXPECT_TRUE(tapOn(running, "Button_14"));
    EXPECT_THAT(sent(), testing::IsEmpty());
    notify("ui_research_queues_updated");
    frames(1);
    EXPECT_FALSE(panel()->getMask()->isVisible());
    // When the research ends, the next frame shows its next level.
    city()->addResearchQueue({{"id", kResearchQueue}, {"status", 0}});
    // The test sends no notification here, so the frames have to find the idle queue by themselves
    // and switch the bar back.
    frames(2);
    EXPECT_EQ(bar()->getMode(), kBuildingCommandResearch);
    EXPECT_TRUE(view()->isVisible());
}

// The server pushes the helped queue before it answers the call: the panel's mask stays until the answer, so that
// nothing of the panel takes a tap in between.
TEST_F(BuildingPanelTest, AResearchHelpWaitsForItsAnswerPastTheQueuesPushedBeforeIt) {
    const int64_t now = server_timestamp();
    // The same running research as in the test before. Its help_id of 0 is the one field that the
    // later push changes.
    const ValueMap research{{"id", kResearchQueue},
                            {"status", 1},
                            {"techid", kBuildingPanelConstruction},
                            {"help_id", 0},
                            {"starttime", (now - 100'000) / 1000},
                            {"endtime", (now + 300'000) / 1000}};
    city()->addResearchQueue(research);
    AllianceDataManager::getInstance()->addMemberInfo({{"id", "1"}, {"alliance_id", "7"}});
    panel()->updateResearch(kBuildingPanelConstruction);
    frames(1);
    engine::Widget* running = bar()->getResearchView();
    ASSERT_TRUE(running && ui_is_visible(running, "Button_yellow"));
    EXPECT_TRUE(tapOn(running, "Button_yellow"));
    // Exactly one command, and the record is empty afterwards, so the check after the push stands
    // on its own.
    EXPECT_THAT(sent(), testing::ElementsAre("cah"));
    // Describes the same queue as already helped: help_id becomes 5, and the id, science, status
    // and times stay as they were.
    const std::string helped = R"({"queue":{"research_queue":[{"id":)" + std::to_string(kResearchQueue) +
                               R"(,"status":1,"techid":)" + std::to_string(kBuildingPanelConstruction) +
                               R"(,"help_id":5,"starttime":)" + std::to_string((now - 100'000) / 1000) +
                               R"(,"endtime":)" + std::to_string((now + 300'000) / 1000) + "}]}}";
    test::receive("pmui", helped);
    frames(1);
    EXPECT_TRUE(panel()->getMask()->isVisible()) << "the push took the mask away before the answer";
    EXPECT_TRUE(tapOn(running, "Button_14"));
    EXPECT_THAT(sent(), testing::IsEmpty());
    // The answer to "cah" arrives under "ecah", just as "ri" is answered by "eri". This reply, not
    // the push, lifts the mask.
    test::receive("ecah", R"({"flag":true})");
    frames(1);
    EXPECT_FALSE(panel()->getMask()->isVisible());
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(panel()));
}

// The rewards

TEST_F(BuildingPanelTest, AScienceRewardsTheNextLevelAndItsFirstLevelGainsItsWholeValue) {
    const auto first = ConfigManager::getInstance()->getScienceConfig(kBuildingPanelCropRotation);
    const auto second = ConfigManager::getInstance()->getScienceConfig(kBuildingPanelCropRotation + 1);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(second->getLevel(), 2);
    // Picks the power entry by name. A missing entry yields "none", so the comparison fails with a
    // readable message and the end iterator is never dereferenced.
    auto powerOf = [](const std::vector<BuildingAwardWidget::Award>& awards) {
        const auto power = std::ranges::find(awards, std::string("building_power"), &BuildingAwardWidget::Award::name);
        return power == awards.end() ? std::string("none") : power->value;
    };
    // Never researched: the first level, whose gain is all of its power.
    ScienceInfoWrapper science = BuildingController::getScienceInfoWrapper(kBuildingPanelCropRotation);
    EXPECT_EQ(powerOf(BuildingAwardWidget::getAwards(science)), toThousandSeparatorString(first->getPower()));
    // At level 1: what the second level adds to the first.
    GameUser::getInstance()->addTechDatas({{std::to_string(kBuildingPanelCropRotation), 1}});
    // Taken again after the level was stored. The assertion that follows makes sure that the new
    // wrapper really carries level 1.
    science = BuildingController::getScienceInfoWrapper(kBuildingPanelCropRotation);
    ASSERT_EQ(science.level, 1);
    // The gain is a difference: if level 1 gave 100 power and level 2 gave 250, the row would read
    // 150. At level 0 nothing is subtracted, so the row above shows the full value.
    EXPECT_EQ(powerOf(BuildingAwardWidget::getAwards(science)),
              toThousandSeparatorString(second->getPower() - first->getPower()));
}

TEST_F(BuildingPanelTest, TheAwardListStacksItsRowsAndOnlyAHeroExperienceRowTakesATouch) {
    auto* awards = BuildingAwardWidget::create();
    ASSERT_TRUE(awards);
    // Without a parent the widget needs this reference to stay alive until the end of the test.
    engine::Ref<BuildingAwardWidget> keep(awards);
    awards->updateAwards({{"wood_icon", "900406", "5", "0"},
                          {"hero_xp_icon", "900406", "1,200", "0"},
                          {"wood_icon", "900406", "7", "1"}});
    ASSERT_EQ(awards->getRows().size(), 3U);
    // Rows are 60 points high and placed from the bottom up, so the first of three stands at 120
    // and the last at 0. The header sits above them at 3 * 60 = 180, and its 50 points make the
    // total height 230.
    EXPECT_EQ(awards->getRows()[0]->getPositionY(), 120);
    EXPECT_EQ(awards->getRows()[2]->getPositionY(), 0);
    EXPECT_EQ(awards->getHeader()->getPositionY(), 180);
    EXPECT_EQ(awards->getContentSize().height, 230);
    // The amount arrives as text with a thousands separator and is kept as a plain number, which
    // the bonus can then be applied to.
    EXPECT_EQ(awards->heroXp, 1200);
    ASSERT_EQ(awards->getHeroXpRow(), awards->getRows()[1]);
    EXPECT_EQ(textOf(awards->getHeroXpRow(), "Label_22"), "+1,200");
    awards->updateAwards({});
    // An empty list leaves the header's 50 points alone.
    EXPECT_EQ(awards->getContentSize().height, 50);
    engine::Touch touch(Vec2(100, 100));
    // The update also removed the hero experience row, so there is nothing left that would take a
    // touch.
    EXPECT_FALSE(awards->toucheBegan(&touch, nullptr));
}

TEST_F(BuildingPanelTest, TheColumnStacksItsBlocksUnderTheBarAndExplainsTheHeroExperienceBonus) {
    panel()->updateUpgrade(kAcademyId);
    BuildingUpgradeDetailLayer* detail = panel()->getDetailLayer();
    engine::Widget* tip = detail->getTip();
    ASSERT_TRUE(tip);
    // From the top border down: the tip hangs from it, then the requirements, then the rewards.
    detail->arrangeWidgets(250);
    // Measured from the bottom: 1136 less the 250 handed in and a further 150 gives 736.
    const float top = 1136 - 250 - 150;
    EXPECT_EQ(tip->getPositionY(), top);
    Requirements* list = detail->getRequirements();
    BuildingAwardWidget* awards = detail->getAward();
    // Positions are bottom edges, so the top of the rewards is their position plus their height.
    // It must meet the bottom of the requirements exactly, with neither gap nor overlap.
    EXPECT_EQ(awards->getPositionY() + awards->getContentSize().height, list->getPositionY());
    EXPECT_LT(list->getPositionY() + list->getContentSize().height, top);

    // A touch on the hero experience shows what the bonus makes of it; a click hides it again.
    EffectDataManager::getInstance()->heroXPEffectPercent = 15;
    // The bonus is set before the rows are filled, because the label shows the raised amount:
    // 1,200 plus 15 percent, which is 180, makes 1,380.
    awards->updateAwards({{"hero_xp_icon", "900406", "1,200", "0"}});
    EXPECT_EQ(textOf(awards->getHeroXpRow(), "Label_22"), "+1,380");
    // Aimed at the amount inside the row. The same touch opens the popup, hides it with a click
    // and serves again in the second round.
    engine::Touch touch(middleOf(awards->getHeroXpRow()->findWidget("Label_22")));
    EXPECT_TRUE(detail->touchesBegan({&touch}, nullptr));
    engine::Widget* popup = detail->getPopup();
    ASSERT_TRUE(popup && popup->isVisible());
    engine::Widget* figures = popup->findWidget("Panel_03");
    EXPECT_EQ(textOf(figures, "Label_01"), "1,200");
    EXPECT_EQ(textOf(figures, "Label_02"), "15%");
    EXPECT_EQ(textOf(figures, "Label_03"), "1,380");
    detail->onClick(&touch);
    EXPECT_FALSE(popup->isVisible());
    // 1,500 at 10 % is 1,650, however doubles multiply it.
    EffectDataManager::getInstance()->heroXPEffectPercent = 10;
    // Filled again so that the row picks up the new percentage.
    awards->updateAwards({{"hero_xp_icon", "900406", "1,500", "0"}});
    EXPECT_EQ(textOf(awards->getHeroXpRow(), "Label_22"), "+1,650");
    EXPECT_TRUE(detail->touchesBegan({&touch}, nullptr));
    // The figures found in the first round are still valid, because the popup is hidden and shown
    // again, not built anew.
    EXPECT_EQ(textOf(figures, "Label_03"), "1,650");
    detail->onClick(&touch);
    engine::Touch away(Vec2(5, 5));
    // A touch away from the row is not taken, so it stays free for others, and the popup remains
    // hidden.
    EXPECT_FALSE(detail->touchesBegan({&away}, nullptr));
    EXPECT_FALSE(popup->isVisible());
}

}  // namespace
