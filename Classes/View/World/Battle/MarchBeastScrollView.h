#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/Widget/ScrollLayer.h"

class WorldBattleLayer;

/// The beast tab of the march setup screen: every beast the player owns, ticked to go along, or covered with the
/// reason it cannot.
class MarchBeastScrollView : public ScrollLayer {
public:
    /// A row's data index when it is covered only because the march carries as many beasts as it may.
    static constexpr int64_t kFullCover = 1;
    static constexpr float kRowHeight = 110;

    static MarchBeastScrollView* create();
    bool init() { return true; }
    bool onClick(engine::Touch* touch) override;

    void initScrollView();
    void showList();
    void setBeast(const std::vector<int32_t>& beastIds);
    void getBeastFromMaxBtn();
    WorldBattleLayer* getBattleLayer() const;

    /// The ticked beasts, in row order.
    std::vector<int32_t> selectedBeastIds;

private:
    /// The beasts that a preset or the maximum button may choose, in beast order.
    std::vector<int32_t> eligibleBeasts(const std::vector<int32_t>& candidates) const;

    std::vector<engine::Widget*> rows;
    float nextRowY = 0;
    engine::Widget* rowTemplate = nullptr;
};
