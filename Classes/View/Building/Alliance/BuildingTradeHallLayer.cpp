/*
 * Lists the other members of the player's alliance in a table, each row with a button that opens
 * resource help for that member. Updating the panel either offers an alliance to join or requests
 * the member list under a busy mark. The reply is relayed as the panel's own notification, which
 * rebuilds the sorted member vector and reloads the table. The table callbacks and the tap
 * handling read that vector, and a tapped row finds its member by id rather than by index.
 */
#include "Classes/View/Building/Alliance/BuildingTradeHallLayer.h"
#include "Classes/View/Alliance/Join/NewJoinAllianceWindow.h"

#include <algorithm>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Building/BuildingPanelRows.h"
#include "Classes/View/Building/Layers/BuildingWarHallLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Switches.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/TableView.h"

namespace {

// Head pictures are requested under this name and the row's destructor closes the same name, so
// both uses must match.
constexpr char kTradeHallRowName[] = "BuildingTradeHallItemWidget";
constexpr engine::Size kTradeHallRowSize{640, 80};
constexpr float kTradeHallBottomBorder = 150;
/// What the description's background reaches past its text.
constexpr float kTradeHallHeaderPadding = 10;
/// Posted by the wait for the member list when the list that the panel asked for has come.
constexpr char kTradeHallMembersArrived[] = "trade_hall_members_arrived";

// Gives an empty string for a player without a membership record. The request and the later lookup
// both use it, so they name the same alliance.
std::string playerAllianceId() {
    const auto membership = AllianceDataManager::getInstance()->getMemberInfo();
    return membership ? membership->getAllianceId() : std::string();
}

void registerTradeHallScreens(ScreenRegistry& /*screens*/) {
    // The panel is registered by building type with the child layer factory, so the screen
    // registry passed in goes unused.
    BuildingChildLayerFactory::addBuildingChildLayer<BuildingTradeHallLayer>(BuildingType::kTradeHall);
}

[[maybe_unused]] const bool kTradeHallScreensRegistered = ScreenRegistry::family(&registerTradeHallScreens);

}  // namespace

// ---- A member ------------------------------------------------------------------------------------------------------

BuildingTradeHallItemWidget* BuildingTradeHallItemWidget::create() {
    return createNoThrow<BuildingTradeHallItemWidget>();
}

// Pictures still on their way to a row that has gone are not set.
BuildingTradeHallItemWidget::~BuildingTradeHallItemWidget() {
    ImageDownloadController::setCloseName(kTradeHallRowName);
}

bool BuildingTradeHallItemWidget::init() { return engine::Widget::init(); }

void BuildingTradeHallItemWidget::initItem() {
    setContentSize(kTradeHallRowSize);
    // A row that is filled again keeps its layout and only shows it; loading once more would put a
    // second layout into the row.
    if (rootWidget) {
        rootWidget->setVisible(true);
        return;
    }
    addPoolWidget(this, &poolWidgets_, rootWidget, "new/build_new_24_1", {0, 0});
}

void BuildingTradeHallItemWidget::updateItem(const std::shared_ptr<AllianceMember>& member) {
    initItem();
    setVisible(true);
    if (!rootWidget || !member) return;
    rootWidget->setDataId(member->getId());
    // The custom head comes first; the built-in one is set only when the call reports that there
    // is no custom head to use.
    if (!game::ui::setCustomHead(rootWidget, "Image_face", member->getCustomHead(), kTradeHallRowName))
        game::ui::setPlayerHead(rootWidget, "Image_face", member->getHead());
    game::ui::setAlliancePrivilegeImage(rootWidget, "Image_lv", member->getPrivilege());
    game::ui::fill(rootWidget, {Fill::text("Label_5", member->getNickname()), Fill::key("Button_6", "B100008")});
}

// ---- The hall ------------------------------------------------------------------------------------------------------

BuildingTradeHallLayer* BuildingTradeHallLayer::create() { return createScreen<BuildingTradeHallLayer>(); }

