/*
 * Fills a bottom-up table with the messages of one chat channel and turns taps on its rows into
 * actions. A fill reads the channel's list, filters it, stores one height per row and then fits
 * the view to the content, the keyboard and the input bar. The table's callbacks answer from those
 * stored messages and heights, which share one index with 0 for the newest message. Ordinary
 * messages must have been measured before a fill, or they are left out. A tap goes from the list
 * to its rows one by one, and each row looks its message up again by id.
 */
#include "Classes/View/Chat/ChatTableViewLayer.h"

#include <algorithm>

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/InputNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/Chat/MessageData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Alliance/Profile/AllianceManageProfileLayer.h"
#include "Classes/View/Chat/ChatEditBoxWidget.h"
#include "Classes/View/Chat/ChatLayer.h"
#include "Classes/View/Dialog/AvatarPreviewWindow.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/Toolkit/Switches.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Widgets/TableView.h"

namespace {

constexpr int32_t kChatCellZOrder = 500;
constexpr char kChatRankParam[] = "miniGameRank";

// A missing parent, a missing child or a hidden child counts as no hit, so callers can pass a
// dialogue that the row does not have.
bool chatHit(engine::Widget* parent, std::string_view name, const engine::Touch* touch) {
    engine::Widget* widget = parent ? ui_get_child_widget(parent, name) : nullptr;
    return widget && widget->isVisible() && ui_is_clicked(widget, touch);
}

bool chatRowHit(const engine::Node* row, const engine::Touch* touch) {
    // The touch in the row's own space: rows lie anywhere on the screen.
    return row && ui_get_rect(row).contains(row->convertTouchToNodeSpaceAR(touch));
}

// Zero in both directions marks a size not yet set. A size with only one zero counts as measured.
bool isChatUnmeasured(const engine::Size& size) { return size.width == 0 && size.height == 0; }

}  // namespace

// Rows

ChatTableCellWidget* ChatTableCellWidget::create() {
    auto* row = new (std::nothrow) ChatTableCellWidget();
    if (row && row->init()) {
        row->autorelease();
        return row;
    }
    // Deleting null does nothing, so this path serves a failed allocation as well as a failed
    // init.
    delete row;
    return nullptr;
}

void ChatTableCellWidget::setMessageData(std::shared_ptr<MessageData> message) {
    // No message is stored as id 0, which isBottom() never accepts as the newest row.
    messageId = message ? message->getId() : 0;
}

// The lists are searched in a fixed order and the first one that knows the id wins. The result is
// null once the message has left all of them, so callers must check it.
std::shared_ptr<MessageData> ChatTableCellWidget::getMessageData() {
    const ChatDataManager* chat = ChatDataManager::getInstance();
    if (auto message = chat->getWorldMessageData(messageId)) return message;
    if (auto message = chat->getAllianceMessageData(messageId)) return message;
    if (auto message = chat->getPrivateMessageData(messageId)) return message;
    return chat->getRoomChatMessageData(messageId);
}

// The list

ChatTableViewLayer* ChatTableViewLayer::create() {
    auto* layer = new (std::nothrow) ChatTableViewLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

ChatTableViewLayer::~ChatTableViewLayer() = default;

bool ChatTableViewLayer::init() {
    if (!TouchChainNode::init()) return false;
    actualHeight = height;
    topBorder = ChatLayer::chatTabButtonHeight;
    bottomBorder = kBottomBorder;
    cellWidth = width;
    cellHeight = kTemplateRowHeight;
    initTableView();
    // Index 0 is the newest message, so filling upwards puts the newest row at the bottom.
    tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::BottomUp);
    tableView->setVisible(true);
    // While this is set, updateMessages() ignores an open keyboard when it places the table. Only
    // a fill that does not hold its position clears it.
    firstFill = true;
    observe(this, note::kUiKeyboardDidShow, &ChatTableViewLayer::onKeyboardDidShow);
    observe(this, note::kUiChatListUnlock, &ChatTableViewLayer::onChatListShow);
    return true;
}

void ChatTableViewLayer::onChatListShow(engine::Payload) {
    // Undoes the hiding in clickRow(), which makes the table invisible before it opens an alliance
    // profile.
    if (tableView) tableView->setVisible(true);
}

