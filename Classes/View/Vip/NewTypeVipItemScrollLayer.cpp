/*
 * Compares a VIP level with the next one in two columns of rows. collect fills left with the
 * current level's entries and right with the next level's, always in pairs, and init turns them
 * into widgets through addRow, the k-th of each column at the same height. init then tints and
 * shades what grew or was added. The columns match only while both lists keep the same length and
 * order, so a change to one list must be made to the other.
 */
#include "Classes/View/Vip/NewTypeVipItemScrollLayer.h"

#include <algorithm>

#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Vip/VipDesc.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kVipCompareRow[] = "new/vip_new_24_1";
constexpr float kVipLongNameSize = 18;
constexpr float kVipLongNameWidth = 182;
constexpr engine::Color kVipGrownValue{70, 220, 150, 255};
constexpr engine::Color kVipAddedShade{27, 27, 27, 255};
// 204 of 255 is 80 percent opaque, so the row shows faintly through the shade.
constexpr uint8_t kVipAddedShadeOpacity = 204;
constexpr int32_t kVipAddedShadeTag = 10000;

// The number kept and the number shown are separate: shownValue goes only into the text, so an
// entry can carry one value and read as another.
VipShowItemEffectDesc vipEntry(const EffectDesc& effect, int32_t id, int32_t value, int32_t position,
                               int32_t shownValue, bool added, int32_t mark) {
    return {.effectId = id,
            .value = value,
            .position = position,
            .name = effect.getName(),
            .icon = effect.getIcon(),
            .valueText = effect.getEffectText(shownValue),
            .showType = effect.getShowType(),
            .sign = effect.getSign(),
            .added = added,
            .mark = mark};
}

}  // namespace

NewTypeVipItemScrollLayer* NewTypeVipItemScrollLayer::create(int32_t level, float top, float bottom) {
    return createScreen<NewTypeVipItemScrollLayer>(level, top, bottom);
}

// Rebuilds both lists from scratch. They stay empty for a level below 1 or when either level has
// no description.
void NewTypeVipItemScrollLayer::collect() {
    left.clear();
    right.clear();
    const auto current = VipDesc::getVipDesc(level);
    const auto next = VipDesc::getVipDesc(level + 1);
    if (level < 1 || !current || !next) return;
    const std::vector<VipPrivilegeEffectDesc> shared = current->getVipPrivilegeEffectDescAB();
    for (const VipPrivilegeEffectDesc& grown : next->getVipPrivilegeEffectDescA()) {
        const auto before = std::ranges::find(shared, grown.effectId, &VipPrivilegeEffectDesc::effectId);
        const auto effect = EffectDesc::getEffectDesc(grown.effectId);
        // An effect without a counterpart in the current level, or without a description, is left
        // out of both columns, which keeps the pairs whole.
        if (before == shared.end() || !effect) continue;
        // A value going from 5 to 8 is marked as grown; 5 to 5 or 8 to 5 gets no mark. Both sides
        // take the same mark, since the sort below goes by it.
        const int32_t mark =
            grown.value > before->value ? VipShowItemEffectDesc::kMarkGrown : VipShowItemEffectDesc::kNoMark;
        right.push_back(vipEntry(*effect, grown.effectId, grown.value, grown.position, grown.value, false, mark));
        left.push_back(vipEntry(*effect, grown.effectId, before->value, before->position, before->value, false, mark));
    }
    for (const VipPrivilegeEffectDesc& added : next->getVipPrivilegeEffectDescB()) {
        const auto effect = EffectDesc::getEffectDesc(added.effectId);
        if (!effect) continue;
        constexpr int32_t kAt = VipShowItemEffectDesc::kAddedPosition;
        constexpr int32_t kMark = VipShowItemEffectDesc::kMarkAdded;
        right.push_back(vipEntry(*effect, added.effectId, added.value, kAt, added.value, true, kMark));
        // The current level lacks this effect, so its text is made from 0, while the entry still
        // carries the next level's value.
        left.push_back(vipEntry(*effect, added.effectId, added.value, kAt, 0, true, kMark));
    }
    // Higher marks come first. Both lists hold the same marks at the same places and the sort is
    // stable, so they are reordered alike and entries of equal mark keep their order.
    const auto byMark = [](const VipShowItemEffectDesc& a, const VipShowItemEffectDesc& b) { return a.mark > b.mark; };
    std::ranges::stable_sort(left, byMark);
    std::ranges::stable_sort(right, byMark);
}

