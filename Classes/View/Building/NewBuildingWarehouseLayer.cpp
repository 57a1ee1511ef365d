/*
 * Builds the warehouse's scrolling panel once and then refills it from the building's
 * configuration. init creates the description, the heading and one row per protected resource in a
 * provisional stack; updateBuilding then hands the building to refreshView, which sets the final
 * positions from the height of the description text and the current effects. Rows are paired with
 * the resource table by index, and both passes work downward with a falling y while actualHeight
 * adds up the content.
 */
#include "Classes/View/Building/NewBuildingWarehouseLayer.h"

#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/View/Building/BuildingPanelRows.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr float kWarehouseRowHeight = 45;
constexpr float kTitleHeight = 50;
/// Between the description and the heading.
constexpr float kWarehouseDescriptionGap = 10 + 5;

/// Each protected resource with the effect that gives its amount.
struct ProtectedResource {
    int32_t resourceId;
    int32_t effectId;
};
// The position in this table picks the widget in protectRows, so the table must not outgrow that
// array of five.
constexpr ProtectedResource kProtected[] = {
    {ResourceId::kFood, 2033}, {ResourceId::kWood, 2031}, {ResourceId::kStone, 2036},
    {ResourceId::kIron, 2032}, {ResourceId::kGold, 2034},
};
/// The percent that raises every protected amount.
constexpr int32_t kProtectionPercentEffect = 2039;

}  // namespace

NewBuildingWarehouseLayer* NewBuildingWarehouseLayer::create() { return createScreen<NewBuildingWarehouseLayer>(); }

NewBuildingWarehouseLayer::~NewBuildingWarehouseLayer() = default;

bool NewBuildingWarehouseLayer::init() {
    if (!ScrollLayer::init()) return false;
    initPanelGeometry();
    float y = getBuildingChildLayerHeight() - kWarehouseRowHeight;
    addPoolWidget(container, &poolWidgets_, descPanel, "new/build_new_03_1", {0, y});
    actualHeight += kWarehouseRowHeight;
    y -= kTitleHeight;
    addPoolWidget(container, &poolWidgets_, titlePanel, "new/build_new_05_1", {0, y});
    actualHeight += kTitleHeight;
    game::ui::show(titlePanel, "Label_3");
    game::ui::hide(titlePanel, "Label_4");
    for (engine::Widget*& row : protectRows) {
        y -= kWarehouseRowHeight;
        addPoolWidget(container, &poolWidgets_, row, "new/build_new_07_1", {0, y});
        actualHeight += kWarehouseRowHeight;
        game::ui::hide(row, "Button_12");
    }
    resize();
    scheduleUpdate();
    return true;
}

bool NewBuildingWarehouseLayer::onClick(engine::Touch* /*touch*/) { return false; }

void NewBuildingWarehouseLayer::updateBuilding(std::shared_ptr<Building> building) {
    if (!building) return;
    buildingId = building->getId();
    refreshView(building);
}

void NewBuildingWarehouseLayer::refreshView(std::shared_ptr<Building> building) {
    const auto desc = building ? building->getBuildingDesc() : nullptr;
    if (!desc || !descPanel || !titlePanel) return;
    // The sum starts over from the borders, because init and earlier refreshes have already added
    // to it.
    actualHeight = topBorder + bottomBorder;
    float cursor = height - topBorder - bottomBorder;
    descPanel->setAnchorPoint({0, 1});
    descPanel->setPosition({0, cursor});

    // The heading's own height is part of the step, since its y is set after that room is taken.
    // If fillDescription returns 60, the step is 60 + 15 + 50 = 125.
    const float step =
        fillDescription(descPanel, desc->getDescFunction(), 10) + kWarehouseDescriptionGap + kTitleHeight;
    cursor -= step;
    actualHeight += step;
    titlePanel->setPosition({0, cursor});
    game::ui::setText(titlePanel, "Label_3", tr("140600"));

    for (size_t i = 0; i < std::size(kProtected); ++i) {
        engine::Widget* row = protectRows[i];
        if (!row) continue;
        const ProtectedResource& entry = kProtected[i];
        // The cast drops the fraction, so an amount of 0.9 becomes 0 and hides the row, while 1.5
        // shows as 1.
        const auto amount = static_cast<int64_t>(
            getConfigPositivePercentEffect(getConfigEffectValue({entry.effectId}), {kProtectionPercentEffect}));
        // A hidden row moves neither the cursor nor the height, so the rows after it close up:
        // with wood at 0, stone sits directly under food.
        if (amount < 1) {
            row->setVisible(false);
            continue;
        }
        row->setVisible(true);
        actualHeight += kWarehouseRowHeight;
        cursor -= kWarehouseRowHeight;
        row->setPosition({0, cursor});
        if (const auto tier = ResourceTierConfig::getResourceTierConfig(entry.resourceId)) {
            fillResourceName(row, *tier);
            game::ui::setText(row, "Label_font2", toThousandSeparatorString(static_cast<long long>(amount)));
        }
    }
}
