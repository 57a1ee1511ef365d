/*
 * Takes the server's answers about training, traps, healing and scouting, stores what they carry
 * in GameUser and then tells the screens through notifications. What differs between troops, traps
 * and the wounded sits in a Line, and the shared handler templates and helpers work from it.
 * Completions also share a list for each job: awaitCompletion fills it before the request goes
 * out, a success clears the entry through answered(), and an error takes the oldest through
 * refused() and may restore that queue's status. addBattleReplies ties the handlers to their reply
 * keys.
 */
#include <algorithm>
#include <deque>
#include <utility>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/AwaitedCompletions.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/Logic/ResponseHandler.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/View/UIManager.h"

namespace {

/// Troops, traps and the wounded are each a queue and a stock, with their own keys and notifications.
struct Line {
    // Selects the list of awaited completions and finds the Line in kLines, so no two lines may
    // share a job.
    ArmyJob job = ArmyJob::Training;
    // May give null, which refused() checks for.
    std::shared_ptr<ArmyQueue> (*findQueue)(int32_t queueId) = nullptr;
    /// The member of a queue record that holds its id.
    const char* queueIdKey = "id";
    // store() calls through these two pointers without testing them, so a Line has to set both.
    void (GameUser::*addQueue)(const ValueMap&) = nullptr;
    void (GameUser::*addStock)(const ValueMap&) = nullptr;
    const char* stockKey = "";
    const char* queueUpdated = "";
    const char* stockUpdated = "";

    // These are false if the reply lacks their member.
    bool storeQueue(const ValueMap& reply) const { return store(addQueue, reply, "queue"); }
    bool storeStock(const ValueMap& reply) const { return store(addStock, reply, stockKey); }
    bool applyQueue(const ValueMap& reply) const { return storeQueue(reply) && announce(); }
    // Both parts are stored before anything is announced. If the queue is there but the stock is
    // missing, the queue has been stored all the same, yet no notification goes out and the result
    // is false.
    bool applyBoth(const ValueMap& reply) const { return storeQueue(reply) && storeStock(reply) && announce(); }

    // Posts both names, also when applyQueue stored the queue alone. It returns true so that it
    // can end the && chains above.
    bool announce() const {
        notify(queueUpdated);
        notify(stockUpdated);
        return true;
    }

