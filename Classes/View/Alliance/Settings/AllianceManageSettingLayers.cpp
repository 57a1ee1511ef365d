/*
 * Runs four alliance settings screens: dismissing the alliance, its flag, its language, and the
 * switch for the player's name on gifts. Dismissal and language follow one path: the button is
 * marked busy, the request goes out, and a relayed notification with a true flag lets the handler
 * act and close the screen through the main scene. The flag screen sends no request itself; it
 * opens the designer and redraws when a changed flag is announced. The gift switch waits for no
 * answer and changes the user data at once.
 */
#include "Classes/View/Alliance/Settings/AllianceManageSettingLayers.h"

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Alliance/Home/NewAlliancePopupLayer.h"
#include "Classes/View/Alliance/Join/NewAllianceFlagLayer.h"
#include "Classes/View/Alliance/Join/NewAllianceLanguageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"

namespace {

/// What the dismissal's and the language's waits announce with their answers.
constexpr char kDismissAnswered[] = "alliance_dismiss_answered";
constexpr char kLanguageAnswered[] = "alliance_language_answered";

void registerAllianceSettingScreens(ScreenRegistry& screens) {
    screens.add<AllianceManageDismissLayer>(ScreenId::AllianceManageDismissLayer);
    screens.add<AllianceManageFlagLayer>(ScreenId::AllianceManageFlagLayer);
    screens.add<AllianceManageLanguageLayer>(ScreenId::AllianceManageLanguageLayer);
    screens.add<AllianceManageGiftSourceLayer>(ScreenId::AllianceManageGiftSourceLayer);
}
[[maybe_unused]] const bool kAllianceSettingScreensRegistered = ScreenRegistry::family(&registerAllianceSettingScreens);

// May be null, so callers test the result before they open or close a screen through it.
MainScene* settingsScene() { return UIManager::getInstance()->getMainScene(); }

/// Where a settings panel stands: its lower edge so far under the resource bar.
engine::Vec2 underResourceBar(float drop) {
    // On a screen 1136 high with a bar of 100, a drop of 200 gives y = 836. The x is 0; a panel
    // that should stand elsewhere is moved afterwards, as the flag panel is.
    return {0, game::ui::visibleSize().height - getUIResourceMenuHeight() - drop};
}

/// Runs on the next pass, once the window that called it has gone.
void nextTick(std::function<void()> step) { engine::Scheduler::getInstance()->runOnMainThread(std::move(step)); }

}  // namespace

// The dismissal

bool AllianceManageDismissLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size size = game::ui::visibleSize();
    setContentSize(size);
    observe(this, kDismissAnswered, &AllianceManageDismissLayer::onAllianceDismissed);
    // The widget comes back through popup, which stays null when the layout cannot be had; the
    // check after it must therefore precede every use.
    addPoolWidget(this, &poolWidgets_, popup, kPopupLayout, underResourceBar(kPopupDrop));
    if (!VERIFY(popup)) return false;
    fill(popup, {Fill::shown("Panel_1"), Fill::hidden("Panel_2"), Fill::hidden("Panel_3")});
    panel = ui_get_child_widget(popup, "Panel_1");
    fill(panel, {Fill::key("Label_3", "135182"), Fill::lines("Label_6", "135183"), Fill::lines("Label_7", "135184"),
                 Fill::key("Label_8", "135185"), Fill::key("Button_6", "B100021")});
    dismissButton = ui_get_child_widget(panel, "Button_6");
    // The order of -1 keeps the mask behind the popup, so it dims what lies under the window and
    // not the window itself.
    if (engine::ColorLayer* dim = game::ui::addMask(this, size, -1)) dim->setVisible(true);
    return true;
}

// Fetches the window from the scene and switches on its visibility, its touches and onShow()
// together. Null means that there is no scene or no window, and nothing has been shown.
AllianceManageDismissLayer* AllianceManageDismissLayer::showWindow() {
    MainScene* scene = settingsScene();
    auto* window = scene ? scene->getAllianceManageDismissLayer() : nullptr;
    if (!window) return nullptr;
    window->setVisible(true);
    window->setTouchChainEnabled(true);
    window->onShow();
    return window;
}

// Static and routed through the scene, so the close button's lambda needs no capture.
void AllianceManageDismissLayer::closeLayer() {
    if (MainScene* scene = settingsScene()) scene->closeAllianceManageDismissLayer();
}

bool AllianceManageDismissLayer::onClick(engine::Touch* touch) {
    onClicks(panel, touch, {{"Button_4", "", [] { closeLayer(); }}, {"Button_6", "", [this] { confirmDismiss(); }}});
    // Taps beside the buttons count as handled too, so they do not pass to what lies under the
    // window.
    return true;
}

