/*
 * Shows owned cores and core pieces for the core forge in two forms: a grid cell and a scrolling
 * list of detailed blocks. The list is built in steps: `initScrollView` makes hidden templates and
 * resets the cursor, `refreshView` stores the records and starts the frame update, and `update`
 * adds blocks until all are handled, then drops the row template and stops itself. A block carries
 * its record's id as data index, and later redraws and taps use that id to find the current
 * record. Cell and block write their counts through the same function, so both follow one rule for
 * a chosen item.
 */
#include "Classes/View/Building/NewIronSmith/CorePieceWidget.h"

#include <algorithm>

#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Equipment/CoreConfig.h"
#include "Classes/Config/Equipment/PieceConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/View/Building/NewIronSmith/CoreEffectRanges.h"
#include "Classes/View/Building/NewIronSmith/CorePieceForgeLayer.h"
#include "Classes/View/Building/NewIronSmith/ForgeLists.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Core/Color.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Text.h"

namespace {

using game::ui::Fill;

/// The text of a cell's label, written only when it differs from the one shown.
engine::Text* corePieceLabel(engine::Widget* root, const char* name) {
    // The cast gives null both when no child has this name and when the child is not a text;
    // either case is logged and handed on as null.
    auto* label = dynamic_cast<engine::Text*>(ui_get_child_widget(root, name));
    if (!label) logFailedCheck(__FILE_NAME__, "corePieceLabel", __LINE__);
    return label;
}

// Accepts the null that `corePieceLabel` may return, so a layout without the label loses only that
// text.
void writeCorePieceText(engine::Text* label, const std::string& text) {
    if (!label) return;
    label->setVisible(true);
    if (label->getString() != text) label->setString(text);
}

/// The effects of a record's configuration row, in the order of their descriptions.
std::vector<game::forge::EffectRange> recordEffects(const CorePieceWidget::Info& record) {
    // Any kind other than `kCore` is looked up as a piece. A record without a configuration row
    // gives an empty list, and its block then has no effect lines.
    if (record.kind == CorePieceWidget::kCore) {
        if (const auto core = CoreConfig::getCoreConfig(record.id))
            return game::forge::sortedEffectRanges(game::forge::effectRangesOf(*core));
    } else if (const auto piece = PieceConfig::getPieceConfig(record.id)) {
        return game::forge::sortedEffectRanges(game::forge::effectRangesOf(*piece));
    }
    return {};
}

}  // namespace

void showCorePieceCount(engine::Widget* root, const char* name, int32_t count, bool chosen) {
    engine::Text* label = corePieceLabel(root, name);
    if (!label) return;
    // The chosen item is taken off the number shown: a count of 3 with one chosen reads 2 in
    // white, and a count of 1 with one chosen reads 0 in red.
    const int32_t left = chosen ? count - 1 : count;
    writeCorePieceText(label, num_to_english_text(left));
    label->setTextColor(left < 1 ? engine::colors::kRed : engine::colors::kWhite);
}

// The cell

bool CorePieceWidget::init() { return initBody(kLayout); }

void CorePieceWidget::updateItem(Info* record) {
    if (!record || !body) return;
    info = record;
    game::ui::fill(body, {Fill::hidden("Image_icon"), Fill::hidden("Image_lv")});
    ImageDownloaderNode::downloadImage(body, "Image_icon", record->icon, picture::kIconMaterial0000);
    game::ui::fill(body, {Fill::image("Image_lv", ResourceController::getQualityBackground(record->color))});
    LanguageDownloaderNode::setText(body, "Label_center", record->name, record->name);
    // The record's `color` counts from zero while the label counts from one, so color 3 is written
    // as 4.
    writeCorePieceText(corePieceLabel(body, "Label_left"), tr("142207", record->color + 1));
    // A selected record with nothing held does not count as chosen, so its cell gets no mark and
    // reads 0 instead of -1.
    const bool chosen = record->selected && record->count > 0;
    showCorePieceCount(body, "Label_right", record->count, chosen);
    markChosen(chosen);
}

// The detailed list