// The reference is to the model's own list, so a caller that walks it for long should take a copy,
// as updateMessages() does. A channel without a case of its own reads the private list.
const ChatDataManager::MessageList& ChatTableViewLayer::channelMessages(int32_t channel) {
    const ChatDataManager* chat = ChatDataManager::getInstance();
    switch (channel) {
        case ChatLayer::kWorldPanel: return chat->getWorldMessageDatas();
        case ChatLayer::kAlliancePanel: return chat->getAllianceMessageDatas();
        case ChatLayer::kRoomPanel:
        case ChatLayer::kRoomChatPanel: return chat->getRoomChatMessageDatas();
        default: return chat->getPrivateMessageDatas();
    }
}

bool ChatTableViewLayer::isOfConversationShown(const MessageData& message) const {
    switch (channel) {
        case ChatLayer::kWorldPanel:
        case ChatLayer::kAlliancePanel: return true;
        case ChatLayer::kRoomPanel:
        case ChatLayer::kRoomChatPanel: return message.getRoomId() == ChatLayer::getCurrentRoomId();
        // In a private chat the current room id is compared with the sender's uid, so it stands
        // for the other player. The player's own messages pass without that comparison.
        default: return message.isSelf() || message.getUID() == ChatLayer::getCurrentRoomId();
    }
}

// The order of the tests matters: the conversation is checked for every kind of message, the
// blacklist only for normal messages and battle reports, and the sizes only for normal messages.
bool ChatTableViewLayer::isListed(const MessageData& message) const {
    if (!isOfConversationShown(message)) return false;
    const GameUser* user = GameUser::getInstance();
    if (message.isAllianceCard()) return isNewAllianceCard();
    if (message.isNormalMessage()) {
        if (isChatUnmeasured(message.getMessageSize())) return false;
        // A translated message needs both sizes, because the player can switch the row between the
        // two texts. Until the second one is measured the message stays out, and a later fill
        // picks it up.
        if (message.hasTranslatedMessage() && isChatUnmeasured(message.getTranslatedMessageSize())) return false;
        return !user->isInBlacklist(message.getUID());
    }
    if (message.isBattleReport()) return !user->isInBlacklist(message.getUID());
    return true;
}

float ChatTableViewLayer::rowHeightOf(const MessageData& message) const {
    if (message.getRevokeTime() > 0) return kRecalledRowHeight;
    const engine::Size size =
        message.canShowTranslatedMessage() ? message.getTranslatedMessageSize() : message.getMessageSize();
    // kRowHeight already has room for one line of text, so only the height beyond one line is
    // added. A text 96 high gives 96 - 32 + 125 = 189, while a text 20 high counts as 32 and gives
    // 125.
    return std::max(size.height, kOneLineText) - kOneLineText + kRowHeight;
}

