/*
 * Applies the server's answers about the special buildings: tower, hospital, headquarters, prison,
 * graves, temples, casino, march presets and the wall's guards. Each handler passes the reply, or
 * the parts it finds in it, to the manager that owns that data, and then posts a note for the
 * windows to refresh. Storing comes before posting, because a listener may read the manager and
 * not the reply. Some notes carry the reply and others do not, so a new listener has to check
 * which kind it gets. addSpecialBuildingReplies() links the handlers to the reply names.
 */
#include "Classes/Config/Shop/CasinoDesc.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/HeadquartersNames.h"
#include "Classes/Constants/Names/TempleNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Battle/BattleDataManager.h"
#include "Classes/Data/Battle/MarchPresetDataManager.h"
#include "Classes/Data/Battle/MonsterDefenceDataManager.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/CasinoData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Building/BuildingHandlers.h"
#include "Classes/Logic/FeatureManager.h"

namespace {

// Posted as `item_id` with kUiUseItemOk once a captured hero has been renamed.
constexpr int32_t kRenamingItem = 1000045;

BuildingDataManager& cityData() { return *BuildingDataManager::getInstance(); }

// The tower, the hospital and the headquarters

struct TowerDataHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        BattleDataManager::getInstance()->getSentryAlarmPageData()->fromValueMap(reply);
        notify(note::kUiTowerDataUpdated);
    }
};

struct HospitalDataHandler : ResponseHandler {
    // Both maps are expected here and pass through VERIFY, whereas the stronghold reply treats its
    // parts as optional. They are stored independently, and the note goes out in either case.
    void onSuccess(const ValueMap& reply) override {
        GameUser* user = GameUser::getInstance();
        if (VERIFY(containsKey(reply, "queue"))) user->addHospitalQueue(try_get_value_map(reply, "queue"));
        if (VERIFY(containsKey(reply, "hospital"))) user->addHospitalData(try_get_value_map(reply, "hospital"));
        engine::log("hospital data handler ok");
        notify(note::kUiHospitalDataUpdated);
    }
};

// Each part is optional, and one that is absent leaves the stored data as it was. The hospital
// part goes to the same place as in HospitalDataHandler, but only kUiGetStrongholdInfoOk is
// posted, so a listener to the hospital note alone does not hear of it.
struct GetStrongholdInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        GameUser* user = GameUser::getInstance();
        if (containsKey(reply, "barracks")) user->addBarrackDatas(try_get_value_vector(reply, "barracks"));
        if (containsKey(reply, "traps")) user->addTrapDatas(try_get_value_vector(reply, "traps"));
        if (containsKey(reply, "hospital")) user->addHospitalData(try_get_value_map(reply, "hospital"));
        if (containsKey(reply, "embassy")) {
            AllianceDataManager::getInstance()->addReinforceData(try_get_value_map(reply, "embassy"));
        }
        notify(note::kUiGetStrongholdInfoOk);
    }
};

/// The building controller opens the level-up window, where the level has one, and marks it pending until it closes.
struct PushStrongholdLevelupHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override { notify(note::kBuildingUiStrongholdLevelup, reply); }
};

// The prison and the graves

struct GetCaptureListHandler : ResponseHandler {
    // The whole reply is handed over, and the note carries it too.
    void onSuccess(const ValueMap& reply) override {
        cityData().addPrisonDatas(reply);
        notify(note::kBuildingUiPrisonDataUpdated, reply);
    }
};

// The note's name is a template argument, so releasing and executing share one body and differ
// only in what they announce. The same name serves for the note and for the info and sound events.
// Without a `capture_id` nothing is removed or announced.
template <Literal kName>
struct RemovesPrisoner : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "capture_id")) return;
        cityData().removePrisoner(try_get_int_value(reply, "capture_id"));
        notify(kName.text, reply);
        postInfoAndSoundEvents(kName.text, reply);
    }
};

struct ExecuteCaptureHandler : RemovesPrisoner<note::kBuildingUiCaptureExecuted> {};
struct ReleaseCaptureHandler : RemovesPrisoner<note::kBuildingUiCaptureReleased> {};

// Posts two kinds of news: the changed name for the prison, and the use of an item through the
// info and sound events.
struct ModifyCaptureHeroNameHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        cityData().modifyPrisonerName(reply);
        notify(note::kBuildingUiCaptureNameChanged, reply);
        postInfoEvent(note::kUiUseItemOk, ValueMap{{"item_id", kRenamingItem}});
        postSoundEvent(note::kUiUseItemOk);
    }
};

// The two lists are stored under the uid in the reply, so the graves of different players stay
// apart. A reply without that uid is dropped, since its lists would belong to nobody. Either list
// may be missing, and the note is still posted.
struct GetGraveDataHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!isBaseType(reply, "target_uid")) return;
        const std::string uid = try_get_string_value(reply, "target_uid");
        if (isValueVector(reply, "execute_list"))
            cityData().addKillingHeroes(uid, try_get_value_vector(reply, "execute_list"));
        if (isValueVector(reply, "bekill_list"))
            cityData().addBekilledHeros(uid, try_get_value_vector(reply, "bekill_list"));
        notify(note::kBuildingUiGraveDataUpdated, reply);
    }
};

// Temples

struct GetTempleInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        cityData().addTempleDatas(reply);
        notify(note::kUiGetTempleInfoOk);
    }
};

