/*
 * Builds and runs the form that changes an alliance's name and tag. The scroll layer stacks its
 * blocks from the top down, ties an edit box and a check to each input, and lights the confirm
 * button from the state of both checks. A tap goes through the validators, the item window and, if
 * no item is held, a payment prompt before the request leaves. The answer returns as a relayed
 * notification, which writes the sent names into the alliance data and closes the screen. The
 * outer layer only frames the form and links it into the touch chain.
 */
#include "Classes/View/Alliance/Settings/AllianceManageInfoLayer.h"

#include <algorithm>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/Alliance/AllianceValidators.h"
#include "Classes/Logic/RequestValidator.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Core/Lifeline.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr int32_t kRenameBlockZOrder = 500;
/// What the rename's wait announces with the answer: only this form's own request is its business.
constexpr char kRenameAnswered[] = "alliance_rename_answered";

void registerAllianceRenameScreens(ScreenRegistry& screens) {
    screens.add<AllianceManageInfoLayer>(ScreenId::AllianceManageInfoLayer);
}
// Exists for its initialiser: the function reaches the registry while the program's statics are
// set up. Nothing reads the bool, hence maybe_unused.
[[maybe_unused]] const bool kAllianceRenameScreensRegistered = ScreenRegistry::family(&registerAllianceRenameScreens);

engine::Widget* renamePart(engine::Widget* block, const char* name) { return ui_get_child_widget(block, name); }

}  // namespace

// The form

bool AllianceManageInfoScrollLayer::init() {
    // Listens to the relay and not to kUiChangeAllianceSettingOk, which the language screen waits
    // for too; a saved language would otherwise run the rename's answer.
    observe(this, kRenameAnswered, &AllianceManageInfoScrollLayer::onAllianceInfoChanged);
    observe(this, note::kUiCheckAllianceNameOk, &AllianceManageInfoScrollLayer::onCheckAllianceName);
    observe(this, note::kUiCheckAllianceShortNameOk, &AllianceManageInfoScrollLayer::onCheckAllianceShortName);
    fitScreenBetween(getUIResourceMenuHeight(), kBottomBorder);
    // Both counters must be set before the first block: addBlock lowers runningY and grows
    // actualHeight by the same amount.
    actualHeight = topBorder + bottomBorder;
    runningY = rowsTop();
    // Without alliance data both strings stay empty, and the form is still built with empty boxes.
    if (const auto alliance = AllianceDataManager::getInstance()->getAllianceData()) {
        currentName = alliance->getName();
        currentShortName = alliance->getShortName();
    }

    currentBlock = addBlock(kNameLayout, kBlockHeight, "135099");
    game::ui::fill(currentBlock,
                   {Fill::hidden("Panel_text1"), Fill::shown("Panel_text2"), Fill::hidden("Panel_text3")});
    // The tag stands in brackets with no space after them: tag "ABC" and name "Wolves" show as
    // "(ABC)Wolves". Without a tag the name stands alone.
    const std::string shown = currentShortName.empty() ? currentName : "(" + currentShortName + ")" + currentName;
    game::ui::fill(renamePart(currentBlock, "Panel_text2"),
                   {Fill::text("Label_1", shown), Fill::key("Label_2", "135100")});

    nameBlock = addBlock(kNameLayout, kBlockHeight, "135101");
    shortNameBlock = addBlock(kNameLayout, kBlockHeight, "135102");
    // The three share a layout: their names tell them apart.
    if (nameBlock) nameBlock->setName("Section_name");
    if (shortNameBlock) shortNameBlock->setName("Section_short_name");
    // Fills nameBox through a reference, so it has to run before the check is attached to that box
    // further down.
    initNameBlock(nameBlock, nameBox, "135123", kNameMaxLength, currentName, "135028");
    initNameBlock(shortNameBlock, shortNameBox, "135124", kShortNameMaxLength, currentShortName, "135022");

    confirmBlock = addBlock(kConfirmLayout, kConfirmHeight, "135034");
    game::ui::fill(confirmBlock,
                   {Fill::hidden("Panel_button1"), Fill::hidden("Panel_button2"), Fill::shown("Panel_button3"),
                    Fill::hidden("Panel_button4"), Fill::shown("Panel_text1"), Fill::hidden("Panel_text2"),
                    Fill::hidden("Panel_text3")});
    game::ui::fill(renamePart(confirmBlock, "Panel_button3"), {Fill::key("Button_5", "B100135")});
    game::ui::fill(renamePart(confirmBlock, "Panel_text1"), {Fill::lines("Label_1", "135100")});
    confirmButton = renamePart(renamePart(confirmBlock, "Panel_button3"), "Button_5");

    // Both count bytes; a value as it stands needs no check.
    nameCheck.attach(
        nameBlock, nameBox,
        {.maxLength = kNameMaxLength, .count = AllianceNameCheck::Count::kBytes, .unchanged = currentName});
    shortNameCheck.attach(shortNameBlock, shortNameBox,
                          {.shortName = true,
                           .maxLength = kShortNameMaxLength,
                           .count = AllianceNameCheck::Count::kBytes,
                           .unchanged = currentShortName});
    // Set before the first check() calls, so that a change of state they report already reaches
    // the button. The callbacks may hold a plain this, as the checks are members of the form.
    nameCheck.onStateChanged = [this] { refreshConfirmButton(); };
    shortNameCheck.onStateChanged = [this] { refreshConfirmButton(); };
    nameCheck.check();
    shortNameCheck.check();
    resize();
    return true;
}

