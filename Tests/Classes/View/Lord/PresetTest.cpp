/*
 * Plays server replies and taps against the preset screens (skill tree, editor and list), the
 * hero's revival, another lord's equipment window and the head chooser. The fixture brings in the
 * hero with "eghi" and the presets with "egpd", puts items in the bag, opens a screen, and the
 * tests compare widgets and the requests sent. Hero and presets have to arrive before a preset
 * screen is opened, because it is filled from them. Many tests tap twice without answering the
 * first request, to check that a second one is held back until the reply.
 */
#include <gmock/gmock.h>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Hero/SkillDesc.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Lord/LordHeadsLayer.h"
#include "Classes/View/Lord/OtherHeroEquipmentWindow.h"
#include "Classes/View/Lord/PreSetEditLayer.h"
#include "Classes/View/Lord/PreSetListLayer.h"
#include "Classes/View/Lord/PreSetSkillLayer.h"
#include "Classes/View/Lord/PreSetSkillTreeLayer.h"
#include "Classes/View/Lord/ReviveHeroWindowWidget.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Core/Color.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"
#include "Tests/Game/RowRefills.h"

namespace {

// The builder opens husbandry at level 2; levels cost 1, 1, 1, 2 and 2 points.
constexpr int32_t kPresetBuilder = 500001;
constexpr int32_t kPresetHusbandry = 500002;
// Spent by an activation, so tests that expect the "pa" request put it in the bag with hold()
// first.
constexpr int32_t kPresetActivation = 1000210;
constexpr int32_t kPresetResetItem = 1000212;
// A core sword of the fourth grade.
constexpr int32_t kPresetCoreSword = 320004;

class PresetTest : public test::AllianceViewTest {
protected:
    /// The player's hero with these points of his own, level 24.
    void ownHero(int32_t points = 9) {
        // The hero's own tree stays empty and his default 9 points differ from the presets' 4 and
        // 3, so a preset screen that read the hero's data would show wrong numbers.
        test::receive("eghi", R"({"target_id":"me","hero_id":75900,"level":24,"skill_point":)" +
                                  std::to_string(points) + R"(,"monster_point":2,"skill_tree":{}})");
    }

    /// Three slots: an active preset "War", an unnamed idle one and a slot not held; `places` are the first preset's
    /// places as the server sends them.
    void presets(const std::string& places = "{}", const std::string& secondTree = "{}") {
        // Two presets against a slot_max of 3 leave one slot locked. Both `places` and
        // `secondTree` are pasted in as JSON objects. A test may call this again while a screen is
        // open, to play a fresh list from the server.
        test::receive("egpd", R"({"slot_max":3,"hero_presets":[)"
                              R"({"id":1,"status":1,"name":"War","hero_equipment":)" +
                                  places +
                                  R"(,"hero_skill":{"skill_point":4,"monster_point":1,"skill_tree":{}}},)"
                                  R"({"id":2,"status":0,"name":"","hero_skill":{"skill_point":3,"monster_point":2,)"
                                  R"("skill_tree":)" +
                                  secondTree + "}}]}");
    }

    void hold(int32_t itemId, int32_t count) {
        // The item id serves as the id of the bag entry too, which keeps entries of different
        // items apart.
        GameUser::getInstance()->addItem(
            ValueMap{{"id", itemId}, {"uid", "me"}, {"item_id", itemId}, {"item_nums", count}});
    }

    template <class Layer>
    Layer* find() {
        // Looks at the direct children of the main scene and takes the first of the wanted type,
        // without asking whether it is visible. Null therefore means that the layer is not
        // attached there, which is how tests check that a screen has closed.
        for (engine::Node* child : main->getChildren()) {
            if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
        }
        return nullptr;
    }

    PreSetSkillLayer* openSkills(const std::string& uid, int32_t preset) {
        HeroController::getInstance()->openPreSetSkillLayer(uid, preset);
        frames(4);
        return find<PreSetSkillLayer>();
    }

    PreSetEditLayer* openEditor() {
        main->showPreSetEditLayer();
        frames(2);
        // Requests made by the opening are dropped, so the counts in the tests start from zero.
        socket->takeSent();
        return main->getPreSetEditLayer<PreSetEditLayer>();
    }

