/*
 * Shows the player's own march with the buttons its state allows, and lets the player pick the
 * picture the march wears. The march window keeps ids and looks the march up for every frame and
 * tap; its actions are put off to the scheduler and look it up once more. In the avatar window a
 * touch goes to the grid, then to a cell, which posts its id to the cells. The picked cell marks
 * itself and posts a second notification, which makes the window switch between its use and
 * take-off panels.
 */
#include "Classes/View/World/Window/WorldSelfMarchWindow.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Activity/ActivityRecords.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

using game::ui::Fill;

constexpr char kSelfMarchLayout[] = "new/world_map_16_1";
constexpr char kAvatarSelectLayout[] = "new/world_map_16e_1";
constexpr char kAvatarCellLayout[] = "new/world_map_16e2_1";
// This switch is tested both when the avatar button is drawn and when it is tapped; the two must
// agree.
constexpr char kMarchEmojiSwitch[] = "march_emoji";
/// The avatar-hall rows that a march may show.
constexpr int32_t kMarchAvatarType = 12;
/// An image resource of this status is not the player's.
constexpr int32_t kAvatarNotOwned = 2;
constexpr char kAvatarPlaceholder[] = "icon_material_0000";
constexpr char kNoMarchAvatarIcon[] = "icon_avatarhall_434900";
/// A cell tells the grid which picture was picked, and the picked cell tells the window.
constexpr char kAvatarCellSelect[] = "AvatarCellSelect";
constexpr char kAvatarCellSelectHaveUsed[] = "AvatarCellSelectHaveUsed";
/// The grid: seven pictures to a row, each cell 77 points wide and 74 high, and a margin over a grid that scrolls.
constexpr int32_t kAvatarColumns = 7;
constexpr float kAvatarCellWidth = 77;
constexpr float kAvatarCellHeight = 74;
constexpr float kAvatarGridMargin = 20;
constexpr int32_t kAvatarGridZOrder = 10000;
// The first cell's order; cell i gets 10099 + i, so later cells lie above earlier ones.
constexpr int32_t kAvatarCellZOrder = 10099;
/// The rally leaders' marches, which only the rally itself recalls.
constexpr int32_t kRallyLeaderTypes[] = {35, 70};

/// What a button of the march window does.
enum class MarchAction : uint8_t { None, Boost, Recall };

/// The buttons of the window for a state of the march, and the caption of the one that changes.
struct MarchButtons {
    MarchAction button1 = MarchAction::None;
    MarchAction button2 = MarchAction::None;
    MarchAction button5 = MarchAction::None;
};

// True for march types 35 and 70. marchButtons uses it to withhold the boost on the way home and,
// while a recall is possible, on the way out.
bool isRallyLeader(const MarchQueue& march) {
    return std::ranges::find(kRallyLeaderTypes, march.getMarchType()) != std::end(kRallyLeaderTypes);
}

// The cases are tested in order. Going home there is at most Button_5 with a boost, and a rally
// leader has none. On the way out a march that cannot be recalled has only the boost, leader or
// not; a leader that can be recalled has only the recall. Any other march has the pair Button_1
// and Button_2, so Button_5 is not shown beside them. showWindow and onClick both use this
// function, which ties each caption to its action.
MarchButtons marchButtons(int32_t direction, const MarchQueue& march) {
    if (direction == WorldSelfMarchWindow::kReturning) {
        return {.button5 = isRallyLeader(march) ? MarchAction::None : MarchAction::Boost};
    }
    if (!WorldController::getInstance()->canRecall(march)) return {.button5 = MarchAction::Boost};
    if (isRallyLeader(march)) return {.button5 = MarchAction::Recall};
    return {.button1 = MarchAction::Recall, .button2 = MarchAction::Boost};
}

const char* captionOf(MarchAction action) { return action == MarchAction::Recall ? "B100092" : "B100002"; }

Fill buttonLine(const char* name, MarchAction action) {
    // An unused button is hidden explicitly, because the window may be filled again over buttons
    // shown earlier.
    return action == MarchAction::None ? Fill::hidden(name) : Fill::key(name, captionOf(action));
}

/// The grid's notifications carry the avatar's id as an integer object.
void postAvatar(const char* name, int32_t avatarId) {
    // The value lives only for this call, so an observer has to read it during the post, as
    // avatarOf does.
    const Value avatar(avatarId);
    engine::NotificationCenter::getInstance()->post(name, &avatar);
}

