#pragma once

#include <cstdint>

#include "Classes/Config/RewardContent.h"
#include "Classes/View/Menu/Promotion/DeferredBuild.h"
#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Widget;
}  // namespace engine

/// The body of the gold mine's build information: what inviting friends pays, level by level. Built a few frames
/// after it is asked for, behind the busy picture.
class GoldMineBuildScrollLayer : public ScrollLayer {
public:
    static GoldMineBuildScrollLayer* create();

    void update(float delta) override;
    bool init();
    bool onClick(engine::Touch* touch) override;
    void refreshView(int32_t buildingType);
    void updateTopDesc();
    void updateInfoMore();
    void updateRewardItem(engine::Widget* row, const RewardContent::RewardInfo& info);

    int32_t getBuildingType() const { return buildingType; }
    bool isRefreshPending() const { return build.refreshPending; }
    /// The blocks of the last build, top first.
    const std::vector<engine::Widget*>& getBlocks() const { return blocks; }

private:
    int32_t buildingType = 0;
    float nextTop = 0;
    DeferredBuild build;
    std::vector<engine::Widget*> blocks;
};
