/*
 * Draws the hospital's wounded types as a table in which a slider or a typed number sets how many
 * of each type the order heals. Between them, the list and its rows keep plain pointers to the
 * window's wounded vector and order, so the window must outlive them, and reset has to follow a
 * change of the vector. Slider and number box both end in setCurrentNum, which bounds the count,
 * stores it in the shared order and notifies the window. That method leaves the controls alone: it
 * marks the row dirty, and the next frame's update sets them from the order.
 */
#include "Classes/View/Building/Hospital/HospitalTableviewLayer.h"

#include <algorithm>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/View/Building/Barrack/SoldierDismissLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr char kHospitalBoxBackground[] = "build_new_9patch_01.png";
constexpr engine::Size kHospitalBoxSize{95, 28};
/// The list starts right below the window's header (160), its info panel (183) and title bar (43). The list was once
/// placed a further 201 points down, which left an empty band over the first row.
constexpr float kHospitalListTop = 160 + 183 + 43 + 5;

}  // namespace

// ---- A row ---------------------------------------------------------------------------------------------------------

HospitalCellWidget* HospitalCellWidget::create(healing::Selection& selection) {
    return createNoThrow<HospitalCellWidget>(selection);
}

HospitalCellWidget::~HospitalCellWidget() {
    // The row is the box's delegate, so the link is cut in case the box outlives the row.
    if (numberBox) numberBox->setDelegate(nullptr);
}

bool HospitalCellWidget::init(healing::Selection& order) {
    if (!engine::Widget::init()) return false;
    selection = &order;
    addWidget(this, ui_, kLayout);
    if (!ui_) return false;
    setContentSize(ui_->getContentSize());
    dirty = true;
    if (auto* field = child<engine::TextField>("TextField_1"); VERIFY(field)) {
        field->setContentSize(kHospitalBoxSize);
        numberBox = createEditBox(field, this, kHospitalBoxBackground);
        if (numberBox) {
            numberBox->setName("EditBox_1");
            numberBox->setInputMode(engine::EditBox::InputMode::Numeric);
            numberBox->setReturnKey(engine::EditBox::ReturnKey::Default);
            numberBox->setMaxLength(kMaxDigits);
            numberBox->setText("0");
            // The row opens its keyboard itself, after it has set the count to 0.
            numberBox->setTouchEnabled(false);
            if (!numberBox->getParent()) ui_->addChild(numberBox);
        }
    }
    fill({Fill::hidden("Image_di")});
    slider = child<engine::Slider>("Slider_1");
    if (VERIFY(slider)) {
        slider->setVisible(true);
        slider->setEnabled(true);
        slider->setTouchEnabled(true);
        slider->setSwallowTouches(true);
        slider->setPercent(0);
        game::ui::onSliderMoved(slider, [this](engine::Slider*) { onSliderPercentChanged(); });
    }
    return true;
}

void HospitalCellWidget::onEnter() {
    UIWidget::onEnter();
    scheduleUpdate();
}

void HospitalCellWidget::onExit() {
    unscheduleUpdate();
    // The row may leave the scene while its box is being edited; the keyboard closes with it.
    hideEditorBox();
    UIWidget::onExit();
}

// Returns at once unless the row is dirty. Waiting for the frame keeps the slider and the box from
// being rewritten inside their own callbacks.
void HospitalCellWidget::update(float /*delta*/) { resetSliderAndText(); }

void HospitalCellWidget::setData(std::shared_ptr<BarrackData> data) {
    record = std::move(data);
    // Without the mark, resetSliderAndText would skip the redraw, and a row given another record
    // would keep the old count.
    dirty = true;
    refreshView();
}

void HospitalCellWidget::refreshView() {
    if (!record) return;
    // The hospital names only the types of its tables; one it does not know shows its count alone.
    if (const auto arm = ConfigManager::getInstance()->getArmDesc(record->getSoldierId()))
        fill({Fill::key("Label_name", arm->getName()), Fill::image("Image_icon", arm->getMarchIcon())});
    fill({Fill::text("Label_ds", tr("140606", toThousandSeparatorString(record->getSoldierNums())))});
    resetSliderAndText();
}

void HospitalCellWidget::setCurrentNum(int64_t number) {
    if (!record) return;
    // Marked even if the stored count stays the same: with 50 stored as the most, a typed 70
    // becomes 50 again, yet the box still has to lose its 70.
    dirty = true;
    const int32_t id = record->getSoldierId();
    // The bound is the smaller of the type's wounded and what getMaxHealNum grants. With 80
    // wounded and 50 granted, 70 becomes 50 and -5 becomes 0. A negative bound is lifted to 0,
    // since std::clamp needs a lower limit that is not above the upper one.
    const int64_t most = std::min<int64_t>(record->getSoldierNums(), healing::getMaxHealNum(id, *selection));
    (*selection)[id] = static_cast<int32_t>(std::clamp<int64_t>(number, 0, std::max<int64_t>(most, 0)));
    notify(note::kSoldierSelectNumChange);
}