int32_t avatarOf(engine::Payload payload) {
    const Value* avatar = payload.as<Value>();
    // A payload of another kind yields 0, the id that the avatar window takes for no pick.
    return avatar ? avatar->asInt() : 0;
}

void logMarchClick(const char* action) {
    VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"}, {"1", "WorldSelfMarchWindow"}, {"2", action}});
}

/// Runs after the window layer has closed the window, on the player's march if it still exists.
void laterOnMarch(int32_t marchId, std::function<void(const std::shared_ptr<MarchQueue>&)> action) {
    // Only the id and the action are captured, nothing of the window, so the callback stays valid
    // once the window is gone. If the march has gone too, the action is dropped.
    engine::Scheduler::getInstance()->runOnMainThread([marchId, action = std::move(action)] {
        if (const auto march = GameUser::getInstance()->getMarchQueue(marchId)) action(march);
    });
}

void runMarchAction(int32_t marchId, MarchAction action) {
    laterOnMarch(marchId, [action](const std::shared_ptr<MarchQueue>& march) {
        if (action == MarchAction::Recall) {
            logMarchClick("recallBtn_click");
            WorldController::getInstance()->showTroopFallback(march);
        } else {
            logMarchClick("speedBtn_click");
            WorldController::getInstance()->showBoost(march);
        }
    });
}

/// The ids of the march avatars that the player owns, in the order of the table.
std::vector<int32_t> ownedMarchAvatars() {
    std::vector<int32_t> ids;
    for (const auto& [id, row] : AvatarHallConfig::getAvatarHallConfigs()) {
        if (!row || row->getType() != kMarchAvatarType) continue;
        // A picture without an image resource counts as not owned, just like one of status 2.
        const auto owned = ActivityDataManager::getInstance()->getImageResData(id);
        if (owned && owned->getStatus() != kAvatarNotOwned) ids.push_back(id);
    }
    return ids;
}

/// The picture of the avatar button: the first march avatar of the table.
std::string marchAvatarIcon() {
    // Ownership plays no part here, so the button has its picture even for a player who owns no
    // march avatar.
    for (const auto& [id, row] : AvatarHallConfig::getAvatarHallConfigs()) {
        if (row && row->getType() == kMarchAvatarType) return row->getAvatarHallIcon();
    }
    return kNoMarchAvatarIcon;
}

void showAvatarList(int32_t marchId) {
    laterOnMarch(marchId, [](const std::shared_ptr<MarchQueue>& march) {
        // The list is gathered when the callback runs, not at the tap. With nothing owned an alert
        // replaces the avatar window, and the click is not logged.
        const std::vector<int32_t> ids = ownedMarchAvatars();
        if (ids.empty()) {
            WindowController::getInstance()->showAlertWindow("W10000", "W20009");
            return;
        }
        logMarchClick("avatarBtn_click");
        WorldController::getInstance()->showSelfMarchAvatarSelectWindow(*march, ids);
    });
}

}  // namespace

// The march window

bool WorldSelfMarchWindow::init() {
    if (!UIWidget::init()) return false;
    if (!loadLayout(this, kSelfMarchLayout)) return false;
    setContentSize(ui_->getContentSize());
    scheduleUpdate();
    return true;
}

void WorldSelfMarchWindow::showWindow(MarchQueue& march) {
    // A march that is not busy leaves the ids, the direction and the labels as they were.
    if (!march.isBusy()) return;
    WorldController* world = WorldController::getInstance();
    // Two ids are kept: marchId_ finds the march in the player's own queue, globalId_ is what
    // followMarch needs.
    marchId_ = march.getId();
    globalId_ = march.getGlobalId();
    // Set before marchButtons is called, which depends on it. update compares later directions
    // with this one, and onClick reads it to work out the buttons.
    direction_ = world->isDepaturing(march) ? kDeparting : kReturning;
    const MarchButtons buttons = marchButtons(direction_, march);
    const std::string target =
        direction_ == kDeparting
            ? ui_get_string_with_arg_3("301000", std::to_string(kingdomNumberShown(march.getEndServerId())),
                                       std::to_string(march.getEndX()), std::to_string(march.getEndY()))
            : game::ui::getText("301002");
    fill({Fill::text("Label_1", taggedName(march.getAllianceShortName(), march.getNickname())),
          Fill::text("Label_2", target), buttonLine("Button_1", buttons.button1),
          buttonLine("Button_2", buttons.button2), buttonLine("Button_5", buttons.button5)});
    showTimeLeft(march);
    if (FunctionDesc::isOpen(kMarchEmojiSwitch)) {
        show("Image_e");
        ImageDownloaderNode::downloadImage(ui_, "Image_e", marchAvatarIcon(), kAvatarPlaceholder, true);
    } else {
        // Needed because update may call showWindow again on a window that already shows the
        // image.
        hide("Image_e");
    }
}

