/*
 * Collects the lines of the city's boost list and puts the explanation above them. A build starts
 * by filling beastWarEffects from the beasts on the wall, then walks the released boost ids in
 * their order. Lines from a single source are formatted by the shared boost helpers; lines that
 * join research and beasts go through joinLine, which writes its sums back into beastWarEffects
 * and reads the shown value from there. The map is therefore working state of the build as well as
 * its result, and rows with the same name affect each other.
 */
#include "Classes/View/Lord/CityBoostsLayer.h"

#include <cmath>
#include <cstdlib>

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Hero/CityBoostConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Data/Battle/MonsterDefenceDataManager.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/View/Lord/HeroBoostValues.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Effects.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kCityBoostsHeader[] = "new/build_new_03_1";
constexpr char kCityBoostsExplanation[] = "160301";
constexpr float kCityBoostsTextWidth = 580;
constexpr float kCityBoostsFrameRoom = 10;
constexpr float kCityBoostsHeaderRoom = 20;
/// The lines whose value joins research and the wall's beasts.
constexpr int32_t kResearchAndBeasts = 1;

/// A signed figure of the list with its thousands separators and its "%" dropped; 0 for none.
double readFigure(std::string text) {
    // The separators have to go first because strtod stops at the first character it cannot read:
    // "+1,250%" becomes "+1250" and reads as 1250, while "1,250" left as it is would read as 1.
    std::erase(text, ',');
    std::erase(text, '%');
    return text.empty() ? 0 : std::strtod(text.c_str(), nullptr);
}

/// A sign and the absolute value, as the joined lines write their figures.
std::string signedFigure(double value, const char* suffix = "") {
    // The absolute value keeps the number text from bringing a minus of its own next to the sign
    // put in front; zero takes the "+".
    return (value >= 0 ? "+" : "-") + num_to_english_text(std::fabs(value)) + suffix;
}

// Compares whole texts, so an empty text does not count as zero.
bool isZeroFigure(const std::string& text) { return text == "+0" || text == "-0" || text == "+0%" || text == "-0%"; }

void registerCityBoostsScreens(ScreenRegistry& screens) { screens.add<CityBoostsLayer>(ScreenId::CityBoostsLayer); }
// Initialising this constant is what hands the function to the registry; nothing else in the file
// calls it.
[[maybe_unused]] const bool kCityBoostsScreensRegistered = ScreenRegistry::family(&registerCityBoostsScreens);

}  // namespace

// Lays the explanation at the top of the list and moves cursor down past it, so that what follows
// starts below. A missing header or label leaves cursor and actualHeight as they were.
void CityBoostsScrollView::addHeader() {
    addWidget(container, header, kCityBoostsHeader);
    if (!VERIFY(header)) return;
    header->setAnchorPoint({0, 1});
    header->setPosition({0, cursor});
    auto* label = ui_get_child_text(header, "Label_3");
    if (!VERIFY(label)) return;
    // The label's top edge, taken before the new text changes its height: position 50, height 20
    // and anchor 0.5 give 60. With the anchor moved to the top, the text then grows downwards from
    // this edge.
    const float top = label->getPositionY() + label->getContentSize().height * (1 - label->getAnchorPoint().y);
    label->setTextAreaSize({kCityBoostsTextWidth, 0});
    game::ui::setMultiLineText(label, kCityBoostsExplanation);
    label->setAnchorPoint({label->getAnchorPoint().x, 1});
    label->setPositionY(top);
    const float textHeight = label->getContentSize().height;
    if (engine::Widget* frame = ui_get_child_widget(header, "Image_2"))
        frame->setContentSize({frame->getContentSize().width, textHeight + kCityBoostsFrameRoom});
    // Both move by the same amount: a text 100 high lowers cursor by 120 and adds 120 to
    // actualHeight, while the frame becomes 110 high.
    cursor -= textHeight + kCityBoostsHeaderRoom;
    actualHeight += textHeight + kCityBoostsHeaderRoom;
}

// Ids without effect data add nothing. The result is display text, which joinLine turns back into
// a number with readFigure before adding.
std::string CityBoostsScrollView::getEffectValueFromTech(const std::vector<int32_t>& ids) const {
    int32_t sum = 0;
    for (const int32_t id : ids) {
        if (const auto total = EffectDataManager::getInstance()->getEffectData(id)) sum += total->getDetailValueTech();
    }
    return num_to_english_text(sum);
}

