/*
 * Checks how the effects of equipment, gems, magic formulas and beasts are gathered into lines of
 * name and value. The fixture adds its own rows to the config tables, and tests put a sword into
 * the equipment data where an owned one is needed. Effects from several sources are added up by
 * effect, and the tests compare both the sums and the order of the lines. Ids without a row or an
 * owned item give an empty list.
 */
#include "Classes/View/Toolkit/Effects.h"

#include <gmock/gmock.h>

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Shop/MagicFormulaConfig.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int32_t kAttack = 99101;
constexpr int32_t kDefence = 99102;
constexpr int32_t kSpeed = 99205;
constexpr int32_t kLoad = 99300;
constexpr int32_t kUnknownEffect = 99999;
constexpr int32_t kEffectsSword = 990001;
constexpr int32_t kCoreSword = 990002;
constexpr int32_t kEffectsRuby = 99501;
constexpr int32_t kOwnedSword = 7001;

/// A line as it is shown: the effect's name and its value's text.
std::pair<std::string, std::string> lineOf(int32_t effect, double value) {
    // The expected text comes from the same effect row as the tested one, so a change of number
    // format does not break these tests; values and order are what they check. The id must have a
    // row, as the result is used without a check.
    const auto row = EffectDesc::getEffectDesc(effect);
    return {row->getName(), row->getEffectText(value)};
}

std::vector<std::pair<std::string, std::string>> shown(const std::vector<EquipmentEffectDesc>& lines) {
    std::vector<std::pair<std::string, std::string>> result;
    for (const EquipmentEffectDesc& line : lines) result.emplace_back(line.name, line.valueText);
    return result;
}

struct EffectsTest : test::GameTest {
    EffectsTest() {
        // The order values differ from the order of the ids: defence, speed, attack, load. A list
        // sorted by id would therefore not pass for one sorted by this column.
        for (const auto& [id, order] : {std::pair{kAttack, 3}, {kDefence, 1}, {kSpeed, 2}, {kLoad, 4}}) {
            EffectDesc::addEffectDesc(
                {{"effect", id}, {"name", "effect_" + std::to_string(id)}, {"icon", "icon_effect"}, {"order", order}});
        }
        // The values are matched to the effects by place, with one column for each quality counted
        // from 0: quality 2 reads value3, "5|6", so attack gets 5 and defence 6.
        EquipmentConfig::addEquipmentConfig({{"id", kEffectsSword},
                                             {"effect", std::to_string(kAttack) + "|" + std::to_string(kDefence)},
                                             {"value1", "1|2"},
                                             {"value2", "3|4"},
                                             {"value3", "5|6"}});
        EquipmentConfig::addEquipmentConfig({{"id", kCoreSword}, {"type_core", 1}});
        GemConfig::addGemConfig(
            {{"id", kEffectsRuby}, {"effects", std::to_string(kAttack) + ";2.5|" + std::to_string(kSpeed) + ";1"}});
    }

    void ownSword(int32_t equipment, int32_t quality, const std::string& effect = "", int32_t gem = 0) {
        // The id is the same on every call, so a second call in a test replaces the sword.
        EquipmentDataManager::getInstance()->addEquipmentData({{"id", kOwnedSword},
                                                               {"equipment_id", equipment},
                                                               {"equipment_quality", quality},
                                                               {"effect", effect},
                                                               {"gem1", gem}});
    }
};

TEST_F(EffectsTest, AnEquipmentOfTheTableTakesTheValuesOfItsQualityAndNoneBeyondThem) {
    EXPECT_THAT(shown(getEquipmentEffectDescs(kEffectsSword, 2)), ElementsAre(lineOf(kAttack, 5), lineOf(kDefence, 6)));
    EXPECT_THAT(shown(getEquipmentEffectDescs(kEffectsSword, 0)), ElementsAre(lineOf(kAttack, 1), lineOf(kDefence, 2)));
    // The table has three qualities: a fourth has no values rather than those of memory beyond the list.
    EXPECT_THAT(getEquipmentEffectDescs(kEffectsSword, 3), IsEmpty());
    EXPECT_THAT(getEquipmentEffectDescs(kEffectsSword, -1), IsEmpty());
    EXPECT_THAT(getEquipmentEffectDescs(424242, 0), IsEmpty());
    EXPECT_EQ(getEquipmentEffectDescs(kEffectsSword, 0).front().icon, "icon_effect");
}

