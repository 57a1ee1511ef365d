/*
 * Builds two lists of effects, one for the city's page and one for the hero's window. Both pick
 * the effects marked for them, group these by view, and turn each group into a title row followed
 * by item rows with alternating backgrounds. The city's list merges effects that share an order
 * into one row with their summed total, while the hero's window gives each effect its own row. The
 * finished rows are the only thing the table reads, so they are rebuilt in full before it is
 * reloaded.
 */
#include "Classes/View/Lord/LordBoostsLayer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Effects.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kLordBoostsTitle[] = "160300";
constexpr char kHeroBoostsWindowTitle[] = "161102";
constexpr char kHeroBoostsWindowPower[] = "161100";
constexpr char kHeroBoostsWindowLayout[] = "new/details_new_01_1";
constexpr float kLordBoostsCell = 35;
constexpr float kLordBoostsBottom = 150;
constexpr int32_t kLordBoostsListOrder = 400;
/// Room that the window leaves above itself, and that its list leaves to the window's foot.
constexpr float kHeroBoostsWindowRoom = 60;
// Taken off the window's height to get the list's height; it has to cover both the gap at the foot
// and the heading above the list.
constexpr float kHeroBoostsListRoom = 90;
constexpr float kHeroBoostsListBottom = 20;
constexpr float kHeroBoostsRowWidth = 556;

using LordBoost = BoostItemWidget::Info;

/// The effects of a list by view group, each group in ascending order (the order of the table among equals).
BoostGroups groupByView(const EffectDesc::List& effects) {
    // The map also puts the groups themselves in ascending order: effects with views 3, 1, 3 come
    // out as group 1 with one effect, then group 3 with two. The entries are dereferenced, so the
    // list must hold no nulls, which effectsWhere ensures.
    std::map<int32_t, EffectDesc::List> groups;
    for (const auto& desc : effects) groups[desc->getView()].push_back(desc);
    BoostGroups ordered;
    for (auto& [view, group] : groups) {
        std::ranges::stable_sort(group, {}, &EffectDesc::getOrder);
        ordered.emplace_back(view, std::move(group));
    }
    return ordered;
}

// Takes the getter of the mark to test, so the city and the hero share one filter. Only a mark of
// exactly 1 selects an effect, and null descriptions are dropped here.
EffectDesc::List effectsWhere(int32_t (EffectDesc::*marked)() const) {
    EffectDesc::List chosen;
    for (const auto& [id, desc] : EffectDesc::getEffectDescs()) {
        if (desc && (desc.get()->*marked)() == 1) chosen.push_back(desc);
    }
    return chosen;
}

std::shared_ptr<EffectData> totalOf(int32_t effect) { return EffectDataManager::getInstance()->getEffectData(effect); }

/// The sum of one figure of the totals of a group's effects, written by the group's first effect.
template <class Sum, class Read>
std::string summedText(const EffectDesc::List& group, Read read) {
    // The text is written by the group's first effect, so a group without one has to leave before
    // front() is called.
    if (group.empty()) return "";
    Sum sum = 0;
    for (const auto& desc : group) {
        // An effect without a total adds nothing and does not stop the sum.
        if (const auto total = totalOf(desc->getEffect())) sum += static_cast<Sum>(read(*total));
    }
    return group.front()->getEffectText(static_cast<double>(sum));
}

void registerLordBoostsScreens(ScreenRegistry& screens) { screens.add<LordBoostsLayer>(ScreenId::LordBoostsLayer); }
// Read by nobody; its initialiser registers the city's page during static initialisation.
[[maybe_unused]] const bool kLordBoostsScreensRegistered = ScreenRegistry::family(&registerLordBoostsScreens);

}  // namespace

// The city's list

bool LordBoostsTableViewLayer::init() {
    // The measures are set before the table is built on the next line. The rows come later,
    // through updateBoosts.
    fitVisibleScreen(kLordBoostsCell, getUIResourceMenuHeight(), kLordBoostsBottom);
    initTableView();
    return true;
}

EffectDesc::List LordBoostsTableViewLayer::getEffects() { return effectsWhere(&EffectDesc::getCity); }

