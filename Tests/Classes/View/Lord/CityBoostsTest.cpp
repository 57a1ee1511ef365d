// The city's boosts: the hero's list on the city's table, whose research lines join the war effects of the beasts that
// guard the wall; and the lists of the lord's and the hero's effect totals by view group.

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Hero/CityBoostConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ReleasedIds.h"
#include "Classes/Data/Battle/MonsterDefenceDataManager.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Lord/CityBoostsLayer.h"
#include "Classes/View/Lord/LordBoostsLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

// The beast's id and the effect ids have to agree with the texts in the rows below: "2200" to
// "2202" and "1013" in the boost lines, "2200;10|2201;1250" in the beast's effects.
constexpr int32_t kCityBeast = 700;
constexpr int32_t kCityAttack = 2200;
constexpr int32_t kCityLoad = 2201;
constexpr int32_t kCityGuard = 2202;
constexpr int32_t kCityFood = 1013;

/// The lines on show, "name=value", in their order.
std::vector<std::string> cityLinesOf(const HeroBoostsScrollView* list) {
    std::vector<std::string> lines;
    for (engine::Widget* row : list->getRows()) {
        // Titles are passed over, and so are lines that are in the list without being shown. A
        // line such as the guard's can therefore take up room and still be missing here.
        if (row->getTag() != HeroBoostsScrollView::kItemShown) continue;
        lines.push_back(test::textOf(row, "Label_left") + "=" + test::textOf(row, "Label_right"));
    }
    return lines;
}

// Writes rows as plain texts to compare them in one go: a title in square brackets, a tip as it
// is, and everything else as "name=value".
std::vector<std::string> boostRowsOf(const std::vector<BoostItemWidget::Info>& rows) {
    std::vector<std::string> shown;
    for (const BoostItemWidget::Info& row : rows) {
        shown.push_back(row.type == BoostItemWidget::Type::Title ? "[" + row.title + "]"
                        : row.type == BoostItemWidget::Type::Tip ? row.tip
                                                                 : row.name + "=" + row.value);
    }
    return shown;
}

// The constructor sets up a war section with Attack, Load and Guard and an economy section with
// Food, and gives the player some of each effect but Guard. guardWall adds the beast,
// openCityBoosts builds the list. The beast has to be on the wall before the list is built,
// because the values are gathered then.
class CityBoostsTest : public test::AllianceViewTest {
protected:
    CityBoostsTest() {
        // The keys double as the section names of the rows below. Their own order, "cb_eco" before
        // "cb_war", is the order of the sections, not that of the captions or of the rows.
        LanguageConfig::getInstance()->loadText("cb_war=War\ncb_eco=Economy\n", true);
        // The third value is the show type: 1 for the effects written as percentages, 0 for Load,
        // which is a plain number.
        for (const auto& [id, name, showType] : {std::tuple{kCityAttack, "Attack", 1},
                                                 {kCityLoad, "Load", 0},
                                                 {kCityGuard, "Guard", 1},
                                                 {kCityFood, "Food", 1}}) {
            EffectDesc::addEffectDesc(
                {{"effect", id}, {"name", name}, {"show_type", showType}, {"sign", 1}, {"view", 0}, {"order", 1}});
        }
        // "type1" follows the same split, 1 for a percentage and 0 for a number. The three war
        // lines have "effect_source" 1 and depend on a beast on the wall; Food has 0 and is shown
        // without one.
        const ValueMap rows[] = {
            {{"id", 1},
             {"type_name", "cb_war"},
             {"order", 1},
             {"name", "Attack"},
             {"type1", 1},
             {"type2", 1},
             {"effect", "2200"},
             {"type_show", 0},
             {"effect_source", 1}},
            {{"id", 2},
             {"type_name", "cb_war"},
             {"order", 2},
             {"name", "Load"},
             {"type1", 0},
             {"type2", 1},
             {"effect", "2201"},
             {"type_show", 0},
             {"effect_source", 1}},
            {{"id", 3},
             {"type_name", "cb_war"},
             {"order", 3},
             {"name", "Guard"},
             {"type1", 1},
             {"type2", 1},
             {"effect", "2202"},
             {"type_show", 0},
             {"effect_source", 1}},
            {{"id", 4},
             {"type_name", "cb_eco"},
             {"order", 1},
             {"name", "Food"},
             {"type1", 1},
             {"type2", 1},
             {"effect", "1013"},
             {"type_show", 0},
             {"effect_source", 0}},
        };
        for (const ValueMap& row : rows) CityBoostConfig::addCityBoostConfig(row);
        // Names the ids of the four rows above; keep the two in step when a line is added.
        ReleasedIds::set(Released::CityBoost, {1, 2, 3, 4});
        auto& effects = *EffectDataManager::getInstance();
        // Total and research share are the same 5 percent, so everything the player has of this
        // effect comes from research. Load is set up likewise with 250 in its value fields. Guard
        // gets no data at all.
        effects.addEffectData({{"id", 1},
                               {"uid", "me"},
                               {"effect_id", kCityAttack},
                               {"effect_percent", 5.0},
                               {"detail_percent_tech", 5.0}});
        effects.addEffectData(
            {{"id", 2}, {"uid", "me"}, {"effect_id", kCityLoad}, {"effect_value", 250}, {"detail_value_tech", 250}});
        // Has no research share, which its line does not need.
        effects.addEffectData({{"id", 3}, {"uid", "me"}, {"effect_id", kCityFood}, {"effect_percent", 12.5}});
    }

