/*
 * Lays out the effects of an equipment as titled rows, in two widgets that both place their
 * children by hand from the bottom up. The first takes a prepared group of effects and shows it as
 * a signed list, as one column of values, or as two columns for comparison; each form fills the
 * title, adds the rows and ends in `arrangeWidgets`, which sets positions and size. It also keeps
 * countdown labels that the frame update refreshes from the equipment data. The second widget
 * reads an owned equipment by its id and can be refilled, as it removes its old rows first.
 */
#include "Classes/View/Building/NewIronSmith/EquipmentEffectWidget.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/View/Toolkit/Effects.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Text.h"

namespace {

using game::ui::Fill;

// Space left under the last row by `updateEffects`; the detail forms use none.
constexpr float kPlaceRowGap = 5;

std::string textOfKey(const std::string& key) { return LanguageConfig::getInstance()->getString(key); }

void colourText(engine::Widget* root, const char* name, engine::Color colour) {
    if (auto* text = root ? root->findWidget<engine::Text>(name) : nullptr) text->setTextColor(colour);
}

// An effect that the group lacks counts as 0, so a comparison still has a number for that side. If
// an id occurs twice, the first entry is used.
float valueIn(const EquipmentEffectWidget::EquipmentEffect& group, int32_t id) {
    for (const EquipmentEffectWidget::Effect& effect : group.effects) {
        if (effect.id == id) return effect.value;
    }
    return 0;
}

}  // namespace

const EquipmentEffectWidget::EquipmentEffect EquipmentEffectWidget::EMPTY_EQUIPMENT_EFFECT{};

EquipmentEffectWidget::~EquipmentEffectWidget() = default;

bool EquipmentEffectWidget::init() {
    if (!engine::Widget::init()) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    // The frame update is what writes the countdowns; without it the labels in `timeLabels` would
    // stay empty.
    scheduleUpdate();
    return true;
}

// An id without a description gives an empty text, so the row keeps its name and shows no value.
std::string EquipmentEffectWidget::getEffectValueText(int32_t id, float value, bool byValue) {
    const auto desc = EffectDesc::getEffectDesc(id);
    if (!desc) return "";
    return byValue ? desc->getEffectTextByValue(value) : desc->getEffectText(value);
}

std::string EquipmentEffectWidget::getEffectValueText(const Effect& effect, bool byValue) {
    return getEffectValueText(effect.id, effect.value, byValue);
}

std::string EquipmentEffectWidget::getNoSignEffectValueText(const Effect& effect, bool byValue) {
    const auto desc = EffectDesc::getEffectDesc(effect.id);
    if (!desc) return "";
    return byValue ? desc->getNoSignEffectTextByValue(effect.value) : desc->getNoSignEffectText(effect.value);
}

// Rows and countdown labels are appended without clearing earlier ones, so this expects a newly
// created widget.
void EquipmentEffectWidget::updateEffects(const EquipmentEffect& group) {
    addPoolWidget(this, &poolWidgets_, titleWidget, kTitleLayout, {0, 0});
    if (!titleWidget) return;
    game::ui::fill(titleWidget, {Fill::text("Label_3", textOfKey(group.name))});
    auto* title = titleWidget->findWidget<engine::Text>("Label_3");
    if (group.equipmentId >= 1 && title) {
        engine::Text* countdown = text_clone(title);
        countdown->setString("");
        countdown->setTextColor(engine::colors::kGreen);
        // The countdown starts where the title ends, so the title's text must be filled in before
        // its width is read: a title at 20 with a width of 120 puts the countdown at 140.
        countdown->setPositionX(title->getPositionX() + title->getContentSize().width);
        // `update` reads the equipment's id back from this data index to find the expiry.
        countdown->setDataIndex(group.equipmentId);
        titleWidget->addChild(countdown);
        timeLabels.push_back(countdown);
    }
    for (const Effect& effect : group.effects) {
        engine::Widget* row = nullptr;
        addPoolWidget(this, &poolWidgets_, row, kRowLayout, {0, 0});
        if (!row) continue;
        const std::string value = textOfKey(getNoSignEffectValueText(effect, true));
        // The layout has one panel and one value label for each direction, and a value of exactly
        // 0 takes the downward pair. The value is written without its sign.
        const bool up = effect.value > 0;
        game::ui::fill(row, {Fill::text("Label_4", textOfKey(effect.name)), Fill::shown("Panel_s", up),
                             Fill::shown("Panel_x", !up), Fill::text(up ? "Label_5" : "Label_6", value)});
        colourText(row, up ? "Label_5" : "Label_6", effect.colour);
        rows.push_back(row);
    }
    arrangeWidgets(kPlaceRowGap);
}

void EquipmentEffectWidget::showEffects(const EquipmentEffect& group) { showDetail(group, nullptr); }

void EquipmentEffectWidget::showEffects(const EquipmentEffect& shown, const EquipmentEffect& other) {
    showDetail(shown, &other);
}

