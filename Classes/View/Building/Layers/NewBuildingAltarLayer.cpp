/*
 * Shows a building's description, up to four configured values and the progress of its buff in a
 * scrolling panel. init sets the scroll area and schedules the frame updates; updateBuilding then
 * loads the panel, fills it and remembers the building's type and level. Those two fields drive
 * hasBuff and getBuff, which search from the current level down to 1, so a buff belonging to a
 * lower level's status is found too. update repeats only the buff part, and updateBuff returns at
 * once while there is no panel.
 */
#include "Classes/View/Building/Layers/NewBuildingAltarLayer.h"

#include <algorithm>
#include <array>
#include <map>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

constexpr float kTopExtra = 160;
constexpr float kBottomBorder = 150;
constexpr float kPanelHeight = 490;
constexpr float kRowStep = 65;
constexpr float kTitleStep = 75;
constexpr float kBuffStep = 46;

/// A value row of the panel, its caption and the column of the level row that it shows.
struct ValueRow {
    const char* panel;
    const char* caption;
    const char* column;
};
// The order is that of the rows from the top down, and closeGap relies on it. The columns don't
// follow the panel numbers: "Panel_4" shows value3 and "Panel_5" value2.
constexpr std::array<ValueRow, 4> kValueRows{{
    {"Panel_3", "143501", "value1"},
    {"Panel_4", "143502", "value3"},
    {"Panel_5", "143503", "value2"},
    {"Panel_6", "143504", "value4"},
}};

/// How a column is shown: the entry before its name in the description's first table; 0 when it is not there.
int32_t displayTypeOf(const BuildingDesc& desc, const std::string& column) {
    // The cells are one flat list in which the type precedes the column's name: "1" followed by
    // "value1" gives type 1. A name in the very first cell has nothing before it and counts as
    // type 0.
    const std::vector<std::string>& cells = desc.getInfoTable()->cells;
    const auto found = std::ranges::find(cells, column);
    if (found == cells.end() || found == cells.begin()) return 0;
    return string_to_long(*(found - 1));
}

float yOf(engine::Widget* panel, const char* name) {
    engine::Widget* child = ui_get_child_widget(panel, name);
    return child ? child->getPositionY() : 0;
}

void setY(engine::Widget* panel, const char* name, float y) {
    if (engine::Widget* child = ui_get_child_widget(panel, name)) child->setPositionY(y);
}

/// Closes the gap of a hidden row: each later row moves into the place above it, the titles follow.
void closeGap(engine::Widget* panel, const std::string& hidden) {
    const auto at = std::ranges::find_if(kValueRows, [&](const ValueRow& row) { return hidden == row.panel; });
    // Below the last value row there is no other to move up, so nothing changes.
    if (at == kValueRows.end() || at + 1 == kValueRows.end()) return;
    // With rows at 300, 235, 170 and 105, hiding "Panel_4" moves "Panel_5" to 235 and "Panel_6" to
    // 170. "Panel_2" then goes to 170 - 75 = 95 and "Panel_7" to 95 - 46 = 49.
    float y = yOf(panel, at->panel);
    for (auto next = at + 1; next != kValueRows.end(); ++next) {
        setY(panel, next->panel, y);
        y -= kRowStep;
    }
    const float title = yOf(panel, kValueRows.back().panel) - kTitleStep;
    setY(panel, "Panel_2", title);
    setY(panel, "Panel_7", title - kBuffStep);
}

}  // namespace

NewBuildingAltarLayer* NewBuildingAltarLayer::create() { return createScreen<NewBuildingAltarLayer>(); }

NewBuildingAltarLayer::~NewBuildingAltarLayer() = default;

bool NewBuildingAltarLayer::init() {
    if (!ScrollLayer::init()) return false;
    actualHeight = height;
    topBorder = getUIResourceMenuHeight() + kTopExtra;
    bottomBorder = kBottomBorder;
    const float area = height - topBorder - bottomBorder;
    setContentSize({width, height - topBorder - kBottomBorder});
    setScrollArea({width, area}, {0, bottomBorder});
    scheduleUpdate();
    return true;
}

// Claims no touch for this layer.
bool NewBuildingAltarLayer::onClick(engine::Touch* /*touch*/) { return false; }

