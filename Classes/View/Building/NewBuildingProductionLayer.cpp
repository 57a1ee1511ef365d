/*
 * Fills the panel of a building that makes resources: its description, effect rows, one row per
 * resource the level can make, and up to four rows of figures under the open one. updateBuilding
 * stores which building is shown, and refreshView then rebuilds the content from top to bottom.
 * The layout steps share cursorY, which sinks as rows are placed, and actualHeight, which grows by
 * the same amount, so their order decides what lies under what. showSubInfo works out the figures
 * and keeps those of the resource produced now, from which update derives the time until the store
 * is full. A confirmed switch of production sends a request and blocks taps, and its notification
 * leads through refreshView3 to a rebuild.
 */
#include "Classes/View/Building/NewBuildingProductionLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/BuildingPanelRows.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/TextColors.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

// Used for the description's first position and the figure rows. The effect and resource rows go
// through appendRow, which takes the widget's own height instead.
constexpr float kProductionRowHeight = 45;
/// Below the description.
constexpr float kProductionDescriptionGap = 20;
constexpr float kProductionDescriptionPadding = 10;
/// The tier type whose resource the troops eat.
constexpr int32_t kUpkeepTier = 3;
using game::ui::kGoodText;
using game::ui::kShortText;

// The order is shared by infoRows, infoIcons, infoTexts and infoValues, so a new figure needs its
// place in all of them.
enum InfoRow : size_t { kOutput, kUpkeep, kCapacity, kTotal };

// The pointer is dereferenced unchecked, so the user's resources must exist before this panel is
// filled or updated.
UserResourceData& buildingProductionResources() { return *GameUser::getInstance()->getResource(); }

/// The level's effects as (id, value), in order. Entries are "id;value" or "id,value", split at "|".
std::vector<std::pair<int32_t, int32_t>> levelEffectsOf(const BuildingConfig& config) {
    // For instance "101;50|102,20" gives (101, 50) and (102, 20). Repeated ids stay as separate
    // entries, and the order is kept because showSubInfo adds up the entries of several buildings
    // by position.
    std::vector<std::pair<int32_t, int32_t>> effects;
    for (const std::string& entry : string_split(config.getEffects(), "|")) {
        const std::vector<std::string> fields = splitAtAny(entry, ";,");
        // An entry without a value is dropped, which moves the later entries one position forward.
        // Fields after the second are ignored.
        if (fields.size() < 2) continue;
        effects.emplace_back(static_cast<int32_t>(string_to_long(fields[0])),
                             static_cast<int32_t>(string_to_long(fields[1])));
    }
    return effects;
}

