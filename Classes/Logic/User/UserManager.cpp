#include "Classes/Logic/User/UserManager.h"

#include "Classes/Logic/Activity/ActivityHandlers.h"
#include "Classes/Logic/Effect/EffectHandlers.h"
#include "Classes/Logic/Lord/LordHandlers.h"
#include "Classes/Logic/User/UserHandlers.h"

void UserManager::init() {
    addUserReplies(replies_);
    addItemReplies(replies_);
    addStoreReplies(replies_);
    addBankReplies(replies_);
    addLordUserReplies(replies_);
    addEffectUserReplies(replies_);
    addActivityUserReplies(replies_);
}
