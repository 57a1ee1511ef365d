/*
 * Turns a building level, or the next level of a science, into a list of rewards and shows it as
 * rows under a title. Each updateAward overload sets the title, has the matching getAwards work
 * out the list, and passes it to updateAwards, which discards the old rows and builds new ones.
 * updateAwardItem fills a single row and treats the hero experience reward apart: it keeps that
 * row and its base amount in heroXpRow and heroXp. toucheBegan relies on that kept row to tell
 * whether a touch falls on the bonus text.
 */
#include "Classes/View/Widget/Building/BuildingAwardWidget.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Science/ScienceConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/TextColors.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kHeaderLayout[] = "new/build_new_05_1";
constexpr char kRowLayout[] = "new/build_new_06_1";
constexpr char kHeroXpIcon[] = "hero_xp_icon";
constexpr char kLevelValue[] = "0";
constexpr char kGainValue[] = "1";
constexpr char kScienceTitle[] = "142506";
/// A science whose awards are percentages.
constexpr int32_t kBuildingAwardPercentValues = 2;
/// A science whose awards are durations.
constexpr int32_t kBuildingAwardDurationValues = 4;

/// A value column of a level row, read as a decimal number; none when the row is missing.
template <class Row>
std::optional<double> columnOf(const std::shared_ptr<Row>& row, const std::string& column) {
    // A missing row gives no value rather than 0, so that awardValue can tell it from a real zero.
    // A text that doesn't start with a number reads as 0.
    if (!row) return std::nullopt;
    return std::strtod(row->getValues(column).c_str(), nullptr);
}

/// The value of an award: the level's own number, or its gain over the level below; none when a row is missing.
template <class Row>
std::optional<double> awardValue(const std::string& kind, const std::shared_ptr<Row>& level,
                                 const std::shared_ptr<Row>& below, bool first, const std::string& column) {
    if (kind == kLevelValue) return columnOf(level, column);
    // A kind other than "0" and "1" counts as 0, which both getAwards overloads then leave out of
    // the list.
    if (kind != kGainValue) return 0.0;
    // This has to come before the row below is read: the first level may have none, and its award
    // would be lost. With 150 at this level and 120 below it the gain is 30; on a first level it
    // is the full 150.
    if (first) return columnOf(level, column);
    const auto value = columnOf(level, column);
    const auto under = columnOf(below, column);
    if (!value || !under) return std::nullopt;
    return *value - *under;
}

/// The row's text: its value in place of "{0}", or after the name when the text has no place for it, as a gain
/// where the award is one.
std::string awardText(const BuildingAwardWidget::Award& award) {
    const std::string name = tr(award.name);
    if (name.find("{0}") != std::string::npos) return tr(award.name, award.value);
    // A gain of "1,200" under the name "Power" reads "Power: +1,200". A text with its own "{0}"
    // gets no plus sign from here.
    return name + ": " + (award.kind == kGainValue ? "+" : "") + award.value;
}

double heroXpPercent() { return EffectDataManager::getInstance()->heroXPEffectPercent; }

}  // namespace

BuildingAwardWidget* BuildingAwardWidget::create() { return createScreen<BuildingAwardWidget>(); }

bool BuildingAwardWidget::init() {
    if (!engine::Widget::init()) return false;
    addPoolWidget(this, &poolWidgets_, header, kHeaderLayout, {0, 0});
    game::ui::show(header, "Label_3");
    game::ui::hide(header, "Label_4");
    setAnchorPoint({0, 0});
    return true;
}

// A null level leaves the earlier title and rows standing. A mode other than construct and upgrade
// keeps the title but still rebuilds the rows.
void BuildingAwardWidget::updateAward(BuildingCommandMode mode, const std::shared_ptr<BuildingConfig>& level) {
    if (!level) return;
    if (mode == kBuildingCommandConstruct) game::ui::setText(header, "Label_3", "140108");
    if (mode == kBuildingCommandUpgrade) game::ui::setText(header, "Label_3", "140200");
    updateAwards(getAwards(level));
}

void BuildingAwardWidget::updateAward(const ScienceInfoWrapper& science) {
    game::ui::setText(header, "Label_3", kScienceTitle);
    updateAwards(getAwards(science));
}

std::vector<BuildingAwardWidget::Award> BuildingAwardWidget::getAwards(const std::shared_ptr<BuildingConfig>& level) {
    std::vector<Award> awards;
    if (!level) return awards;
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(level->getType());
    if (!desc) return awards;
    const int32_t type = level->getType();
    const int32_t number = level->getLevel();
    // The values come from the table row found by type and level number, not from the object
    // passed in. For level 1 the row below is looked up as level 0, and awardValue doesn't read
    // it.
    const auto row = BuildingConfig::getBuildingConfig(type, number);
    const auto below = BuildingConfig::getBuildingConfig(type, number - 1);
    for (const AwardInfo& info : desc->getAwardInfos()) {
        const auto value = awardValue(info.mode, row, below, number == 1, info.valueKey);
        // Two levels with the same number give a gain of 0, so that reward has no row at the
        // higher level.
        if (!value || *value <= 0) continue;
        awards.push_back({info.icon, info.text, toThousandSeparatorString(*value), info.mode});
    }
    return awards;
}