// Common body of both `showEffects` forms. The rows follow `shown` alone: an effect found only in
// `other` gets no row. With `other` given, the left column holds its value and the right one the
// value from `shown`, in the effect's colour; without it, the single value moves to the left
// column.
void EquipmentEffectWidget::showDetail(const EquipmentEffect& shown, const EquipmentEffect* other) {
    addPoolWidget(this, &poolWidgets_, titleWidget, kDetailTitleLayout, {0, 0});
    if (!titleWidget) return;
    game::ui::fill(titleWidget, {Fill::text("Label_name", textOfKey(shown.name))});
    for (const Effect& effect : shown.effects) {
        engine::Widget* row = nullptr;
        addPoolWidget(this, &poolWidgets_, row, kDetailRowLayout, {0, 0});
        if (!row) continue;
        game::ui::fill(row, {Fill::text("Label_left", textOfKey(effect.name))});
        if (other) {
            game::ui::fill(row,
                           {Fill::text("Label_01", getEffectValueText(effect.id, valueIn(*other, effect.id), true)),
                            Fill::text("Label_02", getEffectValueText(effect, true))});
            colourText(row, "Label_02", effect.colour);
        } else {
            game::ui::fill(row, {Fill::text("Label_01", getEffectValueText(effect, true)), Fill::hidden("Label_02")});
        }
        rows.push_back(row);
    }
    arrangeWidgets(0);
}

// All rows are taken to be as high as the first. Three rows of 30 with a gap of 5 stand at 65, 35
// and 5, the title at 95, and with a title 40 high the widget is 135 high. Without a title or rows
// nothing is moved and the size is not set.
void EquipmentEffectWidget::arrangeWidgets(float gap) {
    if (!titleWidget || rows.empty()) return;
    const float rowHeight = rows.front()->getContentSize().height;
    const auto count = static_cast<float>(rows.size());
    titleWidget->setPositionY(gap + count * rowHeight);
    for (size_t index = 0; index < rows.size(); ++index) {
        rows[index]->setPositionY(gap + (count - 1 - static_cast<float>(index)) * rowHeight);
    }
    setContentSize(
        {titleWidget->getContentSize().width, gap + titleWidget->getContentSize().height + count * rowHeight});
}

void EquipmentEffectWidget::update(float) {
    const int64_t now = server_timestamp();
    for (engine::Text* label : timeLabels) {
        const auto equipmentId = static_cast<int32_t>(label->getDataIndex());
        const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(equipmentId);
        // A label is skipped when its equipment is gone, the data carries another id, or the
        // expiry has been reached. Equipment with an expiry of 0 always falls under the last case,
        // so its label stays empty.
        if (!equipment || equipment->getId() != equipmentId || now >= equipment->getExpirydate()) continue;
        const std::string text = "(" + getTimestampDeviationString(equipment->getExpirydate(), true) + ")";
        // The update runs every frame, but the label is set only when the formatted time has
        // changed.
        if (label->getString() != text) label->setString(text);
    }
}

EquipmentInfoEffectWidget::~EquipmentInfoEffectWidget() = default;

bool EquipmentInfoEffectWidget::init() {
    if (!engine::Widget::init()) return false;
    // The header is made once from the same layout as the effect rows and kept outside `rows`, so
    // refilling the table does not remove it.
    addPoolWidget(this, &poolWidgets_, headerRow, kRowLayout, {0, 0});
    if (headerRow) game::ui::fill(headerRow, {Fill::shown("Image_bg100"), Fill::hidden("Image_bg50")});
    setAnchorPoint(engine::anchors::kBottomLeft);
    return true;
}

void EquipmentInfoEffectWidget::updateEffects(int32_t equipmentId) {
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(equipmentId);
    if (!equipment || !headerRow) return;
    for (engine::Widget* row : rows) row->removeFromParent();
    rows.clear();
    game::ui::fill(headerRow,
                   {Fill::text("Label_left", tr("161003")),
                    Fill::text("Label_right", toThousandSeparatorString(equipment->getEquipmentQuality() + 1))});
    const int32_t formulaId = equipment->getMagicFormulaId();
    // Equipment without a magic formula, meaning an id below 1, uses its plain effect lines;
    // otherwise the lines are asked for with the formula.
    const std::vector<EquipmentEffectDesc> lines = formulaId < 1
                                                       ? getEquipmentEffectDescs(equipmentId)
                                                       : getEquipmentMagicFormulaEffectDescs(equipmentId, formulaId);
    const auto count = static_cast<float>(lines.size());
    for (size_t index = 0; index < lines.size(); ++index) {
        engine::Widget* row = nullptr;
        // With three lines the rows stand at 80, 40 and 0, the header at 120, and the widget is
        // 160 high. With no lines the header drops to 0 and the height is 40.
        const float y = kRowHeight * (count - 1 - static_cast<float>(index));
        addPoolWidget(this, &poolWidgets_, row, kRowLayout, {0, y});
        if (!row) continue;
        // The header uses the `Image_bg100` band, so the first line starts with the other one and
        // the bands alternate from the header down.
        const bool odd = index % 2 == 1;
        game::ui::fill(row, {Fill::shown("Image_bg100", odd), Fill::shown("Image_bg50", !odd),
                             Fill::text("Label_left", textOfKey(lines[index].name)),
                             Fill::text("Label_right", lines[index].valueText)});
        rows.push_back(row);
    }
    headerRow->setPositionY(kRowHeight * count);
    setContentSize({engine::Director::getInstance()->getVisibleSize().width, kRowHeight * count + kRowHeight});
}
