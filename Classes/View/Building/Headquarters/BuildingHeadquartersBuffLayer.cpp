/*
 * Shows the headquarters' statistics on one scrolling page that serves either the battle figures
 * or one resource. Two kinds of tables, built once in init, pair a caption with a function, and
 * the function is called when a page is drawn, so the figures are current. Both updateBattle and
 * updateResource set the page kind, clear the old rows, refill the header, lay rows downward
 * through a shared y and finally size the page by the number of rows. The page kind must be set
 * first, since the height, the producers and the periodic refresh depend on it.
 */
#include "Classes/View/Building/Headquarters/BuildingHeadquartersBuffLayer.h"

#include <cmath>
#include <limits>
#include <set>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Controller/BattleController.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceReinforceData.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Building/BuildingPanelRows.h"
#include "Classes/View/Building/Headquarters/HeadquartersRows.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Widget.h"

namespace {

namespace hq = game::headquarters;
using game::ui::Fill;
using StatRow = BuildingHeadquartersBuffLayer::StatRow;

constexpr char kBuffBackground[] = "new/general_4_1";
constexpr char kBuffHeaderLayout[] = "new/build_new_12_1";
constexpr float kBuffHeaderHeight = 97;
/// The battle table's line that stands for a line of upkeep for each resource the troops eat.
constexpr char kUpkeepMarker[] = "upkeep";
// The switch and the effects behind the optional lines at the end of the battle table.
constexpr char kTroopLimitSwitch[] = "troop_num_limit";
constexpr int32_t kTroopLimitEffects[] = {3050, 3051};
constexpr float kBattleSectionStep = 55;
constexpr float kResourceSectionStep = 50;
constexpr float kBattleHeaderRoom = 102;
constexpr float kResourceHeaderRoom = 90;
constexpr int32_t kBuffRefreshFrames = 10;
// The resource type whose page has the extra line for upkeep.
constexpr int32_t kFoodPage = 3;

std::shared_ptr<UserResourceData> resources() { return GameUser::getInstance()->getResource(); }

std::string grouped(int64_t number) { return toThousandSeparatorString(static_cast<long long>(number)); }

// The upkeep of one resource, rounded to a whole number; 0 where there is no resource data or no
// entry. The map is kept in a local so that the iterator stays valid.
int64_t upkeepFor(int32_t resourceId) {
    const auto held = resources();
    if (!held) return 0;
    const auto upkeep = held->getRealKeepup();
    const auto found = upkeep.find(resourceId);
    return std::llround(found == upkeep.end() ? 0 : found->second);
}

/// A share of the production bonus: the named per-source percent over the resource's added effects that the lord has.
using Share = double (EffectData::*)() const;

// Adds the given shares over all effects that raise this resource's production. Effects the lord
// does not have count as nothing.
double sumOf(const ResourceTierConfig& tier, std::initializer_list<Share> shares) {
    double percent = 0;
    for (const int32_t id : tier.getEffectProductionAdd()) {
        const auto effect = EffectDataManager::getInstance()->getEffectData(id);
        if (!effect) continue;
        for (const Share share : shares) percent += (*effect.*share)();
    }
    return percent;
}

// The part that is not split by source: the whole percent of each general production effect.
double generalPart(const ResourceTierConfig& tier) {
    double percent = 0;
    for (const int32_t id : tier.getEffectProductionGenera()) {
        if (const auto effect = EffectDataManager::getInstance()->getEffectData(id))
            percent += effect->getEffectPercent();
    }
    return percent;
}

/// The bonus line of a set of shares, with the general part or without it.
std::function<std::string(int32_t)> bonusOf(std::initializer_list<Share> shares, bool general) {
    // The shares are copied into a vector because the array behind an initializer list ends with
    // the call, while the returned function runs later, when a row is drawn.
    const std::vector<Share> kept(shares);
    return [kept, general](int32_t resourceId) {
        const auto tier = ResourceTierConfig::getResourceTierConfig(resourceId);
        const auto held = resources();
        // Without the resource's configuration or the lord's data the line reads "0", so the row
        // still appears.
        if (!tier || !held) return std::string("0");
        double percent = general ? generalPart(*tier) : 0;
        for (const Share share : kept) percent += sumOf(*tier, {share});
        // The percent is turned into an amount of the base production, so the player sees units
        // and not a percentage.
        return hq::bonusText(held->getResourceProductivityValue(resourceId), percent);
    };
}

std::string stockOf(int32_t resourceId) {
    const auto held = resources();
    // Rounded down, so the page does not show a unit the lord does not fully have: 999.9 reads as
    // 999.
    return held ? grouped(static_cast<int64_t>(std::floor(held->getUserResource(resourceId)))) : "0";
}

std::string textOfArm(int32_t armId) {
    const auto arm = ConfigManager::getInstance()->getArmDesc(armId);
    return arm ? tr(arm->getName()) : "";
}

/// "Name x count" for each troop of a list with a count and a type row.
void addTroopLines(StrongHoldInfo& section, const RecordMap<BarrackData>& troops) {
    for (const auto& [key, troop] : troops) {
        if (!troop || troop->getSoldierNums() <= 0) continue;
        if (!ConfigManager::getInstance()->getArmDesc(troop->getSoldierId())) continue;
        section.lines.push_back({tr("140524", textOfArm(troop->getSoldierId()), grouped(troop->getSoldierNums())), ""});
    }
}

}  // namespace

