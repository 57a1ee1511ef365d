/*
 * Four dialogs here share one route: a static show function gets the dialog from popupOf() and, if
 * there is one, hands it the data, and the member function loads the layout and fills its widgets
 * by name. The dialogs then differ in what keeps them going. The maintenance notice rewrites its
 * text on a scheduled tick, while the sending dialog gathers a message through edit box callbacks
 * until send() passes it on. Closing goes through the static closeLayer() functions, which name
 * the dialog by its ScreenId.
 */
#include "Classes/View/Dialog/Prize/RewardInfoDialogs.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/SystemNoticeController.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr int32_t kInfoMaskZOrder = 1;
constexpr char kMessageBackground[] = "ui_9patch_empty.png";

}  // namespace

// A reward that is no ordinary item.

void BuyGemConfirmDialog::showWindow(int32_t id) {
    if (BuyGemConfirmDialog* dialog = getPopupLayer()) dialog->showBuffWindow(id);
}

BuyGemConfirmDialog* BuyGemConfirmDialog::getPopupLayer() {
    return popupOf<BuyGemConfirmDialog>(ScreenId::BuyGemConfirmDialog);
}

void BuyGemConfirmDialog::closeLayer() { closeInScene(ScreenId::BuyGemConfirmDialog); }

bool BuyGemConfirmDialog::init() { return initFrame(); }

void BuyGemConfirmDialog::showBuffWindow(int32_t shown) {
    // Stored before initWindow(), which takes no argument and looks up the name, description and
    // picture by this field.
    id = shown;
    initWindow();
}

void BuyGemConfirmDialog::initWindow() {
    if (!loadWindow(kLayout, kHeightShare)) return;
    // This dialog uses one of the layout's panels, and the lookups below start from Panel_3 rather
    // than from the root. Without that panel the texts are left unfilled.
    fill({Fill::hidden("Panel_1"), Fill::hidden("Panel_2"), Fill::hidden("Panel_4"), Fill::shown("Panel_3")});
    engine::Widget* panel = child("Panel_3");
    if (!VERIFY(panel)) return;
    LanguageDownloaderNode::setText(panel, "Label_29", ItemController::getItemName(id, true), "");
    fill(panel, {Fill::text("Label_30", tr(ItemController::getItemDescription(id))),
                 Fill::image("Image_33", ItemController::getItemIcon(id)), Fill::hidden("Panel_24"),
                 Fill::hidden("Panel_26"), Fill::hidden("Panel_25"), Fill::hidden("Button_y")});
}

bool BuyGemConfirmDialog::onClick(engine::Touch* touch) {
    if (!ui_) return false;
    // The window that shows is the panel, which reaches past the layout's root: its close button stands outside the
    // root, and a tap there is no tap beside the window.
    engine::Widget* panel = child("Panel_3");
    // Without the panel the root decides alone: a tap beside it gives true, a tap on it false, and
    // no button is tried.
    if (!panel) return !ui_is_clicked(ui_, touch);
    if (!ui_is_clicked(panel, touch)) return true;
    // closeLayer() is static and finds the dialog by its ScreenId, so the handler needs no pointer
    // to this object.
    return onClicks(panel, touch, {{"Button_31", "", [] { closeLayer(); }}});
}

// The VIP box's reward.

void VipBoxRewardDialog::showReward(const ValueMap* reward) {
    if (VipBoxRewardDialog* dialog = getPopupLayer()) dialog->showRewardWindow(reward);
}

VipBoxRewardDialog* VipBoxRewardDialog::getPopupLayer() {
    return popupOf<VipBoxRewardDialog>(ScreenId::VipBoxRewardDialog);
}

void VipBoxRewardDialog::closeLayer() { closeInScene(ScreenId::VipBoxRewardDialog); }

bool VipBoxRewardDialog::init() {
    if (!initFrame()) return false;
    // Both steps wait until initFrame() has succeeded: the mask is used without a check, and a
    // dialog that failed to start must not add a copy of the top menu.
    mask_->setLocalZOrder(kInfoMaskZOrder);
    UIMenuTopLayer::addUIMenuTopCopy();
    return true;
}

// The last argument leaves the window unseen after loading; showRewardWindow() shows it together
// with the mask once its content is in place.
void VipBoxRewardDialog::initWindow() { loadWindow(kLayout, kHeightShare, false); }