struct TempleComposeHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Stored whatever the reply holds, while the note below waits for a `temple_list`. A reply
        // without the list therefore announces no composed temple.
        cityData().addTempleDatas(reply);
        if (containsKey(reply, "temple_list")) notify(note::kUiTempleComposeOk, reply);
    }
};

// The casino

void storeCasino(const ValueMap& reply) {
    // Both calls read the same reply: one takes the descriptions, the other the player's casino
    // data.
    CasinoDesc::addCasinoDescs(reply);
    CasinoData::setCasinoData(reply);
}

// For replies that describe a single casino in `casino_item`. Without that key the known
// descriptions stay as they are.
void storeLottery(const ValueMap& reply) {
    if (containsKey(reply, "casino_item")) CasinoDesc::addCasinoDesc(try_get_value_map(reply, "casino_item"));
}

struct GetCasinoInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        storeCasino(reply);
        // Of the casino handlers, only this one stores prizes, so the replies to a reward, a chest
        // or a mode leave the prize list unchanged.
        CasinoPrizeDesc::addCasinoPrizeDescs(reply);
        notify(note::kUiCasinoEventUpdate);
    }
};

// The description comes from the nested `casino_item`, but the player's data is read from the top
// level of the same reply.
struct GetCasinoRewardHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        storeLottery(reply);
        CasinoData::setCasinoData(reply);
        notify(note::kUiCasinoRewardUpdate, reply);
    }
};

// Refreshes at most the one description. CasinoData is not touched, and the note carries no reply,
// so listeners must read the stored description.
struct CasinoChestChooseHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        storeLottery(reply);
        notify(note::kUiCasinoChestChooseUpdate);
    }
};

struct CasinoChestRewardHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        storeCasino(reply);
        notify(note::kUiCasinoChestRewardUpdate, reply);
    }
};

struct CasinoModeChangeHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        storeCasino(reply);
        notify(note::kUiCasinoModeChangeUpdate);
        // The same note as after a full casino reply, so windows that listen only for that one
        // refresh as well.
        notify(note::kUiCasinoEventUpdate);
    }
};

// March presets. A change that the player made comes back as the push; the answers only end the editor's wait.

struct PresetResetHandler : Posts<note::kUiMarchPresetAnswered> {};
// Shares its note with the reset, so a listener cannot tell from the name which of the two was
// answered.
struct PresetUpdateHandler : Posts<note::kUiMarchPresetAnswered> {};

// Takes the whole list of presets. A reply without the list changes nothing and posts nothing.
struct PresetGetAllHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "presets_march_data_list")) return;
        MarchPresetDataManager::getInstance()->addPreSetDatas(try_get_value_vector(reply, "presets_march_data_list"));
        notify(note::kUiPresetInfoChange);
    }
};

// Here the reply itself is one preset, not a list. It posts the same note as the full list, so a
// window needs one listener for both.
struct PresetInfoPushHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        MarchPresetDataManager::getInstance()->addPreSetData(reply, true);
        notify(note::kUiPresetInfoChange);
    }
};

// The wall's guards

struct MonsterDefenceGetAllHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "monster_defenses")) return;
        MonsterDefenceDataManager::getInstance()->addMonsterDefenceDatas(
            try_get_value_vector(reply, "monster_defenses"));
        notify(note::kUiMonsterDefenceInfoChange, reply);
    }
};

// The reply is itself the entry of one guard, so it is stored whole and without a check for a key.
struct MonsterDefenceAllocateHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        MonsterDefenceDataManager::getInstance()->addMonsterDefenceData(reply);
        notify(note::kUiMonsterDefenceInfoChange, reply);
    }
};

// A cancelled guard is stored just like an allocated one: the entry in the reply is added, and
// nothing is deleted here.
struct MonsterDefenceCancelHandler : MonsterDefenceAllocateHandler {};

}  // namespace

// The only way to these handlers from outside, as their types are private to this file. Some names
// are written out and the casino's come from `cmd` constants, but either kind must equal the name
// of the reply.
void addSpecialBuildingReplies(ReplyTable& replies) {
    replies.add<TowerDataHandler>("eost");
    replies.add<HospitalDataHandler>("eop");
    replies.add<GetStrongholdInfoHandler>("egshi");
    replies.add<PushStrongholdLevelupHandler>("psl");
    replies.add<GetCaptureListHandler>("egcal");
    replies.add<ReleaseCaptureHandler>("erca");
    replies.add<ExecuteCaptureHandler>("eec");
    replies.add<ModifyCaptureHeroNameHandler>("emchn");
    replies.add<GetGraveDataHandler>("egci");
    replies.add<GetTempleInfoHandler>("egtl");
    replies.add<TempleComposeHandler>("etc");
    replies.add<GetCasinoInfoHandler>(cmd::kGetCasinoInfoReply);
    replies.add<GetCasinoRewardHandler>(cmd::kGetCasinoRewardReply);
    replies.add<CasinoChestChooseHandler>(cmd::kChooseCasinoChestReply);
    replies.add<CasinoChestRewardHandler>(cmd::kClaimCasinoChestRewardReply);
    replies.add<CasinoModeChangeHandler>(cmd::kChangeCasinoModeReply);
    replies.add<PresetGetAllHandler>("egpmd");
    replies.add<PresetInfoPushHandler>("ppmds");
    replies.add<PresetResetHandler>("epmr");
    replies.add<PresetUpdateHandler>("epmu");
    replies.add<MonsterDefenceGetAllHandler>("egmdi");
    replies.add<MonsterDefenceAllocateHandler>("emdfa");
    replies.add<MonsterDefenceCancelHandler>("emdfca");
}