std::string LordBoostsTableViewLayer::getEffectValue(const EffectDesc::List& group) {
    return summedText<int32_t>(group, [](const EffectData& total) { return total.getEffectValue(); });
}

std::string LordBoostsTableViewLayer::getEffectPercent(const EffectDesc::List& group) {
    // Summed as double so that fractions survive: 2.5 and 1.5 give 4, whereas whole-number sums
    // would cut them to 2 and 1 and give 3.
    return summedText<double>(group, [](const EffectData& total) { return total.getEffectPercent(); });
}

std::string LordBoostsTableViewLayer::getEffectTimeDeviation(const EffectDesc::List& group) {
    // Reads the same figure as getEffectValue but adds it up in 64 bits, which leaves more room
    // for long durations.
    return summedText<int64_t>(group, [](const EffectData& total) { return total.getEffectValue(); });
}

void LordBoostsTableViewLayer::updateBoosts() {
    // Each filling starts from nothing: a list opened again shows its rows once.
    rows.clear();
    for (const auto& [view, group] : groupByView(getEffects())) {
        rows.push_back(BoostItemWidget::makeTitle(getEffectViewName(view), "Panel_2"));
        // Effects of one view that share an order become one row. Orders 1, 1, 2 give two rows,
        // the first holding the sum of two effects.
        std::map<int32_t, EffectDesc::List> byOrder;
        for (const auto& desc : group) byOrder[desc->getOrder()].push_back(desc);
        // Starts over under each title, so the first row of every group has the same background.
        bool alternate = true;
        for (const auto& [order, shared] : byOrder) {
            std::string value;
            // The first effect decides the format, and below also the name, for all that share the
            // row. Effects with the same order should therefore have the same show type. A type
            // not listed leaves the value empty, but the row is still added.
            switch (shared.front()->getShowType()) {
                case EffectDesc::kNumber: value = getEffectValue(shared); break;
                case EffectDesc::kPercent: value = getEffectPercent(shared); break;
                case EffectDesc::kTime: value = getEffectTimeDeviation(shared); break;
                default: break;
            }
            rows.push_back(BoostItemWidget::makeItem(shared.front()->getName(), value, "Panel_1", alternate));
            alternate = !alternate;
        }
    }
    showRows();
}

// The city's page

bool LordBoostsLayer::init() {
    setContentSize(visibleSize_);
    addUIMenu(kLordBoostsTitle);
    return true;
}

void LordBoostsLayer::updateBoosts() {
    // The list is made on the first filling and reused afterwards. If creation fails the pointer
    // stays null, and the next call tries again.
    if (!tableLayer) {
        tableLayer = LordBoostsTableViewLayer::create();
        if (!VERIFY(tableLayer)) return;
        game::ui::hangListLayer(this, tableLayer, kLordBoostsListOrder);
    }
    tableLayer->updateBoosts();
}

// The hero's window

bool HeroBoostsWindowWidget::init() {
    if (!UIWidget::init()) return false;
    addWidget(this, body, kHeroBoostsWindowLayout);
    if (!VERIFY(body)) return false;
    game::ui::fill(body, {Fill::key("Label_text", kHeroBoostsWindowTitle)});
    // The window is fitted to the screen's height while its width stays that of the layout. With a
    // visible height of 960 the body is 900 high and the list 900 - 90 = 810; placed at 20 it ends
    // at 830, leaving 70 for the heading.
    const engine::Size size{body->getContentSize().width, game::ui::visibleSize().height - kHeroBoostsWindowRoom};
    body->setContentSize(size);
    setContentSize(size);
    setAnchorPoint({0, 0});
    tableView = game::ui::topDownTable(this, engine::Size{size.width, size.height - kHeroBoostsListRoom});
    if (!VERIFY(tableView)) return false;
    tableView->setPosition({0, kHeroBoostsListBottom});
    // The table hangs in the body, although this window supplies its cells and sizes.
    body->addChild(tableView);
    return true;
}

EffectDesc::List HeroBoostsWindowWidget::getHeroEffects() { return effectsWhere(&EffectDesc::getHero); }