TEST_F(EffectsTest, AnOwnedEquipmentAddsItsGemsToItsOwnEffects) {
    ownSword(kEffectsSword, 2, "", kEffectsRuby);
    EXPECT_THAT(shown(getEquipmentEffectDescs(kOwnedSword)),
                ElementsAre(lineOf(kAttack, 7.5), lineOf(kDefence, 6), lineOf(kSpeed, 1)));
    EXPECT_THAT(getEquipmentEffectDescs(4711), IsEmpty());
    EXPECT_THAT(shown(getGemEffectDescs(kEffectsRuby)), ElementsAre(lineOf(kAttack, 2.5), lineOf(kSpeed, 1)));
}

TEST_F(EffectsTest, StoredEffectsOfACoreEquipmentComeInTheOrderOfTheEffectTable) {
    // An effect that the table does not know sorts last and shows no line.
    ownSword(kCoreSword, 0,
             R"({")" + std::to_string(kUnknownEffect) + R"(": 9, ")" + std::to_string(kAttack) + R"(": 1.256, ")" +
                 std::to_string(kDefence) + R"(": 2})");
    EXPECT_THAT(shown(getEquipmentEffectDescs(kOwnedSword)),
                ElementsAre(lineOf(kDefence, 2), lineOf(kAttack, double(1.26f))));
    ownSword(kCoreSword, 0, "{}");
    EXPECT_THAT(getEquipmentEffectDescs(kOwnedSword), IsEmpty());
}

TEST_F(EffectsTest, AMagicFormulaAddsItsRoundedValuesAndIgnoresEntriesOfThreeParts) {
    MagicFormulaConfig::addMagicFormulaConfig({{"id", 991},
                                               {"effect", std::to_string(kAttack) + ";1.005|" + std::to_string(kLoad) +
                                                              ";2|" + std::to_string(kSpeed) + ";1;2"}},
                                              true);
    ownSword(kEffectsSword, 2);
    EXPECT_THAT(shown(getEquipmentMagicFormulaEffectDescs(kOwnedSword, 991)),
                ElementsAre(lineOf(kAttack, 5 + double(1.0f)), lineOf(kDefence, 6), lineOf(kLoad, 2)));
    EXPECT_THAT(shown(getEquipmentMagicFormulaEffectDescs(-1, 991)),
                ElementsAre(lineOf(kAttack, double(1.0f)), lineOf(kLoad, 2)));
    EXPECT_THAT(getEquipmentMagicFormulaEffectDescs(4711, 991), IsEmpty());
}

TEST_F(EffectsTest, BeastsListTheirEffectsAndSumThemByName) {
    BeastConfig::addBeastConfig(
        {{"id", 99801}, {"effects", std::to_string(kAttack) + ";3|" + std::to_string(kSpeed) + ";1"}});
    BeastConfig::addBeastConfig({{"id", 99802}, {"effects", std::to_string(kAttack) + ";2|bad"}});
    EXPECT_THAT(shown(getBeastEffectDescs(99801)), ElementsAre(lineOf(kAttack, 3), lineOf(kSpeed, 1)));
    // Attack is summed as a number, 3 + 2 = 5, before it becomes text. The entry "bad" has no
    // value and the last beast has no row, so neither adds a name and two remain.
    const std::map<std::string, std::string> war = getBeastInWarEffect({99801, 99802, 424242});
    EXPECT_EQ(war.at(lineOf(kAttack, 5).first), lineOf(kAttack, 5).second);
    EXPECT_EQ(war.at(lineOf(kSpeed, 1).first), lineOf(kSpeed, 1).second);
    EXPECT_EQ(war.size(), 2u);
}

TEST_F(EffectsTest, ASuperBeastWithoutALevelRowHasNoLevelEffects) {
    SuperBeastConfig::addSuperBeastConfig({{"id", 99701}, {"type", 77}});
    EXPECT_THAT(getBeastEffectDescs(99701), IsEmpty());
    EXPECT_THAT(getBeastEffectDescs(424242), IsEmpty());
}

TEST_F(EffectsTest, EffectViewsHaveTheirTitles) {
    // The titles are listed and not counted up from the first, because the fifth, 161102, breaks
    // the run.
    const std::vector<std::string> titles{"160302", "160303", "160304", "160305", "161102", "160307"};
    for (int32_t view = 0; view < 6; ++view) EXPECT_EQ(getEffectViewName(view), titles[size_t(view)]);
    EXPECT_EQ(getEffectViewName(6), "");
    EXPECT_EQ(getEffectViewName(-1), "");
}

}  // namespace
