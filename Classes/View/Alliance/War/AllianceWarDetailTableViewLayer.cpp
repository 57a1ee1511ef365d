/*
 * Lists the places of one alliance war: the slots of an attack, or for other wars the marches
 * followed by empty places. updateWarDetail(id, top) requests the marches, and their arrival makes
 * doUpdateWarDetail rebuild `entries`, `expanded` and `heights`, three vectors with one element
 * per row that must stay equally long. The table draws from them, and the row widgets report taps
 * through the callbacks set in tableCellAtIndex. Opening a row changes its height and state in
 * place, while a rebuild closes all rows.
 */
#include "Classes/View/Alliance/War/AllianceWarDetailTableViewLayer.h"

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/User/IQueue.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Alliance/War/AllianceWarSlotWidget.h"
#include "Classes/View/Alliance/War/NewAllianceWarDetailLayer.h"
#include "Classes/View/Item/Boost/BoostLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/TableView.h"

namespace {

/// Every march of the war's detail pages, pages in ascending order and each in its own.
template <class Visit>
void forEachWarMarch(Visit visit) {
    // Without stored pages nothing is visited, so callers find no march and count zero.
    const auto pages = AllianceDataManager::getInstance()->getWarDetailPageData();
    if (!pages) return;
    for (const auto& [number, page] : pages->getPages()) {
        for (const auto& march : page) {
            if (march) visit(*march);
        }
    }
}

/// The march of the member who holds a slot; the reserved entry while he has none in the war.
int32_t entryOfMember(const std::string& uid) {
    int32_t found = AllianceWarDetailTableViewLayer::RESERVED_SLOT_ID;
    bool seen = false;
    forEachWarMarch([&](const AllianceWarDetail& march) {
        // The walk cannot be stopped early, so `seen` makes the remaining visits do nothing. A
        // member with several marches is therefore represented by the first one in page order.
        if (seen || march.getUserId() != uid) return;
        found = march.getId();
        seen = true;
    });
    return found;
}

}  // namespace

bool AllianceWarDetailTableViewLayer::init() {
    observe(this, note::kUiGetAllianceWarDetailOk, &AllianceWarDetailTableViewLayer::onWarDetailUpdated);
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    topBorder = getUIResourceMenuHeight();
    bottomBorder = kBottomRoom;
    cellWidth = visible.width;
    cellHeight = AllianceWarSlotWidget::getNormalHeight();
    actualHeight = topBorder + bottomBorder;
    initTableView();
    overlay = game::ui::addMask(this, {width, height});
    scheduleUpdate();
    return true;
}

// The mark ends on the marches, a refusal, 30 seconds or the close; the rows are built whenever the marches come.
void AllianceWarDetailTableViewLayer::updateWarDetail(int32_t id, int32_t top) {
    // While a request is awaited, further calls are dropped, even for another war; warId stays
    // that of the running request.
    if (isBusy(this)) return;
    warId = id;
    // Comes before the mask is sized, because the mask's height is worked out from topBorder.
    setTopBorder(top);
    // The mask dims the list's own part of the screen, up to the head above it.
    if (overlay) overlay->setContentSize({width, height - topBorder});
    showBusy(this, {.reply = note::kUiGetAllianceWarDetailOk}, overlay);
    AllianceManager::getInstance()->doGetAllianceWarDetail(warId, 0);
}

void AllianceWarDetailTableViewLayer::updateWarDetail() { doUpdateWarDetail(); }

void AllianceWarDetailTableViewLayer::onWarDetailUpdated(engine::Payload) { doUpdateWarDetail(); }

void AllianceWarDetailTableViewLayer::doUpdateWarDetail() {
    const auto war = AllianceDataManager::getInstance()->getAllianceWarData(warId);
    // A war that is no longer stored leaves the present rows standing.
    if (!war) return;
    entries.clear();
    if (war->getWarTag() == WarTag::kAttack) {
        // Each slot gives exactly one entry, in slot order, so a row's index is also its slot's
        // index.
        for (const AllianceWarData::Slot& slot : war->getSlots()) {
            switch (slot.status) {
                case AllianceWarData::Slot::kLocked: entries.push_back(LOCKED_SLOT_ID); break;
                case AllianceWarData::Slot::kOpen: entries.push_back(OPEN_SLOT_ID); break;
                // Any other status is taken as a slot held by a member, whose march is looked up
                // by `uid`.
                default: entries.push_back(entryOfMember(slot.uid)); break;
            }
        }
    } else {
        forEachWarMarch([&](const AllianceWarDetail& march) { entries.push_back(march.getId()); });
        // With 5 places and 3 marches, two empty rows follow. If the marches fill or exceed the
        // places, the count is zero or negative and the loop does not run.
        for (int32_t empty = getEmptySlotCount(); empty > 0; --empty) entries.push_back(EMPTY_SLOT_ID);
    }
    // Both vectors are rebuilt to the length of `entries`, since tableCellAtIndex and
    // onSlotClicked refuse to work on differing lengths. The old states are not carried over,
    // because a row may now stand for another march.
    expanded.assign(entries.size(), false);
    heights.assign(entries.size(), AllianceWarSlotWidget::getNormalHeight());
    // An open speed-up screen follows its march.
    if (boostQueue) {
        // The queue is changed in place, not replaced, so every holder of the shared pointer sees
        // the new times. If no march has its queue id any more, the last known times remain.
        forEachWarMarch([&](const AllianceWarDetail& march) {
            if (march.getQueueId() != boostQueue->getId()) return;
            boostQueue->setStartTime(march.getStartTime());
            boostQueue->setEndTime(march.getEndTime());
        });
    }
    resetTableView();
}

