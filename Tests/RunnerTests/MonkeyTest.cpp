#include "Tests/Runner/Monkey.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <regex>
#include <set>

#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/Village/BuildingSprite.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/TableView.h"
#include "Tests/Runner/CityTouch.h"
#include "Tests/Runner/Journey.h"
#include "Tests/Runner/MonkeyTargets.h"
#include "Tests/Runner/SceneSearch.h"
#include "Tests/Runner/Screens.h"
#include "Tests/Support/SceneTest.h"

namespace test {
namespace {

std::vector<std::string> play(uint64_t seed, int32_t count) {
    Monkey monkey(seed, {640, 1136});
    std::vector<std::string> events;
    for (int32_t step = 0; step < count; ++step) events.push_back(monkey.next().describe());
    return events;
}

TEST(MonkeyTest, ASeedPlaysTheSameEventsAgainAndAnotherSeedOthers) {
    EXPECT_EQ(play(7, 500), play(7, 500));
    EXPECT_NE(play(7, 500), play(8, 500));
}

TEST(MonkeyTest, EveryKindComesAndTouchesStayOnTheScreen) {
    Monkey monkey(3, {640, 1136});
    std::set<MonkeyEvent::Kind> kinds;
    const engine::Rect screen(0, 0, 640, 1136);
    for (int32_t step = 0; step < 2000; ++step) {
        const MonkeyEvent event = monkey.next();
        kinds.insert(event.kind);
        EXPECT_GE(event.pause, 0);
        if (event.kind == MonkeyEvent::Kind::Aim || event.kind == MonkeyEvent::Kind::Tap ||
            event.kind == MonkeyEvent::Kind::Drag) {
            EXPECT_TRUE(screen.contains(event.from)) << event.describe();
        }
        if (event.kind == MonkeyEvent::Kind::Drag) {
            EXPECT_TRUE(screen.contains(event.to)) << event.describe();
            EXPECT_GT(event.steps, 0);
        }
        if (event.kind == MonkeyEvent::Kind::Background) EXPECT_GT(event.seconds, 0);
    }
    EXPECT_EQ(kinds.size(), 6u);
}

struct MonkeyTargetsTest : SceneTest {
    template <class T = engine::Button>
    T* addWidget(engine::Node* parent, const std::string& name, engine::Rect box) {
        auto* widget = T::create();
        widget->setAnchorPoint({0, 0});
        widget->setPosition(box.origin);
        widget->setContentSize(box.size);
        parent->addChild(widget, 0, name);
        return widget;
    }
    /// A list 400 high on a full screen, of six rows 200 apart, `Panel_row0` to `Panel_row5`: two in view.
    engine::ScrollView* addListOfSixRows() {
        auto* root = add(engine::Layout::create());
        root->setContentSize(engine::Director::kDefaultSize);
        auto* list = addWidget<engine::ScrollView>(root, "ScrollView_rows", {0, 200, 640, 400});
        list->setInnerContainerSize({640, 1200});
        for (int32_t row = 0; row < 6; ++row) {
            addWidget<engine::Layout>(list->getInnerContainer(), fmt::format("Panel_row{}", row),
                                      {0, float(row) * 200, 640, 180});
        }
        return list;
    }
    std::vector<std::string> targets() {
        frames();
        std::vector<std::string> names;
        for (const TouchTarget& target : touchTargets()) names.push_back(describeTarget(target));
        return names;
    }
};

// What a finger would find: the shown, lit buttons in front, not those under a mask, dimmed, hidden, clipped away, off
// the screen or too small to touch; a panel named as a button counts, one named otherwise does not.
TEST_F(MonkeyTargetsTest, OnlyWhatIsShownLitAndInFrontIsOffered) {
    auto* root = add(engine::Layout::create());
    root->setContentSize(engine::Director::kDefaultSize);
    addWidget(root, "Button_open", {100, 100, 120, 60});
    addWidget<engine::Layout>(root, "Button_panel", {300, 100, 120, 60});
    addWidget<engine::Layout>(root, "Panel_plain", {300, 300, 120, 60});
    addWidget(root, "Button_dim", {100, 300, 120, 60})->setBright(false);
    addWidget(root, "Button_hidden", {100, 500, 120, 60})->setVisible(false);
    addWidget(root, "Button_tiny", {100, 700, 6, 6});
    addWidget(root, "Button_away", {700, 700, 120, 60});
    auto* clip = addWidget<engine::Layout>(root, "Panel_clip", {400, 900, 50, 50});
    clip->setClippingEnabled(true);
    addWidget(clip, "Button_clipped", {100, 0, 60, 60});
    EXPECT_THAT(targets(), testing::ElementsAre("Button_open", "Button_panel"));

    // A sprite without a picture over the whole screen, as a scrolling panel's content, draws only its children and
    // hides nothing.
    auto* content = add(engine::Sprite::create());
    content->setAnchorPoint({0, 0});
    content->setContentSize(engine::Director::kDefaultSize);
    EXPECT_THAT(targets(), testing::ElementsAre("Button_open", "Button_panel"));

    // A window's mask over the whole screen leaves only the window's own buttons.
    add(engine::ColorLayer::create(engine::Color{0, 0, 0, 160}, engine::Director::kDefaultSize));
    auto* window = add(engine::Layout::create());
    addWidget(window, "Button_ok", {200, 500, 200, 80});
    EXPECT_THAT(targets(), testing::ElementsAre("Button_ok"));
}

// A tab row's unchosen tabs are dimmed, and a player taps them to choose them: a dimmed widget beside a lit one of its
// name but for its number is offered. One dimmed because it cannot be used is not, nor a tab that waits for an answer.
TEST_F(MonkeyTargetsTest, ADimmedTabBesideTheChosenOneIsOffered) {
    auto* root = add(engine::Layout::create());
    root->setContentSize(engine::Director::kDefaultSize);
    auto* row = addWidget<engine::Layout>(root, "Panel_tabs", {0, 900, 640, 100});
    addWidget(row, "Button_1", {0, 0, 200, 100});
    addWidget(row, "Button_2", {220, 0, 200, 100})->setBright(false);
    auto* waiting = addWidget(row, "Button_3", {440, 0, 200, 100});
    waiting->setBright(false);
    waiting->setWaiting(true);
    auto* unusable = addWidget<engine::Layout>(root, "Panel_claims", {0, 300, 640, 100});
    addWidget(unusable, "Button_claim1", {0, 0, 200, 100})->setBright(false);
    addWidget(unusable, "Button_claim2", {220, 0, 200, 100})->setBright(false);
    addWidget(unusable, "Button_claim", {440, 0, 200, 100});
    EXPECT_THAT(targets(), testing::ElementsAre("Button_1", "Button_2", "Button_claim"));
}

// A list's rows are offered whether or not they are buttons, since a screen often reads the touch on a row itself;
// a hidden row is not, and each row is offered once.
TEST_F(MonkeyTargetsTest, TheRowsOfAScrolledListAreOffered) {
    auto* list = addListOfSixRows();
    list->getInnerContainer()->getChildByName("Panel_row5")->setVisible(false);
    const std::vector<std::string> offered = targets();
    EXPECT_THAT(offered, testing::Contains("ScrollView_rows"));
    EXPECT_THAT(offered, testing::Not(testing::Contains("Panel_row5")));
    EXPECT_THAT(offered, testing::Contains(testing::StartsWith("Panel_row")));
    for (const std::string& name : offered) EXPECT_EQ(std::ranges::count(offered, name), 1) << name;
}

// A list's cell that has no size of its own shows its row where the row's content is; a row of a grid, whose items
// stand side by side within nodes without a size, offers each item, each remembered as an item of its own.
TEST_F(MonkeyTargetsTest, TheItemsOfAGridsRowAreOfferedEachOnItsOwn) {
    auto* list = addListOfSixRows();
    auto* cell = engine::TableViewCell::create();
    list->getInnerContainer()->addChild(cell);
    auto* row = addWidget<engine::Layout>(cell, "Row_1", {0, 0, 0, 0});
    auto* items = addWidget<engine::Layout>(row, "Panel_items", {0, 0, 0, 0});
    for (int32_t item = 0; item < 3; ++item) {
        addWidget<engine::Layout>(items, "Panel_item", {float(item) * 200, 1000, 160, 160});
    }
    frames();
    std::vector<std::string> remembered;
    for (const TouchTarget& target : touchTargets()) {
        if (target.node->getName() == "Panel_item") remembered.push_back(rememberedAs(target));
    }
    EXPECT_THAT(remembered, testing::ElementsAre(testing::EndsWith("Row_1/Panel_items/item 0"),
                                                 testing::EndsWith("Row_1/Panel_items/item 1"),
                                                 testing::EndsWith("Row_1/Panel_items/item 2")));

    // With one item it is the cell that is offered, where the item is.
    items->removeAllChildren();
    addWidget<engine::Layout>(items, "Panel_item", {200, 1000, 160, 160});
    frames();
    const std::vector<TouchTarget> offered = touchTargets();
    const auto single = std::ranges::find_if(offered, [&](const TouchTarget& target) { return target.node == cell; });
    ASSERT_NE(single, offered.end());
    EXPECT_FALSE(single->scrollTo);
    EXPECT_FLOAT_EQ(single->point.x, 280);
}

// A row beyond the list's edges is offered as a drag along the list, from within it, that brings the row into view.
TEST_F(MonkeyTargetsTest, ARowBeyondTheListsEdgesIsReachedByADragOnTheList) {
    addListOfSixRows();
    const auto find = [&](const std::string& name) -> std::optional<TouchTarget> {
        frames();
        for (const TouchTarget& target : touchTargets()) {
            if (describeTarget(target) == name) return target;
        }
        return std::nullopt;
    };
    const engine::Rect shown(0, 200, 640, 400);
    const std::optional<TouchTarget> first = find("Panel_row0");
    ASSERT_TRUE(first && first->scrollTo);
    EXPECT_TRUE(shown.contains(first->point) && shown.contains(*first->scrollTo));
    EXPECT_FLOAT_EQ(first->point.x, first->scrollTo->x);
    const std::optional<TouchTarget> top = find("Panel_row5");
    ASSERT_TRUE(top);
    EXPECT_FALSE(top->scrollTo);

    // Dragged as the monkey drags, a frame for each move, the row comes nearer until it is shown.
    auto* touches = engine::EventDispatcher::getInstance();
    for (int32_t drag = 0; drag < 6; ++drag) {
        const std::optional<TouchTarget> row = find("Panel_row0");
        ASSERT_TRUE(row);
        if (!row->scrollTo) break;
        touches->dispatchTouch(engine::TouchPhase::Began, row->point, 0);
        for (int32_t move = 1; move <= 4; ++move) {
            touches->dispatchTouch(engine::TouchPhase::Moved, row->point.lerp(*row->scrollTo, float(move) / 4), 0);
            frames();
        }
        touches->dispatchTouch(engine::TouchPhase::Ended, *row->scrollTo, 0);
        frames(60);
    }
    const std::optional<TouchTarget> reached = find("Panel_row0");
    ASSERT_TRUE(reached);
    EXPECT_FALSE(reached->scrollTo);
    EXPECT_TRUE(shown.contains(reached->point));
}

/// Ten rows 200 apart, each a panel 180 high within a cell without a size, as the game's tables fill their cells.
struct TenRows : engine::TableViewDataSource {
    int32_t numberOfCellsInTableView(engine::TableView*) override { return 10; }
    engine::Size cellSizeForTable(engine::TableView*) override { return {640, 200}; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t) override {
        if (engine::TableViewCell* cell = table->dequeueCell()) return cell;
        auto* cell = engine::TableViewCell::create();
        auto* row = engine::Layout::create();
        row->setAnchorPoint({0, 0});
        row->setContentSize({640, 180});
        cell->addChild(row, 0, "Panel_row");
        return cell;
    }
};

// A table has cells only for the rows in view: a drag along it from its middle, towards the rows that it does not show,
// is offered for each side where it holds more, named by the first row there; dragged so, that row comes into view.
// A row whose middle its table's edge clips away is aimed at where it shows.
TEST_F(MonkeyTargetsTest, ATablesRowsOutOfViewAreReachedByADragAlongIt) {
    TenRows rows;
    auto* table = add(engine::TableView::create(&rows, engine::Size(640, 450)), {0, 200});
    const auto hidden = [&] {
        frames();
        std::vector<std::string> names;
        for (const TouchTarget& target : touchTargets()) {
            if (target.hiddenRow) names.push_back(rememberedAs(target));
        }
        return names;
    };
    EXPECT_THAT(hidden(), testing::ElementsAre(testing::EndsWith("/row 3")));
    // The third row's middle lies beyond the table's lower edge; the part that shows is aimed at.
    const std::vector<TouchTarget> offered = touchTargets();
    const auto third = std::ranges::find(offered, table->cellAtIndex(2), &TouchTarget::node);
    ASSERT_NE(third, offered.end());
    EXPECT_TRUE(table->getViewRect().contains(third->point));
    const TouchTarget drag = offered.back();
    ASSERT_TRUE(drag.scrollTo);
    EXPECT_TRUE(table->getViewRect().contains(drag.point) && table->getViewRect().contains(*drag.scrollTo));
    auto* touches = engine::EventDispatcher::getInstance();
    touches->dispatchTouch(engine::TouchPhase::Began, drag.point, 0);
    for (int32_t move = 1; move <= 4; ++move) {
        touches->dispatchTouch(engine::TouchPhase::Moved, drag.point.lerp(*drag.scrollTo, float(move) / 4), 0);
        frames();
    }
    // The finger rests before it lifts, as the monkey's does on such a drag, so that the table does not fling on.
    frames(5);
    touches->dispatchTouch(engine::TouchPhase::Ended, *drag.scrollTo, 0);
    frames(40);
    EXPECT_NE(table->cellAtIndex(3), nullptr);
    EXPECT_THAT(hidden(), testing::UnorderedElementsAre(testing::EndsWith("/row 0"), testing::EndsWith("/row 5")));
}

// A picture or a panel that its screen tests a touch against is offered once the screen was heard to: not a backdrop
// over half the screen, nor a window that its host tests as a whole, whose own buttons are the targets.
TEST_F(MonkeyTargetsTest, WhatAScreenReadsTheTouchOfIsOfferedOnceHeard) {
    auto* root = add(engine::Layout::create());
    root->setContentSize(engine::Director::kDefaultSize);
    auto* head = addWidget<engine::ImageView>(root, "Image_head", {40, 900, 160, 160});
    auto* backdrop = addWidget<engine::Layout>(root, "Panel_backdrop", {0, 0, 640, 800});
    auto* window = addWidget<engine::Layout>(root, "Panel_window", {100, 300, 440, 300});
    addWidget(window, "Button_ok", {120, 40, 200, 80});
    EXPECT_THAT(targets(), testing::ElementsAre("Button_ok"));

    std::set<const engine::Node*> heard;
    engine::Widget::setHitObserver([&](const engine::Widget& widget) { heard.insert(&widget); });
    for (const engine::Widget* asked : {static_cast<engine::Widget*>(head), static_cast<engine::Widget*>(backdrop),
                                        static_cast<engine::Widget*>(window)}) {
        EXPECT_FALSE(asked->isHit({630, 1130}));
    }
    engine::Widget::setHitObserver(nullptr);
    EXPECT_FALSE(head->isHit({630, 1130}));
    EXPECT_EQ(heard.size(), 3u);
    frames();
    std::vector<std::string> offered;
    for (const TouchTarget& target : touchTargets(heard)) {
        offered.push_back(describeTarget(target));
        EXPECT_EQ(target.readByScreen, target.node == head) << describeTarget(target);
    }
    EXPECT_THAT(offered, testing::ElementsAre("Image_head", "Button_ok"));
}

// A list that springs back after a drag past its end moves by itself for a while, and then rests.
TEST_F(MonkeyTargetsTest, AListDraggedPastItsEndMovesUntilItRests) {
    addListOfSixRows();
    frames();
    EXPECT_FALSE(listsMove());
    auto* touches = engine::EventDispatcher::getInstance();
    touches->dispatchTouch(engine::TouchPhase::Began, {320, 300}, 0);
    touches->dispatchTouch(engine::TouchPhase::Moved, {320, 500}, 0);
    frames();
    touches->dispatchTouch(engine::TouchPhase::Moved, {320, 560}, 0);
    touches->dispatchTouch(engine::TouchPhase::Ended, {320, 560}, 0);
    frames();
    EXPECT_TRUE(listsMove());
    int32_t waited = 0;
    while (listsMove() && waited < 200) {
        frames();
        ++waited;
    }
    EXPECT_FALSE(listsMove()) << "still moving after " << waited << " frames";
}

/// What a run of the monkey in the developed city prints at its end, from the tally on: the tally, the requests and
/// the screens opened.
std::string replay(const std::string& monkey) {
    testing::internal::CaptureStdout();
    const std::string failure = playJourney("replay", "start game developed\n" + monkey);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(failure, "");
    std::smatch end;
    if (!std::regex_search(printed, end, std::regex(R"(events in \d+ s: ([^\n]*\n[^\n]*))"))) {
        return "no end in: " + printed;
    }
    return end[1];
}

TEST(MonkeyTest, ASeedSendsTheSameRequestsInTheSameOrderAgain) {
    // Short, but with stays long enough to end the session and lost connections.
    const std::string monkey = "monkey 11 200";
    const std::string first = replay(monkey);
    EXPECT_THAT(first, testing::AllOf(testing::ContainsRegex("[1-9][0-9]* requests"), testing::HasSubstr("dropped"),
                                      testing::HasSubstr("background"), testing::ContainsRegex("[1-9][0-9]* aim")));
    // Aimed taps lead beyond the city and its menus, into screens and windows of the HUD and the buildings.
    std::smatch opened;
    ASSERT_TRUE(std::regex_search(first, opened, std::regex(R"(opened (\d+) screens: )"))) << first;
    EXPECT_GE(std::stoi(opened[1]), 15) << first;
    EXPECT_EQ(replay(monkey), first);
}

// The screen that the script opened is the family that the monkey explores: its first events go to that screen's own
// targets, its rows among them, and a back key there waits until each has been tried. The black market's rows open its
// views.
TEST(MonkeyTest, TheScreenOpenedFirstIsExploredBeforeItIsLeft) {
    const std::string played = replay("open NewBuildingBlackMarketLayer\nwait 1\nmonkey 2 6\n");
    EXPECT_THAT(played, testing::ContainsRegex("BlackMarketItem(Exchange|Auction)View"));
}

// A player who left the screen that they set out to see before trying all that it holds, and is back in the city,
// opens it again: here the king's powers, whose power's page takes its place, before a stay away ends the session.
// Back there, a drag sets the list of powers springing back, and the player lets it rest before tapping a row: the
// rights' page opens. A round that opened no screen has none to go back to.
TEST(MonkeyTest, ThePlayerGoesBackToTheFamilysScreenWhileItHoldsSomethingUntried) {
    const std::string played = replay("open WorldKingsPowerLayer\nwait 1\nmonkey 6 40\n");
    EXPECT_THAT(played, testing::ContainsRegex("[1-9][0-9]* homecomings"));
    EXPECT_THAT(played, testing::HasSubstr("WorldKingPowerRightsLayer"));
    EXPECT_THAT(replay("monkey 6 40\n"), testing::Not(testing::HasSubstr("homecomings")));
}

// The lord's page reads a touch on the lord's portrait itself: the first tap on the page is heard to test it, and a
// later aim goes to it, which offers the heads for sale and then shows them.
TEST(MonkeyTest, APictureThatItsScreenReadsTheTouchOfIsAimedAt) {
    EXPECT_THAT(replay("open NewLordInfoLayer\nwait 1\nmonkey 19 8\n"),
                testing::AllOf(testing::HasSubstr("BuyItemConfirmDialog"), testing::HasSubstr("LordHeadsLayer")));
}

// A stay away long enough to end the session would take the family's screen away before it was seen: while it holds
// something untried, the player comes back before the session ends, and the screen is still there.
TEST(MonkeyTest, TheFamilysScreenOutlastsAStayInTheBackground) {
    uint64_t seed = 1;
    for (;; ++seed) {
        const MonkeyEvent first = Monkey(seed, {640, 1136}).next();
        if (first.kind == MonkeyEvent::Kind::Background && first.seconds >= 300) break;
    }
    const std::string script = fmt::format(
        "start game developed\nopen NewBuildingBlackMarketLayer\nwait 1\nmonkey {} 1\nexpect connected\n"
        "wait for NewBuildingBlackMarketLayer\n",
        seed);
    EXPECT_EQ(playJourney("long stay", script), "");
}

// While a text input has the keyboard, an aim types a short text into it and sometimes confirms it: here the lord's
// headline, whose confirmation is sent to the server.
TEST(MonkeyTest, AnAimTypesIntoTheInputThatHasTheKeyboard) {
    const std::string typed = replay(
        "tap ProgressBar_57\nwait for NewLordInfoLayer\nwait 1\ntap Panel_36\nmonkey 7 8\n"
        "expect request muhl\n");
    EXPECT_THAT(typed, testing::ContainsRegex("[1-9] type"));
}

// On the world map the shown tiles are targets too, each named by what stands on it: an aim at one opens the window of
// that tile, as a player's tap on it does. Each opening here finds the target and taps it as the monkey does.
TEST(MonkeyTest, TheWorldsTilesAreTargetsThatOpenTheirWindows) {
    struct Opened {
        std::string tile, window, close;
    };
    // The map's first tap shows its tutorial.
    const std::vector<Opened> windows{
        {"empty tile", "TutorialWindowWidget", "Button_close"},
        {"tile of the player's city", "WorldSelfCityWindow", "Button_close"},
        {"tile of another lord's city", "WorldPlayerCityWithTitleWindow", "Button_close"},
        {"tile of a free resource point", "NewWorldResourceWindow", "Button_close"},
        {"empty tile", "WorldEmptyTileWindow", "Button_1"},
        {"tile of a monster", "NewWorldMonsterWindow", ""},
    };
    std::vector<Screen> probes;
    std::string script =
        "start game developed\ntap Panel_4/Button_12\nwait for WorldMapBackgroundLayer\n"
        "wait until 5 expect world filled\nexpect world at home\nwait 2\n";
    for (const Opened& opened : windows) {
        probes.push_back({opened.window, Screen::Needs::Game, [tile = opened.tile] {
                              const std::vector<TouchTarget> targets = touchTargets();
                              const auto found = std::ranges::find(targets, tile, &TouchTarget::tile);
                              ASSERT_NE(found, targets.end()) << "no " << tile << " is offered";
                              EXPECT_EQ(describeTarget(*found), tile + " of WorldMapLayer");
                              auto* touches = engine::EventDispatcher::getInstance();
                              touches->dispatchTouch(engine::TouchPhase::Began, found->point, 0);
                              touches->dispatchTouch(engine::TouchPhase::Ended, found->point, 0);
                          }});
        script += fmt::format("open {}\nwait 1\n", opened.window);
        if (!opened.close.empty()) script += fmt::format("tap {}/{}\nwait 1\n", opened.window, opened.close);
    }
    EXPECT_EQ(playJourney("world tiles", script, probes), "");
}

// The figures of the city's life that a tap opens something on are targets as its buildings are, each named by its
// armature, and an aim at one opens what it stands for: the winter tree its gifts' wait, the stall the day's offers.
// The people who only walk the streets are no targets.
TEST(MonkeyTest, TheCitysFiguresThatATapOpensAreTargets) {
    const auto aimAt = [](const std::string& figure) {
        return [figure] {
            const std::vector<TouchTarget> targets = touchTargets();
            std::vector<std::string> figures;
            for (const TouchTarget& target : targets) {
                if (target.figure && describeTarget(target).starts_with("figure ")) {
                    figures.push_back(describeTarget(target));
                }
            }
            EXPECT_THAT(figures, testing::Not(testing::Contains(testing::HasSubstr("city_walker"))));
            const auto found = std::ranges::find_if(
                targets, [&](const TouchTarget& target) { return describeTarget(target) == "figure " + figure; });
            ASSERT_NE(found, targets.end()) << "no " << figure << " among " << testing::PrintToString(figures);
            ASSERT_FALSE(found->scrollTo) << figure << " is not shown";
            auto* touches = engine::EventDispatcher::getInstance();
            touches->dispatchTouch(engine::TouchPhase::Began, found->point, 0);
            touches->dispatchTouch(engine::TouchPhase::Ended, found->point, 0);
        };
    };
    const std::vector<Screen> probes{{"ChristmasTreeRewardDialog", Screen::Needs::Game, aimAt("christmas_tree")},
                                     {"DailySaleDialog", Screen::Needs::Game, aimAt("daily_sale_stall")}};
    EXPECT_EQ(playJourney("city figures",
                          "start game developed\nwait 2\nopen ChristmasTreeRewardDialog\nwait 1\nback\nwait 1\n"
                          "open DailySaleDialog\nwait 1\nback\n",
                          probes),
              "");
}

// The tap points that one look at the city finds for its buildings and figures, one after another, are those that
// each finds on a look of its own: asking one leaves nothing behind that the next would see. Once the city has moved,
// a new look finds the points where the buildings are now.
TEST(MonkeyTest, OneLookAtTheCityFindsTheTapPointsThatEachFindsAlone) {
    static std::map<int32_t, engine::Vec2> before;
    const auto compare = [](bool moved) {
        return [moved] {
            VillageLayer* city = shownCity();
            ASSERT_NE(city, nullptr);
            CityTapPoints look(*city);
            std::map<int32_t, engine::Vec2> points;
            for (const auto& [id, sprite] : city->getBuildingSprites()) {
                const std::optional<engine::Vec2> alone = tapPoint(*city, *sprite);
                EXPECT_EQ(look.of(*sprite), alone) << "building " << id;
                if (alone) points[id] = *alone;
            }
            for (ArmatureWidget* figure : tappableFigures(*city)) {
                EXPECT_EQ(look.of(*figure), tapPoint(*city, *figure)) << describe(*figure);
            }
            EXPECT_GT(points.size(), 3u);
            if (!moved) {
                before = points;
                return;
            }
            size_t shifted = 0;
            for (const auto& [id, point] : points) {
                const auto earlier = before.find(id);
                shifted += earlier != before.end() && earlier->second.distance(point) > 50;
            }
            EXPECT_GT(shifted, 0u) << "the points of " << points.size() << " buildings stayed where they were";
        };
    };
    // Each probe is known by what the city shows already, which its opening waits for.
    const std::vector<Screen> probes{{"VillageLayer", Screen::Needs::Game, compare(false)},
                                     {"MainScene", Screen::Needs::Game, compare(true)}};
    EXPECT_EQ(playJourney("one look",
                          "start game developed\nwait 2\nopen VillageLayer\ndrag city 200 0\nwait 2\nopen MainScene\n",
                          probes),
              "");
}

// A free plot of the city beyond the screen's edges is offered as a drag on the city that brings it nearer: the drag
// moves the city so that the plot comes towards the middle of the screen, until it is shown and a tap reaches it.
TEST(MonkeyTest, AFreePlotBeyondTheScreenIsReachedByADragOfTheCity) {
    static std::string plot;
    static float distance = 0;
    const auto find = [](const std::string& name) -> std::optional<TouchTarget> {
        for (const TouchTarget& target : touchTargets()) {
            if (name.empty() ? target.figure && target.scrollTo : describeTarget(target) == name) return target;
        }
        return std::nullopt;
    };
    const auto away = [](const TouchTarget& target) {
        const engine::Vec2 middle = engine::Rect({}, engine::Director::getInstance()->getVisibleSize()).center();
        return (target.node->getWorldBoundingBox().center() - middle).length();
    };
    // Each probe runs in the city, and is named by something that the city shows.
    const std::vector<Screen> probes{
        {"VillageLayer", Screen::Needs::Game,
         [&] {
             const std::optional<TouchTarget> far = find(plot);
             ASSERT_TRUE(far) << (plot.empty() ? "no plot lies beyond the screen" : plot + " is not offered");
             ASSERT_TRUE(far->scrollTo) << plot << " is shown already";
             plot = describeTarget(*far);
             distance = away(*far);
             auto* touches = engine::EventDispatcher::getInstance();
             touches->dispatchTouch(engine::TouchPhase::Began, far->point, 0);
             touches->dispatchTouch(engine::TouchPhase::Moved, far->point.lerp(*far->scrollTo, 0.5f), 0);
             touches->dispatchTouch(engine::TouchPhase::Moved, *far->scrollTo, 0);
             touches->dispatchTouch(engine::TouchPhase::Ended, *far->scrollTo, 0);
         }},
        {"NewMenuLayer", Screen::Needs::Game, [&] {
             const std::optional<TouchTarget> near = find(plot);
             ASSERT_TRUE(near) << plot << " is not offered";
             EXPECT_LT(away(*near), distance - 100) << plot;
         }}};
    EXPECT_EQ(
        playJourney("plot beyond",
                    "start game developed\nfree special plots\nopen VillageLayer\nwait 2\nopen NewMenuLayer\n", probes),
        "");
    EXPECT_THAT(plot, testing::StartsWith("plot "));
}

// Back from a stay away after the connection dropped twice, the game says that it reconnects over a mask that takes
// every tap (here for about a second): the player waits for it to end rather than spend the following events on the
// mask, and once the stay's step is over the city is theirs again.
TEST(MonkeyTest, ThePlayerWaitsWhileTheGameReconnects) {
    const std::string stay = replay("free special plots\nmonkey 1 27\nexpect no text \"Reconnecting...\"\n");
    EXPECT_THAT(stay, testing::AllOf(testing::HasSubstr("2 dropped"), testing::HasSubstr("1 background")));
}

}  // namespace
}  // namespace test
