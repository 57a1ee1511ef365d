/*
 * Drives the one layer that holds the common popups through its static show calls, and checks
 * which window stands in which slot, what a tap does to it and when the layer leaves the scene.
 * Each test starts from a main scene with a click-counting panel under the place of the layer, so
 * a tap that the layer lets through can be told from one it keeps. The layer is looked up anew at
 * each step, because a close takes it away and a later show makes another. That removal takes
 * effect with the frames that follow, so the tests let frames pass after a tap before they look
 * again. World tiles, gift bags and the user's data live in shared managers, which the tests fill
 * before they show a window that reads them.
 */
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Recharge/RechargeRichBagWidget.h"

#include <gmock/gmock.h>

#include <array>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Popup/CommonPopupWindows.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/World/Window/Monster/WorldCaptruedHeroWindowScrollLayer.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/ViewTest.h"
#include "Tests/Game/RowRefills.h"
#include "Tests/Support/Nodes.h"

using engine::Vec2;
using Popups = CommonPopupLayer;

/// A panel under the common popup layer that counts the clicks that reach it.
class PanelUnderCommonPopups : public TouchChainNodeLayer {
public:
    CREATE_WITH_INIT(PanelUnderCommonPopups)
    bool init() {
        // Far below the 29999 that the first test finds on the popup layer, so the layer stands
        // before this panel in the touch chain.
        setTouchChainPriority(100);
        // The panel covers the whole visible screen: wherever a test taps, a click that the layer
        // lets through is counted here.
        setContentSize(engine::Director::getInstance()->getVisibleSize());
        return true;
    }
    // Reports the click as taken and counts it. The tests read the count as proof that a tap got
    // past the popup layer, or with zero that it did not.
    bool onClick(engine::Touch*) override {
        ++clicks;
        return true;
    }
    int32_t clicks = 0;
};

namespace {

// Gives the world point to tap for a widget, whatever its anchor. With a box measured from the
// anchor, a widget of 100 x 40 anchored at its centre has the origin (-50, -20) and the anchor
// point (50, 20): (50, 20) + (50, 20) + (-50, -20) is (50, 20), its middle in its own space, which
// is then turned into world space.
Vec2 middleOf(const engine::Widget* widget) {
    const engine::Rect box = ui_get_rect(widget);
    return widget->convertToWorldSpace(widget->getAnchorPointInPoints() +
                                       Vec2(box.size.width / 2, box.size.height / 2) + box.origin);
}

// Builds a monster tile of level 5 that stands alone: it is not entered in WorldDataManager. Tests
// that need a tile which the world can find by its place or id add map data instead.
std::shared_ptr<TileData> monsterTile(const std::string& occupant = "Aldric", const std::string& alliance = "") {
    auto tile = std::make_shared<TileData>();
    tile->setType(TileData::kMonster);
    tile->setLevel(5);
    tile->setOccupiedName(occupant);
    tile->setOccupiedAllianceName(alliance);
    return tile;
}

// Sets up the scene that all the tests share and offers lookups that start from the scene each
// time. None of them keeps a pointer to the layer or to a window, so they stay usable across a
// close and give null once the layer has gone.
class CommonPopupLayerTest : public test::ViewTest {
protected:
    CommonPopupLayerTest() {
        // The texts are loaded before the scene is built, so the windows and the tr() calls in the
        // expectations draw on the same table. A file that cannot be read gives an empty text here
        // and no error.
        LanguageConfig::getInstance()->loadText(
            engine::FileUtils::getInstance()->read("language/en.properties").value_or(""), true);
        main = add(MainScene::create());
        frames(1);
        panel = PanelUnderCommonPopups::create();
        // The panel's priority doubles as its z order and tag, the way the popup layer uses its
        // 29999 for all three. Being a child gives the panel its place in the scene; the touch
        // chain is a separate list, which the next call enters it in.
        main->addChild(panel, panel->getTouchChainPriority(), panel->getTouchChainPriority());
        main->addTouchChainNode(panel);
    }

    // Looks the layer up without making one, unlike getPopupLayer(). Null means that the layer has
    // left the scene, which is how the tests see that a close went through.
    Popups* layer() const { return dynamic_cast<Popups*>(main->find(ScreenId::CommonPopupLayer)); }
    // Null both when there is no layer and when the layer has not yet made a window for that slot.
    // A window that was made and then hidden is still returned, so tests that care check
    // isVisible() too.
    engine::Widget* window(Popups::Slot slot) const { return layer() ? layer()->getWindow(slot) : nullptr; }
    // Finds any named child of the window, not just buttons: several tests pass the name of a
    // label to tap on a text or to measure it.
    engine::Widget* button(Popups::Slot slot, const std::string& name) const {
        return ui_get_child_widget(window(slot), name);
    }
    /// Taps the named button of the window and lets the frame with the action and the close pass.
    void tapOn(Popups::Slot slot, const std::string& name) {
        engine::Widget* target = button(slot, name);
        // A fatal assertion in a helper leaves the helper and not the test, so after a missing
        // widget the test goes on, without the tap.
        ASSERT_NE(target, nullptr) << name;
        tap(middleOf(target));
        frames(2);
    }
    // The action holds the address of the counter, so the counter must outlive every run of it.
    // The tests keep their counters as locals declared before the show.
    engine::CallAction* counting(int32_t* count) {
        return engine::call([count] { ++*count; });
    }
    std::string textOf(Popups::Slot slot, const std::string& name) const {
        auto* text = ui_get_child_text(window(slot), name);
        return text ? text->getString() : "<none>";
    }

