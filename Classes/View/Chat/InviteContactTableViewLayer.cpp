/*
 * Shows the players found by a name search as rows with an invite button. showUserList(nickname)
 * stores the name and starts the search through MailManager; the answer arrives as a notification,
 * and resetUserList then counts the results that MailDataManager holds and reloads the table.
 * tableCellAtIndex reads the same results again for each row it fills, so the count and the
 * results can drift apart between two searches. A row keeps its player's id as its data id, and a
 * click on its button sends that id to UserManager.
 */
#include "Classes/View/Chat/InviteContactTableViewLayer.h"

#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Chat/ContactData.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kInviteRowName[] = "InviteTableCellWidget";

}  // namespace

// A row

bool InviteTableCellWidget::init() {
    if (!engine::Widget::init()) return false;
    setContentSize({kWidth, kHeight});
    return true;
}

// Builds the layout on the first call and only shows it again on later ones. After recycleItem has
// cleared the slot, the next call builds it anew.
void InviteTableCellWidget::initItem() {
    if (item) {
        item->setVisible(true);
        return;
    }
    addWidget(this, item, kLayout);
    ui_ = item;
    if (!VERIFY(item)) return;
    fill({Fill::key("Button_1", "B100073")});
}

void InviteTableCellWidget::updateSettingSearchItem(const UserSearchResult& result) {
    searchText.clear();
    initItem();
    // Undoes the hiding in tableCellAtIndex, since a row hidden for lack of a result may be filled
    // later.
    setVisible(true);
    setDataId(result.getUserId());
    if (item) {
        item->setDataId(result.getUserId());
        updateItem(item, result);
    }
    recycleButton();
    setContentSize({kWidth, kHeight});
}

void InviteTableCellWidget::updateItem(engine::Widget* row, const UserSearchResult& result) {
    // Another player's file name becomes a path: one that could leave the portraits' folder shows the plain head.
    const std::string custom = customHeadFileName(result.getCustomHead());
    if (!custom.empty()) {
        // The row bears the list's name only during the download call and then gets its own back.
        // onExit passes the same constant to setCloseName, so the two uses must stay equal.
        const std::string name = row->getName();
        row->setName(kInviteRowName);
        ImageDownloadController::downloadAndSetImage(ActivityDataManager::getInstance()->getCustomHeadCdnUrl(), custom,
                                                     row, "Image_face");
        row->setName(name);
    } else {
        game::ui::setPlayerHead(row, "Image_face", result.getHead(), "");
    }
    game::ui::setPlayerBorder(row, "Image_face_kuang", result.getHead(), "");
    const std::string shown = taggedName(result.getAllianceShortName(), result.getNickname());
    engine::Text* label = ui_get_child_text(row, "Label_name");
    if (!VERIFY(label)) return;
    label->setVisible(true);
    if (label->getString() != shown) game::ui::writeText(label, shown);
}

// A touch anywhere on the row counts as handled, but only one on Button_1 invites. The id sent is
// the one that updateSettingSearchItem stored last.
bool InviteTableCellWidget::onClick(engine::Touch* touch) {
    const bool onItem = item && item->isVisible() && ui_is_clicked(item, touch);
    const bool onButton = button && button->isVisible() && ui_is_clicked(button, touch);
    if (!onItem && !onButton) return false;
    if (onItem && clicked("Button_1", touch)) {
        logClick("inviteContactBtn_click");
        UserManager::getInstance()->doContactInvite(getDataId());
    }
    return true;
}

void InviteTableCellWidget::onExit() {
    ImageDownloadController::setCloseName(kInviteRowName);
    recycleItem();
    recycleButton();
    UIWidget::onExit();
}

void InviteTableCellWidget::recycleItem() {
    if (!item) return;
    item->removeFromParent();
    item = nullptr;
    // ui_ points to the same widget as item, so both are cleared together; otherwise ui_ would
    // outlive the layout.
    ui_ = nullptr;
}

void InviteTableCellWidget::recycleButton() {
    if (!button) return;
    button->removeFromParent();
    button = nullptr;
}

// The list

InviteContactTableViewLayer::~InviteContactTableViewLayer() = default;

bool InviteContactTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    // The sizes and borders are set before initTableView, which builds the table for them.
    width = visible.width;
    height = visible.height;
    topBorder = kTopBorder;
    bottomBorder = 0;
    cellWidth = width;
    cellHeight = kRowHeight;
    actualHeight = height;
    initTableView();
    addEmptyTipWidget(this, &poolWidgets_, emptyTip, "W60022");
    if (emptyTip) emptyTip->setVisible(false);
    observe(this, note::kUiSearchUserByNicknameOk, &InviteContactTableViewLayer::onUserListUpdate);
    return true;
}

// With no search text resetUserList counts 0 rows, even while MailDataManager still holds the
// results of an earlier search.
void InviteContactTableViewLayer::showUserList() {
    searchText.clear();
    resetUserList();
}

// The rows on show stay until the answer comes; only the stored name changes at once.
void InviteContactTableViewLayer::showUserList(const std::string& nickname) {
    searchText = nickname;
    MailManager::getInstance()->doSearchUserByNickName(nickname);
}

void InviteContactTableViewLayer::onUserListUpdate(engine::Payload) { resetUserList(); }

// An answer that arrives after showUserList() has cleared the name also gives 0 rows, so a late
// result does not fill the emptied list.
void InviteContactTableViewLayer::resetUserList() {
    const auto count =
        searchText.empty() ? 0 : static_cast<int32_t>(MailDataManager::getInstance()->getUserSearchResults().size());
    resetTableViewLayer(count, kTopBorder);
}

void InviteContactTableViewLayer::resetTableViewLayer(int32_t count, int32_t border) {
    rowCount = count;
    if (emptyTip) {
        // The tip needs both a name and no result: an empty list before any search shows no tip.
        const bool nobody = !searchText.empty() && count < 1;
        emptyTip->setVisible(nobody);
        if (nobody) setEmptyTipText(emptyTip, game::ui::getText("135113", "%s", searchText.c_str()));
    }
    setTopBorder(border);
    // Comes last, because the reload takes its number of rows from rowCount, set above.
    resetTableView();
}

void InviteContactTableViewLayer::initTableViewLayer() {
    rowCount = 0;
    resetTableView();
}

// tableCellAtIndex casts a cell's content back to this type and returns the cell unfilled if the
// cast fails, so the two must change together.
engine::Widget* InviteContactTableViewLayer::createItem(int32_t) { return InviteTableCellWidget::create(); }

engine::TableViewCell* InviteContactTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    // A later search may have found fewer players than this list still counts: such a row stays empty.
    engine::Widget* content = nullptr;
    engine::TableViewCell* cell = prepareCell(table, index, &content);
    auto* row = dynamic_cast<InviteTableCellWidget*>(content);
    if (!row) return cell;
    const auto results = MailDataManager::getInstance()->getUserSearchResults();
    if (!VERIFY(index >= 0 && static_cast<size_t>(index) < results.size() && results[index])) {
        row->setVisible(false);
        return cell;
    }
    row->updateSettingSearchItem(*results[index]);
    return cell;
}

bool InviteContactTableViewLayer::onClick(engine::Touch* touch) { return clickShownRows<InviteTableCellWidget>(touch); }
