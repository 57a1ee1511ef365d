/*
 * Renames the player, the hero or a captured hero, with the mode choosing the title, the item
 * spent and the request sent. Each edit runs validateName, which settles hero names locally but
 * sends a player name on to the server, and validateOK shows the verdict and reveals or hides the
 * confirm button. Confirming spends a held item or first asks for a purchase, then doModifyName
 * sends the text. Busy marks on the input panel and on the button keep checks and renames from
 * overlapping. The success notification closes the screen.
 */
#include "Classes/View/Item/Rename/ChangeNameLayer.h"

#include <algorithm>
#include <array>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Logic/Lord/LordValidators.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ItemPurchase.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/TextColors.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr char kRenameTitleLayout[] = "new/font_new_02_1";
constexpr char kRenameInputLayout[] = "new/build_new_10_1";
constexpr char kRenameConfirm[] = "Button_7";
constexpr char kRenameVerdict[] = "Label_font1";
constexpr char kRenameHint[] = "Label_font2";
constexpr char kRenameTick[] = "Image_9";
constexpr char kRenameCross[] = "Image_10";
constexpr char kRenameField[] = "TextField_8";
constexpr char kRenameFieldPanel[] = "Panel_1";
constexpr char kRenameBoxFrame[] = "ui_9patch_empty.png";
/// The title strip's distance under the resource bar, and the input panel's under the strip.
constexpr float kRenameTitleDrop = 32;
constexpr float kRenameInputDrop = 225;
// Used when the configuration row is absent or holds no positive limit.
constexpr int32_t kRenameDefaultLongest = 12;
constexpr int32_t kRenameDefaultShortest = 3;
/// The name check's mark stands where the tick does, at half its size.
constexpr float kRenameCheckMarkScale = 0.5f;

/// What each mode renames with: its title, its item and its analytics event.
struct RenameKind {
    const char* title;
    int32_t item;
    // Name passed to logClick when the rename is sent.
    const char* event;
};
// Indexed by the Mode value, so a new mode needs its row at the matching position.
constexpr std::array<RenameKind, 3> kRenameKinds{{{"143400", 1000042, "modifyUserName_click"},
                                                  {"160505", 1000040, "modifyHeroName_click"},
                                                  {"160506", 1000045, "modifyCaptureHeroName_click"}}};

const RenameKind* renameKindOf(ChangeNameLayer::Mode mode) {
    // The cast turns a negative mode into a huge index, so one comparison rejects values at both
    // ends.
    const auto index = static_cast<size_t>(mode);
    return index < kRenameKinds.size() ? &kRenameKinds[index] : nullptr;
}

/// The characters of a text, each UTF-8 sequence once.
int32_t renameCharacters(const std::string& text) { return countUtf8Characters(text); }

}  // namespace

ChangeNameLayer::~ChangeNameLayer() = default;

