/*
 * Shows the blocked players and lifts a block on request. The screen asks UserManager for the
 * list, and the update notification makes refreshView choose between the table and the empty
 * notice from what GameUser then holds. The table keeps its own items, rebuilt from GameUser, so
 * that a button state can sit beside each entry. A click on a row's button puts the busy mark on
 * the table, sends the removal and dims the buttons; an error or a timeout comes back through a
 * private notification that enables them again.
 */
#include "Classes/View/Setting/SettingBlacklistLayer.h"

#include <algorithm>

#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

/// What a removal's wait announces when it ends without the new list.
constexpr char kBlacklistRemovalEnded[] = "setting_blacklist_removal_ended";

void registerBlacklistScreens(ScreenRegistry& screens) {
    screens.add<SettingBlacklistLayer>(ScreenId::SettingBlacklistLayer);
}
// The constant exists for its initializer, which hands the registration function to the registry
// during static initialization; nothing here reads its value.
[[maybe_unused]] const bool kBlacklistScreensRegistered = ScreenRegistry::family(&registerBlacklistScreens);

}  // namespace

// The list

SettingBlacklistTableViewLayer::~SettingBlacklistTableViewLayer() {
    // Heads still on their way for the rows are not put on them.
    ImageDownloadController::setCloseName(kRowName);
}

bool SettingBlacklistTableViewLayer::init() {
    observe(this, kBlacklistRemovalEnded, &SettingBlacklistTableViewLayer::onRemovalEnded);
    fitVisibleScreen(kRowHeight, getUIResourceMenuHeight(), kBottomRoom);
    initTableView();
    return true;
}

void SettingBlacklistTableViewLayer::updateTableView() {
    items.clear();
    // A list that comes while a removal waits keeps the buttons dimmed until the removal's own answer.
    const bool removing = isBusy(this);
    // The button state is set afresh from the busy mark, because clearing the items has dropped
    // the states that the old rows had.
    for (const auto& [id, entry] : GameUser::getInstance()->getBlacklistDatas())
        items.push_back({.isEnabled = !removing, .data = entry});
    resetTableViewAndHoldPosition();
}

// The item must be an element of the items, since the redraw reads its mark from there. With three
// entries and the second one loading, all three buttons are dimmed and only the second is marked;
// with loading false all three are enabled and none is marked.
void SettingBlacklistTableViewLayer::updateItemLoadingStatus(ItemInfo& item, bool loading) {
    for (ItemInfo& each : items) {
        each.isEnabled = !loading;
        each.isLoading = false;
    }
    // This has to follow the loop, which clears the mark on this item as well.
    item.isLoading = loading;
    resetTableViewAndHoldPosition();
}

void SettingBlacklistTableViewLayer::onRemovalEnded(engine::Payload /*payload*/) {
    if (items.empty()) return;
    // With loading false the outcome is the same for whichever item is passed, so the first will
    // do; the check above makes sure that there is one.
    updateItemLoadingStatus(items.front(), false);
}

int32_t SettingBlacklistTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(items.size());
}

engine::TableViewCell* SettingBlacklistTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    const float width = getContentSize().width;
    engine::Widget* row = nullptr;
    engine::TableViewCell* cell = game::ui::tableRowCell(
        table, index,
        [width] {
            engine::Widget* holder = engine::Widget::create();
            holder->setContentSize({width, kRowHeight});
            engine::Widget* layout = nullptr;
            addWidget(holder, layout, kRowLayout);
            return holder;
        },
        &row);
    // The row is filled on each call and not in the builder above, so that a row that already
    // exists takes on the entry of its new index.
    if (row && index >= 0 && static_cast<size_t>(index) < items.size()) {
        row->setEnabled(false);
        row->setTouchEnabled(false);
        updateBacklistShowInfo(row, items[static_cast<size_t>(index)]);
    }
    return cell;
}

