#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/Logic/ResponseHandler.h"

namespace {

/// Troops, traps and the wounded are each a queue and a stock, with their own keys and notifications.
struct Line {
    void (GameUser::*addQueue)(const ValueMap&) = nullptr;
    void (GameUser::*addStock)(const ValueMap&) = nullptr;
    const char* stockKey = "";
    const char* queueUpdated = "";
    const char* stockUpdated = "";

    // These are false if the reply lacks their member.
    bool storeQueue(const ValueMap& reply) const { return store(addQueue, reply, "queue"); }
    bool storeStock(const ValueMap& reply) const { return store(addStock, reply, stockKey); }
    bool applyQueue(const ValueMap& reply) const { return storeQueue(reply) && announce(); }
    bool applyBoth(const ValueMap& reply) const { return storeQueue(reply) && storeStock(reply) && announce(); }

    bool announce() const {
        notify(queueUpdated);
        notify(stockUpdated);
        return true;
    }

    static bool store(void (GameUser::*add)(const ValueMap&), const ValueMap& reply, const char* key) {
        if (!containsKey(reply, key)) return false;
        (GameUser::getInstance()->*add)(try_get_value_map(reply, key));
        return true;
    }
};

constexpr Line kTroops{&GameUser::addTrainingQueue, &GameUser::addBarrackData, "soldier", "ui_training_queues_updated",
                       "ui_soldier_data_updated"};
constexpr Line kTraps{&GameUser::addTrapQueue, &GameUser::addTrapData, "trap", "ui_trap_queues_updated",
                      "ui_trap_data_updated"};
constexpr Line kWounded{&GameUser::addHospitalQueue, &GameUser::addHospitalData, "hospital",
                        "ui_recover_queues_updated", "ui_hospital_data_updated"};

const ValueMap& trainingInfo(const ValueMap& reply) { return try_get_value_map(reply, "training_info"); }

/// Tells the screens if the server took on some units, but fewer than were asked for.
void checkShortfall(const ValueMap& counts, const char* askedKey, const char* gotKey, const char* notification) {
    const int32_t got = try_get_int_value(counts, gotKey);
    if (got >= 1 && got < try_get_int_value(counts, askedKey)) notify(notification, counts);
}

void checkTroopShortfall(const ValueMap& reply) {
    checkShortfall(trainingInfo(reply), "request_soldier_nums", "soldier_nums", "ui_training_soldier_inconsistent");
}

bool startJob(const Line& line, const char* event, const ValueMap& reply) {
    if (!line.applyQueue(reply)) return false;
    postInfoAndSoundEvents(event, valuemap_safe_get(reply, "queue"));
    return true;
}

template <const Line& kLine, Literal kEvent, bool kImmediate>
struct FinishesJob : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!kLine.applyBoth(reply)) return;
        if (kImmediate) notify(kEvent.text);
        if (containsKey(reply, "training_info")) postInfoAndSoundEvents(kEvent.text, trainingInfo(reply));
    }
};

template <const Line& kLine>
struct CancelsJob : ResponseHandler {
    void onSuccess(const ValueMap& reply) override { kLine.applyQueue(reply); }
};

template <const Line& kLine>
struct Dismisses : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (kLine.storeStock(reply)) notify(kLine.stockUpdated);
    }
};

struct SoldierTrainingImmediateHandler : FinishesJob<kTroops, "ui_training_immediate_ok", true> {};
struct SoldierTrainingCompleteHandler : FinishesJob<kTroops, "ui_training_complete_ok", false> {};
struct TrapTrainingImmediateHandler : FinishesJob<kTraps, "ui_trap_immediate_ok", true> {};
struct TrapTrainingCompleteHandler : FinishesJob<kTraps, "ui_trap_complete_ok", false> {};
struct CancelSoldierTrainingHandler : CancelsJob<kTroops> {};
struct CancelTrapTrainingHandler : CancelsJob<kTraps> {};
struct CancelSoldierRecoverHandler : CancelsJob<kWounded> {};
struct SoldierDismissHandler : Dismisses<kTroops> {};
struct TrapDismissHandler : Dismisses<kTraps> {};

struct SoldierTrainingHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (startJob(kTroops, "ui_training_ok", reply)) checkTroopShortfall(reply);
    }
};

struct SoldierTrainingBatchHandler : SoldierTrainingImmediateHandler {
    enum Type : int32_t { kQueued = 0, kAtOnce = 1 };

    void onSuccess(const ValueMap& reply) override {
        const int32_t type = try_get_int_value(reply, "type");
        if (type == kAtOnce) return SoldierTrainingImmediateHandler::onSuccess(reply);
        if (type != kQueued || !startJob(kTroops, "ui_training_ok", reply)) return;
        // TODO(UIManager): if (try_get_longlong_value(reply, "used_diamond") == 0) showInfo("", tr("N604056"), "", 2);
        checkTroopShortfall(reply);
    }
};

struct TrapTrainingHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (startJob(kTraps, "ui_trap_ok", reply))
            checkShortfall(trainingInfo(reply), "rquest_trap_nums", "trap_nums", "ui_training_traps_inconsistent");
    }
};

struct SoldierRecoverHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!kWounded.applyBoth(reply)) return;
        postInfoAndSoundEvents("ui_recover_ok", valuemap_safe_get(reply, "queue"));
        checkShortfall(reply, "request_soldier_total", "soldier_total", "ui_healing_inconsistent");
    }
};

struct SoldierRecoverImmediateHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!kWounded.applyBoth(reply)) return;
        postInfoEvent("ui_recover_immediate_ok", reply);
        postSoundEvent("ui_recover_immediate_ok");
    }
};

struct SoldierRecoverCompleteHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (kWounded.applyBoth(reply)) postInfoAndSoundEvents("ui_recover_complete_ok", reply);
    }
};

struct DismissHospitalSoldierHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!kWounded.storeQueue(reply) || !kWounded.storeStock(reply)) return;
        engine::log("hospital data handler ok");
        notify(kWounded.stockUpdated);
    }
};

struct GetSoldierInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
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
    void onSuccess(const ValueMap& march) override {
        GameUser::getInstance()->addMarchQueue(march);
        notify("ui_march_queues_updated", march);
        postInfoAndSoundEvents("ui_scount_ok", march);
    }
};

}  // namespace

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
