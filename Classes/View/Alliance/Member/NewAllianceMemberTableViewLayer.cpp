/*
 * Fetches an alliance's members, turns them into rows grouped by rank and decides what a tap on a
 * row does. An update stores the mode and the alliance id, starts a wait and sends the request;
 * the relayed answer then builds the rows from AllianceDataManager. The table's callbacks read
 * those rows, and the stored mode picks between the member window of the parent screen, the
 * reinforcement popup and the resource help.
 */
#include "Classes/View/Alliance/Member/NewAllianceMemberTableViewLayer.h"

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Classes/View/Alliance/Home/NewAlliancePopupLayer.h"
#include "Classes/View/Alliance/Member/NewAllianceMemberLayer.h"
#include "Classes/View/Alliance/Member/NewAllianceMemberWidget.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/TableView.h"

namespace {

constexpr char kMemberSheetTexture[] = "plist/league-0.pvr.ccz";
constexpr char kMemberSheetPlist[] = "plist/league-0.plist";
/// What the list's wait announces once the members have come.
constexpr char kMemberListArrived[] = "alliance_member_list_arrived";
// Id of the gift bag that is requested when a member is tapped in the normal mode.
constexpr char kMemberGiftBag[] = "gift_mode_pup";
/// The row button's caption in each mode.
constexpr const char* kMemberRowCaptions[] = {"B100192", "135010", "B100008"};

}  // namespace

NewAllianceMemberTableViewLayer::~NewAllianceMemberTableViewLayer() = default;

bool NewAllianceMemberTableViewLayer::init() {
    // The sprite frames are registered only when their texture has loaded, since they refer to it.
    if (const ThreadSafeFileUtils* files = ThreadSafeFileUtils::getInstance();
        engine::TextureCache::getInstance()->addImage(files->getResourcePath(kMemberSheetTexture))) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(files->getResourcePath(kMemberSheetPlist),
                                                                         files->getResourcePath(kMemberSheetTexture));
    }
    const engine::Size visible = game::ui::visibleSize();
    fitVisibleScreen(kCellHeight, getUIResourceMenuHeight(), kBottomBorder);
    actualHeight = topBorder + bottomBorder;
    initTableView();
    mask = game::ui::addMask(this, visible);
    observe(this, kMemberListArrived, &NewAllianceMemberTableViewLayer::onMemberListUpdated);
    // A change of leader rebuilds the rows from the data already held, without a new request.
    observe(this, note::kUiAllianceTransferLeadershipOk, &NewAllianceMemberTableViewLayer::onTransferLeadershipUpdated);
    return true;
}

NewAllianceMemberLayer* NewAllianceMemberTableViewLayer::getMemberLayer() {
    // Gives null when the list has no parent or sits in another kind of screen; the callers check
    // for that.
    return dynamic_cast<NewAllianceMemberLayer*>(getParent());
}

// The wait ends on the list, a refusal or 30 seconds; only the list builds the rows.
void NewAllianceMemberTableViewLayer::updateMembers(int32_t listMode, const std::string& id, float border) {
    // A call during a wait is dropped whole, so the stored mode and id keep matching the request
    // that is under way.
    if (isBusy(this)) return;
    mode = listMode;
    allianceId = id;
    // The border is cut to a whole number: 90.5 becomes 90.
    setTopBorder(static_cast<int32_t>(border));
    showBusy(this, {.reply = note::kUiGetAllianceMemberListOk, .okRelay = kMemberListArrived}, mask);
    AllianceManager::getInstance()->doGetAllianceMemberList(allianceId);
}

void NewAllianceMemberTableViewLayer::onMemberListUpdated(engine::Payload) { doUpdateMembers(allianceId); }

void NewAllianceMemberTableViewLayer::onTransferLeadershipUpdated(engine::Payload) { doUpdateMembers(allianceId); }

void NewAllianceMemberTableViewLayer::doUpdateMembers(const std::string& id) {
    AllianceDataManager* alliances = AllianceDataManager::getInstance();
    // An unknown alliance leaves the present rows standing. A known one without a member list
    // still goes through the grouping, with no members.
    if (!alliances->getAllianceData(id)) return;
    const auto members = alliances->getMembers(id);
    rows = members ? groupMembersByRank(id, *members) : groupMembersByRank(id, {});
    // The first load starts at the table's initial position; later ones keep the place the player
    // has scrolled to, for example after a member's rank was changed.
    if (loadedOnce) {
        resetTableViewAndHoldPosition();
    } else {
        loadedOnce = true;
        resetTableView();
    }
}

// Counts all rows, not just members: the grouping can also yield rows for which isMember() is
// false.
int32_t NewAllianceMemberTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(rows.size());
}

engine::Size NewAllianceMemberTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // An index outside the rows gets height 0 instead of reading past the vector.
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) return {width, 0};
    return {width, allianceMemberRowHeight(rows[static_cast<size_t>(index)])};
}

