/*
 * Lays out two lists of invitations under two headers in one scroll container and sends the
 * player's answer for the tapped row. init makes the headers and subscribes to
 * kUiContactPendingListOk; each such notification rebuilds the rows in onUserListUpdate, which
 * also passes the received count to the contact layer if that is open. A row's tag ties it to a
 * uid: tags from 0 are looked up in receivedUids, tags from kSentTag in sentUids. clickRow chooses
 * the request by these maps, so rows, tags and maps must change together.
 */
#include "Classes/View/Chat/PendingTableViewLayer.h"

#include <algorithm>

#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Chat/ChatContactLayer.h"
#include "Classes/View/Chat/ChatLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"

namespace {

constexpr char kPendingHeaderLayout[] = "new/mail_chat_06_1";
constexpr char kPendingRowLayout[] = "new/mail_chat_05_1";
constexpr char kPendingRowName[] = "PendingTableViewLayer";
constexpr int32_t kPendingZOrder = 500;
// The rows' layout counts each header as this high, while init places the headers by their real
// height.
constexpr float kFirstRowDrop = 55;
constexpr int32_t kAcceptOperation = 0;
constexpr int32_t kRefuseOperation = 1;

}  // namespace

// makeRow hands the same name to setCustomHead, so both must go on using one constant.
PendingTableViewLayer::~PendingTableViewLayer() { ImageDownloadController::setCloseName(kPendingRowName); }

bool PendingTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    // The list starts under the window's tab bar, where that is taller than the top border.
    height = visible.height - std::max(0.0F, ChatLayer::chatTabButtonHeight - kTopBorder);
    fitBetween(kTopBorder, 0);
    actualHeight = height;
    createWidget(receivedHeader, kPendingHeaderLayout);
    // Without the layout the screen is still created, but it stays empty: no headers, and no
    // subscription to the list.
    if (!VERIFY(receivedHeader)) return true;
    game::ui::fill(receivedHeader, {Fill::key("Label_3", "205808")});
    const float top = height - kTopBorder;
    // sentHeader gets its anchor and touch settings only through the clone below, so they are set
    // before it is made.
    for (engine::Widget* header : {receivedHeader}) {
        header->setAnchorPoint(engine::anchors::kBottomLeft);
        header->setLocalZOrder(kPendingZOrder);
        header->setVisible(true);
        header->setEnabled(false);
        header->setTouchEnabled(false);
    }
    // With a bottom-left anchor y is the lower edge, so the header's own height is taken off to
    // bring its upper edge to top.
    receivedHeader->setPosition({0, top - receivedHeader->getContentSize().height});
    container->addChild(receivedHeader, kPendingZOrder, kReceivedHeaderTag);
    sentHeader = widget_clone(receivedHeader);
    if (VERIFY(sentHeader)) {
        game::ui::fill(sentHeader, {Fill::key("Label_3", "205809")});
        sentHeader->setPosition({0, receivedHeader->getPositionY() - sentHeader->getContentSize().height});
        container->addChild(sentHeader, kPendingZOrder, kSentHeaderTag);
    }
    resize();
    observe(this, note::kUiContactPendingListOk, &PendingTableViewLayer::onUserListUpdate);
    return true;
}

engine::Widget* PendingTableViewLayer::getRow(int32_t tag) const {
    return dynamic_cast<engine::Widget*>(container->getChildByTag(tag));
}

// Finds the rows by the tags in the two maps and leaves the maps as they are, so it has to run
// before they are cleared. The headers are in neither map and stay.
void PendingTableViewLayer::resetTableViewLayer() {
    for (const auto* uids : {&receivedUids, &sentUids})
        for (const auto& [tag, uid] : *uids) container->removeChildByTag(tag);
}

// The row is in the container on return but has no tag or vertical position yet: the caller must
// set both, or resetTableViewLayer could not find the row again.
engine::Widget* PendingTableViewLayer::makeRow(const ValueMap& invitation) {
    engine::Widget* row = nullptr;
    createWidget(row, kPendingRowLayout);
    if (!row) return nullptr;
    row->setAnchorPoint(engine::anchors::kBottomLeft);
    container->addChild(row, kPendingZOrder);
    // Needed even with a custom portrait, because the border below is chosen by this number too.
    const int32_t head = try_get_int_value(invitation, "head");
    // Another lord's file name becomes a path: one that could leave the portraits' folder shows the plain head.
    if (!game::ui::setCustomHead(row, "Image_face", try_get_string_value(invitation, "custom_head"), kPendingRowName)) {
        game::ui::setPlayerHead(row, "Image_face", head, "");
    }
    game::ui::setPlayerBorder(row, "Image_face_kuang", head, "");
    game::ui::fill(row, {Fill::text("Label_name", taggedName(try_get_string_value(invitation, "alliance_shortname"),
                                                             try_get_string_value(invitation, "nickname")))});
    return row;
}