// Places a block under those added before it, so the order of the calls is the order on the
// screen. If the layout yields no widget it returns null and leaves both counters alone, so a
// failed block takes no room.
engine::Widget* AllianceManageInfoScrollLayer::addBlock(const char* layout, float blockHeight, const char* title) {
    engine::Widget* block = nullptr;
    addPoolWidget(container, &poolWidgets_, block, layout);
    if (!VERIFY(block)) return nullptr;
    // A block takes the room that its layout needs, at least the form's step.
    const float room = std::max(blockHeight, block->getContentSize().height);
    // With a step of 320, a layout 300 high still takes 320, while one 350 high takes 350.
    runningY -= room;
    actualHeight += room;
    block->setPosition({(width - block->getContentSize().width) / 2, runningY});
    block->setLocalZOrder(kRenameBlockZOrder);
    game::ui::fill(renamePart(block, "Panel_bg"), {Fill::hidden("Button_4"), Fill::key("Label_3", title)});
    return block;
}

// The box is a reference to the form's own pointer. A missing block leaves it null, which is why
// the code that uses the boxes later has to allow for that.
void AllianceManageInfoScrollLayer::initNameBlock(engine::Widget* block, engine::EditBox*& box, const char* placeholder,
                                                  int32_t maxLength, const std::string& text, const char* rule) {
    if (!block) return;
    box = addAllianceNameBox(block, this, placeholder, maxLength);
    if (box) box->setText(text);
    engine::Widget* panel = renamePart(block, "Panel_text3");
    game::ui::fill(panel, {Fill::key("Label_2", rule)});
}

void AllianceManageInfoScrollLayer::onCheckAllianceName(engine::Payload payload) { nameCheck.onChecked(payload); }

void AllianceManageInfoScrollLayer::onCheckAllianceShortName(engine::Payload payload) {
    shortNameCheck.onChecked(payload);
}

// Puts the keyboard away while the layer is still whole: each box that exists is hidden and closes
// its keyboard, then InputHelper closes its own, and only after that does the base class leave.
void AllianceManageInfoScrollLayer::onExit() {
    for (engine::EditBox* box : {nameBox, shortNameBox}) {
        if (!box) continue;
        box->setVisible(false);
        box->closeKeyboard();
    }
    InputHelper::closeEditText();
    InputHelper::closeKeyboard();
    ScrollLayer::onExit();
}

// The box pointer alone decides which check runs. The text goes unused, so editBoxReturn can pass
// an empty string.
void AllianceManageInfoScrollLayer::editBoxTextChanged(engine::EditBox* box, const std::string&) {
    if (box == nameBox) nameCheck.check();
    if (box == shortNameBox) shortNameCheck.check();
}

void AllianceManageInfoScrollLayer::editBoxReturn(engine::EditBox* box) { editBoxTextChanged(box, ""); }

// Bright when both values may stand and at least one of them is new; only the new ones go out.
void AllianceManageInfoScrollLayer::refreshConfirmButton() {
    // Empty stands for "not changed" from here to the answer. With the name kept and the tag
    // turned from ABC to XYZ, newName is "" and newShortName is "XYZ".
    newName = nameCheck.isChanged() ? nameCheck.text() : "";
    newShortName = shortNameCheck.isChanged() ? shortNameCheck.text() : "";
    if (auto* button = dynamic_cast<engine::Button*>(confirmButton)) {
        button->setBright(nameCheck.isLegal() && shortNameCheck.isLegal() &&
                          (nameCheck.isChanged() || shortNameCheck.isChanged()));
    }
}

