/*
 * Draws the main VIP screen: the player's level and points at the top, and below them a scrolling
 * grid with a badge for each level. refreshBody makes the grid once and then refits it between the
 * top panel and the status panel, so both must be laid out first. Each refit rebuilds the rows
 * from the current VIP state, works out where to scroll and jumps there. A tap on a badge opens
 * that level's page, while the time left is kept up to date by update.
 */
#include "Classes/View/Vip/VipLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Vip/VipDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/VipController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Logic/User/VipManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Vip/VipInfoPageLayer.h"
#include "Classes/View/Vip/VipItemLayer.h"
#include "Classes/View/Vip/VipLevels.h"
#include "Classes/View/Vip/VipStatusPanel.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

constexpr char kVipTitle[] = "200100";
constexpr char kVipTopLayout[] = "vip_new_01_1";
constexpr char kVipGridRowLayout[] = "vip_new_02_1";
constexpr char kVipGridFooterLayout[] = "vip_new_05_1";
constexpr int32_t kVipGridZOrder = 400;
/// From this level on the grid opens at the player's row.
constexpr int32_t kVipGridScrollFrom = 13;

void showTopLevelAlert() { WindowController::getInstance()->showAlertWindow("W10000", "W20033"); }

}  // namespace

// The grid.

bool VipScrollLayer::init() {
    actualHeight = height;
    fitBetween(getUIResourceMenuHeight(), game::vip::kStatusBottom);
    resize();
    return true;
}

// A screen too short for the whole grid shows as many whole rows of badges as it has room for, with the room that is
// left over split above and below them: the panels around the grid never cut a row in two.
void VipScrollLayer::refreshView(float above, float below) {
    bottomBorder = below;
    topBorder = above + kTopGap;
    actualHeight = below + above + kTopGap;
    // This first pass is needed to learn the height of a row, which is known only once a row
    // exists.
    initWidgets();
    const float room = height - topBorder - bottomBorder;
    const float rowHeight = rows.empty() ? 0 : rows.front()->getContentSize().height;
    if (rowHeight > 0 && actualHeight - topBorder - bottomBorder > room && room > rowHeight) {
        // With room for 500 and rows of 120, four rows take 480 and the spare 20 is split 10 and
        // 10. An odd spare of 25 gives 12 above and 13 below.
        const float spare = room - std::floor(room / rowHeight) * rowHeight;
        topBorder += std::floor(spare / 2);
        bottomBorder += spare - std::floor(spare / 2);
        // Built again because the rows' offsets start from the borders, which have just changed.
        initWidgets();
    }
    const engine::Size area{width, height - topBorder - bottomBorder};
    setContentSize(area);
    setScrollArea(area, {0, bottomBorder});
    resize();
    scrollPercent = std::min(scrollPercent, 100);
    // The percentage was set by initWidgets, and the jump comes after resize so that it works on
    // the new content height.
    scrollView->jumpToPercentVertical(static_cast<float>(scrollPercent));
}

// Levels count from 1: level 6 is the sixth cell of row 0, and level 7 the first cell of row 1.
// The check for levels below 1 also discards the row index computed from them.
engine::Widget* VipScrollLayer::getCell(int32_t level) const {
    const auto row = static_cast<size_t>((level - 1) / kCellsPerRow);
    if (level < 1 || row >= rows.size()) return nullptr;
    return ui_get_child_widget(rows[row], "Panel_vip" + std::to_string((level - 1) % kCellsPerRow + 1));
}

