/*
 * Shows one place of a war's troops and turns taps on it into callbacks. updateSlot picks a filler
 * by the entry, and each filler resets the frame, sets the state and shows the panels for it; the
 * state then decides which button a tap may hit and what it means. A march's row can be opened to
 * list its troops, which makes the layout and the widget taller, and closeSlot undoes this.
 * Marches and wars are looked up by id on each use, so they may vanish between two calls.
 */
#include "Classes/View/Alliance/War/AllianceWarSlotWidget.h"

#include <cstdlib>
#include <string>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Alliance/War/AllianceWarDetailTableViewLayer.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

std::shared_ptr<AllianceWarData> slotWar(int32_t warId) {
    return AllianceDataManager::getInstance()->getAllianceWarData(warId);
}

std::shared_ptr<AllianceWarDetail> slotMarch(int32_t entry) {
    return AllianceDataManager::getInstance()->getWarDetailData(entry);
}

engine::Size sizeOf(engine::Widget* root, const char* name) {
    engine::Widget* child = ui_get_child_widget(root, name);
    // A missing child yields a default size instead of a failure.
    return child ? child->getContentSize() : engine::Size{};
}

}  // namespace

// Adds the counts up in 64 bits and narrows the sum on return, so the result is meant for totals
// up to 2147483647. Counts of 300 and 200 give 500.
int32_t AllianceWarSlotWidget::getNumTroops(const AllianceWarDetail* march) {
    if (!march) return 0;
    int64_t total = 0;
    for (const auto& [id, count] : march->marchContent()) total += count.asInt();
    return static_cast<int32_t>(total);
}

bool AllianceWarSlotWidget::init() {
    if (!engine::Widget::init()) return false;
    addPoolWidget(this, &poolWidgets_, layout, kLayout);
    if (!layout) return false;
    setAnchorPoint({0, 0});
    // The sizes are measured once, while the row is closed. Opening and closing compute from these
    // bases and not from the current size, so repeated opening can't add up.
    layoutSize = layout->getContentSize();
    backSize = sizeOf(layout, "Image_2");
    troopPanelSize = sizeOf(layout, "Panel_18");
    troopBackSize = sizeOf(layout, "Image_19");
    setContentSize(layoutSize);
    return true;
}

void AllianceWarSlotWidget::onExit() {
    // Closing first gives the troop lines back and restores the layout's size before the base
    // class takes over.
    closeSlot();
    UIWidget::onExit();
}

// The four place kinds occupy the values 2147483644 to 2147483647, and any other entry is taken
// for a march's id. The stored fields must be set before the switch, because the fillers read
// them.
void AllianceWarSlotWidget::updateSlot(int32_t rowIndex, int32_t war, int32_t place, bool open, bool attack) {
    warId = war;
    entry = place;
    index = rowIndex;
    teamAttack = attack;
    switch (entry) {
        case AllianceWarDetailTableViewLayer::RESERVED_SLOT_ID: updateOwndSlot(); break;
        case AllianceWarDetailTableViewLayer::EMPTY_SLOT_ID: updateEmptySlot(); break;
        case AllianceWarDetailTableViewLayer::LOCKED_SLOT_ID: updateLockedSlot(); break;
        case AllianceWarDetailTableViewLayer::OPEN_SLOT_ID: updateUnlockedSlot(); break;
        default: updateTroopsSlot(open); break;
    }
    // Places are numbered from 1 for the player, so index 0 reads 1.
    fill(layout, {Fill::text("Label_8", num_to_text(static_cast<int64_t>(index) + 1))});
}

void AllianceWarSlotWidget::clearSlot() {
    initSlotWidget();
    closeSlot();
}

// A row is recycled: every filler starts from the bare frame, with no action.
void AllianceWarSlotWidget::initSlotWidget() {
    state = kNoAction;
    fill(layout, {Fill::hidden("Image_3"), Fill::hidden("Image_21"), Fill::hidden("Label_8"), Fill::hidden("Panel_4"),
                  Fill::hidden("Panel_22"), Fill::bright("Button_15", true), Fill::shown("Image_16"),
                  Fill::hidden("Panel_23"), Fill::hidden("Panel_27"), Fill::hidden("Label_7"), Fill::hidden("Panel_24"),
                  Fill::bright("Button_35", true)});
}

