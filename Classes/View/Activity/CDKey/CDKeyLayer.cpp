#include "Classes/View/Activity/CDKey/CDKeyLayer.h"

#include <algorithm>

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Activity/ActivityPanel.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kGiftCodeTitle[] = "B100269";
constexpr char kGiftCodeHeader[] = "new/build_new_03_1";
constexpr char kGiftCodeEntry[] = "new/duihuan_new_001";
constexpr char kGiftCodeBox[] = "lords_9patch_01.png";
constexpr char kSendButton[] = "Button_9";
/// The header's distance under the top bar, its text's width, and the room around its text and under it.
constexpr float kGiftCodeHeaderOffset = 5;
constexpr float kGiftCodeTipWidth = 580;
constexpr float kGiftCodeTipMargin = 10;

void registerGiftCodeScreens(ScreenRegistry& screens) { screens.add<CDKeyLayer>(ScreenId::CDKeyLayer); }
[[maybe_unused]] const bool kGiftCodeScreensRegistered = ScreenRegistry::family(&registerGiftCodeScreens);

}  // namespace

bool CDKeyLayer::init() {
    game::activity::addFrame(this, background, kGiftCodeTitle);
    const float height = getContentSize().height;
    const float top = game::activity::headerY(height, kGiftCodeHeaderOffset);
    float headerGap = kGiftCodeTipMargin;
    addPoolWidget(this, &pool, header, kGiftCodeHeader, {0, top});
    if (header) {
        header->setAnchorPoint(engine::anchors::kTopLeft);
        header->setPosition({0, top});
        if (auto* tip = dynamic_cast<engine::Text*>(game::ui::getWidget(header, "Label_3")); VERIFY(tip)) {
            tip->setContentSize({kGiftCodeTipWidth, tip->getContentSize().height});
            game::ui::setMultiLineText(tip, "205200");
            headerGap = tip->getContentSize().height + kGiftCodeTipMargin;
            if (engine::Widget* plate = game::ui::getWidget(header, "Image_2")) {
                plate->setContentSize({plate->getContentSize().width, headerGap});
            }
        }
    }
    addPoolWidget(this, &pool, entry, kGiftCodeEntry);
    if (!VERIFY(entry)) return true;
    entry->setPositionY(top - entry->getContentSize().height - headerGap - kGiftCodeTipMargin);
    game::ui::fill(entry, {Fill::key("Label_8", "205201"), Fill::key(kSendButton, kGiftCodeTitle),
                           Fill::bright(kSendButton, false), Fill::hidden("Image_10")});
    engine::TextField* field = ui_get_child_textfield(entry, "TextField_11");
    engine::Widget* place = game::ui::getWidget(entry, "Image_10");
    if (!VERIFY(field)) return true;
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
    if (engine::Node* parent = field->getParent()) parent->addChild(editBox);
    return true;
}

void CDKeyLayer::onEnter() { TouchChainMiddleLayer::onEnter(); }

void CDKeyLayer::onExit() {
    hideEditorBox();
    TouchChainMiddleLayer::onExit();
}

void CDKeyLayer::hideEditorBox() {
    if (editBox) editBox->closeKeyboard();
}

void CDKeyLayer::editBoxTextChanged(engine::EditBox*, const std::string& text) {
    game::ui::setBright(entry, kSendButton, !text.empty());
}

void CDKeyLayer::editBoxReturn(engine::EditBox*) {}

bool CDKeyLayer::onClick(engine::Touch* touch) {
    engine::Widget* button = game::ui::getWidget(entry, kSendButton);
    if (button && ui_is_clicked(button, touch)) {
        send();
    } else if (editBox && ui_is_clicked(editBox, touch)) {
        editBox->openKeyboard();
    }
    return true;
}

void CDKeyLayer::send() {
    engine::Widget* button = game::ui::getWidget(entry, kSendButton);
    if (!editBox || editBox->getText().empty() || isBusy(button)) return;
    hideEditorBox();
    showBusy(button, note::kUiCdkeyExchangeOk);
    UserManager::getInstance()->doCDKeyExchange(editBox->getText());
}
