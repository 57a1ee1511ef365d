#pragma once

#include <string>

#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

/// Turns the server's event-stage and chat-room notices into popups, and opens the reward information of events.
class GameEventController : public engine::Object, public engine::Singleton<GameEventController> {
public:
    void init();

    void onEventStateReached(engine::Payload payload);
    void onEventStateRoomNotice(engine::Payload payload);

    void showAllRankRewardInfoWindow(int32_t eventId, int32_t eventType);
    void showRankRewardInfoWindow(int32_t eventId, int32_t rank, const std::string& name, int32_t type);
    void showAllianceRankRewardInfoWindow(int32_t eventId, int32_t type, int32_t rank, const std::string& name);
};
