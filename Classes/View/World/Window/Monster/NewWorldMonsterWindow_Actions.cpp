#include <functional>
#include <string>
#include <typeinfo>

#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Controller/ResearchController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Dialog/Odds/ItemOddsDialog.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/World/Window/Monster/NewWorldMonsterWindow.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Scheduler.h"

namespace {

/// The title of the march screen that the dragon's and lord quest's buttons open.
constexpr char kMonsterMarchTitle[] = "301112";
/// The odds dialog's mode for a monster's boxes.
constexpr int32_t kMonsterOddsMode = 2;

void logMonsterClick(const std::string& event) {
    VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"}, {"1", "NewWorldMonsterWindow"}, {"2", event}});
}

/// Runs after the tap has been handled and after the host has closed the window: the host queues its close once the
/// tap returns, so the task waits one pass more and comes behind it. Otherwise the close, taking its step back on the
/// top bar, would take away the bar of the screen that the task opens. The task holds no window.
void afterTap(std::function<void()> task) {
    engine::Scheduler::getInstance()->runOnMainThread(
        [task = std::move(task)]() mutable { engine::Scheduler::getInstance()->runOnMainThread(std::move(task)); });
}

/// The action button of a panel: shown, enabled and under the finger. A dimmed one counts: its action's own checks
/// tell the player what is missing.
bool actionTapped(engine::Widget* root, const char* panel, const char* button, const engine::Touch* touch) {
    engine::Widget* part = ui_get_child_widget(root, panel);
    engine::Widget* target = part ? ui_get_child_widget(part, button) : nullptr;
    return target && part->isVisibleInTree() && target->isVisibleInTree() && target->isEnabled() &&
           ui_is_clicked(target, touch);
}

}  // namespace

bool NewWorldMonsterWindow::onClick(engine::Touch* touch) {
    const engine::Vec3 position(static_cast<float>(x_), static_cast<float>(y_), static_cast<float>(serverId_));
    const int64_t tileId = tileId_;
    const auto tile = WorldDataManager::getInstance()->getTileData(tileId);
    if (!tile) return true;
    const auto desc = tile->getMonsterDesc();
    if (!lordQuestView_) {
        if (!desc) return true;
        if (clicked("Image_2", touch)) {
            WorldController::getInstance()->showBookmarkWindow(position);
            VAZIZO::getInstance()->logEventByWebsocket(
                {{"0", "click"}, {"1", runtimeTypeName(typeid(*this))}, {"2", "bookmarkBtn_click"}});
            return true;
        }
        if (clicked("Panel_group2", touch)) {
            const auto again = WorldDataManager::getInstance()->getTileData(tileId);
            const auto row = again ? again->getMonsterDesc() : nullptr;
            if (!row) return true;
            const std::string box = row->getItemBox();
            const std::string odds = row->getOddsBox();
            afterTap([tileId, box, odds] {
                logMonsterClick("odds_show");
                if (box.empty()) return;
                // Closing the odds brings the monster's window back.
                ItemOddsDialog::setFromMonsterData(engine::call([tileId] {
                    afterTap([tileId] {
                        if (const auto monster = WorldDataManager::getInstance()->getTileData(tileId))
                            CommonPopupLayer::showMonster(monster);
                    });
                }));
                ItemOddsDialog::showOdds(box, odds, kMonsterOddsMode);
            });
            return true;
        }
    }
    if (clicked("Button_1", touch)) {
        afterTap([tileId] {
            logMonsterClick("addEnergyBtn_click");
            WorldController::getInstance()->showHeroEnergy(tileId);
        });
        return true;
    }
    if (!lordQuestView_ && clicked("Image_1", touch)) {
        afterTap([tileId] {
            logMonsterClick("monsterDetail_show");
            WorldController::getInstance()->showMonsterDetail(tileId);
        });
        return false;
    }
    const bool actionTap = actionTapped(ui_, "Panel_button2", "Button_3", touch);
    if (dragonView_ && desc) {
        if (!actionTap) return false;
        WorldCrossServerController* cross = WorldCrossServerController::getInstance();
        if (!cross->canAttackMonster(position)) return true;
        if (desc->getAttckType() == 0) {
            afterTap([tileId] {
                addUIMenu(kMonsterMarchTitle);
                // No resource is chosen for a dragon.
                WorldController::getInstance()->showOccupy(tileId, static_cast<MarchType>(-1));
                logMonsterClick("occupyBtn_click");
            });
        } else if (cross->canAttackMonster(position)) {
            afterTap([tileId] {
                addUIMenu(kMonsterMarchTitle);
                WorldController::getInstance()->startTeamRally(tileId);
                logMonsterClick("teamRallyBtn_click");
            });
        }
        return true;
    }
    if (lordQuestView_) {
        if (!actionTap) return false;
        if (WorldCrossServerController::getInstance()->canAttackMonster(position)) {
            afterTap([tileId] {
                addUIMenu(kMonsterMarchTitle);
                WorldController::getInstance()->attackMonster(tileId, 1);
                logMonsterClick("lordQuestHitBtn_click");
            });
        }
        return true;
    }
    return onClassicAction(touch, tileId, position);
}

bool NewWorldMonsterWindow::onClassicAction(engine::Touch* touch, int64_t tileId, engine::Vec3 position) {
    switch (actionState_) {
        case kNoButton: return actionTapped(ui_, "Panel_button2", "Button_3", touch);
        case kResearch:
            if (!actionTapped(ui_, "Panel_button2", "Button_3", touch)) return false;
            afterTap([] {
                ResearchController::getInstance()->showMonsterResearch();
                logMonsterClick("researchMonsterBtn_click");
            });
            return true;
        case kAttack: {
            engine::Widget* panel = child("Panel_button1");
            engine::Widget* button = child("Button_2");
            if (!panel || !button || !panel->isVisibleInTree() || !button->isEnabled()) return false;
            if (!actionTapped(ui_, "Panel_button1", "Button_2", touch)) return false;
            const int32_t count = attackCount_;
            if (count >= 1 && WorldCrossServerController::getInstance()->canAttackMonster(position)) {
                afterTap([tileId, count] {
                    WorldController::getInstance()->attackMonster(tileId, count);
                    logMonsterClick("attackMonsterBtn_click");
                });
            }
            return true;
        }
        default: return false;
    }
}