void NewBuildingAltarLayer::updateBuilding(std::shared_ptr<Building> building) {
    const auto desc = building ? building->getBuildingDesc() : nullptr;
    // Without a building or its description, the panel and the remembered type and level stay as
    // they were.
    if (!desc) return;
    buildingType = building->getItemId();
    buildingLevel = building->getLevel();
    // Starts again from the two borders, so that repeated calls don't add the tip and the panel on
    // top of the earlier sum.
    actualHeight = topBorder + bottomBorder;
    const float top = height - topBorder - bottomBorder;

    float tipHeight = 0;
    // The call reports the tip's height through the pointer, so it has to come before the panel is
    // placed under the tip. With top at 600 and a tip of 80, the panel stands at 600 - (80 + 490)
    // = 30.
    addTipWidget(container, tipWidget, &tipHeight, {0, top}, desc->getDescFunction());
    actualHeight += tipHeight;
    addWidget(container, altarWidget, "new/build_new_28_1");
    if (altarWidget) altarWidget->setPosition({0, top - (tipHeight + kPanelHeight)});
    actualHeight += kPanelHeight;
    // Comes after both heights are added, so that the scroll range covers the whole content.
    resize();

    hiddenRows.clear();
    engine::Widget* panel = altarWidget;
    if (!panel) return;
    game::ui::setText(ui_get_child_widget(panel, "Panel_1"), "Label_1", "143500");
    const auto config = building->getBuildingConfig();
    for (const ValueRow& row : kValueRows) {
        engine::Widget* rowWidget = ui_get_child_widget(panel, row.panel);
        if (!rowWidget) continue;
        game::ui::setText(rowWidget, "Label_30", row.caption);
        const std::string value = config ? config->getValues(row.column) : "";
        const int32_t type = displayTypeOf(*desc, row.column);
        // Type 1 is a percentage, so a value of 5 reads "+5%", while type 0 shows the value as it
        // is. An empty value would leave a bare "+%" or nothing, so its row is hidden below.
        if (type == 1) {
            game::ui::setRawText(rowWidget, "Label_31", "+%s%%", value.c_str());
        } else if (type == 0) {
            game::ui::setRawText(rowWidget, "Label_31", "%s", value.c_str());
        }
        if ((type == 0 || type == 1) && value.empty()) {
            rowWidget->setVisible(false);
            hiddenRows.emplace_back(row.panel);
        } else {
            rowWidget->setVisible(true);
        }
    }
    // The hidden rows are listed from the top down, and the order matters. If "Panel_3" and
    // "Panel_4" are both hidden, closing the upper gap first and then the lower one brings
    // "Panel_5" to the top place; the reverse order would leave it one place too low.
    for (const std::string& hidden : hiddenRows) closeGap(panel, hidden);

    engine::Widget* title = ui_get_child_widget(panel, "Panel_2");
    game::ui::setText(title, "Label_1", "143505");
    game::ui::setText(panel, "Label_71", hasBuff() ? "143507" : "143506");
    updateBuff();
}

// Asks only whether a status is present and compares no times, unlike getBuff. Levels without a
// configuration row are passed over.
bool NewBuildingAltarLayer::hasBuff() {
    for (int32_t level = buildingLevel; level >= 1; --level) {
        const auto row = BuildingConfig::getBuildingConfig(buildingType, level);
        if (row && EffectDataManager::getInstance()->hasStatus(row->getStatus())) return true;
    }
    return false;
}

std::shared_ptr<CityBuffData> NewBuildingAltarLayer::getBuff() {
    // The buff's times are in milliseconds, so the clock it is compared with is too.
    const int64_t now = client_timestamp() + GameUser::getInstance()->getTimeDiff();
    for (int32_t level = buildingLevel; level >= 1; --level) {
        const auto row = BuildingConfig::getBuildingConfig(buildingType, level);
        if (!row) continue;
        const auto buff = EffectDataManager::getInstance()->getCityBuffDataByType(row->getStatus());
        // A buff that has already ended is skipped and the search goes on at the next lower level,
        // so the result always has an end after now.
        if (buff && buff->getEndTime() > now) return buff;
    }
    return nullptr;
}

void NewBuildingAltarLayer::updateBuff() {
    engine::Widget* panel = altarWidget;
    if (!panel) return;
    engine::LoadingBar* bar = ui_get_child_loadingbar(panel, "ProgressBar_71");
    if (!hasBuff()) {
        if (bar) bar->setPercent(0);
        game::ui::setRawText(panel, "Label_72", "%s", "00:00");
        return;
    }
    const auto buff = getBuff();
    // A status can be present without a buff that is still running; the bar and the text then keep
    // what they last showed.
    if (!buff) return;
    const int64_t now = client_timestamp() + GameUser::getInstance()->getTimeDiff();
    const int64_t start = buff->getStartTime();
    const int64_t end = buff->getEndTime();
    if (bar) {
        bar->setVisible(true);
        // Multiplying by 100 before the integer division keeps the fraction: 150000 of 600000 ms
        // gives 25, where dividing first would give 0. Equal start and end times would divide by
        // zero, so they show 0.
        bar->setPercent(start == end ? 0 : static_cast<float>((now - start) * 100 / (end - start)));
    }
    game::ui::show(panel, "Label_72");
    game::ui::setRawText(panel, "Label_72", "%s", tr(getTimestampDeviationString(end, true)).c_str());
}

void NewBuildingAltarLayer::update(float /*delta*/) {
    // Refreshing on every other frame halves the work, since each refresh may search through all
    // the levels: at 60 frames a second it runs 30 times.
    if (frameCount++ % 2 == 0) updateBuff();
}
