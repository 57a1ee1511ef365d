#include "Classes/Controller/GameEventController.h"

#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ControllerFlows.h"
#include "Classes/Data/Local/LocalDataManager.h"

namespace {

constexpr int32_t kRoomDissolved = -1;
constexpr int32_t kRoomKicked = 32903;

const char* roomNoticeText(int32_t operation) {
    if (operation == kRoomDissolved) return "W60091";
    if (operation == kRoomKicked) return "W60035";
    return "W60033";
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
    if (list.empty()) return;
    // TODO(EventRewardReachWindowWidget): auto* window = EventRewardReachWindowWidget::create(); window->showRewardReach(list); WindowController::getInstance()->showWindow(window);
}

void GameEventController::onEventStateRoomNotice(engine::Payload payload) {
    const auto* params = payload.as<ValueMap>();
    if (!params) return;
    const std::string room = try_get_string_value(*params, "room_name");
    const int32_t operation = try_get_int_value(*params, "operation");
    controller::alert(controller::kNoticeTitle, game::ui::getText(roomNoticeText(operation), "%s", room.c_str()));

    LocalDataManager* local = LocalDataManager::getInstance();
    if (local->getUserDefinedRoomName() != room) return;
    notify("ui_leave_custom_channle_before");
    local->setUserDefinedRoomCreateUid("");
    local->setUserDefinedRoomName("");
    local->setUserDefinedRoomId("");
    local->setUserDefinedRoomType(0);
    notify("ui_leave_custom_channle_after");
}

// The reward information window: shown, hung from the middle of its top edge at half the visible width and 0.85 of
// the visible height.
void GameEventController::showAllRankRewardInfoWindow([[maybe_unused]] int32_t eventId,
                                                      [[maybe_unused]] int32_t eventType) {
    // TODO(NewEventRewardInfoWindow): if (auto* window = getWindow()) window->showAllRankRewardInfoWindow(eventId, eventType);
}

void GameEventController::showRankRewardInfoWindow([[maybe_unused]] int32_t eventId, [[maybe_unused]] int32_t rank,
                                                   [[maybe_unused]] const std::string& name,
                                                   [[maybe_unused]] int32_t type) {
    // TODO(NewEventRewardInfoWindow): if (auto* window = getWindow()) window->showRankRewardInfoWindow(eventId, rank, name, type);
}

void GameEventController::showAllianceRankRewardInfoWindow([[maybe_unused]] int32_t eventId,
                                                           [[maybe_unused]] int32_t rank, [[maybe_unused]] int32_t type,
                                                           [[maybe_unused]] const std::string& name) {
    // TODO(NewEventRewardInfoWindow): if (auto* window = getWindow()) window->showAllianceRankRewardInfoWindow(eventId, rank, type, name);
}
