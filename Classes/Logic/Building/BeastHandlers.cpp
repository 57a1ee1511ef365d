/*
 * Applies the server's replies about beasts to the shared BuildingDataManager and then tells the
 * listeners. addBeastReplies ties each reply name to a handler type; the handler stores the data
 * first and notifies second, so that a listener reading the manager finds the new state. Handlers
 * that differ only in a result kind or a notification name share a template or a base.
 */
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Names/BeastNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Names/SuperBeastNames.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Logic/Building/BuildingHandlers.h"
#include "Classes/Logic/FeatureManager.h"

namespace {

constexpr const char* kBeastChanged = note::kUiSuperBeastDataChange;
// Serves as the default for a missing evolve_quality, so a reply that carries -1 is treated like
// one without the field.
constexpr int32_t kNoEvolveQuality = -1;

BuildingDataManager& city() { return *BuildingDataManager::getInstance(); }

/// The reply is the beast itself.
template <BuildingDataManager::BeastResult kResult>
struct StoresBeast : ResponseHandler {
    // kResult goes to the manager along with the data and is the only difference between the
    // handlers built on this template.
    void onSuccess(const ValueMap& reply) override {
        city().addBeastiaryData(reply, kResult);
        notify(kBeastChanged, reply);
    }
};

/// A reply that names an evolve quality is announced under a name of its own.
template <const char* kWithQuality>
struct StoresEvolution : ResponseHandler {
    // With an evolve_quality of 3, listeners get kWithQuality without the reply, and kBeastChanged
    // is not sent. Without the field they get kBeastChanged with the reply.
    void onSuccess(const ValueMap& reply) override {
        city().addBeastiaryData(reply, BuildingDataManager::kNoWindow);
        if (try_get_int_value(reply, "evolve_quality", kNoEvolveQuality) != kNoEvolveQuality)
            return notify(kWithQuality);
        notify(kBeastChanged, reply);
    }
};

struct UnlockSuperBeastHandler : StoresBeast<BuildingDataManager::kUnlocked> {};
struct UpgradeSuperBeastQualityHandler : StoresBeast<BuildingDataManager::kQualityRaised> {};
struct DegenerationSuperBeastHandler : StoresBeast<BuildingDataManager::kNoWindow> {};
// The name is a template argument, so it must be a constant with static storage; a string literal
// would not compile.
struct LockSuperBeastTmpEvolvePropHandler : StoresEvolution<note::kUiActiveEvolvePropModifyOk> {};
// Inherits the lock handler, so a reset that names a quality is announced under the same name as a
// lock.
struct ResetSuperBeastTmpEvolvePropHandler : LockSuperBeastTmpEvolvePropHandler {};
struct SaveSuperBeastTmpEvolvePropHandler : StoresEvolution<note::kUiSaveEvolvePropModifyOk> {};

struct ActiveEvolvePropModifyHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        city().addBeastiaryData(reply, BuildingDataManager::kNoWindow);
        // Sent whether or not the reply names a quality, unlike in StoresEvolution.
        notify(note::kUiActiveEvolvePropModifyOk);
    }
};

struct GetFreeSuperBeastTimesHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        city().updateFreeTimes(reply);
        notify(kBeastChanged, reply);
    }
};

struct FeedSuperBeastHandler : GetFreeSuperBeastTimesHandler {
    void onSuccess(const ValueMap& reply) override {
        city().addBeastiaryData(reply, BuildingDataManager::kNoWindow);
        // The base updates the free times and sends the one notification, so the beast has to be
        // stored before this call.
        GetFreeSuperBeastTimesHandler::onSuccess(reply);
    }
};

struct FreeFeedSuperBeastHandler : FeedSuperBeastHandler {};

struct BeastiaryUnlockHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // A reply without a building changes nothing and notifies nobody, neither of success nor
        // of failure.
        if (!containsKey(reply, "building")) return;
        city().addBuilding(try_get_value_map(reply, "building"));
        // Goes out before the unlock notice, so listeners to that notice come after the city has
        // been told of the new building.
        notify(note::kBuildingUpdated);
        // The same notice goes out either way; the function switch decides only whether it carries
        // the reply.
        if (FunctionDesc::isOpen("unlcok_beastiary")) return notify(note::kUnlockBeastiaryOk, reply);
        notify(note::kUnlockBeastiaryOk);
    }
    /// The city lets the player try again.
    void onError(int32_t, const ValueMap& reply) override { notify(note::kUnlockBeastiaryFailed, reply); }
};

struct GetBeastiaryInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        city().addBeastiaryDatas(reply);
        notify(note::kUiGetBeastListInfoOk);
    }
};

}  // namespace

void addBeastReplies(ReplyTable& replies) {
    // Apart from pssbi, each name is a command that BuildingManager sends with an e in front: ub
    // pairs with eub, gsbff with egsbff. A renamed command needs its reply renamed here too.
    replies.add<BeastiaryUnlockHandler>("eub");
    replies.add<GetBeastiaryInfoHandler>("egbl");
    replies.add<UnlockSuperBeastHandler>("eusb");
    replies.add<UpgradeSuperBeastQualityHandler>("eusbq");
    replies.add<DegenerationSuperBeastHandler>("ersbq");
    replies.add<FeedSuperBeastHandler>("pssbi");
    replies.add<FreeFeedSuperBeastHandler>("efsb");
    replies.add<GetFreeSuperBeastTimesHandler>("egsbff");
    replies.add<LockSuperBeastTmpEvolvePropHandler>("elsbtep");
    replies.add<ResetSuperBeastTmpEvolvePropHandler>("ersbtep");
    replies.add<SaveSuperBeastTmpEvolvePropHandler>("essbtep");
    replies.add<ActiveEvolvePropModifyHandler>("eabepm");
}