// Either fills the list now or puts the fill off. Holding the position always fills, and so does
// force or a view at the newest row; otherwise the player is reading older messages and the fill
// waits for update().
void ChatTableViewLayer::updateMessages(int32_t shown, bool force, bool holdPosition) {
    // Must be asked before the messages are replaced, because isBottom() compares the lowest row
    // with the first of the stored messages.
    const bool wasBottom = isBottom();
    channel = shown;
    if (!holdPosition) {
        if (force || wasBottom) {
            unscheduleUpdate();
        } else {
            // From here update() runs every frame until the newest row is in view. The channel is
            // already stored, so the late fill uses the one asked for last.
            scheduleUpdate();
            return;
        }
    }
    const ChatDataManager::MessageList copy = channelMessages(channel);
    rowHeights.clear();
    messages.clear();
    // The walk goes from the end of the list to get the newest messages first. Messages that are
    // not listed do not count towards the limit, so older ones take their places.
    for (auto entry = copy.rbegin(); entry != copy.rend() && messages.size() < kMaxRows; ++entry) {
        if (entry->second && isListed(*entry->second)) messages.push_back(entry->second);
    }
    float sum = 0;
    for (size_t i = 0; i < messages.size(); ++i) {
        const float rowHeight = rowHeightOf(*messages[i]);
        // The key is the row's index in messages, so both must be rebuilt together or rows would
        // get the heights of other messages.
        rowHeights[static_cast<int32_t>(i)] = rowHeight;
        sum += rowHeight;
    }
    actualHeight = sum + topBorder + bottomBorder;
    if (tableView) {
        shortContent = height > actualHeight;
        // Short content gets a view just as high as its rows, right below the top border. With a
        // height of 900, a top border of 60 and rows of 300 in all, the actual height is 300 + 60
        // + 98 = 458; the view starts at 900 - 458 + 98 = 540 and ends at 840.
        if (shortContent) {
            tableView->setViewSize({width, sum});
            tableView->setPosition({0, height - actualHeight + bottomBorder});
        } else {
            tableView->setViewSize({width, height - topBorder - bottomBorder});
            tableView->setPosition({0, bottomBorder});
        }
        tableView->setTouchEnabled(!shortContent);
        tableView->setBounceable(!shortContent);
        ChatLayer* chat = getChatLayer();
        // An open keyboard replaces either placement above: the view starts higher by the lift and
        // loses the same amount of height, so its top edge stays below the top border.
        if (chat && chat->isIMEOpening() && !firstFill) {
            const float lift = chat->getTableViewH();
            tableView->setViewSize({width, height - lift - topBorder - bottomBorder});
            tableView->setPosition({0, bottomBorder + lift});
        }
        // The input bar grows upwards with the lines of its text, from where the keyboard holds it: the rows stay
        // above it.
        if (const ChatInputWidget* input = chat ? chat->getChatInput() : nullptr; input && input->getGrowth() > 0) {
            const float bar = chat->isIMEOpening() ? chat->getTableViewH() : 0;
            // The lowest point the rows may reach. With the keyboard's lift at 300 and a growth of
            // 40 it is 300 + 98 + 40 = 438.
            const float floor = bar + bottomBorder + input->getGrowth();
            const engine::Rect view(tableView->getPosition(), tableView->getViewSize());
            // A view that already starts above the floor, such as short content near the top, is
            // left as it is. One from 398 to 840 with a floor of 438 keeps its top and becomes 402
            // high; a floor above the top gives a height of 0, not a negative one.
            if (view.minY() < floor) {
                tableView->setViewSize({width, std::max(view.maxY() - floor, 0.0f)});
                tableView->setPosition({0, floor});
            }
        }
    }
    // Holding the position is for changes to rows in view, such as a switched translation. In the
    // other case the fill was forced or the player was at the bottom, so the table may start
    // afresh.
    if (holdPosition) {
        resetTableViewAndHoldPosition();
    } else if (firstFill || wasBottom || force || actualHeight < height) {
        resetTableView();
        firstFill = false;
    }
}

void ChatTableViewLayer::updateTableViewStatus(float seconds) {
    // Returning before the base class runs leaves it no chance to change the touch state that
    // updateMessages() chose for short content.
    if (shortContent) {
        if (tableView) tableView->setTouchEnabled(false);
        return;
    }
    TableViewLayer::updateTableViewStatus(seconds);
}

bool ChatTableViewLayer::isBottom() {
    // An empty list counts as being at the bottom, so its first messages are shown without
    // waiting.
    if (messages.empty()) return true;
    const engine::RefVector<engine::TableViewCell> cells = getUsedCells();
    if (cells.empty()) return false;
    auto* row = dynamic_cast<ChatTableCellWidget*>(game::ui::tableRowOf(cells.front()));
    if (!row) return false;
    // Ids are compared, since a row keeps nothing else of its message.
    return row->getMessageId() > 0 && messages.front() && row->getMessageId() == messages.front()->getId();
}

void ChatTableViewLayer::update(float) {
    // The fill finds the list at the bottom again, and so stops the updates by itself.
    if (isBottom()) updateMessages(channel, false, false);
}

int32_t ChatTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(messages.size());
}

engine::Size ChatTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    const auto found = rowHeights.find(index);
    // An index without a stored height gets a row of height 0.
    return {kRowWidth, found == rowHeights.end() ? 0 : found->second};
}

