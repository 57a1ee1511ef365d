/*
 * Runs the kingdom rename screen: a typed name is trimmed, counted and, if it fits, sent to the
 * server. init() builds the form but keeps it hidden; updateInfo() supplies server and cost, then
 * doUpdateInfo() shows it. Text changes go through validate(), which keeps an accepted name in
 * name_ and decides whether the button works. A click sends name_, and the reply arrives in
 * onCheckServerNameOK(). The time in nameTimestamp_ decides whether the cost or the cooldown is on
 * show.
 */
#include "Classes/View/World/KingdomCity/WorldModifyKingdomNameLayer.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Dialog/World/ModifyKingdomNameDialog.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/TextField.h"

namespace {
constexpr char kRenameTip[] = "302705";
constexpr char kRenameFieldFrame[] = "ui_9patch_05.png";
constexpr float kRenameGap = 10;
constexpr int32_t kRenameZOrder = 500;
}  // namespace

bool WorldModifyKingdomNameLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    const float top = getUIResourceMenuHeight();
    game::ui::addPanelFrame(this, background_, visible);
    float tipHeight = 0;
    addTipWidget(this, tip_, &tipHeight, {0, visible.height - top}, kRenameTip);
    addWidget(this, renamePanel_, kLayout);
    if (!renamePanel_) return false;
    renamePanel_->setAnchorPoint(engine::anchors::kTopLeft);
    renamePanel_->setLocalZOrder(kRenameZOrder);
    // Stacked under the tip: with a height of 1000, a menu of 80 and a tip of 60, the panel's
    // upper edge lies at 850. The tip has to be added first, since that call supplies tipHeight.
    renamePanel_->setPosition({0, visible.height - top - tipHeight - kRenameGap});
    renamePanel_->setVisible(false);
    renameButton_ = ui_get_child_widget(renamePanel_, "Button_lan");
    costPanel_ = ui_get_child_widget(renamePanel_, "button_01");
    cooldownPanel_ = ui_get_child_widget(renamePanel_, "button_03");
    textField_ = dynamic_cast<engine::TextField*>(ui_get_child_widget(renamePanel_, "TextField_number"));
    // showCooldown() and rename() use these widgets without a null test, so a layout that lacks
    // one must fail here.
    if (!renameButton_ || !costPanel_ || !cooldownPanel_ || !textField_) return false;
    fill(costPanel_, {Fill::key("Label_18", "B100135")});
    fill(cooldownPanel_, {Fill::key("Label_18", "B100135")});
    cooldownPanel_->setVisible(false);
    textField_->setPlaceholder("");
    textField_->setString("");
    editBox_ = createEditBox(textField_, this, kRenameFieldFrame);
    if (!editBox_) return false;
    editBox_->setInputMode(engine::EditBox::InputMode::SingleLine);
    editBox_->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
    editBox_->setReturnKey(engine::EditBox::ReturnKey::Default);
    editBox_->setMaxLength(kLongestName);
    editBox_->setName("EditBox_name");
    if (textField_->getParent()) textField_->getParent()->addChild(editBox_);
    observe(this, note::kCheckServerNameOk, &WorldModifyKingdomNameLayer::onCheckServerNameOK);
    scheduleUpdate();
    return true;
}

void WorldModifyKingdomNameLayer::updateInfo(const std::string& title, int32_t serverId, int32_t cost) {
    // Stored before doUpdateInfo(), which prints the cost through showCooldown().
    serverId_ = serverId;
    cost_ = cost;
    addUIMenu(title);
    doUpdateInfo();
}

void WorldModifyKingdomNameLayer::doUpdateInfo() {
    if (!renamePanel_) return;
    const WorldDataManager* world = WorldDataManager::getInstance();
    name_ = world->getKingdomName();
    fill(ui_get_child_widget(renamePanel_, "Panel_1"),
         {Fill::key("Label_top", "302706"), Fill::key("Label_01", name_)});
    fill(ui_get_child_widget(renamePanel_, "Panel_2"),
         {Fill::key("Label_top", "302702"), Fill::key("Label_03", "302704")});
    showCharactersLeft(kLongestName);
    nameTimestamp_ = world->getKingdomNameTimestamp();
    showCooldown();
    setRenameEnabled(false);
    renamePanel_->setVisible(true);
}