bool CorePieceInfoListLayer::init() {
    if (!engine::Layer::init()) return false;
    scheduleUpdate();
    schedule(&CorePieceInfoListLayer::updatePerSecond, 1.0F);
    return true;
}

void CorePieceInfoListLayer::updatePerSecond(float /*seconds*/) {}

void CorePieceInfoListLayer::copyItem() {}

// Sets the starting point that `buildRecord` continues from: the height begins as the two borders
// alone and the cursor at the top of the rows. `refreshView` resets neither, which is why a full
// rebuild has to come through here first.
void CorePieceInfoListLayer::initScrollView(int32_t top, int32_t bottom) {
    fitScreenBetween(static_cast<float>(top), static_cast<float>(bottom));
    actualHeight = topBorder + bottomBorder;
    cursorY = rowsTop();
    resize();
    // Leftover templates go first. The row template is normally gone already, since `update`
    // removes it after a build, but the effect template stays until this point.
    for (engine::Widget** slot : {&rowTemplate, &effectTemplate}) {
        if (*slot) (*slot)->removeFromParent();
        *slot = nullptr;
    }
    rowTemplate = game::ui::createWidget(container, kRowLayout, engine::Vec2{0, 0});
    effectTemplate = game::ui::createWidget(container, kEffectLayout, engine::Vec2{0, 0});
    // The templates live in the same container as the real blocks, so they are hidden to keep them
    // off the list; a cloned effect line is made visible again in `buildRecord`.
    for (engine::Widget* model : {rowTemplate, effectTemplate}) {
        if (model) model->setVisible(false);
    }
}

void CorePieceInfoListLayer::recycleCopiedItems() {
    for (engine::Widget* row : recordRows) row->removeFromParent();
    for (engine::Widget* row : effectRows) row->removeFromParent();
    recordRows.clear();
    effectRows.clear();
}

// With `holdPosition` the blocks and the scroll offset stay, a block whose id is not in `records`
// keeps its old look, and `infos` is left as it was. Otherwise building is stopped, the counters
// and records are replaced, the old blocks are removed, and the frame update is started again.
void CorePieceInfoListLayer::refreshView(std::vector<Info> records, bool lock, bool holdPosition) {
    if (holdPosition) {
        locked = lock;
        for (engine::Widget* row : recordRows) {
            const auto fresh = std::ranges::find(records, row->getDataIndex(), &Info::id);
            if (fresh != records.end()) drawRecordState(row, *fresh);
        }
        return;
    }
    unscheduleUpdate();
    rowsBuilt = 0;
    infos = std::move(records);
    locked = lock;
    rowsTotal = static_cast<int32_t>(infos.size());
    recycleCopiedItems();
    scheduleUpdate();
}

// With 20 records the frames end at 7, 14 and 20 blocks; the content is resized after the first,
// as 7 is below 8, and again at the end. An empty list goes straight to the closing steps. Those
// also run on the first frame after `init` if no records have arrived, and they remove the row
// template, so `initScrollView` and `refreshView` belong in the same frame.
void CorePieceInfoListLayer::update(float /*seconds*/) {
    for (int32_t built = 0; built < kRecordsPerFrame && rowsBuilt < rowsTotal; ++built)
        buildRecord(infos[static_cast<size_t>(rowsBuilt)]);
    if (rowsBuilt < kResizeEveryFrameBelow) resize();
    if (rowsBuilt < rowsTotal) return;
    resize();
    if (rowTemplate) rowTemplate->removeFromParent();
    rowTemplate = nullptr;
    unscheduleUpdate();
    // A total of zero is what makes `isBuilding` report false again.
    rowsBuilt = rowsTotal = 0;
}