void VipScrollLayer::initWidgets() {
    // The height starts over from the borders, so that repeated calls do not pile up.
    actualHeight = topBorder + bottomBorder;
    for (engine::Widget* row : rows) row->removeFromParent();
    rows.clear();
    const auto vip = GameUser::getInstance()->getVipData();
    if (!vip) return;
    const int32_t levels = VipController::getMaxViewLevel();
    // Rounds up: 20 levels give 25 / 6 = 4 rows.
    const int32_t rowCount = (levels + kCellsPerRow - 1) / kCellsPerRow;
    for (int32_t r = 0; r < rowCount; ++r) {
        engine::Widget* row = game::ui::createWidget(container, kVipGridRowLayout, actualHeight);
        if (!row) continue;
        actualHeight += row->getContentSize().height;
        // Each row by its own name, so that its cells can be told from the other rows'.
        row->setName("Row_" + std::to_string(r + 1));
        rows.push_back(row);
        // All cells start hidden and only those with a level are shown again, so with 20 levels
        // the last four of the 24 cells stay out of sight.
        for (int32_t cell = 1; cell <= kCellsPerRow; ++cell)
            game::ui::fill(row, {Fill::hidden("Panel_vip" + std::to_string(cell))});
        // The old first row is gone after a rebuild, so the tutorial must be given the new cell.
        if (r == 0) tutorialAnchors_["vip_btn_1"] = ui_get_child_widget(row, "Panel_vip1");
    }
    const int32_t level = vip->getLevel();
    // Capped at the table's last level, so badges beyond it keep Image_8 whatever the player's
    // level is.
    const int32_t reached = std::min(level, VipController::getMaxLevel());
    for (int32_t v = 1; v <= levels; ++v) {
        engine::Widget* cell = getCell(v);
        if (!cell) continue;
        cell->setVisible(true);
        game::ui::fill(cell, {Fill::image("Image_7", ResourceController::getVipRankIcon(v)),
                              Fill::shown("Image_8", v > reached), Fill::shown("Image_5", v == level)});
    }
    // The footer is built anew with the rows, so it goes with them.
    engine::Widget* footer = game::ui::createWidget(container, kVipGridFooterLayout, actualHeight);
    if (footer) {
        rows.push_back(footer);
        if (FunctionDesc::isOpen(game::vip::kLoginRewardSwitch)) {
            game::ui::fill(footer, {Fill::key("Label_3", "200112"), Fill::key("Label_4", "200113")});
            actualHeight += footer->getContentSize().height;
        } else {
            // A hidden footer adds no height, so the grid does not scroll into an empty space.
            footer->setVisible(false);
        }
    }
    // The player's row as a share of the row count plus 2. At level 14 of 20, 14 / 6 rounds up to
    // 3, and 3 * 100 / (4 + 2) gives 50. The division is done in double because integer division
    // would drop the part that has to be rounded up.
    scrollPercent =
        level < kVipGridScrollFrom
            ? 0
            : static_cast<int32_t>(std::ceil(level / static_cast<double>(kCellsPerRow)) * 100.0 / (rowCount + 2));
}

bool VipScrollLayer::onClick(engine::Touch* touch) {
    int32_t hit = 0;
    for (int32_t v = 1; v <= VipController::getMaxViewLevel() && hit == 0; ++v) {
        engine::Widget* cell = getCell(v);
        if (cell && ui_is_clicked(cell, touch)) hit = v;
    }
    // A tap between the badges but still on a row counts as handled; one outside the rows is left
    // to others.
    if (hit == 0) return std::ranges::any_of(rows, [touch](engine::Widget* row) { return ui_is_clicked(row, touch); });
    if (hit > VipController::getMaxLevel()) {
        showTopLevelAlert();
        return true;
    }
    MainScene* scene = UIManager::getInstance()->getMainScene();
    VipInfoPageLayer* pages = scene ? scene->getVipInfoPageLayer() : nullptr;
    if (!pages) return true;
    // Pages count from 0 and levels from 1. The page is chosen before the screen is shown.
    pages->scrollToPage(hit - 1);
    scene->showVipInfoPageLayer();
    logClick("vipIcon_click", "level_" + std::to_string(hit));
    return true;
}

// The screen.

bool VipLayer::init() { return initVipScreen(kVipTitle); }

// initScrollLayer returns at once when the grid exists, so a later refresh only refits and refills
// it.
void VipLayer::refreshBody() {
    initScrollLayer();
    doUpdateScrollLayer();
}