engine::TableViewCell* NewAllianceMemberTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = game::ui::tableRow<NewAllianceMemberWidget>(table, index, rows, &cell);
    // Without a row widget to fill, the cell is returned as it is.
    if (!row) return cell;
    const AllianceMemberTableInfo& info = rows[static_cast<size_t>(index)];
    row->clickCallback = [this](engine::Widget* layout) { onItemClicked(layout); };
    row->settingCallback = [this](engine::Widget* layout) { onItemSettingClicked(layout); };
    row->setDataId(info.memberId);
    row->mode = mode;
    row->updateMember(info);
    // The player's own row and rows that aren't members get no action caption. The mode indexes
    // the captions directly, so it must be 0, 1 or 2.
    if (info.isMember() && info.memberId != GameUser::getInstance()->getId() && row->getMemberLayout()) {
        fill(row->getMemberLayout(), {Fill::key("Button_8", kMemberRowCaptions[mode])});
    }
    return cell;
}

bool NewAllianceMemberTableViewLayer::onClick(engine::Touch* touch) {
    // While the list is asked for, its mask takes the taps.
    if (isBusy(this)) return true;
    return clickShownRows<NewAllianceMemberWidget>(touch);
}

void NewAllianceMemberTableViewLayer::onItemClicked(engine::Widget* rowLayout) {
    const std::string memberId = rowLayout ? rowLayout->getDataId() : "";
    if (memberId.empty()) return;
    switch (mode) {
        case Normal:
            // Asked for as long as the bag is not among the known ones; once it is there, further
            // taps send no request. The member window opens without waiting for it.
            if (!RechargeDataManager::getInstance()->specialBagIds.contains(kMemberGiftBag))
                UserManager::getInstance()->doGetSpecialGiftbag({kMemberGiftBag});
            logClick("memberBtn_click");
            showMemberWindow(memberId);
            break;
        case Reinforce:
            logClick("reinforceBtn_click");
            showReinforceWindow(memberId);
            break;
        case ResourceHelp:
            logClick("resourceHelpBtn_click");
            showResourceHelpWindow(memberId);
            break;
        default: break;
    }
}

void NewAllianceMemberTableViewLayer::onItemSettingClicked(engine::Widget* rowLayout) {
    const std::string memberId = rowLayout ? rowLayout->getDataId() : "";
    if (!memberId.empty()) showMemberSettingWindow(memberId);
}

void NewAllianceMemberTableViewLayer::showMemberWindow(const std::string& memberId) {
    if (NewAllianceMemberLayer* screen = getMemberLayer()) screen->showMemberWindow(allianceId, memberId);
}

void NewAllianceMemberTableViewLayer::showMemberSettingWindow(const std::string& memberId) {
    if (NewAllianceMemberLayer* screen = getMemberLayer()) screen->showMemberSettingWindow(allianceId, memberId);
}

void NewAllianceMemberTableViewLayer::showReinforceWindow(const std::string& memberId) {
    const auto member = AllianceDataManager::getInstance()->getMember(allianceId, memberId);
    if (!member) return;
    // A maximum below 1 means the member can take no reinforcement at all, so an alert replaces
    // the popup and a progress bar with a maximum of 0 never arises.
    if (member->getReinforceMax() < 1) {
        WindowController::getInstance()->showAlertWindow("W10000", "W20025", nullptr, {.buttonText = "B100033"});
        return;
    }
    // At 50 of 100 there is room; at 100 of 100 the popup still opens to show the progress, but
    // its confirm button is disabled and gets no callback.
    const bool room = member->getReinforce() < member->getReinforceMax();
    AlliancePopupProgressInfo info{
        .confirm = {.title = "135160",
                    .text = "135161",
                    .confirmButton = "B100200",
                    .cancelButton = "B100034",
                    .confirmEnabled = room},
        .progressText = "135162",
        .current = static_cast<float>(member->getReinforce()),
        .maximum = static_cast<float>(member->getReinforceMax()),
    };
    if (room) {
        // Both ids are captured by value: the callback runs after this method has returned, when
        // the memberId reference would no longer be valid, and the list may by then hold another
        // alliance.
        info.confirm.confirmCallback = engine::call([alliance = allianceId, memberId] {
            engine::Scheduler::getInstance()->runOnMainThread(
                [alliance, memberId] { WorldController::getInstance()->reinforce(alliance, memberId); });
        });
    }
    NewAlliancePopupLayer::showProgress(info);
}

void NewAllianceMemberTableViewLayer::showResourceHelpWindow(const std::string& memberId) {
    // The result of the lookup is passed on unchecked, so a member who isn't found reaches the
    // controller as null.
    WorldController::getInstance()->showResourceHelp(
        AllianceDataManager::getInstance()->getMember(allianceId, memberId));
}