// Only the button that fits the record's state is shown, and only that one gets its text,
// brightness and enabled state. A locked list leaves it visible but dimmed and disabled.
void CorePieceInfoListLayer::drawRecordState(engine::Widget* row, const Info& record) const {
    const char* shown = record.selected ? "Button_no" : "Button_ok";
    game::ui::fill(row, {Fill::shown("Button_ok", !record.selected), Fill::shown("Button_no", record.selected)});
    game::ui::fill(row, {Fill::key(shown, record.selected ? "B100329" : "B100328"), Fill::bright(shown, !locked)});
    if (engine::Widget* button = ui_get_child_widget(row, shown)) button->setEnabled(!locked);
    showCorePieceCount(row, "Label_99", record.count, record.selected);
}

void CorePieceInfoListLayer::buildRecord(const Info& record) {
    // Counted before any check can return, so a record whose block cannot be made is still passed
    // over and the loop in `update` comes to an end.
    ++rowsBuilt;
    if (!rowTemplate || !effectTemplate) return;
    engine::Widget* row = forge::addRowCopy(container, rowTemplate, cursorY, actualHeight);
    if (!VERIFY(row)) return;
    // The id is the link back to the record: `refreshView` and `onClick` both search by it, not by
    // the block's place in the list.
    row->setDataIndex(record.id);
    row->setDataId(std::to_string(record.count));
    recordRows.push_back(row);
    game::ui::fill(row, {Fill::image("Image_lv", ResourceController::getQualityBackground(record.color))});
    ImageDownloaderNode::downloadImage(row, "Image_icon", record.icon, picture::kIconMaterial0000);
    drawRecordState(row, record);
    std::string description;
    if (record.kind == CorePieceWidget::kCore) {
        if (const auto core = CoreConfig::getCoreConfig(record.id)) description = core->getDescription();
    } else if (const auto piece = PieceConfig::getPieceConfig(record.id)) {
        description = piece->getDescription();
    }
    game::ui::fill(row, {Fill::key("Label_name", record.name), Fill::key("Label_text", description)});

    int32_t line = 0;
    for (const game::forge::EffectRange& range : recordEffects(record)) {
        engine::Widget* effect = widget_clone(effectTemplate);
        if (!VERIFY(effect)) continue;
        container->addChild(effect);
        effect->setVisible(true);
        const float effectHeight = effect->getContentSize().height;
        effect->setPosition({0, cursorY - effectHeight});
        cursorY -= effectHeight;
        actualHeight += effectHeight;
        effectRows.push_back(effect);
        const auto desc = EffectDesc::getEffectDesc(range.effectId);
        const bool even = line % 2 == 0;
        game::ui::fill(effect, {Fill::key("Label_left", desc->getName()),
                                Fill::key("Label_right", game::forge::effectRangeText(range)),
                                Fill::shown("Image_bg1", even), Fill::shown("Image_bg2", !even)});
        // Advanced only for lines that were really added, so the two backgrounds keep alternating
        // when a clone fails.
        ++line;
    }
}

bool CorePieceInfoListLayer::onClick(engine::Touch* touch) {
    if (locked) return false;
    MainScene* scene = UIManager::getInstance()->getMainScene();
    CorePieceForgeLayer* forgeScreen = scene ? scene->getCorePieceForgeLayer() : nullptr;
    if (!forgeScreen) return true;
    // The records are fetched from the forge screen at the moment of the tap, because the copies
    // in `infos` date from the last full rebuild and may hold an old selection.
    const std::vector<Info> fresh = forgeScreen->getInfos();
    for (engine::Widget* row : recordRows) {
        if (!ui_is_clicked(row, touch)) continue;
        const auto record = std::ranges::find(fresh, row->getDataIndex(), &Info::id);
        if (record == fresh.end()) continue;
        // The record's selection decides which button is tested, so one tap can either remove or
        // choose, never both. A tap on a block but outside that button falls through and the
        // method returns false.
        if (record->selected && ui_child_button_is_clicked(row, "Button_no", touch)) {
            game::ui::fill(row, {Fill::hidden("Button_no"), Fill::key("Button_ok", "B100328")});
            forgeScreen->onListItemClicked(row, *record);
            return true;
        }
        if (!record->selected && ui_child_button_is_clicked(row, "Button_ok", touch)) {
            forgeScreen->onListItemClicked(row, *record);
            return true;
        }
    }
    return false;
}
