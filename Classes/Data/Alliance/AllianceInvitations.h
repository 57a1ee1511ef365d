#pragma once

#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/LordCardFields.h"
#include "Classes/Data/PagedList.h"

/// A player whom the player's alliance has invited.
class AllianceInvited : public LordCardFields {
public:
    RECORD(AllianceInvited);
    /// The invitation's id.
    FIELD(int32_t, Id, "id");
    /// The invited player.
    FIELD(std::string, UserId, "invited_uid");

    void fromValueMap(const ValueMap& map) {
        LordCardFields::readFields(map);
        readFields(map);
    }
    ValueMap toValueMap() const { return {}; }
};

/// An application or invitation letter, with the alliance it concerns read from the same map.
template <class Self>
class WithAlliance {
public:
    const std::shared_ptr<AllianceData>& getAllianceData() const { return alliance_; }

    void fromValueMap(const ValueMap& map) {
        static_cast<Self*>(this)->readFields(map);
        alliance_->fromValueMap(map);
    }

private:
    std::shared_ptr<AllianceData> alliance_ = std::make_shared<AllianceData>();
};

/// One of the player's own applications to join an alliance.
class AllianceMyApplicationData : public WithAlliance<AllianceMyApplicationData> {
public:
    RECORD(AllianceMyApplicationData);
    FIELD(int32_t, ApplicantId, "applicant_id");
    using WithAlliance::fromValueMap;
};

/// An invitation that the player has received.
class AllianceMyInvitationData : public WithAlliance<AllianceMyInvitationData> {
public:
    RECORD(AllianceMyInvitationData);
    FIELD(int32_t, LetterId, "letter_id");
    using WithAlliance::fromValueMap;
};

/// The players whom the player's alliance has invited.
class AllianceInvitedPageData : public PagedList<AllianceInvited> {
public:
    AllianceInvitedPageData() : PagedList("list") {}

    /// The first with that invitation id, once its cancellation is confirmed.
    void removeInvitedData(int32_t id) {
        eraseFirst([id](const AllianceInvited& invited) { return invited.getId() == id; });
    }
};

/// The pages of a list of letters about alliances, from which one alliance's letter can be taken.
template <class Letter>
class AllianceLetterPages : public PagedList<Letter> {
public:
    AllianceLetterPages() : PagedList<Letter>("list") {}

    /// The first letter about that alliance.
    void removeAlliance(const std::string& allianceId) {
        this->eraseFirst([&](const Letter& letter) { return letter.getAllianceData()->getId() == allianceId; });
    }
};

/// The player's own applications; reading a page also tells the data manager of them.
class AllianceMyApplicationPageData : public AllianceLetterPages<AllianceMyApplicationData> {
public:
    void fromValueMap(const ValueMap& reply);
};

/// The invitations that the player has received.
class AllianceMyInvitationPageData : public AllianceLetterPages<AllianceMyInvitationData> {};
