/*
 * Shows the comment thread with a board's owner and sends new comments to it. updateComments
 * stores the owner and requests the thread; when the list notification arrives, the screen creates
 * its list layer if needed, and that layer copies the ids, looks up the cached text sizes and
 * rebuilds the table. The sizes have to be gathered before the table is reset, because row heights
 * are computed from them. Sending starts at the input bar and ends in doSendComment, whose busy
 * mark on the send button holds back a second send while one is waiting.
 */
#include "Classes/View/Lord/Comment/WriteUserCommentLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CommentNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Comment/UserComment.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Chat/UserCommentCommandWidget.h"
#include "Classes/View/Lord/Comment/CommentInputWidget.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/TableView.h"

namespace {

constexpr char kThreadTitle[] = "160402";
// Keeps the send bar above siblings of lower order, while the command menu, added at 9999, still
// covers it.
constexpr int32_t kSendPanelZOrder = 500;

/// The cached size of the text that a comment of the thread shows.
engine::Size shownTextSize(const UserComment& comment) {
    // Row heights and bubble sizes both come from here, so they agree on which of the two texts is
    // showing.
    return comment.isTranslateShowing() ? comment.getTranslatedMessageSize() : comment.getMessageSize();
}

/// The owner of the thread that a reply or a push names: "target_uid", or "comment_uid" for a push.
std::string threadOwnerOf(const ValueMap& payload) {
    // The presence of the key decides, not its value: an empty "target_uid" is returned as it is
    // and "comment_uid" is not tried.
    return containsKey(payload, "target_uid") ? try_get_string_value(payload, "target_uid")
                                              : try_get_string_value(payload, "comment_uid");
}

}  // namespace

// A bubble.

UserCommentSessionWidget* UserCommentSessionWidget::create() {
    // The caller gets an autoreleased widget and must add it to a parent or retain it to keep it.
    // A failed allocation or init gives null.
    auto* widget = new (std::nothrow) UserCommentSessionWidget();
    if (widget && widget->init()) {
        widget->autorelease();
        return widget;
    }
    delete widget;
    return nullptr;
}

// The list.

UserCommentSessionTableViewLayer::~UserCommentSessionTableViewLayer() = default;

bool UserCommentSessionTableViewLayer::init() {
    // The bubbles fill the screen between the top bar and the input bar: the borders keep them off both.
    fitVisibleScreen(1, getUIResourceMenuHeight(), kBottomBorder);
    actualHeight = height;
    initTableView();
    observe(this, note::kUiSyncDeleteUserCommentOk, &UserCommentSessionTableViewLayer::onCommentDeleted);
    return true;
}

float UserCommentSessionTableViewLayer::rowHeightOf(float h) {
    // A text of up to one line takes the base row, and a higher one adds just its excess: h = 0 or
    // 32 gives 125, h = 96 gives 96 - 32 + 125 = 189.
    return std::max(h, kOneLineHeight) - kOneLineHeight + kRowHeight;
}

void UserCommentSessionTableViewLayer::updateComments(const std::string& owner) {
    uid = owner;
    doUpdateComments();
}

void UserCommentSessionTableViewLayer::onCommentDeleted(engine::Payload) { doUpdateComments(); }

void UserCommentSessionTableViewLayer::doUpdateComments() {
    // Without a stored thread the rows already shown stay as they are.
    const auto thread = GameUser::getInstance()->getUserCommentSession(uid);
    if (!thread) return;
    commentIds.clear();
    for (int32_t id : thread->getIds()) {
        // The test runs before the push, so up to 101 ids are taken from the front of the thread's
        // list. Reversing them afterwards puts the newest at the bottom; reversing first would
        // keep the oldest ones instead.
        if (commentIds.size() > kMostIds) break;
        commentIds.push_back(id);
    }
    std::ranges::reverse(commentIds);
    updateCommentTextSizes();
    resetTableView();
    // Rows that fill more than the view show their end, where the newest comment is.
    if (tableView && static_cast<float>(contentHeight) >= height - topBorder - bottomBorder)
        tableView->setContentOffset({0, 0});
}

void UserCommentSessionTableViewLayer::updateCommentTextSizes() {
    rowTextHeights.clear();
    contentHeight = 0;
    for (int32_t id : commentIds) {
        // A comment that can't be found still gets a height of 0, so that rowTextHeights keeps one
        // entry for each id and the indexes match. Its row is then 125 high.
        const auto comment = GameUser::getInstance()->getUserCommentFromSession(uid, id);
        const float h = comment ? std::trunc(shownTextSize(*comment).height) : 0;
        rowTextHeights.push_back(h);
        // Heights were truncated above, so the integer sum loses nothing: texts 32 and 64.6 high
        // count as 125 + 157 = 282.
        contentHeight += static_cast<int32_t>(rowHeightOf(h));
    }
}

