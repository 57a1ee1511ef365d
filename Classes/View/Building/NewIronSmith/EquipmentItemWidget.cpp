/*
 * Draws one grid cell from an Info record and builds the sorted list of such records for a grid.
 * getInfos makes the records; updateItem keeps a pointer to one and shows either the empty or the
 * equipment layout, recycling the other. setSelected and setEquipped change the picture and the
 * kept record together. A cell whose timer runs puts its layout in the countdown list held by
 * EquipmentDataManager, and has to take it out again before it is redrawn or leaves the stage.
 */
#include "Classes/View/Building/NewIronSmith/EquipmentItemWidget.h"

#include <algorithm>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Building/NewIronSmith/EquipmentSockets.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Text.h"

namespace {

using game::ui::Fill;

// Keeps status ahead of level in the sort key as long as levels stay below 10000: status 1 with
// level 20 gives 10020 and beats status 0 with level 90, which gives 90.
constexpr int32_t kEquipmentStatusWeight = 10000;
constexpr float kNewMarkFadeSeconds = 1.0f;
constexpr int32_t kNewMarkBlinkTag = 7402;
// Indexed by socket, so the order here decides which image stands for which gem.
constexpr const char* kGemSockets[EquipmentItemWidget::kSocketCount] = {"Image_4", "Image_5", "Image_6", "Image_7"};

/// Equipment of a higher status first, then of a higher level.
int64_t equipmentSortKey(const EquipmentData& equipment, const EquipmentConfig& row) {
    return static_cast<int64_t>(equipment.getEquipmentStatus()) * kEquipmentStatusWeight + row.getLevel();
}

// Stops the tagged action first, so redrawing a cell never stacks a second blink on the same mark.
// The mark starts transparent, and one round takes three seconds: one to fade in, one to hold and
// one to fade out.
void blinkNewMark(engine::Widget* mark, bool blinking) {
    if (!mark) return;
    mark->stopActionByTag(kNewMarkBlinkTag);
    mark->setVisible(blinking);
    if (!blinking) return;
    mark->setOpacity(0);
    engine::Action* blink = engine::repeatForever(engine::sequence(
        engine::fadeIn(kNewMarkFadeSeconds), engine::delay(kNewMarkFadeSeconds), engine::fadeOut(kNewMarkFadeSeconds)));
    blink->setTag(kNewMarkBlinkTag);
    mark->runAction(blink);
}

}  // namespace

// One modifiable record: each cell given its address shares it, and setSelected or setEquipped on
// such a cell writes into it.
EquipmentItemWidget::Info EquipmentItemWidget::EMPTY_INFO;

EquipmentItemWidget::~EquipmentItemWidget() = default;

// Equipment that is null or has no config row is left out. A piece is listed once even when
// several places accept its type, and an empty list of places gives no records.
std::vector<EquipmentItemWidget::Info> EquipmentItemWidget::getInfos(const std::vector<EquipmentPos>& places) {
    struct Kept {
        int32_t id;
        int64_t key;
    };
    std::vector<Kept> kept;
    const EquipmentDataManager::EquipmentsById owned = EquipmentDataManager::getInstance()->getEquipmentDatas();
    for (const auto& [id, equipment] : owned) {
        if (!equipment) continue;
        const auto row = EquipmentConfig::getEquipmentConfig(equipment->getEquipmentId());
        if (!row) continue;
        const bool fits =
            std::ranges::any_of(places, [&](EquipmentPos place) { return row->getType() == getEquipmentType(place); });
        if (fits) kept.push_back({equipment->getId(), equipmentSortKey(*equipment, *row)});
    }
    // The sort is stable, so pieces with equal status and level keep the order in which the owned
    // equipment was walked.
    std::ranges::stable_sort(kept, std::ranges::greater(), &Kept::key);

    std::vector<EquipmentInfo> worn;
    // Without a hero the worn list stays empty and no record is marked as equipped.
    if (const auto hero = GameUser::getInstance()->getGeneral()) worn = hero->getEquipmentInfos();
    std::vector<Info> infos;
    infos.reserve(kept.size());
    for (const Kept& each : kept) {
        const bool equipped =
            std::ranges::any_of(worn, [&](const EquipmentInfo& entry) { return entry.id == each.id; });
        infos.push_back({.kind = kEquipment, .id = each.id, .selected = false, .equipped = equipped});
    }
    return infos;
}

bool EquipmentItemWidget::isEffectOpen(int32_t type, int32_t coreFlag) {
    return game::forge::isFourthSocketOpen(type, coreFlag);
}

bool EquipmentItemWidget::init() {
    if (!engine::Widget::init()) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    return true;
}

// The list of countdowns outlives this cell, so the layout is taken out while the pointer to it is
// still at hand.
void EquipmentItemWidget::onExit() {
    leaveCountdowns();
    UIWidget::onExit();
}

void EquipmentItemWidget::leaveCountdowns() {
    if (!equipmentLayout) return;
    std::erase(EquipmentDataManager::getInstance()->expiryCountdownCells, equipmentLayout);
}

