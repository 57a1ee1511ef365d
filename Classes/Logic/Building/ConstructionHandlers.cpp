/*
 * Applies the server's answers about constructing, upgrading, removing and moving buildings. A
 * handler first checks that the reply holds the maps it needs, then stores them in
 * BuildingDataManager, and then posts notes, so that listeners read the new state. Timed jobs
 * bring a building and a queue, while immediate ones need only the building. Completions also
 * share a process-wide list of awaited requests, which lets a refusal restore the status of a
 * queue. addConstructionReplies() ties each handler to the name of its reply.
 */
#include <fmt/format.h>

#include <deque>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Controller/WarehouseDataController.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Logic/AwaitedCompletions.h"
#include "Classes/Logic/Building/BuildingHandlers.h"
#include "Classes/Logic/FeatureManager.h"

namespace {

BuildingDataManager& buildingData() { return *BuildingDataManager::getInstance(); }
const ValueMap& buildingOf(const ValueMap& reply) { return try_get_value_map(reply, "building"); }
const ValueMap& queueOf(const ValueMap& reply) { return try_get_value_map(reply, "queue"); }
// A timed job is usable only with both maps. Handlers that ask this ignore a reply with just one
// of them, and so avoid storing half a job.
bool hasJob(const ValueMap& reply) { return containsKey(reply, "building") && containsKey(reply, "queue"); }
bool isRemoved(const ValueMap& reply) { return try_get_int_value(buildingOf(reply), "status") == Building::kAbsent; }

void apply(const ValueMap& reply) {
    buildingData().addBuilding(buildingOf(reply));
    buildingData().addBuildingQueue(queueOf(reply));
}

void notifyCityChanged() {
    notify(note::kBuildingUpdated);
    notify(note::kUiBuildingQueuesUpdated);
}

// The guide trigger's id joins type and level: type 12 at level 3 gives `first_build_12_3`. The
// headquarters gets the info and sound events but no trigger.
void announceFinished(const char* event, const ValueMap& reply) {
    postInfoAndSoundEvents(event, buildingOf(reply));
    const int32_t type = try_get_int_value(buildingOf(reply), "itemid");
    if (type == BuildingType::kHeadquarters) return;
    notify(guide::trigger::kNotification,
           {{"id", fmt::format("first_build_{}_{}", type, try_get_int_value(buildingOf(reply), "level"))}});
}

// Asks for no queue, since nothing is left running. A false result means that nothing was stored
// or posted, so callers must not announce anything then.
bool applyImmediate(const ValueMap& reply) {
    if (!containsKey(reply, "building")) return false;
    buildingData().addBuilding(buildingOf(reply));
    notify(note::kBuildingUpdated, reply);
    notify(note::kBuildingUpdatedAnimation, reply);
    notify(note::kUiBuildingQueuesUpdated);
    return true;
}

// Unlike notifyCityChanged(), this hands the reply to the listeners of kBuildingUpdated.
bool applyJob(const ValueMap& reply) {
    if (!hasJob(reply)) return false;
    apply(reply);
    notify(note::kBuildingUpdated, reply);
    notify(note::kUiBuildingQueuesUpdated);
    return true;
}

// Keeps the entry and changes only its status, which the check for a new building reads as a free
// plot. False means that the id is unknown.
bool markAbsent(int32_t buildingId) {
    const auto building = buildingData().getBuilding(buildingId);
    if (building) building->setStatus(Building::kAbsent);
    return building != nullptr;
}

struct BuildingConstructionHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!hasJob(reply)) return;
        apply(reply);
        notifyCityChanged();
        notify(note::kBuildingUiConstructionOk);
        postInfoAndSoundEvents(note::kBuildingUiConstructionOk, buildingOf(reply));
    }
};

struct BuildingConstructionImmediateHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (applyImmediate(reply)) announceFinished(note::kBuildingUiConstructionImmediateOk, reply);
    }
};

// The info event goes out for each stored job. The sound needs a `source` of 0 and no `boost_info`
// in the queue, so a sped-up job stays silent.
struct BuildingUpgradeHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!applyJob(reply)) return;
        notify(note::kBuildingUiUpgradeOk);
        postInfoEvent(note::kBuildingUiUpgradeOk, buildingOf(reply));
        // The same reply tells of a job that was only sped up.
        if (try_get_int_value(queueOf(reply), "source") == 0 && !containsKey(queueOf(reply), "boost_info"))
            postSoundEvent(note::kBuildingUiUpgradeOk, buildingOf(reply));
    }
};

struct BuildingUpgradeImmediateHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!applyImmediate(reply)) return;
        notify(note::kBuildingUiUpgradeImmediateOk);
        announceFinished(note::kBuildingUiUpgradeImmediateOk, reply);
    }
};

// One list for the whole process: awaitCompletion() adds to it, and BuildingCompleteHandler takes
// entries off on success or refusal.
AwaitedCompletions& awaitedCompletions() { return engine::processState<AwaitedCompletions>(); }

