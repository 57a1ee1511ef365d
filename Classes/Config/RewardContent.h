#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Constants/Record.h"

/// A reward as the server describes it: points, resources and goods.
class RewardContent {
public:
    struct ItemInfo {
        int32_t id = 0;
        int32_t nums = 0;
    };

    /// One line of a reward as it is shown.
    struct RewardInfo {
        enum Type : int32_t {
            kResource = 0,
            kItem = 1,
            kMaterial = 2,
            kGem = 3,
            kEquipment = 4,
            kAllianceGift = 5,
            kCore = 6,
            kPiece = 7,
            kAllianceContribution = 8,
            kAlliancePoint = 9,
        };
        static constexpr int32_t kNoColor = -1;

        /// "1,500 Wood", with the quality for materials and gems.
        std::string getDescription() const;

        /// 0 for resources and alliance values.
        int32_t id = 0;
        Type type = kResource;
        std::string icon;
        /// A text key.
        std::string name;
        int32_t count = 0;
        /// The quality, counted from 0.
        int32_t color = kNoColor;
        /// An item's badge picture.
        std::string extra;
    };

    RECORD(RewardContent);
    FIELD(int32_t, EXP, "exp");
    FIELD(int64_t, Power, "power");
    FIELD(int32_t, AllianceContribution, "alliance_contribution");
    FIELD(int32_t, AlliancePoint, "alliance_point");
    FIELD(int32_t, SeasonPoint, "season_point");
    PROPERTY(int32_t, Type);

    static std::shared_ptr<RewardContent> getRewardContent(const ValueMap& reward);
    void fromValueMap(const ValueMap& reward);

    /// Amounts by resource id.
    const std::map<int32_t, int64_t>& getResource() const { return resources_; }
    const std::vector<ItemInfo>& getItemInfos() const { return items_; }
    /// Alliance values, resources, then goods. Experience, power and season points are not listed.
    std::vector<RewardInfo> getRewardInfos() const;

private:
    std::map<int32_t, int64_t> resources_;
    std::vector<ItemInfo> items_;
};
