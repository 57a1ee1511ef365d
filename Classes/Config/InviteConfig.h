#pragma once

#include "Classes/Config/Table.h"

class RewardContent;

/// The rewards for one level of the invitation programme.
class InviteConfig : public TableRow<InviteConfig> {
public:
    static constexpr TableSource kTable = kPushedTable;

    RECORD(InviteConfig);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Level, "lv");
    PROPERTY(std::string, Name);
    PROPERTY(std::string, Description1);
    PROPERTY(std::string, Description2);
    /// Both are empty, not null, if the row gives none.
    PROPERTY(std::shared_ptr<RewardContent>, RewardContent);
    PROPERTY(std::shared_ptr<RewardContent>, RewardContentExtra);

    void fromValueMap(const ValueMap& row);

    static void addInviteConfig(const ValueMap& row) { table().add(row); }
    static Ptr getInviteConfig(int32_t id) { return table().find(id); }
    static const Rows& getInviteConfigs() { return table().all(); }
};