    engine::Widget* cardOf(PreSetEditLayer* editor, int32_t slot) {
        // Matches on the card's data index, which is the preset's id (1 or 2 here), not its
        // position in the list. Locked slots are kept in getLockedCards() and aren't found this
        // way.
        for (engine::Widget* card : editor->getPresetCards())
            if (card->getDataIndex() == slot) return card;
        return nullptr;
    }

    void learnPress(PreSetSkillTreeLayer* tree) { tapOn(tree->getLearnButton()); }
    void closeWindow(PreSetSkillTreeLayer* tree) { tapOn(ui_get_child_widget(tree->getLearnWindow(), "Button_c")); }
};

// --- The preset skill page and tree

TEST_F(PresetTest, APresetSpendsItsOwnPointsAndSendsTheLevelReachedNotTheHeros) {
    ownHero(9);
    presets();
    PreSetSkillLayer* page = openSkills("me", 2);
    ASSERT_NE(page, nullptr);
    PreSetSkillTreeLayer* tree = page->getSkillTreeLayer();
    ASSERT_NE(tree, nullptr);
    // The preset's three points, not the hero's nine.
    EXPECT_TRUE(test::showsText(page, "Skill points: 3"));
    EXPECT_EQ(tree->getTreeItemStatus(kPresetBuilder), kTreeItemAvailable);
    EXPECT_EQ(tree->getTreeItemStatus(kPresetHusbandry), kTreeItemLocked);
    tapOn(tree->getTreeItem(kPresetBuilder));
    ASSERT_TRUE(tree->isWindowShowing());
    learnPress(tree);
    learnPress(tree);
    // Two levels at 1 point each: 3 - 1 - 1 = 1.
    EXPECT_EQ(tree->getLeftPoints(), 1);
    seconds(1.1f);
    const auto requests = sent("plsp");
    ASSERT_EQ(requests.size(), 1U);
    // Unlike the hero's own "lsp", the request names the preset, here 2, beside the skill and the
    // level reached.
    EXPECT_EQ(requests[0].getParams(),
              (ValueMap{{"presets_id", 2}, {"skill_id", kPresetBuilder}, {"skill_add_points", 2}}));
    closeWindow(tree);
    EXPECT_TRUE(sent("plsp").empty());
    // The hero's command must stay silent, or the levels would be learned on his own tree.
    EXPECT_TRUE(sent("lsp").empty());

    // The learned levels come with the preset; the tree then keeps its own count of points.
    test::receive("eplsp", R"({"presets_id":2,"status":0,"hero_skill":{"skill_tree":{"500001":2},"skill_point":1}})");
    frames(2);
    EXPECT_EQ(tree->getTreeItemInfo(kPresetBuilder).level, 2);
    EXPECT_EQ(tree->getTreeItemStatus(kPresetHusbandry), kTreeItemAvailable);
    EXPECT_EQ(tree->getLeftPoints(), 1);
}

TEST_F(PresetTest, OpeningAndClosingTheLearnWindowWithoutAStepSendsNothing) {
    ownHero();
    // With the builder at 5 husbandry is open, and the preset has 3 points. A step could be paid,
    // so the silence checked below comes from no step having been taken.
    presets("{}", R"({"500001":5})");
    PreSetSkillTreeLayer* tree = openSkills("me", 2)->getSkillTreeLayer();
    ASSERT_NE(tree, nullptr);
    // At its top level whatever else holds.
    EXPECT_EQ(tree->getTreeItemStatus(kPresetBuilder), kTreeItemFinished);
    tapOn(tree->getTreeItem(kPresetHusbandry));
    ASSERT_TRUE(tree->isWindowShowing());
    EXPECT_EQ(test::textOf(tree->getLearnWindow(), "Label_2"), "Lv.0");
    // Lets the sending delay run out before closing, so neither the delay nor the closing may send
    // an unchanged level.
    seconds(1.1f);
    closeWindow(tree);
    EXPECT_TRUE(sent("plsp").empty());
}

TEST_F(PresetTest, ASkillAtItsTopLevelShowsItsValueAsAWholeNumber) {
    // Replaces the builder's description before the tree is opened. `value` has one entry per
    // level, so level 5 reads the last one, 7.5.
    SkillDesc::modifySkillDesc({Value(ValueMap{{"id", kPresetBuilder},
                                               {"hero_id", 75900},
                                               {"type1", 0},
                                               {"type", 0},
                                               {"position", "1;3"},
                                               {"name", "skill_name_1"},
                                               {"description", "skill_des_1"},
                                               {"icon", "skill_icon_1"},
                                               {"lv_max", 5},
                                               {"effect", "2000"},
                                               {"value", "1.5;3;4.5;6;7.5"},
                                               {"skill_point", "1;1;1;2;2"}})});
    ownHero();
    presets("{}", R"({"500001":5})");
    PreSetSkillTreeLayer* tree = openSkills("me", 2)->getSkillTreeLayer();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->getTreeItemStatus(kPresetBuilder), kTreeItemFinished);
    tapOn(tree->getTreeItem(kPresetBuilder));
    ASSERT_TRUE(tree->isWindowShowing());
    std::vector<std::string> centres;
    for (engine::Node* child : tree->getLearnWindow()->getChildren()) {
        auto* row = dynamic_cast<engine::Widget*>(child);
        // Collects the visible rows that have a centre label. At the top level there is no next
        // value to set beside the present one, and a single such row is expected.
        if (row && row->isVisible() && ui_get_child_widget(row, "Label_center")) {
            centres.push_back(test::textOf(row, "Label_center"));
        }
    }
    ASSERT_EQ(centres.size(), 1U);
    // 7.5 is cut to 7, not rounded up to 8.
    EXPECT_THAT(centres[0], testing::HasSubstr("+7%"));
    EXPECT_THAT(centres[0], testing::Not(testing::HasSubstr("7.5")));
}

