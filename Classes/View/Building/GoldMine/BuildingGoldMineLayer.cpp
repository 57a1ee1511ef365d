/*
 * Lists the player's Facebook friends who are in the game and sends them gold, singly or all
 * together. Two replies feed the list: one fills facebookFriends with names and pictures by id,
 * the other brings the game's records, which are joined to them by that id before updateGoldMine
 * builds one cell for each record. A cell carries the friend's id and the time of the next gift as
 * its data, and the taps, the countdown run every second and the reply to a send all work from
 * these. The send-to-all button also serves as the lock for every send.
 */
#include "Classes/View/Building/GoldMine/BuildingGoldMineLayer.h"

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/AccountController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/FacebookSDK.h"
#include "Classes/View/Building/Details/NewBuildingDetailPopupLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Core/Log.h"

namespace {

using game::ui::Fill;

// Used both as the bottom border and as the foot of the scroll area in init; the two must agree,
// or the rows and the visible window would drift apart.
constexpr float kMineBottomBand = 215;
constexpr float kMineBarY = 150;
constexpr int32_t kMineBarZOrder = 9999;
constexpr char kMineHeader[] = "fb_invitation_1_1";
constexpr char kMineBar[] = "build_new_08_1";
constexpr char kFriendCell[] = "fb_invitation_3_1";
constexpr char kNoFriends[] = "font_new_01_1";
// The destructor stops observing exactly these names, so a notification that init starts to
// observe has to be added here too.
constexpr const char* kMineNotes[] = {note::kUiGetSendFbGoldTimeOk, note::kUiLinkFbAccountOk, note::kUiGetFbFriendList,
                                      note::kUiGetFbFriendsOd};

// Puts the alliance's short name in brackets before the nickname: "ABC" and "Rook" give
// "(ABC)Rook". Without an alliance the nickname stands alone, with no empty brackets.
std::string displayName(const ValueMap& record) {
    const std::string nickname = try_get_string_value(record, "nickname");
    const std::string alliance = try_get_string_value(record, "alliance_shortname");
    return alliance.empty() ? nickname : "(" + alliance + ")" + nickname;
}

}  // namespace

BuildingGoldMineLayer* BuildingGoldMineLayer::create() { return createScreen<BuildingGoldMineLayer>(); }

BuildingGoldMineLayer::~BuildingGoldMineLayer() {
    for (const char* name : kMineNotes) stopObserving(this, name);
}

// The header sits under the top border and the list fills what is left above the bottom band. With
// height 1136, a top border of 100 and a header of 200, the header stands at 836 and the list is
// 1136 - 100 - 215 - 200 = 621 high, from 215 up to 836. A header that fails to load counts as
// height 0 and leaves its room to the list.
bool BuildingGoldMineLayer::init() {
    if (!ScrollLayer::init()) return false;
    const float childTop = getBuildingChildLayerTopBorder();
    bottomBorder = kMineBottomBand;
    setContentSize({width, height - childTop - kMineBottomBand});
    header = game::ui::createWidget(this, kMineHeader, engine::Vec2{0, 0});
    const float headerHeight = header ? header->getContentSize().height : 0;
    if (header) {
        header->setPositionY(height - childTop - headerHeight);
        fill(header, {Fill::key("Button_y", "B100309")});
        fillInvitationCount();
    }
    // The header's height is part of the top border from here on, so that actualHeight, which is
    // built from the two borders, allows for it.
    topBorder = childTop + headerHeight;
    listHeight = height - childTop - kMineBottomBand - headerHeight;
    ScrollLayer::setScrollArea({width, listHeight}, {0, kMineBottomBand});
    actualHeight = topBorder + bottomBorder;
    getFriendList();
    updateMoreInfo();
    observe(this, note::kUiGetSendFbGoldTimeOk, &BuildingGoldMineLayer::onGoldSendUpdated);
    observe(this, note::kUiLinkFbAccountOk, &BuildingGoldMineLayer::onFBInviteSuccessed);
    observe(this, note::kUiGetFbFriendList, &BuildingGoldMineLayer::onFBfriendInfoUpdated);
    observe(this, note::kUiGetFbFriendsOd, &BuildingGoldMineLayer::onFBFriendsListUpdated);
    schedule(&BuildingGoldMineLayer::updatePerSecond, engine::Timing(1.0f));
    resize();
    return true;
}

