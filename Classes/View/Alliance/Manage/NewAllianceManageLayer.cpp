/*
 * Builds the alliance management menu: one row for each released config, stacked from the top
 * down, with a tap passed on to AllianceController. The list keeps `rows` and `configs` in step,
 * so a tapped row's index also finds its config. The screen adds the title, the frame and the
 * list.
 */
#include "Classes/View/Alliance/Manage/NewAllianceManageLayer.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Controller/AllianceController.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kManageTitle[] = "135015";
constexpr int32_t kManageListPriority = 400;

}  // namespace

bool NewAllianceManageListLayer::init() {
    resourceBarHeight = getUIResourceMenuHeight();
    fitScreenBetween(resourceBarHeight, bottomMargin);
    AllianceManageConfig::List released;
    AllianceManageConfig::getAllAllianceManageConfigs(released);
    float y = rowsTop();
    for (const auto& config : released) {
        engine::Widget* row = nullptr;
        createWidget(row, kRowLayout);
        if (!VERIFY(row)) continue;
        row->setTag(config->getKey());
        row->setName(config->getName());
        // Lowered before the row is placed, because its anchor is the bottom left corner: from a
        // top of 500, rows 100 high sit at 400, then 300. A row that failed to load is skipped
        // above this line and leaves no gap.
        y -= kRowHeight;
        row->setAnchorPoint({0, 0});
        row->setPosition({0, y});
        row->setVisible(true);
        container->addChild(row);
        game::ui::fill(row, {Fill::key("Label_5", config->getName()), Fill::image("Image_4", config->getIcon())});
        // Both vectors grow together, after the skip, or onClick would check the wrong config.
        rows.push_back(row);
        configs.push_back(config);
    }
    // Counts the rows made, not the configs released, so skipped ones add no height.
    actualHeight = resourceBarHeight + bottomMargin + kRowHeight * static_cast<float>(rows.size());
    resize();
    return true;
}

// The first row hit takes the tap, even when its config may no longer be shown; false means that
// no row was hit.
bool NewAllianceManageListLayer::onClick(engine::Touch* touch) {
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::Widget* row = rows[i];
        if (!ui_is_clicked(row, touch)) continue;
        // The list is drawn for the rank held when it opened; an entry of a rank lost meanwhile opens nothing.
        if (i < configs.size() && configs[i] && !configs[i]->canShow()) return true;
        // The controller may close this menu: what it needs is copied first.
        const int32_t key = row->getTag();
        const std::string name = row->getName();
        logClick("allianceManageConfig_click", tr(name));
        // Nothing of this list is touched after this call, since the menu may be gone by then.
        AllianceController::getInstance()->doWhenAlliaceManageConfigClick(key, name);
        return true;
    }
    return false;
}

bool NewAllianceManageLayer::init() {
    setContentSize(visibleSize_);
    addUIMenu(kManageTitle);
    game::ui::addPanelFrame(this, background, visibleSize_);
    game::ui::addListLayer(this, list, {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight()},
                           kManageListPriority);
    if (list) list->onShow();
    return true;
}
