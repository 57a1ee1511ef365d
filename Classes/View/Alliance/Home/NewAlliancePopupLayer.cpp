/*
 * Shows the alliance's popup windows, one kind at a time, on a host layer that the main scene
 * hands out. Each static show method fetches the host, prepares the window in its slot, records
 * the kind, fills the texts, stores the actions and reveals the window with the mask. onClick then
 * uses the kind to pick the window and the handler for the tap. An answer goes through
 * runAndClose, which closes the host before it runs the stored action; a plain close drops the
 * actions unrun. The typed confirmations also share one edit box, whose text must match the
 * expected name.
 */
#include "Classes/View/Alliance/Home/NewAlliancePopupLayer.h"

#include <utility>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kPopupConfirmLayout[] = "new/league_main_Popup_window_01_1";
constexpr char kPopupDismissLayout[] = "new/league_main_10_quit01_1";
constexpr char kPopupUseItemLayout[] = "new/league_main_Popup_window_06_1";
constexpr char kPopupTransferLayout[] = "new/league_main_Popup_window_03_1";
constexpr char kPopupShopLayout[] = "new/league_main_01_shop16_1";
constexpr char kPopupFavoriteLayout[] = "new/league_main_Popup_window_08_1";
constexpr char kPopupNameBox[] = "league_9patch_14.png";
// The name under which the member's picture is asked for in showLeaderTransfer and which onExit
// reports as closing; the two must agree.
constexpr char kPopupOwner[] = "NewAlliancePopupLayer";
constexpr int32_t kPopupWindowZOrder = 9999;
constexpr float kPopupCaptionSize = 21;
constexpr float kPopupNameFontSize = 18;
/// The edit box stands over the text field with this much room round it.
constexpr float kPopupBoxExtraWidth = 20;
constexpr float kPopupBoxExtraHeight = 16;
/// The shop explanations are this much taller than their texts, or this tall without them.
constexpr float kPopupShopMargin = 190;
constexpr float kPopupShopFallbackHeight = 690;
constexpr float kPopupUseItemY = 0.7F;
constexpr int32_t kTradeHall = 101200;

void registerAlliancePopupScreens(ScreenRegistry& screens) {
    screens.add<NewAlliancePopupLayer>(ScreenId::NewAlliancePopupLayer);
}
// Exists for its initialiser, which hands the function above to the registry during static
// initialisation; nothing reads the value.
[[maybe_unused]] const bool kAlliancePopupScreensRegistered = ScreenRegistry::family(&registerAlliancePopupScreens);

/// Whether the code point is a pictograph, a symbol of the emoji blocks, or one of the joiners and selectors that
/// build emoji sequences.
bool isEmojiCodePoint(char32_t c) {
    // Digits are not in these ranges, so a keycap sequence of a digit, 0xFE0F and 0x20E3 loses the
    // last two and keeps its digit.
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200D || c == 0x20E3 || (c >= 0xE0020 && c <= 0xE007F);
}

// Walks the UTF-8 text one code point at a time and copies the bytes of those that are not emoji.
std::string withoutEmoji(const std::string& text) {
    std::string kept;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(text[i]);
        // The lead byte tells the length of the sequence. A stray continuation byte, 0x80 to 0xBF,
        // counts as a single byte and is kept, so the loop moves forward on malformed text too.
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three
        // and 0x07 for four.
        char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        // Each further byte adds six bits: F0 9F 98 80 goes 0, 0x1F, 0x7D8, 0x1F600, which is
        // dropped as an emoji. The bound on i + k stops a sequence cut off at the end of the text
        // from reading past it.
        for (size_t k = 1; k < length && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3F);
        if (!isEmojiCodePoint(code)) kept.append(text, i, length);
        i += length;
    }
    return kept;
}

engine::Size popupVisibleSize() { return game::ui::visibleSize(); }

}  // namespace

// The form in which names are compared, applied both to the expected name and to what the player
// types. Emoji go first, so that a space left bare beside a removed one is trimmed as well.
std::string NewAlliancePopupLayer::comparableName(std::string text) {
    text = withoutEmoji(text);
    string_trim(&text);
    return text;
}

NewAlliancePopupLayer::~NewAlliancePopupLayer() = default;

