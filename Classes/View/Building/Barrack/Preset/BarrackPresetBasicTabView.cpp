/*
 * Runs the name and icon tab of the preset editor and defines two layout helpers for tabs built on
 * the same base. Creation only stores the borders; setTopBorder then stacks the tip, the name
 * panel and the icon grid from the top down, with topBorder as the running offset that every part
 * pushes on. Typed names and chosen icons go straight into the manager's working copy, and
 * onChange then lets the owning editor judge the copy again. Nothing is sent from here.
 */
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Data/Battle/MarchPresetDataManager.h"
#include "Classes/View/Building/Barrack/Preset/BarrackPresetTabs.h"
#include "Classes/View/Mail/MailTipsWidget.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/TextField.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kPresetNameLayout[] = "new/march_new_02_1";
constexpr char kPresetIconLayout[] = "new/march_new_05_1";
constexpr char kPresetHeaderLayout[] = "new/march_new_04_1";
constexpr char kPresetBoxBackground[] = "ui_9patch_empty.png";
/// Over the scroll view, as the editor's own bars stand.
constexpr int32_t kPresetPartZOrder = 501;
constexpr float kPresetPartGap = 5;
constexpr int32_t kPresetIconColumns = 6;
constexpr float kPresetIconLeft = 20;
constexpr float kPresetIconStep = 100;

// The -1 stands in for a preset id: the editor has already asked for the copy by its id, and the
// tabs share that one object. The result can be null, so callers check it.
MarchPresetDataManager::Ptr presetCopy() { return MarchPresetDataManager::getInstance()->getFakeData(-1); }

}  // namespace

// ---- What the tabs share -------------------------------------------------------------------------------------------

void BarrackPresetTabView::initPresetScroll() {
    // What the two borders leave: a height of 1000 with borders of 300 and 150 gives an area of
    // 550. Both borders must be final before this runs, so a header has to be added first.
    const float area = height - topBorder - bottomBorder;
    setContentSize({width, area});
    setScrollArea({width, area}, {0, bottomBorder});
    actualHeight = topBorder + bottomBorder;
    // Rows are placed downwards from the top edge of the area, each one lowering the cursor by its
    // own height.
    cursor = area;
}

void BarrackPresetTabView::addMarchHeader() {
    createWidget(header, kPresetHeaderLayout);
    if (!header) return;
    game::ui::fill(header, {game::ui::Fill::key("Label_top", "140745")});
    addChild(header, kPresetPartZOrder);
    // Whole points only, so a header of 120.7 adds 120. The border grows before the header is
    // placed, because the position names its lower edge. If the layout fails to load, the border
    // stays as it was.
    topBorder += static_cast<float>(static_cast<int32_t>(header->getContentSize().height));
    header->setPosition({0, height - topBorder});
}

// ---- The basic tab -------------------------------------------------------------------------------------------------

BarrackPresetBasicTabView* BarrackPresetBasicTabView::create(int32_t presetId, int32_t topBorder) {
    return createNoThrow<BarrackPresetBasicTabView>(presetId, topBorder);
}

BarrackPresetBasicTabView::~BarrackPresetBasicTabView() {
    // The box is a child and is destroyed after this destructor has run, so it must not keep a
    // delegate that is already gone.
    if (nameBox) nameBox->setDelegate(nullptr);
}

bool BarrackPresetBasicTabView::init(int32_t id, int32_t border) {
    if (!ScrollLayer::init()) return false;
    presetId = id;
    topBorder = static_cast<float>(border);
    bottomBorder = kPresetBottomBorder;
    return true;
}

// Restarts from the given border, so a repeated call moves the parts instead of stacking them
// lower. The order matters: the tip and the name panel each add their height to topBorder, and the
// icon area is measured from the sum.
void BarrackPresetBasicTabView::setTopBorder(int32_t border) {
    topBorder = static_cast<float>(border);
    initTip();
    initOther();
    initImages();
    refreshUI();
}

void BarrackPresetBasicTabView::initTip() {
    if (!tip) {
        tip = MailTipsWidget::create("140740");
        if (tip) addChild(tip, kPresetPartZOrder);
    }
    if (!tip) return;
    // The tip hangs from this point, so it is placed before its height is added; the name panel
    // below is placed by its lower edge and adds its height first.
    tip->setPosition({0, height - topBorder});
    topBorder += tip->getContentSize().height + kPresetPartGap;
}

