/*
 * Lets the leader pick the member who takes over the alliance. The screen asks the server for the
 * members and, on the reply, has its list collect the ids of everyone but the player from the
 * shared alliance data. Rows keep just those ids and look the member up again at each draw and
 * tap. A tapped row calls back into the list, which opens a confirmation and then sends the
 * transfer under a wait. The end of a successful wait closes this screen and the management menu
 * behind it.
 */
#include "Classes/View/Alliance/Manage/AllianceManageTransferLayer.h"

#include <array>
#include <cmath>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Alliance/Home/NewAlliancePopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

/// What the transfer's wait announces once the server has handed the leadership over.
constexpr char kAfterLeaderTransfered[] = "after_alliance_leader_transfered";
constexpr char kTransferSwitch[] = "transfer_leader";
constexpr int32_t kTransferHeaderZOrder = 500;
constexpr float kTransferTextGap = 5;
constexpr float kTransferClosedDrop = 10;
/// What stands lower in a row while the transfer across kingdoms is closed.
constexpr std::array<const char*, 2> kTransferDropped{"Label_7", "Panel_26"};
constexpr engine::Color kTransferSameServer{0, 255, 0};
constexpr engine::Color kTransferOtherServer{255, 0, 0};

// Asked again at each draw of a row, so the rows follow the switch as it stands at that moment;
// the header reads it when init() lays it out.
bool transferAcrossServersClosed() { return !FunctionDesc::isOpen(kTransferSwitch); }

// The result can be null, and both callers check it before they use the member.
std::shared_ptr<AllianceMember> transferMember(const AllianceManageTransferMemberWidget::Info& info) {
    return AllianceDataManager::getInstance()->getMember(info.allianceId, info.userId);
}

bool isFromOwnServer(const AllianceMember& member) {
    return member.getOriginalWorldServerId() == GameUser::getInstance()->getOriginalWorldServerId();
}

/// One text of the header: wrapped at the width, as high as its lines; its height.
float layTransferText(engine::Widget* header, const char* name, float width, const char* key) {
    auto* text = ui_get_child_text(header, name);
    // A missing text counts as height 0, so layOutHeader() can still add up the heights of the
    // others.
    if (!VERIFY(text)) return 0;
    text->setVisible(true);
    // The width has to be set before the height is read at the end, since the wrapping decides how
    // many lines there are.
    text->setTextAreaSize({width, 0});
    text->setAutoSize(false);
    game::ui::setMultiLineText(text, key);
    return text->getContentSize().height;
}

}  // namespace

// The row

bool AllianceManageTransferMemberWidget::init() {
    if (!engine::Widget::init()) return false;
    setAnchorPoint({0, 0});
    return true;
}

// kRowName is the name updateMemberWidget() passes along with a custom head, so the two places
// must change together. The layout is handed back before the base class runs its own exit.
void AllianceManageTransferMemberWidget::onExit() {
    ImageDownloadController::setCloseName(kRowName);
    recycleWidget(&ui_);
    UIWidget::onExit();
}

void AllianceManageTransferMemberWidget::updateMember(const Info& member) {
    // Stored before drawing, because updateMemberWidget() and every later tap find the member
    // through info.
    info = member;
    updateMemberWidget();
}