// The signed amount that a percent adds to a base: 600 at 15 percent gives 90 with a plus, and at
// -5 percent 30 with a minus.
std::string game::headquarters::bonusText(double base, double percent) {
    const double bonus = base * percent * 0.01;
    // Tiny remainders of floating-point sums count as zero, which is shown without a sign.
    if (std::abs(bonus) <= std::numeric_limits<double>::epsilon()) return "0";
    // The sign is written by hand, so the number itself is passed without one.
    return (bonus > 0 ? "+" : "-") + toThousandSeparatorString(std::abs(bonus));
}

// Lays out the frame of the page and builds the tables, but draws no rows; those come with
// updateBattle or updateResource.
bool BuildingHeadquartersBuffLayer::init() {
    // Comes first because the background below is sized by the width and height it fits.
    fitScreenBetween(getUIResourceMenuHeight(), hq::kPageBottom);
    actualHeight = height;
    addUIMenu("");
    createWidget(background, kBuffBackground);
    if (background) {
        background->setAnchorPoint({0, 0});
        background->setPosition({0, 0});
        background->setContentSize({width, height});
        background->setVisible(true);
        // The background is only a picture and must not take touches meant for the page.
        background->setEnabled(false);
        background->setTouchEnabled(false);
        addChild(background, 1);
    }
    addPoolWidget(container, &poolWidgets_, header, kBuffHeaderLayout, {0, rowsTop() - kBuffHeaderHeight});
    initBattleTable();
    initResourceTables();
    // With no rows yet the content is just the two borders; resizeToContent sets the real height.
    actualHeight = topBorder + bottomBorder;
    resize();
    // Starts the frame updates that keep the stock line current.
    scheduleUpdate();
    return true;
}

bool BuildingHeadquartersBuffLayer::onClick(engine::Touch*) { return false; }

