/*
 * Runs both editors of the alliance's texts from one shared layer, steered by a constant record of
 * captions, accessors and callbacks. The derived init lets the shared one build the panels, then
 * subscribes to its record's own saved notification. A save keeps a copy of the box's text and
 * sends it; the answer comes back through that notification to onSaved, which writes the copy into
 * the alliance record, closes the window and raises an alert. The copy is shared between the two
 * steps, so it has to be set before the request goes out.
 */
#include "Classes/View/Alliance/Settings/AllianceManageTextLayers.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr char kTextEditorBox[] = "ui_9patch_empty.png";

// The layer keeps a reference to this record, not a copy, so it has to stay at namespace scope and
// outlive the layers. Clearing the description is a valid edit here: savesEmpty lets the empty
// text through.
const AllianceTextEditor kDescriptionEditor{
    .title = "135104",
    .read = &AllianceData::getAnnouncement,
    .store = &AllianceData::setAnnouncement,
    .save = [](const std::string& text) { AllianceManager::getInstance()->doChangeAnnouncement(text); },
    .savedAlert = "W30021",
    .saved = "alliance_description_saved",
    .savesEmpty = true,
    .close = &MainScene::closeAllianceManageDescLayer,
};

// With savesEmpty false, save() returns on an empty box before it marks the button busy.
const AllianceTextEditor kNewsAnnouncementEditor{
    .title = "137201",
    .read = &AllianceData::getNewsAnnouncement,
    .store = &AllianceData::setNewsAnnouncement,
    .save = [](const std::string& text) { AllianceManager::getInstance()->doChangeNewsAnnouncement(text); },
    .savedAlert = "W30009",
    .saved = "alliance_news_announcement_saved",
    .savesEmpty = false,
    .close = &MainScene::closeAllianceManageNewsAnnouncementLayer,
};

void registerAllianceTextScreens(ScreenRegistry& screens) {
    screens.add<AllianceManageDescLayer>(ScreenId::AllianceManageDescLayer);
    screens.add<AllianceManageNewsAnnouncementLayer>(ScreenId::AllianceManageNewsAnnouncementLayer);
}
// The flag exists for its initialiser, which hands the function to the registry during static
// initialisation.
[[maybe_unused]] const bool kAllianceTextScreensRegistered = ScreenRegistry::family(&registerAllianceTextScreens);

}  // namespace

AllianceManageDescLayer::AllianceManageDescLayer() : AllianceManageTextEditorLayer(kDescriptionEditor) {}

AllianceManageNewsAnnouncementLayer::AllianceManageNewsAnnouncementLayer()
    : AllianceManageTextEditorLayer(kNewsAnnouncementEditor) {}

// Subscribes once the shared part has been built, so a failed init leaves no observer behind.
bool AllianceManageDescLayer::init() {
    if (!AllianceManageTextEditorLayer::init()) return false;
    observe(this, kDescriptionEditor.saved, &AllianceManageDescLayer::onAllianceDescUpdated);
    return true;
}

bool AllianceManageNewsAnnouncementLayer::init() {
    if (!AllianceManageTextEditorLayer::init()) return false;
    observe(this, kNewsAnnouncementEditor.saved,
            &AllianceManageNewsAnnouncementLayer::onAllianceNewsAnnouncementUpdated);
    return true;
}

