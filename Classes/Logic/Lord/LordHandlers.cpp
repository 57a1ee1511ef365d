/*
 * Turns the server's replies about the lord, heroes, skills, profile and research into stored data
 * and notices for the screens. addLordUserReplies binds each handler to its reply command; when
 * such a reply succeeds, onSuccess looks for the keys it needs, writes to the GameUser or a data
 * manager, and then notifies. A handler that does both stores first, so a screen that reads the
 * data on hearing the notice finds the new state. The handlers keep no state of their own, and
 * those for research share storeResearch and the record of awaited completions in LordRequests.
 */
#include "Classes/Logic/Lord/LordHandlers.h"

#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/HeroNames.h"
#include "Classes/Constants/Names/LordQuestNames.h"
#include "Classes/Constants/Names/PresetNames.h"
#include "Classes/Constants/Names/SkillNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/Lord/LordDataManager.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/Lord/LordRequests.h"
#include "Classes/Logic/ResponseHandler.h"
#include "Classes/Plugin/ValueReads.h"

namespace {

GameUser& lordUser() { return *GameUser::getInstance(); }

// The item's id comes from the caller, because the replies to renames and new portraits are not
// read for one.
void announceItemUsed(int32_t itemId) {
    postInfoEvent(note::kUiUseItemOk, ValueMap{{"item_id", itemId}});
    postSoundEvent(note::kUiUseItemOk);
}

// Heroes and lords

struct GeneralUpgradeHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // A level for a hero that has not arrived yet has nothing to go on.
        const auto hero = lordUser().getGeneral();
        if (!VERIFY(hero)) return;
        // The whole reply serves as the hero's map. The first notice only asks for a refresh,
        // while the second carries the reply, so that a listener can read the new level from it.
        hero->fromValueMap(reply);
        notify(note::kUiHeroInfoUpdated);
        notify(note::kUiGeneralLevelUpdated, reply);
    }
};

// The reply may be about another player's hero, so the notice names the owner and a screen can
// pass over heroes it does not show. Without that id nothing is stored or announced.
struct GetHeroInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "target_id")) return;
        lordUser().addGeneral(reply);
        notify(note::kUiHeroInfoUpdated, ValueMap{{note::kHeroInfoOwnerKey, try_get_string_value(reply, "target_id")}});
    }
};

// The list goes to the HeroController, and no notice is posted from here.
struct HeroListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "hero_list")) return;
        HeroController::getInstance()->getAllHeroBack(try_get_value_vector(reply, "hero_list"));
    }
};

// Answered with the same `hero_list` key, so the list handler does all the work.
struct HeroActiveHandler : HeroListHandler {};

struct HeroUnlockHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "hero_item")) return;
        HeroController::getInstance()->unlockHeroBack(try_get_value_map(reply, "hero_item"));
    }
};

// The hero's fields stand at the top level of the reply, which is stored whole and without a check
// for a key.
struct ReviveHeroHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        lordUser().addGeneral(reply);
        notify(note::kUiReviveHeroOk);
    }
};

// Nothing is stored here; the base posts the notice given as its argument.
struct RecruitHeroHandler : Posts<note::kUiRecruitHeroOk> {};

struct GetLordInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // The profile belongs to nobody without the key.
        if (!VERIFY(containsKey(reply, "target_id"))) return;
        GameUser& player = lordUser();
        player.addLordInfo(reply);
        player.setYearUserRanks(try_get_value_vector(reply, "annual_user_rank"));
        player.setSelfYearUserRanks(try_get_value_vector(reply, "my_annual_user_rank"));
        // The ranks are kept for one player at a time, the last one loaded, so the owner's id is
        // stored beside them to tell whose they are.
        player.setYearUserRanksOwner(try_get_string_value(reply, "target_id"));
        // Only the player's own profile may set the scout level. If the player is "12" and the
        // reply is about "34", the ranks are stored with the owner "34" and the scout level stays.
        if (try_get_string_value(reply, "target_id") == player.getId())
            player.setScoutLevel(try_get_int_value(reply, "scout_level"));
        // Camps and their owner change together or not at all. After a reply without camps, both
        // still describe the earlier player, which is why they have an owner apart from that of
        // the ranks.
        if (containsKey(reply, "user_camp_ids")) {
            player.setMyCamps(try_get_value_vector(reply, "user_camp_ids"));
            player.setMyCampsOwner(try_get_string_value(reply, "target_id"));
        }
        notify(note::kUiLordInfoUpdated, ValueMap{{note::kLordInfoOwnerKey, try_get_string_value(reply, "target_id")}});
    }
};