void HospitalCellWidget::resetSliderAndText() {
    if (!dirty || !record) return;
    const auto found = selection->find(record->getSoldierId());
    const int32_t count = found == selection->end() ? 0 : found->second;
    const int32_t woundedCount = record->getSoldierNums();
    // The percent is cut to a whole number: 7 of 30 is 23, which read back through the slider
    // would give 6, so the order and not the slider keeps the count. A type without wounded shows
    // 0 instead of dividing by zero.
    if (slider) slider->setPercent(woundedCount > 0 ? static_cast<int32_t>(int64_t{count} * 100 / woundedCount) : 0);
    if (numberBox) numberBox->setText(std::to_string(count));
    dirty = false;
}

void HospitalCellWidget::clampEditBox() {
    if (!numberBox) return;
    // An empty or unreadable text is 0; a long one stops at the bound rather than wrapping round.
    setCurrentNum(fromThousandSeparatorString64(numberBox->getText()));
}

void HospitalCellWidget::editBoxReturn(engine::EditBox* /*box*/) { clampEditBox(); }

// Bounding on each change, not just on return, keeps the order in step with the typing.
void HospitalCellWidget::editBoxTextChanged(engine::EditBox* /*box*/, const std::string& /*text*/) { clampEditBox(); }

void HospitalCellWidget::onSliderPercentChanged() {
    if (!record || !slider) return;
    // Fractions are dropped: 250 wounded at 33 percent make 8250, then 82.5, stored as 82.
    const int64_t product = int64_t{record->getSoldierNums()} * slider->getPercent();
    setCurrentNum(static_cast<int64_t>(static_cast<float>(product) / 100.0F));
}

bool HospitalCellWidget::onClick(engine::Touch* touch) {
    if (!record) return false;
    if (clicked("Image_icon", touch)) {
        SoldierDismissLayer::showDismissLayer(record->getSoldierId(), record->getSoldierNums(), DismissType::kWounded);
        return true;
    }
    if (numberBox && numberBox->isVisible() && ui_is_clicked(numberBox, touch)) {
        setCurrentNum(0);
        // setCurrentNum changes the order but leaves the box until the next frame, so the 0 is
        // written here before the keyboard opens.
        numberBox->setText("0");
        numberBox->openKeyboard();
        return true;
    }
    return false;
}

void HospitalCellWidget::hideEditorBox() {
    if (numberBox) numberBox->closeKeyboard();
}

// ---- The list ------------------------------------------------------------------------------------------------------

HospitalTableviewLayer* HospitalTableviewLayer::create(std::vector<std::shared_ptr<BarrackData>>& woundedList,
                                                       healing::Selection& selection) {
    return createNoThrow<HospitalTableviewLayer>(woundedList, selection);
}

bool HospitalTableviewLayer::init(std::vector<std::shared_ptr<BarrackData>>& wounded, healing::Selection& order) {
    if (!TouchChainNode::init()) return false;
    woundedList = &wounded;
    selection = &order;
    actualHeight = height;
    bottomBorder = kListBottom;
    topBorder = getUIResourceMenuHeight() + kHospitalListTop;
    cellWidth = width;
    cellHeight = kCellHeight;
    return true;
}

// The first call builds the table, later ones reload it. The row count is read from the window's
// vector, so the call belongs after the vector is refilled.
void HospitalTableviewLayer::reset() {
    if (!tableView) {
        initTableView();
        return;
    }
    tableView->reloadData();
}

int32_t HospitalTableviewLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<int32_t>(woundedList->size());
}

engine::Size HospitalTableviewLayer::tableCellSizeForIndex(engine::TableView* /*table*/, int32_t /*index*/) {
    return {cellWidth, cellHeight};
}

engine::Widget* HospitalTableviewLayer::createItem(int32_t /*index*/) {
    HospitalCellWidget* row = HospitalCellWidget::create(*selection);
    return row;
}

engine::TableViewCell* HospitalTableviewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<HospitalCellWidget>(table, index, *woundedList, &cell);
    VERIFY(index >= 0 && static_cast<size_t>(index) < woundedList->size());
    if (!row) return cell;
    row->setData((*woundedList)[static_cast<size_t>(index)]);
    return cell;
}

bool HospitalTableviewLayer::onClick(engine::Touch* touch) {
    if (!tableView || !tableView->getParent()) return false;
    // A touch outside the visible list counts as taken, so the window stops there and does not go
    // on to recordAt.
    if (!tableView->getViewRect().contains(touch->getLocation())) return true;
    return clickShownRows<HospitalCellWidget>(touch);
}

std::shared_ptr<BarrackData> HospitalTableviewLayer::recordAt(const engine::Touch* touch) {
    // A row scrolled partly out of view still has its name label in place; this test keeps touches
    // beyond the list's edge from hitting it.
    if (!tableView || !tableView->getViewRect().contains(touch->getLocation())) return nullptr;
    for (HospitalCellWidget* row : shownRows<HospitalCellWidget>()) {
        if (row->isVisible() && ui_is_clicked(ui_get_child_widget(row, "Label_name"), touch)) return row->getRecord();
    }
    return nullptr;
}
