/*
 * Listens for two server notices and opens windows from their payloads, which must be a ValueMap
 * or the notice is ignored. A stage reward notice opens a reward popup unless the player's setting
 * or the tutorial holds it back. A room notice always raises an alert, and also clears the stored
 * custom room when it names that room. The three reward information calls share one helper that
 * creates and places the window, and then fill it with their own kind of ranking.
 */
#include "Classes/Controller/GameEventController.h"

#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ControllerFlows.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/View/Event/EventRewardReachWindowWidget.h"
#include "Classes/View/Event/NewEventRewardScrollLayer.h"
#include "Classes/View/Toolkit/WidgetUtil.h"

namespace {

constexpr int32_t kRoomDissolved = -1;
/// Where the reward information window hangs, in shares of the visible size.
constexpr float kRewardWindowX = 0.5f;
constexpr float kRewardWindowY = 0.85f;
constexpr int32_t kRoomKicked = 32903;

// Picks the text for a room notice by its operation: -1 gives W60091, 32903 gives W60035, and any
// other number, such as 5, falls to W60033.
const char* roomNoticeText(int32_t operation) {
    if (operation == kRoomDissolved) return "W60091";
    if (operation == kRoomKicked) return "W60035";
    return "W60033";
}

/// The reward information window, shown and hung from the middle of its top edge; null if it cannot be made.
NewEventRewardInfoWindow* rewardInfoWindow() {
    NewEventRewardInfoWindow* window = NewEventRewardInfoWindow::create();
    if (!window) return nullptr;
    WindowController::getInstance()->showWindow(window);
    const engine::Size visible = game::ui::visibleSize();
    // The anchor is the middle of the top edge, so on a visible area of 640 by 1000 the window's
    // top lies at y 850, centred on x 320, and the window extends downwards from there. Placing it
    // after showWindow makes this position the last one set.
    window->setAnchorPoint({0.5f, 1});
    window->setPosition({visible.width * kRewardWindowX, visible.height * kRewardWindowY});
    return window;
}

}  // namespace

void GameEventController::init() {
    observe(this, note::kUiReachEventStageReward, &GameEventController::onEventStateReached);
    observe(this, note::kUiRoomNoticeEvent, &GameEventController::onEventStateRoomNotice);
}

void GameEventController::onEventStateReached(engine::Payload payload) {
    const auto* params = payload.as<ValueMap>();
    if (!params || !LocalDataManager::getInstance()->isShowEventReachedPopup() ||
        NewTutorialConfig::isInNewUserTutorial()) {
        return;
    }
    const ValueVector list = try_get_value_vector(*params, "list");
    // A notice without rewards opens no empty popup.
    if (list.empty()) return;
    EventRewardReachWindowWidget* window = EventRewardReachWindowWidget::create();
    if (!window) return;
    window->showRewardReach(list);
    WindowController::getInstance()->showWindow(window);
}

void GameEventController::onEventStateRoomNotice(engine::Payload payload) {
    const auto* params = payload.as<ValueMap>();
    if (!params) return;
    const std::string room = try_get_string_value(*params, "room_name");
    const int32_t operation = try_get_int_value(*params, "operation");
    controller::alert(controller::kNoticeTitle, game::ui::getText(roomNoticeText(operation), "%s", room.c_str()));

    LocalDataManager* local = LocalDataManager::getInstance();
    // The alert above goes up for whichever room is named, but only the room stored as the
    // player's own is left. The match is by name, not by id.
    if (local->getUserDefinedRoomName() != room) return;
    // Sent while the stored room still has its uid, name, id and type; the second notice follows
    // once all four are cleared. Moving either one would change what its observers find in the
    // local data.
    notify(note::kUiLeaveCustomChannleBefore);
    local->setUserDefinedRoomCreateUid("");
    local->setUserDefinedRoomName("");
    local->setUserDefinedRoomId("");
    local->setUserDefinedRoomType(0);
    notify(note::kUiLeaveCustomChannleAfter);
}

void GameEventController::showAllRankRewardInfoWindow(int32_t eventId, int32_t eventType) {
    if (auto* window = rewardInfoWindow())
        window->showAllRankRewardInfoWindow(eventId, static_cast<EventType>(eventType));
}

void GameEventController::showRankRewardInfoWindow(int32_t eventId, int32_t rank, const std::string& name,
                                                   int32_t type) {
    if (auto* window = rewardInfoWindow()) window->showRankRewardInfoWindow(eventId, rank, name, type);
}

void GameEventController::showAllianceRankRewardInfoWindow(int32_t eventId, int32_t type, int32_t rank,
                                                           const std::string& name) {
    if (auto* window = rewardInfoWindow()) window->showAllianceRankRewardInfoWindow(eventId, type, rank, name);
}