struct LordUpgradeWithResHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        QuestDataManager::getInstance()->parseLordQuestData(reply);
        notify(note::kUiGetUserUpgradeWithResOk);
    }
};

struct GetPreSetsDataHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Without the slot count the reply is dropped whole, and its presets with it.
        if (!containsKey(reply, "slot_max")) return;
        auto* presets = LordDataManager::getInstance();
        presets->setTotalSlots(try_get_int_value(reply, "slot_max"));
        // Without the list the slots are known, and the presets stay as they were.
        if (VERIFY(containsKey(reply, "hero_presets")))
            presets->addPreSetDatas(try_get_value_vector(reply, "hero_presets"));
        // Sent even when the presets were missing, since the number of slots may have changed.
        notify(note::kUiPresetInfoUpdated);
    }
};

// Skill points

void announceSkillLearned(const ValueMap& reply) {
    // Both skill handlers end here, so a point put into a preset also makes the hero screens
    // refresh.
    notify(note::kUiLearnSkillPointOk);
    notify(note::kUiHeroInfoUpdated);
    postInfoAndSoundEvents(note::kUiLearnSkillPointOk, reply);
}

struct LearnSkillPointHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        const auto hero = lordUser().getGeneral();
        // All three keys are checked before the first write, so the skill tree and the two point
        // totals never come from different replies.
        if (!hero || !containsKey(reply, "node") || !containsKey(reply, "skill_point") ||
            !containsKey(reply, "monster_point"))
            return;
        hero->updateSkillDatas(try_get_value_map(reply, "node"));
        // The reply brings the remaining totals, not differences, so they are set and nothing is
        // subtracted here.
        hero->setSkillPoint(try_get_int_value(reply, "skill_point"));
        hero->setMonsterPoint(try_get_int_value(reply, "monster_point"));
        announceSkillLearned(reply);
    }
};

struct LearnPreSetSkillPointHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "presets_id") || !containsKey(reply, "hero_skill")) return;
        const auto preset = LordDataManager::getInstance()->getPreSetData(try_get_int_value(reply, "presets_id"));
        // A preset that is not loaded has nothing to update, and the reply is dropped without a
        // notice.
        if (!preset) return;
        // The tree and the points lie one level down, in `hero_skill`, while the status is read
        // from the top of the reply.
        const ValueMap& skills = try_get_value_map(reply, "hero_skill");
        preset->setStatus(try_get_int_value(reply, "status"));
        preset->updateSkillDatas(try_get_value_map(skills, "skill_tree"));
        preset->setSkillPoint(try_get_int_value(skills, "skill_point"));
        preset->setMonsterPoint(try_get_int_value(skills, "monster_point"));
        announceSkillLearned(reply);
    }
};

struct ResetSkillPointHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        const auto hero = lordUser().getGeneral();
        if (!hero || !containsKey(reply, "general") || !containsKey(reply, "skill")) return;
        // The existing hero object is refilled and not replaced, so whoever holds a pointer to it
        // sees the reset values too.
        hero->fromValueMap(try_get_value_map(reply, "general"));
        hero->addSkillDatas(try_get_value_map(reply, "skill"));
        notify(note::kUiResetSkillPointOk);
        notify(note::kUiHeroInfoUpdated);
        // A reset paid for in diamonds names no item.
        const value_reads::OptionalReads itemOrNone;
        if (containsKey(reply, "item_id")) {
            // The reply already has `item_id`, the key that announceItemUsed would have to build,
            // so it is passed on as it is.
            postInfoEvent(note::kUiUseItemOk, reply);
            postSoundEvent(note::kUiUseItemOk);
        }
    }
};

// The profile