// Each confirmation opens the next on a later pass; the last asks for the alliance's name.
void AllianceManageDismissLayer::confirmDismiss() {
    const auto alliance = AllianceDataManager::getInstance()->getAllianceData();
    if (!alliance || isBusy(dismissButton)) return;
    // Copied now, so the last step asks for the name as it stood at the tap, even if the data
    // changes in between.
    const std::string name = alliance->getName();
    engine::Weak<AllianceManageDismissLayer> self(this);
    // The steps are built from the last to the first, as each lambda captures the one that follows
    // it. The player meets them the other way round: A30006, then A30007, then typing the name.
    // Only this last step touches the layer, so only here is the weak reference tested.
    auto typed = [self, name] {
        NewAlliancePopupLayer::showDismissConfirm(name, engine::call([self] {
                                                      if (self) self->dismiss();
                                                  }),
                                                  kNameConfirmHeight);
    };
    auto second = [typed] {
        WindowController::getInstance()->showConfirmWindow("A10005", "A30007",
                                                           engine::call([typed] { nextTick(typed); }));
    };
    WindowController::getInstance()->showConfirmWindow("A10005", "A30006",
                                                       engine::call([second] { nextTick(second); }));
}

// Tests the busy mark again, because the confirmations take time and another run through them may
// have sent the request meanwhile.
void AllianceManageDismissLayer::dismiss() {
    if (!dismissButton || isBusy(dismissButton)) return;
    showBusy(dismissButton, BusyNotifications{.reply = note::kUiDismissAllianceOk, .okRelay = kDismissAnswered});
    AllianceManager::getInstance()->doDismissAlliance();
}

void AllianceManageDismissLayer::onAllianceDismissed(engine::Payload payload) {
    // A refusal, or an answer that finds the window hidden, closes nothing and shows no alert.
    if (!isVisible() || !try_get_bool_value(paramsOf(payload), "flag")) return;
    // The layer may not outlive this call, so nothing after it touches a member. The management
    // and alliance screens close as well, since the alliance they belong to has been dismissed.
    closeLayer();
    if (MainScene* scene = settingsScene()) {
        scene->closeNewAllianceManageLayer();
        scene->closeNewAllianceLayer();
    }
    nextTick([] {
        WindowController::getInstance()->showAlertWindow("W10012", "W30013", nullptr, {.buttonText = "B100033"});
    });
}

// The flag

bool AllianceManageFlagLayer::init() {
    StopWatch watch("flag layer");
    setContentSize(visibleSize_);
    observe(this, note::kUiAllianceFlagChanged, &AllianceManageFlagLayer::onAllianceFlagChanged);
    game::ui::addPanelFrame(this, background, visibleSize_);
    addPoolWidget(this, &poolWidgets_, panel, kPanelLayout, underResourceBar(kPanelDrop));
    if (!VERIFY(panel)) return false;
    // The window is narrower than the screen: it stands in the middle.
    panel->setPositionX((visibleSize_.width - panel->getContentSize().width) / 2);
    fill(panel, {Fill::key("Label_3", "136801"), Fill::hidden("Button_4"), Fill::key("Label_1", "136802"),
                 Fill::key("Label_2", "136803"), Fill::key("Button_5", "B100136")});
    flagArea = ui_get_child_widget(panel, "Panel_t1");
    designButton = ui_get_child_widget(panel, "Button_5");
    updateFlag();
    return true;
}

// Draws the flag from its shape, colour and icon, both at the start and after each announced
// change. Without alliance data or the flag area the picture stays as it was.
void AllianceManageFlagLayer::updateFlag() {
    const auto alliance = AllianceDataManager::getInstance()->getAllianceData();
    if (!alliance || !flagArea) return;
    updateAllianceFlag(flagArea, "Image_31", alliance->getFlagShape(), "Image_32", alliance->getFlagColor(), "Image_33",
                       alliance->getFlagIcon());
}

// The designer has saved a new flag.
void AllianceManageFlagLayer::onAllianceFlagChanged(engine::Payload) { updateFlag(); }

bool AllianceManageFlagLayer::onClick(engine::Touch* touch) {
    if (!designButton || !ui_button_is_clicked(designButton, touch)) return false;
    MainScene* scene = settingsScene();
    NewAllianceFlagLayer* designer = scene ? scene->getNewAllianceFlagLayer() : nullptr;
    // The tap did hit the button, so it counts as handled even when there is no designer to open.
    if (!designer) return true;
    // The designer is updated before it is shown, so it does not appear with its earlier state.
    designer->updateMyAllianceFlag(-1, -1, -1);
    scene->showNewAllianceFlagLayer();
    return true;
}

// The language

