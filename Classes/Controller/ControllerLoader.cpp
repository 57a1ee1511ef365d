/*
 * Calls getInstance() on one controller after another and drops the pointers, since only the
 * creation matters here. LogController and PopupEffectController also get a start() in the same
 * pass, when the controllers above them in the list exist and those below may not yet.
 */
#include "Classes/Controller/ControllerLoader.h"

#include "Classes/Controller/AccountController.h"
#include "Classes/Controller/AllianceController.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Controller/BattleController.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/ErrorController.h"
#include "Classes/Controller/GameController.h"
#include "Classes/Controller/GameEventController.h"
#include "Classes/Controller/HeartbeatController.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/MailController.h"
#include "Classes/Controller/MainController.h"
#include "Classes/Controller/NetworkController.h"
#include "Classes/Controller/PayController.h"
#include "Classes/Controller/PopupEffectController.h"
#include "Classes/Controller/RechargeController.h"
#include "Classes/Controller/ResearchController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/SystemNoticeController.h"
#include "Classes/Controller/TaskController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Controller/WorldCrossServerController.h"

// The order is only as fixed as the constructors allow: a controller whose construction calls
// getInstance() of another brings that one to life before its place in this list.
void ControllerLoader::start() {
    AccountController::getInstance();
    AllianceController::getInstance();
    AudioController::getInstance();
    BattleController::getInstance();
    BuildingController::getInstance();
    ErrorController::getInstance();
    GameEventController::getInstance();
    GameController::getInstance();
    HeartbeatController::getInstance();
    HeroController::getInstance();
    LoadingController::getInstance();
    // A second run of this method would leave the existing controllers alone but call start()
    // again, here and on PopupEffectController.
    LogController::getInstance()->start();
    MailController::getInstance();
    MainController::getInstance();
    NetworkController::getInstance();
    PayController::getInstance();
    PopupEffectController::getInstance()->start();
    RechargeController::getInstance();
    ResearchController::getInstance();
    ResourceController::getInstance();
    SystemNoticeController::getInstance();
    TaskController::getInstance();
    WindowController::getInstance();
    WorldController::getInstance();
    WorldCrossServerController::getInstance();
}