bool contains(const std::vector<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Rounds to the nearest whole number, halves away from zero: 99.6 becomes 100.
int64_t rounded(double value) { return static_cast<int64_t>(std::llround(value)); }

// The cast cuts the fraction off, so 99.6 shows as 99. Callers that want the nearest number pass
// the value through rounded first.
std::string thousands(double value) { return toThousandSeparatorString(static_cast<long long>(value)); }

// Makes a figure fit a widget's tag. Casting a double beyond the int32_t range is undefined, so
// 3000000000 is held at 2147483647 before the cast.
int32_t clampedIndex(double value) {
    return static_cast<int32_t>(std::clamp<double>(std::round(value), std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

}  // namespace

NewBuildingProductionLayer* NewBuildingProductionLayer::create() { return createScreen<NewBuildingProductionLayer>(); }

NewBuildingProductionLayer::~NewBuildingProductionLayer() = default;

// Creates the widgets that live as long as the panel: the description, the figure rows and the
// bottom panel. The effect and resource rows depend on the building and come later, in
// refreshView.
bool NewBuildingProductionLayer::init() {
    if (!ScrollLayer::init()) return false;
    initPanelGeometry();
    float y = getBuildingChildLayerHeight() - kProductionRowHeight;
    addPoolWidget(container, &poolWidgets_, descPanel, "new/build_new_03_1", {0, y});
    for (engine::Widget*& row : infoRows) {
        y -= kProductionRowHeight;
        addPoolWidget(container, &poolWidgets_, row, "new/build_new_07_1", {0, y});
        actualHeight += kProductionRowHeight;
        // The info button starts hidden on each figure row; showSubInfo shows it again for upkeep
        // and capacity.
        game::ui::hide(row, "Button_12");
    }
    // Added to the layer itself and not to the container that holds the rows. In refreshView the
    // manor gives up part of its scroll area for it.
    addPoolWidget(this, &poolWidgets_, bottomPanel, "new/build_new_72_1", {0, kBottomBorder});
    buyButton = ui_get_child_button(bottomPanel, "Button_gold");
    if (buyButton) buyButton->setBright(true);
    resize();
    scheduleUpdate();
    schedule(&NewBuildingProductionLayer::updatePerSecond, engine::Timing(1));
    // The same notification that switchProduction hands to showBusy, so one answer both ends the
    // wait and rebuilds the panel.
    observe(this, note::kUiSetResourceProductionOk, &NewBuildingProductionLayer::refreshView3);
    return true;
}

// The id and type must be stored before refreshView, which picks its layout by buildingType. The
// id is also what refreshView3 uses to look the building up again and what a switch request names.
void NewBuildingProductionLayer::updateBuilding(std::shared_ptr<Building> building) {
    if (!building) return;
    buildingId = building->getId();
    buildingType = building->getItemId();
    refreshView(building);
}

// cursorY is the lower edge of what has been placed so far. With the cursor at 300 and a row 45
// high, the row is put at 255, and the next one starts from there.
void NewBuildingProductionLayer::appendRow(engine::Widget* row) {
    if (!row) return;
    const float rowHeight = row->getContentSize().height;
    cursorY -= rowHeight;
    actualHeight += rowHeight;
    row->setPosition({0, cursorY});
}

void NewBuildingProductionLayer::refreshView(std::shared_ptr<Building> building) {
    if (!building) return;
    if (buildingType == BuildingType::kManor) {
        // Done once per panel, as each pass shrinks height for good. With height 800, borders of
        // 10 and 20 and a panel 70 high, bottomBorder becomes 90 and height 700; without the flag
        // a second refresh would shrink it again.
        if (!bottomPanelApplied && bottomPanel) {
            bottomBorder += bottomPanel->getContentSize().height;
            height = height - topBorder - bottomBorder;
            setScrollArea(height);
            bottomPanelApplied = true;
        }
        // The manor's height already excludes both borders, so its cursor starts at height itself.
        // The other types subtract the borders from the cursor and count them in the content
        // instead.
        actualHeight = 1;
        cursorY = height;
    } else {
        actualHeight = topBorder + bottomBorder;
        cursorY = height - topBorder - bottomBorder;
    }
    if (descPanel) {
        // Anchored at its upper left corner, so the description hangs down from the cursor, unlike
        // the rows, which appendRow places only after lowering the cursor by their height.
        descPanel->setAnchorPoint({0, 1});
        descPanel->setPosition({0, cursorY});
    }

    const auto desc = building->getBuildingDesc();
    const auto config = building->getBuildingConfig();
    const auto& tiers = ResourceTierConfig::getResourceTierConfigs();
    // Leaves before anything is cleared, so the rows of the last refresh stay in place when the
    // configuration is missing.
    if (!desc || !config || tiers.empty()) return;

    resourceIds.clear();
    // The list is emptied right after its rows are removed, because update, updatePerSecond and
    // onClick walk it and must not meet a row that has gone.
    for (engine::Widget* row : resourceRows) row->removeFromParent();
    resourceRows.clear();
    // A rebuild lays out its effect rows afresh, so the last rebuild's go first.
    for (engine::Widget* row : effectRows_) row->removeFromParent();
    effectRows_.clear();
    std::string buyText;
    levelEffects.clear();
    // These rows are made once in init and are only hidden and moved, never rebuilt. showSubInfo
    // brings back the ones it needs.
    for (engine::Widget* row : infoRows) {
        if (row) row->setVisible(false);
    }
    // For these buildings the first parameter holds the id of the resource produced now.
    // showSubInfo compares the other buildings' parameter in the same way.
    selectedResource = building->getParam1();

    for (const auto& [effectId, value] : levelEffectsOf(*config)) {
        levelEffects.emplace(effectId, value);
        for (const auto& [tierId, tier] : tiers) {
            // Several effects can feed the same tier, and the second check keeps such a tier from
            // getting two rows. The rows therefore follow the order of the level's effects.
            if (!contains(tier->getEffectProduction(), effectId) || contains(resourceIds, tierId)) continue;
            resourceIds.push_back(tierId);
            // The button names a resource only if this level can make the selected one.
            if (tierId == selectedResource) buyText = tr("B100353", tr(tier->getName()));
        }
    }
    if (buyButton && buyButton->getTitleText() != buyText) buyButton->setTitleText(buyText);

    const float textHeight = fillDescription(descPanel, desc->getDescFunction(), kProductionDescriptionPadding);
    // Kept so that refreshView2 can measure the text again without filling it in anew.
    descLabel = ui_get_child_text(descPanel, "Label_3");
    cursorY -= textHeight + kProductionDescriptionGap;
    actualHeight += textHeight + kProductionDescriptionGap;

    // Effect rows come before resource rows because both draw on the same cursor. resize has to
    // wait until the end, when actualHeight covers everything placed.
    addEffectRows(building);
    addResourceRows();
    if (buyButton) buyButton->setVisible(true);
    resize();
}

// Shows the type's view effect twice: this building's value, then the sum over the buildings of
// the type. With two buildings at 10 and 15, the first one's panel reads 10 and 25. refreshView
// has already made sure that the description exists, so it is used unchecked here.
void NewBuildingProductionLayer::addEffectRows(std::shared_ptr<Building> building) {
    const auto desc = building->getBuildingDesc();
    const int32_t effectId = desc->getViewEffect();
    const auto own = levelEffects.find(effectId);
    // No rows appear if the type names no effect, the level lacks it or its value is below 1.
    if (effectId < 1 || own == levelEffects.end() || own->second < 1) return;
    const auto effect = EffectDesc::getEffectDesc(effectId);
    // An effect without a description has no name or icon to show.
    if (!effect) return;
    int64_t total = 0;
    for (const auto& other : Building::getBuildings(buildingType)) {
        const auto level = other->getBuildingConfig();
        if (!level) continue;
        for (const auto& [id, value] : levelEffectsOf(*level)) {
            if (id == effectId) {
                total += value;
                // Only the first entry with this id counts for a building, even if its level lists
                // the id twice.
                break;
            }
        }
    }
    const std::pair<const char*, double> lines[] = {{"140908", own->second}, {"140909", static_cast<double>(total)}};
    for (const auto& [key, value] : lines) {
        engine::Widget* row = nullptr;
        addPoolWidget(container, &poolWidgets_, row, "new/build_new_71_1");
        if (!row) continue;
        // Remembered so that the next refreshView can take the row away before it adds new ones.
        effectRows_.push_back(row);
        appendRow(row);
        fill(row,
             {Fill::image("Image_icon", effect->getIcon()), Fill::text("Label_left", tr(key, tr(effect->getName()))),
              Fill::text("Label_right", effect->getEffectTextByValue(value))});
    }
}

// One resource gives a single row that stays open. With several, each row starts folded and only
// the selected one is opened, its figures placed directly below it before the next resource row is
// appended.
void NewBuildingProductionLayer::addResourceRows() {
    const auto makeRow = [this](int32_t resourceId) {
        engine::Widget* row = nullptr;
        addPoolWidget(container, &poolWidgets_, row, "new/build_new_70_1");
        if (!row) return row;
        // The tag ties the row to its resource: rowOf, updatePerSecond and the tap handling all
        // read the id back from it.
        row->setCustomTag(resourceId);
        appendRow(row);
        if (const auto tier = ResourceTierConfig::getResourceTierConfig(resourceId)) fillResourceName(row, *tier);
        fill(row, {Fill::text("Label_font2", num_to_text(buildingProductionResources().getUserResource(resourceId)))});
        return row;
    };

    if (resourceIds.size() == 1) {
        const int32_t resourceId = resourceIds.front();
        engine::Widget* row = makeRow(resourceId);
        if (!row) return;
        if (!ResourceTierConfig::getResourceTierConfig(resourceId)) {
            row->removeFromParent();
            return;
        }
        // The only resource stands open for good: its figures show, with nothing to switch to.
        fill(row, {Fill::hidden("Label_right"), Fill::shown("Panel_2"), Fill::hidden("Image_right"),
                   Fill::hidden("Button_right")});
        resourceRows.push_back(row);
        // showSubInfo has to run before setPanelTexts, which compares the stock with the capacity
        // and uses the totals that showSubInfo stores.
        showSubInfo(selectedResource);
        setPanelTexts(row);
        return;
    }

    // The position just above the first resource row. refreshView2 starts from it in the manor, so
    // folding and unfolding leaves the description and effect rows where they are.
    savedCursorY = static_cast<int32_t>(cursorY);
    savedContentHeight = static_cast<int32_t>(actualHeight);
    for (const int32_t resourceId : resourceIds) {
        engine::Widget* row = makeRow(resourceId);
        if (!row) continue;
        collapseRow(row);
        const bool known = ResourceTierConfig::getResourceTierConfig(resourceId) != nullptr;
        fill(row, {Fill::hidden("Panel_2")});
        fill(row, {known ? Fill::key("Button_right", "B100022") : Fill::hidden("Button_right")});
        if (known) resourceRows.push_back(row);
        if (resourceId != selectedResource) continue;
        // The resource produced now stands open, and offers no switch to itself.
        fill(row, {Fill::hidden("Label_right"), Fill::shown("Panel_2"), Fill::hidden("Button_right"),
                   Fill::hidden("Image_right"), Fill::shown("Image_down")});
        showSubInfo(selectedResource);
        setPanelTexts(row);
    }
}

// The capacity and totals used here belong to the selected resource, so the id passed must be that
// one, and the store must not be full yet; both callers see to this. With capacity 10000, 4000 in
// stock, output 1500 and upkeep 300, 6000 are missing at 1200 an hour, which takes 18000 seconds.
std::string NewBuildingProductionLayer::timeUntilFull(int32_t resourceId) const {
    // With nothing left over once the troops have eaten, the store never fills: there is no time to show.
    const double growth = totalOutput - totalUpkeep;
    if (growth <= 0) return "";
    const double missing = capacity - buildingProductionResources().getUserResource(resourceId);
    // Output and upkeep are hourly, so dividing by 3600 turns the growth into an amount per
    // second.
    const double seconds = missing / (growth / 3600);
    // A tiny growth can push the quotient to infinity, which must not be cast to an integer.
    if (!std::isfinite(seconds)) return "";
    return tr("140905", getTimeDiffDeviationString(static_cast<int64_t>(seconds)));
}

// Writes either the two texts for a full store or the label with the remaining time. update keeps
// that time current afterwards.
void NewBuildingProductionLayer::setPanelTexts(engine::Widget* row) {
    engine::Widget* panel = ui_get_child_widget(row, "Panel_2");
    if (!panel) return;
    if (buildingProductionResources().getUserResource(selectedResource) >= capacity) {
        fill(panel, {Fill::key("Label_14", "140902"), Fill::key("Label_15", "140904")});
    } else {
        fill(panel, {Fill::key("Label_14", "140911"), Fill::text("Label_15", timeUntilFull(selectedResource))});
    }
}

// The row must already be in place, with the cursor at its lower edge, because showSubInfo puts
// the figures directly below the cursor.
void NewBuildingProductionLayer::expandRow(engine::Widget* row, int32_t resourceId) {
    fill(row, {Fill::hidden("Image_right"), Fill::shown("Image_down")});
    showSubInfo(resourceId);
}

// Turns only the arrow. The figure rows are shared by all resources, and refreshView2 hides them
// before it goes through the rows.
void NewBuildingProductionLayer::collapseRow(engine::Widget* row) {
    fill(row, {Fill::shown("Image_right"), Fill::hidden("Image_down")});
}

// Works out output, upkeep, capacity and city total for one resource and places their rows at the
// cursor. Output covers this building alone, while the city figures add up the buildings of the
// type. An unknown resource changes nothing.
void NewBuildingProductionLayer::showSubInfo(int32_t resourceId) {
    const auto tier = ResourceTierConfig::getResourceTierConfig(resourceId);
    if (!tier) return;
    upkeepShown = tier->getType() == kUpkeepTier;

    const double rate = buildingProductionResources().getResourceProductivityRate(resourceId);
    double baseValue = 0;
    for (const int32_t effectId : tier->getEffectProductionBase()) {
        if (const auto found = levelEffects.find(effectId); found != levelEffects.end()) baseValue += found->second;
    }
    // The building's own hourly output: with base values of 100 and a rate of 1.5 it is 150.
    const double output = rate * baseValue;
    double upkeep = 0;
    if (upkeepShown) {
        const auto keepup = buildingProductionResources().getRealKeepup();
        if (const auto found = keepup.find(resourceId); found != keepup.end()) upkeep = found->second;
    }
    const auto storage = EffectDataManager::getInstance()->getEffectData(tier->getEffectStorage());
    const double storagePercent = storage ? storage->getEffectPercent() : 0;

    // Every building of the type adds its level's entries by position; base production counts only for the buildings
    // that make this resource.
    std::vector<double> totals;
    std::vector<int32_t> ids;
    for (const auto& other : Building::getBuildings(buildingType)) {
        if (other->getStatus() == Building::kAbsent) continue;
        const auto level = other->getBuildingConfig();
        if (!level) continue;
        const auto entries = levelEffectsOf(*level);
        for (size_t i = 0; i < entries.size(); ++i) {
            // The first building that has an entry at this position also sets its id. The sum is
            // right only as long as the levels list their effects in the same order.
            if (totals.size() <= i) {
                totals.push_back(0);
                ids.push_back(entries[i].first);
            }
            const bool base = contains(tier->getEffectProductionBase(), entries[i].first);
            // Take two buildings with base 100 and 120 and storage 5000 each, where only the first
            // makes this resource. The base total is 100, but the storage total is 10000, since
            // storage counts whatever the building produces.
            totals[i] += base && other->getParam1() != resourceId ? 0 : entries[i].second;
        }
    }
    // The stored figures stand in when no entry of the buildings yields output or capacity for
    // this resource; otherwise the loop replaces them.
    double cityOutput = buildingProductionResources().getResourceProductivity(resourceId);
    double cityCapacity = buildingProductionResources().getResourceLimit(resourceId);
    for (size_t i = 0; i < ids.size(); ++i) {
        if (contains(tier->getEffectProductionBase(), ids[i])) {
            double general = 0;
            if (HeroController::getInstance()->isGeneralInEffectCalculate()) {
                for (const int32_t effectId : tier->getEffectProductionGenera()) {
                    if (const auto data = EffectDataManager::getInstance()->getEffectData(effectId)) {
                        general += data->getEffectValue();
                    }
                }
            }
            // The general's bonus is added before the rate applies: a base total of 100, a bonus
            // of 10 and a rate of 1.5 give 165.
            cityOutput = (totals[i] + general) * rate;
        }
        // The storage effect is a percentage on top: a total of 10000 with 20 percent gives 12000.
        if (ids[i] == tier->getEffectStorage()) cityCapacity = totals[i] * (1 + storagePercent / 100);
    }

    const bool selected = resourceId == selectedResource;
    infoIcons = {tier->getIcon(), "upkeep_icon", "capacity_icon", tier->getIcon()};
    infoTexts = {selected ? "140900" : "140912", "140901", "140910", "140903"};
    infoValues = {output, upkeep, cityCapacity, cityOutput};
    // Another resource's row can be opened just to look at it. These three must then keep the
    // selected resource's values, or its time until full would be reckoned from the wrong figures.
    if (selected) {
        capacity = cityCapacity;
        totalOutput = cityOutput;
        totalUpkeep = upkeep;
    }

    const double stored = buildingProductionResources().getUserResource(resourceId);
    size_t shown = 0;
    for (size_t i = 0; i < infoRows.size(); ++i) {
        engine::Widget* row = infoRows[i];
        if (!row) continue;
        // A hidden upkeep row takes no space, and shown does not count it. Capacity then becomes
        // the second visible row and gets the second background, so the stripes still alternate.
        if (i == kUpkeep && !upkeepShown) {
            row->setVisible(false);
            continue;
        }
        row->setVisible(true);
        cursorY -= kProductionRowHeight;
        actualHeight += kProductionRowHeight;
        row->setPosition({0, cursorY});
        // The figures' rows alternate their backgrounds.
        fill(row, {Fill::image("Image_icon", infoIcons[i]), Fill::key("Label_font1", infoTexts[i]),
                   Fill::text("Label_font2", thousands(infoValues[i])), Fill::shown("Image_bg", shown % 2 == 0),
                   Fill::shown("Image_bg1", shown % 2 == 1)});
        ++shown;
    }

    // Replaces the plain figure set in the loop by a rounded one with a minus sign, as upkeep is a
    // loss.
    if (engine::Widget* row = infoRows[kUpkeep]; row && upkeepShown) {
        engine::Text* value = ui_get_child_text(row, "Label_font2");
        if (value) {
            value->setString("-" + toThousandSeparatorString(static_cast<long long>(rounded(upkeep))));
            value->setTextColor(kShortText);
        }
        game::ui::show(row, "Button_12");
        upkeepInfoButton = ui_get_child_button(row, "Button_12");
    }
    if (engine::Widget* row = infoRows[kCapacity]) {
        // The row carries its resource as tag and its capacity as custom tag. updatePerSecond and
        // the tap on the row read both, so they follow whichever resource the figures show, not
        // just the selected one.
        row->setTag(resourceId);
        row->setCustomTag(clampedIndex(cityCapacity));
        if (engine::Text* value = ui_get_child_text(row, "Label_font2")) {
            value->setString(thousands(rounded(stored)) + " / " + thousands(rounded(cityCapacity)));
            const engine::Color color = stored < cityCapacity ? kGoodText : kShortText;
            value->setTextColor(color);
            HeroController::getInstance()->addColorHyperLink(value, color, true);
        }
        game::ui::show(row, "Button_12");
        capacityInfoButton = ui_get_child_button(row, "Button_12");
        if (capacityInfoButton) {
            // The same two values as on the row, because onClick takes the button as its source
            // whenever there is one.
            capacityInfoButton->setTag(resourceId);
            capacityInfoButton->setCustomTag(clampedIndex(cityCapacity));
        }
    }
}

// Lays the resource rows out again after a tap without rebuilding them. The cursor and content
// height go back to where these rows begin, the figures are hidden, and the rows are appended once
// more with at most one of them open.
void NewBuildingProductionLayer::refreshView2(int32_t resourceId) {
    if (buildingType == BuildingType::kManor) {
        cursorY = static_cast<float>(savedCursorY);
        actualHeight = static_cast<float>(savedContentHeight);
    } else {
        actualHeight = topBorder + bottomBorder;
        cursorY = height - topBorder - bottomBorder;
        const float textHeight = descLabel ? descLabel->getContentSize().height : 0;
        cursorY -= textHeight + kProductionDescriptionGap;
        actualHeight += textHeight + kProductionDescriptionGap;
    }
    for (engine::Widget* row : infoRows) {
        if (row) row->setVisible(false);
    }
    for (engine::Widget* row : resourceRows) {
        appendRow(row);
        // The right arrow marks a folded row, so tapping an open one folds it. It must be read
        // before collapseRow, which shows that arrow again.
        if (row->getCustomTag() == resourceId && ui_is_visible(row, "Image_right")) {
            expandRow(row, resourceId);
        } else {
            collapseRow(row);
        }
    }
}

// Runs when production has been switched. It fetches the building again by id, so that the rebuild
// works from the manager's current entry, and does nothing if that is gone.
void NewBuildingProductionLayer::refreshView3(engine::Payload /*payload*/) {
    const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId);
    if (!building) return;
    refreshView(building);
    // The rebuild has already opened the row of the resource now produced; a re-layout would fold it again, and a
    // choice that a tap has cleared meanwhile has no row to open.
    engine::Widget* row = rowOf(pendingResource);
    if (!row || ui_is_visible(row, "Image_down")) return;
    refreshView2(pendingResource);
}

// Returns null for an id without a row, such as the 0 that onClick leaves in pendingResource.
engine::Widget* NewBuildingProductionLayer::rowOf(int32_t resourceId) const {
    for (engine::Widget* row : resourceRows) {
        if (row->getCustomTag() == resourceId) return row;
    }
    return nullptr;
}

// Refreshes the remaining time each frame, for the selected resource only. A full store has no
// time to count, and timeUntilFull expects that case to be ruled out.
void NewBuildingProductionLayer::update(float /*delta*/) {
    engine::Widget* row = rowOf(selectedResource);
    if (!row || buildingProductionResources().getUserResource(selectedResource) >= capacity) return;
    if (engine::Widget* panel = ui_get_child_widget(row, "Panel_2")) {
        game::ui::setText(panel, "Label_15", timeUntilFull(selectedResource));
    }
}

// Brings the stock numbers up to date between rebuilds. The capacity comes from the row's custom
// tag, so it changes only when showSubInfo runs again.
void NewBuildingProductionLayer::updatePerSecond(float /*delta*/) {
    for (engine::Widget* row : resourceRows) {
        game::ui::setText(row, "Label_font2",
                          num_to_text(buildingProductionResources().getUserResource(row->getCustomTag())));
    }
    if (engine::Widget* row = infoRows[kCapacity]; row && row->isVisible()) {
        game::ui::setText(row, "Label_font2",
                          thousands(rounded(buildingProductionResources().getUserResource(row->getTag()))) + " / " +
                              toThousandSeparatorString(row->getCustomTag()));
    }
}

// Tests the info buttons and the buy button first, then the switch buttons, then whole rows. The
// result is true once a tap has been acted on.
bool NewBuildingProductionLayer::onClick(engine::Touch* touch) {
    // Cleared even while a request is running, so a tap during the wait gives up opening the newly
    // chosen resource's row; the answer still rebuilds the panel.
    pendingResource = 0;
    if (!isReady()) return false;
    if (upkeepInfoButton && ui_button_is_clicked(upkeepInfoButton, touch)) {
        WindowController::getInstance()->showAlertWindow("W1400900", "W1400901");
        return true;
    }
    engine::Widget* capacityRow = infoRows[kCapacity];
    const bool capacityTapped = (capacityInfoButton && ui_button_is_clicked(capacityInfoButton, touch)) ||
                                (capacityRow && capacityRow->isVisible() && ui_is_clicked(capacityRow, touch));
    if (capacityTapped) {
        const engine::Widget* source = capacityInfoButton ? capacityInfoButton : capacityRow;
        const auto tier = ResourceTierConfig::getResourceTierConfig(source->getTag());
        if (!tier) return false;
        const auto type = BuildingConfigManager::getInstance()->getBuildingDesc(buildingType);
        const std::string typeName = type ? tr(type->getName()) : "";
        const std::string tierName = tr(tier->getName());
        const std::string text =
            tr("140906", thousands(buildingProductionResources().getUserResource(source->getTag())),
               toThousandSeparatorString(source->getCustomTag()), tierName) +
            "\n" + tr("140907", tierName, typeName, typeName);
        WindowController::getInstance()->showAlertWindow("140910", text);
        return true;
    }
    if (buyButton && ui_button_is_clicked(buyButton, touch)) {
        logBuildingClick(*this, "buyResourceBtn_click", {{"3", "resourceId_" + std::to_string(selectedResource)}});
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
            // Without a selected resource the general resource items open instead of those for one
            // resource.
            if (selectedResource < 1) {
                scene->showItemResourceLayer();
            } else {
                scene->showItemUseResourceLayer(selectedResource, -1.0);
            }
        }
        return true;
    }
    // With a single resource there is nothing to switch to, and its row stays open.
    if (resourceRows.size() < 2) return false;
    // All switch buttons are tested before the rows, because a button lies inside its row and the
    // tap would otherwise fold or unfold it.
    for (engine::Widget* row : resourceRows) {
        if (ui_child_button_is_clicked(row, "Button_right", touch)) {
            askProductionSwitch(row->getCustomTag());
            return true;
        }
    }
    for (engine::Widget* row : resourceRows) {
        if (ui_is_clicked(row, touch)) {
            refreshView2(row->getCustomTag());
            return true;
        }
    }
    return false;
}

// Offers the switch item, then switches at once if the player owns one. Otherwise the coins are
// checked and a second window asks for the item's price before switching.
void NewBuildingProductionLayer::askProductionSwitch(int32_t resourceId) {
    // The callbacks may run after the panel has been closed, and the reference they capture keeps
    // the object alive until then.
    engine::Ref<NewBuildingProductionLayer> self(this);
    const auto confirm = [self, resourceId] {
        // Looked up when the player confirms and not when the window opens, so an item gained in
        // between counts.
        const auto owned = GameUser::getInstance()->getItem(kSwitchItem);
        if (owned && owned->getCount() > 0) return self->switchProduction(resourceId);
        const auto item = ItemConfig::getItemConfig(kSwitchItem);
        if (!item || !hasEnoughCoins(item->getPrice())) return;
        UIManager::getInstance()->showConfirm(getBuyItemConfirmString(kSwitchItem, 0), item->getPrice(),
                                              engine::call([self, resourceId] { self->switchProduction(resourceId); }),
                                              nullptr);
    };
    ItemController::getInstance()->showBuyItemConfigWnd(kSwitchItem, confirm, 1, "");
}

// False while a request of this panel is waiting, which makes onClick ignore the tap.
bool NewBuildingProductionLayer::isReady() const { return !RequestingSprite::hasRequestingSprite(this); }

void NewBuildingProductionLayer::switchProduction(int32_t resourceId) {
    // The panel takes no taps until the answer, the refusal or the wait's end; the answer refreshes it whenever it
    // comes.
    if (isBusy(this)) return;
    showBusy(this, note::kUiSetResourceProductionOk);
    BuildingManager::getInstance()->doSetResourceProduction(resourceId, buildingId);
    // Remembered for refreshView3, which opens this resource's row if the rebuild has not already
    // done so.
    pendingResource = resourceId;
}