    MainScene* main = nullptr;
    /// Held here too: the join window's button opens the alliance screen, which closes the panels of the scene.
    engine::Ref<PanelUnderCommonPopups> panel;
};

TEST_F(CommonPopupLayerTest, TheLayerComesForAShowUnderItsNumberAndGoesWithItsClose) {
    EXPECT_EQ(layer(), nullptr);
    // Asking for the layer makes it when the scene has none; the lookup just above found nothing.
    Popups* popups = Popups::getPopupLayer();
    ASSERT_NE(popups, nullptr);
    EXPECT_EQ(popups->getTag(), 29999);
    EXPECT_EQ(popups->getLocalZOrder(), 29999);
    EXPECT_EQ(popups->getTouchChainPriority(), 29999);
    EXPECT_EQ(popups->getKind(), Popups::kNone);
    EXPECT_FALSE(popups->isWindowShowing());
    // Nothing shown: a tap goes on to the panel.
    tap({320, 500});
    EXPECT_EQ(panel->clicks, 1);

    // The page name is stored in the layer itself. It therefore goes when the layer does, and the
    // layer made by the last line of the test does not know "store" any more.
    Popups::setFromWherePage("store");
    EXPECT_EQ(layer()->getFromWherePage(), "store");
    layer()->closeLayer();
    frames(2);
    EXPECT_EQ(layer(), nullptr);
    EXPECT_EQ(Popups::getPopupLayer()->getFromWherePage(), "");
}

TEST_F(CommonPopupLayerTest, TheVipConfirmationRunsTheActionOfItsButtonAndCloses) {
    // The right button runs the first action, the left one the second, and the third button runs
    // neither. All three close the layer.
    const struct {
        const char* button;
        int32_t first;
        int32_t second;
    } kCases[] = {{"Button_right", 1, 0}, {"Button_left", 0, 1}, {"Button_3", 0, 0}};
    // Each round starts without a layer, since the tap of the round before closed it, and with
    // fresh counters, so an action run twice or by the wrong button shows up as a wrong number.
    for (const auto& test : kCases) {
        int32_t first = 0;
        int32_t second = 0;
        Popups::showVipConfirm(counting(&first), counting(&second));
        EXPECT_EQ(layer()->getKind(), Popups::kVipConfirm);
        EXPECT_EQ(textOf(Popups::kVipConfirmSlot, "Label_4"), tr("W10020"));
        EXPECT_TRUE(layer()->getMask()->isVisible());
        tapOn(Popups::kVipConfirmSlot, test.button);
        EXPECT_EQ(first, test.first) << test.button;
        EXPECT_EQ(second, test.second) << test.button;
        EXPECT_EQ(layer(), nullptr) << test.button;
        // The panel lies under the whole screen, so a zero here shows that the taps on the buttons
        // did not also reach what is below.
        EXPECT_EQ(panel->clicks, 0);
    }
}

TEST_F(CommonPopupLayerTest, TheSpeedUpConfirmationLeavesTheMaskToTheNextFrame) {
    int32_t first = 0;
    int32_t second = 0;
    Popups::showSpeedupConfirm("B100002", "300414", counting(&first), counting(&second));
    EXPECT_EQ(textOf(Popups::kSpeedupConfirmSlot, "Label_9_0"), tr("B100002"));
    // Label_9 shows the text of B100034, which is neither of the two keys passed in; the first of
    // them stands in Label_9_0.
    EXPECT_EQ(textOf(Popups::kSpeedupConfirmSlot, "Label_9"), tr("B100034"));
    EXPECT_FALSE(button(Popups::kSpeedupConfirmSlot, "Button_12")->isVisible());
    // Read before any frame has passed. This window does not switch the mask on itself; the layer
    // does so in its next frame, hence the single frame before the second check. The VIP
    // confirmation, by contrast, has its mask at once.
    EXPECT_FALSE(layer()->getMask()->isVisible());
    frames(1);
    EXPECT_TRUE(layer()->getMask()->isVisible());
    tapOn(Popups::kSpeedupConfirmSlot, "Button_4_0");
    EXPECT_EQ(first, 1);
    // The same counters go in again. The second button must raise its own counter to 1 and leave
    // the first at the 1 it had from the earlier round.
    Popups::showSpeedupConfirm("B100002", "300414", counting(&first), counting(&second));
    tapOn(Popups::kSpeedupConfirmSlot, "Button_4");
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
}

TEST_F(CommonPopupLayerTest, ALayoutWindowTakesEveryTouchButOnlyItsButtonsDoAnything) {
    int32_t first = 0;
    Popups::showVipConfirm(counting(&first), nullptr);
    // This pointer is used again after another window has been shown. That works because the layer
    // keeps a window in its slot when a different one comes up.
    engine::Widget* vip = window(Popups::kVipConfirmSlot);
    // Beside the window: taken, and nothing happens.
    tap({320, 40});
    frames(2);
    EXPECT_EQ(panel->clicks, 0);
    EXPECT_TRUE(vip->isVisible());
    // On the window, but on no button: not taken, and the window stays.
    engine::Touch inside(middleOf(button(Popups::kVipConfirmSlot, "Label_5")));
    // Calls the handler directly, because a tap sent through the scene would not tell whether the
    // layer took it. False is the answer for a point on the window that hits no button.
    EXPECT_FALSE(layer()->onClick(&inside));
    EXPECT_NE(layer(), nullptr);
    EXPECT_EQ(first, 0);
    // Another layout window drops the confirmation's actions.
    Popups::showSmallInfo("300407", "300408");
    // The two actions belong to the layer, not to the window. Showing another layout window clears
    // them, so the confirmation is still on the screen but has nothing left to run.
    EXPECT_EQ(layer()->getFirstAction(), nullptr);
    EXPECT_EQ(layer()->getSecondAction(), nullptr);
    // Both stay visible; the click goes to the information window's handler.
    EXPECT_TRUE(vip->isVisible());
    // The tap is answered for the window shown last: it closes the layer, and the counter of the
    // confirmation stays at 0.
    tapOn(Popups::kInfoSlot, "Button_4");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(layer(), nullptr);
}

TEST_F(CommonPopupLayerTest, EachInformationShowReplacesTheContentOfTheLast) {
    // Counts the direct children of the information window by name. Content left behind by an
    // earlier show would appear as a count of 2, or as a 1 where 0 is expected.
    const auto count = [this](const char* name) {
        engine::Widget* info = window(Popups::kInfoSlot);
        return std::ranges::count_if(info->getChildren(),
                                     [name](engine::Node* child) { return child->getName() == name; });
    };
    Popups::showSmallInfo("300407", "300408");
    Popups::showSmallInfo("300404", "300413");
    EXPECT_EQ(count("info_text"), 1);
    // Anchored at its top left corner. The height then changes with the content: 200 for a small
    // text, 700 for a march's troops, 710 for a tile's troops and the full screen for a large
    // text.
    EXPECT_EQ(window(Popups::kInfoSlot)->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(window(Popups::kInfoSlot)->getContentSize().height, 200);
    // The body is the second argument of the last show, so Label_name holds the text of 300413 and
    // nothing of the show before.
    EXPECT_EQ(textOf(Popups::kInfoSlot, "Label_name"), tr("300413"));

    int32_t closed = 0;
    auto march = std::make_shared<MarchQueue>();
    march->setMarchContent({{"101", 5}});
    Popups::showWorldTroop(march, counting(&closed));
    EXPECT_EQ(count("info_text"), 0);
    EXPECT_EQ(count("troop_list"), 1);
    EXPECT_EQ(window(Popups::kInfoSlot)->getContentSize().height, 700);
    // A tile goes through the same call as a march and fills the same kind of list. The count
    // stays at 1, so the march's list was taken out before the tile's was put in.
    Popups::showWorldTroop(monsterTile(), nullptr);
    EXPECT_EQ(count("troop_list"), 1);
    EXPECT_EQ(window(Popups::kInfoSlot)->getContentSize().height, 710);
    EXPECT_EQ(textOf(Popups::kInfoSlot, "Label_1"), tr("301300"));

    Popups::showLargeInfo("150001", "150600", nullptr);
    EXPECT_EQ(count("troop_list"), 0);
    EXPECT_EQ(window(Popups::kInfoSlot)->getContentSize(), engine::Director::getInstance()->getVisibleSize());
    tapOn(Popups::kInfoSlot, "Button_4");
    // The counting action came with the march's show, and the two shows since then passed null. It
    // has still run exactly once by the time the cross has been tapped.
    EXPECT_EQ(closed, 1);
}

TEST_F(CommonPopupLayerTest, TheCaptureListShowsTheOccupantsNameAsItStands) {
    int32_t closed = 0;
    // A name that happens to be a text key is still the player's name.
    Popups::showCaptureList(monsterTile("300402", "Iron Wolves"), counting(&closed));
    // The name must be set as it is. Passed through the text table, 300402 would turn into the
    // text kept under that key.
    EXPECT_EQ(textOf(Popups::kCaptureListSlot, "Label_top"), "300402");
    // With an alliance, its name goes in brackets before the player's, giving "(Iron
    // Wolves)300402". Without one the bare name is used, as the second show checks with "Aldric".
    EXPECT_EQ(textOf(Popups::kCaptureListSlot, "Label_ms"), ui_get_string_with_arg_1("300401", "(Iron Wolves)300402"));
    Popups::showCaptureList(monsterTile("Aldric"), nullptr);
    EXPECT_EQ(textOf(Popups::kCaptureListSlot, "Label_ms"), ui_get_string_with_arg_1("300401", "Aldric"));
    // The list of heroes is made again by the second show, so one must be left and not two.
    EXPECT_EQ(std::ranges::count_if(window(Popups::kCaptureListSlot)->getChildren(),
                                    [](engine::Node* child) { return child->getName() == "hero_list"; }),
              1);
    tapOn(Popups::kCaptureListSlot, "Button_close");
    // The second show passed null, yet the action given with the first has run once after the tap
    // on the cross.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(layer(), nullptr);
}

// The cross of the information window stands beside its title, above the text, small or large, that fills its width.
TEST_F(CommonPopupLayerTest, TheInformationTextStandsClearOfTheCross) {
    // Turns two opposite corners into world points instead of adding the size to one of them, so
    // any scale between the node and the scene is part of the result and boxes of nodes with
    // different parents can be compared.
    const auto worldBox = [](const engine::Node* node) {
        const Vec2 low = node->convertToWorldSpace({0, 0});
        const Vec2 high = node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    // Both sizes use the same slot, label and cross but lay them out differently, so each is
    // measured. The layer is not closed in between: the large text is laid out in the window that
    // the small one left.
    for (const bool large : {false, true}) {
        if (large) {
            Popups::showLargeInfo("150001", "150600", nullptr);
        } else {
            Popups::showSmallInfo("300404", "300413");
        }
        frames(1);
        const engine::Widget* text = button(Popups::kInfoSlot, "Label_name");
        const engine::Widget* cross = button(Popups::kInfoSlot, "Button_4");
        ASSERT_NE(text, nullptr);
        ASSERT_NE(cross, nullptr);
        const engine::Rect textBox = worldBox(text);
        const engine::Rect crossBox = worldBox(cross);
        EXPECT_TRUE(textBox.intersection(crossBox).isEmpty())
            << (large ? "large" : "small") << ": the text at " << textBox.minX() << ".." << textBox.maxX() << " x "
            << textBox.minY() << ".." << textBox.maxY() << ", the cross at " << crossBox.minX() << ".."
            << crossBox.maxX() << " x " << crossBox.minY() << ".." << crossBox.maxY();
    }
}

TEST_F(CommonPopupLayerTest, TheCapturedHeroesFirstRowStandsRightUnderTheHeadings) {
    Popups::showCaptureList(monsterTile("Aldric"), nullptr);
    // The list was shown before these records existed. They go into the manager first and the
    // notification follows, because it is the notification that makes the list on the screen read
    // them.
    BuildingDataManager::getInstance()->addPrisonDatas(
        RapidJSONUtil::getValueFromJsonString(
            R"({"capture_list": [{"capture_uid": "7", "hero_name": "Brann", "nickname": "Aldric", "capture_time": 5},
                             {"capture_uid": "8", "hero_name": "Cora", "nickname": "Aldric", "capture_time": 4}]})")
            .asValueMap());
    notify(note::kBuildingUiPrisonDataUpdated);
    frames(1);
    auto* list = dynamic_cast<WorldCaptruedHeroWindowScrollLayer*>(
        window(Popups::kCaptureListSlot)->getChildByName("hero_list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getRows().size(), 2u);
    const engine::Widget* row = list->getRows().front();
    // The y axis points up, so a row's top is at its full height and a heading's bottom is at 0,
    // each in its own space. Both become world heights before they are compared.
    const float rowTop = row->convertToWorldSpace({0, row->getContentSize().height}).y;
    const engine::Widget* heading = button(Popups::kCaptureListSlot, "Label_1");
    const float headingsBottom = heading->convertToWorldSpace({0, 0}).y;
    // The row may touch the headings but not overlap them, and the gap must stay under 30 points.
    // With the headings ending at 600, a row top from just above 570 up to 600 passes.
    EXPECT_LE(rowTop, headingsBottom);
    EXPECT_GT(rowTop, headingsBottom - 30) << "a gap of " << headingsBottom - rowTop << " points";
}

TEST_F(CommonPopupLayerTest, TheQuestInformationIsAsHighAsItsInnerPart) {
    Popups::showQuestInfo(7);
    engine::Widget* quest = window(Popups::kQuestInfoSlot);
    engine::Widget* inner = ui_get_child_widget(quest, "quest_info");
    ASSERT_NE(inner, nullptr);
    // The title depends on the number passed in: 7 gives the text of 150003, while the 0 shown
    // further down gives 150001.
    EXPECT_EQ(textOf(Popups::kQuestInfoSlot, "Label_3"), tr("150003"));
    EXPECT_EQ(textOf(Popups::kQuestInfoSlot, "Label_20"), tr("900105"));
    const float height = engine::Director::getInstance()->getVisibleSize().height;
    // The height is cut to a whole number before anything is placed. For an inner part 500.5 high,
    // top is 530 and the window is 630 high; on a screen of 1136 it stands at (1136 - 630) / 2 =
    // 253, with the inner part at 530.
    const int32_t top = int32_t(inner->getContentSize().height + 30);
    EXPECT_EQ(quest->getContentSize().height, float(top + 100));
    EXPECT_EQ(quest->getPositionY(), (height - float(top + 100)) / 2);
    EXPECT_EQ(inner->getPositionY(), float(top));
    Popups::showQuestInfo(0);
    EXPECT_EQ(textOf(Popups::kQuestInfoSlot, "Label_3"), tr("150001"));
    int32_t reenabled = 0;
    // Adds 1 for the one notification that switches scrolling back on and 0 for any other name.
    // The listener holds the local counter by reference, so it is taken off again right after the
    // tap, before the counter goes out of scope.
    engine::NotificationCenter::getInstance()->setListener(
        [&](const std::string& name, engine::Payload) { reenabled += name == "set_scrollview_true"; });
    tapOn(Popups::kQuestInfoSlot, "Button_4");
    engine::NotificationCenter::getInstance()->setListener({});
    EXPECT_EQ(reenabled, 1);
}

TEST_F(CommonPopupLayerTest, MonsterWindowsStandHigherOnTallScreens) {
    // A tile whose type was never set is not shown as a monster: no window is made for the slot.
    Popups::showMonster(std::make_shared<TileData>());
    EXPECT_EQ(window(Popups::kMonsterSlot), nullptr);

    // On a screen 896 high the window stands at 0.55 of the height, about 493, at full size. At
    // 880 it stands at half the height, 440, and is scaled to 0.88.
    engine::Director::getInstance()->setDesignResolutionSize({640, 896});
    Popups::showMonster(monsterTile());
    engine::Widget* monster = window(Popups::kMonsterSlot);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->getPosition(), Vec2(320, 0.55f * 896));
    EXPECT_EQ(monster->getScale(), 1);
    engine::Director::getInstance()->setDesignResolutionSize({640, 880});
    // Shown again so that the layout is worked out for the new size. The pointer from the first
    // show stays good, because the window in the slot is used again.
    Popups::showMonster(monsterTile());
    EXPECT_EQ(monster->getPosition(), Vec2(320, 440));
    EXPECT_FLOAT_EQ(monster->getScale(), 0.88f);
    // The director is shared with the rest of the tests in the process, so the size goes back to
    // 640 x 1136.
    engine::Director::getInstance()->setDesignResolutionSize({640, 1136});
}

/// How the layer answers a tap on the close cross and on the button of a class window.
struct ClassWindowCase {
    // Printed with a failure, since all the cases run in one test.
    const char* name;
    std::function<void()> show;
    Popups::Slot slot;
    // Whether a tap on the cross takes the layer away. It is not read for a case whose cross is
    // null.
    bool crossCloses;
    // False covers two kinds of window: those whose button does something without closing, and
    // those where the tapped widget is a plain text.
    bool buttonCloses;
    /// The widget tapped as the window's button.
    const char* button = "Button_ok";
    /// The window's close cross; none for a window without one.
    const char* cross = "Button_close";
};

TEST_F(CommonPopupLayerTest, EachClassWindowHandlesItsTapsByItsPattern) {
    // Must come before the table is run: the two gift bag cases show the bag with the id 77.
    RechargeDataManager::getInstance()->addGiftBagData({{"id", 77}, {"name", "R10006"}});
    // Each row gives the name, the show call, the slot, whether the cross closes and whether the
    // button closes, then the names of the button and the cross. Names left out fall back on the
    // defaults of the struct, so the "e-mail not valid" row taps Button_close and Button_ok.
    const std::vector<ClassWindowCase> kCases{
        {"hero popup",
         [] {
             Popups::showHeroConfirm(
                 "H10003", "H10002", [] {}, "B100033");
         },
         Popups::kHeroPopupSlot, true, true, "Button_1"},
        {"hero bounty", [] { Popups::showHeroConfirmBounty(1500, [] {}); }, Popups::kHeroPopupSlot, true, true,
         "Button_right"},
        {"bounty", [] { Popups::showBounty(); }, Popups::kBountySlot, true, false, "Button_1"},
        {"gold streak", [] { Popups::showGoldStreak(true); }, Popups::kGoldStreakSlot, true, false, "Label_top"},
        {"gift bag", [] { Popups::showRechargeBag(77, [] {}); }, Popups::kRechargeBagSlot, true, false, "Button_buy"},
        {"rich gift bag", [] { Popups::showRechargeRichBag(77, nullptr); }, Popups::kRechargeRichBagSlot, true, false,
         "Button_buy"},
        {"account", [] { Popups::showAccountChoose(0); }, Popups::kAccountChooseSlot, true, false, "Button_have"},
        {"facebook bound", [] { Popups::showBindFacebookSuccess(); }, Popups::kBindFacebookSuccessSlot, false, true,
         "Button_yes", nullptr},
        {"laws", [] { Popups::showLawsInfoConfirm(); }, Popups::kLawsInfoConfirmSlot, false, false, "Button_yes",
         nullptr},
        {"create account", [] { Popups::showCreatePUXAccount(); }, Popups::kCreatePUXAccountSlot, true, true,
         "Button_left"},
        {"verify e-mail", [] { Popups::showVerifyEmail("a@b.c"); }, Popups::kVerifyEmailSlot, true, true, "Button_yes"},
        {"e-mail bound", [] { Popups::showBindEmailSuccess(); }, Popups::kBindEmailSuccessSlot, false, true,
         "Button_yes", nullptr},
        // Its button stays dimmed until an address and a password are typed.
        {"mini login", [] { Popups::showMiniLogin(); }, Popups::kMiniLoginSlot, true, false, "Button_mail"},
        {"forgot password", [] { Popups::showForgetPassword(); }, Popups::kForgetPasswordSlot, true, false, "Button_6",
         "Button_6_0"},
        {"instructions", [] { Popups::showOperateInstructions(); }, Popups::kOperateInstructionsSlot, true, false,
         "Label_table"},
        {"e-mail not valid", [] { Popups::showEmailNotValid("a@b", 0); }, Popups::kEmailNotValidSlot, true, true},
        // The password's cancel closes; its confirmation waits for the server.
        {"confirm password", [] { Popups::showConfirmPassword("a@b.c", 1); }, Popups::kConfirmPasswordSlot, true, false,
         "Button_6", "Button_6_0"},
        // The frequency has no close: an option is chosen, and the server's answer closes.
        {"pin frequency", [] { Popups::showPinCodeFrequency(); }, Popups::kPinCodeFrequencySlot, false, false,
         "Button_ok", "Panel_2"},
        {"pin setting", [] { Popups::showPinCodeSetting(); }, Popups::kPinCodeSettingSlot, true, true, "Button_1"},
        {"forgot pin", [] { Popups::showForgetPinCode(); }, Popups::kForgetPinCodeSlot, true, true, "Button_no"},
        // The monster's own windows take nothing but their close button; a tap on a text stays with the layer.
        {"monster details", [] { Popups::showMonsterDetail(monsterTile(), nullptr); }, Popups::kMonsterDetailSlot, true,
         false, "Label_top"},
        {"monster spoils", [] { Popups::showMonsterResource(monsterTile()); }, Popups::kMonsterResourceSlot, true,
         false, "Label_top"},
    };
    for (const ClassWindowCase& test : kCases) {
        // The window is shown again for each of its two targets, as the tap on the first may
        // already have closed it.
        for (const char* target : {test.cross, test.button}) {
            if (!target) continue;
            test.show();
            ASSERT_NE(window(test.slot), nullptr) << test.name;
            ASSERT_TRUE(window(test.slot)->isVisible()) << test.name;
            EXPECT_TRUE(layer()->isWindowShowing());
            tapOn(test.slot, target);
            // Compares pointers, not text. That is enough here, because target was copied from one
            // of these two fields.
            const bool closes = target == test.cross ? test.crossCloses : test.buttonCloses;
            EXPECT_EQ(layer() == nullptr, closes) << test.name << " " << target;
            // Windows that stay open after their tap are closed by hand, so that the next round
            // starts on a fresh layer and its result does not depend on the case before.
            if (layer()) layer()->closeLayer();
            // A purchase on a device without a store leaves its alert on the popup layer.
            if (PopupLayer* popups = WindowController::getInstance()->getPopupLayer()) popups->closeAllWindows();
            frames(2);
        }
    }
    // The join window has no cross; its join button closes the layer.
    Popups::showJoinAllianceBenefit();
    ASSERT_NE(window(Popups::kJoinAllianceSlot), nullptr);
    tapOn(Popups::kJoinAllianceSlot, "Button_8");
    EXPECT_EQ(layer(), nullptr);
    frames(2);
    // Taps that the windows did not take fell through to nothing: the layer kept them from the panel.
    EXPECT_EQ(panel->clicks, 0);
}

TEST_F(CommonPopupLayerTest, WorldWindowsRunTheirCloseActionOnTheCrossOnly) {
    int32_t closed = 0;
    Popups::showMonsterDetail(monsterTile(), counting(&closed));
    // A tap on a text of the window neither runs the close action nor takes the layer away.
    tapOn(Popups::kMonsterDetailSlot, "Label_12");
    EXPECT_EQ(closed, 0);
    EXPECT_NE(layer(), nullptr);
    Popups::showMonsterDetail(monsterTile(), counting(&closed));
    tapOn(Popups::kMonsterDetailSlot, "Button_close");
    // The action was handed over twice, once with each show, but the cross runs it a single time.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(layer(), nullptr);
}

TEST_F(CommonPopupLayerTest, TheMonsterWindowClosesOnATapBesideItsBody) {
    // Enters the monster in the world by the route of the map data, so the tile carries a monster
    // configuration, unlike those of monsterTile(). The lookup below names it by x, y and server
    // id.
    WorldDataManager::getInstance()->addTileDatas(
        {{"map_data", ValueVector{ValueMap{{"x", 4},
                                           {"y", 6},
                                           {"server_id", 1},
                                           {"type", TileData::kOldMonster},
                                           {"monster_cfg", ValueMap{{"id", 400101}, {"energy", 10}}}}}}});
    const auto tile = WorldDataManager::getInstance()->getTileData(engine::Vec3(4, 6, 1));
    ASSERT_NE(tile, nullptr);
    Popups::showMonster(tile);
    ASSERT_NE(window(Popups::kMonsterSlot), nullptr);
    // Inside the body, on a text: the window keeps the tap, and stays.
    tapOn(Popups::kMonsterSlot, "Label_5");
    EXPECT_NE(layer(), nullptr);
    EXPECT_EQ(layer()->getKind(), Popups::kMonster);
    // Beside it, in the screen's corner: the window closes.
    tap({4, 4});
    frames(2);
    EXPECT_EQ(layer(), nullptr);
}

TEST_F(CommonPopupLayerTest, TheBountyAndTheRichGiftBagShowWithoutTheDim) {
    Popups::showBounty();
    frames(1);
    EXPECT_TRUE(layer()->isWindowShowing());
    EXPECT_FALSE(layer()->getMask()->isVisible());
    // The bounty is on the same layer and did not ask for the dim; a second window that does ask
    // for it brings it up.
    Popups::showGoldStreak(false);
    frames(1);
    EXPECT_TRUE(layer()->getMask()->isVisible());
    // The window is hidden directly, without a call to the layer. The mask still follows after one
    // frame, so the layer works it out from what is visible and not from its show calls alone.
    window(Popups::kGoldStreakSlot)->setVisible(false);
    frames(1);
    EXPECT_FALSE(layer()->getMask()->isVisible());
    Popups::hideBounty();
    EXPECT_FALSE(window(Popups::kBountySlot)->isVisible());
    // Checked with no frame in between: hiding the bounty counts at once, and the gold streak
    // window is already hidden.
    EXPECT_FALSE(layer()->isWindowShowing());
}

TEST_F(CommonPopupLayerTest, AGiftBagSoldByItsNameOpensItsWindowAndAnUnknownNameTheStore) {
    auto* bags = RechargeDataManager::getInstance();
    // A name that the store has not sent opens the store.
    ItemController::getInstance()->showGiftBagByKey("resource");
    frames(2);
    EXPECT_NE(main->find(ScreenId::RechargeLayer), nullptr);
    // The store is closed before the second half, so that its absence at the end shows that the
    // bag's window was opened in its place.
    main->closeRechargeLayer();
    frames(2);

    // A name that came with the bag shows that bag; one whose record is no longer kept shows the bag that the store
    // knows under its id.
    bags->addSpecialGiftBagData({{"id", 78}, {"special_name", "resource"}, {"name", "R10006"}, {"product_id", "p78"}});
    // Takes away the record kept under the name, after which the bag can be reached by its id
    // alone. The ordinary bag added next has the same id, 78, and is the one that must be shown.
    bags->specialBagMaps.erase("resource");
    bags->addGiftBagData({{"id", 78}, {"name", "R10006"}, {"product_id", "p78"}});
    ItemController::getInstance()->showGiftBagByKey("resource");
    frames(1);
    auto* bag = layer() ? layer()->getWindow<RechargeRichBagWidget>(Popups::kRechargeRichBagSlot) : nullptr;
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->getCurrentId(), 78);
    EXPECT_EQ(main->find(ScreenId::RechargeLayer), nullptr);
}

TEST_F(CommonPopupLayerTest, TheNewRuleShowsCurrentBagsByGroup) {
    const int64_t later = client_timestamp() + 3600000;
    auto* bags = RechargeDataManager::getInstance();
    // Neither of the first two bags is current: one has an end time of 0 and the other ended a
    // moment ago. With nothing to show, no bag window is made.
    bags->addGiftBagData({{"id", 1}, {"show_json", 1}, {"endtime", int64_t(0)}, {"group", 1}});
    bags->addGiftBagData({{"id", 2}, {"show_json", 1}, {"endtime", client_timestamp() - 1000}, {"group", 1}});
    Popups::showNewRuleRechargeRichBag(true);
    EXPECT_EQ(window(Popups::kRechargeRichBagSlot), nullptr);
    bags->addGiftBagData({{"id", 3}, {"show_json", 1}, {"endtime", later}, {"group", 5}, {"product_id", "p3"}});
    bags->addGiftBagData({{"id", 4}, {"show_json", 1}, {"endtime", later}, {"group", 2}, {"product_id", "p4"}});
    // Its group 0 would put this bag before the others, but with show_json at 0 it is left out of
    // the sequence.
    bags->addGiftBagData({{"id", 5}, {"show_json", 0}, {"endtime", later}, {"group", 0}});
    Popups::setFromWherePage("city");
    Popups::showNewRuleRechargeRichBag(true);
    auto* bag = layer()->getWindow<RechargeRichBagWidget>(Popups::kRechargeRichBagSlot);
    ASSERT_NE(bag, nullptr);
    // The page set on the layer is handed to the bag window and cleared from the layer, so it does
    // not stick to the next window shown.
    EXPECT_EQ(bag->getFromWherePage(), "city");
    EXPECT_EQ(layer()->getFromWherePage(), "");
    // The lower group first; "next" steps to the other, which is the last.
    EXPECT_EQ(bag->getCurrentId(), 4);
    EXPECT_FALSE(bag->isAtLast());
    tapOn(Popups::kRechargeRichBagSlot, "Button_next");
    EXPECT_EQ(bag->getCurrentId(), 3);
    EXPECT_TRUE(bag->isAtLast());
    // A later opening of one gift bag keeps nothing of the sequence.
    Popups::showRechargeRichBag(4, nullptr);
    EXPECT_EQ(bag->getCurrentId(), 4);
    // In the sequence before, bag 4 was the first of two and this was false. Shown alone it is the
    // first and the last at once.
    EXPECT_TRUE(bag->isAtLast());
}

TEST_F(CommonPopupLayerTest, TheBagWindowOpenedAgainOnAnotherBagLooksAsANewOne) {
    const int64_t later = client_timestamp() + 3600000;
    auto* bags = RechargeDataManager::getInstance();
    // The two bags differ in more than their id: this one has no name and the next has one, so
    // filling the window with the second has something to change.
    bags->addGiftBagData({{"id", 3}, {"endtime", later}, {"product_id", "p3"}});
    bags->addGiftBagData({{"id", 4}, {"endtime", later}, {"product_id", "p4"}, {"name", "R10006"}});
    Popups::showRechargeRichBag(3, nullptr);
    frames(1);
    ASSERT_NE(layer()->getWindow<RechargeRichBagWidget>(Popups::kRechargeRichBagSlot), nullptr);
    EXPECT_THAT(test::rowsFilledAgain(*main), testing::IsEmpty());
    // The window is kept and filled again with the other bag.
    Popups::showRechargeRichBag(4, nullptr);
    frames(1);
    EXPECT_EQ(layer()->getWindow<RechargeRichBagWidget>(Popups::kRechargeRichBagSlot)->getCurrentId(), 4);
    EXPECT_THAT(test::rowsFilledAgain(*main), testing::IsEmpty());
}

TEST_F(CommonPopupLayerTest, EachKeptWindowShownAgainOnAnotherRecordLooksAsAFreshOne) {
    // The layer keeps each window in its slot between showings: shown on one record and then on another, it must look
    // as the window that a fresh layer shows on the second.
    auto* bags = RechargeDataManager::getInstance();
    // One bag has a name and no end time, the other an end time and no name. A part filled for the
    // first must therefore be emptied again for the second, and not just written over.
    bags->addGiftBagData({{"id", 77}, {"name", "R10006"}, {"product_id", "p77"}});
    bags->addGiftBagData({{"id", 78}, {"product_id", "p78"}, {"endtime", client_timestamp() + 3600000}});
    auto march = std::make_shared<MarchQueue>();
    march->setMarchContent({{"101", 5}});
    // Two monsters and two hoards of the map, apart and unlike.
    auto* world = WorldDataManager::getInstance();
    world->addTileDatas(
        {{"map_data",
          ValueVector{ValueMap{{"x", 4},
                               {"y", 6},
                               {"server_id", 1},
                               {"type", TileData::kOldMonster},
                               {"monster_cfg", ValueMap{{"id", 400101}, {"energy", 10}, {"name", "Wolves"}}}},
                      ValueMap{{"x", 9},
                               {"y", 3},
                               {"server_id", 1},
                               {"type", TileData::kOldMonster},
                               {"monster_cfg", ValueMap{{"id", 400102}, {"energy", 40}, {"name", "Bears"}}}}}}});
    const std::array monsters{world->getTileData(engine::Vec3(4, 6, 1)), world->getTileData(engine::Vec3(9, 3, 1))};
    ASSERT_TRUE(monsters[0] && monsters[1]);
    std::array<std::shared_ptr<TileData>, 2> hoards{std::make_shared<TileData>(), std::make_shared<TileData>()};
    // Plain tiles that differ in this value alone, so a difference between the two looks can come
    // from nothing else.
    hoards[0]->setWildValue(500);
    hoards[1]->setWildValue(12000);
    // Three items and a long text against one item and a single letter: going from the larger
    // reply to the smaller shows whether spare rows or an old height stay behind.
    static constexpr char kGiftOfThree[] = R"({"title": "A Gift",
        "tips": "For you, for the long war ahead, for the kingdom and its walls, and for whatever comes after them.",
        "reward_content": {"item_array": [{"id": 1010101, "nums": 3}, {"id": 1020102, "nums": 2},
                                          {"id": 1010102, "nums": 1}]}})";
    static constexpr char kGiftOfOne[] =
        R"({"title": "B", "tips": "T", "reward_content": {"item_array": [{"id": 1010101, "nums": 1}]}})";
    const auto reply = [](const char* text) { return RapidJSONUtil::getValueFromJsonString(text).asValueMap(); };
    // Two rallies: one nearly full, one just begun.
    std::array<std::shared_ptr<AllianceWarData>, 2> wars{std::make_shared<AllianceWarData>(),
                                                         std::make_shared<AllianceWarData>()};
    // The first rally stands at 95000 of 100000, or 95 percent, and the second at 12 of 800, or
    // 1.5 percent, so both the numbers and the share of the whole differ.
    wars[0]->setId(77);
    wars[0]->setDefenderTroopsTotal(95000);
    wars[0]->setDefenderTroopsMax(100000);
    wars[1]->setId(78);
    wars[1]->setDefenderTroopsTotal(12);
    wars[1]->setDefenderTroopsMax(800);
    // The lord's boosts as his power stands.
    const auto boostsAt = [](int64_t power) {
        // The boosts window takes no argument and reads the shared user, so the power is written
        // before each show. Calling this again with the same power gives the same window, which
        // the comparison below relies on.
        GameUser* user = GameUser::getInstance();
        user->addGeneral({{"target_id", user->getId()}, {"power", power}});
        Popups::showHeroBoosts();
    };
    // Two ways to fill the same slot. Either call may be run more than once, and second must give
    // the same result each time it is run.
    struct Case {
        const char* name;
        std::function<void()> first, second;
        Popups::Slot slot;
    };
    // Besides two records of one kind, some rows change the kind of content within the information
    // slot, such as troops and then a small text. The lambdas keep copies of the shared pointers,
    // so the tiles, wars and march live as long as the table.
    const std::vector<Case> kCases{
        {"hero popup",
         [] {
             Popups::showHeroConfirm(
                 "H10003", "H10002", [] {}, "B100033");
         },
         [] {
             Popups::showHeroConfirm(
                 "B100033", "H10003", [] {}, "H10002");
         },
         Popups::kHeroPopupSlot},
        {"hero bounty", [] { Popups::showHeroConfirmBounty(1500, [] {}); },
         [] { Popups::showHeroConfirmBounty(20, [] {}); }, Popups::kHeroPopupSlot},
        {"gift bag", [] { Popups::showRechargeBag(77, [] {}); }, [] { Popups::showRechargeBag(78, [] {}); },
         Popups::kRechargeBagSlot},
        {"rich gift bag", [] { Popups::showRechargeRichBag(77, nullptr); },
         [] { Popups::showRechargeRichBag(78, nullptr); }, Popups::kRechargeRichBagSlot},
        {"verify e-mail", [] { Popups::showVerifyEmail("a@b.c"); },
         [] { Popups::showVerifyEmail("a.much.longer.address@example.com"); }, Popups::kVerifyEmailSlot},
        {"e-mail not valid", [] { Popups::showEmailNotValid("a@b", 0); }, [] { Popups::showEmailNotValid("c@d", 1); },
         Popups::kEmailNotValidSlot},
        {"confirm password", [] { Popups::showConfirmPassword("a@b.c", 1); },
         [] { Popups::showConfirmPassword("d@e.f", 0); }, Popups::kConfirmPasswordSlot},
        {"quest information", [] { Popups::showQuestInfo(0); }, [] { Popups::showQuestInfo(2); },
         Popups::kQuestInfoSlot},
        {"speed-up confirmation", [] { Popups::showSpeedupConfirm("B100002", "300414", nullptr, nullptr); },
         [] { Popups::showSpeedupConfirm("300404", "300413", nullptr, nullptr); }, Popups::kSpeedupConfirmSlot},
        {"small information", [] { Popups::showSmallInfo("300407", "300408"); },
         [] { Popups::showSmallInfo("300404", "300413"); }, Popups::kInfoSlot},
        {"large information", [] { Popups::showLargeInfo("150001", "150600", nullptr); },
         [] { Popups::showLargeInfo("150002", "150603", nullptr); }, Popups::kInfoSlot},
        {"small, then large information", [] { Popups::showSmallInfo("300407", "300408"); },
         [] { Popups::showLargeInfo("150001", "150600", nullptr); }, Popups::kInfoSlot},
        {"large, then small information", [] { Popups::showLargeInfo("150001", "150600", nullptr); },
         [] { Popups::showSmallInfo("300407", "300408"); }, Popups::kInfoSlot},
        {"a march's, then a tile's troops", [march] { Popups::showWorldTroop(march, nullptr); },
         [] { Popups::showWorldTroop(monsterTile(), nullptr); }, Popups::kInfoSlot},
        {"troops, then small information", [march] { Popups::showWorldTroop(march, nullptr); },
         [] { Popups::showSmallInfo("300407", "300408"); }, Popups::kInfoSlot},
        {"captured heroes", [] { Popups::showCaptureList(monsterTile("Aldric"), nullptr); },
         [] { Popups::showCaptureList(monsterTile("Brann", "Iron Wolves"), nullptr); }, Popups::kCaptureListSlot},
        {"monster", [monsters] { Popups::showMonster(monsters[0]); }, [monsters] { Popups::showMonster(monsters[1]); },
         Popups::kMonsterSlot},
        {"monster details", [monsters] { Popups::showMonsterDetail(monsters[0], nullptr); },
         [monsters] { Popups::showMonsterDetail(monsters[1], nullptr); }, Popups::kMonsterDetailSlot},
        {"monster spoils", [hoards] { Popups::showMonsterResource(hoards[0]); },
         [hoards] { Popups::showMonsterResource(hoards[1]); }, Popups::kMonsterResourceSlot},
        {"gold streak", [] { Popups::showGoldStreak(true); }, [] { Popups::showGoldStreak(false); },
         Popups::kGoldStreakSlot},
        {"account choice", [] { Popups::showAccountChoose(0); }, [] { Popups::showAccountChoose(2); },
         Popups::kAccountChooseSlot},
        {"gift code rewards", [reply] { Popups::showCDKeyReward(reply(kGiftOfThree)); },
         [reply] { Popups::showCDKeyReward(reply(kGiftOfOne)); }, Popups::kCDKeyRewardSlot},
        {"hero boosts", [boostsAt] { boostsAt(1200); }, [boostsAt] { boostsAt(45000000); }, Popups::kHeroBoostsSlot},
        {"rally reinforcement", [wars] { Popups::showAllianceWarReinforce(wars[0]); },
         [wars] { Popups::showAllianceWarReinforce(wars[1]); }, Popups::kWorldReinforceSlot},
    };
    // Closing the layer drops the windows that it keeps, which is what makes the next show a fresh
    // one. The frames let the removal happen before anything else is shown.
    const auto closeAll = [this] {
        if (layer()) layer()->closeLayer();
        if (PopupLayer* popups = WindowController::getInstance()->getPopupLayer()) popups->closeAllWindows();
        frames(2);
    };
    // Describes the window as a list of strings that can be compared. A window that is missing or
    // hidden gives an empty list.
    const auto look = [this](Popups::Slot slot) {
        engine::Widget* shown = window(slot);
        return shown && shown->isVisible() ? test::rowLook(*shown) : std::vector<std::string>{};
    };
    // Each case takes three looks: the first record, the second shown over it in the kept window,
    // and the second on a new layer. The last two must be equal.
    for (const Case& test : kCases) {
        test.first();
        frames(1);
        const std::vector<std::string> before = look(test.slot);
        test.second();
        frames(1);
        const std::vector<std::string> again = look(test.slot);
        // Without this, a window that did not come up at all would give two empty looks that
        // agree, and the case would pass.
        ASSERT_FALSE(again.empty()) << test.name;
        // The two records show otherwise, or the case shows nothing.
        EXPECT_NE(before, again) << test.name;
        // Needed before the second show is repeated: on the same layer the kept window would be
        // compared with itself.
        closeAll();
        test.second();
        frames(1);
        EXPECT_EQ(again, look(test.slot)) << test.name;
        closeAll();
    }
}

