/*
 * Keeps alliance data with two lifetimes: the pages and stores that initData makes are replaced
 * together on a reset, while profiles and member tables sit in maps keyed by alliance id and
 * outlive it. init has to run before replies are handled, since it makes those objects and listens
 * for the quit note, which leads through onLeaveLeagueUpdated to the reset. The own alliance has
 * no slot of its own: memberInfo_ gives its id, and the profile lookup and the rank checks follow
 * that id into the maps.
 */
#include "Classes/Data/Alliance/AllianceDataManager.h"

#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceGiftData.h"
#include "Classes/Data/Alliance/AllianceGuide.h"
#include "Classes/Data/Alliance/AllianceHelpData.h"
#include "Classes/Data/Alliance/AllianceInventory.h"
#include "Classes/Data/Alliance/AllianceInvitations.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Alliance/AllianceMonsterData.h"
#include "Classes/Data/Alliance/AlliancePages.h"
#include "Classes/Data/Alliance/AllianceRecords.h"
#include "Classes/Data/Alliance/AllianceReinforceData.h"
#include "Classes/Data/Alliance/AllianceReinforcePageData.h"
#include "Classes/Data/Alliance/AllianceSorting.h"
#include "Classes/Data/Alliance/AllianceStatistics.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/User/GameUser.h"

namespace {}  // namespace

AllianceDataManager::AllianceDataManager() = default;

AllianceDataManager::~AllianceDataManager() {
    releaseData();
    stopObserving(this, note::kUiQuitAllianceOk);
}

void AllianceDataManager::init() {
    initData();
    // The callback holds a bare `this`, so the destructor has to unregister it under the same
    // owner and note.
    observe(this, note::kUiQuitAllianceOk, [this](engine::Payload) { onLeaveLeagueUpdated(); });
}

// Pages and stores are replaced, not emptied: whoever kept a pointer from a getter still holds the
// old object, which later replies no longer fill. Fetch them again after a reset.
void AllianceDataManager::initData() {
    news_.clear();
    setNewsCurrentPage(0);
    pageData_ = std::make_shared<AlliancePageData>();
    searchPage_ = std::make_shared<AllianceSearchPageData>();
    memberInfo_ = std::make_shared<AllianceMemberInfo>();
    applicantPage_ = std::make_shared<AllianceApplicantPageData>();
    invitedPage_ = std::make_shared<AllianceInvitedPageData>();
    blackListPage_ = std::make_shared<AllianceBlackListPageData>();
    userBlackListPage_ = std::make_shared<AllianceUserBlackListPageData>();
    messagePage_ = std::make_shared<AllianceMessagePageData>();
    guidePage_ = std::make_shared<AllianceGuidePageData>();
    warDetailPage_ = std::make_shared<AllianceWarDetailPageData>();
    reinforcePage_ = std::make_shared<AllianceReinforcePageData>();
    helpPage_ = std::make_shared<AllianceHelpPageData>();
    commentPage_ = std::make_shared<AllianceCommentPageData>();
    myApplicationPage_ = std::make_shared<AllianceMyApplicationPageData>();
    myInvitationPage_ = std::make_shared<AllianceMyInvitationPageData>();
    reinforce_ = std::make_shared<AllianceReinforceData>();
    embassy_ = std::make_shared<AllianceEmbassyData>();
    gifts_.clear();
    wars_ = std::make_shared<RecordMap<AllianceWarData>>();
    inventories_ = std::make_shared<InventoryTable>();
    contributions_ = std::make_shared<Contributions>();
    purchases_ = std::make_shared<PurchaseHistories>();
    favourites_ = std::make_shared<RecordMap<FavoriteAllianceItem>>();
}

// Leaves memberInfo_ and many pages null, which is why the membership getters test for null.
// Members that are not dropped here, such as pageData_ and wars_, are replaced by initData when a
// reset follows.
void AllianceDataManager::releaseData() {
    news_.clear();
    setNewsCurrentPage(0);
    memberInfo_.reset();
    applicantPage_.reset();
    invitedPage_.reset();
    blackListPage_.reset();
    messagePage_.reset();
    guidePage_.reset();
    helpPage_.reset();
    commentPage_.reset();
    myApplicationPage_.reset();
    myInvitationPage_.reset();
    embassy_.reset();
    inventories_.reset();
    contributions_.reset();
    removeAllGiftIds();
    setGiftsCurrentPage(0);
}