bool AllianceManageLanguageLayer::init() {
    setContentSize(visibleSize_);
    observe(this, kLanguageAnswered, &AllianceManageLanguageLayer::onAllianceLanguageUpdated);
    game::ui::addPanelFrame(this, background, visibleSize_);
    addPoolWidget(this, &poolWidgets_, header, kHeaderLayout, underResourceBar(kHeaderRoom));
    if (header) fill(header, {Fill::key("Label_4", "135043")});
    languageList = NewAllianceLanguageScrollLayer::create();
    // The screen is still built without a list: the methods that use it test the pointer, and then
    // nothing counts as chosen and nothing can be saved.
    if (VERIFY(languageList)) {
        languageList->setTouchChainPriority(kListPriority);
        addChild(languageList, kListZOrder);
        addTouchChainNode(languageList);
        // The present language is selected before onChosen is set, so this selection cannot call
        // back while the save button is still unknown. The refresh at the end of init() makes up
        // for it.
        if (const auto alliance = AllianceDataManager::getInstance()->getAllianceData())
            languageList->setCurSelectLanguageCode(alliance->getLanguage());
        languageList->onChosen = [this] { refreshSaveButton(); };
    }
    addPoolWidget(this, &poolWidgets_, buttonPanel, kButtonLayout, {0, kButtonY});
    if (!VERIFY(buttonPanel)) return false;
    fill(buttonPanel, {Fill::key("Button_3", "B100135"), Fill::hidden("Button_4"), Fill::hidden("Button_5")});
    saveButton = ui_get_child_widget(buttonPanel, "Button_3");
    refreshSaveButton();
    return true;
}

// Nothing chosen, as for an alliance whose language the list does not hold, leaves nothing to save.
void AllianceManageLanguageLayer::refreshSaveButton() {
    // The second part of the pair is the language code; an empty one means that no choice has been
    // made.
    const bool chosen = languageList && !languageList->getSelectLanguageCode().second.empty();
    if (saveButton) fill(buttonPanel, {Fill::bright("Button_3", chosen)});
}

bool AllianceManageLanguageLayer::onClick(engine::Touch* touch) {
    return onClicks(buttonPanel, touch, {{"Button_3", "", [this] { save(); }}});
}

void AllianceManageLanguageLayer::save() {
    const std::string code = languageList ? languageList->getSelectLanguageCode().second : "";
    // Guards the request by itself, whatever the button looks like: no code, no button or a save
    // still waiting ends here.
    if (code.empty() || !saveButton || isBusy(saveButton)) return;
    // Kept apart from the list, where another language may be picked before the answer comes; the
    // handler stores this code and not the selection of that moment.
    savedCode = code;
    // A rename is answered by the same kUiChangeAllianceSettingOk, so the wait passes its own
    // answer on under a name that only this screen observes.
    showBusy(saveButton, BusyNotifications{.reply = note::kUiChangeAllianceSettingOk, .okRelay = kLanguageAnswered});
    AllianceManager::getInstance()->doChangeLanguage(code);
}

// The alliance speaks the new language only once the server has taken it.
void AllianceManageLanguageLayer::onAllianceLanguageUpdated(engine::Payload payload) {
    if (!isVisible() || !try_get_bool_value(paramsOf(payload), "flag")) return;
    if (const auto alliance = AllianceDataManager::getInstance()->getAllianceData()) alliance->setLanguage(savedCode);
    // Closing comes last, after savedCode has been read, as the layer may go with it.
    if (MainScene* scene = settingsScene()) scene->closeAllianceManageLanguageLayer();
}

// The gifts' source

bool AllianceManageGiftSourceLayer::init() {
    StopWatch watch("recuit layer");
    setContentSize(visibleSize_);
    game::ui::addPanelFrame(this, background, visibleSize_);
    addPoolWidget(this, &poolWidgets_, panel, kPanelLayout, underResourceBar(kPanelDrop));
    if (!VERIFY(panel)) return false;
    // Taken from the user data, so the tick in Image_4 starts out matching the stored setting.
    shown = GameUser::getInstance()->isShowAllianceGiftName();
    fill(panel, {Fill::key("Label_5", "135146"), Fill::key("Label_6", "135147"), Fill::shown("Image_4", shown)});
    // Image_3 takes the taps while Image_4 is only the tick. If it is not found, onClick() turns
    // down every tap.
    checkBox = ui_get_child_widget(panel, "Image_3");
    return true;
}

bool AllianceManageGiftSourceLayer::onClick(engine::Touch* touch) {
    if (!checkBox || !ui_is_clicked(checkBox, touch)) return false;
    // With the name shown, next is false: the tick goes, the user data takes false, and the
    // request carries false.
    const bool next = !shown;
    fill(panel, {Fill::shown("Image_4", next)});
    GameUser::getInstance()->setShowAllianceGiftName(next);
    UserManager::getInstance()->doSetAllianceGiftMyName(next);
    // Read back instead of copied from next, so the following tap flips what the user data really
    // holds.
    shown = GameUser::getInstance()->isShowAllianceGiftName();
    return true;
}