TEST_F(CommonPopupLayerTest, AStoredPinExpiryClosesTheLayer) {
    Popups::showPinCodeFrequency();
    // Posts the notification by hand in place of the exchange with the server. The window has no
    // close of its own, so this is what takes the layer away.
    notify("PinCodeFrequencyWindowSetPinCodeExpireOK");
    frames(2);
    EXPECT_EQ(layer(), nullptr);
}

TEST_F(CommonPopupLayerTest, AShowBeforeTheRemovalReachesTheOldLayerAndGoesWithIt) {
    Popups::showGoldStreak(true);
    Popups* old = layer();
    // This only starts the close. The layer stays in the scene until the frames below have run, so
    // the next show still finds it and puts its window there.
    old->closeLayer();
    Popups::showBindEmailSuccess();
    EXPECT_EQ(layer(), old);
    frames(2);
    EXPECT_EQ(layer(), nullptr);
    Popups::showBindEmailSuccess();
    // The windows of the old layer are not carried over: the new one has no window in the slot
    // that was filled at the start.
    EXPECT_EQ(layer()->getWindow(Popups::kGoldStreakSlot), nullptr);
}

TEST_F(CommonPopupLayerTest, TheMonsterDetailsCrossBringsTheMonsterWindowBackInAFreshLayer) {
    WorldDataManager::getInstance()->addTileDatas(
        {{"map_data", ValueVector{ValueMap{{"x", 4},
                                           {"y", 6},
                                           {"server_id", 1},
                                           {"type", TileData::kOldMonster},
                                           {"monster_cfg", ValueMap{{"id", 400101}, {"energy", 10}}}}}}});
    const auto tile = WorldDataManager::getInstance()->getTileData(engine::Vec3(4, 6, 1));
    ASSERT_NE(tile, nullptr);
    // Goes through the controller and the tile's id rather than calling the layer. Shown on the
    // layer directly, with an action that just counts, the same cross leaves no layer behind; by
    // this route the monster window comes back.
    WorldController::getInstance()->showMonsterDetail(tile->getId());
    // Kept for a comparison of addresses. The layer it points to is gone after the cross, so it
    // must not be read through later.
    Popups* detailLayer = layer();
    ASSERT_NE(window(Popups::kMonsterDetailSlot), nullptr);
    tapOn(Popups::kMonsterDetailSlot, "Button_close");
    frames(2);
    // The details' layer went with the cross; the monster window came back on a layer of its own.
    ASSERT_NE(layer(), nullptr) << "the monster window did not come back";
    EXPECT_NE(layer(), detailLayer);
    EXPECT_EQ(layer()->getKind(), Popups::kMonster);
    ASSERT_NE(window(Popups::kMonsterSlot), nullptr);
    EXPECT_TRUE(window(Popups::kMonsterSlot)->isVisible());
    // The slot of the details is empty, which shows again that the monster window stands on a new
    // layer and not on the one the details used.
    EXPECT_EQ(window(Popups::kMonsterDetailSlot), nullptr);
}

}  // namespace