bool NewAlliancePopupLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size size = popupVisibleSize();
    setContentSize(size);
    setAnchorPoint(engine::anchors::kBottomLeft);
    setPosition({0, 0});
    setVisible(true);
    mask = game::ui::addMask(this, size);
    // Stays hidden until showWindow, so a host without a window does not darken the scene.
    if (mask) mask->setVisible(false);
    scheduleUpdate();
    return true;
}

// The way in for every static show method. The host belongs to the scene and is reused, so each
// call makes it visible, puts it back in the touch chain and runs onShow again. Null means that
// there is no scene or no host, and the callers then show nothing.
NewAlliancePopupLayer* NewAlliancePopupLayer::getPopupLayer() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return nullptr;
    auto* host = scene->getNewAlliancePopupLayer();
    if (!host) return nullptr;
    host->setVisible(true);
    host->setTouchChainEnabled(true);
    host->onShow();
    return host;
}

// Maps a kind to its slot, which is null until that window has first been prepared. kNone shares
// the window of kProgress; a kind without a window gives null.
engine::Widget* NewAlliancePopupLayer::getWindow(Kind which) const {
    switch (which) {
        case kNone:
        case kProgress: return confirmWindow;
        case kDismiss: return dismissWindow;
        case kUseItem: return useItemWindow;
        case kLeaderTransfer: return transferWindow;
        case kShopContribution: return contributionWindow;
        case kShopLoyalty: return loyaltyWindow;
        case kShopFavorite: return favoriteWindow;
        default: return nullptr;
    }
}

engine::Widget* NewAlliancePopupLayer::prepareWindow(engine::Widget*& slot, const char* layout, bool pooled,
                                                     engine::Vec2 centre) {
    // The window is built on first use and kept in the slot, which is a reference to the host's
    // own field. Later calls only place it again and hide it, so the texts of the last showing
    // remain until the caller fills in new ones.
    if (!slot) {
        if (pooled) {
            addPoolWidget(this, &poolWidgets_, slot, layout);
        } else {
            addWidget(this, slot, layout);
        }
        if (!VERIFY(slot)) return nullptr;
        slot->setAnchorPoint(engine::anchors::kMiddle);
        slot->setLocalZOrder(kPopupWindowZOrder);
        slot->setEnabled(true);
    }
    slot->setPosition(centre);
    // Hidden while the caller fills it; showWindow reveals the finished window. onClick ignores it
    // until then.
    slot->setVisible(false);
    return slot;
}

void NewAlliancePopupLayer::showWindow(engine::Widget* window) {
    if (!window) return;
    window->setVisible(true);
    if (mask) mask->setVisible(true);
}

bool NewAlliancePopupLayer::isWindowShowing() {
    // Looks at the windows that ask for an answer; the shop's explanations do not count, so the
    // result is false while only one of those stands.
    for (const engine::Widget* window : {confirmWindow, dismissWindow, useItemWindow, transferWindow}) {
        if (window && window->isVisible()) return true;
    }
    return false;
}

void NewAlliancePopupLayer::closeLayer() {
    // The actions are dropped before the scene closes the layer, so none can be run by a later
    // tap. A caller that still wants to run one must hold its own reference, as runAndClose does.
    okAction = nullptr;
    cancelAction = nullptr;
    typedAction = nullptr;
    useItemAction = nullptr;
    if (editBox) editBox->closeKeyboard();
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeNewAlliancePopupLayer();
}

void NewAlliancePopupLayer::onExit() {
    ImageDownloadController::setCloseName(kPopupOwner);
    // The layer can leave the scene without closeLayer, so the keyboard is closed here too.
    if (editBox) editBox->closeKeyboard();
    TouchChainNodeLayer::onExit();
}

// The action is taken by value on purpose: closeLayer clears the field that it came from, and this
// reference keeps the action alive until it has run.
void NewAlliancePopupLayer::runAndClose(engine::Ref<engine::CallAction> action) {
    // The action may open another window of a new host: this one is gone first.
    closeLayer();
    // Null is allowed and just closes the window; that is the case for a disabled button or a
    // caller that gave no callback.
    if (action) action->execute();
}

// The confirmation with progress