void SettingBlacklistTableViewLayer::updateBacklistShowInfo(engine::Widget* row, const ItemInfo& item) {
    if (!item.data) return;
    const BlacklistData& entry = *item.data;
    // A name that would leave the portraits' folder is no portrait: the lord's head shows instead.
    if (!game::ui::setCustomHead(row, "Image_face", entry.getCustomHead(), kRowName))
        game::ui::setPlayerHead(row, "Image_face", entry.getHead());
    game::ui::setPlayerBorder(row, "Image_face_kuang", entry.getHead());
    // The entry's id, not its position, ties the row to its data: onClick looks the item up by
    // this value.
    row->setDataIndex(entry.getId());
    // The button only looks dimmed here; it is onClick that refuses the click, by checking
    // isEnabled itself.
    game::ui::fill(row, {Fill::text("Label_name", taggedName(entry.getAShortname(), entry.getNickName())),
                         Fill::text("Label_number", toThousandSeparatorString(entry.getPower())),
                         Fill::key("Button_c", "B100154"), Fill::bright("Button_c", item.isEnabled)});
}

bool SettingBlacklistTableViewLayer::onClick(engine::Touch* touch) {
    for (engine::Widget* row : shownRows<engine::Widget>()) {
        engine::Widget* button = ui_get_child_widget(row, "Button_c");
        if (!row->isVisible() || !button || !ui_button_is_clicked(button, touch)) continue;
        const auto item = std::ranges::find_if(
            items, [row](const ItemInfo& each) { return each.data && each.data->getId() == row->getDataIndex(); });
        // A click on a dimmed button is still consumed, so it goes no further than this list.
        if (item == items.end() || !item->isEnabled || isBusy(this)) return true;
        // The rows are drawn anew while the removal waits, which would end a mark on a row's own button: the list
        // wears it. Only the removal's answer ends it: the list that answers the screen's opening is not that.
        showBusy(this, BusyNotifications{.reply = note::kUiDeleteBlacklist,
                                         .errorRelay = kBlacklistRemovalEnded,
                                         .timeoutRelay = kBlacklistRemovalEnded});
        UserManager::getInstance()->doDeleteBlacklistInfo({item->data->getId()});
        // The item is found again by no later step and the rows are redrawn here, so the loop over
        // the old rows is left right after.
        updateItemLoadingStatus(*item, true);
        return true;
    }
    return false;
}

// The screen

SettingBlacklistLayer::~SettingBlacklistLayer() = default;

bool SettingBlacklistLayer::init() {
    const engine::Size size = game::ui::visibleSize();
    setContentSize(size);
    observe(this, note::kUiBacklistUpdated, &SettingBlacklistLayer::onBlacklistUpdate);
    addUIMenu(kTitleKey);
    game::ui::addPanelFrame(this, backgroundWidget, size);
    // The notice is placed by a share of the screen: at a height of 1000 it stands at 700.
    addWidget(this, emptyNotice, kEmptyLayout, {0, kEmptyNoticeHeightShare * size.height});
    if (emptyNotice) {
        emptyNotice->setVisible(false);
        game::ui::fill(emptyNotice, {Fill::key("Label_2", "203300")});
    }
    initTableView();
    // Both the table and the notice start hidden, so the screen does not claim an empty list
    // before the answer is known.
    game::ui::setChainLayerShown(tableLayer, false);
    return true;
}

void SettingBlacklistLayer::initTableView() {
    const engine::Size size = game::ui::visibleSize();
    if (game::ui::addListLayer(this, tableLayer, {size.width, size.height - getUIResourceMenuHeight()}))
        tableLayer->onShow();
}

// The wait is set up before the request goes out, and its notification is the one that refreshes
// the view.
void SettingBlacklistLayer::updateBlackList() {
    if (isBusy(this)) return;
    showBusy(this, note::kUiBacklistUpdated);
    UserManager::getInstance()->doGetBlacklistInfo();
}

void SettingBlacklistLayer::onBlacklistUpdate(engine::Payload /*payload*/) { refreshView(); }

void SettingBlacklistLayer::refreshView() {
    initTableView();
    const bool any = !GameUser::getInstance()->getBlacklistDatas().empty();
    if (emptyNotice) emptyNotice->setVisible(!any);
    game::ui::setChainLayerShown(tableLayer, any);
    // An empty list only hides the table; its rows are rebuilt when there are entries to show.
    if (any && tableLayer) tableLayer->updateTableView();
}