struct ModifyNicknameHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Without the name there is nothing to show, nor an item to have been used.
        if (!VERIFY(containsKey(reply, "nickname"))) return;
        lordUser().setUserName(try_get_string_value(reply, "nickname"));
        notify(note::kUiModityUsernameOk);
        announceItemUsed(LordInfo::kRenameItem);
    }
};

struct ModifyHeroNameHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "hero_name")) return;
        // A missing hero only skips the local change. The server has accepted the name, so the
        // notices still go out and the item still counts as used.
        if (const auto hero = lordUser().getGeneral()) hero->setName(try_get_string_value(reply, "hero_name"));
        notify(note::kUiModifyHeroNameOk);
        notify(note::kUiHeroInfoUpdated);
        announceItemUsed(General::kRenameItem);
    }
};

struct ModifyUserHeadlinesHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Without a loaded lord or the text, the reply is dropped without a notice. Unlike the
        // other profile changes, this one announces no item.
        const auto lord = lordUser().getLordInfo();
        if (!lord || !containsKey(reply, "headlines")) return;
        lord->setHeadLines(try_get_string_value(reply, "headlines"));
        notify(note::kUiLordInfoUpdated);
        notify(note::kUiModifyUserHeadlinesOk);
    }
};

struct ModifyHeadHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        const auto lord = lordUser().getLordInfo();
        // Both are needed before anything happens, so the item is not announced for a portrait
        // that could not be stored.
        if (!lord || !containsKey(reply, "head")) return;
        lord->setHead(try_get_int_value(reply, "head"));
        notify(note::kUiModifyHeadOk);
        notify(note::kUiLordInfoUpdated);
        announceItemUsed(LordInfo::kHeadItem);
    }
};

struct ModifyHeroHeadHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "hero_head")) return;
        const auto hero = lordUser().getGeneral();
        // The portrait may have been changed for a hero other than the current one. If the reply
        // names hero 3 while hero 5 is current, hero 5 keeps its portrait, and the notices below
        // go out all the same.
        if (hero && hero->getHeroId() == try_get_int_value(reply, "hero_id"))
            hero->setHead(try_get_int_value(reply, "hero_head"));
        notify(note::kUiModifyHeroHeadOk);
        notify(note::kUiHeroInfoUpdated);
        announceItemUsed(General::kPortraitItem);
    }
};

// The reply travels with the notice, because the result of the check is not stored anywhere here.
struct CheckUserNameHandler : PostsReply<note::kUiUsernameChecked> {};

// One parser serves both lists of images; the flag reaches addImageResDatas, which gets told by it
// whether they are composed ones.
template <bool kComposed>
struct ImageResourcesHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Stored independently of the list: a reply with only this key updates the head info and
        // ends at the next check, without a notice.
        if (containsKey(reply, "custom_head_info"))
            ActivityDataManager::getInstance()->updateCustomHeadInfo(try_get_value_map(reply, "custom_head_info"));
        if (!containsKey(reply, "image_resources_list")) return;
        ActivityDataManager::getInstance()->addImageResDatas(try_get_value_vector(reply, "image_resources_list"),
                                                             kComposed);
        notify(note::kUiImageResourcePushed);
    }
};
using GetImageResHandler = ImageResourcesHandler<false>;
/// The new images arrive as a push of the list; the reply itself only says whether the change was refused.
struct SetImageResHandler : ResponseHandler {};
using ComposeImageResHandler = ImageResourcesHandler<true>;

// Research

/// Stores the queue and the levels that a research reply has. True if it has levels.
bool storeResearch(const ValueMap& reply) {
    // A research that takes time names its queue and no levels yet; one done at once, its levels and no queue.
    const value_reads::OptionalReads queueOrLevels;
    // A timed research with just `queue` stores the queue and returns false, so its caller plays
    // no finishing sound. One done at once with just `node` stores the levels and returns true. A
    // reply with both stores both.
    if (containsKey(reply, "queue"))
        BuildingDataManager::getInstance()->addResearchQueue(try_get_value_map(reply, "queue"));
    if (!containsKey(reply, "node")) return false;
    lordUser().addTechDatas(try_get_value_map(reply, "node"));
    return true;
}