void BuildingGoldMineLayer::fillInvitationCount() {
    if (header)
        fill(header, {Fill::text("Label_text",
                                 tr("144300", std::to_string(ActivityDataManager::getInstance()->getFbInviteNum())))});
}

// Without a linked account this only starts the linking and asks for no friends; the layer is then
// not marked busy, as no friend list is on its way.
void BuildingGoldMineLayer::getFriendList() {
    if (LocalDataManager::getInstance()->getUserLinkedFBAccount().empty()) {
        AccountController::getInstance()->doLinkFacebookAccount();
        return;
    }
    showBusy(this, note::kUiGetFbFriendList);
    AccountController::getInstance()->doGetFBFriendList();
}

// Makes a new bar on every call, so it is meant to run once, from init.
void BuildingGoldMineLayer::updateMoreInfo() {
    bottomBar = game::ui::createWidget(this, kMineBar, engine::Vec2{0, kMineBarY});
    if (!bottomBar) return;
    bottomBar->setLocalZOrder(kMineBarZOrder);
    fill(bottomBar,
         {Fill::hidden("Button_1"), Fill::hidden("Button_2"), Fill::shown("Panel_5"), Fill::key("Button_3", "B100191"),
          Fill::key("Button_4", "B100311"), Fill::bright("Button_4", false)});
    // Brightness is only the look; onClick goes by the enabled state, so both are set together.
    // The button stays off until updatePerSecond finds a friend who is ready.
    if (auto* sendAll = ui_get_child_widget(bottomBar, "Button_4")) sendAll->setEnabled(false);
}

void BuildingGoldMineLayer::onFBFriendsListUpdated(engine::Payload payload) {
    const ValueMap& map = paramsOf(payload);
    // Cleared first, so friends missing from the new reply do not linger. Should an id come twice,
    // the later entry replaces the earlier one.
    facebookFriends.clear();
    // The friends' ids, names and pictures are theirs: only how many there are goes to the log.
    size_t count = 0;
    forEachValueMapVector(map, "friends", [&](const ValueMap& entry) {
        facebookFriends[try_get_string_value(entry, "id")] = entry;
        ++count;
    });
    engine::log("gold mine: %zu friends of the social network", count);
    // With no friends there are no records to wait for, so the empty list is shown at once. The
    // notification is the one the layer's busy mark was given in getFriendList. It carries no
    // records, so the list is drawn here and not left to onFBfriendInfoUpdated.
    if (count == 0) {
        updateGoldMine();
        notify(note::kUiGetFbFriendList);
    }
}

void BuildingGoldMineLayer::onFBfriendInfoUpdated(engine::Payload payload) {
    const ValueMap& map = paramsOf(payload);
    // A payload without the list leaves the present records and cells as they are.
    if (!isValueVector(map, "facebook_friends")) return;
    friendRecords.clear();
    forEachValueMapVector(map, "facebook_friends", [&](const ValueMap& entry) {
        ValueMap record = entry;
        const auto found = facebookFriends.find(try_get_string_value(entry, "facebook_id"));
        // A record whose id is not among the friends is kept, only without the added name and
        // picture. The count checks matter because `at` throws on a missing key.
        if (found != facebookFriends.end()) {
            record["fbname"] = found->second.count("name") ? found->second.at("name") : Value("");
            record["pic"] = found->second.count("pic") ? found->second.at("pic") : Value("");
        }
        friendRecords.push_back(std::move(record));
    });
    updateGoldMine();
}

