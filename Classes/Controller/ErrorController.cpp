/*
 * Turns notifications about refused actions and failed server replies, and failed writes to the
 * device, into alert windows. init() subscribes the handlers; each picks its text keys and ends in
 * doAlert(), the one way to the window. A write trouble starts on the writing thread, moves to the
 * main thread, and is then told at once or kept until the main scene opens. The two main scene
 * notifications drive that choice through inMainScene_, while told_ and waiting_ hold what was
 * told and what still waits.
 */
#include "Classes/Controller/ErrorController.h"

#include <fmt/format.h>

#include <utility>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/PresetNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WindowController.h"
#include "Engine/Core/Scheduler.h"

namespace {

constexpr char kErrorTitle[] = "W10011";
constexpr char kTitle[] = "W10000";
// The text key of an error that the player is not told about.
constexpr int32_t kSilentError = 173;
constexpr size_t kMostArguments = 4;
// A full device, and one that lets the game write nothing: what the player loses, and the way on.
constexpr char kNoRoomTitle[] = "L20010";
constexpr char kNoRoomText[] = "L20014";
constexpr char kReadOnlyTitle[] = "L20012";
constexpr char kReadOnlyText[] = "L20015";

/// The notification that follows the alert of some errors.
const char* followUpOf(int32_t code) {
    // Both ends count: 214, 215, 216 and 217 share one notification. A code that matches no line
    // gives null, on which onError() posts nothing.
    if (code >= 214 && code <= 217) return note::kUiAllianceMonsterInfoUpdated;
    if (code == 23 || code == 146) return note::kUiQueueIsFull;
    if (code == 82) return note::kUiLackAllianceContribution;
    if (code == 69) return note::kUiApplyStatusInUserBlack;
    return nullptr;
}

// An id without a troop description gives an empty name, so the alert still appears, with its
// count and a blank where the name goes.
std::string troopName(int32_t id) {
    const auto troop = ConfigManager::getInstance()->getArmDesc(id);
    return troop ? tr(troop->getName()) : "";
}

}  // namespace

void ErrorController::init() {
    observe(this, note::kUserDataError, &ErrorController::onError);
    observe(this, note::kLogicErrorMessage, &ErrorController::onError);
    observe(this, note::kUiWorldMonsterNotExists, &ErrorController::onMarchError);
    observe(this, note::kUiMagicShieldErrorByAttack, &ErrorController::onMagicShieldErrorByAttack);
    observe(this, note::kUiMagicShieldErrorByReinforce, &ErrorController::onMagicShieldErrorByReinforce);
    observe(this, note::kUiMagicShieldErrorByWarZone, &ErrorController::onMagicShieldErrorByWarZone);
    observe(this, note::kUiMagicShieldErrorByKing, &ErrorController::onMagicShieldErrorByKing);
    observe(this, note::kUiMagicShieldErrorByHasCapturedOutside,
            &ErrorController::onMagicShieldErrorByHasCapturedOutside);
    observe(this, note::kUiTrainingSoldierInconsistent, &ErrorController::onTrainingSoldierInconsistent);
    observe(this, note::kUiTrainingTrapsInconsistent, &ErrorController::onTrainingTrapsInconsistent);
    observe(this, note::kUiHealingInconsistent, &ErrorController::onHealingInconsistent);
    observe(this, note::kAppDidEnterMainScene, &ErrorController::onAppDidEnterMainScene);
    observe(this, note::kAppDidExitMainScene, &ErrorController::onAppDidExitMainScene);
    engine::listenToWriteTroubles([](engine::WriteTrouble trouble, const std::string&, size_t) {
        // Heard on the thread that wrote.
        engine::Scheduler::getInstance()->runOnMainThread([trouble] {
            // This step runs later than the write, when the controller may be gone, so it is
            // looked up here and tested instead of being captured.
            if (ErrorController* errors = ErrorController::findInstance()) errors->onStorageTrouble(trouble);
        });
    });
}

// `Other` is dropped without a trace, and so is a trouble already in told_, however often writes
// go on failing.
void ErrorController::onStorageTrouble(engine::WriteTrouble trouble) {
    if (trouble == engine::WriteTrouble::Other || told_.contains(trouble)) return;
    if (!inMainScene_) {
        // A repeated trouble overwrites its count. If it fails at 10 writes, one goes through, and
        // it fails again, 11 is stored; keeping 10 would make the trouble look ended when the
        // scene opens.
        waiting_[trouble] = engine::countWritesThatWent();
        return;
    }
    told_.insert(trouble);
    const bool noRoom = trouble == engine::WriteTrouble::NoRoom;
    doAlert(noRoom ? kNoRoomTitle : kReadOnlyTitle, noRoom ? kNoRoomText : kReadOnlyText);
}