void BarrackPresetBasicTabView::initOther() {
    if (!namePanel) {
        createWidget(namePanel, kPresetNameLayout);
        if (!namePanel) return;
        addChild(namePanel, kPresetPartZOrder);
        game::ui::fill(namePanel,
                       {game::ui::Fill::hidden("Image_11"), game::ui::Fill::key("Label_3", "140741"),
                        game::ui::Fill::key("Label_10", "140743"), game::ui::Fill::key("Label_4", "140744")});
        engine::TextField* field = ui_get_child_textfield(namePanel, "TextField_9");
        nameBox = VERIFY(field) ? createEditBox(field, this, kPresetBoxBackground) : nullptr;
        if (nameBox) {
            nameBox->setName("EditBox_9");
            nameBox->setMaxLength(kNameLength);
            nameBox->setPlaceholder(tr("140742"));
            nameBox->setInputMode(engine::EditBox::InputMode::SingleLine);
            nameBox->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
            nameBox->setReturnKey(engine::EditBox::ReturnKey::Done);
            // The box goes beside the layout's text field, under the same parent, and so moves
            // with the panel.
            field->getParent()->addChild(nameBox);
            if (const auto copy = presetCopy(); copy && !copy->getName().empty()) nameBox->setText(copy->getName());
        }
    }
    topBorder += namePanel->getContentSize().height + kPresetPartGap;
    namePanel->setPosition({0, height - topBorder});
}

void BarrackPresetBasicTabView::initImages() {
    const float area = height - topBorder - bottomBorder;
    setScrollArea({width, area}, {0, bottomBorder});
}

// Can run again at any time: existing cells are moved and refilled, and missing ones are created.
// Both the first layout and a change of icon go through here.
void BarrackPresetBasicTabView::refreshImages() {
    actualHeight = topBorder + bottomBorder;
    const float area = height - topBorder - bottomBorder;
    const auto copy = presetCopy();
    for (int32_t index = 0; index < kIconCount; ++index) {
        const int32_t icon = index + 1;
        // Six icons to a row, measured from the top of the area. Index 7 has column 1 and row 1,
        // which gives x = 20 + 100 and y = area - 200.
        const engine::Vec2 place{kPresetIconLeft + kPresetIconStep * static_cast<float>(index % kPresetIconColumns),
                                 area - kPresetIconStep * static_cast<float>(index / kPresetIconColumns + 1)};
        engine::Widget* cell = static_cast<size_t>(index) < iconCells.size() ? iconCells[index] : nullptr;
        if (cell) {
            cell->setPosition(place);
        } else {
            createWidget(cell, kPresetIconLayout, place);
            if (!cell) continue;
            container->addChild(cell, kPresetPartZOrder);
            iconCells.push_back(cell);
        }
        // The tag carries the icon number, counted from 1, and onClick stores it in the copy.
        cell->setTag(icon);
        cell->setName("Icon_" + std::to_string(icon));
        game::ui::fill(cell, {game::ui::Fill::image("Image_4", MarchPresetData::getRealIcon(icon))});
        if (copy) game::ui::fill(cell, {game::ui::Fill::shown("Image_1_0", copy->getIcon() == icon)});
        // The last icon of a row, such as 6 or 12, adds that row's 100 points to the scroll
        // height.
        if (icon % kPresetIconColumns == 0) actualHeight += kPresetIconStep;
    }
    resize();
}

void BarrackPresetBasicTabView::refreshUI() {
    refreshImages();
    const auto copy = presetCopy();
    if (copy && nameBox) nameBox->setText(copy->getName());
}

bool BarrackPresetBasicTabView::onClick(engine::Touch* touch) {
    for (engine::Widget* cell : iconCells) {
        if (!ui_is_clicked(cell, touch)) continue;
        if (const auto copy = presetCopy()) {
            copy->setIcon(cell->getTag());
            refreshImages();
            onChange();
        }
        // A touch on an icon counts as handled even when there is no copy to change.
        return true;
    }
    return false;
}

void BarrackPresetBasicTabView::setVisible(bool visible) {
    BarrackPresetTabView::setVisible(visible);
    if (!nameBox) return;
    nameBox->setVisible(visible);
    // An open keyboard would otherwise go on typing into a tab that is no longer shown.
    if (!visible) nameBox->closeKeyboard();
}

// Runs on every text change and again when the input ends, so the copy holds the typed name even
// if the player goes straight to the save button.
void BarrackPresetBasicTabView::takeName() {
    const auto copy = presetCopy();
    if (!copy || !nameBox) return;
    copy->setName(nameBox->getText());
    onChange();
}

void BarrackPresetBasicTabView::editBoxTextChanged(engine::EditBox* /*box*/, const std::string& /*text*/) {
    takeName();
}

void BarrackPresetBasicTabView::editBoxReturn(engine::EditBox* /*box*/) { takeName(); }
