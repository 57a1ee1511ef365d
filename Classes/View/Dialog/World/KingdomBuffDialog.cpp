/*
 * Lists the kingdom's buffs grouped by type, each with a countdown and a bar that are refreshed
 * once a second. The dialog creates the list once, and every showing calls showReward, which
 * removes the old widgets and rebuilds them from ActivityDataManager. While building, cursor_
 * moves down from the top as actualHeight grows by the same amounts, and resize follows when all
 * heights are known. rows_ and rowBuffs_ run in parallel, and updatePerSecond depends on their
 * indices matching.
 */
#include "Classes/View/Dialog/World/KingdomBuffDialog.h"

#include <algorithm>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Activity/ActivityRecords.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr int32_t kBuffMaskZOrder = 1;
constexpr char kBuffTextLayout[] = "font_new_2018_550_1";
constexpr char kBuffHeaderLayout[] = "interface_buff_3_1";
constexpr char kBuffRowLayout[] = "interface_buff_2_1";
/// Rows stand this far left of the list's edge.
constexpr float kBuffRowX = -20;
/// Room under the general explanation.
constexpr float kBuffIntroMargin = 10;
constexpr float kBuffSecond = 1.0f;

/// The share of the buff's time that is left, in percent; below 0 once it has ended.
float timeLeftPercent(const KingdomBuffData& buff) {
    const int64_t start = buff.getTimeStart();
    const int64_t end = buff.getTimeEnd();
    // Equal times would otherwise divide by zero below.
    if (end == start) return 0;
    const auto now = static_cast<double>(server_timestamp());
    // With start 1000 and end 2000, a time of 1750 gives 25 and 2100 gives -10; before the start
    // the result is above 100.
    return static_cast<float>((static_cast<double>(end) - now) * 100.0 / static_cast<double>(end - start));
}

}  // namespace

// ---- The list ------------------------------------------------------------------------------------------------------

KingdomBuffScrollView* KingdomBuffScrollView::create() { return createNoThrow<KingdomBuffScrollView>(); }

bool KingdomBuffScrollView::init() {
    if (!TouchChainNode::init()) return false;
    topBorder = 1;
    bottomBorder = 1;
    width = kListWidth;
    setScrollArea({width, kListHeight}, {0, bottomBorder});
    actualHeight = topBorder + bottomBorder;
    height = kListHeight + 1;
    cursor_ = height - bottomBorder;
    resize();
    // The timer starts before there are rows; until showReward fills the vectors, each tick finds
    // nothing to do.
    schedule(&KingdomBuffScrollView::updatePerSecond, engine::Timing(kBuffSecond));
    return true;
}

// Sets the width at which the text wraps, so it has to run before the label's height is measured.
void KingdomBuffScrollView::initFormat(engine::Text* text) {
    if (!text) return;
    text->setTextAreaSize({kListWidth, 0});
}

// Hangs the block by its top left corner from the cursor but leaves the cursor alone. The caller
// must lower cursor_ and raise actualHeight by the block's height, which for text is known only
// later.
engine::Widget* KingdomBuffScrollView::addBlock(const std::string& layout) {
    engine::Widget* block = game::ui::createWidget(container, layout, engine::Vec2{});
    if (!block) return nullptr;
    block->setAnchorPoint(engine::anchors::kTopLeft);
    block->setPositionY(cursor_);
    return block;
}

void KingdomBuffScrollView::addTextBlock(const std::string& text, float extra) {
    engine::Widget* block = addBlock(kBuffTextLayout);
    if (!block) return;
    // Recorded before the label is looked up, so the next showReward removes the block even if the
    // label is missing.
    blocks_.push_back(block);
    engine::Text* label = ui_get_child_text(block, "Label_text");
    if (!VERIFY(label)) return;
    label->setVisible(true);
    initFormat(label);
    game::ui::setMultiLineText(label, text, {.raw = true});
    // Read after the text is written, as the wrapped lines decide the height. A text 80 high with
    // an extra of 10 makes a block of 90; the label's top sits at y 90, which leaves the 10 free
    // below it.
    const float blockHeight = label->getContentSize().height + extra;
    block->setContentSize({kListWidth, blockHeight});
    label->setAnchorPoint(engine::anchors::kTopLeft);
    label->setPosition({0, blockHeight});
    actualHeight += blockHeight;
    cursor_ -= blockHeight;
}

void KingdomBuffScrollView::showTimeLeft(engine::Widget* row, const KingdomBuffData& buff) {
    game::ui::fill(row, {Fill::text("Label_number", tr("207502", getTimestampDeviationString(buff.getTimeEnd(), true))),
                         Fill::shown("ProgressBar_t"), Fill::percent("ProgressBar_t", timeLeftPercent(buff))});
}

