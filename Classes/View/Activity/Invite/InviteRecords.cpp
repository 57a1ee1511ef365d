#include "Classes/View/Activity/Invite/InviteRecords.h"

#include "Classes/Data/Activity/ActivityDataManager.h"

namespace game::activity {

LimitInviteData currentInvitation() {
    LimitInviteData current;
    // A copy: the reply's handler may refill the store meanwhile.
    const auto records = ActivityDataManager::getInstance()->getLimitInviteDatas();
    for (const auto& [code, record] : records) {
        if (!code.empty() && record) current = *record;
    }
    return current;
}

}  // namespace game::activity