// The troop limits count only where the switch is and the lord has the effect when the page is made.
void BuildingHeadquartersBuffLayer::initBattleTable() {
    // Wraps a plain figure as a row's function. It takes a resource id as every row does but
    // ignores it, since battle figures belong to no resource.
    const auto count = [](int64_t (*figure)()) { return [figure](int32_t) { return grouped(figure()); }; };
    const engine::Color white = engine::colors::kWhite;
    battleTable = {
        {"140512", white, count([] { return static_cast<int64_t>(BattleController::getAllCount()); })},
        {"140513", white, count([] { return static_cast<int64_t>(BattleController::getMarchingQueueCount()); })},
        {"140514", white, count([] { return static_cast<int64_t>(BattleController::getMarchingMax()); })},
        {"140515", white, count([] { return BattleController::getAllLoad(); })},
        {"140516", engine::colors::kRed, [](int32_t) { return std::string(kUpkeepMarker); }},
        {"140517", white, count([] { return static_cast<int64_t>(BattleController::getTrapAllCount()); })},
        {"140518", white, [](int32_t) { return "+" + grouped(BattleController::getTrapMax()); }},
        {"140519", white, count([] { return static_cast<int64_t>(BattleController::getReinforceCount()); })},
        {"140520", white, count([] { return static_cast<int64_t>(BattleController::getInjuredCount()); })},
    };
    if (!FunctionDesc::getFunctionDesc(kTroopLimitSwitch)) return;
    for (const int32_t id : kTroopLimitEffects) {
        // An effect the lord lacks now gets no line. For one he has, the line holds the effect
        // itself and reads its value at each drawing.
        const auto effect = EffectDataManager::getInstance()->getEffectData(id);
        if (!effect) continue;
        battleTable.push_back({"140573", white, [effect](int32_t) { return grouped(effect->getEffectValue()); }});
    }
}

void BuildingHeadquartersBuffLayer::initResourceTables() {
    const engine::Color white = engine::colors::kWhite;
    // Wraps a getter of the lord's resource data as a row's function, rounding down and giving "0"
    // while there is no data.
    const auto held = [](double (UserResourceData::*figure)(int32_t) const) {
        return [figure](int32_t id) {
            const auto data = resources();
            return data ? grouped(static_cast<int64_t>(std::floor(((*data).*figure)(id)))) : std::string("0");
        };
    };
    // The order matters: update() rewrites the row at index 1, which has to remain the stock. The
    // last line sums eight shares and the general part. Two of them, building and avatar, have no
    // line of their own, so the lines above need not add up to it.
    resourceTable = {
        {"140544", white,
         [held](int32_t id) { return tr("140561", held(&UserResourceData::getResourceProductivity)(id)); }},
        {"140546", white, stockOf},
        {"140547", white, held(&UserResourceData::getResourceLimit)},
        {"140548", white, bonusOf({&EffectData::getDetailPercentVIP}, false)},
        {"140549", white, bonusOf({&EffectData::getDetailPercentSkill, &EffectData::getDetailPercentEquipment}, true)},
        {"140550", white, bonusOf({&EffectData::getDetailPercentItem}, false)},
        {"140551", white, bonusOf({&EffectData::getDetailPercentTech}, false)},
        {"140572", white, bonusOf({&EffectData::getDetailPercentKingdom}, false)},
        {"140552", white,
         bonusOf({&EffectData::getDetailPercentBuilding, &EffectData::getDetailPercentEquipment,
                  &EffectData::getDetailPercentItem, &EffectData::getDetailPercentSkill,
                  &EffectData::getDetailPercentVIP, &EffectData::getDetailPercentTech,
                  &EffectData::getDetailPercentAvatar, &EffectData::getDetailPercentKingdom},
                 true)},
    };
    resourceTableWithUpkeep = resourceTable;
    // Goes in at index 3, right after the limit, which keeps the stock at index 1 in this table
    // too. The upkeep is negated so that it reads as a loss.
    resourceTableWithUpkeep.insert(
        resourceTableWithUpkeep.begin() + 3,
        {"140545", engine::colors::kRed, [](int32_t id) { return grouped(-upkeepFor(id)); }});
}

// Takes away what the last page added below the header. The header stays and is only refilled.
void BuildingHeadquartersBuffLayer::resetWidgets() {
    hq::removeAll(rows);
    hq::removeAll(sectionRows);
    hq::removeAll(sectionHeaders);
    if (notice) notice->removeFromParent();
    // Cleared after removal, so that a later page does not use a notice that is gone.
    notice = nullptr;
}