// Shows either the countdown or the gold button, and returns true when a gift can be sent. With
// the gift due at 1,030,000, a server time of 1,029,999 still counts down, while 1,030,000 is
// ready.
bool BuildingGoldMineLayer::applySendState(engine::Widget* cell) {
    const int64_t until = cell->getDataIndex();
    // To the millisecond, as the countdown beside it counts: a gift due this second is ready now.
    if (server_timestamp() < until) {
        game::ui::fill(cell, {Fill::hidden("Button_gold"), Fill::key("Label_text", "144303"),
                              Fill::text("Label_time", tr(getTimestampDeviationString(until, true)))});
        return false;
    }
    game::ui::fill(cell, {Fill::key("Button_gold", "B100310"), Fill::hidden("Label_text"), Fill::hidden("Label_time")});
    return true;
}

// Builds the list anew from the two stores. The old widgets are taken off the container and their
// pointers dropped before anything else, so neither the countdown nor a tap can reach a removed
// cell. The height also starts again from the borders, or it would grow with every rebuild.
void BuildingGoldMineLayer::updateGoldMine() {
    for (engine::Widget* cell : friendCells) cell->removeFromParent();
    friendCells.clear();
    if (emptyWidget) emptyWidget->removeFromParent();
    emptyWidget = nullptr;
    actualHeight = topBorder + bottomBorder;
    // Both stores must have entries: records without any known friend show the empty note as well.
    if (facebookFriends.empty() || friendRecords.empty()) {
        emptyWidget = game::ui::createWidget(container, kNoFriends, engine::Vec2{0, 0});
        if (emptyWidget) {
            emptyWidget->setPositionY(rowsTop() - emptyWidget->getContentSize().height);
            game::ui::fill(emptyWidget, {Fill::key("Label_2", "144302")});
            actualHeight += emptyWidget->getContentSize().height;
        }
        resize();
        return;
    }
    engine::Widget* first = game::ui::createWidget(container, kFriendCell, engine::Vec2{0, 0});
    if (!first) return;
    const float cellHeight = first->getContentSize().height;
    for (size_t i = 0; i < friendRecords.size(); ++i) {
        const ValueMap& record = friendRecords[i];
        engine::Widget* cell = first;
        if (i > 0) {
            // The layout is loaded once and copied for the other rows. The copy is taken after the
            // first cell was filled, so every field that differs between friends has to be set
            // again below.
            cell = first->clone();
            container->addChild(cell);
        }
        // A position is the cell's lower edge, hence i + 1. With rowsTop at 600 and cells 100
        // high, the first cell stands at 500 and the third at 300.
        cell->setPositionY(rowsTop() - static_cast<float>(i + 1) * cellHeight);
        game::ui::fill(
            cell, {Fill::text("Label_top", tr(try_get_string_value(record, "fbname"))),
                   Fill::text("Label_power", tr("144301", std::to_string(try_get_longlong_value(record, "power")))),
                   Fill::text("Label_name", displayName(record)),
                   Fill::image("Image_rank",
                               ResourceController::getAlliancePrivilegeIcon(try_get_int_value(record, "privilege"))),
                   Fill::image("Image_vip", ResourceController::getVipRankIcon(try_get_int_value(record, "vip")))});
        cell->setDataId(try_get_string_value(record, "facebook_id"));
        // Has to come before applySendState, which reads the time back from the cell.
        cell->setDataIndex(try_get_longlong_value(record, "timestamp"));
        applySendState(cell);
        friendCells.push_back(cell);
    }
    actualHeight += cellHeight * static_cast<float>(friendRecords.size());
    resize();
}