TEST_F(PresetTest, AnotherLordsPresetTreeWaitsForHisHeroAndIsForViewingOnly) {
    ownHero();
    presets();
    PreSetSkillLayer* page = openSkills("other", 1);
    ASSERT_NE(page, nullptr);
    // The presets are here already, but the tree also needs the hero of "other", who is asked for
    // once.
    EXPECT_EQ(sent("ghi").size(), 1U);
    EXPECT_EQ(page->getSkillTreeLayer(), nullptr);
    test::receive("eghi", R"({"target_id":"other","hero_id":75900,"level":30,"skill_point":0,"skill_tree":{}})");
    frames(2);
    PreSetSkillTreeLayer* tree = page->getSkillTreeLayer();
    ASSERT_NE(tree, nullptr);
    tapOn(tree->getTreeItem(kPresetBuilder));
    // The builder needs no other skill first, so the window stays shut because the tree belongs to
    // another lord, not because the skill is locked.
    EXPECT_FALSE(tree->isWindowShowing());
    seconds(1.1f);
    EXPECT_TRUE(sent("plsp").empty());
}

TEST_F(PresetTest, APresetTreeListsTheSkillsOfTheHeroItIsGivenNotThePlayers) {
    ownHero();
    presets();
    // The second hero's skills are numbered from 500101.
    constexpr int32_t kSecondHero = 75901;
    PreSetSkillTreeLayer* tree = PreSetSkillTreeLayer::create();
    ASSERT_NE(tree, nullptr);
    main->addChild(tree);
    // The tree is made without its page and told the hero directly. The player's own hero is
    // 75900, so listing skill 500001 would mean that the given hero was ignored.
    tree->updateLord("other", SkillTreeLayer::kSkillTree, 1, 0, kSecondHero);
    EXPECT_NE(tree->getTreeItem(500101), nullptr);
    EXPECT_EQ(tree->getTreeItem(kPresetBuilder), nullptr);
}

// --- The preset editor

