// The hero's boosts: the values of the list's lines, the changes that float over the hero page, and the list itself.

#include "Classes/Config/Hero/HeroBoostConfig.h"
#include "Classes/Config/ReleasedIds.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Lord/HeroBoostValues.h"
#include "Classes/View/Lord/HeroBoostsLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using test::textOf;

// Wood and Construction get no total in the fixture and stand for zero; the streak effect is read
// by two lines, once as a number and once as a time.
constexpr int32_t kHeroBoostsFood = 1013;
constexpr int32_t kHeroBoostsWood = 1011;
constexpr int32_t kBuild = 2000;
constexpr int32_t kStreak = 6070;

// Every line gets the same "type_order" of 1, so the order of the sections in the tests comes from
// their keys, and "order" sorts the lines within a section.
void addLine(int32_t id, const std::string& section, const std::string& name, int32_t order, int32_t type1,
             int32_t type2, const std::string& effect, int32_t typeShow) {
    HeroBoostConfig::addHeroBoostConfig({{"id", id},
                                         {"type_name", section},
                                         {"type_order", 1},
                                         {"name", name},
                                         {"order", order},
                                         {"type1", type1},
                                         {"type2", type2},
                                         {"effect", effect},
                                         {"type_show", typeShow}});
}

// The effect's id is also the record's id, so totals of different effects cannot overwrite one
// another.
void setTotal(int32_t effect, int32_t value, double percent) {
    EffectDataManager::getInstance()->addEffectData(
        {{"id", effect}, {"uid", "me"}, {"effect_id", effect}, {"effect_value", value}, {"effect_percent", percent}});
}

/// Three sections whose text order is not their type order: "a_dev" (one line), "b_mon" (two), "c_res" (two, one of
/// them left out while it is zero).
class HeroBoostsTest : public test::AllianceViewTest {
protected:
    // The numbers after the order are "type1" and "type2". The first is the kind: 0 a number, 1 a
    // percentage, 2 a time. The second is the sign: 1 for plus, 0 for minus. The last argument is
    // 1 for Wood, which leaves the line out while it is zero.
    HeroBoostsTest() {
        addLine(1, "c_res", "Food production", 2, 1, 1, std::to_string(kHeroBoostsFood), 0);
        addLine(2, "c_res", "Wood production", 1, 1, 1, std::to_string(kHeroBoostsWood), 1);
        addLine(3, "a_dev", "Construction speed", 1, 1, 1, std::to_string(kBuild), 0);
        addLine(4, "b_mon", "Longest attack streak", 2, 0, 1, std::to_string(kStreak), 0);
        addLine(5, "b_mon", "Streak time", 1, 2, 0, std::to_string(kStreak), 0);
        // 99 has no line in the config. No expected list below has a row for it, so an id without
        // a line has to be passed over.
        ReleasedIds::set(Released::HeroBoost, {1, 2, 3, 4, 5, 99});
        setTotal(kHeroBoostsFood, 0, 12.5);
        // 1500 is written as "1,500" by the number line and as 25:00 by the time line, since 1,500
        // seconds are 25 minutes.
        setTotal(kStreak, 1500, 0);
    }
};

TEST_F(HeroBoostsTest, ValuesAreWrittenByTheirKindAndTheSnapshotLeavesOutZeroLinesThatAskForIt) {
    // Several effects are added up: 12.5 and 0 here, and the streak taken twice gives 3,000 in the
    // next check.
    EXPECT_EQ(heroboost::listValueText(1, {kHeroBoostsFood, kHeroBoostsWood}), "12.50%");
    EXPECT_EQ(heroboost::listValueText(0, {kStreak, kStreak}), "3,000");
    EXPECT_EQ(heroboost::listValueText(2, {kStreak}), "25:00");
    EXPECT_EQ(heroboost::listValueText(1, {kHeroBoostsWood}), "0%");
    EXPECT_EQ(heroboost::listValueText(2, {kHeroBoostsWood}), "00:00");
    // An unknown kind gives an empty text.
    EXPECT_EQ(heroboost::listValueText(7, {kStreak}), "");

    // The snapshot maps a line's name to a raw text with its sign. It differs from the list's
    // text: no thousands separators, and a time stays in seconds with a colon behind it, as in
    // "-1500:", so that compare can read the number back.
    const heroboost::Snapshot snapshot = heroboost::takeSnapshot();
    EXPECT_EQ(snapshot.at("Food production"), "+12.50%");
    EXPECT_EQ(snapshot.at("Construction speed"), "+0%");
    EXPECT_EQ(snapshot.at("Longest attack streak"), "+1500");
    EXPECT_EQ(snapshot.at("Streak time"), "-1500:");
    EXPECT_FALSE(snapshot.contains("Wood production"));
}

