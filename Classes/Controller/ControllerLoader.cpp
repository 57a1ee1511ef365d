#include "Classes/Controller/ControllerLoader.h"

#include "Classes/Controller/AccountController.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Controller/ErrorController.h"
#include "Classes/Controller/GameController.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/MainController.h"
#include "Classes/Controller/WindowController.h"

void ControllerLoader::start() {
    AccountController::getInstance();
    // TODO(AllianceController): AllianceController::getInstance();
    AudioController::getInstance();
    // TODO(BattleController): BattleController::getInstance();
    // TODO(BuildingController): BuildingController::getInstance();
    ErrorController::getInstance();
    // TODO(GameEventController): GameEventController::getInstance();
    GameController::getInstance();
    // TODO(HeartbeatController): HeartbeatController::getInstance();
    // TODO(HeroController): HeroController::getInstance();
    LoadingController::getInstance();
    LogController::getInstance()->start();
    // TODO(MailController): MailController::getInstance();
    MainController::getInstance();
    // TODO(NetworkController): NetworkController::getInstance();
    // TODO(PayController): PayController::getInstance();
    // TODO(PopupEffectController): PopupEffectController::getInstance()->start();
    // TODO(RechargeController): RechargeController::getInstance();
    // TODO(ResearchController): ResearchController::getInstance();
    // TODO(ResourceController): ResourceController::getInstance();
    // TODO(SystemNoticeController): SystemNoticeController::getInstance();
    // TODO(TaskController): TaskController::getInstance();
    WindowController::getInstance();
    // TODO(WorldController): WorldController::getInstance();
    // TODO(WorldCrossServerController): WorldCrossServerController::getInstance();
}