void NewAlliancePopupLayer::showProgress(const AlliancePopupProgressInfo& info) {
    NewAlliancePopupLayer* host = getPopupLayer();
    if (!host) return;
    const engine::Size size = popupVisibleSize();
    engine::Widget* window =
        host->prepareWindow(host->confirmWindow, kPopupConfirmLayout, true, {size.width / 2, size.height / 2});
    if (!window) return;
    host->kind = kProgress;
    const AlliancePopupConfirmInfo& confirm = info.confirm;
    engine::Widget* title = game::ui::getWidget(window, "Panel_bg");
    game::ui::fill(title, {Fill::key("Label_3", "A10005")});
    // The layout carries three variants of its text and button panels; the progress form uses the
    // second of each. All are set each time because the window is reused.
    game::ui::fill(window,
                   {Fill::hidden("Panel_text1"), Fill::hidden("Panel_text3"), Fill::shown("Panel_text2"),
                    Fill::hidden("Panel_button1"), Fill::hidden("Panel_button3"), Fill::shown("Panel_button2")});
    game::ui::fill(title, {Fill::key("Label_3", confirm.title)});
    engine::Widget* text = game::ui::getWidget(window, "Panel_text2");
    // The label reads current/maximum, such as 5/20, and the casts drop any fraction.
    game::ui::fill(text, {Fill::key("Label_1", confirm.text), Fill::key("Label_2", info.progressText),
                          Fill::text("Label_3", toThousandSeparatorString(static_cast<long long>(info.current)) + "/" +
                                                    toThousandSeparatorString(static_cast<long long>(info.maximum)))});
    engine::Widget* buttons = game::ui::getWidget(window, "Panel_button2");
    game::ui::fill(buttons,
                   {Fill::key("Button_5", confirm.confirmButton), Fill::key("Button_6", confirm.cancelButton),
                    Fill::bright("Button_5", confirm.confirmEnabled), Fill::bright("Button_6", confirm.cancelEnabled)});
    for (const char* name : {"Button_5", "Button_6"}) {
        if (engine::Button* button = ui_get_child_button(buttons, name)) button->setTitleFontSize(kPopupCaptionSize);
    }
    // Brightness only changes the look of a button, so a disabled one gets a null action here. The
    // assignment also replaces whatever an earlier showing had left on the host.
    host->okAction = confirm.confirmEnabled ? confirm.confirmCallback : nullptr;
    host->cancelAction = confirm.cancelEnabled ? confirm.cancelCallback : nullptr;
    host->showWindow(window);
}

bool NewAlliancePopupLayer::clickProgress(engine::Touch* touch) {
    // Also handles kNone, which shows the same window.
    engine::Widget* buttons = game::ui::getWidget(confirmWindow, "Panel_button2");
    // A dimmed button closes the host too, with nothing held to run: its hit ignores the brightness.
    if (engine::Widget* ok = game::ui::getWidget(buttons, "Button_5"); ok && ui_is_clicked(ok, touch)) {
        logClick("confirmBtn_click");
        runAndClose(okAction);
        return true;
    }
    // The closing buttons are looked for both in the button panel and in the window itself. Either
    // name cancels, provided that the button is visible.
    for (engine::Widget* part : {buttons, confirmWindow}) {
        for (const char* name : {"Button_4", "Button_6"}) {
            engine::Widget* cancel = game::ui::getWidget(part, name);
            if (cancel && cancel->isVisible() && ui_is_clicked(cancel, touch)) {
                logClick("cancelBtn_click");
                runAndClose(cancelAction);
                return true;
            }
        }
    }
    return false;
}

// The typed confirmations