TEST_F(PresetTest, TheEditorShowsACardPerSlotInOrderWithTheLockedSlotLast) {
    ownHero();
    presets();
    PreSetEditLayer* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    // Two held presets and one locked slot add up to the slot_max of 3.
    ASSERT_EQ(editor->getPresetCards().size(), 2U);
    ASSERT_EQ(editor->getLockedCards().size(), 1U);
    engine::Widget* war = cardOf(editor, 1);
    engine::Widget* unnamed = cardOf(editor, 2);
    EXPECT_EQ(test::textOf(war, "Label_name"), "War");
    // The second preset's name arrives empty, and the editor puts this text in its place. The hero
    // page's list falls back on the slot number instead.
    EXPECT_EQ(test::textOf(unnamed, "Label_name"), "Unnamed Preset");
    EXPECT_TRUE(ui_get_child_widget(war, "Image_select")->isVisible());
    EXPECT_FALSE(ui_get_child_widget(unnamed, "Image_select")->isVisible());
    EXPECT_EQ(test::textOf(unnamed, "Label_hero_999"), "3");
    EXPECT_EQ(test::textOf(editor->getLockedCards()[0], "Label_84"), "Buy this preset slot to open it.");
    // Stacked downwards: the first slot stands highest, the locked one lowest.
    EXPECT_GT(war->getPositionY(), unnamed->getPositionY());
    EXPECT_GT(unnamed->getPositionY(), editor->getLockedCards()[0]->getPositionY());
}

TEST_F(PresetTest, ActivatingSpendsTheHeldItemAndClosesTheEditorButTheActivePresetOnlyTellsSo) {
    ownHero();
    presets();
    hold(kPresetActivation, 1);
    PreSetEditLayer* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    tapOn(ui_get_child_widget(cardOf(editor, 2), "Button_blue"));
    frames(2);
    const auto requests = sent("pa");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].getParams(), (ValueMap{{"presets_id", 2}}));
    frames(2);
    // The editor closes once the request is out; no reply has been played.
    EXPECT_EQ(find<PreSetEditLayer>(), nullptr);

    // No new list has come since, so preset 1 is still the active one when the editor opens again.
    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    tapOn(ui_get_child_widget(cardOf(editor, 1), "Button_blue"));
    frames(2);
    EXPECT_TRUE(sent("pa").empty());
    EXPECT_TRUE(test::showsText(main, "This preset is already active."));
}

TEST_F(PresetTest, ASecondResetWhileTheFirstIsOutSendsNothingAndTheAnswerFreesTheButton) {
    ownHero();
    presets();
    // Two items are held, so the second tap isn't held back for want of one.
    hold(kPresetResetItem, 2);
    PreSetEditLayer* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    tapOn(ui_get_child_widget(cardOf(editor, 2), "Button_red"));
    frames(2);
    EXPECT_EQ(sent("pre").size(), 1U);
    // The card is looked up again for each tap, so the test keeps no pointer to a card across a
    // refresh.
    tapOn(ui_get_child_widget(cardOf(editor, 2), "Button_red"));
    frames(2);
    EXPECT_TRUE(sent("pre").empty());
    // A list of the presets, as another screen or a push brings it, fills the cards and leaves the reset waiting.
    presets();
    frames(2);
    // The waiting mark has to be on the button after the cards were filled again; if the refill
    // lost it, the next tap would send a second reset.
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(ui_get_child_widget(cardOf(editor, 2), "Button_red")));
    tapOn(ui_get_child_widget(cardOf(editor, 2), "Button_red"));
    frames(2);
    EXPECT_TRUE(sent("pre").empty());
    // Its own answer frees it, and the list that follows it shows the reset preset.
    test::receive("epre", "{}");
    presets();
    frames(2);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(ui_get_child_widget(cardOf(editor, 2), "Button_red")));
    tapOn(ui_get_child_widget(cardOf(editor, 2), "Button_red"));
    frames(2);
    // Exactly one request: the taps made during the wait were dropped, not stored up for later.
    EXPECT_EQ(sent("pre").size(), 1U);
}

TEST_F(PresetTest, ARenameSendsTheTypedNameOnceWhileItIsOut) {
    ownHero();
    presets();
    PreSetEditLayer* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    // The tap picks the preset to rename, as onCompleteEdit() is handed the text alone.
    tapOn(ui_get_child_widget(cardOf(editor, 2), "Label_name"));
    editor->onCompleteEdit("Siege");
    // Comes before any answer to the first name, so it is dropped and "Siege" remains the name
    // sent.
    editor->onCompleteEdit("Siege again");
    const auto requests = sent("psn");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].getParams(), (ValueMap{{"presets_id", 2}, {"name", "Siege"}}));
}