bool ChangeNameLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    VERIFY(game::ui::addPanelFrame(this, rootWidget, visible));
    observe(this, note::kUiUsernameChecked, &ChangeNameLayer::onNameValidated);
    // The three success notifications share a handler, because closing the screen is the same for
    // every mode.
    observe(this, note::kUiModityUsernameOk, &ChangeNameLayer::onNameModified);
    observe(this, note::kUiModifyHeroNameOk, &ChangeNameLayer::onNameModified);
    observe(this, note::kBuildingUiCaptureNameChanged, &ChangeNameLayer::onNameModified);

    addPoolWidget(this, &pool, titleWidget, kRenameTitleLayout);
    // The heading takes its own height under the resource bar, at least the strip's.
    const float titleHeight = titleWidget ? std::max(kRenameTitleDrop, titleWidget->getContentSize().height) : 0;
    const float titleY = visible.height - getUIResourceMenuHeight() - titleHeight;
    if (titleWidget) {
        titleWidget->setPosition({0, titleY});
        // The shared section title has no second panel in every look.
        if (engine::Widget* other = game::ui::getWidget(titleWidget, "Panel_3")) other->setVisible(false);
        fill(titleWidget, {Fill::shown("Panel_2"), Fill::key("Label_2", "143401")});
    }
    addPoolWidget(this, &pool, inputWidget, kRenameInputLayout, {0, titleY - kRenameInputDrop});
    // The screen still opens without its input panel, which is why later methods test inputWidget,
    // editBox and confirmButton before using them.
    if (!VERIFY(inputWidget)) return true;
    inputWidget->setEnabled(true);
    inputWidget->setTouchEnabled(true);
    fill(inputWidget, {Fill::key(kRenameVerdict, "143402"), Fill::key(kRenameHint, "143403"),
                       Fill::key(kRenameConfirm, "B100033"), Fill::hidden(kRenameConfirm)});
    // Null when the child is absent or is not a button; confirm and sendWithPurchase then do
    // nothing.
    confirmButton = dynamic_cast<engine::Button*>(game::ui::getWidget(inputWidget, kRenameConfirm));

    // Both limits must be read before the edit box gets its maximum and before the first
    // validateName.
    maxLen = getMaxLen();
    minLen = getMinLen();
    engine::TextField* field = ui_get_child_textfield(inputWidget, kRenameField);
    if (VERIFY(field)) {
        editBox = createEditBox(field, this, kRenameBoxFrame);
        if (VERIFY(editBox)) {
            editBox->setMaxLength(maxLen);
            editBox->setPlaceholder(tr("143402"));
            editBox->setInputMode(engine::EditBox::InputMode::SingleLine);
            editBox->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
            editBox->setReturnKey(engine::EditBox::ReturnKey::Done);
            // The edit box takes over the name of the layout's text field and joins the same
            // parent.
            editBox->setName(field->getName());
            if (engine::Node* parent = field->getParent()) parent->addChild(editBox);
        }
    }
    // Brings the panel into its starting state: with no text the confirm button is hidden and the
    // prompt for a name is shown.
    validateName();
    return true;
}

// The mode also selects the item, the awaited notification and the request, so it has to be set
// before the player confirms.
void ChangeNameLayer::setMode(Mode value) {
    mode = value;
    if (const RenameKind* kind = renameKindOf(value)) addUIMenu(kind->title);
}

void ChangeNameLayer::setFromLastLayerAndFuncName(FromLastLayer from, FromLastLayerFuncName funcName) {
    fromLastLayer = from;
    fromLastLayerFuncName = funcName;
}

std::string ChangeNameLayer::typedText() const { return editBox ? editBox->getText() : std::string(); }

// 0 for an unknown mode.
int32_t ChangeNameLayer::getItemId() const {
    const RenameKind* kind = renameKindOf(mode);
    return kind ? kind->item : 0;
}

int32_t ChangeNameLayer::getItemCount() const {
    const auto held = GameUser::getInstance()->getItem(getItemId());
    return held ? held->getCount() : 0;
}

int32_t ChangeNameLayer::getItemPrice() const {
    const auto item = ItemConfig::getItemConfig(getItemId());
    return item ? static_cast<int32_t>(item->getPrice()) : 0;
}

// Column 2 of the row is the longest length and column 1, read by getMinLen, the shortest. A
// missing row or a value of 0 or less falls back to the default.
int32_t ChangeNameLayer::getMaxLen() const {
    const auto row = ConfigManager::getInstance()->getDataConfig("max_num_5");
    const auto longest = row ? static_cast<int32_t>(row->getValue(2)) : 0;
    return longest > 0 ? longest : kRenameDefaultLongest;
}

int32_t ChangeNameLayer::getMinLen() const {
    const auto row = ConfigManager::getInstance()->getDataConfig("max_num_5");
    const auto shortest = row ? static_cast<int32_t>(row->getValue(1)) : 0;
    return shortest > 0 ? shortest : kRenameDefaultShortest;
}

// The notification that the confirm button's busy mark waits for. It has to be one of those
// observed in init, whose handler closes the screen.
std::string ChangeNameLayer::renamedNotification() const {
    switch (mode) {
        case UserName: return note::kUiModityUsernameOk;
        case HeroName: return note::kUiModifyHeroNameOk;
        case CaptureHeroName: return note::kBuildingUiCaptureNameChanged;
    }
    return "";
}

