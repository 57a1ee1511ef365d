/*
 * Draws one piece of equipment with its gem sockets and turns taps into the owner's callbacks.
 * `updateCommand` rebuilds `slots` from the equipment data, and the place in that vector is the
 * socket number less one, which both taps and inlay notices rely on. When an inlay begins, the
 * socket's button gets a busy mark and all sockets are dimmed; a failed or timed out request posts
 * `kInlayOver`, which redraws the piece. A timer keeps the remaining time current in between.
 */
#include "Classes/View/Building/NewIronSmith/GemCommandWidget.h"

#include <string>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/ForgeGemNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/Building/NewIronSmith/EquipmentGemWindowWidget.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kFourthSocketPanel[] = "Panel_eq4";
constexpr int32_t kSocketsBeforeTheFourth = 3;
constexpr float kSocketTimerSeconds = 1.0F;
/// Posted by an inlay's busy mark once its refusal or time has ended it: the sockets are drawn again.
constexpr char kInlayOver[] = "gem_inlay_over";

}  // namespace

bool GemCommandWidget::init() {
    if (!engine::Widget::init()) return false;
    observe(this, note::kUiBeginInlayGem, &GemCommandWidget::onBeginInlayGem);
    // Redraws the piece shown last. With the mark gone, `addSlot` makes the buttons bright again
    // and nothing dims them afterwards.
    observe(this, kInlayOver, [this](engine::Payload) { updateCommand(equipmentId); });
    addWidget(this, content, kLayout, {0, 0});
    if (!content) return false;
    setAnchorPoint({0, 0});
    setContentSize(content->getContentSize());
    schedule(&GemCommandWidget::updatePerSecond, kSocketTimerSeconds);
    return true;
}

// The buttons themselves are asked and no flag is kept, so the answer changes as soon as the mark
// is gone.
bool GemCommandWidget::isInlayPending() const {
    for (const Slot& slot : slots) {
        if (RequestingSprite::hasRequestingSprite(slot.button)) return true;
    }
    return false;
}

void GemCommandWidget::updateCommand(int32_t id) {
    // An inlay's mark is its request's: a redraw meanwhile keeps it, and every socket spent until its answer.
    const bool inlaying = isInlayPending();
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(id);
    const auto config = equipment ? EquipmentConfig::getEquipmentConfig(equipment->getEquipmentId()) : nullptr;
    // Unknown equipment leaves the widget as it was. `equipmentId` is written only after this
    // check, so the timer and the redraw after a failed inlay keep to the last piece that was
    // drawn.
    if (!config || !content) return;
    equipmentId = id;
    fill(content, {Fill::key("Label_4", "161000"),
                   Fill::image("Image_lv", ResourceController::getQualityBackground(equipment->getEquipmentQuality())),
                   Fill::text("Label_xq", tr("161001", config->getLevel()))});
    ImageDownloaderNode::downloadImage(content, "Image_icon", config->getIcon(), picture::kIconEquipment0000);
    LanguageDownloaderNode::setText(content, "Label_ms", config->getDescription(), "", true);
    coreEquipment = config->getTypeCore() == 1;
    if (engine::Widget* center = ui_get_child_widget(content, "Panel_center"); VERIFY(center)) {
        fill(center, {Fill::shown("Image_fire", coreEquipment), Fill::shown("Image_d", coreEquipment),
                      Fill::shown("Label_time", coreEquipment)});
    }
    if (coreEquipment) showExpiry(equipment->getExpirydate(), equipment->getDuration());
    // This is state of the shared data manager and not of the widget: each redraw overwrites it
    // with the kind of the piece now shown.
    EquipmentDataManager::getInstance()->setGemType(coreEquipment ? 1 : 0);
    fourthSlotUnlocked = EquipmentGemWindowWidget::isEffectOpen(config->getTypeCore(), config->getType());

    // The pending state had to be read before this point, since it is found through the buttons
    // held in `slots`, and a socket may come back with its other button.
    slots.clear();
    addingFourthSlot = false;
    // The order matters, as `addSlot` numbers its panel by how many slots there are already: with
    // two in the vector, the third gem goes to `Panel_eq3`.
    for (const int32_t gem : {equipment->getGem1(), equipment->getGem2(), equipment->getGem3()}) addSlot(gem);
    engine::Widget* fourth = ui_get_child_widget(content, kFourthSocketPanel);
    if (VERIFY(fourth) && fourthSlotUnlocked) {
        addingFourthSlot = true;
        addSlot(equipment->getGem4());
        fill(fourth, {Fill::hidden("Image_lock")});
    } else if (fourth) {
        // The locked socket keeps its lock and a button that says so.
        fill(fourth, {Fill::hidden("Image_icon"), Fill::hidden("Image_lv"), Fill::hidden("Label_lv"),
                      Fill::hidden("Button_12"), Fill::hidden("Label_eq1"), Fill::shown("Image_lock"),
                      Fill::key("Button_13", "B100216"), Fill::bright("Button_13", true)});
    }
    // The redraw has just made the buttons bright, so they are dimmed again while the request is
    // still open.
    if (inlaying) spendSockets();
}

void GemCommandWidget::spendSockets() {
    for (const Slot& slot : slots) {
        if (slot.button) slot.button->setBright(false);
    }
}

// An expiry still ahead is shown as the time left until then. Otherwise the text comes from the
// duration, so a piece whose expiry is 0 shows how long it lasts in full.
void GemCommandWidget::showExpiry(int64_t expiry, int32_t duration) {
    engine::Widget* center = ui_get_child_widget(content, "Panel_center");
    if (!center) return;
    const std::string left =
        server_timestamp() < expiry ? getTimestampDeviationString(expiry, true) : getTimeDiffDeviationString(duration);
    fill(center, {Fill::text("Label_time", left)});
}