struct ResearchHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Stored before the notices, and the result is kept because the finishing event must come
        // after them.
        const bool researched = storeResearch(reply);
        notify(note::kUiResearchQueuesUpdated);
        notify(note::kUiTechUpdated, reply);
        // `researched` is true exactly when the reply has `node`, so the event always has its
        // levels to carry.
        if (researched) postInfoAndSoundEvents(note::kUiResearchOk, valuemap_safe_get(reply, "node"));
    }
};

struct ResearchImmediateHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        const bool researched = storeResearch(reply);
        // The completion notice does not depend on the levels; only the info and sound events
        // below do.
        notify(note::kUiResearchCompleteOk);
        notify(note::kUiResearchQueuesUpdated);
        notify(note::kUiTechUpdated);
        if (researched) postInfoAndSoundEvents(note::kUiResearchCompleteOk, valuemap_safe_get(reply, "node"));
    }
};

struct ResearchCompleteHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // The awaited completion is settled first, by the id inside `queue`. If its entry stayed,
        // a later refusal could bring back a status from before this success.
        lord::forgetCompletedQueue(try_get_int_value(try_get_value_map(reply, "queue"), "id"));
        const bool researched = storeResearch(reply);
        notify(note::kUiResearchQueuesUpdated);
        notify(note::kUiTechUpdated);
        if (researched) postInfoAndSoundEvents(note::kUiResearchCompleteOk, valuemap_safe_get(reply, "node"));
    }

    /// The queue was marked idle when the request left; after a refusal it is not.
    void onError(int32_t /*status*/, const ValueMap& /*reply*/) override {
        // The status is put back before the notice, so the screens redraw the queue as running
        // again and not as idle.
        lord::restoreRefusedCompletion();
        notify(note::kUiResearchQueuesUpdated);
    }
};

// The queue's state after the cancellation is taken from the server and stored like that of a new
// research. The notice goes out even without it, so that waiting screens refresh.
struct CancelResearchHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (containsKey(reply, "queue"))
            BuildingDataManager::getInstance()->addResearchQueue(try_get_value_map(reply, "queue"));
        notify(note::kUiResearchQueuesUpdated);
    }
};

}  // namespace

// A reply's command is its request's with an "e" in front: "r" is answered by "er" and "rc" by
// "erc", while "pgl" does not follow this form. A command holds one handler, so adding it again
// replaces the earlier one. The handlers stay registered as long as `replies` lives.
void addLordUserReplies(ReplyTable& replies) {
    replies.add<GeneralUpgradeHandler>("pgl");
    // The unlock of the hero's next level is answered by the hero's push; its own reply is heard only so that a refusal
    // reaches the screens, whose wait would otherwise run its full 30 seconds.
    replies.add<ResponseHandler>("euhl");
    replies.add<GetHeroInfoHandler>("eghi");
    replies.add<HeroListHandler>("eghl");
    replies.add<HeroActiveHandler>("eah");
    replies.add<HeroUnlockHandler>("euh");
    replies.add<ReviveHeroHandler>("erhe");
    replies.add<RecruitHeroHandler>("erher");
    replies.add<GetLordInfoHandler>("egu");
    replies.add<LordUpgradeWithResHandler>("eluwcr");
    replies.add<GetPreSetsDataHandler>("egpd");
    // The notice is all this reply needs, so the posting base is registered directly, without a
    // named type.
    replies.add<Posts<note::kUiPresetResetAnswered>>("epre");

    replies.add<LearnSkillPointHandler>("elsp");
    replies.add<LearnPreSetSkillPointHandler>("eplsp");
    replies.add<ResetSkillPointHandler>("ersp");

    replies.add<ModifyNicknameHandler>("emun");
    replies.add<ModifyHeroNameHandler>("emhn");
    replies.add<ModifyUserHeadlinesHandler>("emuhl");
    replies.add<ModifyHeadHandler>("emuh");
    replies.add<ModifyHeroHeadHandler>("emhh");
    replies.add<CheckUserNameHandler>("ecn");
    replies.add<GetImageResHandler>("egir");
    replies.add<SetImageResHandler>("esir");
    replies.add<ComposeImageResHandler>("ecir");

    replies.add<ResearchHandler>("er");
    replies.add<ResearchImmediateHandler>("eri");
    replies.add<ResearchCompleteHandler>("erc");
    replies.add<CancelResearchHandler>("ecr");
}