int32_t UserCommentSessionTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(commentIds.size());
}

engine::Size UserCommentSessionTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // An index outside the measured rows falls back to the table's default cell size.
    if (!VERIFY(index >= 0 && static_cast<size_t>(index) < rowTextHeights.size())) return {cellWidth, cellHeight};
    return {cellWidth, rowHeightOf(rowTextHeights[static_cast<size_t>(index)])};
}

engine::Widget* UserCommentSessionTableViewLayer::createItem(int32_t) { return UserCommentSessionWidget::create(); }

engine::TableViewCell* UserCommentSessionTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    // prepareRow hands back the bubble and sets the cell that holds it; the id list tells it which
    // comment the index stands for.
    auto* row = prepareRow<UserCommentSessionWidget>(table, index, commentIds, &cell);
    if (VERIFY(row)) updateCommentWidget(row, index);
    return cell;
}

void UserCommentSessionTableViewLayer::updateCommentWidget(UserCommentSessionWidget* widget, int32_t row) {
    // A row out of range, or one whose comment has left the thread, leaves the widget untouched.
    if (row < 0 || static_cast<size_t>(row) >= commentIds.size()) return;
    const auto comment = GameUser::getInstance()->getUserCommentFromSession(uid, commentIds[static_cast<size_t>(row)]);
    if (!comment) return;
    const engine::Size size = shownTextSize(*comment);
    widget->updateMessage(comment, size.width, size.height);
}

void UserCommentSessionTableViewLayer::onTranslateClicked(UserComment& comment) {
    // The comment is matched by id among the rows on show, and the flag is flipped on the object
    // the row holds. If no such row is found, nothing changes.
    for (UserCommentSessionWidget* row : shownRows<UserCommentSessionWidget>()) {
        const auto shown = row->getMessageData();
        if (!shown || shown->getId() != comment.getId()) continue;
        shown->setTranslateShowing(!shown->isTranslateShowing());
        resetTableViewAndHoldPosition();
        return;
    }
}

WriteUserCommentLayer* UserCommentSessionTableViewLayer::getWriteUserCommentLayer() const {
    // Gives null when the list hangs under a parent of another type, so callers have to check.
    return dynamic_cast<WriteUserCommentLayer*>(getParent());
}

// The screen.

WriteUserCommentLayer::~WriteUserCommentLayer() { notify(note::kUiShowChatinput); }

bool WriteUserCommentLayer::init() {
    setContentSize(visibleSize_);
    notify(note::kUiHideChatinput);
    observe(this, note::kUiUserCommentSessionListUpdated, &WriteUserCommentLayer::onUserCommentSessionUpdated);
    observe(this, note::kUiWriteUserCommentOk, &WriteUserCommentLayer::onWriteCommentSuccess);
    observe(this, note::kUiWriteUserCommentFail, &WriteUserCommentLayer::onWriteCommentFail);
    addUIMenu(kThreadTitle);
    game::ui::addPanelFrame(this, rootWidget, visibleSize_);
    addWidget(this, sendPanel, kSendLayout);
    if (!VERIFY(sendPanel)) return false;
    sendPanel->setAnchorPoint(engine::anchors::kBottomLeft);
    sendPanel->setPosition({0, 0});
    sendPanel->setLocalZOrder(kSendPanelZOrder);
    sendPanel->setVisible(true);
    // The bar doesn't handle touches itself; onClick passes them to onClickSendBtn, which looks
    // for the button under the finger.
    sendPanel->setEnabled(false);
    sendPanel->setTouchEnabled(false);
    sendButton = ui_get_child_widget(sendPanel, "Button_input");
    if (VERIFY(sendButton)) game::ui::fill(sendPanel, {Fill::key("Button_input", "B100056")});
    // The input works on the widgets of the send bar, so the bar has to be loaded first. Without
    // either of them init fails and there is no screen.
    inputWidget = CommentInputWidget::create(sendPanel);
    if (!VERIFY(inputWidget)) return false;
    addChild(inputWidget);
    inputWidget->setMaxLength(kMaxLength);
    mask = game::ui::addMask(this, visibleSize_);
    return true;
}