void AllianceManageTransferMemberWidget::updateMemberWidget() {
    const auto member = transferMember(info);
    // A member who is gone from the data leaves the row as it was last drawn; onClick() makes the
    // same lookup and ignores the tap.
    if (!member) return;
    // A reused row that still has its layout skips this and is just filled again.
    if (!ui_) addPoolWidget(this, &poolWidgets_, ui_, kRowLayout);
    if (!VERIFY(ui_)) return;
    // The blacklist rows use this same layout with its button and other panels. Those parts are
    // hidden on each draw, whatever the layout showed before.
    fill({Fill::hidden("Button_4"), Fill::hidden("Panel_9"), Fill::hidden("Panel_10"), Fill::shown("Panel_11")});
    engine::Widget* panel = child("Panel_11");
    if (!VERIFY(panel)) return;
    // A name that would leave the portraits' folder is no portrait: the lord's head shows instead.
    if (!game::ui::setCustomHead(panel, "Image_3", member->getCustomHead(), kRowName))
        game::ui::setPlayerHead(panel, "Image_3", member->getHead());
    // The border comes from the numbered head even when a custom portrait is shown inside it.
    game::ui::setPlayerBorder(panel, "Image_face_kuang", member->getHead());
    fill(panel, {Fill::text("Label_7", member->getNickname()), Fill::key("Label_6", "131007"),
                 Fill::text("Label_9", toThousandSeparatorString(static_cast<long>(member->getPower()))),
                 Fill::key("Label_8", "137603"), Fill::text("Label_10", tr(member->getServerName()))});
    if (auto* server = ui_get_child_text(panel, "Label_10"))
        server->setTextColor(isFromOwnServer(*member) ? kTransferSameServer : kTransferOtherServer);
    const bool closed = transferAcrossServersClosed();
    // Has to follow the fill above, which writes Label_6 on each draw; the other way round, the
    // text would overwrite the blank.
    if (closed) fill(panel, {Fill::hidden("Label_8"), Fill::hidden("Label_10"), Fill::text("Label_6", "")});
    // A row and its pooled layout are drawn again and again: the name stands at the layout's own height, or 10
    // points under it, and sinks no further. Only these rows move them, so the first row drawn has the layout's own.
    static const std::array<float, 2> layoutHeights = [panel] {
        // A part the layout lacks keeps the height 0 here, and the loop below skips that part too,
        // so the 0 is never used as a position.
        std::array<float, 2> heights{};
        for (size_t i = 0; i < kTransferDropped.size(); ++i) {
            if (engine::Widget* each = ui_get_child_widget(panel, kTransferDropped[i]))
                heights[i] = each->getPositionY();
        }
        return heights;
    }();
    for (size_t i = 0; i < kTransferDropped.size(); ++i) {
        // The new height is worked out from the layout's own and not from the current one. A part
        // at 40 goes to 30 while closed and back to 40 while open, however often the row is drawn.
        if (engine::Widget* moved = ui_get_child_widget(panel, kTransferDropped[i]))
            moved->setPositionY(layoutHeights[i] - (closed ? kTransferClosedDrop : 0));
    }
    // The height is the one the list reports for its cells, so a row fills its cell exactly.
    setContentSize({game::ui::visibleSize().width, getHeight()});
}

bool AllianceManageTransferMemberWidget::onClick(engine::Touch* touch) {
    const auto member = transferMember(info);
    // The member may have left since the row was drawn, hence the new lookup. Without a member or
    // a visible layout the touch is passed on.
    if (!ui_ || !ui_->isVisible() || !member || !ui_is_clicked(ui_, touch)) return false;
    if (!transferAcrossServersClosed() && !isFromOwnServer(*member)) {
        WindowController::getInstance()->showAlertWindow("A10001", "137602");
        return true;
    }
    // The action may open a window that outlives this row: it runs from copies.
    const ClickAction action = clickAction;
    // The local shared pointer keeps the member alive during the call, even if the member table is
    // replaced meanwhile.
    action(member->getId(), member->getHead(), member->getNickname(), member->getCustomHead());
    return true;
}

// The list

bool AllianceManageTransferMemberList::init() {
    // This is the name that the wait in onMemberClicked() relays on success, so the screens close
    // through that wait and not on the raw reply.
    observe(this, kAfterLeaderTransfered, &AllianceManageTransferMemberList::onLeaderTransfered);
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    // A provisional border: the screen calls refreshTop() with the real one once it has measured
    // its header.
    topBorder = getUIResourceMenuHeight() + kFirstTop;
    bottomBorder = kBottomBorder;
    cellWidth = width;
    cellHeight = AllianceManageTransferMemberWidget::getHeight();
    // The height of a list without rows: the two borders alone.
    actualHeight = topBorder + bottomBorder;
    return true;
}

void AllianceManageTransferMemberList::refreshTop(int32_t top) {
    // The border must be in place before the table is set up again, or the first rows would be
    // laid out against the old one.
    topBorder = static_cast<float>(top);
    initTableView();
}

