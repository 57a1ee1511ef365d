/*
 * Connects the user manager to its inputs: init fills the reply table from nine feature groups,
 * then routes the four store payment notes to the matching purchase methods.
 */
#include "Classes/Logic/User/UserManager.h"

#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Logic/Activity/ActivityHandlers.h"
#include "Classes/Logic/Chat/ChatHandlers.h"
#include "Classes/Logic/Effect/EffectHandlers.h"
#include "Classes/Logic/Lord/LordHandlers.h"
#include "Classes/Logic/Quest/QuestHandlers.h"
#include "Classes/Logic/User/UserHandlers.h"

// Has to run before replies or payment notes can be handled here.
void UserManager::init() {
    addUserReplies(replies_);
    addItemReplies(replies_);
    addStoreReplies(replies_);
    addBankReplies(replies_);
    addLordUserReplies(replies_);
    addEffectUserReplies(replies_);
    addChatUserReplies(replies_);
    addQuestUserReplies(replies_);
    addActivityUserReplies(replies_);

    // Each callback captures this, so it must not run once the manager is gone. as<ValueMap>()
    // yields a pointer into the payload, which the purchase method receives as is.
    observe(this, note::kGooglePlayPaymentOk,
            [this](engine::Payload payload) { doGooglePlayPurchaseSuccess(payload.as<ValueMap>()); });
    observe(this, note::kGooglePlayPaymentError,
            [this](engine::Payload payload) { doGooglePlayPurchaseError(payload.as<ValueMap>()); });
    observe(this, note::kApplePaymentOk,
            [this](engine::Payload payload) { doApplePurchaseSuccess(payload.as<ValueMap>()); });
    observe(this, note::kApplePaymentError,
            [this](engine::Payload payload) { doApplePurchaseError(payload.as<ValueMap>()); });
}