void NewAlliancePopupLayer::layEditBox(engine::Widget* window, const char* fieldName) {
    // One edit box serves both typed windows, so the box of the last showing is taken out first.
    // The pointer is cleared at once: if a step below fails, no later tap can reach a removed box.
    if (editBox) {
        editBox->closeKeyboard();
        editBox->removeFromParent();
        editBox = nullptr;
    }
    // The layout's text field is only the model for place and size; the player types into the edit
    // box laid over it.
    textField = ui_get_child_textfield(window, fieldName);
    if (!VERIFY(textField)) return;
    editBox = createEditBox(textField, this, kPopupNameBox);
    if (!VERIFY(editBox)) return;
    editBox->setName(fieldName);
    editBox->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
    editBox->setReturnKey(engine::EditBox::ReturnKey::Default);
    editBox->setMaxLength(kNameMaxLength);
    // The box does not take touches itself: onClick tests it first and opens the keyboard.
    editBox->setTouchEnabled(false);
    editBox->setFontSize(kPopupNameFontSize);
    editBox->setText("");
    const engine::Size fieldSize = textField->getContentSize();
    // A field of 300 by 30 gets a box of 320 by 46.
    editBox->setContentSize({fieldSize.width + kPopupBoxExtraWidth, fieldSize.height + kPopupBoxExtraHeight});
    editBox->setPosition(textField->getPosition());
    // The box goes under the field's own parent, since the position copied above is in that
    // parent's coordinates.
    if (engine::Node* parent = textField->getParent()) parent->addChild(editBox);
}

// Asks the player to type the expected name before the action may run. The window shows the name
// in its comparable form, so what is read is what has to be typed.
void NewAlliancePopupLayer::showDismissConfirm(const std::string& expected, engine::CallAction* action, float yRatio) {
    NewAlliancePopupLayer* host = getPopupLayer();
    if (!host) return;
    const engine::Size size = popupVisibleSize();
    engine::Widget* window =
        host->prepareWindow(host->dismissWindow, kPopupDismissLayout, true, {size.width / 2, size.height / 2});
    if (!window) return;
    host->kind = kDismiss;
    host->expectedText = comparableName(expected);
    game::ui::fill(window, {Fill::key("Label_3", "137700"), Fill::key("Label_7", "137701"),
                            Fill::text("Label_10", host->expectedText), Fill::key("Button_6", "B100135"),
                            Fill::bright("Button_6", true), Fill::hidden("Image_9")});
    // Replaces the centre given to prepareWindow: with a ratio of 0.7 and a height of 1000 the
    // window stands at y 700.
    window->setPosition({size.width * 0.5F, size.height * yRatio});
    host->layEditBox(window, "TextField_10");
    host->typedAction = action;
    host->showWindow(window);
}

// Works like the dismissal, but the window shows the member's name as it is while the comparison
// uses the comparable form. Emoji in the name therefore need not be typed.
void NewAlliancePopupLayer::showLeaderTransfer(const std::string& memberName, int32_t lordIcon,
                                               const std::string& customHead, engine::CallAction* action) {
    NewAlliancePopupLayer* host = getPopupLayer();
    if (!host) return;
    const engine::Size size = popupVisibleSize();
    engine::Widget* window =
        host->prepareWindow(host->transferWindow, kPopupTransferLayout, true, {size.width / 2, size.height / 2});
    if (!window) return;
    host->kind = kLeaderTransfer;
    host->expectedText = comparableName(memberName);
    game::ui::fill(window, {Fill::hidden("Panel_1"), Fill::hidden("Panel_2"), Fill::shown("Panel_3")});
    engine::Widget* panel = game::ui::getWidget(window, "Panel_3");
    game::ui::fill(panel,
                   {Fill::key("Label_3", "137600"), Fill::text("Label_6", memberName), Fill::key("Label_12", "137601"),
                    Fill::key("Button_6", "B100135"), Fill::hidden("Image_49")});
    // A peer's picture name that would leave the portraits' folder is refused; the lord's own head shows instead.
    if (customHead.empty() || !game::ui::setCustomHead(panel, "Image_48", customHead, kPopupOwner))
        game::ui::setPlayerHead(panel, "Image_48", lordIcon);
    host->layEditBox(panel, "TextField_50");
    host->typedAction = action;
    host->showWindow(window);
}

void NewAlliancePopupLayer::confirmTyped() {
    // An empty expected name never matches; without that test an empty box would confirm it. The
    // comparison is exact, so upper and lower case matter.
    const bool matches = !expectedText.empty() && editBox && comparableName(editBox->getText()) == expectedText;
    if (!matches) {
        // A mismatch leaves the window, the typed text and the action in place, so the player can
        // correct the name and try again.
        WindowController::getInstance()->showAlertWindow("W10000", "W60052");
        return;
    }
    runAndClose(typedAction);
}