void WorldSelfMarchWindow::showTimeLeft(const MarchQueue& march) {
    setText("Label_3", ui_get_string_with_arg_1("301001", getTimestampDeviationString(march.getEndTime(), true)));
}

void WorldSelfMarchWindow::update(float) {
    // The march runs only if it still exists, is busy, ends in the future and may update a window.
    // One failed test stops the following at once, but the window closes only at the next refresh
    // frame.
    const auto march = GameUser::getInstance()->getMarchQueue(marchId_);
    const bool running = march && march->isBusy() && march->getEndTime() > server_timestamp() &&
                         WorldController::getInstance()->canUpdateWindow(*march);
    if (running) followMarch(globalId_);
    // A march that turns home under the window (its return came before the window saw its arrival) is shown as a new
    // window shows it: on its way home, with the buttons of that way.
    if (running && (WorldController::getInstance()->isDepaturing(*march) ? kDeparting : kReturning) != direction_) {
        // showWindow stores the new direction, so the refill happens once per turn and not in
        // every frame.
        showWindow(*march);
    }
    // Stands after the following and the change of direction, which must not wait for a refresh
    // frame; only the time text and the closing do.
    if (++frameCount_ % kMarchRefreshFrames != 0) return;
    if (running && ui_) {
        showTimeLeft(*march);
    } else {
        endMarchWindow();
    }
}

bool WorldSelfMarchWindow::isClickInWnd(engine::Touch* touch) { return clicked("Image_bg", touch); }

bool WorldSelfMarchWindow::onClick(engine::Touch* touch) {
    // The id is copied because the actions run later and must not read it from the window.
    const int32_t id = marchId_;
    // This button does not depend on the march, so it is tested before the lookup and works even
    // when the march is gone.
    if (clicked("Button_4", touch)) {
        engine::Scheduler::getInstance()->runOnMainThread([] { ItemController::getInstance()->openCityBuffLayer(); });
        return true;
    }
    const auto march = GameUser::getInstance()->getMarchQueue(id);
    // On the way out the buttons depend on the march itself, so without it there is nothing to
    // offer and the tap is refused.
    if (direction_ == kDeparting && !march) return false;
    // A returning march's speed-up takes the tap even when the march has just ended; its action then finds nothing.
    const MarchButtons buttons =
        march ? marchButtons(direction_, *march)
              : MarchButtons{.button5 = direction_ == kReturning ? MarchAction::Boost : MarchAction::None};
    for (const auto& [name, action] : {std::pair{"Button_1", buttons.button1}, std::pair{"Button_2", buttons.button2},
                                       std::pair{"Button_5", buttons.button5}}) {
        // The action is tested first, so a button without one never takes the touch.
        if (action == MarchAction::None || !clicked(name, touch)) continue;
        runMarchAction(id, action);
        return true;
    }
    if (FunctionDesc::isOpen(kMarchEmojiSwitch) && clicked("Image_e", touch)) {
        showAvatarList(id);
        return true;
    }
    return false;
}

// The avatar grid

bool WorldSelfMarchAvatarSelectLayer::init() { return Layer::init(); }