// nameTimestamp_ is the end of the cooldown: if it is 1000, server time 999 still cools and 1000
// shows the cost. Exactly one of the two panels is visible afterwards.
bool WorldModifyKingdomNameLayer::showCooldown() {
    const bool cooling = server_timestamp() < nameTimestamp_;
    cooldownPanel_->setVisible(cooling);
    costPanel_->setVisible(!cooling);
    if (!cooling) fill(costPanel_, {Fill::text("Label_22", std::to_string(cost_))});
    return cooling;
}

void WorldModifyKingdomNameLayer::showCharactersLeft(int32_t left) {
    fill(ui_get_child_widget(renamePanel_, "Panel_2"), {Fill::text("Label_02", tr("302703", std::to_string(left)))});
}

void WorldModifyKingdomNameLayer::setRenameEnabled(bool enabled) {
    // While the button is busy its state is left alone, so typing or a refresh cannot make it
    // clickable during a request.
    if (!renameButton_ || isBusy(renameButton_)) return;
    renameButton_->setEnabled(enabled);
    fill(renamePanel_, {Fill::bright("Button_lan", enabled)});
}

void WorldModifyKingdomNameLayer::editBoxTextChanged(engine::EditBox* box, const std::string&) {
    validate(box ? box->getText() : "");
}

void WorldModifyKingdomNameLayer::validate(const std::string& typed) {
    std::string name = typed;
    string_trim(&name);
    const int32_t length = ModifyKingdomNameDialog::countCharacters(name);
    if (name.empty() || length < kShortestName || length > kLongestName) {
        // Two characters show 10 left and fourteen show 0 instead of -2, both with the button off.
        // name_ keeps its former value, so a name of the wrong length is not stored for sending.
        showCharactersLeft(name.empty() ? kLongestName : std::max(kLongestName - length, 0));
        setRenameEnabled(false);
        return;
    }
    showCharactersLeft(kLongestName - length);
    name_ = name;
    const bool cooling = showCooldown();
    // A score equal to the cost is enough.
    setRenameEnabled(!cooling && WorldDataManager::getInstance()->getKingdomScore() >= cost_);
}

void WorldModifyKingdomNameLayer::update(float) {
    if (!cooldownPanel_ || !cooldownPanel_->isVisible() || costPanel_->isVisible()) return;
    const std::string left = tr("B100347", getTimestampDeviationString(nameTimestamp_, true));
    // The label is refilled only when its text differs from the last one, since this runs every
    // frame.
    if (left != countdown_) fill(cooldownPanel_, {Fill::text("Label_19", countdown_ = left)});
}

bool WorldModifyKingdomNameLayer::onClick(engine::Touch* touch) {
    // A click during a running request is consumed here, so it neither sends a second rename nor
    // counts as unhandled.
    if (renameButton_ && isBusy(renameButton_)) return true;
    if (!renameButton_ || !renamePanel_->isVisible() || !ui_button_is_clicked(renameButton_, touch)) return false;
    logClick("renameKingdom_click");
    rename();
    return true;
}

// The mark ends on the answer, on a refusal or after 30 seconds, so that a refused name leaves the button usable.
void WorldModifyKingdomNameLayer::rename() {
    showBusy(renameButton_, BusyNotifications{.reply = note::kCheckServerNameOk});
    UserManager::getInstance()->doSetServerName(serverId_, name_, false);
}

void WorldModifyKingdomNameLayer::onCheckServerNameOK(engine::Payload payload) {
    const ValueMap& reply = paramsOf(payload);
    // A reply without a flag changes nothing on the screen.
    if (!containsKey(reply, "flag") || !renamePanel_) return;
    name_ = try_get_string_value(reply, "server_name", name_);
    if (containsKey(reply, "kingdom_name_timestamp")) {
        nameTimestamp_ = try_get_longlong_value(reply, "kingdom_name_timestamp");
    }
    if (try_get_bool_value(reply, "flag")) {
        showCharactersLeft(kLongestName);
        fill(ui_get_child_widget(renamePanel_, "Panel_1"), {Fill::key("Label_01", name_)});
        if (editBox_) {
            editBox_->setText("");
            // showCooldown() reads the timestamp taken from the reply above, swaps the panels and,
            // by its result, locks the box while the new cooldown runs.
            editBox_->setEnabled(!showCooldown());
        }
    }
    // Set directly, because setRenameEnabled() would return early if the button were still marked
    // busy.
    renameButton_->setEnabled(false);
    fill(renamePanel_, {Fill::bright("Button_lan", false)});
}
