/*
 * Lets the king pick a tax rate with a slider and send it to the server, at a cost in kingdom
 * score and with a waiting time between changes. The panel stays hidden until updateInfo has
 * stored the cost and the kingdom. From then on each frame renews the countdown and the button's
 * state. A confirmed rate goes out together with a request for the kingdom's powers, and the note
 * of their update resets the panel to the stored data.
 */
#include "Classes/View/World/KingdomCity/WorldKingPowerTaxLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Widget.h"

namespace {
constexpr char kTaxTip[] = "302802";
constexpr float kTaxGap = 10;
constexpr int32_t kTaxZOrder = 500;
}  // namespace

// Ten slider percent make one point of tax, rounded to the nearest: 34 gives 3 and 36 gives 4. A
// maximum of 5 turns 74, which rounds to 7, into 5. A negative maximum is raised to 0, since
// std::clamp needs its upper bound not to lie below the lower one.
int32_t WorldKingPowerTaxLayer::rateOf(int32_t percent, int32_t maximum) {
    const auto rate = static_cast<int32_t>(std::lround(percent * 0.1));
    return std::clamp(rate, 0, std::max(maximum, 0));
}

bool WorldKingPowerTaxLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    const float top = getUIResourceMenuHeight();
    float tipHeight = 0;
    addTipWidget(this, tip_, &tipHeight, {0, visible.height - top}, kTaxTip);
    addWidget(this, taxPanel_, kLayout);
    if (!taxPanel_) return false;
    taxPanel_->setAnchorPoint(engine::anchors::kTopLeft);
    taxPanel_->setLocalZOrder(kTaxZOrder);
    taxPanel_->setPosition({0, visible.height - top - tipHeight - kTaxGap});
    engine::Widget* panel1 = ui_get_child_widget(taxPanel_, "Panel_1");
    panel2_ = ui_get_child_widget(taxPanel_, "Panel_2");
    confirmButton_ = ui_get_child_widget(panel2_, "Button_lan");
    // This part and the next share the place in the panel: one shows the cost, the other the
    // countdown, and showState shows one of them at a time.
    readyPart_ = ui_get_child_widget(panel2_, "button_01");
    cooldownPart_ = ui_get_child_widget(panel2_, "button_03");
    slider_ = dynamic_cast<engine::Slider*>(ui_get_child_widget(taxPanel_, "Slider_13"));
    if (!panel1 || !panel2_ || !confirmButton_ || !readyPart_ || !cooldownPart_ || !slider_) return false;
    fill(panel1, {Fill::key("Label_top", "302803")});
    fill(panel2_, {Fill::key("Label_top", "302805"), Fill::text("Label_l", "0%")});
    fill(readyPart_, {Fill::key("Label_18", "B100135")});
    fill(cooldownPart_, {Fill::key("Label_18", "B100135")});
    // Hidden until doUpdateInfo has data to show; update also goes by this and leaves the state
    // alone until then.
    taxPanel_->setVisible(false);
    slider_->setPercent(0);
    slider_->setTouchEnabled(true);
    slider_->setSwallowTouches(true);
    slider_->setEventCallback(
        [this](engine::Slider* sender, engine::Slider::EventType) { onSliderPercentChanged(sender->getPercent()); });
    slider_->setVisible(false);
    game::ui::addPanelFrame(this, background_, visible);
    observe(this, note::kUiKingPowerInfoUpdated, &WorldKingPowerTaxLayer::onKingdPowerUpdate);
    scheduleUpdate();
    return true;
}

// Cost and kingdom are stored first, because doUpdateInfo prints the cost and later refreshes and
// the request use both again.
void WorldKingPowerTaxLayer::updateInfo(const std::string& title, int32_t serverId, int32_t cost) {
    cost_ = cost;
    serverId_ = serverId;
    addUIMenu(title);
    doUpdateInfo();
}