void AllianceManageTransferMemberList::updateMembers(const std::string& allianceId) {
    // Cleared before the lookup, so an alliance without a member table gives an empty list and not
    // the previous members.
    members.clear();
    if (const auto table = AllianceDataManager::getInstance()->getMembers(allianceId)) {
        const std::string self = GameUser::getInstance()->getId();
        for (const auto& [userId, member] : *table) {
            // The leader cannot be their own successor, and empty entries are skipped: a table of
            // 30 that includes the player gives 29 rows.
            if (member && member->getId() != self) members.push_back({allianceId, member->getId()});
        }
    }
    // Comes after the vector is complete, because the table asks for the row count and the rows
    // through the callbacks below.
    resetTableView();
}

int32_t AllianceManageTransferMemberList::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(members.size());
}

engine::Size AllianceManageTransferMemberList::tableCellSizeForIndex(engine::TableView*, int32_t) {
    return {width, AllianceManageTransferMemberWidget::getHeight()};
}

engine::Widget* AllianceManageTransferMemberList::createItem(int32_t) {
    return AllianceManageTransferMemberWidget::create();
}

engine::TableViewCell* AllianceManageTransferMemberList::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    // The cell is passed by address, so whatever cell was set is still returned when no row comes
    // back.
    auto* row = prepareRow<AllianceManageTransferMemberWidget>(table, index, members, &cell);
    if (!VERIFY(row)) return cell;
    // Taps reach the rows through the list's onClick(), so a row need not take touches of its own.
    row->setEnabled(false);
    row->updateMember(members[static_cast<size_t>(index)]);
    // Set again on each use of the row. The callback holds a bare pointer to the list and must not
    // run after the list is gone.
    row->clickAction = [this](const std::string& userId, int32_t head, const std::string& nickname,
                              const std::string& customHead) { onMemberClicked(userId, head, nickname, customHead); };
    return cell;
}

bool AllianceManageTransferMemberList::onClick(engine::Touch* touch) {
    return clickShownRows<AllianceManageTransferMemberWidget>(touch);
}

// One transfer at a time: the list waits for the answer, a refusal or 30 seconds.
void AllianceManageTransferMemberList::onMemberClicked(const std::string& userId, int32_t head,
                                                       const std::string& nickname, const std::string& customHead) {
    // The popup only asks; the request goes out when its callback runs. userId is copied into the
    // callback because the reference may not outlast the tap.
    NewAlliancePopupLayer::showLeaderTransfer(
        nickname, head, customHead, engine::call([this, userId] {
            // Checked at the confirmation and not at the tap, so a second popup confirmed while a
            // transfer is under way sends nothing.
            if (isBusy(this)) return;
            // The wait starts before the request, so that something is already listening when the
            // reply comes.
            showBusy(this, BusyNotifications{.reply = note::kUiAllianceTransferLeadershipOk,
                                             .okRelay = kAfterLeaderTransfered});
            AllianceManager::getInstance()->doTransferLeadership(userId);
        }));
}

// The leadership has passed: nothing here applies to the player any more.
void AllianceManageTransferMemberList::onLeaderTransfered(engine::Payload) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    // Closing this layer may take the list down with it, so nothing after this line may touch a
    // member of the list; scene is a local.
    scene->closeAllianceManageTransferLayer();
    scene->closeNewAllianceManageLayer();
}

// The screen

bool AllianceManageTransferLayer::init() {
    setContentSize(visibleSize_);
    observe(this, note::kUiGetAllianceMemberListOk, &AllianceManageTransferLayer::onMembersListUpdated);
    game::ui::addPanelFrame(this, background, visibleSize_);
    createWidget(header, kHeaderLayout);
    if (VERIFY(header)) {
        // Anchored at the upper left corner, the header keeps its top edge under the resource menu
        // and grows downwards when layOutHeader() makes it taller.
        header->setAnchorPoint({0, 1});
        addChild(header, kTransferHeaderZOrder);
        header->setPosition({0, visibleSize_.height - getUIResourceMenuHeight()});
        // Can change the header's height, so it must run before the top of the list is worked out
        // below.
        layOutHeader();
    }
    game::ui::addListLayer(this, list, visibleSize_, kListPriority);
    // The screen opens even without its list; onMembersListUpdated() checks the pointer for that
    // reason.
    if (!list) return true;
    const float headerHeight = header ? header->getContentSize().height : 0;
    // With a menu of 90.5 and a header of 200 this is 90.5 + 200 + 20 = 310.5, floored to 310. A
    // missing header counts as 0.
    list->refreshTop(static_cast<int32_t>(std::floor(getUIResourceMenuHeight() + headerHeight + kListGap)));
    list->onShow();
    return true;
}

