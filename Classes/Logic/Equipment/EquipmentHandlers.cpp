/*
 * Applies the server's answers on forging, composing, gems, worn equipment and magic formulas. A
 * handler describes its work as an Answer; answer() checks the required members, hands members to
 * their owners through targets(), then logs, posts and announces. Data is thus in place before a
 * listener hears of it. Handlers that need an extra step override onSuccess and call the base
 * version before or after it. A member that a new reply carries needs an entry in targets(), or
 * apply passes over it.
 */
#include "Classes/Logic/Equipment/EquipmentHandlers.h"

#include <functional>

#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/ForgeGemNames.h"
#include "Classes/Constants/Names/MagicHouseNames.h"
#include "Classes/Constants/Names/PresetNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/Lord/LordDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"

namespace {

constexpr char kForgeQueue[] = "equipment_forge_queue";
constexpr char kHeroEquipment[] = "general_equipment";

EquipmentDataManager& equipmentStore() { return *EquipmentDataManager::getInstance(); }

ValueVector listOf(const Value& value) { return value.asValueVector(); }

/// The owned pieces, and with them the copies that the hero and the presets keep of those that they wear.
void addEquipment(const Value& list) {
    // The store comes first: owned is read back from it, and the hero's and presets' copies are
    // refreshed from that. Refreshing earlier would give them the old pieces. The hero can be
    // missing, hence the test.
    equipmentStore().addEquipmentDatas(listOf(list));
    const auto& owned = equipmentStore().getEquipmentDatas();
    if (const auto hero = GameUser::getInstance()->getGeneral()) hero->refreshEquipmentInfos(owned);
    for (const auto& [id, preset] : LordDataManager::getInstance()->getPreSetDatas())
        preset->refreshEquipmentInfos(owned);
}

using Apply = std::function<void(const Value&)>;
/// Where each member of a reply goes.
const std::map<std::string_view, Apply>& targets() {
    // Built at the first call and kept. The keys are views of literals and constants that live as
    // long as the program, and the functions look up their managers when called, so no pointer to
    // a manager is held here.
    static const std::map<std::string_view, Apply> kTargets{
        {kForgeQueue, [](const Value& queue) { equipmentStore().addEquipmentForgeQueue(queue.asValueMap()); }},
        {"equipment", addEquipment},
        {"material", [](const Value& list) { equipmentStore().addMaterialDatas(listOf(list)); }},
        {"gem", [](const Value& list) { equipmentStore().addGemDatas(listOf(list)); }},
        {"core", [](const Value& list) { equipmentStore().addCoreDatas(listOf(list)); }},
        {"piece", [](const Value& list) { equipmentStore().addPieceDatas(listOf(list)); }},
        {"equipment_key", [](const Value& key) { equipmentStore().setEquipmentSQLId(key.asInt()); }},
        {kHeroEquipment, [](const Value& equipment) { addGeneralEquipment(equipment.asValueMap()); }},
        {"equipment_bag_limit",
         [](const Value& limit) { GameUser::getInstance()->setEquipmentBagLimit(limit.asInt()); }},
        {"item_list", [](const Value& items) { GameUser::getInstance()->modifyItems(listOf(items)); }},
        {"forge_piece_nums", [](const Value& count) { equipmentStore().setPieceSlotNums(count.asInt()); }},
        {"equip_special_accessory_nums",
         [](const Value& count) { equipmentStore().setSpecialAccessoryNums(count.asInt()); }},
        {"material_level_max", [](const Value& level) { equipmentStore().setMaterialMaxLevel(level.asInt()); }},
        {"gem_level_max", [](const Value& level) { equipmentStore().setGemMaxLevel(level.asInt()); }},
        {"core_level_max", [](const Value& level) { equipmentStore().setCoreMaxLevel(level.asInt()); }},
        {"piece_level_max", [](const Value& level) { equipmentStore().setPieceMaxLevel(level.asInt()); }},
        {"user_magic_formula",
         [](const Value& ids) {
             // Clearing first makes the reply's list the whole truth: with 3 and 5 held, a reply
             // of 5 and 8 leaves 5 and 8.
             equipmentStore().ownedMagicFormulaIds.clear();
             for (const Value& id : ids.asValueVector()) equipmentStore().ownedMagicFormulaIds.push_back(id.asInt());
         }},
        {"equipment_ids", [](const Value& ids) { equipmentStore().resetEquipmentDatasNewFlag(listOf(ids)); }},
    };
    return kTargets;
}

/// Hands each of these members that the reply has to its owner, in this order.
void apply(const ValueMap& reply, const std::vector<std::string_view>& keys) {
    for (const std::string_view key : keys) {
        const auto found = reply.find(std::string(key));
        const auto target = targets().find(key);
        // A key that the reply lacks is skipped, and so is one without a target. The second case
        // lets PreSetHandler require members that it stores itself, but a misspelt key goes
        // unnoticed too.
        if (found != reply.end() && target != targets().end()) target->second(found->second);
    }
}

bool hasAll(const ValueMap& reply, const std::vector<std::string_view>& keys) {
    // An empty list of keys gives true, so an Answer without required members goes ahead with any
    // reply.
    return std::ranges::all_of(keys, [&](std::string_view key) { return containsKey(reply, key); });
}

struct Post {
    const char* name;
    // False posts the bare name; true passes the whole reply to the listeners.
    bool withReply = false;
};

/// What a reply does: nothing without its required members; else it applies them and the others, logs, posts, and
/// announces its event to the player.
struct Answer {
    std::vector<std::string_view> required;
    // Optional members: one that the reply lacks is skipped, and its owner keeps what it had.
    std::vector<std::string_view> applied;
    const char* logged = nullptr;
    std::vector<Post> posts;
    const char* event = nullptr;
};

void answer(const ValueMap& reply, const Answer& how) {
    // The check precedes any change, so a reply that lacks a required member leaves no
    // half-applied state.
    if (!hasAll(reply, how.required)) return;
    apply(reply, how.required);
    apply(reply, how.applied);
    if (how.logged) engine::log("%s", how.logged);
    for (const Post& post : how.posts) {
        if (post.withReply) {
            notify(post.name, reply);
        } else {
            notify(post.name);
        }
    }
    if (how.event) postInfoAndSoundEvents(how.event, reply);
}

/// A handler that does what its Answer says, and posts `kError`, if there is one, for a refusal.
template <Literal kError = "">
struct AnswerHandler : ResponseHandler {
    // Asked anew for each reply; members that the designated initialisers leave out keep their
    // defaults: empty lists and null pointers.
    virtual Answer how() const = 0;
    void onSuccess(const ValueMap& reply) override { answer(reply, how()); }
    // A refusal applies nothing; its status and reply are not read.
    void onError(int32_t /*status*/, const ValueMap& /*reply*/) override {
        if (kError.text[0] != '\0') notify(kError.text);
    }
};

/// Stops after the hero's equipment when the queue is missing.
struct EquipmentDataHandler : AnswerHandler<> {
    Answer how() const override {
        return {.required = {kForgeQueue},
                .applied = {"equipment", "material", "gem", "equipment_bag_limit", "piece", "core", "forge_piece_nums",
                            "equip_special_accessory_nums", "material_level_max", "gem_level_max", "core_level_max",
                            "piece_level_max"},
                .logged = "equipment data handler ok",
                .posts = {{note::kUiEquipmentDataUpdated}, {note::kUiEquipmentForgeQueueUpdated}}};
    }
    void onSuccess(const ValueMap& reply) override {
        // Hero equipment goes in first, so that the refresh in addEquipment covers what the hero
        // now wears. Without it nothing is applied, not even the queue.
        if (!containsKey(reply, kHeroEquipment)) return;
        apply(reply, {kHeroEquipment});
        AnswerHandler::onSuccess(reply);
    }
};

struct EquipmentForgeHandler : AnswerHandler<note::kUiEquipmentForgeError> {
    // For example, a reply with the queue and the material but no equipment stores these two,
    // sends both posts and announces the event; without the queue it does nothing.
    Answer how() const override {
        return {.required = {kForgeQueue},
                .applied = {"material", "equipment", "equipment_key"},
                .posts = {{note::kUiEquipmentDataUpdated}, {note::kUiEquipmentForgeQueueUpdated}},
                .event = note::kUiEquipmentForgeOk};
    }
};

/// A reply without the queue is a fault of the server's, but what else it has is applied.
struct EquipmentForgeImmediateHandler : AnswerHandler<note::kUiEquipmentForgeImmediateError> {
    // The queue stands among the applied members, not the required ones, so answer() goes on when
    // it is missing.
    Answer how() const override {
        return {.applied = {kForgeQueue, "equipment", "material", "equipment_key"},
                .posts = {{note::kUiEquipmentDataUpdated}, {note::kUiEquipmentForgeQueueUpdated}},
                .event = note::kUiEquipmentForgeImmediateOk};
    }
    void onSuccess(const ValueMap& reply) override {
        VERIFY(containsKey(reply, kForgeQueue));
        AnswerHandler::onSuccess(reply);
    }
};

/// The queue went idle when the request left; a refusal fetches the server's.
struct EquipmentForgeCompleteHandler : AnswerHandler<> {
    Answer how() const override {
        return {.required = {kForgeQueue},
                .applied = {"equipment"},
                .posts = {{note::kUiEquipmentDataUpdated}, {note::kUiEquipmentForgeQueueUpdated}},
                .event = note::kUiEquipmentForgeComplete};
    }
    // Replaces the base version: the refusal posts nothing, and the data is requested again.
    void onError(int32_t /*status*/, const ValueMap& /*reply*/) override {
        EquipmentManager::getInstance()->doGetEquipmentData();
    }
};

/// Composing one kind of stack: the kind's list, then the result with the reply.
template <Literal kKind, Literal kDone, Literal kLogged = "">
struct ComposeHandler : AnswerHandler<> {
    // kKind is the reply's member and the key in targets() at once, so a new kind needs an entry
    // there. kDone serves as notification and as event name. The texts belong to template
    // parameters, which live as long as the program, so the Answer may point to them. For "core"
    // the core list is stored, the result posted with the reply, the data update posted, and the
    // event announced.
    Answer how() const override {
        return {.applied = {kKind.text},
                .logged = kLogged.text[0] != '\0' ? kLogged.text : nullptr,
                .posts = {{kDone.text, true}, {note::kUiEquipmentDataUpdated}},
                .event = kDone.text};
    }
};

struct EquipmentGemComposeHandler : ComposeHandler<"gem", note::kUiEquipmentGemComposedOk, "gem compose handler ok"> {};
struct EquipmentMaterialComposeHandler : ComposeHandler<"material", note::kUiEquipmentMaterialComposedOk> {};
struct ComposeCoreHandler : ComposeHandler<"core", note::kUiEquipmentCoreComposedOk> {};
struct ComposePieceHandler : ComposeHandler<"piece", note::kUiEquipmentPieceComposedOk> {};

struct EquipmentDecomposeHandler : AnswerHandler<> {
    // The stores' update is posted before the result here, the reverse of composing, and there is
    // no event.
    Answer how() const override {
        return {.applied = {"equipment", "material", "core", "piece"},
                .logged = "equipment decompose handler ok",
                .posts = {{note::kUiEquipmentDataUpdated}, {note::kUiEquipmentDecomposedOk, true}}};
    }
};

struct EquipmentInlayGemHandler : AnswerHandler<> {
    Answer how() const override {
        return {.applied = {"equipment", "gem"},
                .logged = "equipment inlay gem handler ok",
                .posts = {{note::kUiEquipmentInlayGemOk}, {note::kUiEquipmentDataUpdated}},
                .event = note::kUiEquipmentInlayGemOk};
    }
};

/// What the hero wears.
template <Literal kEvent, Literal kError = "">
struct WornHandler : AnswerHandler<kError> {
    // Hero equipment is required, so a reply without it neither refreshes the hero nor announces
    // the event.
    Answer how() const override {
        return {.required = {kHeroEquipment}, .posts = {{note::kUiHeroInfoUpdated}}, .event = kEvent.text};
    }
};

struct EquipmentPutOnHandler : WornHandler<note::kUiEquipmentPutOnOk, note::kUiHeroInfoError> {};
struct EquipmentUnloadHandler : WornHandler<note::kUiEquipmentPutOffOk> {};

/// What a preset wears. A preset that is not known still gets the equipment.
template <Literal kEvent, Literal kError = "">
struct PreSetHandler : AnswerHandler<kError> {
    Answer how() const override {
        // None of the three has an entry in targets(), so answer() stores nothing for them;
        // onSuccess below does.
        return {.required = {"hero_equipment", "presets_id", "status"},
                .posts = {{note::kUiPresetEquipmentUpdated}},
                .event = kEvent.text};
    }
    void onSuccess(const ValueMap& reply) override {
        // answer() makes the same test, but too late: the status and the equipment are changed
        // before it runs.
        if (!hasAll(reply, how().required)) return;
        const int32_t presetId = try_get_int_value(reply, "presets_id");
        LordDataManager* lords = LordDataManager::getInstance();
        // An unknown preset has nowhere to keep its status, so the status is dropped.
        if (auto preset = lords->getPreSetData(presetId)) preset->setStatus(try_get_int_value(reply, "status"));
        lords->updatePreSetEquipMentData(presetId, try_get_value_map(reply, "hero_equipment"));
        // The base goes last, so its notification and event find the preset updated.
        AnswerHandler<kError>::onSuccess(reply);
    }
};

struct EquipmentPreSetPutOnHandler : PreSetHandler<note::kUiEquipmentPutOnOk, note::kUiHeroInfoError> {};
struct EquipmentPreSetUnloadHandler : PreSetHandler<note::kUiEquipmentPutOffOk> {};

/// An item paid for the removal is announced first.
struct EquipmentRemoveGemHandler : AnswerHandler<> {
    Answer how() const override {
        // No event is named, since answer() would announce it before the item's; onSuccess does so
        // at the end.
        return {.applied = {"equipment", "gem"},
                .posts = {{note::kUiEquipmentRemoveGemOk}, {note::kUiEquipmentDataUpdated}}};
    }
    void onSuccess(const ValueMap& reply) override {
        AnswerHandler::onSuccess(reply);
        if (containsKey(reply, "item_id")) {
            postInfoEvent(note::kUiUseItemOk, reply);
            postSoundEvent(note::kUiUseItemOk);
        }
        postInfoAndSoundEvents(note::kUiEquipmentRemoveGemOk, reply);
    }
};

struct CancelEquipmentForgeHandler : AnswerHandler<> {
    Answer how() const override {
        // Neither member is required, so both notifications go out even for a bare reply.
        return {.applied = {kForgeQueue, "material"},
                .posts = {{note::kUiEquipmentForgeQueueUpdated}, {note::kBuildingUiCancelForgeOk}}};
    }
};

/// The record id that the forged piece will have comes with the job, so that its window can name it at the end.
struct CoreForgeHandler : AnswerHandler<note::kUiEquipmentForgeError> {
    Answer how() const override {
        return {.required = {kForgeQueue},
                .applied = {"core", "piece", "equipment_key"},
                .posts = {{note::kUiEquipmentForgeQueueUpdated}},
                .event = note::kUiEquipmentForgeOk};
    }
};

struct CoreForgeImmediateHandler : AnswerHandler<note::kUiEquipmentForgeImmediateError> {
    // Adds equipment to what CoreForgeHandler applies, as the piece is finished at once, and so
    // also posts the data update. Unlike EquipmentForgeImmediateHandler it does nothing without
    // the queue.
    Answer how() const override {
        return {.required = {kForgeQueue},
                .applied = {"core", "piece", "equipment", "equipment_key"},
                .posts = {{note::kUiEquipmentDataUpdated}, {note::kUiEquipmentForgeQueueUpdated}},
                .event = note::kUiEquipmentForgeImmediateOk};
    }
};

/// Only a sound goes with an upgrade.
struct EquipmentUpgradeHandler : AnswerHandler<> {
    Answer how() const override {
        return {.applied = {"equipment", "material", "item_list"}, .posts = {{note::kUiEquipmentDataUpdated}}};
    }
    void onSuccess(const ValueMap& reply) override {
        AnswerHandler::onSuccess(reply);
        postSoundEvent(note::kUiEquipmentForgeImmediateOk, reply);
    }
};

struct MagicFormulaOwnedHandler : AnswerHandler<> {
    // The target replaces the ids whole, so both this reply and that of an unlock must carry the
    // full list; they differ in the notification.
    Answer how() const override { return {.applied = {"user_magic_formula"}, .posts = {{note::kUiFormulaUpdated}}}; }
};

struct UnlockMagicFormulaHandler : AnswerHandler<> {
    Answer how() const override {
        return {.applied = {"user_magic_formula"}, .posts = {{note::kUiUnlockMagicFormulaOk}}};
    }
};

struct EquipmentResetNewFlagHandler : AnswerHandler<> {
    // No post and no event: the flags change without listeners being told.
    Answer how() const override { return {.applied = {"equipment_ids"}}; }
};

}  // namespace