double HeroBoostsWindowWidget::getHeroPower() {
    const auto lord = GameUser::getInstance()->getGeneral();
    // Without a general the power counts as 0, so the tip row can still be written.
    return lord ? static_cast<double>(lord->getPower()) : 0;
}

bool HeroBoostsWindowWidget::canBeClosed(engine::Touch* touch) const {
    return ui_child_button_is_clicked(body, "Button_close", touch);
}

std::string HeroBoostsWindowWidget::getHeroEffectValue(const std::shared_ptr<EffectData>& data) {
    if (!data) return "";
    // Only the shares from equipment and skills are added, not the effect's whole total. A plus is
    // written for a positive sum alone: 15 and 5 give a plus before 20, while 0 stays unsigned.
    const int32_t sum = data->getDetailValueEquipment() + data->getDetailValueSkill();
    return (sum > 0 ? "+" : "") + num_to_english_text(sum);
}

std::string HeroBoostsWindowWidget::getHeroEffectPercent(const std::shared_ptr<EffectData>& data) {
    if (!data) return "0%";
    const double sum = data->getDetailPercentEquipment() + data->getDetailPercentSkill();
    // The fraction is cut off after adding, not before: 7.9 and 4.9 make 12.8, shown as "+12%".
    // Missing data reads "0%" here, where the plain value gives an empty text.
    return (sum > 0 ? "+" : "") + num_to_text(static_cast<int64_t>(sum)) + "%";
}

std::string HeroBoostsWindowWidget::getHeroEffectTimeDeviation(const std::shared_ptr<EffectData>& data) {
    if (!data) return "";
    return "-" + getTimeDiffDeviationString(data->getDetailValueEquipment() + data->getDetailValueSkill());
}

void HeroBoostsWindowWidget::updateBoosts() {
    // Each filling starts from nothing: a window opened again shows its rows once.
    rows.clear();
    // Always the first row, so the window shows the hero's power even when no effect is marked for
    // the hero.
    rows.push_back(BoostItemWidget::makeTip(tr(kHeroBoostsWindowPower, num_to_english_text(getHeroPower()))));
    for (const auto& [view, group] : groupByView(getHeroEffects())) {
        rows.push_back(BoostItemWidget::makeTitle(getEffectViewName(view), "Panel_1"));
        bool alternate = true;
        // No merging by order here: two effects that share an order stay two rows, each with its
        // own total.
        for (const auto& desc : group) {
            rows.push_back(BoostItemWidget::makeItem(desc->getName(), desc->getEffectText(totalOf(desc->getEffect())),
                                                     "Panel_4", alternate));
            alternate = !alternate;
        }
    }
    // Runs parallel to rows, one size per row at the same index. It must be complete before the
    // reload, because the table then asks for sizes by index. Any new kind of row has to be pushed
    // above this point.
    sizes.clear();
    for (const LordBoost& row : rows) sizes.push_back({kHeroBoostsRowWidth, BoostItemWidget::getHeight(row.type)});
    if (tableView) tableView->reloadData();
}

engine::Size HeroBoostsWindowWidget::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // An index outside the list gets a cell of no height instead of reading past the end.
    if (!VERIFY(index >= 0 && static_cast<size_t>(index) < sizes.size())) return {kHeroBoostsRowWidth, 0};
    return sizes[static_cast<size_t>(index)];
}

engine::TableViewCell* HeroBoostsWindowWidget::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    if (auto* row = game::ui::tableRow<BoostItemWidget>(table, index, rows, &cell)) {
        // The rows only display figures, so they are kept from reacting to touches. This is
        // repeated whenever a cell is asked for.
        row->setEnabled(false);
        row->setTouchEnabled(false);
        updateItem(row, index);
    }
    return cell;
}

void HeroBoostsWindowWidget::updateItem(engine::Widget* widget, int32_t index) {
    if (!VERIFY(index >= 0 && static_cast<size_t>(index) < rows.size())) return;
    // A widget of another type is ignored, as the cast then gives null.
    if (auto* row = dynamic_cast<BoostItemWidget*>(widget)) row->updateInfo(rows[static_cast<size_t>(index)]);
}