TEST_F(PresetTest, AVanishedPieceLeavesItsCountdownAndTheOthersGoOn) {
    ownHero();
    // Lies so far ahead that neither countdown can run out during the test; one that disappears
    // does so because its piece is gone.
    const int64_t later = client_timestamp() + 3'600'000;
    auto piece = [later](int32_t id) {
        return ValueMap{
            {"id", id},           {"uid", "me"},          {"equipment_id", kPresetCoreSword}, {"equipment_quality", 1},
            {"timestamp", later}, {"magic_formula_id", 0}};
    };
    // The pieces are stored before the presets refer to them by the ids 11 and 12; the end times
    // come from these records, since the places in the preset message carry none.
    EquipmentDataManager::getInstance()->addEquipmentDatas({Value(piece(11)), Value(piece(12))});
    presets(R"({"pos1":{"id":11,"equipment_id":320004,"equipment_quality":1,"gem1":0,"gem2":0,"gem3":0,"gem4":0},)"
            R"("pos2":{"id":12,"equipment_id":320004,"equipment_quality":1,"gem1":0,"gem2":0,"gem3":0,"gem4":0}})");
    PreSetEditLayer* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->getCoreCountdowns().size(), 2U);
    // An in-place refresh adds no second pair for a place already counted.
    notify("ui_preset_equipment_updated");
    EXPECT_EQ(editor->getCoreCountdowns().size(), 2U);
    // Seven places on each of the two cards. The presets fill just two of them, so empty places
    // have panels as well.
    EXPECT_EQ(editor->getPlacePanels().size(), 14U);

    // The new data holds piece 12 alone, which takes piece 11 away while its countdown is still
    // running.
    EquipmentDataManager::getInstance()->addEquipmentDatas({Value(piece(12))});
    // Lets the countdowns tick once, which is when the missing piece is noticed.
    seconds(1.1f);
    ASSERT_EQ(editor->getCoreCountdowns().size(), 1U);
    // Each entry pairs the piece's id with the panel that shows its time. The one left must be 12,
    // with its time still shown.
    EXPECT_EQ(editor->getCoreCountdowns()[0].first, 12);
    engine::Widget* second = ui_get_child_widget(editor->getCoreCountdowns()[0].second, "Panel_a");
    EXPECT_TRUE(ui_get_child_widget(second, "Image_time")->isVisible());
    EXPECT_NE(test::textOf(second, "Label_time"), "");
}

TEST_F(PresetTest, ACardFilledAgainInPlaceShowsNoTimeOfTheStateBefore) {
    ownHero();
    // A core sword that is not counting down: an idle preset shows how long it lasts once worn.
    EquipmentDataManager::getInstance()->addEquipmentDatas({Value(ValueMap{{"id", 21},
                                                                           {"uid", "me"},
                                                                           {"equipment_id", kPresetCoreSword},
                                                                           {"equipment_quality", 1},
                                                                           {"timestamp", 0},
                                                                           {"duration", 7200},
                                                                           {"magic_formula_id", 0}})});
    // The two statuses are 1 - secondStatus and secondStatus, so exactly one preset is active:
    // serve(0) gives the first, serve(1) the second. Everything else stays the same, and a change
    // on the card can come from the status alone.
    const auto serve = [](int32_t secondStatus) {
        test::receive("egpd", R"({"slot_max":3,"hero_presets":[)"
                              R"({"id":1,"status":)" +
                                  std::to_string(1 - secondStatus) +
                                  R"(,"name":"War","hero_skill":{"skill_point":4,"monster_point":1,"skill_tree":{}}},)"
                                  R"({"id":2,"status":)" +
                                  std::to_string(secondStatus) +
                                  R"(,"name":"","hero_equipment":{"pos1":{"id":21,"equipment_id":320004,)"
                                  R"("equipment_quality":1,"gem1":0,"gem2":0,"gem3":0,"gem4":0}},)"
                                  R"("hero_skill":{"skill_point":3,"monster_point":2,"skill_tree":{}}}]})");
    };
    serve(0);
    PreSetEditLayer* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    // Finds place 1 of the second preset anew at each call, because a refill may have changed the
    // panels since the last one.
    const auto placeOfSecond = [&] {
        for (const auto& [preset, panel] : editor->getPlacePanels())
            if (preset == 2 && panel->getDataIndex() == 1) return ui_get_child_widget(panel, "Panel_a");
        // The cast gives both returns the same type; with a bare nullptr the lambda's return type
        // could not be deduced.
        return static_cast<engine::Widget*>(nullptr);
    };
    ASSERT_NE(placeOfSecond(), nullptr);
    // The expected text is built with the game's own formatter from the duration 7200, so the test
    // doesn't depend on its wording.
    EXPECT_EQ(test::textOf(placeOfSecond(), "Label_time"), game::ui::getText(getTimeDiffDeviationString(7200)));

    // The second preset turns active, and its card is filled again in place: an active card shows no duration.
    serve(1);
    // Receiving the list changes the data, and this notice has the open editor fill its cards from
    // it.
    notify("ui_preset_equipment_updated");
    ASSERT_NE(placeOfSecond(), nullptr);
    EXPECT_EQ(test::textOf(placeOfSecond(), "Label_time"), "");
    EXPECT_FALSE(ui_get_child_widget(placeOfSecond(), "Image_time")->isVisible());
    // Every card, filled with its preset before and after the change and with the others', shows what a new card of
    // that preset shows; and each shows its own preset, its places reached by taps, afterwards.
    EXPECT_THAT(test::rowsFilledAgain(*main), testing::IsEmpty());
    ASSERT_NE(placeOfSecond(), nullptr);
    EXPECT_EQ(test::textOf(placeOfSecond(), "Label_time"), "");
    // Still one panel per place after all the refills: a card filled again must not add its places
    // a second time.
    EXPECT_EQ(editor->getPlacePanels().size(), 2U * PreSetEditLayer::kPlaces);
}

