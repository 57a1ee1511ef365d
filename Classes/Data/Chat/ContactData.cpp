/*
 * Builds contacts from an alliance member or from a lord's profile, and reads contact lists page
 * by page. Each static getter picks its process-wide record, has the matching fill method copy the
 * player into it and returns its address, so a caller must copy what it wants to keep past the
 * next call. A page reply goes through the paged list first, and then its contacts are marked with
 * their list.
 */
#include "Classes/Data/Chat/ContactData.h"

#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Engine/Core/Singleton.h"

namespace {

/// The records that the contact getters fill, one for each getter.
struct MemberContact {
    ContactData contact;
};
struct ProfileContact {
    ContactData contact;
};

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
    ContactData& contact = engine::processState<MemberContact>().contact;
    // Id, mail id and type are not written by the fill method, so the shared record keeps whatever
    // they last held.
    contact.fromAllianceMember(alliance, member);
    return &contact;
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
    ContactData& contact = engine::processState<ProfileContact>().contact;
    contact.fromLordInfo(lordInfo);
    return &contact;
}

void ContactPageData::fromValueMap(const ValueMap& map) {
    PagedList::fromValueMap(map);
    // A contact's type is not read from its own map, so it is copied from the page, which the base
    // has to read first.
    for (const auto& contact : getPage(getCurrentPage())) contact->setType(getType());
}