// The command key picks the handler, and keys that look alike differ: "eep" dresses the hero,
// "epep" a preset.
void addEquipmentReplies(ReplyTable& replies) {
    replies.add<EquipmentDataHandler>("eob");
    replies.add<EquipmentForgeHandler>("eef");
    replies.add<EquipmentForgeImmediateHandler>("eefi");
    replies.add<EquipmentForgeCompleteHandler>("eefc");
    replies.add<EquipmentGemComposeHandler>("eegc");
    replies.add<EquipmentMaterialComposeHandler>("eeqmc");
    replies.add<ComposeCoreHandler>("eecc");
    replies.add<ComposePieceHandler>("eepc");
    replies.add<EquipmentDecomposeHandler>("eed");
    replies.add<EquipmentInlayGemHandler>("eeig");
    replies.add<EquipmentPutOnHandler>("eep");
    replies.add<EquipmentPreSetPutOnHandler>("epep");
    replies.add<EquipmentPreSetUnloadHandler>("epeu");
    replies.add<EquipmentRemoveGemHandler>("eerg");
    replies.add<EquipmentUnloadHandler>("eeu");
    replies.add<CancelEquipmentForgeHandler>("ecef");
    replies.add<CoreForgeHandler>("eecf");
    replies.add<CoreForgeImmediateHandler>("eecfi");
    replies.add<EquipmentUpgradeHandler>("eeup");
    replies.add<MagicFormulaOwnedHandler>("eegfi");
    replies.add<UnlockMagicFormulaHandler>("eumf");
    replies.add<EquipmentResetNewFlagHandler>("eernf");
}
