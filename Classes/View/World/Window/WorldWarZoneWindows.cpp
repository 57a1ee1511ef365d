/*
 * Offers the waiting times of a rally, and presents the war zone with its rules and the move of
 * the city into it. The rally window builds its choices from a config row, keeps the picked number
 * and announces it by notification when confirmed. The two war zone windows load the same layout
 * and each hides the parts that the other needs. In all of them init fills the texts, and taps are
 * split between a handler for those answered in place and one for the buttons that finish.
 */
#include "Classes/View/World/Window/WorldWarZoneWindows.h"

#include <algorithm>

#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/World/Window/WorldWindowLayer.h"

namespace {

constexpr char kTeamRallyLayout[] = "new/world_map_24_1";
constexpr char kWarZoneLayout[] = "new/king_war_6_1";
constexpr char kRallyTimeRow[] = "rally_time";
/// The effect that shortens a rally's waiting times.
constexpr int32_t kRallyTimeEffect = 2110;
constexpr int32_t kRallyOptionCount = 5;

}  // namespace

// The rally time

bool WorldTeamRallyWindow::init() {
    if (!UIWidget::init()) return false;
    if (!loadLayout(this, kTeamRallyLayout)) return false;
    setContentSize(ui_->getContentSize());
    fill({Fill::key("Label_top", "301600"), Fill::lines("Label_20", "301601"), Fill::key("Button_left", "B100034"),
          Fill::key("Button_right", "B100033")});
    const auto row = ConfigManager::getInstance()->getDataConfig(kRallyTimeRow);
    // Without the config row the window still opens, but with no choices; the selected option then
    // keeps its initial 1.
    if (!row) return true;
    // Options count from 1 and the row's values from 0, so option 3 reads value 2. An option keeps
    // its number when an earlier one is skipped: if the first value is 0, the list starts with
    // option 2.
    for (int32_t option = 1; option <= kRallyOptionCount; ++option) {
        const double seconds = row->getValue(option - 1);
        engine::Widget* panel = child("Panel_" + std::to_string(option));
        if (seconds < 1 || !VERIFY(panel)) continue;
        // The effect changes only the time that is shown; whether the option is offered was
        // decided on the raw value. The cast drops the fraction of a second.
        const auto waiting = static_cast<int64_t>(getConfigNegativePercentEffect(seconds, {kRallyTimeEffect}));
        fill(panel, {Fill::shown("Image_1"), Fill::text("Label_1", getTimeDiffDeviationString_1(waiting))});
        panel->setVisible(true);
        options_.push_back({panel, game::ui::getWidget(panel, "Image_2"), "", option});
    }
    // A time that is not offered cannot be chosen: the first offered one is, until the player picks another.
    if (!options_.empty()) selectedOption_ = options_.front().option;
    showTicks();
    return true;
}

// Sets each tick on or off in one pass, so the previous choice needs no clearing of its own. A box
// without a tick can still be chosen.
void WorldTeamRallyWindow::showTicks() {
    for (const TeamRallyCheckBox& box : options_) {
        if (box.tick) box.tick->setVisible(box.option == selectedOption_);
    }
}

bool WorldTeamRallyWindow::doOnClickAndStay(engine::Touch* touch) {
    const auto hit = std::ranges::find_if(options_, [touch](const TeamRallyCheckBox& box) {
        return box.panel && box.panel->isVisible() && ui_is_clicked(box.panel, touch);
    });
    // A tap beside the offered panels changes nothing and is left unclaimed.
    if (hit == options_.end()) return false;
    selectedOption_ = hit->option;
    showTicks();
    return true;
}

bool WorldTeamRallyWindow::onClickAndClose(engine::Touch* touch) {
    return onClicks(touch, {{"Button_left", "",
                             [] {
                                 if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
                                     scene->closeBattleLayer();
                                 }
                             }},
                            {"Button_right", "", [this] { confirm(); }}});
}

// Sends the option's number from 1 to 5, not the seconds, so whoever receives it has to read the
// time from the same config row.
void WorldTeamRallyWindow::confirm() { notify(note::kUiTeamRallyTimeSelected, {{"rally_time", selectedOption_}}); }

// The war zone

bool WorldWarZoneWindow::init() {
    if (!UIWidget::init()) return false;
    if (!loadLayout(this, kWarZoneLayout)) return false;
    setContentSize(ui_->getContentSize());
    fill({Fill::key("Label_table", "301700"), Fill::hidden("Label_1"), Fill::lines("Label_2", "301701"),
          Fill::key("Label_3", "301702"), Fill::key("Button_1", "B100191"), Fill::key("Button_2", "B100198"),
          Fill::hidden("Button_3")});
    return true;
}

bool WorldWarZoneWindow::onBookmarkClick(engine::Touch* touch) { return clicked("Button_bookmark", touch); }

bool WorldWarZoneWindow::doOnClickAndStay(engine::Touch* touch) {
    return onClicks(touch, {{"Button_1", "", [] { WorldController::getInstance()->showWarZoneInfoWindow(); }}});
}

bool WorldWarZoneWindow::onClickAndClose(engine::Touch* touch) {
    // The close button carries no action, since closing is all it asks for.
    return onClicks(touch, {{"Button_close"}, {"Button_2", "", [this] { moveCityHere(); }}});
}

// The gate path passes false for the level limits and true for the shield, so here the
// stronghold's level is not tested and the shield check stands before the move. A tap on an empty
// tile uses the opposite pair.
void WorldWarZoneWindow::moveCityHere() {
    if (needsBattleServerGate()) {
        enterBattleServer(position_, false, true);
    } else {
        WorldController::getInstance()->showMoveCityAndCheckShield(position_);
    }
}

// The war zone's rules

bool WorldWarZoneInfoWindow::init() {
    if (!UIWidget::init()) return false;
    if (!loadLayout(this, kWarZoneLayout)) return false;
    setContentSize(ui_->getContentSize());
    // Hides the bookmark and the two action buttons that WorldWarZoneWindow shows, and uses
    // Button_3, which that window hides. A change to the shared layout affects both.
    fill({Fill::key("Label_table", "W10000"), Fill::hidden("Button_bookmark"), Fill::hidden("Label_1"),
          Fill::hidden("Label_3"), Fill::hidden("Button_1"), Fill::hidden("Button_2"), Fill::lines("Label_2", "W40032"),
          Fill::key("Button_3", "B100033")});
    return true;
}

bool WorldWarZoneInfoWindow::onClickAndClose(engine::Touch* touch) {
    return onClicks(touch, {{"Button_close"}, {"Button_3"}});
}