    // Three records make a beast count: its effects in the config, its place among the player's
    // beasts, and its post on the wall. All three carry the same beast id.
    void guardWall() {
        // Pairs of effect and amount, parted by "|": 10 percent for Attack and 1,250 for Load.
        BeastConfig::addBeastConfig({{"id", kCityBeast}, {"effects", "2200;10|2201;1250"}});
        BuildingDataManager::getInstance()->addBeastiaryData({{"beast_id", kCityBeast}, {"quality", 1}}, 0);
        MonsterDefenceDataManager::getInstance()->addMonsterDefenceData({{"field_id", 1}, {"monster_id", kCityBeast}});
    }

    // Updates before showing, and can be called again on the same page to test a second opening.
    // Gives null when the scene has no such page.
    HeroBoostsScrollView* openCityBoosts() {
        auto* page = main->getCityBoostsLayer<CityBoostsLayer>();
        if (!page) return nullptr;
        page->updateBoosts();
        main->showCityBoostsLayer();
        frames(1);
        return page->getScrollView();
    }
};

// The player does have 5 percent Attack and 250 Load from research, yet neither line may appear
// until a beast guards the wall.
TEST_F(CityBoostsTest, WithoutBeastsOnTheWallNoResearchLineIsShown) {
    HeroBoostsScrollView* list = openCityBoosts();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(cityLinesOf(list), (std::vector<std::string>{"Food=+12.50%"}));
    // The explanation stands above the sections.
    EXPECT_TRUE(ui_is_visible(list->getHeader(), "Label_3"));
}