// The received rows come first, since their number decides where the sent header and, through it,
// the sent rows lie.
void PendingTableViewLayer::onUserListUpdate(engine::Payload payload) {
    const float top = height - kTopBorder;
    resetTableViewLayer();
    const ValueMap& lists = paramsOf(payload);
    if (!payload || !containsKey(lists, "sent_invites")) return;
    receivedUids.clear();
    pendingNum = 0;
    float lowest = top;
    for (const Value& value : try_get_value_vector(lists, "received_invites")) {
        if (!value.isMap()) continue;
        engine::Widget* row = makeRow(value.asValueMap());
        if (!row) continue;
        // Entries that are no map or got no row are skipped before this point, so the tags run 0,
        // 1, 2 without gaps and pendingNum counts rows, not entries.
        const int32_t i = pendingNum;
        game::ui::fill(row, {Fill::hidden("Panel_10"), Fill::shown("Panel_11"), Fill::key("Button_2", "B100135")});
        // The row's lower edge: with top at 800 and rows 88 high, the first lies at 800 - 55 - 88
        // = 657 and the second at 569.
        row->setPositionY(top - kFirstRowDrop - kRowStep - static_cast<float>(i) * row->getContentSize().height);
        row->setTag(i);
        receivedUids[i] = try_get_string_value(value.asValueMap(), "uid");
        pendingNum = i + 1;
        lowest = row->getPositionY();
    }
    // One drop for each header and one step for each received row: with top at 800 and two rows,
    // 800 - 110 - 176 = 514, which is 55 below the second row.
    if (sentHeader) sentHeader->setPositionY(top - 2 * kFirstRowDrop - kRowStep * static_cast<float>(pendingNum));
    sentUids.clear();
    int32_t j = 0;
    for (const Value& value : try_get_value_vector(lists, "sent_invites")) {
        if (!value.isMap()) continue;
        engine::Widget* row = makeRow(value.asValueMap());
        if (!row) continue;
        game::ui::fill(row, {Fill::hidden("Panel_10"), Fill::shown("Panel_11"), Fill::hidden("Button_2"),
                             Fill::shown("Button_del")});
        // Falls back to top if the clone failed in init, so that the sent rows still get a place.
        const float headerY = sentHeader ? sentHeader->getPositionY() : top;
        row->setPositionY(headerY - kRowStep - static_cast<float>(j) * row->getContentSize().height);
        row->setTag(kSentTag + j);
        sentUids[kSentTag + j] = try_get_string_value(value.asValueMap(), "uid");
        // Rows go downwards, so the last one placed is the lowest, and its y turns negative below
        // the container's origin. With height 900 and a last row at -120, the content becomes 1020
        // high.
        lowest = row->getPositionY();
        ++j;
    }
    // The content reaches down to the lowest row, so that a long list scrolls to all of it.
    actualHeight = std::max(height, height - lowest);
    resize();
    MainScene* scene = UIManager::getInstance()->getMainScene();
    auto* contacts = scene ? dynamic_cast<ChatContactLayer*>(scene->find(ScreenId::ChatContactLayer)) : nullptr;
    if (contacts) contacts->refreshPendingNum(pendingNum);
}

// A touch on a row counts as handled even when it hits none of the row's buttons; one on a header
// or beside the rows does not.
bool PendingTableViewLayer::onClick(engine::Touch* touch) {
    for (const auto& child : container->getChildren()) {
        auto* widget = dynamic_cast<engine::Widget*>(child.get());
        if (!widget || !widget->isVisible() || !ui_is_clicked(widget, touch)) continue;
        if (widget->getTag() == kReceivedHeaderTag || widget->getTag() == kSentHeaderTag) continue;
        touchedChild = widget;
        clickRow(widget, touch);
        return true;
    }
    return false;
}

void PendingTableViewLayer::clickRow(engine::Widget* row, engine::Touch* touch) {
    // A hidden child must not count: the sent rows still contain Button_2.
    const auto hit = [row, touch](const char* name) {
        engine::Widget* child = ui_get_child_widget(row, name);
        return child && child->isVisible() && ui_is_clicked(child, touch);
    };
    // Button_del means refuse on a received row and withdraw on a sent one, so the map that holds
    // the tag is found before the request is chosen.
    if (const auto received = receivedUids.find(row->getTag()); received != receivedUids.end()) {
        if (hit("Image_face")) {
            if (MainScene* scene = UIManager::getInstance()->getMainScene())
                scene->showNewLordInfoLayer(received->second);
        } else if (hit("Button_2")) {
            lastOperation = kAcceptOperation;
            UserManager::getInstance()->doAcceptOrCancelPending(received->second, kAcceptOperation);
        } else if (hit("Button_del")) {
            lastOperation = kRefuseOperation;
            UserManager::getInstance()->doAcceptOrCancelPending(received->second, kRefuseOperation);
        }
        return;
    }
    if (const auto sent = sentUids.find(row->getTag()); sent != sentUids.end() && hit("Button_del")) {
        UserManager::getInstance()->doCancelPostPending(sent->second);
    }
}