TEST_F(PresetTest, TheHeroPagesListActivatesAnIdlePresetOnceWhileTheAnswerIsOut) {
    ownHero();
    presets();
    hold(kPresetActivation, 2);
    auto* list = PreSetListLayer::create();
    ASSERT_NE(list, nullptr);
    UIManager::getInstance()->openLayer(list);
    // Draws the rows from the presets received above; the list is opened here without the hero
    // page, so the test calls this itself.
    list->refreshView();
    frames(1);
    // Unlike the editor, the list keeps locked slots among its rows, so there are three, the last
    // with a lock.
    ASSERT_EQ(list->getRows().size(), 3U);
    EXPECT_EQ(test::textOf(list->getRows()[0], "Label_name"), "War");
    EXPECT_EQ(test::textOf(list->getRows()[1], "Label_name"), "Preset 2");
    EXPECT_TRUE(ui_get_child_widget(list->getRows()[2], "Image_lock")->isVisible());
    tapOn(list->getRows()[1]);
    frames(1);
    EXPECT_EQ(sent("pa").size(), 1U);
    tapOn(list->getRows()[1]);
    frames(1);
    // The second item is still there to be spent, so it is the open request that holds this tap
    // back.
    EXPECT_TRUE(sent("pa").empty());
    // The list drawn again while the answer is out, as the hero page's button opens it, still waits.
    list->refreshView();
    frames(1);
    tapOn(list->getRows()[1]);
    frames(1);
    EXPECT_TRUE(sent("pa").empty());
}

// --- The revival and another lord's equipment

TEST_F(PresetTest, OutsideAnAllianceTheRevivalFillsAtOnceAndOffersOnlyCoins) {
    auto* window = ReviveHeroWindowWidget::create();
    ASSERT_NE(window, nullptr);
    window->showWindow();
    WindowController::getInstance()->showWindow(window);
    frames(2);
    // Without an alliance there is no shop to ask, and the window is filled without waiting for a
    // reply.
    EXPECT_TRUE(sent("gasi").empty());
    EXPECT_TRUE(test::showsText(window, "1,000"));
    EXPECT_TRUE(test::showsText(window, "Not in stock"));
    tapOn(ui_get_child_widget(window, "Panel_right"));
    // The right panel offers loyalty, which can't be chosen here, so the tap leaves the selection
    // on coins.
    EXPECT_EQ(window->getSelection(), ReviveHeroWindowWidget::kCoins);
    EXPECT_TRUE(static_cast<engine::Button*>(window->getConfirmButton())->isBright());
}

