/*
 * Shows the state of the battle-server event with its buttons, offers a list of servers, and moves
 * the world view once the requested map data has come. showBuffWindow builds the state view and
 * showSelectView turns the same loaded window into the list view, while update keeps the countdown
 * or the enter button current. The status is read afresh from WorldDataManager each time instead
 * of being stored here. Entry takes two steps: requestEntry sets pendingEntry_ and sends the
 * request, and onBattleMapUpdated uses up that flag, moves the view and closes the dialog.
 */
#include "Classes/View/Dialog/World/BattleServerGateDialog.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/MoreConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/Plugin/HelpshiftSDK.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/ServerMap/ServerMapLayer.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"

namespace {

constexpr int32_t kGateMaskZOrder = 9998;
constexpr float kGateListWidth = 560;
/// Up to five rows show whole; more scroll in the height of three.
constexpr size_t kGateRowsShownWhole = 6;
constexpr int32_t kGateScrollingRows = 3;
/// A server of this load is full and cannot be entered.
constexpr int32_t kGateFullLoad = 1;

WorldDataManager& gateWorld() { return *WorldDataManager::getInstance(); }

// Null both for no server and for several, so callers use the result as the test and the value at
// once.
std::shared_ptr<BattleServerData> onlyBattleServer() {
    const auto& servers = gateWorld().getBattleServerDatas();
    return servers.size() == 1 ? servers.begin()->second : nullptr;
}

// The server id travels as the third coordinate: server 7 gives {256, 512, 7}.
engine::Vec3 gateEntryTile(int32_t serverId) {
    return {static_cast<float>(BattleServerGateDialog::kEntryX), static_cast<float>(BattleServerGateDialog::kEntryY),
            static_cast<float>(serverId)};
}

}  // namespace

// ---- The list ------------------------------------------------------------------------------------------------------

BattleServerScrollView* BattleServerScrollView::create() { return createNoThrow<BattleServerScrollView>(); }

bool BattleServerScrollView::init() { return TouchChainNode::init(); }

// Empties the list and puts the cursor at the top of the visible area. It has to run before each
// showReward, which continues from the cursor and would otherwise add its rows below the old ones.
// The selection is left as it was.
void BattleServerScrollView::initScrollView(int32_t listHeight) {
    topBorder = 1;
    bottomBorder = 1;
    width = kGateListWidth;
    setScrollArea({width, static_cast<float>(listHeight)}, {0, bottomBorder});
    height = static_cast<float>(listHeight) + 1;
    actualHeight = topBorder + bottomBorder;
    cursor_ = static_cast<float>(listHeight);
    for (engine::Widget* row : rows_) row->removeFromParent();
    rows_.clear();
    resize();
}

void BattleServerScrollView::showReward() {
    const auto& servers = WorldDataManager::getInstance()->getBattleServerDatas();
    if (servers.empty()) return;
    for (const auto& [id, server] : servers) {
        // Rows run downwards, so the cursor drops before a row is placed. Three servers in a
        // height of 153 stand at 102, 51 and 0; with six in the same height the last stands at
        // -153 and is reached by scrolling. The space is taken before the row is created, so a row
        // that fails to load leaves a gap and the others keep their places.
        actualHeight += kRowHeight;
        cursor_ -= kRowHeight;
        engine::Widget* row = game::ui::createWidget(container, kRowLayout, engine::Vec2{});
        if (!row) continue;
        const bool full = server->getBattleServerLoad() == kGateFullLoad;
        game::ui::fill(row, {Fill::hidden("Image_18"), Fill::shown("Image_17"), Fill::shown("Image_19", !full),
                             Fill::shown("Image_20", full), Fill::key("Label_18", server->getBattleServerName()),
                             Fill::key("Label_17", full ? "303001" : "303002")});
        // The tag carries the server's id, from which onClick takes the selection without needing
        // the row's position.
        row->setTag(id);
        row->setPositionY(cursor_);
        rows_.push_back(row);
    }
    resize();
}

// The loop goes on after a hit so that the rows not touched lose their marks. A touch that hits no
// row also clears the selection and returns false, which lets the dialog go on to its own buttons.
bool BattleServerScrollView::onClick(engine::Touch* touch) {
    bool hit = false;
    for (engine::Widget* row : rows_) {
        engine::Widget* mark = ui_get_child_widget(row, "Image_18");
        if (!ui_is_clicked(row, touch)) {
            game::ui::fill(row, {Fill::hidden("Image_18"), Fill::shown("Image_17")});
            continue;
        }
        hit = true;
        if (mark && mark->isVisible()) {
            // Unmarked again, but still chosen.
            game::ui::fill(row, {Fill::hidden("Image_18"), Fill::shown("Image_17")});
        } else {
            game::ui::fill(row, {Fill::shown("Image_18"), Fill::hidden("Image_17")});
            selectedId_ = row->getTag();
        }
    }
    if (!hit) selectedId_ = 0;
    return hit;
}