void AllianceDataManager::resertAllData() {
    // Both steps run under one hold of the lock, and initData comes last so that the pages
    // released before it exist again when the reset ends.
    guard_([&] {
        releaseData();
        // The next player has applied nowhere: the server sends the applications again at login.
        myApplicants_.clear();
        initData();
    });
}

void AllianceDataManager::onLeaveLeagueUpdated() {
    resertAllData();
    ChatDataManager::getInstance()->clearAllianceMessageDatas();
}

// Needs the memberInfo_ that initData makes. It is updated in place, so holders of getMemberInfo
// see the new values, and joined_ is set whatever the reply contains.
void AllianceDataManager::addMemberInfo(const ValueMap& reply) {
    guard_([&] {
        joined_ = true;
        memberInfo_->fromValueMap(reply);
    });
}

bool AllianceDataManager::hasAlliance() const { return memberInfo_ && !memberInfo_->getAllianceId().empty(); }

std::string AllianceDataManager::getMyAllianceId() const { return memberInfo_ ? memberInfo_->getAllianceId() : ""; }

int32_t AllianceDataManager::getMyAlliancePrivilege() const {
    return memberInfo_ ? memberInfo_->getAlliancePrivilege() : AllianceRank::kNone;
}

std::shared_ptr<AllianceData> AllianceDataManager::getAllianceData() const {
    const auto found = alliances_.find(getMyAllianceId());
    // The substitute is not put into alliances_: what is written to it is lost to the next call,
    // which makes another one.
    return found != alliances_.end() ? found->second : std::make_shared<AllianceData>();
}

std::shared_ptr<AllianceData> AllianceDataManager::getAllianceData(const std::string& id) const {
    // A listed or found record wins over the cached one, though addAlianceData writes only to the
    // cache. The overload without an id looks in the cache alone, so the two can give different
    // objects for the same alliance.
    if (auto listed = pageData_ ? pageData_->getAllianceData(id) : nullptr) return listed;
    if (auto found = searchPage_ ? searchPage_->getAllianceData(id) : nullptr) return found;
    const auto found = alliances_.find(id);
    return found != alliances_.end() ? found->second : nullptr;
}

void AllianceDataManager::addAlianceData(const ValueMap& reply) {
    if (!isBaseType(reply, "id")) return;
    // For a new id, operator[] makes an empty slot that updateRecord then fills. The test above
    // keeps a reply without a usable id from making such a slot under a wrong key.
    guard_([&] { updateRecord(alliances_[try_get_string_value(reply, "id")], reply); });
}

void AllianceDataManager::addRecommendList(const ValueMap& reply) {
    recommends_ = makeRecords<AllianceData>(try_get_value_vector(reply, "alliance_list"));
}

void AllianceDataManager::addMyApplicants(const ValueVector& list) {
    guard_([&] {
        myApplicants_.clear();
        forEachValueMapVector(list, [&](const ValueMap& entry) {
            auto applicant = makeRecord<MyAllianceApplicant>(entry);
            myApplicants_.try_emplace(applicant->getAllianceId(), *applicant);
        });
    });
}

void AllianceDataManager::addMyApplicant(const std::string& allianceId, int32_t id) {
    guard_([&] {
        // An application already held keeps its id: after ("a1", 5), a call with ("a1", 8) changes
        // nothing.
        if (myApplicants_.contains(allianceId)) return;
        MyAllianceApplicant& applicant = myApplicants_[allianceId];
        applicant.setId(id);
        applicant.setUid(GameUser::getInstance()->getId());
        applicant.setAllianceId(allianceId);
    });
}

void AllianceDataManager::removeAllianceMyApplication(const std::string& allianceId) {
    // The application is held twice, in the page and in the map, so both must drop it. Erasing an
    // id that the map does not have does nothing.
    if (myApplicationPage_) myApplicationPage_->removeAlliance(allianceId);
    myApplicants_.erase(allianceId);
}

std::shared_ptr<AllianceDataManager::MemberTable> AllianceDataManager::getMembers(const std::string& allianceId) const {
    const auto found = members_.find(allianceId);
    // This empty table is not stored either. If addMembers reads the alliance later, it makes a
    // different table, and a holder of this one never sees the members.
    return found != members_.end() ? found->second : std::make_shared<MemberTable>();
}

std::shared_ptr<AllianceMember> AllianceDataManager::getMember(const std::string& allianceId,
                                                               const std::string& memberId) const {
    // Null means either that the alliance's members were never read or that the member is not
    // among them; callers can't tell which.
    const auto table = members_.find(allianceId);
    if (table == members_.end()) return nullptr;
    const auto member = table->second->find(memberId);
    return member != table->second->end() ? member->second : nullptr;
}