void VipBoxRewardDialog::showRewardWindow(const ValueMap* reward) {
    initWindow();
    // ValueMap{} makes the whole conditional a temporary, which the reference keeps alive to the
    // end of the function. A null reward therefore reads like one without items and closes the
    // dialog below.
    const ValueMap& items = reward ? try_get_value_map(*reward, "item") : ValueMap{};
    // A reward without an item has nothing to show: the dialog closes rather than stand there unseen, holding the top
    // menu's entry that it pushed.
    if (!ui_ || items.empty()) return closeLayer();
    // The map's key is the item id as text, so it goes through a Value to become a number. The
    // entry taken is the first in the map's own order; further entries are not shown.
    const int32_t itemId = Value(items.begin()->first).asInt();
    const int32_t count = items.begin()->second.asInt();
    fill({Fill::shown("Panel_30"), Fill::hidden("Panel_31"), Fill::hidden("Panel_32"), Fill::key("Label_13", "150503"),
          Fill::key("Button_17", "B100058")});
    game::ui::setMultiLineText(ui_, "Label_13_0", "150502");
    engine::Widget* panel = child("Panel_30");
    if (!VERIFY(panel)) return;
    const std::string quality = ResourceController::getQualityBackground(ItemController::getItemColor(itemId));
    // Ordinary items are tested first. A material or gem needs both its own description and a
    // matching id test, and it takes its picture and sentence from that description.
    if (ItemController::isItem(itemId)) {
        const auto desc = ItemDesc::getItemDesc(itemId);
        fill(panel, {Fill::image("Image_21_0", desc->getIconBg()), Fill::image("Image_lv", quality)});
        show_item_num_icon(panel, desc->getIconNum());
        LanguageDownloaderNode::setText(
            panel, "Label_13_0_1",
            LanguageDownloaderTextInfo{"900303", desc->getName(), {toThousandSeparatorString(count), desc->getName()}});
    } else if (const auto material = MaterialDesc::getMaterialDesc(itemId);
               material && (ItemController::isMaterial(itemId) || ItemController::isGem(itemId))) {
        ImageDownloaderNode::downloadImage(panel, "Image_21_0", material->getIcon(), picture::kIconMaterial0000, false);
        fill(panel, {Fill::image("Image_lv", quality)});
        // The colour counts from zero in the data and from one on screen: colour 0 is shown as 1
        // and colour 4 as 5. The count goes in as plain digits here, while the item branch groups
        // its thousands.
        LanguageDownloaderNode::setText(
            panel, "Label_13_0_1",
            LanguageDownloaderTextInfo{
                "900308",
                material->getName(),
                {std::to_string(count), toThousandSeparatorString(material->getColor() + 1), material->getName()}});
        // This branch admits materials and gems alone, so an id that is not a material is a gem
        // here, and Image_16 is hidden just for gems.
        if (!ItemController::isMaterial(itemId)) fill(panel, {Fill::hidden("Image_16")});
    }
    ui_->setVisible(true);
    mask_->setVisible(true);
}

bool VipBoxRewardDialog::onClick(engine::Touch* touch) {
    // While the window is not showing, the tap gets false and no button is tried. Once it shows, a
    // tap beside it gives true but does not close it; Button_17 does that.
    if (!isWindowShowing()) return false;
    if (!ui_is_clicked(ui_, touch)) return true;
    return onClicks(touch, {{"Button_17", "", [] { closeLayer(); }}});
}

// The maintenance notice.

void MaintainceInfoDialog::showWindow() {
    if (MaintainceInfoDialog* dialog = getPopupLayer()) dialog->showBuffWindow();
}

MaintainceInfoDialog* MaintainceInfoDialog::getPopupLayer() {
    return popupOf<MaintainceInfoDialog>(ScreenId::MaintainceInfoDialog);
}

void MaintainceInfoDialog::closeLayer() { closeInScene(ScreenId::MaintainceInfoDialog); }

bool MaintainceInfoDialog::init() {
    if (!initFrame()) return false;
    // The tick starts here, before any layout is loaded, so showNotice() has to cope with a call
    // that finds no window.
    schedule(&MaintainceInfoDialog::updatePerSecond, engine::Timing(1.0F));
    return true;
}

void MaintainceInfoDialog::initWindow() {
    if (!loadWindow(kLayout, kHeightShare)) return;
    // The layout's single button stands alone; the pair is the loading screen's.
    fill({Fill::key("text_name", "206900"), Fill::hidden("Panel_2button"), Fill::shown("Panel_1button"),
          Fill::key("Button_single", "B100335")});
}

void MaintainceInfoDialog::showBuffWindow() {
    initWindow();
    // Called directly so that the text is there at once and not a second later, with the first
    // tick.
    showNotice();
}

void MaintainceInfoDialog::updatePerSecond(float /*seconds*/) { showNotice(); }

void MaintainceInfoDialog::showNotice() {
    if (!ui_) return;
    const SystemNoticeController* notices = SystemNoticeController::getInstance();
    // Both times are read afresh on each call, so a changed maintenance time appears with the next
    // tick.
    const int64_t start = notices->countdownStart;
    const int64_t end = notices->countdownEnd;
    // The controller holds seconds, and the start is turned into milliseconds for its text. The
    // length is passed on in seconds: a start of 5000 and an end of 12200 give 7200, which is two
    // hours and stays the same from tick to tick.
    const std::string before =
        game::ui::getText("206901", std::vector<std::string>{getTimestampDeviationString(start * kMsPerSecond, true)});
    const std::string lasting =
        game::ui::getText("206902", std::vector<std::string>{getTimeDiffDeviationString(end - start)});
    fill({Fill::text("text_des", before + "\n" + lasting)});
}

