#pragma once

#include <map>
#include <set>

#include "Classes/Plugin/Value.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Files/FileUtils.h"

/// Turns failed server replies and a few named errors into alert windows. It also tells the player, once in a run and
/// in the main scene, that the device is full or lets the game write nothing, as the first write that fails so finds.
class ErrorController : public engine::Object, public engine::Singleton<ErrorController> {
public:
    void init();

    /// An alert with one confirming button; `title` is a text key, `text` a key or a finished text.
    void doAlert(const std::string& title, const std::string& text);
    /// The text of a failed reply: "ERROR" and its code, filled with up to four of its arguments.
    static std::string getErrorText(int32_t code, const ValueVector& arguments);

    void onError(engine::Payload payload);
    void onMarchError(engine::Payload payload);
    void onMagicShieldErrorByAttack(engine::Payload payload);
    void onMagicShieldErrorByReinforce(engine::Payload payload);
    void onMagicShieldErrorByWarZone(engine::Payload payload);
    void onMagicShieldErrorByKing(engine::Payload payload);
    void onMagicShieldErrorByHasCapturedOutside(engine::Payload payload);
    void onTrainingSoldierInconsistent(engine::Payload payload);
    void onTrainingTrapsInconsistent(engine::Payload payload);
    void onHealingInconsistent(engine::Payload payload);
    /// On the main thread, for a write of the game's files that the device refused.
    void onStorageTrouble(engine::WriteTrouble trouble);

private:
    void onAppDidEnterMainScene(engine::Payload payload);
    void onAppDidExitMainScene(engine::Payload payload);

    void alertWithCount(engine::Payload payload, const std::string& text, const std::string& countKey,
                        const std::string& troopKey);

    bool inMainScene_ = false;
    /// The troubles told, and those that wait for the main scene to be told, with the count of the writes that had
    /// gone through then: a write that goes through after it ends a trouble, which is then told no more.
    std::set<engine::WriteTrouble> told_;
    std::map<engine::WriteTrouble, uint64_t> waiting_;
};
