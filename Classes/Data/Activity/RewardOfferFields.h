#pragma once

#include <memory>

#include "Classes/Constants/Record.h"

class RewardContent;

/// What the offers of a reward behind a button share: the reward, and the animation that the button may play.
class RewardOfferFields {
public:
    RECORD(RewardOfferFields);
    FIELD(std::string, ButtonAnimation, "json");

    std::shared_ptr<RewardContent> getRewardContent() const { return reward_; }
    bool hasAnimation() const { return !ButtonAnimation_.empty(); }

protected:
    std::shared_ptr<RewardContent> reward_;
};