engine::TableViewCell* ChatTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    if (!VERIFY(index >= 0 && index < static_cast<int32_t>(messages.size()))) return nullptr;
    const std::shared_ptr<MessageData>& message = messages[index];
    engine::TableViewCell* cell = table->dequeueCell();
    ChatTableCellWidget* row = nullptr;
    if (cell) {
        // A reused cell still has the row that was added when it was made, so only the row's
        // content has to change.
        row = dynamic_cast<ChatTableCellWidget*>(game::ui::tableRowOf(cell));
    } else {
        cell = engine::TableViewCell::create();
        cell->setLocalZOrder(kChatCellZOrder);
        row = ChatTableCellWidget::create();
        if (row) {
            row->setAnchorPoint(engine::anchors::kBottomLeft);
            row->setPosition({});
            row->setLocalZOrder(kChatCellZOrder);
            row->setVisible(true);
            // onClick() finds the row inside its cell by this tag.
            row->setTag(kRowTag);
            cell->addChild(row);
        }
    }
    if (!row || !message) return cell;
    // The same choice of text as in rowHeightOf(), so that the bubble matches the height the table
    // reserved for it.
    const engine::Size size =
        message->canShowTranslatedMessage() ? message->getTranslatedMessageSize() : message->getMessageSize();
    row->updateMessage(message, size.width, size.height);
    cell->setAnchorPoint(engine::anchors::kBottomLeft);
    cell->setContentSize(row->getContentSize());
    const bool recalled = message->getRevokeTime() > 0;
    // Set for both outcomes, because a reused row may come from a message of the other kind.
    row->setEnabled(recalled);
    row->setTouchEnabled(recalled);
    return cell;
}

ChatLayer* ChatTableViewLayer::getChatLayer() {
    // The parent is tried first, then the screen known to the main scene. Both can fail, so the
    // result may be null.
    if (auto* parent = dynamic_cast<ChatLayer*>(getParent())) return parent;
    MainScene* scene = UIManager::getInstance()->getMainScene();
    return scene ? dynamic_cast<ChatLayer*>(scene->find(ScreenId::ChatLayer)) : nullptr;
}

engine::Size ChatTableViewLayer::getContainerSize() const {
    return tableView && tableView->getContainer() ? tableView->getContainer()->getContentSize() : engine::Size{};
}

engine::Vec2 ChatTableViewLayer::getContentOffset() const {
    return tableView ? tableView->getContentOffset() : engine::Vec2{};
}

void ChatTableViewLayer::setContentOffset(engine::Vec2 offset) {
    if (tableView) tableView->setContentOffset(offset, false);
}

void ChatTableViewLayer::onTranslateClicked(MessageData& message) {
    for (ChatTableCellWidget* row : shownRows<ChatTableCellWidget>()) {
        const std::shared_ptr<MessageData> current = row->getMessageData();
        if (!current || current->getId() != message.getId()) continue;
        // The switch is made on the model's current record, which need not be the object passed
        // in. The fill after it works out the new row height and keeps the player's place.
        current->setShowTranslatedMessage(!current->showTranslatedMessage());
        refresh(true);
        return;
    }
}

// While the rank widget is open the tap is reported as not taken. Otherwise a message with the
// rank parameter opens that widget, and other messages open the commands.
bool ChatTableViewLayer::bubbleRule(const std::shared_ptr<MessageData>& message, const std::string& uid) {
    ChatLayer* chat = getChatLayer();
    if (chat && chat->isOpenMiniGameRankWidget()) return false;
    const ValueMap& params = message->getChatParams();
    if (containsKey(params, kChatRankParam)) {
        if (chat) chat->openMiniGameRankWidget(try_get_int_value(params, kChatRankParam), uid);
    } else if (chat) {
        chat->updateCommand(*message);
    }
    return true;
}

// The result counts only when goOn is false. goOn becomes true when the message has a custom head
// but there is no preview window, and the caller then goes on with its other tests.
bool ChatTableViewLayer::avatarRule(const std::shared_ptr<MessageData>& message, bool& goOn) {
    goOn = false;
    if (!message->getCustomHead().empty()) {
        MainScene* scene = UIManager::getInstance()->getMainScene();
        if (scene && scene->getUserAvatarPreviewWindow()) {
            UserAvatarPreviewWindow::showAvatarPreview(message->getUID(), message->getCustomHead());
            return true;
        }
        goOn = true;
        return false;
    }
    if (ChatLayer* chat = getChatLayer()) chat->updateCommand(*message);
    return true;
}

