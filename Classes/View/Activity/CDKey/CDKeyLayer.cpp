/*
 * Builds the gift code screen from a tip header and an entry layout, and sends the typed code to
 * the server. init() stacks the two under the top bar and swaps the layout's text field for an
 * edit box. Touches arrive in onClick(), which either sends the code or opens the keyboard, while
 * text changes set the brightness of the send button. send() makes its own checks, then marks the
 * button busy until the exchange is answered.
 */
#include "Classes/View/Activity/CDKey/CDKeyLayer.h"

#include <algorithm>

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Activity/ActivityPanel.h"
#include "Classes/View/Activity/CDKey/NewCDKeyRewardWindow.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/TextField.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kGiftCodeTitle[] = "B100269";
constexpr char kGiftCodeEntry[] = "new/duihuan_new_001";
constexpr char kGiftCodeBox[] = "lords_9patch_01.png";
constexpr char kCDKeySendButton[] = "Button_9";
/// The header's distance under the top bar, and the room around its text and under it.
constexpr float kGiftCodeHeaderOffset = 5;
constexpr float kGiftCodeTipMargin = 10;

void registerGiftCodeScreens(ScreenRegistry& screens) {
    screens.add<CDKeyLayer>(ScreenId::CDKeyLayer);
    screens.add<NewCDKeyRewardWindow>(ScreenId::NewCDKeyRewardWindow);
}
[[maybe_unused]] const bool kGiftCodeScreensRegistered = ScreenRegistry::family(&registerGiftCodeScreens);

}  // namespace

bool CDKeyLayer::init() {
    game::activity::addFrame(this, background, kGiftCodeTitle);
    const float height = getContentSize().height;
    const float top = game::activity::headerY(height, kGiftCodeHeaderOffset);
    // Used as it stands when the tip or its label is missing; otherwise the label's height is
    // added to it.
    float headerGap = kGiftCodeTipMargin;
    addTipWidget(this, &pool, header, {0, top}, "205200");
    if (const engine::Widget* tip = header ? game::ui::getWidget(header, "Label_3") : nullptr)
        headerGap = tip->getContentSize().height + kGiftCodeTipMargin;
    addPoolWidget(this, &pool, entry, kGiftCodeEntry);
    // Returning true keeps the screen open with its title and tip. The edit box then stays null,
    // which the methods below test for.
    if (!VERIFY(entry)) return true;
    // With top at 900, an entry 300 high and a tip text 60 high, the gap is 70 and the entry
    // stands at 900 - 300 - 70 - 10 = 520.
    entry->setPositionY(top - entry->getContentSize().height - headerGap - kGiftCodeTipMargin);
    game::ui::fill(entry, {Fill::key("Label_8", "205201"), Fill::key(kCDKeySendButton, kGiftCodeTitle),
                           Fill::bright(kCDKeySendButton, false), Fill::hidden("Image_10")});
    engine::TextField* field = ui_get_child_textfield(entry, "TextField_11");
    engine::Widget* place = game::ui::getWidget(entry, "Image_10");
    if (!VERIFY(field)) return true;
    // Has to come before createEditBox(), which is given this field. Image_10 is hidden and serves
    // just as the measure.
    if (place) field->setContentSize(place->getContentSize());
    editBox = createEditBox(field, this, kGiftCodeBox);
    if (!VERIFY(editBox)) return true;
    editBox->setInputMode(engine::EditBox::InputMode::SingleLine);
    editBox->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
    editBox->setReturnKey(engine::EditBox::ReturnKey::Default);
    editBox->setMaxLength(kMaxCodeLength);
    editBox->setPlaceholder("");
    // The panel opens the keyboard itself.
    editBox->setTouchEnabled(false);
    editBox->setLocalZOrder(field->getLocalZOrder() + 1);
    // The box stands in the field's place, under its name.
    editBox->setName(field->getName());
    if (engine::Node* parent = field->getParent()) parent->addChild(editBox);
    return true;
}

void CDKeyLayer::onEnter() { TouchChainMiddleLayer::onEnter(); }

void CDKeyLayer::onExit() {
    // The keyboard is closed before the base class takes the layer off the stage.
    hideEditorBox();
    TouchChainMiddleLayer::onExit();
}

void CDKeyLayer::hideEditorBox() {
    if (editBox) editBox->closeKeyboard();
}

void CDKeyLayer::editBoxTextChanged(engine::EditBox*, const std::string& text) {
    // This sets the look of the button; send() tests the text itself and does not rely on it.
    game::ui::setBright(entry, kCDKeySendButton, !text.empty());
}

void CDKeyLayer::editBoxReturn(engine::EditBox*) {}

bool CDKeyLayer::onClick(engine::Touch* touch) {
    engine::Widget* button = game::ui::getWidget(entry, kCDKeySendButton);
    if (button && ui_is_clicked(button, touch)) {
        send();
    } else if (editBox && ui_is_clicked(editBox, touch)) {
        editBox->openKeyboard();
    }
    return true;
}

void CDKeyLayer::send() {
    engine::Widget* button = game::ui::getWidget(entry, kCDKeySendButton);
    // An empty code is dropped without a message, and the busy button stops a second tap from
    // sending the same code twice.
    if (!editBox || editBox->getText().empty() || isBusy(button)) return;
    hideEditorBox();
    // Marked busy before the request, so that the answer finds the button waiting.
    showBusy(button, note::kUiCdkeyExchangeOk);
    UserManager::getInstance()->doCDKeyExchange(editBox->getText());
}