void WorldSelfMarchAvatarSelectLayer::refreshView(const std::vector<int32_t>& avatarIds, engine::Widget* panel,
                                                  int32_t currentAvatar) {
    const auto count = static_cast<int32_t>(avatarIds.size());
    // Rounds up to whole rows: 8 pictures give (8 + 6) / 7 = 2 rows, 148 high.
    const int32_t rows = (count + kAvatarColumns - 1) / kAvatarColumns;
    const float contentHeight = float(rows) * kAvatarCellHeight;
    const float panelWidth = panel ? panel->getContentSize().width : float(kAvatarColumns) * kAvatarCellWidth;
    // The height is cut to whole points. Without a panel the grid takes its own size, 7 * 77 = 539
    // wide and as high as its rows.
    const auto panelHeight = float(int32_t(panel ? panel->getContentSize().height : contentHeight));
    // In a panel 300 high, 2 rows (148) fit: top is 300 and the rows lie at 226 and 152. With 35
    // pictures the 5 rows need 370, so top is 390 and they run from 316 down to 20, which leaves
    // the margin under the last row. Content exactly as high as the panel gets the margin too, and
    // so scrolls.
    const float top = contentHeight >= panelHeight ? contentHeight + kAvatarGridMargin : panelHeight;
    setContentSize({panelWidth, panelHeight});
    width = panelWidth;
    height = panelHeight;
    for (int32_t i = 0; i < count; ++i) {
        auto* cell = WorldSelfMarchAvatarSelectCell::create();
        if (!cell) continue;
        // With the anchor in the corner, the position computed below is the cell's lower left
        // corner and not its middle.
        cell->setAnchorPoint({0, 0});
        container->addChild(cell, kAvatarCellZOrder + i);
        cell->setPosition({kAvatarCellWidth * float(i % kAvatarColumns),
                           float(int32_t(top - (kAvatarCellHeight * float(i / kAvatarColumns) + kAvatarCellHeight)))});
        cell->setData(avatarIds[size_t(i)], currentAvatar);
    }
    setScrollArea({panelWidth, panelHeight}, {});
    scrollView->setInnerContainerSize({panelWidth, std::max(top, panelHeight)});
    container->setContentSize({panelWidth, std::max(top, panelHeight)});
    // The grid bounces only if there is something to scroll; in the case of 2 rows top equals the
    // panel height and it stays still.
    scrollView->setBounceEnabled(top > panelHeight);
    // Comes last, because the top of the list depends on the inner height set above.
    scrollView->jumpToTop();
}

bool WorldSelfMarchAvatarSelectLayer::onClick(engine::Touch* touch) {
    // The children are searched by type, so anything in the container that is not a cell is passed
    // over. The search ends at the first cell hit.
    for (engine::Node* node : container->getChildren()) {
        auto* cell = dynamic_cast<WorldSelfMarchAvatarSelectCell*>(node);
        if (cell && cell->onClick(touch)) {
            cell->select(true);
            return true;
        }
    }
    return false;
}

// A cell

bool WorldSelfMarchAvatarSelectCell::init() {
    if (!UIWidget::init()) return false;
    if (!loadLayout(this, kAvatarCellLayout)) return false;
    setContentSize(ui_->getContentSize());
    return true;
}

void WorldSelfMarchAvatarSelectCell::onEnter() {
    // The base class enters first and, in onExit, leaves last, so the cell observes only while it
    // is in the scene.
    UIWidget::onEnter();
    observe(this, kAvatarCellSelect, &WorldSelfMarchAvatarSelectCell::onSelect);
}

void WorldSelfMarchAvatarSelectCell::onExit() {
    stopObserving(this, kAvatarCellSelect);
    UIWidget::onExit();
}

void WorldSelfMarchAvatarSelectCell::setData(int32_t avatarId, int32_t currentAvatar) {
    avatarId_ = avatarId;
    currentAvatar_ = currentAvatar;
    refreshView();
}

void WorldSelfMarchAvatarSelectCell::refreshView() {
    const auto row = AvatarHallConfig::getAvatarHallConfig(avatarId_);
    // An avatar without a table row shows the placeholder, which also stands in for a picture
    // still to be loaded.
    ImageDownloaderNode::downloadImage(ui_, "Image_1", row ? row->getAvatarHallIcon() : kAvatarPlaceholder,
                                       kAvatarPlaceholder, true);
    // Image_y marks the avatar the march wears now, Image_s the one picked in this window; a fresh
    // cell starts without a pick.
    fill({Fill::shown("Image_y", avatarId_ == currentAvatar_), Fill::hidden("Image_s")});
}

bool WorldSelfMarchAvatarSelectCell::onClick(engine::Touch* touch) { return clicked("Image_1", touch); }

void WorldSelfMarchAvatarSelectCell::select(bool picked) {
    if (picked) postAvatar(kAvatarCellSelect, avatarId_);
}

