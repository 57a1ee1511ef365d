/*
 * Writes a hero's name, level and experience into a page body in one batch of fills, and returns
 * what the next level waits for. A separate helper picks the point pools that a tree list counts.
 * Neither keeps state.
 */
#include "Classes/View/Lord/HeroBodyFill.h"

#include <vector>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/View/Toolkit/Fill.h"

namespace heroui {

using game::ui::Fill;

LevelUnlock fillLevelAndExperience(engine::Widget* body, const General& hero) {
    LevelUnlock unlock;
    const int64_t exp = hero.getEXP(), expMax = hero.getExpMax();
    // Both conditions are needed: a hero with an unlock item but experience to go still shows
    // plain progress, and a full bar without an item shows its own text.
    const bool locked = !hero.getUpgradeItem().empty() && exp >= expMax;
    if (locked) {
        // Only the first "|" entry counts, so "7;5|8;3" gives item 7, count 5. A missing part
        // becomes 0.
        const std::vector<std::string> items = getStringVectorFromString(hero.getUpgradeItem(), "|");
        const std::vector<int32_t> first = getIntVectorFromString(items.empty() ? "" : items.front(), ";");
        unlock = {first.size() > 0 ? first[0] : 0, first.size() > 1 ? first[1] : 0, hero.getLevel(), "Button_gold"};
    } else {
        unlock.button = "Button_4";
    }
    const std::string progress = locked         ? tr("160511")
                                 : exp < expMax ? tr("160501", num_to_english_text(static_cast<double>(exp)),
                                                     num_to_english_text(static_cast<double>(expMax)))
                                                : tr("160504");
    // A maximum of 0 would divide by zero, so the bar stays empty then; 50 of 200 gives 25.
    const float percent = expMax == 0 ? 0 : static_cast<float>(static_cast<double>(exp) * 100.0 / expMax);
    game::ui::fill(
        body, {Fill::shown("Image_lock", locked), Fill::shown("Button_gold", locked), Fill::shown("Image_6", !locked),
               Fill::shown("Button_4", !locked), Fill::text("Label_9", progress), Fill::shown("ProgressBar_5"),
               Fill::percent("ProgressBar_5", percent), Fill::text("Label_99", std::to_string(hero.getLevel())),
               Fill::text("Label_name", hero.getName()), Fill::key("Label_level", "160507")});
    return unlock;
}

// Two trees add both pools whatever their numbers are, so "0|1" and "1|0" agree; an empty list
// gives 0.
int32_t unspentPoints(const General& hero, const std::string& skillType) {
    const std::vector<int32_t> trees = getIntVectorFromString(skillType, "|");
    if (trees.size() == 2) return hero.getSkillPoint() + hero.getMonsterPoint();
    if (trees.size() == 1 && trees[0] == 0) return hero.getSkillPoint();
    if (trees.size() == 1 && trees[0] == 1) return hero.getMonsterPoint();
    return 0;
}

}  // namespace heroui
