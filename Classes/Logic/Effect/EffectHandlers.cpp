/*
 * Takes buff and effect messages into EffectDataManager and ActivityDataManager. Data is stored
 * before the notification, so listeners read the new values. A message without its list leaves the
 * earlier data as it is.
 */
#include "Classes/Logic/Effect/EffectHandlers.h"

#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"

namespace {

EffectDataManager& effects() { return *EffectDataManager::getInstance(); }

/// The city's buffs, replaced whole.
struct BuffListHandler : ResponseHandler {
    void onSuccess(const ValueMap& push) override {
        // The key's presence is tested, not the list's length, so an empty list also goes through
        // and notifies listeners.
        if (!containsKey(push, "buff")) return;
        effects().addCityBuffDatas(try_get_value_vector(push, "buff"));
        notify(note::kUiCityBuffListUpdated);
    }
};

/// The effect totals, replaced whole, and the hero experience bonus.
struct GetEffectListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Either member may be missing; the notification and the flag below follow regardless.
        if (containsKey(reply, "effect")) effects().addEffectDatas(try_get_value_vector(reply, "effect"));
        if (containsKey(reply, "hero_exp_effect"))
            effects().setHeroXPEffect(try_get_value_map(reply, "hero_exp_effect"));
        notify(note::kUiEffectListUpdated);
        EquipmentDataManager::getInstance()->effectListUpdated = true;
    }
};

/// The buffs of the kingdom.
struct GetKingdomBuffHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "buff_list")) return;
        const ValueVector& buffs = try_get_value_vector(reply, "buff_list");
        // An empty list means that no kingdom buff is active and clears the store, whereas a
        // missing one, returned on above, changes nothing. No notification goes out in either
        // case.
        if (buffs.empty()) {
            ActivityDataManager::getInstance()->clearKingdomBuffDatas();
        } else {
            ActivityDataManager::getInstance()->addKingdomBuffDatas(buffs);
        }
    }
};

/// A buff ended early; the next buff list shows it gone.
struct EchoFinishBuffHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Nothing is stored here, and a false flag is passed over in silence.
        if (try_get_bool_value(reply, "flag")) notify(note::kUiFinishBuffOk);
    }
};

}  // namespace

void addEffectUserReplies(ReplyTable& replies) {
    replies.add<BuffListHandler>("pbl");
    replies.add<GetEffectListHandler>("egel");
    replies.add<GetKingdomBuffHandler>("egkb");
    replies.add<EchoFinishBuffHandler>("effb");
}