// Ends in validateOK, except for a player name that passes the local rules: that one goes to the
// server and gets its verdict in onNameValidated.
void ChangeNameLayer::validateName() {
    const std::string text = typedText();
    if (text.empty()) return validateOK(false);
    ModifyNameValidator validator(text, getItemId(), false);
    validator.setLengthRange(minLen, maxLen);
    // Asked at every key: the screen shows the answer, and a name being typed is no fault.
    validator.setQuiet(true);
    switch (mode) {
        case UserName: {
            // The local rules come first, so a name that breaks them costs no request.
            if (!validator.validate()) return validateOK(false);
            engine::Widget* panel = game::ui::getWidget(inputWidget, kRenameFieldPanel);
            // A name typed while a check is on its way is checked once that answer is in.
            if (!panel || isBusy(panel)) return;
            // Remembered so that onNameValidated can tell whether the answer still belongs to the
            // text in the field.
            checkedName = text;
            showCheckBusy();
            UserManager::getInstance()->doCheckUserName(text);
            return;
        }
        case HeroName: {
            const auto hero = GameUser::getInstance()->getGeneral();
            // Keeping the hero's present name is not a rename, so the confirm button stays hidden
            // for it.
            if (!hero || text == hero->getName()) return validateOK(false);
            return validateOK(validator.validate());
        }
        case CaptureHeroName: return validateOK(validator.validate());
    }
}

// The mark sits on the field's panel and doubles as the lock that validateName and confirm test.
// Tick and cross are hidden meanwhile, and validateOK brings one of them back.
void ChangeNameLayer::showCheckBusy() {
    engine::Widget* panel = game::ui::getWidget(inputWidget, kRenameFieldPanel);
    if (!panel) return;
    showBusy(panel, note::kUiUsernameChecked);
    engine::Node* mark = panel->getChildByTag(RequestingSprite::kTag);
    if (engine::Widget* tick = game::ui::getWidget(inputWidget, kRenameTick); mark && tick) {
        mark->setPosition(tick->getPosition());
        // Relative to the scale the mark already has: 0.8 becomes 0.4.
        mark->setScale(mark->getScale() * kRenameCheckMarkScale);
    }
    fill(inputWidget, {Fill::hidden(kRenameTick), Fill::hidden(kRenameCross)});
}

void ChangeNameLayer::onNameValidated(engine::Payload payload) {
    const ValueMap reply = paramsOf(payload);
    // The mark has to go before validateName runs again, because that method returns while the
    // panel is busy. If "Anna" was typed while "Ann" was being checked, the answer for "Ann" is
    // dropped and "Anna" is sent now.
    if (engine::Widget* panel = game::ui::getWidget(inputWidget, kRenameFieldPanel))
        RequestingSprite::removeRequestingSprite(panel);
    // The answer speaks of the name that was sent; a name typed since gets its own check.
    if (typedText() != checkedName) return validateName();
    if (containsKey(reply, "flag")) validateOK(try_get_bool_value(reply, "flag"));
}

// Hiding the button is what keeps a rejected name from being confirmed. The closing updateContent
// has the last word on the hint, and for a text that is too short also on the verdict and its
// colour.
void ChangeNameLayer::validateOK(bool ok) {
    if (!inputWidget) return;
    if (ok) {
        fill(inputWidget, {Fill::key(kRenameVerdict, "143405"), Fill::shown(kRenameConfirm), Fill::shown(kRenameTick),
                           Fill::hidden(kRenameCross), Fill::key(kRenameHint, "143405")});
    } else {
        fill(inputWidget, {Fill::hidden(kRenameConfirm), Fill::hidden(kRenameTick), Fill::shown(kRenameCross),
                           Fill::key(kRenameHint, "143402"), Fill::key(kRenameVerdict, "143406")});
    }
    if (engine::Text* verdict = ui_get_child_text(inputWidget, kRenameVerdict))
        verdict->setTextColor(ok ? game::ui::kGoodText : game::ui::kShortText);
    updateContent();
}

void ChangeNameLayer::updateContent() {
    if (!editBox || !inputWidget) return;
    // Characters are counted, not bytes, so an accented letter uses one place. With a limit of 12,
    // five characters leave 7, and the count shown never falls below 0.
    const int32_t count = renameCharacters(typedText());
    if (count >= minLen) {
        game::ui::setText(inputWidget, kRenameHint, tr("143404", std::to_string(std::max(0, maxLen - count))));
        // Leaves the verdict of validateOK standing; below the minimum it is replaced by the
        // neutral prompt in white.
        return;
    }
    fill(inputWidget, {Fill::key(kRenameHint, "143403"), Fill::key(kRenameVerdict, "143402")});
    if (engine::Text* verdict = ui_get_child_text(inputWidget, kRenameVerdict))
        verdict->setTextColor(engine::colors::kWhite);
}