    // The result tells only whether the member was present, not what GameUser made of it.
    static bool store(void (GameUser::*add)(const ValueMap&), const ValueMap& reply, const char* key) {
        if (!containsKey(reply, key)) return false;
        (GameUser::getInstance()->*add)(try_get_value_map(reply, key));
        return true;
    }
};

// The lambdas capture nothing, so they convert to the plain function pointer that findQueue is.
// The written return type makes them match it exactly.
constexpr Line kTroops{
    ArmyJob::Training,
    [](int32_t id) -> std::shared_ptr<ArmyQueue> { return GameUser::getInstance()->getTrainingQueue(id); },
    "id",
    &GameUser::addTrainingQueue,
    &GameUser::addBarrackData,
    "soldier",
    note::kUiTrainingQueuesUpdated,
    note::kUiSoldierDataUpdated};
constexpr Line kTraps{
    ArmyJob::Trap,
    [](int32_t id) -> std::shared_ptr<ArmyQueue> { return GameUser::getInstance()->getTrapQueue(id); },
    "id",
    &GameUser::addTrapQueue,
    &GameUser::addTrapData,
    "trap",
    note::kUiTrapQueuesUpdated,
    note::kUiTrapDataUpdated};
// Healing has a single queue, so the lambda ignores the id. Its records hold their id under
// "queue_id", which answered() must use to find the right entry.
constexpr Line kWounded{
    ArmyJob::Healing,
    [](int32_t) -> std::shared_ptr<ArmyQueue> { return GameUser::getInstance()->getHospitalQueue(); },
    "queue_id",
    &GameUser::addHospitalQueue,
    &GameUser::addHospitalData,
    "hospital",
    note::kUiRecoverQueuesUpdated,
    note::kUiHospitalDataUpdated};
constexpr const Line* kLines[] = {&kTroops, &kTraps, &kWounded};

/// The completions sent and not yet answered, of each kind of job.
AwaitedCompletions& awaited(const Line& line) {
    // The subscript creates an empty list on the first use of a job, so callers need no setup.
    return engine::processState<std::map<ArmyJob, AwaitedCompletions>>()[line.job];
}

/// Forgets the completion that the reply answers, and those of earlier requests whose replies were lost.
void answered(const Line& line, const ValueMap& reply) {
    // With completions out for queues 3, 5 and 4 in that order, a success for 5 drops 3 and 5 and
    // leaves 4. A queue that is not in the list drops nothing.
    awaited(line).answered(try_get_int_value(try_get_value_map(reply, "queue"), line.queueIdKey));
}

/// A refusal names no queue: it answers the oldest completion still awaited, whose queue runs on.
void refused(const Line& line) {
    const auto oldest = awaited(line).refused();
    // The entry has been taken from the list by now, whether or not there is a status to put back.
    if (!oldest || !oldest->status) return;
    const auto queue = line.findQueue(oldest->queueId);
    // A queue that is busy again has been given a newer status since the completion went, and the
    // remembered one must not overwrite it.
    if (!queue || queue->isBusy()) return;
    queue->setStatus(*oldest->status);
    notify(line.queueUpdated);
}

const ValueMap& trainingInfo(const ValueMap& reply) { return try_get_value_map(reply, "training_info"); }

/// Tells the screens if the server took on some units, but fewer than were asked for.
void checkShortfall(const ValueMap& counts, const char* askedKey, const char* gotKey, const char* notification) {
    // If 100 were asked for, 60 posts the notification, while 100 and 0 do not.
    const int32_t got = try_get_int_value(counts, gotKey);
    if (got >= 1 && got < try_get_int_value(counts, askedKey)) notify(notification, counts);
}

void checkTroopShortfall(const ValueMap& reply) {
    checkShortfall(trainingInfo(reply), "request_soldier_nums", "soldier_nums", note::kUiTrainingSoldierInconsistent);
}

// The result tells the caller whether the reply held a queue, so that no shortfall is reported for
// a job that was not stored.
bool startJob(const Line& line, const char* event, const ValueMap& reply) {
    if (!line.applyQueue(reply)) return false;
    postInfoAndSoundEvents(event, valuemap_safe_get(reply, "queue"));
    return true;
}

// Serves both ways a job ends. With kImmediate the job was finished by a request of its own, which
// put nothing in the awaited list, so the list is left alone. Otherwise the reply answers a
// completion and must clear its entry.
template <const Line& kLine, Literal kEvent, bool kImmediate>
struct FinishesJob : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Done before the data is stored, so that a reply without the stock still clears its
        // entry. Otherwise isAwaitingCompletion would stay true and hold back the queue's next
        // completion.
        if (!kImmediate) answered(kLine, reply);
        if (!kLine.applyBoth(reply)) return;
        if (kImmediate) notify(kEvent.text);
        if (containsKey(reply, "training_info")) postInfoAndSoundEvents(kEvent.text, trainingInfo(reply));
    }

    void onError(int32_t /*status*/, const ValueMap& /*reply*/) override {
        // A refused immediate request must not get here: refused() takes the oldest entry of the
        // line, which would belong to some other request.
        if (!kImmediate) refused(kLine);
    }
};

template <const Line& kLine>
struct CancelsJob : ResponseHandler {
    void onSuccess(const ValueMap& reply) override { kLine.applyQueue(reply); }
};

// Only the stock changes, so the queue's notification is left out.
template <const Line& kLine>
struct Dismisses : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (kLine.storeStock(reply)) notify(kLine.stockUpdated);
    }
};

struct SoldierTrainingImmediateHandler : FinishesJob<kTroops, note::kUiTrainingImmediateOk, true> {};
struct SoldierTrainingCompleteHandler : FinishesJob<kTroops, note::kUiTrainingCompleteOk, false> {};
struct TrapTrainingImmediateHandler : FinishesJob<kTraps, note::kUiTrapImmediateOk, true> {};
struct TrapTrainingCompleteHandler : FinishesJob<kTraps, note::kUiTrapCompleteOk, false> {};
struct CancelSoldierTrainingHandler : CancelsJob<kTroops> {};
struct CancelTrapTrainingHandler : CancelsJob<kTraps> {};
struct CancelSoldierRecoverHandler : CancelsJob<kWounded> {};
struct SoldierDismissHandler : Dismisses<kTroops> {};
struct TrapDismissHandler : Dismisses<kTraps> {};

struct SoldierTrainingHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (startJob(kTroops, note::kUiTrainingOk, reply)) checkTroopShortfall(reply);
    }
};

// The base handler serves the batch that was finished at once. The onError inherited with it does
// nothing, as a batch request is not in the awaited list.
struct SoldierTrainingBatchHandler : SoldierTrainingImmediateHandler {
    enum Type : int32_t { kQueued = 0, kAtOnce = 1 };

    void onSuccess(const ValueMap& reply) override {
        const int32_t type = try_get_int_value(reply, "type");
        if (type == kAtOnce) return SoldierTrainingImmediateHandler::onSuccess(reply);
        // A type other than the two known ones is dropped before anything is stored.
        if (type != kQueued || !startJob(kTroops, note::kUiTrainingOk, reply)) return;
        if (try_get_longlong_value(reply, "used_diamond") == 0)
            UIManager::getInstance()->showInfo("", tr("N604056"), "", 2);
        checkTroopShortfall(reply);
    }
};

