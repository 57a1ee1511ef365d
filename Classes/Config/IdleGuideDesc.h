/*
 * Holds the hints for idle players, which come from a preloaded table or are added one by one. One
 * of them can be marked as current: addCurrentIdleGuideDesc both adds the row and marks it, and
 * getCurrentIdleGuideDesc finds it again.
 */
#pragma once

#include "Classes/Config/Table.h"

// The declaration is enough for a shared_ptr member; code that looks inside the reward has to
// include its header.
class RewardContent;

// The numbers are those of the column "type_show", so they must not be renumbered.
enum class IdleGuideShowType : int32_t { Dialogue = 0, Reward = 1, Gift = 2 };

/// A hint that the server offers to an idle player.
class IdleGuideDesc : public TableRow<IdleGuideDesc> {
public:
    static constexpr TableSource kTable{.name = "idle_guide", .loading = Loading::Preloaded, .lastWins = true};

    RECORD(IdleGuideDesc);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, OpenIdleCity, "open_idle_city");
    FIELD(int32_t, OpenIdleWorld, "open_idle_world");
    FIELD(int32_t, OpenShake, "open_shake");
    FIELD(IdleGuideShowType, TypeShow, "type_show");
    FIELD(std::string, Content, "content");
    FIELD(std::string, RewardId, "id_reward");
    FIELD(std::string, Button, "button");
    FIELD(int32_t, TutorialxId, "id_tutorialx");
    FIELD(double, Shade, "shade");
    FIELD(int32_t, Num, "num");
    FIELD(int32_t, Level, "lv_sh");
    FIELD(int32_t, Interval, "time_cd");
    FIELD(int32_t, Order, "order");
    /// Null unless the server sent a reward.
    PROPERTY(std::shared_ptr<RewardContent>, RewardContent);

    void fromValueMap(const ValueMap& row);
    // False for rewards and gifts, and also for a number that the enum does not name.
    bool isDialogue() const { return TypeShow_ == IdleGuideShowType::Dialogue; }

    static void loadIdleGuideDesc() { table().load(); }
    static void addIdleGuideDesc(const ValueMap& row) { table().add(row); }
    static Ptr getIdleGuideDesc(int32_t id) { return table().find(id); }
    static const Rows& getIdleGuideDescs() { return table().all(); }
    static void addCurrentIdleGuideDesc(const ValueMap& row);
    static Ptr getCurrentIdleGuideDesc();
};