struct BuildingCompleteHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Its own entry, and those of earlier requests whose replies were lost.
        awaitedCompletions().answered(try_get_int_value(queueOf(reply), "id"));
        // By now the awaited entry is settled, even if the reply is otherwise unusable. Without a
        // plain `status` the job is still stored, but no end is announced, as isRemoved() could
        // not tell a removal from a finished building.
        if (!applyJob(reply) || !isBaseType(buildingOf(reply), "status")) return;
        // A finished removal gets its own event and must not reach announceFinished(), which would
        // trigger the guide for a building that is gone.
        if (isRemoved(reply)) return postInfoAndSoundEvents(note::kBuildingUiRemoveCompleteOk, buildingOf(reply));
        announceFinished(note::kBuildingUiCompleteOk, reply);
    }

    /// The refusal names no queue: it answers the oldest completion still awaited, whose queue is busy again.
    void onError(int32_t /*status*/, const ValueMap& /*reply*/) override {
        const auto oldest = awaitedCompletions().refused();
        // An entry without a status has nothing to restore, but refused() has already been called
        // for it.
        if (!oldest || !oldest->status) return;
        const auto queue = buildingData().getBuildingQueue(oldest->queueId);
        // Only a queue that still looks idle is put back. If newer data has given it another
        // status, the older one must not overwrite that. For example, an awaited status of 2
        // returns to an idle queue, while a queue now at 1 keeps its 1.
        if (!queue || !queue->isIdle()) return;
        queue->setStatus(*oldest->status);
        notify(note::kUiBuildingQueuesUpdated);
    }
};

// Ends a job for nothing, whether it was a removal or a building job. A removal only marks the
// known building absent, and the rest of the reply's building map is not stored.
struct BuildingFreeHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!hasJob(reply)) return;
        if (isRemoved(reply)) {
            markAbsent(try_get_int_value(buildingOf(reply), "id"));
            postInfoAndSoundEvents(note::kBuildingUiRemoveCompleteOk, buildingOf(reply));
        } else {
            buildingData().addBuilding(buildingOf(reply));
            announceFinished(note::kBuildingUiFreeOkInfo, reply);
            notify(note::kBuildingUpdatedAnimation, reply);
        }
        // Stored before the three notes below, so that their listeners find the queue's new state.
        buildingData().addBuildingQueue(queueOf(reply));
        notify(note::kBuildingUpdated, reply);
        notify(note::kBuildingUiFreeOk, reply);
        notify(note::kUiBuildingQueuesUpdated);
    }
};

// This is the start of the removal, not its end. The end arrives as a completion or a free finish,
// whose building then has status kAbsent.
struct BuildingRemoveHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!hasJob(reply)) return;
        apply(reply);
        notifyCityChanged();
        postInfoAndSoundEvents(note::kBuildingUiRemoveOk, buildingOf(reply));
    }
};

// The reply holds the building's `id` at its top level, with no building or queue map. An id that
// the city does not know posts kUserDataError and leaves out the usual notes.
struct BuildingBurnUpHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "id")) return;
        if (!markAbsent(try_get_int_value(reply, "id"))) return notify(note::kUserDataError);
        notifyCityChanged();
        postInfoAndSoundEvents(note::kBuildingUiBurnUpOk, reply);
    }
};

struct CancelBuildingUpgradeHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        apply(reply);
        notifyCityChanged();
        notify("building_ui_cancel_upgrade_ok");
    }
};

struct BuildingExchangePositionHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "update_buildings")) return;
        // The reset has to come before the new data: done afterwards, it would clear the positions
        // after the moved buildings had been added.
        BuildingConfigManager::getInstance()->resetBuildingPositions();
        buildingData().addBuildings(try_get_value_vector(reply, "update_buildings"));
        notify(note::kBuildingUpdated);
        notify(note::kUiEnterBuildingEditMode);
    }
};

// Changes a building without any job, so neither the queue note nor kBuildingUpdated is posted.
struct BuildingProductHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "building")) return;
        buildingData().addBuilding(buildingOf(reply));
        notify(note::kUiSetResourceProductionOk);
    }
};

}  // namespace

// Stands outside the anonymous namespace, so code elsewhere can use this handler. A reply without
// `user_resource` leaves the warehouse data as it was.
void BuildingWarehouseSaveHandler::onSuccess(const ValueMap& reply) {
    if (!containsKey(reply, "user_resource")) return;
    WarehouseDataController::getInstance()->fromValueVector(try_get_value_vector(reply, "user_resource"));
}

// `status` is what the queue returns to if the server refuses. Left empty, the request is still
// listed, so that refusals are matched in order, but nothing is restored.
void awaitCompletion(int32_t queueId, std::optional<int32_t> status) { awaitedCompletions().add(queueId, status); }

// The handler types are private to this file, so this function is what makes them reachable. A
// name must match the server's reply exactly for its handler to run.
void addConstructionReplies(ReplyTable& replies) {
    replies.add<BuildingConstructionHandler>("ebnc");
    replies.add<BuildingConstructionImmediateHandler>("ebnci");
    replies.add<BuildingUpgradeHandler>("ebu");
    replies.add<BuildingUpgradeImmediateHandler>("ebui");
    replies.add<BuildingCompleteHandler>("ebc");
    replies.add<BuildingFreeHandler>("ebf");
    replies.add<BuildingRemoveHandler>("ebr");
    replies.add<BuildingBurnUpHandler>("ebbu");
    replies.add<CancelBuildingUpgradeHandler>("ecbu");
    replies.add<BuildingExchangePositionHandler>("ebep");
    replies.add<BuildingProductHandler>("esrpr");
}