// Every cell is updated before the bar is looked at, so the countdowns go on while a send is
// running or if the bar is missing.
void BuildingGoldMineLayer::updatePerSecond(float /*dt*/) {
    int32_t ready = 0;
    for (engine::Widget* cell : friendCells) ready += applySendState(cell) ? 1 : 0;
    if (!bottomBar) return;
    auto* sendAll = ui_get_child_widget(bottomBar, "Button_4");
    // During a send the button is left as it is, so that this tick does not change it under the
    // busy mark.
    if (!sendAll || isBusy(sendAll)) return;
    fill(bottomBar, {Fill::bright("Button_4", ready > 0)});
    sendAll->setEnabled(ready > 0);
}

// Takes the ids to send to and the button that was tapped, either a friend's or the send-to-all
// one. Without the latter nothing is sent, since it holds the lock.
void BuildingGoldMineLayer::sendGold(const ValueVector& ids, engine::Widget* button) {
    engine::Widget* sendAll = bottomBar ? ui_get_child_widget(bottomBar, "Button_4") : nullptr;
    if (!button || !sendAll || isBusy(sendAll)) return;
    // Every send waits on the send-to-all button, which stays when the friends' cells are built again; a friend's
    // own button shows the wait as well.
    showBusy(sendAll, note::kUiGetSendFbGoldTimeOk);
    if (button != sendAll) {
        RequestingSprite::hideRequestingSprite(sendAll);
        showBusy(button, note::kUiGetSendFbGoldTimeOk);
    }
    auto* local = LocalDataManager::getInstance();
    AccountManager::getInstance()->doSendFbGold(local->getUserMyFbName(), local->getUserMyFbPic(), ids);
}

// The first part that takes the tap ends the search. The bar is drawn above its neighbours, so its
// Button_3 is asked first and the friends' cells come last.
bool BuildingGoldMineLayer::onClick(engine::Touch* touch) {
    if (bottomBar && onClicks(bottomBar, touch, {{"Button_3", "", [this] {
                                                      NewBuildingDetailPopupLayer::showBuildingDetailInfo(buildingId,
                                                                                                          descId);
                                                  }}})) {
        return true;
    }
    if (header &&
        onClicks(header, touch, {{"Button_y", "", [] { FacebookSDK::getInstance()->inviteFriends("", ""); }}})) {
        return true;
    }
    if (auto* sendAll = bottomBar ? ui_get_child_widget(bottomBar, "Button_4") : nullptr;
        sendAll && sendAll->isEnabled() && ui_button_is_clicked(sendAll, touch)) {
        ValueVector ids;
        for (engine::Widget* cell : friendCells) ids.emplace_back(cell->getDataId());
        sendGold(ids, sendAll);
        return true;
    }
    for (engine::Widget* cell : friendCells) {
        auto* gold = ui_get_child_widget(cell, "Button_gold");
        // Both the cell and its gold button must be hit; otherwise the search goes on with the
        // next friend.
        if (!ui_is_clicked(cell, touch) || !gold || !ui_button_is_clicked(gold, touch)) continue;
        sendGold(ValueVector{Value(cell->getDataId())}, gold);
        return true;
    }
    return false;
}

// Changes only the cells named in the reply, without rebuilding the list. Storing the new time and
// applying it at once turns the gold button into a countdown without waiting for the next tick.
// Ids that have no cell are passed over.
void BuildingGoldMineLayer::onGoldSendUpdated(engine::Payload payload) {
    const ValueMap& map = paramsOf(payload);
    forEachValueMapVector(map, "list", [&](const ValueMap& entry) {
        const std::string id = try_get_string_value(entry, "facebook_id");
        for (engine::Widget* cell : friendCells) {
            if (cell->getDataId() != id) continue;
            cell->setDataIndex(try_get_longlong_value(entry, "timestamp"));
            applySendState(cell);
        }
    });
}

// Runs when the account has been linked, and reads the invitation count for the header afresh.
void BuildingGoldMineLayer::onFBInviteSuccessed(engine::Payload /*payload*/) { fillInvitationCount(); }
