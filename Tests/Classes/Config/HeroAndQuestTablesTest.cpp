/*
 * Feeds small tables to the skill, notice, quest and chapter reward configs and checks what comes
 * out of their lookups. Rows arrive in two ways, from a table set by the test or from a later
 * push, and many checks are about how a push treats a row that is already there. Release dates and
 * released ids decide which rows can be found or listed. Skills, sciences and quest details need
 * an explicit load after their rows are set, while the other tables are queried directly.
 */
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Hero/SkillDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Notice/SystemNoticeConfigManager.h"
#include "Classes/Config/Quest/ChapterQuestDesc.h"
#include "Classes/Config/Quest/ChapterRewardDesc.h"
#include "Classes/Config/Quest/QuestDetail.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Tests/Classes/Config/ConfigTest.h"

namespace {

using engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;

// Six skills whose conditions form a small tree: 103 and 104 share one condition, 105 names the
// unknown skill 999 and has half a position, and 106 is not released yet. The rows must be set
// before the load, which joins them into lines.
struct Skills : test::ConfigTest {
    Skills() {
        setTable("skill",
                 {"id='101' position='1;5' hero_id='7'", "id='102' position='1;2' value='1;2|3;4'",
                  "id='103' position='2;4' condition='101;1|102;2'", "id='104' position='2;1' condition='101;1|102;2'",
                  "id='105' position='3' condition='102;2|999;1'", "id='106' release='2030-01-01'"});
        SkillDesc::loadSkillDesc();
    }
    // Yields an empty handle for an id that is not released, so a test must only dereference ids
    // it knows to be there.
    static auto skill(int32_t id) { return ConfigManager::getInstance()->getSkillDesc(id); }
};

TEST_F(Skills, SkillsWithOneConditionShareALineWhosePointsMatchItsIds) {
    ASSERT_EQ(skill(101)->getLines().size(), 1u);
    const TreeLineInfo& line = skill(101)->getLines()[0];
    // Ids and points are paired by index. Both ends are sorted by position, not by row or
    // condition order: 102 at (1, 2) comes before 101 at (1, 5), and 104 before 103.
    EXPECT_THAT(line.startIds, ElementsAre(102, 101));
    EXPECT_THAT(line.startPoints, ElementsAre(Vec2(1, 2), Vec2(1, 5)));
    EXPECT_THAT(line.endIds, ElementsAre(104, 103));
    EXPECT_THAT(line.endPoints, ElementsAre(Vec2(2, 1), Vec2(2, 4)));

    // Skill 102 starts two lines, the shared one and the one to 105. The unknown 999 is left out
    // of the second line's start.
    ASSERT_EQ(skill(102)->getLines().size(), 2u);
    EXPECT_THAT(skill(102)->getLines()[1].startIds, ElementsAre(102));
    EXPECT_THAT(skill(102)->getLines()[1].endPoints, ElementsAre(Vec2(0, 0))) << "half a position is none";
    // Values are split at the bars only; the semicolons inside a part stay for the reader of the
    // value.
    EXPECT_THAT(skill(102)->getValues(), ElementsAre("1;2", "3;4"));
    EXPECT_THAT(skill(101)->getValues(), IsEmpty());
    EXPECT_FALSE(skill(106));
    EXPECT_EQ(ConfigManager::getInstance()->getActiveSkillDescs(7).size(), 1u);
}

TEST_F(Skills, APushReplacesOrRemovesRowsAndLeavesNoStaleLine) {
    // Pushing 105 with a future release takes it away. The pushed 104 has no condition, and since
    // the row is replaced whole it leaves the shared line, which then ends at 103 alone.
    ConfigManager::getInstance()->addSkillDesc(
        {ValueMap{{"id", 105}, {"release", "2030-01-01"}}, ValueMap{{"id", 104}, {"type1", 1}}});
    EXPECT_FALSE(skill(105));
    EXPECT_TRUE(skill(104)->isMonster());
    // Before the push 102 had two lines; the one to 105 must go with its end.
    ASSERT_EQ(skill(102)->getLines().size(), 1u);
    EXPECT_THAT(skill(102)->getLines()[0].endIds, ElementsAre(103));
}

using Notices = test::ConfigTest;

TEST_F(Notices, OnlyReleasedOnesAreFoundAndUpdatesReachTheirHolders) {
    setTable("notice", {"id='1' type_des='4'", "id='2'"});
    // Id 2 has a row but is not released, and id 3 is released but has no row, so a notice needs
    // both to be found.
    ReleasedIds::set(Released::Notice, {1, 3});
    auto* notices = SystemNoticeConfigManager::getInstance();
    const auto notice = notices->getSystemNoticeDesc(1);
    EXPECT_FALSE(notices->getSystemNoticeDesc(2));
    EXPECT_FALSE(notices->getSystemNoticeDesc(3));
    // The last argument says whether a known id may be overwritten. With false the push leaves
    // type 4; with true the existing object is refilled, so the handle taken earlier sees type 5.
    notices->addSystemNoticeDescs({{"id", 1}, {"type_des", 5}}, false);
    EXPECT_EQ(notice->getType(), 4);
    notices->addSystemNoticeDescs({{"id", 1}, {"type_des", 5}}, true);
    EXPECT_EQ(notice->getType(), 5);
}

using Quests = test::ConfigTest;

TEST_F(Quests, AChapterListsItsReleasedQuestsInOrderWithTheirTotals) {
    setTable("chapter_quest", {"id='1' chapter='1' order='3' type='1000' para2='5' para3='20'",
                               "id='2' chapter='1' order='2' type='1045' para2='5'",
                               "id='3' chapter='1' order='1' type='7' para2='5' para3='20' release='2020-01-01'",
                               "id='4' chapter='1' release='2030-01-01'", "id='5' chapter='2'"});
    // Sorted by order, which runs against the ids here. Quest 4 is unreleased and stays out of the
    // list, although a direct lookup by id still finds it.
    const auto quests = ChapterQuestDesc::getChapterQuestsDesc(1);
    ASSERT_THAT(idsOf(quests), ElementsAre(3, 2, 1));
    // The type picks the column of the total: type 7 takes 5 from para2 although para3 holds 20,
    // while type 1000 takes the 20 from para3.
    EXPECT_EQ(quests[0]->getTotal(), 5);
    EXPECT_EQ(quests[1]->getTotal(), 5);
    EXPECT_EQ(quests[2]->getTotal(), 20);
    EXPECT_TRUE(ChapterQuestDesc::getChapterQuestDesc(4));

    // The push moves quest 4 to chapter 2 and carries no release date, so it is listed there. The
    // second row has no id and is dropped.
    ChapterQuestDesc::addChapterQuestDesc(ValueVector{ValueMap{{"id", 4}, {"chapter", 2}}, ValueMap{{"chapter", 2}}});
    EXPECT_THAT(idsOf(ChapterQuestDesc::getChapterQuestsDesc(2)), ElementsAre(4, 5));
}

TEST_F(Quests, AChapterCountsOnlyItsOwnQuests) {
    // The finish counts run on across chapters, so a chapter's own total is the difference to the
    // one before: 14 - 6 = 8. For the third, 9 - 14 would be negative, and the result is held at
    // 1.
    setTable("chapter_reward", {"id='1' finish_count='6'", "id='2' finish_count='14'", "id='3' finish_count='9'"});
    for (const auto& [id, count] : {std::pair{1, 6}, {2, 8}, {3, 1}}) {
        EXPECT_EQ(ChapterRewardDesc::getChapterRewardDesc(id)->getTotalCount(), count);
    }
}

TEST_F(Quests, EachViewGroupBuildsItsTip) {
    ConfigController::getInstance()->loadDocument(R"(
        <table name='building_des'><row id='100000' name='Keep'/></table>
        <table name='science_des'><row id='40' name='Masonry'/></table>
        <table name='arms_des'><row id='1' name='Pikes'/><row id='2' name='Bows'/></table>)");
    // Sciences are taken over from the document by this load, so it has to come after it.
    ScienceDesc::table().load();
    LanguageConfig::getInstance()->loadText("tip=[{0}] {1}\n900400=Stone\n", true);
    // The view picks what para1 names: a building, a science, a list of troops or a resource. An
    // unknown building or science empties the whole tip, while unknown troops are dropped from the
    // list and leave the brackets. Some views return the pattern unfilled, and view 6 does so for
    // type 22 but not for type 1.
    const struct {
        int32_t view = 0;
        int32_t type = 0;
        const char* subject = "";
        const char* tip = "";
    } cases[] = {
        {0, 0, "100000", "[Keep] 5000"},
        {0, 0, "9", ""},
        {1, 0, "40", "[Masonry] 5000"},
        {1, 0, "9", ""},
        {2, 0, "1|9|2", "[Pikes Bows] 5000"},
        {2, 0, "9", "[] 5000"},
        {3, 0, "5", "[Stone] 5000"},
        {3, 0, "-1", "[] 5000"},
        {4, 0, "", "[{0}] {1}"},
        {5, 0, "", "[] 5000"},
        {6, 22, "", "[{0}] {1}"},
        {6, 1, "", "[] 5000"},
        {7, 0, "", "[] 5000"},
        {-1, 0, "", "[{0}] {1}"},
    };
    // One row serves all cases, so a tip that outlived an update would show.
    for (const auto& [view, type, subject, tip] : cases) {
        QuestDetail::addQuestDetail({{"id", 1},
                                     {"type_view", view},
                                     {"type_quest", type},
                                     {"para1", subject},
                                     {"para2", "5000"},
                                     {"tips", "tip"}},
                                    true);
        EXPECT_EQ(QuestDetail::getQuestDetail(1)->getQuestTip(), tip) << "view " << view;
    }
}

TEST_F(Quests, DetailsWaitForTheLoaderAndNameTheirGroups) {
    setTable("quest_detail", {"id='1' type_view='2' type_name='Army' type_icon='sword'"});
    // The table alone is not enough; nothing is found before the load.
    EXPECT_FALSE(QuestDetail::getQuestDetail(1));
    QuestDetail::loadQuestDetail();
    // Id 1 exists and the flag is false, so the group keeps the name from the table. Names and
    // icons are looked up by type_view, here 2, and a group without a row gives an empty name.
    QuestDetail::addQuestDetail({{"id", 1}, {"type_view", 2}, {"type_name", "Ignored"}}, false);
    EXPECT_EQ(QuestDetail::getTypeName(2), "Army");
    EXPECT_EQ(QuestDetail::getTypeIcon(2), "sword");
    EXPECT_EQ(QuestDetail::getTypeName(3), "");
    EXPECT_EQ(QuestDetail::getResourceName(4), "900400");
    EXPECT_EQ(QuestDetail::getResourceName(5), "");
}

}  // namespace
