/*
 * Reads idle hints with their rewards, and remembers which one is current in a process-wide state
 * that holds just its id.
 */
#include "Classes/Config/IdleGuideDesc.h"

#include "Classes/Config/RewardContent.h"
#include "Classes/Config/TableDefinition.h"

template class Table<IdleGuideDesc>;

namespace {

struct CurrentGuide {
    int32_t id = 0;
};

}  // namespace

void IdleGuideDesc::fromValueMap(const ValueMap& row) {
    readFields(row);
    const ValueMap& reward = try_get_value_map(row, "reward_content");
    // Null tells callers that there is no reward, so they must check before use.
    RewardContent_ = reward.empty() ? nullptr : RewardContent::getRewardContent(reward);
}

void IdleGuideDesc::addCurrentIdleGuideDesc(const ValueMap& row) {
    // The row goes into the table first, since the current hint is later looked up there by id.
    engine::processState<CurrentGuide>().id = table().add(row)->getId();
}

IdleGuideDesc::Ptr IdleGuideDesc::getCurrentIdleGuideDesc() {
    return getIdleGuideDesc(engine::processState<CurrentGuide>().id);
}