void ChangeNameLayer::editBoxReturn(engine::EditBox* /*box*/) { validateName(); }

void ChangeNameLayer::editBoxTextChanged(engine::EditBox* /*box*/, const std::string& /*text*/) {
    validateName();
    // Needed because validateName does not reach validateOK while a server check is pending, and
    // the count of remaining characters would lag behind the typing.
    updateContent();
}

// The button and the edit box are tried before the frame that contains them. A touch elsewhere on
// the frame is reported as handled without doing anything.
bool ChangeNameLayer::onClick(engine::Touch* touch) {
    if (inputWidget && ui_child_button_is_clicked(inputWidget, kRenameConfirm, touch)) {
        confirm();
        return true;
    }
    if (editBox && ui_is_clicked(editBox, touch)) {
        editBox->openKeyboard();
        return true;
    }
    return rootWidget && ui_is_clicked(rootWidget, touch);
}

void ChangeNameLayer::confirm() {
    engine::Widget* panel = game::ui::getWidget(inputWidget, kRenameFieldPanel);
    // Neither a rename under way nor a name still being checked may be followed by another
    // request.
    if (!confirmButton || isBusy(confirmButton) || (panel && isBusy(panel))) return;
    if (getItemCount() >= 1) {
        showBusy(confirmButton, renamedNotification());
        doModifyName(true);
        return;
    }
    const auto item = ItemConfig::getItemConfig(getItemId());
    if (!item) return;
    // The player may answer the purchase dialog after this screen has gone, so the callback holds
    // a weak reference and tests it.
    const engine::Weak<ChangeNameLayer> self(this);
    const auto buy = [self] {
        if (self) self->sendWithPurchase();
    };
    // The confirmation names the mode's own item, whichever way it is paid for.
    if (item->getPrice() > 0) {
        game::ui::confirmItemPurchase(getItemId(), game::ui::ItemPrice::Gold, buy);
    } else if (item->getPriceAlliance() > 0) {
        game::ui::confirmItemPurchase(getItemId(), game::ui::ItemPrice::Loyalty, buy);
    }
}

void ChangeNameLayer::sendWithPurchase() {
    // Tested again because time passes between opening the dialog and accepting it.
    if (!confirmButton || isBusy(confirmButton)) return;
    showBusy(confirmButton, renamedNotification());
    doModifyName(false);
}

// useItem is true when a held item pays and false after a confirmed purchase. An unknown mode
// sends nothing.
void ChangeNameLayer::doModifyName(bool useItem) {
    const RenameKind* kind = renameKindOf(mode);
    if (!kind) return;
    logClick(kind->event);
    onChangeName();
    const std::string text = typedText();
    switch (mode) {
        case UserName: UserManager::getInstance()->doModifyUserName(text, useItem); break;
        case HeroName: UserManager::getInstance()->doModifyHeroName(text, useItem); break;
        case CaptureHeroName: BuildingManager::getInstance()->modifyCaptureHeroName(captureId, text, useItem); break;
    }
}

void ChangeNameLayer::onNameModified(engine::Payload /*payload*/) {
    // The mark is taken off first, while the button still exists and even if there is no main
    // scene to close the screen.
    if (confirmButton) RequestingSprite::removeRequestingSprite(confirmButton);
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    scene->closeChangeNameLayer();
    // The bag is closed too only when both values say so, which the opener sets through
    // setFromLastLayerAndFuncName.
    if (fromLastLayer == FromItemLayer && fromLastLayerFuncName == CloseItemLayer) {
        scene->closeItemLayer();
        setFromLastLayerAndFuncName(None, NoFunc);
    }
}

void ChangeNameLayer::onExit() {
    // The keyboard belongs to the platform, not to this node tree, so it would not disappear along
    // with the screen by itself.
    if (editBox) editBox->closeKeyboard();
    InputHelper::closeEditText();
    InputHelper::closeKeyboard();
    TouchChainMiddleLayer::onExit();
}