bool MaintainceInfoDialog::onClick(engine::Touch* touch) {
    if (ui_ && !ui_is_clicked(ui_, touch)) return true;
    return onClicks(touch, {{"Button_single", "", [] { closeLayer(); }}});
}

// Sending an item.

void SendItemsDialog::showInfos(int32_t itemId, const std::string& targetUid, const std::string& nickname,
                                int32_t sendType) {
    if (SendItemsDialog* dialog = getPopupLayer()) dialog->showOddsWindow(itemId, targetUid, nickname, sendType);
}

SendItemsDialog* SendItemsDialog::getPopupLayer() { return popupOf<SendItemsDialog>(ScreenId::SendItemsDialog); }

void SendItemsDialog::closeLayer() { closeInScene(ScreenId::SendItemsDialog); }

bool SendItemsDialog::init() { return initFrame(); }

void SendItemsDialog::initWindow() { loadWindow(kLayout, kHeightShare); }

void SendItemsDialog::showOddsWindow(int32_t item, const std::string& target, const std::string& name, int32_t type) {
    initWindow();
    if (!ui_) return;
    itemId = item;
    sendType = type;
    targetUid = target;
    nickname = name;
    // Apart from this, message is written by editBoxTextChanged() alone, so an item sent without
    // any typing carries an empty message.
    message.clear();

    std::string shownName;
    const auto desc = ItemDesc::getItemDesc(itemId);
    // A bag item is named by what it holds: the first parameter of its rule is the id of the
    // content, the second the amount. If the content is called Wood and the amount is 5, the label
    // reads "Wood x5". A gift goes by its own name, and a failed lookup leaves the label empty.
    if (type == kFromBag) {
        const auto rule = ItemConfig::getItemConfig(itemId);
        const auto content = rule ? ItemDesc::getItemDesc(rule->getPara1()) : nullptr;
        if (content) shownName = tr(std::as_const(*content).getName()) + " x" + std::to_string(rule->getPara2());
    } else if (type == kGift && desc) {
        shownName = tr(std::as_const(*desc).getName());
    }
    // The picture and its number belong to the sent item itself, even where the name above is that
    // of its content.
    if ((type == kFromBag || type == kGift) && desc) {
        ImageDownloaderNode::downloadImage(ui_, "Image_icon", desc->getIconBg(), picture::kIconMaterial0000, true);
        show_item_num_icon(ui_, desc->getIconNum());
    }
    fill({Fill::key("Label_top", "207604"), Fill::text("Label_a", tr("207605", nickname)),
          Fill::text("Label_name", shownName), Fill::key("Button_right", "B100056"),
          Fill::key("Button_left", "B100034")});

    messageField = child<engine::TextField>("TextField_a");
    // The edit box is made once: a later show on the same dialog finds it and stops here, so no
    // second box is laid over the field.
    if (!VERIFY(messageField) || editBox) return;
    messageField->setPlaceholder(tr("207606"));
    messageField->setString("");
    // The dialog passes itself as the delegate, which brings the typing to the three editBox
    // functions below.
    editBox = createEditBox(messageField, this, kMessageBackground);
    if (!VERIFY(editBox)) return;
    editBox->setMaxLength(kMessageLength);
    editBox->setInputMode(engine::EditBox::InputMode::Any);
    editBox->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
    editBox->setReturnKey(engine::EditBox::ReturnKey::Default);
    messageField->getParent()->addChild(editBox);
    // The field stays under the box and shows the placeholder while nothing is typed.
    messageField->setVisible(true);
}

// The placeholder belongs to the field beneath the box, so it is emptied here or it would show
// behind the typed text.
void SendItemsDialog::editBoxEditingDidBegin(engine::EditBox* /*box*/) {
    if (messageField) messageField->setPlaceholder("");
}

// Each change is copied at once, so send() can use message without asking the box.
void SendItemsDialog::editBoxTextChanged(engine::EditBox* /*box*/, const std::string& text) { message = text; }

// The placeholder comes back only if the box was left empty; otherwise it would lie under the
// player's message.
void SendItemsDialog::editBoxReturn(engine::EditBox* box) {
    if (messageField && box && box->getText().empty()) messageField->setPlaceholder(tr("207606"));
}

bool SendItemsDialog::onClick(engine::Touch* touch) {
    if (ui_ && !ui_is_clicked(ui_, touch)) return true;
    return onClicks(touch, {{"Button_close", "", [] { closeLayer(); }},
                            {"Button_left", "", [] { closeLayer(); }},
                            {"Button_right", "", [this] { send(); }}});
}

// Passes on what showOddsWindow() stored and the message as last typed, then closes without
// waiting for an answer. Closing comes last because the call before it still reads this dialog's
// fields.
void SendItemsDialog::send() {
    UserManager::getInstance()->doSendItems(itemId, targetUid, nickname, message, sendType);
    closeLayer();
}