void ErrorController::onAppDidEnterMainScene(engine::Payload) {
    // Must come before the loop: with the flag still false, onStorageTrouble() would put each
    // trouble back into waiting_ instead of telling it.
    inMainScene_ = true;
    // The exchange empties waiting_ first, so an entry is weighed once. One dropped here is not in
    // told_, so a later failure of the same kind can still be told.
    for (const auto& [trouble, written] : std::exchange(waiting_, {})) {
        // Room was made, or the folder let the game write, since: the player has nothing left to do.
        if (engine::countWritesThatWent() == written) onStorageTrouble(trouble);
    }
}

void ErrorController::onAppDidExitMainScene(engine::Payload) { inMainScene_ = false; }

void ErrorController::doAlert(const std::string& title, const std::string& text) {
    WindowController::getInstance()->showAlertWindow(title, text);
}

// The code is padded to five digits, so 23 gives "ERROR00023". Without arguments the text is taken
// as it stands, with no filling in.
std::string ErrorController::getErrorText(int32_t code, const ValueVector& arguments) {
    const std::string key = fmt::format("ERROR{:05d}", code);
    if (arguments.empty()) return LanguageConfig::getInstance()->getString(key);
    // A text has at most four placeholders, so the rest of a longer list has no place.
    const size_t used = std::min(arguments.size(), kMostArguments);
    return game::ui::getText(key, ValueVector(arguments.begin(), arguments.begin() + used));
}

void ErrorController::onError(engine::Payload payload) {
    const auto* reply = payload.as<ValueMap>();
    // A payload that is no map, or lacks the code, raises no alert.
    if (!reply || !containsKey(*reply, "response_c")) return;
    const int32_t code = try_get_int_value(*reply, "response_c");
    if (code == kSilentError) return;
    doAlert(kErrorTitle, getErrorText(code, try_get_value_vector(*reply, "error_data_array")));
    // Posted after the alert has been asked for: code 82 shows its text, then sends
    // kUiLackAllianceContribution.
    if (const char* followUp = followUpOf(code)) notify(followUp);
}

// These refusals carry nothing but their name: their posters send no payload, and the player must still be told.
void ErrorController::onMarchError(engine::Payload) { doAlert(kTitle, "W40018"); }

void ErrorController::onMagicShieldErrorByAttack(engine::Payload) { doAlert(kTitle, "W40019"); }

void ErrorController::onMagicShieldErrorByReinforce(engine::Payload) { doAlert(kTitle, "W40020"); }

void ErrorController::onMagicShieldErrorByWarZone(engine::Payload) { doAlert(kTitle, "W40021"); }

void ErrorController::onMagicShieldErrorByKing(engine::Payload) { doAlert(kTitle, "W40022"); }

void ErrorController::onMagicShieldErrorByHasCapturedOutside(engine::Payload) { doAlert(kTitle, "W40024"); }

void ErrorController::onTrainingSoldierInconsistent(engine::Payload payload) {
    alertWithCount(payload, "W20004", "soldier_nums", "soldier_id");
}

void ErrorController::onTrainingTrapsInconsistent(engine::Payload payload) {
    alertWithCount(payload, "W20005", "trap_nums", "trap_id");
}

void ErrorController::onHealingInconsistent(engine::Payload payload) {
    // The empty troop key leaves the count as the text's only argument.
    alertWithCount(payload, "W20006", "soldier_total", "");
}

// The count goes first and the troop's name second, an order the texts' placeholders must match.
// Unlike the refusals above, a payload that is no map shows nothing.
void ErrorController::alertWithCount(engine::Payload payload, const std::string& text, const std::string& countKey,
                                     const std::string& troopKey) {
    const auto* params = payload.as<ValueMap>();
    if (!params) return;
    // As a list, so that a "|" in a troop's name cannot shift the arguments.
    std::vector<std::string> arguments{toThousandSeparatorString(try_get_longlong_value(*params, countKey))};
    if (!troopKey.empty()) arguments.push_back(troopName(try_get_int_value(*params, troopKey)));
    doAlert(kTitle, game::ui::getText(text, arguments));
}