void VipLayer::initTop() {
    if (!loadTop(kVipTopLayout)) return;
    fill({Fill::key("Button_24", "B100122"), Fill::key("Button_26", "B100270"), Fill::hidden("Button_26"),
          Fill::hidden("Label_21"), Fill::hidden("Label_22"), Fill::hidden("Image_24"),
          Fill::key("Label_14", "200101")});
    // Label_22 gets its text while hidden; update shows it once VIP is active.
    fill({Fill::key("Label_22", "B100118"), Fill::key("Label_tips", "200103")});
}

void VipLayer::doUpdateTop() {
    const auto levels = topLevels();
    if (!levels) return;
    const auto& [vip, step, shown] = *levels;
    const bool promotion = vip->getPromotion() >= 1;
    // Button_24 and Button_26 take turns: the promotion decides which of them is visible.
    fill({Fill::shown("Button_25"), Fill::shown("Button_24", !promotion), Fill::shown("Button_26", promotion)});
    // Asked for again on each refresh during a promotion, under a name made from the shown level,
    // such as vip_promotion_5.
    if (promotion) UserManager::getInstance()->doGetSpecialGiftbag({"vip_promotion_" + std::to_string(step.shown)});
    const int32_t from = shown->getPoint();
    const int32_t points = vip->getPoints();
    fill({Fill::text("Label_15", tr("200102", step.shown)), Fill::text("Label_17", tr("900301", from))});
    const auto next = VipDesc::getVipDesc(step.next);
    if (!next) return;
    const int32_t to = next->getPoint();
    // Points may exceed the end of the step, at the top level for instance; the cap keeps the bar
    // and the marker within their track.
    const float ratio = std::min(game::vip::stepRatio(points, from, to), 1.0f);
    fill({Fill::percent("ProgressBar_21", ratio * 100), Fill::text("Label_16", tr("200102", step.next)),
          Fill::text("Label_18", tr("900301", to)),
          Fill::text("Label_19", to > from && points >= to ? std::string("MAX") : tr("900301", points))});
    // The points label travels with the bar: at half the step it stands at 45 + 550 * 0.5 = 320.
    if (engine::Widget* marker = child("Label_19")) marker->setPositionX(kMarkerX + kMarkerTravel * ratio);
    // Sets the time labels at once, without waiting for the next tick.
    update(0);
}

// The state is read anew on each call, so the labels switch over when VIP starts or ends. The
// blank caption set on Button_25 while VIP is active is replaced by its key in the other branch.
void VipLayer::update(float) {
    if (!top) return;
    const auto vip = GameUser::getInstance()->getVipData();
    const bool active = vip && vip->getActive() != 0;
    if (active) {
        fill({Fill::shown("Label_22"), Fill::shown("Image_24"),
              Fill::text("Label_21", game::vip::timeLeftText(vip->getEndTime())), Fill::text("Button_25", " ")});
        updateStatusTime();
    } else {
        fill({Fill::hidden("Label_21"), Fill::hidden("Label_22"), Fill::hidden("Image_24"),
              Fill::key("Button_25", "B100123")});
    }
}

void VipLayer::initScrollLayer() {
    if (grid || !top) return;
    // The grid's height is the gap between the status panel's top and the top panel's position,
    // which is why it cannot be made before `top`.
    const float floor = game::vip::statusTop(statusHeader);
    if (!VERIFY(game::ui::addListLayer(this, grid, {visibleSize_.width, top->getPositionY() - floor}, kVipGridZOrder)))
        return;
    grid->onShow();
}

void VipLayer::doUpdateScrollLayer() {
    if (!grid || !top) return;
    const float above = getUIResourceMenuHeight() + top->getContentSize().height;
    const float below = game::vip::statusTop(statusHeader);
    grid->refreshView(above, below);
}

bool VipLayer::onClick(engine::Touch* touch) { return clickTop(touch, {"Button_26"}, {"Button_25"}); }