// Every refresh drops the player's choice: the slider and the chosen rate go back to 0, whatever
// the current tax is.
void WorldKingPowerTaxLayer::doUpdateInfo() {
    if (!taxPanel_) return;
    const WorldDataManager* world = WorldDataManager::getInstance();
    currentRate_ = world->getKingdomTax();
    chosenRate_ = 0;
    fill(ui_get_child_widget(taxPanel_, "Panel_1"), {Fill::text("Label_01", tr("302804", currentRate_))});
    fill(panel2_, {Fill::text("Label_01", tr("302804", 0)),
                   Fill::text("Label_r", std::to_string(world->getKingdomTaxMax()) + "%")});
    fill(readyPart_, {Fill::text("Label_22", std::to_string(cost_))});
    taxPanel_->setVisible(true);
    slider_->setVisible(true);
    slider_->setPercent(0);
    showState(true);
}

void WorldKingPowerTaxLayer::showState(bool afterRefresh) {
    const WorldDataManager* world = WorldDataManager::getInstance();
    const int64_t until = world->getKingdomTaxTimestamp();
    const bool cooling = server_timestamp() < until;
    readyPart_->setVisible(!cooling);
    cooldownPart_->setVisible(cooling);
    if (cooling) {
        const std::string left = tr("B100347", getTimestampDeviationString(until, true));
        // This runs every frame, so the label is filled only when the text differs from the last
        // one.
        if (left != countdown_) fill(cooldownPart_, {Fill::text("Label_19", countdown_ = left)});
    }
    // While the change waits for its answer the busy mark keeps the button dimmed.
    if (isBusy(confirmButton_)) return;
    // A score equal to the cost is enough.
    const bool affordable = world->getKingdomScore() >= cost_;
    // Right after a refresh the rate counts as changed for this one call; the next frame compares
    // the chosen rate with the current one.
    const bool changed = afterRefresh || chosenRate_ != currentRate_;
    fill(panel2_, {Fill::bright("Button_lan", !cooling && affordable && changed)});
}

void WorldKingPowerTaxLayer::onSliderPercentChanged(int32_t percent) {
    if (!slider_) return;
    // Only the choice and its label change here; the button follows with the next frame's update.
    chosenRate_ = rateOf(percent, WorldDataManager::getInstance()->getKingdomTaxMax());
    fill(panel2_, {Fill::text("Label_01", tr("302804", chosenRate_))});
}

void WorldKingPowerTaxLayer::update(float) {
    if (taxPanel_ && taxPanel_->isVisible()) showState(false);
}

bool WorldKingPowerTaxLayer::onClick(engine::Touch* touch) {
    // While the layer is busy the touch is taken and does nothing.
    if (isBusy(this)) return true;
    if (!confirmButton_ || !confirmButton_->isVisible() || !ui_button_is_clicked(confirmButton_, touch)) return false;
    logClick("taxConfirm_click");
    confirm();
    return true;
}

// The tax request has no answer of its own: the kingdom's powers are asked for again, and their answer ends the wait.
void WorldKingPowerTaxLayer::confirm() {
    // A second tap during the wait sends nothing, nor does a rate that is already in force.
    if (isBusy(confirmButton_) || chosenRate_ == WorldDataManager::getInstance()->getKingdomTax()) return;
    // The mark is set before either request goes out, so the note that ends it cannot come too
    // early. The tax is sent ahead of the query, so that the answer can carry the new rate.
    showBusy(confirmButton_, note::kUiKingPowerInfoUpdated);
    UserManager::getInstance()->doSetKingdomTax(serverId_, chosenRate_);
    WorldManager::getInstance()->doGetKingPowerInfo(serverId_);
}

// Any post of this note lands here, not just the one after a confirmed change, so a choice not yet
// confirmed is reset as well.
void WorldKingPowerTaxLayer::onKingdPowerUpdate(engine::Payload) { doUpdateInfo(); }
