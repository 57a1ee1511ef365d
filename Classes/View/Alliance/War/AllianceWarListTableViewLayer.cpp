/*
 * Keeps the ids of one side's running wars, closed by MORE_INFO_ID, and feeds them to a table of
 * AllianceWarItemWidget rows. updateWars rebuilds the ids and resets the table; the table then
 * asks for the count, sizes and cells, all of which read warIds. The frame update refreshes the
 * rows on screen and starts a rebuild when one of their wars has ended. A tapped war opens the
 * detail layer, and the closing row's button opens the war hall.
 */
#include "Classes/View/Alliance/War/AllianceWarListTableViewLayer.h"

#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Alliance/War/AllianceWarItemWidget.h"
#include "Classes/View/Alliance/War/NewAllianceWarDetailLayer.h"
#include "Classes/View/Building/Details/NewBuildingDetailPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/UIManager.h"
#include "Engine/Widgets/TableView.h"

namespace {

int64_t warListNow() { return client_timestamp() + GameUser::getInstance()->getTimeDiff(); }

}  // namespace

bool AllianceWarListTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    cellWidth = visible.width;
    cellHeight = kRowHeight;
    // The borders match what AllianceWarItemWidget::getHeight subtracts for the closing row.
    topBorder = getUIResourceMenuHeight() + kTabRoom;
    bottomBorder = kBottomRoom;
    actualHeight = topBorder + bottomBorder;
    initTableView();
    scheduleUpdate();
    return true;
}

void AllianceWarListTableViewLayer::updateWars(WarTag tag, bool withInfoButton) {
    tab = tag;
    infoButton = withInfoButton;
    warIds.clear();
    const int64_t now = warListNow();
    if (const auto wars = AllianceDataManager::getInstance()->getAllianceWarDatas(tag)) {
        for (const auto& [id, war] : *wars) {
            // A war that ends exactly now counts as over. The update below uses the same test, so
            // a war it finds finished is sure to be left out of the rebuilt list.
            if (war && war->getEndTime() > now) warIds.push_back(war->getId());
        }
    }
    // The closing row is added even when no war is left, so the table has at least one row after
    // this.
    warIds.push_back(AllianceWarItemWidget::MORE_INFO_ID);
    resetTableView();
}

void AllianceWarListTableViewLayer::update(float) {
    // The counter is tested before it is raised, so the work runs on frames 0, 10, 20 and so on.
    if (frames++ % kProgressFrames != 0) return;
    const int64_t now = warListNow();
    for (AllianceWarItemWidget* row : shownRows<AllianceWarItemWidget>()) {
        const auto war = AllianceDataManager::getInstance()->getAllianceWarData(row->getWarId());
        // The closing row has no war behind its id and is passed over here, as is a war that has
        // left the model.
        if (!war) continue;
        if (war->getEndTime() > now) {
            row->updateWarProgress();
            continue;
        }
        // The rebuild resets the table, so the loop must stop here: the rows it walks may no
        // longer be the ones shown. One rebuild also drops every other war that has ended by then.
        updateWars(tab, infoButton);
        notify(note::kUiAllianceWarListRefresh);
        return;
    }
}

int32_t AllianceWarListTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(warIds.size());
}

engine::Size AllianceWarListTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // The index is checked before warIds is read. For the closing row it equals the number of wars
    // above, which getHeight needs: with three wars it is 3, so 435 is already taken.
    const bool last = index >= 0 && static_cast<size_t>(index) < warIds.size() &&
                      warIds[static_cast<size_t>(index)] == AllianceWarItemWidget::MORE_INFO_ID;
    if (last) return {cellWidth, AllianceWarItemWidget::getHeight(index, AllianceWarItemWidget::MORE_INFO_ID)};
    return {cellWidth, cellHeight};
}

engine::Widget* AllianceWarListTableViewLayer::createItem(int32_t) { return AllianceWarItemWidget::create(); }

engine::TableViewCell* AllianceWarListTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    AllianceWarItemWidget* row = prepareRow<AllianceWarItemWidget>(table, index, warIds, &cell);
    if (!row) return cell;
    row->setEnabled(false);
    row->updateWarItem(index, warIds[static_cast<size_t>(index)], tab, infoButton);
    row->onWarItemClicked = [this](int32_t warId) { onWarItemClicked(warId); };
    // A reused row may still carry the callback from an earlier fill, so it is cleared before the
    // button's setting is applied.
    row->onMoreInfoClicked = nullptr;
    if (infoButton) row->onMoreInfoClicked = [this] { onMoreInfoClicked(); };
    return cell;
}

void AllianceWarListTableViewLayer::setScrollEnabled(bool enabled) {
    if (tableView) tableView->setTouchEnabled(enabled);
}

void AllianceWarListTableViewLayer::onWarItemClicked(int32_t warId) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    // The detail layer gets its war before it is shown.
    if (NewAllianceWarDetailLayer* detail = scene->getNewAllianceWarDetailLayer()) detail->updateWarDetail(warId);
    scene->showNewAllianceWarDetailLayer();
}

void AllianceWarListTableViewLayer::onMoreInfoClicked() {
    const auto hall = Building::getHighestLevelBuilding(kWarHallType);
    // Without a war hall the button does nothing.
    if (hall) NewBuildingDetailPopupLayer::showBuildingDetailInfo(hall->getId(), hall->getItemId());
}

bool AllianceWarListTableViewLayer::onClick(engine::Touch* touch) {
    return clickShownRows<AllianceWarItemWidget>(touch);
}
