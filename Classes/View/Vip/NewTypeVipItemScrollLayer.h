#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/Widget/ScrollLayer.h"

/// A privilege of a VIP level as a row of the comparison with the next level.
struct VipShowItemEffectDesc {
    /// Added privileges, then grown ones, then the rest.
    static constexpr int32_t kMarkAdded = 3;
    static constexpr int32_t kMarkGrown = 2;
    static constexpr int32_t kNoMark = -1;
    /// The position of a privilege that the next level adds.
    static constexpr int32_t kAddedPosition = -100;

    int32_t effectId = 0;
    int32_t value = 0;
    int32_t position = 0;
    std::string name;
    std::string icon;
    std::string valueText;
    int32_t showType = 0;
    int32_t sign = -1;
    bool added = false;
    int32_t mark = kNoMark;
};

/// One level's privileges beside the next level's, row by row: what grows is marked on the right, what the next level
/// adds is greyed out on the left and lit on the right.
class NewTypeVipItemScrollLayer : public ScrollLayer {
public:
    static constexpr float kRowStep = 98;
    static constexpr float kRowX = 10;
    static constexpr float kColumnGap = 45;
    /// Names this long in bytes or longer wrap in a smaller type.
    static constexpr size_t kLongName = 19;

    /// Where the list ends under the top panel and over the screen's foot, as the screen lays them out by default.
    static constexpr float kTop = 493;
    static constexpr float kBottom = 210;

    /// Null when the level or the next has no row. `top` is the room over the list under the top bar, `bottom` the
    /// list's lower edge.
    static NewTypeVipItemScrollLayer* create(int32_t level, float top = kTop, float bottom = kBottom);
    NewTypeVipItemScrollLayer(int32_t vipLevel, float top, float bottom)
        : level(vipLevel), listTop(top), listBottom(bottom) {}

    bool init();
    bool onClick(engine::Touch*) override { return false; }

    const std::vector<VipShowItemEffectDesc>& getLeft() const { return left; }
    const std::vector<VipShowItemEffectDesc>& getRight() const { return right; }
    const std::vector<engine::Widget*>& getLeftRows() const { return leftRows; }
    const std::vector<engine::Widget*>& getRightRows() const { return rightRows; }

private:
    void collect();
    /// A row of either column, named and valued; `k` counts from the top.
    engine::Widget* addRow(const VipShowItemEffectDesc& entry, float x, size_t k, float listHeight);

    int32_t level = 0;
    float listTop = kTop;
    float listBottom = kBottom;
    float rowWidth = 295;
    float rowHeight = 98;
    std::vector<VipShowItemEffectDesc> left;
    std::vector<VipShowItemEffectDesc> right;
    std::vector<engine::Widget*> leftRows;
    std::vector<engine::Widget*> rightRows;
};