// Without the configuration row the result is 0, and no empty rows are added.
int32_t AllianceWarDetailTableViewLayer::getSlotCount() const {
    const auto row = ConfigManager::getInstance()->getDataConfig("max_num_1");
    return row ? static_cast<int32_t>(row->getValue(8)) : 0;
}

int32_t AllianceWarDetailTableViewLayer::getEmptySlotCount() const {
    int32_t marches = 0;
    forEachWarMarch([&](const AllianceWarDetail&) { ++marches; });
    // Can be negative when more marches are stored than there are places; the loop that uses it
    // allows for that.
    return getSlotCount() - marches;
}

// The index counts from 0; -1 stands both for an unknown war and for a war without locked slots.
int32_t AllianceWarDetailTableViewLayer::getFirstLockedSlotIndex() const {
    const auto war = AllianceDataManager::getInstance()->getAllianceWarData(warId);
    if (!war) return -1;
    const auto& slots = war->getSlots();
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].status == AllianceWarData::Slot::kLocked) return static_cast<int32_t>(i);
    }
    return -1;
}

void AllianceWarDetailTableViewLayer::update(float) {
    // The counter rises on skipped frames too, because the increment is part of the test. Progress
    // is thus refreshed once in every kProgressFrames calls, and only for the rows on show.
    if (frames++ % kProgressFrames != 0) return;
    for (AllianceWarSlotWidget* row : shownRows<AllianceWarSlotWidget>()) row->updateMarchProgress();
}

int32_t AllianceWarDetailTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(entries.size());
}

engine::Size AllianceWarDetailTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // An index without a stored height falls back to the normal height of a row.
    const bool known = index >= 0 && static_cast<size_t>(index) < heights.size();
    return {cellWidth, known ? heights[static_cast<size_t>(index)] : cellHeight};
}

engine::Widget* AllianceWarDetailTableViewLayer::createItem(int32_t) { return AllianceWarSlotWidget::create(); }

engine::TableViewCell* AllianceWarDetailTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    AllianceWarSlotWidget* row = prepareRow<AllianceWarSlotWidget>(table, index, entries, &cell);
    if (!row) return cell;
    row->setEnabled(false);
    const auto war = AllianceDataManager::getInstance()->getAllianceWarData(warId);
    // A row that cannot be matched to current data is cleared, so that a reused widget does not go
    // on showing its earlier slot.
    if (!war || expanded.size() != entries.size()) {
        row->clearSlot();
        return cell;
    }
    const auto i = static_cast<size_t>(index);
    row->updateSlot(index, warId, entries[i], expanded[i], war->isTeamAttack());
    // The callbacks are set on each fill and capture this layer by bare pointer, so a row must not
    // call them after the layer is gone.
    row->onJoinSlotClicked = [this] { onJoinSlotClicked(); };
    row->onUnlockSlotClicked = [this](AllianceWarSlotWidget* slot) { onUnlockSlotClicked(slot); };
    row->onBoostClicked = [this](int32_t detailId) { onBoostClicked(detailId); };
    row->onSlotClicked = [this](bool open, AllianceWarSlotWidget* slot) { onSlotClicked(open, slot); };
    return cell;
}

void AllianceWarDetailTableViewLayer::onJoinSlotClicked() { WorldController::getInstance()->joinTeamRally(warId); }

// Whichever locked row was tapped, the slots open in their order.
void AllianceWarDetailTableViewLayer::onUnlockSlotClicked(AllianceWarSlotWidget*) {
    const int32_t first = getFirstLockedSlotIndex();
    auto* screen = getParentLayer<NewAllianceWarDetailLayer>();
    // The index counts from 0 but the slot number passed on counts from 1: a first locked slot at
    // index 3 is unlocked as 4.
    if (screen && first >= 0) screen->unlockSLot(first + 1);
}

void AllianceWarDetailTableViewLayer::onBoostClicked(int32_t detailId) {
    // A march that has left the war meanwhile has nothing to speed up.
    const auto march = AllianceDataManager::getInstance()->getWarDetailData(detailId);
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!march || !scene) return;
    // One queue object is made on the first use and refilled for later marches, which lets
    // doUpdateWarDetail go on updating the same object.
    if (!boostQueue) boostQueue = std::make_shared<IQueue>();
    boostQueue->setId(march->getQueueId());
    boostQueue->setUID(march->getUserId());
    boostQueue->setStartTime(march->getStartTime());
    boostQueue->setEndTime(march->getEndTime());
    if (BoostLayer* boost = scene->getBoostLayer())
        boost->updateBoostLayer(boostQueue, UserManager::kMarchQueue, kBoostTitle, false);
    scene->showBoostLayer();
}

void AllianceWarDetailTableViewLayer::onSlotClicked(bool open, AllianceWarSlotWidget* row) {
    if (!row) return;
    const int32_t index = row->getIndex();
    // The list may have been rebuilt since this row was filled, so its index is checked against
    // the present rows before use.
    if (index < 0 || static_cast<size_t>(index) >= entries.size() || expanded.size() != entries.size()) return;
    const auto i = static_cast<size_t>(index);
    // The height is taken from the widget itself, so the row must have resized itself before it
    // reports the tap.
    heights[i] = row->getContentSize().height;
    expanded[i] = open;
    // Only the row heights have changed, so the table is laid out again without the full reset
    // that follows a rebuild.
    resetTableViewAndHoldPosition();
}

bool AllianceWarDetailTableViewLayer::onClick(engine::Touch* touch) {
    return clickShownRows<AllianceWarSlotWidget>(touch);
}