// Makes one row of either column, k counting from the top, and leaves the row's size in rowWidth
// and rowHeight for the caller. Returns null if the layout gives no widget.
engine::Widget* NewTypeVipItemScrollLayer::addRow(const VipShowItemEffectDesc& entry, float x, size_t k,
                                                  float listHeight) {
    engine::Widget* row = nullptr;
    addWidget(container, row, kVipCompareRow);
    if (!row) return nullptr;
    rowWidth = row->getContentSize().width;
    rowHeight = row->getContentSize().height;
    row->setAnchorPoint(engine::anchors::kBottomLeft);
    // A negative x stands for the right column, which starts one row width and the gap from the
    // left. The anchor is the lower edge, hence k + 1: with a list 500 high and a step of 50, say,
    // row 0 lies at 450 and row 1 at 400.
    row->setPosition({x < 0 ? rowWidth + kColumnGap : x, listHeight - kRowStep * static_cast<float>(k + 1)});
    // Both marker pictures start hidden; init shows them again where a right row needs them.
    game::ui::fill(row, {Fill::hidden("Image_4"), Fill::hidden("Image_5"), Fill::image("Image_3", entry.icon)});
    const std::string name = LanguageConfig::getInstance()->getString(entry.name);
    if (engine::Text* label = ui_get_child_text(row, "Label_1")) {
        // size() counts bytes, not letters, so a name in a multi-byte script reaches the limit
        // with fewer characters.
        if (name.size() >= kLongName) {
            label->setFontSize(kVipLongNameSize);
            label->setAutoSize(false);
            label->setTextAreaSize({kVipLongNameWidth, 0});
            label->setAnchorPoint(engine::anchors::kTopLeft);
            label->setAlignment(engine::TextAlign::Left);
            label->setVerticalAlignment(engine::TextVerticalAlign::Top);
            // The name has already been looked up, so it goes in raw.
            game::ui::setMultiLineText(label, label->getContentSize(), name, {.raw = true});
        } else {
            label->setAlignment(engine::TextAlign::Left);
            label->setVerticalAlignment(engine::TextVerticalAlign::Center);
            game::ui::setText(row, "Label_1", entry.name);
        }
    }
    game::ui::setText(row, "Label_2", entry.valueText);
    if (engine::Text* value = ui_get_child_text(row, "Label_2")) {
        value->setVisible(true);
        // White is the base colour of both columns; init recolours values in the right one only.
        value->setTextColor(engine::colors::kWhite);
    }
    return row;
}

bool NewTypeVipItemScrollLayer::init() {
    fitScreenBetween(getUIResourceMenuHeight() + listTop, listBottom);
    // Read after the fit, since every row is placed down from this height.
    const float listHeight = height - topBorder - bottomBorder;
    actualHeight = topBorder + bottomBorder;
    // The highest level has no next one to compare with, so the layer is not made for it.
    if (!VipDesc::getVipDesc(level) || !VipDesc::getVipDesc(level + 1)) return false;
    collect();
    for (size_t k = 0; k < left.size(); ++k) {
        engine::Widget* row = addRow(left[k], kRowX, k, listHeight);
        if (!row) continue;
        // Only left rows add height, as the right ones share their lines. A row that could not be
        // made adds none, though its place stays empty.
        actualHeight += kRowStep;
        leftRows.push_back(row);
        if (left[k].added) {
            // Leaves a margin of 5 at each side and 2 above and below: a row of 300 x 60 gets a
            // shade of 290 x 56.
            auto* shade = engine::ColorLayer::create(kVipAddedShade, engine::Size{rowWidth - 10, rowHeight - 4});
            shade->setCascadeColorEnabled(false);
            shade->setPosition({5, 2});
            shade->setOpacity(kVipAddedShadeOpacity);
            shade->setTag(kVipAddedShadeTag);
            row->addChild(shade);
        }
    }
    for (size_t k = 0; k < right.size(); ++k) {
        engine::Widget* row = addRow(right[k], -1, k, listHeight);
        if (!row) continue;
        rightRows.push_back(row);
        const VipShowItemEffectDesc& entry = right[k];
        engine::Text* value = ui_get_child_text(row, "Label_2");
        if (entry.mark >= 1 && !entry.added) game::ui::fill(row, {Fill::shown("Image_4")});
        // This colours every marked value, added ones included; the yellow below must come later
        // to replace it.
        if (value && entry.mark >= 1) value->setTextColor(kVipGrownValue);
        game::ui::fill(row, {Fill::shown("Image_5", entry.added)});
        if (entry.added) {
            if (value) value->setTextColor(engine::colors::kYellow);
            if (engine::Text* name = ui_get_child_text(row, "Label_1")) name->setTextColor(engine::colors::kYellow);
        }
    }
    // Comes after both loops, when actualHeight has its final value.
    resize();
    return true;
}