void AllianceWarSlotWidget::updateLockedSlot() {
    initSlotWidget();
    state = kLocked;
    fill(layout, {Fill::shown("Panel_4"), Fill::shown("Panel_22"), Fill::key("Label_17", "B100202"),
                  Fill::bright("Button_15", !teamAttack)});
    // The row may have been open in its last use; closing drops those troop lines and returns it
    // to its normal height.
    closeSlot();
}

void AllianceWarSlotWidget::updateUnlockedSlot() {
    initSlotWidget();
    state = kOpen;
    fill(layout, {Fill::shown("Panel_4"), Fill::shown("Panel_24"), Fill::key("Label_37", "B100201"),
                  Fill::bright("Button_35", !teamAttack)});
    closeSlot();
}

void AllianceWarSlotWidget::updateEmptySlot() {
    initSlotWidget();
    closeSlot();
}

// Uses the same panel and Button_15 as a locked slot. The state tells them apart: under kReserved
// the button joins, under kLocked it unlocks.
void AllianceWarSlotWidget::updateOwndSlot() {
    initSlotWidget();
    state = kReserved;
    fill(layout, {Fill::shown("Panel_4"), Fill::shown("Panel_22"), Fill::hidden("Image_16")});
    const auto war = slotWar(warId);
    // Here the row's index is also the position in the war's slots, so it is checked against their
    // number first.
    if (war && index >= 0 && static_cast<size_t>(index) < war->getSlots().size()) {
        const AllianceWarData::Slot& slot = war->getSlot(index);
        if (slot.status == AllianceWarData::Slot::kOwned) {
            // The slot shows the name of the member it is kept for, and the button is bright just
            // for that member.
            fill(layout, {Fill::text("Label_17", slot.nickname),
                          Fill::bright("Button_15", slot.uid == GameUser::getInstance()->getId())});
        }
    }
    closeSlot();
}

void AllianceWarSlotWidget::updateTroopsSlot(bool open) {
    const auto march = slotMarch(entry);
    // A march that has left the model leaves a bare, closed row without an action.
    if (!march) {
        clearSlot();
        return;
    }
    initSlotWidget();
    // Arrival is tested first, then being on the way; a march that is neither counts as a member
    // in a team attack. Otherwise the state stays kNoAction, and the row shows its troops but
    // can't be opened by a tap.
    if (march->isRallied()) {
        state = kArrived;
    } else if (march->isRalling()) {
        state = kMarching;
    } else if (teamAttack) {
        state = kTeamAttackMember;
    }
    fill(layout, {Fill::shown("Panel_4"), Fill::shown("Panel_23"),
                  Fill::text("Label_8", num_to_text(static_cast<int64_t>(index) + 1)),
                  Fill::text("Label_5", march->getNickname()),
                  Fill::text("Label_6", tr("135174", num_to_english_text(getNumTroops(march.get()))))});
    if (state == kArrived || state == kTeamAttackMember) fill(layout, {Fill::key("Label_7", "135175")});
    if (state == kMarching) {
        fill(layout, {Fill::shown("Panel_27")});
        // Needs the state and the shown panel from above, since it returns at once unless the
        // state is kMarching.
        updateMarchProgress();
    }
    // The caller passes in whether the place was open, because a recycled row can't remember it.
    if (open) {
        openSlot();
    } else {
        closeSlot();
    }
}

void AllianceWarSlotWidget::updateMarchProgress() {
    if (state != kMarching) return;
    const auto march = slotMarch(entry);
    if (!march) return;
    const int64_t now = client_timestamp() + GameUser::getInstance()->getTimeDiff();
    fill(layout, {Fill::shown("ProgressBar_28"),
                  Fill::percent("ProgressBar_28",
                                static_cast<float>(elapsedPercent(now, march->getStartTime(), march->getEndTime()))),
                  Fill::text("Label_10", getTimestampDeviationString(march->getEndTime(), true))});
}

bool AllianceWarSlotWidget::isJoinSlotClicked(engine::Touch* touch) {
    // Each button counts in its own state alone: Button_15 for a reserved slot, Button_35 for an
    // open one.
    return (state == kReserved && ui_child_button_is_clicked(layout, "Button_15", touch)) ||
           (state == kOpen && ui_child_button_is_clicked(layout, "Button_35", touch));
}

bool AllianceWarSlotWidget::isUnlockSlotClicked(engine::Touch* touch) {
    return state == kLocked && ui_child_button_is_clicked(layout, "Button_15", touch);
}