void WriteUserCommentLayer::updateComments(const std::string& owner, int32_t server) {
    // A thread opened while another is still loading takes over: what is typed goes to the board shown.
    uid = owner;
    serverId = server;
    // A wait already on the screen is kept rather than doubled, but the request goes out each
    // time. The mark is set before the request so that it is there when the answer comes.
    if (!isBusy(this)) showBusy(this, {.reply = note::kUiUserCommentSessionListUpdated}, mask);
    UserManager::getInstance()->doGetUserCommentSession(uid);
}

void WriteUserCommentLayer::onUserCommentSessionUpdated(engine::Payload payload) {
    const std::string owner = threadOwnerOf(paramsOf(payload));
    // A payload for another owner is dropped: with uid "7", one naming "9" changes nothing. One
    // that names nobody is taken as meant for this thread.
    if (!owner.empty() && owner != uid) return;
    doUpdateComments();
}

void WriteUserCommentLayer::doUpdateComments() {
    // The list layer is built on the first update and reused later; if it can't be created, the
    // next update tries again.
    if (!tableLayer) {
        tableLayer = UserCommentSessionTableViewLayer::create();
        if (!tableLayer) return;
        game::ui::hangListLayer(this, tableLayer, 400);
    }
    tableLayer->updateComments(uid);
}

bool WriteUserCommentLayer::onClick(engine::Touch* touch) {
    // While the command menu is open it takes every tap: one it doesn't handle closes it and goes
    // no further, so the send button can't be hit through it.
    if (commandWidget && commandWidget->isVisible()) {
        // The cast relies on initCommandWidget being the one place that sets commandWidget.
        if (static_cast<UserCommentCommandWidget*>(commandWidget)->onClick(touch)) return true;
        commandWidget->setVisible(false);
        return true;
    }
    return onClickSendBtn(touch);
}

bool WriteUserCommentLayer::onClickSendBtn(engine::Touch* touch) {
    return onClicks(sendPanel, touch, {{"Button_input", "", [this] {
                                            const std::string text = inputWidget ? inputWidget->getText() : "";
                                            // An empty input sends nothing and leaves the bar
                                            // alone.
                                            if (text.empty()) return;
                                            doSendComment(text);
                                            // The text has gone with the tap: the answer, which may come late or to
                                            // another opening of the thread, never clears what is typed after it.
                                            inputWidget->setText("");
                                            inputWidget->updateTextNum();
                                            inputWidget->updateSize();
                                        }}});
}

void WriteUserCommentLayer::doSendComment(const std::string& text) {
    // The busy mark serves as the lock: while it is on the button, another call returns without
    // sending.
    if (!sendButton || isBusy(sendButton)) return;
    // The mark ends on the stored comment, its refusal or its wait.
    showBusy(sendButton, note::kUiWriteUserCommentOk, note::kUiWriteUserCommentFail);
    UserManager::getInstance()->doWriteUserComment(uid, serverId, text);
}

void WriteUserCommentLayer::onInputTextCompleted(const std::string& text) {
    // Text made only of spaces, tabs or line breaks is not sent. Other text goes out untrimmed, so
    // "hi " keeps its space.
    if (text.find_first_not_of(" \t\r\n") != std::string::npos) doSendComment(text);
}

// The stored comment shows through the thread's push; the mark has already given the button back.
void WriteUserCommentLayer::onWriteCommentSuccess(engine::Payload) {}

// The refusal's text comes from the common reply path; the mark has already lit the button again.
void WriteUserCommentLayer::onWriteCommentFail(engine::Payload) {}

void WriteUserCommentLayer::onTranslateClicked(UserComment& comment) {
    if (tableLayer) tableLayer->onTranslateClicked(comment);
}

void WriteUserCommentLayer::initCommandWidget() {
    // Built on the first use, then hidden and shown again rather than created anew.
    if (commandWidget) return;
    auto* menu = UserCommentCommandWidget::create();
    if (!menu) return;
    menu->setThreadUid(uid);
    menu->setVisible(false);
    menu->translateCallback = [this](UserComment& comment) { onTranslateClicked(comment); };
    addChild(menu, 9999);
    commandWidget = menu;
}

void WriteUserCommentLayer::updateCommand(UserComment& comment) {
    initCommandWidget();
    if (!commandWidget) return;
    // The menu is filled for the comment before it becomes visible, so it never appears with the
    // previous one's content.
    static_cast<UserCommentCommandWidget*>(commandWidget)->updateCommand(comment);
    commandWidget->setVisible(true);
}

void WriteUserCommentLayer::changeSenderPos(float y) {
    if (sendPanel) sendPanel->setPositionY(y);
}

void WriteUserCommentLayer::onKeyboardDidShow(engine::Payload) {
    if (commandWidget) commandWidget->setVisible(false);
}