// Rows are paired by position, so both lists must have been filled from the same servers in the
// same order; the shorter list ends the loop. The selection is copied separately because a row
// without a mark may still be the chosen one.
void BattleServerScrollView::markAs(const BattleServerScrollView& other) {
    for (size_t i = 0; i < rows_.size() && i < other.rows_.size(); ++i) {
        const bool marked = ui_is_visible(other.rows_[i], "Image_18");
        game::ui::fill(rows_[i], {Fill::shown("Image_18", marked), Fill::shown("Image_17", !marked)});
    }
    selectedId_ = other.selectedId_;
}

// ---- The dialog ----------------------------------------------------------------------------------------------------

void BattleServerGateDialog::showWindow() {
    if (BattleServerGateDialog* dialog = getPopupLayer()) dialog->showBuffWindow();
}

BattleServerGateDialog* BattleServerGateDialog::getPopupLayer() {
    return popupOf<BattleServerGateDialog>(ScreenId::BattleServerGateDialog);
}

// Besides removing the dialog, this calls setScrollCan on the server map, so closing should go
// through here. The cast gives null when the scene has no such layer, and the call is then
// skipped.
void BattleServerGateDialog::closeLayer() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    scene->closeBattleServerGateDialog();
    if (auto* map = dynamic_cast<ServerMapLayer*>(scene->getServerMapLayer())) map->setScrollCan();
}

engine::Node* BattleServerGateDialog::newFilled() {
    BattleServerGateDialog* made = create();
    if (!made) return nullptr;
    made->showBuffWindow();
    // showBuffWindow has just put the new dialog in the state view through initWindow, so the list
    // view can only be applied after it. The marks come last because showSelectView creates the
    // rows they belong to.
    if (selectMode_) {
        made->selectMode_ = true;
        made->showSelectView();
        if (made->list_ && list_) made->list_->markAs(*list_);
    }
    // What the first frame brings: the enter button lit for a server that can be entered.
    made->update(0);
    return made;
}

bool BattleServerGateDialog::init() {
    if (!initFrame()) return false;
    mask_->setLocalZOrder(kGateMaskZOrder);
    observe(this, note::kWorldMapDataUpdate, &BattleServerGateDialog::onBattleMapUpdated);
    scheduleUpdate();
    return true;
}

void BattleServerGateDialog::initWindow() {
    // Taken before loadWindow, which fills ui_; afterwards a first load could not be told from a
    // repeated one, and the moved button and resized window would be recorded as the file's own
    // values.
    const bool loadedNow = !ui_;
    if (!loadWindow(kLayout, kHeightShare)) return;
    // Where the file puts the second button: a state without a first one moves it to the middle, and a later state
    // with both puts it back. The list sizes the window to its rows; the state view has the file's size again.
    if (loadedNow) {
        if (engine::Widget* second = child("Button_2")) secondButtonX_ = second->getPositionX();
        windowSize_ = ui_->getContentSize();
    } else {
        ui_->setContentSize(windowSize_);
    }
    selectMode_ = false;
    enterButton_ = dynamic_cast<engine::Button*>(child("Button_single"));
    // Both button panels and the list frame start hidden, and whichever view follows shows its
    // own. The enter button starts dim until update finds a server that can be entered.
    fill({Fill::bright("Button_single", false), Fill::key("text_name", "W10000"), Fill::key("Button_single", "B100273"),
          Fill::hidden("Panel_2button"), Fill::hidden("Panel_1button"), Fill::hidden("Panel_15")});
}

// The countdown runs to the start time while starting, and to the end time while running or
// closing. The running text also names the server when battleServerName is set.
std::string BattleServerGateDialog::describeStatus() const {
    const WorldDataManager& world = gateWorld();
    auto left = [](int64_t time) { return getTimestampDeviationString(time, true); };
    switch (world.battleServerStatus) {
        case kStarting: return tr("W40051", left(world.battleServerStartTime));
        case kRunning:
            if (world.battleServerName.empty()) return tr("W40052", left(world.battleServerEndTime));
            return tr("W40061", tr(world.battleServerName), left(world.battleServerEndTime));
        case kClosing: return tr("W40060", left(world.battleServerEndTime));
        case kAnnounced: return tr("W40050");
        default: return {};
    }
}