// Draws one line of a table, with the value worked out now for the given id. A line that could not
// be made is left out of the rows and so takes no part in the page's height.
engine::Widget* BuildingHeadquartersBuffLayer::addTableRow(const StatRow& row, size_t index, int32_t id, float& y) {
    engine::Widget* line = hq::addRow(container, &poolWidgets_, y, row.key, row.value(id));
    if (!line) return nullptr;
    hq::showStripe(line, hq::stripeOf(index, true));
    if (engine::Widget* right = ui_get_child_widget(line, "Label_right")) right->setColor(row.color);
    rows.push_back(line);
    return line;
}

// Draws one line for each resource that has upkeep and is among those shown to the lord. They
// stand for a single line of the table, so all take the stripe of its index.
void BuildingHeadquartersBuffLayer::addUpkeepRows(size_t index, float& y) {
    const auto held = resources();
    if (!held) return;
    std::set<int32_t> shown;
    for (const auto& info : held->getAllShowResource(false)) shown.insert(info->getResourceID());
    bool first = true;
    for (const auto& [id, upkeep] : held->getRealKeepup()) {
        // Upkeep may name resources that the page does not show.
        if (!shown.contains(id)) continue;
        engine::Widget* line =
            hq::addRow(container, &poolWidgets_, y, first ? tr("140516") : "", grouped(std::llround(upkeep)));
        if (!line) continue;
        // Cleared only once a line exists, so the caption lands on the first line really made.
        // With two resources, the first has the caption and the second only its icon and number.
        first = false;
        if (const auto tier = ResourceTierConfig::getResourceTierConfig(id)) {
            fill(line, {Fill::image("Image_icon", tier->getIcon())});
        }
        hq::showStripe(line, hq::stripeOf(index, true));
        rows.push_back(line);
    }
}

// Works out the height from what was really added, so it has to run after all rows and headings.
// Two sections on the battle page, for example, add 2 * 55 = 110 beside the header's room and the
// rows.
void BuildingHeadquartersBuffLayer::resizeToContent(float headerRoom) {
    const auto lines = static_cast<float>(rows.size() + sectionRows.size());
    const float step = pageKind == kBattlePage ? kBattleSectionStep : kResourceSectionStep;
    actualHeight = topBorder + bottomBorder + headerRoom + hq::kRowHeight * lines +
                   step * static_cast<float>(sectionHeaders.size());
    resize();
}

// Draws the battle page: the general figures, then a section each for soldiers, traps, the injured
// and reinforcements. All share y, so each begins where the one before it stopped.
void BuildingHeadquartersBuffLayer::updateBattle() {
    pageKind = kBattlePage;
    resetWidgets();
    setUIMenu("140510");
    if (header) {
        fill(header, {Fill::image("Image_zy", "attack_icon"), Fill::key("Label_font1", "140510"),
                      Fill::key("Label_font2", "140511")});
    }
    // Starts 5 below the header's position, or below the top of the rows if the header could not
    // be made.
    float y = (header ? header->getPositionY() : rowsTop()) - 5;
    for (size_t index = 0; index < battleTable.size(); ++index) {
        const StatRow& row = battleTable[index];
        // The marker is compared by value, so this row's function runs just to tell whether it
        // stands for the upkeep lines. The 0 is a filler, as battle rows ignore the id.
        if (row.value(0) == kUpkeepMarker) {
            addUpkeepRows(index, y);
        } else {
            addTableRow(row, index, 0, y);
        }
    }
    updateSoldiers(y);
    updateTraps(y);
    updateHospital(y);
    updateReinforce(y);
    resizeToContent(kBattleHeaderRoom);
}