// Runs in every cell for each pick: the others drop their mark, and only the cell with the picked
// id passes it on. The window listens to this second notification alone, so it acts after the
// picked cell has its mark.
void WorldSelfMarchAvatarSelectCell::onSelect(engine::Payload payload) {
    const int32_t picked = avatarOf(payload);
    fill({Fill::shown("Image_y", avatarId_ == currentAvatar_), Fill::shown("Image_s", picked == avatarId_)});
    if (picked == avatarId_) postAvatar(kAvatarCellSelectHaveUsed, avatarId_);
}

// The avatar window

bool WorldSelfMarchAvatarSelectWindow::init() {
    if (!UIWidget::init()) return false;
    if (!loadLayout(this, kAvatarSelectLayout)) return false;
    setContentSize(ui_->getContentSize());
    usePanel_ = child("Panel_a");
    takeOffPanel_ = child("Panel_b");
    // Later methods use both panels without a null test, so a layout that lacks one must fail
    // here.
    if (!VERIFY(usePanel_ && takeOffPanel_ && child("Panel_7"))) return false;
    fill(usePanel_, {Fill::key("Label_t", "A10002")});
    fill(takeOffPanel_, {Fill::key("Label_t", "B100034")});
    // Nothing is picked yet, so the window opens on the use panel.
    fill({Fill::shown("Panel_a"), Fill::hidden("Panel_b")});
    unchanged_ = true;
    return true;
}

void WorldSelfMarchAvatarSelectWindow::onEnter() {
    WorldWindow::onEnter();
    observe(this, kAvatarCellSelectHaveUsed, &WorldSelfMarchAvatarSelectWindow::onCellPicked);
}

void WorldSelfMarchAvatarSelectWindow::onExit() {
    stopObserving(this, kAvatarCellSelectHaveUsed);
    WorldWindow::onExit();
}

void WorldSelfMarchAvatarSelectWindow::showAvatarSelectWindow(MarchQueue& march,
                                                              const std::vector<int32_t>& avatarIds) {
    marchId_ = march.getId();
    // Read before the grid is built, since the cells need it for their mark. It stays fixed while
    // the window is open, and onCellPicked compares picks with it.
    currentAvatar_ = march.getAvatar();
    engine::Widget* panel = child("Panel_7");
    grid_ = WorldSelfMarchAvatarSelectLayer::create();
    // Without a grid the window still opens, with nothing to pick; onClick tests grid_ for this
    // case.
    if (!grid_ || !panel) return;
    grid_->refreshView(avatarIds, panel, currentAvatar_);
    grid_->setLocalZOrder(kAvatarGridZOrder);
    // The grid is a child of the window, not of the panel, so it takes over the panel's position
    // as well as its size.
    grid_->setPosition(panel->getPosition());
    addChild(grid_);
}

void WorldSelfMarchAvatarSelectWindow::onCellPicked(engine::Payload payload) {
    selectedAvatar_ = avatarOf(payload);
    const bool current = selectedAvatar_ == currentAvatar_;
    if (current) unchanged_ = false;
    // Picking the avatar already worn offers to take it off; any other pick offers to put it on.
    // With 7 worn, picking 7 shows Panel_b and picking 9 shows Panel_a.
    fill({Fill::shown("Panel_a", !current), Fill::shown("Panel_b", current)});
}

bool WorldSelfMarchAvatarSelectWindow::onClick(engine::Touch* touch) {
    // Before a pick the use button has nothing to put on, and the window stays.
    if (selectedAvatar_ == 0 && usePanel_->isVisible() && ui_child_button_is_clicked(usePanel_, "Button_1", touch)) {
        return false;
    }
    // Both buttons share the name Button_1, so each is looked for within its own panel. A true
    // result lets the window close after the request.
    if (onClicks(usePanel_, touch, {{"Button_1", "", [this] { useAvatar(); }}})) return true;
    if (onClicks(takeOffPanel_, touch, {{"Button_1", "", [this] { takeAvatarOff(); }}})) return true;
    // A pick keeps the window open.
    if (grid_) grid_->onClick(touch);
    return false;
}

void WorldSelfMarchAvatarSelectWindow::useAvatar() {
    logClick("useMarchAvatarBtn_click");
    WorldManager::getInstance()->doSetMarchAvatar(marchId_, selectedAvatar_);
}

void WorldSelfMarchAvatarSelectWindow::takeAvatarOff() {
    logClick("cancelMarchAvatarBtn_click");
    // Avatar id 0 stands for no avatar, so taking it off is the same request as putting one on.
    WorldManager::getInstance()->doSetMarchAvatar(marchId_, 0);
}