void BattleServerGateDialog::showBuffWindow() {
    initWindow();
    if (!ui_) return;
    const WorldDataManager& world = gateWorld();
    const int32_t status = world.battleServerStatus;
    // A status outside 0 to 3 ends here, with the button panels still hidden by initWindow.
    if (status < kAnnounced || status > kClosing) return;
    const int32_t more = world.battleServerMore;
    const auto moreEntry = more >= 1 ? MoreConfig::getMoreConfig(more) : nullptr;
    const bool running = status == kRunning;
    fill({Fill::shown("Panel_2button"), Fill::text("text_des", describeStatus()),
          Fill::key("Button_2", running ? "B100273" : "B100033")});
    if (engine::Widget* second = child("Button_2")) second->setPositionX(secondButtonX_);
    if (running) {
        fill({Fill::key("Button_1", "B100400")});
    } else if (more != 0) {
        fill({Fill::text("Button_1", moreEntry ? tr(moreEntry->getName()) : "")});
    } else {
        fill({Fill::hidden("Button_1")});
        engine::Widget* buttons = child("Panel_2button");
        engine::Widget* only = child("Button_2");
        // Half the panel's width: in a panel 400 wide, the lone button goes to x 200.
        if (buttons && only) only->setPositionX(buttons->getContentSize().width / 2);
    }
}

void BattleServerGateDialog::update(float /*delta*/) {
    if (!ui_) return;
    if (!selectMode_) {
        // The announced text has no countdown, so it needs no rewriting; the others are written
        // anew on each update.
        if (gateWorld().battleServerStatus != kAnnounced && child("text_des") && child("text_des")->isVisible()) {
            game::ui::writeText(ui_get_child_text(ui_, "text_des"), describeStatus());
        }
        return;
    }
    if (!list_ || !enterButton_) return;
    const auto server = gateWorld().getBattleServerData(list_->getSelectedId());
    // An id without a server counts as closed, so the button goes dim when the selection is
    // cleared or its server disappears from the world data. Only a change of state is written to
    // the widget.
    const bool open = server && server->getBattleServerLoad() == 0;
    if (enterButton_->isBright() != open) fill({Fill::bright("Button_single", open)});
}

void BattleServerGateDialog::showSelectView() {
    fill({Fill::shown("Panel_1button"), Fill::hidden("Panel_2button"), Fill::hidden("text_des"),
          Fill::key("text_name", "303000")});
    listFrame_ = child("Panel_15");
    if (!VERIFY(listFrame_) || !ui_) return;
    listFrame_->setVisible(true);
    listFrame_->setAnchorPoint(engine::anchors::kBottomLeft);
    const auto frameHeight = static_cast<int32_t>(listFrame_->getContentSize().height);
    // Measured from the window's present size, so initWindow must have restored the file's size
    // before the list is opened again; otherwise the changes in height would add up.
    const auto windowHeight = static_cast<int32_t>(ui_->getContentSize().height);
    const size_t count = gateWorld().getBattleServerDatas().size();
    // Four servers give 204 and five give 255, but six or more give 153.
    const int32_t listHeight = static_cast<int32_t>(BattleServerScrollView::kRowHeight) *
                               (count < kGateRowsShownWhole ? static_cast<int32_t>(count) : kGateScrollingRows);
    // The list is created once and then refilled, so its selection outlives a refill.
    if (!list_) {
        list_ = addWindowList(listFrame_, BattleServerScrollView::create(),
                              {kGateListWidth, static_cast<float>(listHeight)});
        if (!list_) return;
    }
    list_->initScrollView(listHeight);
    list_->showReward();
    // The window grows or shrinks by what the list needs over its frame; the frame's top follows the window's, and
    // the list hangs from it down to where the frame began.
    ui_->setContentSize({ui_->getContentSize().width, static_cast<float>(windowHeight + listHeight - frameHeight)});
    // For a frame of 200 in a window of 500, a list of 255 makes the window 555 high and stands at
    // y -55; a list of 153 makes it 453 and stands at y 47.
    list_->setPositionY(static_cast<float>(frameHeight - listHeight));
}

// Both flags are set before the request goes out, so they already hold whenever the answer
// arrives.
void BattleServerGateDialog::requestEntry(int32_t serverId) {
    pendingEntry_ = true;
    WorldManager::getInstance()->fromBattleUI = true;
    WorldManager::getInstance()->doGetMapData(gateEntryTile(serverId));
}

