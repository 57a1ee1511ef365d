/*
 * Asks for the player's VIP state and for a promotion, and takes in the answers. Both the server's
 * push and the promotion's reply run through one handler that fills GameUser's VipData and then
 * announces it. init must have run before an answer comes, since it ties the commands to their
 * handlers.
 */
#include "Classes/Logic/User/VipManager.h"

#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Logic/ResponseHandler.h"

namespace {

/// The push and the promotion's reply both carry the whole VIP state.
struct VipInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Without VIP data to fill, the reply is dropped, but the note below still goes out.
        if (const auto vip = GameUser::getInstance()->getVipData()) vip->fromValueMap(reply);
        notify(note::kUiVipInfoUpdated);
    }
};

// The two empty types give the commands separate handlers with the same behaviour.
struct PushVipInfoHandler : VipInfoHandler {};
struct VipPromotionHandler : VipInfoHandler {};

}  // namespace

void VipManager::init() {
    replies_.add<PushVipInfoHandler>(cmd::kPushVipInfo);
    replies_.add<VipPromotionHandler>(cmd::kVipPromotionReply);
}

void VipManager::doGetVipInfo() { send(cmd::kGetVipInfo); }

void VipManager::doPromote() { send(cmd::kVipPromotion); }