bool AllianceManageTextEditorLayer::init() {
    setContentSize(visibleSize_);
    game::ui::addPanelFrame(this, background, visibleSize_);
    // Coordinates count from the bottom: a screen 1136 high with a menu of 80 puts the panel at
    // 1136 - 80 - 600 = 456.
    addPoolWidget(this, &poolWidgets_, editPanel, kEditLayout,
                  {0, visibleSize_.height - getUIResourceMenuHeight() - kEditTop});
    if (!VERIFY(editPanel)) return false;
    editPanel->setEnabled(true);
    fill(editPanel, {Fill::key("Label_4", editor.title)});
    // A missing field does not fail init; the editor then opens without a box, and save() returns
    // at once.
    if (engine::TextField* field = ui_get_child_textfield(editPanel, "TextField_6"); VERIFY(field)) {
        editBox = createEditBox(field, this, kTextEditorBox);
        if (VERIFY(editBox)) {
            editBox->setMaxLength(kMaxLength);
            editBox->setInputMode(engine::EditBox::InputMode::Any);
            editBox->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
            editBox->setReturnKey(engine::EditBox::ReturnKey::Default);
            editBox->setName(field->getName());
            if (const auto alliance = AllianceDataManager::getInstance()->getAllianceData())
                editBox->setText(((*alliance).*editor.read)());
            field->getParent()->addChild(editBox);
        }
    }
    // Runs after the box has its text, so a stored text of 20 characters opens with 20 against
    // 500.
    updateCount();
    addPoolWidget(this, &poolWidgets_, buttonPanel, kButtonLayout, {0, kButtonY});
    if (!VERIFY(buttonPanel)) return false;
    fill(buttonPanel, {Fill::hidden("Button_3"), Fill::key("Button_5", "L10021"), Fill::key("Button_4", "L10022")});
    cancelButton = ui_get_child_widget(buttonPanel, "Button_5");
    saveButton = ui_get_child_widget(buttonPanel, "Button_4");
    return true;
}

void AllianceManageTextEditorLayer::updateCount() {
    const auto count = static_cast<int32_t>(string_character_count(editBox ? editBox->getText() : ""));
    fill(editPanel, {Fill::text("Label_3", tr("900300", count, kMaxLength))});
}

void AllianceManageTextEditorLayer::editBoxTextChanged(engine::EditBox*, const std::string&) { updateCount(); }

void AllianceManageTextEditorLayer::editBoxReturn(engine::EditBox*) {}

// Cancel closes the window without a request, so the edited text is dropped.
bool AllianceManageTextEditorLayer::onClick(engine::Touch* touch) {
    return onClicks(buttonPanel, touch,
                    {{"Button_5", "",
                      [this] {
                          if (MainScene* scene = UIManager::getInstance()->getMainScene()) (scene->*editor.close)();
                      }},
                     {"Button_4", "", [this] { save(); }}});
}

void AllianceManageTextEditorLayer::save() {
    // The busy check keeps a second tap from replacing sentText while the first save still waits
    // for its answer.
    if (!editBox || isBusy(saveButton) || (editBox->getText().empty() && !editor.savesEmpty)) return;
    showBusy(saveButton, BusyNotifications{.reply = note::kUiChangeAllianceSettingOk, .okRelay = editor.saved});
    sentText = editBox->getText();
    editor.save(sentText);
}

void AllianceManageTextEditorLayer::onSaved(engine::Payload payload) {
    const ValueMap* reply = payload.as<ValueMap>();
    // A hidden window, a reply that is no map or a false flag leaves the alliance record as it was
    // and the window open.
    if (!isVisible() || !reply || !try_get_bool_value(*reply, "flag")) return;
    if (const auto alliance = AllianceDataManager::getInstance()->getAllianceData())
        ((*alliance).*editor.store)(sentText);
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) (scene->*editor.close)();
    std::string alert = editor.savedAlert;
    // The lambda captures the string and not the layer, so it needs nothing of the window once
    // that has closed.
    engine::Scheduler::getInstance()->runOnMainThread([alert] {
        WindowController::getInstance()->showAlertWindow("W10012", alert, nullptr, {.buttonText = "B100033"});
    });
}

// Puts the box and the keyboard away before the base class takes the layer off the stage.
void AllianceManageTextEditorLayer::onExit() {
    if (editBox) {
        editBox->setVisible(false);
        editBox->closeKeyboard();
    }
    InputHelper::closeEditText();
    InputHelper::closeKeyboard();
    TouchChainMiddleLayer::onExit();
}
