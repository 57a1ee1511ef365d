/*
 * Gives screens and cells short calls on the layout held in `ui_`: lookups, texts, visibility and
 * clicks are forwarded to the toolkit with that root. `loadLayout` fills the slot, so it comes
 * before the calls that name a widget. A click table is tested, logged and run by `onClicks`; each
 * click event holds "click" under "0", a class word under "1" and the action under "2". The busy
 * mark belongs to a node rather than to the screen.
 */
#include "Classes/View/ScreenHelpers.h"

#include <cctype>

#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/RequestingSprite.h"

std::string runtimeTypeName(const std::type_info& type) { return type.name(); }

// Drops the leading digits: for "9MainScene" the loop stops at index 1 and "MainScene" remains. A
// name that starts with another character, such as the "N" of a class inside a namespace, comes
// back whole.
std::string runtimeClassName(const std::type_info& type) {
    std::string name = type.name();
    // The cast in the loop is needed because `std::isdigit` is undefined for negative `char`
    // values.
    size_t digits = 0;
    while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[digits]))) ++digits;
    return name.substr(digits);
}

namespace game::ui {

// The header spells the default of `loop` as a bare -1; this stops the build if the engine's
// constant ever differs.
static_assert(engine::ArmatureAnimation::kAsInData == -1);

ArmatureWidget* playArmature(engine::Node* parent, const std::string& name, engine::Vec2 position, int32_t zOrder,
                             const std::string& movement, int32_t loop) {
    if (!parent) return nullptr;
    ArmatureWidget* armature = ArmatureWidget::create(name);
    if (!armature) return nullptr;
    armature->setAnchorPoint(engine::anchors::kMiddle);
    armature->setPosition(position);
    armature->setVisible(true);
    armature->play(movement.empty() ? name : movement, engine::ArmatureAnimation::kAsInData, loop);
    parent->addChild(armature, zOrder);
    return armature;
}

}  // namespace game::ui

engine::Widget* ScreenHelpers::loadLayout(engine::Node* parent, const std::string& name, engine::Vec2 position) {
    addWidget(parent, ui_, name, position);
    return ui_;
}

engine::Widget* ScreenHelpers::child(std::string_view name) const { return game::ui::getWidget(ui_, name); }

void ScreenHelpers::setText(std::string_view name, const std::string& text) const {
    game::ui::showText(ui_, name, text);
}

void ScreenHelpers::show(std::string_view name) const { game::ui::show(ui_, name); }
void ScreenHelpers::hide(std::string_view name) const { game::ui::hide(ui_, name); }
void ScreenHelpers::setVisible(std::string_view name, bool visible) const { game::ui::setVisible(ui_, name, visible); }

bool ScreenHelpers::clicked(std::string_view name, const engine::Touch* touch) const {
    return ui_child_button_is_clicked(ui_, name, touch);
}

bool ScreenHelpers::onClicks(const engine::Touch* touch, std::initializer_list<ClickLine> table) const {
    return onClicks(ui_, touch, table);
}

bool ScreenHelpers::onClicks(engine::Widget* part, const engine::Touch* touch,
                             std::initializer_list<ClickLine> table) const {
    // Order matters: the first clicked line ends the search, so of two overlapping widgets the
    // earlier one takes the tap.
    for (const ClickLine& line : table) {
        if (!ui_child_button_is_clicked(part, line.name, touch)) continue;
        // Logged before the action runs, since the action may close the screen while `logClick`
        // still needs the live object for its type.
        if (!line.action.empty()) logClick(line.action);
        // Calling an empty `std::function` would throw. A line like {"Button_close"} skips both
        // steps and still counts as a click.
        if (line.run) line.run();
        return true;
    }
    return false;
}

// The virtual destructor makes `typeid(*this)` give the derived screen's class, not
// `ScreenHelpers`.
void ScreenHelpers::logClick(std::string_view action) const {
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", runtimeTypeName(typeid(*this))}, {"2", std::string(action)}});
}

void game::ui::logClickAs(std::string_view classWord, std::string_view action) {
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", std::string(classWord)}, {"2", std::string(action)}});
}

// The braces pick the list overload; without them this method would call itself forever.
void ScreenHelpers::logClick(std::string_view action, const std::string& detail) const { logClick(action, {detail}); }

void ScreenHelpers::logClick(std::string_view action, std::initializer_list<std::string> details) const {
    ValueMap event{{"0", "click"}, {"1", runtimeTypeName(typeid(*this))}, {"2", std::string(action)}};
    // Keys "0" to "2" are taken. Details {"12", "7"} become "3" = "12" and "4" = "7", and an empty
    // list adds nothing.
    int32_t key = 3;
    for (const std::string& detail : details) event[std::to_string(key++)] = detail;
    VAZIZO::getInstance()->logEventByWebsocket(event);
}

void ScreenHelpers::showBusy(engine::Node* node, const std::string& okNotification,
                             const std::string& errorNotification) const {
    RequestingSprite::addRequestingSprite(node, {.reply = okNotification, .error = errorNotification});
}

void ScreenHelpers::showBusy(engine::Node* node, const BusyNotifications& notifications, engine::Node* mask) const {
    RequestingSprite::addRequestingSprite(node, notifications, mask);
}

bool ScreenHelpers::isBusy(engine::Node* node) const { return RequestingSprite::hasRequestingSprite(node); }
