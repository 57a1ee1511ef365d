/*
 * Shows how far the player is towards the unlock items and lists the quests that earn them.
 * Opening the window requests the quest list; the reply triggers refreshView, which fills the
 * price, the progress bar and the quest table in that order and stops at the first part whose data
 * is missing. Touches go to the dialog's own buttons first and then to the table's rows.
 * Notifications drive the rest: a reward that has landed recounts the items, a quest that leads
 * elsewhere closes the window, and so does the unlock itself.
 */
#include "Classes/View/Building/Beast/NewBeastCageUnlockListDialog.h"

#include <algorithm>

#include "Classes/Config/Beast/BeastUnlockQuestDesc.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Names/SuperBeastNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Quest/QuestData.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/Beast/NewBeastUnlockTableViews.h"
#include "Classes/View/Building/Beast/SuperBeastParts.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Recharge/SpecialBags.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr double kCageWindowShare = 0.55;
constexpr char kCageIconPlaceholder[] = "icon_material_0000";
constexpr int32_t kCageListZOrder = 9999;

}  // namespace

void NewBeastCageUnlockListDialog::showWindow() {
    if (NewBeastCageUnlockListDialog* dialog = getPopupLayer()) dialog->initWindow();
}

// Only stores the action on the popup; the window is not filled here, that is left to showWindow.
void NewBeastCageUnlockListDialog::setSomeAfterCloseFunc(engine::CallAction* action) {
    if (NewBeastCageUnlockListDialog* dialog = getPopupLayer()) dialog->setAfterCloseFunc(action);
}

NewBeastCageUnlockListDialog* NewBeastCageUnlockListDialog::getPopupLayer() {
    return popupOf<NewBeastCageUnlockListDialog>(ScreenId::NewBeastCageUnlockListDialog);
}

void NewBeastCageUnlockListDialog::closeLayer() { closeInScene(ScreenId::NewBeastCageUnlockListDialog); }

// Null is ignored, so an action set earlier stays in place and cannot be cleared this way.
void NewBeastCageUnlockListDialog::setAfterCloseFunc(engine::CallAction* action) {
    if (action) afterCloseAction = action;
}

bool NewBeastCageUnlockListDialog::init() {
    if (!initFrame()) return false;
    observe(this, note::kUnlockBeastiaryOk, &NewBeastCageUnlockListDialog::onUnlockBeastiaryOK);
    observe(this, note::kBeastUnlockClickItemNotice, &NewBeastCageUnlockListDialog::onSelectedTaskItemCallback);
    observe(this, note::kBeastUnlockQuestDataChange, &NewBeastCageUnlockListDialog::onRefreshTaskListCallback);
    // The quest table posts this when a reward's icon has finished its flight, so the count rises
    // as the icon lands and not when the reply comes.
    observe(this, note::kUiBeastUnlockQuestRewardGet, &NewBeastCageUnlockListDialog::onRefreshSpecialGiftInfoBack);
    return true;
}

void NewBeastCageUnlockListDialog::initWindow() {
    if (!loadWindow(kLayout, kCageWindowShare)) return;
    // The bar stands at 0 until the reply lets refreshView compute the real share.
    fill({Fill::shown("ProgressBar_14"), Fill::percent("ProgressBar_14", 0)});
    // The list comes with its reply; the mark ends on it, on a refusal or after its time.
    showBusy(ui_, note::kBeastUnlockQuestDataChange);
    UserManager::getInstance()->doGetBeastUnlockQuestList();
}