// Lists the troops by kind with the upkeep of each. The section starts with its line of captions,
// which is how updateStrongholdInfos can tell an empty one.
void BuildingHeadquartersBuffLayer::updateSoldiers(float& y) {
    if (BarrackData::getAllCount(-1) < 1) return;
    StrongHoldInfo section{"140521", {{tr("140522"), tr("140523")}}};
    for (const auto& [key, troop] : GameUser::getInstance()->getBarrackDatas()) {
        if (!troop) continue;
        // Both of the barrack's counts are summed in 64 bits, and a kind is left out only when the
        // sum is below 1.
        const int64_t count = static_cast<int64_t>(troop->getSoldierNums()) + troop->getMilitaryNums();
        const auto arm = ConfigManager::getInstance()->getArmDesc(troop->getSoldierId());
        if (count < 1 || !arm) continue;
        // The upkeep is that of one soldier times the count: 0.5 for 1200 soldiers is 600. The
        // type of upkeep goes along to give the line its icon.
        section.lines.push_back({tr("140524", tr(arm->getName()), grouped(count)),
                                 toThousandSeparatorString(arm->getResourceUpkeep() * static_cast<double>(count)),
                                 arm->getTypeUpkeep()});
    }
    updateStrongholdInfos(section, y);
}

void BuildingHeadquartersBuffLayer::updateTraps(float& y) {
    if (TrapData::getAllCount() < 1) return;
    StrongHoldInfo section{"140566", {{tr("140568"), ""}}};
    for (const auto& [key, trap] : GameUser::getInstance()->getTrapDatas()) {
        if (!trap || trap->getTrapNums() <= 0 || !ConfigManager::getInstance()->getArmDesc(trap->getTrapId())) continue;
        section.lines.push_back({tr("140524", textOfArm(trap->getTrapId()), grouped(trap->getTrapNums())), ""});
    }
    updateStrongholdInfos(section, y);
}

void BuildingHeadquartersBuffLayer::updateHospital(float& y) {
    const auto hospital = GameUser::getInstance()->getHospitalData();
    if (!hospital || hospital->getInjuredCount() <= 0) return;
    StrongHoldInfo section{"140567", {{tr("140569"), ""}}};
    addTroopLines(section, hospital->getInjuredSoldiers());
    updateStrongholdInfos(section, y);
}

// Has no check of the count beforehand; if no troop qualifies, the section has only its captions
// and is not drawn.
void BuildingHeadquartersBuffLayer::updateReinforce(float& y) {
    const auto reinforce = AllianceDataManager::getInstance()->getReinforceData();
    if (!reinforce) return;
    StrongHoldInfo section{"140570", {{tr("140571"), ""}}};
    addTroopLines(section, reinforce->getSoldiers());
    updateStrongholdInfos(section, y);
}

void BuildingHeadquartersBuffLayer::updateStrongholdInfos(const StrongHoldInfo& section, float& y) {
    // The first line holds the captions, so fewer than two lines means there is nothing to list,
    // and not even the heading is drawn.
    if (section.lines.size() < 2) return;
    if (engine::Widget* heading = hq::addSection(container, &poolWidgets_, y, kBattleSectionStep, section.title)) {
        sectionHeaders.push_back(heading);
    }
    for (size_t index = 0; index < section.lines.size(); ++index) {
        const StrongHoldInfo::Line& line = section.lines[index];
        engine::Widget* row = hq::addRow(container, &poolWidgets_, y, line.left, line.right);
        if (!row) continue;
        // Lines without a resource of their own find no configuration here and get no icon.
        if (const auto tier = ResourceTierConfig::getResourceTierConfig(line.resourceId)) {
            fill(row, {Fill::image("Image_icon", tier->getIcon())});
        }
        // Stripes count from the section's own first line, so each section begins alike.
        hq::showStripe(row, hq::stripeOf(index, false));
        sectionRows.push_back(row);
    }
}

// The resource statistics

