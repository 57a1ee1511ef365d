#include "Classes/Data/Chat/ContactData.h"

#include <cstdlib>

#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Engine/Core/Singleton.h"

namespace {

/// The one record that the contact getters fill.
struct SharedContact {
    ContactData contact;
};

ContactData& sharedContact() { return engine::processState<SharedContact>().contact; }

}  // namespace

void ContactData::fromAllianceMember(const AllianceData& alliance, const AllianceMember& member) {
    OwnerId_ = member.getId();
    OwnerServerId_ = GameUser::getInstance()->getServerId();
    OwnerHead_ = member.getHead();
    OwnerName_ = member.getNickname();
    Kills_ = member.getKills();
    Power_ = member.getPower();
    OwnerAllianceId_ = alliance.getId();
    OwnerAllianceName_ = alliance.getName();
    OwnerAllianceShortName_ = alliance.getShortName();
}

ContactData* ContactData::getContactFromAllianceMember(const AllianceData& alliance, const AllianceMember& member) {
    sharedContact().fromAllianceMember(alliance, member);
    return &sharedContact();
}

void ContactData::fromLordInfo(const LordInfo& lordInfo) {
    OwnerId_ = lordInfo.getTargetId();
    OwnerServerId_ = lordInfo.getServerId();
    OwnerHead_ = lordInfo.getHead();
    OwnerName_ = lordInfo.getNickname();
    OwnerAllianceId_ = lordInfo.getAllianceId();
    OwnerAllianceName_ = lordInfo.getAllianceName();
    OwnerAllianceShortName_ = lordInfo.getAllianceShortName();
    Kills_ = lordInfo.statistics.getKills();
    Power_ = lordInfo.getPower();
}

ContactData* ContactData::getContactFromLordInfo(const LordInfo& lordInfo) {
    sharedContact().fromLordInfo(lordInfo);
    return &sharedContact();
}

void ContactPageData::fromValueMap(const ValueMap& map) {
    readFields(map);
    std::erase_if(pages_, [&](const auto& page) {
        return std::abs(int64_t{page.first} - CurrentPage_) > kPagesKept || page.first == CurrentPage_;
    });
    if (!isValueVector(map, "list")) return;
    Page& page = pages_[CurrentPage_];
    forEachValueMapVector(map, "list", [&](const ValueMap& contact) {
        page.push_back(makeRecord<ContactData>(contact));
        page.back()->setType(Type_);
    });
}

const ContactPageData::Page& ContactPageData::getPage(int32_t page) const {
    static const Page kNone;
    const auto found = pages_.find(page);
    return found == pages_.end() ? kNone : found->second;
}