void AllianceDataManager::addMembers(const std::string& allianceId, const ValueVector& list) {
    guard_([&] {
        auto& table = members_[allianceId];
        if (table) {
            // Clearing keeps the table object, so screens that hold it from getMembers see the new
            // list. Iterators into the old contents become invalid.
            table->clear();
        } else {
            table = std::make_shared<MemberTable>();
        }
        // std::move is only a cast here: the pointer is moved inside try_emplace, after getId has
        // given the key, and not at all when the id is already in the table.
        for (auto& member : makeRecords<AllianceMember>(list)) table->try_emplace(member->getId(), std::move(member));
    });
}

void AllianceDataManager::deleteMember(const std::string& allianceId, const std::string& memberId) {
    const auto table = members_.find(allianceId);
    if (table == members_.end()) return;
    // The scan compares the id inside each record and not the table's key, and an unknown id
    // removes nothing.
    std::erase_if(*table->second, [&](const auto& entry) { return entry.second->getId() == memberId; });
}

bool AllianceDataManager::isCanKickOutMember(const std::string& memberId) const {
    const auto member = getMember(getMyAllianceId(), memberId);
    // The player must rank strictly higher: privilege 4 may kick out a 3 but not another 4. The
    // separate id test rules out the player even if the member table holds a lower rank for them
    // than memberInfo_ does. Until the own member table is read, member is null and the answer is
    // false.
    return memberInfo_->hasPrivilege(AllianceAction::kKickOut) && memberId != GameUser::getInstance()->getId() &&
           member && getMyAlliancePrivilege() > member->getPrivilege();
}

bool AllianceDataManager::isCanGreaterPrivilege(const std::string& memberId) const {
    const auto member = getMember(getMyAllianceId(), memberId);
    // The gap must be at least 2, so that a member raised by one rank still stands below the
    // player: with privilege 5, a 3 may be raised (5 - 3 = 2) but a 4 may not (5 - 4 = 1). The
    // subtraction is done in 64 bits so that it can't overflow.
    return memberInfo_->hasPrivilege(AllianceAction::kRaiseRank) && member &&
           int64_t{getMyAlliancePrivilege()} - member->getPrivilege() > 1;
}

bool AllianceDataManager::isCanFewerPrivilege(const std::string& memberId) const {
    const auto member = getMember(getMyAllianceId(), memberId);
    // Rank 1 is the lowest, so lowering starts at 2. A player with privilege 4 may lower members
    // of rank 2 and 3, but not those of rank 1 or 4.
    return memberInfo_->hasPrivilege(AllianceAction::kLowerRank) && member && member->getPrivilege() >= 2 &&
           getMyAlliancePrivilege() > member->getPrivilege();
}

void AllianceDataManager::addAllianceMonsterConfig(const ValueMap& reply) {
    setSoul(try_get_int_value(reply, "soul"));
    setSoulMax(try_get_int_value(reply, "soul_max"));
    setSoulTimes(try_get_int_value(reply, "soul_times"));
    setMySoulTimes(try_get_int_value(reply, "my_soul_times"));
    setMySoulTimesMax(try_get_int_value(reply, "my_soul_times_max"));
    allianceMonsterDatas = makeRecords<AllianceMonsterData>(try_get_value_vector(reply, "monster_cfg_list"));
    // Sorted once here, so readers of the list get it by order without sorting it themselves.
    sortRecords(allianceMonsterDatas,
                [](const AllianceMonsterData& a, const AllianceMonsterData& b) { return a.getOrder() < b.getOrder(); });
}

void AllianceDataManager::addAllianceMonsterSoulLog(const ValueMap& reply) {
    allianceMonsterSoulLogs = makeRecords<AllianceMonsterSoulLogData>(try_get_value_vector(reply, "list"));
    sortRecords(allianceMonsterSoulLogs, [](const AllianceMonsterSoulLogData& a, const AllianceMonsterSoulLogData& b) {
        // Each key decides only when those before it are equal. Entries with souls and times of
        // 50/3, 50/2 and 80/9 come out as 80/9, 50/2, 50/3. Keep the comparisons strict: with <=
        // two equal entries would each come before the other, which breaks the ordering that a
        // sort relies on.
        if (a.getSoul() != b.getSoul()) return a.getSoul() > b.getSoul();
        if (a.getSoulTimes() != b.getSoulTimes()) return a.getSoulTimes() < b.getSoulTimes();
        return a.getNickname() < b.getNickname();
    });
}