// Sums in double so that fractions of a percent survive; the "%" is there even when the sum is
// zero.
std::string CityBoostsScrollView::getEffectPercentFromTech(const std::vector<int32_t>& ids) const {
    double sum = 0;
    for (const int32_t id : ids) {
        if (const auto total = EffectDataManager::getInstance()->getEffectData(id))
            sum += total->getDetailPercentTech();
    }
    return num_to_english_text(sum) + "%";
}

std::map<std::string, std::string> CityBoostsScrollView::wallBeastEffects() {
    std::vector<int32_t> beasts;
    // The slots in ascending id; a slot whose beast or beast row is missing adds nothing.
    for (const auto& [slotId, slot] : MonsterDefenceDataManager::getInstance()->getMonsterDefenceDatas()) {
        // A wall slot leads to its beast, and the beast's id and quality to the config row whose
        // id is collected. Two beasts of the same kind and quality enter the list twice.
        if (!slot) continue;
        const auto beast = BuildingDataManager::getInstance()->getBeastiaryData(slot->getMonsterId());
        if (!beast) continue;
        if (const auto row = BaseBeastConfig::getBaseBeastConfig(beast->getBeastId(), beast->getQuality()))
            beasts.push_back(row->getId());
    }
    return beasts.empty() ? std::map<std::string, std::string>{} : getBeastInWarEffect(beasts);
}

// Forms the research text by the row's kind, merges it with the beasts' entry of the same name and
// copies the merged text into the line.
bool CityBoostsScrollView::joinLine(const CityBoostConfig& row, Line& line) {
    const std::vector<int32_t> ids = heroboost::effectIds(row.getEffect());
    // The research part, signed by its figure: a negative part keeps one "-".
    std::string research;
    switch (heroboost::Kind(row.getType1())) {
        case heroboost::Kind::Number: research = signedFigure(readFigure(getEffectValueFromTech(ids))); break;
        case heroboost::Kind::Percent: research = signedFigure(readFigure(getEffectPercentFromTech(ids)), "%"); break;
        case heroboost::Kind::Time: research = getEffectTimeDeviation(ids); break;
        default: break;
    }
    // Without a single beast effect the joined lines are left out, whatever research gives.
    if (beastWarEffects.empty()) return false;
    const auto entry = beastWarEffects.find(row.getName());
    if (entry != beastWarEffects.end()) {
        // Numbers and percentages are added: "+1,200" from the beasts and "+300" from research
        // give 1500, written with its sign again. For other kinds the beasts' text stays as it is.
        if (row.getType1() == int32_t(heroboost::Kind::Number)) {
            entry->second = signedFigure(readFigure(entry->second) + readFigure(research));
        } else if (row.getType1() == int32_t(heroboost::Kind::Percent)) {
            entry->second = signedFigure(readFigure(entry->second) + readFigure(research), "%");
        }
        if (row.getTypeShow() == 1 && isZeroFigure(entry->second)) return false;
    } else if (!isZeroFigure(research)) {
        // Research alone makes an entry too, so a later row with this name adds to it.
        beastWarEffects[row.getName()] = research;
    }
    const auto shown = beastWarEffects.find(row.getName());
    // With no entry and a zero research figure the line is still kept, but with made false and no
    // value set.
    line.made = shown != beastWarEffects.end();
    if (line.made) line.value = shown->second;
    return true;
}

std::vector<HeroBoostsScrollView::Line> CityBoostsScrollView::collectLines() {
    // Has to be rebuilt before the rows are read: joinLine adds research into this map, and a
    // second build on the old map would add it twice.
    beastWarEffects = wallBeastEffects();
    std::vector<Line> lines;
    for (const int32_t id : ConfigManager::getInstance()->getCityBoostReleaseIds()) {
        const auto row = CityBoostConfig::getCityBoostConfig(id);
        if (!row) continue;
        Line line{.section = row->getTypeName(), .order = row->getOrder(), .name = row->getName()};
        if (row->getEffectSource() == kResearchAndBeasts) {
            if (!joinLine(*row, line)) continue;
        } else {
            const std::vector<int32_t> ids = heroboost::effectIds(row->getEffect());
            const std::string value = heroboost::listValueText(row->getType1(), ids);
            const std::string zero = heroboost::listZeroText(row->getType1());
            // A zero line is hidden when its row asks for that and its kind has a zero text to
            // compare with.
            if (row->getTypeShow() == 1 && !zero.empty() && value == zero) continue;
            if (row->getEffectSource() == 0) line.value = heroboost::signText(row->getType2()) + value;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}