TEST_F(HeroBoostsTest, AChangeIsReadFromTheOldTextWithoutItsSeparatorsAndOnlyASignCountsAsOne) {
    struct Case {
        std::string before, after, text;
        int32_t direction;
    };
    // The sign shown is the old text's, and the direction comes from the numbers without it; a text without a sign
    // keeps its first digit; separators are dropped, not read as the end of the number; another text of the same
    // number moves nothing.
    const Case cases[] = {
        {"-10%", "-15%", "-5%", 1},      {"+5%", "+2.5%", "+2.50%", -1}, {"12%", "22%", "10%", 1},
        {"+1,200", "+1,500", "+300", 1}, {"+90:", "+30:", "+01:00", -1}, {"+5%", "+5.0%", "+0%", 0},
    };
    // In the first case 10 grows to 15, so the direction is 1 while the text "-5%" keeps the old
    // minus. In the time case 90 falls to 30 seconds and the difference of 60 is written as
    // "+01:00".
    for (const Case& change : cases) {
        const heroboost::Change found = heroboost::compare(change.before, change.after);
        EXPECT_EQ(found.text, change.text) << change.before << " to " << change.after;
        EXPECT_EQ(found.direction, change.direction) << change.before << " to " << change.after;
    }
    // A line found in one snapshot alone counts with its whole text, down if it is gone and up if
    // it is new. A line with the same text in both is left out, hence two results from three
    // names.
    const auto all = heroboost::compare({{"gone", "+1%"}, {"same", "+2%"}}, {{"same", "+2%"}, {"new", "+5%"}});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all.at("gone").text, "+1%");
    EXPECT_EQ(all.at("gone").direction, -1);
    EXPECT_EQ(all.at("new").text, "+5%");
    EXPECT_EQ(all.at("new").direction, 1);
}

TEST_F(HeroBoostsTest, TheListHasItsSectionsInTextOrderAndATapOnATitleFoldsItsLines) {
    // The power in the list's header comes from this record.
    GameUser::getInstance()->addGeneral({{"target_id", "me"}, {"power", 1234567}});
    main->showHeroBoostsLayer();
    auto* page = main->getHeroBoostsLayer<HeroBoostsLayer>();
    ASSERT_NE(page, nullptr);
    page->updateBoosts();
    page->updateBoosts();  // every opening builds it anew, without what the last one built
    frames(1);
    HeroBoostsScrollView* list = page->getScrollView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(textOf(list->getHeader(), "Label_3"), "Power: 1,234,567");

    std::vector<std::string> shown;
    for (engine::Widget* row : list->getRows()) {
        // Before any tap all titles are open, so testing for the open tag is enough to tell titles
        // from lines.
        const bool title = row->getTag() == HeroBoostsScrollView::kTitleExpanded;
        shown.push_back(title ? "[" + textOf(row, "Label_t") + "]"
                              : textOf(row, "Label_left") + " " + textOf(row, "Label_right"));
    }
    // Streak time precedes the longer streak through its order of 1. Wood production is missing
    // because it is zero, which leaves the last section with one line.
    EXPECT_EQ(shown, (std::vector<std::string>{"[a_dev]", "Construction speed +0%", "[b_mon]", "Streak time -25:00",
                                               "Longest attack streak +1,500", "[c_res]", "Food production +12.50%"}));

    // Places in the list checked above: 2 is the title of "b_mon", 3 and 4 are its lines, 5 is the
    // title of "c_res".
    engine::Widget* monsters = list->getRows()[2];
    engine::Widget* resources = list->getRows()[5];
    const float resourcesY = resources->getPositionY();
    const float lineHeight = list->getRows()[3]->getContentSize().height;
    tapOn(ui_get_child_widget(monsters, "Panel_1"));
    EXPECT_EQ(monsters->getTag(), HeroBoostsScrollView::kTitleCollapsed);
    EXPECT_FALSE(list->getRows()[3]->isVisible());
    EXPECT_FALSE(list->getRows()[4]->isVisible());
    // Positions grow upwards, so folding two lines raises the section below by two line heights.
    EXPECT_FLOAT_EQ(resources->getPositionY(), resourcesY + 2 * lineHeight);
    // Folded, the background shrinks to a fixed 60 and no longer spans the lines.
    EXPECT_FLOAT_EQ(ui_get_child_widget(monsters, "Image_bg")->getContentSize().height, 60);

    tapOn(ui_get_child_widget(monsters, "Panel_1"));
    EXPECT_EQ(monsters->getTag(), HeroBoostsScrollView::kTitleExpanded);
    EXPECT_TRUE(list->getRows()[4]->isVisible());
    // Opening again has to bring the section below back to exactly where it was, so folding leaves
    // no drift.
    EXPECT_FLOAT_EQ(resources->getPositionY(), resourcesY);
    // A tap beside the titles folds nothing.
    tapOn(list->getRows()[1]);
    EXPECT_EQ(monsters->getTag(), HeroBoostsScrollView::kTitleExpanded);
}

}  // namespace
