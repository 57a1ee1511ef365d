/*
 * Reads the per-channel and cached texts of notices, and stores the answer to an invitation.
 */
#include "Classes/Data/Mail/SystemMails.h"

#include "Classes/Constants/AppInfo.h"

std::string SystemUpdateMail::getUpgradeUrl() const { return text("upgrade_url_" + std::to_string(getAppChannel())); }

const std::string& SystemCompensateMail::getVersion() {
    if (version_.empty()) version_ = text("app_version");
    return version_;
}

void InviteAllianceMail::setDealWith(bool done) {
    ValueMap params = getMailData()->getParam();
    // Without "status" nothing is added, so isDealWith() keeps reading its default of 1.
    if (containsKey(params, "status")) params["status"] = done ? 1 : 0;
    getMailData()->setParam(std::move(params));
}