bool AllianceWarSlotWidget::isBoostClicked(engine::Touch* touch) {
    return state == kMarching && ui_child_button_is_clicked(layout, "Button_11", touch);
}

bool AllianceWarSlotWidget::isSlotClicked(engine::Touch* touch) {
    return (state == kMarching || state == kArrived || state == kTeamAttackMember) && ui_is_clicked(layout, touch);
}

// The tests run from the narrow to the wide. A tap on a marching row's boost button also lies on
// the layout, so testing isSlotClicked first would open the row instead of speeding up the march.
bool AllianceWarSlotWidget::onClick(engine::Touch* touch) {
    if (isJoinSlotClicked(touch)) {
        onJoinSlotClicked();
    } else if (isUnlockSlotClicked(touch)) {
        onUnlockSlotClicked(this);
    } else if (isBoostClicked(touch)) {
        onBoostClicked(entry);
    } else if (isSlotClicked(touch)) {
        if (expanded) {
            closeSlot();
        } else {
            openSlot();
        }
        // The callback gets the state after the change. A march without troops doesn't open, so
        // false is reported for it.
        onSlotClicked(expanded, this);
    } else {
        return false;
    }
    return true;
}

void AllianceWarSlotWidget::dropTroopRows() {
    // The loop takes the pointers by reference, so recycleWidget works on the vector's own
    // entries.
    for (engine::Widget*& row : troopRows) recycleWidget(&row);
    troopRows.clear();
}

// Sets the height from the given base, so an extra of 0 restores the original size.
void AllianceWarSlotWidget::resizeChild(const char* name, engine::Size base, float extra) {
    if (engine::Widget* child = ui_get_child_widget(layout, name))
        child->setContentSize({base.width, base.height + extra});
}

// Lists the troops and grows the row to fit. With three lines they stand at y 35, 70 and 105, the
// troop panel grows by 3 * 35 - 35 = 70, and the row by 3 * 35 + 60 = 165, so a row of 90 becomes
// 255. A march that is gone or empty leaves the row as it is.
void AllianceWarSlotWidget::openSlot() {
    const auto march = slotMarch(entry);
    if (!march || march->marchContent().empty()) return;
    fill(layout, {Fill::shown("Image_21")});
    // Lines from an earlier opening go first, or opening twice would list the troops twice.
    dropTroopRows();
    expanded = true;
    fill(layout, {Fill::key("Label_20", "135176")});
    for (const auto& [id, count] : march->marchContent()) {
        const auto troop = ConfigManager::getInstance()->getArmDesc(std::atoi(id.c_str()));
        // A troop without a config gets no line. The position counts the lines made so far, so
        // skipping one leaves no gap.
        if (!troop) continue;
        engine::Widget* row = nullptr;
        const float y = kTroopRowHeight * static_cast<float>(troopRows.size()) + kTroopRowHeight;
        addCacheWidget(layout, row, kTroopLayout, {0, y});
        if (!row) continue;
        fill(row,
             {Fill::key("Label_17", troop->getName()), Fill::text("Label_18", num_to_english_text(count.asInt()))});
        troopRows.push_back(row);
    }
    const float n = static_cast<float>(troopRows.size());
    // The panel's base size already holds one line, hence one line height less: a single troop
    // adds nothing.
    resizeChild("Panel_18", troopPanelSize, kTroopRowHeight * n - kTroopRowHeight);
    resizeChild("Image_19", troopBackSize, kTroopRowHeight * n - kTroopRowHeight);
    for (engine::Widget* row : troopRows) row->setVisible(true);
    fill(layout, {Fill::shown("Panel_18")});
    const float grown = kTroopRowHeight * n + kOpenMargin;
    layout->setContentSize({layoutSize.width, layoutSize.height + grown});
    resizeChild("Image_2", backSize, grown);
    // The widget takes over the layout's new size, so that whoever reads the row's content size
    // sees it open.
    setContentSize(layout->getContentSize());
}

void AllianceWarSlotWidget::closeSlot() {
    expanded = false;
    fill(layout, {Fill::shown("Image_3")});
    dropTroopRows();
    fill(layout, {Fill::hidden("Panel_18")});
    // Without a layout, as when init could not get one, there is nothing to resize.
    if (!layout) return;
    layout->setContentSize(layoutSize);
    resizeChild("Image_2", backSize, 0);
    setContentSize(layoutSize);
}
