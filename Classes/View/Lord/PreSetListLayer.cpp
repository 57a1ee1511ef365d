/*
 * Draws one row per preset slot, stacked downwards, and turns a tap on a row into the step its
 * state allows. The three observed notifications all lead to refreshView, which drops the rows and
 * builds them again from LordDataManager, so a row carries little more than its slot number. A tap
 * takes the slot from the row, reads the status afresh from the data, then opens a window or
 * enters the item flow of PreSetEditLayer. A sent activation marks the list as well as the row,
 * because the rows may be replaced before the wait ends.
 */
#include "Classes/View/Lord/PreSetListLayer.h"

#include <algorithm>

#include "Classes/Config/Texts.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/PresetNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Lord/LordDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Lord/PreSetEditLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

constexpr char kPresetRowLayout[] = "lords_new_28_1";
constexpr float kPresetListBorder = 1.0f;
constexpr uint16_t kPresetListUICamera = 16;

}  // namespace

PreSetListLayer::~PreSetListLayer() = default;

// Only subscribes: the rows appear with the first refreshView, whether called from outside or
// through one of these notifications.
bool PreSetListLayer::init() {
    observe(this, note::kUiPresetInfoUpdated, &PreSetListLayer::OnPreSetInfoUpdated);
    observe(this, note::kUiPresetEquipmentUpdated, &PreSetListLayer::OnPreSetInfoUpdated);
    observe(this, note::kUiLearnSkillPointOk, &PreSetListLayer::OnPreSetInfoUpdated);
    return true;
}

void PreSetListLayer::initScrollView() {
    width = kListWidth;
    height = kListHeight;
    topBorder = kPresetListBorder;
    bottomBorder = kPresetListBorder;
    setContentSize({width, height});
    setScrollArea({width, height}, {});
    // Both running values start over here, so this must come before the rows are stacked:
    // actualHeight grows with each row while cursor falls from the top edge.
    actualHeight = kPresetListBorder;
    cursor = height;
    resize();
}

// The vector holds plain pointers, so it is emptied together with the removal; onClick would
// otherwise test rows that have left the container.
void PreSetListLayer::recycleWidgets() {
    for (engine::Widget* row : rows) row->removeFromParent();
    rows.clear();
}

void PreSetListLayer::refreshView() {
    recycleWidgets();
    initScrollView();
    const MainScene* scene = UIManager::getInstance()->getMainScene();
    const uint16_t mask = scene && scene->isUseUICamera() ? kPresetListUICamera : 1;
    auto* presets = LordDataManager::getInstance();
    for (int32_t slot = 1; slot <= presets->getTotalSlots(); ++slot) {
        engine::Widget* row = nullptr;
        addWidget(container, row, kPresetRowLayout);
        // A row that could not be made takes no height, so the next slot closes up to the one
        // before.
        if (!VERIFY(row)) continue;
        row->setLocalZOrder(kRowZOrder);
        row->setCameraMask(mask);
        const auto preset = presets->getPreSetData(slot);
        const std::string numbered = game::ui::getText("160509", "%d", slot);
        // No record gives -1, which equals none of the three statuses: the lock shows and the
        // active mark does not.
        const int32_t status = preset ? preset->getStatus() : -1;
        std::string name = numbered;
        if (status == PreSetEditLayer::kUnusable) {
            // An unusable preset is labelled by its number and a suffix, even when it has a name
            // of its own.
            name = numbered + game::ui::getText("160510");
        } else if (preset && !preset->getName().empty()) {
            name = preset->getName();
        }
        fill(row, {Fill::shown("Image_lock", !preset), Fill::shown("Image_black", !preset),
                   Fill::shown("Image_select", status == PreSetEditLayer::kActive), Fill::text("Label_name", name),
                   Fill::text("Label_99", std::to_string(slot))});
        // The slot is stored because the position in `rows` falls behind it once a row has been
        // skipped; onClick reads it back.
        row->setDataIndex(slot);
        row->setName("PresetRow_" + std::to_string(slot));
        const float rowHeight = row->getContentSize().height;
        actualHeight += rowHeight;
        // With rows 70 high, the first is set at 350 - 70 = 280 and the second at 210, while
        // actualHeight goes 1, 71, 141.
        row->setPosition({0, cursor - rowHeight});
        cursor -= rowHeight;
        rows.push_back(row);
    }
    resize();
}

// The list's own mark, hidden, holds the wait: a row's mark goes with the row when the list is drawn again.
bool PreSetListLayer::isActivating() { return isBusy(this); }

bool PreSetListLayer::onClick(engine::Touch* touch) {
    auto* windows = WindowController::getInstance();
    for (engine::Widget* row : rows) {
        if (!ui_is_clicked(row, touch)) continue;
        const auto slot = static_cast<int32_t>(row->getDataIndex());
        if (engine::Widget* lock = ui_get_child_widget(row, "Image_lock"); lock && lock->isVisible()) {
            PreSetEditLayer::openLockedSlot([windows](std::function<void()> research) {
                windows->showAlertWindow("W10000", "W50003", engine::call(std::move(research)),
                                         {.buttonText = "B100177"});
            });
            return true;
        }
        // Read again at the tap, since the data may have changed after the row was drawn; a record
        // that is gone gives -1 and the tap is not taken.
        const auto preset = LordDataManager::getInstance()->getPreSetData(slot);
        const int32_t status = preset ? preset->getStatus() : -1;
        if (status == PreSetEditLayer::kUnusable) {
            windows->showAlertWindow("W10000", "W50004",
                                     engine::call([] { UIManager::getInstance()->showPreSetEditLayer(); }),
                                     {.buttonText = "B100313"});
        } else if (status == PreSetEditLayer::kActive) {
            // The active preset only gets a message: without a callback, confirming it sends
            // nothing.
            windows->showAlertWindow("W10000", "W50005", nullptr, {.buttonText = "B100033"});
        } else if (status == PreSetEditLayer::kIdle) {
            useItemToActivePreSet(slot, row);
        } else {
            continue;
        }
        return true;
    }
    return false;
}

void PreSetListLayer::useItemToActivePreSet(int32_t preset, engine::Widget* row) {
    PreSetEditLayer::useItemFor(PreSetEditLayer::kActivateItem,
                                guarded([this, preset, row = engine::Weak<engine::Widget>(row)] {
                                    // Tested when the item is used, not at the tap: while a window
                                    // was open the row may have been redrawn away, or another row
                                    // may have sent its activation.
                                    if (!row || isActivating()) return;
                                    // The marks are set before the request, so a second
                                    // confirmation finds the list busy. Both end on the same
                                    // notification.
                                    showBusy(this, note::kUiPresetInfoUpdated);
                                    RequestingSprite::hideRequestingSprite(this);
                                    showBusy(row, note::kUiPresetInfoUpdated);
                                    UserManager::getInstance()->doActivePreSet(preset);
                                }));
}

void PreSetListLayer::OnPreSetInfoUpdated(engine::Payload) { refreshView(); }