void KingdomBuffScrollView::showReward() {
    // The widgets leave their parent before the vectors are cleared, since these are the list's
    // only record of what to remove.
    for (engine::Widget* widget : rows_) widget->removeFromParent();
    for (engine::Widget* widget : blocks_) widget->removeFromParent();
    rows_.clear();
    rowBuffs_.clear();
    blocks_.clear();
    types_.clear();
    cursor_ = height - bottomBorder;
    actualHeight = topBorder + bottomBorder;

    // A copy of the vector, so sorting does not disturb the manager's order; the buffs themselves
    // are shared. The stable sort keeps buffs of equal order in the sequence they came in.
    std::vector<std::shared_ptr<KingdomBuffData>> buffs = ActivityDataManager::getInstance()->kingdomBuffDatas;
    if (buffs.empty()) return;
    std::ranges::stable_sort(buffs, {}, [](const auto& buff) { return buff->getOrder(); });
    // Types are listed by first appearance in the sorted buffs: types 2, 1, 2 give the groups 2
    // and 1.
    for (const auto& buff : buffs) {
        if (std::ranges::find(types_, buff->getType()) == types_.end()) types_.push_back(buff->getType());
    }

    addTextBlock(tr("207501"), kBuffIntroMargin);
    for (const int32_t type : types_) {
        std::string name;
        std::string tips;
        // There is no early exit, so the last buff of the type in sorted order supplies the
        // group's name and tips.
        for (const auto& buff : buffs) {
            if (buff->getType() != type) continue;
            name = buff->getTypeName();
            tips = buff->getTypeTips();
        }
        if (engine::Widget* header = addBlock(kBuffHeaderLayout)) {
            blocks_.push_back(header);
            game::ui::fill(header, {Fill::text("Label_name", tr(name))});
            actualHeight += header->getContentSize().height;
            cursor_ -= header->getContentSize().height;
        }
        addTextBlock(tr(tips), 0);
        for (const auto& buff : buffs) {
            if (buff->getType() != type) continue;
            engine::Widget* row = game::ui::createWidget(container, kBuffRowLayout, engine::Vec2{});
            // Skipped before either vector grows, so a row that fails to load cannot shift the
            // pairing of rows and buffs.
            if (!row) continue;
            const float rowHeight = row->getContentSize().height;
            // Unlike the blocks, a row is placed a full row height below the cursor: with the
            // cursor at 300 and a row of 60, y is 240.
            row->setPosition({kBuffRowX, cursor_ - rowHeight});
            actualHeight += rowHeight;
            cursor_ -= rowHeight;
            game::ui::setImage(row, "Image_icon", buff->getIcon());
            game::ui::fill(row, {Fill::text("Label_name", tr(buff->getName()))});
            showTimeLeft(row, *buff);
            rows_.push_back(row);
            // Holding the shared pointer keeps the buff's times readable for the timer even if the
            // manager replaces its list.
            rowBuffs_.push_back(buff);
        }
    }
    resize();
}

void KingdomBuffScrollView::updatePerSecond(float /*seconds*/) {
    for (size_t index = 0; index < rows_.size() && index < rowBuffs_.size(); ++index) {
        showTimeLeft(rows_[index], *rowBuffs_[index]);
    }
}

// ---- The dialog ----------------------------------------------------------------------------------------------------

void KingdomBuffDialog::showWindow() {
    if (KingdomBuffDialog* dialog = getPopupLayer()) dialog->showBuffWindow();
}

KingdomBuffDialog* KingdomBuffDialog::getPopupLayer() {
    return popupOf<KingdomBuffDialog>(ScreenId::KingdomBuffDialog);
}

void KingdomBuffDialog::closeLayer() { closeInScene(ScreenId::KingdomBuffDialog); }

// The new dialog takes the same path as a first showing; its rows come from the manager's data, so
// nothing has to be copied from this one.
engine::Node* KingdomBuffDialog::newFilled() {
    KingdomBuffDialog* made = create();
    if (made) made->showBuffWindow();
    return made;
}

bool KingdomBuffDialog::init() {
    if (!initFrame()) return false;
    mask_->setLocalZOrder(kBuffMaskZOrder);
    return true;
}

void KingdomBuffDialog::initWindow() {
    if (loadWindow(kLayout, kHeightShare)) fill({Fill::key("Label_top", "207500")});
}

void KingdomBuffDialog::showBuffWindow() {
    initWindow();
    engine::Widget* area = child("Panel_ScrollView");
    if (!VERIFY(area)) return;
    area->setSwallowTouches(true);
    // A repeated showing keeps the list, and with it the running timer; only its contents are
    // rebuilt.
    if (!list_) {
        list_ = addWindowList(area, KingdomBuffScrollView::create(),
                              {KingdomBuffScrollView::kListWidth, KingdomBuffScrollView::kListHeight});
        if (!list_) return;
    }
    list_->showReward();
}

bool KingdomBuffDialog::onClick(engine::Touch* touch) {
    if (!ui_) return false;
    // A touch outside the window returns true without closing the dialog.
    if (!ui_is_clicked(ui_, touch)) return true;
    return onClicks(touch, {{"Button_close", "", [] { closeLayer(); }}});
}