// The record is kept by pointer, not copied, so its owner has to keep it alive and in place while
// the cell uses it; a vector of records that reallocates would leave the pointer dangling. A null
// record, or a player without a hero, ends the call with the old picture unchanged.
void EquipmentItemWidget::updateItem(Info* record) {
    info = record;
    // A redraw may show another record: this cell's countdown, if any, starts again from what it shows now.
    leaveCountdowns();
    if (!record || !GameUser::getInstance()->getGeneral()) return;
    if (record->kind == kEmpty) {
        // The layout was already taken off the countdown list above, which has to happen while
        // equipmentLayout still points at it.
        recycleWidget(&equipmentLayout);
        if (!emptyLayout) {
            addCacheWidget(this, emptyLayout, kEmptyLayout, {0, 0});
            if (emptyLayout) setContentSize(emptyLayout->getContentSize());
        }
        return;
    }
    if (record->kind == kEquipment) drawEquipment(*record);
}

void EquipmentItemWidget::drawEquipment(const Info& record) {
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(record.id);
    const auto row = equipment ? EquipmentConfig::getEquipmentConfig(equipment->getEquipmentId()) : nullptr;
    // Returning before the layouts are touched leaves the cell as it was when the equipment or its
    // config row can't be found.
    if (!row) return;
    recycleWidget(&emptyLayout);
    if (!equipmentLayout) {
        addCacheWidget(this, equipmentLayout, kEquipmentLayout, {0, 0});
        if (!equipmentLayout) return;
        setContentSize(equipmentLayout->getContentSize());
    }
    const bool core = row->getTypeCore() != 0;
    game::ui::fill(equipmentLayout,
                   {Fill::shown("Image_fire", core), Fill::shown("Image_time", core), Fill::shown("Label_time", core)});
    if (core) {
        // While the timer runs, the label's text is not written here: the layout joins the
        // countdown list, carrying the equipment's id as its data index. Once the expiry time is
        // reached, or if it was never ahead, the label shows the fixed duration instead.
        if (server_timestamp() < equipment->getExpirydate()) {
            equipmentLayout->setDataIndex(equipment->getId());
            auto& cells = EquipmentDataManager::getInstance()->expiryCountdownCells;
            // The check compares ids and not pointers, so an equipment that another cell has
            // already listed is not listed twice.
            const bool listed = std::ranges::any_of(
                cells, [&](const engine::Node* cell) { return cell && cell->getDataIndex() == equipment->getId(); });
            if (!listed) cells.push_back(equipmentLayout);
        } else {
            const std::string duration = getTimeDiffDeviationString(equipment->getDuration());
            game::ui::fill(equipmentLayout,
                           {Fill::text("Label_time", LanguageConfig::getInstance()->getString(duration))});
        }
    }
    game::ui::fill(equipmentLayout,
                   {Fill::image("Image_2", ResourceController::getQualityBackground(equipment->getEquipmentQuality())),
                    Fill::text("Label_11", tr("160902", row->getLevel()))});
    ImageDownloaderNode::downloadImage(equipmentLayout, "Image_weapon", row->getIcon(), kPlaceholderIcon);
    if (auto* level = equipmentLayout->findWidget<engine::Text>("Label_11")) {
        const auto hero = GameUser::getInstance()->getGeneral();
        // Reaching the level exactly is enough: for a required level of 25, a hero of level 25
        // gets white text and one of level 24 gets red.
        const bool reached = hero && hero->getLevel() >= row->getLevel();
        level->setTextColor(reached ? engine::colors::kWhite : engine::colors::kRed);
    }
    setSelected(record.selected);
    setEquipped(record.equipped);
    const int32_t gems[kSocketCount] = {equipment->getGem1(), equipment->getGem2(), equipment->getGem3(),
                                        equipment->getGem4()};
    for (int32_t socket = 0; socket < kSocketCount; ++socket) showGem(gems[socket], socket);
    game::ui::fill(equipmentLayout, {Fill::shown("Image_lock", !isEffectOpen(row->getType(), row->getTypeCore()))});
    engine::Widget* newPanel = ui_get_child_widget(equipmentLayout, "Panel_1");
    blinkNewMark(newPanel ? ui_get_child_widget(newPanel, "Image_n") : nullptr, equipment->getNewFlag() == 1);
}

// Writing the choice back into the record lets it survive when the cell is redrawn from that
// record.
void EquipmentItemWidget::setSelected(bool selected) {
    if (info) info->selected = selected;
    if (equipmentLayout) game::ui::fill(equipmentLayout, {Fill::shown("Image_12", selected)});
}

void EquipmentItemWidget::setEquipped(bool equipped) {
    if (info) info->equipped = equipped;
    if (equipmentLayout) game::ui::fill(equipmentLayout, {Fill::shown("Image_13", equipped)});
}

// An id of 0 hides the socket's image, which also clears a gem left by the equipment this layout
// showed before.
void EquipmentItemWidget::showGem(int32_t gemId, int32_t socket) {
    if (socket < 0 || socket >= kSocketCount || !equipmentLayout) return;
    const char* name = kGemSockets[socket];
    game::ui::fill(equipmentLayout, {Fill::shown(name, gemId > 0)});
    if (const auto gem = GemConfig::getGemConfig(gemId)) {
        ImageDownloaderNode::downloadImage(equipmentLayout, name, gem->getIcon(), kGemPlaceholderIcon);
    }
}