struct TrapTrainingHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (startJob(kTraps, note::kUiTrapOk, reply))
            checkShortfall(trainingInfo(reply), "rquest_trap_nums", "trap_nums", note::kUiTrainingTrapsInconsistent);
    }
};

struct SoldierRecoverHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!kWounded.applyBoth(reply)) return;
        postInfoAndSoundEvents(note::kUiRecoverOk, valuemap_safe_get(reply, "queue"));
        // The counts lie at the top of this reply, not under "training_info" as they do for troops
        // and traps.
        checkShortfall(reply, "request_soldier_total", "soldier_total", note::kUiHealingInconsistent);
    }
};

struct SoldierRecoverImmediateHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!kWounded.applyBoth(reply)) return;
        postInfoEvent(note::kUiRecoverImmediateOk, reply);
        postSoundEvent(note::kUiRecoverImmediateOk);
    }
};

// Written out instead of using FinishesJob, because the event here carries the whole reply and
// does not depend on a "training_info" member.
struct SoldierRecoverCompleteHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        answered(kWounded, reply);
        if (kWounded.applyBoth(reply)) postInfoAndSoundEvents(note::kUiRecoverCompleteOk, reply);
    }
    void onError(int32_t /*status*/, const ValueMap& /*reply*/) override { refused(kWounded); }
};

struct DismissHospitalSoldierHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Stores both parts without applyBoth, which would announce the queue as well; here only
        // the stock's notification goes out.
        if (!kWounded.storeQueue(reply) || !kWounded.storeStock(reply)) return;
        engine::log("hospital data handler ok");
        notify(kWounded.stockUpdated);
    }
};

struct GetSoldierInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // The barracks are required, while the beast list below is optional and is stored before
        // the notification.
        if (!containsKey(reply, "barracks")) return;
        GameUser::getInstance()->addBarrackDatas(try_get_value_vector(reply, "barracks"));
        if (containsKey(reply, "beast_list")) BuildingDataManager::getInstance()->addBeastiaryDatas(reply);
        notify(kTroops.stockUpdated);
    }
};

struct GetTrapHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "traps")) return;
        GameUser::getInstance()->addTrapDatas(try_get_value_vector(reply, "traps"));
        notify(kTraps.stockUpdated);
    }
};

struct ScoutHandler : ResponseHandler {
    // The reply itself is the march record, so it is stored whole and not looked up under a
    // "queue" member.
    void onSuccess(const ValueMap& march) override {
        GameUser::getInstance()->addMarchQueue(march);
        notify(note::kUiMarchQueuesUpdated, march);
        postInfoAndSoundEvents(note::kUiScountOk, march);
    }
};

}  // namespace

void awaitCompletion(ArmyJob job, int32_t queueId, int32_t status) {
    // The search result is dereferenced without a test for the end, so each ArmyJob value needs
    // its Line in kLines.
    const auto line = std::ranges::find(kLines, job, &Line::job);
    awaited(**line).add(queueId, status);
}

bool isAwaitingCompletion(ArmyJob job, int32_t queueId) {
    const auto line = std::ranges::find(kLines, job, &Line::job);
    // The lookup first drops entries of an earlier session, so after a reconnect the answer is
    // false and the completion can be sent again.
    return awaited(**line).find(queueId) != nullptr;
}

// A reply key is the request's command with "e" in front: "st" is answered by "est", "s" by "es".
// The first handler takes two keys, since "gsi" and "tas" are both answered with barracks data.
void addBattleReplies(ReplyTable& replies) {
    replies.add<GetSoldierInfoHandler>("egsi", "etas");
    replies.add<SoldierTrainingHandler>("est");
    replies.add<SoldierTrainingBatchHandler>("estb");
    replies.add<SoldierTrainingImmediateHandler>("esti");
    replies.add<SoldierTrainingCompleteHandler>("estc");
    replies.add<CancelSoldierTrainingHandler>("ecst");
    replies.add<SoldierDismissHandler>("esd");
    replies.add<SoldierRecoverHandler>("esr");
    replies.add<SoldierRecoverImmediateHandler>("esri");
    replies.add<SoldierRecoverCompleteHandler>("esrc");
    replies.add<CancelSoldierRecoverHandler>("ecsr");
    replies.add<DismissHospitalSoldierHandler>("edhs");
    replies.add<GetTrapHandler>("egwai");
    replies.add<TrapTrainingHandler>("ett");
    replies.add<TrapTrainingImmediateHandler>("etti");
    replies.add<TrapTrainingCompleteHandler>("ettc");
    replies.add<CancelTrapTrainingHandler>("ectt");
    replies.add<TrapDismissHandler>("etd");
    replies.add<ScoutHandler>("es");
}