// The part is the widget that holds the buttons: the window itself for the dismissal, Panel_3 for
// the leader transfer.
bool NewAlliancePopupLayer::clickTyped(engine::Touch* touch, engine::Widget* part) {
    if (hits(part, "Button_6", touch)) {
        confirmTyped();
        return true;
    }
    if (hits(part, "Button_4", touch)) {
        closeLayer();
        return true;
    }
    return false;
}

// The item offer

void NewAlliancePopupLayer::showUseItemConfirm(int32_t itemId) {
    // This is the action for callers that bring none. It runs at the tap and looks the item up
    // afresh, so the count then decides: an item in hand is used, otherwise its purchase is
    // offered.
    auto action = engine::call([itemId] {
        const auto config = ItemConfig::getItemConfig(itemId);
        if (!config) return;
        const auto held = GameUser::getInstance()->getItem(itemId);
        if (held && held->getCount() > 0) {
            UserManager::getInstance()->doUseItem(itemId, 1, false);
            return;
        }
        // Ends here when the coins do not cover the price, before any purchase is offered.
        if (!hasEnoughCoins(config->getPrice())) return;
        // Buying takes a second confirmation. Its action captures the item's id by value, because
        // the popup and the outer action may be gone by the time it is answered.
        UIManager::getInstance()->showConfirm(
            getBuyItemConfirmString(itemId, 0), config->getPrice(),
            engine::call([itemId] { UserManager::getInstance()->doBuyItem(itemId, 1, true); }), nullptr);
    });
    showUseItemConfirm(itemId, action, false);
}

void NewAlliancePopupLayer::showUseItemConfirm(int32_t itemId, engine::CallAction* action, bool flag) {
    // Both lookups must succeed before the host is fetched: fillUseItem dereferences the config
    // and the description without testing them.
    if (!ItemConfig::getItemConfig(itemId) || !ItemDesc::getItemDesc(itemId)) return;
    NewAlliancePopupLayer* host = getPopupLayer();
    if (!host) return;
    const engine::Size size = popupVisibleSize();
    engine::Widget* window = host->prepareWindow(host->useItemWindow, kPopupUseItemLayout, true,
                                                 {size.width * 0.5F, size.height * kPopupUseItemY});
    if (!window) return;
    host->kind = kUseItem;
    host->fillUseItem(itemId, flag);
    host->useItemAction = action;
    host->showWindow(window);
}

void NewAlliancePopupLayer::fillUseItem(int32_t itemId, bool flag) {
    const auto config = ItemConfig::getItemConfig(itemId);
    const auto desc = ItemDesc::getItemDesc(itemId);
    const auto item = GameUser::getInstance()->getItem(itemId);
    // An item that the user has no record of counts as none held.
    const int32_t held = item ? item->getCount() : 0;
    game::ui::fill(useItemWindow,
                   {Fill::hidden("Panel_1"), Fill::hidden("Panel_2"), Fill::hidden("Panel_4"), Fill::shown("Panel_3")});
    engine::Widget* panel = game::ui::getWidget(useItemWindow, "Panel_3");
    game::ui::fill(panel, {Fill::hidden("Button_y"), Fill::key("Label_30", desc->getDescription()),
                           Fill::text("Label_31", tr("140302", held)), Fill::image("Image_33", desc->getIconBg())});
    LanguageDownloaderNode::setText(panel, "Label_29", desc->getName());
    show_item_num_icon(panel, desc->getIconNum());
    // Panel_24 is the offer to use a held item, Panel_25 the offer to buy one at its price. The
    // flow item with the flag set, when none is held, shows neither of them.
    if (held >= 1) {
        game::ui::fill(panel, {Fill::key("Label_4", "B100020"), Fill::hidden("Panel_25"), Fill::shown("Panel_24")});
        game::ui::fill(game::ui::getWidget(panel, "Panel_24"), {Fill::key("Button_3", "B100020")});
    } else if (itemId == kFlowItemId && flag) {
        game::ui::fill(panel, {Fill::key("Label_4", "B100181"), Fill::hidden("Panel_24"), Fill::hidden("Panel_25"),
                               Fill::key("Button_y", "B100197")});
    } else {
        game::ui::fill(panel, {Fill::key("Label_4", "B100181"), Fill::hidden("Panel_24"), Fill::shown("Panel_25")});
        // Filled through Panel_25 because some names occur at both levels: Label_30 is the
        // description in the outer panel and the price here.
        game::ui::fill(game::ui::getWidget(panel, "Panel_25"),
                       {Fill::text("Button_3", ""), Fill::key("Label_29", "B100181"),
                        Fill::text("Label_30", toThousandSeparatorString(static_cast<long long>(config->getPrice()))),
                        Fill::image("Image_33", "gold_icon")});
    }
}