void GemCommandWidget::addSlot(int32_t gemId) {
    const std::string name = "Panel_eq" + std::to_string(static_cast<int32_t>(slots.size()) + 1);
    engine::Widget* panel = ui_get_child_widget(content, name);
    if (!VERIFY(panel)) return;
    // Both states of a socket share one panel, so everything is hidden first; otherwise a socket
    // that was just emptied would keep the picture and button of its former gem.
    fill(panel, {Fill::hidden("Image_icon"), Fill::hidden("Image_lv"), Fill::hidden("Label_lv"),
                 Fill::hidden("Button_12"), Fill::hidden("Button_13"), Fill::hidden("Label_eq1")});
    // A socket holds a gem whenever it names one: the player may have set the last one of a kind.
    const auto gem = gemId > 0 ? GemConfig::getGemConfig(gemId) : nullptr;
    if (gem) {
        // Colours count from 0 and the text from 1, so a gem of colour 4 is labelled with 5.
        fill(panel, {Fill::shown("Image_icon"), Fill::shown("Image_lv"),
                     Fill::text("Label_lv", tr("143020", gem->getColor() + 1)), Fill::key("Button_13", "B100104"),
                     Fill::bright("Button_13", true)});
        ImageDownloaderNode::downloadImage(panel, "Image_icon", gem->getIcon(), picture::kIconMaterial0000);
        // The slot keeps the one button that is visible in its state, so `onClick` needs to test
        // only that one.
        slots.push_back({gemId, ui_get_child_widget(panel, "Button_13"), panel});
        return;
    }
    fill(panel, {Fill::key("Label_eq1", "161002"), Fill::key("Button_12", "B100105"), Fill::bright("Button_12", true)});
    if (addingFourthSlot)
        fill(panel, {Fill::hidden("Image_lock"), Fill::hidden("Image_lv"), Fill::hidden("Button_13")});
    // A gem id without a configuration row ends here as well. It is recorded as 0, so a tap on it
    // counts as a tap on an empty socket.
    slots.push_back({0, ui_get_child_widget(panel, "Button_12"), panel});
}

// Returns true once a tap has been used. Sockets are tried in order and the first hit ends the
// search.
bool GemCommandWidget::onClick(engine::Touch* touch) {
    if (!content) return false;
    // A locked fourth socket is not in `slots`, so the loop below would miss its button; it is
    // tested here and answers with a notice only.
    if (!fourthSlotUnlocked) {
        engine::Widget* fourth = ui_get_child_widget(content, kFourthSocketPanel);
        if (fourth && ui_child_button_is_clicked(fourth, "Button_13", touch)) {
            WindowController::getInstance()->showAlertWindow("W10000", "W20054", nullptr, {.buttonText = "B100033"});
            return true;
        }
    }
    for (size_t index = 0; index < slots.size(); ++index) {
        const Slot& slot = slots[index];
        const auto number = static_cast<int32_t>(index) + 1;
        if (slot.button && ui_button_is_clicked(slot.button, touch)) {
            // A handler that calls `updateCommand` rebuilds `slots`, to which `slot` refers.
            // Returning straight after the callback keeps the old reference from being read again.
            if (slot.gemId != 0) {
                onRemoveClicked(number, slot.gemId);
                return true;
            }
            // Shown once in the life of this widget, at the first tap on an empty socket of a core
            // piece. It does not hold up the tap, which goes on to `onInlayClicked`.
            if (coreEquipment && !coreNoticeShown) {
                coreNoticeShown = true;
                WindowController::getInstance()->showAlertWindow("W10000", "W20018", nullptr,
                                                                 {.buttonText = "B100033"});
            }
            onInlayClicked(number);
            return true;
        }
        // Tested after the button, which lies inside the panel; the other way round, a tap to
        // remove the gem would count as a tap on the gem.
        if (slot.gemId != 0 && ui_is_clicked(slot.panel, touch)) {
            onGemClicked(slot.gemId);
            return true;
        }
    }
    return false;
}

void GemCommandWidget::onBeginInlayGem(engine::Payload payload) {
    const auto* number = payload.as<int32_t>();
    const auto* value = payload.as<Value>();
    // The socket number may arrive as a plain integer or wrapped in a `Value`. Anything else
    // becomes 0, which the range check below turns away.
    const int32_t socket = number ? *number : value ? value->asInt() : 0;
    // The upper bound is the number of slots drawn, so with the fourth socket locked the number 4
    // is ignored. A second notice during a pending inlay is ignored too.
    if (socket < 1 || socket > static_cast<int32_t>(slots.size()) || isInlayPending()) return;
    // The inlay's reply ends the mark, and its data draws the sockets again; its refusal or time gives them back.
    showBusy(
        slots[static_cast<size_t>(socket - 1)].button,
        BusyNotifications{.reply = note::kUiEquipmentInlayGemOk, .errorRelay = kInlayOver, .timeoutRelay = kInlayOver});
    // One inlay at a time: the other sockets are spent while it waits.
    spendSockets();
}

void GemCommandWidget::updatePerSecond(float /*seconds*/) {
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(equipmentId);
    // Text is written only while the expiry lies ahead. Once it has passed, the label keeps its
    // last text until the next redraw.
    if (!equipment || server_timestamp() >= equipment->getExpirydate()) return;
    if (engine::Widget* center = ui_get_child_widget(content, "Panel_center")) {
        fill(center, {Fill::text("Label_time", getTimestampDeviationString(equipment->getExpirydate(), true)),
                      Fill::shown("Image_d")});
    }
}