TEST_F(CityBoostsTest, ResearchJoinsTheBeastsAndALineWithNothingKeepsItsRoomButShowsNoLine) {
    guardWall();
    HeroBoostsScrollView* list = openCityBoosts();
    ASSERT_NE(list, nullptr);
    // The sections in the text order of their keys. Research 5% and the beast's 10% make 15%; 250 and the beast's 1,250
    // make 1,500; the guard has neither.
    EXPECT_EQ(cityLinesOf(list), (std::vector<std::string>{"Food=+12.50%", "Attack=+15%", "Load=+1,500"}));
    // Found by the section key and the tag of an open title, so the check does not hang on the
    // row's place in the list.
    engine::Widget* warTitle = nullptr;
    for (engine::Widget* row : list->getRows()) {
        if (row->getDataId() == "cb_war" && row->getTag() == HeroBoostsScrollView::kTitleExpanded) warTitle = row;
    }
    ASSERT_NE(warTitle, nullptr);
    const float title = warTitle->getContentSize().height;
    // Row 0 is the title of the economy section and row 1 its Food line. Its height stands for
    // that of the war lines too.
    const float line = list->getRows()[1]->getContentSize().height;
    // The background spans the title and three lines although two are shown: Guard has nothing to
    // show but still takes its room.
    EXPECT_FLOAT_EQ(ui_get_child_widget(warTitle, "Image_bg")->getContentSize().height, title + 3 * line);

    // A second opening builds the list once again, not twice.
    openCityBoosts();
    // Still three lines, not six, so the rebuild has cleared the earlier rows.
    EXPECT_EQ(cityLinesOf(list).size(), 3U);
}

// The same three effects go through two lists. The lord's list adds up effects of equal order, the
// hero's window keeps them apart.
TEST_F(CityBoostsTest, TheLordsListMergesEqualOrdersAndTheHeroWindowListsEachEffect) {
    LordBoostsLayer* page = main->getLordBoostsLayer<LordBoostsLayer>();
    ASSERT_NE(page, nullptr);
    // Gold and Gold too share view 1 and order 1, which is what merges them; Fixed stands alone in
    // view 7.
    for (const auto& [id, name, showType, view, order] :
         {std::tuple{9000, "Gold", 0, 1, 1}, {9001, "Gold too", 0, 1, 1}, {9002, "Fixed", 3, 7, 2}}) {
        // Marked for both city and hero, so that both lists take them in. The effects from the
        // constructor carry neither mark and turn up in neither list.
        EffectDesc::addEffectDesc({{"effect", id},
                                   {"name", name},
                                   {"show_type", showType},
                                   {"sign", 1},
                                   {"view", view},
                                   {"order", order},
                                   {"city", 1},
                                   {"hero", 1}});
    }
    auto& effects = *EffectDataManager::getInstance();
    // 1,200 here and 300 below make the 1,500 of the merged row, which goes under the first name,
    // Gold.
    effects.addEffectData({{"id", 4}, {"uid", "me"}, {"effect_id", 9000}, {"effect_value", 1200}});
    effects.addEffectData({{"id", 5}, {"uid", "me"}, {"effect_id", 9001}, {"effect_value", 300}});
    page->updateBoosts();
    page->updateBoosts();
    // Equal orders make one row of their sum; a group past the last caption has an empty one; rows come once.
    EXPECT_EQ(boostRowsOf(page->getTableLayer()->getRows()),
              (std::vector<std::string>{"[160303]", "Gold=+1,500", "[]", "Fixed="}));

    CommonPopupLayer::showHeroBoosts();
    frames(1);
    // Shown a second time on purpose: the window may not collect its rows twice, which the count
    // of six below would reveal.
    CommonPopupLayer::showHeroBoosts();
    frames(1);
    CommonPopupLayer* popups = CommonPopupLayer::getPopupLayer();
    ASSERT_NE(popups, nullptr);
    auto* window = dynamic_cast<HeroBoostsWindowWidget*>(popups->getWindow(CommonPopupLayer::kHeroBoostsSlot));
    ASSERT_NE(window, nullptr);
    const auto rows = boostRowsOf(window->getRows());
    // Asserted before the rows are taken by index and by range, which need the first one to exist.
    ASSERT_EQ(rows.size(), 6U);
    // Tests that the text begins with "Power: ", whatever number follows.
    EXPECT_EQ(rows[0].rfind("Power: ", 0), 0U);
    // Fixed has a text here, while the lord's list leaves its value empty.
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.end()),
              (std::vector<std::string>{"[160303]", "Gold=+1,200", "Gold too=+300", "[]", "Fixed=" + tr("S108400")}));
}

}  // namespace