void BuildingHeadquartersBuffLayer::updateResource(int32_t id) {
    const auto tier = ResourceTierConfig::getResourceTierConfig(id);
    if (!tier) return;
    // Both are kept for later: the kind for the table, the producers and the height, the id for
    // the refresh of the stock.
    pageKind = tier->getType();
    resourceId = id;
    resetWidgets();
    const std::string name = tr(tier->getName());
    const std::string title = tr("140575", name);
    setUIMenu(title);
    if (header) {
        fill(header, {Fill::image("Image_zy", tier->getIcon()), Fill::text("Label_font1", title),
                      Fill::text("Label_font2", tr("140576", name))});
    }
    float y = header ? header->getPositionY() : rowsTop();
    const auto& table = pageKind == kFoodPage ? resourceTableWithUpkeep : resourceTable;
    for (size_t index = 0; index < table.size(); ++index) addTableRow(table[index], index, id, y);
    if (engine::Widget* heading =
            hq::addSection(container, &poolWidgets_, y, kResourceSectionStep, tr("140577", name))) {
        sectionHeaders.push_back(heading);
    }
    // Comes after the heading, because the list of producers or its notice belongs beneath it.
    addProducers(id, y);
    resizeToContent(kResourceHeaderRoom);
}

// Lists the buildings that produce this resource. The building type follows from the page kind,
// and the first parameter of a building tells which resource it makes.
void BuildingHeadquartersBuffLayer::addProducers(int32_t id, float& y) {
    const int32_t type = BuildingController::getBuildingItemId(pageKind);
    std::vector<std::shared_ptr<Building>> producers;
    for (const auto& [key, building] : BuildingDataManager::getInstance()->getBuildings()) {
        if (!building || building->getItemId() != type || building->getParam1() != id) continue;
        // Buildings without a description are dropped here, because the lines below read the name
        // from it without another check.
        if (building->getStatus() == Building::kAbsent || !building->getBuildingDesc()) continue;
        if (building->getBuildingConfig()) producers.push_back(building);
    }
    // With no producer, a notice takes the place of the whole list, captions included.
    if (producers.empty()) {
        createWidget(notice, hq::kDescriptionLayout);
        if (!notice) return;
        container->addChild(notice);
        notice->setAnchorPoint({0, 1});
        notice->setPosition({0, y});
        fillDescription(notice, "140578", 10);
        return;
    }
    // Adds a line of three columns. It holds y by reference, so each call continues below the
    // last.
    const auto addLine = [this, &y](const std::string& left, const std::string& middle, const std::string& right) {
        engine::Widget* row = hq::addRow(container, &poolWidgets_, y, left, right);
        if (!row) return;
        fill(row, {Fill::text("Label_middle", middle)});
        for (const char* name : {"Label_left", "Label_middle", "Label_right"}) {
            if (engine::Widget* label = ui_get_child_widget(row, name)) label->setColor(engine::colors::kWhite);
        }
        // The number of section rows serves as the index. It starts at 0 because resetWidgets has
        // emptied the list and this is the only section of a resource page.
        hq::showStripe(row, hq::stripeOf(sectionRows.size(), false));
        sectionRows.push_back(row);
    };
    // The captions are an ordinary line, added first and counted in the height like the rest.
    addLine(tr("140558"), tr("140559"), tr("140560"));
    for (const auto& building : producers) {
        addLine(tr(building->getBuildingDesc()->getName()),
                tr("140561", toThousandSeparatorString(BuildingController::getBuildingProduction(building, id))),
                toThousandSeparatorString(building->getLevel()));
    }
}

void BuildingHeadquartersBuffLayer::update(float delta) {
    ScrollLayer::update(delta);
    // Goes on only at every tenth frame and on a resource page. The check of the size covers the
    // time before a page is drawn, when there is no row at index 1.
    if (++frames % kBuffRefreshFrames != 0 || pageKind == kBattlePage || rows.size() < 2) return;
    // Rewrites just the stock in place, as a full redraw would remove and rebuild every row. The
    // other figures stay as they were when the page was drawn.
    game::ui::setText(rows[1], "Label_right", stockOf(resourceId));
}