bool NewAlliancePopupLayer::clickUseItem(engine::Touch* touch) {
    engine::Widget* panel = game::ui::getWidget(useItemWindow, "Panel_3");
    for (const char* part : {"Panel_24", "Panel_25"}) {
        engine::Widget* offer = game::ui::getWidget(panel, part);
        // The panel's own visibility is tested as well, because hits looks only at the button's,
        // which can be set while its panel is hidden.
        if (offer && offer->isVisible() && hits(offer, "Button_3", touch)) {
            runAndClose(useItemAction);
            return true;
        }
    }
    if (hits(panel, "Button_y", touch)) {
        runAndClose(useItemAction);
        return true;
    }
    // Closes without running the action, unlike the buttons above.
    if (hits(panel, "Button_31", touch)) {
        closeLayer();
        return true;
    }
    return false;
}

// The shop's explanations

void NewAlliancePopupLayer::fillShopExplanation(engine::Widget* window, const char* titleKey,
                                                const std::string& firstText, const std::string& secondKey,
                                                const std::string& thirdText) {
    game::ui::fill(window, {Fill::key("Button_9", "B100033"), Fill::key("Label_1", titleKey)});
    // The first and third texts arrive ready to show and are set raw; the second is a text key. An
    // empty second or third hides its label.
    game::ui::setMultiLineText(window, "Label_6", firstText, {.raw = true});
    game::ui::setVisible(window, "Label_7", !secondKey.empty());
    game::ui::setVisible(window, "Label_8", !thirdText.empty());
    if (!secondKey.empty()) game::ui::setMultiLineText(window, "Label_7", secondKey);
    if (!thirdText.empty()) game::ui::setMultiLineText(window, "Label_8", thirdText, {.raw = true});
    // The window grows with the texts that it shows; a layout that lacks one of them takes the full height.
    float height = kPopupShopMargin;
    // The texts are set by now, so the labels can be measured. With heights of 100, 60 and 80 the
    // window becomes 190 + 240 = 430 tall; if a used label is missing, the sum is discarded for
    // the fixed 690.
    bool complete = true;
    for (const auto& [name, used] : {std::pair{"Label_6", true}, std::pair{"Label_7", !secondKey.empty()},
                                     std::pair{"Label_8", !thirdText.empty()}}) {
        if (!used) continue;
        const engine::Widget* label = game::ui::getWidget(window, name);
        if (label) height += label->getContentSize().height;
        complete = complete && label;
    }
    const float width = window->getContentSize().width;
    window->setContentSize({width, complete ? height : kPopupShopFallbackHeight});
}

void NewAlliancePopupLayer::showShopContribution() {
    NewAlliancePopupLayer* host = getPopupLayer();
    if (!host) return;
    const engine::Size size = popupVisibleSize();
    engine::Widget* window =
        host->prepareWindow(host->contributionWindow, kPopupShopLayout, false, {size.width / 2, size.height / 2});
    if (!window) return;
    host->kind = kShopContribution;
    // Five texts go into three labels: the first and the last label each join two with a blank
    // line between them, and the middle one is passed as a key.
    host->fillShopExplanation(window, "135800", tr("135801") + "\n\n" + tr("135802"), "135803",
                              tr("135804") + "\n\n" + tr("135805"));
    host->showWindow(window);
}

void NewAlliancePopupLayer::showShopLoyalty() {
    NewAlliancePopupLayer* host = getPopupLayer();
    if (!host) return;
    const engine::Size size = popupVisibleSize();
    // Uses the same layout as the contribution but a slot of its own, so the two windows never
    // overwrite each other's texts or heights.
    engine::Widget* window =
        host->prepareWindow(host->loyaltyWindow, kPopupShopLayout, false, {size.width / 2, size.height / 2});
    if (!window) return;
    host->kind = kShopLoyalty;
    // Only the first label is used, so the window's height is the margin plus that one text.
    host->fillShopExplanation(window, "W10021", tr("W30032"), "", "");
    host->showWindow(window);
}