void NewBeastCageUnlockListDialog::refreshView() {
    if (!ui_) return;
    // The pack's price shows once the store has named it.
    const auto price = game::store::specialBagPrice(kUnlockPack);
    fill({Fill::shown("Label_58", price.has_value()), Fill::key("Label_4", "144500"), Fill::key("Label_10", "144560")});
    if (price) fill({Fill::text("Label_58", *price)});
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(game::beast::kBeastiaryType);
    if (!child("Button_8") || !desc) return;
    unlockItemId = desc->getUnlockItemPair().id;
    // The pair's `level` carries the number of items needed here, not a level.
    unlockItemCount = desc->getUnlockItemPair().level;
    const int32_t have = ItemController::getItemNum(unlockItemId);
    // With 3 of 8 items the bar gets 3 * 100 / 8 = 37.5 and the label reads "3/8"; the cast keeps
    // the fraction. A need of 0 gives 0 percent instead of a division by zero.
    fill({Fill::shown("ProgressBar_14"),
          Fill::percent("ProgressBar_14", unlockItemCount > 0 ? static_cast<float>(have) * 100 / unlockItemCount : 0),
          Fill::text("Label_15", std::to_string(have) + "/" + std::to_string(unlockItemCount))});
    ImageDownloaderNode::downloadImage(ui_, "Image_20", ItemController::getItemIcon(unlockItemId),
                                       kCageIconPlaceholder);

    engine::Widget* area = child("Panel_60");
    const auto records = QuestDataManager::getInstance()->getBeastUnlockQuestDataMap();
    // With no records yet, a table that already stands keeps its rows.
    if (!area || records.empty()) return;
    // The key's first part is false for a quest with a config row and true without one, and false
    // sorts first. Orders 2 and 1 and a quest without a row give (false, 2), (false, 1) and (true,
    // 0), so the list runs 1, 2, then the unknown quest. The stable sort leaves equal keys in the
    // map's order.
    const auto order = [](const std::shared_ptr<BeastUnlockQuestData>& record) {
        const auto row = record ? BeastUnlockQuestDesc::getBeastUnlockQuestDescByTaskId(record->getTaskId()) : nullptr;
        return std::make_pair(row == nullptr, row ? row->getOrder() : 0);
    };
    std::vector<std::shared_ptr<BeastUnlockQuestData>> sorted;
    for (const auto& [id, record] : records) sorted.push_back(record);
    std::ranges::stable_sort(sorted, {}, order);
    // The table is given the records' unique ids, not their task ids, and looks the records up
    // again itself.
    std::vector<int32_t> ids;
    for (const auto& record : sorted) ids.push_back(record->getId());
    engine::Widget* target = child("Image_13");
    // Where the reward icons fly to; the zero point when the layout has no such image.
    const engine::Vec2 origin = target ? target->getPosition() : engine::Vec2{};
    // The panel's layout content is removed once, before the table goes in. Later refreshes keep
    // the table, and with it the claims under way that it tracks, and only hand it new ids.
    if (!questTable) {
        area->removeAllChildren();
        questTable = NewBeastBottomTableView::create(area->getContentSize().width, area->getContentSize().height);
        if (!questTable) return;
        questTable->setAnchorPoint({0, 0});
        area->addChild(questTable, kCageListZOrder);
    }
    questTable->updateItems(ids, origin);
}

bool NewBeastCageUnlockListDialog::onClick(engine::Touch* touch) {
    if (!ui_ || !ui_is_clicked(ui_, touch)) return true;
    if (onClicks(touch, {{"Button_5", "",
                          [this] {
                              // Runs only when the player closes the window with this button; the
                              // other ways of closing do not execute it.
                              if (afterCloseAction) afterCloseAction->execute();
                              closeLayer();
                          }},
                         {"Button_8", "", [this] { buy(); }}}))
        return true;
    if (questTable) {
        // The first visible row that takes the touch ends the search, so one touch never acts on
        // two quests.
        for (NewBeastLineItem* row : game::ui::tableRows<NewBeastLineItem>(questTable->getTableView())) {
            if (row->isVisible() && row->onClick(touch)) break;
        }
    }
    return true;
}

void NewBeastCageUnlockListDialog::buy() {
    // The dialog comes back when the purchase window or the store closes.
    game::store::offerSpecialBag(
        kUnlockPack,
        engine::call([] { queueMainSceneAction([](MainScene&) { NewBeastCageUnlockListDialog::showWindow(); }); }));
    closeLayer();
}

void NewBeastCageUnlockListDialog::onUnlockBeastiaryOK(engine::Payload /*payload*/) { closeLayer(); }

// Only the value 1 closes the window. The rows post it from within their click handlers, so the
// close is queued on the main scene instead of running while such a handler is still at work.
void NewBeastCageUnlockListDialog::onSelectedTaskItemCallback(engine::Payload payload) {
    const int32_t* value = payload.as<int32_t>();
    if (value && *value == 1) queueMainSceneAction([](MainScene&) { closeLayer(); });
}

void NewBeastCageUnlockListDialog::onRefreshTaskListCallback(engine::Payload /*payload*/) {
    if (ui_) RequestingSprite::removeRequestingSprite(ui_);
    refreshView();
}

void NewBeastCageUnlockListDialog::onRefreshSpecialGiftInfoBack(engine::Payload /*payload*/) {
    refreshView();
    // Checked after refreshView, which sets both fields. A need of 0 means that it is not known,
    // and without the first test 0 held of 0 needed would close the window. With 50 needed, 49
    // keeps it open and 50 closes it.
    if (unlockItemCount > 0 && ItemController::getItemNum(unlockItemId) >= unlockItemCount) closeLayer();
}
