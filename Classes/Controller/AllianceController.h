#pragma once

#include <memory>
#include <string>

#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

namespace engine {
class Button;
}
class AllianceData;
class AllianceWarData;

/// The alliance flows that cross screens: a war's detail after the war list, the joined alert, apply buttons, the
/// march size in a rally or team defence, the management menu and the application with its tip.
class AllianceController : public engine::Object, public engine::Singleton<AllianceController> {
public:
    void init();

    void onAllianceWarDetailShow(engine::Payload payload);
    void onAllianceWarShowed(engine::Payload payload);
    void onAllianceJoined(engine::Payload payload);

    static void updateAllianceApplyButton(engine::Button* button, const std::shared_ptr<AllianceData>& alliance);
    static int32_t getMarchingMax(const std::shared_ptr<AllianceWarData>& war);
    void doWhenAlliaceManageConfigClick(int32_t menuId, const std::string& uiMenu);
    static void doApplyAllianceAndShowInfo(const std::string& allianceId);

    int32_t getPendingWarId() const { return pendingWarId_; }

private:
    int32_t pendingWarId_ = 0;
};