bool AllianceManageInfoScrollLayer::onClick(engine::Touch* touch) {
    if (!confirmButton || !ui_button_is_clicked(confirmButton, touch)) return false;
    confirm();
    return true;
}

void AllianceManageInfoScrollLayer::confirm() {
    // Both texts are validated, changed or not, and a failure ends here, before the item window
    // opens.
    if (!allPass(AllianceNameValidator(nameCheck.text()), AllianceShortNameValidator(shortNameCheck.text()))) return;
    // The form may be closed while the window is open; the weak reference then turns a late
    // callback into nothing instead of a call on a dead object.
    engine::Weak<AllianceManageInfoScrollLayer> self(this);
    ItemController::getInstance()->showBuyItemConfigWnd(
        kRenameItem,
        [self] {
            if (self) self->payAndRename();
        },
        1, "");
}

// An item in hand is used without a further question. Otherwise the coin price is tried first and
// the alliance price second, each behind a confirmation. No purchase is requested separately here:
// all three ways end in the same sendRename().
void AllianceManageInfoScrollLayer::payAndRename() {
    const auto held = GameUser::getInstance()->getItem(kRenameItem);
    if (held && held->getCount() >= 1) return sendRename();
    const auto config = ItemConfig::getItemConfig(kRenameItem);
    if (!config) return;
    engine::Weak<AllianceManageInfoScrollLayer> self(this);
    const auto rename = [self] {
        if (self) self->sendRename();
    };
    // A price of 0 rules that way out. With a coin price of 200 and too few coins, the alliance
    // price is tried; if that fails as well, no rename is sent.
    if (config->getPrice() > 0 && hasEnoughCoins(config->getPrice())) {
        UIManager::getInstance()->showConfirm(getBuyItemConfirmString(kRenameItem, 0), config->getPrice(),
                                              engine::call(rename), nullptr);
    } else if (config->getPriceAlliance() > 0 && AllianceDataManager::getInstance()->checkAllianceBuy(
                                                     static_cast<int32_t>(config->getPriceAlliance()), true)) {
        UIManager::getInstance()->showConfirm(getBuyItemConfirmString(kRenameItem, 0), config->getPriceAlliance(),
                                              engine::call(rename), nullptr, true);
    }
}

void AllianceManageInfoScrollLayer::sendRename() {
    // While one rename waits for its answer a second is refused, so the sent pair cannot change
    // under the first.
    if (!confirmButton || isBusy(confirmButton)) return;
    // The wait is set up before the request goes out, so it is in place whenever the answer comes.
    showBusy(confirmButton, BusyNotifications{.reply = note::kUiChangeAllianceSettingOk, .okRelay = kRenameAnswered});
    sentName = newName;
    sentShortName = newShortName;
    AllianceManager::getInstance()->doChangeNameOrShortName(sentName, sentShortName);
}

void AllianceManageInfoScrollLayer::onAllianceInfoChanged(engine::Payload payload) {
    const ValueMap* reply = payload.as<ValueMap>();
    // A hidden form, a payload that is no map, or a flag that is not true changes nothing: the
    // form stays open with its texts.
    if (!isVisible() || !reply || !try_get_bool_value(*reply, "flag")) return;
    // The data is written before the refresh is announced, so listeners that read it find the new
    // names. An empty string marks a part that was not changed and is left as it is.
    if (const auto alliance = AllianceDataManager::getInstance()->getAllianceData()) {
        if (!sentName.empty()) alliance->setName(sentName);
        if (!sentShortName.empty()) alliance->setShortName(sentShortName);
    }
    notify(note::kUiAllianceInfoRefresh);
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeAllianceManageInfoLayer();
    // The alert waits for a later pass and captures nothing, since the form may be gone by the
    // time it runs.
    engine::Scheduler::getInstance()->runOnMainThread([] {
        WindowController::getInstance()->showAlertWindow("W10012", "W30018", nullptr, {.buttonText = "B100033"});
    });
}

// The screen

bool AllianceManageInfoLayer::init() {
    setContentSize(visibleSize_);
    game::ui::addPanelFrame(this, background, visibleSize_);
    body = AllianceManageInfoScrollLayer::create();
    if (!VERIFY(body)) return false;
    body->setAnchorPoint({0, 0});
    body->setPosition({0, 0});
    // The priority is set before the form joins the chain; the same constant also serves as its
    // z-order.
    body->setTouchChainPriority(kBodyPriority);
    addChild(body, kBodyPriority);
    addTouchChainNode(body);
    body->onShow();
    return true;
}

// Claims no tap: the form is a touch chain node of its own and handles its button itself.
bool AllianceManageInfoLayer::onClick(engine::Touch*) { return false; }
