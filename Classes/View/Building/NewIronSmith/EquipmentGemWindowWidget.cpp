/*
 * Shows the sockets of one piece of equipment and, for the socket tapped, the effect lines of its
 * gem. init loads the layout and records the base size and the place of the effect row, which
 * later drawing measures from. updateGems fills the head and rebuilds slots, the list that ties a
 * panel to its gem id. onClicked searches that list and passes the index to selectSlot, which
 * redraws the lines, so a tap finds nothing until updateGems has run.
 */
#include "Classes/View/Building/NewIronSmith/EquipmentGemWindowWidget.h"

#include <string>

#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/View/Building/NewIronSmith/EquipmentSockets.h"
#include "Classes/View/Building/NewIronSmith/IronSimithPopupLayer.h"
#include "Classes/View/Toolkit/Effects.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"

namespace {

/// The first socket's panel is "Panel_3".
constexpr int32_t kGemWindowFirstSocketPanel = 3;
constexpr size_t kGemWindowFirstEffectRow = 0;

}  // namespace

// The order of the two arguments is the reverse of EquipmentItemWidget::isEffectOpen, and both are
// plain int32_t, so a swapped call compiles without complaint.
bool EquipmentGemWindowWidget::isEffectOpen(int32_t typeCore, int32_t type) {
    return game::forge::isFourthSocketOpen(type, typeCore);
}

bool EquipmentGemWindowWidget::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, content, kLayout, {0, 0});
    if (!content) return false;
    // The width comes from the layout but the height is fixed at kBaseHeight, the size that holds
    // a single effect line.
    baseSize = {content->getContentSize().width, kBaseHeight};
    setAnchorPoint({0, 0});
    setContentSize(baseSize);
    content->setContentSize(baseSize);
    if (engine::Widget* row = ui_get_child_widget(content, "Panel_29"); VERIFY(row))
        effectRowPosition = row->getPosition();
    fill(content, {Fill::shown("Panel_1"), Fill::shown("Panel_2"), Fill::shown("Panel_3"), Fill::shown("Panel_4"),
                   Fill::shown("Panel_5"), Fill::shown("Panel_6"), Fill::shown("Panel_29"), Fill::shown("Panel_31")});
    return true;
}

void EquipmentGemWindowWidget::updateGems(const EquipmentGemInfo& info) {
    const auto config = EquipmentConfig::getEquipmentConfig(info.configId);
    if (!config || !content) return;
    LanguageDownloaderNode::setText(content, "Label_4", config->getName());
    LanguageDownloaderNode::setText(content, "Label_2", config->getDescription(), "", true);
    ImageDownloaderNode::downloadImage(content, "Image_icon", config->getIcon(), picture::kIconEquipment0000);
    fill(content,
         {Fill::image("Image_27", ResourceController::getQualityBackground(info.quality)), Fill::hidden("Label_21")});
    if (config->getTypeCore() == 1) fill(content, {Fill::shown("Image_fire")});
    // addSlot derives the panel's name from the size of slots, so the list has to be empty before
    // the first gem is added.
    slots.clear();
    for (const int32_t gem : {info.gem1, info.gem2, info.gem3}) addSlot(gem);
    // gem4 gets a slot only when the fourth socket is open; otherwise slots ends at three, the
    // lock is shown and a tap on the fourth panel matches nothing.
    const bool fourth = isEffectOpen(config->getTypeCore(), config->getType());
    if (fourth) addSlot(info.gem4);
    fill(content, {Fill::shown("Image_lock", !fourth)});
}

// Takes the next panel in order: with no slots yet the name is "Panel_3", with three it is
// "Panel_6". A gem id without a config row is stored as 0, the same as an empty socket.
void EquipmentGemWindowWidget::addSlot(int32_t gemId) {
    const std::string name = "Panel_" + std::to_string(static_cast<int32_t>(slots.size()) + kGemWindowFirstSocketPanel);
    engine::Widget* panel = ui_get_child_widget(content, name);
    if (!VERIFY(panel)) return;
    const auto gem = GemConfig::getGemConfig(gemId);
    slots.push_back({panel, gem ? gemId : 0});
    if (gem) {
        fill(panel, {Fill::shown("Image_tb")});
        ImageDownloaderNode::downloadImage(panel, "Image_tb", gem->getIcon(), picture::kIconMaterial0000);
    } else {
        fill(panel, {Fill::hidden("Image_tb")});
    }
    fill(panel, {Fill::hidden("Image_select")});
}

bool EquipmentGemWindowWidget::canBeClosed(const engine::Touch* touch) const { return clicked("Button_close", touch); }

bool EquipmentGemWindowWidget::onClicked(const engine::Touch* touch) {
    for (size_t index = 0; index < slots.size(); ++index) {
        if (!ui_is_clicked(slots[index].panel, touch)) continue;
        selectSlot(static_cast<int32_t>(index));
        return true;
    }
    return false;
}

// An index outside slots is ignored. Rows left by the previous selection are found by their tag
// and removed before new ones are made.
void EquipmentGemWindowWidget::selectSlot(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= slots.size()) return;
    for (const Slot& slot : slots) fill(slot.panel, {Fill::hidden("Image_select")});
    const Slot& chosen = slots[static_cast<size_t>(index)];
    fill(chosen.panel, {Fill::shown("Image_select")});
    const std::vector<EquipmentEffectDesc> lines = getGemEffectDescs(chosen.gemId);
    const auto count = static_cast<int32_t>(lines.size());
    if (engine::Widget* back = ui_get_child_widget(content, "Image_bg"); VERIFY(back)) {
        const float extra = count > 0 ? static_cast<float>(count - 1) * IronSimithPopupLayer::kEffectRowStep : 0;
        // The height is worked out from baseSize and not from the current size, so repeated taps
        // don't make the background grow: three lines give 350 plus two steps, while one line or
        // none gives 350.
        back->setContentSize({back->getContentSize().width, baseSize.height + extra});
    }
    while (engine::Node* old = content->getChildByTag(IronSimithPopupLayer::kEffectRowTag)) old->removeFromParent();
    engine::Widget* row = ui_get_child_widget(content, "Panel_29");
    if (!VERIFY(row)) return;
    row->setVisible(count > 0);
    // The first line is read by index below, so an empty list has to end here.
    if (count == 0) return;
    fill(row, {Fill::key("Label_21", lines[kGemWindowFirstEffectRow].name),
               Fill::key("Label_22", lines[kGemWindowFirstEffectRow].valueText)});
    for (int32_t line = 1; line < count; ++line) {
        engine::Widget* copy = widget_clone(row);
        if (!VERIFY(copy)) continue;
        // The tag is what lets the next selection remove this copy; the template row is not given
        // it here, so it stays and can be cloned again.
        copy->setTag(IronSimithPopupLayer::kEffectRowTag);
        copy->setName("Panel_3416");
        content->addChild(copy);
        const EquipmentEffectDesc& desc = lines[static_cast<size_t>(line)];
        fill(copy, {Fill::key("Label_21", desc.name), Fill::key("Label_22", desc.valueText)});
        copy->setPosition({effectRowPosition.x, effectRowPosition.y - static_cast<float>(count - line) *
                                                                          IronSimithPopupLayer::kEffectRowStep});
    }
}
