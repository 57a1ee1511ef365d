#include "Classes/View/Dialog/World/ModifyKingdomNameDialog.h"

#include <algorithm>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/BusyNotifications.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr int32_t kRenameMaskZOrder = 1;
constexpr char kRenameFieldBackground[] = "ui_9patch_05.png";
/// Posted by the busy mark when a check was refused or went unanswered.
constexpr char kServerNameCheckFailed[] = "ui_server_name_check_failed";

}  // namespace

void ModifyKingdomNameDialog::showWindow(int32_t serverId) {
    if (ModifyKingdomNameDialog* dialog = getPopupLayer()) dialog->showBuffWindow(serverId);
}

ModifyKingdomNameDialog* ModifyKingdomNameDialog::getPopupLayer() {
    return popupOf<ModifyKingdomNameDialog>(ScreenId::ModifyKingdomNameDialog);
}

void ModifyKingdomNameDialog::closeLayer() { closeInScene(ScreenId::ModifyKingdomNameDialog); }

int32_t ModifyKingdomNameDialog::countCharacters(const std::string& text) {
    return static_cast<int32_t>(std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; }));
}

bool ModifyKingdomNameDialog::init() {
    if (!initFrame()) return false;
    mask_->setLocalZOrder(kRenameMaskZOrder);
    observe(this, note::kCheckServerNameOk, &ModifyKingdomNameDialog::onCheckServerNameOK);
    observe(this, kServerNameCheckFailed, &ModifyKingdomNameDialog::onCheckServerNameFailed);
    return true;
}

void ModifyKingdomNameDialog::initWindow() {
    if (!loadWindow(kLayout, kHeightShare)) return;
    renameButton_ = dynamic_cast<engine::Button*>(child("Button_1"));
    nameField_ = dynamic_cast<engine::TextField*>(child("TextField_number"));
    fill({Fill::key("Label_table", "302700")});
    if (nameField_ && !editBox_) {
        nameField_->setPlaceholder("");
        nameField_->setString("");
    }
}

void ModifyKingdomNameDialog::showBuffWindow(int32_t serverId) {
    serverId_ = serverId;
    initWindow();
    if (!ui_) return;
    const auto kingdom = WorldDataManager::getInstance()->getWorldServerData(serverId);
    const std::string name = kingdom ? kingdom->getServerName() : "";
    fill({Fill::text("Label_1", tr("302701", name.empty() ? "#" + std::to_string(serverId) : name)),
          Fill::key("Label_2", "302702"), Fill::key("Label_4", "302704"), Fill::key("Button_1", "B100135")});
    showCharactersLeft(kLongestName);
    enableRename(false);
    // Shown again, it starts from no name, as a new one does: no name typed or accepted, and no check's mark.
    reportedName_.clear();
    fill({Fill::hidden("Panel_kong"), Fill::hidden("Image_r"), Fill::hidden("Image_w")});
    if (editBox_) editBox_->setText("");
    if (editBox_ || !nameField_) return;
    editBox_ = createEditBox(nameField_, this, kRenameFieldBackground);
    if (!VERIFY(editBox_)) return;
    editBox_->setInputMode(engine::EditBox::InputMode::SingleLine);
    editBox_->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
    editBox_->setReturnKey(engine::EditBox::ReturnKey::Default);
    editBox_->setMaxLength(kLongestName);
    if (nameField_->getParent()) nameField_->getParent()->addChild(editBox_);
}

engine::Node* ModifyKingdomNameDialog::newFilled() {
    ModifyKingdomNameDialog* made = create();
    if (made) made->showBuffWindow(serverId_);
    return made;
}

void ModifyKingdomNameDialog::showCharactersLeft(int32_t left) {
    fill({Fill::text("Label_3", tr("302703", std::to_string(std::max(left, 0))))});
}

void ModifyKingdomNameDialog::enableRename(bool enabled) {
    if (!renameButton_) return;
    renameButton_->setEnabled(enabled);
    fill({Fill::bright("Button_1", enabled)});
}

void ModifyKingdomNameDialog::startCheck(const std::string& name) {
    engine::Widget* waiting = child("Panel_kong");
    fill({Fill::hidden("Image_r"), Fill::hidden("Image_w"), Fill::shown("Panel_kong")});
    if (waiting && !isBusy(waiting)) {
        showBusy(waiting, BusyNotifications{.reply = note::kCheckServerNameOk,
                                            .errorRelay = kServerNameCheckFailed,
                                            .timeoutRelay = kServerNameCheckFailed});
    }
    UserManager::getInstance()->doSetServerName(serverId_, name, true);
}

void ModifyKingdomNameDialog::editBoxEditingDidBegin(engine::EditBox* /*box*/) {}

void ModifyKingdomNameDialog::editBoxTextChanged(engine::EditBox* box, const std::string& /*text*/) {
    std::string name = box ? box->getText() : "";
    if (name.empty()) {
        showCharactersLeft(kLongestName);
        fill({Fill::hidden("Image_r"), Fill::hidden("Image_w")});
        enableRename(false);
        return;
    }
    string_trim(&name);
    const int32_t length = countCharacters(name);
    if (length >= kShortestName && length <= kLongestName) {
        startCheck(name);
        return;
    }
    showCharactersLeft(kLongestName - length);
    fill({Fill::hidden("Image_r"), Fill::shown("Image_w")});
    enableRename(false);
}

void ModifyKingdomNameDialog::editBoxReturn(engine::EditBox* box) {
    if (box) startCheck(box->getText());
}

void ModifyKingdomNameDialog::onCheckServerNameOK(engine::Payload payload) {
    const ValueMap& reply = paramsOf(payload);
    if (!containsKey(reply, "flag")) return;
    reportedName_ = try_get_string_value(reply, "server_name");
    fill({Fill::hidden("Panel_kong")});
    if (try_get_bool_value(reply, "flag")) {
        fill({Fill::shown("Image_r"), Fill::hidden("Image_w")});
        enableRename(true);
        showCharactersLeft(kLongestName - countCharacters(reportedName_));
    } else {
        enableRename(false);
    }
}

void ModifyKingdomNameDialog::onCheckServerNameFailed(engine::Payload /*payload*/) {
    fill({Fill::hidden("Panel_kong")});
    enableRename(false);
}

void ModifyKingdomNameDialog::confirmRename() {
    const int32_t serverId = serverId_;
    const std::string name = reportedName_;
    WindowController::getInstance()->showConfirmWindow("A10005", tr("A40004", name), engine::call([serverId, name] {
                                                           UserManager::getInstance()->doSetServerName(serverId, name,
                                                                                                       false);
                                                           closeLayer();
                                                       }),
                                                       {});
}

bool ModifyKingdomNameDialog::onClick(engine::Touch* touch) {
    if (!ui_) return false;
    if (!ui_is_clicked(ui_, touch)) return true;
    return onClicks(touch, {{"Button_close", "", [] { closeLayer(); }}, {"Button_1", "", [this] { confirmRename(); }}});
}
