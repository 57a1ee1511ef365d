/*
 * Builds the plain sections of a mail report: a captioned picture and titled lists of resources or
 * troops. Both lists fill in the same order: startRows clears the old rows and writes the titles,
 * addRow hangs a row for an entry, and fitRows sets the final height. The row count passed to
 * addRow and fitRows has to be the same, because positions and height are both worked out from it.
 * Rows go back to UIPoolManager when the next fill starts or the widget exits.
 */
#include "Classes/View/Mail/Report/ReportListWidgets.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIPoolManager.h"

namespace {

constexpr char kPictureLayout[] = "new/mail_collection_detail_02_1";
constexpr char kTroopRowLayout[] = "new/mail_battlereport_view_06_1";
constexpr char kResourceFallbackIcon[] = "icon_material_0000";
constexpr int32_t kReportListWidgetsListZOrder = 500;
/// The icon pictures that are drawn for a 35-point icon at half scale.
constexpr float kResourceIconNaturalWidth = 70;

}  // namespace

void game::mail::prepareReportNode(engine::Widget* node, engine::Vec2 position) {
    if (!node) return;
    node->setAnchorPoint({0, 0});
    node->setPosition(position);
    node->setLocalZOrder(kReportListWidgetsListZOrder);
    node->setVisible(true);
    node->setEnabled(false);
    node->setTouchEnabled(false);
}

// The picture

bool NewMailReportPictureWidget::init() {
    if (!UIWidget::init()) return false;
    root = loadLayout(this, kPictureLayout);
    if (!root) return false;
    setAnchorPoint({0, 0});
    setContentSize(root->getContentSize());
    return true;
}

void NewMailReportPictureWidget::updatePicture(const std::string& captionKey, const std::string& picture) {
    fill({Fill::key("Label_5", captionKey), Fill::image("Image_4", picture)});
}

// The lists

bool ReportListSection::initSection(const std::string& layoutName, bool sized) {
    if (!UIWidget::init()) return false;
    root = loadLayout(this, layoutName);
    if (!root) return false;
    game::mail::prepareReportNode(root, {0, 0});
    setAnchorPoint({0, 0});
    // Has to come before the widget copies the root's size below, so that both start at 640 by
    // `oneRowHeight`. An unsized section keeps the size of its layout.
    if (sized) root->setContentSize({kWidth, oneRowHeight});
    setContentSize(root->getContentSize());
    return true;
}

// The rows go back to the pool here, so a section that is entered again has none until its next
// fill.
void ReportListSection::onExit() {
    removeRows();
    UIWidget::onExit();
}

void ReportListSection::removeRows() {
    // The exchange empties `rows` before the loop starts, so the member never lists a row that is
    // already back in the pool.
    for (engine::Widget* row : std::exchange(rows, {})) {
        row->removeFromParent();
        UIPoolManager::getInstance()->recycleWidget(row);
    }
}

void ReportListSection::startRows(const std::pair<std::string, std::string>& titles) {
    removeRows();
    fill({Fill::key("Label_3", titles.first), Fill::key("Label_4", titles.second)});
}

engine::Widget* ReportListSection::addRow(const std::string& layoutName, size_t index, size_t count, float step) {
    engine::Widget* row = nullptr;
    createWidget(row, layoutName);
    if (!row || !root) return nullptr;
    // Positions count upward from the lower edge, so the first row gets the highest one: with the
    // default lowest position, three rows 45 apart stand at 107, 62 and 17.
    const float top = lowestRowY + static_cast<float>(count - 1) * step;
    game::mail::prepareReportNode(row, {0, top - static_cast<float>(index) * step});
    root->addChild(row);
    rows.push_back(row);
    return row;
}

void ReportListSection::fitRows(size_t count, float step) {
    // An empty list keeps the height of one row, and the test keeps the unsigned `count - 1` from
    // wrapping. Three rows 45 apart give 120 + 2 * 45 = 210 points at the default height.
    const float height = oneRowHeight + static_cast<float>(count > 0 ? count - 1 : 0) * step;
    if (root) root->setContentSize({kWidth, height});
    setContentSize({kWidth, height});
}

void NewMailReportResourceWidget::updateResource(const std::pair<std::string, std::string>& titles,
                                                 const std::vector<ReportResource>& entries) {
    startRows(titles);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (engine::Widget* row = addRow(kRowLayout, i, entries.size(), kRowStep)) updateRow(row, entries[i]);
    }
    fitRows(entries.size(), kRowStep);
}

void NewMailReportResourceWidget::updateRow(engine::Widget* row, const ReportResource& entry) {
    ImageDownloaderNode::downloadImage(row, "Image_6", entry.icon, kResourceFallbackIcon);
    show_item_num_icon(row, entry.cornerText);
    if (engine::Widget* icon = game::ui::getWidget(row, "Image_6")) {
        // Any picture ends up 35 points wide: a width of 70 gives 0.5, one of 140 gives 70 / 140 *
        // 0.5 = 0.25. A width of 0 keeps its scale, as it cannot be divided by.
        const float width = icon->getContentSize().width;
        if (width > 0)
            icon->setScale(width == kResourceIconNaturalWidth ? 0.5F : kResourceIconNaturalWidth / width * 0.5F);
    }
    LanguageDownloaderNode::setText(row, "Label_7", entry.name, entry.name, true);
    game::ui::fill(row, {Fill::text("Label_8", entry.amount)});
    if (entry.level < 0) {
        game::ui::fill(row, {Fill::hidden("Image_12")});
        return;
    }
    // Replaces the plain name written above. The quality is shown one higher than stored, so 0
    // reads as 1; `level` itself is not shown.
    ui_set_text_with_arg_2(row, "Label_7", "900307", std::to_string(entry.quality + 1), tr(entry.name));
    game::ui::fill(row, {Fill::image("Image_12", ResourceController::getQualityBackground(entry.quality))});
}

void NewMailReportTroopsWidget::updateTroops(const std::pair<std::string, std::string>& titles,
                                             const ValueVector& troops) {
    startRows(titles);
    for (size_t i = 0; i < troops.size(); ++i) {
        // An entry that is not a map still takes its row, filled from an empty map, so the others
        // keep their places.
        if (engine::Widget* row = addRow(kTroopRowLayout, i, troops.size(), kRowStep))
            updateItem(row, troops[i].isMap() ? troops[i].asValueMap() : ValueMap{});
    }
    fitRows(troops.size(), kRowStep);
}

void NewMailReportTroopsWidget::updateItem(engine::Widget* row, const ValueMap& troop) {
    const SoldierInfo soldier = getSoldierInfo(troop);
    game::ui::fill(row, {Fill::key("Label_7", soldier.name), Fill::text("Label_8", soldier.info)});
}

NewMailReportTroopsWidget::SoldierInfo NewMailReportTroopsWidget::getSoldierInfo(const ValueMap& troop) {
    return {try_get_string_value(troop, "name"), try_get_string_value(troop, "info")};
}
