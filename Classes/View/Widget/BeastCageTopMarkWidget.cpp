/*
 * Shows a wobbling mark with the held and needed numbers of the item that unlocks the beast cage,
 * until the cage is built. init loads the layout and starts the wobble, and setData picks the
 * building type and triggers the first refresh. That refresh subscribes to the notifications that
 * repeat it and turns on the per-frame check that hides the mark.
 */
#include "Classes/View/Widget/BeastCageTopMarkWidget.h"

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Names/SuperBeastNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kLayout[] = "new/build_monster_16_1";
constexpr char kCountLabel[] = "Label_4";
constexpr const char* kRefreshedBy[] = {note::kUiBeastUnlockQuestRewardGet, note::kUiBeastFinishPlayAniHide,
                                        note::kUiBeastCommonFreshTopflag};
constexpr float kWobbleStep = 0.15f;
constexpr float kWobblePause = 2;

int32_t heldItems(int32_t itemId) { return ItemController::getItemNum(itemId); }

}  // namespace

bool BeastCageTopMarkWidget::init() {
    addWidget(this, layout, kLayout);
    // Still reports success without a layout; the methods that touch the layout test it
    // themselves.
    if (!layout) return true;
    layout->setAnchorPoint(engine::anchors::kMiddleBottom);
    // Kept so that refreshView can return from red to the layout's own colour.
    if (auto* label = layout->findWidget<engine::Text>(kCountLabel)) textColor = label->getTextColor();
    startPlayAnction();
    return true;
}

void BeastCageTopMarkWidget::startPlayAnction() {
    if (!layout) return;
    // Stopped first, so that a second call does not run two wobbles at once.
    layout->stopAllActions();
    // The turns add up to 0 (20 - 40 + 40 - 40 + 20), so repeating does not drift. One round takes
    // five steps of 0.15 s and a pause of 2 s, 2.75 s in all.
    layout->runAction(engine::repeatForever(engine::sequence(
        engine::rotateBy(kWobbleStep, 20), engine::rotateBy(kWobbleStep, -40), engine::rotateBy(kWobbleStep, 40),
        engine::rotateBy(kWobbleStep, -40), engine::rotateBy(kWobbleStep, 20), engine::delay(kWobblePause))));
}

void BeastCageTopMarkWidget::stopPlayAction() {
    if (layout) layout->stopAllActions();
}

// The numbers passed in are provisional: for an unbuilt cage with a config row, refreshView
// replaces them with the current ones.
void BeastCageTopMarkWidget::setData(int32_t buildingType, int32_t held, int32_t need) {
    type = buildingType;
    count = held;
    needed = need;
    refreshView(true);
}

bool BeastCageTopMarkWidget::cageBuilt() const {
    return BuildingDataManager::getInstance()->getBuildingByType(kBeastCage) != nullptr;
}

void BeastCageTopMarkWidget::refreshView(bool first) {
    if (type != kBeastCage || !layout) return;
    if (first) {
        // The observers pass false, so a refresh they cause does not subscribe again.
        for (const char* name : kRefreshedBy) observe(this, name, [this](engine::Payload) { refreshView(false); });
        scheduleUpdate();
    }
    if (cageBuilt()) {
        setVisible(false);
        return;
    }
    const BuildingDesc::Ptr cage = BuildingConfigManager::getInstance()->getBuildingDesc(kBeastCage);
    if (!cage) return;
    const TreeLineCondition unlock = cage->getUnlockItemPair();
    count = heldItems(unlock.id);
    // The pair's level field carries the number of items needed.
    needed = unlock.level;
    // Holding 3 of 5 gives "3/5" in red; "5/5" has the usual colour.
    game::ui::fill(layout, {game::ui::Fill::text(kCountLabel, std::to_string(count) + "/" + std::to_string(needed))});
    // Red while the player holds fewer than the cage asks for.
    if (auto* label = layout->findWidget<engine::Text>(kCountLabel)) {
        label->setTextColor(count < needed ? engine::colors::kRed : textColor);
    }
}

void BeastCageTopMarkWidget::update(float) {
    // Catches a cage built between two notifications. Testing visibility first spares the building
    // lookup once the mark is hidden.
    if (type == kBeastCage && isVisible() && cageBuilt()) setVisible(false);
}