bool BuildingTradeHallLayer::init() {
    if (!TouchChainNode::init()) return false;
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(BuildingType::kTradeHall);
    const float panelTop = getBuildingChildLayerTopBorder();
    addPoolWidget(this, &poolWidgets_, headerWidget, "new/build_new_03_1", {0, height - panelTop});
    float header = 0;
    if (headerWidget) {
        // With the anchor at the top left corner, the header hangs down from the line at height -
        // panelTop instead of standing on it.
        headerWidget->setAnchorPoint({0, 1});
        header = fillDescription(headerWidget, desc ? desc->getDescFunction() : "", kTradeHallHeaderPadding) +
                 kTradeHallHeaderPadding;
        // The rows start under the description's background, which stands round the middle of the text's place.
        if (const engine::Widget* glass = ui_get_child_widget(headerWidget, "Image_2")) {
            // The glass is measured from the header's top edge. A header 300 high whose glass ends
            // at y 120 gives 300 - 120 + 10 = 190, which wins over a text height of 150 and loses
            // to one of 210.
            header = std::max(header, headerWidget->getContentSize().height - glass->getBoundingBox().minY() +
                                          kTradeHallHeaderPadding);
        }
    }
    // initTableView takes no arguments, so the borders and the cell size are put into the fields
    // before it is called. With a header of 190 and a panelTop of 100, topBorder is 290.
    actualHeight = height;
    topBorder = header + panelTop;
    bottomBorder = kTradeHallBottomBorder;
    cellWidth = width;
    cellHeight = kTradeHallRowSize.height;
    initTableView();
    setContentSize({width, height - panelTop - kTradeHallBottomBorder});
    maskLayer = game::ui::addMask(this, {width, height});
    // The mask starts hidden and is handed to showBusy when the member list is requested.
    maskLayer->setVisible(false);
    observe(this, kTradeHallMembersArrived, &BuildingTradeHallLayer::onMemberListUpdated);
    return true;
}

void BuildingTradeHallLayer::updateBuilding(std::shared_ptr<Building> /*building*/) {
    if (!AllianceDataManager::getInstance()->hasAlliance()) {
        if (isNewJoinAlliance()) {
            // This path starts the helper on each call, while the other one keeps its window in
            // joinWindow and offers it once.
            NewJoinAllianceWindowHelper::start(this, true, false);
        } else if (!joinWindow) {
            joinWindow = JoinAllianceWindowWidget::offer(this, engine::Director::getInstance()->getVisibleSize());
        }
        return;
    }
    // An update during the wait is dropped, so one wait stands for one request.
    if (isBusy(this)) return;
    // The wait is set up before the request goes out, so that even a quick reply finds it
    // listening and is relayed to onMemberListUpdated.
    showBusy(this, {.reply = note::kUiGetAllianceMemberListOk, .okRelay = kTradeHallMembersArrived}, maskLayer);
    AllianceManager::getInstance()->doGetAllianceMemberList(playerAllianceId());
}

void BuildingTradeHallLayer::onMemberListUpdated(engine::Payload /*payload*/) { doUpdateMembers(); }

void BuildingTradeHallLayer::doUpdateMembers() {
    const auto table = AllianceDataManager::getInstance()->getMembers(playerAllianceId());
    members.clear();
    actualHeight = table ? kTradeHallRowSize.height * static_cast<float>(table->size()) : 0;
    if (table) {
        const std::string self = GameUser::getInstance()->getId();
        for (const auto& [id, member] : *table) {
            // Leaving out null entries here lets the sort, the cells and the tap handling use each
            // element without a check. The player is left out as well, since the list is for
            // sending resources to others.
            if (member && id != self) members.push_back(member);
        }
    }
    // A stable sort keeps members whose names compare equal in the order in which the table gave
    // them.
    std::ranges::stable_sort(members, [](const auto& a, const auto& b) {
        return game::ui::compareNames(a->getNickname(), b->getNickname());
    });
    if (tableView) tableView->reloadData();
}

int32_t BuildingTradeHallLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<int32_t>(members.size());
}

engine::Widget* BuildingTradeHallLayer::createItem(int32_t) { return BuildingTradeHallItemWidget::create(); }

engine::TableViewCell* BuildingTradeHallLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    if (!VERIFY(index >= 0 && static_cast<size_t>(index) < members.size())) return nullptr;
    engine::TableViewCell* cell = nullptr;
    if (auto* row = prepareRow<BuildingTradeHallItemWidget>(table, index, members, &cell)) {
        // The row carries the member's id, which onClick looks up again. Sorting the vector anew
        // therefore cannot make a row's button open another member.
        row->setDataId(members[static_cast<size_t>(index)]->getId());
        row->updateItem(members[static_cast<size_t>(index)]);
    }
    return cell;
}

bool BuildingTradeHallLayer::onClick(engine::Touch* touch) {
    // While the join window is visible it gets the tap before the rows do.
    if (!isNewJoinAlliance() && joinWindow && joinWindow->isVisible() && joinWindow->onClick(touch)) return true;
    if (!tableView) return false;
    for (BuildingTradeHallItemWidget* row : shownRows<BuildingTradeHallItemWidget>()) {
        // Both the row and its button must be hit; a tap beside the button passes through the loop
        // and is not taken.
        if (!ui_is_clicked(row, touch) || !row->getRootWidget() ||
            !ui_child_button_is_clicked(row->getRootWidget(), "Button_6", touch)) {
            continue;
        }
        const auto member =
            std::ranges::find_if(members, [&](const auto& entry) { return entry->getId() == row->getDataId(); });
        // The member may have left the vector since the row was drawn; then the tap is not taken.
        if (member == members.end()) return false;
        WorldController::getInstance()->showResourceHelp(*member);
        return true;
    }
    return false;
}