void NewAlliancePopupLayer::showShopFavorite(const std::string& titleKey, const std::string& textKey) {
    NewAlliancePopupLayer* host = getPopupLayer();
    if (!host) return;
    const engine::Size size = popupVisibleSize();
    engine::Widget* window =
        host->prepareWindow(host->favoriteWindow, kPopupFavoriteLayout, false, {size.width / 2, size.height / 2});
    if (!window) return;
    host->kind = kShopFavorite;
    // This layout is not measured against its text; it keeps the height that it was built with.
    game::ui::fill(window,
                   {Fill::key("Button_6", "B100033"), Fill::key("Label_3", titleKey), Fill::key("Label_33", textKey)});
    host->showWindow(window);
}

// The last argument is the answer for a tap that hits no closing button. The two explanations pass
// true and so swallow every tap; the favorite window passes true only for a tap outside it.
bool NewAlliancePopupLayer::clickShop(engine::Touch* touch, engine::Widget* window, bool taken) {
    static constexpr const char* kFavoriteCloses[] = {"Button_4", "Button_6"};
    static constexpr const char* kExplanationCloses[] = {"Button_9", "Button_4"};
    // The closing buttons have different names in the two layouts.
    for (const char* name : window == favoriteWindow ? kFavoriteCloses : kExplanationCloses) {
        if (hits(window, name, touch)) {
            closeLayer();
            return true;
        }
    }
    return taken;
}

// Taps

bool NewAlliancePopupLayer::hits(engine::Widget* part, const char* name, const engine::Touch* touch) {
    // A missing or hidden button is never hit. Only the button's own visibility is tested, not
    // that of the panels above it.
    engine::Widget* button = game::ui::getWidget(part, name);
    return button && button->isVisible() && ui_is_clicked(button, touch);
}

bool NewAlliancePopupLayer::onClick(engine::Touch* touch) {
    // Comes before the window's buttons because the box takes no touches itself. Any other tap
    // closes the keyboard first and is then handled as usual, so a tap on the confirm button needs
    // no second try.
    if (editBox && ui_is_clicked(editBox, touch)) {
        editBox->openKeyboard();
        return true;
    }
    if (editBox) editBox->closeKeyboard();
    engine::Widget* window = getWindow(static_cast<Kind>(kind));
    // Without a visible window the tap is not taken and can go on to others.
    if (kind == kIdle || !window || !window->isVisible()) return false;
    switch (kind) {
        case kNone:
        case kProgress:
            if (clickProgress(touch)) return true;
            break;
        case kDismiss:
            if (clickTyped(touch, dismissWindow)) return true;
            break;
        case kLeaderTransfer:
            // The buttons of the transfer are in Panel_3, the only panel that showLeaderTransfer
            // leaves visible.
            if (clickTyped(touch, game::ui::getWidget(transferWindow, "Panel_3"))) return true;
            break;
        case kUseItem:
            if (clickUseItem(touch)) return true;
            break;
        case kShopContribution:
        case kShopLoyalty: return clickShop(touch, window, true);
        case kShopFavorite: return clickShop(touch, window, !ui_is_clicked(window, touch));
        default: return false;
    }
    // Outside the window the tap is swallowed; on it, it is left to what lies under the host.
    return !ui_is_clicked(window, touch);
}

// Tests the alliance first, then the building, and alerts for the first that fails only. With
// showAlert false it is a silent query; the list's row passes true, so the player learns why
// nothing opens.
bool NewAlliancePopupLayer::canUseResourceHelp(bool showAlert) {
    if (!AllianceDataManager::getInstance()->hasAlliance()) {
        if (showAlert) WindowController::getInstance()->showAlertWindow("W10000", "W20039");
        return false;
    }
    if (!Building::hasBuilding(kTradeHall)) {
        if (showAlert) WindowController::getInstance()->showAlertWindow("W10000", "W1400004");
        return false;
    }
    return true;
}