// The caller has checked that list_ exists. A stronghold exactly at the required level may enter:
// for a requirement of 10, level 9 gets the alert and sends no request, and level 10 goes through.
void BattleServerGateDialog::enterSelected() {
    const auto server = gateWorld().getBattleServerData(list_->getSelectedId());
    if (!server) return;
    const int32_t required = server->getLevelSh();
    if (BuildingController::getInstance()->getStrongholdLevel() < required) {
        WindowController::getInstance()->showAlertWindow("W10000", tr("W40055", std::to_string(required)), nullptr,
                                                         {.buttonText = "B100033"});
        return;
    }
    requestEntry(server->getBattleServerId());
}

bool BattleServerGateDialog::onClick(engine::Touch* touch) {
    if (!ui_) return false;
    if (!ui_is_clicked(ui_, touch)) return true;
    // This test must come before the list's onClick. The enter button is not a row, so the list
    // would take a touch on it as a miss and reset the selection to 0 before it could be used.
    if (selectMode_ && list_ && list_->getSelectedId() >= 1 && clicked("Button_single", touch) &&
        gateWorld().getBattleServerData(list_->getSelectedId())) {
        enterSelected();
        return true;
    }
    // Placed ahead of onStatusClick, so with exactly one server Button_2 asks for entry and the
    // status does not decide what it does.
    if (const auto only = onlyBattleServer(); only && clicked("Button_2", touch)) {
        requestEntry(only->getBattleServerId());
        return true;
    }
    if (list_ && list_->onClick(touch)) return true;
    if (clicked("Button_16", touch)) {
        closeLayer();
        return true;
    }
    return onStatusClick(touch);
}

// What a button does follows from the status at the moment of the touch, not from the one its
// caption was written for.
bool BattleServerGateDialog::onStatusClick(engine::Touch* touch) {
    WorldDataManager& world = gateWorld();
    switch (world.battleServerStatus) {
        case kAnnounced:
        case kStarting:
        case kClosing:
            return onClicks(touch, {{"Button_2", "", [] { closeLayer(); }},
                                    {"Button_1", "", [&world] {
                                         const int32_t more = world.battleServerMore;
                                         if (const auto entry = more >= 1 ? MoreConfig::getMoreConfig(more) : nullptr) {
                                             entry->doWhenClick();
                                         }
                                     }}});
        case kRunning:
            return onClicks(
                touch,
                {{"Button_1", "",
                  [&world] { HelpshiftSDK::getInstance()->showSingleFAQ(std::to_string(world.battleServerHsId)); }},
                 {"Button_2", "", [this, &world] {
                      // Without a server name the player gets the list. With one, the button asks
                      // for that server's map if another map is current, and the dialog stays open
                      // until the answer comes. If that map is already current, the view returns
                      // to the player's village on the home server, or to tile 0, 0 without a
                      // village; no answer is awaited, so the dialog closes at once.
                      if (world.battleServerName.empty()) {
                          selectMode_ = true;
                          showSelectView();
                      } else if (world.currentMapServerId != world.battleListServerId) {
                          requestEntry(world.battleListServerId);
                          WorldManager::getInstance()->doGetWonderList(world.battleListServerId);
                      } else {
                          const auto village = GameUser::getInstance()->getVillage();
                          WorldController::getInstance()->goToTile(
                              {static_cast<float>(village ? village->getX() : 0),
                               static_cast<float>(village ? village->getY() : 0),
                               static_cast<float>(GameUser::getInstance()->getWorldServerId())});
                          WorldManager::getInstance()->doGetWonderList(0);
                          closeLayer();
                      }
                  }}});
        default: return false;
    }
}

void BattleServerGateDialog::onBattleMapUpdated(engine::Payload /*payload*/) {
    // Only the answer to an entry that this dialog asked for moves the view: the world map's own area replies post
    // the same notification.
    if (!pendingEntry_) return;
    // Cleared first, so one request moves the view once and later updates are ignored. The target
    // is battleListServerId if set, then the sole server, then the one chosen in the list. When
    // none of them applies, the dialog closes without moving the view.
    pendingEntry_ = false;
    WorldDataManager& world = gateWorld();
    if (world.battleListServerId >= 1) {
        WorldController::getInstance()->goToTile(gateEntryTile(world.battleListServerId));
    } else if (const auto only = onlyBattleServer()) {
        WorldController::getInstance()->goToTile(gateEntryTile(only->getBattleServerId()));
    } else if (list_) {
        if (const auto chosen = world.getBattleServerData(list_->getSelectedId())) {
            WorldController::getInstance()->goToTile(gateEntryTile(chosen->getBattleServerId()));
        }
    }
    closeLayer();
}