// A science's level n is the row of id science + n - 1, so the next level of a science at level L is the row
// science + L, and the level below it science + L - 1. A science never researched (L = 0) has no level below its
// first, whose gain is then its whole value.
std::vector<BuildingAwardWidget::Award> BuildingAwardWidget::getAwards(const ScienceInfoWrapper& science) {
    std::vector<Award> awards;
    if (!science.desc) return awards;
    auto* config = ConfigManager::getInstance();
    // For id 1000 at level 3 these are rows 1003 and 1002. At level 0 they are 1000 and 999; the
    // second lies outside this science, which is why awardValue is told that the level is the
    // first.
    const auto next = config->getScienceConfig(science.id + science.level);
    const auto current = config->getScienceConfig(science.id + science.level - 1);
    const int32_t valueType = science.desc->getValueType();
    for (const AwardInfo& info : science.desc->getAwardInfos()) {
        const auto value = awardValue(info.mode, next, current, science.level == 0, info.valueKey);
        if (!value || *value <= 0) continue;
        // The effect columns carry the science's unit; its other columns, such as its power, are plain numbers.
        const bool effect = info.valueKey == "value1" || info.valueKey == "value2";
        // The cast drops any fraction before the duration is written out.
        std::string shown = effect && valueType == kBuildingAwardDurationValues
                                ? getTimeDiffDeviationString(static_cast<int64_t>(*value))
                                : toThousandSeparatorString(*value);
        if (effect && valueType == kBuildingAwardPercentValues) shown += "%";
        awards.push_back({info.icon, info.text, shown, info.mode});
    }
    return awards;
}

void BuildingAwardWidget::updateAwards(const std::vector<Award>& awards) {
    // The rows leave the widget tree before the list of pointers is emptied, since that list is
    // the only way here to reach them.
    for (engine::Widget* row : rows) row->removeFromParent();
    rows.clear();
    // The hero row was one of those just removed, so toucheBegan must not find it any more.
    heroXpRow = nullptr;
    const auto count = static_cast<float>(awards.size());
    // The first award gets the highest place. Three awards stand at 120, 60 and 0 with the header
    // at 180, and the widget is 230 high; with no awards only the header's 50 remain.
    float y = kRowHeight * (count - 1);
    for (const Award& award : awards) {
        engine::Widget* row = nullptr;
        addWidget(this, row, kRowLayout, {0, y});
        // The place moves on before the check, so a row that could not be made leaves a gap and
        // the others keep their positions.
        y -= kRowHeight;
        if (!VERIFY(row)) continue;
        updateAwardItem(row, award);
        rows.push_back(row);
    }
    if (header) header->setPosition({0, kRowHeight * count});
    setContentSize({engine::Director::getInstance()->getVisibleSize().width, kRowHeight * count + kHeaderHeight});
}

void BuildingAwardWidget::updateAwardItem(engine::Widget* row, const Award& award) {
    if (!row) return;
    // The row layout also holds the marks and buttons of the requirement list, so whatever a
    // reward doesn't use is hidden here.
    fill(row,
         {Fill::shown("Image_icon"), Fill::image("Image_icon", award.icon), Fill::text("Label_font1", awardText(award)),
          Fill::hidden("Label_font2_1"), Fill::hidden("Label_font2_2"), Fill::hidden("Image_yes"),
          Fill::hidden("Image_no"), Fill::hidden("Button_more"), Fill::hidden("Panel_11"), Fill::hidden("Panel_21"),
          Fill::hidden("Button_gold"), Fill::hidden("Button_blue"), Fill::hidden("Button_purple")});
    // Only a level's own hero experience gets the bonus panel; a gain in it stays a plain row.
    if (award.icon != kHeroXpIcon || award.kind != kLevelValue) return;
    std::string digits = award.value;
    // The value was formatted for display, and atoi stops at the first comma: "1,200" would read
    // as 1.
    std::erase(digits, ',');
    heroXp = std::atoi(digits.c_str());
    heroXpRow = row;
    // The bonus goes into the shown text only; heroXp keeps the base amount.
    const int64_t shown = withPercentBonus(heroXp, heroXpPercent());
    fill(row, {Fill::hidden("Label_font1"), Fill::shown("Panel_21"), Fill::key("Label_20", "131038"),
               Fill::text("Label_22", "+" + toThousandSeparatorString(shown))});
    if (engine::Text* text = ui_get_child_text(row, "Label_22"); VERIFY(text)) {
        text->setTextColor(game::ui::kGoodText);
        HeroController::getInstance()->addColorHyperLink(text, game::ui::kGoodText, false);
    }
}

bool BuildingAwardWidget::toucheBegan(engine::Touch* touch, engine::Event*) {
    // The null test comes first because a list without hero experience has no such row.
    return heroXpRow && heroXpRow->isVisible() && ui_child_is_clicked(heroXpRow, "Label_22", touch);
}
