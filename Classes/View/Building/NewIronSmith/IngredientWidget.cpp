/*
 * Draws one owned ingredient from a record kept by its grid. updateItem() resets the
 * kind-dependent pictures, fills in those the kind needs, and finishes through setSelected(), so
 * that the chosen mark follows the record.
 */
#include "Classes/View/Building/NewIronSmith/IngredientWidget.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Text.h"

namespace {

using game::ui::Fill;

/// A finished text, written only when it differs from the one shown.
void setChangedText(engine::Widget* root, const char* name, const std::string& text) {
    // A missing or non-text widget is logged and skipped, and the rest of the cell is still drawn.
    auto* label = dynamic_cast<engine::Text*>(ui_get_child_widget(root, name));
    if (!label) {
        logFailedCheck(__FILE_NAME__, "updateItem", __LINE__);
        return;
    }
    label->setVisible(true);
    if (label->getString() != text) label->setString(text);
}

}  // namespace

bool IngredientWidget::init() { return initBody(kLayout); }

void IngredientWidget::updateItem(Info* record) {
    if (!record || !body) return;
    // Stored before setSelected() runs below, which writes through info and would otherwise mark
    // the previous record.
    info = record;
    game::ui::fill(body, {Fill::hidden("Image_cion"), Fill::hidden("Image_lv"), Fill::hidden("Image_fire")});
    ImageDownloaderNode::downloadImage(body, "Image_cion", record->icon, kPlaceholderIcon);
    // Gems show no quality frame; the frame was hidden above in case the cell last drew another
    // kind.
    if (record->kind != kGem) {
        game::ui::fill(body, {Fill::image("Image_lv", ResourceController::getQualityBackground(record->quality))});
    }
    if (record->kind == kCore || record->kind == kPiece) game::ui::fill(body, {Fill::shown("Image_fire")});
    LanguageDownloaderNode::setText(body, "Label_center", record->name);
    // Quality counts from 0, so 0 is shown as 1.
    setChangedText(body, "Label_left", tr("142207", record->quality + 1));
    setChangedText(body, "Label_right", num_to_english_text(record->count));
    setSelected(record->selected);
}