// The texts stand one under the other from the top; a picture shorter than them grows to hold them.
void AllianceManageTransferLayer::layOutHeader() {
    const bool acrossServers = !transferAcrossServersClosed();
    const float oldHeight = header->getContentSize().height;
    // Positions count from the bottom edge, so a header that grows would leave its texts behind.
    // The distance from the top survives: at 170 in a header of 200 a text is 30 down, and in one
    // of 260 it belongs at 230.
    const auto fromTop = [&](const char* name) {
        engine::Widget* text = ui_get_child_widget(header, name);
        return text ? oldHeight - text->getPositionY() : 0;
    };
    // Both distances are taken while the header still has its old height and the texts their old
    // places.
    const float top5 = fromTop("Label_5");
    const float top7 = fromTop("Label_7");
    const float h5 = layTransferText(header, "Label_5", 610, "135109");
    const float h8 = layTransferText(header, "Label_8", 600, "135112");
    const float h7 = layTransferText(header, "Label_7", 600, "135110");
    const float h6 = layTransferText(header, "Label_6", 600, "135111");
    // Four heights and the three gaps between them, without the fraction: 40.5 + 20 + 60 + 20 + 15
    // = 155.5 becomes 155.
    const auto total = static_cast<float>(static_cast<int32_t>(h5 + h6 + h7 + h8 + 3 * kTransferTextGap));
    engine::Widget* picture = ui_get_child_widget(header, "Image_11");
    if (picture && picture->getContentSize().height < total) {
        picture->setContentSize({picture->getContentSize().width, total});
        // The header takes the picture's new size, which the placing below reads back as
        // newHeight.
        header->setContentSize({picture->getContentSize().width, total});
        if (engine::Widget* rule = ui_get_child_widget(header, "Image_8")) rule->setPositionY(-kTransferTextGap);
    }
    const float newHeight = header->getContentSize().height;
    const auto place = [&](const char* name, float y) {
        if (engine::Widget* text = ui_get_child_widget(header, name)) text->setPositionY(y);
    };
    const float y5 = newHeight - top5;
    place("Label_5", y5);
    // Each step goes down by the height of the text above and a gap: from 230, a text 40 high puts
    // the next one at 230 - 40 - 5 = 185.
    const float y8 = y5 - h5 - kTransferTextGap;
    place("Label_8", y8);
    // With Label_8 hidden, Label_7 keeps its layout distance from the top; otherwise it moves
    // under Label_8. Label_6 follows it in both cases.
    float y7 = newHeight - top7;
    if (acrossServers) {
        y7 = y8 - h8 - kTransferTextGap;
    } else {
        fill(header, {Fill::hidden("Label_8")});
    }
    place("Label_7", y7);
    place("Label_6", y7 - h7 - kTransferTextGap);
}

void AllianceManageTransferLayer::updateMembers(const std::string& id) {
    // Checked before the id is stored: a call during a wait changes nothing, and allianceId stays
    // that of the list already asked for.
    if (isBusy(this)) return;
    allianceId = id;
    showBusy(this, note::kUiGetAllianceMemberListOk);
    AllianceManager::getInstance()->doGetAllianceMemberList(id);
}

// Any list of these members redraws the rows: the model holds one table of them.
void AllianceManageTransferLayer::onMembersListUpdated(engine::Payload) {
    // An empty id means this screen has asked for nothing yet, so a list fetched for another
    // screen is not drawn.
    if (list && !allianceId.empty()) list->updateMembers(allianceId);
}