// A value ends the search through the rows, and none sends the tap to the next row. A row whose
// message is gone takes the tap without doing anything.
std::optional<bool> ChatTableViewLayer::clickRow(ChatTableCellWidget* row, engine::Touch* touch) {
    const std::shared_ptr<MessageData> message = row->getMessageData();
    if (!message) return true;
    engine::Widget* other = row->getUserDialogue();
    engine::Widget* own = row->getMyDialogue();
    const bool onOther = other && other->isVisible() && ui_is_clicked(other, touch);
    const bool onOtherBubble = chatHit(other, "Image_4", touch);
    // The dialogue of another player: its bubble opens the commands, its head the portrait.
    const auto otherDialogue = [&]() -> std::optional<bool> {
        if (onOtherBubble) {
            if (ChatLayer* chat = getChatLayer()) chat->updateCommand(*message);
            return true;
        }
        if (chatHit(other, "Image_3", touch)) {
            bool goOn = false;
            const bool taken = avatarRule(message, goOn);
            if (!goOn) return taken;
            return std::nullopt;
        }
        if (onOther) return true;
        return std::nullopt;
    };

    // Battle reports come before the test of the row's bounds, so a hit on the card counts by
    // itself. A tap beside the card can still reach the dialogue or the tests below.
    if (message->isBattleReport()) {
        engine::Widget* card = row->getBattleReportCard();
        if (!card) return true;
        if (ui_is_clicked(card, touch)) {
            if (const auto params = chatCardParams(message->getLocalParams())) {
                MailManager::getInstance()->doGetUserMail(message->getUID(), try_get_int_value(*params, "letter_id"));
            }
            return true;
        }
        if (const auto taken = otherDialogue()) return taken;
    }
    if (!chatRowHit(row, touch) && !onOther && !onOtherBubble) return std::nullopt;
    if (message->isAllianceCard()) {
        engine::Widget* card = row->getAllianceCard();
        if (!card) return true;
        if (ui_is_clicked(card, touch)) {
            const auto params = chatCardParams(message->getLocalParams());
            const std::string id = params ? try_get_string_value(*params, "id") : "";
            MainScene* scene = UIManager::getInstance()->getMainScene();
            // Without parameters the id is empty; the tap is still taken, but nothing opens.
            if (id.empty() || !scene) return true;
            if (AllianceManageProfileLayer* profile = scene->getAllianceManageProfileLayer()) {
                // The table stays hidden until onChatListShow() is called.
                tableView->setVisible(false);
                profile->updateAllianceProfile(id);
                scene->showAllianceManageProfileLayer();
            }
            return true;
        }
        if (const auto taken = otherDialogue()) return taken;
    }
    if (onOther || onOtherBubble) {
        // Tested before the bubble, so a tap that hits both switches the translation and does not
        // open the commands.
        if (chatHit(other, "Image_fanyi", touch)) {
            ChatLayer* chat = getChatLayer();
            if (chat && chat->getCurrentChannelLayer()) {
                chat->getCurrentChannelLayer()->onTranslateClicked(*message);
                VAZIZO::getInstance()->logEventByWebsocket(
                    {{"0", "click"}, {"1", runtimeTypeName(typeid(*this))}, {"2", "translateBtn_click"}});
            }
            return true;
        }
        if (onOtherBubble) return bubbleRule(message, message->getUID());
        if (chatHit(other, "Image_3", touch)) {
            bool goOn = false;
            const bool taken = avatarRule(message, goOn);
            if (!goOn) return taken;
        } else {
            return true;
        }
    }
    if (own && own->isVisible() && ui_is_clicked(own, touch)) {
        if (chatHit(own, "Image_4", touch)) return bubbleRule(message, "");
        if (chatHit(own, "Image_3", touch)) {
            bool goOn = false;
            const bool taken = avatarRule(message, goOn);
            if (!goOn) return taken;
        }
    }
    // Also reached by a tap on the player's own dialogue outside its bubble and head, so the next
    // row gets its turn.
    return std::nullopt;
}

bool ChatTableViewLayer::onClick(engine::Touch* touch) {
    ChatLayer* chat = getChatLayer();
    if (chat && chat->isIMEOpening()) return false;
    if (!tableView || !tableView->getParent()) return false;
    if (!tableView->getViewRect().contains(touch->getLocation())) return false;
    // A distance of exactly 15 is still a tap: moving by 12 and 9 passes, while 12 and 10, about
    // 15.6, is a drag.
    if (touch->getStartLocation().distance(touch->getLocation()) > kTapSlop) return false;
    for (engine::Node* cell : tableView->getContainer()->getChildren()) {
        auto* row = dynamic_cast<ChatTableCellWidget*>(cell->getChildByTag(kRowTag));
        if (!row) continue;
        const std::optional<bool> taken = clickRow(row, touch);
        // A row that answers false ends the search too; only a row without an answer lets the loop
        // go on.
        if (taken) return *taken;
    }
    return false;
}