TEST_F(PresetTest, InAnAllianceLoyaltyIsChosenOnceTheShopHoldsTheFeatherAndASecondTapSendsNothing) {
    joinAs(1);
    // 1500 is short of the 2,000 that the feather turns out to cost.
    GameUser::getInstance()->addLordInfo(ValueMap{{"target_id", "me"}, {"loyalty", 1500}});
    auto* window = ReviveHeroWindowWidget::create();
    ASSERT_NE(window, nullptr);
    window->showWindow();
    WindowController::getInstance()->showWindow(window);
    frames(1);
    EXPECT_EQ(sent("gasi").size(), 1U);
    // The shop's stock decides whether loyalty can be chosen: two feathers are left, so the right
    // panel gets its price.
    test::receive("egasi", R"({"inventory":[{"id":4,"item_id":1000120,"item_nums":2}],"points":0})");
    frames(2);
    auto* price = ui_get_child_text(ui_get_child_widget(window, "Panel_right"), "Label_text1");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getString(), "2,000");
    // 1500 < 2,000, so the price is red. Loyalty can still be selected below, but the confirm
    // button stays dim and a tap on it sends nothing.
    EXPECT_EQ(price->getTextColor(), engine::colors::kRed);
    tapOn(ui_get_child_widget(window, "Panel_right"));
    EXPECT_EQ(window->getSelection(), ReviveHeroWindowWidget::kLoyalty);
    EXPECT_FALSE(static_cast<engine::Button*>(window->getConfirmButton())->isBright());
    tapOn(window->getConfirmButton());
    EXPECT_TRUE(sent("rhe").empty());

    GameUser::getInstance()->addLordInfo(ValueMap{{"target_id", "me"}, {"loyalty", 2500}});
    // Goes to coins and back, so that loyalty is chosen afresh with 2500, which covers the 2,000.
    tapOn(ui_get_child_widget(window, "Panel_left"));
    tapOn(ui_get_child_widget(window, "Panel_right"));
    ASSERT_TRUE(static_cast<engine::Button*>(window->getConfirmButton())->isBright());
    tapOn(window->getConfirmButton());
    // The first "rhe" is unanswered at this point, so this tap must not pay a second time.
    tapOn(window->getConfirmButton());
    const auto requests = sent("rhe");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].getParams(), (ValueMap{{"purchase_by_contribution", true}}));
    test::receive("erhe", R"({"hero_id":75900,"status":0})");
    frames(3);
    // The window's title is gone from the scene, which shows that the reply closed it.
    EXPECT_FALSE(test::showsText(main, "Revive Hero"));
}

TEST_F(PresetTest, AnotherLordsEquipmentShowsItsRowAndAnUnknownOneKeepsTheLayout) {
    auto* window = OtherHeroEquipmentWindow::create();
    ASSERT_NE(window, nullptr);
    // The window is filled without being put on the scene, so the label is read from its layout.
    // The name comes from the equipment id.
    window->showWindow({.id = 1, .equipmentId = 320102, .quality = 2});
    EXPECT_EQ(test::textOf(window->getLayout(), "Label_4"), "Knight's Helm");
    auto* unknown = OtherHeroEquipmentWindow::create();
    ASSERT_NE(unknown, nullptr);
    // Reads the layout's own text before filling. Id 999 names no known equipment, and comparing
    // with this text shows that the label was left alone without fixing what it says.
    const std::string before = test::textOf(unknown->getLayout(), "Label_4");
    unknown->showWindow({.id = 1, .equipmentId = 999, .quality = 2});
    EXPECT_EQ(test::textOf(unknown->getLayout(), "Label_4"), before);
}

}  // namespace

namespace {

// An unnamed namespace opened again in the same source file is the same namespace, so the fixture
// declared above can be used here.
TEST_F(PresetTest, TheProfilesHeadChangeOpensTheHeadChooserWhenTheItemIsHeld) {
    // The item has to be in the bag before the call, as holding it is the condition for the
    // chooser to open.
    hold(LordInfo::kHeadItem, 1);
    openLordHeadChange("NewLordInfoLayer");
    frames(3);
    LordHeadsLayer* heads = find<LordHeadsLayer>();
    ASSERT_NE(heads, nullptr);
    EXPECT_TRUE(heads->isVisible());
}

}  // namespace
