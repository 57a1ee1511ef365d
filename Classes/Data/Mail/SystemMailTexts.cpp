/*
 * Finds what a reward mail brings when the caller holds only the plain mail and not its view
 * class. The mail's sub type selects a reader from a fixed table, and that reader builds the
 * matching view and returns a copy of its reward map.
 */
#include "Classes/Data/Mail/SystemMailTexts.h"

#include <unordered_map>

ValueMap getRewardContentOfKind(const MailData::Ptr& mail) {
    using Reader = ValueMap (*)(const MailData::Ptr&);
    // Built on the first call and only read after that. Key and reader of a row must name the same
    // class, since a reader given a mail of another kind returns an empty map.
    static const std::unordered_map<int32_t, Reader> kReaders{
        {GuideReward::kSubType, &getMailRewardContent<GuideReward>},
        {SystemEventRewardMail::kSubType, &getMailRewardContent<SystemEventRewardMail>},
        {SystemEventRankRewardMail::kSubType, &getMailRewardContent<SystemEventRankRewardMail>},
        {ChallengeEventReward::kSubType, &getMailRewardContent<ChallengeEventReward>},
        {ChallengeEventRankReward::kSubType, &getMailRewardContent<ChallengeEventRankReward>},
        {KingdomEventUserReward::kSubType, &getMailRewardContent<KingdomEventUserReward>},
        {KingdomEventUserRankReward::kSubType, &getMailRewardContent<KingdomEventUserRankReward>},
        {FacebookInviteReward::kSubType, &getMailRewardContent<FacebookInviteReward>},
        {EquipmentForgeDoneReward::kSubType, &getMailRewardContent<EquipmentForgeDoneReward>},
        {PurchaseDoneReward::kSubType, &getMailRewardContent<PurchaseDoneReward>},
        {PurchaseExDoneReward::kSubType, &getMailRewardContent<PurchaseExDoneReward>},
        {TreasureReward::kSubType, &getMailRewardContent<TreasureReward>},
        {EventRewardReportMail::kSubType, &getMailRewardContent<EventRewardReportMail>},
    };
    // Must come before the lookup, which dereferences the mail.
    if (!mail) return {};
    const auto reader = kReaders.find(mail->getSubType());
    return reader == kReaders.end() ? ValueMap{} : reader->second(mail);
}
