#pragma once

#include <map>

#include "Classes/Data/Mail/MailData.h"

/// Ids and counts, as the server sends troops, traps, skills and the like: {"10001": 2, "10003": 5}.
using CountMap = std::map<int32_t, int32_t>;

/// The resources, items and contribution that a report carries.
struct ResourceInfo {
    int64_t wood = 0;
    int64_t gold = 0;
    int64_t iron = 0;
    int64_t food = 0;
    int64_t stone = 0;
    int64_t allianceContribution = 0;
    /// Item id, as text, to count.
    ValueMap items;
    /// Resource type (600000 stone ... 600004 gold) to amount.
    std::map<int32_t, int64_t> resources;
    std::string uid;

    /// Fills the resources from the block's "rss", or else, with `fallback`, lists the five fields by type.
    void readResources(const ValueMap& block, bool fallback);
    /// A reward: contribution, uid, items and resources with the fallback.
    static ResourceInfo readReward(const ValueMap& reward);
};

/// A view over one mail of one kind, which reads its "params" when asked.
class BaseExtendMail {
public:
    virtual ~BaseExtendMail() = default;

    /// The mail exists and is of exactly that kind.
    static bool verify(const MailData::Ptr& mail, int32_t code) { return mail && mail->getSubType() == code; }
    void setMailData(MailData::Ptr mail) { mail_ = std::move(mail); }
    const MailData::Ptr& getMailData() const { return mail_; }

    /// The kingdom in which the battle or the scouting took place.
    int32_t getBattleLocaleServerId(int32_t fallback) const { return integer("battle_locale_sid", fallback); }

protected:
    const ValueMap& params() const;

    int32_t integer(std::string_view key, int32_t fallback = 0) const;
    int64_t longInteger(std::string_view key, int64_t fallback = 0) const;
    double real(std::string_view key, double fallback = 0) const;
    std::string text(std::string_view key, std::string fallback = "") const;
    bool flag(std::string_view key, bool fallback = false) const { return try_get_bool_value(params(), key, fallback); }
    /// An object of the params, or an empty one.
    const ValueMap& object(std::string_view key) const { return try_get_value_map(params(), key); }
    /// An array of the params, or an empty one.
    const ValueVector& list(std::string_view key) const { return try_get_value_vector(params(), key); }
    CountMap counts(std::string_view key) const { return readCounts(object(key)); }

public:
    /// Member names read as ids, values as counts.
    static CountMap readCounts(const ValueMap& object);

private:
    MailData::Ptr mail_;
};

/// Gives a view class its factory: `class ScoutReport : public TypedMail<ScoutReport, MailSubType::kScout>`.
template <class View, int32_t kCode, class Base = BaseExtendMail>
class TypedMail : public Base {
public:
    static constexpr int32_t kSubType = kCode;

    /// A new view of the mail, or null if the mail is of another kind.
    static std::shared_ptr<View> newInstance(const MailData::Ptr& mail) {
        if (!BaseExtendMail::verify(mail, kCode)) return nullptr;
        auto view = std::make_shared<View>();
        view->setMailData(mail);
        return view;
    }
};
